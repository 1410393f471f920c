#pragma once
// Start-up wiring of the framework: its own environment classes and
// services, filed by name before any other library's.

namespace morv {

// Files the framework's own environment classes and services by name.
void registerFramework();

}  // namespace morv
