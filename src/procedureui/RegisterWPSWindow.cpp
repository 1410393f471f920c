#include "procedureui/RegisterWPSWindow.h"

#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "framework/Environment.h"
#include "procedureui/WPSHeader.h"
#include "procedureui/WPSOneMain.h"
#include "procedureui/WPSOneOnly.h"
#include "views/matrix/MatrixTreeColData.h"

namespace morv {

namespace {

template <class T>
void AddOnDemand(TqorEnvObjects& AObjects, const char* AName) {
  const QString name = QString::fromLatin1(AName);
  // made by name when a WPS opens, never at start
  if (!AObjects.Contains(name)) AObjects.Add(name, EnvClass<T>(), -1);
}

// The stand-in of the WPS data trees: the column-data matrix tree, whose
// own fields of a part show and edit where their catalogue entry states no
// visibility or enabling rule of its own (the head and general entries state
// none) and belongs to the document's norm. Goes with registerWPSTreeStandIns().
class TWPSStandInTree : public TffMatrixTreeColData {
 public:
  using TffMatrixTreeColData::TffMatrixTreeColData;
  void CalcGUIState() override {
    TffMatrixTreeColData::CalcGUIState();
    const int cols = Tree->Header()->Count();
    for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
      for (int c = 1; c < cols; ++c) {
        TMatrixItem* item = GetMatrixItem(n, c);
        TBaseData* cell = GetCellData(n, c);
        if (!item || !cell || !item->SRef(QStringLiteral("Enable")).isEmpty()) continue;
        if (cell->ParentData() != GetColData(c)) continue;  // the parts' own fields only
        const QString& norms = item->SRef(QStringLiteral("WorldNorm"));
        const QString norm = cell->GetWorldNorm();
        if (!norms.isEmpty() && !norm.isEmpty() && !norms.contains(norm)) continue;
        const TBaseData* parent = cell->ParentData();
        if (parent && parent->GUIStates().isCalced() && !parent->GUIStates().GetEnable()) continue;
        TGUIStatus& st = cell->GUIStates();
        st.IncludeState(TGUIState::gsEnable);
        if (item->SRef(QStringLiteral("TreeVisible")).isEmpty()) st.IncludeState(TGUIState::gsVisible);
      }
  }
};

}  // namespace

void registerWPSWindow() {
  TqorEnvObjects& objects = EnvObjects();
  AddOnDemand<TffWPSOneMain>(objects, "ffWPSOneMain");
  AddOnDemand<TffWPSOneOnly>(objects, "ffWPSOneOnly");
  AddOnDemand<TffWPSOneOnly>(objects, "ffWPQR_WPS");
  AddOnDemand<TffWPSHeader>(objects, "N_ENV_WPS_ffHeader");
  AddOnDemand<TffWPSSecondPage>(objects, kWPSAdditionalPage);
  AddOnDemand<TffNoticeWPS>(objects, kWPSNotice);
}

void registerWPSTreeStandIns() {
  TqorEnvObjects& objects = EnvObjects();
  for (const char* name : {kWPSTreeDataA, kWPSTreeDataB, kWPSTreeDataC, kWPSTreeDataE})
    AddOnDemand<TWPSStandInTree>(objects, name);
}

}  // namespace morv
