// What a welding coordinator enters once: the test standard and the welding
// date in the WPQR head, the place, base metals, thickness and joint type in
// its WPS. The weld data record's head shows them without being typed again,
// on a new record (typed in the head card, the WPS taken over on the WPS
// card) and on a record read from a file whose weld data record is blank;
// after a save the WPQR list shows the base metals, the thickness and the
// joint type in its columns.
#include <QApplication>
#include <QTest>

#include "controls/CaptionBar.h"
#include "data/io/MorvIO.h"
#include "data/node/ValueData.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "procedureui/wpqrtests/WPQRTests.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "SmokePathSupport.h"
#include "WDRCardSupport.h"
#include "WPQRPageSupport.h"

using namespace morv;

namespace {

class WPQRHeadOnceTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    for (const char* n : wdrcard::kWDRForms)
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    // the tests card and its general data
    for (const char* n : {"ffWPQRTests", "ffWPQRMainTest", "ffWPQRTestRunTree", "ffWPQRTestPropsTree",
                          "ffWPQRTeatGeneralTree", "ffTestOverview"})
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
  }
  void TearDown() override { App.reset(); }

  // A WPS file "<ANo>.xml" of an ISO WPS with its place, base metals,
  // thickness, diameter and joint type; the WPS list read again.
  void WriteFullWPS(const QString& ANo) {
    auto wps = wpstest::NewWPS();
    wps->EA()->SetValue(QStringLiteral("E"));
    FillWPS(wps.get(), ANo);
    wps->SaveToXML(SC_PLAN_DIR + ANo + QStringLiteral(".xml"));
    TWPSListLoader loader;
    loader.Start(App->Pool->WPSFiles());
    loader.Finish();
  }
  static void FillWPS(TBaseData* AWPS, const QString& ANo) {
    for (const auto& [path, text] : std::initializer_list<std::pair<const char*, QString>>{
             {"DataA/WPS", ANo},
             {"DataA/Ort", QStringLiteral("Halle 3")},
             {"DataB/GW1/Descr", QStringLiteral("S355J2+N")},
             {"DataB/GW1/GroupISO", QStringLiteral("1.2")},
             {"DataB/GW2/Descr", QStringLiteral("P265GH")},
             {"DataB/Width", QStringLiteral("12")},
             {"DataB/DMesser", QStringLiteral("168")},
             {"DataB/NahtGeo", QStringLiteral("vaSquareButt")}})
      wpqrtest::Set(AWPS, QString::fromLatin1(path), text);
  }

  // A new record of the number made with the list's "New" button, its window open.
  TffWPQROne* NewRecordWindow(const QString& ANo) {
    TffWPQRMain* page = App->ShowPage();
    if (!page) return nullptr;
    page->ListPage()->InitActions(&App->Actions);
    App->Dialogs->QueueDialog([ANo](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
      if (!dlg) return int(mrCancel);
      dlg->eWPQRNo->setText(ANo);
      return int(mrOk);
    });
    QTest::mouseClick(page->ListPage()->btnWPQRNew, Qt::LeftButton);
    TffWPQROne* win = App->Open(ANo);
    if (win) win->resize(1400, 900);
    return win;
  }

  // The weld data record's overview tree of the window, every row open.
  TffColDataTree* Overview(TffWPQROne* AWin) {
    AWin->ShowCard(AWin->CardProtocol);
    auto* card = qobject_cast<TffWDRMain*>(AWin->CardForm(AWin->CardProtocol));
    if (!card) return nullptr;
    card->PageControl->setCurrentWidget(card->SheetOverview);
    auto* tree = qobject_cast<TffColDataTree*>(card->TabForm(card->SheetOverview));
    if (tree) smokepath::ExpandAll(*tree);
    return tree;
  }
  static QString Cell(TffColDataTree& ATree, const char* APath) {
    const PVirtualNode n = wpspages::Row(ATree, QString::fromLatin1(APath));
    return n ? ATree.GetCellText(n, 1, false, false) : QStringLiteral("<no row %1>").arg(QLatin1String(APath));
  }
  // What the WPQR list shows in the row of the number: every column's text.
  QString ListRow(const QString& ANo) {
    App->Page->PC->setCurrentIndex(0);
    QApplication::processEvents();
    TffWPQRFilesTree* tree = App->Page->ListPage()->Tree();
    const PVirtualNode n = tree ? tree->NodeOf(App->Row(ANo)) : nullptr;
    if (!n) return QStringLiteral("<no row>");
    QStringList cells;
    for (int c = 0; c < tree->Tree->Header()->Count(); ++c) cells << tree->GetCellText(n, c, false, false);
    return cells.join(QStringLiteral(" | "));
  }
  void ExpectTheRecordRestatesHeadAndWPS(TffColDataTree& AOverview, const QString& ADate) {
    EXPECT_EQ(Cell(AOverview, "ProofNorm"), QStringLiteral("EN ISO 15614-1"));
    EXPECT_EQ(Cell(AOverview, "WeldDate"), ADate);
    EXPECT_EQ(Cell(AOverview, "Ort"), QStringLiteral("Halle 3"));
    EXPECT_TRUE(Cell(AOverview, "GW1/Descr").startsWith(QStringLiteral("S355J2+N"))) << Cell(AOverview, "GW1/Descr").toStdString();
    EXPECT_TRUE(Cell(AOverview, "GW2/Descr").startsWith(QStringLiteral("P265GH")));
    EXPECT_TRUE(Cell(AOverview, "MatThickness").startsWith(QStringLiteral("12"))) << Cell(AOverview, "MatThickness").toStdString();
    EXPECT_TRUE(Cell(AOverview, "MatDiameter").startsWith(QStringLiteral("168")));
    EXPECT_EQ(Cell(AOverview, "NahtGeo"), QStringLiteral("Square butt joint"));
  }
  void ExpectTheListShowsMetalsThicknessAndJoint(const QString& ANo) {
    const QString row = ListRow(ANo);
    for (const char* shown : {"S355J2+N", "P265GH", "12", "Square butt joint"})
      EXPECT_TRUE(row.contains(QString::fromLatin1(shown))) << shown << " not in: " << row.toStdString();
  }

  std::unique_ptr<wpqrpage::TWPQRApp> App;
};

TEST_F(WPQRHeadOnceTest, ANewRecordTakesTheHeadAndTheTakenOverWPS) {
  WriteFullWPS(QStringLiteral("WPS-7"));
  TffWPQROne* win = NewRecordWindow(QStringLiteral("Q-ONCE"));
  ASSERT_NE(win, nullptr);

  // the head typed on its card
  win->ShowCard(win->CardHead);
  auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  smokepath::ExpandAll(*head);
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("ProofNorm"), 1, QStringLiteral("EN ISO 15614-1")));
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("WeldDate"), 1, QStringLiteral("03/12/2026")));
  const QString date = Cell(*head, "WeldDate");
  EXPECT_FALSE(date.isEmpty());

  // the WPS taken over on the WPS card
  App->FocusWPS(QStringLiteral("WPS-7"));
  win->ShowCard(win->CardWPS);
  auto* wpsCard = qobject_cast<TffWPQR_WPS*>(win->CardForm(win->CardWPS));
  ASSERT_NE(wpsCard, nullptr);
  wpsCard->UpdateAction();
  QTest::mouseClick(win->btn1, Qt::LeftButton);
  TWPQRData* doc = App->Row(QStringLiteral("Q-ONCE"))->GetWPQRData();
  ASSERT_EQ(wpqrtest::Get(doc, QStringLiteral("WPSData/DataB/GW1/Descr")), QStringLiteral("S355J2+N"));

  TffColDataTree* overview = Overview(win);
  ASSERT_NE(overview, nullptr);
  ExpectTheRecordRestatesHeadAndWPS(*overview, date);
  EXPECT_EQ(Cell(*overview, "WPSNoRev"), QStringLiteral("WPS-7"));

  // a later change of the head reaches the record too
  win->ShowCard(win->CardHead);
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("ProofNorm"), 1, QStringLiteral("ISO 15614-7")));
  overview = Overview(win);
  EXPECT_EQ(Cell(*overview, "ProofNorm"), QStringLiteral("ISO 15614-7"));
  win->ShowCard(win->CardHead);
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("ProofNorm"), 1, QStringLiteral("EN ISO 15614-1")));

  QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
  ExpectTheListShowsMetalsThicknessAndJoint(QStringLiteral("Q-ONCE"));
}

// The examiner, the examining body and the date of testing typed into the
// head show in the tests card's general data, which held none, and follow a
// correction of the head; a name the general data holds of its own stays.
TEST_F(WPQRHeadOnceTest, TheTestsGeneralDataTakesTheHeadsExaminerBodyAndDate) {
  TffWPQROne* win = NewRecordWindow(QStringLiteral("Q-TESTS"));
  ASSERT_NE(win, nullptr);
  const auto general = [&]() -> TffColDataTree* {
    win->ShowCard(win->CardTests);
    auto* tests = qobject_cast<TffWPQRTests*>(win->CardForm(win->CardTests));
    if (!tests) return nullptr;
    tests->PagesTests->setCurrentWidget(tests->PageGeneral);
    QApplication::processEvents();
    auto* tree = qobject_cast<TffColDataTree*>(tests->TabForm(tests->PageGeneral));
    if (tree) smokepath::ExpandAll(*tree);
    return tree;
  };
  TffColDataTree* overview = general();
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(smokepath::EditCell(*overview, QStringLiteral("ExamBody"), 1, QStringLiteral("Own laboratory")));

  win->ShowCard(win->CardHead);
  auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  smokepath::ExpandAll(*head);
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("Examiner"), 1, QStringLiteral("R. Okafor")));
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("ExamBody"), 1, QStringLiteral("Northern Test House")));
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("TestDate"), 1, QStringLiteral("03/12/2026")));
  const QString date = Cell(*head, "TestDate");
  ASSERT_FALSE(date.isEmpty());

  overview = general();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(Cell(*overview, "Examiner"), QStringLiteral("R. Okafor"));
  EXPECT_EQ(Cell(*overview, "TestDate"), date);
  EXPECT_EQ(Cell(*overview, "ExamBody"), QStringLiteral("Own laboratory"));

  // a correction of the head reaches the general data where it still holds
  // what it took from the head; its own laboratory stays
  win->ShowCard(win->CardHead);
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("Examiner"), 1, QStringLiteral("R. Okafor-Banks")));
  EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("ExamBody"), 1, QStringLiteral("Southern Test House")));
  overview = general();
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(Cell(*overview, "Examiner"), QStringLiteral("R. Okafor-Banks"));
  EXPECT_EQ(Cell(*overview, "ExamBody"), QStringLiteral("Own laboratory"));
}

TEST_F(WPQRHeadOnceTest, ARecordReadWithABlankWeldDataRecordShowsWhatTheHeadAndItsWPSHold) {
  {
    std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-READ"), QStringLiteral("E"), QStringLiteral("vaqWPQR")));
    ASSERT_NE(doc, nullptr);
    wpqrtest::Set(doc.get(), QStringLiteral("DataA/ProofNorm"), QStringLiteral("EN ISO 15614-1"));
    wpqrtest::Set(doc.get(), QStringLiteral("DataA/WeldDate"), QStringLiteral("03/12/2026"));
    FillWPS(doc->GetWPS(), QStringLiteral("WPS-8"));
    // as a file written before the record followed its head: blank
    for (const char* path : {"ProofNorm", "WeldDate", "Ort", "GW1/Descr", "GW1/GroupISO", "GW2/Descr", "MatThickness",
                             "MatDiameter", "NahtGeo", "WPSNoRev"})
      wpqrtest::Set(doc->GetWDR(), QStringLiteral("WDRDataA/") + QLatin1String(path), QString());
    ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + QStringLiteral("Q-READ.wpqr")));
  }
  App->ShowPage();
  ASSERT_NE(App->Row(QStringLiteral("Q-READ")), nullptr);
  TffWPQROne* win = App->Open(QStringLiteral("Q-READ"));
  ASSERT_NE(win, nullptr);
  win->resize(1400, 900);
  TWPQRData* doc = App->Row(QStringLiteral("Q-READ"))->GetWPQRData();
  // reading it changed nothing the user has to save
  EXPECT_FALSE(doc->GetModified());
  win->ShowCard(win->CardHead);
  auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
  ASSERT_NE(head, nullptr);
  smokepath::ExpandAll(*head);
  const QString date = Cell(*head, "WeldDate");
  EXPECT_FALSE(date.isEmpty());
  TffColDataTree* overview = Overview(win);
  ASSERT_NE(overview, nullptr);
  ExpectTheRecordRestatesHeadAndWPS(*overview, date);

  // a value typed into the record itself stays when the file is read again
  EXPECT_TRUE(smokepath::EditCell(*overview, QStringLiteral("Ort"), 1, QStringLiteral("Baustelle Nord")));
  QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
  ExpectTheListShowsMetalsThicknessAndJoint(QStringLiteral("Q-READ"));
  QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
  App->Idle();
  win = App->Open(QStringLiteral("Q-READ"));
  ASSERT_NE(win, nullptr);
  overview = Overview(win);
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(Cell(*overview, "Ort"), QStringLiteral("Baustelle Nord"));
}

// An ASME record states its thickness and diameter per base metal (T1, Ø1):
// made new with the list's button, typed on its overview and saved, its row
// in the WPQR list shows the first metal's thickness and diameter.
TEST_F(WPQRHeadOnceTest, ANewASMERecordListsItsFirstBaseMetalsThicknessAndDiameter) {
  TffWPQRMain* page = App->ShowPage();
  ASSERT_NE(page, nullptr);
  page->ListPage()->CaptBar->SetFocusedItem(page->ListPage()->CaptBar->ItembyTag(QStringLiteral("A")));
  TffWPQROne* win = NewRecordWindow(QStringLiteral("Q-T1"));
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(App->Row(QStringLiteral("Q-T1"))->GetWPQRData()->GetWorldNorm(), QStringLiteral("A"));
  TffColDataTree* overview = Overview(win);
  ASSERT_NE(overview, nullptr);
  EXPECT_TRUE(smokepath::EditCell(*overview, QStringLiteral("GW1/MatThickness"), 1, QStringLiteral("10.97")));
  EXPECT_TRUE(smokepath::EditCell(*overview, QStringLiteral("GW1/MatDiameter"), 1, QStringLiteral("168.28")));
  QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
  const QString row = ListRow(QStringLiteral("Q-T1"));
  for (const char* shown : {"10.97", "168.28"})
    EXPECT_TRUE(row.contains(QString::fromLatin1(shown))) << shown << " not in: " << row.toStdString();
}

}  // namespace
