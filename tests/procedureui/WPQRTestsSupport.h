#pragma once
// The tests card of the WPQR window as the program shows it: the WPQR page
// of WPQRPageSupport.h with the card's forms registered (and the welder
// library's test-centre list under its WPQR name), a record of each norm,
// and helpers that answer the choose dialog and read the card's tabs.

#include <QTest>
#include <QToolBar>

#include "WPQRPageSupport.h"
#include "data/node/ValueData.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqrtests/WPQRNewTestDlg.h"
#include "procedureui/wpqrtests/WPQRTestForms.h"
#include "procedureui/wpqrtests/WPQRTestRunTree.h"
#include "procedureui/wpqrtests/WPQRTests.h"
#include "welderui/editor/TestCenterTree.h"

namespace wpqrtests {

inline const char* const kTestsForms[] = {"ffWPQRTests",         "ffWPQRMainTest",         "ffWPQRTestRunTree",
                                          "ffWPQRTestPropsTree", "ffWPQRTeatGeneralTree",  "ffTestOverview",
                                          "ffWPQRNewTestDlg",    "ffWPQRTestsAdditionaPage"};

class WPQRTestsCardTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<wpqrpage::TWPQRApp>();
    for (const char* n : kTestsForms) {
      const QString name = QString::fromLatin1(n);
      const morv::TqorEnvObjectItem* item = morv::EnvObjects().Find(name);
      ASSERT_NE(item, nullptr) << n;
      App->Objects.Add(name, item->ObjClass, -1);
    }
    App->Objects.Add(QStringLiteral("ffWPQRTestCenterTree"), morv::EnvClass<morv::TffTestCenterTree>(), -1);
    for (const char* n : {"E", "A", "W"})
      wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-") + QLatin1String(n), QString::fromLatin1(n),
                                    QStringLiteral("vaInprogress"));
    App->ShowPage();
  }
  void TearDown() override { App.reset(); }

  morv::TWPQRData* Doc(const QString& ANo) const {
    morv::TWPQRFile* row = App->Row(ANo);
    return row ? row->GetWPQRData() : nullptr;
  }
  morv::TWPQRData* Doc(const char* ANo) const { return Doc(QString::fromLatin1(ANo)); }
  // The window of a record opened, its tests card in front.
  morv::TffWPQROne* OpenTests(const QString& ANo) {
    morv::TffWPQROne* win = App->Open(ANo);
    if (win) win->ShowCard(win->CardTests);
    QApplication::processEvents();
    return win;
  }
  static morv::TffWPQRTests* Card(morv::TffWPQROne* AWin) {
    return AWin ? qobject_cast<morv::TffWPQRTests*>(AWin->CardForm(AWin->CardTests)) : nullptr;
  }
  // The shown tabs by object name.
  static QStringList Shown(morv::TffWPQRTests* ACard) {
    QStringList names;
    for (QWidget* w : ACard->ShownTabs()) names << w->objectName();
    return names;
  }
  static morv::TQTestItem* Test(morv::TWPQRData* ADoc, const char* AName) {
    morv::TWPQRTestData* part = ADoc ? ADoc->GetTestData() : nullptr;
    return part ? dynamic_cast<morv::TQTestItem*>(part->DatabyName(QString::fromLatin1(AName))) : nullptr;
  }
  // The next choose dialog ticks exactly ATicked and answers AResult; the
  // names offered are recorded in Offered.
  void AnswerChoose(const QStringList& ATicked, int AResult) {
    App->Dialogs->QueueDialog([this, ATicked, AResult](QObject* ADialog) {
      auto* dlg = qobject_cast<morv::TffWPQRNewTestDlg*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<morv::TffWPQRNewTestDlg*>();
      Offered.clear();
      if (dlg)
        for (morv::TQTestItemCheckbox* box : dlg->CheckBoxes()) {
          Offered << box->TestItem->GetDataName();
          box->setChecked(ATicked.contains(box->TestItem->GetDataName()));
        }
      return AResult;
    });
  }
  // The test's page on its tab.
  static morv::TffWPQRMainTest* Page(morv::TffWPQRTests* ACard, morv::TQTestItem* ATest) {
    return qobject_cast<morv::TffWPQRMainTest*>(ACard->TabForm(ACard->TabOf(ATest)));
  }
  static morv::TffWPQRTestRunTree* Runs(morv::TffWPQRTests* ACard, morv::TQTestItem* ATest) {
    morv::TffWPQRMainTest* page = Page(ACard, ATest);
    return page ? qobject_cast<morv::TffWPQRTestRunTree*>(page->RunTree()) : nullptr;
  }
  // A click on the tool button of a row command.
  static void Click(morv::TffWPQRTestRunTree* ATree, QAction* AAction) {
    QWidget* button = ATree->ToolBar1->widgetForAction(AAction);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  std::unique_ptr<wpqrpage::TWPQRApp> App;
  QStringList Offered;
};

}  // namespace wpqrtests
