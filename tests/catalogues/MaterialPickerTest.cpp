// The base-material, gas and tungsten pickers on document nodes, their saving of the user's
// catalogues and their options-page mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTabWidget>
#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "lang/Lingua.h"
#include "catalogues/PluginDlg_GW.h"
#include "catalogues/PluginDlg_Gas.h"
#include "catalogues/PluginDlg_WE.h"
#include "catalogues/PluginManager.h"
#include "controls/tree/VTree.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/EventBus.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A document root of a given norm.
class TNormRoot : public TBaseData {
 public:
  explicit TNormRoot(const QString& ANorm) : TBaseData(nullptr, QStringLiteral("WPSData")), FNorm(ANorm) {}
  TWorldNorm GetWorldNorm() const override { return FNorm; }
  QString FNorm;
};

TBaseData* Node(TBaseData* AParent, const char* AName, std::initializer_list<const char*> AValues) {
  auto* n = new TBaseData(AParent, QString::fromLatin1(AName));
  for (const char* name : AValues) n->AddToValueList(new TValueData(n, QString::fromLatin1(name)));
  return n;
}

TBaseData* GWNode(TBaseData* AParent) {
  return Node(AParent, "GW1",
              {"Descr", "WNR", "GroupISO", "EN", "DIN", "AM", "AA", "ASMEPNo", "ASMEGrNo", "ASMEUNS",
               "ASMEUNSShow", "AWSMatNo", "AWSGroupNo", "MAT_Type", "ASMESpecification", "ASMEGrade"});
}

QString ValOf(const TBaseData* ANode, const char* AName) { return ANode->ValueNoL(QString::fromLatin1(AName))->S(); }

TPlugin& AddMatPlugin(TPlugins& AReg, TPluginTypeMat AKind, TPluginTypeOwner AOwner, const char* ARes,
                   const char* AName, const char* ANorm = "", bool AEnciphered = false) {
  auto p = std::make_unique<TPlugin>();
  p->TypeMat = AKind;
  p->TypeOwner = AOwner;
  p->ResName = QString::fromLatin1(ARes);
  p->Name = QString::fromLatin1(AName);
  p->ID = p->Name;
  p->WorldNorm = QString::fromLatin1(ANorm);
  p->Enciphered = AEnciphered;
  p->SetData(QStringLiteral("dummy"));
  return AReg.Add(std::move(p));
}

// A tree's first row whose value AName is AText.
PVirtualNode RowOf(TffPluginTreeBase* ATree, const char* AName, const char* AText) {
  for (PVirtualNode n = ATree->Tree->GetFirstChild(ATree->Tree->RootNode()); n; n = ATree->Tree->GetNextSibling(n))
    if (ATree->NodeData(n)->FTreeParams.Text(QString::fromLatin1(AName)) == QLatin1String(AText)) return n;
  return nullptr;
}

}  // namespace

class MaterialPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    cattest::EnsureLanguage();
    ASSERT_TRUE(Dir.isValid());
    DMmyGWLoader().SetDataPath(Dir.path());
    AddMatPlugin(GWReg, ptmGW, ggtarvo, "gw", "EN", "E", true);
    AddMatPlugin(GWReg, ptmGW, ggtarvo, "GW_ASME", "ASME", "A", true);
    AddMatPlugin(GWReg, ptmGW, ggtarvo, "GW_AWS", "AWS", "W", true);
    AddMatPlugin(GWReg, ptmGW, ggUser, "", "USER");
  }
  void TearDown() override { DMmyGWLoader().SetDataPath(QString()); }
  QTemporaryDir Dir;
  TPlugins GWReg;
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
};

TEST_F(MaterialPicker, BaseMaterialTabAndPrintBoxesByNorm) {
  struct Case {
    const char* norm;
    bool filled;  // the document's material holds data
    const char* tab;
    bool wnr, pno, aws;
  } cases[] = {{"A", true, "A", false, true, false},
               {"E", false, "E", true, true, false},
               {"W", true, "W", false, false, true},
               {"X", false, "E", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    TNormRoot root(QString::fromLatin1(c.norm));
    TBaseData* gw = GWNode(&root);
    for (const char* n : {"WNR", "GroupISO", "ASMEPNo", "AWSMatNo"}) gw->ValueNoL(QString::fromLatin1(n))->SubInfo().SetB(QStringLiteral("Show"), true);
    gw->ValueNoL(QStringLiteral("ASMEUNSShow"))->SetValue(QStringLiteral("1"));
    if (c.filled) gw->ValueNoL(QStringLiteral("WNR"))->SetValue(QStringLiteral("1.0038"));
    TffPluginDlg_GW p;
    p.SetRegistry(&GWReg);
    p.SetEditNode(gw);
    p.SetisGW1(false);
    p.Init(pfStandAlone);
    ASSERT_EQ(p.PageDatas.Count(), 4);
    EXPECT_EQ(p.ActivePage()->Plugin->WorldNorm, QLatin1String(c.tab));
    EXPECT_FALSE(p.cbToGW2->isVisibleTo(&p));
    // the document's norm decides, whatever the document held before; the UNS box keeps its value
    EXPECT_EQ(p.cbWNR->isChecked(), c.wnr);
    EXPECT_EQ(p.cbPNo->isChecked(), c.pno);
    EXPECT_EQ(p.cbAWS->isChecked(), c.aws);
    EXPECT_FALSE(p.cbGRISO->isChecked());
    EXPECT_TRUE(p.cbUNSNo->isChecked());
    // changing the tab resets the boxes by the tab's norm only while the material is empty
    p.PC->setCurrentIndex(2);  // AWS
    EXPECT_EQ(p.cbAWS->isChecked(), c.filled ? c.aws : true);
    EXPECT_EQ(p.cbPNo->isChecked(), c.filled ? c.pno : false);
    p.PC->setCurrentIndex(3);  // the user's: no norm
    EXPECT_EQ(p.cbPNo->isChecked(), c.filled ? c.pno : true);
  }
}

TEST_F(MaterialPicker, BaseMaterialPickReplacesEveryDesignation) {
  TNormRoot root(QStringLiteral("E"));
  TBaseData* gw = GWNode(&root);
  for (auto [n, t] : {std::pair{"WNR", "1.4301"}, {"EN", "X5CrNi18-10"}, {"DIN", "X5 CrNi 18 10"}, {"AM", "304"},
                      {"AA", "old"}, {"Descr", "X5CrNi18-10"}})
    gw->ValueNoL(QString::fromLatin1(n))->SetValue(QString::fromLatin1(t));
  TffPluginDlg_GW p;
  p.SetRegistry(&GWReg);
  p.SetEditNode(gw);
  p.SetisGW1(true);
  p.Init(pfStandAlone);
  EXPECT_EQ(p.eWNR->text(), "1.4301");  // the document's material
  TffPluginTreeBase* en = p.PageDatas[0].Tree;
  PVirtualNode row = RowOf(en, "WNR", "1.0038");
  ASSERT_NE(row, nullptr);
  en->Tree->SetFocusedNode(row);
  EXPECT_EQ(p.eGrISO->text(), "1.1");
  EXPECT_EQ(p.eMat_Type->text(), "Steel") << "the material type as the WPS tree shows it";
  {
    // in German as the German tree says it; the code is what gets stored
    const QString before = Lingua().GetLingua();
    Lingua().SetLingua("de");
    en->Tree->SetFocusedNode(en->Tree->GetNextSibling(row));
    en->Tree->SetFocusedNode(row);
    EXPECT_EQ(p.eMat_Type->text(), "Stahl");
    Lingua().SetLingua(before);
  }
  Dlg->QueueDialog([&p](QObject*) {
    // as the user does it: the copy box and OK clicked
    p.show();
    QApplication::processEvents();
    QTest::mouseClick(p.cbToGW2, Qt::LeftButton, {}, QPoint(6, p.cbToGW2->height() / 2));
    EXPECT_TRUE(p.cbToGW2->isChecked());
    QTest::mouseClick(p.btnOK, Qt::LeftButton);
    return mrOk;
  });
  EXPECT_EQ(p.ShowModal(), mrOk);
  EXPECT_TRUE(p.ToGW2());
  EXPECT_EQ(ValOf(gw, "WNR"), "1.0038");
  EXPECT_EQ(ValOf(gw, "EN"), "S235JR");
  EXPECT_EQ(ValOf(gw, "AM"), "");
  EXPECT_EQ(ValOf(gw, "DIN"), "");
  EXPECT_EQ(ValOf(gw, "AA"), "");
  EXPECT_EQ(ValOf(gw, "Descr"), "EN 10025-2 - S235JR");
  EXPECT_EQ(ValOf(gw, "GroupISO"), "1.1");
  EXPECT_EQ(ValOf(gw, "MAT_Type"), "STEEL");
  // Cancel: no copy to GW2, nothing written
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  EXPECT_FALSE(p.ToGW2());
}

TEST_F(MaterialPicker, UsersBaseMaterialsWrittenOnlyWhenChangedAndAFailedWriteIsShown) {
  const QString file = Dir.filePath(QStringLiteral("myGW.wat4"));
  TffPluginDlg_GW p;
  p.SetRegistry(&GWReg);
  p.Init(pfStandAlone);
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  EXPECT_FALSE(QFile::exists(file));  // Cancel without changes writes nothing
  TffPluginTreeBase* own = p.PageDatas.GetUserTree();
  own->DoNew();
  own->Tree->EndEditNode();
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_FALSE(own->FModified);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  // the data folder goes away: the write fails, is shown, the tab stays changed, the file intact
  const QString moved = Dir.path() + QStringLiteral("_moved");
  ASSERT_TRUE(QDir().rename(Dir.path(), moved));
  {
    QFile blocker(Dir.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  own->DoNew();
  own->Tree->EndEditNode();
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  ASSERT_EQ(Dlg->Boxes.size(), 1);
  EXPECT_EQ(Dlg->Boxes[0].DlgType, mtError);
  EXPECT_TRUE(own->FModified);
  QFile kept(moved + QStringLiteral("/myGW.wat4"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), before);
  kept.close();
  // the folder is back: the next closing writes
  QFile::remove(Dir.path());
  ASSERT_TRUE(QDir().rename(moved, Dir.path()));
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  EXPECT_FALSE(own->FModified);
  EXPECT_EQ(Dlg->Boxes.size(), 1);
}

TEST_F(MaterialPicker, UnreadableUsersFileIsNeverWrittenOver) {
  const QString file = Dir.filePath(QStringLiteral("myGW.wat4"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a catalogue");
  }
  TffPluginDlg_GW p;
  p.SetRegistry(&GWReg);
  p.Init(pfStandAlone);
  EXPECT_EQ(p.PageDatas.GetUserTree(), nullptr);  // left out with a message
  Dlg->QueueDialogResult(mrCancel);
  p.ShowModal();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "not a catalogue");
}

TEST_F(MaterialPicker, GasCaptionFilterAndBrandByCatalogue) {
  TPlugins reg;
  AddMatPlugin(reg, ptmGas, ggtarvo, "gase", "gase");
  AddMatPlugin(reg, ptmGas, ggUser, "", "USER");
  TBaseData lage(nullptr, QStringLiteral("Lage"));
  struct Case {
    const char* node;
    const char* caption;
    bool allShown;
  } cases[] = {{"FGas", "gasForminggas", false}, {"SGas", "gasShieldgas", false}, {"TGas", "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    TBaseData* gas = Node(&lage, c.node, {"Group", "Descr", "Marke", "Manuf", "GasKind"});
    gas->ValueNoL(QStringLiteral("Descr"))->SetValue(QStringLiteral("I1"));
    gas->ValueNoL(QStringLiteral("Marke"))->SetValue(QStringLiteral("Brand"));
    gas->ValueNoL(QStringLiteral("Group"))->SetValue(QStringLiteral("old group"));
    TffPluginDlg_Gas p;
    p.SetRegistry(&reg);
    p.SetEditNode(gas);
    p.SetWeldProcess(QStringLiteral("141"));
    p.Init(pfStandAlone);
    if (*c.caption) {
      EXPECT_EQ(p.windowTitle(), Lingua().Text(QStringLiteral("DlgWPSMat"), QString::fromLatin1(c.caption)));
    }
    EXPECT_EQ(p.cbNorm->currentText(), "I1");
    EXPECT_EQ(p.eMarke->text(), "");  // without a maker the brand is not shown
    auto* built = dynamic_cast<TffPlugin_Gas_Tree*>(p.PageDatas[0].Tree);
    ASSERT_NE(built, nullptr);
    // the built-in catalogue opens with its first filter, the process filter
    EXPECT_EQ(built->FFilterInfo->Value, "ffWeldMethod");
    int shown = 0, all = 0;
    for (PVirtualNode n = built->Tree->GetFirstChild(built->Tree->RootNode()); n; n = built->Tree->GetNextSibling(n)) {
      ++all;
      if (!built->Tree->IsVisible(n)) continue;
      ++shown;
      const QString procs = built->NodeData(n)->FTreeParams.Text(QString::fromLatin1(*c.node == 'F' ? "F_PROC" : "S_PROC"));
      if (!c.allShown) {
        EXPECT_TRUE(procs.contains(u"141"));
      }
    }
    EXPECT_GT(shown, 0);
    if (c.allShown) {
      EXPECT_EQ(shown, all);
    } else {
      EXPECT_LT(shown, all);
    }
    // a built-in gas: no brand, no maker; a user's gas brings them
    built->Tree->SetFocusedNode(built->Tree->GetFirstVisible());
    EXPECT_EQ(p.eMarke->text(), "");
    EXPECT_EQ(p.eManuf->text(), "");
    TPluginDataGas mine;
    mine.FTreeParams.Add(QStringLiteral("NAME"), QStringLiteral("Mix 18"));
    mine.FTreeParams.Add(QStringLiteral("MANUF"), QStringLiteral("Gasworks"));
    mine.FTreeParams.Add(QStringLiteral("DESCISO14175"), QStringLiteral("M21"));
    p.TreeData2GUI(p.PageDatas.GetUserTree(), &mine);
    EXPECT_EQ(p.eMarke->text(), "Mix 18");
    EXPECT_EQ(p.eManuf->text(), "Gasworks");
    Dlg->QueueDialog([&p](QObject*) {
      p.btnOK->click();
      return mrOk;
    });
    p.ShowModal();
    EXPECT_EQ(ValOf(gas, "Descr"), "M21");
    EXPECT_EQ(ValOf(gas, "Marke"), "Mix 18");
    EXPECT_EQ(ValOf(gas, "Manuf"), "Gasworks");
    EXPECT_EQ(ValOf(gas, "Group"), "");  // the gas is emptied first
  }
  // Cancel after no change writes nothing
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("myGas.wat4"))));
}

TEST_F(MaterialPicker, OptionsPageEditorsReloadSaveAndStoreGasPercentagesWithAPoint) {
  morvtest::LocaleGuard de(QStringLiteral("de_DE"));
  TPlugins reg;
  AddMatPlugin(reg, ptmGas, ggtarvo, "gase", "gase");
  AddMatPlugin(reg, ptmGas, ggUser, "", "USER");
  TffPluginDlg_Gas p;
  p.setObjectName(QStringLiteral("ffPluginDlg_OwnGas"));
  p.FOptionsPageInstance = true;
  p.SetRegistry(&reg);
  TqorEvent e61(61), e51(51);
  p.DoEventFIFO(e61);
  p.DoEventFIFO(e61);  // a second event 61 adds no tab
  ASSERT_EQ(p.PageDatas.Count(), 1);
  EXPECT_EQ(p.PC->count(), 1);
  EXPECT_FALSE(p.pnlOben->isVisibleTo(&p));
  EXPECT_FALSE(p.myCtrlPanel1->isVisibleTo(&p));
  TffPluginTreeBase* own = p.PageDatas.GetUserTree();
  ASSERT_NE(own, nullptr);
  own->DoNew();
  own->Tree->EndEditNode();
  TPluginDataBase* rec = own->FocusedData();
  ASSERT_NE(rec, nullptr);
  rec->PN(QStringLiteral("NAME")).S = QStringLiteral("Mix 2,5");
  rec->PN(QStringLiteral("KCO2")).S = QStringLiteral("2,5");
  own->FModified = true;
  p.DoEventFIFO(e51);
  QFile f(Dir.filePath(QStringLiteral("myGas.wat4")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("<KCO2 Typ=\"Gasfloat\">2.5</KCO2>")) << text.constData();
  EXPECT_TRUE(text.contains("Mix 2,5"));
  // shown again from the file: the user's separator
  p.DoEventFIFO(e61);
  own = p.PageDatas.GetUserTree();
  ASSERT_EQ(own->Tree->RootNodeCount(), 1u);
  EXPECT_EQ(own->NodeData(own->Tree->GetFirst())->FTreeParams.Text(QStringLiteral("KCO2")), "2,5");
}

TEST_F(MaterialPicker, TungstenDesignationAndNoUsersCatalogue) {
  TPlugins reg;
  AddMatPlugin(reg, ptmTungsten, ggtarvo, "tarvo_we", "WE");
  TBaseData pass(nullptr, QStringLiteral("Lage"));
  TBaseData* wolf = Node(&pass, "Tungsten", {"Typ", "Manuf", "Marke"});
  wolf->ValueNoL(QStringLiteral("Typ"))->SetValue(QStringLiteral("WC20"));
  TffPluginDlg_WE p;
  p.SetRegistry(&reg);
  p.SetWolf(wolf);
  EXPECT_FALSE(p.isASME);
  p.Init(pfStandAlone);
  EXPECT_EQ(p.cbNorm->currentText(), "WC20");
  EXPECT_EQ(p.windowTitle(), Lingua().Text(QStringLiteral("Matrix"), QStringLiteral("N20")));
  TffPluginTreeBase* t = p.PageDatas[0].Tree;
  PVirtualNode row = RowOf(t, "ISO", "WT20");
  ASSERT_NE(row, nullptr);
  t->Tree->SetFocusedNode(row);
  EXPECT_EQ(p.cbNorm->currentText(), "WT20");
  p.NormEditor->isASME = true;  // an ASME document lists the AWS designation first
  p.TreeData2GUI(t, t->NodeData(row));
  EXPECT_EQ(p.cbNorm->currentText(), "EWTh-2");
  p.eMarke->setText(QStringLiteral("Brand"));
  p.GUI2Data();
  EXPECT_EQ(ValOf(wolf, "Typ"), "EWTh-2");
  EXPECT_EQ(ValOf(wolf, "Marke"), "Brand");
  EXPECT_EQ(p.PageDatas.GetUserTree(), nullptr);
}
