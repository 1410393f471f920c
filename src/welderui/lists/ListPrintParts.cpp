#include "welderui/lists/ListPrintParts.h"

#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv::welderlists {

void MovePageHeadToHeader(TPrintDoc& ADoc, const QString& ASource) {
  TParagraph head;
  for (TParagraph c = ADoc.Body().first_child(); c && !head; c = c.next_sibling())
    if (c.type() == pugi::node_element && AttrS(c, "class").split(u' ').contains(QStringLiteral("pagehead"))) head = c;
  if (!head) return;
  ADoc.LoadPart(TPrintPart::Header, QByteArrayLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>"),
                ASource);
  TParagraph header = ADoc.Header();
  for (TParagraph c = head.first_child(); c; c = c.next_sibling()) header.append_copy(c);
  ADoc.Body().remove_child(head);
}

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

}  // namespace morv::welderlists
