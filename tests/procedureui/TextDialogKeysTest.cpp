// The dialogs of the WPS and WPQR pages that ask for a text, as the user
// meets them: shown for real, the keyboard where the dialog put it, and
// every key sent to the widget that has the keyboard focus at that moment.
// Typing the answer and Return is all it takes; Tab goes on to the next field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "ShownDialogKeys.h"
#include "WPSFixture.h"

using namespace morv;

namespace {

class TextDialogKeysTest : public wpstest::WPSFixture {
 protected:
  void SetUp() override {
    WPSFixture::SetUp();
    Pool = std::make_unique<TMorvDataPool>();
    Env.Services.SetInterface(ServiceID<TMorvDataPool>(), Pool.get());
    DM.SetEnvironment(&Env);
    DM.InitLang();
  }
  void TearDown() override {
    DM.SetEnvironment(nullptr);
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
  QStringList Files() const { return QDir(SC_PLAN_DIR).entryList(QDir::Files); }

  TqorEnvObjects Objects;
  TqorEnvironment Env{Objects};
  std::unique_ptr<TMorvDataPool> Pool;
  TDMWPS DM;
  std::shared_ptr<TScriptedDialogService> Dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dialogs};
};

// The new-WPS dialog opens with the keyboard in the number: "F-1" and Return
// make the WPS; in German, "W/100", Tab, "A", Return reaches the revision
// and OK (the "/" is refused with its message, the dialog stays for the
// correction), never Cancel; "W-100", Tab, "A", Return makes "W-100_A".
TEST_F(TextDialogKeysTest, TheNewWPSDialogTakesTheTypedNumberAndReturn) {
  const struct {
    const char* Lang;
    const char* Keys;
    const char* File;  // the file made; none when refused
    int Messages;
  } cases[] = {
      {"en", "F-1\n", "F-1.xml", 0},
      {"de", "W/100\tA\n", nullptr, 1},
      {"de", "W-100\tA\n", "W-100_A.xml", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang) + " " + c.Keys);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    const qsizetype boxes = Dialogs->Boxes.size();
    QString focused;
    QString keys = QString::fromLatin1(c.Keys);
    Dialogs->QueueDialog([keys, &focused](QObject* ADialog) { return dialogkeys::TypeIntoShownDialog(ADialog, keys, &focused); });
    // a refused number shows the dialog again: the user cancels it then
    if (!c.File) Dialogs->QueueDialogResult(mrCancel);
    TBaseData* row = DM.NewWPS(nwNew);
    EXPECT_EQ(focused, QStringLiteral("E_WPS"));
    EXPECT_EQ(Dialogs->Boxes.size() - boxes, c.Messages);
    if (c.Messages > 0 && Dialogs->Boxes.size() > boxes)
      EXPECT_TRUE(Dialogs->Boxes.back().Text.contains(QStringLiteral("/"))) << Dialogs->Boxes.back().Text.toStdString();
    if (c.File) {
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(Files().contains(QString::fromLatin1(c.File))) << Files().join(u' ').toStdString();
    } else {
      EXPECT_EQ(row, nullptr);
    }
  }
  EXPECT_EQ(Files(), QStringList({"F-1.xml", "W-100_A.xml"}));
}

}  // namespace
