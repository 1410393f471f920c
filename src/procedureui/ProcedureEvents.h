#pragma once
// Every event number of the WPS and WPQR screens and commands (the event
// bus, framework/EventBus.h, carries them; the shared ones are in
// views/Events.h).

#include "views/Events.h"

namespace morv {

// Open the row's WPS in its tab, or bring the tab to the front (object: the
// list row); close the tab of a WPS (object: the document).
inline constexpr int EV_OPEN_WPS = 7;
inline constexpr int EV_CLOSE_WPS = 8;
// A WPS's number or revision changed: its tab is renamed (object: the
// document).
inline constexpr int EV_WPS_NAME_CHANGED = 210;
// Open the WPQR of a list entry (object: the entry); a WPQR is about to go:
// close its window and let go of it (object: the document).
inline constexpr int EV_WPQR_OPEN = 30;
inline constexpr int EV_WPQR_CLOSE = 31;

}  // namespace morv
