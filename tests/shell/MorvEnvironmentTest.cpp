#include <gtest/gtest.h>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/BaseData.h"
#include "framework/ActionPool.h"
#include "lang/DataPool.h"
#include "procedures/WPQRIntf.h"
#include "views/DataTreeIntf.h"
#include "views/FormInterfaces.h"
#include "framework/Environment.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"

using namespace morv;

namespace {

// A start-up page that listens on the global bus once the environment is complete.
class ListeningPage : public TObject, public IEnvironment, public IqorEventSupport {
 public:
  static inline QList<int>* events = nullptr;
  static inline bool sawPool = false;
  void SetEnvironment(TqorEnvironment* e) override { env = e; }
  void AfterInitEnvironment() override {
    if (!env) return;
    sawPool = env->GetActionPool() != nullptr;
    EventFIFO()->Anmelden(this);
  }
  void DoEventFIFO(IqorEvent& e) override {
    if (events) events->append(e.GetTyp());
  }
  TqorEnvironment* env = nullptr;
};

}  // namespace

TEST(MorvEnvironment, StartsTheApplicationEnvironment) {
  QList<int> events;
  ListeningPage::events = &events;
  RegisterLibraries();
  RegisterLibraries();  // once per process
  EnvObjects().Add("testListeningPage", EnvClass<ListeningPage>(), 9);

  {
    TffMain mainWindow;
    TMorvEnvironment* env = CreateEnvironmentMain(&mainWindow);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->Name, "ENV_MAIN");
    EXPECT_EQ(MainEnv(), env);
    EXPECT_EQ(Environments().byName("ENV_MAIN"), env);
    EXPECT_EQ(env->Obj("ffMain"), &mainWindow);
    EXPECT_EQ(Environment1(&mainWindow), env);
    EXPECT_EQ(EventFIFO(), env->EventFIFO());
    EXPECT_NE(env->GetObj<TqorActionPool>("Actionpool"), nullptr);
    EXPECT_TRUE(ListeningPage::sawPool);
    EXPECT_EQ(events, QList<int>({EV_MAIN_ENVIRONMENT_READY}));

    DoneEnvironmentMain();
    EXPECT_EQ(MainEnv(), nullptr);
    EXPECT_EQ(EventFIFO(), nullptr);
    EXPECT_EQ(Environments().Count(), 0);
  }
  EnvObjects().Remove("testListeningPage");
  ListeningPage::events = nullptr;
}

namespace {

// A form made for a document: it records what the environment hands it.
class TRecordingForm : public TObject, public IDataTree, public IMorvData, public IMorvWPQR, public IMorvWPQRFiles {
 public:
  static inline QStringList* calls = nullptr;
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override {
    *calls << "LoadMatrix:" + (AItem ? AItem->GetDataName() : QString()) + ":" + AWorldNorm;
  }
  TBaseData* GetData() const override { return FData; }
  void SetData(TBaseData* AData) override {
    FData = AData;
    *calls << "SetData";
  }
  void AfterSetData() override { *calls << "AfterSetData"; }
  TWPQR* GetWPQR() const override { return nullptr; }
  void SetWPQR(TWPQR* AData) override { *calls << (AData ? "SetWPQR" : "SetWPQR:none"); }
  void AfterSetWPQR() override { *calls << "AfterSetWPQR"; }
  TItemList* GetWPQRFiles() const override { return nullptr; }
  void SetWPQRFiles(TItemList*) override { *calls << "SetWPQRFiles"; }
  void AfterSetWPQRFiles() override { *calls << "AfterSetWPQRFiles"; }

 private:
  TBaseData* FData = nullptr;
};

class EnvironmentForms : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterLibraries();
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override {
    TRecordingForm::calls = &calls;
    EnvObjects().Add("testRecordingForm", EnvClass<TRecordingForm>(), -1);
    env = CreateEnvironmentMain(nullptr);
  }
  void TearDown() override {
    DoneEnvironmentMain();
    EnvObjects().Remove("testRecordingForm");
    TRecordingForm::calls = nullptr;
  }
  QStringList calls;
  TMorvEnvironment* env = nullptr;
};

}  // namespace

TEST_F(EnvironmentForms, CreateObjWithAndWithoutDataAndMatrix) {
  QObject owner;
  const struct {
    const char* name;
    bool withData;
    QString matrix;
    QStringList expected;
  } cases[] = {
      {"neither", false, "", {}},
      {"unknown matrix", false, "NoSuchMatrix", {}},
      {"matrix only", false, "WPSData", {"LoadMatrix:WPSData:E"}},
      {"base matrix", false, "GW", {"LoadMatrix:GW:E"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    TObject* obj = env->CreateObj("testRecordingForm", &owner, nullptr, c.matrix);
    ASSERT_NE(obj, nullptr);
    // the WPQR hand-over comes first, from the creation itself
    EXPECT_EQ(calls.mid(4), c.expected);
  }
  EXPECT_EQ(env->CreateObj("testNotRegistered", &owner, nullptr, "WPSData"), nullptr);

  // with data: its own entry and norm, then the data
  TBaseData* wpqr = env->DataPool()->AllWPQR();
  ASSERT_NE(wpqr, nullptr);
  calls.clear();
  env->CreateObj("testRecordingForm", &owner, wpqr, "WPSData");
  ASSERT_GE(calls.size(), 6);
  EXPECT_TRUE(calls[4].startsWith("LoadMatrix:")) << calls.join(",").toStdString();
  EXPECT_TRUE(calls[4].endsWith(":" + wpqr->GetWorldNorm())) << calls[4].toStdString();
  EXPECT_EQ(calls.mid(5), QStringList({"SetData", "AfterSetData"}));
}

TEST_F(EnvironmentForms, BothWPQRInterfacesInOrderAndViewStateEvents) {
  QObject owner;
  env->CreateObj("testRecordingForm", &owner);
  EXPECT_EQ(calls, QStringList({"SetWPQR", "AfterSetWPQR", "SetWPQRFiles", "AfterSetWPQRFiles"}));

  QList<int> events;
  ListeningPage page;
  ListeningPage::events = &events;
  EventFIFO()->Anmelden(&page);
  env->GUIViewStates().WPQRViewState().SetWorldNorm("E");  // unchanged, still sent
  env->GUIViewStates().WelderViewState().SetKind(vkQualification);
  EXPECT_EQ(events, QList<int>({EV_WPQR_VIEW_STATE_CHANGED, EV_WELDER_VIEW_STATE_CHANGED}));
  EventFIFO()->Abmelden(&page);
  ListeningPage::events = nullptr;
}
