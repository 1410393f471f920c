#include "procedureui/wps/WPSCommands.h"

#include "procedureui/wps/DMWPS.h"

namespace morv::wpscommands {

TBaseData* New(TDMWPS& AModule) { return AModule.NewWPS(nwNew); }
TBaseData* Copy(TDMWPS& AModule) { return AModule.NewWPS(nwCopy); }
TBaseData* SaveAs(TDMWPS& AModule) { return AModule.NewWPS(nwSaveAs); }
void Open(TDMWPS& AModule) { AModule.OpenWPS(); }
bool Delete(TDMWPS& AModule) { return AModule.DeleteWPS(); }
bool Save(TDMWPS& AModule) { return AModule.SaveWPS(); }
bool Print(TDMWPS& AModule) { return AModule.PrintWPS(); }
bool PrintList(TDMWPS& AModule) { return AModule.PrintWPSList(); }
TBaseData* PassNew(TDMWPS& AModule) { return AModule.LageNew(nlNew); }
TBaseData* PassCopy(TDMWPS& AModule) { return AModule.LageNew(nlCopy); }
bool PassDelete(TDMWPS& AModule) { return AModule.DeleteLage(); }

}  // namespace morv::wpscommands
