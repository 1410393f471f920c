// The weld data record card on the smoke path, as a welding coordinator goes
// through it in the WPQR window: a new ISO WPQR, the workshop record
// switched on, a process with its values, a filler, a gas, a welder, three
// passes and both sketches entered on the card; saved, closed, opened again
// with everything back; the blank protocol printed to PDF from the window's
// button.
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRPicture.h"
#include "procedureui/wdr/WDRProtocol.h"
#include "procedureui/wdr/WDRTrees.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "views/MorvImage.h"
#include "views/sketch/SketchDlg.h"
#include "SmokePathSupport.h"
#include "WDRCardSupport.h"
#include "WPQRPageSupport.h"
#include "WPSPrintTestSupport.h"

using namespace morv;

namespace {

// Drives one card by simulated clicks and cell edits, then reads the results mostly from the data
// objects behind the forms. Answers to modal dialogs are queued on app.Dialogs before the click
// that opens them, so each queue call has to stay ahead of its click. Closing the window splits
// the test in two: win, card, wdr and sketches are fetched afresh after reopening, while the
// strings pic1 and pic2 and the temporary directory carry over for comparison and the PDF.
class SmokePathWDRTest : public wpqrtest::WPQRTest {};

// The file lives only as long as ADir, whose destructor removes the directory, so ADir has to
// outlive each use of the returned path.
QString WdrSmokePng(const QTemporaryDir& ADir, const char* AName, QColor AColor) {
  QImage img(60, 40, QImage::Format_RGB32);
  img.fill(AColor);
  const QString path = ADir.filePath(QString::fromLatin1(AName));
  img.save(path, "PNG");
  return path;
}

TEST_F(SmokePathWDRTest, TheCardIsFilledSavedReopenedAndPrintsTheBlankProtocol) {
  // The card's forms are copied from the global EnvObjects() into app.Objects before ShowPage; a
  // name that is not registered there is skipped.
  wpqrpage::TWPQRApp app;
  // the window's weld data record card and its forms
  for (const char* n : wdrcard::kWDRForms)
    if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
      app.Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
  TffWPQRMain* page = app.ShowPage();
  ASSERT_NE(page, nullptr);
  TffWPQRListe* list = page->ListPage();
  list->InitActions(&app.Actions);
  // Runs only when the click below opens the dialog. The entry form is looked up as a child of the
  // dialog handed in; if it is absent the answer is mrCancel. The number typed here is the key for
  // the later app.Row and app.Open calls.
  app.Dialogs->QueueDialog([](QObject* ADialog) {
    auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
    if (!dlg) return int(mrCancel);
    dlg->eWPQRNo->setText(QStringLiteral("Q-WDR"));
    return int(mrOk);
  });
  QTest::mouseClick(list->btnWPQRNew, Qt::LeftButton);
  ASSERT_NE(app.Row("Q-WDR"), nullptr);
  TffWPQROne* win = app.Open(QStringLiteral("Q-WDR"));
  ASSERT_NE(win, nullptr);
  win->resize(1400, 900);
  win->ShowCard(win->CardProtocol);
  auto* card = qobject_cast<TffWDRMain*>(win->CardForm(win->CardProtocol));
  ASSERT_NE(card, nullptr);
  TWDRData* wdr = card->WDR();
  ASSERT_NE(wdr, nullptr);

  // the workshop record, switched on in the overview (dialog 1001 answered Yes)
  auto* overview = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
  ASSERT_NE(overview, nullptr);
  smokepath::ExpandAll(*overview);
  app.Dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(smokepath::ClickCheckBox(*overview, QStringLiteral("UseWorkShopRecord"), 1));
  QApplication::processEvents();
  ASSERT_TRUE(card->TabShown(card->SheetWeldLayers));

  // a process with its voltage
  card->PageControl->setCurrentWidget(card->SheetProcessData);
  auto* processes = smokepath::FormNamed<TffWDRProzessDatasTree>(card, "ffWDRDataPTree");
  ASSERT_NE(processes, nullptr);
  smokepath::ClickCommand(processes->Commands()->ToolBar, processes->Commands()->acAdd);
  // Exactly one entry shows that the list started empty and that one click added one process.
  ASSERT_EQ(wdr->GetDataListP()->GetCount(), 1);
  smokepath::ExpandAll(*processes);
  EXPECT_TRUE(smokepath::EditCell(*processes, QStringLiteral("Spannung"), 1, QStringLiteral("23")));

  // filler and gas of the ISO record, and a welder
  card->PageControl->setCurrentWidget(card->SheetMaterials);
  // Each row names the form to find, the list in wdr that it fills, the column to edit and the
  // text to enter.
  const struct {
    const char* Form;
    const char* List;
    const char* Value;
    const char* Text;
  } rows[] = {{"ffWDRDataSZWTree", "SZWList", "Descr", "ISO 14341-A G 42 4 M21 3Si1"},
              {"ffWDRDataGasTree", "AGasList", "Descr", "ISO 14175 - M21 - ArC - 18"},
              {"ffWDRWeldersTree", "QWelderList", "Surname", "Keller"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Form);
    // The first two forms are used on the materials sheet selected before the loop; only the
    // welder row needs another sheet.
    if (QLatin1String(r.Form) == QLatin1String("ffWDRWeldersTree"))
      card->PageControl->setCurrentWidget(card->SheetWelder);
    auto* tree = smokepath::FormNamed<TffWDRListTree>(card, r.Form);
    ASSERT_NE(tree, nullptr);
    smokepath::ClickCommand(tree->Commands()->ToolBar, tree->Commands()->acAdd);
    auto* items = dynamic_cast<TBaseListBBase*>(wdr->DatabyName(QString::fromLatin1(r.List)));
    ASSERT_NE(items, nullptr);
    // With a count of one, ItemData(0) below is surely the entry just added.
    ASSERT_EQ(items->Count(), 1);
    EXPECT_TRUE(smokepath::EditRowCell(*tree, items->ItemData(0), r.Value, QString::fromUtf8(r.Text)));
  }

  // three passes, the second with its current
  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  for (int i = 0; i < 3; ++i) smokepath::ClickCommand(card->ToolBar, card->acPassesAdd);
  TItemList* passes = wdr->GetPassList();
  ASSERT_EQ(passes->GetCount(), 3);
  ASSERT_NE(card->PassesTree(), nullptr);
  // ItemData counts from zero, so index 1 is the second of the three passes.
  EXPECT_TRUE(smokepath::EditRowCell(*card->PassesTree(), passes->ItemData(1), "Grund", QStringLiteral("165")));

  // both sketches
  card->PageControl->setCurrentWidget(card->SheetSketches);
  auto* sketches = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
  ASSERT_NE(sketches, nullptr);
  QTemporaryDir dir;
  // The inner lambda copies AFile because it runs after choose has returned, when the caller's
  // temporary string is gone. A different dialog or a picture that fails to load answers mrCancel.
  const auto choose = [&app](const QString& AFile) {
    app.Dialogs->QueueDialog([AFile](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
      return dlg && dlg->LoadPictureFile(AFile) ? int(mrOk) : int(mrCancel);
    });
  };
  choose(WdrSmokePng(dir, "joint.png", Qt::red));
  QTest::mouseClick(sketches->BtnLoad1a, Qt::LeftButton);
  choose(WdrSmokePng(dir, "sequence.png", Qt::blue));
  QTest::mouseClick(sketches->BtnLoad2, Qt::LeftButton);
  // Both strings are kept as the reference for the comparison after reopening. The red and blue
  // images differ, so equal strings would mean that both buttons delivered the same picture.
  const QString pic1 = wpqrtest::Get(wdr, "Sketches/Pic1/Data");
  const QString pic2 = wpqrtest::Get(wdr, "Sketches/Pic2/Data");
  EXPECT_FALSE(pic1.isEmpty());
  EXPECT_FALSE(pic2.isEmpty());
  EXPECT_NE(pic1, pic2);

  // saved, closed, opened again: all back
  QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
  EXPECT_FALSE(app.Row("Q-WDR")->GetWPQRData()->GetModified());
  QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
  app.Idle();
  // The row survives the close but its data is gone, so the checks after reopening cannot pass on
  // objects left in memory.
  ASSERT_EQ(app.Row("Q-WDR")->GetWPQRData(), nullptr);
  win = app.Open(QStringLiteral("Q-WDR"));
  ASSERT_NE(win, nullptr);
  TWPQRData* doc = app.Row("Q-WDR")->GetWPQRData();
  wdr = doc->GetWDR();
  EXPECT_EQ(wpqrtest::Get(wdr, "WDRDataA/UseWorkShopRecord"), QStringLiteral("1"));
  ASSERT_EQ(wdr->GetDataListP()->GetCount(), 1);
  // section keeps the text before the first space, so "23" and "23 V" both compare equal to "23".
  EXPECT_EQ(wpqrtest::Get(wdr->GetDataListP()->ItemData(0), "Spannung").section(u' ', 0, 0), QStringLiteral("23"));
  EXPECT_EQ(wpqrtest::Get(wdr, "SZWList/SZW/Descr"), QStringLiteral("ISO 14341-A G 42 4 M21 3Si1"));
  EXPECT_EQ(wpqrtest::Get(wdr, "AGasList/AGas/Descr"), QStringLiteral("ISO 14175 - M21 - ArC - 18"));
  EXPECT_EQ(wpqrtest::Get(wdr, "QWelderList/QWelder/Surname"), QStringLiteral("Keller"));
  ASSERT_EQ(wdr->GetPassList()->GetCount(), 3);
  EXPECT_EQ(wpqrtest::Get(wdr->GetPassList()->ItemData(1), "Grund").section(u' ', 0, 0), QStringLiteral("165"));
  EXPECT_EQ(wpqrtest::Get(wdr, "Sketches/Pic1/Data"), pic1);
  EXPECT_EQ(wpqrtest::Get(wdr, "Sketches/Pic2/Data"), pic2);
  // The card is opened again to check that the form shows the pictures, beyond the data comparison
  // above.
  win->ShowCard(win->CardProtocol);
  card = qobject_cast<TffWDRMain*>(win->CardForm(win->CardProtocol));
  ASSERT_NE(card, nullptr);
  sketches = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
  ASSERT_NE(sketches, nullptr);
  EXPECT_TRUE(sketches->Pic1->HasPicture());
  EXPECT_TRUE(sketches->Pic2->HasPicture());

  // the window's button shows the protocol's caption whole
  ASSERT_EQ(win->btn1->defaultAction(), card->acPrintProtocolEmpty);
  QApplication::processEvents();
  // The size hint covers the whole button with its margins, the next check the bare text width.
  // Pending events are processed first so that the layout has settled.
  EXPECT_GE(win->btn1->width(), win->btn1->sizeHint().width()) << win->btn1->text().toStdString();
  EXPECT_GE(win->btn1->width(), win->btn1->fontMetrics().horizontalAdvance(win->btn1->text()));
  // the blank protocol from the window's button, its preview written to PDF
  const QString pdf = dir.filePath(QStringLiteral("protocol.pdf"));
  // Stays false if the preview never opens, is of another class or fails to write the PDF, so one
  // assertion after the click covers all three.
  bool written = false;
  // Two dialogs follow one click, and their answers are queued in the order of appearance: options
  // first, then preview.
  app.Dialogs->QueueDialogResult(mrOk);  // the protocol's options
  app.Dialogs->QueueDialog([&pdf, &written](QObject* ADialog) {
    auto* form = qobject_cast<TffPrintProtocolEmpty*>(ADialog);
    QString error;
    written = form && form->PrintToPDF(pdf, &error);
    return int(mrOk);
  });
  ASSERT_TRUE(win->btn1->isVisible());
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  ASSERT_TRUE(written);
  // Pages are joined so that a value may stand on any of them, and simplified() turns line breaks
  // and runs of blanks into single spaces.
  const QString text = wpsprinttest::ReadPdfText(pdf).Pages.join(QLatin1Char(' ')).simplified();
  EXPECT_TRUE(text.contains(QStringLiteral("Q-WDR"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Keller"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("165"))) << text.toStdString();
  // doc is read before the final close, since closing releases the row's data, as the first close
  // showed.
  EXPECT_FALSE(doc->GetModified()) << "printing changes nothing";
  QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
  app.Idle();
}

}  // namespace
