// The WPS list page tells the truth about the files of its folder, on the
// program's own path (the page's loader, its tree, the commands behind its
// buttons): a file written after its row was (a save before the program
// was stopped, a colleague's save) is read again at the next start; a file
// that no longer reads keeps its row's values and shows as damaged in the
// user's language; new and copied WPS take their place in the list's sort.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMap>
#include <QTest>
#include <QToolButton>

#include "SmokePathSupport.h"
#include "WPSPageSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "framework/ActionPool.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "procedureui/wps/print/WPSPrintList.h"

using namespace morv;

namespace {

// Writes a WPS file AFile of that number (and customer), EN/ISO and active.
void WriteWPS(const QString& AFile, const QString& ANo, const QString& ACustomer = QString()) {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  ASSERT_NE(wps, nullptr);
  wps->EA()->SetValue(QStringLiteral("E"));
  wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(ANo);
  wps->ValueD(QStringLiteral("DataA/WPS_Active"))->SetValue(QStringLiteral("1"));
  if (!ACustomer.isEmpty()) wps->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(ACustomer);
  wps->SaveToXML(SC_PLAN_DIR + AFile);
}

// The file's time moved ASeconds on from now (a save after the index was).
void Touch(const QString& AFile, int ASeconds) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(ASeconds), QFileDevice::FileModificationTime));
}

// How often the index holds an element of that name.
qsizetype InIndex(const char* AElement) {
  QFile f(SC_WPS_INDEXFILE);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return f.readAll().count(QByteArray("<") + AElement + ' ');
}

// Cuts a file in half, as a crash during a save leaves it.
void CutInHalf(const QString& AFile) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const QByteArray whole = f.readAll();
  f.resize(0);
  f.write(whole.left(whole.size() / 2));
}

class WPSListTruthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = std::make_unique<smokepath::TSmokeApp>(QStringLiteral("en"));
    smokepath::AddWPSPageClasses(*App, Commands);
    for (const char* no : {"B-1", "D-1", "F-1"}) WriteWPS(QString::fromLatin1(no) + QStringLiteral(".xml"), no);
  }
  void TearDown() override {
    Lingua().SetLingua(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
  }
  // The list as a previous run of the program left it in "WPS.index".
  void IndexOfAPreviousRun() {
    TWPSListLoader loader;
    loader.Start(App->Pool->WPSFiles());
    loader.Finish();
    dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->Clear();
  }
  // The page made and shown as the program does; its list read to the end.
  void ShowPage() {
    Tree = App->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
    List = App->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
    ASSERT_TRUE(Tree && List);
    App->Page->RestoreListPage();
    App->Page->resize(1600, 1100);
    App->Page->show();
    QApplication::setActiveWindow(App->Page.get());
    WaitForTheList();
  }
  void WaitForTheList() {
    QElapsedTimer clock;
    clock.start();
    do {
      QApplication::processEvents();
    } while ((!List->ListRequested() || List->Loader()->isScanning()) && clock.elapsed() < 10000);
    ASSERT_FALSE(List->Loader()->isScanning());
  }
  TBaseData* Row(const char* AFile) const {
    return dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())
        ->ItemDataByValue(QStringLiteral("FileName"), QString::fromLatin1(AFile));
  }
  int Column(const QString& AName) const {
    for (int c = 0; c < Tree->Tree->Header()->Count(); ++c)
      if (TMatrixItem* item = Tree->GetMatrixItem(nullptr, c); item && item->GetDataName() == AName) return c;
    return -1;
  }
  // What the list shows in a row's cell of the value AName.
  QString Shown(const char* AFile, const QString& AName) const {
    const int c = Column(AName);
    PVirtualNode n = Tree->NodeOf(Row(AFile));
    return c >= 0 && n ? Tree->Tree->Text(n, c) : QStringLiteral("(none)");
  }
  // The numbers of the shown rows, top to bottom.
  QStringList Numbers() const {
    QStringList out;
    for (const TBaseData* row : Tree->ListData()) out << row->ValueD(QStringLiteral("WPS_No"))->GetS();
    return out;
  }
  void Click(QWidget* AButton) {
    App->DM->UpdateActions();
    QApplication::processEvents();
    ASSERT_TRUE(AButton->isEnabled()) << AButton->objectName().toStdString();
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  void ClickOverview() {
    App->Page->PC->setCurrentWidget(App->Page->TabPlans);
    QApplication::processEvents();
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TqorActionPool Commands;
  TffWPSTableTree* Tree = nullptr;
  TffPlanTable* List = nullptr;
};

// After a stop: one file saved anew, one cut in half. The next start reads
// the first again and keeps the second's row, shown as damaged in German
// and English; the start after that still shows it damaged, and once the
// file reads again its row is whole.
TEST_F(WPSListTruthTest, FilesWrittenAfterTheirRowsAreReadAgainAndADamagedOneKeepsItsRow) {
  IndexOfAPreviousRun();
  WriteWPS(QStringLiteral("D-1.xml"), QStringLiteral("D-9"));
  Touch(SC_PLAN_DIR + QStringLiteral("D-1.xml"), 10);
  CutInHalf(SC_PLAN_DIR + QStringLiteral("F-1.xml"));
  Touch(SC_PLAN_DIR + QStringLiteral("F-1.xml"), 10);

  ShowPage();
  const QString state = QStringLiteral("WPS_Active");
  ASSERT_GE(Column(state), 0);
  ASSERT_TRUE(Row("D-1.xml") && Row("F-1.xml"));
  EXPECT_EQ(Row("D-1.xml")->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("D-9"));
  EXPECT_EQ(Row("F-1.xml")->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("F-1"));
  EXPECT_EQ(Numbers(), QStringList({"B-1", "D-9", "F-1"}));
  const struct {
    const char* Language;
    const char* Active;
    const char* Damaged;
  } languages[] = {{"en", "Active", "Damaged"}, {"de", "Aktiv", "Beschädigt"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    Lingua().SetLingua(QString::fromLatin1(l.Language));
    EXPECT_EQ(Shown("F-1.xml", state), QString::fromUtf8(l.Damaged));
    EXPECT_EQ(Shown("B-1.xml", state), QString::fromUtf8(l.Active));
    EXPECT_EQ(Shown("D-1.xml", state), QString::fromUtf8(l.Active));
  }
  Lingua().SetLingua(QStringLiteral("en"));

  // the next start: the index the scan wrote still knows the damage
  dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->Clear();
  List->LoadWPSFiles();
  WaitForTheList();
  ASSERT_TRUE(Row("D-1.xml") && Row("F-1.xml"));
  EXPECT_EQ(Row("D-1.xml")->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("D-9"));
  EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Damaged"));
  EXPECT_EQ(Row("F-1.xml")->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("F-1"));

  // mended (a copy from a backup): whole again at the start after that
  WriteWPS(QStringLiteral("F-1.xml"), QStringLiteral("F-2"));
  dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->Clear();
  List->LoadWPSFiles();
  WaitForTheList();
  ASSERT_NE(Row("F-1.xml"), nullptr);
  EXPECT_EQ(Row("F-1.xml")->ValueD(QStringLiteral("WPS_No"))->GetS(), QStringLiteral("F-2"));
  EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Active"));
}

// As a user meets it: the list is read and the program quit; the file is
// cut short while the program is closed; at the next start its row reads
// damaged, and it still does at every start after a normal quit (the
// index, written later than the damage, keeps the mark and the stamp once
// per row) until the file is mended.
TEST_F(WPSListTruthTest, ADamagedFileStaysDamagedAtEveryStartUntilItIsMended) {
  IndexOfAPreviousRun();
  CutInHalf(SC_PLAN_DIR + QStringLiteral("F-1.xml"));
  Touch(SC_PLAN_DIR + QStringLiteral("F-1.xml"), 5);
  const QString state = QStringLiteral("WPS_Active");
  // a start, then a quit some time later: the index is newer than the file
  const auto startAndQuit = [&] {
    if (!List) {
      ShowPage();
    } else {
      dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->Clear();
      List->LoadWPSFiles();
      WaitForTheList();
    }
    Touch(SC_WPS_INDEXFILE, 60);
  };
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    startAndQuit();
    ASSERT_NE(Row("F-1.xml"), nullptr);
    EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Damaged"));
    EXPECT_EQ(Shown("B-1.xml", state), QStringLiteral("Active"));
    // a stamp per row, once; the mark for the damaged row only
    EXPECT_EQ(InIndex("FileTime"), 3);
    EXPECT_EQ(InIndex("FileDamaged"), 1);
  }
  Lingua().SetLingua(QStringLiteral("de"));
  EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Beschädigt"));
  Lingua().SetLingua(QStringLiteral("en"));

  // mended with the time it had (a copy put back from a backup)
  WriteWPS(QStringLiteral("F-1.xml"), QStringLiteral("F-2"));
  Touch(SC_PLAN_DIR + QStringLiteral("F-1.xml"), -3600);
  startAndQuit();
  EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Active"));
  EXPECT_EQ(Shown("F-1.xml", QStringLiteral("WPS_NoRev")), QStringLiteral("F-2"));
  startAndQuit();
  EXPECT_EQ(Shown("F-1.xml", state), QStringLiteral("Active"));
}

// A WPS put back from a backup with its old time (older than the index and
// than the file its row was read from) and other content is read again.
TEST_F(WPSListTruthTest, AFileRestoredWithAnOlderTimeIsReadAgain) {
  WriteWPS(QStringLiteral("D-1.xml"), QStringLiteral("D-1"), QStringLiteral("Nordwerft"));
  IndexOfAPreviousRun();
  WriteWPS(QStringLiteral("D-1.xml"), QStringLiteral("D-1"), QStringLiteral("Südwerft Müller"));
  Touch(SC_PLAN_DIR + QStringLiteral("D-1.xml"), -7200);
  ShowPage();
  const QString customer = QStringLiteral("WPS_Customer");
  ASSERT_GE(Column(customer), 0);
  EXPECT_EQ(Shown("D-1.xml", customer), QStringLiteral("Südwerft Müller"));
  // the same again with another size and the same time as the row's
  const qint64 time = QFileInfo(SC_PLAN_DIR + QStringLiteral("D-1.xml")).lastModified().toMSecsSinceEpoch();
  WriteWPS(QStringLiteral("D-1.xml"), QStringLiteral("D-1"), QStringLiteral("Ostwerft"));
  {
    QFile f(SC_PLAN_DIR + QStringLiteral("D-1.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::fromMSecsSinceEpoch(time), QFileDevice::FileModificationTime));
  }
  dynamic_cast<TBaseListBBase*>(App->Pool->WPSFiles())->Clear();
  List->LoadWPSFiles();
  WaitForTheList();
  EXPECT_EQ(Shown("D-1.xml", customer), QStringLiteral("Ostwerft"));
}

// A WPS whose text is Latin-1 while its declaration names UTF-8, or no
// encoding, is listed as damaged, opens read-only with a message naming the
// file and the byte where the bad bytes begin, and keeps its bytes through
// every way a user can try to save it. One that declares ISO-8859-1 reads
// as it always did.
TEST_F(WPSListTruthTest, AFileInAnotherEncodingIsListedAndOpenedAsDamagedAndNeverSavedOver) {
  const QString customer = QStringLiteral("Südwerft Müller");
  const struct {
    const char* File;
    const char* Declaration;
    bool Reads;
  } cases[] = {{"L-1.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
               {"L-2.xml", "<?xml version=\"1.0\"?>", false},
               {"L-3.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", true}};
  QMap<QString, QByteArray> bytes;
  for (const auto& c : cases) {
    const QString file = QString::fromLatin1(c.File);
    WriteWPS(file, file.chopped(4), customer);
    QFile f(SC_PLAN_DIR + file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    ASSERT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    text.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", c.Declaration);
    bytes[file] = QString::fromUtf8(text).toLatin1();
    f.resize(0);
    f.write(bytes[file]);
  }
  ShowPage();
  const QString state = QStringLiteral("WPS_Active");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const QString file = QString::fromLatin1(c.File);
    ASSERT_NE(Row(c.File), nullptr);
    EXPECT_EQ(Shown(c.File, state), c.Reads ? QStringLiteral("Active") : QStringLiteral("Damaged"));
    if (c.Reads) {
      EXPECT_EQ(Shown(c.File, QStringLiteral("WPS_Customer")), customer);
      continue;
    }
    // opened from the list as a user does
    App->Pool->SetFocusedData(Row(c.File));
    const qsizetype boxes = App->Dialogs->Boxes.size();
    Click(List->btnWPSOpen);
    auto* row = dynamic_cast<TWPSFile*>(Row(c.File));
    ASSERT_TRUE(row && row->GetWPS());
    TffWPSOneMain* win = App->Window(row->GetWPS());
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->lblReadOnly->isVisibleTo(win));
    ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1) << "the open says why";
    const QString said = App->Dialogs->Boxes.last().Text;
    EXPECT_TRUE(said.contains(SC_PLAN_DIR + file)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("from byte ") + QString::number(bytes[file].indexOf('\xfc'))))
        << said.toStdString();
    // every way to save: the button, the command, the key, the close
    EXPECT_FALSE(win->btnSave->isEnabled());
    App->DM->UpdateActions();
    EXPECT_FALSE(App->DM->acWPSSave->isEnabled());
    EXPECT_FALSE(App->DM->acWPSSaveAs->isEnabled());
    App->DM->acWPSSave->trigger();
    QTest::keyClick(win, Qt::Key_S, Qt::ControlModifier);
    row->GetWPS()->SetModified(true);
    EXPECT_TRUE(App->Page->CloseWPS(row->GetWPS()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile f(SC_PLAN_DIR + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes[file]);
  }
}

// A damaged file new to the list: its row shows the number its window shows
// (the one the part read holds, else the file's name without ".xml"), never
// the file's name with its extension.
TEST_F(WPSListTruthTest, ADamagedFileNewToTheListShowsTheNumberItsWindowShows) {
  WriteWPS(QStringLiteral("G-1.xml"), QStringLiteral("G-7"));
  CutInHalf(SC_PLAN_DIR + QStringLiteral("G-1.xml"));
  {
    QFile garbled(SC_PLAN_DIR + QStringLiteral("H-1.xml"));
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly));
    garbled.write("<?xml version=\"1.0\"?>\n<WPSData><DataA");
  }
  ShowPage();
  const QString number = QStringLiteral("WPS_NoRev");
  ASSERT_GE(Column(number), 0);
  const struct {
    const char* File;
    const char* Number;
  } cases[] = {{"G-1.xml", "G-7"}, {"H-1.xml", "H-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    ASSERT_NE(Row(c.File), nullptr);
    EXPECT_EQ(Shown(c.File, number), QString::fromLatin1(c.Number));
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* window = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(window, nullptr);
    window->Load(SC_PLAN_DIR + QString::fromLatin1(c.File), TLoadFileOption::loAll);
    EXPECT_EQ(WPSHeaderNoRev(window), QString::fromLatin1(c.Number));
  }
}

// New and Copy put their WPS where the list's sort puts it, in either
// direction of a sort the user chose by a click on the column's header.
TEST_F(WPSListTruthTest, NewAndCopiedWPSTakeTheirPlaceInTheSort) {
  ShowPage();
  ASSERT_EQ(Numbers(), QStringList({"B-1", "D-1", "F-1"}));

  App->AnswerNewWPS(QStringLiteral("C-1"), QString());
  Click(List->btnWPSNew);
  ClickOverview();
  EXPECT_EQ(Numbers(), QStringList({"B-1", "C-1", "D-1", "F-1"}));

  App->Pool->SetFocusedData(Row("D-1.xml"));
  App->AnswerNewWPS(QStringLiteral("E-1"), QString());
  Click(List->btnWPSCopy);
  ClickOverview();
  EXPECT_EQ(Numbers(), QStringList({"B-1", "C-1", "D-1", "E-1", "F-1"}));

  // the header of the sort column clicked: the other way round
  QHeaderView* header = Tree->Tree->header();
  const int sortColumn = Tree->Tree->Header()->SortColumn();
  ASSERT_GE(sortColumn, 0);
  const QPoint at(header->sectionViewportPosition(sortColumn) + header->sectionSize(sortColumn) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  ASSERT_EQ(Numbers(), QStringList({"F-1", "E-1", "D-1", "C-1", "B-1"}));
  App->AnswerNewWPS(QStringLiteral("A-1"), QString());
  Click(List->btnWPSNew);
  ClickOverview();
  App->AnswerNewWPS(QStringLiteral("D-5"), QString());
  Click(List->btnWPSNew);
  ClickOverview();
  EXPECT_EQ(Numbers(), QStringList({"F-1", "E-1", "D-5", "D-1", "C-1", "B-1", "A-1"}));
}

}  // namespace
