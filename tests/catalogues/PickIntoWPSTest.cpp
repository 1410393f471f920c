// What each picker leaves in a WPS: base materials (with the copy into "GW2"), filler, gas and
// tungsten electrode picked through the dispatcher into a new ISO and a new ASME WPS, the WPS
// saved and opened again. The material type picked with a base material lets the filler picker
// offer the fillers for it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>

#include "../procedures/WPSTestSupport.h"
#include "CatalogueTestSupport.h"
#include "PickerTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "lang/Lingua.h"
#include "catalogues/PluginCaller.h"
#include "catalogues/PluginDlg_GW.h"
#include "catalogues/PluginManager.h"
#include "catalogues/RegisterCatalogues.h"
#include "controls/tree/VTree.h"
#include "data/io/IOFileResult.h"
#include "framework/DialogService.h"
#include "lang/texts/Texte.h"

using namespace morv;
using cattest::PickRow;

namespace {

QString V(const TBaseData* ANode, const char* APath) {
  TValueData* v = ANode->ValueNoL(QString::fromLatin1(APath));
  return v ? v->GetS() : QStringLiteral("<none>");
}

bool Show(const TBaseData* ANode, const char* AName) {
  const TValueData* v = ANode->ValueNoL(QString::fromLatin1(AName));
  return v && v->FindSubInfo() && v->FindSubInfo()->GetB(QStringLiteral("Show"));
}

}  // namespace

class PickIntoWPS : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wpstest::RegisterWPSLibraries();
    cattest::EnsureLanguage();
    TMatrixLoader::ClearAllMatrices();
    LoadAllMatrices();
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    DMmyGWLoader().SetDataPath(Dir.path());
    PluginManager().SetPluginPaths({Dir.path()});
    PluginManager().LoadPlugins();
    TDMPluginCaller::Pickers() = &MakeCataloguePicker;
  }
  void TearDown() override {
    TDMPluginCaller::Pickers() = nullptr;
    DMmyGWLoader().SetDataPath(QString());
    PluginManager().SetPluginPaths({});
    PluginManager().FPlugins.Clear();
  }
  QTemporaryDir Dir;
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
  TDMPluginCaller Caller;
};

TEST_F(PickIntoWPS, EveryPickerIntoAnIsoAndAnAsmeWPSSavedAndReopened) {
  struct Norm {
    const char* ea;
    const char* tabNorm;  // the catalogue the base-material picker opens on
    bool wnrShown;        // the print boxes the norm sets
    const char* szwDescr;
    const char* tungsten;
  } norms[] = {
      {"E", "E", true, "EN ISO 2560-A - E 42 4 B 42 H5", "WT20"},
      {"A", "A", false, "SFA-5.1 E7018", "EWTh-2"},
  };
  for (const Norm& n : norms) {
    SCOPED_TRACE(n.ea);
    auto wps = wpstest::NewWPS();
    ASSERT_NE(wps, nullptr);
    wps->ValueD(QStringLiteral("EA"))->SetValue(QString::fromLatin1(n.ea));
    TLageElement* pass141 = wpstest::AddPass(wps.get(), QStringLiteral("141"));
    TLageElement* pass111 = wpstest::AddPass(wps.get(), QStringLiteral("111"));
    ASSERT_TRUE(pass141 && pass111);
    TBaseData* gw1 = wps->GetDataB()->GetGW1();
    TBaseData* gw2 = wps->GetDataB()->GetGW2();

    // base material 1, copied into base material 2
    bool boxesChecked = false;
    Dlg->QueueDialog([&](QObject* ADialog) {
      return PickRow(
          ADialog,
          [&](TPluginDataBase& r) {
            if (n.ea[0] == 'A')
              return r.FTreeParams.Text(QStringLiteral("Specification")) == u"SA-516" &&
                     r.FTreeParams.Text(QStringLiteral("Grade")) == u"Gr 55";
            return r.FTreeParams.Text(QStringLiteral("WNR")) == u"1.0038";
          },
          [&](TffPluginMainBase& p) {
            auto& gw = dynamic_cast<TffPluginDlg_GW&>(p);
            EXPECT_EQ(gw.ActivePage()->Plugin->WorldNorm, QLatin1String(n.tabNorm));
            EXPECT_EQ(gw.cbWNR->isChecked(), n.wnrShown);
            EXPECT_TRUE(gw.cbPNo->isChecked());
            EXPECT_FALSE(gw.cbGRISO->isChecked());
            EXPECT_FALSE(gw.cbAWS->isChecked());
            EXPECT_TRUE(gw.cbToGW2->isVisibleTo(&gw));
            gw.cbToGW2->setChecked(true);
            gw.cbUNSNo->setChecked(true);
            boxesChecked = true;
          });
    });
    Caller.ExecuteTaskBool(QString(), gw1);
    EXPECT_TRUE(boxesChecked);
    // every value of the base material, in both nodes
    using TValues = std::vector<std::pair<const char*, const char*>>;
    const TValues iso = {{"Descr", "EN 10025-2 - S235JR"}, {"WNR", "1.0038"}, {"GroupISO", "1.1"}, {"EN", "S235JR"},
                         {"AM", ""}, {"DIN", ""}, {"AA", ""}, {"ASMEPNo", ""}, {"ASMEGrNo", ""}, {"ASMEUNS", ""},
                         {"ASMEUNSShow", "1"}, {"AWSMatNo", ""}, {"AWSGroupNo", ""}, {"MAT_Type", "STEEL"},
                         {"ASMESpecification", ""}, {"ASMEGrade", ""}};
    const TValues asme = {{"Descr", "SA-516 Gr 55"}, {"WNR", ""}, {"GroupISO", ""}, {"EN", ""},
                          {"AM", ""}, {"DIN", ""}, {"AA", ""}, {"ASMEPNo", "1"}, {"ASMEGrNo", "1"},
                          {"ASMEUNS", "K01800"}, {"ASMEUNSShow", "1"}, {"AWSMatNo", ""}, {"AWSGroupNo", ""},
                          {"MAT_Type", "STEEL"}, {"ASMESpecification", "SA-516"}, {"ASMEGrade", "Gr 55"}};
    for (TBaseData* gw : {gw1, gw2}) {
      for (const auto& [name, text] : n.ea[0] == 'E' ? iso : asme) EXPECT_EQ(V(gw, name), QString::fromUtf8(text)) << name;
      EXPECT_EQ(Show(gw, "WNR"), n.wnrShown);
      EXPECT_TRUE(Show(gw, "ASMEPNo"));
      EXPECT_FALSE(Show(gw, "GroupISO"));
      EXPECT_FALSE(Show(gw, "AWSMatNo"));
    }
    EXPECT_EQ(V(gw2, "Descr"), V(gw1, "Descr"));

    // the filler of the 111 pass: the first proposal for base material 1
    TBaseData* szw = pass111->DataD(QStringLiteral("SZW"));
    ASSERT_NE(szw, nullptr);
    // the fillers for the material type of the base materials and the pass's process: steel ones for 111
    int offered = 0;
    Dlg->QueueDialog([&](QObject* ADialog) {
      auto* p = ADialog->findChild<TffPluginMainBase*>();
      if (!p || !p->ActivePage()) return int(mrCancel);
      TffPluginTreeBase* t = p->ActivePage()->Tree;
      const std::vector<TFilterInfo>& filters = t->FPlugInDatas->FFilter;
      for (int i = 0; i < int(filters.size()); ++i)
        if (filters[std::size_t(i)].Value == u"ffGWMatTypeWeldMethod") t->cFilterBox->setCurrentIndex(i);
      for (PVirtualNode row = t->Tree->GetFirstVisible(); row; row = t->Tree->GetNextVisible(row), ++offered) {
        EXPECT_EQ(t->NodeData(row)->FTreeParams.Text(QStringLiteral("MAT_Type")), "STEEL");
        EXPECT_TRUE(t->NodeData(row)->FTreeParams.Text(QStringLiteral("PROCESS")).contains(u"111"));
      }
      return int(mrCancel);
    });
    Caller.ExecuteTaskBool(QString(), szw);
    EXPECT_GT(offered, 0);
    Dlg->QueueDialog([&](QObject* ADialog) {
      return PickRow(
          ADialog,
          [](TPluginDataBase& r) { return r.FTreeParams.Text(QStringLiteral("NORM1_TEXT")) == u"E 42 4 B 42 H5"; },
          [&](TffPluginMainBase& p) {
            // an ASME material has no proposals in the built-in catalogue: every filler
            if (n.ea[0] == 'A') p.ActivePage()->Tree->cFilterBox->setCurrentIndex(p.ActivePage()->Tree->cFilterBox->count() - 1);
          });
    });
    Caller.ExecuteTaskBool(QString(), szw);
    const std::pair<const char*, const char*> filler[] = {
        {"Descr", n.szwDescr}, {"WNR", ""}, {"EN", "EN ISO 2560-A - E 42 4 B 42 H5"}, {"SFA", "SFA-5.1"}, {"AWS", "E7018"},
        {"FNo", "F4"}, {"ANo", "A1"}, {"FNoANo", ""}, {"Marke", ""}, {"Manuf", ""}};
    for (const auto& [name, text] : filler) EXPECT_EQ(V(szw, name), QString::fromUtf8(text)) << name;
    // the combined row shows the two numbers
    EXPECT_EQ(TMorvTexte::Text(szw->ValueNoL(QStringLiteral("FNoANo")), TMorvTextType::ttTree), "F4 / A1");

    // the shielding gas of the 141 pass: a built-in gas, no product or maker
    TBaseData* sgas = pass141->DataD(QStringLiteral("SGas"));
    ASSERT_NE(sgas, nullptr);
    sgas->ValueNoL(QStringLiteral("Marke"))->SetValue(QStringLiteral("old brand"));
    QString gasDescr;
    Dlg->QueueDialog([&](QObject* ADialog) {
      return PickRow(ADialog, [&](TPluginDataBase& r) {
        gasDescr = r.FTreeParams.Text(QString::fromLatin1(n.ea[0] == 'E' ? "DESCISO14175" : "DESCAWS"));
        return r.FTreeParams.Text(QStringLiteral("S_PROC")).contains(u"141") && !gasDescr.isEmpty();
      });
    });
    Caller.ExecuteTaskBool(QString(), sgas);
    EXPECT_EQ(V(sgas, "Descr"), gasDescr);
    EXPECT_EQ(V(sgas, "Marke"), "");
    EXPECT_EQ(V(sgas, "Manuf"), "");

    // the tungsten electrode: the designation of the norm's family first
    TBaseData* wolf = pass141->DataD(QStringLiteral("Tungsten"));
    ASSERT_NE(wolf, nullptr);
    wolf->ValueNoL(QStringLiteral("Marke"))->SetValue(QStringLiteral("old brand"));
    wolf->ValueNoL(QStringLiteral("Manuf"))->SetValue(QStringLiteral("old maker"));
    Dlg->QueueDialog([&](QObject* ADialog) {
      return PickRow(ADialog, [](TPluginDataBase& r) { return r.FTreeParams.Text(QStringLiteral("ISO")) == u"WT20"; });
    });
    Caller.ExecuteTaskBool(QString(), wolf);
    EXPECT_EQ(V(wolf, "Typ"), QLatin1String(n.tungsten));
    EXPECT_EQ(V(wolf, "Descr"), "");
    // the built-in electrodes name no product or maker
    EXPECT_EQ(V(wolf, "Marke"), "");
    EXPECT_EQ(V(wolf, "Manuf"), "");

    // saved and opened again, the values are there
    const QString file = Dir.filePath(QStringLiteral("wps_%1.xml").arg(QLatin1String(n.ea)));
    wps->SaveToXML(file);
    auto again = wpstest::NewWPS();
    ASSERT_EQ(again->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    TBaseData* l141 = again->GetDataC()->GetLagen()->ChildDatas().Items(0);
    TBaseData* l111 = again->GetDataC()->GetLagen()->ChildDatas().Items(1);
    EXPECT_EQ(V(again->GetDataB()->GetGW1(), "Descr"), V(gw1, "Descr"));
    EXPECT_EQ(V(again->GetDataB()->GetGW2(), "WNR"), V(gw2, "WNR"));
    // a print mark is kept with its value (an empty value is not stored)
    EXPECT_TRUE(Show(again->GetDataB()->GetGW1(), n.ea[0] == 'E' ? "WNR" : "ASMEPNo"));
    EXPECT_EQ(V(again->GetDataB()->GetGW2(), "MAT_Type"), "STEEL");
    EXPECT_EQ(V(again->GetDataB()->GetGW1(), "ASMEGrade"), V(gw1, "ASMEGrade"));
    EXPECT_EQ(V(l111->DataD(QStringLiteral("SZW")), "Descr"), QLatin1String(n.szwDescr));
    EXPECT_EQ(V(l111->DataD(QStringLiteral("SZW")), "ANo"), "A1");
    EXPECT_EQ(V(l141->DataD(QStringLiteral("SGas")), "Descr"), gasDescr);
    EXPECT_EQ(V(l141->DataD(QStringLiteral("Tungsten")), "Typ"), QLatin1String(n.tungsten));
  }
  EXPECT_TRUE(Dlg->Boxes.isEmpty());
}

// The filler picker opened from a pass of an ASME or AWS WPS opens on the
// proposals for its base metal: SA-106 Gr. B (P-No. 1) and ASTM A36 (D1.1
// group I) get the carbon-steel fillers (A-No. 1) of the pass's process (a
// GMAW pass the MAG wires, which the catalogue lists under 135).
TEST_F(PickIntoWPS, TheFillerPickerProposesFillersForAnASMEOrAWSBaseMetal) {
  const struct {
    const char* Norm;
    const char* Process;
    std::initializer_list<std::pair<const char*, const char*>> Metal;
  } cases[] = {{"A", "GMAW", {{"Descr", "SA-106 Gr B"}, {"ASMESpecification", "SA-106"}, {"ASMEGrade", "Gr B"},
                              {"ASMEPNo", "1"}, {"ASMEGrNo", "1"}, {"MAT_Type", "STEEL"}}},
               {"W", "SMAW", {{"Descr", "ASTM A36"}, {"AWSMatNo", "M-1"}, {"AWSGroupNo", "I"}, {"MAT_Type", "STEEL"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    auto wps = wpstest::NewWPS();
    ASSERT_NE(wps, nullptr);
    wps->ValueD(QStringLiteral("EA"))->SetValue(QString::fromLatin1(c.Norm));
    TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(c.Process));
    ASSERT_NE(pass, nullptr);
    for (const auto& [name, text] : c.Metal)
      wps->GetDataB()->GetGW1()->ValueD(QString::fromLatin1(name))->SetValue(QString::fromLatin1(text));
    QStringList shown, anos;
    Dlg->QueueDialog([&](QObject* ADialog) {
      auto* p = ADialog->findChild<TffPluginMainBase*>();
      TPageData* page = p ? p->ActivePage() : nullptr;
      if (!page) return int(mrCancel);
      for (PVirtualNode n = page->Tree->Tree->GetFirstVisible(); n; n = page->Tree->Tree->GetNextVisible(n)) {
        shown << page->Tree->NodeData(n)->FTreeParams.Text(QStringLiteral("AWS"));
        anos << page->Tree->NodeData(n)->FTreeParams.Text(QStringLiteral("ANo"));
      }
      return int(mrCancel);
    });
    Caller.ExecuteTaskBool(QString(), pass->DataD(QStringLiteral("SZW")));
    EXPECT_FALSE(shown.isEmpty());
    anos.removeDuplicates();
    EXPECT_EQ(anos, QStringList({"A1"})) << shown.join(u' ').toStdString();
  }
}
