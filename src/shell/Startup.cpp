#include "shell/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "catalogues/RegisterCatalogues.h"
#include "data/io/DataPaths.h"
#include "framework/EventBus.h"
#include "framework/Hooks.h"
#include "framework/MorvFileUtils.h"
#include "framework/Settings.h"
#include "lang/Hooks.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/QtTexts.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/dialogs/MorvRegistry.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "lang/io/RegisterPreparse.h"
#include "print/config/PrintListConfigDlg.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/OptionsPage.h"
#include "views/AppData.h"
#include "views/DMImages.h"
#include "views/Events.h"
#include "views/documents/DocumentService.h"
#include "views/Globals.h"
#include "views/Progress.h"
#include "views/Hooks.h"
#include "welders/Alarms.h"
#include "welders/WelderCols.h"

namespace morv {

namespace {

// Without a locale of the user's (the C locale of a server, a container or
// a terminal session), dates and numbers are shown as the interface
// language writes them; English in the European order of the printouts.
void UseLanguageLocaleWithoutUserLocale(const QString& ALanguage) {
  if (QLocale::system().language() != QLocale::C || ALanguage.isEmpty()) return;
  const QLocale locale = ALanguage == QLatin1String("en") ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                          : QLocale(ALanguage);
  if (locale.language() != QLocale::C) QLocale::setDefault(locale);
}

void ShowStartupError(const QString& AMessage) {
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("morvane"), AMessage);
}

TMorvOutLookItem ItemByName(const QString& AName) {
  static const QHash<QString, TMorvOutLookItem> items = {
      {QStringLiteral("home"), olHome},       {QStringLiteral("wps"), olWPS},
      {QStringLiteral("pqr"), olWPQ},         {QStringLiteral("wpqr"), olWPQR},
      {QStringLiteral("welders"), olWelder},  {QStringLiteral("cost"), olCostCalc},
      {QStringLiteral("options"), olSettings},
  };
  return items.value(AName.toLower(), olHome);
}

}  // namespace

TStartupOptions TStartupOptions::FromArguments(const QStringList& AArguments) {
  TStartupOptions options;
  for (int i = 1; i < AArguments.size(); ++i) {
    const QString& a = AArguments[i];
    const QString next = i + 1 < AArguments.size() ? AArguments[i + 1] : QString();
    if (a == u"--startup-timing") {
      options.Timing = true;
    } else if (a == u"--quit-when-shown") {
      options.QuitWhenShown = true;
    } else if (a == u"--lang" && !next.isEmpty()) {
      options.Language = next;
      ++i;
    } else if (a == u"--item" && !next.isEmpty()) {
      options.Item = next;
      ++i;
    } else if (a == u"--section" && !next.isEmpty()) {
      options.Section = next.toInt();
      ++i;
    } else if (a == u"--shot" && !next.isEmpty()) {
      options.ShotFile = next;
      ++i;
    }
  }
  return options;
}

void registerShell() {
  // an error that reaches the event loop is shown, as the default handler would
  FrameworkHooks().ApplicationErrorHandler = ShowStartupError;
  // the options read and write the welder register's alarm-day limits
  ViewsHooks().WelderSettingsRead = [](TXSettingsBase& ARoot) {
    TWeldersAlarmUtils::ReadAlarmSettings(ARoot);
    WelderColsOptions().LoadSettings(ARoot);
  };
  ViewsHooks().WelderSettingsWrite = [](TXSettingsBase& ARoot) { TWeldersAlarmUtils::WriteAlarmSettings(ARoot); };
  // the view states of the program's environment (the WPQR commands read
  // the norm the WPQR page shows)
  ViewsHooks().ViewStates = [](TqorEnvironment* AEnv) -> TGUIViewStates* {
    auto* env = dynamic_cast<TMorvEnvironment*>(AEnv);
    return env ? &env->GUIViewStates() : nullptr;
  };
  // the IO centre reads the welder register at start through the document
  // service's load entry of the register, the one its reload takes too
  LangHooks().LoadDocument = [](TBaseData* ADoc, const QString& AFileName, TqorEnvironment* AEnv) {
    return Documents().LoadInto(ADoc, AFileName, AEnv);
  };
}

// The times of the start-up steps, printed once the first frame is painted;
// then the time from the first frame to the loaded welder register (its
// page's tree filled and the navigation bar's alarm shown, event 5).
class TApplicationRun::TClock : public QObject, public TObject, public IqorEventSupport {
 public:
  explicit TClock(bool AEnabled) : FEnabled(AEnabled) {
    FTotal.start();
    FStep.start();
  }
  ~TClock() override {
    if (FListening)
      if (IqorEventFIFO* bus = EventFIFO()) bus->Abmelden(this);
  }
  void DoEventFIFO(IqorEvent& AEvent) override {
    if (AEvent.GetTyp() != EV_WELDERS_LOADED || FWelders) return;
    FWelders = true;
    // after the turn that painted what the event changed
    QTimer::singleShot(0, this, [this] { Step("welder register shown"); });
  }
  void Step(const char* AName) {
    if (FEnabled) std::fprintf(stderr, "startup: %-28s %7.1f ms\n", AName, FStep.nsecsElapsed() / 1e6);
    FStep.restart();
  }
  // Runs AOnShown once, after the first paint of AWindow.
  void WatchFirstFrame(QWidget* AWindow, std::function<void()> AOnShown) {
    FOnShown = std::move(AOnShown);
    AWindow->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* AObj, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint && !FShown) {
      FShown = true;
      AObj->removeEventFilter(this);
      // after this paint has been delivered
      QTimer::singleShot(0, this, [this] {
        Step("first frame");
        if (IqorEventFIFO* bus = EventFIFO(); bus && FEnabled && !FWelders) {
          bus->Anmelden(this);
          FListening = true;
        }
        if (FEnabled) std::fprintf(stderr, "startup: %-28s %7.1f ms\n", "total", FTotal.nsecsElapsed() / 1e6);
        if (FOnShown) FOnShown();
      });
    }
    return false;
  }

 private:
  bool FEnabled;
  bool FShown = false;
  bool FWelders = false;
  bool FListening = false;
  QElapsedTimer FTotal;
  QElapsedTimer FStep;
  std::function<void()> FOnShown;
};


TApplicationRun::TApplicationRun(const TStartupOptions& AOptions)
    : FOptions(AOptions), FClock(std::make_unique<TClock>(AOptions.Timing)) {}

TApplicationRun::~TApplicationRun() { Finish(); }

bool TApplicationRun::Start(QString* AError) {
  FStarted = true;
  auto fail = [&](const std::exception& e) {
    if (AError) *AError = QString::fromUtf8(e.what());
    return false;
  };
  // every library files its classes and answers the hooks below it before any form exists
  RegisterLibraries();
  FClock->Step("registration");

  // the settings module: the file itself is read with the options, made
  // afresh with their start values
  SetMorvConfigPaths();
  ResetAppData();
  FSettings = std::make_unique<TdmSettingsXML>();

  // the main window: options, placement, data folder, field catalogues, WPS
  // columns; a catalogue that can't be read stops the program (documents
  // would lose its fields)
  FMainWindow = std::make_unique<TffMain>();
  try {
    FMainWindow->FormCreate();
  } catch (const std::exception& e) {
    return fail(e);
  }
  FClock->Step("options and catalogues");

  // one image service and one progress window; the environment files them
  CreateDMImages();
  FProgress = std::make_unique<TffProgress>();
  FClock->Step("images and progress");

  // the language table, processes, exam types and look-up lists; a built-in
  // table that can't be read stops the program with its reason
  const QString language = FOptions.Language.isEmpty() ? AppData().MainData.Language() : FOptions.Language;
  try {
    LoadLanguageData(language, AppData().MainData.LanguageA());
  } catch (const std::exception& e) {
    return fail(e);
  }
  TMorvRegistry::ReadNoShowList(NoShowList());
  UseLanguageLocaleWithoutUserLocale(language);
  FClock->Step("language data");

  CreateEnvironmentMain(FMainWindow.get(), {{QStringLiteral("DMImages"), DMImages()},
                                            {QStringLiteral("ffProgress"), FProgress.get()}});
  FClock->Step("environment");

  // the last step: the program folder for other tools, the register of
  // material catalogues (descriptors only, a broken one is skipped), then
  // every form takes its texts and settings and the home page shows
  TMorvRegistry::WriteRootDir(QCoreApplication::applicationDirPath());
  try {
    LoadCatalogueRegistry();
  } catch (...) {
    // the catalogues are optional at start; their page lists what failed
  }
  FMainWindow->AfterCreate();
  if (!FOptions.Item.isEmpty()) Globals().SetOutlookItem(ItemByName(FOptions.Item));
  if (FOptions.Section >= 0)
    if (auto* options = MainEnv() ? MainEnv()->GetObj<TffOptions>(QStringLiteral("ffOptions")) : nullptr)
      options->SelectRow(FOptions.Section);
  FClock->Step("after create");

  FClock->WatchFirstFrame(FMainWindow.get(), [this] {
    // the welder register's file is read and parsed on a worker thread while
    // the window stays usable (its page makes the nodes); not before the
    // first frame: the worker's memory work slows the window's own
    if (!FOptions.QuitWhenShown) TRegisterPreparse::Start(SC_WELDER_FILE);
    if (!FOptions.ShotFile.isEmpty()) {
      // let the layouts and the shadows settle before the picture is taken
      QTimer::singleShot(400, FMainWindow.get(), [this] {
        FMainWindow->grab().save(FOptions.ShotFile);
        FMainWindow->close();
      });
    } else if (FOptions.QuitWhenShown) {
      FMainWindow->close();
    }
  });
  return true;
}

void TApplicationRun::Finish() {
  if (!FStarted) return;
  FStarted = false;
  // a parse nobody took is not left running
  TRegisterPreparse::Discard();
  // the environment and what it owns go while the application still exists
  DoneEnvironmentMain();
  FMainWindow.reset();
  FProgress.reset();
  FreeDMImages();
  ResetAppData();
  ResetGlobals();
  FSettings.reset();
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::processEvents();
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  RegisterLibraries();
  registerShell();
  // message boxes and dialogs, settings errors among them, go through the dialog service
  InstallWidgetDialogService();

  int rc = 1;
  {
    TApplicationRun run(TStartupOptions::FromArguments(QCoreApplication::arguments()));
    QString error;
    if (run.Start(&error)) {
      // numbers (and dates) on screen as the interface language writes them, unless the user's own
      // locale speaks that language; set before any document is read, so that every value of a
      // session uses one decimal separator (a language chosen later follows at the next start)
      const QLocale ui = InterfaceLocale(Lingua().GetLingua());
      if (QLocale().language() != ui.language()) QLocale::setDefault(ui);
      run.MainWindow()->show();
      rc = app.exec();
    } else {
      ShowStartupError(error);
    }
  }
  // no hook outlives the application whose boxes it shows
  ResetFrameworkHooks();
  return rc;
}

}  // namespace morv
