// The range of approval of an ISO WPQR as a user fills it in the WPQR window
// and as the certificate prints it: a process added with "Add process" shows
// the rows the catalogue marks visible (on a new record, after the record
// was saved and opened again), and what was typed in its columns and in the
// overview prints on the certificate's first page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QFile>
#include <QTest>
#include <QToolBar>

#include "controls/tree/VTreeHeader.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/ItemList.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/RegisterPrint.h"
#include "views/editors/ValueCombo.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "views/editors/ValueCombo.h"
#include "SmokePathSupport.h"
#include "WPQRPageSupport.h"
#include "WPSPrintTestSupport.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace wpqrpage;

namespace {

class WPQRScopePrintTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    InstallMatrixTexts();
    registerUnitConversion();
    registerPrint();
    App = std::make_unique<TWPQRApp>();
    const TqorEnvObjectItem* print = EnvObjects().Find(QStringLiteral("ffPrintWPQRAll"));
    ASSERT_NE(print, nullptr);
    App->Objects.Add(QStringLiteral("ffPrintWPQRAll"), print->ObjClass, -1);
    TWPQRApp::WriteWPQR(QStringLiteral("S-E"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
    App->ShowPage();
  }
  void TearDown() override {
    App.reset();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(QString());
  }

  TWPQRData* Doc() const {
    TWPQRFile* row = App->Row(QStringLiteral("S-E"));
    return row ? row->GetWPQRData() : nullptr;
  }
  // The scope card's tab form of that tab, the card and the tab shown.
  template <class T>
  T* ScopeTab(TffWPQROne* AWin, QWidget* TffWPQROneScope::*ATab) {
    AWin->ShowCard(AWin->CardScope);
    auto* scope = qobject_cast<TffWPQROneScope*>(AWin->CardForm(AWin->CardScope));
    if (!scope) return nullptr;
    scope->PageControl->setCurrentWidget(scope->*ATab);
    QApplication::processEvents();
    auto* form = qobject_cast<T*>(scope->TabForm(scope->*ATab));
    if (form) wpspages::ShowAll(*form);
    return form;
  }
  // The rows the tree shows (neither the row nor a row above it filtered).
  static QStringList ShownRows(const TffColDataTree& ATree) {
    QStringList shown;
    for (PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) {
      bool visible = true;
      for (PVirtualNode p = n; p && visible; p = ATree.Tree->NodeParent(p)) visible = !ATree.Tree->IsFiltered(p);
      if (visible) shown << ATree.GetDataName(n);
    }
    return shown;
  }
  // The whole WPQR printed from the window's print button, the PDF's text.
  QString PrintedText(TffWPQROne* AWin, const char* AFirst, const char* ASecond) {
    const QString file = App->Dir.filePath(QStringLiteral("wpqr.pdf"));
    QString error;
    EXPECT_TRUE(App->PrintToPdf(AWin, AFirst, ASecond, file, error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(file).Pages.value(0).simplified();
  }

  std::unique_ptr<TWPQRApp> App;
};

// The rows a process of the range of approval shows: what the range of an
// ISO 15614-1 test states per process.
const char* const kScopeProcessRows[] = {"WeldProcess",  "ThicknessRange", "DepositRange", "FillerDesignation",
                                    "ShieldingGas", "CurrentType",    "TransferMode", "HeatInputMin",
                                    "HeatInputMax", "Positions"};

TEST_F(WPQRScopePrintTest, AnAddedProcessShowsItsRowsBeforeAndAfterReopeningAndPrintsThem) {
  TffWPQROne* win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  auto* processes = ScopeTab<TffWPQRScopeProcesses>(win, &TffWPQROneScope::tabProcesses);
  ASSERT_NE(processes, nullptr);
  QTest::mouseClick(processes->ToolBar->widgetForAction(processes->acWPQRScopeProcessAdd), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(processes->Tree->Header()->Count(), 2);
  QStringList shown = ShownRows(*processes);
  for (const char* row : kScopeProcessRows) EXPECT_TRUE(shown.contains(QString::fromLatin1(row))) << "new: " << row;
  // typed in as a user does
  const std::pair<const char*, const char*> typed[] = {
      {"WeldProcess", "135"}, {"ThicknessRange", "5 - 20 mm"}, {"FillerDesignation", "G 42 4 M21 3Si1"}};
  for (const auto& [row, text] : typed)
    ASSERT_TRUE(smokepath::EditCell(*processes, QString::fromLatin1(row), 1, QString::fromLatin1(text))) << row;
  ASSERT_TRUE(win->acWPQRSaveExecute());
  win->acWPQRCloseExecute();
  App->Idle();
  ASSERT_EQ(Doc(), nullptr);
  win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  processes = ScopeTab<TffWPQRScopeProcesses>(win, &TffWPQROneScope::tabProcesses);
  ASSERT_NE(processes, nullptr);
  ASSERT_EQ(processes->Tree->Header()->Count(), 2);
  shown = ShownRows(*processes);
  for (const char* row : kScopeProcessRows) EXPECT_TRUE(shown.contains(QString::fromLatin1(row))) << "reopened: " << row;
  for (const auto& [row, text] : typed)
    EXPECT_EQ(processes->GetCellText(wpspages::Row(*processes, QString::fromLatin1(row)), 1, true, false),
              QString::fromLatin1(text))
        << row;
  // page 1 prints them in the process table
  const QString page = PrintedText(win, "de", "none");
  for (const auto& [row, text] : typed) EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << row << "\n" << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Schweißprozess 135"))) << page.toStdString();
}

// What is typed in the range of approval's overview prints on page 1 beside
// its caption: the processes, the heat input, the lowest impact temperature.
TEST_F(WPQRScopePrintTest, TheOverviewPrintsWhatWasTyped) {
  TffWPQROne* win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  auto* overview = ScopeTab<TffWPQRScopeDataA>(win, &TffWPQROneScope::tabOverview);
  ASSERT_NE(overview, nullptr);
  const struct {
    const char* Row;
    const char* Typed;
    const char* Caption;
    const char* Printed;
  } typed[] = {
      {"Processes", "135", "Welding processes", "135"},
      {"HeatInput", "0.60 - 1.20 kJ/mm", "Heat input", "0.60 - 1.20 kJ/mm"},
      {"ImpactTemp", "-20", "Lowest impact test temperature", "-20"},
      {"FillerType", "solid wire", "Filler metal", "solid wire"},
  };
  for (const auto& t : typed)
    ASSERT_TRUE(smokepath::EditCell(*overview, QString::fromLatin1(t.Row), 1, QString::fromLatin1(t.Typed))) << t.Row;
  const QString page = PrintedText(win, "en", "none");
  for (const auto& t : typed)
    EXPECT_TRUE(page.contains(QString::fromLatin1(t.Caption) + u' ' + QString::fromLatin1(t.Printed)))
        << t.Row << "\n" << page.toStdString();
}

// The heat-input range is typed as text in the user's number format: the
// English page writes "0.60 - 1.20", the German one "0,60 - 1,20"; the
// material group "1.1" of the same overview prints as typed in both.
TEST_F(WPQRScopePrintTest, TheHeatInputRangePrintsAsThePrintLanguageWritesNumbers) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  TffWPQROne* win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  auto* overview = ScopeTab<TffWPQRScopeDataA>(win, &TffWPQROneScope::tabOverview);
  ASSERT_NE(overview, nullptr);
  ASSERT_TRUE(smokepath::EditCell(*overview, QStringLiteral("HeatInput"), 1, QStringLiteral("0,60 - 1,20 kJ/mm")));
  ASSERT_TRUE(smokepath::EditCell(*overview, QStringLiteral("MatGroups"), 1, QStringLiteral("1.1")));
  const struct {
    const char* Language;
    const char* Printed;
  } cases[] = {{"en", "0.60 - 1.20 kJ/mm"}, {"de", "0,60 - 1,20 kJ/mm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    const QString page = PrintedText(win, c.Language, "none");
    EXPECT_TRUE(page.contains(QString::fromLatin1(c.Printed))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("1.1"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("1,1 "))) << page.toStdString();
  }
}

// The range's backing is chosen from its list in either language (a test
// welded from one side without backing qualifies "with and without") and
// prints beside its caption on page 1 in the print language.
TEST_F(WPQRScopePrintTest, TheBackingOfTheRangeTakesAnEntryOfItsListAndPrintsIt) {
  TffWPQROne* win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  auto* overview = ScopeTab<TffWPQRScopeDataA>(win, &TffWPQROneScope::tabOverview);
  ASSERT_NE(overview, nullptr);
  const QString backing = QStringLiteral("Backing");
  for (const char* typed : {"Mit und ohne", "With and without", "vaWithAndWithout"}) {
    ASSERT_TRUE(smokepath::EditCell(*overview, backing, 1, QString::fromUtf8(typed))) << typed;
    EXPECT_EQ(overview->GetCellText(wpspages::Row(*overview, backing), 1, true, false), QStringLiteral("With and without"))
        << typed;
  }
  EXPECT_TRUE(PrintedText(win, "en", "none").contains(QStringLiteral("With or without backing With and without")));
  EXPECT_TRUE(PrintedText(win, "de", "none").contains(QStringLiteral("Mit oder ohne Badsicherung Mit und ohne")));
}

// Each process of the range is headed by its letter and process, as the weld
// data record heads its processes; a process added in front moves the others on.
TEST_F(WPQRScopePrintTest, TheProcessColumnsAreHeadedByLetterAndProcess) {
  TffWPQROne* win = App->Open(QStringLiteral("S-E"));
  ASSERT_NE(win, nullptr);
  auto* processes = ScopeTab<TffWPQRScopeProcesses>(win, &TffWPQROneScope::tabProcesses);
  ASSERT_NE(processes, nullptr);
  const auto headings = [processes] {
    QStringList texts;
    for (int c = 1; c < processes->Tree->Header()->Count(); ++c) texts << processes->Tree->Header()->Column(c)->Text();
    return texts;
  };
  QTest::mouseClick(processes->ToolBar->widgetForAction(processes->acWPQRScopeProcessAdd), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(headings(), QStringList({"A)"}));
  ASSERT_TRUE(smokepath::EditCell(*processes, QStringLiteral("WeldProcess"), 1, QStringLiteral("141")));
  EXPECT_EQ(headings(), QStringList({"A) 141"}));
  QTest::mouseClick(processes->ToolBar->widgetForAction(processes->acWPQRScopeProcessAdd), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(smokepath::EditCell(*processes, QStringLiteral("WeldProcess"), 2, QStringLiteral("135")));
  EXPECT_EQ(headings(), QStringList({"A) 141", "B) 135"}));
}

}  // namespace
