#pragma once
// The welder register as a kind of document (data/io/DocumentKind.h), so
// that the document service saves and closes it by the same rules as every
// other document: a register that failed to load, comes from a newer
// version or is opened read-only by the options is never saved over its
// file, and the service says why. The register is no list row's document:
// there is one, the data pool's, read by the IO centre; the kind answers no
// row and names the register's own file.

#include <QString>

namespace morv {

class TAllQualiData;

// Why the register can't be saved (newer file, failed load, read-only
// option, file not writable), as the strip above the welder tree and the
// document service say it; empty when it can be saved.
QString WelderRegisterReadOnlyReason(const TAllQualiData* ARegister);

// Files the kind "WelderRegister" (part of registerWelders()).
void registerWelderDocumentKind();

}  // namespace morv
