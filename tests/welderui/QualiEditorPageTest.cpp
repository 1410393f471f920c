// The qualification editor opened from the welder page, as a user works:
// a new ISO 9606-1 qualification through the dialog and the editor, saved
// and read again after a restart; an edit taken with OK shows in the tree;
// edits of values, dates and processes given up with Cancel leave the
// register as it was, byte for byte, unmodified and unnotified; cells are
// typed into as a user does (double click, F2, a click on the focused cell)
// and Return commits a cell, or, with no cell open, answers OK.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/Button.h"
#include "QualiEditorSupport.h"
#include "WelderPageSupport.h"
#include "controls/CaptionBar.h"
#include "data/io/MorvIO.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/DataPool.h"
#include "welders/QualiNorm.h"
#include "welderui/editor/ExamALookupTree.h"
#include "welderui/editor/ExamAValuesDlg.h"
#include "welderui/editor/ScopeTree.h"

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
  // Answers the next "new qualification" dialog: a welder, OK.
  void QueueNewQualiOfAWelder() {
    FBoxes->QueueDialog([](QObject* ADialog) {
      QDialog* d = ShowDialog(ADialog);
      auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
      if (!dlg) return int(mrNone);
      TEditorScene::Click(dlg->rbWelder);
      TEditorScene::Click(dlg->btnOK);
      return d->result();
    });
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

  // The page over the fixture with Fuchs's ISO qualification "F-1" focused,
  // its certificate printed by a recording stand-in; none when missing.
  TWeldQuali* FocusIsoQualiWithCertificate() {
    FObjects.Add(welderforms::kCertificateISO, EnvClass<TCertificateStandIn<0>>(), -1);
    CopyFixture();
    MakePage();
    TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
    TWeldQuali* q = welder ? QualiNumbered(welder, QStringLiteral("F-1")) : nullptr;
    if (q) ClickRow(q);
    return q;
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
  QueueNewQualiOfAWelder();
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
  FBoxes->QueueBoxAnswer(mrYes);  // taken without a process: yes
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
  FBoxes->QueueDialog([this](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    TypeInto(scene, "BelegNumber", QStringLiteral("N-2"));
    scene.ClickCell(QStringLiteral("ValidUntil"));
    TEditorScene::Click(scene.Overview->DateToolBar()->tbExecute);
    TEditorScene::Click(scene.Overview->DateToolBar()->tbToday);
    // entries are thrown away only after the question
    FBoxes->QueueBoxAnswer(mrYes);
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
  FBoxes->QueueDialog([this](QObject* ADialog) {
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
    FBoxes->QueueBoxAnswer(mrYes);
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

// The ASME road: a welder qualification with two processes, the test piece
// typed into each process's scope table, the ranges taken over, a bend test
// and a fillet fracture test with its values, OK, saved, restarted.
TEST_F(QualiEditorPageTest, AsmeQualificationWithRangesAndTestsIsBackAfterARestart) {
  // the test-type table and the look-up lists, as start-up loads them
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  CopyFixture();
  MakePage();
  TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  FPage->CaptBar->SetFocusedItem(FPage->CaptBar->ItembyTag(QStringLiteral("A")));
  QApplication::processEvents();
  ClickRow(welder);
  FBoxes->QueueDialog([](QObject* ADialog) {
    QDialog* d = ShowDialog(ADialog);
    auto* dlg = d ? d->findChild<TffWeldersQualiNewDlg*>() : nullptr;
    if (!dlg) return int(mrNone);
    TEditorScene::Click(dlg->rbWelder);
    TEditorScene::Click(dlg->rbUnitSI);
    TEditorScene::Click(dlg->btnOK);
    return d->result();
  });
  QMap<QString, QString> ranges;  // process number and value name -> range taken over
  FBoxes->QueueDialog([this, &ranges](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    auto* asme = dynamic_cast<TffQualiMainASME*>(scene.Form);
    if (!asme || !scene.Overview) return int(mrNone);
    TypeInto(scene, "BelegNumber", QStringLiteral("A-7"));
    // the test piece of the qualification itself: a pipe groove weld
    Set(asme->GetQuali()->GetWQScopes()->byType("T"), "wqsJointtype3", QStringLiteral("vaPipeGroove"));
    TEditorScene::ClickAction(asme->tbProcess, asme->acAddProcess);
    TWeldQualiProcessList* processes = asme->GetQuali()->GetProcesses();
    EXPECT_EQ(processes->Count(), 2);
    const char* kinds[] = {"GTAW", "SMAW"};
    for (int i = 0; i < processes->Count() && i < 2; ++i) {
      auto* process = dynamic_cast<TWeldQualiProcess*>(processes->ItemData(i));
      process->SetFocus();
      asme->SetQualiPropsViewSite(qsQualiProcess);
      QApplication::processEvents();
      TffScopeTree* table = nullptr;
      for (QWidget* w : asme->SubForms())
        if (auto* t = dynamic_cast<TffScopeTree*>(w); t && t->GetData() == process->GetWQScopes()) table = t;
      if (!table) {
        ADD_FAILURE() << "no scope table for process " << i + 1;
        continue;
      }
      const std::pair<const char*, QString> typed[] = {{"wqsProcess", QString::fromLatin1(kinds[i])},
                                                       {"wqsJointtype", QStringLiteral("BW")},
                                                       {"wqsJointlayers", QStringLiteral("ml")},
                                                       {"wqsPosition", QStringLiteral("6G")}};
      for (const auto& [name, text] : typed)
        for (PVirtualNode n = table->Tree->GetFirst(); n; n = table->Tree->GetNext(n))
          if (const TValueData* v = table->GetValue(n, 1); v && v->GetXMLName() == QLatin1String(name))
            table->TreeNewText(n, 1, text);
      TEditorScene::ClickAction(table->ToolBar1, table->tbTakeOver);
      TWeldQualiScopeList* scopes = process->GetWQScopes();
      for (const char* name : {"wqsProcess", "wqsPosRangeGroove_C"}) {
        const QString range = Text(scopes->byType("R"), name);
        EXPECT_FALSE(range.isEmpty()) << name;
        EXPECT_EQ(range, Text(scopes->byType("C"), name)) << name;
        ranges.insert(QStringLiteral("%1/%2").arg(i + 1).arg(QLatin1String(name)), range);
      }
    }
    // the tests passed: a bend test, a fillet fracture test with its values
    asme->SetQualiPropsViewSite(qsTestTypes);
    QApplication::processEvents();
    TffWelderQualiExamALookupTree* types = nullptr;
    for (QWidget* w : asme->SubForms())
      if (auto* t = dynamic_cast<TffWelderQualiExamALookupTree*>(w)) types = t;
    if (!types) return int(mrNone);
    EXPECT_TRUE(types->FocusType(QStringLiteral("vaExamA_bend1")));
    TEditorScene::ClickAction(types->ToolBar1, types->acSendExamA);
    // a fillet test is offered for a groove weld only with the filter off
    EXPECT_FALSE(types->FocusType(QStringLiteral("vaExamA_fracture1")));
    TEditorScene::ClickAction(types->ToolBar1, types->acFilterOnOff);
    EXPECT_TRUE(types->FocusType(QStringLiteral("vaExamA_fracture1")));
    FBoxes->QueueDialog([](QObject* AValues) {
      QDialog* d = ShowDialog(AValues);
      auto* dlg = d ? d->findChild<TffExamAValuesDlg01*>() : nullptr;
      if (!dlg) return int(mrNone);
      QTest::keyClicks(dlg->eFractureLengt, QStringLiteral("2.5"));
      QTest::keyClicks(dlg->eFracturePercentage, QStringLiteral("4"));
      TEditorScene::Click(dlg->btnOK);
      return d->result();
    });
    TEditorScene::ClickAction(types->ToolBar1, types->acSendExamA);
    scene.Ok();
    return scene.Dialog->result();
  });
  FBoxes->QueueBoxAnswer(mrYes);  // taken without a process: yes
  FBoxes->QueueBoxAnswer(mrYes);  // the test coupon's range not taken over: taken as recorded
  Click(FPage->btnQualiNew);
  ASSERT_EQ(FBoxes->Dialogs.size(), 3);
  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  Restart();
  welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  TWeldQuali* q = QualiNumbered(welder, QStringLiteral("A-7"));
  ASSERT_NE(q, nullptr);
  ASSERT_EQ(q->GetProcesses()->Count(), 2);
  for (int i = 0; i < 2; ++i)
    for (const char* name : {"wqsProcess", "wqsPosRangeGroove_C"}) {
      auto* process = dynamic_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(i));
      EXPECT_EQ(Text(process->GetWQScopes()->byType("R"), name),
                ranges.value(QStringLiteral("%1/%2").arg(i + 1).arg(QLatin1String(name))))
          << i << name;
      EXPECT_EQ(Text(process->GetWQScopes()->byType("T"), "wqsPosition"), "6G");
    }
  auto* exams = dynamic_cast<TItemList*>(q->DataD(QStringLiteral("ExamAList")));
  ASSERT_NE(exams, nullptr);
  ASSERT_EQ(exams->Count(), 2);
  EXPECT_EQ(Text(exams->ItemData(0), "TypeOfTest"), "vaExamA_bend1");
  TValueData* fracture = exams->ItemData(1)->ValueD(QStringLiteral("TypeOfTest"));
  EXPECT_EQ(fracture->GetS(), "vaExamA_fracture1");
  ASSERT_NE(fracture->FindSubInfo(), nullptr);
  EXPECT_EQ(fracture->FindSubInfo()->GetValue(QStringLiteral("Length")), "2.5");
  EXPECT_EQ(fracture->FindSubInfo()->GetValue(QStringLiteral("Percentage")), "4");
}

}  // namespace

// ------------------------------------------------------------ typing into cells, Return

namespace {

// The in-place editor open in the overview tree; none.
QWidget* CellEditor(const TEditorScene& AScene) {
  for (QWidget* w : AScene.Overview->Tree->findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisible()) return w;
  return nullptr;
}

// The value cell of AName as the user sees it in the overview tree.
QPoint CellCentre(const TEditorScene& AScene, const char* AName) {
  PVirtualNode n = AScene.Row(QString::fromLatin1(AName));
  return n ? AScene.Overview->Tree->GetDisplayRect(n, 1).center() : QPoint();
}

QString CopyText(const TEditorScene& AScene, const char* AName) {
  const TValueData* v = AScene.Form->GetQuali()->ValueD(QString::fromLatin1(AName));
  return v ? v->GetS() : QString();
}

}  // namespace

TEST_F(QualiEditorPageTest, CellsAreTypedIntoByDoubleClickF2OrAClickAndReturnCommitsOnlyTheCell) {
  TWeldQuali* q = FocusIsoQualiWithCertificate();
  ASSERT_NE(q, nullptr);
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    TmyVTree* tree = scene.Overview->Tree;
    QWidget* view = tree->viewport();
    enum TOpen { byDoubleClick, byF2, byClickOnTheFocusedCell };
    struct Case {
      const char* cell;
      TOpen open;
      const char* typed;
    };
    const Case cases[] = {
        {"BelegNumber", byDoubleClick, "F-1b"},
        {"QNo", byF2, "Q-77"},
        {"ExamPlace", byClickOnTheFocusedCell, "Halle 3"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.cell);
      scene.ClickCell(QString::fromLatin1(c.cell));
      const QPoint at = CellCentre(scene, c.cell);
      if (c.open == byDoubleClick) {
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
      } else if (c.open == byF2) {
        QTest::keyClick(tree, Qt::Key_F2);
      } else {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::qWait(tree->EditDelay + 100);
      }
      QApplication::processEvents();
      QWidget* editor = CellEditor(scene);
      EXPECT_TRUE(tree->IsEditing());
      if (!editor) continue;
      if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
      QTest::keyClicks(editor, QString::fromLatin1(c.typed));
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
      // the cell is stored in the working copy; the window stays open, nothing printed
      EXPECT_FALSE(tree->IsEditing());
      EXPECT_EQ(CopyText(scene, c.cell), QString::fromLatin1(c.typed));
      EXPECT_TRUE(scene.Dialog->isVisible());
      EXPECT_TRUE(Record().Certificates.isEmpty());
    }
    // a value whose list holds the program's keys is picked, never typed
    scene.ClickCell(QStringLiteral("ValidRange"));
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_FALSE(tree->IsEditing());
    // Return with no cell open moves on to the next row; the window stays open
    scene.ClickCell(QStringLiteral("WPS"));
    const PVirtualNode wps = tree->FocusedNode();
    QTest::keyClick(tree, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(scene.Dialog->isVisible());
    EXPECT_NE(tree->FocusedNode(), wps);
    scene.Ok();
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(FBoxes->Dialogs, QStringList{"ffWelderQualiMainMain"});
  EXPECT_TRUE(Record().Certificates.isEmpty());
  EXPECT_EQ(Text(q, "BelegNumber"), "F-1b");
  EXPECT_EQ(Text(q, "QNo"), "Q-77");
  EXPECT_EQ(Text(q, "ExamPlace"), "Halle 3");
}

// A bare Return never takes a half-filled qualification: no button of the
// window is its default, the print button is not pressed by it again, and
// the window stays open until OK is clicked.
TEST_F(QualiEditorPageTest, ABareReturnNeverAcceptsTheWindowNorPrintsAgain) {
  TWeldQuali* q = FocusIsoQualiWithCertificate();
  ASSERT_NE(q, nullptr);
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    for (QPushButton* b : {scene.Form->btnOK, scene.Form->btnCancel, scene.Form->btnPrint})
      EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    // printed once by a click
    TEditorScene::Click(scene.Form->btnPrint);
    EXPECT_EQ(Record().Certificates.size(), 1);
    // Return on the focused print button, then in the tree: neither prints nor closes
    scene.Form->btnPrint->setFocus();
    QTest::keyClick(scene.Form->btnPrint, Qt::Key_Return);
    QApplication::processEvents();
    scene.ClickCell(QStringLiteral("BelegNumber"));
    QTest::keyClick(scene.Overview->Tree, Qt::Key_Return);
    QTest::keyClick(scene.Overview->Tree, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(Record().Certificates.size(), 1);
    EXPECT_TRUE(scene.Dialog->isVisible());
    EXPECT_NE(scene.Dialog->result(), int(mrOk));
    scene.Ok();
    EXPECT_EQ(scene.Dialog->result(), int(mrOk));
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(Record().Certificates.size(), 1);
}

// Cancel, Escape and the close box throw entries away only after a
// question, and only when something was entered; No, the default, keeps the window with
// the entries, Yes closes it with the register untouched.
TEST_F(QualiEditorPageTest, CancelEscapeAndTheCloseBoxAskBeforeThrowingEntriesAway) {
  TWeldQuali* q = FocusIsoQualiWithCertificate();
  ASSERT_NE(q, nullptr);
  enum TWay { byCancel, byEscape, byCloseBox };
  for (TWay way : {byCancel, byEscape, byCloseBox}) {
    SCOPED_TRACE(int(way));
    const qsizetype boxes = FBoxes->Boxes.size();
    FBoxes->QueueDialog([this, way, boxes](QObject* ADialog) {
      TEditorScene scene = SceneOf(ADialog);
      if (!scene.Overview) return int(mrNone);
      const auto leave = [&] {
        if (way == byCancel) {
          scene.Cancel();
        } else if (way == byEscape) {
          // the first Escape leaves the open cell, the second reaches the window
          QTest::keyClick(scene.Overview->Tree, Qt::Key_Escape);
          QTest::keyClick(scene.Overview->Tree, Qt::Key_Escape);
        } else {
          scene.Dialog->close();
        }
        QApplication::processEvents();
      };
      TypeInto(scene, "BelegNumber", QStringLiteral("half-filled"));
      scene.ClickCell(QStringLiteral("QNo"));
      QTest::keyClick(scene.Overview->Tree, Qt::Key_F2);
      // No: the window and the entry stay
      FBoxes->QueueBoxAnswer(mrNo);
      leave();
      EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
      // a question that throws work away: Return keeps it
      EXPECT_EQ(FBoxes->Boxes.last().DefaultButton, std::optional<TMsgDlgBtn>(mbNo));
      EXPECT_TRUE(scene.Dialog->isVisible());
      EXPECT_EQ(CopyText(scene, "BelegNumber"), QStringLiteral("half-filled"));
      // Yes: closed, nothing taken
      FBoxes->QueueBoxAnswer(mrYes);
      leave();
      EXPECT_EQ(FBoxes->Boxes.size(), boxes + 2);
      EXPECT_FALSE(scene.Dialog->isVisible());
      return scene.Dialog->result();
    });
    Click(FPage->btnDocEdit);
    EXPECT_EQ(Text(q, "BelegNumber"), "F-1");
    EXPECT_FALSE(Reg()->GetModified());
  }
  // nothing entered: Cancel and Escape close at once, without a question
  for (TWay way : {byCancel, byEscape}) {
    const qsizetype boxes = FBoxes->Boxes.size();
    FBoxes->QueueDialog([way](QObject* ADialog) {
      TEditorScene scene = SceneOf(ADialog);
      if (!scene.Overview) return int(mrNone);
      if (way == byCancel)
        scene.Cancel();
      else
        QTest::keyClick(scene.Overview->Tree, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_FALSE(scene.Dialog->isVisible());
      return scene.Dialog->result();
    });
    Click(FPage->btnDocEdit);
    EXPECT_EQ(FBoxes->Boxes.size(), boxes) << int(way);
  }
}

// A qualification taken with OK while it lacks its test date, certificate
// number or process: the user is asked, naming what is missing (it raises
// no alarm until the date is there); No keeps the window open for the
// entries and adds nothing, Yes takes it as it is. A complete one is taken
// without a word.
TEST_F(QualiEditorPageTest, OkOnAQualificationWithoutDateNumberOrProcessAsksBeforeTakingIt) {
  CopyFixture();
  MakePage();
  TWelder* welder = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(welder, nullptr);
  ClickRow(welder);
  const int before = welder->GetQualis()->Count();
  for (const int answer : {int(mrNo), int(mrYes)}) {
    SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
    QueueNewQualiOfAWelder();
    const qsizetype boxes = FBoxes->Boxes.size();
    bool stayedOpen = false;
    FBoxes->QueueBoxAnswer(answer);
    FBoxes->QueueDialog([&stayedOpen](QObject* ADialog) {
      TEditorScene scene = SceneOf(ADialog);
      if (!scene.Overview) return int(mrNone);
      scene.Ok();
      stayedOpen = scene.Dialog->isVisible();
      if (stayedOpen) {
        // the entries are not at hand after all: the window is left
        TEditorScene::Click(scene.Form->btnCancel);
      }
      return scene.Dialog->result();
    });
    Click(FPage->btnQualiNew);
    EXPECT_EQ(stayedOpen, answer == mrNo);
    EXPECT_EQ(welder->GetQualis()->Count(), answer == mrYes ? before + 1 : before);
    ASSERT_GE(FBoxes->Boxes.size(), boxes + 1);
    const TMessageBoxRequest& box = FBoxes->Boxes[boxes];
    EXPECT_EQ(box.DlgType, mtConfirmation);
    EXPECT_TRUE(box.Buttons.Contains(mbNo));
    EXPECT_FALSE(box.Buttons.Contains(mbOK));
    for (const char* id : {"wqF_ExamDate", "wqF_QNo", "wqF_wqsProcess"})
      EXPECT_TRUE(box.Text.contains(Lingua().TextN(QString::fromLatin1(id)))) << id << ": " << box.Text.toStdString();
  }

  // Adler's A-1 has its date, number and process: OK says nothing
  TWeldQuali* complete = QualiNumbered(WelderNamed(QStringLiteral("Adler")), QStringLiteral("A-1"));
  ASSERT_NE(complete, nullptr);
  ClickRow(complete);
  const qsizetype quiet = FBoxes->Boxes.size();
  FBoxes->QueueDialog([](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    scene.Ok();
    return scene.Dialog->result();
  });
  Click(FPage->btnDocEdit);
  EXPECT_EQ(FBoxes->Boxes.size(), quiet);
}
