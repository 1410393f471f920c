// Gallery pages of the WPS data pages until the WPS window hosts them: the
// pass table with five passes and with twenty (scrolled sideways, the
// parameter column staying in view), the materials and joint tree of an
// ISO WPS, and the sketch page of an ASME WPS with both sketches from the
// built-in library.
//   morvane-gallery --page wps-passes5|wps-passes20|wps-general|wps-sketch [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include "GalleryArgs.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "views/MorvImage.h"
#include "views/sketch/SketchDlg.h"
#include "../common/SketchSamples.h"

using namespace morv;

namespace {

// Builds a sample WPS in memory and shows one of its data pages with it. The factory creates the
// nodes by class name, so the registrations and the matrices come first, then NewWPS, then the
// sample values, and only then the page that is given a branch of the WPS. The pages work on the
// WPS's own nodes, which is why the window is destroyed before the WPS and the WPS before the
// matrices. The page name decides which values are filled in and which form is made.
std::unique_ptr<TWPSData> NewWPS() {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  // Ownership moves only when the cast succeeds. Otherwise node still deletes the object and the
  // function returns null.
  if (wps) node.release();
  return std::unique_ptr<TWPSData>(wps);
}

// A path steps down through child nodes, as in "DataB/GW1/EN". If it leads to no value, the call
// does nothing.
void Set(TBaseData* AData, const char* APath, const QString& AValue) {
  if (TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AValue);
}

// Appends ACount passes, the first named as root and the last as cap. Five passes give Root, Fill
// 1, Fill 2, Fill 3, Cap; twenty give Fill 1 to Fill 18 in between. A single pass is a root, since
// that test comes first.
void AddPasses(TWPSData* AWPS, int ACount, bool AGerman) {
  static const char* const processes[] = {"141", "135", "135", "111", "136"};
  for (int i = 0; i < ACount; ++i) {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    TBaseData* pass = node.get();
    // The raw pointer was taken before release, so the pass can still be filled once the list has
    // it.
    AWPS->GetDataC()->GetLagen()->Add(node.release());
    Set(pass, "Procedure", QString::fromLatin1(processes[i % 5]));
    // The arg call belongs to the fill text alone; root and cap carry no number.
    const QString name = i == 0 ? (AGerman ? QStringLiteral("Wurzel") : QStringLiteral("Root"))
                         : i == ACount - 1 && ACount > 1 ? (AGerman ? QStringLiteral("Decklage") : QStringLiteral("Cap"))
                                                         : (AGerman ? QStringLiteral("Fülllage %1") : QStringLiteral("Fill %1")).arg(i);
    Set(pass, "Name", name);
    // Runs from 8 to 12 and starts again with every fifth pass, in step with the process table:
    // pass index 19 gives 12 and process 136.
    Set(pass, "WeldSpeed", QString::number(8 + i % 5));
    // i % 5 == 0 picks out the passes with process 141; they get the W 3Si1 filler here and argon
    // below.
    Set(pass, "SZW/Descr", i % 5 == 0 ? QStringLiteral("ISO 636-A W 3Si1") : QStringLiteral("ISO 14341-A G 3Si1"));
    Set(pass, "SGas/Descr", i % 5 == 0 ? QStringLiteral("ISO 14175 - I1 - Ar") : QStringLiteral("ISO 14175 - M21 - ArC - 18"));
  }
}

}  // namespace

// Runs the page when the arguments ask for it; false otherwise.
bool RunWPSPagesPage(int argc, char** argv, int& Result) {
  const QStringList args = gallery::Arguments(argc, argv);
  const QString page = gallery::ArgumentAfter(args, "--page");
  if (!page.startsWith(QLatin1String("wps-"))) return false;
  const bool german = gallery::ArgumentAfter(args, "--lang") == QLatin1String("de");
  QApplication app(argc, argv);
  gallery::StartViews(german);
  registerDataFactoryClasses();
  registerItemListClasses();
  registerProcedures();
  LoadAllMatrices();
  {
    // Declared before the window because the page refers to nodes inside it.
    auto wps = NewWPS();
    std::unique_ptr<QWidget> window;
    // Stays null except on the twenty-pass page, the one that is scrolled after showing.
    TWPSLageTree* passes = nullptr;
    if (page == u"wps-passes5" || page == u"wps-passes20") {
      AddPasses(wps.get(), page == u"wps-passes5" ? 5 : 20, german);
      auto* tree = new TWPSLageTree;
      tree->InitLang();
      tree->SetData(wps->GetDataC()->GetLagen());
      tree->resize(1200, 760);
      tree->Tree->SetFocusedColumn(2);
      window.reset(tree);
      if (page == u"wps-passes20") passes = tree;
    } else if (page == u"wps-general") {
      Set(wps.get(), "DataB/GW1/EN", QStringLiteral("S355J2"));
      Set(wps.get(), "DataB/GW2/EN", QStringLiteral("P265GH"));
      Set(wps.get(), "DataB/NahtGeo", QStringLiteral("vaSingleV"));
      Set(wps.get(), "DataB/ThroatThickness", QStringLiteral("5"));
      Set(wps.get(), "DataB/BackgougeMethod", QStringLiteral("vaGougeGrinding"));
      auto* tree = new TffColDataTree;
      tree->InitLang();
      tree->SetData(wps->GetDataB());
      tree->resize(900, 700);
      tree->Tree->SetFocusedColumn(1);
      window.reset(tree);
    } else {
      // Names with the wps- prefix that matched no branch above arrive here, wps-sketch among
      // them. EA is set before the sketches are filled and before the form gets them.
      wps->EA()->SetValue(QStringLiteral("A"));
      TDataD_Pics* pics = wps->GetDataD_Pics();
      shots::FillSketchPage(pics, german ? QStringLiteral("Wurzel gegengeschweißt") : QStringLiteral("Root back-welded"));
      auto* form = new TffPicture;
      form->InitLang();
      form->SetData(pics);
      form->AfterSetData();
      form->resize(1000, 640);
      window.reset(form);
    }
    window->show();
    if (passes)
      QTimer::singleShot(100, [passes] {
        passes->Tree->horizontalScrollBar()->setValue(passes->Tree->horizontalScrollBar()->maximum() / 2);
      });
    const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
    if (shot < 0 || shot + 1 >= args.size()) {
      Result = app.exec();
    } else {
      const QString file = args[shot + 1];
      // Both references outlive the callback, since app.exec below runs while file and window are
      // in scope.
      QTimer::singleShot(600, [&] {
        Result = window->grab().save(file) ? 0 : 1;
        app.exit(Result);
      });
      app.exec();
    }
    // Takes the page down while its WPS is still there; the end of the block then deletes the WPS.
    window.reset();
  }
  // By now no node or page is left that could still refer to a matrix or an image.
  TMatrixLoader::ClearAllMatrices();
  FreeDMImages();
  return true;
}
