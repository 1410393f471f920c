#pragma once
// The PQR register as a kind of document (data/io/DocumentKind.h), so that
// the document service reads it, saves it, asks the close question and
// prints it by the same rules as every other document: a register that
// could not be read whole, or comes from a newer version, is read-only and
// never written over its file; a save over a file another program changed
// asks first; the service, not the page, owns the register.
//
// The register has no list row: it is the one file "PQRs.xml" of the data
// folder (SC_PQR_FILE). A missing file is an empty register.

namespace morv {

// Files the kind "PQR"; registerPqr() calls it.
void registerPqrDocumentKind();

}  // namespace morv
