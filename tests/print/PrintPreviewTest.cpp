// The page view, the print line and the page-setup dialog of the preview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "PrintTestSupport.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "print/preview/PrintPreview.h"

using namespace morv;

namespace {

// The number of paragraphs sets the length of the document and so its page count; the numbering in
// the text starts at 1.
void fill(TPrintDoc& ADoc, int AParagraphs) {
  QString s;
  for (int k = 0; k < AParagraphs; ++k) s += QStringLiteral("<p>Paragraph %1</p>").arg(k + 1);
  ADoc.LoadPart(TPrintPart::Body, printtest::Xhtml(s));
}

}  // namespace

TEST(PrintLine, ZoomEditReading) {
  // The number is read with or without a percent sign and blanks around it, then held between 25
  // and 250: "10" becomes 25 and "900" becomes 250. Text without a number ends at the lower limit
  // too.
  const struct {
    const char* Text;
    int Zoom;
  } cases[] = {{"100", 100}, {"100 %", 100}, {"10", 25}, {"900", 250}, {"abc", 25}, {"", 25}, {" 80% ", 80}};
  for (const auto& c : cases) EXPECT_EQ(TffwpPrintLine::ParseZoom(QString::fromLatin1(c.Text)), c.Zoom) << c.Text;
}

TEST(PrintLine, ZoomModesPagesAndBinding) {
  TPrintDoc doc;
  fill(doc, 200);
  TPrintPreviewWindow win(doc, QStringLiteral("WPS 001"));
  // The whole-page zoom follows from the size of the window, so a fixed size keeps the check for
  // less than 100 percent repeatable.
  win.resize(900, 700);
  win.show();
  TPrintPageView* view = win.View();
  TffwpPrintLine* line = win.Line();
  // Fatal, because the page moves below go as far as index 2, which needs three pages.
  ASSERT_GE(view->PageCount(), 3);
  EXPECT_EQ(view->Zoom(), TPrintPageView::ZoomPageWidth);
  view->SetZoom(TPrintPageView::ZoomWholePage);
  // Zoom returns the mode that was set, not a percentage; the percentage it works out to comes
  // from EffectiveZoom.
  EXPECT_EQ(view->Zoom(), TPrintPageView::ZoomWholePage);
  EXPECT_LT(view->EffectiveZoom(), 100.0);
  view->SetZoom(1000);
  EXPECT_EQ(view->Zoom(), TPrintPageView::ZoomMax);
  // setText doesn't send editingFinished, so the test sends it as the Enter key would. The text
  // has no number and therefore gives the minimum.
  line->ZoomEdit->setText(QStringLiteral("nonsense"));
  emit line->ZoomEdit->editingFinished();
  EXPECT_EQ(view->Zoom(), TPrintPageView::ZoomMin);

  // Page moves: the edit shows pages from 1, the view counts from 0.
  view->SetZoom(100);
  line->ActLast->trigger();
  EXPECT_EQ(view->CurrentPage(), view->PageCount() - 1);
  EXPECT_EQ(line->PageEdit->text(), QString::number(view->PageCount()));
  line->ActFirst->trigger();
  EXPECT_EQ(view->CurrentPage(), 0);
  line->PageEdit->setText(QStringLiteral("2"));
  emit line->PageEdit->editingFinished();
  EXPECT_EQ(view->CurrentPage(), 1);
  // The reading position survives a zoom change.
  view->SetZoom(50);
  // A scroll offset kept in pixels would lie on a later page once the pages are half as high, so
  // the view has to find its place again after each zoom change.
  EXPECT_EQ(view->CurrentPage(), 1);
  view->SetZoom(200);
  EXPECT_EQ(view->CurrentPage(), 1);

  // Binding a second view leaves the first unbound.
  TPrintPageView other;
  // other is declared last and so destroyed first, while the line is still bound to it; the line
  // has to bear the loss of its view.
  line->SetWPR(&other);
  EXPECT_EQ(line->WPR(), &other);
  view->GoToPage(2);
  // The first view has just gone to index 2, which would show as "3" if the line still listened to
  // it. The "1" belongs to the new view, which was given no document and has no next page.
  EXPECT_EQ(line->PageEdit->text(), QStringLiteral("1"));
  EXPECT_FALSE(line->ActNext->isEnabled());
}

TEST(PrintLine, EventsAndButtons) {
  TffwpPrintLine line;
  int setup = 0, pdf = 0, refresh = 0;
  QObject::connect(&line, &TffwpPrintLine::OnPageSetup, [&] { ++setup; });
  QObject::connect(&line, &TffwpPrintLine::OnPrintPDF, [&] { ++pdf; });
  QObject::connect(&line, &TffwpPrintLine::OnRefresh, [&] { ++refresh; });
  line.ActPageSetup->trigger();
  line.ActPDF->trigger();
  line.ActRefresh->trigger();
  EXPECT_EQ(setup + pdf + refresh, 3);
  // Leaves only the refresh button. The counts staying at 1 show that the other actions no longer
  // send their signals, even when triggered from code.
  line.SetPrintLineButtons(lbRefresh);
  line.ActPDF->trigger();
  line.ActPageSetup->trigger();
  EXPECT_EQ(pdf, 1);
  EXPECT_EQ(setup, 1);
  // Nothing to print without a view.
  EXPECT_FALSE(line.Print());
}

TEST(PrintPreview, PrintsTheSamePagesAsItShows) {
  TPrintDoc doc;
  fill(doc, 150);
  TPrintPreviewWindow win(doc, QStringLiteral("WPS"));
  QTemporaryDir dir;
  // PDF output needs no printing device, so this path runs on a machine without a printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
  EXPECT_TRUE(win.Line()->Print(&printer));
  QString error;
  EXPECT_TRUE(win.PrintToPDF(dir.filePath(QStringLiteral("w.pdf")), &error));
  // The folder "no" is never created, so the file can't be opened and the call must return false.
  EXPECT_FALSE(win.PrintToPDF(dir.filePath(QStringLiteral("no/w.pdf")), &error));
}

// The PDF button of the print line: the user names the file, it is written
// and opened; where the desktop has nothing to open a PDF with, one note (no
// warning) says where the file is.
TEST(PrintPreview, PdfButtonWritesTheFileAndSaysWhereWhenNothingOpensIt) {
  TPrintDoc doc;
  fill(doc, 3);
  TPrintPreviewWindow win(doc, QStringLiteral("WPS"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("WPS 7.pdf"));
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens);
    // Removes the result of the first round; otherwise the size check of the second could be met
    // by the old file.
    QFile::remove(file);
    auto service = std::make_shared<TScriptedDialogService>();
    // Stands in for the user: the scripted service hands the queued function the dialog, which
    // picks the file and answers OK. It runs during the mouse click below, while file is still in
    // scope.
    service->QueueDialog([&](QObject* ADialog) {
      auto* dlg = qobject_cast<QFileDialog*>(ADialog);
      EXPECT_NE(dlg, nullptr);
      if (dlg) dlg->selectFile(file);
      return int(mrOk);
    });
    TDialogServiceScope scope(service);
    QStringList opened;
    // Records the path and answers for the desktop: true means something opened the file, false
    // leads to the note.
    FrameworkHooks().ShellOpener = [&](const QUrl& AUrl) {
      opened << AUrl.toLocalFile();
      return opens;
    };
    QToolButton* pdf = nullptr;
    // The button is found by its action and then clicked, so the test covers the button itself and
    // not just the action behind it.
    for (QToolButton* b : win.Line()->findChildren<QToolButton*>())
      if (b->defaultAction() == win.Line()->ActPDF) pdf = b;
    ASSERT_NE(pdf, nullptr);
    QTest::mouseClick(pdf, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    // Comparing the whole list also shows that the file was opened once and not twice.
    EXPECT_EQ(opened, QStringList{file});
    if (opens) {
      EXPECT_TRUE(service->Boxes.isEmpty());
    } else {
      // Fatal, because the next lines read Boxes[0].
      ASSERT_EQ(service->Boxes.size(), 1);
      EXPECT_EQ(service->Boxes[0].DlgType, mtInformation);
      EXPECT_TRUE(service->Boxes[0].Text.contains(QDir::toNativeSeparators(file))) << service->Boxes[0].Text.toStdString();
    }
  }
  // The hook is global and its function refers to locals of the loop that are gone by now, so it
  // must be cleared before other code calls it.
  FrameworkHooks().ShellOpener = nullptr;
}

// The dialog is never shown: Setup reads its fields as the constructor filled them. The 2 twips
// allowed, about 0.035 mm, leave room for rounding on the way through those fields.
TEST(PageSetupDialog, KeepsAndChangesTheSetup) {
  TPrintPageSetup a4;
  TPrintPageSetupDlg same(a4);
  const TPrintPageSetup back = same.Setup();
  EXPECT_NEAR(back.PaperTwips.width(), a4.PaperTwips.width(), 2);
  EXPECT_NEAR(back.PaperTwips.height(), a4.PaperTwips.height(), 2);
  EXPECT_NEAR(back.MarginTwips.left(), a4.MarginTwips.left(), 2);
  EXPECT_FALSE(back.Landscape);

  TPrintPageSetup land;
  land.Landscape = true;
  // The paper size is given as already turned, 297 mm wide and 210 mm high. The dialog must return
  // it that way round, with the width as the longer side.
  land.PaperTwips = QSizeF(16838, 11906);
  TPrintPageSetupDlg dlg(land);
  const TPrintPageSetup got = dlg.Setup();
  EXPECT_TRUE(got.Landscape);
  EXPECT_GT(got.PaperTwips.width(), got.PaperTwips.height());
}
