#pragma once
// Start-up wiring of the cost calculation: its data classes in the class
// factory, filed by name.

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerCost();

}  // namespace morv
