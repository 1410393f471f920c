#include "catalogues/RegisterCatalogues.h"

#include <QDebug>

#include "catalogues/PluginManager.h"

namespace morv {

void registerCatalogues() {
  // The model has nothing to register yet; the catalogue trees and pickers file their forms here.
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
