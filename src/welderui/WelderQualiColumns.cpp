/*
 * Turns static column tables into the tree's column descriptors and swaps them as the focused row
 * changes. The constructor fills the width table, then the definition lists, and gives the tree
 * its first columns. After that MakeDDRFor maps a row to a state, SetColumnVieState drops a
 * request for the state already shown, and BuildInto rewrites the descriptors. Each descriptor
 * keeps a pointer to its definition, from which InitLang renews the caption, and a handler that
 * writes a changed width back into the table shared by the sets.
 */
#include "welderui/WelderQualiColumns.h"

#include <utility>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "lang/texts/MatrixTexte.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString S(const char* AText) { return QString::fromLatin1(AText); }

// A value of a process scope and of a scope of the qualification.
const QString kP = QStringLiteral("WeldQualiProcess/WeldQualiScope/");
const QString kS = QStringLiteral("WeldQualiScope/");

// One table row, resolved by PathOf and SettingsOf. For example {"P", "wqsFillerFNo", "FNo"} gives
// the path "WeldQualiProcess/WeldQualiScope/wqsFillerFNo" and the width key "FNo"; with nullptr in
// the last place the key would be "wqsFillerFNo".
struct TColumnSpec {
  const char* Prefix;  // "", "P", "S"
  const char* DataName;
  const char* SettingsName;  // none: the last name of the path
};

QString PathOf(const TColumnSpec& ASpec) {
  const QString name = S(ASpec.DataName);
  // Only the first character is compared. For the prefix "" that is the terminating zero, so
  // neither test matches and the name stays relative to the row's own object.
  if (ASpec.Prefix[0] == 'P') return kP + name;
  if (ASpec.Prefix[0] == 'S') return kS + name;
  return name;
}

QString SettingsOf(const TColumnSpec& ASpec) {
  if (ASpec.SettingsName) return S(ASpec.SettingsName);
  const QString path = S(ASpec.DataName);
  // Without a slash lastIndexOf gives -1, so mid(0) returns the whole name. For
  // "Materials/GW1/MatThickness" the last slash is at 13 and mid(14) returns "MatThickness".
  return path.mid(path.lastIndexOf(u'/') + 1);
}

// N is deduced from the table, so a row added to a table needs no count adjusted elsewhere. A
// settings name without a width makes AddCol throw, and the exception leaves through the
// constructor.
template <size_t N>
void Fill(TWelderQualiDef_ColumnList& AList, const TColumnSpec (&ASpecs)[N]) {
  // Each set starts with the "Info" column. Its path is empty, which GetCaption answers with an
  // empty caption.
  AList.AddCol(QString(), S("Info"));
  for (const TColumnSpec& spec : ASpecs) AList.AddCol(PathOf(spec), SettingsOf(spec));
}

// The order of the rows is the order of the columns in the tree. "Main" is the key of the full
// name here and of ProofNorm in the qualification tables, so that column keeps one width across
// the sets.
const TColumnSpec kWelder[] = {{"", "FullName", "Main"}, {"", "State", nullptr}, {"", "Depart", nullptr},
                               {"", "PA", nullptr},       {"", "Firma", nullptr}, {"", "WelderNr", nullptr}};

const TColumnSpec kISOWelder[] = {
    {"", "ProofNorm", "Main"},     {"", "SixMonth", nullptr},        {"", "ValidUntil", nullptr},
    {"P", "wqsProcess", nullptr},  {"S", "wqsPlateOrTube", nullptr}, {"S", "wqsJointtype", nullptr},
    {"S", "wqsThickness", nullptr}, {"P", "wqsFillerThickness", nullptr}, {"S", "wqsDiameter", nullptr},
    {"S", "wqsWksgroup", nullptr}, {"P", "wqsSZWgroup", nullptr},    {"P", "wqsFiller", nullptr},
    {"P", "wqsPosition", nullptr}, {"P", "wqsJoindetails", nullptr}, {"P", "wqsJointlayers", nullptr},
    {"", "Examinar", nullptr},     {"", "BelegNumber", nullptr},     {"", "WPS", nullptr}};

const TColumnSpec kISOOperator[] = {
    {"", "ProofNorm", "Main"},        {"", "SixMonth", nullptr},      {"", "ValidUntil", nullptr},
    {"P", "wqsProcess", nullptr},     {"P", "wqsWeldTyp", nullptr},   {"P", "wqsVisualCheck", nullptr},
    {"P", "wqsWeldUnitKind", nullptr}, {"P", "wqsWeldSensor", nullptr}, {"P", "wqsArcControl", nullptr},
    {"P", "wqsSeamTrack", nullptr},   {"P", "wqsPosition", nullptr},  {"P", "wqsWeldRun", nullptr},
    {"P", "wqsBacking", nullptr},     {"P", "wqsRetainers", nullptr}, {"", "Examinar", nullptr},
    {"P", "wqsWeldEquip", nullptr},   {"P", "wqsWeldUnit", nullptr},  {"", "BelegNumber", nullptr},
    {"", "WPS", nullptr}};

const TColumnSpec kASMEWelder[] = {
    {"", "ProofNorm", "Main"},           {"", "SixMonth", nullptr},
    {"P", "wqsProcess", nullptr},        {"P", "wqsWeldTyp", nullptr},
    {"P", "wqsBacking", nullptr},        {"S", "wqsJointtype3", nullptr},
    {"S", "PlateThicknessGroove", nullptr}, {"S", "PipeThicknessGroove", nullptr},
    {"S", "PipeDiameterGroove", nullptr}, {"S", "PlateThicknessFillet", nullptr},
    {"S", "PipeThicknessFillet", nullptr}, {"S", "PipeDiameterFillet", nullptr},
    {"P", "JointSize", nullptr},         {"S", "wqsBaseMaterials", nullptr},
    {"P", "wqsFillerFNo", "FNo"},        {"P", "wqsFillerVariety", nullptr},
    {"P", "wqsFillerConsumablesInsert", nullptr}, {"P", "wqsPosition", nullptr},
    {"P", "Progression", nullptr},       {"P", "Uebergang", nullptr},
    {"P", "BackingGas", nullptr},        {"P", "ACType", nullptr},
    {"", "WPS", nullptr},                {"", "BelegNumber", nullptr}};

const TColumnSpec kASMEOperator[] = {
    {"", "ProofNorm", "Main"},          {"", "SixMonth", nullptr},
    {"P", "wqsProcess", nullptr},       {"P", "wqsWeldTyp", nullptr},
    {"P", "wqsBacking", nullptr},       {"P", "wqsJointlayers", nullptr},
    {"P", "wqsPosition", nullptr},      {"P", "wqsVisualCheck", nullptr},
    {"P", "ArcControlVoltage", "ArcVoltageControl"}, {"P", "wqsSeamTrack", nullptr},
    {"S", "wqsBaseMaterials", nullptr}, {"P", "wqsFillerConsumablesInsert", nullptr},
    {"", "Materials/GW1/MatThickness", "MatThickness"}, {"", "Materials/GW1/MatDiameter", "MatDiameter"},
    {"", "BelegNumber", nullptr},       {"", "WPS", nullptr}};

const TColumnSpec kAWS[] = {
    {"", "ProofNorm", "Main"},          {"", "SixMonth", nullptr},
    {"P", "wqsProcess", nullptr},       {"P", "wqsWeldTyp", nullptr},
    {"P", "wqsBacking", nullptr},       {"S", "wqsJointtype3", nullptr},
    {"", "Materials/GW1/MatThickness", "MatThickness"}, {"", "Materials/GW1/MatDiameter", "MatDiameter"},
    {"P", "JointSize", nullptr},        {"S", "wqsBaseMaterials", nullptr},
    {"P", "wqsFillerFNo", "FNo"},       {"P", "wqsFillerVariety", nullptr},
    {"P", "wqsFillerConsumablesInsert", nullptr}, {"P", "wqsPosition", nullptr},
    {"P", "Progression", nullptr},      {"P", "Uebergang", nullptr},
    {"P", "BackingGas", nullptr},       {"P", "ACType", nullptr},
    {"P", "CurrentType", nullptr},      {"P", "wqsVisualCheck", nullptr},
    {"P", "ArcControlVoltage", "ArcVoltageControl"}, {"P", "wqsSeamTrack", nullptr},
    {"", "WPS", nullptr},               {"", "BelegNumber", nullptr}};

const TColumnSpec kOther[] = {{"", "ProofNorm", "Main"},     {"", "OtherCertUntil", "ValidUntil"},
                              {"", "ExamDate", nullptr},     {"", "BelegNumber", nullptr},
                              {"", "ExamNumber", nullptr},   {"", "Examinar", nullptr},
                              {"", "ExamFirm", nullptr},     {"", "ExamPlace", nullptr},
                              {"", "ExamResult", nullptr}};

// The widths other than 100 at 96 dpi; the names with 100 follow.
const std::pair<const char*, int> kWidths[] = {
    {"Info", 45},           {"Main", 216},          {"ExamDate", 80},        {"SixMonth", 80},
    {"ValidUntil", 80},     {"wqsProcess", 122},    {"wqsPlateOrTube", 59},  {"wqsJointtype", 61},
    {"wqsJointtype3", 125}, {"wqsThickness", 93},   {"MatThickness", 93},    {"wqsBaseMaterials", 190},
    {"wqsFillerThickness", 93}, {"wqsSZWgroup", 93}, {"wqsFiller", 110},     {"wqsPosition", 123},
    {"wqsJoindetails", 207}, {"FNo", 63},           {"wqsFillerConsumablesInsert", 65},
    {"wqsWeldUnitKind", 125}, {"wqsJointlayers", 80}, {"wqsWeldEquip", 125}, {"wqsWeldUnit", 125},
    {"Progression", 65},    {"Uebergang", 65},      {"BackingGas", 75},      {"ACType", 65},
    {"CurrentType", 65}};
// A settings name used in a column table must be listed here or in kWidths, because AddCol rejects
// names that have no width. A name in both would end up with 100, since this list is inserted
// last.
const char* const kWidth100[] = {
    "State", "Depart", "PA", "Firma", "WelderNr", "PlateThicknessGroove", "PipeThicknessGroove",
    "PipeDiameterGroove", "PlateThicknessFillet", "PipeThicknessFillet", "PipeDiameterFillet", "MatDiameter",
    "JointSize", "wqsDiameter", "wqsWksgroup", "wqsFillerVariety", "wqsWeldTyp", "wqsVisualCheck",
    "wqsWeldSensor", "wqsArcControl", "ArcVoltageControl", "wqsSeamTrack", "wqsWeldRun", "wqsBacking",
    "wqsRetainers", "BelegNumber", "WPS", "ExamNumber", "Examinar", "ExamFirm", "ExamPlace", "ExamResult"};

// Suspends the tree's updates for its lifetime.
class TTreeUpdate {
 public:
  // The tree may be null, in which case both ends of the guard do nothing.
  explicit TTreeUpdate(TmyVTree* ATree) : FTree(ATree) {
    if (FTree) FTree->BeginUpdate();
  }
  ~TTreeUpdate() {
    if (FTree) FTree->EndUpdate();
  }
  // A copy would call EndUpdate a second time for a single BeginUpdate.
  TTreeUpdate(const TTreeUpdate&) = delete;
  TTreeUpdate& operator=(const TTreeUpdate&) = delete;

 private:
  TmyVTree* FTree;
};

}  // namespace

TWelderQualiDef_Column* TWelderQualiDef_ColumnList::AddCol(const QString& ADataName, const QString& ASettingsName) {
  // The check comes before the definition is created, so a failed call leaves the list as it was.
  // A list without an owner has no width table and fails the same way.
  if (!FOwner || !FOwner->FAllColumnWidthList.contains(ASettingsName)) throw EWelderColumnWidth(ASettingsName);
  auto def = std::make_unique<TWelderQualiDef_Column>();
  def->DataName = ADataName;
  def->SettingsName = ASettingsName;
  // The definitions are held by pointer, so their addresses stay the same when the vector grows.
  // The tree's descriptors rely on that through DefCol.
  FItems.push_back(std::move(def));
  return FItems.back().get();
}

QString TWelderQualiColumns::ToWorldNorm(TColumnViewState AState) {
  switch (AState) {
    case cvASMEWelder:
    case cvASMEOperator:
      return S("A");
    case cvAWS:
      return S("W");
    case cvOther:
      return S("X");
    default:
      return S("E");
  }
}

TWelderQualiColumns::TWelderQualiColumns(TmyVTree* ATree) : FTree(ATree) {
  // Must come before BuildInto, which reads both the definitions and the widths. As the state is
  // still cvNone, the first request for cvWelder counts as a change and builds the same columns
  // again.
  InitDefs();
  // a tree that has no focused row yet shows the welder columns, not none
  BuildInto(FColumnList_Welder);
}

TmyVTree* TWelderQualiColumns::Tree() const { return FTree.data(); }

// The tree is held weakly and may be gone by now; then there are no descriptors left to unhook.
TWelderQualiColumns::~TWelderQualiColumns() {
  // the descriptors' handlers point here: they go first
  if (FTree)
    for (int i = 0; i < FTree->DDR().Count(); ++i) FTree->DDR()[i]->OnChanged = nullptr;
}

void TWelderQualiColumns::InitColumnWidthList() {
  FAllColumnWidthList.clear();
  for (const auto& [name, width] : kWidths) FAllColumnWidthList.insert(S(name), width);
  for (const char* name : kWidth100) FAllColumnWidthList.insert(S(name), 100);
}

void TWelderQualiColumns::InitDefs() {
  // The widths come first because each AddCol call made by Fill looks its settings name up in
  // them.
  InitColumnWidthList();
  Fill(FColumnList_Welder, kWelder);
  Fill(FColumnList_ISO_Welder, kISOWelder);
  Fill(FColumnList_ISO_Operator, kISOOperator);
  Fill(FColumnList_ASME_Welder, kASMEWelder);
  Fill(FColumnList_ASME_Operator, kASMEOperator);
  Fill(FColumnList_AWS, kAWS);
  Fill(FColumnList_Other, kOther);
}

const TWelderQualiDef_ColumnList& TWelderQualiColumns::ColumnList(TColumnViewState AState) const {
  switch (AState) {
    case cvISOWelder:
      return FColumnList_ISO_Welder;
    case cvISOOperator:
      return FColumnList_ISO_Operator;
    case cvASMEWelder:
      return FColumnList_ASME_Welder;
    case cvASMEOperator:
      return FColumnList_ASME_Operator;
    case cvAWS:
      return FColumnList_AWS;
    case cvOther:
      return FColumnList_Other;
    default:
      return FColumnList_Welder;
  }
}

void TWelderQualiColumns::MakeDDRFor(const TBaseData* AData) {
  // The guard ends the update on each of the returns below, so clearing and refilling the
  // descriptors falls inside one update of the tree.
  TTreeUpdate update(FTree.data());
  // No row maps to cvNone, for which ColumnList returns the welder set. Going from cvWelder to
  // cvNone is still a change of state and rebuilds the columns.
  if (!AData) return SetColumnVieState(cvNone);
  if (AData->GetDataName() == u"Welder") return SetColumnVieState(cvWelder);
  // Returning here or at the register check below bypasses SetColumnVieState, so the state, the
  // columns and the Changed flag all stay as they were.
  if (AData->GetDataName() != u"Qualification") return;
  const auto* quali = dynamic_cast<const TWeldQuali*>(AData);
  bool inRegister = false;
  // Walks up the parents until a TAllQualiData is found; reaching the root without one means the
  // qualification is outside a register.
  for (const TBaseData* p = AData->ParentData(); p && !inRegister; p = p->ParentData())
    inRegister = dynamic_cast<const TAllQualiData*>(p) != nullptr;
  if (!quali || !inRegister) return;
  const QString norm = quali->GetWorldNorm();
  const QString type = quali->WelderType();
  // Stays cvNone for a combination not listed below, such as norm "E" with a type other than "W"
  // or "O", and the tree then shows the welder columns. For the norms "W" and "X" the welder type
  // plays no part.
  TColumnViewState state = cvNone;
  if (norm == u"E" && type == u"W")
    state = cvISOWelder;
  else if (norm == u"E" && type == u"O")
    state = cvISOOperator;
  else if (norm == u"A" && type == u"W")
    state = cvASMEWelder;
  else if (norm == u"A" && type == u"O")
    state = cvASMEOperator;
  else if (norm == u"W")
    state = cvAWS;
  else if (norm == u"X")
    state = cvOther;
  SetColumnVieState(state);
}

void TWelderQualiColumns::SetColumnVieState(TColumnViewState AState) {
  // Cleared before the comparison, so a repeated request for the same state reports that nothing
  // was rebuilt.
  FChanged = false;
  if (AState == FColumnVieState) return;
  // The state has to be set before BuildInto, because GetCaption takes the catalogue and the norm
  // world from it. In the other order the new columns would get captions for the previous set.
  FColumnVieState = AState;
  BuildInto(ColumnList(AState));
  FChanged = true;
}

void TWelderQualiColumns::BuildInto(const TWelderQualiDef_ColumnList& AList) {
  if (!FTree) return;
  TMyVTreeDataDescriptor& ddr = FTree->DDR();
  ddr.Clear();
  for (int i = 0; i < AList.Count(); ++i) {
    TWelderQualiDef_Column* def = AList.Items(i);
    TMyVTreeDataDescr* d = ddr.Add();
    // Lets InitLang find the definition again when only the captions are renewed.
    d->DefCol = def;
    d->DataName = def->DataName;
    d->Caption = GetCaption(def);
    d->SettingsName = def->SettingsName;
    // The width comes from the shared table and not from kWidths, so it includes what the user has
    // changed. If "MatThickness" goes from 93 to 120 in the ASME operator set, the AWS set is also
    // built with 120.
    d->SetColWidth96(FAllColumnWidthList.GetWith(def->SettingsName));
    d->WordWrap = true;
    // Stores the width at 96 dpi, the unit SetColWidth96 takes when a set is next built. The
    // handler captures this object, which is why the destructor removes it.
    d->OnChanged = [this](TMyVTreeDataDescr* ADescr) {
      if (ADescr) FAllColumnWidthList.insert(ADescr->SettingsName, ADescr->ColWidth96());
    };
  }
}

// Renews the captions in place and keeps the descriptors, so widths and column order are not
// touched.
void TWelderQualiColumns::InitLang() {
  if (!FTree) return;
  TMyVTreeDataDescriptor& ddr = FTree->DDR();
  for (int i = 0; i < ddr.Count(); ++i) {
    TMyVTreeDataDescr* d = ddr[i];
    // A DefCol that is not one of these definitions becomes null in the cast and gets an empty
    // caption.
    d->Caption = GetCaption(dynamic_cast<const TWelderQualiDef_Column*>(d->DefCol));
    // A descriptor need not have a tree column; then only its own caption is renewed.
    if (d->TreeColumn) d->TreeColumn->SetText(d->Caption);
  }
}

QString TWelderQualiColumns::GetCaption(const TWelderQualiDef_Column* ADef) const {
  if (!ADef || ADef->DataName.isEmpty()) return QString();
  // Depends on the order of the enumeration: cvNone and cvWelder come before cvISOWelder, and the
  // qualification sets follow it. A new state has to be placed on the correct side.
  const bool quali = FColumnVieState >= cvISOWelder;
  const TMatrix* matrix = MatrixList().GetMatrix(quali ? S("WelderQuali") : S("Welder"));
  const TMatrixItem* item =
      matrix ? TMatrixUtils::GetMatrixItemFromDataPath(ADef->DataName, matrix->Root()) : nullptr;
  // Covers both a missing catalogue and a path the catalogue does not contain.
  if (!item) return QString();
  // The norm world selects the wording: in the state cvASMEWelder the caption is requested for
  // "A", in cvAWS for "W".
  return TMatrixTexte::CaptionText(item, nullptr, false, ToWorldNorm(FColumnVieState));
}

}  // namespace morv
