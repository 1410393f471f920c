/*
 * Carries out the cost window's commands in two layers: functions that work on a document through
 * the document service alone, and methods that add the window's dialogs, questions and tree
 * updates around them. The commands commit open edits before they touch the document, so a
 * question, a save or an export sees what was typed last. The current document is fetched from the
 * window on each call rather than kept here, because a command may have replaced it.
 */
#include "costui/CostCommands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <exception>

#include "cost/CostData.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostPrint.h"
#include "costui/CostCalcTree.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/io/DataPaths.h"
#include "framework/DialogService.h"
#include "framework/FileUtils.h"
#include "framework/NumberUtils.h"
#include "framework/StringUtils.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Events.h"
#include "views/documents/DocumentService.h"

namespace morv {

namespace {

// The open (OD) or save (SD) dialog of cost files: "*.xml" in the cost folder.
void SetUpFileDialog(QFileDialog& ADialog, const char* AName, bool ASave) {
  ADialog.setObjectName(QString::fromLatin1(AName));
  ADialog.setOption(QFileDialog::DontUseNativeDialog);
  ADialog.setFileMode(ASave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  ADialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  ADialog.setNameFilter(QStringLiteral("xml (*.xml)"));
  ADialog.setDefaultSuffix(QStringLiteral("xml"));
  ADialog.setDirectory(SC_COST_PATH);
}

}  // namespace

// ------------------------------------------------------------ without the window

namespace costcmd {

TAllCostData* New() {
  auto data = std::make_unique<TAllCostData>();
  data->NewCalc();
  // The flag is cleared after the calculation is added and before the service takes over, so an
  // untouched new document isn't Modified and CanClose lets it go without a question.
  data->SetModified(false);
  return dynamic_cast<TAllCostData*>(Documents().Adopt(std::move(data)));
}

TAllCostData* Open(const QString& AFileName, TqorEnvironment* AEnv) {
  return dynamic_cast<TAllCostData*>(Documents().OpenFile(CostCalcMatrixName(), AFileName, AEnv));
}

bool Save(TAllCostData* ADoc, const QString& AFileName, TqorEnvironment* AEnv) {
  if (!ADoc) return false;
  // the document keeps its old name when the new one can't be written
  const QString old = ADoc->FileName();
  if (!AFileName.isEmpty()) ADoc->SetFileName(AFileName);
  if (Documents().Save(ADoc, AEnv)) return true;
  ADoc->SetFileName(old);
  return false;
}

bool CanClose(TAllCostData* ADoc, const QString& AText, const std::function<bool()>& ASave) {
  // a document that can't be saved has nothing to ask about
  if (!ADoc || !ADoc->Modified() || !Documents().CantSaveReason(ADoc).isEmpty()) return true;
  int answer = mrCancel;
  try {
    answer = MorvMsgDlg(AText, mtConfirmation, {mbYes, mbNo, mbCancel});
  } catch (...) {
    // A question that ends in an exception counts as Cancel: the document stays open.
    return false;
  }
  // Yes closes only after a good save
  if (answer == mrYes) return ASave && ASave();
  return answer == mrNo;
}

void Close(TAllCostData* ADoc) {
  if (ADoc) Documents().Close(ADoc);
}

TCostCalc* NewCalc(TAllCostData* ADoc, TCostCalc* ACopy) {
  if (!ADoc) return nullptr;
  TCostCalc* calc = ADoc->NewCalc(ACopy);
  if (calc) calc->SetModified(true);
  return calc;
}

bool DeleteCalc(TAllCostData* ADoc, TCostCalc* ACalc) {
  // A document keeps at least one calculation, so with a count of 1 nothing is deleted.
  if (!ADoc || !ACalc || ADoc->Calcs()->GetCount() <= 1) return false;
  // the list marks itself modified
  ADoc->Calcs()->Delete(ACalc, true);
  ADoc->Calc();
  return true;
}

}  // namespace costcmd

QString TCostCommands::WithXmlExtension(const QString& AFileName) {
  // The test ignores case, so "plate.XML" stays, while "plate.v2" becomes "plate.v2.xml". An empty
  // name stays empty instead of turning into ".xml".
  if (AFileName.isEmpty() || AFileName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) return AFileName;
  return AFileName + QStringLiteral(".xml");
}

void TCostCommands::CommitEdits() {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_COMMIT_EDITS, nullptr);
  FWindow.foCalcTree->CommitEdit();
}

// ------------------------------------------------------------ the document

void TCostCommands::NewCostCalc() {
  CommitEdits();
  if (!ReleaseCurrentCostData()) return;
  FWindow.InitNewCostData(costcmd::New());
}

void TCostCommands::Open() {
  CommitEdits();
  QFileDialog od(&FWindow);
  SetUpFileDialog(od, "OD", false);
  if (DialogService().ExecDialog(&od) != mrOk) return;
  const QStringList files = od.selectedFiles();
  if (!files.isEmpty()) OpenFile(files.first());
}

bool TCostCommands::OpenFile(const QString& AFileName) {
  CommitEdits();
  TAllCostData* current = FWindow.CostData();
  // read into a document of its own: nothing half-read becomes current
  TAllCostData* data = costcmd::Open(AFileName, FWindow.GetEnvironment());
  if (!data) return false;
  // The service returns the document already open from that file. It must not go on to the release
  // below, which would free the very document that is to be shown.
  if (data == current) return true;  // shown already
  if (!ReleaseCurrentCostData()) {
    // The user kept the current document, so the one just read is handed back to the service; the
    // window never got it.
    costcmd::Close(data);
    return false;
  }
  FWindow.InitNewCostData(data);
  return true;
}

QString TCostCommands::AskSaveName() const {
  QFileDialog sd(&FWindow);
  SetUpFileDialog(sd, "SD", true);
  if (TAllCostData* data = FWindow.CostData(); data && !data->FileName().isEmpty())
    sd.selectFile(QFileInfo(data->FileName()).fileName());
  if (DialogService().ExecDialog(&sd) != mrOk) return {};
  const QStringList files = sd.selectedFiles();
  return files.isEmpty() ? QString() : WithXmlExtension(files.first());
}

bool TCostCommands::Save(bool AAsNew) {
  CommitEdits();
  TAllCostData* data = FWindow.CostData();
  if (!data) return false;
  QString name = data->FileName();
  if (AAsNew || name.isEmpty()) name = AskSaveName();
  // Empty here means that the dialog gave no name. It must stop at this point: costcmd::Save reads
  // an empty name as the document's own, so a cancelled save as would write over the old file.
  if (name.isEmpty()) return false;
  return costcmd::Save(data, name, FWindow.GetEnvironment());
}

bool TCostCommands::CanCloseForm() {
  CommitEdits();
  const QString text = FWindow.ChangedText() + QStringLiteral("\r\r") + FWindow.AskLastChangesText();
  // Yes asks for a name when the document has none
  return costcmd::CanClose(FWindow.CostData(), text, [this] { return Save(false); });
}

bool TCostCommands::ReleaseCurrentCostData() {
  if (!FWindow.CostData()) return true;
  // A save after Yes happens inside this call, so the document still exists while it is written
  // and is freed only afterwards.
  if (!CanCloseForm()) return false;
  FWindow.FreeCostData();
  return true;
}

// ------------------------------------------------------------ calculations

TCostCalc* TCostCommands::NewCalcElement(TCostCalc* ACopy) {
  CommitEdits();
  TCostCalc* calc = costcmd::NewCalc(FWindow.CostData(), ACopy);
  if (!calc) return nullptr;
  // a copy brings its name along after its column was made
  FWindow.foCalcTree->UpdateColumnText(calc);
  FWindow.foResultTree->UpdateTree();
  return calc;
}

TCostCalc* TCostCommands::CopyCalc() {
  CommitEdits();
  // The cast yields null when the focused column has no calculation, and then nothing is copied;
  // passing null on would append a new calculation instead.
  auto* calc = dynamic_cast<TCostCalc*>(FWindow.foCalcTree->ActiveColData());
  return calc ? NewCalcElement(calc) : nullptr;
}

bool TCostCommands::DeleteCalc() {
  CommitEdits();
  TffCoastCalcTree* tree = FWindow.foCalcTree;
  auto* calc = dynamic_cast<TCostCalc*>(tree->ActiveColData());
  TAllCostData* doc = FWindow.CostData();
  // costcmd::DeleteCalc checks the count too, but here it must come before the question, so the
  // user isn't asked about a deletion that would be refused.
  if (!doc || !calc || doc->Calcs()->GetCount() <= 1) return false;
  // the question names the calculation as its column is headed
  const TmyVTreeColumn* column = tree->Tree->Header()->Column(tree->Tree->FocusedColumn());
  QString question = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_DeleteCalcNamed"));
  if (question.isEmpty()) question = QStringLiteral("Do you want to delete the calculation \"%s\"?");
  if (!MorvAskDelete(ReplacePlaceholders(question, {MorvDeleteName(column ? column->Text() : QString())})))
    return false;
  if (!costcmd::DeleteCalc(doc, calc)) return false;
  // the column goes from both trees before the next paint; an unnamed
  // calculation after it moves up a place
  FWindow.foResultTree->UpdateTree();
  FWindow.RetitleColumns();
  return true;
}

// Builds the CSV from the results tree itself: it switches the tree through the three views, reads
// each cell's text and puts the former view back. So the call changes the tree for a while
// although it is const. The rows of the views follow one another under a single heading line.
QByteArray TCostCommands::ResultsCsv() const {
  TffCCResults* results = FWindow.foResultTree;
  // A decimal comma would clash with a comma between cells, so "1,5" needs ";" as separator.
  const QChar sep = LocaleDecimalSeparator() == u',' ? u';' : u',';
  // Makes a text fit for one cell: a line feed becomes a blank, and a text with a separator, quote
  // or carriage return is put in quotes with its own quotes doubled. With ";" as separator, a;b
  // "x" becomes "a;b ""x""".
  const auto cell = [sep](QString AText) {
    AText.replace(u'\n', u' ');
    if (AText.contains(sep) || AText.contains(u'"') || AText.contains(u'\r')) {
      AText.replace(QStringLiteral("\""), QStringLiteral("\"\""));
      AText = u'"' + AText + u'"';
    }
    return AText;
  };
  const int columns = results->Tree->Header()->Count();
  const int was = results->ViewType();
  QString out;
  // the calculations' names over their columns
  QStringList head{QString()};
  // A column without a calculation still gets an empty cell, so the names stay above their
  // figures. With calculations A and B and ";" the line reads ";A;B".
  for (int c = 1; c < columns; ++c)
    head << cell(results->ColumnCalc(c) ? results->ColumnCalc(c)->Title() : QString());
  out += head.join(sep) + QStringLiteral("\r\n");
  for (const int view : {cvPerMetre, cvPerHour, cvPerSeam}) {
    results->SetViewType(view);
    for (int row = 0; row < results->RowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < columns; ++c) cells << cell(results->CellText(row, c));
      out += cells.join(sep) + QStringLiteral("\r\n");
    }
  }
  results->SetViewType(was);
  // with a byte order mark, so that a spreadsheet reads the file as UTF-8
  return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

bool TCostCommands::Export() {
  CommitEdits();
  if (!FWindow.CostData()) return false;
  QFileDialog sd(&FWindow);
  SetUpFileDialog(sd, "ED", true);
  sd.setNameFilter(QStringLiteral("CSV (*.csv)"));
  sd.setDefaultSuffix(QStringLiteral("csv"));
  // "offer.v2.xml" proposes "offer.v2.csv", since completeBaseName cuts off only the last suffix.
  if (const QString name = FWindow.CostData()->FileName(); !name.isEmpty())
    sd.selectFile(QFileInfo(name).completeBaseName() + QStringLiteral(".csv"));
  if (DialogService().ExecDialog(&sd) != mrOk) return false;
  const QStringList files = sd.selectedFiles();
  if (files.isEmpty()) return false;
  QString file = files.first();
  if (!file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) file += QStringLiteral(".csv");
  QString error;
  // The document's file name and modified flag aren't touched here: an export doesn't count as a
  // save.
  if (WriteFileAtomic(file, ResultsCsv(), &error)) return true;
  MorvMsgDlg(file + QStringLiteral(": ") + error, mtError, {mbOK});
  return false;
}

bool TCostCommands::Print() {
  CommitEdits();
  if (!FWindow.CostData()) return false;
  // The preview lives only for this call and prints the texts taken at this moment, after the
  // commit above.
  TffCostPrint preview;
  preview.SetContent(CostPrintContent(FWindow));
  preview.Prepare();
  preview.ShowModal();
  return true;
}

void TCostCommands::Help() {
  if (QAction* help = FWindow.HelpAction()) help->trigger();
}

}  // namespace morv
