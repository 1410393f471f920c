#include "procedureui/wpqrprint/WPQRPrintTests.h"

namespace morv {

void TMorvWPRPrinterWPQRTests::Print() {}

}  // namespace morv
