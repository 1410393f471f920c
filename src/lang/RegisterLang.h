#pragma once
// Start-up wiring of the language library: the language data object, the
// dialog and IO services, and its answers to the data library's hooks (weld
// process keys and groups for the field rules, the IO texts; see
// data/Hooks.h).

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerLang();
// The answer to the controls' text hook (controls/Hooks.h): the number edits'
// refusals and the rich-text editor's texts in the interface language.
// registerLang sets it; a test that shows those texts sets it alone.
void InstallControlsTexts();

}  // namespace morv
