#pragma once
// Printed text: the XHTML form of a caption or value in one or two print
// languages, and the print texts of data values and print fields.
//
// A printout shows a caption or value in print language 1 and, when a
// second print language is chosen and its text differs, the second text
// after " / " (or on a new line) in italic and a little smaller. The results
// are XHTML fragments that a merge field takes (SetFieldHtml).

#include <QString>

#include "data/catalogue/LangTexte.h"

namespace morv {

class TBaseData;
class TMatrixItem;

// The text with the XML specials as entities (", &, <, >) and every
// character beyond U+00FF as one decimal reference per code point.
QString HTMLEncode(const QString& AText);

enum TMakeTextOption : unsigned {
  toLangNewLine = 1,  // the second language starts on a new line instead of after " / "
  toBold = 2,         // the first-language text in bold
  toItalic = 4,       // the first-language text in italic
  toUpper = 8,        // the first-language text in upper case
  toEinhet = 16,      // the unit in brackets on a new line
};
using TMakeTextOptions = unsigned;

class TPrintTextUtils {
 public:
  // The XHTML of a caption or value in one or two languages (see above);
  // AFontSize (points, 0: none) sets the second language's size to
  // AFontSize - AFontSize div 6.
  static QString MakeText(const TMorvLangTexte& ATexte, TMakeTextOptions AOptions, int AFontSize);
  // A unit as a printout writes it: the travel speed's "ws_cm/min" is "cm/min".
  static QString PrintUnit(const QString& AUnit);
};

// How a value prints.
struct TPrintTextInfo {
  QString DisableSign = QStringLiteral("\u2666");  // printed for a disabled value
  bool ValueOnly = false;                           // without its unit
};

class TPrintTextMan {
 public:
  // The print texts of the value a print field names below AParentData, in
  // both print languages; a disabled value gives the disable sign as Text1.
  // False, with empty texts, when the print field has no node.
  static bool GetValueTextFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                         TMorvLangTexte& ATexte, const TPrintTextInfo& AInfo = {});
  // The print caption of a print field in both print languages.
  static TMorvLangTexte GetCaptionFromPrintField(const QString& APrintField, const QString& AWorldNorm,
                                                 TMatrixItem* AMaItem, const TBaseData* AData,
                                                 const QString& ATextVariante = QString());
  // A caption of the language table in both print languages.
  static TMorvLangTexte Caption(const QString& ASection, const QString& ATextID, const QString& AWorldNorm = {});
  // The XHTML of a print field's value or caption (MakeText).
  static QString ValueHtml(const TBaseData* AParentData, const QString& APrintField, TMakeTextOptions AOptions = 0,
                           int AFontSize = 0, const TPrintTextInfo& AInfo = {});
  static QString CaptionHtml(const QString& ASection, const QString& ATextID, TMakeTextOptions AOptions = 0,
                             int AFontSize = 0);
};

}  // namespace morv
