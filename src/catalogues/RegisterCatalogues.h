#pragma once
// Start-up of the catalogue library: its register function and the filling of the catalogue
// registry.

#include <memory>

#include "catalogues/PluginData.h"

namespace morv {

class TffPluginMainBase;

// Files this library's classes and hooks in the registries by name: the picker dispatcher
// "ffPluginCaller" with the four pickers, and the editors of the user's own base materials,
// fillers and gases that the options page hosts ("ffPluginDlg_OwnGW", "ffPluginDlg_OwnSZW",
// "ffPluginDlg_OwnGas"). Start-up calls it once, after the libraries below this one.
void registerCatalogues();

// The picker of a kind of material (none for an unknown kind): what the dispatcher makes.
std::unique_ptr<TffPluginMainBase> MakeCataloguePicker(TPluginTypeMat AKind);

// Fills the catalogue registry (descriptors only, no catalogue data); start-up calls it once
// after the language data is loaded. Errors never stop start-up: a descriptor that can't be read
// is skipped and listed in PluginManager().LoadErrors().
void LoadCatalogueRegistry();

}  // namespace morv
