#pragma once
// The pages inside the tests card of the WPQR window (see WPQRTests.h).
//
// TffWPQRMainTest ("ffWPQRMainTest"): one test kind: its name in large
// letters at the top, below it the test's properties ("QTestDataA") in a
// column tree as high as its rows, and the result and requirement rows
// ("QTestRunList") filling the rest.
//
// TffWPQRTestOverview ("ffTestOverview"): the general test data of an ASME
// or AWS record in the same shape: "Overview" at the top, the general data
// as properties and the test centres ("ffWPQRTestCenterTree") below.
//
// TffWPQRTreeGeneral ("ffWPQRTeatGeneralTree"): the general test data of an
// ISO record as a column tree under the title "Overview".
//
// TffWPQRTestPropsTree ("ffWPQRTestPropsTree"): the properties of one test
// or the general data; at least 150 px high, else as high as its rows.
// The look-up list of a test standard ("QTestNorm") shows the standards
// whose filter names the test's short code ("TT", "BT", ...); the list of
// acceptance criteria ("QAccCriteria") only the criteria that judge the test.
//
// TffWPQRTestsAdditionalPage ("ffWPQRTestsAdditionaPage"): the free
// rich-text page of the tests.

#include <QPointer>

#include "procedureui/wps/editor/WPSDataTree.h"
#include "views/props/PropsBase.h"

class QLabel;

namespace morv {

class TMorvLabelS;
class TQTestItem;

// The name of a test kind as its tabs, the choose dialog and the page title
// show it: the caption of the test's catalogue entry for the record's norm.
QString WPQRTestName(const TQTestItem* ATest);
// Whether the record's norm allows the test: the rules of the entry that
// declares it in the test part.
bool WPQRTestEnabled(const TQTestItem* ATest);

class TffWPQRMainTest : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPQRMainTest(QWidget* AParent = nullptr);

  void AfterSetData() override;
  void UpdateGUIData() override;
  void InitLang() override;
  void MakeFocus() override;

  // The forms made for the data; none before.
  QWidget* RunTree() const { return FRunTree.data(); }
  QWidget* PropsTree() const { return FPropsTree.data(); }

  TMorvLabelS* lblTestType = nullptr;
  QWidget* pnlHeader = nullptr;
  QWidget* pnlRuns = nullptr;

 protected:
  // The title text; the test's name here.
  virtual QString TitleText() const;
  // Makes the two inner forms for the data (once).
  virtual void MakeInnerForms();
  // Makes the form AName on AHost, owned by this page; none when unregistered.
  QWidget* MakeInner(const QString& AName, QWidget* AHost, TBaseData* AData, bool ATop);

  QPointer<QWidget> FRunTree;
  QPointer<QWidget> FPropsTree;
};

class TffWPQRTestOverview : public TffWPQRMainTest {
  Q_OBJECT
 public:
  explicit TffWPQRTestOverview(QWidget* AParent = nullptr);

 protected:
  QString TitleText() const override;
  void MakeInnerForms() override;
};

class TffWPQRTestPropsTree : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRTestPropsTree(QWidget* AParent = nullptr);
  void AfterInitEnvironment() override;
  void FilterLookup(TValueData* AValue, TMatrixItem* AItem, const QString& AEA) override;
  // A required value measured on a specimen (the impact test's mean and
  // single value) can't be below zero, as the rows' values can't.
  QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;
};

// Narrows the look-up panels of ATree (its own and its window's) to the
// entries whose filter text contains AFilter; a list none of whose entries
// carries AFilter stays whole.
void WPQRFilterTestNorms(TffMatrixTreeBase* ATree, const QString& AFilter);
// Narrows the look-up panels of ATree to the acceptance criteria whose filter
// text names ACode (a test's short code, "NRT" for a radiographic test, ...);
// when none of the record's code does, the code's whole list stays offered.
void WPQRFilterCriteria(TffMatrixTreeBase* ATree, const QString& ACode);
// Narrows the look-up panels of ATree to the figures of the code of AValue's
// record (ASME IX or AWS D1.1); true when AValue is a figure reference.
bool WPQRFilterFigures(TffMatrixTreeBase* ATree, const TValueData* AValue);

class TffWPQRTreeGeneral : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRTreeGeneral(QWidget* AParent = nullptr);
  void InitLang() override;
  QLabel* lblTestType = nullptr;
};

class TffWPQRTestsAdditionalPage : public TffAdditionalPageBase {
  Q_OBJECT
 public:
  explicit TffWPQRTestsAdditionalPage(QWidget* AParent = nullptr);
};

}  // namespace morv
