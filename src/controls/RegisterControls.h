#pragma once
// Start-up wiring of the controls library: its environment classes and
// services, filed by name (no self-registering objects, which the linker
// would drop from the static library).

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerControls();

}  // namespace morv
