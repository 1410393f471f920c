// The application options: start values, reading with fallbacks, writing.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitsDic.h"
#include "data/node/DataTypes.h"
#include "framework/DialogService.h"
#include "framework/Settings.h"
#include "support/TestSupport.h"
#include "views/AppData.h"
#include "views/Hooks.h"

using namespace morv;

namespace {

// A settings file in a throw-away folder, the options made anew, message
// boxes answered by script.
class AppDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAppData();
    settings = std::make_unique<TdmSettingsXML>(dir.filePath("morvane.config.xml"));
  }
  void TearDown() override {
    settings.reset();
    ResetAppData();
  }
  // Stores the values into the file (as a previous run would have).
  void Store(const QString& ANode, const QString& AName, const QString& AValue) {
    XSetter->N(ANode)->V(AName)->SetS(AValue);
  }
  void SaveAndForget() {
    ASSERT_TRUE(settings->WriteSettings());
    settings = std::make_unique<TdmSettingsXML>(dir.filePath("morvane.config.xml"));
    ResetAppData();
  }
  QTemporaryDir dir;
  std::unique_ptr<TdmSettingsXML> settings;
  std::shared_ptr<TScriptedDialogService> dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
};

}  // namespace

TEST_F(AppDataTest, AFirstStartKeepsTheStartValues) {
  const QString message = AppData().ReadSettings();
  EXPECT_TRUE(message.isEmpty());
  EXPECT_TRUE(dialogs->Boxes.isEmpty());
  EXPECT_EQ(AppData().Options.Currency(), "€");
  EXPECT_EQ(UseCur(), "€");
  EXPECT_TRUE(AppData().Options.StrongData);
  EXPECT_FALSE(AppData().Options.Imperial());
  EXPECT_EQ(ProgramUnitSystem(), wuSI);
  EXPECT_NE(AppData().MainData.Language(), "DEU");
  EXPECT_FALSE(AppData().MainData.Language().isEmpty());
  EXPECT_EQ(AppData().MainData.DataPath, TAppMainData::DefaultDataPath());
}

TEST_F(AppDataTest, DataFolderFallbacks) {
  QTemporaryDir other;
  const QString reachable = other.path();
  const QString gone = dir.filePath("unmounted/share");
  const struct {
    const char* name;
    QStringList stored;  // DataPath100, DataPath90, DataPath82, DataPath
    QString used;
    bool message;
  } cases[] = {
      {"nothing stored", {"", "", "", ""}, TAppMainData::DefaultDataPath(), false},
      {"only DataPath82", {"", "", reachable, ""}, reachable, false},
      {"only the oldest", {"", "", "", reachable}, reachable, false},
      {"the newest wins", {reachable, gone, "", ""}, reachable, false},
      {"newest unreachable, older not tried", {gone, reachable, "", ""}, TAppMainData::DefaultDataPath(), true},
  };
  const char* names[] = {"DataPath100", "DataPath90", "DataPath82", "DataPath"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XSetter->Clear();
    for (int i = 0; i < 4; ++i)
      if (!c.stored[i].isEmpty()) Store("MainData", names[i], c.stored[i]);
    SaveAndForget();
    dialogs->Boxes.clear();
    const QString message = AppData().ReadSettings();
    EXPECT_EQ(AppData().MainData.DataPath, c.used);
    EXPECT_EQ(dialogs->Boxes.size(), c.message ? 1 : 0);
    EXPECT_EQ(!message.isEmpty(), c.message);
    if (c.message) {
      EXPECT_TRUE(message.contains(QDir::toNativeSeparators(gone)));
      EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.used)));
      EXPECT_EQ(dialogs->Boxes.first().DlgType, mtError);
    }
  }
}

TEST_F(AppDataTest, AnUnreachableFolderStaysStoredUnlessTheUserChoseAnother) {
  const QString gone = dir.filePath("unmounted/share");
  Store("MainData", "DataPath100", gone);
  SaveAndForget();
  AppData().ReadSettings();
  ASSERT_TRUE(AppData().WriteSettings());
  EXPECT_EQ(XSetter->N("MainData")->V("DataPath100")->S(), gone);

  AppData().MainData.DataPathNew = dir.filePath("chosen");
  ASSERT_TRUE(AppData().WriteSettings());
  EXPECT_EQ(XSetter->N("MainData")->V("DataPath100")->S(), dir.filePath("chosen"));
}

TEST_F(AppDataTest, StoredValuesAreReadAndWrittenBack) {
  Store("MainData", "Language", "DEU");
  Store("Options", "CompName", "Stahlbau Nord");
  Store("Options", "Currency", "CHF");
  Store("Options", "StrongData", "False");
  Store("Options", "Imperial", "True");
  Store("Options", "ShowGraphic", "True");
  XSetter->N({"WQOptions", "Certification"})->V("Header")->SetS("Head");
  SaveAndForget();

  AppData().ReadSettings();
  EXPECT_EQ(AppData().MainData.Language(), "de");
  EXPECT_EQ(AppData().Options.CompanyName, "Stahlbau Nord");
  EXPECT_EQ(AppData().Options.Currency(), "CHF");
  EXPECT_EQ(UseCur(), "CHF");
  EXPECT_FALSE(AppData().Options.StrongData);
  EXPECT_TRUE(AppData().Options.ShowGraphic);
  EXPECT_TRUE(AppData().Options.Imperial());
  EXPECT_EQ(ProgramUnitSystem(), wuUS);
  EXPECT_EQ(AppData().WelderQuali.Certification.Header, "Head");

  AppData().Options.Text2 = "Werk 2";
  ASSERT_TRUE(AppData().WriteSettings());
  settings = std::make_unique<TdmSettingsXML>(dir.filePath("morvane.config.xml"));
  ASSERT_TRUE(settings->ReadSettings());
  EXPECT_EQ(XSetter->N("Options")->V("Text2")->S(), "Werk 2");
  EXPECT_EQ(XSetter->N("Options")->V("StrongData")->S(), "False");
  EXPECT_EQ(XSetter->N("MainData")->V("Language")->S(), "de");
  EXPECT_NE(XSetter->byNameWithNull("WelderWin"), nullptr);
  AppData().Options.SetImperial(false);
  AppData().Options.SetCurrency("€");
}

TEST_F(AppDataTest, TheWelderPartIsReadAndWrittenInItsPlace) {
  QStringList calls;
  ViewsHooks().WelderSettingsRead = [&](TXSettingsBase& r) { calls << "read:" + r.NodeName; };
  ViewsHooks().WelderSettingsWrite = [&](TXSettingsBase& r) { calls << "write:" + r.NodeName; };
  AppData().ReadSettings();
  AppData().WriteSettings();
  EXPECT_EQ(calls, QStringList({"read:Settings", "write:Settings"}));
}

TEST(AppDataOptions, Text123JoinsTheLinesThatHaveText) {
  const struct {
    QString t1, t2, t3, joined;
  } cases[] = {
      {"", "Werk 2", "Halle 3", "Werk 2\nHalle 3"},
      {"A", "", "C", "A\nC"},
      {"A", "B", "C", "A\nB\nC"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    TOptions o;
    o.Text1 = c.t1;
    o.Text2 = c.t2;
    o.Text3 = c.t3;
    EXPECT_EQ(o.Text123(), c.joined);
  }
  EXPECT_EQ(TAppMainData::NormalizeLanguage("DEU"), "de");
  EXPECT_EQ(TAppMainData::NormalizeLanguage("ENU"), "en");
  EXPECT_EQ(TAppMainData::NormalizeLanguage("de"), "de");
  EXPECT_EQ(TAppMainData::NormalizeLanguage(""), "system");
}

TEST(AppDataWPSTable, ColumnWidthsByDataNameWithAMinimum) {
  TMatrixLoader::ClearAllMatrices();
  ASSERT_NO_THROW(LoadAllMatrices());
  TMatrix* matrix = MatrixList().GetMatrix("WPSData");
  ASSERT_NE(matrix, nullptr);
  ASSERT_GT(matrix->Root()->Items().Count(), 1);
  // two entries of the root shown as list columns
  for (int i = 0; i < 2; ++i) matrix->Root()->Items()[i]->SetS("TreeVisible", "1");
  TXSettingsBase columns("Columns");
  TWPSTable::WriteSettings(&columns);
  QStringList direct;  // the written columns that are entries of the matrix root
  for (int i = 0; i < columns.GetChildCount(); ++i)
    if (const QString name = columns.GetChild(i)->V("Name")->S(); matrix->Root()->Items().byDataName(name))
      direct << name;
  ASSERT_GT(direct.size(), 1);
  const QString first = direct[0];
  const QString second = direct[1];
  TXSettingsBase stored("Columns");
  auto add = [&](const QString& name, int width) {
    TXSettingsBase* c = stored.Add("Column");
    c->V("Name")->SetS(name);
    c->V("Width")->SetI(width);
  };
  add(first, 5);
  add(second, 230);
  add("NoSuchColumn", 99);
  TWPSTable::ReadSettings(&stored);
  EXPECT_EQ(matrix->Root()->Items().byDataName(first)->GetColWidth(), 20);
  EXPECT_EQ(matrix->Root()->Items().byDataName(second)->GetColWidth(), 230);
  TMatrixLoader::ClearAllMatrices();
}
