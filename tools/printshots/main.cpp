// Renders one screen of the print framework to a PNG file (see CMakeLists.txt).

#include <QApplication>
#include <QTimer>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "print/config/PrintListConfigDlg.h"
#include "print/config/RegisterPrintConfigs.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"

using namespace morv;

namespace {

QString arg(const QStringList& AArgs, const char* AName, const QString& ADefault = QString()) {
  const int i = AArgs.indexOf(QLatin1String(AName));
  return i >= 0 && i + 1 < AArgs.size() ? AArgs.at(i + 1) : ADefault;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString page = arg(args, "--page", QStringLiteral("listconfig"));
  const QString list = arg(args, "--list", QStringLiteral("wps"));
  if (page != QLatin1String("listconfig")) return 2;
  SetMorvConfigPaths();
  LoadAllMatrices();
  LoadLanguageData(lang, QString());
  registerViews();
  registerPrintConfigs();
  CreateDMImages();

  auto dialog = std::make_unique<TffPrintListConfigBase>();
  if (list == QLatin1String("welder")) {
    dialog->LoadWelderList(QStringLiteral("weldquali-printlist-iso-welder"));
  } else {
    const bool wpqr = list == QLatin1String("wpqr");
    const TMatrix* matrix = MatrixList().GetMatrix(wpqr ? QStringLiteral("WPQR2File") : QStringLiteral("WPSFileData"));
    if (!matrix) return 3;
    dialog->Load(TMorvPrintDest{wpqr ? dkWPQR : dkWPS}, {matrix->Root()});
  }
  dialog->setWindowFlags(Qt::Dialog);
  dialog->show();
  // a focused row in the middle, as while the user orders the columns
  dialog->FocusRow(3);
  QTimer::singleShot(300, [&]() {
    const QPixmap pm = dialog->window()->grab();
    app.exit(pm.save(file) ? 0 : 4);
  });
  const int rc = app.exec();
  dialog.reset();
  FreeDMImages();
  return rc;
}
