/*
 * Turns print-field names, data paths and matrix names into catalogue entries and data nodes, and
 * builds captions, units and printable texts from them. Entry look-ups try the documents' matrices
 * before the base matrices. Node look-ups run one recursive search that also uses the field's
 * globally found entry; the caption and value texts both start from it. While a
 * TPrintFieldCacheScope is open, the answers of that search stay in a memo shared by the whole
 * file. The memo holds plain node pointers, so the data tree must not change during a scope.
 */
#include "data/catalogue/MatrixUtils.h"

#include <QHash>
#include <QStringList>

#include "data/Hooks.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/PrintFieldCache.h"
#include "data/io/AllData.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/TreeNav.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

const QString kSaveName = QStringLiteral("SaveName");

// A node of the print field's part among the parent's children: the first
// child whose work entry has the part as print field or data name; else the
// parent's cross reference of that name.
TBaseData* FindPart(const TBaseData* AParent, const QString& APart) {
  for (TBaseData* child : AParent->ChildDatas()) {
    const TMatrixItem* work = GetWorkMaItem(child);
    if (work && (work->GetPrintField() == APart || work->GetDataName() == APart)) return child;
  }
  return TMorvDataUtils::GetOtherData(AParent, APart);
}

// Step 1: the print field among the children, part by part.
TBaseData* FindDirect(const TBaseData* AParent, const QStringList& AParts) {
  // For "A.B" the part A is sought below AParent and B below the node found for A. One missing
  // part fails the whole name; no partial result is returned.
  const TBaseData* current = AParent;
  TBaseData* found = nullptr;
  for (const QString& part : AParts) {
    found = FindPart(current, part);
    if (!found) return nullptr;
    current = found;
  }
  return found;
}

// The part of a WPS document that holds the entries of a matrix; empty for
// the other matrices.
QString WPSPartOfMatrix(const QString& AMatrixName) {
  if (AMatrixName == u"WPSDataA") return QStringLiteral("DataA");
  if (AMatrixName == u"WPSDataB") return QStringLiteral("DataB");
  if (AMatrixName == u"WPSDataD") return QStringLiteral("DataD");
  if (AMatrixName == u"WPSDataE") return QStringLiteral("DataE");
  return QString();
}

// Step 3: the node at the full data name of the print field's global entry.
TBaseData* FindByGlobalEntry(const TBaseData* AParent, const TMatrixItem* AEntry) {
  if (!AEntry || AEntry->FullDataName.isEmpty()) return nullptr;
  // A parent that is not a TAllData takes the full data name as it is. A TAllData needs the part
  // that holds the entry's matrix first, and gives none when the matrix has no such part.
  if (!dynamic_cast<const TAllData*>(AParent)) return AParent->DataD(AEntry->FullDataName);
  const QString part = AEntry->Owner() ? WPSPartOfMatrix(AEntry->Owner()->ResName()) : QString();
  if (part.isEmpty()) return nullptr;
  const auto* wps = dynamic_cast<const INavWPSDocument*>(AParent);
  const TBaseData* holder = wps ? wps->NavWPSPart(part) : nullptr;
  return holder ? holder->DataD(AEntry->FullDataName) : nullptr;
}

// The answers of the open print-field cache scope; none outside a scope.
using TPrintFieldMemo = QHash<QPair<const TBaseData*, QString>, TBaseData*>;
// Doubles as the switch: null means no scope is open and nothing is remembered.
TPrintFieldMemo* gPrintFieldMemo = nullptr;

// The search goes depth first, and each child runs through all four steps before the parent tries
// its own steps 3 and 4. A match deep inside the first child therefore wins over a full data name
// that fits the parent directly. AParts and AGlobal depend only on the field, so the caller works
// them out once for the whole recursion.
TBaseData* FindData(const TBaseData* AParent, const QString& APrintField, const QStringList& AParts,
                    const TMatrixItem* AGlobal) {
  if (TBaseData* found = FindDirect(AParent, AParts)) return found;
  for (TBaseData* child : AParent->ChildDatas())
    if (TBaseData* found = FindData(child, APrintField, AParts, AGlobal)) return found;
  if (TBaseData* found = FindByGlobalEntry(AParent, AGlobal)) return found;
  return AParent->DataD(APrintField);
}

}  // namespace

// ------------------------------------------------------------ names

TMatrixItem* TMatrixUtils::GetMatrixFromName(const QString& AMatrixName) {
  if (TMatrix* m = MatrixList().GetMatrix(AMatrixName)) return m->Root();
  if (TMatrix* m = BaseMatrixList().GetMatrix(AMatrixName)) return m->Root();
  return nullptr;
}

QString TMatrixUtils::GetMatrixNameFromData(const TBaseData* AData) { return MatrixNameFromData(AData); }

TMatrixItem* TMatrixUtils::GetWorkMaItemA(TMatrixItem* AMatrixItem) {
  if (!AMatrixItem) return nullptr;
  const QString matrixName = AMatrixItem->GetMatrixName();
  // Level "L" keeps the entry even when it names a matrix, so its own children describe the
  // contents.
  if (AMatrixItem->SRef(QStringLiteral("Level")) == u"L" || matrixName.isEmpty()) return AMatrixItem;
  TMatrixItem* root = GetMatrixFromName(matrixName);
  return root ? root : AMatrixItem;
}

QString TMatrixUtils::GetSaveName(const TBaseData* AData) {
  const TMatrixItem* ma = AData ? AData->DeclaringMaItem() : nullptr;
  return ma ? ma->S(kSaveName) : QString();
}

TMatrixItem* TMatrixUtils::GetMatrixItemFromDataPath(const QString& ADataNames, TMatrixItem* AStartMatrixItem) {
  if (!AStartMatrixItem || ADataNames.isEmpty()) return nullptr;
  const QStringList names = ADataNames.split(u'/');
  TMatrixItem* current = AStartMatrixItem;
  TMatrixItem* found = nullptr;
  for (const QString& name : names) {
    // The keyed look-up comes first; the loop below it runs only when that gives nothing.
    found = current->Items().byDataName(name);
    if (!found) {
      // the first child of that name, whatever its kind
      for (TMatrixItem* child : current->Items())
        if (child->GetDataName() == name) {
          found = child;
          break;
        }
    }
    if (!found) return nullptr;
    // The walk goes on inside the matrix the entry names, but found stays the entry itself. For
    // "A/B", B is sought in the matrix of A, and the result is B's own entry, not the root of B's
    // matrix.
    TMatrixItem* root = GetMatrixFromName(found->GetMatrixName());
    current = root ? root : found;
  }
  return found;
}

// ------------------------------------------------------------ print fields

TMatrixItem* TMatrixUtils::GetMatrixItemFromPrintField(const QString& APrintField) {
  if (APrintField.isEmpty()) return nullptr;
  if (TMatrixItem* filed = PrintFieldList().Find(APrintField)) return filed;
  const TMatrixList& docs = MatrixList();
  // Only the direct children of each root are compared; deeper entries are reached through
  // PrintFieldList() alone.
  for (int i = 0; i < docs.Count(); ++i)
    for (TMatrixItem* top : docs.Items(i)->Root()->Items())
      if (top->GetPrintField() == APrintField) return top;
  const TMatrixList& base = BaseMatrixList();
  for (int i = 0; i < base.Count(); ++i)
    for (TMatrixItem* top : base.Items(i)->Root()->Items())
      if (top->GetDataName() == APrintField) return top;
  return nullptr;
}

TMatrixItem* TMatrixUtils::GetMatrixItemFromPrintField(const QString& APrintField, TMatrixItem* AMaItem) {
  if (!AMaItem) return nullptr;
  TMatrixItem* current = AMaItem;
  for (const QString& part : APrintField.split(u'.')) {
    // A part equal to the current entry's print field is used up without descending. Starting at
    // an entry with print field "P", both "P.Q" and "Q" lead to its child "Q".
    if (current->GetPrintField() == part) continue;
    TMatrixItem* next = nullptr;
    for (TMatrixItem* child : current->Items())
      if (child->GetPrintField() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

TBaseData* TMatrixUtils::GetDataFromPrintField(const TBaseData* AParentData, const QString& APrintField) {
  if (!AParentData || APrintField.isEmpty()) return nullptr;
  if (gPrintFieldMemo) {
    const auto key = qMakePair(AParentData, APrintField);
    const auto it = gPrintFieldMemo->constFind(key);
    // A remembered null is an answer too, so a field without a node costs the full subtree walk
    // only once per scope.
    if (it != gPrintFieldMemo->constEnd()) return *it;
    TBaseData* found =
        FindData(AParentData, APrintField, APrintField.split(u'.'), GetMatrixItemFromPrintField(APrintField));
    gPrintFieldMemo->insert(key, found);
    return found;
  }
  return FindData(AParentData, APrintField, APrintField.split(u'.'), GetMatrixItemFromPrintField(APrintField));
}

TPrintFieldCacheScope::TPrintFieldCacheScope() {
  // An inner scope leaves FOwner false, so its end keeps the memo that the outer scope still uses.
  if (gPrintFieldMemo) return;
  gPrintFieldMemo = new TPrintFieldMemo();
  FOwner = true;
}

TPrintFieldCacheScope::~TPrintFieldCacheScope() {
  if (!FOwner) return;
  delete gPrintFieldMemo;
  // The pointer must be reset, since the look-ups test it to decide whether a memo exists.
  gPrintFieldMemo = nullptr;
}

TMorvLangTexte TMatrixUtils::GetCaptionFromPrintField(const QString& APrintField, const QString& EA,
                                                      TMatrixItem* AMaItem, const TBaseData* AData,
                                                      const QString& ATextVariante) {
  TMorvLangTexte result;
  // EA counts only without a node; with AData its own norm wins, even if EA differs.
  const QString worldNorm = AData ? AData->GetWorldNorm() : EA;
  const TBaseData* node = AData ? GetDataFromPrintField(AData, APrintField) : nullptr;
  // a node's captions are those of the entry that declared it
  const TMatrixItem* entry = node ? node->DeclaringMaItem()
                                  : (AMaItem ? GetMatrixItemFromPrintField(APrintField, AMaItem)
                                             : GetMatrixItemFromPrintField(APrintField));
  // A node that was found but has no declaring entry ends here as well; AMaItem and the global
  // look-up are tried only when there is no node.
  if (!entry) return result;

  const auto& texts = DataHooks().MatrixTexts;
  if (texts) {
    result = texts->PrintTextN(entry, worldNorm, node, ATextVariante);
  } else {
    result.Text1 = entry->GetDataName();
  }
  const TValueData* value = node ? node->AsValue() : nullptr;
  // A value node states its own unit; for other nodes, or none, the unit comes from the entry and
  // the unit system of AData.
  result.Einheit = value ? value->ValUnit() : ShownUnit(entry, AData);
  result.FoundText = true;

  QString valueName;
  TMorvLangTexte lookup;
  // A look-up caption replaces only the two texts; the unit set above stays. The hook is tested
  // before the call because it may not be installed.
  if (entry->isLookUpValue(valueName) && texts && texts->GetLookupText(entry, AData, lookup)) {
    result.Text1 = lookup.Text1;
    result.Text2 = lookup.Text2;
    result.FoundText = true;
  }
  return result;
}

QString TMatrixUtils::ShownUnit(const TMatrixItem* AEntry, const TBaseData* AData) {
  if (!AEntry) return {};
  const QString stored = AEntry->UnitValue(QStringLiteral("X"));
  // The stored unit decides whether there is a unit at all: without it, a filled "I" or "E" unit
  // is ignored. With "X" = mm and "I" = in, a US document shows in; with an empty "I" it shows mm.
  if (stored.isEmpty()) return {};
  // as a value shows itself: the unit of its document's unit system, else the stored one
  const TWorldUnitSystem system = AData ? AData->GetWorldUnitSystem() : ProgramUnitSystem();
  const QString shown = AEntry->UnitValue(system == TWorldUnitSystem::wuUS ? QStringLiteral("I") : QStringLiteral("E"));
  return shown.isEmpty() ? stored : shown;
}

QString TMatrixUtils::GetUnitFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                            TMatrixItem* AMaItem, const QString& EA) {
  Q_UNUSED(EA);
  const TMatrixItem* entry = AMaItem ? GetMatrixItemFromPrintField(APrintField, AMaItem) : nullptr;
  return ShownUnit(entry, AParentData);
}

bool TMatrixUtils::isPrintEnabled(const TBaseData* AData) {
  if (!AData) return false;
  // A state already worked out takes precedence, so the entry's rule is evaluated only for nodes
  // that have none yet.
  if (AData->GUIStates().isCalced()) return AData->GUIStates().GetEnable();
  const TMatrixItem* work = GetWorkMaItem(AData);
  return work ? work->Enabled(AData->GetParentDataD(), AData) : true;
}

bool TMatrixUtils::GetValueTextFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                              const QString& TextIfDisabled, TMorvLangTexte& ATexte,
                                              bool AValueOnly) {
  const TBaseData* node = GetDataFromPrintField(AParentData, APrintField);
  // ATexte is left untouched here, so callers must check the result before using it.
  if (!node) return false;
  if (isPrintEnabled(node)) {
    if (const auto& texts = DataHooks().MatrixTexts) {
      ATexte = texts->PrintTexte(node, AValueOnly);
    } else {
      ATexte.Clear();
      ATexte.Text1 = node->PrintText(AValueOnly);
    }
  } else {
    // A disabled node still counts as found: the result is true, and Clear() drops whatever texts
    // the caller passed in before the substitute is set.
    ATexte.Clear();
    ATexte.Text1 = TextIfDisabled;
  }
  return true;
}

}  // namespace morv
