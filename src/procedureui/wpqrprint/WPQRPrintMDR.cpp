#include "procedureui/wpqrprint/WPQRPrintMDR.h"

namespace morv {

void TMorvWPRPrinterWPQR_MDR::Print() {}

}  // namespace morv
