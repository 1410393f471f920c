#pragma once
// The look-up side panel as the forms and trees see it.
//
// A document window makes one side panel and hands it to its pages; the
// matrix trees tell it which value has the focus (InitValue), clear it when
// nothing is focused and narrow its list in their filter step. The panel is
// a form of its own that may go before the pages that hold it: holders keep
// it weakly (see TffBase::SetLookupDlg).

#include <QString>

class QWidget;

namespace morv {

class TMatrixItem;
class TValueData;

// How FilterLookUp narrows the list of the panel.
enum TLookupFilterType {
  ftNotVisible,     // every entry hidden
  ftMatGroup,       // visible exactly when the entry's option equals the value
  ftFiller,         // entries whose option contains the value become visible
  ftWQSWeldMethod,  // entries whose code equals the value are hidden
  ftWPQRTestNorms,  // visible exactly when the entry's option contains the value
};

class ILookupDlg {
 public:
  virtual ~ILookupDlg() = default;
  // Empties the list; nothing is linked afterwards.
  virtual void ClearLookup() = 0;
  // Offers the admissible values of ALinkedValue (none: nothing linked) by
  // the look-up code of its catalogue item AMI, for the norm letters AEA;
  // AFocusBackCtrl gets the focus back after a choice.
  virtual void InitValue(TValueData* ALinkedValue, TMatrixItem* AMI, const QString& AEA,
                         QWidget* AFocusBackCtrl) = 0;
  // Narrows the shown entries.
  virtual void FilterLookUp(const QString& FilterValue, TLookupFilterType FilterType) = 0;
  // The width of the list's first column, in pixels at 96 dpi.
  virtual void SetTreeFirstColWidth(int AWidth) = 0;
  // The entry of the code ACode shows AWords in place of the code (a code
  // the program keeps in one language, shown in the user's); choosing it
  // still gives the code. Nothing in a panel without such an entry.
  virtual void ShowCodeAs(const QString& ACode, const QString& AWords) {
    (void)ACode;
    (void)AWords;
  }
};

}  // namespace morv
