/*
 * Supplies the fixed texts and footers of printouts and the small record that tells a merge which
 * caption and data it is working on. The product note goes through MorvNote for each language,
 * PrintFixedText joins the languages, and the footer table and the footer data of a weld data
 * record draw on these. The print languages come from the global Lingua object, so they have to be
 * set before a text is asked for.
 */
#include "print/document/PrintTypes.h"

#include <QLocale>
#include <QRegularExpression>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"

namespace morv {

void TCurrentPrintInfo::ClearData() {
  CaptionRegister.clear();
  CaptionID.clear();
  DisabledSign.clear();
  PrintSpace = false;
  Data = nullptr;
}

// Leaves PrintSpace and DisabledSign as they were; call ClearData first when they must not carry
// over from an earlier use.
void TCurrentPrintInfo::SetData(const QString& ACaptionRegister, const QString& ACaptionID, TBaseData* AData) {
  CaptionRegister = ACaptionRegister;
  CaptionID = ACaptionID;
  Data = AData;
}

// Unlike SetData this starts from a cleared record, so the caption keys are empty and PrintSpace
// is off afterwards.
void TCurrentPrintInfo::SetData2(const QString& ADisabledSign, TBaseData* AData) {
  ClearData();
  DisabledSign = ADisabledSign;
  Data = AData;
}

QString MorvNote(const QString& ALangID) {
  return FillTextPlaces(Lingua().Text(QStringLiteral("Print"), QStringLiteral("prMorv"), ALangID),
                        {ProgramMajorVersion()});
}

QString PrintFixedText(const QString& ATextID) {
  const auto text = [&ATextID](const QString& ALang) {
    // The product note needs the version filled in, which the plain table lookup does not do.
    return ATextID == QLatin1String("prMorv") ? MorvNote(ALang) : Lingua().Text(QStringLiteral("Print"), ATextID, ALang);
  };
  const QString lang1 = Lingua().GetPrintLangID1();
  const QString lang2 = Lingua().GetPrintLangID2();
  const QString first = text(lang1);
  // "xx": a printout of one language (a list) whatever second language is set
  if (lang2.isEmpty() || lang2 == QLatin1String("none") || lang2 == QLatin1String("xx") || lang2 == lang1) return first;
  const QString second = text(lang2);
  return second.isEmpty() || second == first ? first : first + QStringLiteral(" / ") + second;
}

TParagraph WriteFooterMorvNote(TParagraph APar, const QString& AText, const QString& AInfo, const QString& ALangID) {
  // The table is inserted as a sibling, so a paragraph without a parent has no place for it and
  // the result is an empty node.
  if (!APar || !APar.parent()) return {};
  TParagraph table = APar.parent().insert_child_after("table", APar);
  SetAttrS(table, "class", QStringLiteral("footernote"));
  SetWPAttr(table, WPAT_BoxWidth_PC, 10000);
  if (!AText.isEmpty()) {
    TParagraph cell = table.append_child("tr").append_child("td");
    SetAttrS(cell, "class", QStringLiteral("footer"));
    // across both columns of the row below, which would otherwise get no width
    SetAttrS(cell, "colspan", QStringLiteral("2"));
    SetWPAttr(cell, WPAT_COLWIDTH_PC, 10000);
    SetParText(cell, AText);
  }
  TParagraph row = table.append_child("tr");
  for (int i = 0; i < 2; ++i) {
    TParagraph cell = row.append_child("td");
    SetAttrS(cell, "class", QStringLiteral("footer"));
    // Two halves of 5000 fill the table's 10000.
    SetWPAttr(cell, WPAT_COLWIDTH_PC, 5000);
    SetWPAttr(cell, WPAT_BorderFlags, WPBRD_TOP);
    SetWPAttr(cell, WPAT_BorderWidth, 15);
    if (i == 0) {
      // in both print languages where the printout speaks both
      SetParText(cell, ALangID == Lingua().GetPrintLangID1() ? PrintFixedText(QStringLiteral("prMorv")) : MorvNote(ALangID));
    } else {
      SetWPAttr(cell, WPAT_Alignment, 2);
      SetParText(cell, AInfo);
    }
  }
  return table;
}

QString TPrintHeaderFooter::NotAVariableText() {
  return QStringLiteral("\u2666 - not a welding variable for this process");
}

void TPrintHeaderFooter::FillFooterDataForWDR(TBaseData* AWDR) {
  TBaseData* footer = AWDR ? AWDR->GetData(QStringLiteral("FooterData")) : nullptr;
  if (!footer) return;
  auto set = [footer](const char* AName, const QString& AValue) {
    // Names the record's footer lacks are skipped; the others still get their value.
    if (TValueData* v = footer->ValueD(QString::fromLatin1(AName))) v->SetValue(AValue);
  };
  set("Text1", NotAVariableText());
  QString text2;
  if (XSetter) text2 = XSetter->N(QStringLiteral("PrintWPS"))->Value(QStringLiteral("Footer"), QString())->S();
  set("Text2", text2);
  set("MorvNote", MorvNote());
}

}  // namespace morv
