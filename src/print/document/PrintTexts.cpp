/*
 * Turns captions and values into XHTML fragments for merge fields. TPrintTextMan fetches the texts
 * from the matrix utilities or the language table, and MakeText puts them together: the encoded
 * first text with its style, then the second language, then the unit. The functions keep no state
 * of their own between calls.
 */
#include "print/document/PrintTexts.h"

#include "data/catalogue/MatrixUtils.h"
#include "lang/Lingua.h"

namespace morv {

QString HTMLEncode(const QString& AText) {
  QString out;
  out.reserve(AText.size() + AText.size() / 4);
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    switch (c.unicode()) {
      case '"': out += QLatin1String("&quot;"); continue;
      case '&': out += QLatin1String("&amp;"); continue;
      case '<': out += QLatin1String("&lt;"); continue;
      case '>': out += QLatin1String("&gt;"); continue;
      default: break;
    }
    // Characters up to U+00FF pass through as they are, while the euro sign, U+20AC, becomes the
    // decimal reference 8364.
    if (c.unicode() <= 255) {
      out += c;
      continue;
    }
    // one reference per code point: a surrogate pair is one character
    char32_t code = c.unicode();
    // U+1F600 arrives as the pair D83D DE00 and leaves as the single reference 128512; the extra
    // step of i keeps the low half from being written again.
    if (c.isHighSurrogate() && i + 1 < AText.size() && AText.at(i + 1).isLowSurrogate()) {
      code = QChar::surrogateToUcs4(c, AText.at(i + 1));
      ++i;
    }
    out += QLatin1String("&#") + QString::number(static_cast<quint32>(code)) + QLatin1Char(';');
  }
  return out;
}

QString TPrintTextUtils::MakeText(const TMorvLangTexte& ATexte, TMakeTextOptions AOptions, int AFontSize) {
  const QString& t1 = ATexte.Text1;
  const QString& t2 = ATexte.Text2;
  // A second text equal to the first is dropped, so a number or name that reads the same in both
  // languages prints once.
  const bool twoLanguages = !t2.isEmpty() && t2 != t1;
  // Encoding has to come before the line breaks are put in, otherwise the break tags would
  // themselves be encoded and print as text.
  QString result = HTMLEncode(t1).replace(QLatin1Char('\n'), QLatin1String("<br/>"));
  QStringList style;
  if (AOptions & toBold) style << QStringLiteral("font-weight:bold");
  if (AOptions & toItalic) style << QStringLiteral("font-style:italic");
  if (AOptions & toUpper) style << QStringLiteral("text-transform:uppercase");
  if (!style.isEmpty())
    result = QLatin1String("<span style=\"") + style.join(QLatin1String("; ")) + QLatin1String("\">") + result +
             QLatin1String("</span>");
  if (twoLanguages) {
    const QString separator = (AOptions & toLangNewLine) ? QStringLiteral("<br/>") : QStringLiteral(" / ");
    QString style2 = QStringLiteral("font-style:italic");
    // Integer division: 12 points give 12 - 2 = 10, 10 points give 10 - 1 = 9, and sizes below 6
    // stay unchanged.
    if (AFontSize != 0)
      style2 += QLatin1String("; font-size:") + QString::number(AFontSize - AFontSize / 6) + QLatin1String("pt");
    result += separator + QLatin1String("<span style=\"") + style2 + QLatin1String("\">") +
              HTMLEncode(t2).replace(QLatin1Char('\n'), QLatin1String("<br/>")) + QLatin1String("</span>");
  }
  // The unit is added once after both languages and outside their spans, so bold, italic and upper
  // case do not reach it.
  if ((AOptions & toEinhet) && !ATexte.Einheit.isEmpty()) {
    const QString unit = PrintUnit(ATexte.Einheit);
    // the unit is encoded like every other text: the result must stay well-formed XHTML
    result += QLatin1String("<br/>[") + HTMLEncode(unit) + QLatin1Char(']');
  }
  return result;
}

QString TPrintTextUtils::PrintUnit(const QString& AUnit) {
  return AUnit == QLatin1String("ws_cm/min") ? QStringLiteral("cm/min") : AUnit;
}

bool TPrintTextMan::GetValueTextFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                               TMorvLangTexte& ATexte, const TPrintTextInfo& AInfo) {
  ATexte = TMorvLangTexte();
  return TMatrixUtils::GetValueTextFromPrintField(AParentData, APrintField, AInfo.DisableSign, ATexte,
                                                  AInfo.ValueOnly);
}

TMorvLangTexte TPrintTextMan::GetCaptionFromPrintField(const QString& APrintField, const QString& AWorldNorm,
                                                       TMatrixItem* AMaItem, const TBaseData* AData,
                                                       const QString& ATextVariante) {
  return TMatrixUtils::GetCaptionFromPrintField(APrintField, AWorldNorm, AMaItem, AData, ATextVariante);
}

TMorvLangTexte TPrintTextMan::Caption(const QString& ASection, const QString& ATextID, const QString& AWorldNorm) {
  return Lingua().PrintCaptionTexte(ASection, ATextID, {}, AWorldNorm);
}

QString TPrintTextMan::ValueHtml(const TBaseData* AParentData, const QString& APrintField, TMakeTextOptions AOptions,
                                 int AFontSize, const TPrintTextInfo& AInfo) {
  TMorvLangTexte texte;
  // A print field without a node gives an empty string, not an empty span or bracket.
  if (!GetValueTextFromPrintField(AParentData, APrintField, texte, AInfo)) return {};
  return TPrintTextUtils::MakeText(texte, AOptions, AFontSize);
}

QString TPrintTextMan::CaptionHtml(const QString& ASection, const QString& ATextID, TMakeTextOptions AOptions,
                                   int AFontSize) {
  return TPrintTextUtils::MakeText(Caption(ASection, ATextID), AOptions, AFontSize);
}

}  // namespace morv
