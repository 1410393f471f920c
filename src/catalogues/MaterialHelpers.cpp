#include "catalogues/MaterialHelpers.h"

#include <QStringList>

#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {
const TValueData* Value(const TBaseData* AData, const QString& AName) {
  return AData ? AData->ValueD(AName) : nullptr;
}

QString Text(const TBaseData* AData, const QString& AName) {
  const TValueData* v = Value(AData, AName);
  return v ? v->GetS() : QString();
}

// A caption of the WPS texts in the current language; the identifier itself
// while no translator is installed.
QString WpsCaption(const QString& AIdent) {
  const auto& translate = TMatrixItem::Translator();
  if (!translate) return AIdent;
  const QString text = translate(QStringLiteral("WPS_01"), AIdent);
  return text.isEmpty() ? AIdent : text;
}
}  // namespace

// ------------------------------------------------------------ TBaseDataUtils

void TBaseDataUtils::GetParentMaterials(const TBaseData* AData, TBaseData*& agw1, TBaseData*& agw2) {
  agw1 = nullptr;
  agw2 = nullptr;
  if (!AData) return;
  if (const TBaseData* wps = TMorvDataUtils::GetParent(AData, QStringLiteral("WPSData"))) {
    agw1 = TMorvDataUtils::GetData(wps, QStringList{QStringLiteral("DataB"), QStringLiteral("GW1")});
    agw2 = TMorvDataUtils::GetData(wps, QStringList{QStringLiteral("DataB"), QStringLiteral("GW2")});
  } else if (const TBaseData* wpqr = TMorvDataUtils::GetParent(AData, QStringLiteral("WPQRData"))) {
    agw1 = TMorvDataUtils::GetData(
        wpqr, QStringList{QStringLiteral("WDR"), QStringLiteral("WDRDataA"), QStringLiteral("GW1")});
    agw2 = TMorvDataUtils::GetData(
        wpqr, QStringList{QStringLiteral("WDR"), QStringLiteral("WDRDataA"), QStringLiteral("GW2")});
  } else {
    agw1 = TMorvDataUtils::FindDataAround(AData, QStringLiteral("GW1"), 4);
    agw2 = TMorvDataUtils::FindDataAround(AData, QStringLiteral("GW2"), 4);
  }
}

QString TBaseDataUtils::ParentWeldProcess(const TBaseData* AData) {
  if (!AData) return QString();
  if (const TValueData* v =
          Value(TMorvDataUtils::GetParent(AData, QStringLiteral("Lage")), QStringLiteral("Procedure")))
    return v->GetS();
  if (const TValueData* v = Value(TMorvDataUtils::GetParent(AData, QStringLiteral("ProcessData")),
                                  QStringLiteral("WeldProcess")))
    return v->GetS();
  if (TMorvDataUtils::EndsPath(AData, {QStringLiteral("WeldQualiScope"), QStringLiteral("SZW")}))
    if (const TBaseData* found = TMorvDataUtils::FindDataAround(AData, QStringLiteral("wqsProcess"), 4))
      if (const TValueData* v = found->AsValue()) return v->GetS();
  return QString();
}

// ------------------------------------------------------------ TGWDataUtils

void TGWDataUtils::Clear(TBaseData* agw) {
  if (!agw) return;
  agw->BeginUpdate();
  for (TBaseData* child : agw->ValueList())
    if (TValueData* v = child->AsValue()) v->SetValue(QString());
  agw->EndUpdate();
}

bool TGWDataUtils::hasData(const TBaseData* agw) {
  for (const char16_t* name : {u"WNR", u"DIN", u"EN", u"AM", u"AA", u"ASMESpecification", u"ASMEGrade",
                               u"ASMEUNS", u"ASMEPNo", u"ASMEGrNo"})
    if (!Text(agw, QString::fromUtf16(name)).isEmpty()) return true;
  return false;
}

bool TGWDataUtils::isGleich(const TBaseData* agw1, const TBaseData* agw2) {
  if (!agw1 || !agw2) return false;
  for (const char16_t* name : {u"WNR", u"DIN", u"EN", u"AM", u"AA"}) {
    const QString n = QString::fromUtf16(name);
    if (Text(agw1, n) != Text(agw2, n)) return false;
  }
  return true;
}

QString TGWDataUtils::ShortText(const TBaseData* agw) {
  if (!agw) return QString();
  const QString descr = Text(agw, QStringLiteral("Descr"));
  if (!descr.isEmpty()) return descr;
  const TValueData* show = Value(agw, QStringLiteral("SHOW"));
  switch (show ? show->GetAsInteger() : 0) {
    case 0:
      return Text(agw, QStringLiteral("EN"));
    case 1:
      return Text(agw, QStringLiteral("DIN"));
    case 2:
      return Text(agw, QStringLiteral("AM"));
    case 3:
      return Text(agw, QStringLiteral("AA"));
    default:
      return QString();
  }
}

QString TGWDataUtils::LongText(const TBaseData* agw) {
  QString text;
  const QString wnr = Text(agw, QStringLiteral("WNR"));
  if (!wnr.isEmpty()) text = u'[' + wnr + u']';
  text += u' ' + ShortText(agw);
  const TBaseData* wps = TMorvDataUtils::GetParent(agw, QStringLiteral("WPSData"));
  if (!wps || Text(wps, QStringLiteral("EA")) != u"A") return text;
  QStringList parts;
  auto add = [&](const QString& AName, const QString& ACaption) {
    const QString v = Text(agw, AName);
    if (!v.isEmpty()) parts << WpsCaption(ACaption) + QStringLiteral(": ") + v;
  };
  add(QStringLiteral("ASMEPNo"), QStringLiteral("wpsPNo"));
  add(QStringLiteral("ASMEGrNo"), QStringLiteral("wpsGrNo"));
  if (const TValueData* show = Value(agw, QStringLiteral("ASMEUNSShow")); show && show->GetAsBoolean())
    add(QStringLiteral("ASMEUNS"), QStringLiteral("wpsUNSNo"));
  add(QStringLiteral("AWSMatNo"), QStringLiteral("wpsAWSMatNo"));
  add(QStringLiteral("AWSGroupNo"), QStringLiteral("wpsAWSGroupNo"));
  if (!parts.isEmpty()) text += QStringLiteral("; ") + parts.join(QStringLiteral("; "));
  return text;
}

}  // namespace morv
