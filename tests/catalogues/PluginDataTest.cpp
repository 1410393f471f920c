// Records of a catalogue: values by name, link groups, tungsten colours, base-material matching.
#include <gtest/gtest.h>

#include "catalogues/PluginData.h"
#include "support/TestSupport.h"

using namespace morv;

TEST(TreeParams, ByNameIgnoresCaseAndAppendsMissingNames) {
  TPluginDataGas gas;
  gas.FTreeParams.Add("KHE", "30%");
  EXPECT_EQ(gas.PN("KHe").S, "30%");
  EXPECT_EQ(gas.FTreeParams.Count(), 1);
  // a name asked for becomes an empty value
  EXPECT_EQ(gas.PN("KAR").S, "");
  EXPECT_EQ(gas.FTreeParams.Count(), 2);
  EXPECT_EQ(gas.FTreeParams[1].Name, "KAR");
  // Find and Text never append
  EXPECT_EQ(gas.FTreeParams.Find("KO2"), nullptr);
  EXPECT_EQ(gas.FTreeParams.Text("KO2"), "");
  EXPECT_EQ(gas.FTreeParams.Count(), 2);
  // a second value of a name is kept; look-ups find the first
  gas.FTreeParams.Add("khe", "50%");
  EXPECT_EQ(gas.PN("KHE").S, "30%");
}

TEST(TreeParams, CopyToFillsOrAppendsByName) {
  TPluginDataGW a, b;
  a.FTreeParams.Add("WNR", "1.0038");
  a.FTreeParams.Add("EN_TEXT", "S235JR");
  b.FTreeParams.Add("wnr", "old");
  a.CopyTo(b);
  EXPECT_EQ(b.FTreeParams.Count(), 2);
  EXPECT_EQ(b.PN("WNR").S, "1.0038");
  EXPECT_EQ(b.PN("EN_TEXT").S, "S235JR");
}

TEST(ReadSheets, InstructionAndDataSheetsByLanguage) {
  TPluginDataSZW r;
  r.FTreeParams.Add("INSTRUCTION", "Hinweise B");
  r.FTreeParams.Add("DATASHEET_EN", "wire-en.pdf / flux-en.pdf");
  r.FTreeParams.Add("DATASHEET", "wire-de.pdf");
  r.ReadSheets();
  ASSERT_EQ(r.FPlugInItemList.Count(), 3);
  const TTreePlugInItem& instr = r.FPlugInItemList[0];
  EXPECT_EQ(instr.Typ, ltInstruction);
  EXPECT_EQ(instr.GetFileName("fr", ""), "Hinweise B-fr.pdf");
  EXPECT_EQ(instr.GetFileName("de", ""), "Hinweise B-de.pdf");
  const TTreePlugInItem& wire = r.FPlugInItemList[1];
  EXPECT_EQ(wire.Typ, ltDataSZW);
  EXPECT_EQ(wire.GetFileName("en", ""), "wire-en.pdf");
  EXPECT_EQ(wire.GetFileName("de", ""), "wire-de.pdf");
  // a missing language falls back to the alternative, then English, then German
  EXPECT_EQ(wire.GetFileName("es", "de"), "wire-de.pdf");
  EXPECT_EQ(wire.GetFileName("es", ""), "wire-en.pdf");
  const TTreePlugInItem& flux = r.FPlugInItemList[2];
  EXPECT_EQ(flux.Typ, ltDataFlux);
  EXPECT_EQ(flux.GetFileName("en", ""), "flux-en.pdf");
  EXPECT_EQ(flux.GetFileName("es", "fr"), "flux-en.pdf");
  // icons from the right edge: the last group 20 pixels left of it
  EXPECT_EQ(instr.XPos(), -60);
  EXPECT_EQ(wire.XPos(), -40);
  EXPECT_EQ(flux.XPos(), -20);
  // rebuilt, not added to
  r.ReadSheets();
  EXPECT_EQ(r.FPlugInItemList.Count(), 3);
}

TEST(ReadSheets, RecordWithoutLinksHasNoGroups) {
  TPluginDataSZW r;
  r.FTreeParams.Add("AWS", "E7018");
  r.ReadSheets();
  EXPECT_EQ(r.FPlugInItemList.Count(), 0);
}

TEST(TungstenColour, BackColorParts) {
  struct Case {
    const char* bcolor;
    int index;
    unsigned expected;
  } cases[] = {
      {"$008000", 0, 0x008000},      {"$808080;$00A5FF", 1, 0x00A5FF}, {"255", 0, 255},
      {"$008000", 1, TPluginDataWE::kNoColor}, {";$FF0000", 0, TPluginDataWE::kNoColor},
      {"", 0, TPluginDataWE::kNoColor},        {"green", 0, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    TPluginDataWE we;
    we.FTreeParams.Add("BCOLOR", c.bcolor);
    EXPECT_EQ(we.GetBackColor(c.index), c.expected) << c.bcolor << " #" << c.index;
  }
}

TEST(BaseMaterialMatch, FindGWAndFindGWWNR) {
  struct Case {
    const char* a;
    const char* b;
    bool gw;
    bool gwwnr;
  } cases[] = {
      {"EN S235JR", "s235 jr", true, true},
      {"S235JR", "S235JR", true, true},
      {"\"S355J2\"", "S355 J2", true, true},
      {"", "", false, false},
      {"S235JR", "", false, false},
      {"1.0038 (S235JR)", "1.0038", false, true},
      {"1.0038 (S235JR)", "S235JR", false, true},
      {"1.0038 (S235JR", "S235JR", false, false},
      {"X EN S235JR", "S235JR", false, false},  // "EN " only at the start
      {"S235JR", "S355J2", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindGW(c.a, c.b), c.gw) << c.a << " / " << c.b;
    EXPECT_EQ(FindGWWNR(c.a, c.b), c.gwwnr) << c.a << " / " << c.b;
  }
}

TEST(Catalogue, CreatesRecordsOfItsClass) {
  TPluginDatas szw(DataClassFor(ptmSZW));
  EXPECT_NE(dynamic_cast<TPluginDataSZW*>(&szw.Add()), nullptr);
  TPluginDatas we(DataClassFor(ptmTungsten));
  EXPECT_NE(dynamic_cast<TPluginDataWE*>(&we.Add()), nullptr);
  EXPECT_EQ(we.Count(), 1);
}
