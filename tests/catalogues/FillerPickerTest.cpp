// The filler tree (proposals, filters, legend, register colours) and the filler picker.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "lang/Lingua.h"
#include "catalogues/PluginDlg_SZW.h"
#include "catalogues/PluginManager.h"
#include "catalogues/SZWTree.h"
#include "controls/Colors.h"
#include "controls/tree/VTree.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/XMLContainer.h"
#include "lang/Lingua.h"

using namespace morv;

namespace {

// A node with the values given (name, text).
TBaseData* Node(TBaseData* AParent, const char* AName,
                std::initializer_list<std::pair<const char*, const char*>> AValues = {}) {
  auto* n = new TBaseData(AParent, QString::fromLatin1(AName));
  for (const auto& [name, text] : AValues) {
    auto* v = new TValueData(n, QString::fromLatin1(name));
    n->AddToValueList(v);
    v->SetS(QString::fromUtf8(text));
  }
  return n;
}

// A base material with every designation value, the given ones filled.
TBaseData* GW(TBaseData* AParent, const char* AName, const char* AWNR, const char* AEN = "",
              const char* AGroup = "", const char* AType = "") {
  return Node(AParent, AName,
              {{"Descr", ""}, {"WNR", AWNR}, {"EN", AEN}, {"DIN", ""}, {"AM", ""}, {"AA", ""},
               {"GroupISO", AGroup}, {"MAT_Type", AType}});
}

const char* kFixture = R"(<MorvaneData Owner="Safra" Data="szw" Version="6.0">
  <Info><Caption>Fixture</Caption><Owner>Safra</Owner></Info>
  <Filters>
    <Filter><Caption>a</Caption><Value>ffWeldMethod</Value></Filter>
    <Filter><Caption>b</Caption><Value>ffSteel</Value></Filter>
    <Filter><Caption>c</Caption><Value>ffCu</Value></Filter>
    <Filter><Caption>d</Caption><Value>ffGWMatType</Value></Filter>
    <Filter><Caption>e</Caption><Value>ffHardfacing</Value></Filter>
    <Filter><Caption>f</Caption><Value>ffProposal</Value></Filter>
    <Filter><Caption>g</Caption><Value>ffProposalGW2</Value></Filter>
    <Filter><Caption>h</Caption><Value>ffGWMatTypeWeldMethod</Value></Filter>
  </Filters>
  <Legend>
    <Item Register="B"><Value>1</Value><Text>xlCatFltAll</Text></Item>
    <Item Register="x"><Value>2</Value><Text>xlCatFltSteel</Text></Item>
  </Legend>
  <Header><Col><Caption>W</Caption><Data>WNR</Data><Visible>1</Visible><Width>80</Width></Col>
          <Col><Caption>R</Caption><Data>REGISTER</Data><Visible>1</Visible><Width>40</Width></Col></Header>
  <Datastore>
    <Data><WNR>a</WNR><PROCESS>131;135;141</PROCESS><MAT_Type>STEEL</MAT_Type><REGISTER>B</REGISTER>
      <GWList><GW WNR="1.4404" EN_TEXT="X2CrNiMo17-12-2" VALUE="2"/></GWList></Data>
    <Data><WNR>b</WNR><PROCESS>111</PROCESS><MAT_Type>STEEL, CU</MAT_Type><HARDFACING>1</HARDFACING>
      <GWList><GW WNR="1.0038" EN_TEXT="S235JR" VALUE="3"/></GWList></Data>
    <Data><WNR>c</WNR><PROCESS>141</PROCESS><MAT_Type>CU</MAT_Type>
      <GWList><GW WNR="2.0060" EN_TEXT="Cu-ETP" VALUE="1"/><GW WNR="" EN_TEXT="S235JR" VALUE="4"/></GWList></Data>
  </Datastore>
</MorvaneData>)";

QStringList ShownRows(TffPluginTreeBase& ATree) {
  QStringList r;
  for (PVirtualNode n = ATree.Tree->GetFirstChild(ATree.Tree->RootNode()); n; n = ATree.Tree->GetNextSibling(n))
    if (ATree.Tree->IsVisible(n)) r << ATree.NodeData(n)->FTreeParams.Text(QStringLiteral("WNR"));
  return r;
}

void SelectFilter(TffPluginTreeBase& ATree, const char* AKey) {
  for (int i = 0; i < int(ATree.FPlugInDatas->FFilter.size()); ++i)
    if (ATree.FPlugInDatas->FFilter[std::size_t(i)].Value == QLatin1String(AKey)) {
      ATree.cFilterBox->setCurrentIndex(i);
      return;
    }
  ADD_FAILURE() << "no filter " << AKey;
}

TPlugin& AddPlugin(TPlugins& AReg, TPluginTypeOwner AOwner, const char* ARes, const char* AName,
                   const QString& AData = QStringLiteral("dummy")) {
  auto p = std::make_unique<TPlugin>();
  p->TypeMat = ptmSZW;
  p->TypeOwner = AOwner;
  p->ResName = QString::fromLatin1(ARes);
  p->Name = QString::fromLatin1(AName);
  p->ID = p->Name;
  p->FData = AData;
  return AReg.Add(std::move(p));
}

}  // namespace

class FillerPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    cattest::EnsureLanguage();
    ASSERT_TRUE(Dir.isValid());
    DMmyGWLoader().SetDataPath(Dir.path());
  }
  void TearDown() override { DMmyGWLoader().SetDataPath(QString()); }
  // The built-in filler catalogue in a tree for the base materials and process.
  void LoadBuiltIn(TffPlugin_SZW_Tree& ATree, TBaseData* AGW1, TBaseData* AGW2, const char* AProcess) {
    ATree.SetGW1(AGW1);
    ATree.SetGW2(AGW2);
    ATree.Process = QString::fromLatin1(AProcess);
    TPlugin built;
    built.TypeOwner = ggtarvo;
    built.ResName = QStringLiteral("szw");
    pugi::xml_document doc;
    built.LoadDocument(doc);
    ATree.LoadFromXML(doc);
  }
  QTemporaryDir Dir;
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
  TBaseData Root{nullptr, QStringLiteral("WPS")};
};

TEST_F(FillerPicker, ProposalsOfTheBuiltInCatalogueWithIconsAndLegend) {
  TBaseData* gw1 = GW(&Root, "GW1", "1.0038", "S235JR");
  TBaseData* same = GW(&Root, "GW2", "1.0038", "S235JR");
  TBaseData* other = GW(&Root, "GWx", "1.4301", "X5CrNi18-10");
  struct Case {
    const char* name;
    TBaseData* gw2;
    const char* process;
    bool icons;
  } cases[] = {{"same material", same, "111", true},
               {"different materials", other, "111", false},
               {"no second material", nullptr, "111", false},
               {"no process", same, "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TffPlugin_SZW_Tree tree;
    LoadBuiltIn(tree, gw1, c.gw2, c.process);
    // opens with its first filter, the proposals for base material 1
    SelectFilter(tree, "ffProposalGW1");
    EXPECT_EQ(tree.cFilterBox->currentIndex(), 0);
    const QStringList shown = ShownRows(tree);
    if (!*c.process) {
      EXPECT_TRUE(shown.isEmpty());
      continue;
    }
    ASSERT_FALSE(shown.isEmpty());
    for (PVirtualNode n = tree.Tree->GetFirstChild(tree.Tree->RootNode()); n; n = tree.Tree->GetNextSibling(n)) {
      auto* d = dynamic_cast<TPluginDataSZW*>(tree.NodeData(n));
      bool proposed = false;
      for (const TSZW_GW& row : d->FGWList) proposed = proposed || row.WNr == u"1.0038";
      const bool expect = proposed && d->FTreeParams.Text(QStringLiteral("PROCESS")).contains(u"111");
      EXPECT_EQ(tree.Tree->IsVisible(n), expect) << d->FTreeParams.Text(QStringLiteral("NORM1_TEXT")).toStdString();
      if (expect) {
        EXPECT_FALSE(d->Value.isEmpty());
      }
    }
    EXPECT_EQ(tree.FShowMatrixValue, c.icons);
    EXPECT_EQ(tree.pnlLegend->isVisibleTo(&tree), c.icons);
    if (c.icons) {
      // the legend shows the entries of the registers of the rows shown (the built-in legend from the
      // language lists: owner "ORVIK")
      QStringList registers;
      for (PVirtualNode r = tree.Tree->GetFirstVisible(); r; r = tree.Tree->GetNextVisible(r))
        registers << tree.NodeData(r)->FTreeParams.Text(QStringLiteral("REGISTER"));
      const auto legend = tree.ShownLegend();
      ASSERT_FALSE(legend.empty());
      for (const TSZWLegendEntry* e : legend) EXPECT_TRUE(registers.contains(e->Register)) << e->Register.toStdString();
      std::size_t expected = 0;
      for (const TSZWLegendEntry& e : tree.FLegend) expected += registers.contains(e.Register) ? 1 : 0;
      EXPECT_EQ(legend.size(), expected);
    }
  }
}

// An ASME or AWS base material, which no suitability row of the catalogue
// names: the proposals are the fillers of the weld metal its P-No. is
// welded with (P-No. 1: A-No. 1), or of the strength AWS D1.1 matches to
// its group (Group I: E60/E70 classes), for the pass's process.
TEST_F(FillerPicker, ProposalsForAnASMEOrAWSBaseMaterialFollowTheCode) {
  TBaseData* sa106 = Node(&Root, "GW1", {{"Descr", "SA-106 Gr B"}, {"ASMESpecification", "SA-106"}, {"ASMEGrade", "Gr B"},
                                         {"ASMEPNo", "1"}, {"ASMEGrNo", "1"}, {"MAT_Type", "STEEL"}});
  TBaseData* a36 = Node(&Root, "GWa", {{"Descr", "ASTM A36"}, {"AWSMatNo", "M-1"}, {"AWSGroupNo", "I"},
                                       {"MAT_Type", "STEEL"}});
  TBaseData* sa240 = Node(&Root, "GWs", {{"Descr", "SA-240 304"}, {"ASMEPNo", "8"}, {"ASMEGrNo", "1"},
                                         {"MAT_Type", "STEEL"}});
  const struct {
    const char* Name;
    TBaseData* GW;
    const char* Process;
    QStringList ANos;  // every proposal's A-No.
    QList<int> Strengths;  // every proposal's strength class (none: not checked)
  } cases[] = {{"SA-106 Gr. B, GTAW", sa106, "141", {"A1"}, {}},
               {"SA-106 Gr. B, SMAW", sa106, "111", {"A1"}, {}},
               {"ASTM A36, GMAW", a36, "135", {"A1"}, {60, 70}},
               {"SA-240 304, GTAW", sa240, "141", {"A8", "A9"}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TffPlugin_SZW_Tree tree;
    LoadBuiltIn(tree, c.GW, nullptr, c.Process);
    SelectFilter(tree, "ffProposalGW1");
    QStringList shown;
    for (PVirtualNode n = tree.Tree->GetFirstVisible(); n; n = tree.Tree->GetNextVisible(n)) {
      const TPluginDataBase* d = tree.NodeData(n);
      const QString aws = d->FTreeParams.Text(QStringLiteral("AWS"));
      shown << aws;
      EXPECT_TRUE(c.ANos.contains(d->FTreeParams.Text(QStringLiteral("ANo")))) << aws.toStdString();
      if (!c.Strengths.isEmpty()) {
        const QString digits = QString(aws).remove(QRegularExpression(QStringLiteral("^[A-Z]+"))).left(2);
        EXPECT_TRUE(c.Strengths.contains(digits.toInt())) << aws.toStdString();
      }
    }
    EXPECT_FALSE(shown.isEmpty());
  }
}

TEST_F(FillerPicker, FilterTable) {
  pugi::xml_document doc;
  cattest::Parse(doc, kFixture);
  TBaseData* cu = GW(&Root, "GW1", "2.0060", "", "", "CU");
  TBaseData* steel = GW(&Root, "GW2", "1.0038", "S235JR", "", "STEEL");
  TBaseData* none = GW(&Root, "GW0", "", "", "", "");
  struct Case {
    const char* filter;
    TBaseData* gw1;
    TBaseData* gw2;
    const char* process;
    QStringList shown;
  } cases[] = {
      {"ffWeldMethod", nullptr, nullptr, "135", {"a"}},
      {"ffWeldMethod", nullptr, nullptr, "", {}},
      {"ffWeldMethod", nullptr, nullptr, "14", {"a", "c"}},  // a plain substring test
      {"ffSteel", nullptr, nullptr, "", {"a"}},               // "STEEL, CU" is neither
      {"ffCu", nullptr, nullptr, "", {"c"}},
      {"ffHardfacing", nullptr, nullptr, "", {"b"}},
      {"ffGWMatType", cu, steel, "", {"c"}},                  // base material 1 decides
      {"ffGWMatType", none, steel, "", {"a"}},                // else base material 2
      {"ffGWMatTypeWeldMethod", none, steel, "111", {}},
      {"ffGWMatTypeWeldMethod", none, steel, "141", {"a"}},
      {"ffGWMatTypeWeldMethod", none, steel, "GTAW", {"a"}},  // an ASME process by its ISO 4063 number
      {"ffProposal", none, steel, "111", {"b"}},              // by the material number
      {"ffProposal", steel, cu, "141", {}},                   // both set: nothing
      {"ffProposal", cu, none, "141", {"c"}},
      {"ffProposalGW2", cu, Node(&Root, "GWd", {{"Descr", "EN S235 JR"}, {"WNR", ""}}), "141", {"c"}},  // by Descr
      {"ffProposalGW2", cu, nullptr, "141", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + " " + c.process);
    TffPlugin_SZW_Tree tree;
    tree.SetGW1(c.gw1);
    tree.SetGW2(c.gw2);
    tree.Process = QString::fromLatin1(c.process);
    tree.LoadFromXML(doc);
    SelectFilter(tree, c.filter);
    EXPECT_EQ(ShownRows(tree), c.shown);
  }
  // the proposal digit is the matching row's; the legend needs two equal base materials
  TffPlugin_SZW_Tree tree;
  tree.SetGW1(cu);
  tree.SetGW2(GW(&Root, "GWe", "2.0060", "", "", "CU"));
  EXPECT_TRUE(tree.FGWGleich);
  tree.Process = QStringLiteral("141");
  tree.LoadFromXML(doc);
  SelectFilter(tree, "ffProposalGW2");
  ASSERT_EQ(ShownRows(tree), QStringList{"c"});
  EXPECT_EQ(dynamic_cast<TPluginDataSZW*>(tree.FocusedData() ? tree.FocusedData() : tree.NodeData(tree.Tree->GetFirstVisible()))->Value, "1");
  EXPECT_TRUE(tree.FShowMatrixValue);
  // owner exactly "Safra": the legend from the file, texts of section "New"; none of register "B" shown
  ASSERT_EQ(tree.FLegend.size(), 2u);
  EXPECT_EQ(tree.FLegend[0].Text, Lingua().TextN(QStringLiteral("xlCatFltAll")));
  EXPECT_TRUE(tree.ShownLegend().empty());
}

TEST_F(FillerPicker, LegendSourceByOwner) {
  struct Case {
    const char* owner;
    bool fromLists;
    bool none;
  } cases[] = {{"Safra", false, false}, {"ORVIK", true, false}, {"tarvo", true, false},
               {"orvik", true, false}, {"safra", false, true}, {"Maker", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    QString text = QString::fromUtf8(kFixture);
    text.replace(QStringLiteral("Owner=\"Safra\""), QStringLiteral("Owner=\"%1\"").arg(QString::fromLatin1(c.owner)));
    pugi::xml_document doc;
    cattest::Parse(doc, text.toUtf8().constData());
    TffPlugin_SZW_Tree tree;
    tree.LoadFromXML(doc);
    if (c.none) {
      EXPECT_TRUE(tree.FLegend.empty());  // "safra" has no lists of its own
    } else if (c.fromLists) {
      ASSERT_GE(tree.FLegend.size(), 9u);
      EXPECT_EQ(tree.FLegend.front().Register, "B");
      EXPECT_EQ(tree.FLegend.front().Value, "1");
      EXPECT_FALSE(tree.FLegend.front().Text.isEmpty());
      EXPECT_EQ(tree.FLegend.back().Register, "J");
    } else {
      ASSERT_EQ(tree.FLegend.size(), 2u);
      EXPECT_EQ(tree.FLegend[1].Register, "x");
    }
  }
}

TEST_F(FillerPicker, RegisterSlicesOfTheVelsaCatalogue) {
  const QRect cell(10, 0, 40, 18);
  const QColor b = FromBGR(0x548A94), e = FromBGR(0xD58D53), h = FromBGR(0x3E240F);
  struct Case {
    const char* reg;
    std::vector<std::pair<int, QColor>> slices;  // left edge, colour
  } cases[] = {
      {"BK", {{10, b}, {30, b}}},  // "K" keeps the colour of "B"
      {"B", {{10, b}}},
      {"B/E", {{10, b}, {30, e}}},
      {"X/H", {{30, h}}},  // parts before the first coloured one are not painted
      {"", {}},
      {"Z", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reg);
    const auto slices = TffPlugin_SZW_Tree::RegisterSlices(QString::fromLatin1(c.reg), cell);
    ASSERT_EQ(slices.size(), c.slices.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
      EXPECT_EQ(slices[i].Rect.left(), c.slices[i].first);
      EXPECT_EQ(slices[i].Rect.right(), cell.right());  // each slice runs to the right edge
      EXPECT_EQ(slices[i].Color, c.slices[i].second);
    }
  }
}

TEST_F(FillerPicker, PickerLabelsCommentAndAsmeDescription) {
  TBaseData* wps = &Root;
  TBaseData* gw1 = GW(wps, "GW1", "1.0038", "S235JR", "1.1");
  TBaseData* alu = GW(wps, "GW2", "3.3535", "EN AW-5754", "22.1");
  TBaseData* szw = Node(wps, "SZW",
                        {{"WNR", "old"}, {"Descr", "old"}, {"EN", "old"}, {"SFA", ""}, {"AWS", ""}, {"FNo", ""},
                         {"ANo", ""}, {"Marke", "m"}, {"Manuf", "x"}});
  TPlugins reg;
  AddPlugin(reg, ggtarvo, "szw", "szw");
  TffPluginDlg_SZW p;
  p.SetRegistry(&reg);
  p.SetmyGW1(gw1);
  p.SetmyGW2(alu);
  p.SetSZW(szw);
  EXPECT_TRUE(p.isASME);  // a node outside a WPS has the norms "EA"
  p.SetmyProcess(QStringLiteral("111"));
  p.Init(pfStandAlone);
  EXPECT_TRUE(p.lblGW1->text().startsWith(QStringLiteral("1:  [1.0038] ")));
  EXPECT_TRUE(p.lblGW2->text().startsWith(QStringLiteral("2:  ")));
  EXPECT_TRUE(p.rpSZWASME->isVisibleTo(&p));
  EXPECT_FALSE(p.rpSZWEN->isVisibleTo(&p));
  EXPECT_EQ(p.eWNR->text(), "old");
  EXPECT_EQ(p.cbNorm->currentText(), "old");
  EXPECT_FALSE(p.pnlVelsaInfo->isVisibleTo(&p));
  // comments by process and base material
  const QString A = Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("szwA"));
  const QString B = Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("szwB"));
  const QString C = Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("szwC"));
  const QString D = Lingua().Text(QStringLiteral("DlgWPSMat"), QStringLiteral("szwD"));
  ASSERT_FALSE(A.isEmpty() || B.isEmpty() || C.isEmpty() || D.isEmpty());
  TBaseData* empty = GW(wps, "GW3", "");
  struct Case {
    const char* process;
    TBaseData* gw1;
    TBaseData* gw2;
    QString text;
  } cases[] = {{"121", alu, nullptr, C},      {"125", nullptr, nullptr, C}, {"72", gw1, nullptr, C + u'\n' + D},
               {"141", alu, gw1, A + u'\n' + B}, {"141", gw1, alu, A},      {"141", empty, alu, A + u'\n' + B},
               {"141", nullptr, nullptr, A},  {"", empty, empty, A}};
  for (const Case& c : cases)
    EXPECT_EQ(TffPluginDlg_SZW::CommentFor(QString::fromLatin1(c.process), c.gw1, c.gw2), c.text) << c.process;
  EXPECT_EQ(p.lblComment->text(), A);

  // a focused record fills the edits; in ASME mode Descr is SFA and AWS joined by a blank
  TPluginDataSZW rec;
  for (auto [n, v] : {std::pair{"WNR", "1.5125"}, {"SFA", "SFA/AWS A5.1"}, {"AWS", "E 7024"}, {"FNo", "F1"},
                      {"ANo", "A1"}, {"TRADENAME", "Rutil"}, {"MANUFACTURER", "Maker"}, {"NORM1", "EN ISO 2560-A"}})
    rec.FTreeParams.Add(QString::fromLatin1(n), QString::fromLatin1(v));
  p.TreeData2GUI(p.PageDatas[0].Tree, &rec);
  EXPECT_EQ(p.cbNorm->currentText(), "SFA/AWS A5.1 E 7024");
  p.GUI2Data();
  const auto val = [szw](const char* n) { return szw->ValueNoL(QString::fromLatin1(n))->S(); };
  EXPECT_EQ(val("Descr"), "SFA/AWS A5.1 E 7024");
  EXPECT_EQ(val("WNR"), "1.5125");
  EXPECT_EQ(val("EN"), "");  // no designation of the filler before survives
  EXPECT_EQ(val("FNo"), "F1");
  EXPECT_EQ(val("ANo"), "A1");
  EXPECT_EQ(val("Marke"), "Rutil");
  EXPECT_EQ(val("Manuf"), "Maker");
  p.eAWS->clear();
  p.GUI2Data();
  EXPECT_EQ(val("Descr"), "SFA/AWS A5.1");
}

TEST_F(FillerPicker, VelsaPanelAndUsersFillersSavedOnlyWhenChanged) {
  // a maker's catalogue named "velsa", written as makers ship them
  pugi::xml_document doc;
  cattest::Parse(doc, kFixture);
  const QString file = Dir.filePath(QStringLiteral("velsa.dat"));
  SaveXDocToFile(doc, XML_GRANT(), file);
  TPlugins reg;
  AddPlugin(reg, ggPlugin, "", "velsa", file);
  AddPlugin(reg, ggUser, "", "USER");
  TffPluginDlg_SZW p;
  p.SetRegistry(&reg);
  p.Init(pfStandAlone);
  ASSERT_EQ(p.PageDatas.Count(), 2);
  EXPECT_TRUE(p.SZWTree(0)->IsVelsa());
  p.PC->setCurrentIndex(1);
  EXPECT_FALSE(p.pnlVelsaInfo->isVisibleTo(&p));
  p.PC->setCurrentIndex(0);
  EXPECT_TRUE(p.pnlVelsaInfo->isVisibleTo(&p));
  // no supplier address ships: both links hidden
  EXPECT_FALSE(p.lblLinkVelsaShop->isVisibleTo(&p));
  EXPECT_FALSE(p.lblLinkVelsaMatManager->isVisibleTo(&p));

  const QString mine = Dir.filePath(QStringLiteral("mySZW.wat4"));
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  EXPECT_FALSE(QFile::exists(mine));  // nothing changed: nothing written
  p.PageDatas.GetUserTree()->DoNew();
  p.PageDatas.GetUserTree()->Tree->EndEditNode();
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  EXPECT_TRUE(QFile::exists(mine));
  EXPECT_FALSE(p.PageDatas.GetUserTree()->FModified);
}
