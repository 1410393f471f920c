#pragma once
// The resets of every library's hooks.
//
// A library that offers hooks keeps them in one table of its own (its
// Hooks.h, set by the answering libraries' register functions). The first use
// of such a table files its reset here, so that a test program can put every
// hook it touched back with one call (the test main does so after each test)
// without knowing which libraries it links.

namespace morv {

// Files AReset once (a second filing of the same function is ignored).
void AddHookReset(void (*AReset)());
// Runs every filed reset.
void ResetAllHooks();

}  // namespace morv
