#pragma once
// Files the WPS screens in the environment registry: the commands "DMWPS",
// the module page
// "ffWPSMain", its list page "ffWPSTable" and the list tree
// "ffWPSTableTree". Start-up calls it after registerProcedures(); the main
// window finds the module page by name for its navigation item.

namespace morv {

void registerProcedureUI();

}  // namespace morv
