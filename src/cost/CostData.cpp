#include "cost/CostData.h"

#include <QRegularExpression>

#include "cost/CostCalcer.h"
#include "cost/WeldGeo.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

// Runs AWork with ANode updating, ending the update also on an exception.
template <class F>
void WhileUpdating(TBaseData* ANode, F&& AWork) {
  ANode->BeginUpdate();
  try {
    AWork();
  } catch (...) {
    ANode->EndUpdate();
    throw;
  }
  ANode->EndUpdate();
}

// The weld speed in m/h.
double MetresPerHour(double AWeldSpeed) { return AWeldSpeed * 60 / 100; }

}  // namespace

// ------------------------------------------------------------ TCostCalc

TCostCalc::TCostCalc() { CreateParts(); }

TCostCalc::TCostCalc(TBaseData* AParentData, const QString& ANodeName) : TBaseData(AParentData, ANodeName) {
  CreateParts();
}

void TCostCalc::CreateParts() {
  FOverView = new TCostOverView(this, QStringLiteral("OverView"));
  AddToValueList(FOverView);
  CreateValues(this);
  LocaliseNumberDefaults();
}

void TCostCalc::LocaliseNumberDefaults() {
  // the catalogue writes these defaults with "." as every XML number; a
  // value's text uses the user's separator, so "7.85" would read as two
  // numbers in German
  const QChar sep = LocaleDecimalSeparator();
  if (sep == u'.') return;
  for (const char* path : {"OverView/Material/Density", "Material/FillerMaterial/WireDiameter"}) {
    TValueData* v = ValueD(QString::fromLatin1(path));
    if (!v) continue;
    double x = 0;
    const QString text = v->GetS();
    if (!text.contains(u'.') || !TextToFloat(text, u'.', x)) continue;
    QString local = QString::number(x, 'g', 15);
    local.replace(u'.', sep);
    v->SetSilent(local);
  }
}

double TCostCalc::F(const QString& APath) const {
  const TValueData* v = ValueD(APath);
  return v ? v->GetasF() : 0;
}

void TCostCalc::SetF(const QString& APath, double AValue) {
  if (TValueData* v = ValueD(APath)) v->SetasF(AValue);
}

void TCostCalc::SetText(const QString& APath, const QString& AText) {
  if (TValueData* v = ValueD(APath)) v->SetValue(AText);
}

QString TCostCalc::DisplayText(const QString& APath) const {
  const TValueData* v = ValueD(APath);
  return v ? v->Text(false, false) : QString();
}

QString TCostCalc::Title() const {
  const QString name = DisplayText(QStringLiteral("OverView/Name")).trimmed();
  if (!name.isEmpty()) return name;
  // the place in the document's list (the list or the document holds it)
  int place = 1;
  for (const TBaseData* up = ParentData(); up; up = up->ParentData()) {
    const auto* list = dynamic_cast<const TCostCalcList*>(up);
    if (const auto* doc = dynamic_cast<const TAllCostData*>(up)) list = doc->Calcs();
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetItems(i) == this) place = i + 1;
    break;
  }
  QString word = Lingua().Text(QStringLiteral("CostCalc"), QStringLiteral("ccCalc"));
  if (word.isEmpty()) word = QStringLiteral("Calculation");
  return word + u' ' + QString::number(place);
}

void TCostCalc::ValueChanged(TValueData* Value) {
  if (Value) {
    const QString name = Value->GetXMLName();
    if (name == u"a" || name == u"z") CalcNahtgeoAZ(Value);
    else if (name == u"Type") StahlChanged(Value);
  }
  TBaseData::ValueChanged(Value);
}

void TCostCalc::CalcNahtgeoAZ(TValueData* AValue) {
  if (Updating() || !AValue) return;
  // the fillet's leg length is its throat thickness times 1.414
  WhileUpdating(this, [&] {
    if (AValue->GetXMLName() == u"a")
      SetF(QStringLiteral("Nahtgeo/Masse/z"), AValue->GetasF() * 1.414);
    else
      SetF(QStringLiteral("Nahtgeo/Masse/a"), AValue->GetasF() / 1.414);
  });
}

void TCostCalc::StahlChanged(TValueData* AValue) {
  if (!AValue || !AValue->ParentData()) return;
  const TWeldCCMat* mat = WeldCCMats().ByType(AValue->GetS());
  if (!mat) return;
  if (TValueData* density = AValue->ParentData()->ValueD(QStringLiteral("Density")))
    density->SetasF(mat->Density().Value());
}

void TCostCalc::Calc() {
  SetF(QStringLiteral("OverView/Dauer"),
       TMorvTimeCalcer::Calc(F(QStringLiteral("OverView/WeldLength")), F(QStringLiteral("OverView/WeldSpeed")),
                             F(QStringLiteral("OverView/LayerCount")), F(QStringLiteral("OverView/BurnTime"))));
  CalcNahtgeo();
  CalcMaterial();
  CalcWork();
  for (const char* suffix : {"Cost_H", "Cost_M", "Cost_S"}) {
    const QString s = QString::fromLatin1(suffix);
    SetF(s, F(QStringLiteral("Material/") + s) + F(QStringLiteral("Work/") + s));
  }
  SetText(QStringLiteral("Cost_H_M"),
          DisplayText(QStringLiteral("Cost_H")) + u' ' + DisplayText(QStringLiteral("Cost_M")));
}

void TCostCalc::CalcNahtgeo() {
  TMorvNahtGeoCalcer geo;
  const QString m = QStringLiteral("Nahtgeo/Masse/");
  geo.SetInParams(F(m + u't'), F(m + QStringLiteral("al")), F(m + u'u'), F(m + u'b'), F(m + u'n'), F(m + u'r'),
                  F(m + u'a'), F(m + u'z'));
  const TValueData* type = ValueD(QStringLiteral("Nahtgeo/Nahtgeo"));
  geo.NahtGeoTyp = type ? type->GetAsInteger() : 0;
  geo.Dichte = F(QStringLiteral("OverView/Material/Density"));
  geo.Calc();
  SetF(QStringLiteral("Nahtgeo/AA"), geo.AA);
  SetF(QStringLiteral("Nahtgeo/VV"), geo.VV);
  SetF(QStringLiteral("Nahtgeo/MM"), geo.MM);
}

void TCostCalc::CalcMaterial() {
  const QString mat = QStringLiteral("Material/");
  double sumH = 0, sumM = 0, sumS = 0;
  const double length = F(QStringLiteral("OverView/WeldLength"));
  const double speed = F(QStringLiteral("OverView/WeldSpeed"));
  const double layers = F(QStringLiteral("OverView/LayerCount"));
  const double burn = F(QStringLiteral("OverView/BurnTime"));
  const double mh = MetresPerHour(speed);

  // filler wire
  const QString fm = mat + QStringLiteral("FillerMaterial/");
  TMorvSZWCalcer szw;
  szw.SetInParams(layers, F(fm + QStringLiteral("WireDiameter")), speed, F(QStringLiteral("Nahtgeo/MM")),
                  F(QStringLiteral("Nahtgeo/VV")), F(fm + QStringLiteral("Addition")), burn);
  szw.Calc();
  const double price = F(fm + QStringLiteral("WirePrice"));
  SetF(fm + QStringLiteral("Leistung"), szw.outLeistung);
  SetF(fm + QStringLiteral("WireSpeed"), szw.outWireSpeed);
  SetF(fm + QStringLiteral("Verbrauch_R_M"), szw.outVerbrauch_rm);
  SetF(fm + QStringLiteral("Verbrauch_S_M"), szw.outVerbrauch_m);
  SetF(fm + QStringLiteral("Verbrauch_H"), szw.outLeistung * burn / 100);
  SetF(fm + QStringLiteral("Verbrauch_S"), szw.outVerbrauch_m * length);
  const double wireH = szw.outLeistung * price * burn / 100;
  const double wireM = szw.outVerbrauch_m * price;
  const double wireS = wireM * length;
  SetF(fm + QStringLiteral("Cost_H"), wireH);
  SetF(fm + QStringLiteral("Cost_M"), wireM);
  SetF(fm + QStringLiteral("Cost_S"), wireS);
  sumH += wireH;
  sumM += wireM;
  sumS += wireS;

  // shielding gas: consumption while the arc burns, per metre of seam
  const QString gs = mat + QStringLiteral("Gas/");
  double gasVH = F(gs + QStringLiteral("Usage")) * 60 * (1 + F(gs + QStringLiteral("Addition")) / 100);
  const double bottle = F(gs + QStringLiteral("GasBottle/BottleSize")) * F(gs + QStringLiteral("GasBottle/BottlePressure"));
  SetF(gs + QStringLiteral("GasBottle/BottleVolume"), bottle);
  double gasCH = bottle == 0 ? 0 : gasVH * F(gs + QStringLiteral("GasBottle/BottlePrice")) / bottle;
  const double gasVM = speed == 0 ? 0 : gasVH / mh * layers;
  const double gasCM = speed == 0 ? 0 : gasCH / mh * layers;
  gasVH *= burn / 100;
  gasCH *= burn / 100;
  SetF(gs + QStringLiteral("Verbrauch_H"), gasVH);
  SetF(gs + QStringLiteral("Verbrauch_M"), gasVM);
  SetF(gs + QStringLiteral("Verbrauch_S"), gasVM * length);
  SetF(gs + QStringLiteral("Cost_H"), gasCH);
  SetF(gs + QStringLiteral("Cost_M"), gasCM);
  SetF(gs + QStringLiteral("Cost_S"), gasCM * length);
  SetText(gs + QStringLiteral("Verbrauch_H_M"), DisplayText(gs + QStringLiteral("Verbrauch_H")) +
                                                    QStringLiteral("   ") +
                                                    DisplayText(gs + QStringLiteral("Verbrauch_M")));
  sumH += gasCH;
  sumM += gasCM;
  sumS += gasCM * length;

  // flux, as a share of the deposited filler
  const QString fx = mat + QStringLiteral("Flux/");
  double fluxVH = F(fx + QStringLiteral("Ratio")) * szw.outLeistung / 100;
  double fluxCH = fluxVH * F(fx + QStringLiteral("Price"));
  const double fluxVM = speed == 0 ? 0 : fluxVH / mh * layers;
  const double fluxCM = speed == 0 ? 0 : fluxCH / mh * layers;
  fluxVH *= burn / 100;
  fluxCH *= burn / 100;
  SetF(fx + QStringLiteral("Verbrauch_H"), fluxVH);
  SetF(fx + QStringLiteral("Verbrauch_M"), fluxVM);
  SetText(fx + QStringLiteral("Verbrauch_H_M"), DisplayText(fx + QStringLiteral("Verbrauch_H")) +
                                                    QStringLiteral("   ") +
                                                    DisplayText(fx + QStringLiteral("Verbrauch_M")));
  SetF(fx + QStringLiteral("Verbrauch_S"), fluxVM * length);
  SetF(fx + QStringLiteral("Cost_H"), fluxCH);
  SetF(fx + QStringLiteral("Cost_M"), fluxCM);
  SetF(fx + QStringLiteral("Cost_S"), fluxCM * length);
  sumH += fluxCH;
  sumM += fluxCM;
  sumS += fluxCM * length;

  SetF(mat + QStringLiteral("Cost_H"), sumH);
  SetF(mat + QStringLiteral("Cost_M"), sumM);
  SetF(mat + QStringLiteral("Cost_S"), sumS);
}

void TCostCalc::CalcWork() {
  const double speed = F(QStringLiteral("OverView/WeldSpeed"));
  const double layers = F(QStringLiteral("OverView/LayerCount"));
  const double burn = F(QStringLiteral("OverView/BurnTime"));
  const double length = F(QStringLiteral("OverView/WeldLength"));
  const bool running = speed != 0 && burn != 0;
  // per metre: the hours of one metre of seam in all layers at the arc-on ratio
  auto perMetre = [&](double ACostH) { return running ? ACostH / MetresPerHour(speed) * layers / (burn / 100) : 0; };

  // labour
  const double workH = running ? F(QStringLiteral("Work/Work/Salary")) : 0;
  const double workM = perMetre(workH);
  // the seam's figure is the metre's times the length, so that a seam of
  // 1 m shows the very figure of its metre (the duration times the rate is
  // the same number, but may round the other way at half a cent)
  const double workS = workM * length;
  SetF(QStringLiteral("Work/Work/Cost_H"), workH);
  SetF(QStringLiteral("Work/Work/Cost_M"), workM);
  SetF(QStringLiteral("Work/Work/Cost_S"), workS);

  // machine: straight-line depreciation plus interest on the purchase price
  const QString mc = QStringLiteral("Work/Machine/");
  const double purchase = F(mc + QStringLiteral("Purchase"));
  const double years = F(mc + QStringLiteral("Depreciation"));
  const double perYear = F(mc + QStringLiteral("WorkHours"));
  const double machH = years != 0 && perYear != 0
                           ? purchase / years / perYear + F(mc + QStringLiteral("RatePerCent")) / 100 * purchase / perYear
                           : 0;
  const double machM = perMetre(machH);
  const double machS = machM * length;
  SetF(mc + QStringLiteral("Cost_H"), machH);
  SetF(mc + QStringLiteral("Cost_M"), machM);
  SetF(mc + QStringLiteral("Cost_S"), machS);

  SetF(QStringLiteral("Work/Cost_H"), workH + machH);
  SetF(QStringLiteral("Work/Cost_M"), workM + machM);
  SetF(QStringLiteral("Work/Cost_S"), workS + machS);
}

// ------------------------------------------------------------ TCostCalcList

TCostCalcList::TCostCalcList(TBaseData* AOwner, const QString& ANodeName)
    : TBaseList(AOwner, ANodeName, ClassOf<TCostCalc>(), QStringLiteral("Calculation")) {}

QString TCostCalcList::UnusedName(const QString& AName) const {
  QString base = AName.trimmed();
  // "Name (2)" copied again gives "Name (3)", not "Name (2) (2)"
  static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d+)\\)$"));
  if (const QRegularExpressionMatch m = numbered.match(base); m.hasMatch()) base = m.captured(1);
  auto used = [this](const QString& AText) {
    for (int i = 0; i < GetCount(); ++i)
      if (const TValueData* v = GetItems(i)->ValueD(QStringLiteral("OverView/Name")); v && v->GetS() == AText)
        return true;
    return false;
  };
  for (int n = 2;; ++n) {
    const QString name = base.isEmpty() ? QStringLiteral("(%1)").arg(n) : base + QStringLiteral(" (%1)").arg(n);
    if (!used(name)) return name;
  }
}

TCostCalc* TCostCalcList::GetItems(int Index) const { return dynamic_cast<TCostCalc*>(TBaseList::GetItems(Index)); }

TCostCalc* TCostCalcList::Insert(int AIndex, TCostCalc* ACopy, const QString& AName) {
  auto* calc = dynamic_cast<TCostCalc*>(TBaseList::Add());
  if (!calc) return nullptr;
  if (AIndex >= 0 && AIndex < GetCount() - 1) MoveItem(GetCount() - 1, AIndex);
  if (ACopy) {
    ACopy->AssignTo(calc, TDataNoise::dnSilent);
    // a copy is told apart from its original by its name
    if (TValueData* name = calc->ValueD(QStringLiteral("OverView/Name"))) name->SetValue(UnusedName(name->GetS()));
  } else if (TValueData* name = calc->ValueD(QStringLiteral("OverView/Name")))
    name->SetValue(AName);
  if (FOnNewCalc) FOnNewCalc(calc, AIndex);
  return calc;
}

// ------------------------------------------------------------ TAllCostData

TAllCostData::TAllCostData() : FCalcs(new TCostCalcList(this)) {}

TCostCalc* TAllCostData::NewCalc(TCostCalc* ACopy) {
  TCostCalc* calc = nullptr;
  WhileUpdating(this, [&] { calc = FCalcs->Insert(-1, ACopy, QString()); });
  Calc();
  return calc;
}

void TAllCostData::Calc() {
  if (Updating()) return;
  WhileUpdating(this, [&] {
    for (int i = 0; i < FCalcs->GetCount(); ++i)
      if (TCostCalc* calc = FCalcs->GetItems(i)) calc->Calc();
  });
}

void TAllCostData::ValueChanged(TValueData* Value) {
  TAllData::ValueChanged(Value);
  if (!Updating()) Calc();
}

}  // namespace morv
