/*
 * Runs the three registrations of the PQR screens, the captions coming first.
 */
#include "pqrui/RegisterPqrUI.h"

#include "pqrui/DMPQR.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/page/PQRMain.h"

namespace morv {

void registerPqrUI() {
  CreatePQRCaptions();
  registerPQRCommands();
  registerPQRPage();
}

}  // namespace morv
