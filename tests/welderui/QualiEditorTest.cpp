// The qualification editor without the welder page: the host made by name
// as the welder commands make it, its norm form per norm letter and welder
// type, the pages and commands of each form, the new-qualification dialog,
// and the overview tree's date tool bar and the test-centre list.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>

#include "QualiEditorSupport.h"
#include "data/node/ItemList.h"
#include "framework/DateUtils.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

// Tests open the editor through Open and look at the result through Form; FHost owns the current
// host. Edits go to FHost->GetQuali(), the working copy, while the object handed to Open serves as
// the original that must not change.
class QualiEditorTest : public WelderUITest {
 protected:
  static void SetUpTestSuite() {
    WelderUITest::SetUpTestSuite();
    // Loaded once for the whole suite, as tests compare labels with fixed English words such as
    // "Unknown". A test that loads another language has to load this one again.
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
  void SetUp() override {
    WelderUITest::SetUp();
    // A fixed today keeps date results repeatable: the today button in DateCommandsOfTheToolBar
    // must store 2026-06-15.
    SetTodayForTests(QDate(2026, 6, 15));
    // Comes after the base SetUp and before any Open, which creates the host by its registered
    // name. Tests can then remove or replace single entries in FObjects before they open the
    // editor.
    registerQualiEditorIn(FObjects);
  }
  void TearDown() override {
    // The host goes first, while the environment that created it is still up; the base class's
    // TearDown comes last.
    FHost.reset();
    SetTodayForTests(QDate());
    WelderUITest::TearDown();
  }
  // The host made by name with the welder and the qualification, shown.
  TffQualiMainMain* Open(TWelder* AWelder, TWeldQuali* AQuali) {
    // CreateObj runs before reset deletes the previous host, so for a moment both exist. Form
    // pointers taken after an earlier Open dangle from here on and must be fetched again. A failed
    // creation gives null, but a host without a norm form is still returned.
    FHost.reset(FEnv->CreateObj<TffQualiMainMain>(welderforms::kQualiMain));
    EXPECT_NE(FHost, nullptr);
    if (!FHost) return nullptr;
    FHost->SetWelder(AWelder);
    FHost->SetQuali(AQuali);
    FHost->show();
    QApplication::processEvents();
    return FHost.get();
  }
  template <class T>
  T* Form() const {
    // The cast makes this a type check too: null means no host, no norm form or a form of another
    // class, so a non-null Form<TffQualiMainISO>() also proves which form was chosen.
    return FHost ? dynamic_cast<T*>(FHost->NormForm()) : nullptr;
  }
  static bool TabShown(const QTabWidget* APages, QWidget* APage) {
    // indexOf gives -1 for a page that is not in APages; that counts as not shown, just like a tab
    // that is there but hidden.
    const int i = APages->indexOf(APage);
    return i >= 0 && APages->isTabVisible(i);
  }
  static void ClickTab(QTabWidget* APages, QWidget* APage) {
    const int i = APages->indexOf(APage);
    ASSERT_GE(i, 0);
    // Clicks the tab itself instead of setting the index, so the page changes the way it does for
    // a user. A hidden tab has no place to hit, so the tab must be visible.
    QTest::mouseClick(APages->tabBar(), Qt::LeftButton, Qt::NoModifier, APages->tabBar()->tabRect(i).center());
    QApplication::processEvents();
  }
  // An ASME/AWS qualification with ACount processes.
  TWeldQuali* AsmeQuali(TWelder* AWelder, const QString& AType, int ACount) {
    TWeldQuali* q = AddQuali(AWelder, QStringLiteral("ASME Sect. IX"), QStringLiteral("A"), AType);
    // Tops the list up to ACount instead of adding ACount: processes already there are counted,
    // and a surplus is not removed. With ACount 2 and one present, one is added.
    TWeldQualiProcessList* processes = q->GetProcesses();
    while (processes->Count() < ACount)
      processes->Add(TListServices::CreateNode(QStringLiteral("WeldQualiProcess"), processes->MaItem()));
    return q;
  }
  void RegisterScopeTreeStandIn() {
    FObjects.Remove(qualiforms::kScopeTree);
    FObjects.Add(qualiforms::kScopeTree, EnvClass<TSubFormStandIn>(), false);
  }

  std::unique_ptr<TffQualiMainMain> FHost;
};

TEST_F(QualiEditorTest, NormFormAndWidthPerNormLetterAndWelderType) {
  // With a certificate form registered the print button can show;
  // PrintButtonHiddenWithoutACertificateForm opens an ISO welder without one.
  FObjects.Add(welderforms::kCertificateISO, EnvClass<TCertificateStandIn<0>>(), false);
  struct Case {
    const char* name;
    const char* norm;
    const char* ea;
    const char* type;
    const char* form;
    int width;
    bool calc;
    bool print;
  };
  // Letters A and W share the ASME form and its width of 1600. An empty letter with type X leads
  // to ffQualiMain_X, where calculation is off and the print button stays hidden although a
  // certificate form is registered.
  const Case cases[] = {
      {"ISO welder", "ISO 9606-1", "E", "W", "ffQualiMainISO", 1184, true, true},
      {"ISO operator", "ISO 14732", "E", "O", "ffQualiMainISO", 1184, true, true},
      {"ASME welder", "ASME Sect. IX", "A", "W", "ffQualiMainASME", 1600, true, true},
      {"AWS operator", "AWSD1120", "W", "O", "ffQualiMainASME", 1600, true, true},
      {"other certificate", "DVS 2212-1", "", "X", "ffQualiMain_X", 1184, false, false},
  };
  TWelder* w = AddWelder("Kim");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWeldQuali* q = AddQuali(w, QString::fromUtf8(c.norm), QString::fromUtf8(c.ea), QString::fromUtf8(c.type));
    ASSERT_NE(Open(w, q), nullptr);
    auto* form = Form<TffQualiMainBase>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), c.form);
    EXPECT_EQ(FHost->width(), c.width);
    EXPECT_EQ(form->parentWidget(), FHost.get());
    // a working copy of its own, with the values of the qualification
    ASSERT_NE(FHost->GetQuali(), nullptr);
    // It must be another object than q, or edits in the editor would reach the caller's
    // qualification directly. Later tests check that the original keeps its processes and dates.
    EXPECT_NE(FHost->GetQuali(), q);
    EXPECT_EQ(Text(FHost->GetQuali(), "ProofNorm"), c.norm);
    EXPECT_EQ(FHost->GetQuali()->QualiCalcingAllowed, c.calc);
    EXPECT_EQ(form->btnPrint->isVisibleTo(form), c.print);
    EXPECT_NE(OverviewOf(form), nullptr);
    EXPECT_EQ(FHost->GetWelder(), w);
    EXPECT_EQ(form->GetWelder(), w);
    EXPECT_TRUE(FHost->windowTitle().endsWith(Text(w, "FullName")));
    // For letter E the label starts with the kind of qualification and ends with the norm; type X
    // shows the norm alone.
    if (QString::fromUtf8(c.ea) == u"E") {
      EXPECT_TRUE(form->Label2->text().endsWith(QString::fromUtf8(c.norm))) << form->Label2->text().toStdString();
    }
    if (QString::fromUtf8(c.type) == u"X") {
      EXPECT_EQ(form->Label2->text(), c.norm);
    }
  }
}

TEST_F(QualiEditorTest, PrintButtonHiddenWithoutACertificateForm) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  ASSERT_NE(Form<TffQualiMainISO>(), nullptr);
  EXPECT_FALSE(Form<TffQualiMainISO>()->btnPrint->isVisibleTo(FHost.get()));
}

TEST_F(QualiEditorTest, PlacementAtTheTopFullHeightCentredNeverWiderThanTheWorkArea) {
  struct Case {
    const char* name;
    QRect work;
    int width;
    QRect expected;
  };
  // x is the work area's left plus half the spare width: (1920 - 1184) / 2 = 368, and on the
  // second screen 1920 + (1600 - 1184) / 2 = 2128. Where 1600 exceeds the 1280 available, the
  // width is cut to 1280 and x stays at the left edge. Top and height are those of the work area.
  const Case cases[] = {
      {"ISO on a wide screen", QRect(0, 0, 1920, 1160), 1184, QRect(368, 0, 1184, 1160)},
      {"ASME on a wide screen", QRect(0, 0, 1920, 1160), 1600, QRect(160, 0, 1600, 1160)},
      {"ASME on a narrow screen below a panel", QRect(0, 30, 1280, 994), 1600, QRect(0, 30, 1280, 994)},
      {"second screen", QRect(1920, 0, 1600, 900), 1184, QRect(2128, 0, 1184, 900)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TffQualiMainMain::Placement(c.work, c.width), c.expected);
  }
}

// Once the window manager has framed the window, a frame that reaches below
// the work area costs the window the frame's height, and the frame's top
// goes to the work area's top; a window that fits stays as it is.
TEST_F(QualiEditorTest, AFramedWindowGivesUpTheFramesHeight) {
  struct Case {
    const char* name;
    QRect work;
    QMargins frame;
    QRect window;
    QRect expected;
  };
  // First row: the window's 1000 plus the frame's 25 above and 1 below make 1026 in a work area of
  // 1000, so 1000 - 25 - 1 = 974 is left. Below the panel it is 994 - 22 = 972. With a height of
  // 700 the sum is 726 and nothing changes; empty margins leave the full height. Left edge and
  // width stay as given.
  const Case cases[] = {
      {"title bar on a 1000-pixel screen", QRect(0, 0, 1920, 1000), QMargins(1, 25, 1, 1), QRect(369, 25, 1184, 1000),
       QRect(369, 25, 1184, 974)},
      {"below a panel", QRect(0, 30, 1280, 994), QMargins(0, 22, 0, 0), QRect(0, 52, 1280, 994),
       QRect(0, 52, 1280, 972)},
      {"not framed yet", QRect(0, 0, 1920, 1000), QMargins(), QRect(368, 0, 1184, 1000), QRect(368, 0, 1184, 1000)},
      {"fits already", QRect(0, 0, 1920, 1000), QMargins(1, 25, 1, 1), QRect(369, 25, 1184, 700),
       QRect(369, 25, 1184, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TffQualiMainMain::FramedPlacement(c.work, c.frame, c.window), c.expected);
  }
}

TEST_F(QualiEditorTest, ANormLetterOfNoFormLeavesTheHostEmpty) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, QString(), QStringLiteral("Q"), "W");
  // Guards the premise: if the empty norm name led to another letter than Q, a form could be found
  // and the checks below would be about something else.
  ASSERT_EQ(q->GetWorldNorm(), "Q");
  Open(w, q);
  // The host itself exists; it has neither a norm form nor a working copy, so code that uses it
  // must expect null from both.
  EXPECT_EQ(FHost->NormForm(), nullptr);
  EXPECT_EQ(FHost->GetQuali(), nullptr);
}

TEST_F(QualiEditorTest, AddForANormLetterOfNoFormSaysWhyAndAddsNothing) {
  TWelder* w = AddWelder("Kim");
  Reg()->SetFocusedData(w);
  SetNorm(QStringLiteral("Q"));
  // The handler plays the user, and what it returns is the dialog's answer. mrNone means that the
  // expected form was not in the window; otherwise the click on OK sets the result that is passed
  // on.
  FBoxes->QueueDialog([](QObject* ADialog) {
    QDialog* d = ShowDialog(ADialog);
    auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
    if (!dlg) return int(mrNone);
    TEditorScene::Click(dlg->btnOK);
    return d->result();
  });
  // Emptied just before the command, so the single box expected below comes from the command.
  FBoxes->Boxes.clear();
  EXPECT_TRUE(Run("acQualiAdd"));
  // An opened editor would be a second entry here; its absence shows that the command stopped
  // after the question.
  EXPECT_EQ(FBoxes->Dialogs, QStringList{"ffQualiNewDlg"});
  ASSERT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_EQ(FBoxes->Boxes[0].Text, Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqQualiNoNorm")));
  EXPECT_EQ(w->GetQualis()->Count(), 0);
}

TEST_F(QualiEditorTest, ExamPagesPerWelderTypeAndTheDefaultExamsTabFollowsTheExamPage) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 14732", "E", "O"));
  auto* op = Form<TffQualiMainISO>();
  ASSERT_NE(op, nullptr);
  // An operator gets neither exam page, so the look-up side has no default exams tab, while
  // PageQualiNoProcess is shown.
  EXPECT_FALSE(TabShown(op->PagesQuali, op->PageExamE));
  EXPECT_FALSE(TabShown(op->PagesQuali, op->PageExamA));
  EXPECT_FALSE(TabShown(op->PagesLookup, op->PageExamESetter));
  EXPECT_TRUE(TabShown(op->PagesQuali, op->PageQualiNoProcess));

  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  auto* iso = Form<TffQualiMainISO>();
  ASSERT_NE(iso, nullptr);
  EXPECT_TRUE(TabShown(iso->PagesQuali, iso->PageExamE));
  EXPECT_FALSE(TabShown(iso->PagesQuali, iso->PageExamA));
  EXPECT_FALSE(TabShown(iso->PagesLookup, iso->PageExamESetter));
  ClickTab(iso->PagesQuali, iso->PageExamE);
  EXPECT_EQ(iso->PagesQuali->currentWidget(), iso->PageExamE);
  // The default exams tab is there while PageExamE is current. Going back to the overview hides it
  // again, and the look-up side must then be on PageLookup, not on a hidden page.
  EXPECT_TRUE(TabShown(iso->PagesLookup, iso->PageExamESetter));
  ClickTab(iso->PagesQuali, iso->PageQualiOverview);
  EXPECT_FALSE(TabShown(iso->PagesLookup, iso->PageExamESetter));
  EXPECT_EQ(iso->PagesLookup->currentWidget(), iso->PageLookup);

  // ASME/AWS: the performed tests, pages switched by the selector only
  Open(w, AsmeQuali(w, "W", 1));
  auto* asme = Form<TffQualiMainASME>();
  ASSERT_NE(asme, nullptr);
  EXPECT_FALSE(asme->PagesQuali->tabBar()->isVisibleTo(asme));
  EXPECT_TRUE(TabShown(asme->PagesQuali, asme->PageExamA));
  EXPECT_FALSE(TabShown(asme->PagesQuali, asme->PageExamE));
  // The first element names std::pair, which lets the others be plain braces. With the tab bar
  // hidden, SetQualiPropsViewSite is what changes the page, so each site is checked against the
  // page it must bring up.
  for (auto [site, page] : {std::pair{qsTestAuthory, asme->PageTestAuthory}, {qsTestTypes, asme->PageExamA},
                            {qsMaterials, asme->PageMaterial}, {qsQuali, asme->PageQualiNoProcess},
                            {qsOverview, asme->PageQualiOverview}}) {
    asme->SetQualiPropsViewSite(site);
    EXPECT_EQ(asme->PagesQuali->currentWidget(), page) << int(site);
  }
}

TEST_F(QualiEditorTest, ProcessCommandsEnabledByCountTypeAndFocus) {
  RegisterScopeTreeStandIn();
  struct Case {
    const char* name;
    const char* type;
    int count;
    bool add;
    bool deleteFocused;
  };
  // A welder can have up to three processes, an operator two; at the limit adding is off. Deleting
  // needs a focused process and at least one other, so the last one cannot be removed, as both
  // one-process rows show.
  const Case cases[] = {
      {"welder, one process", "W", 1, true, false},
      {"welder, two processes", "W", 2, true, true},
      {"welder, three processes", "W", 3, false, true},
      {"operator, one process", "O", 1, true, false},
      {"operator, two processes", "O", 2, false, true},
  };
  TWelder* w = AddWelder("Kim");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(w, AsmeQuali(w, QString::fromLatin1(c.type), c.count));
    auto* asme = Form<TffQualiMainASME>();
    ASSERT_NE(asme, nullptr);
    EXPECT_EQ(asme->ProcessPageCount(), c.count);
    EXPECT_EQ(asme->acAddProcess->isEnabled(), c.add);
    // nothing focused: no delete
    EXPECT_FALSE(asme->acDeleteProcess->isEnabled());
    TWeldQualiProcessList* processes = FHost->GetQuali()->GetProcesses();
    // Setting the focus in the list must be enough to update the command; nothing is clicked and
    // the form is not opened again.
    processes->SetFocusedData(processes->ItemData(c.count - 1));
    EXPECT_EQ(asme->acDeleteProcess->isEnabled(), c.deleteFocused);
  }
}

TEST_F(QualiEditorTest, AddedProcessGetsItsSheetAndDeletingItFreesTheSheet) {
  RegisterScopeTreeStandIn();
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AsmeQuali(w, "W", 1);
  Open(w, q);
  auto* asme = Form<TffQualiMainASME>();
  ASSERT_NE(asme, nullptr);
  TWeldQualiProcessList* processes = FHost->GetQuali()->GetProcesses();
  TEditorScene::ClickAction(asme->tbProcess, asme->acAddProcess);
  ASSERT_EQ(processes->Count(), 2);
  auto* added = dynamic_cast<TBaseItem*>(processes->ItemData(1));
  // QPointer turns null when the widget is destroyed, so the check after the delete can tell a
  // freed sheet from one merely taken off the pages. A plain pointer would dangle there.
  QPointer<QWidget> sheet = asme->ProcessPage(added);
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(asme->PagesQuali->isTabVisible(asme->PagesQuali->indexOf(sheet)));
  EXPECT_EQ(asme->ProcessPageCount(), 2);
  // the selector asks for the focused process's sheet
  processes->SetFocusedData(added);
  // The focus has to be set first, because qsQualiProcess picks the sheet by the focused process.
  // The sheet's tab itself stays hidden until then.
  asme->SetQualiPropsViewSite(qsQualiProcess);
  EXPECT_EQ(asme->PagesQuali->currentWidget(), sheet.data());
  TEditorScene::ClickAction(asme->tbProcess, asme->acDeleteProcess);
  EXPECT_EQ(processes->Count(), 1);
  EXPECT_TRUE(sheet.isNull());
  EXPECT_EQ(asme->ProcessPageCount(), 1);
  // The form must land on PageQualiNoProcess although one process and its sheet remain.
  EXPECT_EQ(asme->PagesQuali->currentWidget(), asme->PageQualiNoProcess);
  // the caller's qualification never saw any of it
  EXPECT_EQ(q->GetProcesses()->Count(), 1);
}

TEST_F(QualiEditorTest, KindLabelFollowsTheWelderType) {
  TWelder* w = AddWelder("Kim");
  const QString welder = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_WelderQuali"));
  const QString op = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_OperatorQuali"));
  // startsWith accepts an empty prefix, so a text that was not found would let the label check
  // pass.
  ASSERT_FALSE(welder.isEmpty());
  for (TWeldQuali* q : {AddQuali(w, "ISO 9606-1", "E", "W"), AsmeQuali(w, "W", 1)}) {
    SCOPED_TRACE(Text(q, "ProofNorm").toStdString());
    Open(w, q);
    auto* form = Form<TffQualiMainBase>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Label2->text().startsWith(welder)) << form->Label2->text().toStdString();
    // Written to the working copy while the form is open: the label has to follow by itself. A
    // type that is neither W nor O, here Z, reads "Unknown" with no norm behind it.
    Set(FHost->GetQuali(), "WelderType", QStringLiteral("O"));
    EXPECT_TRUE(form->Label2->text().startsWith(op)) << form->Label2->text().toStdString();
    Set(FHost->GetQuali(), "WelderType", QStringLiteral("Z"));
    EXPECT_EQ(form->Label2->text(), "Unknown");
  }
}

TEST_F(QualiEditorTest, NewQualificationDialogAnswers) {
  struct Case {
    const char* name;
    const char* viewNorm;
    bool operatorChosen;
    bool usChosen;
    bool ok;
    QStringList answer;
    bool unitsShown;
  };
  // The answer holds the kind, W or O, then the units, SI or US. For letter E the units are not
  // asked and SI is given; A and W show the choice. Cancelling gives an empty list, whatever was
  // chosen before.
  const Case cases[] = {
      {"ISO welder", "E", false, false, true, {"W", "SI"}, false},
      {"ISO operator", "E", true, false, true, {"O", "SI"}, false},
      {"ASME in U.S. units", "A", false, true, true, {"W", "US"}, true},
      {"AWS operator in SI units", "W", true, false, true, {"O", "SI"}, true},
      {"cancelled", "A", true, true, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNorm(QString::fromLatin1(c.viewNorm));
    bool unitsShown = false;
    // The handler runs inside ExecuteTask2 below, while c and unitsShown of this pass still exist;
    // that is why it can capture by reference.
    FBoxes->QueueDialog([&](QObject* ADialog) {
      QDialog* d = ShowDialog(ADialog);
      auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
      if (!dlg) return int(mrNone);
      unitsShown = dlg->HeaderPanel3->isVisibleTo(dlg);
      TEditorScene::Click(c.operatorChosen ? dlg->rbOperator : dlg->rbWelder);
      // Click asserts that its target is visible, so the unit buttons are touched only when their
      // panel shows.
      if (unitsShown) TEditorScene::Click(c.usChosen ? dlg->rbUnitUS : dlg->rbUnitSI);
      TEditorScene::Click(c.ok ? dlg->btnOK : dlg->btnCancel);
      return d->result();
    });
    // Filled beforehand to show that the call replaces the list; after a cancel it must come back
    // empty.
    QStringList answer{QStringLiteral("left over")};
    // True is expected for a cancelled dialog as well: the list tells OK from Cancel, the return
    // value does not.
    EXPECT_TRUE(FEnv->ExecuteTask2(welderforms::kQualiNewDlg, QString(), answer));
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(unitsShown, c.unitsShown);
  }
  EXPECT_EQ(FBoxes->Dialogs.size(), 5);
}

// The dialog of a new qualification starts from what fits the person chosen: an operator for one who
// holds only operator qualifications, a welder for anyone else, whatever was answered last time.
TEST_F(QualiEditorTest, TheNewQualificationDialogStartsFromThePerson) {
  TWelder* op = AddWelder("Otto");
  AddQuali(op, "ISO 14732", "E", "O");
  TWelder* welder = AddWelder("Kim");
  AddQuali(welder, "ISO 9606-1", "E", "W");
  TWelder* fresh = AddWelder("Neu");
  SetNorm(QStringLiteral("E"));
  const struct {
    TWelder* Person;
    // The operator comes twice with a welder in between, so a kind kept from the previous dialog
    // would show up as a wrong start. The person without qualifications starts as a welder.
    bool Operator;
  } cases[] = {{op, true}, {welder, false}, {op, true}, {fresh, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.Person, "Name").toStdString());
    Reg()->SetFocusedData(c.Person);
    // Both begin false and exactly one is expected true, so a dialog in which the form is not
    // found fails a check.
    bool operatorChecked = false;
    bool welderChecked = false;
    FBoxes->QueueDialog([&](QObject* ADialog) {
      QDialog* d = ShowDialog(ADialog);
      auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
      if (!dlg) return int(mrNone);
      operatorChecked = dlg->rbOperator->isChecked();
      welderChecked = dlg->rbWelder->isChecked();
      // the user picks the other kind, then thinks better of it
      TEditorScene::Click(operatorChecked ? dlg->rbWelder : dlg->rbOperator);
      TEditorScene::Click(dlg->btnCancel);
      return d->result();
    });
    EXPECT_TRUE(Run("acQualiAdd"));
    EXPECT_EQ(operatorChecked, c.Operator);
    EXPECT_EQ(welderChecked, !c.Operator);
  }
}

TEST_F(QualiEditorTest, AnUnregisteredSubFormIsSkippedAndTheRestIsBuilt) {
  // Taken out after SetUp registered it: the editor has to build without the overview tree instead
  // of giving up.
  FObjects.Remove(qualiforms::kQualiTree);
  TWelder* w = AddWelder("Kim");
  Open(w, AsmeQuali(w, "W", 1));
  auto* asme = Form<TffQualiMainASME>();
  ASSERT_NE(asme, nullptr);
  EXPECT_EQ(OverviewOf(asme), nullptr);
  // the others are there: selector, base materials, two scope tables,
  // the performed tests with their look-up list and the test centres
  const std::vector<QWidget*> forms = asme->SubForms();
  // The count is exact, so a sub-form added to or dropped from the ASME form has to be followed
  // here.
  EXPECT_EQ(forms.size(), 7u);
  QWidget* centres = nullptr;
  for (QWidget* f : forms)
    if (dynamic_cast<TffTestCenterTree*>(f)) centres = f;
  ASSERT_NE(centres, nullptr);
  EXPECT_EQ(centres->parentWidget(), asme->PageTestAuthory);
  EXPECT_NE(asme->LookUpDlg(), nullptr);
}

// ------------------------------------------------------------ overview tree and test centres

TEST_F(QualiEditorTest, DateToolBarBesideDateCellsOnly) {
  TWelder* w = AddWelder("Kim");
  Open(w, AddQuali(w, "ISO 9606-1", "E", "W"));
  // There is no modal dialog here, so the scene is put together by hand; Dialog and Host stay
  // null. ClickCell and Row work with Overview alone.
  TEditorScene scene;
  scene.Form = Form<TffQualiMainBase>();
  scene.Overview = OverviewOf(scene.Form);
  ASSERT_NE(scene.Overview, nullptr);
  TQualiDateToolBar* bar = scene.Overview->DateToolBar();
  struct Case {
    const char* cell;
    bool shown;
    QAction* execute;
  };
  // Each date cell gives the execute button its own action, and that of ExamDate is expected to be
  // disabled. BelegNumber follows ExamDate, so the bar shown for the date has to disappear again.
  const Case cases[] = {
      {"ExamDate", true, scene.Overview->acDateOfWeldingNone},
      {"BelegNumber", false, nullptr},
      {"SixMonth", true, scene.Overview->acDate6MonthApply},
      {"ValidUntil", true, scene.Overview->acDateValidApply},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    scene.ClickCell(QString::fromLatin1(c.cell));
    EXPECT_EQ(bar->isVisible(), c.shown);
    EXPECT_EQ(scene.Overview->FocusedDateValue() != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(bar->tbExecute->defaultAction(), c.execute);
    EXPECT_EQ(bar->tbExecute->isEnabled(), c.execute != scene.Overview->acDateOfWeldingNone);
    // beside the cell, inside the tree
    const QRect cell = scene.Overview->Tree->GetDisplayRect(scene.Row(QString::fromLatin1(c.cell)), 1);
    // GetDisplayRect is in viewport coordinates and the bar's position in those of its parent, so
    // the cell's corner is mapped to Overview before the two are compared.
    const QPoint top = scene.Overview->Tree->viewport()->mapTo(scene.Overview, cell.topLeft());
    EXPECT_EQ(bar->y(), top.y());
    EXPECT_LE(bar->geometry().right(), scene.Overview->Tree->viewport()->mapTo(scene.Overview, scene.Overview->Tree->viewport()->rect().bottomRight()).x());
  }
}

TEST_F(QualiEditorTest, OverviewShowsTheStateAsItsWordNotItsStoredCode) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  struct Case {
    const char* stored;
    const char* textId;
  };
  for (const Case& c : {Case{"1", "xlT_StateActive"}, Case{"0", "xlT_StateInactive"}}) {
    SCOPED_TRACE(c.stored);
    // Set on q before Open, because the editor works on a copy made when it opens.
    Set(q, "State", QString::fromLatin1(c.stored));
    Open(w, q);
    TEditorScene scene;
    scene.Form = Form<TffQualiMainBase>();
    scene.Overview = OverviewOf(scene.Form);
    ASSERT_NE(scene.Overview, nullptr);
    const PVirtualNode row = scene.Row(QStringLiteral("State"));
    ASSERT_NE(row, nullptr);
    const QString shown = scene.Overview->Tree->Text(row, 1);
    EXPECT_EQ(shown, Lingua().Text(QStringLiteral("New"), QString::fromLatin1(c.textId)));
    // The check above would also hold if the looked-up text were the code itself; this one rules
    // that out.
    EXPECT_NE(shown, QString::fromLatin1(c.stored));
  }
}

TEST_F(QualiEditorTest, OverviewShowsWelderTypeAndUnitsAsWordsInBothLanguages) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 14732", "E", "O");
  Set(q, "WorldUnit", QStringLiteral("US"));
  struct Case {
    const char* lang;
    const char* type;
    const char* units;
  };
  // The expected words are written out rather than looked up, so a wrong or missing translation
  // fails too.
  const Case cases[] = {{"de", "Bediener", "Zoll (US)"}, {"en", "Welding operator", "Imperial (US)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Loaded before Open, so that the new editor is built with the texts of this language.
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    Open(w, q);
    TEditorScene scene;
    scene.Form = Form<TffQualiMainBase>();
    scene.Overview = OverviewOf(scene.Form);
    ASSERT_NE(scene.Overview, nullptr);
    const PVirtualNode type = scene.Row(QStringLiteral("WelderType"));
    const PVirtualNode units = scene.Row(QStringLiteral("WorldUnit"));
    ASSERT_TRUE(type && units);
    EXPECT_EQ(scene.Overview->Tree->Text(type, 1), QString::fromUtf8(c.type));
    EXPECT_EQ(scene.Overview->Tree->Text(units, 1), QString::fromUtf8(c.units));
  }
  // The suite loads English just once, so it is put back for the tests that run later.
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST_F(QualiEditorTest, DateCommandsOfTheToolBar) {
  TWelder* w = AddWelder("Kim");
  TWeldQuali* q = AddQuali(w, "ISO 9606-1", "E", "W");
  Set(q, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 1, 15)));
  Set(q, "ValidRange", QStringLiteral("vawqsQualiExtension287-1_2Y"));
  Open(w, q);
  TEditorScene scene;
  scene.Form = Form<TffQualiMainBase>();
  scene.Overview = OverviewOf(scene.Form);
  ASSERT_NE(scene.Overview, nullptr);
  TWeldQuali* copy = FHost->GetQuali();
  // Emptied so that the first apply has to start from the exam date.
  Set(copy, "SixMonth", QString());
  Set(copy, "ValidUntil", QString());
  // the stored dates (an empty one reads as its computed default)
  auto date = [copy](const char* AName) {
    return TMorvQualiRangeUtils::ParseDate(copy->ValueD(QString::fromLatin1(AName))->StoredText());
  };
  TQualiDateToolBar* bar = scene.Overview->DateToolBar();
  scene.ClickCell(QStringLiteral("SixMonth"));
  TEditorScene::Click(bar->tbExecute);
  // Six months after the exam date of 2024-01-15, less two days. The second click must go on to
  // 2025-01-12, six months less one day further, rather than give the same date again.
  EXPECT_EQ(date("SixMonth"), QDate(2024, 7, 13));
  TEditorScene::Click(bar->tbExecute);
  EXPECT_EQ(date("SixMonth"), QDate(2025, 1, 12));
  scene.ClickCell(QStringLiteral("ValidUntil"));
  TEditorScene::Click(bar->tbExecute);
  // Two years after the exam date of 2024-01-15, less two days.
  EXPECT_EQ(date("ValidUntil"), QDate(2026, 1, 13));
  TEditorScene::Click(bar->tbDelete);
  EXPECT_FALSE(date("ValidUntil").isValid());
  TEditorScene::Click(bar->tbToday);
  EXPECT_EQ(date("ValidUntil"), QDate(2026, 6, 15));
  // without an exam date neither apply command changes anything
  scene.ClickCell(QStringLiteral("ExamDate"));
  TEditorScene::Click(bar->tbDelete);
  EXPECT_FALSE(date("ExamDate").isValid());
  const QString six = Text(copy, "SixMonth"), valid = Text(copy, "ValidUntil");
  // Called directly, because with ExamDate focused the execute button carries acDateOfWeldingNone
  // and does not lead to these two.
  scene.Overview->acDate6MonthApplyExecute();
  scene.Overview->acDateValidApplyExecute();
  EXPECT_EQ(Text(copy, "SixMonth"), six);
  EXPECT_EQ(Text(copy, "ValidUntil"), valid);
  // the caller's qualification kept its dates
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(q, "ExamDate")), QDate(2024, 1, 15));
}

TEST_F(QualiEditorTest, NewTestCentreBelowTheFocusedOneAndDelete) {
  TWelder* w = AddWelder("Kim");
  Open(w, AsmeQuali(w, "W", 1));
  auto* asme = Form<TffQualiMainASME>();
  ASSERT_NE(asme, nullptr);
  TffTestCenterTree* tree = nullptr;
  for (QWidget* f : asme->SubForms())
    if (auto* t = dynamic_cast<TffTestCenterTree*>(f)) tree = t;
  ASSERT_NE(tree, nullptr);
  // The test centres sit on a page of their own, and Click refuses a widget that is not visible,
  // so that page is brought up before the tool bar is used.
  asme->SetQualiPropsViewSite(qsTestAuthory);
  QApplication::processEvents();
  TItemList* list = tree->GetTestCenters();
  ASSERT_NE(list, nullptr);
  const int before = list->Count();
  // With a single entry, a new one below the first could not be told from one added at the end:
  // both would get index 1.
  ASSERT_GE(before, 2);
  TBaseData* first = list->ItemData(0);
  list->SetFocusedData(first);
  TEditorScene::ClickAction(tree->ToolBar1, tree->acTestCenterNew);
  ASSERT_EQ(list->Count(), before + 1);
  TBaseData* added = list->ItemData(1);
  EXPECT_NE(added, first);
  EXPECT_EQ(added->GetDataName(), "WeldQualiTestCenter");
  // The list and the tree have to agree: the new item needs its node at once, with no reload in
  // between.
  EXPECT_NE(tree->NodeOf(added), nullptr);
  // nothing focused: at the end
  list->SetFocusedData(nullptr);
  TEditorScene::ClickAction(tree->ToolBar1, tree->acTestCenterNew);
  ASSERT_EQ(list->Count(), before + 2);
  list->SetFocusedData(added);
  // The weak reference empties when the object is destroyed, so the last check proves that the
  // command frees the test centre and does not merely take it out of the list.
  TWeak<TBaseData> alive(added);
  TEditorScene::ClickAction(tree->ToolBar1, tree->acTestCenterDelete);
  EXPECT_EQ(list->Count(), before + 1);
  EXPECT_FALSE(alive);
}

}  // namespace
