// The coordinator's road through the lists of the welder page, as a user
// takes it over the fixture register: the ISO welder list printed through
// the page's button (columns chosen in the dialog, OK) and saved as PDF, the
// welders in the tree's order; a name typed into the filter narrows the page
// and the next list; the to-do button opens the plan, whose print button
// makes its PDF. The texts of both PDFs are checked.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include "PdfTextSupport.h"
#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "print/config/PrintSettingsIO.h"
#include "welderui/lists/ToDoPrint.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welderui/lists/WelderListPrint.h"
#include "welderui/lists/WelderPrintDlg.h"
#include "welderui/lists/WelderToDoDlg.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderListsSmokeTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    FObjects.Add(QStringLiteral("ffWelderPropsFilter"), EnvClass<TffPropsWelderFilter>(), -1);
    FObjects.Add(QStringLiteral("ffWelderQualiToDoDlg"), EnvClass<TDlgToDo>(), -1);
    registerWelderListPrint(FObjects);
  }
  void TearDown() override {
    QFile::remove(TMorvFileUtis::AppDataFilePath(TDataFieldEnv::Path(QStringLiteral("E"), {dkWelder}) +
                                                 QStringLiteral(".xml")));
    WelderPageTest::TearDown();
  }
  // Clicks the page's list button: the column dialog answered with OK, the
  // preview written to AFile; the PDF's text.
  QString PrintListToPdf(const QString& AFile) {
    FBoxes->QueueDialogResult(mrOk);
    FBoxes->QueueDialog([AFile](QObject* AWindow) {
      auto* preview = qobject_cast<TffWelderPrint*>(AWindow);
      if (!preview) return int(mrNone);
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(AFile, &error)) << error.toStdString();
      return int(mrOk);
    });
    FDM->AL2Update();
    QTest::mouseClick(FPage->btnPrintWelderList, Qt::LeftButton);
    return PdfPages(AFile).join(u'\n').simplified();
  }
};

}  // namespace

TEST_F(WelderListsSmokeTest, ListFilterAndPlanToPdf) {
  CopyFixture();
  MakePage();
  FPage->show();
  QApplication::processEvents();

  // the ISO welders in the tree's order, under the default configuration
  const QString all = PrintListToPdf(FDir.filePath("all.pdf"));
  for (const char* text : {"Welders", "PED/ISO Welder List", "Print configuration: PED/ISO", "Standard", "ISO 9606-1"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
  EXPECT_LT(all.indexOf("Adler"), all.indexOf("Ernst"));
  EXPECT_LT(all.indexOf("Ernst"), all.indexOf("Fuchs"));
  for (const char* left : {"<<", ">>", "$", "Temp", "tableData"}) EXPECT_FALSE(all.contains(QString::fromLatin1(left))) << left;
  EXPECT_FALSE(all.contains("Berger"));  // an operator

  // a name typed into the filter: the page and the next list narrow to it
  auto* filter = FPage->findChild<TffPropsWelderFilter*>();
  ASSERT_NE(filter, nullptr);
  qint64 now = 1000;
  filter->Delay()->SetClock([&now] { return now; });
  QTest::keyClicks(filter->eName, "Fuchs");
  now += 500;
  filter->Delay()->Poll();
  QApplication::processEvents();
  EXPECT_EQ(Shown().value(0), "Fuchs");
  EXPECT_FALSE(Shown().contains("Adler"));
  const QString one = PrintListToPdf(FDir.filePath("one.pdf"));
  EXPECT_TRUE(one.contains("Fuchs"));
  EXPECT_FALSE(one.contains("Adler"));

  // the plan of the coming twelve months, printed from its dialog
  QTest::mouseClick(FPage->btnShowTimeTable, Qt::LeftButton);
  QApplication::processEvents();
  TDlgToDo* plan = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TDlgToDo*>(w); d && d->isVisible()) plan = d;
  ASSERT_NE(plan, nullptr);
  ASSERT_GT(plan->MonthCount(), 0);
  const QString file = FDir.filePath("plan.pdf");
  FBoxes->QueueDialog([file](QObject* AWindow) {
    auto* preview = qobject_cast<TffToDoPrint*>(AWindow);
    if (!preview) return int(mrNone);
    EXPECT_TRUE(preview->PrintToPDF(file));
    return int(mrOk);
  });
  QTest::mouseClick(plan->btnPrint, Qt::LeftButton);
  const QString text = PdfPages(file).join(u'\n').simplified();
  for (const char* word : {"Welders", "Date", "Welder no.", "Event", "End of the six-month confirmation"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << "\n" << text.toStdString();
  const TGridData* first = plan->Row(plan->Tree->GetFirst());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(text.contains(first->DateS())) << first->DateS().toStdString();
  QPointer<TDlgToDo> alive(plan);
  QTest::mouseClick(plan->Button1, Qt::LeftButton);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

// The title of a built-in layout is printed in the user's language; the
// German list carries no English title.
TEST_F(WelderListsSmokeTest, TheBuiltInTitleSpeaksTheUsersLanguage) {
  CopyFixture();
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  MakePage();
  FPage->show();
  QApplication::processEvents();
  const QString de = PrintListToPdf(FDir.filePath("de.pdf"));
  EXPECT_TRUE(de.contains(QString::fromUtf8("PED/ISO-Schweißerliste"))) << de.toStdString();
  EXPECT_FALSE(de.contains(QStringLiteral("Welder List"))) << de.toStdString();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// A filter that leaves only an operator: the welder list has nothing to print
// and says so, instead of a click that does nothing.
TEST_F(WelderListsSmokeTest, AListWithNothingToPrintSaysSo) {
  CopyFixture();
  MakePage();
  FPage->show();
  QApplication::processEvents();
  auto* filter = FPage->findChild<TffPropsWelderFilter*>();
  ASSERT_NE(filter, nullptr);
  qint64 now = 1000;
  filter->Delay()->SetClock([&now] { return now; });
  QTest::keyClicks(filter->eName, "Berger");  // an operator
  now += 500;
  filter->Delay()->Poll();
  QApplication::processEvents();
  ASSERT_EQ(Shown().value(0), "Berger");

  FBoxes->QueueDialogResult(mrOk);  // the column dialog
  FDM->AL2Update();
  QTest::mouseClick(FPage->btnPrintWelderList, Qt::LeftButton);
  ASSERT_FALSE(FBoxes->Boxes.isEmpty());
  EXPECT_EQ(FBoxes->Boxes.last().Text, "No welder in the list has a qualification for this printout.");
  for (const QString& d : FBoxes->Dialogs) EXPECT_FALSE(d.contains("WelderPrint")) << d.toStdString();
}
