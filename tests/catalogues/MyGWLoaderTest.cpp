// The user's catalogue files: loading, upgrades, saving and their failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginIO.h"
#include "framework/Hooks.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class UserFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cattest::EnsureLanguage(); }
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    loader.SetDataPath(dir.path());
  }
  void Write(const char* AName, const QByteArray& AText) {
    QFile f(dir.path() + "/" + AName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AText);
  }
  QByteArray Read(const char* AName) {
    QFile f(dir.path() + "/" + AName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList Columns(const pugi::xml_document& ADoc, const char* AChild = "Data") {
    QStringList out;
    for (auto c = ADoc.document_element().child("Header").child("Col"); c; c = c.next_sibling("Col"))
      out << QString::fromUtf8(c.child(AChild).child_value());
    return out;
  }
  QTemporaryDir dir;
  TDMmyGWLoader loader;
};

}  // namespace

TEST_F(UserFiles, WithoutFilesEmptyCataloguesAndNothingWritten) {
  loader.GW_LoadFile();
  EXPECT_STREQ(loader.xDocmyGW.document_element().name(), "MorvaneUserMaterials");
  EXPECT_EQ(Columns(loader.xDocmyGW),
            QStringList({"WNR", "GR_ISO_15608", "NORM1_TEXT", "NORM2_TEXT", "Specification", "Grade", "UNSNO", "P_NO",
                         "GR_NO"}));
  loader.SZW_LoadFile();
  EXPECT_EQ(Columns(loader.xDocmySZW).size(), 11);
  pugi::xml_document gas;
  loader.GAS_LoadFile(gas);
  EXPECT_STREQ(gas.document_element().name(), "MorvaneUserGas");
  EXPECT_EQ(Columns(gas), QStringList({"NAME", "MANUF", "DESCISO14175", "DESCAWS", "KAR", "KCO2", "KO2", "KH2",
                                       "KN2", "KHE"}));
  EXPECT_EQ(Columns(gas, "Type")[4], "Gasfloat");
  EXPECT_FALSE(gas.document_element().child("Datastore").first_child());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(UserFiles, BaseMaterialsOfAnOlderVersionGetTheCurrentColumns) {
  Write("myGW.wat4", R"(<MorvaneUserMaterials Version="6.0"><Caption>old</Caption>
    <Header><Col><Data>WNR</Data></Col></Header>
    <Datastore><Data><WNR>1.0038</WNR><NORM1_TEXT>S235JR</NORM1_TEXT></Data></Datastore></MorvaneUserMaterials>)");
  loader.GW_LoadFile();
  const auto root = loader.xDocmyGW.document_element();
  EXPECT_STREQ(root.attribute("Version").value(), "6.1");
  EXPECT_STREQ(root.child("Caption").child_value(), "pppParentMaterialOWN");
  EXPECT_EQ(Columns(loader.xDocmyGW).size(), 9);
  EXPECT_EQ(Columns(loader.xDocmyGW, "Width"),
            QStringList({"100", "100", "200", "200", "100", "100", "70", "70", "70"}));
  TPluginDatas cat(DataClassFor(ptmGW));
  TMorvPluginIO::LoadFromXML(loader.xDocmyGW, cat);
  ASSERT_EQ(cat.Count(), 1);
  EXPECT_EQ(cat[0].FTreeParams.Text("NORM1_TEXT"), "S235JR");
  EXPECT_FALSE(loader.GWReadOnly());
}

TEST_F(UserFiles, FillerUpgradeFromVersion40) {
  Write("mySZW.wat4", R"(<MorvaneUserszw Version="4.0"><Caption>pppOwnSZWs</Caption><Header>
      <Col><Caption>a</Caption><Data>AM_TEXT</Data><Width>80</Width></Col>
      <Col><Caption>b</Caption><Data>NORM3_TEXT</Data></Col>
      <Col><Caption>c</Caption><Data>NORM1_TEXT</Data><Width>80</Width></Col>
      <Col><Caption>d</Caption><Data>AM</Data><Width>80</Width></Col>
    </Header><Datastore>
      <Data><WNR>1</WNR><AM>SFA-5.1</AM><AM_TEXT>E7018</AM_TEXT></Data>
      <Data><WNR>2</WNR><AM>SFA-5.18</AM><SFA>SFA-5.28</SFA></Data>
    </Datastore></MorvaneUserszw>)");
  loader.SZW_LoadFile();
  EXPECT_STREQ(loader.xDocmySZW.document_element().attribute("Version").value(), "6.0");
  EXPECT_EQ(Columns(loader.xDocmySZW), QStringList({"AWS", "NORM1_TEXT", "SFA", "FNo", "ANo"}));
  EXPECT_EQ(Columns(loader.xDocmySZW, "Caption"),
            QStringList({"pppAWSClass", "c", "pppSpecification", "pppFNo", "pppANo"}));
  EXPECT_EQ(Columns(loader.xDocmySZW, "Width"), QStringList({"150", "150", "100", "50", "50"}));
  EXPECT_EQ(Columns(loader.xDocmySZW, "Visible").mid(3), QStringList({"1", "1"}));
  TPluginDatas cat(DataClassFor(ptmSZW));
  TMorvPluginIO::LoadFromXML(loader.xDocmySZW, cat);
  ASSERT_EQ(cat.Count(), 2);
  // the old values move into the new columns where those are empty
  EXPECT_EQ(cat[0].FTreeParams.Text("SFA"), "SFA-5.1");
  EXPECT_EQ(cat[0].FTreeParams.Text("AWS"), "E7018");
  EXPECT_EQ(cat[0].FTreeParams.Find("AM"), nullptr);
  EXPECT_EQ(cat[1].FTreeParams.Text("SFA"), "SFA-5.28");
  EXPECT_EQ(cat[1].FTreeParams.Text("AM"), "SFA-5.18");
}

TEST_F(UserFiles, GasUpgradeFromVersion40TakesTheTemplateHeader) {
  Write("myGas.wat4", R"(<MorvaneUserGas Version="4.0"><Caption>pppOwnGAS</Caption>
    <Header><Col><Data>OLD</Data></Col></Header>
    <Datastore><Data><NAME>Mix</NAME><KCO2>18%</KCO2></Data></Datastore></MorvaneUserGas>)");
  pugi::xml_document gas;
  loader.GAS_LoadFile(gas);
  const auto root = gas.document_element();
  EXPECT_STREQ(root.attribute("Version").value(), "6.0");
  EXPECT_STREQ(root.first_child().next_sibling().name(), "Header");
  EXPECT_EQ(Columns(gas).size(), 10);
  EXPECT_STREQ(root.child("Datastore").child("Data").child("NAME").child_value(), "Mix");
}

TEST_F(UserFiles, FirstGasSaveCreatesTheFile) {
  TPluginDataGas g;
  g.FTreeParams.Add("NAME", "Mix 18");
  g.FTreeParams.Add("KCO2", "18%");
  loader.SaveGas({&g});
  pugi::xml_document gas;
  loader.GAS_LoadFile(gas);
  EXPECT_STREQ(gas.document_element().attribute("Version").value(), "6.0");
  EXPECT_EQ(Columns(gas).size(), 10);
  TPluginDatas cat(DataClassFor(ptmGas));
  TMorvPluginIO::LoadFromXML(gas, cat);
  ASSERT_EQ(cat.Count(), 1);
  EXPECT_EQ(cat[0].FTreeParams.Text("KCO2"), "18%");
  EXPECT_TRUE(Read("myGas.wat4").contains("\n  <Caption>pppOwnGAS</Caption>"));  // indented
}

TEST_F(UserFiles, SaveWritesTheCurrentLayoutAndKeepsOtherValues) {
  TPluginDataGW r;
  r.FTreeParams.Add("WNR", "1.0038");
  r.FTreeParams.Add("MAT_Type", "STEEL");
  loader.SaveGW({&r});
  loader.GW_LoadFile();
  TPluginDatas cat(DataClassFor(ptmGW));
  TMorvPluginIO::LoadFromXML(loader.xDocmyGW, cat);
  ASSERT_EQ(cat.Count(), 1);
  EXPECT_EQ(cat[0].FTreeParams.Text("MAT_Type"), "STEEL");
  EXPECT_STREQ(loader.xDocmyGW.document_element().attribute("Version").value(), "6.1");

  TPluginDataSZW f;
  f.FTreeParams.Add("AWS", "E7018");
  loader.SaveSZW({&f});
  loader.SZW_LoadFile();
  EXPECT_STREQ(loader.xDocmySZW.document_element().name(), "MorvaneUserszw");
  EXPECT_STREQ(loader.xDocmySZW.document_element().child("Datastore").child("Data").child("AWS").child_value(),
               "E7018");
}

TEST_F(UserFiles, FailedWriteIsReportedAndKeepsTheOldFile) {
  Write("myGW.wat4", "<MorvaneUserMaterials Version=\"6.1\"><Datastore/></MorvaneUserMaterials>");
  const QByteArray before = Read("myGW.wat4");
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  TPluginDataGW r;
  r.FTreeParams.Add("WNR", "1.0038");
  EXPECT_THROW(loader.SaveGW({&r}), ECatalogueError);
  EXPECT_THROW(loader.SaveGas({&r}), ECatalogueError);
  EXPECT_EQ(Read("myGW.wat4"), before);
  EXPECT_FALSE(QFile::exists(dir.path() + "/myGas.wat4"));
}

TEST_F(UserFiles, UnreadableFilesAreReportedAndNeverWrittenOver) {
  Write("myGW.wat4", "<MorvaneUserMaterials><Datastore>");
  Write("mySZW.wat4", "not xml");
  Write("myGas.wat4", "<broken");
  const QByteArray gw = Read("myGW.wat4");
  EXPECT_THROW(loader.GW_LoadFile(), ECatalogueError);
  EXPECT_TRUE(loader.GWReadOnly());
  EXPECT_THROW(loader.SZW_LoadFile(), ECatalogueError);
  EXPECT_TRUE(loader.SZWReadOnly());
  pugi::xml_document gas;
  loader.GAS_LoadFile(gas);  // quietly the empty template
  EXPECT_EQ(Columns(gas).size(), 10);
  EXPECT_TRUE(loader.GasReadOnly());

  TPluginDataGW r;
  r.FTreeParams.Add("WNR", "1.0038");
  EXPECT_THROW(loader.SaveGW({&r}), ECatalogueError);
  EXPECT_THROW(loader.SaveSZW({&r}), ECatalogueError);
  EXPECT_THROW(loader.SaveGas({&r}), ECatalogueError);
  EXPECT_EQ(Read("myGW.wat4"), gw);
  EXPECT_EQ(Read("mySZW.wat4"), "not xml");
  EXPECT_EQ(Read("myGas.wat4"), "<broken");

  // once the file reads again, it can be saved
  Write("myGW.wat4", "<MorvaneUserMaterials Version=\"6.1\"/>");
  loader.GW_LoadFile();
  EXPECT_FALSE(loader.GWReadOnly());
  loader.SaveGW({&r});
  EXPECT_TRUE(Read("myGW.wat4").contains("1.0038"));
}

TEST_F(UserFiles, FileOfANewerVersionIsReadOnly) {
  Write("myGW.wat4", "<MorvaneUserMaterials Version=\"7.0\"><Datastore><Data><WNR>x</WNR></Data></Datastore>"
                     "</MorvaneUserMaterials>");
  loader.GW_LoadFile();
  EXPECT_TRUE(loader.GWReadOnly());
  EXPECT_THROW(loader.SaveGW({}), ECatalogueError);
  EXPECT_TRUE(Read("myGW.wat4").contains("7.0"));
}

// A save replaces a link instead of writing through it, leaves a protected
// file as it is, and a file nested too deep is refused with its name.
TEST_F(UserFiles, LinksProtectedAndDeepFiles) {
  const QString outside = dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "-outside.wat4";
  {
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outside");
  }
  ASSERT_TRUE(QFile::link(outside, dir.path() + "/myGW.wat4"));
  TPluginDataGW r;
  r.FTreeParams.Add("WNR", "1.0038");
  loader.SaveGW({&r});
  EXPECT_FALSE(QFileInfo(dir.path() + "/myGW.wat4").isSymLink());
  EXPECT_TRUE(Read("myGW.wat4").contains("1.0038"));
  QFile in(outside);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), "outside");
  QFile::remove(outside);

  loader.GW_LoadFile();
  ASSERT_TRUE(QFile::setPermissions(dir.path() + "/myGW.wat4", QFile::ReadOwner));
  const QByteArray before = Read("myGW.wat4");
  try {
    loader.SaveGW({});
    ADD_FAILURE() << "a protected file was written";
  } catch (const ECatalogueError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("is not writable")) << e.what();
  }
  EXPECT_EQ(Read("myGW.wat4"), before);
  QFile::setPermissions(dir.path() + "/myGW.wat4", QFile::ReadOwner | QFile::WriteOwner);

  QByteArray deep = "<MorvaneUserMaterials Version=\"6.1\"><Datastore>";
  for (int i = 0; i < 300; ++i) deep += "<x>";
  for (int i = 0; i < 300; ++i) deep += "</x>";
  Write("mySZW.wat4", deep + "</Datastore></MorvaneUserMaterials>");
  try {
    loader.SZW_LoadFile();
    ADD_FAILURE() << "a file nested 300 levels deep was read";
  } catch (const ECatalogueError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("mySZW.wat4")) << e.what();
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains("nested deeper than 256")) << e.what();
  }
  EXPECT_TRUE(loader.SZWReadOnly());
}
