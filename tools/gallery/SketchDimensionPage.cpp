// The gallery page of the sketch-dimension form ("ffSketchDimension"), the
// plain form of the dimensions of a sketch that no screen requests yet.

#include <QApplication>
#include <QTimer>
#include <memory>

#include "GalleryArgs.h"
#include "views/DMImages.h"
#include "welderui/editor/TestCenterTree.h"

using namespace morv;

bool RunSketchDimensionPage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  if (gallery::ArgumentAfter(args, "--page") != QLatin1String("sketchdim")) return false;
  QApplication app(argc, argv);
  gallery::StartViews(gallery::ArgumentAfter(args, "--lang") == QLatin1String("de"));
  {
    auto form = std::make_unique<TffSketchDimension>();
    form->resize(460, 320);
    form->show();
    const QString file = gallery::ArgumentAfter(args, "--shot");
    if (file.isEmpty()) {
      Result = app.exec();
    } else {
      QTimer::singleShot(500, [&] {
        Result = form->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
  }
  FreeDMImages();
  return true;
}
