#pragma once
// Finding things inside a qualification by the print name of a field (the
// catalogue entry's "PrintField", else its data name): the value a list
// printout fills a merge field with, the catalogue entry that gives a field
// its caption, and the scope of the qualification that belongs to a process
// scope.

#include <QString>

namespace morv {

class TBaseData;
class TValueData;
class TMatrixItem;
class TWeldQuali;
class TWeldQualiScope;

class TMorvQualiUtils {
 public:
  // The scope of the qualification itself with the "wqsType" of
  // AQualiScope; none without a scope or a qualification above it.
  static TWeldQualiScope* GetMainQualiScope(const TWeldQualiScope* AQualiScope);
  // The first value of AData, in value order, whose catalogue entry has the
  // print name AField; none when there is none.
  static TValueData* GetValueFromField(const TBaseData* AData, const QString& AField);
  // The value behind AField of a qualification: the scope AScopeType of the
  // process AProcessIdx, the scope AScopeType of the qualification, the
  // base materials (first node in walking order), the qualification's own
  // values, in this order. Empty AScopeType skips the scopes, a negative
  // AProcessIdx the process. The ASME and AWS lists' column "Jointsize"
  // (weld deposit t) reads the deposited thickness, "FillerThickness".
  static TValueData* GetValueFromField(const TWeldQuali* AQuali, const QString& AField, int AProcessIdx,
                                       const QString& AScopeType);
  // The catalogue entry of AField: the process scopes, the scopes of the
  // qualification (top level, first match), the base materials (all levels,
  // the last match), the qualification (top level); none when absent.
  // "Jointsize" as above.
  static TMatrixItem* GetMatrixItemFromField(const QString& AField);
};

}  // namespace morv
