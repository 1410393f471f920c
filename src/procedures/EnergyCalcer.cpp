#include "procedures/EnergyCalcer.h"

#include "data/node/ValueData.h"
#include "lang/WeldMethods.h"
#include "lang/calc/CalcUtils.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPSData.h"

namespace morv {

namespace {

// The lower end of a text read as a range, 0 without a number.
double Lower(const QString& AText) {
  double lo = 0, hi = 0;
  TMorvCalcUtils::GetMinMaxValues(AText, lo, hi);
  return lo;
}

}  // namespace

const QStringList& TMorvEnergyCalcer::EnergyValueNames() {
  static const QStringList names = {
      QStringLiteral("DoCalcEnergy"), QStringLiteral("WeldProcess"), QStringLiteral("Ver"),
      QStringLiteral("Pulsing"),      QStringLiteral("WeldSpeed"),   QStringLiteral("Spannung"),
      QStringLiteral("Grund"),        QStringLiteral("Impuls"),      QStringLiteral("Dauer1"),
      QStringLiteral("Dauer2")};
  return names;
}

double TMorvEnergyCalcer::CalcConst(double ACurrent, double AVoltage, double ATravelSpeed) {
  if (ATravelSpeed <= 0) return 0;
  return ACurrent * AVoltage * 60.0 / (ATravelSpeed * 1000.0 * 10.0);
}

QString TMorvEnergyCalcer::Calc(int ACurrentType, const QString& U, const QString& I1, const QString& I2,
                                const QString& t1, const QString& t2, const QString& V, double AFactor) {
  if (AFactor == 0) return QString();
  TMorvMinMax voltage, current, speed;
  TMorvCalcUtils::GetMinMaxValues(U, voltage);
  TMorvCalcUtils::GetMinMaxValues(I1, current);
  TMorvCalcUtils::GetMinMaxValues(V, speed);
  const double base = current.Min;

  double qMin = 0, qMax = 0;
  switch (ACurrentType) {
    case kConstantCurrent:
      qMin = CalcConst(current.Min, voltage.Min, speed.Max);
      qMax = CalcConst(current.Max, voltage.Max, speed.Min);
      break;
    case kPulsedCurrent: {
      const double pulse = Lower(I2);
      if (base <= 0 || pulse <= 0) return QString();
      const double d1 = Lower(t1);
      const double d2 = Lower(t2);
      const double mean = d1 > 0 && d2 > 0 ? (base * d1 + pulse * d2) / (d1 + d2) : (base + pulse) / 2;
      qMin = CalcConst(mean, voltage.Min, speed.Max);
      qMax = CalcConst(mean, voltage.Max, speed.Min);
      break;
    }
    default:
      break;
  }
  qMin *= AFactor;
  qMax *= AFactor;

  int ends = 2;
  if (qMin <= 0 && qMax <= 0)
    ends = 0;
  else if ((qMin > 0 && qMax > 0 && qMin == qMax) || (qMin > 0 && qMax <= 0))
    ends = 1;
  if (ends == 0) return QString();
  const QString format = QStringLiteral("%.3f");
  QString text = TMorvCalcUtils::FormatFloat(format, qMin);
  if (ends == 2) text += QStringLiteral(" - ") + TMorvCalcUtils::FormatFloat(format, qMax);
  return text;
}

void TMorvEnergyCalcer::CalcNode(TBaseData* AData, double AFactor, bool AAfterRead) {
  // the names as the name table holds them: every pass of a load asks them
  struct TNames {
    const QString* pulsing = TNameTable::Intern(QStringLiteral("Pulsing"));
    const QString* voltage = TNameTable::Intern(QStringLiteral("Spannung"));
    const QString* speed = TNameTable::Intern(QStringLiteral("WeldSpeed"));
    const QString* current = TNameTable::Intern(QStringLiteral("StromVer"));
    const QString* base = TNameTable::Intern(QStringLiteral("Grund"));
    const QString* pulse = TNameTable::Intern(QStringLiteral("Impuls"));
    const QString* time1 = TNameTable::Intern(QStringLiteral("Dauer1"));
    const QString* time2 = TNameTable::Intern(QStringLiteral("Dauer2"));
    const QString* heat = TNameTable::Intern(QStringLiteral("HeatInputA"));
    const QString* calc = TNameTable::Intern(QStringLiteral("Calc"));
    const QString* ver = TNameTable::Intern(QStringLiteral("Ver"));
  };
  static const TNames n;
  // the sources are read as the texts a load kept, without making them
  const auto text = [AData](const QString* AName) { return procnode::TextOf(AData, AName); };
  const auto current = [AData](const QString* AName) { return procnode::TextAt(AData, n.current, AName); };
  // read first: a pass's getter takes over the current type of older files
  // ("StromVer"/"Ver"); without such a type a current type still to be made
  // is read as the text the load kept, as the value would read it
  int currentType = 0;
  const std::optional<QString> kept = procnode::KeptText(AData, n.pulsing);
  const TBaseData* older = kept ? procnode::MadeChild(AData, n.current) : nullptr;
  if (kept && (!older || procnode::TextOf(older, n.ver).isEmpty())) {
    bool ok = false;
    const int type = kept->trimmed().toInt(&ok);
    currentType = ok ? type : 0;
  } else if (const TValueData* pulsing = AData->SharedValueD(n.pulsing)) {
    currentType = pulsing->GetAsInteger();
  }
  // without a process factor there is no heat input: nothing else is read
  const QString heat =
      AFactor == 0 ? QString()
                   : Calc(currentType, text(n.voltage), current(n.base), current(n.pulse), current(n.time1),
                          current(n.time2), text(n.speed), AFactor);
  // a result still to be made that would hold this text already stays so:
  // the value would take it without a change
  if (&AData->GetDataName() != n.heat)
    if (TBaseData* node = AData->ChildByName(n.heat)) {
      if (const std::optional<QString> held = procnode::KeptText(node, n.calc); held && *held == heat) return;
      // after a read the result is one more text the read keeps
      if (AAfterRead && node->KeepStoredText(n.calc, heat)) return;
    }
  if (TValueData* target = procnode::ValueAt(AData, n.heat, n.calc)) target->SetValue(heat);
}

void TMorvEnergyCalcer::Calc(TLageElement* ALage) {
  if (ALage) Calc(ALage, ALage->GetWeldMethod());
}

void TMorvEnergyCalcer::Calc(TLageElement* ALage, const TWeldMethod* AMethod) {
  if (ALage) CalcNode(ALage, AMethod ? AMethod->Faktor() : 0);
}

void TMorvEnergyCalcer::CalcAfterRead(TLageElement* ALage, const TWeldMethod* AMethod) {
  if (ALage) CalcNode(ALage, AMethod ? AMethod->Faktor() : 0, true);
}

void TMorvEnergyCalcer::Calc2(TBaseData* AProcessData) {
  if (!AProcessData || Methods().Count() == 0) return;
  const TValueData* process = AProcessData->ValueD(QStringLiteral("WeldProcess"));
  const TWeldMethod* method = Methods().byID(process ? process->GetS() : QString());
  if (!method) return;
  CalcNode(AProcessData, method->Faktor());
}

}  // namespace morv
