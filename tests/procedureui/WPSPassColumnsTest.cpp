// The pass table of the WPS window: its buttons new, copy and delete pass act
// on the pass column shown highlighted, after clicks, header clicks, arrow
// keys and scrolling.
#include "PassColumnSupport.h"

#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/page/WPSMain.h"
#include "views/matrix/MatrixTreeColData.h"

using namespace morv;

namespace {

TEST(WPSPassColumnsTest, PassButtonsActOnTheHighlightedColumn) {
  smokepath::TSmokeApp app(QStringLiteral("en"));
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
  const auto click = [](QWidget* AButton) {
    ASSERT_TRUE(AButton->isVisible());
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
