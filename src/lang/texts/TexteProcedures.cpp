// The formatters of procedure and cost data: base metals, fillers, gases,
// tungsten electrodes, currents, oscillation, the processes of the passes,
// heat input, heat treatments, dimensions, machines and the lines of cost
// calculations.

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "data/node/BaseData.h"
#include "lang/CurrentHelper.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "lang/texts/Texte_p.h"

namespace morv::texte {

namespace {

const QString kComma = QStringLiteral(", ");
const QString kLF = QStringLiteral("\n");

bool IsPrint(TMorvTextType ATextType) { return ATextType == TMorvTextType::ttPrint; }

// Whether the line of a base metal names its value AName ("ASMEPNo": P-No. and group,
// "AWSMatNo": the AWS D1.1 group), as the picker's box for it says; AUnset when the box was
// never set (a base metal typed in, not picked).
bool GWPartShown(const TBaseData* AGW, const QString& AName, bool AUnset) {
  const TValueData* v = Val(AGW, AName);
  const TValueInfo* info = v ? v->FindSubInfo() : nullptr;
  return info && info->GetExists(QStringLiteral("Show")) ? info->GetB(QStringLiteral("Show")) : AUnset;
}

// The line of a base metal from its values; ANorm: the norm of its document
// ("A": ASME, which alone prints the ISO group).
QString GWLine(const TBaseData* AGW, const QString& ANorm, TMorvTextType ATextType) {
  const bool asme = ANorm == u"A";
  auto prefixed = [&](bool AShown, const QString& APrefix, const QString& AName) {
    const QString s = Stored(AGW, AName);
    return AShown && !s.isEmpty() ? APrefix + s : QString();
  };
  const TValueData* wnr = Val(AGW, QStringLiteral("WNR"));
  // a base metal typed in reads on screen as the picker shows one of the document's code: an
  // ASME one with its P-No., an AWS one with its D1.1 group; the printed forms have rows of
  // their own for these numbers, switched by the print settings
  const bool screen = !IsPrint(ATextType);
  const bool pnoShown = GWPartShown(AGW, QStringLiteral("ASMEPNo"), screen && ANorm.startsWith(u'A'));
  const bool awsShown = GWPartShown(AGW, QStringLiteral("AWSMatNo"), screen && ANorm.startsWith(u'W'));

  QString matNo = Show(wnr) && !Stored(AGW, QStringLiteral("WNR")).isEmpty()
                      ? u'[' + Stored(AGW, QStringLiteral("WNR")) + u']'
                      : QString();
  const QString iso = Show(Val(AGW, QStringLiteral("GroupISO"))) && (!IsPrint(ATextType) || asme)
                          ? Stored(AGW, QStringLiteral("GroupISO"))
                          : QString();
  // on screen in the program's language, printed in the first print
  // language: the words of the ASME forms ("P-No. 1, Group No. 2")
  auto word = [&](const char* AId, const char* AEnglish) {
    const QString id = QString::fromLatin1(AId);
    const QString text = IsPrint(ATextType) ? Lingua().PrintTextL1(id) : Lingua().TextN(id);
    return (text.isEmpty() ? QString::fromLatin1(AEnglish) : text) + u' ';
  };
  const QString pno = prefixed(pnoShown, word("xlT_GW_PNo", "P-No."), QStringLiteral("ASMEPNo"));
  const QString grno = prefixed(pnoShown, word("xlT_GW_GrNo", "Group No."), QStringLiteral("ASMEGrNo"));
  const QString uns = prefixed(BoolOf(AGW, QStringLiteral("ASMEUNSShow")), QStringLiteral("UNS "),
                               QStringLiteral("ASMEUNS"));
  // AWS D1.1 groups its base metals by the groups I to IV of its table of
  // prequalified base metals ("Group II"); the M-number is no D1.1 term
  const QString awsg = prefixed(awsShown, word("xlT_GW_D11Group", "Group"), QStringLiteral("AWSGroupNo"));
  QString descr = Stored(AGW, QStringLiteral("Descr"));
  if (descr.isEmpty()) {
    static const char16_t* const kDesignations[] = {u"EN", u"DIN", u"AM", u"AA"};
    const int show = IntOf(AGW, QStringLiteral("SHOW"));
    if (show >= 0 && show < 4) descr = Stored(AGW, QString::fromUtf16(kDesignations[show]));
    const QString w = Stored(AGW, QStringLiteral("WNR"));
    matNo = w.isEmpty() ? QString() : u'[' + w + u']';
  }
  if (IsPrint(ATextType)) return Joined({matNo, iso, pno, grno, awsg, uns, descr}, kComma);
  QString line = Joined({matNo, descr}, QStringLiteral(" "));
  for (const QString& part : {iso, pno, grno, awsg, uns}) Join(line, part, kComma);
  return line;
}

QString DocumentNorm(const TBaseData* AWPS) { return AWPS ? Stored(AWPS, QStringLiteral("EA")) : QString(); }

}  // namespace

// ------------------------------------------------------------ base metals

bool TextGW(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  if (State().TextInfo.Variante == u"Spec2") {
    R.Text1 = Stored(ANode, QStringLiteral("Descr"));
    if (BoolOf(ANode, QStringLiteral("ASMEUNSShow")))
      Join(R.Text1, Stored(ANode, QStringLiteral("ASMEUNS")), QStringLiteral(", UNS "));
    return true;
  }
  R.Text1 = GWLine(ANode, DocumentNorm(TMorvDataUtils::GetParent(ANode, QStringLiteral("WPSData"))), ATextType);
  return true;
}

QString TextGW_obsolete(const TBaseData* ANode, TMorvTextType ATextType) {
  if (!ANode || !ANode->ParentData()) return {};
  return GWLine(ANode->ParentData(), DocumentNorm(ANode->GetWeldData()), ATextType);
}

bool TextGW_Welder(const TBaseData* ANode, TMorvLangTexte& R) {
  const TBaseData* gw = ANode->ParentData();
  R.Text1 = Stored(gw, QStringLiteral("Descr"));
  const QString uns = Stored(gw, QStringLiteral("ASMEUNS"));
  if (BoolOf(gw, QStringLiteral("ASMEUNSShow")) && !uns.isEmpty()) Join(R.Text1, QStringLiteral("UNS ") + uns, kComma);
  return true;
}

bool TextGW_WPQRFile(const TBaseData* ANode, TMorvLangTexte& R) {
  R.Text1 = Stored(ANode, QStringLiteral("Descr"));
  const QString group = Stored(ANode, QStringLiteral("GroupISO"));
  if (!group.isEmpty()) Join(R.Text1, u'(' + group + u')', QStringLiteral(" "));
  return true;
}

bool TextFNoANo(const TBaseData* ANode, QString& AText1) {
  const TBaseData* p = ANode->ParentData();
  // a filler that keeps both numbers in this one value (the WPS filler) shows it
  if (!Val(p, QStringLiteral("FNo")) && !Val(p, QStringLiteral("ANo"))) return false;
  const QString fno = Stored(p, QStringLiteral("FNo"));
  const QString ano = Stored(p, QStringLiteral("ANo"));
  // neither number: what the value holds itself (a record written before the two were kept
  // apart), else an empty cell, not a lone slash
  if (fno.isEmpty() && ano.isEmpty()) return false;
  AText1 = fno + QStringLiteral(" / ") + ano;
  return true;
}

// ------------------------------------------------------------ fillers

bool TextSZW(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType) {
  const TValueData* yn = Val(ANode, QStringLiteral("YN"));
  if (IsPrint(ATextType)) {
    AText1 = TMorvTexte::PrintText(yn);
    return true;
  }
  if (!(yn && yn->GetAsBoolean())) {
    AText1 = TMorvTexte::Text(yn, TMorvTextType::ttTree, {}, QStringLiteral("Self"));
    return true;
  }
  QString text = Stored(ANode, QStringLiteral("Descr"));
  const QString wnr = Stored(ANode, QStringLiteral("WNR"));
  if (!wnr.isEmpty()) text = u'[' + wnr + QStringLiteral("] ") + text;
  Join(text, TMorvTexte::Text(Val(ANode, QStringLiteral("Size")), TMorvTextType::ttTree, {}, QStringLiteral("Self")),
       kComma);
  Join(text, Stored(ANode, QStringLiteral("Manuf")), kComma);
  Join(text, Stored(ANode, QStringLiteral("Marke")), kComma);
  AText1 = text;
  return true;
}

bool TextSZW_WPS(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType) {
  if (IsPrint(ATextType)) {
    AText1.clear();
    return true;
  }
  QString text = Stored(ANode, QStringLiteral("Descr"));
  const QString wnr = Stored(ANode, QStringLiteral("WNR"));
  if (!wnr.isEmpty()) text = TmyStringHelper::Frame(wnr, u'[', u']') + u' ' + text;
  const TValueData* size = Val(ANode, QStringLiteral("SZWSize"));
  const TValueData* diameter = Val(ANode, QStringLiteral("DMesser"));
  if (Enabled(size)) Join(text, TextOf(size), kComma);
  if (Enabled(diameter)) Join(text, TextOf(diameter), kComma);
  Join(text, Stored(ANode, QStringLiteral("Manuf")), kComma);
  Join(text, Stored(ANode, QStringLiteral("Marke")), kComma);
  AText1 = text;
  return true;
}

bool TextSZWSize(const TBaseData* ANode, QString& AText1) {
  const TBaseData* p = ANode->ParentData();
  const TValueData* size = Val(p, QStringLiteral("SZWSize"));
  const TValueData* diameter = Val(p, QStringLiteral("DMesser"));
  if (Enabled(size)) {
    AText1 = size->GetS();
  } else if (Enabled(diameter)) {
    const QString d = diameter->GetS();
    AText1 = d.isEmpty() ? QString() : QStringLiteral("Ø ") + d;
  }
  return true;
}

// A pass names its filler or gas by the number of the record's list ("1"
// reads "FM-1", "Gas-1"); a filler or gas typed or picked by its name
// ("ER70S-2", "SG-A") is shown and printed as it is.
namespace {
bool NumberedEntry(const QString& ANo) { return !ANo.isEmpty() && ANo.at(0).isDigit(); }
}  // namespace

bool TextSZWNo(const TBaseData* ANode, QString& AText1) {
  const TTexteState& st = State();
  const TValueData* v = ANode->AsValue();
  const QString no = v ? v->GetS() : QString();
  QString prefix;
  if ((st.PrintMode || !st.ValueOnly) && (no.isEmpty() || NumberedEntry(no)))
    prefix = PrintLang1() == u"de" ? QStringLiteral("SZW-") : QStringLiteral("FM-");
  AText1 = prefix + no;
  return true;
}

// ------------------------------------------------------------ gases

bool TextGas(const TBaseData* ANode, TMorvLangTexte& R) {
  if (IntOf(ANode, QStringLiteral("YN")) == 0) {
    R.Text1 = Lingua().TextN(QStringLiteral("xlT_GasNone"), Lang1());
    return true;
  }
  const QString descr = Stored(ANode, QStringLiteral("Descr"));
  if (descr.isEmpty()) return true;
  const QString extra = Joined({Stored(ANode, QStringLiteral("Marke")), Stored(ANode, QStringLiteral("Manuf"))}, kComma);
  QString text = descr;
  if (!extra.isEmpty()) text += QStringLiteral(" (") + extra + u')';
  for (const QString& name : {QStringLiteral("Menge"), QStringLiteral("VorStrom"), QStringLiteral("NachStrom")})
    Join(text, TextOf(ANode, name), kComma);
  R.Text1 = text;
  return true;
}

bool TextGasNo(const TBaseData* ANode, QString& AText1) {
  const TTexteState& st = State();
  const TValueData* v = ANode->AsValue();
  const QString no = v ? v->GetS() : QString();
  if (!NumberedEntry(no) && !no.isEmpty())
    AText1 = no;
  else if (!st.PrintMode)
    AText1 = st.ValueOnly ? no : QStringLiteral("Gas-") + no;
  else
    AText1 = no.isEmpty() ? QString() : QStringLiteral("Gas-") + no;
  return true;
}

bool TextGasNos(const TBaseData* ANode, QString& AText1) {
  AText1.clear();
  const TBaseData* pass = ParentOfClass(ANode, QStringLiteral("TLageElement"));
  if (!pass) return true;
  for (const QString& gas : {QStringLiteral("SGas"), QStringLiteral("FGas"), QStringLiteral("PGas")}) {
    const QString no = Stored(pass->GetData(gas), QStringLiteral("GasNo"));
    if (!no.isEmpty()) Join(AText1, NumberedEntry(no) ? QStringLiteral("Gas-") + no : no, kLF);
  }
  return true;
}

bool TextGasDescr2(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  R.Clear();
  const TBaseData* gas = ANode->ParentData();
  const TTextInfo info = State().TextInfo;
  const TValueData* source = Val(gas, BoolOf(gas, QStringLiteral("YN")) ? QStringLiteral("Descr") : QStringLiteral("YN"));
  R = TMorvTexte::Texte(source, info, ATextType, QStringLiteral("Self"));
  return true;
}

void TreeTexteGasKind(const TBaseData* ANode, TMorvTextType ATextType, TMorvLangTexte& R) {
  R.Clear();
  if (!IsPrint(ATextType) || !ANode || !ANode->AsValue()) return;
  const QString kind = ANode->AsValue()->GetS().left(1);
  QString id;
  if (kind == u"F") id = QStringLiteral("xlP_GasF");
  else if (kind == u"P") id = QStringLiteral("xlP_GasP");
  else if (kind == u"S") id = QStringLiteral("xlP_GasS");
  else if (kind == u"T") id = QStringLiteral("xlP_GasT");
  if (id.isEmpty()) return;
  const TMorvLangTexte t = Lingua().PrintCaptionTexte(QStringLiteral("New"), id);
  R.Text1 = t.Text1;
  R.Text2 = t.Text2;
}

bool TextWPSListGW(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType) {
  const TValueData* v = ANode ? ANode->AsValue() : nullptr;
  if (!v) return false;
  QString text = v->GetS();
  const bool print = IsPrint(ATextType);
  const auto shown = [print](const char* AId, const char* AEnglish) {
    const QString id = QString::fromLatin1(AId);
    const QString t = print ? Lingua().PrintTextL1(id) : Lingua().TextN(id);
    return t.isEmpty() ? QString::fromLatin1(AEnglish) : t;
  };
  // the words a row may hold, in either language and in the older form
  // ("; P-Nr.: 1; Gr.-Nr.: 1"), and the word each stands for now
  const struct {
    QStringList Ids;
    QString Now;  // empty: the part goes (the M-number is no AWS D1.1 term)
  } words[] = {
      {{QStringLiteral("WPS_01/wpsPNo"), QStringLiteral("New/xlT_GW_PNo")}, shown("xlT_GW_PNo", "P-No.")},
      {{QStringLiteral("WPS_01/wpsGrNo"), QStringLiteral("New/xlT_GW_GrNo")}, shown("xlT_GW_GrNo", "Group No.")},
      {{QStringLiteral("WPS_01/wpsUNSNo")}, QStringLiteral("UNS")},
      {{QStringLiteral("WPS_01/wpsAWSGroupNo"), QStringLiteral("New/xlT_GW_D11Group")},
       shown("xlT_GW_D11Group", "Group")},
      {{QStringLiteral("WPS_01/wpsAWSMatNo")}, QString()},
  };
  for (const auto& w : words) {
    QStringList variants;
    for (const QString& id : w.Ids) {
      const TLinguaItem* item = Lingua().GetLangItem(id.section(u'/', 0, 0), id.section(u'/', 1));
      for (const char* lang : {"de", "en"})
        if (const QString t = item ? item->GetText(QString::fromLatin1(lang)).trimmed() : QString(); !t.isEmpty())
          variants << QRegularExpression::escape(t);
    }
    if (variants.isEmpty()) continue;
    std::sort(variants.begin(), variants.end(), [](const QString& A, const QString& B) { return A.size() > B.size(); });
    const QRegularExpression re(QStringLiteral("[;,]\\s*(?:%1):?\\s*([^;,]*)").arg(variants.join(u'|')));
    QString out;
    qsizetype at = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      out += text.mid(at, m.capturedStart() - at);
      if (!w.Now.isEmpty()) out += QStringLiteral(", ") + w.Now + u' ' + m.captured(1).trimmed();
      at = m.capturedEnd();
    }
    text = out + text.mid(at);
  }
  AText1 = text;
  return true;
}

// ------------------------------------------------------------ tungsten, current, oscillation

namespace {

// The class of a tungsten electrode of the list as the document's code names
// it: an ASME or AWS document the AWS A5.12 class ("WL15" is "EWLa-1.5"),
// an ISO one the ISO 6848 class; a type typed beside the list as it is.
QString TungstenClass(const TBaseData* ANode, const QString& AType) {
  const QString norm = ANode ? ANode->GetWorldNorm() : QString();
  if (AType.isEmpty() || !(norm.startsWith(u'A') || norm.startsWith(u'W'))) return AType;
  const TLinguaItem* list = Lingua().GetLangItem(QStringLiteral("New"), QStringLiteral("xl_WPSTungsten_LU"));
  const QString text = list ? list->TextLUV(AType, QStringLiteral("en"), norm.left(1)) : QString();
  const qsizetype dash = text.indexOf(QStringLiteral(" \u2013 "));
  return dash > 0 ? text.left(dash).trimmed() : AType;
}

}  // namespace

bool TextTungsten(const TBaseData* ANode, QString& AText1) {
  const QString type = TungstenClass(ANode, Stored(ANode, QStringLiteral("Typ")));
  const TValueData* diameter = TMorvDataUtils::TungstenDiameter(ANode);
  if (type.isEmpty() && (!diameter || diameter->GetS().isEmpty())) {
    AText1.clear();
    return true;
  }
  QString text = type;
  Join(text, TextOf(diameter), QStringLiteral(",   Ø "));
  if (!State().PrintMode) {
    Join(text, Stored(ANode, QStringLiteral("Marke")), kComma);
    Join(text, Stored(ANode, QStringLiteral("Manuf")), kComma);
  }
  AText1 = text;
  return true;
}

QString TreeTextCurrentType(const QString& ACode, TMorvTextType ATextType, const QString& AText) {
  Q_UNUSED(ATextType);
  if (ACode == u"vaDCEPa") return QStringLiteral("= / +");
  if (ACode == u"vaDCENa") return QStringLiteral("= / -");
  if (ACode == u"vaAC") return QStringLiteral(" ~ ");
  if (ACode == u"vaACb" || ACode == u"vaDCEP" || ACode == u"vaDCEN") return AText;
  if (ACode.contains(QStringLiteral("= / +"))) return QStringLiteral("= / +");
  if (ACode.contains(QStringLiteral("= / -"))) return QStringLiteral("= / -");
  if (ACode.contains(u'~')) return QStringLiteral(" ~ ");
  return ACode;
}

QString TreeTextCurrent(const TBaseData* ANode, TMorvTextType ATextType, bool AUnitIfEmpty, bool AValueOnly) {
  if (!ANode) return {};
  const TValueData* base = Val(ANode, QStringLiteral("Grund"));
  if (!IsPrint(ATextType)) {
    if (!base || Enabled(base)) return {};
    if (AValueOnly) return base->GetS();
    if (base->GetS().isEmpty() && AUnitIfEmpty) return base->AUnit().XUnit;
    return TextOf(base);
  }
  const bool baseOnly = ANode->GetWorldZone() == u"Q"
                            ? TMorvCurrentHelper::hasOnlyBaseCurrent(const_cast<TBaseData*>(ANode))
                            : !Enabled(base);
  if (baseOnly) return TextOf(base);
  static const std::pair<const char16_t*, const char16_t*> kLines[] = {
      {u"Start", u"xlP_CurrentStart"},    {u"Anstieg", u"xlP_CurrentUpslope"},
      {u"Grund", u"xlP_CurrentBase"},     {u"Impuls", u"xlP_CurrentPulse"},
      {u"Dauer1", u"xlP_CurrentPulseT1"}, {u"Dauer2", u"xlP_CurrentPulseT2"},
      {u"Freq", u"xlP_CurrentPulseFreq"}, {u"Abstieg", u"xlP_CurrentDownSlope"},
      {u"End", u"xlP_CurrentAmps"}};
  QString text;
  for (const auto& [name, caption] : kLines) {
    const TValueData* v = Val(ANode, QString::fromUtf16(name));
    if (!Enabled(v)) continue;
    const QString t = v->PrintText(false);
    if (!t.isEmpty()) Join(text, Lingua().PrintTextL1(QString::fromUtf16(caption)) + QStringLiteral(":\t") + t, kLF);
  }
  return text;
}

QString TextOscillation(const TBaseData* ANode, TMorvTextType ATextType) {
  if (!ANode) return {};
  static const std::pair<const char16_t*, const char16_t*> kValues[] = {
      {u"OsWidth", u"xlT_OscillationWidth"},
      {u"OsFreq", u"xlP_OscillationFreq"},
      {u"OsTime", u"xlT_OscillationDwellTime"}};
  QString text;
  if (!IsPrint(ATextType)) {
    for (const auto& [name, caption] : kValues) Join(text, TextOf(ANode, QString::fromUtf16(name)), kComma);
    return text;
  }
  if (!BoolOf(ANode, QStringLiteral("YN"))) return Lingua().TextN(QStringLiteral("xlT_OscillationNone"), Lang1());
  for (const auto& [name, caption] : kValues) {
    const TValueData* v = Val(ANode, QString::fromUtf16(name));
    if (v && TMorvDataUtils::hasPrintData(v))
      Join(text, Lingua().PrintTextL1(QString::fromUtf16(caption)) + QStringLiteral(":\t") + TextOf(v), kLF);
  }
  return text;
}

// ------------------------------------------------------------ processes of the passes

bool TextWPSLageWeldMethod(const TBaseData* ANode, QString& AText1) {
  const TValueData* v = ANode->AsValue();
  AText1 = v ? v->GetS() : QString();
  const TBaseData* pass = ParentOfClass(ANode, QStringLiteral("TLageElement"));
  if (!pass) return true;
  auto enabled = [pass](const TValueData* AValue) {
    const TMatrixItem* mi = GetRealMaItem(AValue);
    return mi && mi->Enabled(pass, AValue);
  };
  const TValueData* number = Val(pass, QStringLiteral("ElectrodsNumber"));
  const TValueData* wire = Val(pass, QStringLiteral("ElectrodsWireType"));
  if (number && enabled(number)) Join(AText1, number->GetS(), QStringLiteral("-"));
  if (wire && enabled(wire)) Join(AText1, wire->GetS(), QStringLiteral("+"));
  return true;
}

bool Text_DataB_UsedWeldMethods(const TBaseData* ANode, QString& AText1) {
  AText1.clear();
  const TBaseData* wps = ANode->GetWeldData();
  if (!wps) return false;
  const TBaseData* passes = wps->GetData(QStringLiteral("DataC"));
  passes = passes ? passes->GetData(QStringLiteral("LageList")) : nullptr;
  QStringList kept;
  QSet<QString> seen;
  for (const TBaseData* pass : ItemsOf(passes)) {
    const TValueData* procedure = Val(pass, QStringLiteral("Procedure"));
    if (!procedure) continue;
    QString text;
    TextWPSLageWeldMethod(procedure, text);
    const TWeldMethod* method = Methods().byID(procedure->GetS());
    if (method && method != Methods().WMNone()) Join(text, method->KText, QStringLiteral("-"));
    const QString key = LowerLocale(text);
    if (text.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    kept << text;
  }
  AText1 = kept.join(kComma);
  return true;
}

// ------------------------------------------------------------ heat input and treatments

bool TextHeatInputA(const TBaseData* ANode, bool AWithUnit, QString& AText1, TMorvTextType ATextType) {
  const TValueData* calc = Val(ANode, QStringLiteral("Calc"));
  const TValueData* user = Val(ANode, QStringLiteral("User"));
  if (!IsPrint(ATextType)) {
    // with the unit, as every number on screen
    AText1 = WithEntryUnit(calc, TextOf(calc));
    if (user && user->hasData())
      AText1 = WithEntryUnit(user, TextOf(user)) + QStringLiteral("  (") + WithEntryUnit(calc, TextOf(calc)) + u')';
    return true;
  }
  if (user && user->hasData())
    AText1 = user->Text(false, !AWithUnit);
  else if (calc && calc->hasData())
    AText1 = calc->Text(false, !AWithUnit);
  else
    AText1.clear();
  AText1 = InPrintNumberFormat(AText1, Lang1());
  return true;
}

namespace {
// "Time: ..." and "Temperature: ..." of a heat treatment, each when it has
// data, joined by ASep.
QString TimeAndTemp(const TValueData* ATime, const TValueData* ATemp, bool AHasTime, bool AHasTemp,
                    const QString& ASep) {
  QString text;
  if (AHasTime) text = Lingua().TextN(QStringLiteral("xlT_Time"), Lang1()) + QStringLiteral(": ") + TextOf(ATime);
  if (AHasTemp)
    Join(text, Lingua().TextN(QStringLiteral("xlT_Temp"), Lang1()) + QStringLiteral(": ") + TextOf(ATemp), ASep);
  return text;
}
}  // namespace

bool TextERT(const TBaseData* ANode, QString& AText1) {
  const TValueData* time = Val(ANode, QStringLiteral("Time"));
  const TValueData* temp = Val(ANode, QStringLiteral("Temp"));
  const QString sep = State().PrintMode ? kLF : QStringLiteral(",   ");
  AText1 = TimeAndTemp(time, temp, time && !time->GetS().isEmpty(), temp && !temp->GetS().isEmpty(), sep);
  return true;
}

bool TextSoaking(const TBaseData* ANode, TMorvLangTexte& R) {
  const TValueData* yn = ANode->AsValue();
  if (!(yn && yn->GetAsBoolean())) return false;
  const TBaseData* p = ANode->ParentData();
  const TValueData* time = Val(p, QStringLiteral("HoldTime"));
  const TValueData* temp = Val(p, QStringLiteral("HoldTemp"));
  R.Clear();
  R.Text1 = TimeAndTemp(time, temp, time && TMorvDataUtils::hasPrintData(time),
                        temp && TMorvDataUtils::hasPrintData(temp), QStringLiteral(",   "));
  return true;
}

bool TextBackingGasGroup(const TBaseData* ANode, TMorvLangTexte& R) {
  R.Clear();
  R.Text1 = Stored(ANode, QStringLiteral("Descr"));
  return true;
}

bool TextSoakingGroup(const TBaseData* ANode, TMorvLangTexte& R) {
  R.Clear();
  if (IntOf(ANode, QStringLiteral("YN")) != 0)
    R.Text1 = Joined({TextOf(ANode, QStringLiteral("Temp")), TextOf(ANode, QStringLiteral("Time"))}, kComma);
  return true;
}

// ------------------------------------------------------------ machines, waveform, dimensions

bool TextWeldingMachine(const TBaseData* ANode, TMorvLangTexte& R) {
  R.Text1 = Joined({Stored(ANode, QStringLiteral("Manuf")), Stored(ANode, QStringLiteral("Type"))}, kComma);
  return true;
}

bool TextWaveFormControlled(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  if (!IsPrint(ATextType)) return false;
  const bool on = BoolOf(ANode, QStringLiteral("YN")) && TMorvDataUtils::hasPrintData2(ANode);
  R.Text1 = on ? QStringLiteral(" ") : QString();
  return true;
}

QString TextMaasse(const TBaseData* ANode, TMorvTextType ATextType) {
  if (!IsClass(ANode, QStringLiteral("TMasse"))) return {};
  const QString sep = IsPrint(ATextType) ? kLF : QStringLiteral(" ");
  QString text;
  for (int i = 1; i <= 10; ++i) Join(text, TextOf(ANode, u'M' + QString::number(i)), sep);
  return text;
}

// ------------------------------------------------------------ cost calculations

namespace {
// The tree text of a value with the look-up code of its field's "Lookup".
QString TreeTextWithLookup(const TValueData* AValue) {
  const TMatrixItem* mi = GetWorkMaItem(AValue);
  return TMorvTexte::TreeText(AValue, false, false, mi ? mi->S(QStringLiteral("Lookup")) : QString());
}
}  // namespace

QString CCTreeTextOverwiew(const TBaseData* ANode) {
  return Joined({Stored(ANode, QStringLiteral("Weldprocedure")), TreeTextWithLookup(Val(ANode, QStringLiteral("Material/Type")))},
                kComma);
}

QString CCTreeTextMaterial(const TBaseData* ANode) {
  return Joined({TreeTextWithLookup(Val(ANode, QStringLiteral("Type"))), TextOf(ANode, QStringLiteral("Density"))}, kComma);
}

QString CCTreeTextCost_H_M(const TBaseData* ANode) {
  return TextOf(ANode, QStringLiteral("Cost_H")) + u' ' + TextOf(ANode, QStringLiteral("Cost_M"));
}

}  // namespace morv::texte
