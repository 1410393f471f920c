#pragma once
// Start-up of the catalogue library: its register function and the filling of the catalogue
// registry.

namespace morv {

// Files this library's classes and hooks in the registries by name. Start-up calls it once,
// after the libraries below this one.
void registerCatalogues();

// Fills the catalogue registry (descriptors only, no catalogue data); start-up calls it once
// after the language data is loaded. Errors never stop start-up: a descriptor that can't be read
// is skipped and listed in PluginManager().LoadErrors().
void LoadCatalogueRegistry();

}  // namespace morv
