#pragma once
// The events of the PQR register (the bus of framework/EventBus.h). The
// object of 11, 12 and 14 is the PQR, of 15 and 16 the scope.

namespace morv {

inline constexpr int EV_PQR_FOCUSED = 10;        // the focused row's PQR changed
inline constexpr int EV_PQR_OPEN = 11;           // open the PQR's window (or bring its tab forward)
inline constexpr int EV_PQR_DELETED = 12;        // the PQR is being deleted: its window goes
inline constexpr int EV_PQR_FOCUSED_AGAIN = 13;  // as 10
inline constexpr int EV_PQR_WINDOW_CLOSED = 14;  // the PQR window's own close command
inline constexpr int EV_PQR_SCOPE_ADDED = 15;    // a row for the scope, focused
inline constexpr int EV_PQR_SCOPE_REMOVED = 16;  // the scope's row goes

}  // namespace morv
