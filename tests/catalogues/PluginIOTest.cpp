// Reading and writing the catalogue XML.
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "catalogues/PluginIO.h"
#include "lang/Lingua.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

const char* kGasFile = R"(<MorvaneData Owner="tarvo">
  <Info><Caption>pppCatGas</Caption><SortColumn>DESCISO14175</SortColumn></Info>
  <Filters>
    <Filter><Caption>xlCatFltWeldMethod</Caption><Value>ffWeldMethod</Value></Filter>
    <Filter><Caption>xlCatFltAll</Caption><Value>ffAll</Value></Filter>
  </Filters>
  <Datastore>
    <Data>
      <DESCISO14175>ISO 14175 - M21 - ArC - 18</DESCISO14175>
      <KAR Typ="Gasfloat">pppRest</KAR>
      <KCO2 Typ="Gasfloat">2.5%</KCO2>
      <KO2>2.5%</KO2>
      <KHE>30%</KHE>
      <NAME>...</NAME>
      <MANUF>…</MANUF>
      <EMPTY></EMPTY>
      <NESTED><x>1</x></NESTED>
      <TEXT lingua="1"><de>Mischgas</de><en>Mixed gas</en></TEXT>
      <GWList><GW WNR="1.0038" EN_TEXT="S235JR" VALUE="1"/></GWList>
    </Data>
    <Data><NAME>second</NAME></Data>
  </Datastore>
</MorvaneData>)";

}  // namespace

class PluginIO : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cattest::EnsureLanguage(); }
};

TEST_F(PluginIO, ReadsInfoFiltersAndRecords) {
  pugi::xml_document doc;
  cattest::Parse(doc, kGasFile);
  TPluginDatas cat(DataClassFor(ptmGas));
  TMorvPluginIO::LoadFromXML(doc, cat);
  EXPECT_EQ(cat.FInfo.Owner, "tarvo");
  EXPECT_EQ(cat.FInfo.Values.value("SortColumn"), "DESCISO14175");
  ASSERT_EQ(cat.FFilter.size(), 2u);
  EXPECT_EQ(cat.FFilter[0].Caption, "Matching the welding process");
  EXPECT_EQ(cat.FFilter[0].Value, "ffWeldMethod");
  ASSERT_EQ(cat.Count(), 2);
  TPluginDataBase& r = cat[0];
  EXPECT_EQ(r.FTreeParams.Text("KAR"), "Balance");   // the rest gas, translated
  EXPECT_EQ(r.FTreeParams.Text("KCO2"), "2.5%");     // English locale
  EXPECT_EQ(r.FTreeParams.Text("NAME"), "");         // "..." reads empty
  EXPECT_EQ(r.FTreeParams.Text("MANUF"), "…");       // the ellipsis character stays
  EXPECT_EQ(r.FTreeParams.Find("EMPTY"), nullptr);   // empty elements give no value
  EXPECT_EQ(r.FTreeParams.Find("NESTED"), nullptr);  // nor element children without lingua
  EXPECT_EQ(r.FTreeParams.Text("TEXT"), "Mixed gas");
  EXPECT_EQ(r.FTreeParams.Find("GWList"), nullptr);  // suitability rows belong to fillers only
  // the header "KHE" and a value written "KHe" are the same value
  EXPECT_EQ(r.FTreeParams.Text("KHe"), "30%");
}

TEST_F(PluginIO, GasPercentagesUseTheLocaleSeparatorOnlyWhenMarked) {
  morvtest::LocaleGuard de(QStringLiteral("de_DE"));
  pugi::xml_document doc;
  cattest::Parse(doc, kGasFile);
  TPluginDatas cat(DataClassFor(ptmGas));
  TMorvPluginIO::LoadFromXML(doc, cat);
  EXPECT_EQ(cat[0].FTreeParams.Text("KCO2"), "2,5%");
  EXPECT_EQ(cat[0].FTreeParams.Text("KO2"), "2.5%");
}

TEST_F(PluginIO, CaptionOfTheUserFileReplacesTheInfoCaption) {
  pugi::xml_document doc;
  cattest::Parse(doc, "<R><Info><Caption>a</Caption></Info><Caption>pppOwnGAS</Caption></R>");
  TPluginDatas cat;
  TMorvPluginIO::LoadFromXML(doc, cat);
  EXPECT_EQ(cat.FInfo.Values.value("Caption"), "pppOwnGAS");
  cattest::Parse(doc, "<R><Info><Caption>a</Caption></Info><Caption></Caption></R>");
  TMorvPluginIO::LoadFromXML(doc, cat);
  EXPECT_EQ(cat.FInfo.Values.value("Caption"), "a");
  EXPECT_TRUE(cat.FFilter.empty());
  EXPECT_EQ(cat.Count(), 0);
}

TEST_F(PluginIO, FillerSuitabilityRows) {
  pugi::xml_document doc;
  cattest::Parse(doc, R"(<R><Datastore><Data><AWS>E7018</AWS><GWList>
      <GW WNR="1.0038" EN_TEXT="S235JR" VALUE="1"/><Row WNR="1.0577" EN_TEXT="S355J2" VALUE="2"/>
    </GWList></Data></Datastore></R>)");
  TPluginDatas cat(DataClassFor(ptmSZW));
  TMorvPluginIO::LoadFromXML(doc, cat);
  auto* szw = dynamic_cast<TPluginDataSZW*>(&cat[0]);
  ASSERT_NE(szw, nullptr);
  ASSERT_EQ(szw->FGWList.size(), 2u);
  EXPECT_EQ(szw->FGWList[1].WNr, "1.0577");
  EXPECT_EQ(szw->FGWList[1].EN_Text, "S355J2");
  EXPECT_EQ(szw->FGWList[1].Value, "2");
}

TEST_F(PluginIO, HeaderColumns) {
  pugi::xml_document doc;
  cattest::Parse(doc, R"(<R><Header>
    <Col><Caption>pppWksNumber</Caption><Data>WNR</Data><Visible>1</Visible><Width>90</Width></Col>
    <Col><Caption>hidden</Caption><Data>A</Data><Visible></Visible></Col>
    <Col><Caption>Ar</Caption><Data>KAR</Data><Visible>true</Visible><Width>auto</Width><Align>Center</Align></Col>
    <Col><Caption>x</Caption><Data>B</Data><Visible>2</Visible><Width>wide</Width><Align>RIGHT</Align></Col>
    <Col><Caption>y</Caption><Data>C</Data><Visible>yes</Visible></Col>
    <Col><Caption><de>Name</de><en>Name EN</en></Caption><Data>D</Data><Visible>1</Visible></Col>
  </Header></R>)");
  TCatalogueColumns cols;
  cols.push_back({});
  TMorvPluginIO::LoadFromXMLHeader(doc, cols);
  ASSERT_EQ(cols.size(), 4u);
  EXPECT_EQ(cols[0].CaptLangID, "pppWksNumber");
  EXPECT_EQ(cols[0].Caption, "Material number");
  EXPECT_EQ(cols[0].ColWidth96, 90);
  EXPECT_FALSE(cols[0].AutoWidth);
  EXPECT_EQ(cols[0].Alignment, Qt::AlignLeft);
  EXPECT_TRUE(cols[0].WordWrap);
  EXPECT_EQ(cols[1].DataName, "KAR");
  EXPECT_TRUE(cols[1].AutoWidth);
  EXPECT_EQ(cols[1].ColWidth96, 150);
  EXPECT_EQ(cols[1].Alignment, Qt::AlignHCenter);
  EXPECT_EQ(cols[2].ColWidth96, 150);
  EXPECT_EQ(cols[2].Alignment, Qt::AlignRight);
  EXPECT_EQ(cols[3].CaptLangID, "Name");
}

TEST(CatalogueBool, TruthValues) {
  for (const char* t : {"1", "true", "TRUE", "2", "-1", "0.5"}) EXPECT_TRUE(CatalogueBool(t)) << t;
  for (const char* t : {"", "0", "false", "yes", "0.0"}) EXPECT_FALSE(CatalogueBool(t)) << t;
}

class TreeSaver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cattest::EnsureLanguage(); }
};

TEST_F(TreeSaver, WritesTheKindsValuesInOrderThenTheOthers) {
  TPluginDataGW a, b;
  a.FTreeParams.Add("GR_NO", "2");
  a.FTreeParams.Add("EN_TEXT", "S355J2");
  a.FTreeParams.Add("WNR", "1.0577");
  a.FTreeParams.Add("NORM2_TEXT", "");
  a.FTreeParams.Add("MAT_Type", "STEEL");
  b.FTreeParams.Add("WNR", "1.0038");
  pugi::xml_document doc;
  cattest::Parse(doc, "<MorvaneUserMaterials><Datastore><Data><WNR>old</WNR></Data></Datastore></MorvaneUserMaterials>");
  TWPSTreeSaver({&b, &a}, "GW", doc).SaveToXML();
  EXPECT_EQ(cattest::Text(doc),
            "<MorvaneUserMaterials><Datastore>"
            "<Data><WNR>1.0038</WNR></Data>"
            "<Data><WNR>1.0577</WNR><GR_NO>2</GR_NO><EN_TEXT>S355J2</EN_TEXT><MAT_Type>STEEL</MAT_Type></Data>"
            "</Datastore></MorvaneUserMaterials>");
}

TEST_F(TreeSaver, GasPercentagesAreWrittenWithPointAndMarked) {
  morvtest::LocaleGuard de(QStringLiteral("de_DE"));
  TPluginDataGas g;
  g.FTreeParams.Add("NAME", "Mix 18");
  g.FTreeParams.Add("KHE", "0,5-5%");
  g.FTreeParams.Add("KAR", Lingua().RestWord());
  g.FTreeParams.Add("KCO2", "2,5%");
  pugi::xml_document doc;
  cattest::Parse(doc, "<MorvaneUserGas/>");
  TWPSTreeSaver({&g}, "GAS", doc).SaveToXML();
  EXPECT_EQ(cattest::Text(doc),
            "<MorvaneUserGas><Datastore><Data><NAME>Mix 18</NAME>"
            "<KAR Typ=\"Gasfloat\">pppRest</KAR><KCO2 Typ=\"Gasfloat\">2.5%</KCO2>"
            "<KHe Typ=\"Gasfloat\">0.5-5%</KHe></Data></Datastore></MorvaneUserGas>");
  // read back under another locale: the same number
  morvtest::LocaleGuard en(QStringLiteral("en_GB"));
  TPluginDatas cat(DataClassFor(ptmGas));
  TMorvPluginIO::LoadFromXML(doc, cat);
  EXPECT_EQ(cat[0].FTreeParams.Text("KCO2"), "2.5%");
  EXPECT_EQ(cat[0].FTreeParams.Text("KHE"), "0.5-5%");
  EXPECT_EQ(cat[0].FTreeParams.Text("KAR"), "Balance");
}
