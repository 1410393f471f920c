#pragma once
// The forms of the weld data record card and its workshop protocol in the
// environment's registry, made by name when the WPQR window asks for them:
// "ffWDRMain", "ffWDRPassesSettings", "ffWDRDataATree", "ffWDRDataPTree",
// "ffWDRDataSZWTree", "ffWDRDataGasTree", "ffWDRPassesTree",
// "ffWDRWeldersTree", "ffWDRPicture" and "ffPrintProtocolEmptyDlg".

namespace morv {

void registerWDRForms();

}  // namespace morv
