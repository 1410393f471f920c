#include "catalogues/RegisterCatalogues.h"

#include <QDebug>

#include "catalogues/PluginCaller.h"
#include "catalogues/PluginDlg_GW.h"
#include "catalogues/PluginDlg_Gas.h"
#include "catalogues/PluginDlg_SZW.h"
#include "catalogues/PluginDlg_WE.h"
#include "catalogues/PluginManager.h"
#include "framework/Environment.h"

namespace morv {

namespace {

// The editor of the user's own catalogue of one kind on the options page.
template <class T>
TqorObjClass OwnDataEditor(const char* AName) {
  return [AName] {
    auto* form = new T();
    form->setObjectName(QString::fromLatin1(AName));
    form->FOptionsPageInstance = true;
    return std::unique_ptr<TObject>(form);
  };
}

}  // namespace

std::unique_ptr<TffPluginMainBase> MakeCataloguePicker(TPluginTypeMat AKind) {
  switch (AKind) {
    case ptmGW:
      return std::make_unique<TffPluginDlg_GW>();
    case ptmSZW:
      return std::make_unique<TffPluginDlg_SZW>();
    case ptmGas:
      return std::make_unique<TffPluginDlg_Gas>();
    case ptmTungsten:
      return std::make_unique<TffPluginDlg_WE>();
    default:
      return nullptr;
  }
}

void registerCatalogues() {
  // the matrix trees open the pickers through this module
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("ffPluginCaller")))
    objects.Add(QStringLiteral("ffPluginCaller"), EnvClass<TDMPluginCaller>(), true);
  if (!TDMPluginCaller::Pickers()) TDMPluginCaller::Pickers() = &MakeCataloguePicker;
  // the options page hosts the editors of the user's own catalogues (made before the page)
  if (!objects.Contains(QStringLiteral("ffPluginDlg_OwnGW")))
    objects.Add(QStringLiteral("ffPluginDlg_OwnGW"), OwnDataEditor<TffPluginDlg_GW>("ffPluginDlg_OwnGW"), 8);
  if (!objects.Contains(QStringLiteral("ffPluginDlg_OwnSZW")))
    objects.Add(QStringLiteral("ffPluginDlg_OwnSZW"), OwnDataEditor<TffPluginDlg_SZW>("ffPluginDlg_OwnSZW"), 8);
  if (!objects.Contains(QStringLiteral("ffPluginDlg_OwnGas")))
    objects.Add(QStringLiteral("ffPluginDlg_OwnGas"), OwnDataEditor<TffPluginDlg_Gas>("ffPluginDlg_OwnGas"), 8);
}

void LoadCatalogueRegistry() {
  try {
    PluginManager().LoadPlugins();
  } catch (const std::exception& e) {
    qWarning() << "Catalogue registry:" << e.what();
  }
  for (const QString& line : PluginManager().LoadErrors()) qWarning() << "Catalogue descriptor skipped:" << line;
}

}  // namespace morv
