// The qualification editor opened from the welder page, as a user works:
// a new ISO 9606-1 qualification through the dialog and the editor, saved
// and read again after a restart; an edit taken with OK shows in the tree;
// edits of values, dates and processes given up with Cancel leave the
// register as it was, byte for byte, unmodified and unnotified.

#include <QToolButton>

#include "controls/Button.h"
#include "QualiEditorSupport.h"
#include "WelderPageSupport.h"
#include "controls/CaptionBar.h"
#include "data/io/MorvIO.h"
#include "lang/Lingua.h"
#include "lang/DataPool.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class QualiEditorPageTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    registerQualiEditorIn(FObjects);
  }
  void TearDown() override {
    if (FObserved) FObserved->ObserverAbmelden(FObserver);
    WelderPageTest::TearDown();
  }
  // The program started again on the same data folder.
  void Restart() {
    DropPage();
    FDM->SetData(nullptr);
    FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), nullptr);
    FPool = std::make_unique<TMorvDataPool>();
    FEnv->Services.SetInterface(ServiceID<TMorvDataPool>(), FPool.get());
    MakePage();
  }
  void Observe() {
    FObserved = Reg();
    FObserved->ObserverAnmelden(FObserver);
  }
  TWeldQuali* QualiNumbered(TWelder* AWelder, const QString& ABeleg) const {
    for (TBaseItem* q : *AWelder->GetQualis())
      if (Text(q, "BelegNumber") == ABeleg) return dynamic_cast<TWeldQuali*>(q);
    return nullptr;
  }
  // Types ANewText into the overview cell of AName as the in-place editor stores it.
  static void TypeInto(const TEditorScene& AScene, const char* AName, const QString& ANewText) {
    AScene.ClickCell(QString::fromLatin1(AName));
    PVirtualNode n = AScene.Row(QString::fromLatin1(AName));
    ASSERT_NE(n, nullptr);
    AScene.Overview->TreeNewText(n, 1, ANewText);
  }
  QByteArray SavedBytes() {
    TIOFileResult result;
    EXPECT_TRUE(TMorvIO::SaveWelderData(Reg(), result));
    return FileBytes();
  }
  void Click(QWidget* AButton) {
    FDM->AL2Update();
    ASSERT_TRUE(AButton->isEnabled());
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }

  std::shared_ptr<TRecordingObserver> FObserver = std::make_shared<TRecordingObserver>();
  TBaseData* FObserved = nullptr;
};

TEST_F(QualiEditorPageTest, NewIsoQualificationIsBackAfterARestartAndCancelChangesNothing) {
  CopyFixture();
  MakePage();
  TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  ClickRow(welder);
  const int before = welder->GetQualis()->Count();
  // the dialog: a welder
  FBoxes->QueueDialog([](QObject* ADialog) {
    QDialog* d = ShowDialog(ADialog);
    auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
    if (!dlg) return int(mrNone);
    TEditorScene::Click(dlg->rbWelder);
    TEditorScene::Click(dlg->btnOK);
    return d->result();
  });
  // the editor: certificate number, exam date, the six-month date applied, OK
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    EXPECT_NE(dynamic_cast<TffQualiMainISO*>(scene.Form), nullptr);
    TypeInto(scene, "BelegNumber", QStringLiteral("N-1"));
    TypeInto(scene, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 1, 15)));
    scene.ClickCell(QStringLiteral("SixMonth"));
    TEditorScene::Click(scene.Overview->DateToolBar()->tbExecute);
    scene.Ok();
    return scene.Dialog->result();
  });
  Click(FPage->btnQualiNew);
  EXPECT_EQ(FBoxes->Dialogs, (QStringList{"ffQualiNewDlg", "ffWelderQualiMainMain"}));
  ASSERT_EQ(welder->GetQualis()->Count(), before + 1);
  EXPECT_TRUE(Shown().contains("N-1"));
  EXPECT_TRUE(Reg()->GetModified());

  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  Restart();
  welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  TWeldQuali* q = QualiNumbered(welder, QStringLiteral("N-1"));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Text(q, "ProofNorm"), "ISO 9606-1");
  EXPECT_EQ(Text(q, "WelderType"), "W");
  EXPECT_EQ(q->SixMonth(), QDate(2024, 7, 13));
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(q, "ExamDate")), QDate(2024, 1, 15));

  // edited again and cancelled: the register is not touched
  ClickRow(q);
  const QByteArray bytes = SavedBytes();
  ASSERT_FALSE(Reg()->GetModified());
  Observe();
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    TypeInto(scene, "BelegNumber", QStringLiteral("N-2"));
    scene.ClickCell(QStringLiteral("ValidUntil"));
    TEditorScene::Click(scene.Overview->DateToolBar()->tbExecute);
    TEditorScene::Click(scene.Overview->DateToolBar()->tbToday);
    scene.Cancel();
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(Text(q, "BelegNumber"), "N-1");
  EXPECT_FALSE(Reg()->GetModified());
  EXPECT_EQ(FObserver->Total(), 0) << FObserver->Tasks.join(u',').toStdString();
  EXPECT_EQ(SavedBytes(), bytes);
}

TEST_F(QualiEditorPageTest, CancelAfterEditsOfAnAsmeQualificationLeavesTheRegisterAsItWas) {
  CopyFixture();
  MakePage();
  FObjects.Remove(qualiforms::kScopeTree);
  FObjects.Add(qualiforms::kScopeTree, EnvClass<TSubFormStandIn>(), false);
  TWeldQuali* asme = nullptr;
  for (TBaseItem* w : *Reg()->GetWelders())
    for (TBaseItem* q : *dynamic_cast<TWelder*>(w)->GetQualis())
      if (!asme && Text(q, "EA") == u"A" && Text(q, "WelderType") == u"W") asme = dynamic_cast<TWeldQuali*>(q);
  ASSERT_NE(asme, nullptr);
  FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QStringLiteral("A")));
  QApplication::processEvents();
  ClickRow(asme);
  ASSERT_EQ(Reg()->ActiveQuali(), asme);
  const QByteArray bytes = SavedBytes();
  Observe();
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    auto* form = dynamic_cast<TffQualiMainASME*>(scene.Form);
    if (!form || !scene.Overview) return int(mrNone);
    TypeInto(scene, "BelegNumber", QStringLiteral("changed"));
    scene.ClickCell(QStringLiteral("SixMonth"));
    TEditorScene::Click(scene.Overview->DateToolBar()->tbToday);
    TEditorScene::ClickAction(form->tbProcess, form->acAddProcess);
    TWeldQualiProcessList* processes = form->GetQuali()->GetProcesses();
    processes->SetFocusedData(processes->ItemData(0));
    TEditorScene::ClickAction(form->tbProcess, form->acDeleteProcess);
    Set(form->GetQuali(), "State", QStringLiteral("0"));
    scene.Cancel();
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(FBoxes->Dialogs, QStringList{"ffWelderQualiMainMain"});
  EXPECT_FALSE(Reg()->GetModified());
  EXPECT_EQ(FObserver->Total(), 0) << FObserver->Tasks.join(u',').toStdString();
  EXPECT_EQ(SavedBytes(), bytes);
}

TEST_F(QualiEditorPageTest, OkInEditModeShowsTheChangeInTheTree) {
  CopyFixture();
  MakePage();
  TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  TWeldQuali* q = QualiNumbered(welder, QStringLiteral("F-1"));
  ASSERT_NE(q, nullptr);
  ClickRow(q);
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    TypeInto(scene, "BelegNumber", QStringLiteral("F-1a"));
    scene.Ok();
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(Text(q, "BelegNumber"), "F-1a");
  EXPECT_TRUE(Shown().contains("F-1a"));
  EXPECT_FALSE(Shown().contains("F-1"));
  EXPECT_TRUE(Reg()->GetModified());
}

TEST_F(QualiEditorPageTest, AQualificationOfNoKnownNormLetterOpensNoWindow) {
  CopyFixture();
  MakePage();
  TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
  TWeldQuali* q = QualiNumbered(welder, QStringLiteral("F-1"));
  ASSERT_NE(q, nullptr);
  // a letter no norm form answers, as an emptied one reads
  Set(q, "EA", QStringLiteral("Q"));
  ASSERT_EQ(q->GetWorldNorm(), "Q");
  ClickRow(q);
  Reg()->SetModified(false);
  FBoxes->Boxes.clear();
  Click(FPage->btnDocEdit);
  EXPECT_TRUE(FBoxes->Dialogs.isEmpty());
  ASSERT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_EQ(FBoxes->Boxes[0].Text, Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqQualiNoNorm")));
  EXPECT_FALSE(Reg()->GetModified());
}

}  // namespace
