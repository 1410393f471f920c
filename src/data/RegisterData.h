#pragma once
// Start-up wiring of the data library: the "Value" class and the item lists
// in the class factory, and the data library's own answers to its hooks
// (class factory and value loader for the lists, the unit conversion for
// value texts; see data/Hooks.h), and pugixml's memory functions (the arena
// big files are parsed in, data/io/ParseMemory.h).

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerData();

}  // namespace morv
