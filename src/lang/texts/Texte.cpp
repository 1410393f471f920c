// The entry points of the text service, its dispatcher of composite nodes
// and the rules that finish plain texts.

#include "lang/texts/Texte.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <unordered_set>

#include "data/node/BaseData.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/StringNumbers.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"
#include "lang/QtTexts.h"
#include "framework/StringUtils.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "lang/texts/Texte_p.h"

namespace morv {

using namespace texte;

namespace {

const QString kTexteNew = QStringLiteral("New");
const QString kSelf = QStringLiteral("Self");

// "Value" = "Fields" on the node's work entry: the node reads as the texts
// of its values.
bool TextValueHandling(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  if (ATextType != TMorvTextType::ttTree) return false;
  const TMatrixItem* mi = GetWorkMaItem(ANode);
  if (!mi || mi->SRef(QStringLiteral("Value")) != u"Fields") return false;
  QString text;
  for (const TBaseData* child : ANode->ValueList())
    if (const TValueData* v = child->AsValue()) Join(text, v->GetS(), QStringLiteral(", "));
  R.Text1 = text;
  R.Text2.clear();
  return true;
}

bool NameIn(const QString& AName, std::initializer_list<const char16_t*> ANames, Qt::CaseSensitivity ACase) {
  for (const char16_t* n : ANames)
    if (AName.compare(QStringView(n), ACase) == 0) return true;
  return false;
}

constexpr auto CI = Qt::CaseInsensitive;
constexpr auto CS = Qt::CaseSensitive;

// A hash of the name that ignores letter case, made without a copy.
size_t FoldedHash(QStringView AName) {
  size_t h = 1469598103934665603ull;
  for (const QChar c : AName) h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
  return h;
}

// Whether a node of this XML name can be taken by a rule of the dispatcher
// or by a finishing rule: the last names of their paths and the names they
// test, and the names that end like the one-name paths ("...Gas",
// "...HeatInputA"). Plain values, most of a document, skip the rules. A
// rule whose path ends in a name that is not listed here is never reached.
bool MayBeSpecial(const QString& AName) {
  static const std::unordered_set<size_t> kNames = [] {
    std::unordered_set<size_t> s;
    for (const char16_t* n :
         {u"HH_UsedWeldMethods", u"Procedure", u"GW1", u"GW2", u"DescrPlus", u"FNoANo", u"SZW", u"YN",
          u"SZWSizeP", u"SZWNo", u"GasNo", u"GasNos", u"GasDescr2", u"ERT", u"PRT", u"Rebaking",
          u"FluxRebaking", u"Tungsten", u"QTitle", u"QCaption", u"QNormCaption", u"MatThickness",
          u"MatDiameter", u"QTestNorm", u"QTTLegend", u"QITLegend", u"TestCenterA", u"PCompanyNameAddr",
          u"ManufA", u"WeldingMachine", u"WaveformControlled", u"Qualification", u"Welder", u"Caption",
          u"Passed", u"TypeOfTest", u"Remark", u"wqsBaseMaterials", u"wqsPosition", u"NameTitle", u"Descr",
          u"StromVer", u"OverView", u"Cost_H_M", u"Material", u"FillerMaterial", u"Flux", u"Work",
          u"Machine", u"Masse", u"DESCRPR", u"GasKind", u"StromArt", u"Oscillation", u"Energy",
          u"HH_DatumUndErsteller", u"HH_DatumUndAprooved", u"HH_DatumUndFreigabe", u"Soaking", u"WPS_GW1",
          u"WPS_GW2"})
      s.insert(FoldedHash(QStringView(n)));
    return s;
  }();
  return kNames.count(FoldedHash(AName)) > 0 || AName.endsWith(u"Gas", CI) || AName.endsWith(u"HeatInputA", CI);
}

// The composite nodes: the first rule that matches formats the node and
// answers for it; false when none matches.
bool DataSpecialText(const TBaseData* N, bool AWithUnit, TMorvTextType TT, TMorvLangTexte& R) {
  if (TextValueHandling(N, R, TT)) return true;
  const QString name = N->GetXMLName();
  if (!MayBeSpecial(name)) return false;
  if (PathEnds(N, QStringLiteral("DataB/HH_UsedWeldMethods"), CS)) return Text_DataB_UsedWeldMethods(N, R.Text1);
  if (PathEnds(N, QStringLiteral("DataC/Lagen/Lage/Procedure"), CS)) return TextWPSLageWeldMethod(N, R.Text1);
  if (PathEnds(N, QStringLiteral("WPQRFile/GW1"), CI) || PathEnds(N, QStringLiteral("WPQRFile/GW2"), CI))
    return TextGW_WPQRFile(N, R);
  if (PathEnds(N, QStringLiteral("Qualification/Materials/GW1/DescrPlus"), CI) ||
      PathEnds(N, QStringLiteral("Qualification/Materials/GW2/DescrPlus"), CI))
    return TextGW_Welder(N, R);
  if (NameIn(name, {u"GW1", u"GW2"}, CI)) return TextGW(N, R, TT);
  if (NameIn(name, {u"WPS_GW1", u"WPS_GW2"}, CS)) return TextWPSListGW(N, R.Text1, TT);
  if (name == u"FNoANo") return TextFNoANo(N, R.Text1);
  if (PathEnds(N, QStringLiteral("WPQRScopeItem/ProcessData/SZW"), CI) ||
      PathEnds(N, QStringLiteral("WPQRData/WDR/QProcessData/SZW"), CI))
    return TextSZW(N, R.Text1, TT);
  if (PathEnds(N, QStringLiteral("WPQRData/WDR/QProcessData/SZW/YN"), CI)) {
    const TValueData* v = N->AsValue();
    if (v && v->GetAsBoolean() && TT == TMorvTextType::ttTree && N->ParentData())
      return DataSpecialText(N->ParentData(), AWithUnit, TT, R);
    return false;
  }
  if (PathEnds(N, QStringLiteral("WPSData/DataC/Lage/SZW"), CI)) return TextSZW_WPS(N, R.Text1, TT);
  if (name == u"SZWSizeP") return TextSZWSize(N, R.Text1);
  if (name == u"SZWNo") return TextSZWNo(N, R.Text1);
  if (name == u"GasNo") return TextGasNo(N, R.Text1);
  if (name == u"GasNos") return TextGasNos(N, R.Text1);
  if (name == u"GasDescr2") return TextGasDescr2(N, R, TT);
  if (NameIn(name, {u"SGas", u"FGas", u"PGas", u"TGas"}, CI)) return TextGas(N, R);
  if (NameIn(name, {u"ERT", u"PRT", u"Rebaking", u"FluxRebaking"}, CI)) return TextERT(N, R.Text1);
  if (name == u"Tungsten") return TextTungsten(N, R.Text1);
  if (PathEnds(N, QStringLiteral("WPSData/DataB/Soaking/YN"), CI)) return TextSoaking(N, R);
  if (!N->AsValue() && name == u"BGas") return TextBackingGasGroup(N, R);
  if (!N->AsValue() && name == u"Soaking") return TextSoakingGroup(N, R);
  if (name == u"QTitle") return TextWPQRQCaptions(QStringLiteral("Title"), N, TT, R);
  if (name == u"QCaption") return TextWPQRQCaptions(QStringLiteral("Caption"), N, TT, R);
  if (name == u"QNormCaption") return TextWPQRQCaptions(QStringLiteral("Norm"), N, TT, R);
  // the PQR's head copies the weld data record's: both show and print the
  // thickness and diameter their base metals hold
  if (PathEnds(N, QStringLiteral("WPQRData/WDR/WDRDataA/MatThickness"), CI) ||
      PathEnds(N, QStringLiteral("WPQRData/MDR/MDRDataA/MatThickness"), CI))
    return TextWPQRWDRDataAMatThickness(N, R, TT);
  if (PathEnds(N, QStringLiteral("WPQRData/WDR/WDRDataA/MatDiameter"), CI) ||
      PathEnds(N, QStringLiteral("WPQRData/MDR/MDRDataA/MatDiameter"), CI))
    return TextWPQRWDRDataAMatDiameter(N, R, TT);
  if (name == u"QTestNorm") return TextWPQRTestNorm(N, R, TT);
  if (name == u"QTTLegend") return TextWPQRTest_TT_Legend(N, R, QStringLiteral("TT_FractureLocation"), TT);
  if (name == u"QITLegend") return TextWPQRTest_TT_Legend(N, R, QStringLiteral("IT_NotchLocation"), TT);
  if (name == u"TestCenterA") return TextTestCenterA(N, R);
  if (name == u"PCompanyNameAddr") return TextTestCenterP(N, R);
  if (name == u"ManufA") return TextManufA(N, R);
  if (PathEnds(N, QStringLiteral("Lage/WeldingMachine"), CI)) return TextWeldingMachine(N, R);
  if (PathEnds(N, QStringLiteral("Lage/WaveformControlled"), CI)) return TextWaveFormControlled(N, R, TT);
  if (name == u"Qualification") return TextQualiZeugnis(N, R.Text1);
  if (name == u"Welder") return TextWelder(N, R.Text1);
  if (PathEnds(N, QStringLiteral("Exam/Caption"), CI)) return TextExamCaption(N, R, TT);
  if (PathEnds(N, QStringLiteral("Exam/Passed"), CI)) return TextExamPassed(N, R, TT);
  if (PathEnds(N, QStringLiteral("ExamA/TypeOfTest"), CI)) return TextExamTypeOfTest(N, R, TT);
  if (PathEnds(N, QStringLiteral("ExamA/Remark"), CI)) return TextExamRemark(N, R, TT);
  if (PathEnds(N, QStringLiteral("WeldQualiScope/wqsBaseMaterials"), CI))
    return TextWelderQualiScopeMaterials(N, R, TT);
  if (PathEnds(N, QStringLiteral("WeldQualiScope/wqsPosition"), CI)) return TextWelderQualiScopePosition(N, R, TT);
  if (PathEnds(N, QStringLiteral("HeatInputA"), CI)) return TextHeatInputA(N, AWithUnit, R.Text1, TT);
  if (PathEnds(N, QStringLiteral("ProtocolExtension/NameTitle"), CI)) return TextNameTitle(N, R);
  return false;
}

// The rules that finish a tree text no formatter took.
void TreePostRules(const TBaseData* N, TMorvLangTexte& R) {
  const TTexteState& st = State();
  const TValueData* v = N->AsValue();
  const QString name = N->GetXMLName();
  if (v && PathEnds(N, QStringLiteral("Gas/YN"), CI) && v->GetAsInteger() != 0 && N->ParentData())
    R.Text1 = N->ParentData()->TreeText(st.UnitIfEmpty, false);
  if (PathEnds(N, QStringLiteral("Gas"), CI) && N->GetDataName() != u"BackingGas")
    R.Text1 = N->TreeText(st.UnitIfEmpty, false);
  if (IsClass(N, QStringLiteral("TGW")) && (name == u"GW1" || name == u"GW2"))
    R.Text1 = TextGW_obsolete(Val(N, QStringLiteral("Descr")), TMorvTextType::ttTree);
  if (PathEnds(N, QStringLiteral("DataB/GW1/Descr"), CI) || PathEnds(N, QStringLiteral("DataB/GW2/Descr"), CI))
    R.Text1 = TextGW_obsolete(N, TMorvTextType::ttTree);
  if (v && PathEnds(N, QStringLiteral("Oscillation/YN"), CS) && v->GetAsInteger() != 0)
    R.Text1 = TextOscillation(N->ParentData(), TMorvTextType::ttTree);
  if (name == u"StromVer") R.Text1 = TreeTextCurrent(N, TMorvTextType::ttTree, st.UnitIfEmpty, st.ValueOnly);
  if (PathEnds(N, QStringLiteral("Calculation/OverView"), CS)) R.Text1 = CCTreeTextOverwiew(N);
  if (name == u"Cost_H_M") R.Text1 = CCTreeTextCost_H_M(N->ParentData());
  if (PathEnds(N, QStringLiteral("Calculation/OverView/Material"), CS)) {
    R.Text1 = CCTreeTextMaterial(N);
  } else {
    static const std::array<QString, 6> kCostLines = {
        QStringLiteral("Calculation/Material"),     QStringLiteral("Calculation/Material/FillerMaterial"),
        QStringLiteral("Calculation/Material/Gas"), QStringLiteral("Calculation/Material/Flux"),
        QStringLiteral("Calculation/Work"),         QStringLiteral("Calculation/Work/Machine")};
    for (const QString& p : kCostLines)
      if (PathEnds(N, p, CI)) {
        R.Text1 = CCTreeTextCost_H_M(N);
        break;
      }
  }
  if (PathEnds(N, QStringLiteral("Calculation/Nahtgeo/Masse"), CS)) R.Text1.clear();
}

// The rules that finish a print text no formatter took.
void PrintPostRules(const TBaseData* N, TMorvLangTexte& R) {
  const TValueData* v = N->AsValue();
  const QString name = N->GetXMLName();
  auto stamp = [&](const char16_t* ADate, const char16_t* AName) {
    const TBaseData* p = N->ParentData();
    R.Text1 = Stored(p, QString::fromUtf16(ADate)) + QStringLiteral("   ") + Stored(p, QString::fromUtf16(AName));
  };
  if (name == u"DESCRPR") R.Text1 = TextGW_obsolete(v, TMorvTextType::ttPrint);
  if (PathEnds(N, QStringLiteral("DataB/GW1/Descr"), CI) || PathEnds(N, QStringLiteral("DataB/GW2/Descr"), CI))
    R.Text1 = TextGW_obsolete(N, TMorvTextType::ttPrint);
  if (name == u"GasKind") TreeTexteGasKind(v, TMorvTextType::ttPrint, R);
  if (name == u"StromArt") {
    // a sign ("= / +") reads alike in both print languages; a polarity in
    // words keeps its second language
    const QString code = v ? v->GetS() : QString();
    const QString text1 = TreeTextCurrentType(code, TMorvTextType::ttPrint, R.Text1);
    const QString text2 = R.Text2.isEmpty() ? QString() : TreeTextCurrentType(code, TMorvTextType::ttPrint, R.Text2);
    R.Text1 = text1;
    R.Text2 = text2 == text1 ? QString() : text2;
  }
  if (name == u"StromVer") R.Text1 = TreeTextCurrent(N, TMorvTextType::ttPrint, false, false);
  if (name == u"Oscillation") {
    if (IntOf(N, QStringLiteral("YN")) != 0)
      R.Text1 = TextOscillation(N, TMorvTextType::ttPrint);
    else
      R.Text1 = TMorvTexte::PrintText(Val(N, QStringLiteral("YN")));
  }
  if (name == u"Energy") R.Text1 = TMorvTexte::PrintText(Val(N, QStringLiteral("Value")));
  if (name == u"Masse") R.Text1 = TextMaasse(N, TMorvTextType::ttPrint);
  if (name == u"HH_DatumUndErsteller") stamp(u"Datum1", u"Ersteller");
  if (name == u"HH_DatumUndAprooved") stamp(u"Datum2", u"Aprooved");
  if (name == u"HH_DatumUndFreigabe") stamp(u"Datum3", u"Freigabe");
}

}  // namespace

// ------------------------------------------------------------ entry points

QString TMorvTexte::TreeText(const TBaseData* Data, bool AUnitIfEmpty, bool AValueOnly, const QString& xlLookup) {
  return TreeTexte(Data, AUnitIfEmpty, AValueOnly, xlLookup).Text1;
}

TMorvLangTexte TMorvTexte::TreeTexte(const TBaseData* Data, bool AUnitIfEmpty, bool AValueOnly,
                                     const QString& xlLookup) {
  TTexteState& st = State();
  st.TextInfo.Clear();
  st.UnitIfEmpty = AUnitIfEmpty;
  st.ValueOnly = AValueOnly;
  st.PrintMode = false;
  st.LangCode = QStringLiteral("xx");
  TMorvLangTexte R;
  if (!Data) return R;
  R.Text1 = Data->TreeText(AUnitIfEmpty, AValueOnly);
  QString code = xlLookup;
  if (code == kSelf) {
    const TBaseData* holder = TMorvLookupUtils::GetLookupData(Data);
    const TMatrixItem* mi = GetWorkMaItem(holder);
    code = mi ? mi->DataLookupCode(holder) : QString();
  }
  if (const TValueData* v = Data->AsValue(); v && !code.isEmpty()) {
    const TMorvLookupRec rec(code);
    if (rec.DontShowValues)
      R.Text1 = Lingua().GuiDataText(kTexteNew, rec.LookupItemName, v->GetS(), Data->GetWorldNorm());
  }
  if (DataSpecialText(Data, !AValueOnly, TMorvTextType::ttTree, R)) return R;
  // the heat input a pass keeps as text shows its unit (kJ/mm) on screen
  if (const TValueData* v = Data->AsValue(); v && !AValueOnly && Data->ParentData() &&
                                             Data->ParentData()->GetXMLName().endsWith(u"HeatInputA", CI))
    R.Text1 = WithEntryUnit(v, R.Text1);
  const QString name = Data->GetXMLName();
  if (name == u"wqsGas" || !MayBeSpecial(name)) {
    // a size kept as text ("10", "8 - 12") shows the unit of its field, as
    // the number fields beside it do
    if (const TValueData* v = Data->AsValue(); v && !AValueOnly && IsNumbersText(R.Text1))
      R.Text1 = WithEntryUnit(v, R.Text1);
    return R;
  }
  TreePostRules(Data, R);
  return R;
}

QString TMorvTexte::PrintText(const TBaseData* Data) { return PrintTexte(Data, false).Text1; }

QChar PrintDecimalSeparator(const QString& ALangID) {
  const QString language = ALangID.section(u'-', 0, 0);
  if (language.isEmpty() || language == u"none" || language == u"xx") return LocaleDecimalSeparator();
  const QString point = QLocale(language).decimalPoint();
  return point.isEmpty() ? LocaleDecimalSeparator() : point.at(0);
}

QString InPrintNumberFormat(const QString& AText, const QString& ALangID) {
  const QChar from = LocaleDecimalSeparator();
  const QChar to = PrintDecimalSeparator(ALangID);
  if (from == to) return AText;
  QString r = AText;
  for (qsizetype i = 1; i + 1 < r.size(); ++i)
    if (r.at(i) == from && r.at(i - 1).isDigit() && r.at(i + 1).isDigit()) r[i] = to;
  return r;
}

QString PrintDateText(const QDate& ADate, const QString& ALangID) {
  const QString lang = ALangID.isEmpty() || ALangID == u"xx" || ALangID == u"none" ? Lingua().GetLingua() : ALangID;
  const QLocale locale = InterfaceLocale(lang);
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (locale.language() == QLocale::C || format.contains(u"MMM")) format = QStringLiteral("dd/MM/yyyy");
  if (!format.contains(QLatin1String("yyyy"))) {
    static const QRegularExpression shortYear(QStringLiteral("y+"));
    format.replace(shortYear, QStringLiteral("yyyy"));
  }
  return locale.toString(ADate.isValid() ? ADate : ZeroDate(), format);
}

TMorvLangTexte TMorvTexte::PrintTexte(const TBaseData* Data, bool AValueOnly) {
  TTexteState& st = State();
  st.UnitIfEmpty = false;
  st.ValueOnly = AValueOnly;
  st.PrintMode = true;
  st.LangCode = Lingua().GetPrintLangID1();
  TMorvLangTexte R;
  if (!Data) return R;
  const TValueData* v = Data->AsValue();
  if (Data->GetXMLName() == u"StromArt")
    R.Text1 = Data->TreeText(false, false).left(5);
  else
    R.Text1 = Data->PrintText(AValueOnly);
  // a number prints as the print language writes numbers, a date as it writes dates, whatever
  // the user's locale stores
  if (v && HoldsNumber(v))
    R.Text1 = InPrintNumberFormat(R.Text1, st.LangCode);
  else if (v && v->VType().T() == TValueTypeEnum::vtDate && !v->GetasDateS().isEmpty())
    // the date the value gives (a worked-out one too), not only the one it stores
    R.Text1 = PrintDateText(DateFromDayNumber(qint64(std::floor(v->GetasDT()))), st.LangCode);
  if (v) {
    const TMatrixItem* mi = Data->MaItem();
    QString code = mi ? mi->DataLookupCode(Data) : QString();
    if (code.isEmpty()) code = Data->GUILookupCode();
    if (!code.isEmpty()) {
      const TMorvLookupRec rec(code);
      if (rec.DontShowValues) {
        const TMorvLangTexte t = Lingua().PrintDataTexte(kTexteNew, rec.LookupItemName, v->GetS(), Data->GetWorldNorm());
        R.Text1 = t.Text1;
        R.Text2 = t.Text2;
      }
    }
  }
  if (DataSpecialText(Data, !AValueOnly, TMorvTextType::ttPrint, R)) return R;
  if (MayBeSpecial(Data->GetXMLName())) PrintPostRules(Data, R);
  return R;
}

QString TMorvTexte::Text(const TBaseData* AData, TMorvTextType ATextType, TMorvTextOptions AOptions,
                         const QString& xlLookup) {
  return Texte(AData, ATextType, AOptions, xlLookup).Text1;
}

TMorvLangTexte TMorvTexte::Texte(const TBaseData* AData, TMorvTextType ATextType, TMorvTextOptions AOptions,
                                 const QString& xlLookup) {
  TTexteState& st = State();
  st.Options = AOptions;
  st.TextInfo.Clear();
  if (ATextType == TMorvTextType::ttPrint) return PrintTexte(AData, false);
  TMorvLangTexte R;
  R.Text1 = TreeText(AData, AOptions.testFlag(TMorvTexteOption::toUnitIfEmpty),
                     AOptions.testFlag(TMorvTexteOption::toValueOnly), xlLookup);
  return R;
}

TMorvLangTexte TMorvTexte::Texte(const TBaseData* AData, const TTextInfo& ATextInfo, TMorvTextType ATextType,
                                 const QString& xlLookup) {
  Q_UNUSED(xlLookup);
  TTexteState& st = State();
  st.TextInfo = ATextInfo;
  st.Options = {};
  TMorvLangTexte R;
  if (ATextType == TMorvTextType::ttPrint) R = PrintTexte(AData, !ATextInfo.ValMitEinheit);
  State().TextInfo.Clear();
  return R;
}

// ------------------------------------------------------------ shared readers

namespace texte {

TTexteState& State() {
  static TTexteState state;
  return state;
}

TValueData* Val(const TBaseData* ANode, const QString& AName) {
  return ANode ? ANode->ValueD(AName) : nullptr;
}

QString Stored(const TBaseData* ANode, const QString& AName) {
  const TValueData* v = Val(ANode, AName);
  return v ? v->GetS() : QString();
}

bool HoldsNumber(const TValueData* AValue) {
  const TValueTypeEnum t = AValue->VType().T();
  return AValue->hasUnit() || t == TValueTypeEnum::vtFloat || t == TValueTypeEnum::vtHour;
}

// In a printout a number a text is made of is written as the print language writes it, as a
// number printed alone is: one separator in one printout.
QString TextOf(const TValueData* AValue) {
  if (!AValue) return QString();
  const QString text = AValue->Text(false, false);
  return State().PrintMode && HoldsNumber(AValue) ? InPrintNumberFormat(text, State().LangCode) : text;
}

QString TextOf(const TBaseData* ANode, const QString& AName) { return TextOf(Val(ANode, AName)); }

bool IsNumbersText(const QString& AText) {
  static const QRegularExpression numbers(QStringLiteral("^\\s*\\d[\\d.,]*(\\s*[-\u2013]\\s*\\d[\\d.,]*)?\\s*$"));
  return !AText.isEmpty() && numbers.match(AText).hasMatch();
}

namespace {

// The numbers of AText written as the number fields of AValue's unit write
// theirs ("10" as "10,0" where millimetres show one decimal), while the unit
// shown is the unit the text is kept in; a text with any other mark between
// its digits stays as typed.
QString InEntryNumberFormat(const TValueData* AValue, const QString& AText) {
  const TOneUnitData* shown = TUnitMan::GetParamUnit(AValue);
  if (!shown || shown->U != AValue->AUnit().XUnit) return AText;
  TStringNumbers numbers;
  numbers.SetInText(AText);
  if (!numbers.hasNumbers()) return AText;
  QString rest = numbers.OutText;
  rest.remove(TStringNumbers::Marker);
  for (const QChar c : rest)
    if (c.isDigit() || c == u'.' || c == u',') return AText;
  return numbers.Compose([shown](double AX) { return TUnitMan::FormatNumber(AX, *shown); });
}

}  // namespace

QString WithEntryUnit(const TValueData* AValue, const QString& AText) {
  if (!AValue || AText.isEmpty() || AValue->VType().T() == TValueTypeEnum::vtFloat || !AValue->hasUnit()) return AText;
  // the unit the text's numbers show in (Text converts them into it)
  const QString unit = TUnitMan::Unit(AValue);
  return unit.isEmpty() || AText.endsWith(unit) ? AText : InEntryNumberFormat(AValue, AText) + u' ' + unit;
}

bool BoolOf(const TBaseData* ANode, const QString& AName) {
  const TValueData* v = Val(ANode, AName);
  return v && v->GetAsBoolean();
}

int IntOf(const TBaseData* ANode, const QString& AName) {
  const TValueData* v = Val(ANode, AName);
  return v ? v->GetAsInteger() : 0;
}

bool Enabled(const TBaseData* AValue) { return AValue && AValue->GUIStates().GetEnable(); }

bool Show(const TValueData* AValue) {
  const TValueInfo* info = AValue ? AValue->FindSubInfo() : nullptr;
  return info && info->GetB(QStringLiteral("Show"));
}

void Join(QString& AText, const QString& APart, const QString& ASep) { AddString(AText, APart, ASep); }

QString Joined(const QStringList& AParts, const QString& ASep) { return ConcateStrings(AParts, ASep); }

QString Lang1() { return State().LangCode; }
QString PrintLang1() { return Lingua().GetPrintLangID1(); }
QString PrintLang2() { return Lingua().GetPrintLangID2(); }

bool PathEnds(const TBaseData* ANode, const QString& APattern, Qt::CaseSensitivity ACase) {
  // Walks the names from the node upward against the pattern's names from
  // the end: every name must be equal, the first of the pattern only ends
  // the node's name (the path is compared as text). Nodes without an XML
  // name are not part of the path.
  const TBaseData* n = ANode;
  qsizetype end = APattern.size();
  while (true) {
    while (n && n->GetXMLName().isEmpty()) n = n->ParentData();
    if (!n) return false;
    const qsizetype slash = APattern.lastIndexOf(u'/', end - 1);
    const QStringView seg = QStringView(APattern).mid(slash + 1, end - slash - 1);
    const QString name = n->GetXMLName();
    if (slash < 0) return QStringView(name).endsWith(seg, ACase);
    if (QStringView(name).compare(seg, ACase) != 0) return false;
    end = slash;
    n = n->ParentData();
  }
}

bool IsClass(const TBaseData* ANode, const QString& AClassName) { return TDataClassTests::Is(ANode, AClassName); }

TBaseData* ParentOfClass(const TBaseData* ANode, const QString& AClassName) {
  for (TBaseData* p = ANode ? ANode->GetParentDataD() : nullptr; p; p = p->GetParentDataD())
    if (IsClass(p, AClassName)) return p;
  return nullptr;
}

QList<TBaseData*> ItemsOf(const TBaseData* AList) {
  QList<TBaseData*> items;
  if (!AList) return items;
  if (const auto* list = dynamic_cast<const IDataItemList*>(AList)) {
    for (int i = 0; i < list->ItemCount(); ++i) items << list->ItemAt(i);
    return items;
  }
  for (TBaseData* child : AList->ChildDatas()) items << child;
  return items;
}

}  // namespace texte
}  // namespace morv
