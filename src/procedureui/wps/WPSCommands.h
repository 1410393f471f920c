#pragma once
// Every command of the WPS page and the WPS window in one list, one line
// each. The actions of TDMWPS ("DMWPS", filed in the program's action pool
// under the names in brackets) run them; opening, saving, closing and
// printing go through the document service (views/documents), so that the
// page, the window and the keys all do the same thing.

namespace morv {

class TBaseData;
class TDMWPS;

namespace wpscommands {

// "acWPSNew": a new WPS from the new-WPS dialog, saved at once, opened in a tab.
TBaseData* New(TDMWPS& AModule);
// "acWPSCopy": a copy of the focused row's WPS under a new number, saved and opened.
TBaseData* Copy(TDMWPS& AModule);
// "acWPSSaveAs": the WPS at hand under a new number; the old file stays.
TBaseData* SaveAs(TDMWPS& AModule);
// "acWPSOpen": the focused row's WPS in its tab (the service reads it).
void Open(TDMWPS& AModule);
// "acWPSDelete": the focused row's file, row and tab, after asking.
bool Delete(TDMWPS& AModule);
// "acWPSSave": the WPS of the window the user is in; the service says why when nothing is written.
bool Save(TDMWPS& AModule);
// "acWPSPrint": the printout of the WPS at hand (or of the focused row), made of a copy.
bool Print(TDMWPS& AModule);
// "acWPSPrintList": the rows the WPS list shows, with the columns the user chooses.
bool PrintList(TDMWPS& AModule);
// "acWPSLageNew": a new pass where the user chooses.
TBaseData* PassNew(TDMWPS& AModule);
// "acWPSLageCopy": a copy of the focused pass where the user chooses.
TBaseData* PassCopy(TDMWPS& AModule);
// "acWPSLageDelete": the focused pass, after asking (the only pass stays).
bool PassDelete(TDMWPS& AModule);

}  // namespace wpscommands

}  // namespace morv
