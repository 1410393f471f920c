// The built-in catalogues: each loads through the registry, the sample rows hold the values of
// the standards, and every record has what the pickers need.
#include <gtest/gtest.h>

#include "lang/LookUpValueList.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <map>

#include "CatalogueTestSupport.h"
#include "catalogues/PluginIO.h"
#include "catalogues/PluginManager.h"
#include "framework/Resources.h"
#include "lang/Lingua.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

class BuiltIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cattest::EnsureLanguage();
    TPluginManager manager;
    manager.SetPluginPaths({QStringLiteral("/nonexistent/morvane/10/plugins")});
    manager.LoadTARVOPlugins();
    for (int i = 0; i < manager.FPlugins.Count(); ++i) {
      const TPlugin& p = manager.FPlugins[i];
      auto cat = std::make_unique<TPluginDatas>(DataClassFor(p.TypeMat));
      p.LoadCatalogue(*cat);
      pugi::xml_document doc;
      p.LoadDocument(doc);
      TMorvPluginIO::LoadFromXMLHeader(doc, Columns()[p.ResName]);
      Catalogues()[p.ResName] = std::move(cat);
    }
  }
  static void TearDownTestSuite() {
    Catalogues().clear();
    Columns().clear();
  }
  static std::map<QString, std::unique_ptr<TPluginDatas>>& Catalogues() {
    static std::map<QString, std::unique_ptr<TPluginDatas>> c;
    return c;
  }
  static std::map<QString, TCatalogueColumns>& Columns() {
    static std::map<QString, TCatalogueColumns> c;
    return c;
  }
  static TPluginDatas& Cat(const char* AName) { return *Catalogues().at(QString::fromLatin1(AName)); }

  // The first record for which AMatch holds.
  static TPluginDataBase* Find(const char* ACat, const std::function<bool(const TTreeParams&)>& AMatch) {
    TPluginDatas& c = Cat(ACat);
    for (int i = 0; i < c.Count(); ++i) {
      if (AMatch(c[i].FTreeParams)) return &c[i];
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(BuiltIn, EveryCatalogueLoadsWithRecordsColumnsAndCaption) {
  const std::map<QString, int> minimum = {{"gw", 190},   {"GW_ASME", 110}, {"GW_AWS", 40},
                                          {"szw", 100},  {"gase", 40},     {"tarvo_we", 11}};
  for (const auto& [name, count] : minimum) {
    SCOPED_TRACE(name.toStdString());
    TPluginDatas& c = *Catalogues().at(name);
    EXPECT_GE(c.Count(), count);
    EXPECT_FALSE(Columns().at(name).empty());
    const QString caption = c.FInfo.Values.value("Caption");
    EXPECT_TRUE(caption.startsWith("ppp"));
    EXPECT_FALSE(Lingua().Text("Plugin", caption, "en").isEmpty());
    EXPECT_FALSE(Lingua().Text("Plugin", caption, "de").isEmpty());
    for (const TCatalogueColumn& col : Columns().at(name)) EXPECT_FALSE(col.Caption.isEmpty()) << col.DataName.toStdString();
  }
  EXPECT_EQ(Cat("szw").FInfo.Owner, "ORVIK");
  EXPECT_EQ(Cat("gase").FInfo.Owner, "tarvo");
  EXPECT_EQ(Cat("szw").FFilter.front().Value, "ffProposalGW1");
  EXPECT_EQ(Cat("gase").FFilter.front().Value, "ffWeldMethod");
  for (const char* n : {"gw", "szw", "gase"})
    for (const TFilterInfo& f : Cat(n).FFilter) EXPECT_FALSE(f.Caption.isEmpty()) << n << " " << f.Value.toStdString();
}

TEST_F(BuiltIn, BaseMaterialSamplesOfTheEuropeanStandards) {
  struct Row {
    const char* wnr;
    const char* name;
    const char* group;
  } rows[] = {
      {"1.0038", "S235JR", "1.1"},         {"1.0577", "S355J2", "1.2"},     {"1.5415", "16Mo3", "1.2"},
      {"1.7335", "13CrMo4-5", "5.1"},      {"1.7380", "10CrMo9-10", "5.2"}, {"1.4903", "X10CrMoVNb9-1", "6.4"},
      {"1.4301", "X5CrNi18-10", "8.1"},    {"1.4404", "X2CrNiMo17-12-2", "8.1"},
      {"1.4462", "X2CrNiMoN22-5-3", "10.1"}, {"EN AW-5083", "EN AW-AlMg4,5Mn0,7", "22.4"},
      {"EN AW-6082", "EN AW-AlSi1MgMn", "23.1"}, {"2.4856", "NiCr22Mo9Nb", "43"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.wnr);
    TPluginDataBase* rec = Find("gw", [&](const TTreeParams& p) { return p.Text("WNR") == r.wnr; });
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->FTreeParams.Text("EN_TEXT"), r.name);
    EXPECT_EQ(rec->FTreeParams.Text("GR_ISO_15608"), r.group);
  }
  TPluginDatas& gw = Cat("gw");
  for (int i = 0; i < gw.Count(); ++i) {
    const TTreeParams& p = gw[i].FTreeParams;
    EXPECT_FALSE(p.Text("GR_ISO_15608").isEmpty()) << p.Text("WNR").toStdString();
    EXPECT_FALSE(p.Text("WNR").isEmpty());
    EXPECT_FALSE(p.Text("EN_TEXT").isEmpty());
    EXPECT_TRUE(QStringList({"STEEL", "ALU", "CU", "NI"}).contains(p.Text("MAT_Type")));
  }
}

TEST_F(BuiltIn, BaseMaterialSamplesOfAsmeAndAws) {
  struct Row {
    const char* spec;
    const char* grade;
    const char* pno;
    const char* grno;
  } rows[] = {
      {"SA-516", "Gr 70", "1", "2"}, {"SA-106", "Gr B", "1", "1"},  {"SA-240", "304", "8", "1"},
      {"SA-335", "P22", "5A", "1"},  {"SA-335", "P91", "15E", "1"}, {"SB-209", "5083", "25", ""},
      {"SB-443", "N06625", "43", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.spec) + " " + r.grade);
    TPluginDataBase* rec = Find("GW_ASME", [&](const TTreeParams& p) {
      return p.Text("Specification") == r.spec && p.Text("Grade") == r.grade;
    });
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->FTreeParams.Text("P_NO"), r.pno);
    EXPECT_EQ(rec->FTreeParams.Text("GR_NO"), r.grno);
  }
  TPluginDatas& asme = Cat("GW_ASME");
  for (int i = 0; i < asme.Count(); ++i) {
    EXPECT_FALSE(asme[i].FTreeParams.Text("P_NO").isEmpty());
    EXPECT_FALSE(asme[i].FTreeParams.Text("UNSNO").isEmpty());
  }
  TPluginDatas& aws = Cat("GW_AWS");
  for (int i = 0; i < aws.Count(); ++i) {
    EXPECT_TRUE(QStringList({"I", "II", "III", "IV"}).contains(aws[i].FTreeParams.Text("D1_G_NO")));
    EXPECT_FALSE(aws[i].FTreeParams.Text("D1_M_NO").isEmpty());
  }
  TPluginDataBase* a36 = Find("GW_AWS", [](const TTreeParams& p) { return p.Text("Specification") == "ASTM A36"; });
  ASSERT_NE(a36, nullptr);
  EXPECT_EQ(a36->FTreeParams.Text("D1_G_NO"), "I");
}

TEST_F(BuiltIn, FillerSamplesAndEveryFillerHasAClass) {
  struct Row {
    const char* aws;
    const char* fno;
    const char* ano;
  } rows[] = {
      {"E7018", "F4", "A1"}, {"ER70S-6", "F6", "A1"}, {"ER308LSi", "F6", "A8"}, {"ER5356", "F23", ""},
      {"ERNiCrMo-3", "F43", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.aws);
    TPluginDataBase* rec = Find("szw", [&](const TTreeParams& p) { return p.Text("AWS") == r.aws; });
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->FTreeParams.Text("FNo"), r.fno);
    EXPECT_EQ(rec->FTreeParams.Text("ANo"), r.ano);
    EXPECT_TRUE(rec->FTreeParams.Text("SFA").startsWith("SFA-5."));
  }
  TPluginDatas& szw = Cat("szw");
  const QRegularExpression process(QStringLiteral("^\\d+(;\\d+)*$"));
  int proposals1038 = 0;
  for (int i = 0; i < szw.Count(); ++i) {
    const TTreeParams& p = szw[i].FTreeParams;
    SCOPED_TRACE(p.Text("NORM1_TEXT").toStdString());
    EXPECT_FALSE(p.Text("NORM1_TEXT").isEmpty() && p.Text("AWS").isEmpty());
    EXPECT_FALSE(p.Text("NORM1").isEmpty());
    EXPECT_TRUE(process.match(p.Text("PROCESS")).hasMatch());
    EXPECT_FALSE(p.Text("REGISTER").isEmpty());
    auto* f = dynamic_cast<TPluginDataSZW*>(&szw[i]);
    ASSERT_NE(f, nullptr);
    for (const TSZW_GW& row : f->FGWList) {
      // every suitability row names a base material of the EN catalogue
      EXPECT_NE(Find("gw", [&](const TTreeParams& g) {
                  return g.Text("WNR") == row.WNr && g.Text("EN_TEXT") == row.EN_Text;
                }),
                nullptr)
          << row.WNr.toStdString();
      EXPECT_TRUE(QStringList({"1", "2", "3", "4", "5"}).contains(row.Value));
      if (row.WNr == "1.0038" && p.Text("PROCESS").contains("111")) ++proposals1038;
    }
  }
  EXPECT_GE(proposals1038, 5);
}

TEST_F(BuiltIn, GasesAndTungstenElectrodes) {
  TPluginDataBase* m21 = Find("gase", [](const TTreeParams& p) {
    return p.Text("DESCISO14175") == "ISO 14175 - M21 - ArC - 18";
  });
  ASSERT_NE(m21, nullptr);
  EXPECT_EQ(m21->FTreeParams.Text("DESCAWS"), "SG-AC-18");
  EXPECT_EQ(m21->FTreeParams.Text("KAR"), "Balance");
  EXPECT_EQ(m21->FTreeParams.Text("KCO2"), "18%");
  EXPECT_TRUE(m21->FTreeParams.Text("S_PROC").contains("135"));
  QStringList groups;
  TPluginDatas& gas = Cat("gase");
  for (int i = 0; i < gas.Count(); ++i) groups << gas[i].FTreeParams.Text("DESCISO14175").section(" - ", 1, 1);
  for (const char* g : {"I1", "I2", "I3", "M12", "M13", "M14", "M20", "M21", "M22", "M23", "M24", "M25", "M26",
                        "M27", "M31", "M32", "M33", "M34", "M35", "C1", "C2", "R1", "R2", "N1", "N2", "N3", "N4",
                        "N5", "O1"})
    EXPECT_TRUE(groups.contains(g)) << g;

  TPluginDataBase* wc20 = Find("tarvo_we", [](const TTreeParams& p) { return p.Text("ISO") == "WC20"; });
  ASSERT_NE(wc20, nullptr);
  EXPECT_EQ(wc20->FTreeParams.Text("AWS"), "EWCe-2");
  EXPECT_EQ(wc20->FTreeParams.Text("DESCRIPTION"), "Tungsten + 1.8-2.2 % CeO2");
  auto* we = dynamic_cast<TPluginDataWE*>(wc20);
  ASSERT_NE(we, nullptr);
  EXPECT_EQ(we->GetBackColor(0), 0x808080u);
  EXPECT_EQ(we->GetBackColor(1), 0x00A5FFu);
  for (const char* iso : {"WP", "WL10", "WL15", "WL20", "WT10", "WT20", "WT30", "WT40", "WZ3", "WZ8", "WY20"}) {
    TPluginDataBase* r = Find("tarvo_we", [&](const TTreeParams& p) { return p.Text("ISO") == iso; });
    ASSERT_NE(r, nullptr) << iso;
    EXPECT_NE(dynamic_cast<TPluginDataWE*>(r)->GetBackColor(0), TPluginDataWE::kNoColor) << iso;
    EXPECT_FALSE(r->FTreeParams.Text("COLOR").startsWith("ppp")) << iso;
  }
  // the side panel offers the electrodes the picker offers by their ISO designation, in the same
  // order (an electrode with an AWS class only, EWG, is the picker's alone)
  QStringList picker, panel;
  TPluginDatas& electrodes = Cat("tarvo_we");
  for (int i = 0; i < electrodes.Count(); ++i)
    if (const QString iso = electrodes[i].FTreeParams.Text("ISO"); !iso.isEmpty()) picker << iso;
  const auto panelList = CreateLUList(QStringLiteral("xl_WPSTungsten_LU"), QStringLiteral("E"));
  for (const auto& entry : *panelList) panel << entry->Name;
  EXPECT_EQ(panel, picker);
}

TEST(BuiltInTexts, EveryIdentifierTheCataloguesNameHasEnglishAndGerman) {
  cattest::EnsureLanguage();
  QStringList ids;
  for (const char* res : {"szw", "gase", "tarvo_we", "mygas"}) {
    ids << QString::fromUtf8(LoadResourceBytes(res, "xml"));
  }
  for (const char* res : {"gw", "GW_ASME", "GW_AWS"}) ids << QString::fromUtf8(LoadResourceBytes(res, "rcdata"));
  const QRegularExpression ppp(QStringLiteral("\\b(ppp[A-Za-z0-9]+|xl[A-Za-z0-9_]+)\\b"));
  QStringList missing;
  QSet<QString> seen;
  for (const QString& text : ids) {
    auto it = ppp.globalMatch(text);
    while (it.hasNext()) {
      const QString id = it.next().captured(1);
      if (seen.contains(id)) continue;
      seen.insert(id);
      const QString section = id.startsWith("ppp") ? "Plugin" : "New";
      for (const char* lang : {"en", "de"}) {
        const TLinguaItem* item = Lingua().GetLangItem(section, id);
        if (!item || item->GetText(lang).isEmpty()) missing << id + "/" + lang;
      }
    }
  }
  for (const char* id : {"pppParentMaterialOWN", "pppOwnSZWs", "pppWksNumber", "pppISOTR15608", "pppName1",
                         "pppName2", "pppProductname", "pppManufacturer", "pppNorm1", "pppNorm2", "pppSpecification",
                         "pppAWSClass", "pppFNo", "pppANo", "pppCatGWEN", "pppCatGWASME", "pppCatGWAWS"}) {
    if (Lingua().Text("Plugin", id, "de").isEmpty()) missing << id;
  }
  for (const char* id : {"xlLoadGWEN", "xlLoadGWASME", "xlLoadGWAWS", "xlLoadGWUSER"}) {
    if (Lingua().TextN(id, "de").isEmpty() || Lingua().TextN(id, "en").isEmpty()) missing << id;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
  // the legend of the built-in filler catalogue is a value list per register letter
  QStringList legend;
  Lingua().ListValues("Plugin", "pppORVIKLegB", legend, false);
  EXPECT_EQ(legend.size(), 3);
}
