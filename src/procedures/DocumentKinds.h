#pragma once
// The two document kinds of the procedures library, the WPS and the WPQR
// (data/io/DocumentKind.h): how each is read from its file, what it writes
// into its list row, and why it may not be changed. The folder scans, the
// document saves and the document service reach the documents of this
// library only through them.

namespace morv {

// Files the kinds "WPS" and "WPQR"; the library's register function calls it.
void registerProcedureDocumentKinds();

}  // namespace morv
