#pragma once
// TffWPQRTests ("ffWPQRTests"): the tests card of the WPQR window. It edits
// the test part of a record ("WPQRTestData") on one page control: the
// general test data first, then one tab per test kind in the fixed order of
// the record (non-destructive, tensile, bend, impact, fillet weld, hardness,
// macroscopic examination, chemical analysis, other), and the free
// additional page always last.
//
// Every test kind gets its tab when the part arrives; a tab is shown exactly
// while its test is switched on ("Enable") and its catalogue entry enables
// it for the record's norm, and follows every change of "Enable". The card
// shares two commands with the window's custom buttons: choosing the tests
// (the dialog "ffWPQRNewTestDlg") and printing the test results
// ("ffPrintWPQRTests", enabled once that printout is registered). On a
// read-only record the choice is disabled; printing works.
//
// The general page is a column tree of "QTestGeneral" for ISO records
// ("ffWPQRTeatGeneralTree"), and for ASME and AWS records the overview with
// the test centres ("ffTestOverview").

#include <QList>
#include <QPointer>
#include <QTabWidget>
#include <map>
#include <vector>

#include "framework/Object.h"
#include "procedureui/wpqr/WPQROne.h"
#include "views/props/PropsBase.h"

class QAction;

namespace morv {

class TQTestItem;
class TWPQRTestData;

// A tab of one test kind; its caption is the test's name between blanks.
class TWPQRTestTab : public QWidget {
  Q_OBJECT
 public:
  explicit TWPQRTestTab(QWidget* AParent = nullptr);
  TQTestItem* Test() const { return FTest; }
  // Sets the test and the caption.
  void SetTest(TQTestItem* ATest);
  // "   <name of the test>   "; empty without a test.
  QString Caption() const;
  void InitLang();

 private:
  TQTestItem* FTest = nullptr;
};

class TffWPQRTests : public TffPropsBase, public IActionSharer {
  Q_OBJECT
 public:
  explicit TffWPQRTests(QWidget* AParent = nullptr);
  ~TffWPQRTests() override;

  QList<QAction*> ShareActions() override { return {acWPQRTestChoose, acWPQRTestPrint}; }
  void AfterSetData() override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void MakeFocus() override;

  TWPQRTestData* TestData() const;
  // Shows every tab of ATest exactly while it is switched on and enabled.
  void SetTabVisiblebyTest(TQTestItem* ATest);
  // Runs the choose dialog with the test part.
  void acWPQRTestChooseExecute();
  // The test-results printout; false when nothing was shown.
  bool acWPQRTestPrintExecute();
  // Enables the two commands for the record's state.
  void UpdateActions();

  // The tab of a test; none.
  TWPQRTestTab* TabOf(const TQTestItem* ATest) const;
  bool TabShown(QWidget* ATab) const;
  // The tabs shown, in their order (tests).
  QList<QWidget*> ShownTabs() const;
  // The form filed under a tab; none.
  QWidget* TabForm(QWidget* ATab) const;
  const std::vector<TWPQRTestTab*>& TestPages() const { return FTestPages; }

  QWidget* Panel1 = nullptr;
  QWidget* pnlMain = nullptr;
  QTabWidget* PagesTests = nullptr;
  QWidget* PageGeneral = nullptr;
  QWidget* PageAdditionalPage = nullptr;
  QAction* acWPQRTestChoose = nullptr;
  QAction* acWPQRTestPrint = nullptr;

 private:
  void LoadGeneral();
  void LoadTests();
  void LoadAdditionalPage();
  // Makes the form AName owned by the card on APage, filed under it.
  QWidget* MakeForm(const QString& AName, QWidget* APage, TBaseData* AData, bool ATop);
  void ClearPages();

  std::vector<TWPQRTestTab*> FTestPages;
  std::map<QWidget*, QPointer<QWidget>> FTabsFormsList;
  TWeak<TBaseData> FLoadedFor;
  bool FLoaded = false;
};

// Files the tests card and its pages, created on demand.
void registerWPQRTests();

}  // namespace morv
