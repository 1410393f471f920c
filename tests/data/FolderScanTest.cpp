// The WPS and WPQR lists brought in line with the files of their folders.
#include <gtest/gtest.h>

#include <QFile>

#include "DocFilesTestSupport.h"
#include "data/io/MorvIO.h"
#include "data/io/FolderScan.h"

using namespace morv;
using namespace docfiletest;

namespace {

QStringList Rows(const TBaseListBBase& AList, const char* ASummary) {
  QStringList rows;
  for (TBaseData* row : AList.ChildDatas())
    rows << row->ValueD("FileName")->GetS() + u'=' + row->ValueD(QString::fromLatin1(ASummary))->GetS();
  return rows;
}

QList<TBaseData*> Objects(const TBaseListBBase& AList) {
  return QList<TBaseData*>(AList.ChildDatas().begin(), AList.ChildDatas().end());
}

class FolderScanTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
  void Scan(TBaseData* AList, TMorvIO::TScanType AType = TMorvIO::TScanType::scWPS) {
    TMorvIO::ScanDirectory(AList, AType == TMorvIO::TScanType::scWPS ? SC_PLAN_DIR : SC_WPQR_DIR, AType);
  }
  TDataFolder folder;
  THooks hooks;
};

}  // namespace

TEST_F(FolderScanTest, TheWPSListFollowsTheFilesOfItsFolder) {
  EXPECT_EQ(FolderScanKind(TMorvIO::TScanType::scWPS).Mask, "*.xml");
  WriteText(SC_PLAN_DIR + "A.xml", WPSText("WPS-A"));
  WriteText(SC_PLAN_DIR + "B.xml", WPSText("WPS-B"));
  WriteText(SC_PLAN_DIR + "notes.txt", "not a WPS");
  WriteText(SC_PLAN_DIR + "evil" + QChar(0x202E) + "lmx.xml", WPSText("disguised"));  // gets no row
  WriteText(SC_WPS_INDEXFILE, "<morvanex V=\"V9.0\"/>");
  TTestWPSList list;
  Scan(&list);
  EXPECT_EQ(Rows(list, "WPS_No"), QStringList({"A.xml=WPS-A", "B.xml=WPS-B"}));
  EXPECT_EQ(hooks.loads, 2);

  // a file added by hand gets a row; a renamed one loses its old row
  TTestWPSRow* b = list.Row("B.xml");
  WriteText(SC_PLAN_DIR + "C.xml", WPSText("WPS-C"));
  ASSERT_TRUE(QFile::rename(SC_PLAN_DIR + "A.xml", SC_PLAN_DIR + "A2.xml"));
  Scan(&list);
  EXPECT_EQ(Rows(list, "WPS_No"), QStringList({"B.xml=WPS-B", "A2.xml=WPS-A", "C.xml=WPS-C"}));
  EXPECT_EQ(list.Row("B.xml"), b);
  EXPECT_EQ(hooks.loads, 4);

  // a second scan of an unchanged folder changes nothing
  list.SetModified(false);
  const QList<TBaseData*> before = Objects(list);
  Scan(&list);
  EXPECT_EQ(Objects(list), before);
  EXPECT_FALSE(list.GetModified());
  EXPECT_EQ(hooks.loads, 4);

  // rows (from an index) that name no plain file of the folder go, even
  // when the file they point at exists
  WriteText(SC_DATA_PATH + "X.xml", WPSText("outside"));
  for (const char* name : {"../X.xml", "", "Plans/../X.xml"}) {
    auto* row = new TTestWPSRow();
    row->ValueD("FileName")->SetValue(QString::fromLatin1(name));
    list.Add(row);
  }
  Scan(&list);
  EXPECT_EQ(Objects(list), before);
}

// A row of a file whose load failed shows the number the load kept (the
// one the part read holds), else the file's name.
TEST_F(FolderScanTest, TheScanNeverSavesADocumentWhoseLoadFailed) {
  hooks.moveLinkOnLoad = true;  // every summary step asks for a save
  const struct {
    const char* file;
    QByteArray text;
    bool savedBack;
    const char* number;
  } cases[] = {
      {"good.xml", WPSText("WPS-G", "see @wps-pdf-link"), true, "WPS-G"},
      {"broken.xml", "<Version V=\"V7.0\"><DataA WPS=\"WPS-X\"", false, "WPS-X"},
      {"newer.xml", "<Version V=\"V8.0\"><DataA WPS=\"WPS-N\" Remark=\"r\"/></Version>", false, "newer.xml"},
  };
  for (const auto& c : cases) WriteText(SC_PLAN_DIR + c.file, c.text);
  TTestWPSList list;
  Scan(&list);
  ASSERT_EQ(list.GetCount(), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTestWPSRow* row = list.Row(c.file);
    ASSERT_NE(row, nullptr);  // the row is there, with what the load left
    EXPECT_EQ(row->S("WPS_No"), c.number);
    const QByteArray now = ReadAll(SC_PLAN_DIR + c.file);
    if (c.savedBack) {
      EXPECT_TRUE(now.contains("Remark=\"moved\""));
      EXPECT_TRUE(now.contains("WPS=\"WPS-G\""));
    } else {
      EXPECT_EQ(now, c.text);
    }
  }
}

TEST_F(FolderScanTest, TheWPQRListFollowsItsFolder) {
  WriteText(SC_WPQR_DIR + "Q-1.wpqr", WPQRText("Q-1"));
  WriteText(SC_WPQR_DIR + "Q-2.wpqr", WPQRText("Q-2"));
  WriteText(SC_WPQR_DIR + "Q-3.xml", WPQRText("Q-3"));
  TItemList list(nullptr, "WPQRFileList");
  Scan(&list, TMorvIO::TScanType::scWPQR);
  EXPECT_EQ(Rows(list, "QNo"), QStringList({"Q-1.wpqr=Q-1", "Q-2.wpqr=Q-2"}));
  EXPECT_EQ(hooks.wpqrSummaries, 2);

  // a list of another name gets no rows from a WPQR scan
  TItemList other(nullptr, "Other");
  Scan(&other, TMorvIO::TScanType::scWPQR);
  EXPECT_EQ(other.GetCount(), 0);

  // an empty folder empties the list
  QFile::remove(SC_WPQR_DIR + "Q-1.wpqr");
  QFile::remove(SC_WPQR_DIR + "Q-2.wpqr");
  Scan(&list, TMorvIO::TScanType::scWPQR);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(hooks.wpqrSummaries, 2);
}
