// The picker base, the designation box and the picker dispatcher.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "CatalogueTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "catalogues/PluginCaller.h"
#include "catalogues/PluginMain.h"
#include "catalogues/PluginManager.h"
#include "controls/tree/VTree.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/EventBus.h"

using namespace morv;

namespace {

std::unique_ptr<TPluginDataBase> Record(TPluginTypeMat AKind,
                                        std::initializer_list<std::pair<const char*, const char*>> AValues) {
  std::unique_ptr<TPluginDataBase> r = DataClassFor(AKind)();
  for (const auto& [n, v] : AValues) r->FTreeParams.Add(QString::fromLatin1(n), QString::fromUtf8(v));
  return r;
}

TPlugin& AddPlugin(TPlugins& AReg, TPluginTypeMat AKind, TPluginTypeOwner AOwner, const char* ARes,
                   const char* AName) {
  auto p = std::make_unique<TPlugin>();
  p->TypeMat = AKind;
  p->TypeOwner = AOwner;
  p->ResName = QString::fromLatin1(ARes);
  p->Name = QString::fromLatin1(AName);
  p->ID = p->Name;
  p->SetData(QStringLiteral("dummy"));
  return AReg.Add(std::move(p));
}

// A picker of the base on one kind; it saves the user's records when they changed.
class TTestPicker : public TffPluginMainBase {
 public:
  explicit TTestPicker(TPluginTypeMat AKind) {
    PluginTypeMat = AKind;
    DataClass = DataClassFor(AKind);
    if (AKind == ptmGW) TreeClass = [](QWidget* P) { return new TffPlugin_GW_Tree(P); };
    if (AKind == ptmGas) TreeClass = [](QWidget* P) { return new TffPlugin_Gas_Tree(P); };
  }
  void GUI2Data() override { ++GUI2DataCalls; }
  void SaveUserData() override {
    ++SaveCalls;
    TffPluginTreeBase* t = PageDatas.GetUserTree();
    if (!t || !t->FModified || PluginTypeMat != ptmGW) return;
    DMmyGWLoader().SaveGW(t->RowRecords());
    t->FModified = false;
  }
  using TffPluginMainBase::LoadPluginLogo;
  void PlugInDataChanged(TPlugin* APlugin) override { Changed << APlugin; }
  void TreeData2GUI(TffPluginTreeBase*, TPluginDataBase* AData) override { Picked = AData; }
  QList<TPlugin*> Changed;
  TPluginDataBase* Picked = nullptr;
  int GUI2DataCalls = 0;
  int SaveCalls = 0;
};

}  // namespace

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    cattest::EnsureLanguage();
    ASSERT_TRUE(Dir.isValid());
    DMmyGWLoader().SetDataPath(Dir.path());
  }
  void TearDown() override { DMmyGWLoader().SetDataPath(QString()); }
  QTemporaryDir Dir;
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
};

TEST_F(Picker, DesignationsByRecordClassAndMode) {
  struct Case {
    TPluginTypeMat kind;
    std::initializer_list<std::pair<const char*, const char*>> values;
    bool asme;
    QStringList list;
  } cases[] = {
      {ptmGW,
       {{"Specification", "SA-516"}, {"Grade", ""}, {"NORM1_TEXT", "P265GH"}},
       true,
       {"SA-516", "P265GH"}},
      {ptmGW, {{"Specification", "SA-516"}, {"Grade", "70"}}, false, {"SA-516 70"}},
      // an ISO document proposes the EN name of a material that has both
      {ptmGW, {{"Specification", "SA-516"}, {"Grade", "70"}, {"NORM1_TEXT", "P355NH"}}, false, {"P355NH", "SA-516 70"}},
      {ptmGW, {{"Specification", "SA-516"}, {"Grade", "70"}, {"NORM1_TEXT", "P355NH"}}, true, {"SA-516 70", "P355NH"}},
      {ptmGW, {{"Grade", "70"}, {"AM_TEXT", "A"}}, false, {"70", "A"}},
      {ptmGas, {{"DESCAWS", "SG-AC-18"}, {"DESCISO14175", "M21"}}, true, {"SG-AC-18", "M21"}},
      {ptmGas, {{"DESCAWS", "SG-AC-18"}, {"DESCISO14175", "M21"}}, false, {"M21", "SG-AC-18"}},
      {ptmTungsten, {{"AWS", "EWTh-2"}, {"ISO", "WT20"}}, true, {"EWTh-2", "WT20"}},
      {ptmTungsten, {{"ISO", "WT20"}}, true, {"WT20"}},
      {ptmSZW,
       {{"SFA", "5.18"},
        {"AWS", "ER70S-6"},
        {"NORM1", "EN ISO 14341-A"},
        {"NORM1_TEXT", "G 42 4 M21 3Si1"},
        {"NORM2_TEXT", "G3Si1"}},
       true,
       {"5.18 ER70S-6", "EN ISO 14341-A - G 42 4 M21 3Si1", "G3Si1"}},
      {ptmSZW, {{"AWS", "ER70S-6"}, {"NORM1", "EN ISO 14341-A"}}, false, {"EN ISO 14341-A", "ER70S-6"}},
  };
  TNormEditHelper h;
  QComboBox box;
  for (const Case& c : cases) {
    std::unique_ptr<TPluginDataBase> r = Record(c.kind, c.values);
    h.isASME = c.asme;
    h.Exec(&box, r.get());
    QStringList got;
    for (int i = 0; i < box.count(); ++i) got << box.itemText(i);
    EXPECT_EQ(got, c.list) << c.kind;
    EXPECT_EQ(box.currentText(), c.list.value(0));
    EXPECT_EQ(TNormEditHelper::IsDropDown(&box), c.list.size() > 1) << c.kind;
  }
  h.Exec(&box, QStringLiteral("free text"));
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.currentText(), "free text");
  EXPECT_FALSE(TNormEditHelper::IsDropDown(&box));
}

TEST_F(Picker, DispatcherPathTable) {
  TBaseData root(nullptr, QStringLiteral("WPS"));
  const auto node = [](TBaseData* AParent, const char* AName) {
    return new TBaseData(AParent, QString::fromLatin1(AName));
  };
  const auto value = [](TBaseData* AParent, const char* AName) {
    auto* v = new TValueData(AParent, QString::fromLatin1(AName));
    AParent->AddToValueList(v);
    return v;
  };
  TBaseData* lage = node(&root, "Lage");
  TBaseData* sgas = node(lage, "SGas");
  TBaseData* sgasDescr = value(sgas, "Descr");
  TBaseData* agas = node(lage, "AGas");
  TBaseData* agasDescr = value(agas, "Descr");
  TBaseData* tgas = node(lage, "TGas");
  TBaseData* szw = node(lage, "SZW");
  TBaseData* szwDescr = value(szw, "Descr");
  TBaseData* gw1 = node(&root, "GW1");
  TBaseData* tungsten = node(lage, "Tungsten");
  TBaseData* scope = node(&root, "WeldQualiScope");
  TBaseData* scopeSzw = node(scope, "SZW");
  TBaseData* spec = value(scope, "wqsFillerSpec");
  TBaseData* other = value(lage, "Descr");
  struct Case {
    TBaseData* data;
    TPluginTypeMat kind;
    TBaseData* node;
  } cases[] = {
      {sgasDescr, ptmGas, sgas},
      {agasDescr, ptmGas, agas},
      {tgas, ptmGas, tgas},
      {sgas, ptmGas, sgas},
      {gw1, ptmGW, gw1},
      {szwDescr, ptmSZW, szw},
      {szw, ptmSZW, szw},
      {spec, ptmSZW, scopeSzw},
      {tungsten, ptmTungsten, tungsten},
      {other, ptmUnknown, nullptr},
      {&root, ptmUnknown, nullptr},
  };
  for (const Case& c : cases) {
    TBaseData* got = nullptr;
    EXPECT_EQ(TDMPluginCaller::PickerFor(c.data, got), c.kind) << c.data->DataNamePath().toStdString();
    EXPECT_EQ(got, c.node) << c.data->DataNamePath().toStdString();
  }

  // the dispatcher opens recording pickers
  struct TRecording : TTestPicker {
    using TTestPicker::TTestPicker;
    void SetEditNode(TBaseData* N) override { Node = N; }
    void SetisGW1(bool B) override { GW1 = B; }
    bool ToGW2() const override { return true; }
    TBaseData* Node = nullptr;
    bool GW1 = false;
  };
  QList<TPluginTypeMat> kinds;
  TRecording* last = nullptr;
  TDMPluginCaller::Pickers() = [&](TPluginTypeMat K) {
    kinds << K;
    auto p = std::make_unique<TRecording>(K);
    static TPlugins none;  // no catalogues
    p->SetRegistry(&none);
    last = p.get();
    return std::unique_ptr<TffPluginMainBase>(std::move(p));
  };
  TDMPluginCaller caller;
  TBaseData* gw2 = node(&root, "GW2");
  value(gw1, "WNR")->SetS(QStringLiteral("1.0038"));
  value(gw2, "WNR");
  Dlg->QueueDialog([&](QObject*) {
    EXPECT_EQ(last->Node, gw1);
    EXPECT_TRUE(last->GW1);
    return mrOk;
  });
  EXPECT_FALSE(caller.ExecuteTaskBool(QString(), gw1));
  EXPECT_EQ(gw2->ValueNoL(QStringLiteral("WNR"))->S(), "1.0038");  // copied to GW2 on OK
  caller.ExecuteTaskBool(QString(), sgasDescr);
  caller.ExecuteTaskBool(QString(), spec);
  caller.ExecuteTaskBool(QString(), tungsten);
  caller.ExecuteTaskBool(QString(), other);
  EXPECT_EQ(kinds, (QList<TPluginTypeMat>{ptmGW, ptmGas, ptmSZW, ptmTungsten}));
  EXPECT_EQ(Dlg->Dialogs.size(), 4);
  TDMPluginCaller::Pickers() = nullptr;
}

TEST_F(Picker, UnreadableCatalogueIsLeftOut) {
  TPlugins reg;
  AddPlugin(reg, ptmGas, ggtarvo, "gase", "Built-in");
  AddPlugin(reg, ptmGas, ggtarvo, "no_such_catalogue", "Broken");
  AddPlugin(reg, ptmGas, ggUser, "", "Own");
  TTestPicker p(ptmGas);
  p.SetRegistry(&reg);
  p.Init(pfStandAlone);
  EXPECT_EQ(p.PageDatas.Count(), 2);
  EXPECT_EQ(p.PC->count(), 2);
  EXPECT_EQ(p.FailedCatalogues(), QStringList{"Broken"});
  ASSERT_EQ(Dlg->Boxes.size(), 1);
  EXPECT_TRUE(Dlg->Boxes[0].Text.contains("Broken"));
  EXPECT_GT(p.PageDatas[0].Tree->Tree->RootNodeCount(), 0);
  EXPECT_NE(p.PageDatas.GetUserTree(), nullptr);
  EXPECT_TRUE(p.PageDatas.GetUserTree()->FEdit_CanEdit);
  EXPECT_FALSE(p.PageDatas[0].Tree->FEdit_CanEdit);
  // changing the tab names the new tab's catalogue; a focused row reaches TreeData2GUI
  p.Changed.clear();
  p.PC->setCurrentIndex(1);
  EXPECT_EQ(p.Changed, QList<TPlugin*>{&reg[2]});
  TffPluginTreeBase* builtIn = p.PageDatas[0].Tree;
  builtIn->Tree->SetFocusedNode(builtIn->Tree->GetFirstVisible());
  EXPECT_EQ(p.Picked, builtIn->FocusedData());
  EXPECT_NE(p.Picked, nullptr);
}

TEST_F(Picker, OptionsPageEventsAndDialogKeys) {
  TPlugins reg;
  AddPlugin(reg, ptmGW, ggtarvo, "gw", "EN");
  AddPlugin(reg, ptmGW, ggUser, "", "Own");
  TTestPicker p(ptmGW);
  p.SetRegistry(&reg);
  p.FOptionsPageInstance = true;
  TqorEvent e61(61);
  p.DoEventFIFO(e61);
  EXPECT_EQ(p.PageDatas.Count(), 1);  // the user's catalogue only
  EXPECT_TRUE(p.myCtrlPanel1->isHidden());
  p.DoEventFIFO(e61);
  EXPECT_EQ(p.PageDatas.Count(), 1);  // a second event 61 adds no tab
  EXPECT_EQ(p.PC->count(), 1);
  EXPECT_TRUE(p.DialogKeyToTree(Qt::Key_Tab));
  EXPECT_FALSE(p.DialogKeyToTree(Qt::Key_Return));
  EXPECT_FALSE(p.DialogKeyToTree(Qt::Key_Escape));
  // Tab moves between the cells of the user's tree
  TffPluginTreeBase* own = p.PageDatas.GetUserTree();
  own->acNew->trigger();
  own->Tree->EndEditNode();
  own->Tree->SetFocusedColumn(0);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(own->Tree, &tab);
  EXPECT_EQ(own->Tree->FocusedColumn(), 1);
  const int saves = p.SaveCalls;
  TqorEvent e51(51);
  p.DoEventFIFO(e51);
  EXPECT_EQ(p.SaveCalls, saves + 1);

  // a picker without a user's tab keeps every dialog key
  TPlugins reg2;
  AddPlugin(reg2, ptmTungsten, ggtarvo, "tarvo_we", "WE");
  TTestPicker we(ptmTungsten);
  we.SetRegistry(&reg2);
  we.Init(pfStandAlone);
  ASSERT_EQ(we.PageDatas.Count(), 1);
  for (int key : {int(Qt::Key_Tab), int(Qt::Key_Return), int(Qt::Key_Escape)})
    EXPECT_FALSE(we.DialogKeyToTree(key));
}

TEST_F(Picker, UsersBaseMaterialRowSurvivesReopening) {
  TPlugins reg;
  AddPlugin(reg, ptmGW, ggUser, "", "Own");
  {
    TTestPicker p(ptmGW);
    p.SetRegistry(&reg);
    p.Init(pfStandAlone);
    ASSERT_EQ(p.PageDatas.Count(), 1);
    Dlg->QueueDialog([&p](QObject* ADialog) {
      EXPECT_TRUE(qobject_cast<QDialog*>(ADialog) != nullptr);
      TffPluginTreeBase* t = p.PageDatas.GetUserTree();
      // as the user does it: the tool bar's "new" button, the number typed, OK clicked
      p.show();
      QApplication::processEvents();
      QWidget* add = t->EditToolbar->widgetForAction(t->acNew);
      EXPECT_NE(add, nullptr);
      if (add) QTest::mouseClick(add, Qt::LeftButton);
      auto* ed = t->Tree->viewport()->findChild<QLineEdit*>(QStringLiteral("WPSTreeEditor"));
      EXPECT_NE(ed, nullptr);
      if (ed) {
        ed->selectAll();
        QTest::keyClicks(ed, QStringLiteral("1.4404"));
      }
      QTest::mouseClick(p.btnOK, Qt::LeftButton);
      return mrOk;
    });
    EXPECT_EQ(p.ShowModal(), mrOk);
    EXPECT_EQ(p.GUI2DataCalls, 1);
    EXPECT_EQ(p.SaveCalls, 1);
  }
  ASSERT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("myGW.wat4"))));
  TTestPicker again(ptmGW);
  again.SetRegistry(&reg);
  again.Init(pfStandAlone);
  TffPluginTreeBase* t = again.PageDatas.GetUserTree();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->Tree->RootNodeCount(), 1);
  EXPECT_EQ(t->ColToText(0, t->NodeData(t->Tree->GetFirst())), "1.4404");
  // Cancel: no GUI2Data, the user's catalogue is still saved
  Dlg->QueueDialogResult(mrCancel);
  again.ShowModal();
  EXPECT_EQ(again.GUI2DataCalls, 0);
  EXPECT_EQ(again.SaveCalls, 1);
}

TEST_F(Picker, DoubleClickClosesWithOkAndLogosAreTabImages) {
  TPlugins reg;
  AddPlugin(reg, ptmGas, ggtarvo, "gase", "Built-in");
  TTestPicker p(ptmGas);
  p.SetRegistry(&reg);
  p.Init(pfStandAlone);
  ASSERT_EQ(p.PageDatas.Count(), 1);
  Dlg->QueueDialog([&p](QObject*) {
    TffPluginTreeBase* t = p.PageDatas[0].Tree;
    t->Tree->SetFocusedNode(t->Tree->GetFirst());
    t->TreeDblClick();
    return p.ModalResult();
  });
  EXPECT_EQ(p.ShowModal(), mrOk);
  EXPECT_EQ(p.GUI2DataCalls, 1);

  QImage logo(120, 40, QImage::Format_ARGB32);
  logo.fill(Qt::red);
  EXPECT_EQ(p.LoadPluginLogo(logo), 0);
  EXPECT_EQ(p.ILPluginLogos[0].size(), QSize(81, 24));  // drawn unscaled, cut to the tab image
  EXPECT_EQ(p.ILPluginLogos[0].toImage().pixelColor(80, 23), QColor(Qt::red));
  EXPECT_EQ(p.LoadPluginLogo(QImage()), -1);
}
