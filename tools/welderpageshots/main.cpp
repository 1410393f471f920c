// Renders the welder page of the main window over a full register to a PNG
// file, or writes that register (see CMakeLists.txt). The program is started
// as it starts for the user; the shot only clicks what a user would click.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <functional>

#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"
#include "../docfolder/WelderRegisterText.h"
#include "controls/CaptionBar.h"
#include "controls/tree/VTree.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"
#include "welderui/page/WelderTree.h"
#include "welderui/page/WeldersMain.h"
#include "welders/WelderData.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Calls AThen once ADone holds, looking every 100 ms; gives up after 10 minutes.
void WhenDone(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, ADone, AThen] {
    if (!ADone() && clock->elapsed() < 600000) return;
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

// The node of the first welder at or after AFrom whose test AWhich holds.
PVirtualNode FindWelder(TffWelderQualiTree* ATree, int AFrom, const std::function<bool(TWelder*)>& AWhich) {
  TmyVTree* t = ATree->Tree;
  int i = 0;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNextSibling(n), ++i) {
    auto* w = dynamic_cast<TWelder*>(ATree->RowObject(n));
    if (i >= AFrom && w && t->IsVisible(n) && AWhich(w)) return n;
  }
  return nullptr;
}

// Clicks a row as a user does (its node scrolled into view first).
void ClickRow(TffWelderQualiTree* ATree, PVirtualNode ANode) {
  TmyVTree* t = ATree->Tree;
  if (!ANode) return;
  if (PVirtualNode p = t->NodeParent(ANode)) t->SetExpanded(p, true);
  t->FlushChanges();
  t->ScrollIntoView(ANode, true, false);
  QApplication::processEvents();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->GetDisplayRect(ANode, 1).center());
  QApplication::processEvents();
}

int MakeRegister(const QString& AFolder, int ACount) {
  if (!QDir().mkpath(AFolder)) return 1;
  QSaveFile f(QDir(AFolder).filePath(QStringLiteral("Welders.xml")));
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(docfolder::WelderRegisterXml(ACount, QDate::currentDate()).toUtf8());
  if (!f.commit()) return 1;
  std::printf("%d welders in %s\n", ACount, qPrintable(f.fileName()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--make"))) {
    const int at = args.indexOf(QStringLiteral("--make"));
    return MakeRegister(args.value(at + 1), at + 2 < args.size() ? args.at(at + 2).toInt() : 5000);
  }
  const QString pageName = arg(args, "--page", QStringLiteral("tab"));
  const QString tab = arg(args, "--tab", QStringLiteral("E"));
  const int level = arg(args, "--level", QStringLiteral("-1")).toInt();
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("welders"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    if (!page) return 4;

    // the screen, so that a hint window is in the picture too
    auto grab = [&rc, file, window](int ADelay) {
      QTimer::singleShot(ADelay, window, [&rc, file, window] {
        QScreen* screen = window->screen();
        const QRect g = window->frameGeometry();
        const QPixmap shot = screen ? screen->grabWindow(0, g.x(), g.y(), g.width(), g.height()) : window->grab();
        rc = (shot.isNull() ? window->grab() : shot).save(file) ? 0 : 5;
        QApplication::exit(rc);
      });
    };

    WhenDone([page] { return page->Started() && page->WelderTree(); }, [&] {
      TffWelderQualiTree* tree = page->WelderTree();
      TAllQualiData* reg = page->AllQualiData();
      page->CaptBar->SetFocusedItem(page->CaptBar->ItembyTag(tab));
      QApplication::processEvents();
      if (!tree || !reg) return QApplication::exit(6);
      if (level >= 0) {
        // the register as it would be with this highest level: qualifications
        // above it set inactive (a welder's level is that of his active ones)
        for (TBaseItem* item : *reg->GetWelders())
          if (auto* w = dynamic_cast<TWelder*>(item); w && w->GetQualis())
            for (TBaseItem* q : *w->GetQualis())
              if (auto* quali = dynamic_cast<TWeldQuali*>(q); quali && std::max(quali->AlertSixM(), quali->AlertValid()) > level)
                Set(quali, "State", QStringLiteral("0"));
        reg->SetModified(false);
      }
      if (pageName == u"quali") {
        PVirtualNode w = FindWelder(tree, 40, [](TWelder* W) { return W->IsActive(); });
        PVirtualNode q = nullptr;
        for (PVirtualNode c = w ? tree->Tree->GetFirstChild(w) : nullptr; c && !q; c = tree->Tree->GetNextSibling(c))
          if (tree->Tree->IsVisible(c)) q = c;
        ClickRow(tree, q);
      } else if (pageName == u"welder") {
        // clicks on the name header until it sorts descending
        QHeaderView* header = tree->Tree->Header();
        for (int i = 0; i < 3 && (tree->Tree->Header()->SortColumn() != 1 ||
                                  tree->Tree->Header()->SortDirection() != sdDescending);
             ++i)
          QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
        ClickRow(tree, FindWelder(tree, 12, [](TWelder* W) { return W->IsActive(); }));
      } else if (pageName == u"inactive") {
        PVirtualNode n = FindWelder(tree, 3, [](TWelder* W) { return !W->IsActive(); });
        tree->Tree->FullExpand();
        ClickRow(tree, FindWelder(tree, 0, [](TWelder*) { return true; }));
        if (n) tree->Tree->ScrollIntoView(n, true, false);
      } else if (pageName == u"hint") {
        PVirtualNode n = FindWelder(tree, 8, [](TWelder* W) {
          int six = 0, valid = 0;
          W->AlarmLevels(six, valid);
          return W->IsActive() && six >= 2 && valid >= 2;
        });
        ClickRow(tree, n);
        const QRect r = tree->Tree->GetDisplayRect(n, 0);
        QTimer::singleShot(300, tree, [tree, n, r] {
          QToolTip::showText(tree->Tree->viewport()->mapToGlobal(r.center()), tree->GetHintText(n, 0), tree->Tree);
        });
        return grab(1200);
      }
      grab(700);
    });
    QApplication::exec();
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
