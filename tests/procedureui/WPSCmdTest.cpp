// The WPS commands as functions on the list and its documents, without any
// screen, module or dialog: new, save, the close question, close, open
// again, copy, save as and delete, and a first save that writes nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "data/Hooks.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/WPSCommands.h"
#include "WPSFixture.h"

using namespace morv;

namespace {

class WPSCmdTest : public wpstest::WPSFixture {
 protected:
  void SetUp() override {
    WPSFixture::SetUp();
    FPool = std::make_unique<TMorvDataPool>();
  }
  TBaseListBBase* List() const { return dynamic_cast<TBaseListBBase*>(FPool->WPSFiles()); }
  static TBaseData* Doc(TBaseData* ARow) {
    auto* row = dynamic_cast<TWPSFile*>(ARow);
    return row ? row->GetWPS() : nullptr;
  }
  static QString Text(const TBaseData* AData, const char* APath) {
    const TValueData* v = AData ? AData->ValueD(QString::fromLatin1(APath)) : nullptr;
    return v ? v->GetS() : QStringLiteral("<none>");
  }
  static void SetText(TBaseData* AData, const char* APath, const QString& AText) {
    TValueData* v = AData ? AData->ValueD(QString::fromLatin1(APath)) : nullptr;
    ASSERT_NE(v, nullptr) << APath;
    v->SetValue(AText);
  }
  static QByteArray Bytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(SC_PLAN_DIR).entryList(QDir::Files); }

  std::unique_ptr<TMorvDataPool> FPool;
  std::shared_ptr<TScriptedDialogService> FBoxes = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope FScope{FBoxes};
};

TEST_F(WPSCmdTest, NewSaveCloseQuestionCloseAndOpenAgain) {
  const wpscmd::TMade made = wpscmd::New(List(), {"A", "N-1", "B", "N-1_B.xml"}, "Root", nullptr);
  ASSERT_NE(made.Row, nullptr);
  EXPECT_TRUE(made.Saved);
  EXPECT_EQ(Files(), QStringList({"N-1_B.xml"}));
  TBaseData* doc = Doc(made.Row);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->GetModified());
  EXPECT_EQ(Text(doc, "DataA/WPS"), "N-1");
  EXPECT_EQ(Text(doc, "DataA/REV"), "B");
  EXPECT_EQ(Text(made.Row, "WPS_No"), "N-1") << "the row shows what was written";
  TLageList* passes = dynamic_cast<TWPSData*>(doc)->GetDataC()->GetLagen();
  ASSERT_EQ(passes->GetCount(), 1);
  EXPECT_EQ(Text(passes->ItemData(0), "Name"), "Root");
  EXPECT_EQ(Text(passes->ItemData(0), "Procedure"), "GTAW");

  // an edit, saved: the file changes
  const QString file = SC_PLAN_DIR + QStringLiteral("N-1_B.xml");
  QByteArray before = Bytes(file);
  SetText(doc, "DataA/Kunde", QStringLiteral("saved"));
  ASSERT_TRUE(wpscmd::Save(doc, nullptr));
  EXPECT_NE(Bytes(file), before);
  EXPECT_FALSE(doc->GetModified());

  // the close question: Cancel keeps it, No closes without writing
  SetText(doc, "DataA/Kunde", QStringLiteral("given up"));
  before = Bytes(file);
  FBoxes->QueueBoxAnswer(mrCancel);
  EXPECT_FALSE(wpscmd::CanClose(doc, "N-1", "Save?", nullptr));
  FBoxes->QueueBoxAnswer(mrNo);
  EXPECT_TRUE(wpscmd::CanClose(doc, "N-1", "Save?", nullptr));
  EXPECT_EQ(Bytes(file), before);
  wpscmd::Close(doc);
  EXPECT_EQ(Doc(made.Row), nullptr);
  ASSERT_EQ(List()->GetCount(), 1) << "a row with its file stays";

  // open again: the file's document, unmodified
  TBaseData* again = wpscmd::Open(made.Row, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(wpscmd::Open(made.Row, nullptr), again) << "an open WPS is not read twice";
  EXPECT_EQ(Text(again, "DataA/Kunde"), "saved");
  EXPECT_FALSE(again->GetModified());
  wpscmd::Close(again);
}

TEST_F(WPSCmdTest, CopyTakesTheFileSaveAsKeepsTheOldRowDeleteTakesFileAndRow) {
  const wpscmd::TMade first = wpscmd::New(List(), {"E", "1", "", "1.xml"}, "Pass", nullptr);
  ASSERT_TRUE(first.Saved);
  SetText(Doc(first.Row), "DataA/Kunde", QStringLiteral("unsaved"));
  const wpscmd::TMade copy = wpscmd::Copy(List(), first.Row, {"A", "2", "", "2.xml"}, nullptr);
  ASSERT_TRUE(copy.Saved);
  EXPECT_EQ(Text(Doc(copy.Row), "DataA/Kunde"), "") << "the copy is of the file";
  EXPECT_EQ(Text(Doc(copy.Row), "EA"), "A");
  EXPECT_EQ(Text(Doc(copy.Row), "DataA/WPS"), "2");

  TBaseData* doc = Doc(first.Row);
  const wpscmd::TMade renamed = wpscmd::SaveAs(List(), doc, {"E", "3", "", "3.xml"}, nullptr);
  ASSERT_TRUE(renamed.Saved);
  EXPECT_EQ(Doc(renamed.Row), doc);
  EXPECT_EQ(Doc(first.Row), nullptr);
  EXPECT_EQ(Files(), QStringList({"1.xml", "2.xml", "3.xml"}));
  EXPECT_EQ(List()->GetCount(), 3);

  EXPECT_EQ(wpscmd::Delete(List(), renamed.Row), wpscmd::TDeleteRefusal::None);
  EXPECT_EQ(Files(), QStringList({"1.xml", "2.xml"}));
  EXPECT_EQ(List()->GetCount(), 2);
}

TEST_F(WPSCmdTest, AFirstSaveThatWritesNothingKeepsTheNewWPSModifiedUntilASaveWorks) {
  // a disk that refuses every write
  DataHooks().SafeSaveStep = [](TSafeSaveStep, const QString&) { return true; };
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  const wpscmd::TMade made = wpscmd::New(List(), {"E", "5", "", "5.xml"}, "Pass", nullptr);
  ASSERT_NE(made.Row, nullptr) << "the entries are kept";
  EXPECT_FALSE(made.Saved);
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_FALSE(FBoxes->Boxes.isEmpty()) << "the failure is reported";
  TBaseData* doc = Doc(made.Row);
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->GetModified());
  EXPECT_EQ(Text(doc, "DataA/WPS"), "5");

  // the disk writes again: the same save works
  DataHooks().SafeSaveStep = nullptr;
  FrameworkHooks().WriteFault = nullptr;
  SetText(doc, "DataA/Kunde", QStringLiteral("kept"));
  ASSERT_TRUE(wpscmd::Save(doc, nullptr));
  EXPECT_EQ(Files(), QStringList({"5.xml"}));
  EXPECT_FALSE(doc->GetModified());
  wpscmd::Close(doc);
  EXPECT_EQ(List()->GetCount(), 1);
  TBaseData* again = wpscmd::Open(made.Row, nullptr);
  EXPECT_EQ(Text(again, "DataA/Kunde"), "kept");
  wpscmd::Close(again);

  // a new WPS closed without a good save leaves no row without a file
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  const wpscmd::TMade lost = wpscmd::New(List(), {"E", "6", "", "6.xml"}, "Pass", nullptr);
  ASSERT_NE(lost.Row, nullptr);
  EXPECT_EQ(List()->GetCount(), 2);
  wpscmd::Close(Doc(lost.Row));
  EXPECT_EQ(List()->GetCount(), 1);
  EXPECT_EQ(Files(), QStringList({"5.xml"}));
}

}  // namespace
