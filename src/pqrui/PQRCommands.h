#pragma once
// The commands of the PQR register, in one place: open, save, the close
// question, new / copy / delete PQR and new / copy / delete scope. Each one
// takes the register and works through the document service
// (views/documents), so a test runs it without building the page; the
// page, its tree and the commands' module DMPQR call these.
//
// The register is a document of one file (SC_PQR_FILE) that the service
// owns: no page holds or frees it. A read-only register (read in part, or
// from a newer version) is changed by none of these commands.

#include <QString>

namespace morv {

class TAllPQRData;
class TPQRData;
class TPQRScope;
class TqorEnvironment;

namespace pqrcmd {

// The register open in the program; none before the page has read it.
TAllPQRData* OpenRegister();
// Reads the register from its file (the one open already comes back);
// messages through AEnv.
TAllPQRData* Open(TqorEnvironment* AEnv);
// Writes the register into its file; false (the reason shown) when nothing
// was written.
bool Save(TAllPQRData* ARegister, TqorEnvironment* AEnv);
// The close question for a changed, writable register: AText with Yes / No
// / Cancel; true when it may go.
bool CanClose(TAllPQRData* ARegister, const QString& AText, TqorEnvironment* AEnv);
// Lets go of the register (the service frees it).
void Close(TAllPQRData* ARegister);

// A new PQR numbered ANumber with its first two scopes, appended; none for a
// read-only register.
TPQRData* NewPQR(TAllPQRData* ARegister, const QString& ANumber);
// A copy of ASource numbered ANumber, appended; none as above.
TPQRData* CopyPQR(TAllPQRData* ARegister, const TPQRData* ASource, const QString& ANumber);
// Takes APQR out of the register; false when it can't.
bool DeletePQR(TAllPQRData* ARegister, TPQRData* APQR);

// On the register's focused PQR: a new scope, a copy of the focused range
// scope, both appended and focused; the focused scope deleted while more
// than two remain.
TPQRScope* ScopeNew(TAllPQRData* ARegister);
TPQRScope* ScopeCopy(TAllPQRData* ARegister);
bool ScopeDelete(TAllPQRData* ARegister);

}  // namespace pqrcmd

}  // namespace morv
