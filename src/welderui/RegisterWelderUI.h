#pragma once
// Start-up wiring of the welder screens: the welder commands' data module
// "DMWelders", the welder page "ffWelderMain" and its tree "ffWelderTree"
// in the environment registry.

namespace morv {

// Files this library's classes in the registries by name. Start-up calls it
// once, after the libraries below this one.
void registerWelderUI();

}  // namespace morv
