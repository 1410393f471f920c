#pragma once
// What the screenshot tools that picture the whole program share: starting
// it as a user does (every library, the shell, the widget dialogs) on one
// item of the navigation bar, its main window shown at the size of the
// pictures.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "../common/ShotArgs.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "shell/MainWindow.h"
#include "shell/MorvEnvironment.h"
#include "shell/Startup.h"

namespace morv::shots {

// The started program, its language from "--lang" (English without), on
// AItem; none (the reason on stderr) when start-up stopped.
inline std::unique_ptr<TApplicationRun> StartProgram(const QStringList& AArgs, const QString& AItem) {
  RegisterLibraries();
  registerShell();
  InstallWidgetDialogService();
  TStartupOptions options;
  options.Language = arg(AArgs, "--lang", QStringLiteral("en"));
  options.Item = AItem;
  auto run = std::make_unique<TApplicationRun>(options);
  QString error;
  if (!run->Start(&error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return nullptr;
  }
  TffMain* window = run->MainWindow();
  window->resize(1440, 860);
  window->show();
  return run;
}

}  // namespace morv::shots
