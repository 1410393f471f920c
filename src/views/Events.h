#pragma once
// The event numbers of the views library and of the pages above it that
// share them (framework/EventBus.h carries them).

namespace morv {

// Every open editor commits the edit in progress to its document: sent
// before a save, a print and a close question.
inline constexpr int EV_COMMIT_EDITS = 60;

}  // namespace morv
