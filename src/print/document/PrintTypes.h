#pragma once
// Print destinations, the merge context of the WPS printouts, and the footer
// of printouts: the product note table every printout ends its pages with and
// the footer data of a weld data record.

#include <QChar>
#include <QDate>
#include <QString>

#include "print/PrintDest.h"
#include "print/document/PrintDoc.h"

namespace morv {

class TBaseData;

// The current merge context of a WPS printout.
struct TCurrentPrintInfo {
  QString CaptionRegister;
  QString CaptionID;
  TBaseData* Data = nullptr;  // not owned
  bool PrintSpace = false;
  QString DisabledSign;

  void ClearData();
  void SetData(const QString& ACaptionRegister, const QString& ACaptionID, TBaseData* AData);
  void SetData2(const QString& ADisabledSign, TBaseData* AData);
};

// The product note ("prMorv" of section "Print" in the language ALangID, "xx"
// the program's language, the program's major version filled in).
QString MorvNote(const QString& ALangID = QStringLiteral("xx"));
// A fixed text of section "Print" ("prPage", "prPageOf", "prMorv") as a
// printout shows it: in the first print language and, where a second one is
// chosen, " / " and in that ("Page / Seite"), so that a two-language
// printout says every fixed text in both.
QString PrintFixedText(const QString& ATextID);


// Appends the footer note table after APar: an optional first row holding
// AText across the page, then the product note (in the language ALangID) on
// the left and AInfo on the right, both under a thin top rule. Returns the
// table.
TParagraph WriteFooterMorvNote(TParagraph APar, const QString& AText, const QString& AInfo,
                               const QString& ALangID = QStringLiteral("xx"));

class TPrintHeaderFooter {
 public:
  // The text of a weld data record's footer for values that are no welding
  // variable of the process.
  static QString NotAVariableText();
  // Sets Text1, Text2 (the setting "Footer" of "PrintWPS") and MorvNote of the
  // record's child "FooterData"; nothing without it.
  static void FillFooterDataForWDR(TBaseData* AWDR);
};

}  // namespace morv
