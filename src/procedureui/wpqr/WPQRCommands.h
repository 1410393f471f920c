#pragma once
// Every command of the WPQR list in one list, one line each. The actions of
// TDMActionWPQR ("DMActionWPQR", filed in the program's action pool under the
// names in brackets) run them; opening and reading a WPQR go through the
// document service (views/documents), as the WPS commands do.

namespace morv {

class TDMActionWPQR;

namespace wpqrcommands {

// "acWPQRNew": a new WPQR from the new-WPQR dialog (optionally taking over a WPS), saved and listed.
void New(TDMActionWPQR& AModule);
// "acWPQROpen": the focused entry's WPQR (the service reads it once and says why when it can't).
void Open(TDMActionWPQR& AModule);
// "acWPQRDelete": the focused entry's file and entry after asking; an open WPQR is closed first.
void Delete(TDMActionWPQR& AModule);
// "acWPQRCopy": a copy of the focused entry's WPQR under a new number; a damaged source is not copied.
void Copy(TDMActionWPQR& AModule);
// "acWPQRListPrint": the list printout of the visible entries.
void ListPrint(TDMActionWPQR& AModule);

}  // namespace wpqrcommands

}  // namespace morv
