// The catalogue registry: makers' descriptors, built-in and user catalogues, their order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalogues/PluginManager.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

void WriteFile(const QString& APath, const QByteArray& AText) {
  QDir().mkpath(QFileInfo(APath).absolutePath());
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AText);
}

QByteArray Descriptor(const char* AId, const char* ATyp, const char* AData = "data.xml",
                      const char* ALogo = "big.png") {
  return QByteArray("<plugin><id>") + AId + "</id><logo1>" + ALogo + "</logo1><logo2>small.png</logo2>" +
         "<url>https://example.org</url><data>" + AData + "</data><typ>" + ATyp + "</typ><ea>EA</ea></plugin>";
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    manager.SetPluginPaths({dir.path() + "/morvane/10/plugins"});
  }
  QString Plugins() const { return dir.path() + "/morvane/10/plugins/"; }
  // the makers' catalogues, by name
  QStringList MakerNames() const {
    QStringList names;
    for (int i = 0; i < manager.FPlugins.Count(); ++i) {
      if (manager.FPlugins[i].TypeOwner == ggPlugin) names << manager.FPlugins[i].Name;
    }
    return names;
  }
  QTemporaryDir dir;
  TPluginManager manager;
};

}  // namespace

TEST_F(Registry, WithoutPluginFolderSixBuiltInAndThreeUserCatalogues) {
  manager.LoadPlugins();
  ASSERT_EQ(manager.FPlugins.Count(), 9);
  struct Row {
    const char* res;
    TPluginTypeMat kind;
    TPluginTypeOwner owner;
    const char* norm;
    const char* name;
    const char* loadText;
  } rows[] = {
      {"gw", ptmGW, ggtarvo, "E", "EN", "xlLoadGWEN"},
      {"GW_ASME", ptmGW, ggtarvo, "A", "ASME", "xlLoadGWASME"},
      {"GW_AWS", ptmGW, ggtarvo, "W", "AWS", "xlLoadGWAWS"},
      {"szw", ptmSZW, ggtarvo, "", "", ""},
      {"gase", ptmGas, ggtarvo, "", "", ""},
      {"tarvo_we", ptmTungsten, ggtarvo, "", "", ""},
      {"", ptmGW, ggUser, "", "USER", "xlLoadGWUSER"},
      {"", ptmSZW, ggUser, "", "", ""},
      {"", ptmGas, ggUser, "", "", ""},
  };
  for (int i = 0; i < 9; ++i) {
    const TPlugin& p = manager.FPlugins[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.ResName, rows[i].res);
    EXPECT_EQ(p.TypeMat, rows[i].kind);
    EXPECT_EQ(p.TypeOwner, rows[i].owner);
    EXPECT_EQ(p.WorldNorm, rows[i].norm);
    EXPECT_EQ(p.Name, rows[i].name);
    EXPECT_EQ(p.LoadTextLangID, rows[i].loadText);
    EXPECT_EQ(p.Data(), "dummy");
    EXPECT_TRUE(p.ID.isEmpty());
  }
  EXPECT_TRUE(manager.LoadErrors().isEmpty());
  const auto gw = manager.FPlugins.WorkListFor(ptmGW);
  ASSERT_EQ(gw.size(), 4u);
  EXPECT_EQ(gw[3]->Name, "USER");
  // registering again starts afresh
  manager.LoadPlugins();
  EXPECT_EQ(manager.FPlugins.Count(), 9);
}

TEST_F(Registry, MakersDescriptorsOrderedByIdAheadOfBuiltIn) {
  WriteFile(Plugins() + "b/bcat.plugin", Descriptor("b", "szw"));
  WriteFile(Plugins() + "b/data.xml", "x");
  WriteFile(Plugins() + "a/deep/acat.plugin", Descriptor("A", "gw"));
  WriteFile(Plugins() + "a/deep/data.xml", "x");
  manager.LoadPlugins();
  ASSERT_EQ(manager.FPlugins.Count(), 11);
  EXPECT_EQ(manager.FPlugins[0].ID, "A");
  EXPECT_EQ(manager.FPlugins[1].ID, "b");
  EXPECT_EQ(manager.FPlugins[2].ResName, "gw");
  const TPlugin& a = manager.FPlugins[0];
  EXPECT_EQ(a.Name, "acat");
  EXPECT_EQ(a.TypeMat, ptmGW);
  EXPECT_EQ(a.Path, Plugins() + "a/deep/");
  EXPECT_EQ(a.Data(), Plugins() + "a/deep/data.xml");
  EXPECT_EQ(a.url, "https://example.org");
  EXPECT_TRUE(a.isASME());
  EXPECT_TRUE(a.isEN());
  EXPECT_TRUE(a.FLogoBig.isEmpty());  // no logo file
}

TEST_F(Registry, PathFilterUnknownKindAndMissingData) {
  WriteFile(Plugins() + "praxair/p1.plugin", Descriptor("p1", "gas"));
  WriteFile(Plugins() + "Praxair/p2.plugin", Descriptor("p2", "gas"));
  WriteFile(Plugins() + "upper/p3.plugin", Descriptor("p3", "GW"));
  WriteFile(Plugins() + "nodata/p4.plugin", Descriptor("p4", "szw", "missing.xml"));
  WriteFile(Plugins() + "nodata/big.png", "not really a picture");
  manager.LoadPlugins();
  QStringList names = MakerNames();
  names.sort();
  EXPECT_EQ(names, QStringList({"p2", "p3", "p4"}));
  for (int i = 0; i < manager.FPlugins.Count(); ++i) {
    const TPlugin& p = manager.FPlugins[i];
    if (p.Name == "p3") {
      EXPECT_EQ(p.TypeMat, ptmUnknown);
    }
    if (p.Name == "p4") {
      EXPECT_TRUE(p.Data().isEmpty());
      EXPECT_EQ(p.FLogoBig, Plugins() + "nodata/big.png");
      EXPECT_TRUE(p.FPic24.isNull());
    }
  }
  for (TPlugin* p : manager.FPlugins.WorkListFor(ptmGW)) EXPECT_NE(p->Name, "p3");
}

TEST_F(Registry, BrokenDescriptorIsSkippedAndReported) {
  WriteFile(Plugins() + "a/broken.plugin", "<plugin><id>x</id>");
  WriteFile(Plugins() + "b/good.plugin", Descriptor("g", "gas"));
  manager.LoadPlugins();
  EXPECT_EQ(MakerNames(), QStringList({"good"}));
  EXPECT_EQ(manager.FPlugins.Count(), 10);
  ASSERT_EQ(manager.LoadErrors().size(), 1);
  EXPECT_TRUE(manager.LoadErrors()[0].contains("broken.plugin"));
}

TEST_F(Registry, DescriptorNamingAFileOutsideItsFolderIsSkipped) {
  WriteFile(Plugins() + "outside.xml", "x");
  WriteFile(Plugins() + "m/sub/data.xml", "x");
  ASSERT_TRUE(QFile::link(Plugins() + "outside.xml", Plugins() + "m/link.xml"));
  const struct {
    const char* name;
    const char* data;
    const char* logo;
  } refused[] = {
      {"up", "../outside.xml", "big.png"},
      {"subup", "sub/../../outside.xml", "big.png"},
      {"absolute", "/etc/passwd", "big.png"},
      {"link", "link.xml", "big.png"},
      {"logo", "sub/data.xml", "../outside.xml"},
      {"missingup", "../../nothing.xml", "big.png"},
  };
  for (const auto& c : refused)
    WriteFile(Plugins() + "m/" + c.name + ".plugin", Descriptor(c.name, "gw", c.data, c.logo));
  WriteFile(Plugins() + "m/inside.plugin", Descriptor("inside", "gw", "sub/./data.xml"));
  manager.LoadPlugins();
  EXPECT_EQ(MakerNames(), QStringList({"inside"}));
  ASSERT_EQ(manager.LoadErrors().size(), int(std::size(refused)));
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const QStringList lines = manager.LoadErrors().filter("/m/" + QString(c.name) + ".plugin: ");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("outside the descriptor's folder"));
  }
}

TEST(PluginUtils, StringToTypeMatIsExact) {
  EXPECT_EQ(TPluginUtils::StringToTypeMat("gw"), ptmGW);
  EXPECT_EQ(TPluginUtils::StringToTypeMat("szw"), ptmSZW);
  EXPECT_EQ(TPluginUtils::StringToTypeMat("gas"), ptmGas);
  EXPECT_EQ(TPluginUtils::StringToTypeMat("tungsten"), ptmTungsten);
  EXPECT_EQ(TPluginUtils::StringToTypeMat("GW"), ptmUnknown);
  EXPECT_EQ(TPluginUtils::StringToTypeMat(""), ptmUnknown);
}

TEST(PluginComparer, OwnerThenIdWithoutCase) {
  TPlugin maker, builtIn, a, b;
  builtIn.TypeOwner = ggtarvo;
  a.ID = "a";
  b.ID = "B";
  EXPECT_LT(TPlugInComparer::Compare(&maker, &builtIn), 0);
  EXPECT_LT(TPlugInComparer::Compare(&a, &b), 0);
  EXPECT_GT(TPlugInComparer::Compare(&b, &a), 0);
  b.ID = "A";
  EXPECT_EQ(TPlugInComparer::Compare(&a, &b), 0);
  EXPECT_EQ(TPlugInComparer::Compare(nullptr, &b), 0);
}
