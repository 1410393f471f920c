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

// A text of section "New" in the current language; AEnglish while no
// translator is installed or the table has none.
QString NewCaption(const char* AIdent, const char* AEnglish) {
  const auto& translate = TMatrixItem::Translator();
  const QString text = translate && *AIdent ? translate(QStringLiteral("New"), QString::fromLatin1(AIdent)) : QString();
  return text.isEmpty() ? QString::fromLatin1(AEnglish) : text;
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
  const QString norm = wps ? Text(wps, QStringLiteral("EA")) : QString();
  if (norm != u"A" && norm != u"W") return text;
  // as the WPS shows them: "P-No. 1, Group No. 2", an AWS base metal by its
  // D1.1 group ("Group I")
  auto add = [&](const QString& AName, const char* AId, const char* AEnglish) {
    const QString v = Text(agw, AName);
    if (v.isEmpty()) return;
    text += QStringLiteral(", ") + NewCaption(AId, AEnglish) + u' ' + v;
  };
  if (norm == u"A") {
    add(QStringLiteral("ASMEPNo"), "xlT_GW_PNo", "P-No.");
    add(QStringLiteral("ASMEGrNo"), "xlT_GW_GrNo", "Group No.");
    if (const TValueData* show = Value(agw, QStringLiteral("ASMEUNSShow")); show && show->GetAsBoolean())
      add(QStringLiteral("ASMEUNS"), "", "UNS");
  } else {
    add(QStringLiteral("AWSGroupNo"), "xlT_GW_D11Group", "Group");
  }
  return text;
}

}  // namespace morv
