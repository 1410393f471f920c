// The PQR list as the page builds it over five PQR (E, A, W, K, N): whatever
// the user did before (a search typed into the strip and cleared, a sort by
// a header click), "Open", "Copy" and "Delete" act on the PQR whose row is
// shown highlighted; after a deletion the row next to it on the screen is
// highlighted and is the PQR the page shows.
#include "PQRUiSupport.h"

#include <QHeaderView>
#include <functional>

#include "pqrui/page/PQRList.h"

namespace pqruitest {

using namespace morv;

namespace {

// The PQR numbers of the rows painted highlighted.
QString Highlighted(TffPQRTree* ATree) {
  QString shown;
  TmyVTree* tree = ATree->Tree;
  for (PVirtualNode n = tree->GetFirstVisible(); n; n = tree->GetNextVisible(n))
    if (tree->selectionModel()->isRowSelected(tree->ShownRow(n), QModelIndex()))
      if (TPQRScope* s = ATree->ScopeOf(n)) shown += Val(s->PQR(), "PQRNo");
  return shown;
}

void ClickHeader(TffPQRTree* ATree, int AColumn) {
  QHeaderView* h = ATree->Tree->header();
  const QPoint at(h->sectionViewportPosition(AColumn) + h->sectionSize(AColumn) / 2, h->height() / 2);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

void Type(QLineEdit* AField, const QString& AText) {
  AField->setFocus();
  QTest::keyClicks(AField, AText);
  QApplication::processEvents();
}

void ClearField(QLineEdit* AField) {
  QTest::keyClick(AField, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(AField, Qt::Key_Backspace);
  QApplication::processEvents();
}

// A fresh page over the fixture for each case.
class PQRListRowTest : public PQRPageTest {
 protected:
  void FreshPage() {
    if (Page) {
      Page = nullptr;
      DM = nullptr;
      Env.reset();
      SetEventFIFO(nullptr);
      Pool.reset();
      if (TAllPQRData* reg = pqrcmd::OpenRegister()) pqrcmd::Close(reg);
      ResetRegister();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      Env = std::make_unique<TqorEnvironment>(Objects);
      Pool = std::make_unique<TMorvDataPool>();
      Env->Services.SetInterface(ServiceID<TMorvDataPool>(), Pool.get());
      Env->Services.SetInterface(ServiceID<IActionPool>(), &Actions);
      Env->Services.SetInterface(ServiceID<IOMessages>(), &IO);
      SetEventFIFO(Env->EventFIFOPtr());
    }
    WriteFixture();
    MakePage();
  }
};

}  // namespace

TEST_F(PQRListRowTest, EveryCommandActsOnTheHighlightedPQR) {
  // what the user did after clicking the row of A
  struct Steps {
    const char* Name;
    std::function<void(TffPQRTree*, QLineEdit*)> Do;
  };
  const Steps steps[] = {
      {"search that hides the row, cleared", [](TffPQRTree*, QLineEdit* S) { Type(S, QStringLiteral("p265gh-w")); ClearField(S); }},
      {"search that hides the row, cleared, a sort",
       [](TffPQRTree* T, QLineEdit* S) {
         Type(S, QStringLiteral("p265gh-w"));
         ClearField(S);
         ClickHeader(T, 1);
       }},
      {"search that keeps the row, two sorts, cleared",
       [](TffPQRTree* T, QLineEdit* S) {
         Type(S, QStringLiteral("p265gh"));
         ClickHeader(T, 1);
         ClickHeader(T, 1);
         ClearField(S);
       }},
  };
  enum TCommand { cmOpen, cmCopy, cmDelete };
  for (TCommand command : {cmOpen, cmCopy, cmDelete})
    for (const Steps& s : steps) {
      SCOPED_TRACE(std::string(s.Name) + ", command " + std::to_string(int(command)));
      FreshPage();
      TffTreeFilter2* strip = Page->List()->FilterStrip();
      ASSERT_NE(strip, nullptr);
      ClickRow(PQRNamed(QStringLiteral("A"))->GetScopeList()->GetItems(1));
      ASSERT_EQ(Highlighted(Tree()), QStringLiteral("A"));
      s.Do(Tree(), strip->eFilter);
      const QString target = Highlighted(Tree());
      ASSERT_EQ(target.size(), 1) << target.toStdString();
      switch (command) {
        case cmOpen:
          Click(Page->List()->btnDocEdit);
          EXPECT_EQ(Page->OpenWindowCount(), 1);
          EXPECT_NE(Page->FindOpenPQRWin(PQRNamed(target)), nullptr);
          break;
        case cmCopy: {
          AnswerNumber(QStringLiteral("copy"));
          Click(Page->List()->btnCopy);
          TPQRData* copy = PQRNamed(QStringLiteral("copy"));
          ASSERT_NE(copy, nullptr);
          EXPECT_EQ(Val(copy->GetScopeList()->GetItems(1), "GW1Name"), QStringLiteral("P265GH-") + target);
          break;
        }
        case cmDelete:
          Dialogs->Boxes.clear();
          Dialogs->QueueBoxAnswer(mrYes);
          Click(Page->List()->btnDocDelete);
          EXPECT_EQ(PQRNamed(target), nullptr);
          EXPECT_EQ(TheRegister().PQRs()->GetCount(), 4);
          ASSERT_EQ(Dialogs->Boxes.size(), 1);
          EXPECT_TRUE(Dialogs->Boxes.front().Text.contains(u'"' + target + u'"'))
              << Dialogs->Boxes.front().Text.toStdString();
          break;
      }
    }
}

// Sorted by number descending, a PQR deleted: the one below it on the screen
// is highlighted and shown in the head, not the one after it in the file or
// the one above it; also for new PQR, whose hidden test rows lie between the
// ranges shown.
TEST_F(PQRPageTest, AfterADeleteThePQRBelowOnTheScreenIsHighlighted) {
  WriteFixture();
  MakePage();
  for (const char* no : {"P-100", "P-200", "P-300"}) AddPQR(QString::fromLatin1(no));
  Tree()->SortNow();
  PQRDataFilter().FilterNow();
  ClickHeader(Tree(), 1);
  if (Shown().first() != QStringLiteral("W:G1")) ClickHeader(Tree(), 1);
  ASSERT_EQ(Shown(), QStringList({"W:G1", "P-300:G1", "P-200:G1", "P-100:G1", "N:G1", "K:G1", "E:G1", "A:G1"}));
  const struct {
    const char* Deleted;
    const char* Below;
  } cases[] = {{"P-200", "P-100"}, {"K", "E"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Deleted);
    ClickRow(PQRNamed(QString::fromLatin1(c.Deleted))->GetScopeList()->GetItems(1));
    Dialogs->QueueBoxAnswer(mrYes);
    Click(Page->List()->btnDocDelete);
    QApplication::processEvents();
    ASSERT_EQ(PQRNamed(QString::fromLatin1(c.Deleted)), nullptr);
    EXPECT_EQ(Highlighted(Tree()), QString::fromLatin1(c.Below));
    EXPECT_EQ(TheRegister().GetActPQR(), PQRNamed(QString::fromLatin1(c.Below)));
    EXPECT_EQ(Header()->PQRData(), PQRNamed(QString::fromLatin1(c.Below)));
  }
}

// The number dialog of New and Copy opens with the number field taking the
// keys: the user types the number and presses Return.
TEST_F(PQRPageTest, TheNumberDialogTakesTheKeysInItsField) {
  WriteFixture();
  MakePage();
  bool focused = false;
  Dialogs->QueueDialog([&focused](QObject* ADialog) {
    auto* host = qobject_cast<QDialog*>(ADialog);
    auto* dlg = ADialog->findChild<TffNewPQRDlg*>();
    focused = host && dlg && host->focusWidget() == dlg->eNr;
    return int(mrCancel);
  });
  Click(Page->List()->btnDocNew);
  EXPECT_TRUE(focused);
}

}  // namespace pqruitest
