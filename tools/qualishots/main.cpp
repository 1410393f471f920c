// Renders the qualification editor, or the dialog before a new
// qualification, of the started program to a PNG file (see CMakeLists.txt).
// The program is started as it starts for the user; the editor is opened as
// the welder commands open it, for qualifications made as the command makes
// them, so the register stays unchanged.

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"
#include "controls/CaptionBar.h"
#include "controls/tree/VTree.h"
#include "data/node/ItemList.h"
#include "framework/Hooks.h"
#include "welderui/WelderForms.h"
#include "welderui/editor/QualiMainBase.h"
#include "welderui/editor/QualiMainMain.h"
#include "welderui/editor/QualiTree.h"
#include "welderui/page/WeldersMain.h"
#include "welders/QualiNorm.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Calls AThen once ADone holds, looking every 100 ms.
void QsWhenDone(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, ADone, AThen] {
    if (!ADone()) return;
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

// A qualification as the command makes it, with the values a user enters first.
std::unique_ptr<TWeldQuali> QsQuali(const QString& APage) {
  std::unique_ptr<TWeldQuali> q;
  if (APage == u"operator") q = TWelderEdits::NewQualification(QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("SI"));
  else if (APage == u"asme")
    q = TWelderEdits::NewQualification(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("US"));
  else if (APage == u"other")
    q = TWelderEdits::NewQualification(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("SI"));
  else q = TWelderEdits::NewQualification(QStringLiteral("E"), QStringLiteral("W"), QStringLiteral("SI"));
  if (!q) return q;
  Set(q.get(), "BelegNumber", QStringLiteral("Q-2024-017"));
  Set(q.get(), "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 1, 15)));
  if (APage == u"other") Set(q.get(), "ProofNorm", QStringLiteral("DVS 2212-1"));
  if (APage == u"asme") {
    TWeldQualiProcessList* processes = q->GetProcesses();
    while (processes && processes->Count() < 3)
      processes->Add(TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), processes->MaItem()));
  }
  return q;
}

// Clicks the overview cell of the value AName.
void QsClickCell(TffQualiTree* ATree, const QString& AName) {
  TmyVTree* t = ATree ? ATree->Tree : nullptr;
  if (!t) return;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
    if (const TValueData* v = ATree->GetValue(n, 1); v && v->GetXMLName() == AName) {
      if (PVirtualNode p = t->NodeParent(n)) t->SetExpanded(p, true);
      t->FlushChanges();
      t->ScrollIntoView(n, true, false);
      QApplication::processEvents();
      QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->GetDisplayRect(n, 1).center());
      return;
    }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString pageName = arg(args, "--page", QStringLiteral("iso"));
  const QString tab = arg(args, "--tab", QStringLiteral("E"));
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("welders"));
    if (!run) return 2;
    auto* page = MainEnv()->GetObj<TffWeldersMain>(QStringLiteral("ffWelderMain"));
    if (!page) return 4;
    // grabs the modal window once it is up and ends it
    auto grabModal = [&rc, file](int ADelay, std::function<void(QDialog*)> ABefore) {
      QTimer::singleShot(ADelay, qApp, [&rc, file, ABefore] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
          rc = 7;
          return QApplication::exit(rc);
        }
        if (ABefore) ABefore(dialog);
        QTimer::singleShot(400, dialog, [&rc, file, dialog] {
          rc = dialog->grab().save(file) ? 0 : 5;
          dialog->reject();
        });
      });
    };
    QsWhenDone([page] { return page->Started() && page->AllQualiData(); }, [&] {
      page->CaptBar->SetFocusedItem(page->CaptBar->ItembyTag(tab));
      QApplication::processEvents();
      TAllQualiData* reg = page->AllQualiData();
      TWelder* welder = reg && reg->GetWelders() && reg->GetWelders()->Count() > 0
                            ? dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))
                            : nullptr;
      if (pageName == u"newdlg") {
        grabModal(600, nullptr);
        QStringList answer;
        MainEnv()->ExecuteTask2(welderforms::kQualiNewDlg, QString(), answer);
        return QApplication::exit(rc);
      }
      std::unique_ptr<TWeldQuali> quali = QsQuali(pageName);
      auto* host = MainEnv()->CreateObj<TffQualiMainMain>(welderforms::kQualiMain);
      if (!host || !quali) return QApplication::exit(6);
      host->SetWelder(welder);
      host->SetQuali(quali.get());
      grabModal(800, [pageName, host](QDialog*) {
        if (pageName != u"datebar") return;
        auto* form = dynamic_cast<TffQualiMainBase*>(host->NormForm());
        for (QWidget* w : form ? form->SubForms() : std::vector<QWidget*>())
          if (auto* tree = dynamic_cast<TffQualiTree*>(w)) QsClickCell(tree, QStringLiteral("SixMonth"));
      });
      host->ShowModal();
      delete host;
      QApplication::exit(rc);
    });
    QApplication::exec();
    run->MainWindow()->close();
  }
  ResetFrameworkHooks();
  return rc;
}
