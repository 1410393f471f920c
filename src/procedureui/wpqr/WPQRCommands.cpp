#include "procedureui/wpqr/WPQRCommands.h"

#include "procedureui/wpqr/DMActionWPQR.h"

namespace morv::wpqrcommands {

void New(TDMActionWPQR& AModule) { AModule.acWPQRNewExecute(); }
void Open(TDMActionWPQR& AModule) { AModule.acWPQROpenExecute(); }
void Delete(TDMActionWPQR& AModule) { AModule.acWPQRDeleteExecute(); }
void Copy(TDMActionWPQR& AModule) { AModule.acWPQRCopyExecute(); }
void ListPrint(TDMActionWPQR& AModule) { AModule.acWPQRListPrintExecute(); }

}  // namespace morv::wpqrcommands
