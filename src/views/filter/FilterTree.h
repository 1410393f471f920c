#pragma once
// IFilterTree: what a list page asks of the filter strip it places above its
// list. The page fetches the strip by its registered name, gives it the
// fields to offer (from a field catalogue entry or from a field describer),
// and follows its mode changes to make room for the long form.
//
// The strip itself (TffTreeFilter2, views/filter/TreeFilter2.h) hands what
// the user types to the list's data filter, which marks the rows shown.

#include "data/node/DataTypes.h"

namespace morv {

class TMatrixItem;
class TMorvFieldDescriber;

// The two forms of the strip: one search text for every field, or one edit
// per field.
enum TFilterDlgState { fsSingle, fsMulti };

class IFilterTree {
 public:
  virtual ~IFilterTree() = default;
  // Offers the filterable children of a catalogue entry as fields.
  virtual void LoadMatrix(TMatrixItem* AMatrixItem) = 0;
  // Offers the user-filter fields of a field describer as fields.
  virtual void LoadFieldDescriber(TMorvFieldDescriber* obj) = 0;
  // The current form.
  virtual TFilterDlgState GetFilterDlgState() const = 0;
  // The handler run on every change of form, with the strip as sender.
  virtual TNotifyEvent GetOnFilterDlgStateChanged() const = 0;
  virtual void SetOnFilterDlgStateChanged(TNotifyEvent AEvent) = 0;
};

}  // namespace morv
