#pragma once
// Start-up wiring of the procedures library: the WPS and WPQR data classes
// in the class factory and its answers to the document-file hooks of the
// data library (loading WPS documents, list-row summaries; see
// data/Hooks.h), and the WPQR commands module "DMActionWPQR" in the
// environment registry.

namespace morv {

// Files this library's classes, services and hooks in the registries by name.
// Start-up calls it once, after the libraries below this one.
void registerProcedures();

// The data classes of the WPS documents and lists in the class factory (part
// of registerProcedures(); registering twice changes nothing).
void registerProcedureDataClasses();

}  // namespace morv
