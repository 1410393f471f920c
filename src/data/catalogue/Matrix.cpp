/*
 * Holds the field catalogue in memory as trees of entries, each a set of named texts, and answers
 * questions about columns, units, paths and captions by parsing those texts on request. Matrices
 * are filed by name in two global lists, with a third global index from print fields to entries.
 * Edits to properties and to the trees raise one shared counter, which caches compare to learn
 * that they are stale. Unit lists and language texts are the exception to parsing on request:
 * SetUnit and InitLang have to run before LookUpUnits and Text give results.
 */
#include "data/catalogue/Matrix.h"

#include "data/Hooks.h"

#include "data/node/BaseData.h"
#include "data/catalogue/MatrixUtils.h"

namespace morv {

namespace {
const QString kDataName = QStringLiteral("DataName");
const QString kDataKind = QStringLiteral("DataKind");
const QString kMatrixName = QStringLiteral("MatrixName");

// Surrounding blanks are accepted, trailing text is not: " 12 " gives 12, "12px" fails. On failure
// v is overwritten with 0, so callers with another default must test the result.
bool ToIntStrict(const QString& s, int& v) {
  bool ok = false;
  v = s.trimmed().toInt(&ok);
  return ok;
}
}  // namespace

// ------------------------------------------------------- TMatrixColumnInfo

bool TMatrixColumnInfo::GetParam(const QString& Name, QString& Value) const {
  if (!FMatrixItem) return false;
  const QString& column = FMatrixItem->SRef(QStringLiteral("Column"));
  if (column.isEmpty()) return false;
  // With "W=80;A=Center", Name "A" yields "Center". Keys are not trimmed, so a blank after ";"
  // becomes part of the key and prevents a match. A key without "=" counts as present with an
  // empty value.
  for (QStringView part : QStringView(column).split(u';')) {
    const qsizetype eq = part.indexOf(u'=');
    const QStringView key = eq < 0 ? part : part.left(eq);
    if (key == Name) {
      Value = eq < 0 ? QString() : part.mid(eq + 1).toString();
      return true;
    }
  }
  return false;
}

Qt::Alignment TMatrixColumnInfo::GetAlignment() const {
  QString v;
  return GetParam(QStringLiteral("A"), v) && v == u"Center" ? Qt::AlignHCenter : Qt::AlignLeft;
}

Qt::Alignment TMatrixColumnInfo::GetHeaderAlignment() const {
  QString v;
  return GetParam(QStringLiteral("HA"), v) && v == u"Center" ? Qt::AlignHCenter : Qt::AlignLeft;
}

int TMatrixColumnInfo::GetWidth() const {
  QString v;
  if (!GetParam(QStringLiteral("W"), v)) return 100;
  // An explicit "W=0" returns 0 as well; GetAutoWidth tells the two apart.
  if (v == u"auto") return 0;
  int w = 0;
  if (!ToIntStrict(v, w)) throw EConvertError(u'\'' + v + QStringLiteral("' is not a valid integer value"));
  return w;
}

bool TMatrixColumnInfo::GetAutoWidth() const {
  QString v;
  return GetParam(QStringLiteral("W"), v) && v == u"auto";
}

// ------------------------------------------------------------ TMatrixItems

namespace {
// A plain integer needs no destruction, so entries destroyed at program end can still count
// themselves here.
std::uint64_t g_matrixChanges = 0;
}  // namespace

std::uint64_t TMatrixItem::ChangeCount() { return g_matrixChanges; }
void TMatrixItem::NoteChange() { ++g_matrixChanges; }

void TMatrixItems::Clear() {
  // Destroys the entries with everything below them; pointers held elsewhere, such as in the
  // print-field index, must be dropped first.
  FOwnedItems.clear();
  TMatrixItem::NoteChange();
}

TMatrixItem* TMatrixItems::AddNew() {
  TMatrixItem::NoteChange();
  // The list owns entries through pointers, so the returned address stays valid when the vector
  // grows.
  return FOwnedItems.emplace_back(std::make_unique<TMatrixItem>(FOwner, FParentItem)).get();
}

TMatrixItem* TMatrixItems::byDataName(const QString& ADataName, const QString& ADataKind) const {
  for (const auto& item : FOwnedItems)
    if (item->SRef(kDataName) == ADataName && item->SRef(kDataKind) == ADataKind) return item.get();
  return nullptr;
}

// Takes the first match at each step and does not go back: for "A/B", if the first "A" has no "B",
// the result is none even when a later "A" has one.
TMatrixItem* TMatrixItems::ItemD(const QString& ADataNamePath, const QString& ADataKind) const {
  const QStringList names = ADataNamePath.split(u'/');
  TMatrixItem* item = byDataName(names.first(), ADataKind);
  for (qsizetype i = 1; item && i < names.size(); ++i) item = item->Items().byDataName(names[i], ADataKind);
  return item;
}

TMatrixItem* TMatrixItems::GetNodebyID(int ID) const {
  for (const auto& item : FOwnedItems) {
    // I() reads a missing or non-numeric "ID" as 0, so a search for 0 stops at the first entry
    // without a usable ID.
    if (item->I(QStringLiteral("ID")) == ID) return item.get();
    if (TMatrixItem* found = item->Items().GetNodebyID(ID)) return found;
  }
  return nullptr;
}

TMatrixItem* TMatrixItems::GetOrCreateItem(const QString& ADataName) {
  for (const auto& item : FOwnedItems)
    if (item->SRef(kDataName) == ADataName) return item.get();
  // The new entry has no "DataName" yet. Until the caller sets it, a second call with the same
  // name appends another entry.
  return AddNew();
}

// ------------------------------------------------------------- TMatrixItem

namespace {
}  // namespace

TMatrixItem::TMatrixItem(TMatrix* AOwner, TMatrixItem* AParentItem)
    : FOwner(AOwner), FItems(AOwner, this), FParentItem(AParentItem), FColumnInfo(this) {}

// An entry that goes is a change: what was kept of it (data/catalogue/EntryCache.h)
// must not be taken for an entry made later at its address.
TMatrixItem::~TMatrixItem() { NoteChange(); }

// The reference points into the property table. Adding a property to this entry can move the
// table's contents, so copy the text before calling SetS if it is needed afterwards.
const QString& TMatrixItem::SRef(const QString& Name) const {
  static const QString empty;
  auto it = FValues.constFind(Name);
  return it == FValues.constEnd() ? empty : *it;
}

void TMatrixItem::SetS(const QString& AName, const QString& AValue) {
  auto it = FValues.find(AName);
  if (it == FValues.end()) {
    // Setting an absent property to the empty text still stores it: HasS becomes true and the
    // change is counted, though SRef reads the same as before.
    FValues.insert(AName, AValue);
  } else if (*it != AValue) {
    *it = AValue;
  } else {
    return;  // the same text: nothing changes
  }
  // A field of several units picks its unit from a look-up: "Lookup" is
  // "xlParamUnit", set with the units, so that the change that sets them
  // is the one counted.
  static const QString kLookup = QStringLiteral("Lookup"), kParamUnit = QStringLiteral("xlParamUnit");
  if (AName == kLookup || AName == u"EUnit" || AName == u"IUnit") {
    const auto several = [this](const char16_t* AKey) { return SRef(QString::fromUtf16(AKey)).contains(u'\\'); };
    // Writes the table directly, so the mark causes neither a recursive SetS nor a second count.
    // Because "Lookup" itself also leads here, another look-up set on an entry with several units
    // is replaced by the mark at once, whichever property is loaded first.
    if ((several(u"EUnit") || several(u"IUnit")) && SRef(kLookup) != kParamUnit) FValues.insert(kLookup, kParamUnit);
  }
  NoteChange();
}

int TMatrixItem::I(const QString& Name) const {
  int v = 0;
  return ToIntStrict(SRef(Name), v) ? v : 0;
}

QString TMatrixItem::GetMatrixName() const {
  const QString& m = SRef(kMatrixName);
  return m.isEmpty() ? SRef(kDataName) : m;
}

QString TMatrixItem::GetMatrixPath() const {
  QStringList names;
  for (const TMatrixItem* e = this; e; e = e->FParentItem) names.prepend(e->GetMatrixName());
  return names.join(u'/');
}

// Matches the end of the path, not the whole of it. For an entry at "M/A/B", the parts A, B and *,
// B match, while M, B does not. An empty list matches, and a list longer than the entry's depth
// fails even if the surplus parts are "*".
bool TMatrixItem::hasPath(const QStringList& APart) const {
  const TMatrixItem* e = this;
  for (qsizetype i = APart.size() - 1; i >= 0; --i) {
    if (!e) return false;
    if (APart[i] != u"*" && APart[i] != e->GetMatrixName()) return false;
    e = e->FParentItem;
  }
  return true;
}

QString TMatrixItem::GetPrintField() const {
  const QString& p = SRef(QStringLiteral("PrintField"));
  return p.isEmpty() || p == u"-" ? GetDataName() : p;
}

int TMatrixItem::GetColWidth() const {
  int w = 0;
  return ToIntStrict(SRef(QStringLiteral("ColWidth")), w) ? w : 150;
}

bool TMatrixItem::isLookUpValue(QString& AValueName) const {
  const QString& t = SRef(QStringLiteral("EN-Tree"));
  if (!t.startsWith(u'{')) return false;
  qsizetype b = 0, e = t.size();
  while (b < e && (t[b] == u'{' || t[b] == u'}')) ++b;
  while (e > b && (t[e - 1] == u'{' || t[e - 1] == u'}')) --e;
  // "{{Size}}" yields "Size", and a text of braces alone yields an empty name with true. When the
  // result is false, AValueName is left as it was.
  AValueName = t.mid(b, e - b);
  return true;
}

QString TMatrixItem::UnitValue(const QString& Prefix) const {
  const QString& u = SRef(Prefix + QStringLiteral("Unit"));
  const qsizetype bar = u.indexOf(u'|');
  return bar < 0 ? u : u.left(bar);
}

void TMatrixItem::SetUnit(TWorldUnitSystem AWorldUnitSystem, TOneUnitData& AUnit) {
  switch (AWorldUnitSystem) {
    case TWorldUnitSystem::wuSI:
      SetUnitFrom(AWorldUnitSystem, SRef(QStringLiteral("EUnit")), AUnit);
      break;
    case TWorldUnitSystem::wuUS:
      SetUnitFrom(AWorldUnitSystem, SRef(QStringLiteral("IUnit")), AUnit);
      break;
    default:
      break;
  }
}

void TMatrixItem::SetUnitFrom(TWorldUnitSystem AWorldUnitSystem, const QString& ASource, TOneUnitData& AUnit) {
  TLookUpUnits* list = nullptr;
  switch (AWorldUnitSystem) {
    case TWorldUnitSystem::wuSI:
      list = &FLookupUnits_SI;
      break;
    case TWorldUnitSystem::wuUS:
      list = &FLookupUnits_US;
      break;
    default:
      return;
  }
  // Emptied before the source is checked, so an entry without units ends with an empty list while
  // AUnit keeps its former content.
  list->Clear();
  if (ASource.isEmpty()) return;
  // The text "mm|2f\cm" gives two units: "mm" with DS "2" and F "f", then "cm" with the defaults
  // "3" and "g". DS and F take one character each, and anything after them is ignored.
  for (const QString& part : ASource.split(u'\\')) {
    TOneUnitData u;
    const qsizetype bar = part.indexOf(u'|');
    if (bar >= 0) {
      u.U = part.left(bar);
      u.DS = part.mid(bar + 1, 1);
      u.F = part.mid(bar + 2, 1);
    } else {
      u.U = part;
      u.DS = QStringLiteral("3");
      u.F = QStringLiteral("g");
    }
    list->Add(std::move(u));
  }
  // Splitting a non-empty text gives at least one part, so the first unit exists here.
  AUnit.Assign(list->Items(0));
}

void TMatrixItem::SetFromLookUpUnits(TWorldUnitSystem AWorldUnitSystem, const QString& sUnit,
                                     TUnitData& AUnit) const {
  TOneUnitData& target = AWorldUnitSystem == TWorldUnitSystem::wuUS ? AUnit.US_Unit : AUnit.SI_Unit;
  for (const TOneUnitData& u : LookUpUnits(AWorldUnitSystem))
    if (u.U == sUnit) target.Assign(u);
}

const TLookUpUnits& TMatrixItem::LookUpUnits(TWorldUnitSystem AWorldUnitSystem) const {
  return AWorldUnitSystem == TWorldUnitSystem::wuUS ? FLookupUnits_US : FLookupUnits_SI;
}

QString TMatrixItem::LookUpUnitListString(TWorldUnitSystem AWorldUnitSystem) const {
  QStringList texts;
  for (const TOneUnitData& u : LookUpUnits(AWorldUnitSystem)) texts << u.U;
  return texts.join(u';');
}

void TMatrixItem::SetText(const QString& ANewText, const QString& ALookupCode) {
  SetS(QStringLiteral("EN-Tree"), ANewText);
  FTextLookupCode = ALookupCode;
  // Raised last, so that a listener already sees both the new text and the new look-up code.
  if (FOnChanged) FOnChanged(this);
}

const TMatrixItem::TTranslator& TMatrixItem::Translator() { return DataHooks().MatrixTranslator; }

void TMatrixItem::InitLang() {
  QString id = SRef(QStringLiteral("Lang"));
  if (id == u"N21") id = QStringLiteral("N21a");
  const TTranslator& tr = Translator();
  // The text is stored, not looked up on reading, so InitLang must run again after the translator
  // or language changes.
  FText = id.isEmpty() || !tr ? QString() : tr(QStringLiteral("Matrix"), id);
  for (TMatrixItem* child : FItems) child->InitLang();
}

bool TMatrixItem::Enable(int Weldproc, int Value) const {
  const int mask = I(QStringLiteral("V") + QString::number(Weldproc));
  // With "V3" set to "6", Enable(3, 2) and Enable(3, 6) are true and Enable(3, 1) is false. An
  // absent property is mask 0 and permits only Value 0, which passes for any mask.
  return (mask & Value) == Value;
}

void TMatrixItem::Iterate(const std::function<void(TMatrixItem*)>& Callback) {
  // The children are read after the callback returns, so it may add children to the entry it
  // receives. It must not add or remove siblings, because the caller's loop is still running over
  // that list.
  Callback(this);
  for (TMatrixItem* child : FItems) child->Iterate(Callback);
}

// ------------------------------------------------------- TMatrixEnumerator

TMatrixEnumerator::TMatrixEnumerator(const TMatrixItem* ARoot) {
  // Index -1 stands before the first child, so the first MoveNext advances to 0. The root itself
  // is not delivered, and a null root ends the walk at once.
  if (ARoot) FPosStack.push_back({&ARoot->Items(), -1});
}

bool TMatrixEnumerator::MoveNext() {
  if (FCurrent && !FCurrent->Items().isEmpty()) {
    // The first child is delivered right here, hence index 0 and not -1. For A with child A1,
    // followed by B, the calls give A, then A1 by this branch, then B once the list of A is
    // exhausted and popped below.
    FPosStack.push_back({&FCurrent->Items(), 0});
    FCurrent = FCurrent->Items().Items(0);
    return true;
  }
  while (!FPosStack.empty()) {
    Pos& top = FPosStack.back();
    if (++top.index < top.list->Count()) {
      FCurrent = top.list->Items(top.index);
      return true;
    }
    FPosStack.pop_back();
  }
  FCurrent = nullptr;
  return false;
}

// ----------------------------------------------------------------- TMatrix

TMatrix::TMatrix(const QString& AResName) : FResName(AResName), FRoot(std::make_unique<TMatrixItem>(this)) {
  FRoot->SetIsRoot(true);
  FRoot->SetS(kDataName, AResName);
  FRoot->SetS(kMatrixName, AResName);
}

void TMatrix::InitLang() {
  // Starts below the root, whose own Text stays empty.
  for (TMatrixItem* top : FRoot->Items()) top->InitLang();
}

// ------------------------------------------------------------- TMatrixList

TMatrix* TMatrixList::Add(const QString& AMatrixName, std::unique_ptr<TMatrix> AMatrix) {
  // Checked before anything is stored, so a duplicate leaves both the list and the name index
  // unchanged.
  if (FDicList.contains(AMatrixName)) throw EDuplicateKey(AMatrixName);
  TMatrix* m = AMatrix.get();
  FSimpleList.push_back(std::move(AMatrix));
  FDicList.insert(AMatrixName, m);
  // what a matrix name answers changed (kept work entries, data/catalogue/EntryCache.h)
  TMatrixItem::NoteChange();
  return m;
}

void TMatrixList::InitLang() {
  for (const auto& m : FSimpleList) m->InitLang();
}

void TMatrixList::Clear() {
  // The index goes first because its pointers refer to matrices owned by the other list.
  FDicList.clear();
  FSimpleList.clear();
  TMatrixItem::NoteChange();
}

// --------------------------------------------------------- TPrintFieldList

bool TPrintFieldList::AddField(const QString& AName, TMatrixItem* AItem) {
  if (FFieldIndex.contains(AName)) return false;
  FFieldIndex.insert(AName, AItem);
  return true;
}

// ----------------------------------------------------------------- globals

namespace {
// Declared in creation order; destroyed in reverse: the print-field index
// first, then the document matrices, then the base matrices.
struct TMatrixGlobals {
  TMatrixList base;
  TMatrixList documents;
  TPrintFieldList printFields;
};
TMatrixGlobals& Globals() {
  static TMatrixGlobals g;
  return g;
}
}  // namespace

TMatrixList& MatrixList() { return Globals().documents; }
TMatrixList& BaseMatrixList() { return Globals().base; }
TPrintFieldList& PrintFieldList() { return Globals().printFields; }

TMatrixItem* GetRealMaItem(const TBaseData* AData) { return AData ? AData->MaItem() : nullptr; }

TMatrixItem* GetWorkMaItem(const TBaseData* AData) {
  // Only a missing node is caught here; a node without an entry passes a null pointer on to
  // GetWorkMaItemA.
  return AData ? TMatrixUtils::GetWorkMaItemA(AData->MaItem()) : nullptr;
}

}  // namespace morv
