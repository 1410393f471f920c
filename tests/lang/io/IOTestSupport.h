#pragma once
// The environment of the IO message service and the IO centre as start-up
// makes it (with the numbered dialogs), dialogs answered by a script that
// writes down what each one showed, a data folder of its own and a small
// welder register made by the class factory.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "../LangTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MainData.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/dialogs/MorvDialog2.h"
#include "lang/dialogs/MorvDialog2Form.h"
#include "lang/dialogs/MorvRegistry.h"
#include "lang/dialogs/RegisterDialogs.h"
#include "lang/io/IOCenter.h"
#include "lang/io/RegisterIO.h"

namespace iotest {

using namespace morv;

inline QString tx(const char* AID) { return Lingua().TextN(QString::fromLatin1(AID)); }

// The welder register: a head with the company name.
class TRegister : public TMainData {
 public:
  MORV_DATA_ATTRIBUTES(TRegister, "V4.0", "")
  TRegister() {
    SetNodeName(QStringLiteral("AllQualiData"));
    auto* head = new TBaseData(this, QStringLiteral("Head"));
    company = new TValueData(head, QStringLiteral("Company"));
    head->AddToValueList(company);
    company->SetIsAttribute(true);
  }
  TValueData* company;
};

inline QByteArray RegisterText(const QString& ACompany, const char* AVersion = "V4.0") {
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version V=\"%1\"><Head "
             "Company=\"%2\"/></Version>\n")
      .arg(QString::fromLatin1(AVersion), ACompany)
      .toUtf8();
}

// What a numbered dialog showed.
struct TShown {
  QString title;  // the window caption (by type)
  QString caption;
  QString message;
  QString info;  // empty when the information panel is hidden
  bool ok = false;
  bool suppressible = false;
  QString image;
};

inline TShown Read(QObject* ADialog) {
  auto label = [ADialog](const char* AName) {
    return ADialog->findChild<QLabel*>(QString::fromLatin1(AName));
  };
  auto visible = [ADialog](const char* AName) {
    QWidget* w = ADialog->findChild<QWidget*>(QString::fromLatin1(AName));
    return w && !w->isHidden();
  };
  TShown s;
  s.title = qobject_cast<QWidget*>(ADialog)->windowTitle();
  s.caption = visible("lblCapt") ? label("lblCapt")->text() : QString();
  s.message = label("lblMsg")->text();
  s.info = visible("pnlInfo") ? label("lblInfo")->text() : QString();
  s.ok = visible("btnOK");
  s.suppressible = visible("pnlDontShowAgain");
  if (auto* form = dynamic_cast<TffMorvDialog2*>(qobject_cast<QDialog*>(ADialog)))
    s.image = form->ImageName();
  return s;
}

class IOTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { langtest::LoadBuiltInData(); }
  void SetUp() override {
    Lingua().SetLingua("en", "none");
    TMorvRegistry::SetFileName(dir.filePath("registry.ini"));
    NoShowList().clear();
    SetMorvDataPath(dir.filePath("Data"));
    registerDataFactoryClasses();
    if (!DataFactory().isRegistered("AllQualiData")) DataFactory().Register<TRegister>("AllQualiData");
    // every dialog is written down and answered OK
    answers->DefaultDialogResult = mrOk;
    for (int i = 0; i < 8; ++i)
      answers->QueueDialog([this](QObject* dlg) {
        shown.push_back(Read(dlg));
        return mrOk;
      });
  }
  void TearDown() override {
    NoShowList().clear();
    TMorvRegistry::SetFileName(QString());
    TDataPaths::Clear();
  }

  QTemporaryDir dir;
  std::vector<TShown> shown;
  std::shared_ptr<TScriptedDialogService> answers = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{answers};
};

// The environment start-up makes: the data pool, the numbered dialogs, the
// IO message service and the IO centre.
struct IOEnv {
  explicit IOEnv(bool AWithDialogs = true, bool AWithPool = true) {
    if (AWithPool) {
      pool = std::make_unique<TMorvDataPool>();
      env.Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
    }
    if (AWithDialogs) registerDialogs(objects);
    registerIO(objects);
    env.CreateRegisteredObjects();
    env.AfterEnvToObjects();
  }
  IOMessages* Messages() const { return env.Service<IOMessages>(); }
  TMorvIOCenter* Center() const { return env.GetObj<TMorvIOCenter>("IOCenter"); }
  TRegister* Register() const { return dynamic_cast<TRegister*>(Center()->WelderRegister()); }
  void LoadWelders() { env.ExecuteTask("IOCenter", "TASK_LOAD_DATA", {"WelderQuali"}); }
  std::unique_ptr<TMorvDataPool> pool;
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
};

}  // namespace iotest
