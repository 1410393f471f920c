#pragma once

namespace morv {

// The procedures library's answers to the document-file hooks of the data
// library (LoadWPS, WPSDataToWPSFile, WPQRDataToWPQRFile in data/Hooks.h):
// loading WPS documents and copying the summaries of WPS and WPQR documents
// into their list rows. The procedures library's register function calls it.
void registerProcedureDocFileHooks();

}  // namespace morv
