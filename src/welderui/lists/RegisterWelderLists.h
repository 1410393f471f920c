#pragma once
// Start-up wiring of the welder page's lists: the filter tab
// "ffWelderPropsFilter", which the welder page hosts by that name, and the
// to-do dialog "ffWelderQualiToDoDlg", which its to-do button opens, and
// the windows of the list printouts (welderui/WelderForms.h).

namespace morv {

// Files the classes of this folder in the environment registry (none is
// made at start; the welder page makes them).
void registerWelderLists();

}  // namespace morv
