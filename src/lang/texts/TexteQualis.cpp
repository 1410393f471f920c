// The formatters of the welder register and of WPQR documents: the
// designation of a qualification, the welder's line, the lines of a
// qualification's range, exam texts, WPQR captions, norms and test
// legends, the two-material values of a weld data record and the name
// blocks of test centres and manufacturers.

#include <QRegularExpression>
#include <QSet>

#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "lang/Hooks.h"
#include "lang/texts/Texte_p.h"

namespace morv::texte {

namespace {

// Separates the fields of a one-line text, such as the welder's line and the name blocks, and the
// dates that TextQualiZeugnis adds behind a designation.
const QString kQualiComma = QStringLiteral(", ");
const QString kCRLF = QStringLiteral("\r\n");

bool IsQualiPrint(TMorvTextType ATextType) { return ATextType == TMorvTextType::ttPrint; }

// Compares without regard to case, so "a" and "w" count as well. The position range, the WPQR
// captions and the two-material values use it to decide whether they apply or which wording they
// take.
bool NormIsAW(const TBaseData* ANode) {
  const QString norm = ANode->GetWorldNorm();
  return norm.compare(u"A", Qt::CaseInsensitive) == 0 || norm.compare(u"W", Qt::CaseInsensitive) == 0;
}

// Text1 and Text2 of a value-list text: in the GUI language for trees, in
// both print languages for printouts.
void ListTexts(const QString& AList, const QString& AKey, TMorvTextType ATextType, TMorvLangTexte& R) {
  // On the screen only Text1 is written and Text2 stays as the caller passed it; a caller that
  // needs it empty has to clear R first, as TextExamPassed does.
  if (!IsQualiPrint(ATextType)) {
    R.Text1 = Lingua().TextNLUV(AList, AKey, QStringLiteral("xx"));
    return;
  }
  R.Text1 = Lingua().TextNLUV(AList, AKey, PrintLang1());
  R.Text2 = Lingua().TextNLUV(AList, AKey, PrintLang2());
}

}  // namespace

// ------------------------------------------------------------ qualification designation

QString FirstNorm(const QString& AText) {
  // A text without a comma comes back whole: "EN 1, EN 2" gives "EN 1", and "EN 1" stays "EN 1".
  const qsizetype comma = AText.indexOf(u',');
  return comma < 0 ? AText : AText.left(comma);
}

// Drops bracketed parts together with their brackets, nested ones included. The depth rises before
// the output test and falls after it, so neither the opening nor the closing bracket gets through:
// "A(x(y)z)B" gives "AB". Blanks around the brackets stay, so "BW (x)" gives "BW " with its
// trailing blank.
QString ReplaceKlammerText(const QString& AText) {
  QString out;
  int depth = 0;
  for (const QChar c : AText) {
    if (c == u'(') ++depth;
    if (depth == 0) out += c;
    if (c == u')') --depth;
  }
  return out;
}

// The comma with its blank has to go first; if the bare comma were replaced first, the blank
// behind it would remain. With "/" as the replacement, "141, 135,136" becomes "141/135/136".
QString ReplaceKomma(const QString& AText, const QString& AReplacement) {
  QString out = AText;
  out.replace(QStringLiteral(", "), AReplacement);
  out.replace(u',', AReplacement);
  return out;
}

namespace {

// A designation writes its sizes as short as they are ("s3", "t10",
// "D60", "t2.5"): the unit's display format pads them with zero decimals.
QString ShortNumbers(const QString& AText) {
  // Removes a fraction made of zeros only, with its separator: "10.00" becomes "10". The lookahead
  // keeps the match from ending inside a number, so "10.05" is left alone.
  static const QRegularExpression kZeroDecimals(QStringLiteral("(\\d)[.,]0+(?!\\d)"));
  // Removes the zeros behind the last significant decimal: "2.50" becomes "2.5". Both patterns
  // accept point and comma, since the text may come in either number format.
  static const QRegularExpression kTrailingZeros(QStringLiteral("(\\d[.,]\\d*[1-9])0+(?!\\d)"));
  QString out = AText;
  out.replace(kZeroDecimals, QStringLiteral("\\1"));
  out.replace(kTrailingZeros, QStringLiteral("\\1"));
  return out;
}

}  // namespace

}  // namespace morv::texte

namespace morv {

// Rewrites a remark of the kind "see X" in the language asked for, whichever of the two known
// languages it was typed in. Any other remark comes back unchanged, so callers can pass every
// remark through here without checking it first.
QString SeeReferenceText(const QString& ARemark, const QString& ALangID) {
  const TLinguaItem* item = Lingua().GetLangItem(QStringLiteral("WQ"), QStringLiteral("wqSeeReference"));
  if (!item) return ARemark;
  // the reference behind any language's "see" ("see ", "siehe ")
  QString reference;
  for (const QString& lang : {QStringLiteral("en"), QStringLiteral("de")}) {
    const QString form = item->GetText(lang);
    const qsizetype at = form.indexOf(QLatin1String("%s"));
    // A form without the placeholder gives -1 and one that begins with it gives 0; in both cases
    // there is no leading word by which a remark could be recognised.
    if (at <= 0) continue;
    const QString see = form.left(at);
    // The remark must be longer than the leading word, as "see " alone refers to nothing. If only
    // blanks follow, trimming leaves the reference empty and the remark is returned as it was
    // typed.
    if (ARemark.startsWith(see, Qt::CaseInsensitive) && ARemark.size() > see.size()) {
      reference = ARemark.mid(see.size()).trimmed();
      break;
    }
  }
  if (reference.isEmpty()) return ARemark;
  const QString form = Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqSeeReference"), ALangID);
  // Without a placeholder in the target form the reference would be lost, so the typed remark is
  // kept instead.
  return form.contains(QLatin1String("%s")) ? QString(form).replace(QLatin1String("%s"), reference) : ARemark;
}

// The process entered in the qualification's own scope wins. Only when it is blank are the scopes
// of the single processes collected, each code once and in list order: 141, 135, 141 gives "141,
// 135". The result is separated by commas, which TextQualiZeugnis turns into slashes.
QString QualiProcessesText(const TBaseData* AQuali, const QString& AScopeType) {
  if (!AQuali) return {};
  const QString typ = QStringLiteral("Typ-") + AScopeType;
  // Trimming makes a value of blanks count as missing, so it neither hides the process list nor
  // adds an empty code.
  auto stored = [](const TBaseData* AScope) {
    const TBaseData* v = AScope ? AScope->DatabyName(QStringLiteral("wqsProcess")) : nullptr;
    return v && v->AsValue() ? v->AsValue()->GetS().trimmed() : QString();
  };
  const QString own = stored(TMorvDataUtils::GetData(AQuali, QStringList{QStringLiteral("WeldQualiScope"), typ}));
  if (!own.isEmpty()) return own;
  QStringList codes;
  // The cast gives null when the list is absent or is no item list; the loop condition tests for
  // that, and the result is then an empty text.
  const auto* list = dynamic_cast<const IDataItemList*>(AQuali->DatabyName(QStringLiteral("WeldQualiProcessList")));
  for (int i = 0; list && i < list->ItemCount(); ++i) {
    const QString text = stored(TMorvDataUtils::GetData(list->ItemAt(i), QStringList{QStringLiteral("WeldQualiScope"), typ}));
    if (!text.isEmpty() && !codes.contains(text)) codes << text;
  }
  return codes.join(QStringLiteral(", "));
}

}  // namespace morv

namespace morv::texte {

// Builds the designation from left to right: norm, processes, product form, joint type, material
// and filler groups, filler, thickness, diameter, position, joint details and layers. The order of
// the Join calls is the order in the printed text, so moving a step changes the designation.
bool TextQualiZeugnis(const TBaseData* ANode, QString& AText1) {
  static const QStringList kScope = {QStringLiteral("WeldQualiScope"), QStringLiteral("Typ-T")};
  static const QStringList kProcessScope = {QStringLiteral("WeldQualiProcess"), QStringLiteral("Idx-0"),
                                            QStringLiteral("WeldQualiScope"), QStringLiteral("Typ-T")};
  // the test scope of the qualification and that of its first process
  const TBaseData* scopeT = TMorvDataUtils::GetData(ANode, kScope);
  const TBaseData* processT = TMorvDataUtils::GetData(ANode, kProcessScope);
  auto value = [&](const QStringList& APath, const char16_t* AName) -> TValueData* {
    // The scope is chosen by the address of the list, not by its content. Callers must pass kScope
    // or kProcessScope themselves; a copy of kScope with equal entries would be taken for the
    // process scope.
    const TBaseData* scope = &APath == &kScope ? scopeT : processT;
    const TBaseData* v = scope ? scope->DatabyName(QString::fromUtf16(AName)) : nullptr;
    return v ? const_cast<TValueData*>(v->AsValue()) : nullptr;
  };
  auto plain = [](const TValueData* v) { return v ? v->Text(false, true) : QString(); };
  // Used for codes only. Sizes go through ReplaceKlammerText alone, because a decimal comma would
  // become a slash here and turn "2,5" into "2/5".
  auto clean = [&](const TValueData* v) { return ReplaceKomma(ReplaceKlammerText(plain(v)), QStringLiteral("/")); };
  const TMorvTextOptions options = State().Options;
  const TLangHooks& hooks = LangHooks();
  // Without the hook the norm stays empty and both 9606 flags are false: the material group is
  // then written, the filler group is left out and the thickness is written with "t".
  const QString norm = hooks.QualiNormText ? hooks.QualiNormText(ANode) : QString();
  const bool is9606_1 = norm == u"9606-1";
  const bool is9606_1to4 = norm == u"9606-1" || norm == u"9606-2" || norm == u"9606-3" || norm == u"9606-4";
  const QString sp = QStringLiteral(" ");

  QString text = FirstNorm(Stored(ANode, QStringLiteral("ProofNorm")));
  // every process of the test piece ("141/135")
  Join(text, ReplaceKlammerText(ReplaceKomma(QualiProcessesText(ANode, QStringLiteral("T")), QStringLiteral("/"))),
       QStringLiteral("    "));
  Join(text, clean(value(kScope, u"wqsPlateOrTube")), sp);
  const TValueData* joint = value(kScope, u"wqsJointtype");
  QString jointText = clean(joint);
  // The hook may put the joint type in other words. It gets the text already cleaned of brackets
  // and commas, and the print language only in print mode.
  if (hooks.QualiCodeWords && joint)
    jointText = hooks.QualiCodeWords(ANode->GetWorldNorm(), QStringLiteral("wqsJointtype"), jointText,
                                     State().PrintMode ? PrintLang1() : QStringLiteral("xx"));
  Join(text, jointText, sp);
  // The parent material group is part of the designation except under 9606-1, whereas the filler
  // group below appears under parts 1 to 4. Under 9606-2 both are therefore written, under 9606-1
  // the filler group alone.
  if (!is9606_1) Join(text, clean(value(kScope, u"wqsWksgroup")), sp);
  if (is9606_1to4) {
    // Text is called with another second argument than in plain(), which is why this value repeats
    // the bracket and comma steps instead of using clean().
    const TValueData* fillerGroup = value(kProcessScope, u"wqsSZWgroup");
    Join(text, ReplaceKomma(ReplaceKlammerText(fillerGroup ? fillerGroup->Text(false, false) : QString()),
                            QStringLiteral("/")),
         sp);
  }
  Join(text, clean(value(kProcessScope, u"wqsFiller")), sp);
  // sizes in a printout as its language writes numbers ("D168.3" in English)
  auto lettered = [](const QString& ALetter, const QString& AText) {
    // An empty size returns before the letter is added, so no bare "s", "t" or "D" can get into
    // the designation.
    if (AText.isEmpty()) return AText;
    const QString size = ShortNumbers(AText);
    return ALetter + (State().PrintMode ? InPrintNumberFormat(size, State().LangCode) : size);
  };
  // A butt weld under 9606-1 is designated by the filler thickness of the first process, all
  // others by the thickness in the qualification's scope. A stored "3.00" thus reads "s3" in the
  // first case and "t3" in the second.
  if (is9606_1 && joint && joint->GetS() == u"BW")
    Join(text, lettered(QStringLiteral("s"), ReplaceKlammerText(plain(value(kProcessScope, u"wqsFillerThickness")))), sp);
  else
    Join(text, lettered(QStringLiteral("t"), ReplaceKlammerText(plain(value(kScope, u"wqsThickness")))), sp);
  Join(text, lettered(QStringLiteral("D"), ReplaceKlammerText(plain(value(kScope, u"wqsDiameter")))), sp);
  Join(text, clean(value(kProcessScope, u"wqsPosition")), sp);
  Join(text, clean(value(kProcessScope, u"wqsJoindetails")), sp);
  if (const TValueData* layers = value(kProcessScope, u"wqsJointlayers")) {
    // The layers are written only if the matrix item of the field exists and is enabled for this
    // scope; a value left in a disabled field does not show up in the designation.
    const TMatrixItem* mi = GetRealMaItem(layers);
    if (mi && mi->Enabled(layers->ParentData(), layers)) Join(text, clean(layers), sp);
  }
  // The dates and the examiner are an addition to the designation for callers that set this
  // option, set off by commas instead of blanks.
  if (options.testFlag(TMorvTexteOption::toT2)) {
    for (const QString& name : {QStringLiteral("Examinar"), QStringLiteral("SixMonth"), QStringLiteral("ValidUntil")})
      Join(text, TMorvTexte::TreeText(Val(ANode, name), false, false, QStringLiteral("Self")), kQualiComma);
  }
  AText1 = text;
  return true;
}

bool TextWelder(const TBaseData* ANode, QString& AText1) {
  QStringList parts;
  for (const char16_t* name : {u"Name", u"SurName", u"Depart", u"Firma", u"WelderNr"})
    parts << Stored(ANode, QString::fromUtf16(name));
  AText1 = Joined(parts, kQualiComma);
  return true;
}

// ------------------------------------------------------------ range of a qualification

bool TextWelderQualiScopeMaterials(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  // a printout speaks its print language, the screen the interface's
  const QString lang = IsQualiPrint(ATextType) ? PrintLang1() : QStringLiteral("xx");
  // The node is a value inside a scope, and the materials belong to the qualification above that
  // scope. Here and in the other formatters that can return false, the refusing tests come before
  // the first write to R, so false means that R is as the caller passed it.
  const TBaseData* scope = ANode->ParentData();
  if (!scope || Stored(scope, QStringLiteral("wqsType")) != u"T") return false;
  const TBaseData* quali = scope->GetParentDataD();
  if (!quali) return false;
  const QString norm = quali->GetWorldNorm();
  QString caption;
  QString number;
  // The norm decides both the caption and the field that is read from each base metal; other norms
  // have no such line and are refused.
  if (norm == u"A") {
    caption = Lingua().TextN(QStringLiteral("xlGWPNo"), lang);
    number = QStringLiteral("ASMEPNo");
  } else if (norm == u"W") {
    caption = Lingua().TextN(QStringLiteral("xlT_GWAWSMatNo"), lang);
    number = QStringLiteral("AWSMatNo");
  } else {
    return false;
  }
  auto material = [&](const QString& AGW) {
    // The path leads from the qualification to one base metal, for example
    // "Materials/GW1/ASMEPNo". Only under norm "A" is a missing number replaced by the word for
    // unassigned in brackets; under "W" it stays blank.
    QString n = Stored(quali, QStringLiteral("Materials/") + AGW + u'/' + number);
    if (n.isEmpty() && norm == u"A") n = u'(' + Lingua().TextN(QStringLiteral("xlT_Unassigned"), lang) + u')';
    return n;
  };
  // in the record form's words: "P-No. 1 to P-No. 8"
  R.Text1 = caption + u' ' + material(QStringLiteral("GW1")) + u' ' + Lingua().TextN(QStringLiteral("xlT_GWNoTo"), lang) +
            u' ' + caption + u' ' + material(QStringLiteral("GW2"));
  return true;
}

// Applies only to a value directly inside a scope of type "R" under norm A or W. The text type
// merely selects the language here: screen and printout read the same two range values, and only
// Text1 is written.
bool TextWelderQualiScopePosition(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  const TBaseData* scope = ANode->ParentData();
  if (!NormIsAW(ANode) || !scope || scope->GetDataName() != u"WeldQualiScope" ||
      Stored(scope, QStringLiteral("wqsType")) != u"R")
    return false;
  const QString groove =
      TMorvTexte::TreeText(Val(scope, QStringLiteral("wqsPosRangeGroove_C")), false, true, QStringLiteral("Self"));
  const QString fillet =
      TMorvTexte::TreeText(Val(scope, QStringLiteral("wqsPosRangeFillet_C")), false, true, QStringLiteral("Self"));
  // With neither range filled the formatter declines, instead of returning captions with nothing
  // behind them. With one range filled, only that part is written.
  if (groove.isEmpty() && fillet.isEmpty()) return false;
  // the positions qualified by kind of weld, as the record form lists them: "Groove: F, H; fillet: all"
  const QString lang = IsQualiPrint(ATextType) ? PrintLang1() : QStringLiteral("xx");
  // a range of every position is kept as the code "All": it reads in the words of the text's language
  const TLangHooks& hooks = LangHooks();
  const auto words = [&](const QString& AName, const QString& AText) {
    // Without the hook the stored text is used as it is, so a code such as "All" then appears
    // unchanged.
    return hooks.QualiCodeWords ? hooks.QualiCodeWords(ANode->GetWorldNorm(), AName, AText, lang) : AText;
  };
  QStringList parts;
  if (!groove.isEmpty())
    parts << Lingua().TextN(QStringLiteral("xlT_wqCertGroove"), lang) + QStringLiteral(": ") +
                 words(QStringLiteral("wqsPosRangeGroove_C"), groove);
  if (!fillet.isEmpty())
    parts << Lingua().TextN(QStringLiteral("xlT_wqCertFillet"), lang) + QStringLiteral(": ") +
                 words(QStringLiteral("wqsPosRangeFillet_C"), fillet);
  R.Text1 = parts.join(QStringLiteral("; "));
  return true;
}

// ------------------------------------------------------------ exams

bool TextExamCaption(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  // Clearing comes before the search for the two values, so an exam without type or result ends
  // with an empty caption and still returns true.
  R.Clear();
  const TValueData* type = TMorvDataUtils::FindValueAround(ANode, QStringLiteral("TypeC"));
  const TValueData* passed = TMorvDataUtils::FindValueAround(ANode, QStringLiteral("Passed"));
  if (!type || !passed) return true;
  const QString list = QStringLiteral("xlExamTypeCaptionLUV");
  if (!IsQualiPrint(ATextType)) {
    R.Text1 = Lingua().TextNLUV(list, type->GetS(), QStringLiteral("xx"));
    return true;
  }
  const QString p = passed->GetS();
  // The result field can also hold the name of a test method. In a printout that method then gives
  // the caption in place of the exam type, while TextExamPassed, which knows only "-" and "nein"
  // as exceptions, prints the same entry as passed. A change to these codes concerns both methods.
  const bool byMethod = TmyStringHelper::isElementOf(p, {QStringLiteral("RT"), QStringLiteral("UT"),
                                                         QStringLiteral("MT"), QStringLiteral("PT")});
  const QString key = byMethod ? p : type->GetS();
  const QString suffix = type->GetS() == u"Makroskop. Untersuchg.*" ? QStringLiteral("*") : QString();
  R.Text1 = Lingua().TextNLUV(list, key, PrintLang1()) + suffix;
  const QString t2 = Lingua().TextNLUV(list, key, PrintLang2());
  // The asterisk is added only to an existing second text; otherwise a missing translation would
  // print as a lone "*".
  R.Text2 = t2.isEmpty() ? t2 : t2 + suffix;
  return true;
}

bool TextExamPassed(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  // On the screen the formatter declines before it clears R, so the text already there is kept.
  if (!IsQualiPrint(ATextType)) return false;
  R.Clear();
  const TValueData* v = ANode->AsValue();
  // "-" (not tested) and "nein" (failed) keep their own texts; every other
  // stored result reads as passed
  const QString stored = v ? v->GetS() : QString();
  const QString key = stored == u"-" || stored == u"nein" ? stored : QStringLiteral("ja");
  ListTexts(QStringLiteral("xlExamPassedLUV"), key, ATextType, R);
  return true;
}

// R must already hold the text of the test kind with its open place when this is called; the
// method only fills that place with the measured values. Kinds other than the two fracture and two
// macro codes are refused with R unchanged.
bool TextExamTypeOfTest(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  const TValueData* v = ANode->AsValue();
  if (!v) return false;
  const QString kind = v->GetS();
  const bool fracture = kind == u"vaExamA_fracture1" || kind == u"vaExamA_fracture2";
  const bool macro = kind == u"vaExamA_macro1" || kind == u"vaExamA_macro2";
  if (!fracture && !macro) return false;
  const TValueInfo* info = v->FindSubInfo();
  // A value without sub-information reads as if all attributes were empty, which leads to the
  // blank-form inserts below.
  auto attr = [info](const char16_t* AName) { return info ? info->GetValue(QString::fromUtf16(AName)) : QString(); };
  const QString sp = QStringLiteral(" ");
  // The insert in one language: the printout fills each language's text
  // with the template of that language.
  auto insert = [&](const QString& ALang) {
    if (fracture) {
      const QString tmpl = Lingua().TextN(QStringLiteral("xlT_ExamA_fractureValues"), ALang);
      const QString length = attr(u"Length");
      const QString percentage = attr(u"Percentage");
      // With nothing measured the template gets a line to write on. This insert stays on the line
      // of the caption, whereas measured values start on a new one.
      if (length.isEmpty() && percentage.isEmpty()) return FillTextPlaces(tmpl, {QStringLiteral("____")});
      // Length and percentage are put together with their units, so 12 and 5 give "12 mm / 5 %".
      const QString values = Joined({length, QStringLiteral("mm"), QStringLiteral("/"), percentage, QStringLiteral("%")}, sp);
      return kCRLF + FillTextPlaces(tmpl, {values});
    }
    const QString s1 = attr(u"FilletSize1");
    const QString s2 = attr(u"FilletSize2");
    const QString conType = attr(u"ConType");
    const QString conValue = attr(u"ConValue");
    if (s1.isEmpty() && s2.isEmpty() && conType.isEmpty() && conValue.isEmpty())
      return Lingua().TextN(QStringLiteral("xlT_ExamA_macroValuesEmpty"), ALang);
    // Only "Convex" selects the convex template. Every other content, an empty one included, takes
    // the concave one, so sizes entered without a contour type are printed with it.
    const QString tmpl = Lingua().TextN(conType == u"Convex" ? QStringLiteral("xlT_ExamA_macroValuesConvex")
                                                              : QStringLiteral("xlT_ExamA_macroValuesConcav"),
                                        ALang);
    // The first place takes the leg sizes, the second the contour value: 5, 5 and 1 give "5 x 5
    // mm" and "1 mm".
    return kCRLF + FillTextPlaces(tmpl, {Joined({s1, QStringLiteral("x"), s2, QStringLiteral("mm")}, sp),
                                          Joined({conValue, QStringLiteral("mm")}, sp)});
  };
  const bool print = IsQualiPrint(ATextType);
  R.Text1 = FillTextPlaces(R.Text1, {insert(print ? PrintLang1() : QStringLiteral("xx"))});
  // An empty Text2 means there is no second language text to fill, so it stays empty.
  if (!R.Text2.isEmpty()) R.Text2 = FillTextPlaces(R.Text2, {insert(print ? PrintLang2() : QStringLiteral("xx"))});
  return true;
}

bool TextExamRemark(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  const TValueData* v = ANode->AsValue();
  if (!v || v->GetS().isEmpty()) return false;
  if (!IsQualiPrint(ATextType)) {
    R.Text1 = SeeReferenceText(v->GetS(), QStringLiteral("xx"));
    return true;
  }
  R.Text1 = SeeReferenceText(v->GetS(), PrintLang1());
  const QString lang2 = PrintLang2();
  R.Text2 = lang2.isEmpty() || lang2 == u"none" ? QString() : SeeReferenceText(v->GetS(), lang2);
  // A remark that is no reference comes back from SeeReferenceText unchanged in both languages.
  // Without this comparison a bilingual printout would show it twice.
  if (R.Text2 == R.Text1) R.Text2.clear();
  return true;
}

// ------------------------------------------------------------ WPQR captions, norms and legends

bool TextWPQRTestNorm(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  const TValueData* v = ANode->AsValue();
  if (!v) return false;
  const QString norm = v->GetS();
  // Only these four norms have an entry of their own to be looked up; for any other value the
  // formatter declines.
  if (!TmyStringHelper::isElementOf(norm, {QStringLiteral("ISO 5817_B"), QStringLiteral("ISO 5817_C"),
                                           QStringLiteral("ISO 30042_B"), QStringLiteral("ISO 30042_C")}))
    return false;
  ListTexts(QStringLiteral("xlWPQR_TestNormLUV"), norm, ATextType, R);
  return true;
}

// Turns the kind of caption and the record's QType into a text id and looks that id up. A record
// of type "vaqFST" asked for "No" gives "xlT_FST_No"; types without a prefix use the WPQR ids,
// which differ for norms A and W.
bool TextWPQRQCaptions(const QString& AKind, const TBaseData* ANode, TMorvTextType ATextType, TMorvLangTexte& R) {
  const TValueData* qtype = TMorvDataUtils::FindValueAround(ANode, QStringLiteral("QType"));
  if (!qtype) return true;
  const QString type = qtype->GetS();
  const QString norm = ANode->GetWorldNorm();
  const QString prefix = type == u"vaqWPT"   ? QStringLiteral("xlT_WPT_")
                         : type == u"vaqFST" ? QStringLiteral("xlT_FST_")
                         : type == u"vaqFAI" ? QStringLiteral("xlT_FAI_")
                                             : QString();
  QString id;
  QString fallback;
  if (AKind == u"Title") {
    if (!prefix.isEmpty()) {
      id = prefix + QStringLiteral("Title");
    } else {
      // another kind of record names its own title
      const TValueData* own = ANode->AsValue();
      // The stored value serves as id and as fallback, so a title without a text entry is printed
      // as it was typed.
      id = fallback = own ? own->GetS() : QString();
    }
  } else if (AKind == u"Caption") {
    id = !prefix.isEmpty() ? prefix + QStringLiteral("Caption")
         : NormIsAW(ANode) ? QStringLiteral("xlT_WPQR_Caption_AWS")
                           : QStringLiteral("xlT_WPQR_Caption");
  } else if (AKind == u"No") {
    id = !prefix.isEmpty() ? prefix + QStringLiteral("No")
         : NormIsAW(ANode) ? QStringLiteral("xlT_WPQR_No_US")
                           : QStringLiteral("xlT_WPQR_No");
  } else if (AKind == u"Norm") {
    // The norm line depends on the world norm alone, not on the kind of record.
    if (norm == u"E") id = QStringLiteral("xlT_WPQR_Norm_ISO");
    else if (norm == u"A") id = QStringLiteral("xlT_ASMEIX");
    else if (norm == u"W") id = QStringLiteral("xlT_AWS");
  }
  // An unknown kind, a norm without a line of its own or an empty title ends here, with R
  // unchanged.
  if (id.isEmpty()) return true;
  auto text = [&](const QString& ALang) {
    const QString t = Lingua().TextW(id, norm, ALang);
    return t.isEmpty() ? fallback : t;
  };
  if (!IsQualiPrint(ATextType)) {
    R.Text1 = text(QStringLiteral("xx"));
  } else {
    R.Text1 = text(PrintLang1());
    R.Text2 = text(PrintLang2());
  }
  return true;
}

// Explains the codes used in the runs of one test, one line per code. Both print languages go into
// Text1, whatever the text type, and the lines are joined to what Text1 already holds.
bool TextWPQRTest_TT_Legend(const TBaseData* ANode, TMorvLangTexte& R, const QString& AKind, TMorvTextType ATextType) {
  Q_UNUSED(ATextType);
  QString valueName;
  QString list;
  QString testName;
  if (AKind == u"TT_Type") {
    valueName = QStringLiteral("QTTType");
    list = QStringLiteral("xlWPQR_TT_TypeLUV");
    testName = QStringLiteral("QTestTensile");
  } else if (AKind == u"TT_FractureLocation") {
    valueName = QStringLiteral("QTTFractureLocation");
    list = QStringLiteral("xl_WPQR_TT_FractureLocationLUV");
    testName = QStringLiteral("QTestTensile");
  } else if (AKind == u"IT_NotchLocation") {
    valueName = QStringLiteral("QITNotchLocation");
    list = QStringLiteral("xl_WPQR_IT_NotchLocationLUV");
    testName = QStringLiteral("QTestImpact");
  } else {
    return true;
  }
  // The node can lie anywhere below the test; the codes are gathered from all runs of that test,
  // not just from the run around the node.
  const TBaseData* test = TMorvDataUtils::GetParent(ANode, testName);
  if (!test) return true;
  QStringList values;
  QSet<QString> seen;
  for (const TBaseData* run : ItemsOf(test->GetData(QStringLiteral("QTestRunList")))) {
    const QString v = Stored(run, valueName);
    // Codes that differ only in case count as one. The list, not the set, carries the result, so
    // the order of the runs and the first spelling are kept: "A", "b", "a" gives lines for "A" and
    // "b".
    if (v.isEmpty() || seen.contains(LowerLocale(v))) continue;
    seen.insert(LowerLocale(v));
    values << v;
  }
  for (const QString& v : values) {
    QString t = Lingua().TextNLUV(list, v, PrintLang1());
    const QString t2 = Lingua().TextNLUV(list, v, PrintLang2());
    // The second language is added only when it differs, so equal texts do not appear as "x / x".
    if (t != t2) Join(t, t2, QStringLiteral(" / "));
    // A code without a text in either language gets no line, as "A = " would explain nothing.
    if (!t.isEmpty()) Join(R.Text1, v + QStringLiteral(" = ") + t, kCRLF);
  }
  return true;
}

// ------------------------------------------------------------ weld data record

bool TextWPQRWDRDataAGWTwoValues(const TBaseData* ANode, TMorvLangTexte& R, const QString& APrefix2,
                                 const QString& APrefix1, const QString& AValueName, TMorvTextType ATextType) {
  // Mind the parameter order: the prefix of the second base metal comes before that of the first,
  // although the text is built with GW1 in front.
  const TBaseData* parent = ANode->ParentData();
  if (!NormIsAW(ANode) || !parent) return false;
  QString text;
  auto add = [&](const char16_t* AGW, const QString& APrefix) {
    const TBaseData* gw = parent->GetData(QString::fromUtf16(AGW));
    if (!gw) return;
    const QString t = TMorvTexte::Texte(Val(gw, AValueName), ATextType, {}, QStringLiteral("Self")).Text1;
    // A base metal without a value is skipped with its prefix. Thicknesses 10 and 12 give "T1 = 10
    // / T2 = 12"; if only the second is filled, the text is "T2 = 12".
    if (!t.trimmed().isEmpty()) Join(text, APrefix + t, QStringLiteral(" / "));
  };
  add(u"GW1", APrefix1);
  add(u"GW2", APrefix2);
  // neither base metal holds the value: the record's own value is the text,
  // so a thickness typed into the record's head is never printed blank
  if (text.isEmpty()) return false;
  // Clearing waits until there is a text to put in its place; done earlier, it would wipe the
  // record's own value in the case above.
  R.Clear();
  R.Text1 = text;
  return true;
}

bool TextWPQRWDRDataAMatThickness(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  // The prefix for GW2 is passed first, as the callee expects; swapping the two would label each
  // thickness with the other metal's number.
  return TextWPQRWDRDataAGWTwoValues(ANode, R, QStringLiteral("T2 = "), QStringLiteral("T1 = "),
                                     QStringLiteral("MatThickness"), ATextType);
}

bool TextWPQRWDRDataAMatDiameter(const TBaseData* ANode, TMorvLangTexte& R, TMorvTextType ATextType) {
  return TextWPQRWDRDataAGWTwoValues(ANode, R, QStringLiteral("Ø2 = "), QStringLiteral("Ø1 = "),
                                     QStringLiteral("MatDiameter"), ATextType);
}

// ------------------------------------------------------------ name blocks

bool TextTestCenterA(const TBaseData* ANode, TMorvLangTexte& R) {
  R.Text1 = Joined({Stored(ANode, QStringLiteral("CompanyName")), Stored(ANode, QStringLiteral("PersonName"))}, kQualiComma);
  return true;
}

bool TextManufA(const TBaseData* ANode, TMorvLangTexte& R) { return TextTestCenterA(ANode, R); }

// Fills fields that lie below a test centre from the data of that centre. The XML name of the node
// selects the company alone or the block of company, person and address on separate lines; other
// names and nodes outside a test centre return true without writing a text.
bool TextTestCenterP(const TBaseData* ANode, TMorvLangTexte& R) {
  const TBaseData* centre = TMorvDataUtils::GetParent(ANode, QStringLiteral("TestCenterA"));
  if (!centre) return true;
  const QString name = ANode->GetXMLName();
  if (name == u"PCompany") {
    R.Text1 = Stored(centre, QStringLiteral("CompanyName"));
  } else if (name == u"PCompanyNameAddr") {
    R.Text1 = Joined({Stored(centre, QStringLiteral("CompanyName")), Stored(centre, QStringLiteral("PersonName")),
                      Stored(centre, QStringLiteral("Address"))},
                     QStringLiteral("\n"));
  }
  return true;
}

bool TextNameTitle(const TBaseData* ANode, TMorvLangTexte& R) {
  // Name and title are read from the parent of a value node, so a node that is no value is left
  // without a text.
  if (!ANode->isValue()) return true;
  const TBaseData* p = ANode->ParentData();
  R.Text1 = Joined({Stored(p, QStringLiteral("Name")), Stored(p, QStringLiteral("Title"))}, QStringLiteral(" \n"));
  return true;
}

}  // namespace morv::texte
