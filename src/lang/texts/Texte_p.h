#pragma once
// Internals of the text service: its program-wide working state, the small
// readers the formatters share, and the formatters themselves. Only the
// files of this folder include it.

#include <QString>
#include <QStringList>

#include "lang/Lingua.h"
#include "lang/texts/TexteTypes.h"

namespace morv {

class TBaseData;
class TValueData;

namespace texte {

// The working parameters of the text service. Each entry point sets the
// parts it owns at its start and never restores them.
struct TTexteState {
  TTextInfo TextInfo;
  bool UnitIfEmpty = false;
  bool ValueOnly = false;
  bool PrintMode = false;
  QString LangCode = QStringLiteral("xx");
  TMorvTextOptions Options;
};
TTexteState& State();

// ------------------------------------------------------------ readers

// The child value of that name (or "/" path) of ANode; none when missing.
TValueData* Val(const TBaseData* ANode, const QString& AName);
// The stored text (computed text for computed values) of the child value;
// empty when missing.
QString Stored(const TBaseData* ANode, const QString& AName);
// The display text of the child value with its unit; empty when missing.
QString TextOf(const TBaseData* ANode, const QString& AName);
QString TextOf(const TValueData* AValue);
// The value holds a number (a unit, a float or an hour value).
bool HoldsNumber(const TValueData* AValue);
// AText followed by the unit of AValue's entry in its unit system when AValue keeps its number as
// text (the calculated heat input, a thickness range): on screen every number shows its unit, its numbers
// written as the number fields of that unit write theirs ("10" as "10,0 mm"). A text that has
// the unit already, or none, stays as it is.
QString WithEntryUnit(const TValueData* AValue, const QString& AText);
// Whether a text is a number or a range of two ("10", "8 - 12").
bool IsNumbersText(const QString& AText);
bool BoolOf(const TBaseData* ANode, const QString& AName);
int IntOf(const TBaseData* ANode, const QString& AName);
// The GUI state of the value contains gsEnable.
bool Enabled(const TBaseData* AValue);
// The value's extra attribute "Show" read as a Boolean.
bool Show(const TValueData* AValue);
// Appends APart to AText with ASep between, skipping an empty part and the
// separator before the first non-empty one.
void Join(QString& AText, const QString& APart, const QString& ASep);
// The parts, empty ones skipped, joined by ASep.
QString Joined(const QStringList& AParts, const QString& ASep);
// Language codes of the state's text: the state's code for Text1; print
// language 2 or "none".
QString Lang1();
QString PrintLang1();
QString PrintLang2();
// The path of the node ends with the names of APattern ("A/B"), compared as
// text, so that "Gas" also matches a path that ends in "SGas".
bool PathEnds(const TBaseData* ANode, const QString& APattern, Qt::CaseSensitivity ACase);
// The node is of the named class (data/MatrixRules.h class tests).
bool IsClass(const TBaseData* ANode, const QString& AClassName);
// The nearest logical ancestor of the named class.
TBaseData* ParentOfClass(const TBaseData* ANode, const QString& AClassName);
// The items of a list node, in list order.
QList<TBaseData*> ItemsOf(const TBaseData* AList);

// ------------------------------------------------------------ procedures and costs

bool TextGW(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextGW_Welder(const TBaseData* ANode, TMorvLangTexte& R);
bool TextGW_WPQRFile(const TBaseData* ANode, TMorvLangTexte& R);
bool TextFNoANo(const TBaseData* ANode, QString& AText1);
bool TextSZW(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType);
bool TextSZW_WPS(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType);
bool TextSZWSize(const TBaseData* ANode, QString& AText1);
bool TextSZWNo(const TBaseData* ANode, QString& AText1);
bool TextGasNo(const TBaseData* ANode, QString& AText1);
bool TextGasNos(const TBaseData* ANode, QString& AText1);
bool TextGasDescr2(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextGas(const TBaseData* ANode, TMorvLangTexte& R);
bool TextTungsten(const TBaseData* ANode, QString& AText1);
// A base metal of the WPS list ("WPS_GW1"): its P-No., group and UNS number
// named in the language shown (the program's, or the first print language),
// whatever language the row was written in.
bool TextWPSListGW(const TBaseData* ANode, QString& AText1, TMorvTextType ATextType);
bool Text_DataB_UsedWeldMethods(const TBaseData* ANode, QString& AText1);
bool TextWPSLageWeldMethod(const TBaseData* ANode, QString& AText1);
bool TextHeatInputA(const TBaseData* ANode, bool AWithUnit, QString& AText1, TMorvTextType ATextType);
bool TextWeldingMachine(const TBaseData* ANode, TMorvLangTexte& R);
bool TextWaveFormControlled(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextERT(const TBaseData* ANode, QString& AText1);
bool TextSoaking(const TBaseData* ANode, TMorvLangTexte& R);
// Groups whose row would otherwise show their data name: the range of
// approval's backing gas shows its designation, the WPS's soaking its
// temperature and time when it applies.
bool TextBackingGasGroup(const TBaseData* ANode, TMorvLangTexte& R);
bool TextSoakingGroup(const TBaseData* ANode, TMorvLangTexte& R);

QString TextGW_obsolete(const TBaseData* ANode, TMorvTextType ATextType);
QString TextMaasse(const TBaseData* ANode, TMorvTextType ATextType);
QString TextOscillation(const TBaseData* ANode, TMorvTextType ATextType);
QString TreeTextCurrent(const TBaseData* ANode, TMorvTextType ATextType, bool AUnitIfEmpty, bool AValueOnly);
QString TreeTextCurrentType(const QString& ACode, TMorvTextType ATextType, const QString& AText);
void TreeTexteGasKind(const TBaseData* ANode, TMorvTextType ATextType, TMorvLangTexte& R);
QString CCTreeTextOverwiew(const TBaseData* ANode);
QString CCTreeTextMaterial(const TBaseData* ANode);
QString CCTreeTextCost_H_M(const TBaseData* ANode);

// ------------------------------------------------------------ qualifications and tests

bool TextQualiZeugnis(const TBaseData* ANode, QString& AText1);
bool TextWelder(const TBaseData* ANode, QString& AText1);
bool TextWelderQualiScopeMaterials(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextWelderQualiScopePosition(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextExamCaption(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextExamPassed(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextExamTypeOfTest(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextExamRemark(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextWPQRTestNorm(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextWPQRQCaptions(const QString& AKind, const TBaseData* ANode, TMorvTextType ATextType,
                       TMorvLangTexte& R);
bool TextWPQRTest_TT_Legend(const TBaseData* ANode, TMorvLangTexte& R, const QString& AKind,
                            TMorvTextType ATextType);
bool TextWPQRWDRDataAGWTwoValues(const TBaseData* ANode, TMorvLangTexte& R, const QString& APrefix2,
                                 const QString& APrefix1, const QString& AValueName, TMorvTextType ATextType);
bool TextWPQRWDRDataAMatThickness(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextWPQRWDRDataAMatDiameter(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType);
bool TextTestCenterA(const TBaseData* ANode, TMorvLangTexte& R);
bool TextTestCenterP(const TBaseData* ANode, TMorvLangTexte& R);
bool TextManufA(const TBaseData* ANode, TMorvLangTexte& R);
bool TextNameTitle(const TBaseData* ANode, TMorvLangTexte& R);

// Helpers of the qualification designation, exposed for their tests.
QString FirstNorm(const QString& AText);
QString ReplaceKlammerText(const QString& AText);
QString ReplaceKomma(const QString& AText, const QString& AReplacement);

}  // namespace texte
}  // namespace morv
