#pragma once
// An environment for the welder commands: the catalogues and the welder
// classes, a data pool with its register, the action pool, a recording
// numbered-dialog service, scripted message boxes, the welder view state and
// the print destination (IMorvPrintEnvironment), and stand-ins registered
// under the names of the windows the commands open. The stand-ins are made
// anew by every command and report to one shared record.

#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <vector>

#include "controls/ImageList.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/dialogs/MorvDialog2.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"
#include "welderui/DMWelders.h"
#include "welderui/WelderForms.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"

namespace welderuitest {

// What the stand-ins were asked.
struct TRecord {
  // the new-qualification dialog
  QStringList NewDlgAnswer{QStringLiteral("W"), QStringLiteral("SI")};
  // When false, the dialog counts the call but returns false and leaves the caller's parameters
  // untouched.
  bool NewDlgOk = true;
  int NewDlgAsked = 0;
  // the editor
  int EditorResult = morv::kModalOK;
  int EditorShown = 0;
  morv::TWelder* EditorWelder = nullptr;
  // The qualification given to the editor, noted before any copy is made; the record does not own
  // it.
  morv::TWeldQuali* EditorQuali = nullptr;
  QString EditorSetsBeleg;  // written into the edited qualification when not empty
  // the list column dialog
  bool ConfigAnswer = true;
  int ConfigAsked = 0;
  // the list printout
  int ListPrinted = 0;
  morv::TXSNames Names;
  morv::TMorvPrintDest Dest;
  QStringList Welders;
  bool OneOnly = false;
  // Stays -1 when no image list was set or a null one was; an empty list gives 0.
  int AlarmImages = -1;
  bool Prepared = false;
  // the print choice dialog
  QList<QAction*> Buttons;
  // certificates: the form name, welder and qualification
  QStringList Certificates;
  morv::TWeldQuali* CertificateQuali = nullptr;
};

// Returns the same object on each call. SetUp assigns a new TRecord to it, so answers changed by
// one test do not reach the next.
TRecord& Record();

class TNewDlgStandIn : public morv::TObject, public morv::ITask2 {
 public:
  bool ExecuteTask2(const QString&, QStringList& AParams) override {
    ++Record().NewDlgAsked;
    if (!Record().NewDlgOk) return false;
    AParams = Record().NewDlgAnswer;
    return true;
  }
};

// Stands in for the qualification editor: ShowModal returns the recorded EditorResult at once, and
// GetQuali afterwards tells the command which qualification to go on with.
class TEditorStandIn : public morv::TObject, public morv::IffQualiMain {
 public:
  morv::TWelder* GetWelder() const override { return FWelder; }
  void SetWelder(morv::TWelder* AWelder) override { FWelder = AWelder; }
  morv::TWeldQuali* GetQuali() const override { return FQuali; }
  void SetQuali(morv::TWeldQuali* AQuali) override { FQuali = AQuali; }
  int ShowModal() override;

 private:
  morv::TWelder* FWelder = nullptr;
  morv::TWeldQuali* FQuali = nullptr;
  std::unique_ptr<morv::TWeldQuali> FCopy;
};

class TConfigStandIn : public morv::TObject, public morv::ITaskBool {
 public:
  bool ExecuteTaskBool(const QString&, morv::TObject*) override {
    ++Record().ConfigAsked;
    return Record().ConfigAnswer;
  }
};

// Copies each setting into the record as it arrives; ListPrinted rises only in ShowModal, so a
// printout that was prepared but not shown can be told apart.
class TListPrintStandIn : public morv::TObject, public morv::IWelderListPrint {
 public:
  void SetXSNames(const morv::TXSNames& ANames) override { Record().Names = ANames; }
  void SetPrintDest(morv::TMorvPrintDest ADest) override { Record().Dest = ADest; }
  void SetWelderList(morv::TSelWelderList* AList) override;
  void SetOneWelderOnly(bool AValue) override { Record().OneOnly = AValue; }
  void SetILAlarm(const morv::TmyImageList* AImages) override { Record().AlarmImages = AImages ? AImages->Count() : -1; }
  void Prepare() override { Record().Prepared = true; }
  int ShowModal() override {
    ++Record().ListPrinted;
    return morv::mrOk;
  }
};

class TPrintDlgStandIn : public morv::TObject, public morv::IPrintWelderDlg {
 public:
  void SetButtonActions(QAction* A1, QAction* A2, QAction* A3) override { Record().Buttons = {A1, A2, A3}; }
  int ShowModal() override { return morv::mrOk; }
};

// Kind separates the two certificate windows sharing this code: 0 records the kCertificateISO
// name, any other value kCertificateAll. The name is added on ShowModal, so Certificates lists the
// forms in the order they were shown.
template <int Kind>
class TCertificateStandIn : public morv::TObject, public morv::IWelderCertificatePrint {
 public:
  void SetWelder(morv::TWelder* AWelder) override { FWelder = AWelder; }
  void SetQuali(morv::TWeldQuali* AQuali) override { Record().CertificateQuali = AQuali; }
  void Prepare() override {}
  int ShowModal() override {
    Record().Certificates << (Kind == 0 ? morv::welderforms::kCertificateISO : morv::welderforms::kCertificateAll);
    return morv::mrOk;
  }

 private:
  morv::TWelder* FWelder = nullptr;
};

class TDialog2Recorder : public morv::TObject, public morv::IMorvDialog2 {
 public:
  int Show(int AID) override {
    Shown.push_back(AID);
    // Dialog 300 is the one whose answer a test can choose, with yes as the default; other ids
    // return OK.
    return AID == 300 ? Answer300 : morv::mrOk;
  }
  // Passes through the overload above, so these calls are recorded too. The file-result overload
  // below answers OK and leaves Shown alone.
  int Show(int AID, morv::TMorvDataDomain) override { return Show(AID); }
  int Show(const morv::TIOFileResult&, morv::TMorvDataDomain) override { return morv::mrOk; }
  std::vector<int> Shown;
  int Answer300 = morv::mrYes;
};

class TWelderTestEnvironment : public morv::TqorEnvironment, public morv::IMorvPrintEnvironment {
 public:
  explicit TWelderTestEnvironment(morv::TqorEnvObjects& AObjects) : morv::TqorEnvironment(AObjects) {}
  // Shuts down here rather than leaving it to the base class, while FStates, FDest and this
  // class's overrides still exist.
  ~TWelderTestEnvironment() override { Shutdown(); }
  morv::TGUIViewStates& GUIViewStates() override { return FStates; }
  morv::TMorvPrintDest PrintDest() const override { return FDest; }
  void SetPrintDest(morv::TMorvPrintDest ADest) override { FDest = ADest; }

 private:
  morv::TGUIViewStates FStates;
  morv::TMorvPrintDest FDest;
};

class WelderUITest : public ::testing::Test {
 protected:
  // The catalogues are loaded once for the whole suite, not per test. Clearing first drops
  // whatever an earlier suite in the same process left behind.
  static void SetUpTestSuite() {
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }

  void SetUp() override;
  void TearDown() override;

  // Registers every stand-in under its window name.
  void RegisterStandIns();
  void SetNorm(const QString& ANorm) { FEnv->GUIViewStates().WelderViewState().SetWorldNorm(ANorm); }
  // Needs the pool, so it works only between SetUp and TearDown; null when the pool's data is no
  // TAllQualiData.
  morv::TAllQualiData* Reg() const { return dynamic_cast<morv::TAllQualiData*>(FPool->AllQualiData()); }
  morv::TWelder* AddWelder(const QString& AName);
  morv::TWeldQuali* AddQuali(morv::TWelder* AWelder, const QString& ANorm, const QString& AEA,
                             const QString& AType = QString());
  // Runs the command filed under APoolName (its update first); true when it ran.
  bool Run(const char* APoolName);
  QAction* A(const char* APoolName) const { return FDM->Action(QString::fromLatin1(APoolName)); }
  static void Set(morv::TBaseData* AData, const char* AName, const QString& AText);
  static QString Text(const morv::TBaseData* AData, const char* AName);

  // Must stay declared before FBoxScope, which is initialised from it.
  std::shared_ptr<morv::TScriptedDialogService> FBoxes = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope FBoxScope{FBoxes};
  // Declared before FEnv, whose constructor takes it by reference, so it is also destroyed after
  // it.
  morv::TqorEnvObjects FObjects;
  std::unique_ptr<TWelderTestEnvironment> FEnv;
  std::unique_ptr<morv::TMorvDataPool> FPool;
  morv::TqorActionPool FActionPool;
  TDialog2Recorder FDialogs;
  // Set at the end of SetUp and not deleted by the fixture. A() and Run() go through it, so
  // neither may be used before that or after TearDown.
  morv::TDMWelders* FDM = nullptr;
};

}  // namespace welderuitest
