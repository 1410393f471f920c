// Every option of the options page has the effect it names: each is changed on the page with
// the keyboard or the mouse, the page is left (as the user leaves it, which stores the
// options), and its effect is read where the program uses it: the company block and the page
// numbers of a printout, the WPS footer, the currency and units of new values, the support
// keywords, the update server, the alarm days of the welder register. Beside it the refusals
// of the page: alarm days that would hide a level, and what is said when the data folder
// changes. The home page: the catalogues the program has, and Internet and E-Mail without a
// program to open them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "ProgramRunSupport.h"
#include "OptionsEffectsPrint.h"
#include "controls/WebUpdateForm.h"
#include "controls/edits/IntegerEdit.h"
#include "controls/edits/OpenFile.h"
#include "data/catalogue/UnitsDic.h"
#include "data/io/DataPaths.h"
#include "data/node/DataTypes.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "shell/GeneralActions.h"
#include "shell/HomePage.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/OptionsPage.h"
#include "shell/Outlook.h"
#include "shell/Startup.h"
#include "views/AppData.h"
#include "views/Globals.h"
#include "welders/Alarms.h"

using namespace morv;

namespace {

class OptionsEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // a plain page in place of the welder register's, taken out again with the program
    EnvObjects().Add("ffWelderMain", EnvClass<TffBaseMain>(), 9);
    program = new shelltest::TProgramRun;
    ASSERT_TRUE(program->Start());
  }
  static void TearDownTestSuite() {
    EnvObjects().Remove("ffWelderMain");
    QApplication::processEvents();
    delete program;
  }
  void SetUp() override { Globals().SetOutlookItem(olHome); }
  TffOptions* Options() const { return MainEnv()->GetObj<TffOptions>("ffOptions"); }
  TffHome* Home() const { return MainEnv()->GetObj<TffHome>("ffHome"); }
  TffOutlook2* Bar() const { return MainEnv()->GetObj<TffOutlook2>("ffOutlook"); }
  TDMOther* Other() const { return MainEnv()->GetObj<TDMOther>("DMActionOther"); }
  // The page of the options shown at the section ARow.
  TffOptions* Show(int ARow) {
    Bar()->ActionOf(olSettings)->trigger();
    TffOptions* o = Options();
    EXPECT_TRUE(o->SelectRow(ARow));
    QApplication::processEvents();
    return o;
  }
  // Leaves the options page, as a click on another navigation button does.
  void Leave() {
    Bar()->ActionOf(olHome)->trigger();
    QApplication::processEvents();
  }
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    QTest::keyClick(AEdit, Qt::Key_A, Qt::ControlModifier);
    if (AText.isEmpty()) QTest::keyClick(AEdit, Qt::Key_Delete);
    else QTest::keyClicks(AEdit, AText);
    QTest::keyClick(AEdit, Qt::Key_Return);
  }
  static void Click(QAbstractButton* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(8, AButton->height() / 2));
  }
  static inline shelltest::TProgramRun* program = nullptr;
};

}  // namespace

TEST_F(OptionsEffectsTest, EveryOptionHasTheEffectItNames) {
  QTemporaryDir dir;
  const QString logoFile = dir.filePath("logo.png");
  QImage logo(120, 40, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(logoFile));
  struct TCase {
    const char* Name;
    int Row;  // the section of the page
    std::function<void(TffOptions*)> Change;
    std::function<bool()> Effect;
  };
  const TCase cases[] = {
      {"company name: the company block of a printout without lines of its own", 0,
       [](TffOptions* o) {
         TypeInto(o->eCompanyName, "Stahlbau Nord");
         for (QLineEdit* line : {o->E_Text1, o->E_Text2, o->E_Text3}) TypeInto(line, QString());
       },
       [] { return optionstest::CompanyBlockText() == u"Stahlbau Nord"; }},
      {"company lines: the company block of a printout", 1,
       [](TffOptions* o) {
         TypeInto(o->E_Text1, "Example Works");
         TypeInto(o->E_Text3, "Weld Street 1");
       },
       [] { return optionstest::CompanyBlockText() == u"Example Works\nWeld Street 1"; }},
      {"picture: the company block is the picture", 1,
       [&](TffOptions* o) {
         Click(o->R_BMP);
         TypeInto(o->E_BMP->Edit(), logoFile);
       },
       [] { return optionstest::CompanyBlockIsPicture(); }},
      {"text again: the company block is the text", 1, [](TffOptions* o) { Click(o->R_Text); },
       [] {
         return !optionstest::CompanyBlockIsPicture() && optionstest::CompanyBlockText().startsWith(u"Example Works");
       }},
      {"page numbers off: the WPS list prints none", 1,
       [](TffOptions* o) {
         if (o->cbPagination->isChecked()) Click(o->cbPagination);
       },
       [] { return optionstest::WPSListPageNumbers().isEmpty(); }},
      {"page numbers on: the WPS list numbers its pages", 1,
       [](TffOptions* o) {
         if (!o->cbPagination->isChecked()) Click(o->cbPagination);
       },
       [] { return optionstest::WPSListPageNumbers() == u"Page 1 of 1"; }},
      {"WPS footer: the footer of the WPS printout", 1, [](TffOptions* o) { TypeInto(o->E_WPSFooter, "Form 7.2-1"); },
       [] { return optionstest::WPSFooterText() == u"Form 7.2-1"; }},
      {"currency: the unit of costs", 2,
       [](TffOptions* o) {
         o->cbCurrency->setFocus();
         TypeInto(o->cbCurrency->lineEdit(), "CHF");
       },
       [] { return UseCur() == u"CHF"; }},
      {"US units: the unit system of the program", 2, [](TffOptions* o) { Click(o->rbUnitUS); },
       [] { return ProgramUnitSystem() == wuUS; }},
      {"SI units again", 2, [](TffOptions* o) { Click(o->rbUnitSI); }, [] { return ProgramUnitSystem() == wuSI; }},
      {"support keywords: the features they switch on", 3,
       [](TffOptions* o) { TypeInto(o->eSupport, "extendedlog"); },
       [] { return XSetter->Supports(QStringLiteral("extendedlog")); }},
      {"alarm days: a six-month date 20 days ahead is an alarm", 4,
       [](TffOptions* o) {
         TypeInto(o->eSixM_Warning, "40");
         TypeInto(o->eSixM_Alarm, "25");
       },
       [] { return TWeldersAlarmUtils::AlarmLevel(Today().addDays(20), TWeldersAlarmUtils::SixMonthDays()) == 3; }},
      {"expired days: a certificate ending in 3 days shows as expired", 4,
       [](TffOptions* o) { TypeInto(o->eTest_Passed, "5"); },
       [] { return TWeldersAlarmUtils::AlarmLevel(Today().addDays(3), TWeldersAlarmUtils::ValidCertDays()) == 4; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto service = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(service);
    c.Change(Show(c.Row));
    Leave();
    EXPECT_TRUE(c.Effect());
    EXPECT_TRUE(service->Boxes.isEmpty()) << service->Boxes.value(0).Text.toStdString();
  }
  // leave the options as a first start has them
  TffOptions* o = Show(4);
  for (TIntegerEdit* e : {o->eSixM_Warning, o->eSixM_Alarm, o->eTest_Passed}) e->SetValue(e == o->eSixM_Warning ? 28 : e == o->eSixM_Alarm ? 14 : 0);
  o->E_Text1->clear();
  o->E_Text3->clear();
  o->eCompanyName->clear();
  o->cbCurrency->setCurrentText(QStringLiteral("€"));
  Leave();
}

// The update server is offered on the page: with one set, the update check asks it (no longer
// "no update address"); without one the message says where to set it.
TEST_F(OptionsEffectsTest, TheUpdateServerIsSetOnThePage) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  TwuState state = wuNone;
  QString said;
  const auto check = [&] {
    service->QueueDialog([&](QObject* ADialog) {
      auto* form = dynamic_cast<TffmyWebUpdate*>(ADialog);
      if (!form) return int(mrCancel);
      form->show();
      QTest::mouseClick(form->Button, Qt::LeftButton);
      state = form->State();
      said = form->lblInfo->text();
      form->hide();
      return int(mrCancel);
    });
    Other()->acWebUpdate->trigger();
  };
  check();
  EXPECT_EQ(state, wuNoHost);
  EXPECT_TRUE(said.contains(QStringLiteral("Update server"))) << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("WebUpdate"))) << said.toStdString();
  TffOptions* o = Show(3);
  ASSERT_TRUE(o->eUpdateHost->isVisible());
  TypeInto(o->eUpdateHost, "https://localhost:1/");
  Leave();
  EXPECT_EQ(XSetter->N("WebUpdate")->V("Host")->S(), "localhost:1");
  check();
  EXPECT_NE(state, wuNoHost);
  o = Show(3);
  TypeInto(o->eUpdateHost, QString());
  Leave();
  EXPECT_TRUE(service->Boxes.isEmpty());
}

// Alarm days are 0 or more and the warning comes no later than the alarm (the alarm no later
// than the expiry): otherwise a message names the group and the field, the days stored before
// stay in effect and the typed text stays for its correction.
TEST_F(OptionsEffectsTest, AlarmDaysThatWouldHideALevelAreRefused) {
  const TAlarmDays before = TWeldersAlarmUtils::OtherCertDays();
  const struct {
    const char* Name;
    const char* Passed;
    const char* Alarm;
    const char* Warning;
    const char* Said;  // empty: taken
  } cases[] = {
      {"negative alarm", "0", "-5", "180", "\"Other certificates\": \"Alarm from -5 days\""},
      {"negative expiry", "-1", "90", "180", "\"Other certificates\": \"Expired from -1 days\""},
      {"warning after the alarm", "0", "90", "30", "\"Other certificates\": \"Warning from 30 days\""},
      {"alarm after the expiry", "20", "10", "180", "\"Other certificates\": \"Alarm from 10 days\""},
      {"all on one day", "7", "7", "7", ""},
      {"as before", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto service = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(service);
    TffOptions* o = Show(4);
    const bool again = !*c.Passed;
    const QString passed = again ? QString::number(before[0]) : QString::fromUtf8(c.Passed);
    const QString alarm = again ? QString::number(before[1]) : QString::fromUtf8(c.Alarm);
    const QString warning = again ? QString::number(before[2]) : QString::fromUtf8(c.Warning);
    TypeInto(o->eOtherCert_Warning, QStringLiteral("999"));  // room for the alarm typed next
    TypeInto(o->eOtherCert_Passed, passed);
    TypeInto(o->eOtherCert_Alarm, alarm);
    TypeInto(o->eOtherCert_Warning, warning);
    Leave();
    const TAlarmDays typed{passed.toInt(), alarm.toInt(), warning.toInt()};
    if (*c.Said) {
      ASSERT_FALSE(service->Boxes.isEmpty());
      EXPECT_TRUE(service->Boxes.last().Text.startsWith(QString::fromUtf8(c.Said))) << service->Boxes.last().Text.toStdString();
      EXPECT_EQ(service->Boxes.last().DlgType, mtWarning);
      EXPECT_NE(TWeldersAlarmUtils::OtherCertDays(), typed);
      EXPECT_EQ(o->eOtherCert_Alarm->text(), alarm);  // kept for its correction
    } else {
      EXPECT_TRUE(service->Boxes.isEmpty()) << service->Boxes.value(0).Text.toStdString();
      EXPECT_EQ(TWeldersAlarmUtils::OtherCertDays(), typed);
    }
  }
  EXPECT_EQ(TWeldersAlarmUtils::OtherCertDays(), before);
}

// A new data folder is used from the next start: the message at the change names it and the
// folder everything is read from and saved in until then.
TEST_F(OptionsEffectsTest, ANewDataFolderSaysWhereTheProgramWritesUntilTheRestart) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  QTemporaryDir dir;
  TffOptions* o = Show(3);
  TypeInto(o->ofDataPath->Edit(), dir.filePath("NewData"));
  Leave();
  ASSERT_EQ(service->Boxes.size(), 1);
  const QString said = service->Boxes[0].Text;
  EXPECT_TRUE(said.contains(dir.filePath("NewData"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QDir::toNativeSeparators(SC_DATA_PATH))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("until then"), Qt::CaseInsensitive)) << said.toStdString();
  o = Show(3);
  TypeInto(o->ofDataPath->Edit(), SC_DATA_PATH);
  Leave();
  EXPECT_TRUE(AppData().MainData.DataPathNew.isEmpty());
}

// The home page names the catalogues the program has; Internet and E-Mail say when nothing
// opens them, as the manual's button does.
TEST_F(OptionsEffectsTest, TheHomePageNamesItsCataloguesAndSaysWhatCantBeOpened) {
  TffHome* h = Home();
  Bar()->ActionOf(olHome)->trigger();
  QApplication::processEvents();
  h->LoadPluginLogos();
  auto* label = h->findChild<QLabel*>("lblNoCatalogues");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->text().contains(QStringLiteral("No catalogues"))) << label->text().toStdString();
  for (const char* name : {"Base materials EN", "Base materials ASME", "Base materials AWS D1.1", "Filler metals",
                           "Shielding and backing gases", "Tungsten electrodes"})
    EXPECT_TRUE(label->text().contains(QString::fromLatin1(name))) << name << ": " << label->text().toStdString();

  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  QList<QUrl> asked;
  FrameworkHooks().ShellOpener = [&asked](const QUrl& AUrl) {
    asked << AUrl;
    return false;  // no browser, no mail program
  };
  QTest::mouseClick(h->btnWWW, Qt::LeftButton);
  QTest::mouseClick(h->btnMail, Qt::LeftButton);
  FrameworkHooks().ShellOpener = nullptr;
  ASSERT_EQ(asked.size(), 2);
  ASSERT_EQ(service->Boxes.size(), 2);
  EXPECT_TRUE(service->Boxes[0].Text.contains(QStringLiteral("no web browser"))) << service->Boxes[0].Text.toStdString();
  EXPECT_TRUE(service->Boxes[1].Text.contains(QStringLiteral("no e-mail program"))) << service->Boxes[1].Text.toStdString();
  for (const auto& box : service->Boxes) EXPECT_EQ(box.DlgType, mtWarning);
}
