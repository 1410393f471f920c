#pragma once
// Every hook the framework offers, and the resets of every library's hooks.
//
// The framework sits below everything, yet a few of its services end where
// only a higher library can answer: an error that reaches the event loop
// belongs in the shell's error box, an error of the settings store in the
// program's message box. It asks for those answers through the hooks listed
// in TFrameworkHooks. The library that answers a hook sets it in its
// register function (the shell's registerShell, the dialogs'
// registerDialogs); nothing else sets them, except tests. An empty hook
// means the fallback its comment names. docs/ARCHITECTURE.md keeps the table
// of hooks, who offers them and who answers them.
//
// A library that offers hooks keeps them in one table of its own (its
// Hooks.h, set by the answering libraries' register functions). The first use
// of such a table files its reset here, so that a test program can put every
// hook it touched back with one call (the test main does so before and after
// each test) without knowing which libraries it links.

#include <QString>
#include <functional>

class QUrl;

namespace morv {

struct TFrameworkHooks {
  // ------------------------------------------------ answered by the shell (registerShell)
  // Errors that reach the idle drain (HandleApplicationError, Environment.h).
  // Empty: the message is logged as a warning.
  std::function<void(const QString& AMessage)> ApplicationErrorHandler;

  // ------------------------------------------------ answered by the language library's dialogs (registerDialogs)
  // Errors of the settings store (Settings.h). Empty: the message and its
  // detail are logged as a warning.
  std::function<void(const QString& AMessage)> SettingsErrorReporter;

  // ------------------------------------------------ answered by tests only
  // The desktop opener of TPFProcess::StartApp (Platform.h), given the
  // address the shell check produced; true when it was opened. Tests put one
  // here to see what would be opened. Empty: QDesktopServices::openUrl.
  std::function<bool(const QUrl& AUrl)> ShellOpener;
  // Asked before each WriteFileAtomic commits (FileUtils.h); true makes that
  // write fail as a full disk would. Empty: every write runs.
  std::function<bool(const QString& AFileName)> WriteFault;
};

// The hooks of the framework.
TFrameworkHooks& FrameworkHooks();
// Puts every hook of the framework back to empty.
void ResetFrameworkHooks();

// Files AReset once (a second filing of the same function is ignored).
void AddHookReset(void (*AReset)());
// Runs every filed reset.
void ResetAllHooks();

// The one table of type T that a library keeps, with AReset filed on its
// first use: each library's hook accessor (DataHooks(), ...) returns it.
template <class T, void (*AReset)()>
T& HookTable() {
  static T hooks;
  static const bool listed = (AddHookReset(AReset), true);
  (void)listed;
  return hooks;
}

}  // namespace morv
