#pragma once
// The data pages of a WPS window in the environment's registry, made by name
// when a window asks for them: the part trees "N_ENV_WPS_ffTreeDataA", "…B",
// "…E" and the weld data record's "ffWDRPWHTTree" and "ffWDRSoakingTree"
// (TffColDataTree), the pass table "N_ENV_WPS_ffTreeDataC" (TWPSLageTree)
// and the sketch page "ffPicture" (TffPicture). These are the real pages:
// they take the place of any page filed earlier under the same name. The
// pass table's field describer is made here too.

namespace morv {

void registerWPSDataPages();

}  // namespace morv
