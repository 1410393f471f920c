#pragma once
// Every event number of the program, each with one name. The event bus
// (framework/EventBus.h) carries them between libraries that don't know
// each other: a sender and its listeners agree on a number, so two names
// for one number, or one number defined in two places, let a listener miss
// or mistake an event. Every library that sends or hears an event includes
// this header; none defines a number of its own. (The data modules' base in
// src/data, below this library, hears event 1 by its number.)

namespace morv {

// ------------------------------------------------------------ program-wide
// Every form takes the new language (no data).
inline constexpr int EV_LANGUAGE_CHANGED = 1;
// The current navigation item changed (no data).
inline constexpr int EV_OUTLOOK_ITEM_CHANGED = 2;
// The welder register is loaded (the alarm overlay can follow it).
inline constexpr int EV_WELDERS_LOADED = 5;
// The view state of the welder page, of the WPQR page changed (the new state
// is read from the environment's view states).
inline constexpr int EV_WELDER_VIEW_STATE_CHANGED = 25;
inline constexpr int EV_WPQR_VIEW_STATE_CHANGED = 26;
// The options changed (currency, unit system, ...): the pages follow; the
// options are to be saved; the options page was shown.
inline constexpr int EV_SETTINGS_CHANGED = 50;
inline constexpr int EV_SAVE_OPTIONS = 51;
inline constexpr int EV_OPTIONS_SHOWN = 61;
// The main window is closing: forms write what they keep.
inline constexpr int EV_MAIN_WINDOW_CLOSING = 52;
// Every open editor commits the edit in progress to its document: sent
// before a save, a print, a new document and a close question.
inline constexpr int EV_COMMIT_EDITS = 60;
// A matrix tree got the focus (object: the tree).
inline constexpr int EV_MATRIX_TREE_FOCUSED = 62;
// A document is read again from its file (object: the document, whose
// changes were given up): the page that shows it closes its window and
// opens its list row again (views/documents/DocumentService.h).
inline constexpr int EV_DOCUMENT_RELOAD = 63;
// Every start-up object exists: windows fetch their commands again.
inline constexpr int EV_MAIN_ENVIRONMENT_READY = 90;

// ------------------------------------------------------------ WPS and WPQR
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

// ------------------------------------------------------------ PQR register
// The object of 11, 12 and 14 is the PQR, of 15 and 16 the scope.
inline constexpr int EV_PQR_FOCUSED = 10;        // the focused row's PQR changed
inline constexpr int EV_PQR_OPEN = 11;           // open the PQR's window (or bring its tab forward)
inline constexpr int EV_PQR_DELETED = 12;        // the PQR is being deleted: its window goes
inline constexpr int EV_PQR_FOCUSED_AGAIN = 13;  // as 10
inline constexpr int EV_PQR_WINDOW_CLOSED = 14;  // the PQR window's own close command
inline constexpr int EV_PQR_SCOPE_ADDED = 15;    // a row for the scope, focused
inline constexpr int EV_PQR_SCOPE_REMOVED = 16;  // the scope's row goes

}  // namespace morv
