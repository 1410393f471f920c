// A copy or a new revision of a signed document is a new document: the
// list's copy button and the WPS window's "Save as" write a file whose
// checker and releaser (names and dates) are empty, while the source file
// keeps its signatures. Read from the files the commands wrote.

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QToolButton>

#include "SmokePathSupport.h"
#include "WPQRPageSupport.h"
#include "WPSPageSupport.h"
#include "data/io/IOXML.h"
#include "framework/DateUtils.h"
#include "procedures/WPSData.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/documents/DocumentService.h"

using namespace morv;

namespace {

const QDate kSignedOn(2026, 12, 18);

// The signature values of a WPS head and what W-100 A holds in them.
const struct {
  const char* Path;
  bool Date;
  const char* Text;
} kWPSHead[] = {
    {"DataA/Ersteller", false, "A. Koch"},         {"DataA/Aprooved", false, "K. Weber (IWE)"},
    {"DataA/Datum2", true, nullptr},               {"DataA/Freigabe", false, "M. Roth (IWT)"},
    {"DataA/Datum3", true, nullptr},
};

// The values of a WPS file as read from the disk.
std::unique_ptr<TWPSData> ReadWPSFile(const QString& AFile) {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  std::unique_ptr<TWPSData> wps(dynamic_cast<TWPSData*>(node.release()));
  if (wps) wps->Load(SC_PLAN_DIR + AFile, TLoadFileOption::loAll);
  return wps;
}

QString WPSValue(const TWPSData* AWPS, const char* APath) {
  const TValueData* v = AWPS ? AWPS->ValueD(QString::fromLatin1(APath)) : nullptr;
  return v ? v->GetValue() : QStringLiteral("<none>");
}

class SignedWPSCopiesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetTodayForTests(QDate());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// The WPQR page's test start: its catalogues loaded once for the suite.
class SignedWPQRCopiesTest : public wpqrtest::WPQRTest {};

// W-100 A, checked and released, copied by the list's button to W-100 B
// (the revision the dialog offers) and saved from its window as W-100 C:
// both new files are prepared but neither checked nor released; A keeps
// every signature.
TEST_F(SignedWPSCopiesTest, ACopiedOrRevisedWPSIsNeitherCheckedNorReleased) {
  SetTodayForTests(QDate(2027, 1, 11));
  auto app = std::make_unique<smokepath::TSmokeApp>(QStringLiteral("de"));
  TqorActionPool commands;
  smokepath::AddWPSPageClasses(*app, commands);
  {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* wps = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(wps, nullptr);
    wps->EA()->SetValue(QStringLiteral("E"));
    wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(QStringLiteral("W-100"));
    wps->ValueD(QStringLiteral("DataA/REV"))->SetValue(QStringLiteral("A"));
    wps->ValueD(QStringLiteral("DataA/Datum1"))->SetDate(TDateTime(DayNumber(QDate(2026, 12, 1))));
    for (const auto& v : kWPSHead) {
      TValueData* value = wps->ValueD(QString::fromLatin1(v.Path));
      ASSERT_NE(value, nullptr) << v.Path;
      if (v.Date)
        value->SetDate(TDateTime(DayNumber(kSignedOn)));
      else
        value->SetValue(QString::fromUtf8(v.Text));
    }
    wps->SaveToXML(SC_PLAN_DIR + QStringLiteral("W-100_A.xml"));
    ASSERT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("W-100_A.xml")));
  }
  const std::unique_ptr<TWPSData> source = ReadWPSFile(QStringLiteral("W-100_A.xml"));
  ASSERT_EQ(WPSValue(source.get(), "DataA/Aprooved"), QStringLiteral("K. Weber (IWE)"));
  const QString signedOn = WPSValue(source.get(), "DataA/Datum2");
  ASSERT_FALSE(signedOn.isEmpty());

  auto* tree = app->Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  auto* list = app->Env->CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
  ASSERT_TRUE(tree && list);
  app->Page->RestoreListPage();
  app->Page->resize(1600, 1100);
  app->Page->show();
  // the list is read once the page has shown (a posted start)
  QApplication::processEvents();
  ASSERT_TRUE(wpqrpage::WaitUntil([list] { return list->ListRequested() && !list->Loader()->isScanning(); }));
  TBaseData* row = dynamic_cast<TBaseListBBase*>(app->Pool->WPSFiles())
                       ->ItemDataByValue(QStringLiteral("FileName"), QStringLiteral("W-100_A.xml"));
  ASSERT_NE(row, nullptr);
  // the user clicks the row, then "Kopieren", and takes the revision offered
  const PVirtualNode node = tree->NodeOf(row);
  ASSERT_NE(node, nullptr);
  QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->Tree->GetDisplayRect(node, 1).center());
  QApplication::processEvents();
  ASSERT_EQ(app->Pool->GetFocusedData(), row);
  QString offered;
  app->Dialogs->QueueDialog([&offered](QObject* ADialog) {
    auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
    if (!dlg) return int(mrCancel);
    offered = dlg->E_REV->text();
    QTest::keyClick(dlg->E_REV, Qt::Key_Return);
    return dlg->ModalResult() == mrOk ? int(mrOk) : int(mrCancel);
  });
  app->DM->UpdateActions();
  ASSERT_TRUE(list->btnWPSCopy->isEnabled());
  QTest::mouseClick(list->btnWPSCopy, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(offered, QStringLiteral("B"));
  ASSERT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("W-100_B.xml")));

  // the window of A: "Save as" W-100 C
  app->Page->OpenWPS(row);
  TWPSData* open = dynamic_cast<TWPSData*>(dynamic_cast<TWPSFile*>(row)->GetWPS());
  ASSERT_NE(open, nullptr);
  TffWPSOneMain* win = app->Window(open);
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(Documents().Current(QStringLiteral("WPS")), open);
  app->AnswerNewWPS(QStringLiteral("W-100"), QStringLiteral("C"));
  app->DM->UpdateActions();
  win->UpdateButtons();
  ASSERT_TRUE(win->PopSaveAs->isEnabled());
  win->PopSaveAs->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(QFile::exists(SC_PLAN_DIR + QStringLiteral("W-100_C.xml")));

  for (const char* file : {"W-100_B.xml", "W-100_C.xml"}) {
    SCOPED_TRACE(file);
    const std::unique_ptr<TWPSData> made = ReadWPSFile(QString::fromLatin1(file));
    EXPECT_EQ(WPSValue(made.get(), "DataA/Ersteller"), QStringLiteral("A. Koch"));
    for (const char* signature : {"DataA/Aprooved", "DataA/Datum2", "DataA/Freigabe", "DataA/Datum3"})
      EXPECT_EQ(WPSValue(made.get(), signature), QString()) << signature;
  }
  EXPECT_EQ(ReadWPSFile(QStringLiteral("W-100_B.xml"))->ValueD(QStringLiteral("DataA/Datum1"))->GetDate(),
            TDateTime(DayNumber(QDate(2027, 1, 11))));
  // A, on the disk, is signed as before
  const std::unique_ptr<TWPSData> kept = ReadWPSFile(QStringLiteral("W-100_A.xml"));
  EXPECT_EQ(WPSValue(kept.get(), "DataA/Aprooved"), QStringLiteral("K. Weber (IWE)"));
  EXPECT_EQ(WPSValue(kept.get(), "DataA/Datum2"), signedOn);
  EXPECT_EQ(WPSValue(kept.get(), "DataA/Freigabe"), QStringLiteral("M. Roth (IWT)"));
  EXPECT_EQ(WPSValue(kept.get(), "DataA/Datum3"), signedOn);
  app.reset();
}

// WPQR Q-1, released and signed by its examiner, copied by the list's
// button to Q-2: Q-2's file holds no release, no examiner and no date of
// issue; its examining body and its content stay.
TEST_F(SignedWPQRCopiesTest, ACopiedWPQRIsNeitherReleasedNorSignedByTheExaminer) {
  wpqrpage::TWPQRApp app;
  {
    std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-1"), QStringLiteral("E"), QStringLiteral("vaqWPQR")));
    ASSERT_NE(doc, nullptr);
    for (const auto& [path, text] : {std::pair{"DataA/Approved", "K. Weber (IWE)"},
                                     std::pair{"DataA/ApprovedDate", "18.12.2026"},
                                     std::pair{"DataA/Examiner", "Dr. P. Lenz"},
                                     std::pair{"DataA/IssueDate", "18.12.2026"},
                                     std::pair{"DataA/ExamBody", "Prüfstelle Nord"},
                                     std::pair{"DataA/Project", "Brücke 7"}})
      wpqrtest::Set(doc.get(), QString::fromLatin1(path), QString::fromUtf8(text));
    ASSERT_TRUE(TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + QStringLiteral("Q-1.wpqr")));
  }
  TffWPQRListe* list = app.ShowPage()->ListPage();
  ASSERT_NE(list, nullptr);
  TffWPQRFilesTree* tree = list->Tree();
  const PVirtualNode first = tree->Tree->GetFirstVisible();
  ASSERT_NE(first, nullptr);
  QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->Tree->GetDisplayRect(first, 1).center());
  QApplication::processEvents();
  ASSERT_EQ(app.Files()->FocusedData(), app.Row(QStringLiteral("Q-1")));
  app.Dialogs->QueueDialog([](QObject* ADialog) {
    auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
    if (!dlg) return int(mrCancel);
    QTest::keyClicks(dlg->eWPQRNo, QStringLiteral("Q-2"));
    QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
    return dlg->ModalResult() == mrOk ? int(mrOk) : int(mrCancel);
  });
  ASSERT_TRUE(list->btnWPQRCopy->isEnabled());
  QTest::mouseClick(list->btnWPQRCopy, Qt::LeftButton);
  app.Idle();
  ASSERT_TRUE(QFile::exists(SC_WPQR_DIR + QStringLiteral("Q-2.wpqr")));

  const auto read = [](const char* AFile) {
    std::unique_ptr<TWPQRData> doc = wpqrtest::NewWPQR();
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(doc.get(), SC_WPQR_DIR + QString::fromLatin1(AFile), result);
    EXPECT_FALSE(result.isError()) << AFile;
    return doc;
  };
  const std::unique_ptr<TWPQRData> copy = read("Q-2.wpqr");
  EXPECT_EQ(wpqrtest::Get(copy.get(), QStringLiteral("DataA/QNo")), QStringLiteral("Q-2"));
  for (const char* signature : {"DataA/Approved", "DataA/ApprovedDate", "DataA/Examiner", "DataA/IssueDate"})
    EXPECT_EQ(wpqrtest::Get(copy.get(), QString::fromLatin1(signature)), QString()) << signature;
  EXPECT_EQ(wpqrtest::Get(copy.get(), QStringLiteral("DataA/ExamBody")), QStringLiteral("Prüfstelle Nord"));
  EXPECT_EQ(wpqrtest::Get(copy.get(), QStringLiteral("DataA/Project")), QStringLiteral("Brücke 7"));
  const std::unique_ptr<TWPQRData> source = read("Q-1.wpqr");
  EXPECT_EQ(wpqrtest::Get(source.get(), QStringLiteral("DataA/Approved")), QStringLiteral("K. Weber (IWE)"));
  EXPECT_EQ(wpqrtest::Get(source.get(), QStringLiteral("DataA/Examiner")), QStringLiteral("Dr. P. Lenz"));
  EXPECT_FALSE(wpqrtest::Get(source.get(), QStringLiteral("DataA/IssueDate")).isEmpty());
}

}  // namespace
