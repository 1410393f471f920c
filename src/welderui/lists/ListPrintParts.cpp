#include "welderui/lists/ListPrintParts.h"

#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv::welderlists {

TParagraph CellPar(TParagraph ACell) {
  for (TParagraph c = ACell.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && mwpIsBlock(c) && !mwpIsTable(c) && !mwpIsRow(c) && !mwpIsCell(c)) return c;
  return ACell.append_child("p");
}

void ReportPrintFailed(const QString& AWhy) {
  QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_WPSPrintFailed"));
  if (text.isEmpty()) text = QStringLiteral("The printout could not be made: %s");
  MorvMsgDlg(ReplacePlaceholders(text, {AWhy}), mtError, {mbOK});
}

void ReportNothingToPrint() {
  QString text = Lingua().Text(QStringLiteral("Common"), QStringLiteral("wlNothingToPrint"));
  if (text.isEmpty()) text = QStringLiteral("No welder in the list has a qualification for this printout.");
  MorvMsgDlg(text, mtInformation, {mbOK});
}

}  // namespace morv::welderlists
