// Renders the cost window in one of its states to a PNG file (see
// CMakeLists.txt). Works in a data folder of its own in a temporary folder.
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostCalcTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "lang/LanguageData.h"
#include "lang/RegisterLang.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "views/AppData.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// Three welds a coordinator compares: a V seam, a fillet weld and an X seam,
// the second and third added by the page's new-calculation command.
void FillWelds(TffCostCalcMain* APage, bool AGerman) {
  TAllCostData* doc = APage->CostData();
  // Numbers are kept as text because values are set as text. The names are UTF-8, the other
  // columns plain ASCII.
  const struct {
    const char* name;
    const char* nameDe;
    const char* seam;
    const char* length;
    const char* speed;
    const char* layers;
  } welds[] = {
      {"V seam t10, MAG", "V-Naht t10, MAG", "2", "2", "30", "3"},
      {"Fillet a5, MAG", "Kehlnaht a5, MAG", "1", "5", "40", "2"},
      {"X seam t20, MAG", "X-Naht t20, MAG", "4", "1.5", "28", "6"},
  };
  for (size_t i = 0; i < std::size(welds); ++i) {
    // The first weld reuses the calculation already in the document, which must therefore hold at
    // least one; the other two go through the page's command, so they are made as a user would
    // make them.
    TCostCalc* calc = i == 0 ? doc->Calcs()->GetItems(0) : APage->Commands().NewCalcElement(nullptr);
    const auto& w = welds[i];
    Set(calc, "OverView/Name", QString::fromUtf8(AGerman ? w.nameDe : w.name));
    Set(calc, "Nahtgeo/Nahtgeo", QString::fromLatin1(w.seam));
    // Only the X seam is 20 thick. The remaining dimensions are written alike to the three welds,
    // whatever their seam type, so the fillet's a = 5 is present in the V seam too.
    Set(calc, "Nahtgeo/Masse/t", i == 2 ? QStringLiteral("20") : QStringLiteral("10"));
    Set(calc, "Nahtgeo/Masse/u", QStringLiteral("2"));
    Set(calc, "Nahtgeo/Masse/b", QStringLiteral("2"));
    Set(calc, "Nahtgeo/Masse/al", QStringLiteral("60"));
    Set(calc, "Nahtgeo/Masse/a", QStringLiteral("5"));
    Set(calc, "OverView/WeldLength", QString::fromLatin1(w.length));
    Set(calc, "OverView/WeldSpeed", QString::fromLatin1(w.speed));
    Set(calc, "OverView/LayerCount", QString::fromLatin1(w.layers));
    Set(calc, "OverView/BurnTime", QStringLiteral("50"));
    Set(calc, "Material/FillerMaterial/Addition", QStringLiteral("10"));
    Set(calc, "Material/FillerMaterial/WirePrice", QStringLiteral("3.00"));
    Set(calc, "Material/Gas/GasBottle/BottlePrice", QStringLiteral("40.00"));
    Set(calc, "Work/Work/Salary", QStringLiteral("45.00"));
    Set(calc, "Work/Machine/Purchase", QStringLiteral("12000"));
    Set(calc, "Work/Machine/RatePerCent", QStringLiteral("6"));
  }
  // Filling counts as editing; this lets the page start out as unchanged.
  doc->SetModified(false);
}

}  // namespace

// Registers the libraries, loads language and catalogues, then shows the page and lets two timers
// set the state and take the picture. Returns 4 without a temporary folder and 3 when the PNG
// cannot be saved.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString state = arg(args, "--state", QStringLiteral("metre"));
  QTemporaryDir dir;
  if (!dir.isValid()) return 4;

  registerDataFactoryClasses();
  registerItemListClasses();
  registerUnitConversion();
  registerCost();
  LoadLanguageData(lang, QString());
  registerLang();
  registerViews();
  InstallWidgetDialogService();
  // Empties the catalogues first so that loading starts from nothing.
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  TDMImages* images = CreateDMImages();
  // Set before the page exists, so that it works in the temporary folder; dir is declared in main
  // and removes the folder after the page is gone.
  SetMorvDataPath(dir.path());
  // Units and currency are chosen before the page is built and filled.
  if (state == QLatin1String("us")) {
    AppData().Options.SetImperial(true);
    AppData().Options.SetCurrency(QStringLiteral("$"));
  }

  int rc = 0;
  {
    // The inner block ends the environment before FreeDMImages below, because the environment
    // holds the images as a service.
    TqorEnvObjects objects;
    TqorEnvironment env(objects);
    env.Services.SetInterface(ServiceID<IImages>(), images);
    // The global event queue pointer now refers to something inside env, so it is cleared again
    // before env goes out of scope.
    SetEventFIFO(env.EventFIFOPtr());
    auto page = std::make_unique<TffCostCalcMain>();
    page->SetEnvironment(&env);
    page->AfterInitEnvironment();
    // Needs the environment set up above: it uses the page's document and its new-calculation
    // command.
    FillWelds(page.get(), lang == QLatin1String("de"));
    page->resize(1280, 760);
    page->setWindowTitle(QStringLiteral("Cost calculation"));
    page->show();
    // The state is set once the window has been up for a while. "metre" and "us" need no action
    // here, as they show the page as it opens.
    QTimer::singleShot(200, [&]() {
      if (state == QLatin1String("hour")) QTest::mouseClick(page->foResultTree->rbH, Qt::LeftButton);
      if (state == QLatin1String("calc")) {
        page->PC->setCurrentWidget(page->TabCalc);
        TffCoastCalcTree* tree = page->foCalcTree;
        PVirtualNode node = nullptr;
        // Walks the tree in order and stops at the first row bound to the welding speed.
        for (PVirtualNode n = tree->Tree->GetFirst(); n && !node; n = tree->Tree->GetNext(n))
          if (tree->GetDataName(n) == u"OverView/WeldSpeed") node = n;
        // The key press goes to the focused cell, so column, row and keyboard focus are set before
        // F2 is sent.
        tree->Tree->SetFocusedColumn(2);
        tree->Tree->SetFocusedNode(node);
        tree->Tree->setFocus();
        QTest::keyClick(tree->Tree, Qt::Key_F2);
      }
    });
    // Both timers start together, so this fires about 500 ms after the state change and leaves
    // time for repainting.
    QTimer::singleShot(700, [&]() {
      const QPixmap pm = page->grab();
      app.exit(pm.save(file) ? 0 : 3);
    });
    rc = app.exec();
    page->CostData()->SetModified(false);
    // The page goes while its environment and event queue are still there; only then is the queue
    // pointer cleared.
    page.reset();
    SetEventFIFO(nullptr);
  }
  FreeDMImages();
  TMatrixLoader::ClearAllMatrices();
  return rc;
}
