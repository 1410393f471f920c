// The numbered dialogs: their descriptions, the form, the service in an
// environment and the suppressed list kept in the registry file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include "../LangTestSupport.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/dialogs/MorvDialog2.h"
#include "lang/dialogs/MorvDialog2Form.h"
#include "lang/dialogs/MorvRegistry.h"
#include "lang/dialogs/RegisterDialogs.h"

using namespace morv;

namespace {

QString dtx(const char* AID) { return Lingua().TextN(QString::fromLatin1(AID)); }

template <class T>
T* part(QObject* ADialog, const char* AName) {
  T* w = ADialog->findChild<T*>(QString::fromLatin1(AName));
  EXPECT_NE(w, nullptr) << AName;
  return w;
}

bool shown(QObject* ADialog, const char* AName) { return !part<QWidget>(ADialog, AName)->isHidden(); }

// The built-in texts in English, the dialogs answered by a script, the
// suppressed list empty and kept in a file of its own.
class Dialog2Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { langtest::LoadBuiltInData(); }
  void SetUp() override {
    Lingua().SetLingua("en", "none");
    TMorvRegistry::SetFileName(dir.filePath("registry.ini"));
    NoShowList().clear();
  }
  void TearDown() override {
    NoShowList().clear();
    TMorvRegistry::SetFileName(QString());
  }

  QTemporaryDir dir;
  std::shared_ptr<TScriptedDialogService> answers = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{answers};
};

// An environment with the numbered-dialog service, as start-up makes it.
struct DialogEnv {
  DialogEnv() {
    registerDialogs(objects);
    env.CreateRegisteredObjects();
  }
  IMorvDialog2* Service() const { return env.Service<IMorvDialog2>(); }
  TqorEnvObjects objects;
  TqorEnvironment env{objects};
};

}  // namespace

TEST_F(Dialog2Test, NumberedMessages) {
  struct Case {
    int id;
    const char* caption;
    const char* message;
    TMsgDlgButtons buttons;
    TMsgDlgType type;
    bool suppressible;
  };
  const Case cases[] = {
      {200, "xlMainWPS", "xlT_DataHigherVersion", {mbOK}, mtError, false},
      {201, "xlMainWelders", "xlT_DataHigherVersion", {mbOK}, mtError, false},
      {202, "xlT_PQR_Admin", "xlT_DataHigherVersion", {mbOK}, mtError, false},
      {203, "xlT_PQR_Preparation", "xlT_DataHigherVersion", {mbOK}, mtError, false},
      {204, "xlMainCostCalc", "xlT_DataHigherVersion", {mbOK}, mtError, false},
      {210, "xlMainWPS", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
      {211, "xlMainWelders", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
      {212, "xlT_PQR_Admin", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
      {213, "xlT_PQR_Preparation", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
      {214, "xlMainCostCalc", "xlT_DataLowerVersion", {mbOK}, mtWarning, true},
      {300, "xlT_Extension", "xlT_MultiQualiDataCorrect", {mbYes, mbCancel}, mtConfirmation, false},
      {301, "xlT_Extension", "xlT_ExtensionSucceded", {mbOK}, mtInformation, false},
      {302, "xlT_Extension", "xlT_ExtensionSuccededNotAtAll", {mbOK}, mtWarning, false},
      {1001,
       "xlT_Activate_WorkshopRecord_Caption",
       "xlT_Activate_WorkshopRecord",
       {mbYes, mbNo},
       mtConfirmation,
       false},
      {-1, "Test", "xlT_DataLowerVersion", {mbOK}, mtWarning, false},
      // any other number: no texts, no button
      {42, "", "", {}, mtWarning, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TDialog2Data d(c.id);
    EXPECT_EQ(d.FID, c.id);
    EXPECT_EQ(d.GetIDS(), QString::number(c.id));
    EXPECT_EQ(d.Caption, dtx(c.caption));
    EXPECT_EQ(d.Message, dtx(c.message));
    if (*c.message) {
      EXPECT_FALSE(d.Message.isEmpty());
    }
    EXPECT_TRUE(d.Info.isEmpty());
    for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel})
      EXPECT_EQ(d.Buttons[b]->Visible, c.buttons.Contains(b));
    EXPECT_EQ(d.DlgType, c.type);
    EXPECT_EQ(d.DontShowAgainVisible, c.suppressible);
    EXPECT_EQ(d.WiderPercent, c.id == 1001 ? 30 : 0);
    EXPECT_EQ(d.Buttons[mbYes]->DlgBtnWidth, c.id == 300 ? dwDouble : dwNormal);
    EXPECT_EQ(d.Buttons[mbYes]->Caption, c.id == 300 ? QString("Extend now") : QString("Yes"));
  }
  // the buttons of the current language, all hidden at first
  Lingua().SetLingua("de", "none");
  TDialog2Data de;
  EXPECT_EQ(de.Buttons.Count(), 4);
  EXPECT_EQ(de.Buttons[mbNo]->Caption, "Nein");
  EXPECT_EQ(de.Buttons[mbCancel]->Caption, "Abbrechen");
  EXPECT_FALSE(de.Buttons[mbOK]->Visible);
  EXPECT_EQ(de.DlgType, mtWarning);
}

TEST_F(Dialog2Test, CaptionOfTheDataDomain) {
  const struct {
    TMorvDataDomain domain;
    const char* caption;
  } cases[] = {
      {TMorvDataDomain::ddWPS, "xlMainWPS"},           {TMorvDataDomain::ddWelder, "xlMainWelders"},
      {TMorvDataDomain::ddPQR, "xlT_PQR_Admin"},       {TMorvDataDomain::ddWPQR, "xlT_PQR_Preparation"},
      {TMorvDataDomain::ddCostCalc, "xlMainCostCalc"}, {TMorvDataDomain::ddNone, ""}};
  for (const auto& c : cases) {
    // the message of 212 with the caption of another domain
    TDialog2Data d(212, c.domain);
    EXPECT_EQ(d.Caption, dtx(c.caption));
    EXPECT_EQ(d.Message, dtx("xlT_DataLowerVersion"));
    EXPECT_TRUE(d.DontShowAgainVisible);
  }
  EXPECT_EQ(TDialog2Data(301, TMorvDataDomain::ddWPQR).Caption, "Procedure qualification records (WPQR)");

  DialogEnv app;
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_EQ(part<QLabel>(dlg, "lblCapt")->text(), "Cost calculation");
    return mrOk;
  });
  EXPECT_EQ(app.Service()->Show(201, TMorvDataDomain::ddCostCalc), mrOk);
}

TEST_F(Dialog2Test, SuppressedMessageStaysSuppressedAfterRestart) {
  {
    DialogEnv app;
    ASSERT_NE(app.Service(), nullptr);
    answers->QueueDialog([](QObject* dlg) {
      EXPECT_TRUE(shown(dlg, "pnlDontShowAgain"));
      auto* cb = part<QCheckBox>(dlg, "cbDontShowAgain");
      EXPECT_EQ(cb->text(), "Do not show this message again");
      EXPECT_FALSE(cb->isChecked());
      cb->setChecked(true);
      part<QPushButton>(dlg, "btnOK")->click();
      return qobject_cast<QDialog*>(dlg)->result();
    });
    EXPECT_EQ(app.Service()->Show(211), mrOk);
    EXPECT_EQ(NoShowList(), QStringList({"211"}));
    // not again in this run: nothing shown, not confirmed
    EXPECT_EQ(app.Service()->Show(211), mrNone);
    EXPECT_EQ(answers->Dialogs.size(), 1);
  }
  EXPECT_EQ(QSettings(TMorvRegistry::FileName(), QSettings::IniFormat).value("10/NoShowMessages").toString(),
            "211");

  // a restart reads the list again
  NoShowList().clear();
  TMorvRegistry::ReadNoShowList(NoShowList());
  EXPECT_EQ(NoShowList(), QStringList({"211"}));
  DialogEnv restarted;
  EXPECT_EQ(restarted.Service()->Show(211), mrNone);
  EXPECT_EQ(answers->Dialogs.size(), 1);

  // another message is shown; a message that cannot be suppressed has no check box
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_FALSE(shown(dlg, "pnlDontShowAgain"));
    EXPECT_FALSE(part<QCheckBox>(dlg, "cbDontShowAgain")->isChecked());
    return mrOk;
  });
  EXPECT_EQ(restarted.Service()->Show(201), mrOk);
  EXPECT_EQ(answers->Dialogs, QStringList({"ffMorvDialog2", "ffMorvDialog2"}));
  // the next one suppressed adds to the stored list
  answers->QueueDialog([](QObject* dlg) {
    part<QCheckBox>(dlg, "cbDontShowAgain")->setChecked(true);
    return mrOk;
  });
  restarted.Service()->Show(214);
  QStringList stored;
  TMorvRegistry::ReadNoShowList(stored);
  EXPECT_EQ(stored, QStringList({"211", "214"}));
}

TEST_F(Dialog2Test, EachShowResetsTheButtons) {
  DialogEnv app;
  answers->QueueDialog([](QObject* dlg) {
    auto* yes = part<QPushButton>(dlg, "btnYes");
    EXPECT_TRUE(shown(dlg, "btnYes"));
    EXPECT_EQ(yes->text(), "Extend now");
    EXPECT_EQ(yes->width(), 2 * TffMorvDialog2::kButtonWidth);
    EXPECT_TRUE(shown(dlg, "btnCancel"));
    EXPECT_FALSE(shown(dlg, "btnOK"));
    EXPECT_FALSE(shown(dlg, "btnNo"));
    EXPECT_EQ(qobject_cast<QWidget*>(dlg)->windowTitle(), "Confirmation");
    EXPECT_EQ(dynamic_cast<TffMorvDialog2*>(qobject_cast<QDialog*>(dlg))->ImageName(), "MenuIcon_help");
    // right to left: Cancel at the right edge, Yes left of it
    auto* cancel = part<QPushButton>(dlg, "btnCancel");
    EXPECT_EQ(cancel->x() + cancel->width(), qobject_cast<QWidget*>(dlg)->width() - 5);
    EXPECT_LT(yes->x() + yes->width(), cancel->x());
    yes->click();
    return qobject_cast<QDialog*>(dlg)->result();
  });
  EXPECT_EQ(app.Service()->Show(300), mrYes);

  answers->QueueDialog([](QObject* dlg) {
    EXPECT_FALSE(shown(dlg, "btnYes"));
    EXPECT_EQ(part<QPushButton>(dlg, "btnYes")->width(), TffMorvDialog2::kButtonWidth);
    EXPECT_TRUE(shown(dlg, "btnOK"));
    EXPECT_EQ(part<QPushButton>(dlg, "btnOK")->text(), "OK");
    EXPECT_EQ(qobject_cast<QWidget*>(dlg)->windowTitle(), "Information");
    return mrOk;
  });
  EXPECT_EQ(app.Service()->Show(301), mrOk);

  // 1001: 30 % wider; Yes and No; closing the window answers Cancel
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_EQ(qobject_cast<QWidget*>(dlg)->width(), 468 + 140);
    EXPECT_TRUE(shown(dlg, "btnYes"));
    EXPECT_TRUE(shown(dlg, "btnNo"));
    EXPECT_FALSE(shown(dlg, "btnCancel"));
    qobject_cast<QDialog*>(dlg)->reject();
    return qobject_cast<QDialog*>(dlg)->result();
  });
  EXPECT_EQ(app.Service()->Show(1001), mrCancel);
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_EQ(qobject_cast<QWidget*>(dlg)->width(), TffMorvDialog2::kDesignWidth);
    return mrOk;
  });
  app.Service()->Show(210);
  // one form, kept by the environment
  EXPECT_EQ(app.env.ObjNames().count("ffMorvDialog2"), 1);
}

TEST_F(Dialog2Test, FormShowsTitleMessageAndInfo) {
  TffMorvDialog2 form;
  EXPECT_EQ(form.Show(nullptr), mrNone);

  TDialog2Data data;
  data.DlgType = mtError;
  data.Caption = "Welders and operators";
  data.Message = "Line 1\r\nLine 2";
  data.Info = "<b>parser: bad element</b>";
  data.Buttons[mbOK]->Visible = true;
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_TRUE(shown(dlg, "lblCapt"));
    EXPECT_EQ(part<QLabel>(dlg, "lblMsg")->text(), "Line 1\nLine 2");
    EXPECT_TRUE(shown(dlg, "pnlInfo"));
    auto* info = part<QLabel>(dlg, "lblInfo");
    EXPECT_EQ(info->text(), "<b>parser: bad element</b>");
    EXPECT_EQ(info->textFormat(), Qt::PlainText);
    EXPECT_EQ(qobject_cast<QWidget*>(dlg)->windowTitle(), "Error");
    EXPECT_FALSE(part<QLabel>(dlg, "img")->pixmap().isNull());
    // from top to bottom: title, message, information, then the buttons
    const int capt = part<QWidget>(dlg, "lblCapt")->y();
    const int msg = part<QWidget>(dlg, "pnlMsg")->y();
    const int pinfo = part<QWidget>(dlg, "pnlInfo")->y();
    EXPECT_LT(capt, msg);
    EXPECT_LT(msg, pinfo);
    EXPECT_GE(part<QWidget>(dlg, "pnlButtons")->y(), part<QWidget>(dlg, "pnlMain")->height());
    return mrOk;
  });
  EXPECT_EQ(form.Show(&data), mrOk);
  EXPECT_EQ(form.ImageName(), "MenuIcon_error");

  // without title and information both are hidden; a custom type has no title and no image
  data.Caption.clear();
  data.Info.clear();
  data.DlgType = mtCustom;
  answers->QueueDialog([](QObject* dlg) {
    EXPECT_FALSE(shown(dlg, "lblCapt"));
    EXPECT_FALSE(shown(dlg, "pnlInfo"));
    EXPECT_TRUE(qobject_cast<QWidget*>(dlg)->windowTitle().isEmpty());
    EXPECT_TRUE(part<QLabel>(dlg, "img")->pixmap().isNull());
    return mrOk;
  });
  form.Show(&data);
  EXPECT_TRUE(form.ImageName().isEmpty());
}

TEST_F(Dialog2Test, ServiceWithoutEnvironmentOrFormShowsNothing) {
  TMorvDialog2 loose;
  EXPECT_EQ(loose.Show(211), mrNone);
  TqorEnvObjects objects;  // no form filed
  TqorEnvironment env(objects);
  loose.SetEnvironment(&env);
  EXPECT_EQ(loose.Show(211), mrNone);
  loose.SetEnvironment(nullptr);
  EXPECT_TRUE(answers->Dialogs.isEmpty());
}

TEST(RegisterDialogsTest, FiledForStartUp) {
  TqorEnvObjects objects;
  registerDialogs(objects);
  registerDialogs(objects);  // a second call changes nothing
  const TqorEnvObjectItem* service = objects.Find("MorvDialog2");
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->CreatePriority, 0);
  EXPECT_TRUE(service->CreateNow);
  EXPECT_TRUE(service->isService);
  const TqorEnvObjectItem* form = objects.Find("ffMorvDialog2");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->CreateNow);
}

TEST(MorvRegistryTest, CommaTextAndValues) {
  const struct {
    QStringList list;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{"211"}, "211"},
      {{"211", "300", "-1"}, "211,300,-1"},
      {{"a b", ""}, "\"a b\",\"\""},
      {{"say \"hi\"", "x,y"}, "\"say \"\"hi\"\"\",\"x,y\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommaText(c.list), QString::fromUtf8(c.text));
    EXPECT_EQ(FromCommaText(QString::fromUtf8(c.text)), c.list);
  }
  // blanks separate like commas; a closing comma gives an empty item
  EXPECT_EQ(FromCommaText(" 211, 300 212"), QStringList({"211", "300", "212"}));
  EXPECT_EQ(FromCommaText("211,"), QStringList({"211", ""}));

  QTemporaryDir dir;
  EXPECT_TRUE(TMorvRegistry::FileName().endsWith("/tarvo/morvane/morvane.registry.ini"));
  TMorvRegistry::SetFileName(dir.filePath("sub/registry.ini"));
  QStringList list{"stale"};
  TMorvRegistry::ReadNoShowList(list);  // no file yet: empty
  EXPECT_TRUE(list.isEmpty());
  TMorvRegistry::WriteRootDir("/opt/morvane");
  EXPECT_EQ(TMorvRegistry::ReadRootDir(), "/opt/morvane");
  // a value written by hand without quotes
  {
    QFile f(TMorvRegistry::FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[10]\nNoShowMessages=210,211\n");
  }
  TMorvRegistry::ReadNoShowList(list);
  EXPECT_EQ(list, QStringList({"210", "211"}));
  TMorvRegistry::SetFileName(QString());
}
