#include "welderui/lists/ToDoPrint.h"

#include <exception>
#include <memory>

#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "framework/DateUtils.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"
#include "print/document/MergeFields.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/Paginator.h"
#include "welderui/lists/ListPrintParts.h"
#include "welderui/lists/WelderToDoDlg.h"

namespace morv {

namespace {

QString TdpText(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

}  // namespace

TffToDoPrint::TffToDoPrint(QWidget* AParent) : TffPrintBase(AParent) {
  setObjectName(QStringLiteral("ffToDoPrint"));
  XS_Names = {todoprint::kSettingsSection, todoprint::kPageSettings, todoprint::kBody, todoprint::kBodyFile};
  FPagination = true;
  InitLang();
}

TffToDoPrint::~TffToDoPrint() = default;

void TffToDoPrint::SetDlg(QWidget* ADlg) {
  if (auto* dlg = dynamic_cast<TDlgToDo*>(ADlg)) FDlg = dlg;
}

void TffToDoPrint::InitLang() {
  TffPrintBase::InitLang();
  setWindowTitle(TdpText("Actions", "acPrint", "Print") + QStringLiteral(" - ") + TdpText("WQ", "wqToDo", "To-do list"));
}

void TffToDoPrint::LoadCSSStyle() {
  TffPrintBase::LoadCSSStyle();
  WPR().StyleSheet = LoadCSSResOrFile(QStringLiteral("printstyles"), QStringLiteral("printstyles.css"));
}

void TffToDoPrint::LoadHeader() {
  TffPrintBase::LoadHeader();
  MovePageHeadToHeader(WPR(), XS_Names.BODY_RES);
}

void TffToDoPrint::LoadFooter() {
  WPR().LoadPart(TPrintPart::Footer, LoadWPRResOrFile(QStringLiteral("resFooter"), QStringLiteral("resFooter.html")),
                 QStringLiteral("resFooter"));
}

void TffToDoPrint::SettingsLoadIndividual() {
  TffPrintBase::SettingsLoadIndividual();
  FPagination = true;
}

void TffToDoPrint::PrepareHeader() {
  // the inherited step puts the logo or the company text at "Logo"
  TffPrintBase::PrepareHeader();
}

void TffToDoPrint::PrepareAfterHeaderFooter() {
  TffPrintBase::PrepareAfterHeaderFooter();
  MergeText(WPR(), QStringLiteral("w*"),
            [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); });
}

void TffToDoPrint::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  TffPrintBase::WPRMailMergeGetText(AFieldName, AContents);
  const QString name = AFieldName.toLower();
  const QString print = QStringLiteral("Print");
  if (name == u"wcaption") {
    AContents.Text = TdpText("DlgOutlook", "ouWelders", "Welders");
  } else if (name == u"wcaption2") {
    // the plan's name ("wqTimeTable" is the page button's "Show time table")
    AContents.Text = TdpText("WQ", "wqToDo", "To-do list");
  } else if (name == u"wdate") {
    AContents.Text = PrintDateText(Today(), Lingua().GetPrintLangID1());  // the one date rule of every printout
  } else if (name == u"wpage") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPage")) + u' ' + TPrintPaginator::PageNumberMark;
  } else if (name == u"wpageof") {
    AContents.Text = Lingua().Text(print, QStringLiteral("prPageOf")) + u' ' + TPrintPaginator::PageCountMark;
  } else {
    return;
  }
  AContents.Options |= mmDeleteThisField;
}

void TffToDoPrint::PrepareBody() {
  TffPrintBase::PrepareBody();
  FPrintedRows = 0;
  FillTable();
  PrintRows();
}

void TffToDoPrint::PrepareAfterBody() {
  TffPrintBase::PrepareAfterBody();
  if (MusterRowMonth) DeletePar(MusterRowMonth);
  if (MusterRowWelder) DeletePar(MusterRowWelder);
  MusterRowMonth = MusterRowWelder = CurrentRow = TParagraph();
}

void TffToDoPrint::FillTable() {
  MusterRowMonth = MusterRowWelder = CurrentRow = TParagraph();
  TPrintDoc& doc = WPR();
  doc.CurrentPart = TPrintPart::Body;
  const TParagraph anchor = FindBookmarkIn(doc.Body(), QStringLiteral("wstart"));
  if (!anchor) return;
  const TParagraph row = ParentRow(anchor);
  DeleteBookmark(anchor);
  const TParagraph table = ParentTable(row);
  if (!row || !table) return;
  const TParagraphs rows = TableRows(table);
  size_t at = 0;
  while (at < rows.size() && rows[at] != row) ++at;
  if (at + 1 >= rows.size()) return;
  MusterRowMonth = rows[at];
  MusterRowWelder = rows[at + 1];
  CurrentRow = MusterRowWelder;
  // the header row gets the dialog's column captions
  if (at == 0 || !FDlg) return;
  const TParagraphs cells = RowCells(rows[at - 1]);
  TmyVTreeHeader* header = FDlg->Tree->Header();
  for (int i = 0; i < int(cells.size()) && i < header->Count(); ++i)
    SetParText(welderlists::CellPar(cells[size_t(i)]), header->Column(i)->Text());
}

void TffToDoPrint::MakeRowMonth(const QString& ADate) {
  CurrentRow = TmyWPUtils::DuplicateTableRow(CurrentRow, MusterRowMonth);
  ++FPrintedRows;
  const TParagraphs cells = RowCells(CurrentRow);
  if (cells.empty()) return;
  TParagraph par = welderlists::CellPar(cells.front());
  SetParText(par, ADate);
  // a month's row never ends a page without its first event
  SetWPAttr(par, WPAT_ParKeepN, 1);
}

void TffToDoPrint::MakeRowWelder(const QStringList& ATexts) {
  CurrentRow = TmyWPUtils::DuplicateTableRow(CurrentRow, MusterRowWelder);
  const TParagraphs cells = RowCells(CurrentRow);
  for (int i = 0; i < int(cells.size()) && i < ATexts.size(); ++i) {
    SetWPAttr(cells[size_t(i)], WPAT_BorderFlags, 15);
    SetParText(welderlists::CellPar(cells[size_t(i)]), ATexts[i]);
  }
  ++FPrintedRows;
}

void TffToDoPrint::PrintRows() {
  if (!FDlg || !MusterRowMonth || !MusterRowWelder) return;
  TmyVTree* tree = FDlg->Tree;
  for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n)) {
    const TGridData* row = FDlg->Row(n);
    if (!row) continue;
    if (row->isMainNode())
      MakeRowMonth(row->DateS());
    else
      MakeRowWelder({row->DateS(), row->Name, row->Nr, row->Typ, row->Quali});
  }
}

void Print_Welder_TimeTable(TDlgToDo* ADlg) {
  if (!ADlg) return;
  auto form = std::make_unique<TffToDoPrint>();
  form->SetPrintNames({todoprint::kSettingsSection, todoprint::kPageSettings, todoprint::kBody, todoprint::kBodyFile});
  form->SetDlg(ADlg);
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    welderlists::ReportPrintFailed(QString::fromUtf8(e.what()));
    return;
  }
  form->ShowModal();
}

}  // namespace morv
