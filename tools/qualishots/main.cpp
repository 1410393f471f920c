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
#include "welderui/editor/ExamALookupTree.h"
#include "welderui/editor/ExamAValuesDlg.h"
#include "welderui/editor/PropsSelector.h"
#include "welderui/editor/QualiTree.h"
#include "welderui/editor/ScopeTree.h"
#include "welders/calc/QualiCalcer.h"
#include "welderui/page/WeldersMain.h"
#include "welders/QualiNorm.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Calls AThen once ADone holds, looking every 100 ms.
void QsWhenDone(std::function<bool()> ADone, std::function<void()> AThen) {
  // The timer belongs to the application object, so it goes on after this call returns. The first
  // look comes once the event loop has run for 100 ms, never at once.
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, ADone, AThen] {
    // The timer simply keeps running here, and there is no limit on the number of looks.
    if (!ADone()) return;
    // The timer is stopped before AThen runs, because AThen may open a modal dialog with its own
    // event loop, in which further ticks would start AThen again. deleteLater is used because this
    // lambda, with its captured copies, belongs to the timer's connection and is still running.
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

// A qualification as the command makes it, with the values a user enters first.
std::unique_ptr<TWeldQuali> QsQuali(const QString& APage) {
  // The page name picks the norm, the kind and the units: "operator" gives E/O/SI, a name
  // beginning with "asme" gives A/W/US and "other" gives X/X/SI. Any further name, such as the
  // default "iso", gives E/W/SI.
  std::unique_ptr<TWeldQuali> q;
  if (APage == u"operator") q = TWelderEdits::NewQualification(QStringLiteral("E"), QStringLiteral("O"), QStringLiteral("SI"));
  else if (APage.startsWith(u"asme"))
    q = TWelderEdits::NewQualification(QStringLiteral("A"), QStringLiteral("W"), QStringLiteral("US"));
  else if (APage == u"other")
    q = TWelderEdits::NewQualification(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("SI"));
  else q = TWelderEdits::NewQualification(QStringLiteral("E"), QStringLiteral("W"), QStringLiteral("SI"));
  // A null result is passed on, and main ends with exit code 6 on it.
  if (!q) return q;
  Set(q.get(), "BelegNumber", QStringLiteral("Q-2024-017"));
  Set(q.get(), "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 1, 15)));
  if (APage == u"other") Set(q.get(), "ProofNorm", QStringLiteral("DVS 2212-1"));
  if (APage.startsWith(u"asme")) {
    // The ASME pages show three processes. Only the difference is added, so one existing process
    // gets two more, and a list with three or more stays as it is.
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
  // Rows are matched by the XML name of their value, not by the text on screen, so the search
  // works in any program language. The first match is clicked and ends the walk.
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
    if (const TValueData* v = ATree->GetValue(n, 1); v && v->GetXMLName() == AName) {
      // The click goes to a point in the viewport, so the row must be visible and at its final
      // place before GetDisplayRect is asked. That is why the parent is opened, the changes
      // flushed, the row scrolled into view and the events processed, in this order.
      if (PVirtualNode p = t->NodeParent(n)) t->SetExpanded(p, true);
      t->FlushChanges();
      t->ScrollIntoView(n, true, false);
      QApplication::processEvents();
      QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->GetDisplayRect(n, 1).center());
      return;
    }
}

// The scope table of AScopes on AForm; none.
TffScopeTree* QsScopeTable(TffQualiMainBase* AForm, const TBaseData* AScopes) {
  // The table is found by identity: its data must be the very object AScopes points to, not an
  // equal one. A null form or no match gives null, which QsTypeProcess accepts.
  for (QWidget* w : AForm ? AForm->SubForms() : std::vector<QWidget*>())
    if (auto* t = dynamic_cast<TffScopeTree*>(w); t && t->GetData() == AScopes) return t;
  return nullptr;
}

// Types the test piece of a process into its table, takes the ranges over
// and unticks one calculated value, as a user does.
void QsTypeProcess(TffScopeTree* ATable, const QList<QPair<QString, QString>>& AValues, const QString& AUntick) {
  if (!ATable) return;
  // For each pair the whole tree is walked, and each row with that XML name gets the text. A name
  // without a row is passed over.
  for (const auto& [name, text] : AValues)
    for (PVirtualNode n = ATable->Tree->GetFirst(); n; n = ATable->Tree->GetNext(n))
      if (const TValueData* v = ATable->GetValue(n, 1); v && v->GetXMLName() == name) ATable->TreeNewText(n, 1, text);
  // Comes after the loop, so all the texts are entered before the ranges are taken over.
  ATable->TakeOverCalcedValues();
  // The flag is changed after the take-over, in the scope entry of type "C". It is written
  // straight to the data, past the table, so the viewport has to be told to repaint.
  auto* scopes = dynamic_cast<TWeldQualiScopeList*>(ATable->GetData());
  if (TValueData* v = scopes ? scopes->byType(QStringLiteral("C"))->ValueNoL(AUntick) : nullptr)
    v->SubInfo().SetI(kTakeCalcedData, 1);
  ATable->Tree->viewport()->update();
}

// The editor's pages for the shots of the scope tables and the exam lists.
void QsPrepare(const QString& APage, TffQualiMainBase* AForm) {
  if (!AForm) return;
  TWeldQuali* q = AForm->GetQuali();
  auto* first = dynamic_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(0));
  if (APage == u"isoscope") {
    AForm->PagesQuali->setCurrentWidget(AForm->PageQualiNoProcess);
    QsTypeProcess(QsScopeTable(AForm, first->GetWQScopes()),
                  {{"wqsProcess", "135"}, {"wqsJointtype", "BW"}, {"wqsPosition", "PF"}, {"wqsFiller", "S"},
                   {"wqsFillerThickness", "10"}},
                  QStringLiteral("wqsFiller"));
    return;
  }
  if (APage == u"isoexams") {
    AForm->PagesQuali->setCurrentWidget(AForm->PageExamE);
    return;
  }
  // Only names with the hyphen go on from here. Plain "asme", like "iso" or "operator", is shown
  // as the editor opens it.
  if (!APage.startsWith(u"asme-")) return;
  TffQualiPropsSelector* selector = nullptr;
  for (QWidget* w : AForm->SubForms())
    if (auto* s = dynamic_cast<TffQualiPropsSelector*>(w)) selector = s;
  if (!selector) return;
  // Drops the five characters of "asme-", so "asme-process" leaves "process".
  const QString site = APage.mid(5);
  const QList<QPair<QString, TQualiPropsViewSite>> sites = {
      {"overview", qsOverview}, {"material", qsMaterials}, {"quali", qsQuali},
      {"process", qsQualiProcess}, {"tests", qsTestTypes}, {"centres", qsTestAuthory}};
  // A site that is not in the list matches nothing and leaves the focus where it was.
  for (const auto& [name, kind] : sites)
    if (name == site) selector->FocusRow(selector->ItemList.bySite(kind));
  if (site == u"process")
    QsTypeProcess(QsScopeTable(AForm, first->GetWQScopes()),
                  {{"wqsProcess", "GTAW"}, {"wqsJointtype", "BW"}, {"wqsPosition", "6G"}, {"wqsJointlayers", "ml"},
                   {"wqsCurrentType", "vaDCEN"}},
                  QStringLiteral("wqsJointlayers"));
  if (site == u"tests")
    for (QWidget* w : AForm->SubForms())
      if (auto* t = dynamic_cast<TffWelderQualiExamALookupTree*>(w)) {
        // The first type is focused and sent as an exam, then the focus moves on, so the picture
        // shows the bend test as the focused type.
        t->FocusType(QStringLiteral("vaExamA_VT1"));
        t->SendExamA();
        t->FocusType(QStringLiteral("vaExamA_bend2"));
      }
}

}  // namespace

// Exit codes: 0 when the picture is saved, 2 when the program does not start, 4 without the welder
// page, 5 when saving fails, 6 when the editor or the qualification cannot be made, 7 when no
// modal dialog is up. 3 is the starting value and remains if nothing sets another.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt builds its default settings and data paths from these two names, so they are set before the
  // program starts.
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString pageName = arg(args, "--page", QStringLiteral("iso"));
  const QString tab = arg(args, "--tab", QStringLiteral("E"));
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    // The run lives only in this block, so it is gone before the framework hooks are reset below.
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
        // The 400 ms give the changes made by ABefore time to be painted. The timer is tied to the
        // dialog, so it does not fire if the dialog is gone by then.
        QTimer::singleShot(400, dialog, [&rc, file, dialog] {
          rc = dialog->grab().save(file) ? 0 : 5;
          // Ends the modal loop, so that the blocked call in the lambda below returns.
          dialog->reject();
        });
      });
    };
    // Capturing by reference works because exec is called in this same block, so the locals are
    // alive whenever the lambda runs.
    QsWhenDone([page] { return page->Started() && page->AllQualiData(); }, [&] {
      page->CaptBar->SetFocusedItem(page->CaptBar->ItembyTag(tab));
      QApplication::processEvents();
      TAllQualiData* reg = page->AllQualiData();
      // The first welder of the register is used. With an empty register this is null, and
      // SetWelder is given null.
      TWelder* welder = reg && reg->GetWelders() && reg->GetWelders()->Count() > 0
                            ? dynamic_cast<TWelder*>(reg->GetWelders()->ItemData(0))
                            : nullptr;
      if (pageName == u"values-fracture" || pageName == u"values-macro") {
        grabModal(600, nullptr);
        TBaseData exam(nullptr, QStringLiteral("ExamA"));
        auto* type = new TValueData(&exam, QStringLiteral("TypeOfTest"));
        exam.AddToValueList(type);
        type->SetSilent(pageName == u"values-macro" ? QStringLiteral("vaExamA_macro1") : QStringLiteral("vaExamA_fracture1"));
        TffExamAValuesDlg01::Execute1(&exam);
        return QApplication::exit(rc);
      }
      if (pageName == u"newdlg") {
        grabModal(600, nullptr);
        QStringList answer;
        MainEnv()->ExecuteTask2(welderforms::kQualiNewDlg, QString(), answer);
        return QApplication::exit(rc);
      }
      // The qualification stays owned here and the editor gets only a raw pointer. The editor is
      // therefore deleted by hand below, before this owner goes out of scope.
      std::unique_ptr<TWeldQuali> quali = QsQuali(pageName);
      auto* host = MainEnv()->CreateObj<TffQualiMainMain>(welderforms::kQualiMain);
      if (!host || !quali) return QApplication::exit(6);
      host->SetWelder(welder);
      host->SetQuali(quali.get());
      // The norm form is asked for when the timer fires, with the dialog already up, and not when
      // the lambda is made.
      grabModal(800, [pageName, host](QDialog*) {
        QsPrepare(pageName, dynamic_cast<TffQualiMainBase*>(host->NormForm()));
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
    // The main window is closed while the run that provides it still exists.
    run->MainWindow()->close();
  }
  ResetFrameworkHooks();
  return rc;
}
