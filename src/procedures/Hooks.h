#pragma once
// Every hook the procedures library offers, in one place.
//
// The WPQR commands live in this domain library, but three things they need
// belong to the screens: the program-wide command pool, the norm the WPQR
// page shows, and the dialog that chooses the columns of the WPQR list
// printout. The application shell answers them from registerShell();
// nothing else sets them, except tests; the test main puts every hook back
// after each test. docs/ARCHITECTURE.md keeps the table of hooks.

#include <QString>
#include <functional>

namespace morv {

class IActionPool;
class TMatrixItem;
class TqorEnvironment;

struct TProceduresHooks {
  // The program-wide command pool. Empty (or none): the commands are filed
  // only in the environment's pool.
  std::function<IActionPool*()> ProgramActionPool;
  // The norm letter the WPQR page of AEnvironment shows ("E", "A", "W").
  // Empty: "E".
  std::function<QString(TqorEnvironment* AEnvironment)> WPQRViewNorm;
  // Runs the list print configuration dialog of the WPQR list for the
  // list's catalogue entry; false when the user cancelled. Empty: the
  // printout goes ahead with the active configuration.
  std::function<bool(const TMatrixItem* AListItem)> WPQRListPrintConfig;
};

// The hooks of the procedures library.
TProceduresHooks& ProceduresHooks();
// Puts every hook back to empty.
void ResetProceduresHooks();

}  // namespace morv
