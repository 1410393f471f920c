#pragma once
// Every event number of the views library and of the libraries above it
// that share an event with it (the event bus, framework/EventBus.h, carries
// them). One number, one name: a library's own events live in its own
// events header (procedureui/ProcedureEvents.h, shell/ShellEvents.h).

namespace morv {

// Every form takes the new language (no data).
inline constexpr int EV_LANGUAGE_CHANGED = 1;
// The current navigation item changed (no data).
inline constexpr int EV_OUTLOOK_ITEM_CHANGED = 2;
// The view state of the welder page, of the WPQR page changed (the new state
// is read from the environment's view states).
inline constexpr int EV_WELDER_VIEW_STATE_CHANGED = 25;
inline constexpr int EV_WPQR_VIEW_STATE_CHANGED = 26;
// The main window is closing: forms write what they keep.
inline constexpr int EV_MAIN_WINDOW_CLOSING = 52;
// Every open editor commits the edit in progress to its document: sent
// before a save, a print, a new document and a close question.
inline constexpr int EV_COMMIT_EDITS = 60;
// A document is read again from its file (object: the document, whose
// changes were given up): the page that shows it closes its window and
// opens its list row again (views/documents/DocumentService.h).
inline constexpr int EV_DOCUMENT_RELOAD = 63;
// A matrix tree got the focus (object: the tree).
inline constexpr int EV_MATRIX_TREE_FOCUSED = 62;
// Every start-up object exists: windows fetch their commands again.
inline constexpr int EV_MAIN_ENVIRONMENT_READY = 90;

}  // namespace morv
