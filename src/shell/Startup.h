#pragma once

namespace morv {

// Runs the program: start-up in its fixed order, the message loop, shutdown.
// Returns the process exit code.
int RunApplication(int argc, char** argv);

// The shell's answers to the hooks of the libraries below it: an error that
// reaches the event loop is shown in an error box
// (FrameworkHooks().ApplicationErrorHandler). RunApplication calls it after
// every library has registered; test programs don't, so that no box blocks
// them.
void registerShell();

}  // namespace morv
