#pragma once
// Start-up wiring of the language library: the language data object, the
// dialog and IO services, and its answers to the data library's hooks (weld
// process keys and groups for the field rules, the IO texts; see
// data/Hooks.h).

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerLang();

}  // namespace morv
