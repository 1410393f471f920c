#include "welders/WelderCols.h"

#include "framework/Settings.h"

namespace morv {

namespace {
const char* const kWelderCols[] = {"Name", "State", "Depart", "PA", "Firma", "WelderNr"};
const char* const kQualiCols[] = {"ProofNorm",     "wqsProcess",  "wqsPlateOrTube", "wqsJointtype",   "wqsWksgroup",
                                  "wqsSZWgroup",   "wqsFiller",   "wqsThickness",   "wqsDiameter",    "wqsPosition",
                                  "wqsJoindetails", "wqsWeldTyp", "wqsVisualCheck", "wqsWeldSensor",  "wqsArcControl",
                                  "wqsSeamTrack",  "wqsWeldRun",  "wqsBacking",     "wqsRetainers",   "SixMonth",
                                  "ValidUntil",    "Examinar"};
}  // namespace

void TWelderCols::Init(TWelderColsType AType) {
  FTyp = AType;
  FItems.clear();
  auto addAll = [this](const auto& ANames) {
    AddCol(QStringLiteral("Info"), 40);
    for (const char* name : ANames) AddCol(QString::fromLatin1(name), 100);
  };
  if (AType == TWelderColsType::wcsWelder) addAll(kWelderCols);
  if (AType == TWelderColsType::wcsQuali) addAll(kQualiCols);
}

TWelderCol* TWelderCols::AddCol(const QString& ADataName, int AWidth) {
  auto col = std::make_unique<TWelderCol>();
  col->DataName = ADataName;
  col->Width = AWidth;
  FItems.push_back(std::move(col));
  return FItems.back().get();
}

TWelderCol* TWelderCols::byDataName(const QString& AName) const {
  for (const auto& col : FItems)
    if (col->DataName == AName) return col.get();
  return nullptr;
}

QString TWelderCols::SectionName() const {
  switch (FTyp) {
    case TWelderColsType::wcsWelder:
      return QStringLiteral("WelderCols");
    case TWelderColsType::wcsQuali:
      return QStringLiteral("QualiCols");
    default:
      return QString();
  }
}

void TWelderCols::LoadSettings(TXSettingsBase& ARoot) {
  const QString section = SectionName();
  if (section.isEmpty()) return;
  TXSettingsBase* node = ARoot.N({QStringLiteral("WelderWin"), QStringLiteral("Table"), section});
  if (!node) return;
  for (int i = 0; i < node->GetChildCount(); ++i) {
    TXSettingsBase* column = node->GetChild(i);
    const TXSettingsValue* name = column ? column->ValueWithNull(QStringLiteral("Name")) : nullptr;
    TWelderCol* col = name ? byDataName(name->S()) : nullptr;
    if (!col) continue;
    if (const TXSettingsValue* width = column->ValueWithNull(QStringLiteral("Width"))) col->Width = width->GetI();
  }
}

void TWelderColsOptions::LoadSettings(TXSettingsBase& ARoot) {
  Welder.LoadSettings(ARoot);
  Quali.LoadSettings(ARoot);
}

TWelderColsOptions& WelderColsOptions() {
  static TWelderColsOptions options;
  return options;
}

}  // namespace morv
