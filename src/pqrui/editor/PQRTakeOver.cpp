#include "pqrui/editor/PQRTakeOver.h"

#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "views/Globals.h"
#include "lang/texts/Texte.h"
#include "pqr/PQRData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSUtils.h"

namespace morv {

namespace {

QString PqrWpsText(const TBaseData* APart, const char* AName) {
  const TValueData* v = APart ? APart->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}

QString PqrWpsDisplay(const TBaseData* APart, const char* AName) {
  const TValueData* v = APart ? APart->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? TMorvTexte::TreeText(v, false, true, QStringLiteral("Self")) : QString();
}

// A pass's filler as the user named it: its description, else its AWS
// classification, else its trade name.
QString PqrFillerText(const TBaseData* AFiller) {
  for (const char* name : {"Descr", "AWS", "Marke"})
    if (QString t = PqrWpsText(AFiller, name).trimmed(); !t.isEmpty()) return t;
  return {};
}

// A number in the user's form, three decimals at most.
QString PqrNumber(double AValue) {
  QString s = QString::number(AValue, 'f', 3);
  while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
  return s.replace(u'.', LocaleDecimalSeparator());
}

// Writes into the first scope, else into the PQR.
TValueData* PqrTarget(TPQRData* APQR, const QString& AName) {
  const TPQRScopeList* scopes = APQR->GetScopeList();
  TPQRScope* first = scopes ? scopes->GetItems(0) : nullptr;
  return first ? first->ValueD(AName) : APQR->ValueD(AName);
}

void PqrPut(TPQRData* APQR, const char* AName, const QString& AText) {
  if (TValueData* v = PqrTarget(APQR, QString::fromLatin1(AName))) v->SetValue(AText);
}

// A fact of the WPS: its text when it states one value, else nothing (a
// range or a limit is what the WPS covers, never what the test piece was).
QString PqrFact(const QString& AText) { return TDataWPSUtils::IsOneValue(AText) ? AText.trimmed() : QString(); }

// A welding position when the WPS names one, else nothing: a WPS lists the
// positions it covers, the test piece was welded in one.
QString PqrOnePosition(const QString& AText) {
  static const QRegularExpression several(QStringLiteral("[,;/]|\\ball\\b|\\balle\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return several.match(AText).hasMatch() ? QString() : AText.trimmed();
}

// The one text all AParts hold, else nothing.
QString PqrCommon(const QStringList& ATexts) {
  const QStringList distinct = TPQRWPSTakeOver::Distinct(ATexts);
  return distinct.size() == 1 ? distinct.first() : QString();
}

// Sets the loading flag for its life.
class TPqrLoadingScope {
 public:
  TPqrLoadingScope() : FWas(Globals().Loading) { Globals().Loading = true; }
  ~TPqrLoadingScope() { Globals().Loading = FWas; }
  TPqrLoadingScope(const TPqrLoadingScope&) = delete;
  TPqrLoadingScope& operator=(const TPqrLoadingScope&) = delete;

 private:
  bool FWas;
};

}  // namespace

QString TPQRWPSTakeOver::WPSNoRev(const QString& ANo, const QString& ARev) {
  const QString no = ANo.trimmed();
  const QString rev = ARev.trimmed();
  if (no.isEmpty()) return rev;
  if (rev.isEmpty()) return no;
  return no + u'-' + rev;
}

QStringList TPQRWPSTakeOver::Distinct(const QStringList& ATexts) {
  QStringList out;
  for (const QString& t : ATexts)
    if (!t.isEmpty() && !out.contains(t)) out << t;
  return out;
}

bool TPQRWPSTakeOver::Execute(const QString& AWPSFile, TPQRData* APQR, TIOFileResult* AResult) {
  TIOFileResult result;
  TPqrLoadingScope loading;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(made.get());
  if (wps)
    result = wps->Load(AWPSFile, TLoadFileOption::loAll);
  else
    result.SetResult(AWPSFile, TIOFileResultType::iorErrorReadingXml, QStringLiteral("No WPS document class"));
  // a load that failed part-way or a newer file leaves the document read-only
  if (wps && result.IsSchonOK() && wps->GetReadOnly())
    result.SetResult(AWPSFile, TIOFileResultType::iorFileReadError, QStringLiteral("The WPS was not read completely"));
  if (AResult) *AResult = result;
  if (!wps || !result.IsSchonOK() || !APQR) return false;
  TransferFrom(wps, APQR);
  return true;
}

void TPQRWPSTakeOver::TransferFrom(const TWPSData* AWPS, TPQRData* APQR) {
  if (!AWPS || !APQR) return;
  const TDataA* a = AWPS->GetDataA();
  const TDataB* b = AWPS->GetDataB();
  const TDataC* c = AWPS->GetDataC();
  const TDataE* e = AWPS->GetDataE();

  if (TValueData* noRev = APQR->ValueD(QStringLiteral("WPSNoRev")))
    noRev->SetValue(WPSNoRev(PqrWpsText(a, "WPS"), PqrWpsText(a, "REV")));
  // the code the WPS is written to, unless the PQR names one already: it
  // also opens the ASME fields (P-No., group No.)
  if (TValueData* code = APQR->ValueD(QStringLiteral("ProofNorm")); code && code->GetS().trimmed().isEmpty())
    if (const QString text = TDataWPSUtils::QualificationCode(AWPS); !text.isEmpty()) code->SetValue(text);

  const std::pair<const TGW*, const char*> materials[] = {{b ? b->GetGW1() : nullptr, "1"},
                                                          {b ? b->GetGW2() : nullptr, "2"}};
  for (const auto& [gw, n] : materials) {
    const QString k = QString::fromLatin1(n);
    const auto put = [&](const QString& AName, const QString& AText) {
      if (TValueData* v = PqrTarget(APQR, AName)) v->SetValue(AText);
    };
    put(QStringLiteral("GW") + k + QStringLiteral("Name"), gw ? gw->ShortText() : QString());
    put(QStringLiteral("GW") + k + QStringLiteral("Group"), PqrWpsText(gw, "GroupISO"));
    put(QStringLiteral("GW") + k + QStringLiteral("PNo"), PqrWpsText(gw, "ASMEPNo"));
    put(QStringLiteral("GW") + k + QStringLiteral("GrNo"), PqrWpsText(gw, "ASMEGrNo"));
  }
  PqrPut(APQR, "JoinType", PqrWpsDisplay(b, "NahtGeo"));
  // plate or pipe: the product form of the first base metal
  if (const QString form = PqrWpsText(b ? b->GetGW1() : nullptr, "ProductForm"); !form.isEmpty())
    PqrPut(APQR, "PlateOrTube", form);
  // the test piece's thickness and diameter: what was welded (the first
  // base material's, else the joint's when it names one measure), never the
  // range the WPS covers
  PqrPut(APQR, "Thickness", TDataWPSUtils::CouponMeasure(b, "Thickness", "Width"));
  PqrPut(APQR, "Diameter", TDataWPSUtils::CouponMeasure(b, "Diameter", "DMesser"));
  PqrPut(APQR, "Position", PqrOnePosition(PqrWpsText(b, "Position")));

  QStringList fillers, gases, processes, kinds;
  std::vector<double> heatInputs;
  if (const TLageList* passes = c ? c->GetLagen() : nullptr)
    for (int i = 0; i < passes->GetCount(); ++i) {
      const TLageElement* pass = passes->GetItems(i);
      if (!pass) continue;
      if (const TSZW* szw = pass->SZW()) fillers << PqrFillerText(szw);
      // a pass's heat input when the pass states one (of one current, one
      // voltage, one travel speed), never one end of a range
      if (const TValueData* calc = pass->ValueD(QStringLiteral("HeatInputA/Calc"));
          calc && TDataWPSUtils::IsOneValue(calc->GetS()) && calc->GetasF() > 0)
        heatInputs.push_back(calc->GetasF());
      kinds << PqrWpsText(pass, "ManuAuto");
      if (const TGas* gas = pass->SGas()) gases << gas->GetGasText();
      processes << PqrWpsText(pass, "Procedure");
    }
  fillers = Distinct(fillers);
  gases = Distinct(gases);
  processes = Distinct(processes);
  for (int i = 0; i < 3; ++i)
    PqrPut(APQR, QStringLiteral("SZW%1").arg(i + 1).toLatin1().constData(), fillers.value(i));
  for (int i = 0; i < 2; ++i)
    PqrPut(APQR, QStringLiteral("Gas%1").arg(i + 1).toLatin1().constData(), gases.value(i));
  PqrPut(APQR, "WeldProcess", processes.join(QStringLiteral(" ,")));
  // manual, partly mechanized, ...: when every pass names the same
  if (const QString kind = PqrCommon(kinds); !kind.isEmpty()) PqrPut(APQR, "Ausfuehrung", kind);
  // the heat input of the passes: one value, or the lowest and the highest
  if (!heatInputs.empty()) {
    const auto [low, high] = std::minmax_element(heatInputs.begin(), heatInputs.end());
    if (TValueData* v = PqrTarget(APQR, QStringLiteral("HeatInput"))) {
      if (*low == *high)
        v->SetasF(*low);
      else
        v->SetValue(PqrNumber(*low) + QStringLiteral(" - ") + PqrNumber(*high));
    }
  }

  const TValueData* heating = b ? b->ValueD(QStringLiteral("Heating")) : nullptr;
  if (heating && heating->GetAsBoolean()) {
    PqrPut(APQR, "HeatProcess", PqrWpsDisplay(e, "Ver"));
    PqrPut(APQR, "HeatMethod", PqrWpsDisplay(e, "HeatType"));
    PqrPut(APQR, "HeatHoldTemp", PqrFact(PqrWpsText(e, "Temp")));
    PqrPut(APQR, "HeatHoldTime", PqrFact(PqrWpsText(e, "Time")));
    const TValueData* time = e ? e->ValueD(QStringLiteral("Time")) : nullptr;
    if (TValueData* hold = PqrTarget(APQR, QStringLiteral("HeatHoldTime")); hold && time)
      hold->AUnit().Assign(time->AUnit());
  }
}

}  // namespace morv
