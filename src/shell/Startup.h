#pragma once
// Start-up of the program, in this order: every library registers; the
// settings module; the main window, whose creation reads the options and
// the settings file, restores its placement, sets the data folder, loads
// the field catalogues and the WPS list columns; the image service and the
// progress window (one instance each, which the environment files under its
// names); the language data and the hidden messages; the environment
// "ENV_MAIN" with every registered object; the last step of the main window
// (the registry's program folder, the catalogue register, events 1 and 50,
// the home item); the message loop. Nothing reads a document before the
// window is shown.
//
// Options of the command line:
//   --startup-timing    prints each step's time and the total to the first
//                       painted frame of the main window
//   --quit-when-shown   closes the program (as the user would) once shown
//   --lang CODE         the GUI language of this run ("de", "en")
//   --item NAME         shows that navigation item first (home, wps, pqr,
//                       wpqr, welders, cost, options)
//   --shot FILE         writes the shown window as PNG to FILE and closes

#include <QString>
#include <QStringList>
#include <memory>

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

// The options of a run.
struct TStartupOptions {
  bool Timing = false;
  bool QuitWhenShown = false;
  QString Language;  // empty: the one of the options
  QString Item;      // empty: home
  QString ShotFile;  // empty: none
  int Section = -1;  // a row of the options page's section list to show; -1: the first
  // Reads the options above from the arguments; others are left to Qt.
  static TStartupOptions FromArguments(const QStringList& AArguments);
};

class TffMain;
class TdmSettingsXML;
class TffProgress;

// One run of the program without its message loop: Start makes everything
// up to the home page in the order above, Finish takes it apart (the
// environment first, then the main window, the start-up objects, the
// options and the settings module). RunApplication wraps it in the
// application object and the loop; tests drive it directly.
class TApplicationRun {
 public:
  explicit TApplicationRun(const TStartupOptions& AOptions = {});
  ~TApplicationRun();
  TApplicationRun(const TApplicationRun&) = delete;
  TApplicationRun& operator=(const TApplicationRun&) = delete;

  // False when start-up had to stop; AError says why.
  bool Start(QString* AError = nullptr);
  void Finish();
  TffMain* MainWindow() const { return FMainWindow.get(); }

 private:
  class TClock;
  TStartupOptions FOptions;
  std::unique_ptr<TClock> FClock;
  std::unique_ptr<TdmSettingsXML> FSettings;
  std::unique_ptr<TffMain> FMainWindow;
  std::unique_ptr<TffProgress> FProgress;
  bool FStarted = false;
};

}  // namespace morv
