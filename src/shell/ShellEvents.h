#pragma once
// Every event number of the shell (the event bus, framework/EventBus.h,
// carries them; the shared ones are in views/Events.h).

#include "views/Events.h"

namespace morv {

// The welder register is loaded (the alarm overlay can follow it).
inline constexpr int EV_WELDERS_LOADED = 5;
// The options page: a setting changed, the options are to be saved, the
// page was shown.
inline constexpr int EV_SETTINGS_CHANGED = 50;
inline constexpr int EV_SAVE_OPTIONS = 51;
inline constexpr int EV_OPTIONS_SHOWN = 61;

}  // namespace morv
