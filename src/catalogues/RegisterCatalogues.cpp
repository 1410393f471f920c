#include "catalogues/RegisterCatalogues.h"

#include <QDebug>

#include "catalogues/PluginCaller.h"
#include "catalogues/PluginManager.h"
#include "framework/Environment.h"

namespace morv {

void registerCatalogues() {
  // the matrix trees open the pickers through this module
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("ffPluginCaller")))
    objects.Add(QStringLiteral("ffPluginCaller"), EnvClass<TDMPluginCaller>(), true);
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
