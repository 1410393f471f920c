// The index files of the WPS and WPQR lists: caches of the rows, rebuilt
// from the folders whenever they are missing, broken or of another version.
#include <gtest/gtest.h>

#include <QFile>

#include "DocFilesTestSupport.h"
#include "data/io/IOXML.h"
#include "data/io/IndexFiles.h"

using namespace morv;
using namespace docfiletest;

namespace {

// Each row becomes one text such as "A.xml=WPS-A", so a single list comparison checks the number
// of rows, their order and both values. Every row must have both values, since neither ValueD
// result is tested for null.
QStringList Rows(const TBaseListBBase& AList) {
  QStringList rows;
  for (TBaseData* row : AList.ChildDatas())
    rows << row->ValueD("FileName")->GetS() + u'=' + row->ValueD("WPS_No")->GetS();
  return rows;
}

class IndexFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    WriteText(SC_PLAN_DIR + "A.xml", WPSText("WPS-A"));
    WriteText(SC_PLAN_DIR + "B.xml", WPSText("WPS-B"));
  }
  TDataFolder folder;
  THooks hooks;
};

}  // namespace

// Without an index the load still fills the list from the two documents, and the result code tells
// that the cache was missing. The counter hooks.loads reaches 2 here and must stay there to the
// end, which shows that the second list opened no document.
TEST_F(IndexFilesTest, TheWPSListIsReadFromItsIndexAndTheFolder) {
  TTestWPSList first;
  TIOFileResult r;
  TMorvIndexFiles::LoadWPSList(&first, r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorFileNotExists);
  EXPECT_EQ(Rows(first), QStringList({"A.xml=WPS-A", "B.xml=WPS-B"}));
  EXPECT_EQ(hooks.loads, 2);
  ASSERT_TRUE(TMorvIndexFiles::SaveWPSList(&first));
  EXPECT_TRUE(ReadAll(SC_WPS_INDEXFILE).contains("<morvanex V=\"V9.0\">"));

  // the next start takes the rows from the index, parsed once: no document is read
  TTestWPSList second;
  // The counter runs on across loads, so only the difference counts; the one file parsed is the
  // index itself.
  const int parsed = TMorvIOXML::FilesParsed();
  TMorvIndexFiles::LoadWPSList(&second, r);
  EXPECT_EQ(TMorvIOXML::FilesParsed() - parsed, 1);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(Rows(second), Rows(first));
  EXPECT_EQ(hooks.loads, 2);
}

// Whatever the planted index holds, the rows must come from the folder: neither "stale" nor "new"
// may show up as a number. The flag rewritten is checked twice, as the result of the save and as a
// change of the bytes on disk.
TEST_F(IndexFilesTest, ABrokenOrForeignIndexIsRebuilt) {
  const struct {
    const char* what;
    QByteArray index;
    TIOFileResultType code;
    bool rewritten;
  } cases[] = {
      // a broken cache is rebuilt and written anew
      {"broken", "<morvanex V=\"V9.0\"><WPSFileDataList><WPSFileData FileName=\"A.xml\"",
       TIOFileResultType::iorFileReadError, true},
      // an older one too
      {"older",
       "<morvanex V=\"V8.0\"><WPSFileDataList><WPSFileData FileName=\"A.xml\" WPS_No=\"stale\"/>"
       "</WPSFileDataList></morvanex>",
       TIOFileResultType::iorOK, true},
      // a newer program's index is not read, and not overwritten
      {"newer",
       "<morvanex V=\"V10.0\"><WPSFileDataList><WPSFileData FileName=\"A.xml\" WPS_No=\"new\"/>"
       "</WPSFileDataList></morvanex>",
       TIOFileResultType::iorFileDataWrongVersion, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one folder, so this replaces the index that the case before left behind.
    WriteText(SC_WPS_INDEXFILE, c.index);
    TTestWPSList list;
    TIOFileResult r;
    TMorvIndexFiles::LoadWPSList(&list, r);
    EXPECT_EQ(r.FResultType, c.code);
    EXPECT_EQ(Rows(list), QStringList({"A.xml=WPS-A", "B.xml=WPS-B"}));
    EXPECT_EQ(TMorvIndexFiles::SaveWPSList(&list), c.rewritten);
    EXPECT_EQ(ReadAll(SC_WPS_INDEXFILE) == c.index, !c.rewritten);
  }
}

// Unlike the WPS list, a missing index is reported here as iorOK.
TEST_F(IndexFilesTest, TheWPQRListWithoutIndexIsFine) {
  WriteText(SC_WPQR_DIR + "Q-1.wpqr", WPQRText("Q-1"));
  TItemList list(nullptr, "WPQRFileList");
  TIOFileResult r;
  TMorvIndexFiles::LoadWPQRList(&list, r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.ItemData(0)->ValueD("QNo")->GetS(), "Q-1");
  ASSERT_TRUE(TMorvIndexFiles::SaveWPQRList(&list));
  EXPECT_TRUE(ReadAll(SC_WPQR_INDEXFILE).contains("<morvanex V=\"8.0\">"));

  TItemList again(nullptr, "WPQRFileList");
  TMorvIndexFiles::LoadWPQRList(&again, r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  ASSERT_EQ(again.GetCount(), 1);
  EXPECT_EQ(again.ItemData(0)->ValueD("QNo")->GetS(), "Q-1");
  // One summary for two loads: the second list took its row from the saved index.
  EXPECT_EQ(hooks.wpqrSummaries, 1);
}
