// The pass table of the WPS window: its buttons new, copy and delete pass act
// on the pass column shown highlighted, after clicks, header clicks, arrow
// keys and scrolling.
#include "PassColumnSupport.h"
#include "framework/ActionPool.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/page/WPSMain.h"
#include "views/matrix/MatrixTreeColData.h"

using namespace morv;

namespace {

TEST(WPSPassColumnsTest, PassButtonsActOnTheHighlightedColumn) {
  TqorActionPool actions;  // the window's buttons run the commands of the pool, as in the program
  smokepath::TSmokeApp app(QStringLiteral("en"));
  app.Env->Services.SetInterface(ServiceID<IActionPool>(), &actions);
  app.DM->RegisterActions();
  app.AnswerNewWPS(QStringLiteral("WPS-P"), QString());
  app.DM->acWPSNew->trigger();
  auto* row = dynamic_cast<TWPSFile*>(app.Pool->GetFocusedData());
  ASSERT_NE(row, nullptr);
  auto* wps = dynamic_cast<TWPSData*>(row->GetWPS());
  ASSERT_NE(wps, nullptr);
  TffWPSOneMain* win = app.Window(wps);
  ASSERT_NE(win, nullptr);
  TffWPSOneOnly* host = win->PageHost();
  auto* tree = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataC")));
  ASSERT_NE(tree, nullptr);
  smokepath::ShowTab(host, host->Page_Lage);
  // the commands' state as the program's idle update sets it, then the button
  const auto click = [&app](QWidget* AButton) {
    app.DM->UpdateActions();
    ASSERT_TRUE(AButton->isVisible());
    ASSERT_TRUE(AButton->isEnabled()) << AButton->objectName().toStdString();
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  };
  const passcols::TCommands commands{[&] { click(win->btnDocNew); }, [&] { click(win->btnCopy); },
                                     [&] { click(win->btnDocDelete); }};
  TLageList* passes = wps->GetDataC()->GetLagen();
  passcols::NamePasses(passes, 5, [&] {
    app.Dialogs->QueueDialogResult(mrOk);
    commands.New();
  });
  smokepath::ExpandAll(*tree);
  passcols::Walk(*tree, passes, *app.Dialogs, commands, passcols::Steps());
}

}  // namespace
