#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QMessageBox>
#include <exception>
#include <memory>

#include "framework/Hooks.h"
#include "framework/Settings.h"
#include "data/io/DataPaths.h"
#include "catalogues/RegisterCatalogues.h"
#include "data/catalogue/MatrixLoader.h"
#include "lang/LanguageData.h"
#include "lang/dialogs/Dialog2Data.h"
#include "lang/dialogs/MorvRegistry.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "views/DMImages.h"

namespace morv {

namespace {

void ShowStartupError(const QString& AMessage) {
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("morvane"), AMessage);
}

// The data folder: "Data" beside the program when it exists, else
// "morvane/Data" in the user's documents.
QString DefaultDataPath() {
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data"));
  if (QDir(beside).exists()) return beside;
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath(QStringLiteral("morvane/Data"));
}

}  // namespace

void registerShell() {
  // an error that reaches the event loop is shown, as the default handler would
  FrameworkHooks().ApplicationErrorHandler = ShowStartupError;
}

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  QApplication::setApplicationDisplayName(QStringLiteral("morvane"));

  // every library files its classes and answers the hooks below it before any form exists
  RegisterLibraries();
  registerShell();
  // message boxes and dialogs, settings errors among them, go through the dialog service
  InstallWidgetDialogService();

  // 1. the settings: defaults, then the file
  auto settings = std::make_unique<TdmSettingsXML>();
  settings->ReadSettings();

  SetMorvDataPath(DefaultDataPath());

  // 2. the main window, and the field catalogues of all documents; a catalogue
  // that can't be read stops the program (documents would lose its fields)
  auto mainWindow = std::make_unique<TffMain>();
  try {
    LoadAllMatrices();
  } catch (const std::exception& e) {
    ShowStartupError(QString::fromUtf8(e.what()));
    return 1;
  }

  // 3. the image service of the start-up, which screens use directly
  CreateDMImages();

  // 4. the language table, processes, exam types and look-up lists; a built-in
  // table that can't be read stops the program with its reason
  try {
    LoadLanguageData(QStringLiteral("system"), QString());
  } catch (const std::exception& e) {
    ShowStartupError(QString::fromUtf8(e.what()));
    return 1;
  }

  // the register of material catalogues: descriptors only, a broken one is skipped
  LoadCatalogueRegistry();

  // the messages the user chose not to see again; the program folder for other tools
  TMorvRegistry::ReadNoShowList(NoShowList());
  TMorvRegistry::WriteRootDir(QCoreApplication::applicationDirPath());

  // 5. the environment and the objects registered for start-up
  CreateEnvironmentMain(mainWindow.get());

  mainWindow->show();
  const int rc = app.exec();

  // the environment and what it owns go while the application still exists
  DoneEnvironmentMain();
  mainWindow.reset();
  FreeDMImages();
  settings->WriteSettings();
  settings.reset();
  // no hook outlives the application whose boxes it shows
  ResetFrameworkHooks();
  return rc;
}

}  // namespace morv
