#include "procedures/WPQRUtils.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/WorldNorm.h"
#include "lang/WeldMethods.h"
#include "lang/calc/CalcUtils.h"
#include "procedures/EnergyCalcer.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSPasses.h"

namespace morv {

namespace {

using procnode::Write;
using procnode::Read;

// Sets the value only when it holds no text.
void SetIfEmpty(TBaseData* AData, const QString& AName, const QString& AText) {
  TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  if (v && v->GetS().isEmpty()) v->SetValue(AText);
}

struct TKind {
  const char* node;
  TWPQRTestType type;
  const char* shortCode;
  bool requirement;
};

// In document order.
constexpr std::array<TKind, 9> kKinds{{
    {"QTestNonDes", TWPQRTestType::wTNoneDes, "NT", false},
    {"QTestTensile", TWPQRTestType::wtTensile, "TT", true},
    {"QTestBend", TWPQRTestType::wtBend, "BT", true},
    {"QTestImpact", TWPQRTestType::wtImpact, "IT", true},
    {"QTestFilletWeld", TWPQRTestType::wtFilletWeld, "FT", false},
    {"QTestHardness", TWPQRTestType::wtHardness, "HT", true},
    {"QTestTexture", TWPQRTestType::wtTexture, "XT", false},
    {"QTestChemical", TWPQRTestType::wtChemical, "CT", true},
    {"QTestOther", TWPQRTestType::wtOther, "OT", false},
}};

const TKind& KindOf(TWPQRTestType AType) {
  for (const TKind& k : kKinds)
    if (k.type == AType) return k;
  static const TKind unknown{"", TWPQRTestType::wtUnknown, "", false};
  return unknown;
}

// A number in the program's number format; false for anything else.
bool ReadNumber(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = QLocale().toDouble(AText.trimmed(), &ok);
  return ok;
}

}  // namespace

// ------------------------------------------------------------ test kinds

TWPQRTestType TWPQRUtils::Enum(const QString& ATestType) {
  for (const TKind& k : kKinds)
    if (ATestType == QLatin1String(k.node)) return k.type;
  throw EDataError(QStringLiteral("Unknown Test"));
}

QString TWPQRUtils::ShortType(TWPQRTestType AType) { return QString::fromLatin1(KindOf(AType).shortCode); }

QString TWPQRUtils::TestToShortType(const TBaseData* ATest) {
  return ShortType(Enum(ATest ? ATest->GetDataName() : QString()));
}

bool TWPQRUtils::TestCanRequirement(const TBaseData* ATest) {
  return KindOf(Enum(ATest ? ATest->GetDataName() : QString())).requirement;
}

void TWPQRUtils::HandleBTTypeChange(TBaseData* ATestDataA) {
  static const QStringList kAWSBends = {
      QStringLiteral("vaTransRootBend2W"), QStringLiteral("vaTransFaceBend2W"),
      QStringLiteral("vaLongiRootBend2W"), QStringLiteral("vaLongiFaceBend2W"),
      QStringLiteral("vaSideBendTest2W"),  QStringLiteral("vaSideBendTest4W")};
  if (!kAWSBends.contains(Read(ATestDataA, QStringLiteral("QBTType")))) return;
  Write(ATestDataA, QStringLiteral("QFigRef"), QStringLiteral("vaFigRef_6_10_3_1"));
  Write(ATestDataA, QStringLiteral("QAccCriteria"), QStringLiteral("vaAccCriteria_6_10_3_3"));
}

void TWPQRUtils::HandleTTSubTypeChange(TBaseData* ATestDataA) {
  const QString type = Read(ATestDataA, QStringLiteral("QTTSubType"));
  if (type == u"vaTT_Reduced_Section_Tension") {
    Write(ATestDataA, QStringLiteral("QFigRef"), QStringLiteral("vaFigRef_6_10_3_4"));
    Write(ATestDataA, QStringLiteral("QAccCriteria"), QStringLiteral("vaAccCriteria_6_10_3_5"));
  } else if (type == u"vaTT_AllWeldMetal_Tensions") {
    Write(ATestDataA, QStringLiteral("QFigRef"), QStringLiteral("vaFigRef_6_10_3_6"));
    Write(ATestDataA, QStringLiteral("QAccCriteria"), QStringLiteral("vaAccCriteria_6_15_1_3_2"));
  }
}

void TWPQRUtils::HandleNTTestTypeChange(TBaseData* ATestRun) {
  const QString method = Read(ATestRun, QStringLiteral("QNTTestType"));
  QString figure, criteria;
  if (method == u"VT") {
    figure = QStringLiteral("vaFigRef_6_10_1");
    criteria = QStringLiteral("vaAccCriteria_6_10_1");
  } else if (method == u"RT" || method == u"UT") {
    figure = QStringLiteral("vaFigRef_6_10_2_1");
    criteria = QStringLiteral("vaAccCriteria_6_10_2_2");
  } else {
    return;
  }
  SetIfEmpty(ATestRun, QStringLiteral("QFigRef"), figure);
  SetIfEmpty(ATestRun, QStringLiteral("QAccCriteria"), criteria);
}

// ------------------------------------------------------------ specimens and impact values

void TWPQRClacUtils::Calc_TT_Dimension(TBaseData* ATestRun) {
  const QString shape = Read(ATestRun, QStringLiteral("Shape"));
  const QString a = Read(ATestRun, QStringLiteral("A"));
  const QString b = Read(ATestRun, QStringLiteral("B"));
  if (shape == u"vaRect")
    Write(ATestRun, QStringLiteral("Area"), TMorvCalcUtils::Multi(a, b, 2));
  else if (shape == u"vaCircle")
    Write(ATestRun, QStringLiteral("Area"), TMorvCalcUtils::CircleAreaByDiameter(a, 2));
  else if (shape == u"vaRing")
    Write(ATestRun, QStringLiteral("Area"), TMorvCalcUtils::RingAreaByDiameterAndThickness(a, b, 2));
}

void TWPQRClacUtils::Calc_TT_Dimension_Text(TBaseData* ATestRun) {
  const QString shape = Read(ATestRun, QStringLiteral("Shape"));
  const QString a = Read(ATestRun, QStringLiteral("A"));
  const QString b = Read(ATestRun, QStringLiteral("B"));
  const QString diameter = QStringLiteral("Ø ");
  QString text;
  if (shape == u"vaRect") {
    QStringList parts;
    for (const QString& part : {a, b})
      if (!part.isEmpty()) parts << part;
    text = parts.join(QStringLiteral(" x "));
  } else if (shape == u"vaCircle") {
    text = a.isEmpty() ? QString() : diameter + a;
  } else if (shape == u"vaRing") {
    QStringList parts;
    if (!a.isEmpty()) parts << diameter + a;
    if (!b.isEmpty()) parts << QStringLiteral("t=") + b;
    text = parts.join(QStringLiteral(" / "));
  } else {
    return;
  }
  Write(ATestRun, QStringLiteral("QTTDimension"), text);
}

double TWPQRClacUtils::RoundHalfEven(double X, int ADigits) {
  const double scale = std::pow(10.0, ADigits);
  const double scaled = X * scale;
  const double below = std::floor(scaled);
  const double rest = scaled - below;
  // a tie within what the binary form of a decimal text loses
  constexpr double kTie = 1e-9;
  double rounded;
  if (std::fabs(rest - 0.5) < kTie)
    rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  else
    rounded = std::round(scaled);
  return rounded / scale;
}

void TWPQRClacUtils::Calc_IT_Average(TBaseData* ATestRun) {
  double sum = 0;
  int count = 0;
  for (const char* name : {"QITValue1", "QITValue2", "QITValue3"}) {
    const QString text = Read(ATestRun, QString::fromLatin1(name));
    double value = 0;
    if (text.isEmpty() || !ReadNumber(text, value)) continue;
    sum += value;
    ++count;
  }
  Write(ATestRun, QStringLiteral("QITAverage"),
      count == 0 ? QString() : TMorvCalcUtils::RoundedText(RoundHalfEven(sum / count, 3), 3));
}

// ------------------------------------------------------------ requirements

namespace {

// The number of a value of ARow; false when it holds none.
bool RunNumber(const TBaseData* ARow, const QString& AName, double& AValue) {
  const QString text = Read(ARow, AName);
  return !text.trimmed().isEmpty() && ReadNumber(text, AValue);
}

}  // namespace

std::vector<TWPQRClacUtils::TShortfall> TWPQRClacUtils::ShortOfRequirement(const TBaseData* ATestRun) {
  std::vector<TShortfall> shortfalls;
  if (!ATestRun || Read(ATestRun, QStringLiteral("QRunType")) != u"Result") return shortfalls;
  const TBaseData* test = ATestRun->ParentDataD();
  while (test && !dynamic_cast<const TQTestItem*>(test)) test = test->ParentDataD();
  const auto* runs = dynamic_cast<const TBaseListBBase*>(ATestRun->ParentList());
  if (!test || !runs) return shortfalls;
  const QString type = Read(test, QStringLiteral("QTestType"));
  QStringList least;
  if (type == u"Tensile")
    least = {QStringLiteral("Rp"), QStringLiteral("Rm"), QStringLiteral("Elongation"), QStringLiteral("ReductionArea")};
  else if (type == u"Bend")
    least = {QStringLiteral("BendAngle"), QStringLiteral("Elongation")};
  else if (type == u"Impact")
    least = {QStringLiteral("QITAverage"), QStringLiteral("LateralExp"), QStringLiteral("ShearArea")};
  else if (type != u"Hardness")
    return shortfalls;
  const auto check = [&](const QString& AName, const QString& ARequired, double ALimit, bool AGreatest) {
    double value = 0;
    if (!RunNumber(ATestRun, AName, value)) return;
    if (AGreatest ? value > ALimit : value < ALimit)
      shortfalls.push_back({AName, Read(ATestRun, AName).trimmed(), ARequired.trimmed(), AGreatest});
  };
  const QStringList singles = {QStringLiteral("QITValue1"), QStringLiteral("QITValue2"), QStringLiteral("QITValue3")};
  for (int i = 0; i < runs->Count(); ++i) {
    const TBaseData* requirement = runs->ItemData(i);
    if (Read(requirement, QStringLiteral("QRunType")) != u"Requirement") continue;
    double limit = 0;
    for (const QString& name : least)
      if (RunNumber(requirement, name, limit)) check(name, Read(requirement, name), limit, false);
    if (type == u"Hardness")
      for (const char* name : {"ValueMax", "MaxAllowed"})
        if (RunNumber(requirement, QString::fromLatin1(name), limit))
          check(QStringLiteral("ValueMax"), Read(requirement, QString::fromLatin1(name)), limit, true);
    if (type == u"Impact") {
      // the smallest single value the requirement row holds
      QString smallest;
      double least1 = 0;
      for (const QString& name : singles)
        if (double v = 0; RunNumber(requirement, name, v) && (smallest.isEmpty() || v < least1)) {
          least1 = v;
          smallest = Read(requirement, name);
        }
      if (!smallest.isEmpty())
        for (const QString& name : singles) check(name, smallest, least1, false);
    }
  }
  double limit = 0;
  if (type == u"Hardness" && RunNumber(ATestRun, QStringLiteral("MaxAllowed"), limit))
    check(QStringLiteral("ValueMax"), Read(ATestRun, QStringLiteral("MaxAllowed")), limit, true);
  if (type == u"Impact") {
    const TBaseData* head = test->DatabyName(QStringLiteral("QTestDataA"));
    if (RunNumber(head, QStringLiteral("RequiredMean"), limit))
      check(QStringLiteral("QITAverage"), Read(head, QStringLiteral("RequiredMean")), limit, false);
    if (RunNumber(head, QStringLiteral("RequiredSingle"), limit))
      for (const QString& name : singles) check(name, Read(head, QStringLiteral("RequiredSingle")), limit, false);
  }
  // each value once, by its first shortfall
  std::vector<TShortfall> once;
  for (const TShortfall& s : shortfalls)
    if (std::none_of(once.begin(), once.end(), [&](const TShortfall& o) { return o.Value == s.Value; })) once.push_back(s);
  return once;
}

// ------------------------------------------------------------ passes

void TWDRCalcUtils::CalcWeldSpeed(TBaseData* APass) {
  Write(APass, QStringLiteral("WeldSpeed"),
      TMorvCalcUtils::Divi(Read(APass, QStringLiteral("JointLength")), Read(APass, QStringLiteral("Time")), 2,
                           6.0));
}

void TWDRCalcUtils::CalcWeldSpeed(const TItemList* APasses) {
  if (!APasses) return;
  const TWDRAggregationHold hold(APasses);
  for (int i = 0; i < APasses->GetCount(); ++i) CalcWeldSpeed(APasses->ItemData(i));
}

void TWDRCalcUtils::CalcEnergy(TBaseData* APass) {
  TValueData* out = APass ? APass->ValueD(QStringLiteral("HeatInput")) : nullptr;
  if (!out) return;
  QString process;
  // the pass holds the identity of its process entry, which holds the code;
  // an ISO pass may hold the code itself
  const auto* pass = dynamic_cast<const TQPass*>(APass);
  const TQProcessData* linked = pass ? pass->GetLinkedProcess() : nullptr;
  if (linked) {
    process = Read(linked, QStringLiteral("WeldProcess"));
  } else if (APass->GetWorldNorm() == u"E") {
    const TValueData* stored = APass->ValueD(QStringLiteral("WeldProcess"));
    process = stored ? stored->GetValue() : QString();
  }
  const TWeldMethod* method = Methods().byID(process);
  if (!method) {
    out->SetValue(QString());
    return;
  }
  out->SetValue(TMorvEnergyCalcer::Calc(TMorvEnergyCalcer::kConstantCurrent, Read(APass, QStringLiteral("Spannung")),
                                        Read(APass, QStringLiteral("Grund")), QString(), QString(), QString(),
                                        Read(APass, QStringLiteral("WeldSpeed")), method->Faktor()));
}

void TWDRCalcUtils::CalcEnergy(const TItemList* APasses) {
  if (!APasses) return;
  const TWDRAggregationHold hold(APasses);
  for (int i = 0; i < APasses->GetCount(); ++i) CalcEnergy(APasses->ItemData(i));
}

void TWDRCalcUtils::CalcIndex(const TItemList* AWDRPasses) {
  if (!AWDRPasses) return;
  const TWDRAggregationHold hold(AWDRPasses);
  for (int i = 0; i < AWDRPasses->GetCount(); ++i)
    if (TValueData* no = AWDRPasses->ItemData(i)->ValueD(QStringLiteral("PassPieceNo"))) no->SetasInteger(i + 1);
}

// ------------------------------------------------------------ TWDRProcessFields

TWDRProcessFields::TWDRProcessFields(const TBaseData* AProcessList)
    : FUSCode(AProcessList && TWorldNormHelper::isUSS(AProcessList->GetWorldNorm())) {
  QList<const TBaseData*> entries;
  if (const auto* list = dynamic_cast<const TBaseListBBase*>(AProcessList))
    for (int i = 0; i < list->Count(); ++i) entries << list->ItemData(i);
  AddEntries(AProcessList, entries);
}

TWDRProcessFields::TWDRProcessFields(const QList<TBaseData*>& AEntries) {
  const TBaseData* list = AEntries.isEmpty() || !AEntries.first() ? nullptr : AEntries.first()->ParentData();
  FUSCode = list && TWorldNormHelper::isUSS(list->GetWorldNorm());
  QList<const TBaseData*> entries;
  for (const TBaseData* entry : AEntries)
    if (entry) entries << entry;
  AddEntries(list, entries);
}

void TWDRProcessFields::AddEntries(const TBaseData* AList, const QList<const TBaseData*>& AEntries) {
  for (const TBaseData* entry : AEntries) {
    if (const QString p = Read(entry, QStringLiteral("WeldProcess")).trimmed(); !p.isEmpty())
      if (std::unique_ptr<TLageElement> pass = TLageElement::ForProcess(p)) {
        // the pass asks the record's norm (an ASME pass has the filler's SFA
        // specification and F-No.): it hangs below the list without being
        // one of its items
        if (AList) pass->SetLookupParent(const_cast<TBaseData*>(AList));
        FPasses.push_back(std::move(pass));
        FEntries.push_back(entry);
      }
  }
}

TWDRProcessFields::~TWDRProcessFields() = default;

namespace {

// A trailing gas or an electrode spacing that a hand-held MAG entry leaves
// out: the process is MAG, welded manually or partly mechanized, and nothing
// was entered there.
bool HandHeldMAGLeavesOut(const TBaseData* AEntry, const QString& APath) {
  const bool trailing = APath == u"TGas" || APath.startsWith(QStringLiteral("TGas/"));
  if (!AEntry || (!trailing && APath != u"ElectrodsSpacing")) return false;
  static const QStringList mag = {QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("138")};
  if (!mag.contains(Read(AEntry, QStringLiteral("WeldProcess")).trimmed())) return false;
  for (const char* execution : {"Ausfuehrung", "ManuAuto"}) {
    const QString e = Read(AEntry, QString::fromLatin1(execution));
    if (e == u"vaWPSFullyMech" || e == u"vaWPSAutomatic") return false;
  }
  if (!trailing) return Read(AEntry, APath).trimmed().isEmpty();
  for (const char* value : {"GasNo", "Descr", "ISO14175", "AWS", "Menge"})
    if (!Read(AEntry, QStringLiteral("TGas/") + QString::fromLatin1(value)).trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

bool TWDRProcessFields::Applies(const QString& APath) const {
  if (FPasses.empty()) return true;
  // the record's names of the pass's fields
  static const QList<std::pair<QString, QString>> names = {
      {QStringLiteral("WeldProcess"), QStringLiteral("Procedure")},
      {QStringLiteral("CurrentType"), QStringLiteral("StromArt")},
      {QStringLiteral("ElectrodsSpacing"), QStringLiteral("ElectrodeSpacing")},
      {QStringLiteral("SZW/FluxMarke"), QStringLiteral("SZW/SZWFlux")},
      {QStringLiteral("SZW/Rebaking"), QStringLiteral("ERT")},
      {QStringLiteral("SZW/FluxRebaking"), QStringLiteral("PRT")},
  };
  QString path = APath;
  for (const auto& [own, pass] : names)
    if (path == own || path.startsWith(own + u'/')) path = pass + path.mid(own.size());
  for (std::size_t i = 0; i < FPasses.size(); ++i) {
    if (!FPasses[i]->PathApplies(path)) continue;
    if (i < FEntries.size() && HandHeldMAGLeavesOut(FEntries[i], APath)) continue;
    // the gases of an ASME or AWS record (QW-408) belong to the gas-shielded processes
    if (FUSCode && !FPasses[i]->PathApplies(QStringLiteral("SGas")) &&
        (APath.startsWith(QLatin1String("FGas")) || APath.startsWith(QLatin1String("TGas")) ||
         APath.startsWith(QLatin1String("PGas"))))
      continue;
    return true;
  }
  return false;
}

}  // namespace morv
