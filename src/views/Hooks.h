#pragma once
// Every hook the view library offers, in one place.
//
// The options (views/AppData.h) hold parts that belong to the welder
// library, which this one does not link: the column sets of the welder tree
// and the nine alarm-day limits. The welder library reads and writes them
// through these hooks, on the root of the settings tree, at their places in
// the order of the options. The view states belong to the program's
// environment, which the shell makes. Nothing else sets them, except tests; the test
// main puts every hook back after each test. docs/ARCHITECTURE.md keeps the
// table of hooks, who offers them and who answers them.

#include <functional>

namespace morv {

class TGUIViewStates;
class TqorEnvironment;
class TXSettingsBase;

struct TViewsHooks {
  // ------------------------------------------------ answered by the welder screens
  // Reads the welder tree's column widths and the alarm-day limits
  // ("WelderWin", "Options" > "WQOptions" > "Alarm"). Empty: they stay as
  // the welder library starts them.
  std::function<void(TXSettingsBase& ARoot)> WelderSettingsRead;
  // Writes them back. Empty: the settings keep what they hold.
  std::function<void(TXSettingsBase& ARoot)> WelderSettingsWrite;

  // ------------------------------------------------ answered by the shell (registerShell)
  // The view states (views/ViewStates.h) of the environment AEnv, which the
  // program's environment owns. Empty or none: the pages' start values
  // ("E").
  std::function<TGUIViewStates*(TqorEnvironment* AEnv)> ViewStates;
};

// The hooks of the view library.
TViewsHooks& ViewsHooks();
// Puts every hook back to empty.
void ResetViewsHooks();

}  // namespace morv
