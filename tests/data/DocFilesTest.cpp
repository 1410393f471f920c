// Loading the welder register, and saving WPS and WPQR documents under the
// file names of their list rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DocFilesTestSupport.h"
#include "data/io/MorvIO.h"
#include "data/io/IOXML.h"

using namespace morv;
using namespace docfiletest;

namespace {

class DocFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
  TDataFolder folder;
  THooks hooks;
};

}  // namespace

TEST_F(DocFilesTest, LoadingTheRegisterReportsEachFailureAndKeepsABrokenFileSafe) {
  const QString file = SC_WELDER_FILE;
  const struct {
    const char* what;
    QByteArray text;  // empty: no file
    TIOFileResultType code;
    const char* company;
    bool readOnly;
  } cases[] = {
      {"no file", "", TIOFileResultType::iorFileNotExists, "", true},
      {"good file", RegisterText("Nord"), TIOFileResultType::iorOK, "Nord", false},
      // control characters XML does not allow are dropped
      {"control characters", "<Version V=\"V4.0\"><Head Company=\"N\x0Co\x01rd\"/></Version>",
       TIOFileResultType::iorOK, "Nord", false},
      {"no XML", "<Version V=\"V4.0\"><Head Company=\"Nord\"", TIOFileResultType::iorErrorLoadingXml, "",
       true},
      {"empty file", " ", TIOFileResultType::iorErrorLoadingXml, "", true},
      // a newer program's register is not read and stays read-only
      {"newer version", RegisterText("Nord", "V5.0"), TIOFileResultType::iorOK, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(file);
    if (!c.text.isEmpty()) WriteText(file, c.text);
    TTestRegister reg;
    TIOFileResult r;
    TMorvIO::LoadFromFile(&reg, file, r, TLoadFileOption::loAll);
    EXPECT_EQ(r.FResultType, c.code) << r.FMsgException.toStdString();
    if (r.isError()) {
      EXPECT_EQ(r.FFileName, file);
    }
    EXPECT_EQ(reg.company->GetS(), c.company);
    EXPECT_EQ(reg.GetReadOnly(), c.readOnly);
    EXPECT_FALSE(reg.GetModified());
    EXPECT_EQ(reg.GetFileInfo().FileStream(), nullptr);
    if (c.code == TIOFileResultType::iorErrorLoadingXml) {
      EXPECT_FALSE(r.FMsgException.isEmpty());
      EXPECT_EQ(reg.GetFileInfo().FileState(), TFileState::fsError);
    }
  }

  // the read-only option is honoured
  WriteText(file, RegisterText("Nord"));
  TTestRegister reg;
  TIOFileResult r;
  TMorvIO::LoadFromFile(&reg, file, r, TLoadFileOption::loAll | TLoadFileOption::loReadOnly);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(reg.company->GetS(), "Nord");
  EXPECT_EQ(reg.GetFileInfo().FileState(), TFileState::fsReadOnly);
  EXPECT_TRUE(reg.GetReadOnly());
  // and a later load without it makes the register writable again
  TMorvIO::LoadFromFile(&reg, file, r, TLoadFileOption::loAll);
  EXPECT_FALSE(reg.GetReadOnly());
}

TEST_F(DocFilesTest, DocumentsAreSavedUnderThePlainFileNameOfTheirRow) {
  TTestWPSList list;
  auto* row = new TTestWPSRow();
  list.Add(row);
  auto* wps = new TTestWPS();
  row->AddToChildDatas(wps);
  wps->number->SetValue("WPS-7");

  const struct {
    QString name;
    bool plain;
  } names[] = {{"WPS-7_0.xml", true},     {"../WPS-7.xml", false}, {"sub/WPS-7.xml", false},
               {"sub\\WPS-7.xml", false}, {"..", false},           {"", false},
               {"WPS\x01.xml", false}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.name.toStdString());
    row->ValueD("FileName")->SetValue(n.name);
    if (n.plain) {
      EXPECT_TRUE(TMorvIO::SaveWPS(wps));
      EXPECT_EQ(TMorvIO::FullFileNameWPS(n.name), SC_PLAN_DIR + n.name);
      EXPECT_TRUE(ReadAll(SC_PLAN_DIR + n.name).contains("WPS=\"WPS-7\""));
      // the row's summary is the document service's, written after the save
      EXPECT_EQ(row->S("WPS_No"), "");
    } else {
      EXPECT_THROW(TMorvIO::SaveWPS(wps), EDataError);
      EXPECT_THROW(TMorvIO::FullFileNameWPQR(n.name), EDataError);
    }
  }
  // nothing was written outside the folder
  EXPECT_EQ(QDir(SC_DATA_PATH).entryList(QDir::Files), QStringList());
  EXPECT_EQ(QDir(SC_PLAN_DIR).entryList(QDir::Files), QStringList({"WPS-7_0.xml"}));

  // a document outside a row has no file name; a read-only one is not written
  TTestWPS lonely;
  EXPECT_THROW(TMorvIO::SaveWPS(&lonely), EDataError);
  row->ValueD("FileName")->SetValue("WPS-7_0.xml");
  wps->number->SetValue("changed");
  wps->SetReadOnly(true);
  EXPECT_THROW(TMorvIO::SaveWPS(wps), EDataReadOnly);
  EXPECT_TRUE(ReadAll(SC_PLAN_DIR + "WPS-7_0.xml").contains("WPS=\"WPS-7\""));
}

TEST_F(DocFilesTest, AWPQRIsSavedInItsFolderUnderItsRowsName) {
  TItemList list(nullptr, "WPQRFileList");
  auto* row = new TTestWPQRRow();
  list.Add(row);
  auto* wpqr = new TTestWPQR();
  row->AddToChildDatas(wpqr);
  wpqr->number->SetValue("Q-17");
  row->ValueD("FileName")->SetValue("Q-17.wpqr");
  EXPECT_TRUE(TMorvIO::SaveWPQR(wpqr));
  // the row's summary is the document service's, written after the save
  EXPECT_EQ(hooks.wpqrSummaries, 0);
  TTestWPQR back;
  TIOFileResult r;
  TMorvIOXML::LoadFromFile(&back, SC_WPQR_DIR + "Q-17.wpqr", r);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(back.number->GetS(), "Q-17");

  row->ValueD("FileName")->SetValue("../Q-17.wpqr");
  EXPECT_THROW(TMorvIO::SaveWPQR(wpqr), EDataError);
  TTestWPQR lonely;
  EXPECT_FALSE(TMorvIO::SaveWPQR(&lonely));
  EXPECT_EQ(hooks.wpqrSummaries, 0);
}
