// The WPQR page over a data folder of six WPQR (ISO, ASME, AWS; completed and
// in progress), one of them missing from "WPQR.index": loading once, the
// scan, the norm bar and the state switches, sorting, opening twice and the
// question at the program's end, and a damaged file opened from its row.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "controls/ActionLink.h"
#include "controls/CaptionBar.h"
#include "controls/ToggleSwitch.h"
#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/FileStamp.h"
#include "data/io/IndexFiles.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "procedureui/NormFlags.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/DMImages.h"
#include "views/documents/DocumentService.h"
#include "WPQRPageSupport.h"

using namespace morv;
using namespace wpqrpage;

namespace {

class WPQRPageTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<TWPQRApp>();
    const char* const files[][3] = {{"E-1", "E", "vaCompleted"}, {"E-2", "E", "vaInprogress"},
                                    {"A-1", "A", "vaCompleted"}, {"A-2", "A", "vaInprogress"},
                                    {"W-1", "W", "vaCompleted"}};
    for (const auto& f : files)
      TWPQRApp::WriteWPQR(QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), QString::fromLatin1(f[2]));
    // the index knows these five; the sixth file comes after it
    {
      std::unique_ptr<TBaseData> made = DataFactory().CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
      auto* wpqr = dynamic_cast<TWPQR*>(made.get());
      ASSERT_NE(wpqr, nullptr);
      TIOFileResult result;
      TMorvIndexFiles::LoadWPQRList(wpqr->GerWPQRFiles(), result);
      ASSERT_EQ(wpqr->GerWPQRFiles()->Count(), 5);
      ASSERT_TRUE(TMorvIndexFiles::SaveWPQRList(wpqr->GerWPQRFiles()));
    }
    TWPQRApp::WriteWPQR(QStringLiteral("w-2"), QStringLiteral("W"), QStringLiteral("vaInprogress"));
  }
  void TearDown() override { App.reset(); }

  // The numbers of the rows the tree shows, in display order.
  QStringList Shown() const {
    QStringList out;
    for (TObject* row : App->Page->ListPage()->Tree()->GetDataList())
      out << wpqrtest::Get(dynamic_cast<TBaseData*>(row), QStringLiteral("QNo"));
    return out;
  }

  std::unique_ptr<TWPQRApp> App;
};

TEST_F(WPQRPageTest, TwoShowsLoadOnceAndTheScanListsTheMissingFile) {
  TffWPQRMain* page = App->ShowPage();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->ListPage(), nullptr);
  EXPECT_TRUE(page->DataLoaded());
  EXPECT_EQ(App->Files()->Count(), 6);
  ASSERT_NE(App->Row("w-2"), nullptr);
  // a second show reads nothing again
  TBaseData* first = App->Row("E-1");
  page->hide();
  App->ShowPage();
  EXPECT_EQ(App->Row("E-1"), first);
  EXPECT_EQ(App->Files()->Count(), 6);
  // the scan wrote the index with the sixth file
  QFile index(SC_WPQR_INDEXFILE);
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  EXPECT_TRUE(index.readAll().contains("w-2.wpqr"));
  // ISO first: the norm bar starts on ISO
  EXPECT_EQ(Shown(), (QStringList{"E-1", "E-2"}));
}

TEST_F(WPQRPageTest, NormBarAndStateSwitchesFilterTheList) {
  TffWPQRMain* page = App->ShowPage();
  TffWPQRListe* list = page->ListPage();
  TffPropsWPQRListFilter* filter = list->FilterPanel();
  ASSERT_NE(filter, nullptr);
  const struct {
    const char* Norm;
    bool Completed;
    bool InProgress;
    QStringList Rows;
  } cases[] = {
      {"E", true, true, {"E-1", "E-2"}}, {"A", true, true, {"A-1", "A-2"}}, {"W", true, true, {"W-1", "w-2"}},
      {"W", true, false, {"W-1"}},       {"W", false, true, {"w-2"}},       {"A", false, false, {}},
      {"E", false, true, {"E-2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + (c.Completed ? " completed" : "") + (c.InProgress ? " in progress" : ""));
    if (filter->swWPQRComplete->isChecked() != c.Completed) QTest::mouseClick(filter->swWPQRComplete, Qt::LeftButton);
    if (filter->swWPQRinProgress->isChecked() != c.InProgress)
      QTest::mouseClick(filter->swWPQRinProgress, Qt::LeftButton);
    list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(QString::fromLatin1(c.Norm)));
    EXPECT_EQ(Shown(), c.Rows);
  }
}

// The state and the kind of record are stored as codes and shown as the
// texts of their look-up lists.
TEST_F(WPQRPageTest, StateAndKindShowAsTexts) {
  TffWPQRMain* page = App->ShowPage();
  TffWPQRFilesTree* tree = page->ListPage()->Tree();
  ASSERT_NE(tree, nullptr);
  const QString record = Lingua().TextN(QStringLiteral("xlT_WPQR"));
  ASSERT_FALSE(record.isEmpty());
  const struct {
    const char* No;
    const char* Name;
    QString Code;
    QString Text;
  } cases[] = {{"E-1", "State", "vaCompleted", "Completed"},
               {"E-2", "State", "vaInprogress", "In progress"},
               {"E-1", "QType", "vaqWPQR", record}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.No) + " " + c.Name);
    TWPQRFile* row = App->Row(QString::fromLatin1(c.No));
    ASSERT_NE(row, nullptr);
    const TValueData* value = row->ValueD(QString::fromLatin1(c.Name));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetS(), c.Code);
    EXPECT_EQ(tree->GetCellText(value, false, false, false), c.Text);
  }
}

// The list shows a record's material thickness and outside diameter as the
// record's own grid shows them: with the decimals typed, at least two, in
// millimetres; saved from the record's window, the row shows the new value.
TEST_F(WPQRPageTest, TheListShowsTheThicknessAndDiameterAsTheRecordDoes) {
  registerUnitConversion();  // numbers shown in their units' formats, as start-up wires them
  TffWPQRMain* page = App->ShowPage();
  TffWPQRFilesTree* tree = page->ListPage()->Tree();
  ASSERT_NE(tree, nullptr);
  const struct {
    const char *typed, *shown;
  } cases[] = {{"10", "10.00 mm"}, {"10.5", "10.50 mm"}, {"10.97", "10.97 mm"}, {"12.125", "12.125 mm"}, {"168.3", "168.30 mm"}};
  ASSERT_NE(App->Open("E-1"), nullptr);
  TWPQRData* doc = App->Row("E-1")->GetWPQRData();
  ASSERT_NE(doc, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const char* name : {"MatThickness", "MatDiameter"}) {
      const QString path = QStringLiteral("WDR/WDRDataA/") + QLatin1String(name);
      wpqrtest::Set(doc, path, QString::fromLatin1(c.typed));
      // the record shows it so
      EXPECT_EQ(wpqrtest::Val(doc, path)->Text(false, false), QString::fromLatin1(c.shown));
    }
    ASSERT_TRUE(Documents().Save(doc, nullptr));
    QApplication::processEvents();
    TWPQRFile* row = App->Row("E-1");
    for (const char* name : {"MatThickness", "MatDiameter"}) {
      const TValueData* value = row->ValueD(QString::fromLatin1(name));
      ASSERT_NE(value, nullptr) << name;
      EXPECT_EQ(tree->GetCellText(value, false, false, false), QString::fromLatin1(c.shown)) << name;
    }
  }
}

// The list page's buttons show the pictures of their commands.
TEST_F(WPQRPageTest, TheListButtonsShowTheirCommandsPictures) {
  TDMImages images;
  ASSERT_NE(App->DM, nullptr);
  App->DM->InitImages(&images);
  TffWPQRListe* list = App->ShowPage()->ListPage();
  ExpectCommandPictures(images, {{list->btnWPQRNew, "acWPQRNew", "Doc_Add"},
                                 {list->btnWPQROpen, "acWPQROpen", "Doc_Edit"},
                                 {list->btnWPQRCopy, "acWPQRCopy", "Doc_Copy"},
                                 {list->btnWPQRDelete, "acWPQRDelete", "Doc_Delete"},
                                 {list->btnWPQRPrint, "acWPQRListPrint", "MenuIcon_print"}});
}

// A user's click on a row enables open, copy and delete; a double click
// opens the row's WPQR in a tab; a row the filter hides takes them away.
TEST_F(WPQRPageTest, ClickingARowEnablesItsCommandsAndADoubleClickOpensIt) {
  TffWPQRListe* list = App->ShowPage()->ListPage();
  TffWPQRFilesTree* tree = list->Tree();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(App->Files()->FocusedData(), nullptr);
  EXPECT_FALSE(list->btnWPQROpen->isEnabled());
  const PVirtualNode first = tree->Tree->GetFirstVisible();
  ASSERT_NE(first, nullptr);
  const QPoint at = tree->Tree->GetDisplayRect(first, 1).center();
  QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  auto* row = dynamic_cast<TWPQRFile*>(App->Files()->FocusedData());
  ASSERT_NE(row, nullptr);
  for (QToolButton* b : {list->btnWPQROpen, list->btnWPQRCopy, list->btnWPQRDelete})
    EXPECT_TRUE(b->isEnabled()) << qPrintable(b->objectName());

  QTest::mouseDClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  App->Idle();
  ASSERT_NE(row->GetWPQRData(), nullptr);
  EXPECT_NE(App->Page->Window(row->GetWPQRData()), nullptr);

  // the filter hides every row: the focus goes and the commands with it
  App->Page->PC->setCurrentIndex(0);
  QApplication::processEvents();
  TffPropsWPQRListFilter* filter = list->FilterPanel();
  QTest::mouseClick(filter->swWPQRComplete, Qt::LeftButton);
  QTest::mouseClick(filter->swWPQRinProgress, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(App->Files()->FocusedData(), nullptr);
  EXPECT_FALSE(list->btnWPQROpen->isEnabled());
}

// Share of the flag's pixels that the cell shows where the flag is drawn
// (4 points in, centred in height), each colour channel within 40: the
// style's focus frame of the row lightens it a little.
double FlagShown(TffWPQRFilesTree* ATree, PVirtualNode ANode, QChar ANorm) {
  const QImage flag = NormFlag(ANorm).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage shot = ATree->Tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect cell = ATree->Tree->GetDisplayRect(ANode, ATree->FlagColumn());
  const QPoint at(cell.left() + 4, cell.top() + (cell.height() - 16) / 2);
  int same = 0;
  int opaque = 0;
  for (int y = 0; y < flag.height(); ++y)
    for (int x = 0; x < flag.width(); ++x) {
      const QRgb a = flag.pixel(x, y);
      if (qAlpha(a) < 255) continue;
      ++opaque;
      const QRgb b = shot.pixel(at.x() + x, at.y() + y);
      if (std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 &&
          std::abs(qBlue(a) - qBlue(b)) <= 40)
        ++same;
    }
  return opaque ? double(same) / opaque : 0;
}

// Every row shows the flag of its norm, the focused and selected one too
// (its selection colour is painted under the flag, not over it).
TEST_F(WPQRPageTest, EveryRowShowsItsNormFlagTheFocusedOneToo) {
  TffWPQRListe* list = App->ShowPage()->ListPage();
  TffWPQRFilesTree* tree = list->Tree();
  ASSERT_NE(tree, nullptr);
  tree->Tree->setFocus();
  const struct {
    char Norm;
    const char* Focused;
    const char* Other;
  } cases[] = {{'E', "E-1", "E-2"}, {'A', "A-2", "A-1"}, {'W', "W-1", "w-2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Focused);
    list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(QString(QChar::fromLatin1(c.Norm))));
    QApplication::processEvents();
    const PVirtualNode focused = tree->NodeOf(App->Row(QString::fromLatin1(c.Focused)));
    const PVirtualNode other = tree->NodeOf(App->Row(QString::fromLatin1(c.Other)));
    ASSERT_TRUE(focused && other);
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->Tree->GetDisplayRect(focused, 1).center());
    QApplication::processEvents();
    ASSERT_EQ(App->Files()->FocusedData(), App->Row(QString::fromLatin1(c.Focused)));
    EXPECT_GT(FlagShown(tree, focused, QChar::fromLatin1(c.Norm)), 0.9);
    EXPECT_GT(FlagShown(tree, other, QChar::fromLatin1(c.Norm)), 0.9);
  }
}

TEST_F(WPQRPageTest, AHiddenFocusedRowLosesTheFocus) {
  TffWPQRMain* page = App->ShowPage();
  TffPropsWPQRListFilter* filter = page->ListPage()->FilterPanel();
  App->Files()->SetFocusedData(App->Row("E-2"));
  ASSERT_EQ(App->Files()->FocusedData(), App->Row("E-2"));
  QTest::mouseClick(filter->swWPQRComplete, Qt::LeftButton);  // a completed row hides: the focus stays
  EXPECT_EQ(App->Files()->FocusedData(), App->Row("E-2"));
  QTest::mouseClick(filter->swWPQRinProgress, Qt::LeftButton);
  EXPECT_EQ(App->Files()->FocusedData(), nullptr);
  EXPECT_FALSE(App->DM->acWPQROpen()->isEnabled() && App->Files()->FocusedData());
}

TEST_F(WPQRPageTest, SortingIgnoresTheCaseOfAToZ) {
  TffWPQRMain* page = App->ShowPage();
  page->ListPage()->CaptBar->SetFocusedItem(page->ListPage()->CaptBar->ItembyTag(QStringLiteral("W")));
  // "w-2" sorts after "W-1" as "W-2" would
  EXPECT_EQ(Shown(), (QStringList{"W-1", "w-2"}));
  EXPECT_EQ(TffWPSTableTree::CompareTexts(QStringLiteral("q-1"), QStringLiteral("Q-1")), 0);
  EXPECT_LT(TffWPSTableTree::CompareTexts(QStringLiteral("a"), QStringLiteral("B")), 0);
}

TEST_F(WPQRPageTest, OpeningTwiceMakesOneWindowAndChangesAreAskedAtTheEnd) {
  TffWPQRMain* page = App->ShowPage();
  TffWPQROne* win = App->Open("E-1");
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(page->PC->count(), 2);
  EXPECT_EQ(page->PC->tabText(1), "E-1");
  page->PC->setCurrentIndex(0);
  EXPECT_EQ(App->Open("E-1"), win);
  EXPECT_EQ(page->PC->count(), 2);
  EXPECT_EQ(page->PC->currentIndex(), 1);
  EXPECT_EQ(page->PropWindows().Count(), 1);

  // a changed number does not rename the tab
  TWPQRData* doc = App->Row("E-1")->GetWPQRData();
  wpqrtest::Set(doc, QStringLiteral("DataA/QNo"), QStringLiteral("E-1b"));
  EXPECT_EQ(page->PC->tabText(1), "E-1");

  // the program's end asks; Cancel keeps it open
  ASSERT_TRUE(doc->GetModified());
  App->Dialogs->QueueBoxAnswer(mrCancel);
  const int boxes = App->Dialogs->Boxes.size();
  EXPECT_FALSE(page->CanCloseForm());
  ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
  EXPECT_TRUE(App->Dialogs->Boxes.last().Text.startsWith("E-1b:"));
  EXPECT_EQ(page->PropWindows().Count(), 1);
  App->Dialogs->QueueBoxAnswer(mrNo);
  EXPECT_TRUE(page->CanCloseForm());
}

// A save that finds the file changed by another program, answered with
// "load the file again": the record's window gives way to a window of the
// file as it is now, in the same page, and the changes made here are gone.
TEST_F(WPQRPageTest, ReloadingAChangedFileShowsTheFileAgainInAWindowOfItsOwn) {
  TffWPQRMain* page = App->ShowPage();
  TffWPQROne* win = App->Open("E-1");
  ASSERT_NE(win, nullptr);
  TWPQRFile* row = App->Row("E-1");
  TWPQRData* doc = row->GetWPQRData();
  wpqrtest::Set(doc, QStringLiteral("DataA/QNo"), QStringLiteral("E-1 made here"));
  ASSERT_TRUE(doc->GetModified());
  // another program writes the file
  const QString file = SC_WPQR_DIR + QStringLiteral("E-1.wpqr");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  f.close();
  ASSERT_TRUE(text.contains("<QNo Value=\"E-1\""));
  text.replace("<QNo Value=\"E-1\"", "<QNo Value=\"E-9\"");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  auto& ask = DataHooks().AskFileChanged;
  const auto before = ask;
  ask = [](const QString&) { return TFileChangedAnswer::fcReload; };
  QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
  const QPointer<TffWPQROne> old(win);
  ASSERT_TRUE(WaitUntil([&] { return !old && page->PropWindows().Count() == 1; }));
  ask = before;
  TWPQRData* fresh = row->GetWPQRData();
  ASSERT_NE(fresh, nullptr);
  TffWPQROne* shown = page->Window(fresh);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(wpqrtest::Get(fresh, QStringLiteral("DataA/QNo")), "E-9");
  EXPECT_FALSE(fresh->GetModified());
  EXPECT_EQ(page->PC->count(), 2);
  EXPECT_EQ(page->PC->currentIndex(), 1);
  // it closes as any window does
  QTest::mouseClick(shown->btnWPQRClose, Qt::LeftButton);
  App->Idle();
  EXPECT_EQ(page->PropWindows().Count(), 0);
  EXPECT_EQ(page->PC->count(), 1);
  EXPECT_EQ(row->GetWPQRData(), nullptr);
}

}  // namespace

namespace {

// After the program was stopped: E-1 was saved with its process, A-1 was
// cut in half. The next start reads E-1 again and keeps A-1's row, shown
// as damaged in German and English; once A-1 reads again its row is whole.
TEST_F(WPQRPageTest, FilesWrittenAfterTheIndexAreReadAgainAndADamagedOneKeepsItsRow) {
  const auto later = [](const QString& ANo, int ASeconds) {
    QFile f(SC_WPQR_DIR + ANo + QStringLiteral(".wpqr"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(ASeconds), QFileDevice::FileModificationTime));
  };
  {
    std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("E-1"), QStringLiteral("E"), QStringLiteral("vaqWPQR")));
    ASSERT_NE(doc, nullptr);
    wpqrtest::Set(doc.get(), QStringLiteral("DataA/State"), QStringLiteral("vaCompleted"));
    wpqrtest::AddProcess(doc.get(), QStringLiteral("141"));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + QStringLiteral("E-1.wpqr")));
  }
  later(QStringLiteral("E-1"), 10);
  QFile cut(SC_WPQR_DIR + QStringLiteral("A-1.wpqr"));
  ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
  const QByteArray whole = cut.readAll();
  cut.resize(0);
  cut.write(whole.left(whole.size() / 2));
  cut.close();
  later(QStringLiteral("A-1"), 10);

  TffWPQRMain* page = App->ShowPage();
  TffWPQRFilesTree* tree = page->ListPage()->Tree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(App->Row("E-1") && App->Row("A-1"));
  EXPECT_EQ(wpqrtest::Get(App->Row("E-1"), QStringLiteral("WeldProcesses")), QStringLiteral("141"));
  EXPECT_EQ(wpqrtest::Get(App->Row("A-1"), QStringLiteral("FileName")), QStringLiteral("A-1.wpqr"));
  int state = -1;
  for (int c = 0; c < tree->Tree->Header()->Count(); ++c)
    if (TMatrixItem* item = tree->GetMatrixItem(nullptr, c); item && item->GetDataName() == u"State") state = c;
  ASSERT_GE(state, 0);
  const auto shown = [&](const char* ANo) {
    PVirtualNode n = tree->NodeOf(App->Row(QString::fromLatin1(ANo)));
    return n ? tree->Tree->Text(n, state) : QStringLiteral("(none)");
  };
  const struct {
    const char* Language;
    const char* Completed;
    const char* Damaged;
  } languages[] = {{"en", "Completed", "Damaged"}, {"de", "Abgeschlossen", "Beschädigt"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    Lingua().SetLingua(QString::fromLatin1(l.Language));
    EXPECT_EQ(shown("A-1"), QString::fromUtf8(l.Damaged));
    EXPECT_EQ(shown("E-1"), QString::fromUtf8(l.Completed));
    EXPECT_EQ(shown("W-1"), QString::fromUtf8(l.Completed));
  }
  Lingua().SetLingua(QStringLiteral("en"));

  // mended: whole again at the next start, from the index the scan wrote
  TWPQRApp::WriteWPQR(QStringLiteral("A-1"), QStringLiteral("A"), QStringLiteral("vaInprogress"));
  App->Files()->Clear();
  page->ListPage()->LoadList(App->Files());
  ASSERT_TRUE(WaitUntil([&] { return !page->ListPage()->Loader()->isScanning(); }));
  ASSERT_TRUE(App->Row("E-1") && App->Row("A-1"));
  EXPECT_EQ(wpqrtest::Get(App->Row("E-1"), QStringLiteral("WeldProcesses")), QStringLiteral("141"));
  EXPECT_EQ(shown("A-1"), QStringLiteral("In progress"));
}

// As a user meets it: the list read, the program quit, a file cut short
// while it was closed. Its row reads damaged at the next start and at every
// start after a normal quit (the index, written after the damage, keeps the
// mark), until the file is mended, even with the time it had before.
TEST_F(WPQRPageTest, ADamagedFileStaysDamagedAtEveryStartUntilItIsMended) {
  const auto setTime = [](const QString& AFile, int ASeconds) {
    QFile f(AFile);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(ASeconds), QFileDevice::FileModificationTime));
  };
  const QString file = SC_WPQR_DIR + QStringLiteral("A-1.wpqr");
  TffWPQRMain* page = App->ShowPage();
  ASSERT_NE(page, nullptr);
  TffWPQRFilesTree* tree = page->ListPage()->Tree();
  int state = -1;
  for (int c = 0; c < tree->Tree->Header()->Count(); ++c)
    if (TMatrixItem* item = tree->GetMatrixItem(nullptr, c); item && item->GetDataName() == u"State") state = c;
  ASSERT_GE(state, 0);
  const auto shown = [&](const char* ANo) {
    PVirtualNode n = tree->NodeOf(App->Row(QString::fromLatin1(ANo)));
    return n ? tree->Tree->Text(n, state) : QStringLiteral("(none)");
  };
  // a start after a quit that came later than everything before it
  const auto restart = [&] {
    setTime(SC_WPQR_INDEXFILE, 60);
    App->Files()->Clear();
    page->ListPage()->LoadList(App->Files());
    ASSERT_TRUE(WaitUntil([&] { return !page->ListPage()->Loader()->isScanning(); }));
  };
  {
    QFile cut(file);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    const QByteArray whole = cut.readAll();
    cut.resize(0);
    cut.write(whole.left(whole.size() / 2));
  }
  setTime(file, 5);
  for (int start = 2; start <= 4; ++start) {
    SCOPED_TRACE(start);
    restart();
    ASSERT_NE(App->Row("A-1"), nullptr);
    EXPECT_EQ(shown("A-1"), QStringLiteral("Damaged"));
    EXPECT_EQ(shown("E-1"), QStringLiteral("Completed"));
  }
  Lingua().SetLingua(QStringLiteral("de"));
  EXPECT_EQ(shown("A-1"), QStringLiteral("Beschädigt"));
  Lingua().SetLingua(QStringLiteral("en"));

  // mended from a backup that kept its old time
  TWPQRApp::WriteWPQR(QStringLiteral("A-1"), QStringLiteral("A"), QStringLiteral("vaInprogress"));
  setTime(file, -3600);
  restart();
  EXPECT_EQ(shown("A-1"), QStringLiteral("In progress"));
  restart();
  EXPECT_EQ(shown("A-1"), QStringLiteral("In progress"));
}

// A file cut in half (as a full disk or a crash leaves it) opens from the
// list read-only as the record its row names: the cards, the code, the
// number in the head, the window's title and the tab are those the list
// shows; closing asks nothing and the file keeps its bytes.
TEST_F(WPQRPageTest, ADamagedFileOpensReadOnlyAsTheRecordItsRowNames) {
  const struct {
    const char* No;
    const char* NormText;
    bool IsoCards;
  } cases[] = {{"A-1", "ASME", false}, {"W-1", "AWS", false}, {"E-2", "ISO", true}};
  QMap<QString, QByteArray> cut;
  for (const auto& c : cases) {
    QFile f(SC_WPQR_DIR + QString::fromLatin1(c.No) + QStringLiteral(".wpqr"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    cut[QString::fromLatin1(c.No)] = whole.left(whole.size() / 2);
    f.resize(0);
    f.write(cut[QString::fromLatin1(c.No)]);
  }
  TffWPQRMain* page = App->ShowPage();
  TffWPQRListe* list = page->ListPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    const QString no = QString::fromLatin1(c.No);
    TWPQRFile* row = App->Row(no);
    ASSERT_NE(row, nullptr) << "the list names the file by its number";
    page->PC->setCurrentIndex(0);
    App->Files()->SetFocusedData(row);
    QApplication::processEvents();
    QTest::mouseClick(list->btnWPQROpen, Qt::LeftButton);
    App->Idle();
    TWPQRData* doc = row->GetWPQRData();
    ASSERT_NE(doc, nullptr);
    TffWPQROne* win = page->Window(doc);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->lblReadOnly->isVisibleTo(win));
    // the strip names the record as its code does (an ASME or AWS record is a PQR)
    EXPECT_EQ(win->lblReadOnly->text().contains(QStringLiteral("WPQR")), c.IsoCards)
        << win->lblReadOnly->text().toStdString();
    EXPECT_TRUE(win->lblReadOnly->text().contains(QStringLiteral("PQR"))) << win->lblReadOnly->text().toStdString();
    EXPECT_EQ(win->lblWorldNorm->text(), QString::fromLatin1(c.NormText));
    EXPECT_EQ(win->CardItem(win->CardWPS)->Visible(), c.IsoCards);
    EXPECT_EQ(win->windowTitle(), no);
    EXPECT_EQ(page->PC->tabText(page->PC->currentIndex()), no);
    auto* head = qobject_cast<TffMatrixTreeBase*>(win->CardForm(win->CardHead));
    ASSERT_NE(head, nullptr);
    QString shownNo;
    for (PVirtualNode n = head->Tree->GetFirst(); n; n = head->Tree->GetNext(n))
      if (head->GetDataName(n) == u"QNo") shownNo = head->Tree->Text(n, 1).trimmed();
    EXPECT_EQ(shownNo, no);
    // closing asks nothing and writes nothing
    const qsizetype boxes = App->Dialogs->Boxes.size();
    QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
    App->Idle();
    EXPECT_EQ(App->Dialogs->Boxes.size(), boxes);
    EXPECT_EQ(row->GetWPQRData(), nullptr);
    QFile f(SC_WPQR_DIR + no + QStringLiteral(".wpqr"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), cut[no]);
  }
}

}  // namespace
