// The WPQR commands under scripted stand-ins for the screens they reach by
// name (the new-WPQR dialog, the list tree, the list printout) and the
// scripted dialog service: enabling, new in each norm, refused numbers, a
// failed save, the WPS take-over, copy, delete, open, the view norm and the
// list printout.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "../procedures/DocFileTestSupport.h"
#include "../procedures/WPQRTestSupport.h"
#include "../procedures/WPSTestSupport.h"
#include "data/io/DataPaths.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "lang/filters/FilterB.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "views/Globals.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"

using namespace morv;
using namespace wpqrtest;

namespace {

// The new-WPQR dialog: answers what the test queued, records what it was asked.
class TNewDlgStandIn : public TObject, public ITask2 {
 public:
  // AParams goes in as the question and comes back as the answer. The question is stored before
  // the answer overwrites it, so Asked keeps what the command passed. With Ok false the dialog
  // counts as cancelled: the call is still recorded, but AParams stays untouched.
  bool ExecuteTask2(const QString& ATaskName, QStringList& AParams) override {
    Tasks << ATaskName;
    Asked << AParams;
    if (!Ok) return false;
    AParams = Answer;
    return true;
  }
  QStringList Answer;
  bool Ok = true;
  QStringList Tasks;
  QList<QStringList> Asked;
};

// The rows are set by the test and are independent of the WPQR list, so their order can differ
// from the list's.
class TFilesTreeStandIn : public TObject, public IMorvDataList {
 public:
  QList<TObject*> GetDataList() const override { return Rows; }
  QList<TObject*> Rows;
};

// Task names add up over several calls, while Printed holds the objects of the last call alone.
class TPrintStandIn : public TObject, public ITask1 {
 public:
  void ExecuteTask1(const QString& ATaskName, const QStringList&, const TObjectList& AObjects) override {
    Tasks << ATaskName;
    Printed = AObjects;
  }
  QStringList Tasks;
  TObjectList Printed;
};

// Both overloads for a file result append to the same list, so the size of Shown is the number of
// file messages whichever overload was used. Version check results are dropped and don't count.
class TIOMessagesRecorder : public TObject, public IOMessages {
 public:
  void ShowIOMessages(const TIOFileResult& AResult, const QString&) override { Shown << AResult; }
  void ShowIOMessages(const TIOFileResult& AResult, TMorvDataDomain) override { Shown << AResult; }
  void ShowIOMessages(TDataVersionCheckResult, TMorvDataDomain) override {}
  QList<TIOFileResult> Shown;
};

// Records events 30 and 31, and whether the document was still modified
// when 31 arrived.
class TEventListener : public TObject, public IqorEventSupport {
 public:
  void DoEventFIFO(IqorEvent& AEvent) override {
    // Other events of the environment, such as the view state change, would upset the counts and
    // positions the tests rely on.
    if (AEvent.GetTyp() != EV_WPQR_OPEN && AEvent.GetTyp() != EV_WPQR_CLOSE) return;
    // The object is kept as a bare pointer. The tests compare it as an address and don't look into
    // it, since a closed document may be gone by then.
    Events << qMakePair(AEvent.GetTyp(), AEvent.GetObj());
    if (auto* doc = dynamic_cast<TBaseData*>(AEvent.GetObj()); doc && AEvent.GetTyp() == EV_WPQR_CLOSE)
      ModifiedAtClose = doc->GetModified();
  }
  QList<QPair<int, TObject*>> Events;
  // Starts true so that expecting false also fails when no close event with a document has
  // arrived.
  bool ModifiedAtClose = true;
};

// SetUp fills the environment with the services and the named dialog, tree and printout before it
// creates the command object, and a test then drives that object through its action methods.
// Results are read from the list in FPool, from the files on disk and from the recorders.
class WPQRCommandsTest : public WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    // the list filter is the program's one: no criterion of another test
    WPQRListFilter().Clear();
    // The data folder lies in the temporary directory, which is removed together with the fixture.
    // TearDown clears the path again because it outlives the fixture.
    SetMorvDataPath(FDir.filePath(QStringLiteral("Data")));
    // The norm is copied from FNorm on each call, so a test changes the view norm by assigning
    // FNorm; the new value counts from the next time the program asks for the view states.
    ViewsHooks().ViewStates = [this](TqorEnvironment* AEnv) {
      EXPECT_EQ(AEnv, &FEnv);
      FViewStates.WPQRViewState().SetWorldNorm(FNorm);
      return &FViewStates;
    };
    FPool = std::make_unique<TMorvDataPool>();
    FEnv.Services.SetInterface(ServiceID<TMorvDataPool>(), FPool.get());
    FEnv.Services.SetInterface(ServiceID<IOMessages>(), &FIO);
    FEnv.Services.SetInterface(ServiceID<IActionPool>(), &FEnvPool);
    // The names are the command class's own constants, so a renamed dialog, tree or printout is
    // still found here.
    FEnv.RegisterObject(TDMActionWPQR::kNewWPQRDlg, &FDlg);
    FEnv.RegisterObject(TDMActionWPQR::kFilesTree, &FTree);
    FEnv.RegisterObject(TDMActionWPQR::kPrintList, &FPrint);
    FEnv.EventFIFO()->Anmelden(&FListener);
    FObjects.Add(QStringLiteral("DMActionWPQR"), EnvClass<TDMActionWPQR>(), 9);
    // The name must be the one registered in FObjects in the line above, as that is how the
    // environment finds the class to create.
    FDM = FEnv.CreateObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so the
    // tests may use FDM without checking it.
    ASSERT_NE(FDM, nullptr);
    FDM->SetWPQR(dynamic_cast<TWPQR*>(FPool->AllWPQR()));
    ASSERT_NE(Files(), nullptr);
  }
  void TearDown() override {
    // Shut down first, while the data path, the pool and the recorders still exist; the members
    // are destroyed after TearDown has returned.
    FEnv.Shutdown();
    TDataPaths::Clear();
    WPQRListFilter().Clear();
  }

  TItemList* Files() const { return dynamic_cast<TWPQR*>(FPool->AllWPQR())->GerWPQRFiles(); }
  // The index is the current position in the list, so it shifts when an entry before it is
  // deleted. The result is null when the item is no TWPQRFile.
  TWPQRFile* Entry(int AIndex) const { return dynamic_cast<TWPQRFile*>(Files()->ItemData(AIndex)); }
  // The name is simply appended, so SC_WPQR_DIR has to end with a separator.
  static QString WPQRFile(const QString& AName) { return SC_WPQR_DIR + AName; }

  // Runs New in the view norm ANorm with the dialog's answers.
  // Makes a WPQR through the new command; the events it sends (it opens
  // the new record) are left out of what the test counts later.
  void New(const QString& ANorm, const QString& ANumber, const QString& AType = QStringLiteral("vaqWPQR"),
           const QString& AWPS = QString()) {
    // The norm and the answer must be in place before the command runs, as it asks for both while
    // executing. The answer's order is number, type, WPS file; an empty WPS means that none is
    // taken over.
    FNorm = ANorm;
    FDlg.Answer = {ANumber, AType, AWPS};
    FDM->acWPQRNewExecute();
    // A refused or failed New sends no open event and so adds nothing here.
    FOpenedByNew += FListener.Events.size();
    FListener.Events.clear();
  }
  qsizetype FOpenedByNew = 0;

  QTemporaryDir FDir;
  std::unique_ptr<TMorvDataPool> FPool;
  TIOMessagesRecorder FIO;
  TqorActionPool FEnvPool;
  TGUIViewStates FViewStates;
  TNewDlgStandIn FDlg;
  TFilesTreeStandIn FTree;
  TPrintStandIn FPrint;
  TEventListener FListener;
  std::shared_ptr<TScriptedDialogService> FBoxes = std::make_shared<TScriptedDialogService>();
  // Declared after FBoxes because members are initialised in the order of declaration and the
  // scope needs the finished service.
  TDialogServiceScope FBoxScope{FBoxes};
  QString FNorm = QStringLiteral("E");
  TqorEnvObjects FObjects;
  // Built from FObjects, so it must follow it. Standing after the pool and the recorders, it is
  // also destroyed before them.
  TqorEnvironment FEnv{FObjects};
  TDMActionWPQR* FDM = nullptr;
};

}  // namespace

TEST_F(WPQRCommandsTest, EnablingAndRegistration) {
  // The enabled states are worked out in this call, so it is repeated after each change of focus
  // or list. Nothing is focused yet, so the commands that need an entry are off.
  FDM->alWPQRUpdate();
  EXPECT_TRUE(FDM->acWPQRNew()->isEnabled());
  EXPECT_TRUE(FDM->acWPQRListPrint()->isEnabled());
  EXPECT_FALSE(FDM->acWPQROpen()->isEnabled());
  EXPECT_FALSE(FDM->acWPQRDelete()->isEnabled());
  EXPECT_FALSE(FDM->acWPQRCopy()->isEnabled());

  New("E", "Q-1");
  Files()->SetFocusedData(Entry(0));
  FDM->alWPQRUpdate();
  for (QAction* a : {FDM->acWPQROpen(), FDM->acWPQRDelete(), FDM->acWPQRCopy()}) EXPECT_TRUE(a->isEnabled());

  // Without a list even the commands that need no focused entry are off.
  FDM->SetWPQR(nullptr);
  FDM->alWPQRUpdate();
  EXPECT_FALSE(FDM->acWPQRNew()->isEnabled());
  EXPECT_FALSE(FDM->acWPQRListPrint()->isEnabled());

  // Two pools are checked: the program-wide one for New, Open and Delete, the environment's for
  // Open, Copy and the list printout. Open must be the same action in both, and New must be
  // missing from the environment's pool.
  EXPECT_EQ(ActionPool().GetAction("acWPQRNew"), FDM->acWPQRNew());
  EXPECT_EQ(ActionPool().GetAction("acWPQROpen"), FDM->acWPQROpen());
  EXPECT_EQ(ActionPool().GetAction("acWPQRDelete"), FDM->acWPQRDelete());
  EXPECT_EQ(FEnvPool.GetAction("acWPQROpen"), FDM->acWPQROpen());
  EXPECT_EQ(FEnvPool.GetAction("acWPQRCopy"), FDM->acWPQRCopy());
  EXPECT_EQ(FEnvPool.GetAction("acWPQRListPrint"), FDM->acWPQRListPrint());
  EXPECT_EQ(FEnvPool.GetAction("acWPQRNew"), nullptr);
}

TEST_F(WPQRCommandsTest, NewInEachNorm) {
  const char* norms[] = {"E", "A", "W"};
  for (int i = 0; i < 3; ++i) {
    const QString norm = QString::fromLatin1(norms[i]);
    SCOPED_TRACE(norms[i]);
    const QString number = QStringLiteral("Q-") + norm;
    New(norm, number, QStringLiteral("vaqWPT"));
    // The first parameter handed to the dialog is the view norm, which also becomes the EA of the
    // new entry.
    EXPECT_EQ(FDlg.Asked.last().value(0), norm);
    EXPECT_EQ(FDlg.Tasks.last(), TDMActionWPQR::kNewWPQRTask);
    ASSERT_EQ(Files()->Count(), i + 1);
    TWPQRFile* entry = Entry(i);
    EXPECT_EQ(Get(entry, "FileName"), number + ".wpqr");
    EXPECT_EQ(Get(entry, "QNo"), number);
    EXPECT_EQ(Get(entry, "EA"), norm);
    EXPECT_EQ(Get(entry, "QType"), "vaqWPT");
    // The new entry has the norm of the current view, so the list filter must not hide it.
    EXPECT_TRUE(Val(entry, "Visible")->GetAsBoolean());
    EXPECT_TRUE(QFileInfo(WPQRFile(number + ".wpqr")).isFile());
    // the list file follows at once
    EXPECT_TRUE(docfiletest::ReadAll(SC_WPQR_INDEXFILE).contains(number.toUtf8()));
    TWPQRData* doc = entry->GetWPQRData();
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetModified());
    auto* runs = dynamic_cast<TItemList*>(doc->GetTestData()->DataD("QTestNonDes/QTestRunList"));
    ASSERT_NE(runs, nullptr);
    // A W record starts with one visual test row, the E and A records with none.
    ASSERT_EQ(runs->Count(), norm == u"W" ? 1 : 0);
    if (norm == u"W") EXPECT_EQ(Get(runs->ItemData(0), "QNTTestType"), "VT");
  }
  // each new WPQR is opened at once (event 30 with its row)
  EXPECT_EQ(FOpenedByNew, 3);
  EXPECT_TRUE(FIO.Shown.isEmpty());
}

TEST_F(WPQRCommandsTest, NumbersThatCantBeUsedAreRefused) {
  New("E", "Q-1");
  ASSERT_EQ(Files()->Count(), 1);
  // In turn: the existing number in another case, a path separator, the parent directory, a
  // backslash, an empty number, a control character and a leading dot, which would make a hidden
  // file.
  const QStringList refused = {"q-1", "a/b", "..", "x\\y", QString(), QStringLiteral("Q\x01"), ".hidden"};
  for (const QString& number : refused) {
    SCOPED_TRACE(number.toStdString());
    // Counted before the command, so that each refused number must bring exactly one new box.
    const int boxes = FBoxes->Boxes.size();
    New("E", number);
    EXPECT_EQ(Files()->Count(), 1);
    ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
    EXPECT_EQ(FBoxes->Boxes.last().DlgType, mtError);
  }
  // The first box belongs to "q-1"; its message may quote either the number typed or the one
  // already there.
  EXPECT_TRUE(FBoxes->Boxes[0].Text.contains("Q-1") || FBoxes->Boxes[0].Text.contains("q-1"));
  // QDir leaves out dot files on Unix unless asked for hidden ones, so without that filter a
  // wrongly written ".hidden.wpqr" would go unnoticed.
  EXPECT_EQ(QDir(SC_WPQR_DIR).entryList({"*.wpqr"}, QDir::Files | QDir::Hidden).size(), 1);
  // An empty string means the number can be used.
  EXPECT_EQ(TDMActionWPQR::NewNumberError(Files(), "Q-2"), QString());
  // a file the list does not know yet is not overwritten
  docfiletest::WriteAll(WPQRFile("Q-3.wpqr"), "kept");
  EXPECT_FALSE(TDMActionWPQR::NewNumberError(Files(), "Q-3").isEmpty());
}

TEST_F(WPQRCommandsTest, AFailedSaveLeavesNoEntry) {
  // The hook answers true for each path, so no write succeeds, neither the document's nor the list
  // file's.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  New("A", "Q-9");
  EXPECT_EQ(Files()->Count(), 0);
  ASSERT_EQ(FIO.Shown.size(), 1);
  // the document service's save reports the failed write
  EXPECT_EQ(FIO.Shown[0].FResultType, TIOFileResultType::iorErrorFileWrite);
  EXPECT_FALSE(QFileInfo::exists(WPQRFile("Q-9.wpqr")));
}

TEST_F(WPQRCommandsTest, TakeOverOfTheWPS) {
  auto wps = wpstest::NewWPS();
  Set(wps.get(), "DataA/WPS", "7");
  wpstest::AddPass(wps.get(), "141");
  wps->SaveToXML(SC_PLAN_DIR + "WPS-7.xml");

  New("A", "Q-1", "vaqWPQR", "WPS-7.xml");
  ASSERT_EQ(Files()->Count(), 1);
  TWPQRData* doc = Entry(0)->GetWPQRData();
  // The number comes from the content of the WPS ("7"), not from its file name "WPS-7.xml".
  EXPECT_EQ(Get(doc, "DataA/WPSNoRev"), "7");
  // The one pass of the WPS becomes one row of the weld data record, and its process 141 shows up
  // in the list entry as well.
  ASSERT_EQ(doc->GetWDR()->GetDataListP()->Count(), 1);
  EXPECT_EQ(Get(Entry(0), "WeldProcesses"), "141");

  // a WPS that can't be read: the IO message, then the question
  FBoxes->QueueBoxAnswer(mrNo);
  New("A", "Q-2", "vaqWPQR", "WPS-missing.xml");
  EXPECT_EQ(Files()->Count(), 1);
  EXPECT_EQ(FIO.Shown.size(), 1);
  EXPECT_EQ(FBoxes->Boxes.last().DlgType, mtConfirmation);
  FBoxes->QueueBoxAnswer(mrYes);
  // Q-2 can be used again because the answer No left neither an entry nor a file. With Yes the
  // record is made without the WPS data, so WPSNoRev stays empty.
  New("A", "Q-2", "vaqWPQR", "WPS-missing.xml");
  ASSERT_EQ(Files()->Count(), 2);
  EXPECT_EQ(Get(Entry(1)->GetWPQRData(), "DataA/WPSNoRev"), QString());
}

TEST_F(WPQRCommandsTest, CopyKeepsTheContentAndChangesNumberTypeAndFile) {
  New("W", "Q-1");
  TWPQRData* source = Entry(0)->GetWPQRData();
  AddProcess(source, "141");
  Set(source->GetScopeArea()->GetScopeList()->ItemData(0), "DataA/ProofNorm", "AWS D1.1");
  // The process and the standard set above are so far in memory alone; they must reach the file,
  // since the copy is made from there.
  ASSERT_TRUE(TMorvIO::SaveWPQR(source));
  // the copy reads the source from its file
  delete source;
  ASSERT_EQ(Entry(0)->GetWPQRData(), nullptr);

  Files()->SetFocusedData(Entry(0));
  // Number and type are taken from the answer. The WPS name belongs to no file of this test, and
  // the copy must succeed all the same.
  FDlg.Answer = {"Q-2", "vaqFST", "ignored.xml"};
  FDM->acWPQRCopyExecute();
  // New passes the view norm here, Copy an empty string: the norm of the copy comes from its
  // source.
  EXPECT_EQ(FDlg.Asked.last().value(0), QString());
  ASSERT_EQ(Files()->Count(), 2);
  TWPQRFile* copy = Entry(1);
  EXPECT_EQ(Get(copy, "FileName"), "Q-2.wpqr");
  EXPECT_EQ(Get(copy, "QNo"), "Q-2");
  EXPECT_EQ(Get(copy, "QType"), "vaqFST");
  EXPECT_EQ(Get(copy, "EA"), "W");
  EXPECT_EQ(Get(copy, "WeldProcesses"), "141");
  EXPECT_TRUE(QFileInfo(WPQRFile("Q-2.wpqr")).isFile());
  TWPQRData* doc = copy->GetWPQRData();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Get(doc->GetScopeArea()->GetScopeList()->ItemData(0), "DataA/ProofNorm"), "AWS D1.1");
  auto* runs = dynamic_cast<TItemList*>(doc->GetTestData()->DataD("QTestNonDes/QTestRunList"));
  // Still one row: the VT row comes over with the content, and the copy must not add the starting
  // row of a new W record to it.
  ASSERT_EQ(runs->Count(), 1);
  EXPECT_EQ(Get(runs->ItemData(0), "QNTTestType"), "VT");
  // the source is read for the copy, not opened
  EXPECT_EQ(Entry(0)->GetWPQRData(), nullptr);
  EXPECT_EQ(Get(Entry(0), "QType"), "vaqWPQR");
  EXPECT_TRUE(docfiletest::ReadAll(SC_WPQR_INDEXFILE).contains("Q-2.wpqr"));

  // cancelled: nothing
  FDlg.Ok = false;
  FDM->acWPQRCopyExecute();
  EXPECT_EQ(Files()->Count(), 2);
}

TEST_F(WPQRCommandsTest, CopyOfASourceThatFailsToLoadCopiesNothing) {
  New("E", "Q-1");
  // With the document still loaded the command might not need the file, so it is dropped before
  // the file is spoilt.
  delete Entry(0)->GetWPQRData();
  docfiletest::WriteAll(WPQRFile("Q-1.wpqr"), "<?xml version=\"1.0\"?><morvanex V=\"8.0\"><WPQRData><DataA>");
  Files()->SetFocusedData(Entry(0));
  // The count must not change: the source is read before the dialog is shown, so a broken one ends
  // the command without a question.
  const int asked = FDlg.Asked.size();
  FDM->acWPQRCopyExecute();
  EXPECT_EQ(FDlg.Asked.size(), asked);
  EXPECT_EQ(Files()->Count(), 1);
  ASSERT_EQ(FIO.Shown.size(), 1);
  EXPECT_FALSE(FIO.Shown[0].IsSchonOK());
  EXPECT_EQ(Entry(0)->GetWPQRData(), nullptr);
}

TEST_F(WPQRCommandsTest, Delete) {
  New("E", "Q-1");
  New("E", "Q-2");
  New("E", "Q-3");
  New("E", "Q-4");
  ASSERT_EQ(Files()->Count(), 4);
  // New leaves each document loaded. They are dropped here so that the first cases delete closed
  // records; the open ones are set up further down.
  for (int i = 0; i < 4; ++i) delete Entry(i)->GetWPQRData();

  // answered No: nothing
  Files()->SetFocusedData(Entry(0));
  FBoxes->QueueBoxAnswer(mrNo);
  FDM->acWPQRDeleteExecute();
  EXPECT_EQ(Files()->Count(), 4);

  // a file already gone: the entry goes
  QFile::remove(WPQRFile("Q-1.wpqr"));
  FBoxes->QueueBoxAnswer(mrYes);
  // The focus is still on Q-1, as the answer No changed nothing.
  FDM->acWPQRDeleteExecute();
  ASSERT_EQ(Files()->Count(), 3);
  EXPECT_EQ(Get(Entry(0), "QNo"), "Q-2");
  EXPECT_FALSE(docfiletest::ReadAll(SC_WPQR_INDEXFILE).contains("Q-1.wpqr"));

  // a write-protected file: both stay, and the message names the file
  QFile::setPermissions(WPQRFile("Q-2.wpqr"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  // Q-2 has moved up to position 0. On Unix the right to remove a file depends on its directory,
  // so the missing write permission would not by itself stop a plain remove.
  Files()->SetFocusedData(Entry(0));
  FBoxes->QueueBoxAnswer(mrYes);
  FDM->acWPQRDeleteExecute();
  EXPECT_EQ(Files()->Count(), 3);
  EXPECT_TRUE(QFileInfo::exists(WPQRFile("Q-2.wpqr")));
  EXPECT_EQ(FBoxes->Boxes.last().DlgType, mtError);
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(WPQRFile("Q-2.wpqr")));

  // an open document: event 31 with it, unmodified, then entry and file go
  Files()->SetFocusedData(Entry(1));
  // The list is now Q-2, Q-3, Q-4, so this opens Q-3 and sends the first event; the delete below
  // sends the second.
  FDM->acWPQROpenExecute();
  TWPQRData* open = Entry(1)->GetWPQRData();
  ASSERT_NE(open, nullptr);
  // Makes the document modified, so that an unmodified one at event 31 shows that the change was
  // discarded before the event was sent.
  Set(open, "DataA/Remark", "unsaved");
  FBoxes->QueueBoxAnswer(mrYes);
  FDM->acWPQRDeleteExecute();
  ASSERT_EQ(FListener.Events.size(), 2);
  EXPECT_EQ(FListener.Events[1].first, EV_WPQR_CLOSE);
  EXPECT_EQ(FListener.Events[1].second, open);
  EXPECT_FALSE(FListener.ModifiedAtClose);
  EXPECT_EQ(Files()->Count(), 2);
  EXPECT_FALSE(QFileInfo::exists(WPQRFile("Q-3.wpqr")));

  // an open document whose file is gone: event 31 all the same
  Files()->SetFocusedData(Entry(1));
  FDM->acWPQROpenExecute();
  // Fetched before the delete, since afterwards the entry can no longer be asked for it.
  open = Entry(1)->GetWPQRData();
  QFile::remove(WPQRFile("Q-4.wpqr"));
  FBoxes->QueueBoxAnswer(mrYes);
  FDM->acWPQRDeleteExecute();
  // Two pairs of open and close, one for Q-3 and one for Q-4; Q-2 alone stays in the list.
  ASSERT_EQ(FListener.Events.size(), 4);
  EXPECT_EQ(FListener.Events[3], qMakePair(EV_WPQR_CLOSE, static_cast<TObject*>(open)));
  EXPECT_EQ(Files()->Count(), 1);
}

TEST_F(WPQRCommandsTest, Open) {
  New("A", "Q-1");
  Files()->SetFocusedData(Entry(0));
  TWPQRData* loaded = Entry(0)->GetWPQRData();
  // already loaded: event 30 again without reading the file
  QFile::remove(WPQRFile("Q-1.wpqr"));
  FDM->acWPQROpenExecute();
  ASSERT_EQ(FListener.Events.size(), 1);
  // The open event carries the list entry, whereas the close event carries the document.
  EXPECT_EQ(FListener.Events[0], qMakePair(EV_WPQR_OPEN, static_cast<TObject*>(Entry(0))));
  EXPECT_EQ(Entry(0)->GetWPQRData(), loaded);
  EXPECT_TRUE(FIO.Shown.isEmpty());

  // not loaded and no file: the IO message, no event, the cursor back
  delete loaded;
  FDM->acWPQROpenExecute();
  EXPECT_EQ(FListener.Events.size(), 1);
  ASSERT_EQ(FIO.Shown.size(), 1);
  EXPECT_EQ(Entry(0)->GetWPQRData(), nullptr);
  // A null override cursor means that each cursor set during the command was restored, on the
  // failing path too.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // read from its file and hung below the entry, unmodified
  New("A", "Q-2");
  delete Entry(1)->GetWPQRData();
  Files()->SetFocusedData(Entry(1));
  FDM->acWPQROpenExecute();
  ASSERT_NE(Entry(1)->GetWPQRData(), nullptr);
  EXPECT_EQ(Get(Entry(1)->GetWPQRData(), "DataA/QNo"), "Q-2");
  EXPECT_FALSE(Entry(1)->GetWPQRData()->GetModified());
  // the open of the record read again (New leaves its own open out)
  EXPECT_EQ(FListener.Events.size(), 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WPQRCommandsTest, ViewNormFiltersAtOnce) {
  New("E", "Q-E");
  New("A", "Q-A");
  New("W", "Q-W");
  FNorm = QStringLiteral("A");
  // Assigning FNorm alone changes nothing in the list; the event makes the commands ask for the
  // view norm again and set Visible on the entries.
  FEnv.EventFIFO()->SendEvent(EV_WPQR_VIEW_STATE_CHANGED);
  EXPECT_FALSE(Val(Entry(0), "Visible")->GetAsBoolean());
  EXPECT_TRUE(Val(Entry(1), "Visible")->GetAsBoolean());
  EXPECT_FALSE(Val(Entry(2), "Visible")->GetAsBoolean());
  FNorm = QStringLiteral("E");
  FEnv.EventFIFO()->SendEvent(EV_WPQR_VIEW_STATE_CHANGED);
  EXPECT_TRUE(Val(Entry(0), "Visible")->GetAsBoolean());
  EXPECT_FALSE(Val(Entry(1), "Visible")->GetAsBoolean());
}

TEST_F(WPQRCommandsTest, ListPrint) {
  New("E", "Q-1");
  New("E", "Q-2");
  // The reverse of the list's order, so the check below shows that the printout follows the tree.
  FTree.Rows = {Entry(1), Entry(0)};
  // the column dialog first: cancelled prints nothing, OK prints
  FBoxes->QueueDialog([](QObject*) { return int(mrCancel); });
  FDM->acWPQRListPrintExecute();
  EXPECT_TRUE(FPrint.Tasks.isEmpty());
  FBoxes->QueueDialog([](QObject*) { return int(mrOk); });
  // The single task found afterwards belongs to this call, as the cancelled one left none.
  FDM->acWPQRListPrintExecute();
  ASSERT_EQ(FPrint.Tasks, QStringList{TDMActionWPQR::kPrintTask});
  EXPECT_EQ(FPrint.Printed, (TObjectList{Entry(1), Entry(0)}));
}
