/*
 * Turns what the cost window shows into a paged printout. CostPrintContent reads captions and cell
 * texts from the editing tree and from three views of the results tree into plain tables; the
 * preview takes them through SetContent and writes them as markup into its template. The content
 * must be set before the preview prepares its pages, as the header fields and the body are filled
 * from it. A row's depth travels between the two steps as leading tabs in its caption, which
 * PrepareBody turns into an indent.
 */
#include "costui/CostPrint.h"

#include <QFileInfo>
#include <QRadioButton>
#include <algorithm>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostCalcTree.h"
#include "framework/DateUtils.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/Paginator.h"
#include "views/AppData.h"

namespace morv {

namespace {

const QString kCostTemplate = QStringLiteral("COSTPRINT");
const QString kCostFile = QStringLiteral("CostPrint.html");
const QString kCostPage = QStringLiteral("PrintCostCalc");
const QString kCostWindow = QStringLiteral("PrtCostCalc");
// calculations side by side in one table; more go into the next table
constexpr int kCalcsPerTable = 4;

QString CpText(const char* ASection, const char* AId, const QString& AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? AFallback : t;
}

QString CpTitle() { return CpText("New", "xlMainCostCalc", QStringLiteral("Cost calculation")); }

// An empty text adds no node. The UTF-8 buffer is a temporary, which is enough because pugixml's
// set_value copies the string.
void CpAddText(TParagraph APar, const QString& AText) {
  if (!AText.isEmpty()) APar.append_child(pugi::node_pcdata).set_value(AText.toUtf8().constData());
}

// A cell of AWidth percent with AText, bold for a heading.
void CpAddCell(TParagraph ARow, const QString& AText, int AWidth, bool ABold, int AIndent = 0) {
  TParagraph td = ARow.append_child("td");
  SetAttrS(td, "width", QString::number(AWidth) + u'%');
  TParagraph p = td.append_child("p");
  QString style;
  if (ABold) style += QStringLiteral("font-weight: bold;");
  if (AIndent > 0) style += QStringLiteral("margin-left: %1px;").arg(AIndent * 8);
  if (!style.isEmpty()) SetAttrS(p, "style", style);
  CpAddText(p, AText);
}

// The table of a part of the calculations: columns AFirst to ALast of
// ATable (the caption column always).
TParagraph CpAddTable(TParagraph AParent, TParagraph AAfter, const TCostPrintTable& ATable, int AFirst, int ALast,
                    const std::vector<int>& AIndent) {
  // Title, table and spacer are each inserted after the one before, starting at AAfter, and the
  // spacer is returned. The caller passes it as the next AAfter, which keeps the tables in order.
  TParagraph title = AParent.insert_child_after("p", AAfter);
  SetAttrS(title, "class", QStringLiteral("section"));
  SetAttrS(title, "wp-keepnext", QStringLiteral("1"));
  CpAddText(title, ATable.Title);
  TParagraph table = AParent.insert_child_after("table", title);
  SetAttrS(table, "class", QStringLiteral("grid"));
  SetAttrS(table, "width", QStringLiteral("100%"));
  // Both bounds count from 1, as column 0 holds the captions. ALast may be AFirst - 1 for a table
  // without calculations; values is then 0 and the division below is skipped.
  const int values = ALast - AFirst + 1;
  const int captionWidth = values > 2 ? 34 : 46;
  // Whole percents: one calculation gets 100 - 46 = 54, four get (100 - 34) / 4 = 16 each, which
  // leaves 2 percent unassigned.
  const int valueWidth = values > 0 ? (100 - captionWidth) / values : 0;
  TParagraph head = table.append_child("tr");
  SetAttrS(head, "wp-headrow", QStringLiteral("1"));
  SetAttrS(head, "bgcolor", QStringLiteral("#E8EEF5"));
  CpAddCell(head, ATable.Head.value(0), captionWidth, true);
  for (int c = AFirst; c <= ALast; ++c) CpAddCell(head, ATable.Head.value(c), valueWidth, true);
  for (size_t r = 0; r < ATable.Rows.size(); ++r) {
    const QStringList& cells = ATable.Rows[r];
    // Heading and AIndent may be shorter than Rows; a row beyond their end is a plain one without
    // indent. value() likewise gives an empty text for a column the row doesn't have.
    const bool heading = r < ATable.Heading.size() && ATable.Heading[r];
    TParagraph row = table.append_child("tr");
    SetAttrS(row, "wp-nobreak", QStringLiteral("1"));
    if (heading) SetAttrS(row, "bgcolor", QStringLiteral("#F2F2F2"));
    CpAddCell(row, cells.value(0), captionWidth, heading, r < AIndent.size() ? AIndent[r] : 0);
    for (int c = AFirst; c <= ALast; ++c) CpAddCell(row, cells.value(c), valueWidth, heading);
  }
  TParagraph gap = AParent.insert_child_after("p", table);
  SetAttrS(gap, "class", QStringLiteral("spacer"));
  return gap;
}

// A radio button's text without its accelerator mark.
QString CpPlain(const QRadioButton* AButton) {
  QString t = AButton ? AButton->text() : QString();
  t.remove(u'&');
  return t;
}

}  // namespace

TCostPrintContent CostPrintContent(TffCostCalcMain& AWindow) {
  TCostPrintContent content;
  content.Title = CpTitle();
  content.FileName = AWindow.CostData() ? QFileInfo(AWindow.CostData()->FileName()).fileName() : QString();

  // the inputs as the editing tree shows them
  TffCoastCalcTree* calc = AWindow.foCalcTree;
  TCostPrintTable inputs;
  inputs.Title = CpText("CostCalc", "ccCalc", QStringLiteral("Calculation"));
  const int columns = calc->Tree->Header()->Count();
  for (int c = 0; c < columns; ++c) inputs.Head << calc->Tree->Header()->Column(c)->Text();
  for (PVirtualNode n = calc->Tree->GetFirst(); n; n = calc->Tree->GetNext(n)) {
    if (calc->Tree->IsFiltered(n) || !calc->Tree->IsVisible(n)) continue;
    QStringList cells;
    // the level of the row as leading blanks; the printout indents by them
    cells << QString(calc->Tree->GetNodeLevel(n), u'\t') + calc->GetCellText(n, 0, false, false);
    for (int c = 1; c < columns; ++c) cells << calc->GetCellText(n, c, false, false);
    inputs.Rows.push_back(cells);
    // A row with children is a group, printed bold on a shaded ground by CpAddTable. Rows and
    // Heading are filled in step, since they are matched by index.
    inputs.Heading.push_back(calc->Tree->ChildCount(n) > 0);
  }
  content.Tables.push_back(std::move(inputs));

  // the results of the three views
  TffCCResults* results = AWindow.foResultTree;
  const int was = results->ViewType();
  const int resultColumns = results->Tree->Header()->Count();
  const std::pair<int, const QRadioButton*> views[] = {
      {cvPerMetre, results->rbM}, {cvPerHour, results->rbH}, {cvPerSeam, results->rbN}};
  for (const auto& [view, button] : views) {
    // Headings and cells are read while the matching view is set, so the tree itself is switched
    // for each table and put back to the former view after the loop.
    results->SetViewType(view);
    TCostPrintTable table;
    table.Title = CpText("CostCalc", "ccResult", QStringLiteral("Results")) + QStringLiteral(" - ") + CpPlain(button);
    // The captions have no heading, but the empty entry must be there: PrepareBody takes the
    // number of calculations as the size of Head less 1.
    table.Head << QString();
    for (int c = 1; c < resultColumns; ++c) table.Head << results->Tree->Header()->Column(c)->Text();
    for (int row = 0; row < results->RowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < resultColumns; ++c) cells << results->CellText(row, c);
      table.Rows.push_back(cells);
      table.Heading.push_back(results->Row(row).Color.isValid());
    }
    content.Tables.push_back(std::move(table));
  }
  results->SetViewType(was);
  return content;
}

TffCostPrint::TffCostPrint(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffCostPrint"));
  // Names and pagination are set before InitLang runs. As the call stands in the constructor, it
  // reaches this class's InitLang even if a derived class overrides it.
  XS_Names = {kCostWindow, kCostPage, kCostTemplate, kCostFile};
  FPagination = true;
  InitLang();
}

TffCostPrint::~TffCostPrint() = default;

void TffCostPrint::SetContent(TCostPrintContent AContent) { FContent = std::move(AContent); }

void TffCostPrint::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(CpText("Actions", "acPrint", QStringLiteral("Print")) + QStringLiteral(" - ") + CpTitle());
}

void TffCostPrint::SettingsLoadPageDefaults() {
  // A4 portrait
  WPR().PageSetup.PaperTwips = QSizeF(11906, 16838);
  // A twip is 1/1440 inch, so 1134 is about 2 cm, and the 11906 by 16838 above are 21 by 29.7 cm.
  WPR().PageSetup.MarginTwips = QMarginsF(1134, 1134, 1134, 1134);
  WPR().PageSetup.Landscape = false;
}

void TffCostPrint::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffCostPrint::LoadHeader() {
  TffPrintBase::LoadHeader();
  // the template's "pagehead" block is the running header
  MovePageHeadToHeader(WPR(), kCostTemplate);
}

void TffCostPrint::LoadFooter() {
  WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QStringLiteral("resFooter.html")),
                 QStringLiteral("resFooter"));
}

void TffCostPrint::MergeHeaderField(const QString& AFieldName, TMergeInsertContents& AContents) {
  const QString name = AFieldName.toLower();
  // Set before the first return, so it also holds for a field that no branch below knows; such a
  // field gets no text here.
  AContents.Options |= mmDeleteThisField;
  if (MergeListHeaderField(AFieldName, AContents)) return;
  if (name == u"datatitle") {
    AContents.Text = FContent.Title;
  } else if (name == u"datafile") {
    AContents.Text = FContent.FileName;
  }
}

void TffCostPrint::PrepareHeader() {
  TffPrintBase::PrepareHeader();
  MergeText(
      WPR(), QStringLiteral("*"),
      [this](const QString& AName, TMergeInsertContents& AContents) { MergeHeaderField(AName, AContents); },
      WPR().Header());
}

void TffCostPrint::PrepareBody() {
  TffPrintBase::PrepareBody();
  TPrintDoc& doc = WPR();
  const TParagraph anchor = FindBookmark(doc, QStringLiteral("CostData"), false);
  if (!anchor) return;
  TParagraph at = anchor.parent();
  // The parent must be taken while the bookmark is still in the document; the tables are then
  // inserted after that parent, as its siblings.
  DeleteBookmark(anchor);
  if (!at || !at.parent()) return;
  TParagraph parent = at.parent();
  for (const TCostPrintTable& table : FContent.Tables) {
    // the level of each row from its leading tabs
    TCostPrintTable shown = table;
    std::vector<int> indent;
    for (QStringList& row : shown.Rows) {
      int level = 0;
      while (!row.isEmpty() && level < row.first().size() && row.first().at(level) == u'\t') ++level;
      if (!row.isEmpty()) row.first() = row.first().mid(level);
      // One entry is added per row, empty rows included, as CpAddTable finds the indent by the
      // row's index. A caption of two tabs and "Gas" gives level 2 and the text "Gas".
      indent.push_back(level);
    }
    const int calcs = std::max<int>(int(shown.Head.size()) - 1, 0);
    if (calcs == 0) {
      at = CpAddTable(parent, at, shown, 1, 0, indent);
      continue;
    }
    // Six calculations make two tables, columns 1 to 4 and 5 to 6; min() cuts the end of the
    // second from 8 to 6. Each table repeats the captions.
    for (int first = 1; first <= calcs; first += kCalcsPerTable)
      at = CpAddTable(parent, at, shown, first, std::min(first + kCalcsPerTable - 1, calcs), indent);
  }
}

}  // namespace morv
