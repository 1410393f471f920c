// Renders the lists of the welder page in the real program to PNG files, or
// writes their printouts as PDF (see CMakeLists.txt). The program is started
// as it starts for the user; the shots click what a user would click.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>

#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"
#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "controls/ImageList.h"
#include "framework/DateUtils.h"
#include "framework/Hooks.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"
#include "welderui/AlarmImages.h"
#include "welderui/lists/ToDoPrint.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welderui/lists/WelderListPrint.h"
#include "welderui/lists/WelderToDoDlg.h"
#include "welderui/page/WelderTree.h"
#include "welderui/page/WeldersMain.h"
#include "welders/WelderData.h"
#include "welders/WelderUtils.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Calls AThen once ADone holds, looking every 100 ms; gives up after 10 minutes.
void WhenReady(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  auto started = std::make_shared<qint64>(QDateTime::currentMSecsSinceEpoch());
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, started, ADone, AThen] {
    // A tick goes on when the condition holds or when 600000 ms have passed, so after the timeout
    // AThen runs even with the condition unmet.
    if (!ADone() && QDateTime::currentMSecsSinceEpoch() - *started < 600000) return;
    timer->deleteLater();
    // Stopped before AThen, which may open a modal dialog with its own event loop; a timer still
    // running would fire there and start AThen a second time.
    timer->stop();
    AThen();
  });
  timer->start(100);
}

// The window on the screen (its frame too), else the widget itself.
bool Grab(QWidget* AWindow, const QString& AFile) {
  QScreen* screen = AWindow->screen();
  const QRect g = AWindow->frameGeometry();
  // Window id 0 stands for the whole screen, from which the frame's rectangle is cut, so title bar
  // and borders are included. A null pixmap makes the next line render the widget alone.
  const QPixmap shot = screen ? screen->grabWindow(0, g.x(), g.y(), g.width(), g.height()) : QPixmap();
  return (shot.isNull() ? AWindow->grab() : shot).save(AFile);
}

// The list printout of the page's tab, its visible welders in the tree's order.
int ListPdf(TffWeldersMain* APage, const QString& ADest, const QString& AFile) {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(APage->GetEnvironment());
  if (!env) return 7;
  // Any value but "operator" and "other", so also a mistyped one, prints for the welder. The same
  // kind goes to the environment, the welder query and the print, so all three work for one
  // recipient.
  const TMorvPrintDestKind kind = ADest == u"operator" ? dkOperator : ADest == u"other" ? dkOther : dkWelder;
  env->SetPrintDest({kind});
  QStringList sort{QString(), QString()};
  APage->GetEnvironment()->ExecuteTask2(QStringLiteral("ffWelderTree"), QStringLiteral("SortData"), sort);
  const QString norm = env->GUIViewStates().WelderViewState().WorldNorm();
  std::unique_ptr<TSelWelderList> welders = TMorvWelderUtils::GetVisibleWelderList(
      sort, APage->AllQualiData()->GetWelders(), norm, QString(PrintDest2Char({kind})), false);
  TmyImageList alarms(48, 48);
  TWelderAlarmImages::FillPrintImages(alarms);
  // The print gets plain pointers to the welder list and the alarm images. Both are declared
  // before it and so outlive it, as locals are destroyed in reverse order.
  TffWelderPrint print;
  print.SetEnvironment(APage->GetEnvironment());
  print.SetPrintDest({kind});
  print.SetWelderList(welders.get());
  print.SetILAlarm(&alarms);
  print.Prepare();
  QString error;
  if (!print.PrintToPDF(AFile, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 8;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString pageName = arg(args, "--page", QStringLiteral("filter"));
  const QString tab = arg(args, "--tab", QStringLiteral("E"));
  const QString file = arg(args, "--shot");
  const QString pdf = arg(args, "--pdf");

  // Stays 3 when nothing sets it, for example when the expected dialog never appears. 5 means the
  // picture was not saved, 7 and 8 come from ListPdf, 8 also from the to-do print.
  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("welders"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    if (!page) return 4;

    // The second lambda holds main's locals by reference, which works because exec() below keeps
    // this frame alive until a branch calls exit.
    WhenReady([page] { return page->Started() && page->WelderTree(); }, [&] {
      page->CaptBar->SetFocusedItem(page->CaptBar->ItembyTag(tab));
      QApplication::processEvents();
      if (pageName == u"listpdf") {
        rc = ListPdf(page, arg(args, "--dest", QStringLiteral("welder")), pdf);
        return QApplication::exit(rc);
      }
      if (pageName == u"todopdf") {
        // The dialog is never shown here; it only carries the register and the date range, today
        // to twelve months ahead, for the print.
        TDlgToDo dlg;
        dlg.SetData(page->AllQualiData());
        dlg.AfterSetData();
        dlg.SetDateFrom(Today());
        dlg.SetDateTo(Today().addMonths(12));
        TffToDoPrint print;
        print.SetDlg(&dlg);
        print.Prepare();
        rc = print.PrintToPDF(pdf) ? 0 : 8;
        return QApplication::exit(rc);
      }
      if (pageName == u"filter") {
        auto* tabs = page->findChild<QTabWidget*>();
        if (tabs) tabs->setCurrentWidget(page->tabPropsFilter);
        if (auto* filter = page->findChild<TffPropsWelderFilter*>()) {
          filter->eName->setFocus();
          QTest::keyClicks(filter->eName, QStringLiteral("Becker1"));
          filter->UpdateFilter();
          page->WelderTree()->setFocus();
        }
        QTimer::singleShot(800, window, [&rc, file, window] {
          rc = Grab(window, file) ? 0 : 5;
          QApplication::exit(rc);
        });
        return;
      }
      if (pageName == u"todo") {
        QTest::mouseClick(page->btnShowTimeTable, Qt::LeftButton);
        QTimer::singleShot(800, window, [&rc, file] {
          // The dialog is not held by the page's caller, so it is looked for among the top-level
          // windows; hidden ones are passed over, and with none visible rc stays 3.
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TDlgToDo*>(w); d && d->isVisible()) {
              rc = Grab(d, file) ? 0 : 5;
              d->close();
            }
          QApplication::exit(rc);
        });
        return;
      }
      // the modal dialogs: grabbed while they run, then cancelled
      QTimer::singleShot(1200, window, [&rc, file] {
        // This runs inside the dialog's own event loop: the click below returns only once the
        // dialog has closed, so the timer has to be armed before it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
          rc = Grab(modal, file) ? 0 : 5;
          if (auto* dlg = qobject_cast<QDialog*>(modal)) dlg->reject();
        }
        // The delay lets the rejected dialog's loop end and the click return before the main loop
        // is told to quit. It is set without a modal dialog too, so the program still ends.
        QTimer::singleShot(200, qApp, [&rc] { QApplication::exit(rc); });
      });
      QWidget* button = pageName == u"printchoice" ? static_cast<QWidget*>(page->btnPrint)
                                                   : static_cast<QWidget*>(page->btnPrintWelderList);
      if (button) QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    });
    QApplication::exec();
    window->close();
  }
  // Comes after the block, so the run is already destroyed when the hooks are reset.
  ResetFrameworkHooks();
  return rc;
}
