/*
 * Searches a qualification and the catalogue for a field by its print name. The look-ups by field
 * first pass the name through ValueField and then try places in a fixed order, from the most
 * specific scope to the qualification itself, until one answers. The value search and the
 * catalogue search walk separate trees but share that renaming, so a column's caption and its
 * value refer to the same field. Results are pointers to existing nodes and entries, with null for
 * no match.
 */
#include "welders/QualiUtils.h"

#include "data/catalogue/Matrix.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"

namespace morv {

namespace {
// The print name of the value a list column shows: the ASME and AWS lists
// name their "weld deposit t" column "Jointsize", which is the deposited
// thickness of the register's scopes ("FillerThickness").
QString ValueField(const QString& AField) {
  return AField == u"Jointsize" ? QStringLiteral("FillerThickness") : AField;
}
}  // namespace

TWeldQualiScope* TMorvQualiUtils::GetMainQualiScope(const TWeldQualiScope* AQualiScope) {
  if (!AQualiScope) return nullptr;
  const QString type = AQualiScope->ScopeType();
  // Climbs to the qualification above the given scope and comes down again through its own scope
  // list, so a process scope leads to its counterpart of the same type.
  const TBaseData* quali = TMorvDataUtils::GetParent(AQualiScope, QStringLiteral("Qualification"));
  const auto* scopes = quali ? dynamic_cast<const TWeldQualiScopeList*>(quali->GetData(QStringLiteral("WeldQualiScopeList")))
                             : nullptr;
  return scopes ? scopes->byType(type) : nullptr;
}

TValueData* TMorvQualiUtils::GetValueFromField(const TBaseData* AData, const QString& AField) {
  if (!AData) return nullptr;
  for (TBaseData* node : AData->ValueList()) {
    // Nodes that are no values, or have no catalogue entry, carry no print name to compare and are
    // passed over.
    TValueData* value = node->AsValue();
    if (value && value->MaItem() && value->MaItem()->GetPrintField() == AField) return value;
  }
  return nullptr;
}

TValueData* TMorvQualiUtils::GetValueFromField(const TWeldQuali* AQuali, const QString& AField, int AProcessIdx,
                                               const QString& AScopeType) {
  if (!AQuali) return nullptr;
  const QString field = ValueField(AField);
  TValueData* found = nullptr;
  const QString typeStep = QStringLiteral("Typ-") + AScopeType;
  // Each path step narrows the search: process index 1 looks under "WeldQualiProcess", "Idx-1",
  // "WeldQualiScope" and then the scope type. A missing node yields null, which the inner look-up
  // accepts, and the next place is tried.
  if (!AScopeType.isEmpty() && AProcessIdx >= 0)
    found = GetValueFromField(
        TMorvDataUtils::GetData(AQuali, QStringList{QStringLiteral("WeldQualiProcess"),
                                                    QStringLiteral("Idx-") + QString::number(AProcessIdx),
                                                    QStringLiteral("WeldQualiScope"), typeStep}),
        field);
  if (!found && !AScopeType.isEmpty())
    found = GetValueFromField(
        TMorvDataUtils::GetData(AQuali, QStringList{QStringLiteral("WeldQualiScope"), typeStep}), field);
  if (!found)
    if (TBaseData* materials = AQuali->GetData(QStringLiteral("Materials"))) {
      bool stopped = false;
      materials->IterateDataItems(
          [&](TBaseData* ANode) {
            // Value nodes are skipped because GetValueFromField reads the values of their parent
            // node. Once found is set it is not overwritten, so the first match in walking order
            // stays.
            if (found || ANode->isValue()) return found != nullptr;
            found = GetValueFromField(ANode, field);
            return found != nullptr;
          },
          [](TBaseData*) { return false; }, stopped);
    }
  // The qualification's own values come last, so a value of the same print name in a scope or
  // material takes precedence.
  if (!found) found = GetValueFromField(static_cast<const TBaseData*>(AQuali), field);
  return found;
}

namespace {
TMatrixItem* MatrixRoot(const char* AName) {
  TMatrix* m = MatrixList().GetMatrix(QString::fromLatin1(AName));
  return m ? m->Root() : nullptr;
}

TMatrixItem* TopLevel(const char* AMatrix, const QString& AField) {
  TMatrixItem* root = MatrixRoot(AMatrix);
  if (!root) return nullptr;
  for (TMatrixItem* item : root->Items())
    if (item->GetPrintField() == AField) return item;
  return nullptr;
}
}  // namespace

TMatrixItem* TMorvQualiUtils::GetMatrixItemFromField(const QString& AField) {
  const QString field = ValueField(AField);
  if (TMatrixItem* item = TopLevel("WelderQualiScopePro", field)) return item;
  if (TMatrixItem* item = TopLevel("WelderQualiScope", field)) return item;
  if (TMatrixItem* root = MatrixRoot("WelderQualiMaterials")) {
    TMatrixItem* last = nullptr;
    root->Iterate([&](TMatrixItem* AItem) {
      // Each later match overwrites the earlier one, and the root is left out even if its own
      // print name fits.
      if (AItem != root && AItem->GetPrintField() == field) last = AItem;
    });
    if (last) return last;
  }
  return TopLevel("WelderQuali", field);
}

}  // namespace morv
