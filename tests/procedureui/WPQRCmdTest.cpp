// The WPQR commands as functions on the list and its entries, without any
// screen, module or dialog: new, save, the close question, close, open
// again, copy and delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "../procedures/WPQRTestSupport.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "procedures/WPQRData.h"
#include "procedureui/wpqr/WPQRCommands.h"

using namespace morv;
using namespace wpqrtest;

namespace {

// Runs each test on a data folder of its own with scripted answers to message boxes, so nothing
// waits for a user. The tests compare three views of a record: the list entry, the open document
// and the file on disk.
class WPQRCmdTest : public WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test writes anywhere else
    // when the temporary folder could not be made.
    ASSERT_TRUE(FDir.isValid());
    SetMorvDataPath(FDir.path());
    FPool = std::make_unique<TMorvDataPool>();
  }
  // Runs before the members are destroyed, so the paths are cleared while the pool and the folder
  // still exist.
  void TearDown() override { TDataPaths::Clear(); }
  TItemList* Files() const { return dynamic_cast<TWPQR*>(FPool->AllWPQR())->GerWPQRFiles(); }
  // A file that cannot be opened gives an empty array, just as an empty file does.
  static QByteArray Bytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // QDir sorts by name unless told otherwise, so the expected lists must name the files in that
  // order.
  static QStringList OnDisk() { return QDir(SC_WPQR_DIR).entryList({"*.wpqr"}, QDir::Files); }

  QTemporaryDir FDir;
  std::unique_ptr<TMorvDataPool> FPool;
  std::shared_ptr<TScriptedDialogService> FBoxes = std::make_shared<TScriptedDialogService>();
  // Must stay declared after FBoxes, which initializes it; members are built in declaration order.
  TDialogServiceScope FScope{FBoxes};
};

TEST_F(WPQRCmdTest, NewSaveCloseQuestionCloseAndOpenAgain) {
  ASSERT_TRUE(wpqrcmd::NumberError(Files(), "Q-1").isEmpty());
  TWPQRFile* entry = wpqrcmd::New(Files(), wpqrcmd::NewDocument("Q-1", "W", "vaqWPQR"), "Q-1", true, nullptr);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(OnDisk(), QStringList({"Q-1.wpqr"}));
  EXPECT_EQ(Get(entry, "QNo"), "Q-1");
  EXPECT_FALSE(wpqrcmd::NumberError(Files(), "q-1").isEmpty()) << "a number in use, in any letters";
  TWPQRData* doc = entry->GetWPQRData();
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->GetModified());

  const QString file = SC_WPQR_DIR + QStringLiteral("Q-1.wpqr");
  QByteArray before = Bytes(file);
  // Changes the open document only; the entry takes the new number from the save. The file keeps
  // its name Q-1.wpqr.
  Set(doc, "DataA/QNo", "Q-1 saved");
  ASSERT_TRUE(wpqrcmd::Save(doc, nullptr));
  EXPECT_NE(Bytes(file), before);
  EXPECT_EQ(Get(entry, "QNo"), "Q-1 saved") << "the entry shows what was written";

  Set(doc, "DataA/QNo", "given up");
  before = Bytes(file);
  // The unsaved change raises the question, and each queued answer serves one box: Cancel refuses
  // the close, No allows it without writing.
  FBoxes->QueueBoxAnswer(mrCancel);
  EXPECT_FALSE(wpqrcmd::CanClose(doc, "Q-1", "Save?", nullptr));
  FBoxes->QueueBoxAnswer(mrNo);
  EXPECT_TRUE(wpqrcmd::CanClose(doc, "Q-1", "Save?", nullptr));
  EXPECT_EQ(Bytes(file), before);
  // CanClose only decides; Close is what takes the document from its entry.
  wpqrcmd::Close(doc);
  EXPECT_EQ(entry->GetWPQRData(), nullptr);

  TBaseData* again = wpqrcmd::Open(entry, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(wpqrcmd::Open(entry, nullptr), again) << "an open WPQR is not read twice";
  EXPECT_EQ(Get(again, "DataA/QNo"), "Q-1 saved");
  EXPECT_FALSE(again->GetModified());
  wpqrcmd::Close(again);
}

TEST_F(WPQRCmdTest, CopyOfTheFileOrTheOpenDocumentAndDelete) {
  TWPQRFile* first = wpqrcmd::New(Files(), wpqrcmd::NewDocument("Q-1", "E", "vaqWPQR"), "Q-1", true, nullptr);
  ASSERT_NE(first, nullptr);
  // New leaves the document open, so it is closed here to make CopySource read the file.
  wpqrcmd::Close(first->GetWPQRData());
  // from the file of an entry that is not open
  std::unique_ptr<TBaseData> holder;
  TWPQRData* source = wpqrcmd::CopySource(first, holder, nullptr);
  ASSERT_NE(source, nullptr);
  TWPQRFile* copy = wpqrcmd::Copy(Files(), source, "Q-2", "vaqWPT", nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Get(copy->GetWPQRData(), "DataA/QNo"), "Q-2");
  EXPECT_EQ(Get(copy->GetWPQRData(), "QType"), "vaqWPT");
  EXPECT_EQ(OnDisk(), QStringList({"Q-1.wpqr", "Q-2.wpqr"}));

  // a damaged file is not copied, and says why
  QFile broken(SC_WPQR_DIR + QStringLiteral("Q-1.wpqr"));
  // The entry is still closed, so the next CopySource must parse this text, which ends inside an
  // attribute value.
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("<Version V=\"V3.0\"><Broken attr=\"");
  broken.close();
  holder.reset();
  QString why;
  EXPECT_EQ(wpqrcmd::CopySource(first, holder, &why), nullptr);
  EXPECT_FALSE(why.isEmpty());

  // delete: file and entry go, the open document with its entry
  ASSERT_TRUE(wpqrcmd::Delete(Files(), copy, nullptr));
  EXPECT_EQ(OnDisk(), QStringList({"Q-1.wpqr"}));
  EXPECT_EQ(Files()->Count(), 1);
}

TEST_F(WPQRCmdTest, AFailedFirstSaveListsNothing) {
  // Fails the write whatever the path, so New must return null and leave neither entry nor file
  // behind.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_EQ(wpqrcmd::New(Files(), wpqrcmd::NewDocument("Q-9", "A", "vaqWPQR"), "Q-9", true, nullptr), nullptr);
  EXPECT_EQ(Files()->Count(), 0);
  EXPECT_TRUE(OnDisk().isEmpty());
  EXPECT_FALSE(FBoxes->Boxes.isEmpty()) << "the failure is reported";
}

}  // namespace
