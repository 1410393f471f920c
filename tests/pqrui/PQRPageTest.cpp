// The PQR page: the register read after the page was shown, the rows with
// their lights, the list filters and the search strip, the sort, the number
// dialog, new, copy and delete, the scope commands and the close question.
#include "PQRUiSupport.h"

#include "pqr/PQRDataUtils.h"
#include "views/Events.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/page/PQRList.h"
#include "views/DMImages.h"

namespace pqruitest {

using namespace morv;

// Creates the data module and the page by hand instead of through MakePage, so the state between
// construction and show() can be checked. Until then OpenRegister returns null.
TEST_F(PQRPageTest, TheRegisterIsReadOnlyAfterThePageWasShown) {
  WriteFixture();
  DM = Env->CreateObj<TDMPQR>(QStringLiteral("DMPQR"));
  Page = Env->CreateObj<TffPQRMain>(QStringLiteral("ffPQRMain"));
  ASSERT_NE(Page, nullptr);
  EXPECT_FALSE(Page->RegisterLoaded());
  EXPECT_EQ(pqrcmd::OpenRegister(), nullptr) << "nothing is read before the page shows";
  Page->show();
  // Handles events posted by show() first, so the check does not depend on whether the register is
  // read inside show() or from a queued event.
  QApplication::processEvents();
  EXPECT_TRUE(Page->RegisterLoaded());
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 5);
  // Reading must leave the register unmodified, or CanCloseForm would ask about changes nobody
  // made.
  EXPECT_FALSE(TheRegister().GetModified());
}

// The help buttons of the page and of the PQR window show a picture as big as
// their neighbours' (the program's help commands bring none of their own),
// also after the command's caption changes with the language.
TEST_F(PQRPageTest, TheHelpButtonsShowAPictureLikeTheirNeighbours) {
  // The images and both actions live on this test's stack and are handed out by address, so
  // whatever uses them has to be gone before the body ends; see the reset at its end.
  TDMImages images;
  Env->Services.SetInterface(ServiceID<IImages>(), &images);
  TAction manual(QStringLiteral("Manual"));
  TAction help(QStringLiteral("Help"));
  // Registered before MakePage, so the commands exist when the help buttons are set up. The page's
  // button takes acHelpManual2, the window's takes acHelpManual.
  Actions.Register(QStringLiteral("acHelpManual"), &manual);
  Actions.Register(QStringLiteral("acHelpManual2"), &help);
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = Page->CreatePQRWin(PQRNamed(QStringLiteral("K")));
  ASSERT_NE(win, nullptr);
  QApplication::processEvents();
  const struct {
    const char* Where;
    QToolButton* Help;
    QToolButton* Neighbour;
    TAction* Command;
  } cases[] = {{"page", Page->List()->btnHelp, Page->List()->btnPrint, &help},
               {"window", win->btnHelp, win->btnDocNew, &manual}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    ASSERT_EQ(c.Help->defaultAction(), c.Command);
    const QSize room = c.Help->iconSize();
    // actualSize gives the size the icon really delivers within the room, so pictures are compared
    // and not the nominal icon sizes. The check for an empty size keeps two missing pictures from
    // passing as equal.
    const QSize neighbour = c.Neighbour->icon().actualSize(room);
    ASSERT_FALSE(neighbour.isEmpty());
    EXPECT_EQ(c.Help->icon().actualSize(room), neighbour);
    // A tool button takes text and icon from its default action again when that action changes. A
    // picture set on the button alone would be lost at this point.
    c.Command->setText(QStringLiteral("Hilfe"));
    EXPECT_EQ(c.Help->text(), QStringLiteral("Hilfe"));
    EXPECT_EQ(c.Help->icon().actualSize(room), neighbour) << "the picture stays when the caption changes";
  }
  // Env goes while the images and actions above still exist, and Page is cleared first so that it
  // does not dangle.
  Page = nullptr;
  Env.reset();
}

TEST_F(PQRPageTest, AtStartTheFirstRangesShowSortedByValidityWithTheirLights) {
  WriteFixture();
  MakePage();
  // the empty date first, then by date
  EXPECT_EQ(Shown(), QStringList({"N:G1", "E:G1", "A:G1", "W:G1", "K:G1"}));
  struct TCase {
    const char* No;
    int Image;
  };
  // E, whose range has expired, shows image 2. N has no date and shares image 3 with K, the range
  // with the latest date.
  const TCase cases[] = {{"W", 0}, {"A", 1}, {"E", 2}, {"K", 3}, {"N", 3}};
  for (const TCase& c : cases) {
    // Index 0 of a scope list is the test data, so index 1 is the first range.
    TPQRScope* range = PQRNamed(QString::fromLatin1(c.No))->GetScopeList()->GetItems(1);
    EXPECT_EQ(Tree()->StateImageIndex(Tree()->NodeOf(range)), c.Image) << c.No;
  }
  // the test data carries no light, whatever its date
  TPQRScope* test = PQRNamed(QStringLiteral("E"))->GetScopeList()->GetItems(0);
  // The test data is filtered out at the start but still has a node, so its image can be asked
  // for. Image 4 means no light and has no picture for the printout; 0 to 3 have one.
  EXPECT_EQ(Tree()->StateImageIndex(Tree()->NodeOf(test)), 4);
  EXPECT_TRUE(PQRPrintImagePng(4).isEmpty());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(PQRPrintImagePng(i).isEmpty()) << i;
}

TEST_F(PQRPageTest, TheFourSwitchesAndTheStripFilterTheRows) {
  WriteFixture();
  MakePage();
  // "A" has a second range, made inactive
  SetVal(PQRNamed(QStringLiteral("A"))->GetScopeList()->GetItems(2), "State", QStringLiteral("0"));
  TffPQRHeader* h = Header();
  struct TCase {
    const char* Name;
    bool Proof, First, All, Active;
    int P, G1, G2;
  };
  // The counts follow from the fixture: five PQRs give five test data rows (P) and five first
  // ranges (G1), and A alone has a second range (G2). The switch for all ranges wins over the one
  // for first ranges, so both cases give 5 and 1.
  const TCase cases[] = {
      {"first ranges (start)", false, true, false, false, 0, 5, 0},
      {"test data added", true, true, false, false, 5, 5, 0},
      {"all ranges without the first switch", false, false, true, false, 0, 5, 1},
      {"all ranges with the first switch", false, true, true, false, 0, 5, 1},
      {"active only hides the inactive range", false, false, true, true, 0, 5, 0},
      {"nothing checked shows every scope", false, false, false, false, 5, 5, 1},
  };
  for (const TCase& c : cases) {
    // The switches keep their state from one case to the next and a click toggles, so a box is
    // clicked only where it differs from the wanted state.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {h->cbShowProof, c.Proof}, {h->cbShowFirstScope, c.First}, {h->cbShowAllScope, c.All}, {h->cbShowActive, c.Active}};
    for (const auto& [box, on] : boxes)
      if (box->isChecked() != on) Click(box);
    int p = 0, g1 = 0, g2 = 0;
    for (const QString& row : Shown()) {
      p += row.endsWith(QStringLiteral(":P"));
      g1 += row.endsWith(QStringLiteral(":G1"));
      g2 += row.endsWith(QStringLiteral(":G2"));
    }
    EXPECT_EQ(p, c.P) << c.Name;
    EXPECT_EQ(g1, c.G1) << c.Name;
    EXPECT_EQ(g2, c.G2) << c.Name;
  }
  // the strip's search text: one base material, in any letter case
  TffTreeFilter2* strip = Page->List()->FilterStrip();
  ASSERT_NE(strip, nullptr);
  // The last case left all four switches off. These two clicks bring in the test data and all
  // ranges, so the search has 11 rows to narrow down.
  for (QCheckBox* box : {h->cbShowProof, h->cbShowAllScope}) Click(box);
  QTest::keyClicks(strip->eFilter, QStringLiteral("p265gh-w"));
  QApplication::processEvents();
  EXPECT_EQ(Shown(), QStringList({"W:G1"}));
  strip->eFilter->clear();
  QApplication::processEvents();
  // Six ranges, A's inactive one included, plus five test data rows: an empty search text hides
  // nothing.
  EXPECT_EQ(Shown().size(), 6 + 5);
}

TEST_F(PQRPageTest, TheLongStripMovesBesideTheRowsAndBack) {
  WriteFixture();
  MakePage();
  TffTreeFilter2* strip = Page->List()->FilterStrip();
  ASSERT_NE(strip, nullptr);
  // The same strip object changes its parent, so the pointer taken above stays usable in both
  // states.
  strip->SetFilterDlgState(fsMulti);
  QApplication::processEvents();
  EXPECT_EQ(strip->parentWidget(), Page->List()->pnlFilterBig);
  EXPECT_TRUE(Page->List()->pnlFilterBig->isVisible());
  strip->SetFilterDlgState(fsSingle);
  QApplication::processEvents();
  EXPECT_EQ(strip->parentWidget(), Page->List()->Panel2);
  EXPECT_FALSE(Page->List()->pnlFilterBig->isVisible());
}

TEST_F(PQRPageTest, DatesSortByValueAndTextsWithoutCase) {
  MakePage();
  TPQRData* a = AddPQR(QStringLiteral("b-2"));
  TPQRData* b = AddPQR(QStringLiteral("A-1"));
  TPQRData* c = AddPQR(QStringLiteral("c-3"));
  // The dates are chosen so that comparing them as day-first or month-first text would go wrong:
  // 31 December 2025 must come before 1 February 2026, although its day and month are the larger
  // ones.
  SetVal(a->GetScopeList()->GetItems(1), "ValidUntil", DateToStr(QDate(2026, 2, 1)));
  SetVal(b->GetScopeList()->GetItems(1), "ValidUntil", DateToStr(QDate(2025, 12, 31)));
  SetVal(c->GetScopeList()->GetItems(1), "ValidUntil", DateToStr(QDate(2027, 1, 1)));
  Tree()->SortNow();
  PQRDataFilter().FilterNow();
  EXPECT_EQ(Shown(), QStringList({"A-1:G1", "b-2:G1", "c-3:G1"}));
  // the number column: text without regard to case
  Tree()->Tree->Header()->SetSortColumn(1);
  Tree()->Tree->Header()->SetSortDirection(sdDescending);
  Tree()->SortNow();
  EXPECT_EQ(Shown(), QStringList({"c-3:G1", "b-2:G1", "A-1:G1"}));
  // The comparison itself ignores the header's direction: 1 February 2026 is later than 31
  // December 2025, so the result is 1 while the list is sorted descending.
  EXPECT_EQ(ComparePQRScopes(a->GetScopeList()->GetItems(1), b->GetScopeList()->GetItems(1), QStringLiteral("ValidUntil")), 1);
}

TEST_F(PQRPageTest, TheNumberDialogRefusesEmptyAndTakenNumbers) {
  WriteFixture();
  MakePage();
  AddPQR(QStringLiteral("ABC"));
  struct TCase {
    const char* Typed;
    int Code;
  };
  // Code 1 is an empty number, 2 a taken one, 0 a free one. Blanks at the ends and letter case do
  // not count, so " Abc" collides with "ABC".
  const TCase cases[] = {{"", 1}, {"   ", 1}, {"abc", 2}, {"abc ", 2}, {" Abc", 2}, {"ABD", 0}};
  for (const TCase& c : cases) EXPECT_EQ(CheckNewPQRNumber(&TheRegister(), QString::fromLatin1(c.Typed)), c.Code) << c.Typed;
  // in the dialog: the reason under the edit, the dialog stays
  QStringList errors;
  // The answer is set up before the trigger, because the dialog opens and is answered while the
  // command runs.
  AnswerNumber(QStringLiteral("abc "), &errors);
  DM->Action(QStringLiteral("acPQRNew"))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.first(), QStringLiteral("This PQR number is already taken"));
  // Five fixture PQRs plus "ABC": the refused number added nothing.
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 6);
  // Return in the field runs the same check: a taken number stays, a new one is made
  AnswerNumber(QStringLiteral("abc"), &errors, true, true);
  DM->Action(QStringLiteral("acPQRNew"))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(errors.size(), 2);
  EXPECT_EQ(errors.last(), QStringLiteral("This PQR number is already taken"));
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 6);
  AnswerNumber(QStringLiteral("Q-RET"), nullptr, true, true);
  DM->Action(QStringLiteral("acPQRNew"))->trigger();
  QApplication::processEvents();
  EXPECT_NE(PQRNamed(QStringLiteral("Q-RET")), nullptr);
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 7);
}

TEST_F(PQRPageTest, ANewPQROpensItsWindowWithItsFirstRangeFocused) {
  WriteFixture();
  MakePage();
  // The blanks around the number are dropped: the PQR is found below as "Q-100".
  AnswerNumber(QStringLiteral("  Q-100 "));
  Click(Page->List()->btnDocNew);
  TPQRData* made = PQRNamed(QStringLiteral("Q-100"));
  ASSERT_NE(made, nullptr);
  // A new PQR starts with its test data and one range; the range at index 1 gets the focus.
  EXPECT_EQ(made->GetScopeList()->GetCount(), 2);
  EXPECT_EQ(Page->OpenWindowCount(), 1);
  ASSERT_NE(Page->FindOpenPQRWin(made), nullptr);
  EXPECT_EQ(Page->PC->currentWidget()->findChild<TffPQREditDlg*>(), Page->FindOpenPQRWin(made));
  EXPECT_EQ(Tree()->FocusedScope(), made->GetScopeList()->GetItems(1));
  EXPECT_EQ(TheRegister().GetActPQR(), made);
  EXPECT_TRUE(TheRegister().GetModified());
}

TEST_F(PQRPageTest, ACopyTakesEveryScopeAndItsOwnNumber) {
  WriteFixture();
  MakePage();
  TPQRData* source = PQRNamed(QStringLiteral("A"));
  // A value in the second range shows that the copy goes beyond the first one. The expected count
  // of 3 is the test data plus two ranges.
  SetVal(source->GetScopeList()->GetItems(2), "HeatHoldTime", QStringLiteral("30"));
  // The copy command works on the focused PQR, so the source's row is clicked first.
  ClickRow(source->GetScopeList()->GetItems(1));
  AnswerNumber(QStringLiteral("A-copy"));
  Click(Page->List()->btnCopy);
  TPQRData* copy = PQRNamed(QStringLiteral("A-copy"));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetScopeList()->GetCount(), 3);
  EXPECT_EQ(Val(copy->GetScopeList()->GetItems(1), "ValidUntil"), Val(source->GetScopeList()->GetItems(1), "ValidUntil"));
  EXPECT_EQ(Val(copy->GetScopeList()->GetItems(2), "HeatHoldTime"), QStringLiteral("30"));
  EXPECT_EQ(Val(copy, "ProofNorm"), QStringLiteral("ISO 15614-1"));
  EXPECT_NE(Page->FindOpenPQRWin(copy), nullptr);
}

TEST_F(PQRPageTest, DeletingAPQRClosesItsWindowAndLetsGoOfIt) {
  WriteFixture();
  MakePage();
  TPQRData* doomed = PQRNamed(QStringLiteral("W"));
  ClickRow(doomed->GetScopeList()->GetItems(1));
  Click(Page->List()->btnDocEdit);
  ASSERT_NE(Page->FindOpenPQRWin(doomed), nullptr);
  // Editing brought the window's tab to the front; the Delete button sits on the overview, so go
  // back there.
  Page->PC->setCurrentWidget(Page->TabOverview);
  QApplication::processEvents();
  // No keeps it
  Dialogs->QueueBoxAnswer(mrNo);
  Click(Page->List()->btnDocDelete);
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 5);
  Dialogs->QueueBoxAnswer(mrYes);
  Click(Page->List()->btnDocDelete);
  QApplication::processEvents();
  EXPECT_EQ(TheRegister().PQRs()->GetCount(), 4);
  // Searched by number, because doomed must not be dereferenced once its PQR is deleted.
  EXPECT_EQ(PQRNamed(QStringLiteral("W")), nullptr);
  EXPECT_EQ(Page->OpenWindowCount(), 0);
  // Only the overview tab is left.
  EXPECT_EQ(Page->PC->count(), 1);
  // the focus went to the nearest visible row; the head shows its PQR
  TPQRScope* focused = Tree()->FocusedScope();
  ASSERT_NE(focused, nullptr);
  // The active PQR and the head must both follow the new focus, or they would still point to the
  // deleted PQR.
  EXPECT_EQ(TheRegister().GetActPQR(), focused->PQR());
  EXPECT_EQ(Header()->PQRData(), focused->PQR());
  EXPECT_EQ(Shown().size(), 4);
}

TEST_F(PQRPageTest, TheScopeCommandsFollowTheFocusedPQR) {
  WriteFixture();
  MakePage();
  TAction* add = DM->Action(QStringLiteral("acScopeNew"));
  TAction* copy = DM->Action(QStringLiteral("acScopeCopy"));
  TAction* del = DM->Action(QStringLiteral("acScopeDelete"));
  // two scopes: no delete, the range may be copied
  TPQRData* k = PQRNamed(QStringLiteral("K"));
  ClickRow(k->GetScopeList()->GetItems(1));
  // The enabled states are worked out here, so this has to run after each change of focus before
  // they are checked.
  DM->UpdateActions();
  EXPECT_TRUE(add->isEnabled());
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  // The focus is set through the scope list because the test data row is hidden by the start
  // filter and cannot be clicked.
  k->GetScopeList()->SetFocusedData(k->GetScopeList()->GetItems(0));
  DM->UpdateActions();
  EXPECT_FALSE(copy->isEnabled());  // the test data is not copied
  // three scopes: delete also on the test data, which makes the next one the test data
  TPQRData* a = PQRNamed(QStringLiteral("A"));
  ClickRow(a->GetScopeList()->GetItems(1));
  // Remembered to show below that the same object moves up to index 0 and has its PorS set to "P",
  // rather than being replaced.
  TPQRScope* firstRange = a->GetScopeList()->GetItems(1);
  a->GetScopeList()->SetFocusedData(a->GetScopeList()->GetItems(0));
  DM->UpdateActions();
  EXPECT_TRUE(del->isEnabled());
  del->trigger();
  QApplication::processEvents();
  ASSERT_EQ(a->GetScopeList()->GetCount(), 2);
  EXPECT_EQ(a->GetScopeList()->GetItems(0), firstRange);
  EXPECT_EQ(Val(firstRange, "PorS"), QStringLiteral("P"));
  // new and copy append a range with a row of its own
  ClickRow(k->GetScopeList()->GetItems(1));
  add->trigger();
  EXPECT_EQ(k->GetScopeList()->GetCount(), 3);
  copy->trigger();
  ASSERT_EQ(k->GetScopeList()->GetCount(), 4);
  // Two scopes, one new and one copied make four. Each needs a node in the tree, whether or not
  // the filter shows its row.
  for (int i = 0; i < 4; ++i) EXPECT_NE(Tree()->NodeOf(k->GetScopeList()->GetItems(i)), nullptr) << i;
}

TEST_F(PQRPageTest, ClosingAsksOnlyAboutChangesAndAFailedSaveKeepsThePage) {
  WriteFixture();
  MakePage();
  // Nothing has been changed yet, so the page may close without any question.
  EXPECT_TRUE(Page->CanCloseForm());
  EXPECT_TRUE(Dialogs->Boxes.isEmpty());
  SetVal(PQRNamed(QStringLiteral("K")), "TestNo", QStringLiteral("T-9"));
  struct TCase {
    const char* Name;
    int Answer;
    bool Closes;
  };
  // No lets the page close but does not clear the modified state, so the later calls ask again
  // without a new change.
  const TCase cases[] = {{"Cancel", mrCancel, false}, {"No", mrNo, true}};
  for (const TCase& c : cases) {
    Dialogs->QueueBoxAnswer(c.Answer);
    EXPECT_EQ(Page->CanCloseForm(), c.Closes) << c.Name;
  }
  EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(QStringLiteral("The PQR register has been changed.")));
  // Yes with a save that fails: the reason shows, the page stays, the changes stay
  QFile::remove(SC_PQR_FILE);
  // A folder at the file's path cannot be opened for writing, which makes the save fail.
  QDir().mkpath(SC_PQR_FILE);  // a folder where the file should be
  Dialogs->QueueBoxAnswer(mrYes);
  // Emptied so that a message found afterwards can only come from this save.
  IO.Results.clear();
  EXPECT_FALSE(Page->CanCloseForm());
  EXPECT_FALSE(IO.Results.empty()) << "the reason shows through the IO messages";
  EXPECT_TRUE(TheRegister().GetModified());
  // The folder has to go, or the next save would fail as well.
  QDir(SC_PQR_FILE).removeRecursively();
  // Yes with a good save
  Dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(Page->CanCloseForm()) << Dialogs->Boxes.last().Text.toStdString();
  EXPECT_FALSE(TheRegister().GetModified());
  // The register is emptied and read from disk again, so the value checked comes from the saved
  // file and not from memory.
  ResetRegister();
  TPQRIO::LoadData(&TheRegister(), SC_PQR_FILE);
  EXPECT_EQ(Val(PQRNamed(QStringLiteral("K")), "TestNo"), QStringLiteral("T-9"));
}

TEST_F(PQRPageTest, AReadOnlyRegisterSaysWhyDisablesChangesAndAsksNothing) {
  QFile f(SC_PQR_FILE);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // This version makes the register read-only. The file is written and closed before MakePage,
  // since the register is read when the page shows.
  f.write("<Version V=\"V9.0\"><PQRs/></Version>");
  f.close();
  MakePage();
  EXPECT_TRUE(TheRegister().GetReadOnly());
  EXPECT_TRUE(Page->List()->lblReadOnly->isVisible());
  EXPECT_FALSE(Page->List()->lblReadOnly->text().isEmpty());
  DM->UpdateActions();
  for (const char* name : {"acPQRNew", "acPQRCopy", "acPQRDelete", "acPQRSave", "acScopeNew"})
    EXPECT_FALSE(DM->Action(QString::fromLatin1(name))->isEnabled()) << name;
  // Forced by hand, as the commands for changes are disabled. Even a modified register closes
  // without a question when it is read-only, where saving is disabled too.
  TheRegister().SetModified(true);
  EXPECT_TRUE(Page->CanCloseForm());
  EXPECT_TRUE(Dialogs->Boxes.isEmpty());
}

}  // namespace pqruitest
