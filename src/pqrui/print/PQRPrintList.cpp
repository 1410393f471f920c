#include "pqrui/print/PQRPrintList.h"

#include <QDate>
#include <QLocale>

#include "framework/DateUtils.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDataUtils.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/PQRUiTexts_p.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/Paginator.h"
#include "views/AppData.h"

namespace morv {

using pqrui::PqrText;
using pqrui::PqrTextN;

namespace {

const QString kPqrListTemplate = QStringLiteral("PQRLIST");
const QString kPqrListFile = QStringLiteral("PQRList.html");
const QString kPqrListPage = QStringLiteral("PrintWPQRList");
const QString kPqrListWindow = QStringLiteral("PrtWPQRList");
constexpr double kPqrLightMM = 3.0;
// The first column is printed wider by the light and the no-break space
// after it (about 40 twips at the list's 7 pt), so that the chosen width is
// left to the text: a light never stands alone on a line above its number.
constexpr int kPqrLightGapTw = 40;
// The cell padding of the list ("td { padding: 2px }" of the print styles).
constexpr int kPqrCellPadTw = 30;
int PqrLightReserveTw() { return mm2tw(kPqrLightMM) + kPqrLightGapTw; }

TParagraph PqrCell(TParagraph ARow, int AWidthTw) {
  TParagraph td = ARow.append_child("td");
  SetWPAttr(td, WPAT_COLWIDTH, AWidthTw);
  return td;
}

}  // namespace

TffPQRPrintList::TffPQRPrintList(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffPQRPrintList"));
  XS_Names = {kPqrListWindow, kPqrListPage, kPqrListTemplate, kPqrListFile};
  FPagination = true;
  InitLang();
}

TffPQRPrintList::~TffPQRPrintList() = default;

void TffPQRPrintList::SetRows(const std::vector<TPQRScope*>& ARows) {
  FRows.clear();
  for (TPQRScope* s : ARows) FRows.emplace_back(s);
}

void TffPQRPrintList::Preview(bool) { Prepare(); }

void TffPQRPrintList::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(PqrText("Actions", "acPrint", QStringLiteral("Print")) + QStringLiteral(" - ") +
                 PqrTextN("xlPQRs", QStringLiteral("PQR list")));
}

void TffPQRPrintList::SettingsLoadPageDefaults() {
  // A4 landscape
  WPR().PageSetup.PaperTwips = QSizeF(16838, 11906);
  WPR().PageSetup.MarginTwips = QMarginsF(1134, 1417, 1417, 1417);
  WPR().PageSetup.Landscape = true;
}

void TffPQRPrintList::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffPQRPrintList::LoadBody() {
  TffPrintBase::LoadBody();
}

void TffPQRPrintList::LoadHeader() {
  TffPrintBase::LoadHeader();
  // the template's "pagehead" block is the running header
  MovePageHeadToHeader(WPR(), kPqrListTemplate);
}

void TffPQRPrintList::LoadFooter() {
  WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QStringLiteral("resFooter.html")),
                 QStringLiteral("resFooter"));
}

void TffPQRPrintList::MergeHeaderField(const QString& AFieldName, TMergeInsertContents& AContents) {
  const QString name = AFieldName.toLower();
  AContents.Options |= mmDeleteThisField;
  if (MergeListHeaderField(AFieldName, AContents)) return;
  if (name == u"datawpqr") {
    AContents.Text = PqrTextN("xlPQRs", QStringLiteral("PQR list"));
  }
}

void TffPQRPrintList::PrepareHeader() {
  TffPrintBase::PrepareHeader();
  MergeText(
      WPR(), QStringLiteral("*"),
      [this](const QString& AName, TMergeInsertContents& AContents) { MergeHeaderField(AName, AContents); },
      WPR().Header());
}

void TffPQRPrintList::PrepareBody() {
  TffPrintBase::PrepareBody();
  FColumnWidths.clear();
  TPrintDoc& doc = WPR();
  const TParagraph anchor = FindBookmark(doc, QStringLiteral("PQRData"), false);
  if (!anchor) return;
  TParagraph table = ParentTable(anchor);
  DeleteBookmark(anchor);
  if (!table) return;
  const TParagraphs rows = TableRows(table);
  if (rows.empty()) return;
  const TParagraph header = rows.front();

  // the printed fields into the header row
  std::vector<const TMorvField*> fields;
  if (TPQRFieldDescriber* captions = PQRCaptions()) {
    const int config = captions->ActPrintConfig();
    for (int i = 0; i < captions->Count(); ++i) {
      const TMorvField* f = captions->Items(i);
      const TMorvFieldPrintConfig& p = f->Print[size_t(config)];
      if (!p.Print) continue;
      const int width = mm2tw(p.GetWidth());
      TParagraph cell = fields.empty() ? RowCells(header).front() : PqrCell(header, width);
      SetWPAttr(cell, WPAT_COLWIDTH, width);
      SetAttrS(cell, "style", QStringLiteral("font-weight: bold;"));
      SetParText(cell, p.GetCaption());
      fields.push_back(f);
      FColumnWidths.push_back(width);
    }
  }
  int total = 0;
  for (int w : FColumnWidths) total += w;
  if (!fields.empty()) {
    TParagraph first = RowCells(header).front();
    SetWPAttr(first, WPAT_COLWIDTH, FColumnWidths.front() + PqrLightReserveTw());
    SetWPAttr(first, WPAT_PaddingLeft, kPqrCellPadTw + PqrLightReserveTw());  // over the numbers
    total += PqrLightReserveTw();
  }
  if (total > 0) SetWPAttr(table, WPAT_COLWIDTH, total);

  // a row per shown row of the list, its cells as the header row's
  const TParagraphs headCells = RowCells(header);
  for (const TWeak<TBaseData>& weak : FRows) {
    const auto* scope = dynamic_cast<const TPQRScope*>(weak.get());
    if (!scope) continue;
    TParagraph row = table.append_child("tr");
    SetAttrS(row, "wp-nobreak", QStringLiteral("1"));
    for (size_t c = 0; c < headCells.size(); ++c) {
      int width = 0;
      TParagraph cell = row.append_child("td");
      if (ReadWPAttr(headCells[c], WPAT_COLWIDTH, width)) SetWPAttr(cell, WPAT_COLWIDTH, width);
      TParagraph par = cell.append_child("p");
      if (c == 0) {
        // the light stands inline at the start of the first cell; a row
        // without one indents its text by the light's room, so the numbers
        // stand one under the other
        const int image = GetWarningImage(scope);
        const QByteArray png = image != 4 ? PQRPrintImagePng(image) : QByteArray();
        if (!png.isEmpty()) {
          const QSize size(mm2tw(kPqrLightMM), mm2tw(kPqrLightMM));
          TPrintImageUtils::InsertPicture(doc, par, png, size);
          par.append_child(pugi::node_pcdata).set_value("\u00a0");  // the text stays beside its light
        } else {
          SetWPAttr(cell, WPAT_PaddingLeft, kPqrCellPadTw + PqrLightReserveTw());
        }
      }
      if (c < fields.size()) {
        const QString text = PQRCellText(scope, fields[c]->DataName);
        if (!text.isEmpty()) par.append_child(pugi::node_pcdata).set_value(text.toUtf8().constData());
      }
    }
  }
}

}  // namespace morv
