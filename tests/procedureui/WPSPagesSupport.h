#pragma once
// What the tests of the WPS data pages share: a WPS with named passes, the
// trees made as a window makes them, rows found by their data names, and
// recording pickers standing in for the catalogue pickers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <memory>
#include <vector>

#include "catalogues/PluginCaller.h"
#include "catalogues/PluginMain.h"
#include "data/node/BaseData.h"
#include "procedures/WPSTestSupport.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSLageTree.h"

namespace wpspages {

// The page tests' fixture: the WPS catalogues loaded once per suite, a new
// WPS for every test.
class TWPSPageFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wpstest::SetUpWPSSuite(); }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }
  void SetUp() override {
    wpstest::RegisterWPSLibraries();
    m_wps = wpstest::NewWPS();
    ASSERT_NE(m_wps, nullptr);
  }
  std::unique_ptr<morv::TWPSData> m_wps;
};

// A pass of AWPS with a name and a process.
inline morv::TLageElement* NamedPass(morv::TWPSData* AWPS, const QString& AName, const QString& AProcess) {
  morv::TLageElement* pass = wpstest::AddPass(AWPS, AProcess);
  if (pass) pass->ValueD(QStringLiteral("Name"))->SetValue(AName);
  return pass;
}

// The first row whose data-name path is APath; none.
inline morv::PVirtualNode Row(const morv::TffColDataTree& ATree, const QString& APath) {
  for (morv::PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n))
    if (ATree.GetDataName(n) == APath) return n;
  return nullptr;
}

// Makes a tree show everything laid out: a tall window, every row open.
inline void ShowAll(morv::TffColDataTree& ATree, int AWidth = 1400) {
  ATree.resize(AWidth, 2600);
  ATree.show();
  for (morv::PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) ATree.Tree->SetExpanded(n, true);
  ATree.Tree->FlushChanges();
  QApplication::processEvents();
}

// One opening of a picker as the dispatcher prepared it.
struct TPickCall {
  morv::TPluginTypeMat Kind = morv::ptmUnknown;
  morv::TBaseData* Node = nullptr;
  bool isGW1 = false;
  QString Process;
  morv::TBaseData* GW1 = nullptr;
  morv::TBaseData* GW2 = nullptr;
};

// A picker that records how it was prepared and, when asked to, "chooses"
// by writing AChoice into the edited node's value AValueName.
class TRecordingPicker : public morv::TffPluginMainBase {
 public:
  TRecordingPicker(morv::TPluginTypeMat AKind, std::vector<TPickCall>* ALog, bool AToGW2)
      : FLog(ALog), FToGW2(AToGW2) {
    FCall.Kind = AKind;
  }
  void SetEditNode(morv::TBaseData* ANode) override { FCall.Node = ANode; }
  void SetWeldProcess(const QString& AProcess) override { FCall.Process = AProcess; }
  void SetisGW1(bool AValue) override { FCall.isGW1 = AValue; }
  void SetParentMaterials(morv::TBaseData* AGW1, morv::TBaseData* AGW2) override {
    FCall.GW1 = AGW1;
    FCall.GW2 = AGW2;
  }
  bool ToGW2() const override { return FToGW2; }
  void Init(morv::TPluginForm) override {
    FLog->push_back(FCall);
    if (!ChoiceValue.isEmpty() && FCall.Node)
      if (morv::TValueData* v = FCall.Node->ValueD(ChoiceValue)) v->SetValue(Choice);
    if (!Writes.empty() && FCall.Node) {
      // as the real pickers write: one update of the node, which tells no row
      FCall.Node->BeginUpdate();
      for (const auto& [name, text] : Writes)
        if (morv::TValueData* v = FCall.Node->ValueD(name)) v->SetValue(text);
      FCall.Node->EndUpdate();
    }
  }
  static inline QString ChoiceValue;
  static inline QString Choice;
  static inline std::vector<std::pair<QString, QString>> Writes;

 private:
  std::vector<TPickCall>* FLog;
  TPickCall FCall;
  bool FToGW2;
};

// Installs recording pickers for its lifetime.
class TRecordingPickers {
 public:
  explicit TRecordingPickers(bool AToGW2 = false) {
    morv::TDMPluginCaller::Pickers() = [this, AToGW2](morv::TPluginTypeMat AKind) {
      return std::unique_ptr<morv::TffPluginMainBase>(new TRecordingPicker(AKind, &Calls, AToGW2));
    };
  }
  ~TRecordingPickers() {
    morv::TDMPluginCaller::Pickers() = nullptr;
    TRecordingPicker::ChoiceValue.clear();
    TRecordingPicker::Choice.clear();
    TRecordingPicker::Writes.clear();
  }
  std::vector<TPickCall> Calls;
};

}  // namespace wpspages
