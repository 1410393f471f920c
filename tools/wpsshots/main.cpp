// Renders the WPS window in one of its states to a PNG file (see
// CMakeLists.txt). Works in a data folder of its own in a temporary folder.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginMain.h"
#include "catalogues/PluginTree.h"
#include "catalogues/PluginManager.h"
#include "catalogues/RegisterCatalogues.h"

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/RegisterLang.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/RegisterProcedureUI.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/DMImages.h"
#include "views/MorvImage.h"
#include "views/RegisterViews.h"
#include "views/matrix/MatrixTreeBase.h"
#include "views/sketch/SketchDlg.h"
#include "controls/tree/VTree.h"
#include "../common/SketchSamples.h"

using namespace morv;
using namespace morv::shots;

namespace {

// APasses passes as a welder would weld them: a TIG root, MAG fill passes
// and a MAG cap (GTAW and GMAW in an ASME or AWS document), each with its
// filler, shielding gas and electrical values.
void AddPasses(TWPSData* AWPS, int APasses, bool AISO, bool AGerman) {
  for (int i = 0; i < APasses; ++i) {
    // The node starts out owned by the unique_ptr. Its raw pointer is kept in pass before
    // release() gives up that ownership to the pass list, so pass stays usable for the Set calls
    // below while the WPS data now holds the object.
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    TBaseData* pass = node.get();
    AWPS->GetDataC()->GetLagen()->Add(node.release());
    // The first pass is the root, and the last one is the cap only when there is more than one.
    // APasses = 4 gives root, fill, fill, cap; APasses = 2 gives root and cap without a fill;
    // APasses = 1 gives a root alone, since cap also needs APasses > 1.
    const bool root = i == 0;
    const bool cap = i == APasses - 1 && APasses > 1;
    Set(pass, "Procedure", root ? (AISO ? QStringLiteral("141") : QStringLiteral("GTAW"))
                                : (AISO ? QStringLiteral("135") : QStringLiteral("GMAW")));
    // The arg(i) call binds to the last bracket only, so just the fill names receive a number. As
    // the root is pass 0, the first fill pass has i = 1 and becomes "Fill 1", although its Sign
    // below is "2".
    Set(pass, "Name", root  ? (AGerman ? QStringLiteral("Wurzel") : QStringLiteral("Root"))
                      : cap ? (AGerman ? QStringLiteral("Decklage") : QStringLiteral("Cap"))
                            : (AGerman ? QStringLiteral("Fülllage %1") : QStringLiteral("Fill %1")).arg(i));
    Set(pass, "Sign", QString::number(i + 1));
    Set(pass, "StromArt", root ? QStringLiteral("vaDCEN") : QStringLiteral("vaDCEP"));
    // The remainders make the fill values vary from pass to pass, so neighbouring columns differ
    // in the picture. For four passes the current runs 95, 190, 200, 180, the voltage 11, 25, 26,
    // 24 and the travel speed 6, 26, 28, 30.
    Set(pass, "StromVer/Grund", QString::number(root ? 95 : 180 + 10 * (i % 3)));
    Set(pass, "Spannung", QString::number(root ? 11 : 24 + i % 3));
    Set(pass, "WeldSpeed", QString::number(root ? 6 : 24 + 2 * (i % 4)));
    // Wire feed speed and metal transfer mode belong to the processes with a continuously fed
    // wire, so the TIG root leaves both fields unset.
    if (!root) {
      Set(pass, "DrahtSpeed", QString::number(8 + i % 3));
      Set(pass, "Uebergang", QStringLiteral("vaTMSpray"));
    }
    Set(pass, "Raupe", cap ? QStringLiteral("vaWeave") : QStringLiteral("vaStringer"));
    Set(pass, "SZW/Descr", AISO ? (root ? QStringLiteral("ISO 636-A W 3Si1") : QStringLiteral("ISO 14341-A G 42 2 M21 3Si1"))
                                : (root ? QStringLiteral("AWS A5.18 ER70S-6") : QStringLiteral("AWS A5.18 ER70S-6")));
    // value texts are stored in the user's number format
    Set(pass, "SZW/DMesser", root ? (AGerman ? QStringLiteral("2,4") : QStringLiteral("2.4"))
                                  : (AGerman ? QStringLiteral("1,2") : QStringLiteral("1.2")));
    if (!AISO) {
      Set(pass, "SZW/SFA", QStringLiteral("5.18"));
      Set(pass, "SZW/AWS", QStringLiteral("ER70S-6"));
      Set(pass, "SZW/FNo", QStringLiteral("6"));
      Set(pass, "SZW/ANo", QStringLiteral("1"));
    }
    Set(pass, "SGas/YN", QStringLiteral("1"));
    Set(pass, "SGas/Descr", root ? QStringLiteral("ISO 14175 - I1 - Ar") : QStringLiteral("ISO 14175 - M21 - ArC - 18"));
    Set(pass, "SGas/Menge", root ? QStringLiteral("8") : QStringLiteral("14"));
    // Backing gas and the tungsten electrode are filled for the root only: the backing gas shields
    // the reverse side of the open joint, and the MAG passes have no tungsten electrode.
    if (root) {
      Set(pass, "FGas/YN", QStringLiteral("1"));
      Set(pass, "FGas/Descr", QStringLiteral("ISO 14175 - I1 - Ar"));
      Set(pass, "FGas/Menge", QStringLiteral("6"));
      Set(pass, "Tungsten/Typ", QStringLiteral("WC20"));
      Set(pass, "Tungsten/Diameter", AGerman ? QStringLiteral("2,4") : QStringLiteral("2.4"));
    }
  }
}

// A WPS as a user would have filled it in; with APasses > 0 every page is
// filled: the head, both parent materials with their group numbers, the
// joint, the passes, the heat treatments and both sketches.
void WriteWPS(const QString& AFile, const QString& ANorm, bool AGerman, int APasses) {
  // The factory returns the base type, so the cast both checks the class and gives access to the
  // WPS members. The unique_ptr keeps ownership for the whole function; wps is only a view of the
  // same object. If the cast fails, the function returns without writing a file.
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return;
  wps->EA()->SetValue(ANorm);
  // Only the exact norm "E" selects the ISO sample data. Any other value gets the American set of
  // numbers, materials and filler data, even though the value itself is stored unchanged in the
  // line above.
  const bool iso = ANorm == QLatin1String("E");
  Set(wps, "DataA/WPS", iso ? QStringLiteral("WPS-141-011") : QStringLiteral("GTAW-P1-004"));
  Set(wps, "DataA/REV", QStringLiteral("b"));
  Set(wps, "DataA/Kunde", QStringLiteral("Nordwerft GmbH"));
  Set(wps, "DataA/Produkt", AGerman ? QStringLiteral("Druckbehälter DN 400") : QStringLiteral("Pressure vessel DN 400"));
  Set(wps, "DataA/Auftrag", QStringLiteral("A-2026-0815"));
  Set(wps, "DataA/PDFLink", QStringLiteral("https://example.com/drawings/dn400.pdf"));
  // In this short form the description carries grade and number in one text. With APasses > 0 the
  // block below overwrites both descriptions and puts the number or group into fields of their
  // own.
  Set(wps, "DataB/GW1/Descr", iso ? QStringLiteral("P265GH (1.0425)") : QStringLiteral("SA-516 Gr. 70 (P-No. 1)"));
  Set(wps, "DataB/GW2/Descr", iso ? QStringLiteral("P265GH (1.0425)") : QStringLiteral("SA-106 Gr. B (P-No. 1)"));
  Set(wps, "DataB/Heating", QStringLiteral("1"));
  // A count of zero leaves the WPS sparsely filled: no passes, no sketches and no heat treatment
  // data. A negative count behaves the same way.
  if (APasses > 0) {
    Set(wps, "DataA/PQR", iso ? QStringLiteral("WPQR-0217") : QStringLiteral("PQR-114"));
    Set(wps, "DataA/Manuf", QStringLiteral("Nordwerk Apparatebau GmbH"));
    Set(wps, "DataA/Ort", AGerman ? QStringLiteral("Halle 2") : QStringLiteral("Workshop 2"));
    Set(wps, "DataA/Zeichnung", QStringLiteral("D-55-003"));
    Set(wps, "DataA/Teil", AGerman ? QStringLiteral("Stutzen N1") : QStringLiteral("Nozzle N1"));
    Set(wps, "DataA/Ersteller", QStringLiteral("A. Berger"));
    Set(wps, "DataA/Aprooved", QStringLiteral("C. Roth"));
    if (iso) {
      Set(wps, "DataB/GW1/Descr", QStringLiteral("EN 10028-2 - P265GH"));
      Set(wps, "DataB/GW1/WNR", QStringLiteral("1.0425"));
      Set(wps, "DataB/GW1/GroupISO", QStringLiteral("1.1"));
      Set(wps, "DataB/GW1/EN", QStringLiteral("P265GH"));
      Set(wps, "DataB/GW2/Descr", QStringLiteral("EN 10216-2 - P235GH"));
      Set(wps, "DataB/GW2/WNR", QStringLiteral("1.0345"));
      Set(wps, "DataB/GW2/GroupISO", QStringLiteral("1.1"));
      Set(wps, "DataB/GW2/EN", QStringLiteral("P235GH"));
      for (const char* gw : {"DataB/GW1/MAT_Type", "DataB/GW2/MAT_Type"}) Set(wps, gw, QStringLiteral("STEEL"));
    } else {
      Set(wps, "DataB/GW1/Descr", QStringLiteral("SA-516 Gr. 70"));
      Set(wps, "DataB/GW1/ASMEPNo", QStringLiteral("1"));
      Set(wps, "DataB/GW1/ASMEGrNo", QStringLiteral("2"));
      Set(wps, "DataB/GW1/ASMEUNS", QStringLiteral("K02700"));
      Set(wps, "DataB/GW2/Descr", QStringLiteral("SA-106 Gr. B"));
      Set(wps, "DataB/GW2/ASMEPNo", QStringLiteral("1"));
      Set(wps, "DataB/GW2/ASMEGrNo", QStringLiteral("1"));
      Set(wps, "DataB/GW2/ASMEUNS", QStringLiteral("K03006"));
      // as the base-material picker writes them
      Set(wps, "DataB/GW1/ASMESpecification", QStringLiteral("SA-516"));
      Set(wps, "DataB/GW1/ASMEGrade", QStringLiteral("Gr. 70"));
      Set(wps, "DataB/GW2/ASMESpecification", QStringLiteral("SA-106"));
      Set(wps, "DataB/GW2/ASMEGrade", QStringLiteral("Gr. B"));
      for (const char* gw : {"DataB/GW1/MAT_Type", "DataB/GW2/MAT_Type"}) Set(wps, gw, QStringLiteral("STEEL"));
    }
    for (const char* gw : {"DataB/GW1/Thickness", "DataB/GW2/Thickness"}) Set(wps, gw, QStringLiteral("12"));
    Set(wps, "DataB/NahtGeo", QStringLiteral("vaSingleV"));
    Set(wps, "DataB/Width", QStringLiteral("12"));
    Set(wps, "DataB/DMesser", AGerman ? QStringLiteral("406,4") : QStringLiteral("406.4"));
    Set(wps, "DataB/Position", iso ? QStringLiteral("PA") : QStringLiteral("1G"));
    Set(wps, "DataB/VorTemp", QStringLiteral("100"));
    Set(wps, "DataB/ZwiTemp", QStringLiteral("250"));
    Set(wps, "DataE/Temp", QStringLiteral("620"));
    Set(wps, "DataE/Time", QStringLiteral("60"));
    Set(wps, "DataE/HeatRate", QStringLiteral("100"));
    Set(wps, "DataE/CoolRate", QStringLiteral("100"));
    FillSketchPage(wps->GetDataD_Pics(), AGerman ? QStringLiteral("Wurzel WIG, Füll- und Decklagen MAG")
                                                 : QStringLiteral("Root by TIG, fill and cap by MAG"));
    AddPasses(wps, APasses, iso, AGerman);
  }
  // The saved file is the only result of this function; the object tree built above is freed on
  // return, and the window later works on what the list loader reads.
  wps->SaveToXML(AFile);
}

// The picture of the window with the dialog AModal drawn where it stands
// over it.
QPixmap WindowWithDialog(QWidget* AWindow, QWidget* AModal) {
  QPixmap pm = AWindow->grab();
  if (!AModal) return pm;
  const QPixmap dlg = AModal->grab();
  // The dialog is a window of its own, so its origin is taken through global screen coordinates
  // into those of AWindow. Both pictures come from grab(), which renders the widget without the
  // frame of the window system.
  QPoint at = AWindow->mapFromGlobal(AModal->mapToGlobal(QPoint(0, 0)));
  // a dialog placed off the window is shown centred over it
  if (!QRect(QPoint(0, 0), AWindow->size()).contains(QRect(at, AModal->size())))
    at = QPoint(std::max(0, (AWindow->width() - AModal->width()) / 2), std::max(0, (AWindow->height() - AModal->height()) / 2));
  QPainter p(&pm);
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawPixmap(at, dlg);
  // The grabbed dialog has no frame, so a thin line sets it apart from the window. A one pixel pen
  // draws a rectangle one pixel wider and higher than its size, hence the reduction by one to keep
  // the line on the dialog's own edge pixels.
  p.drawRect(QRect(at, AModal->size()).adjusted(0, 0, -1, -1));
  return pm;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString norm = arg(args, "--norm", QStringLiteral("E"));
  const QString state = arg(args, "--state", QStringLiteral("open"));
  const QString tab = arg(args, "--tab");
  const QString pick = arg(args, "--pick");
  // Text that is not a number converts to 0 and therefore gives the short form of the WPS.
  const int passes = arg(args, "--passes", QStringLiteral("0")).toInt();
  const bool scroll = args.contains(QStringLiteral("--scroll"));
  // a pass command run through its button ("new", "copy", "delete"); with --question the
  // picture shows the question the command asks
  const QString command = arg(args, "--command");
  const bool question = args.contains(QStringLiteral("--question"));
  // with --pick: the picker's first entry taken with OK, the picture shows the window after it
  const bool result = args.contains(QStringLiteral("--result"));
  // The folder is deleted with everything in it when dir is destroyed at the end of main, so it
  // has to outlive the window and the loaders that work in it.
  QTemporaryDir dir;
  if (!dir.isValid()) return 4;

  // The registrations come before WriteWPS because that function already creates its objects by
  // class name through the data factory.
  registerDataFactoryClasses();
  registerItemListClasses();
  registerProcedures();
  LoadLanguageData(lang, QString());
  registerLang();
  registerViews();
  registerProcedureUI();
  registerCatalogues();
  InstallWidgetDialogService();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  TDMImages* images = CreateDMImages();
  // The data path is redirected before SC_PLAN_DIR is used for the sample file and before the list
  // loader runs.
  SetMorvDataPath(dir.path());
  // the pickers read the built-in catalogues and keep the user's own in the temporary folder
  DMmyGWLoader().SetDataPath(dir.path());
  PluginManager().SetPluginPaths({dir.path()});
  PluginManager().LoadPlugins();
  const QString wpsFile = SC_PLAN_DIR + QStringLiteral("shot.xml");
  WriteWPS(wpsFile, norm, lang == QLatin1String("de"), passes);
  // The sample file just written is replaced by a fragment that breaks off inside an attribute. It
  // is not well-formed XML, so the loader meets a file that cannot be parsed completely.
  if (state == QLatin1String("readonly")) {
    QFile f(wpsFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("<Version V=\"V7.0\"><DataA><WPS Value=");
  }

  // The pool and the actions are declared outside the block because the environment receives plain
  // pointers to them. They are thus destroyed after the environment, the page and the data module.
  TMorvDataPool pool;
  TqorActionPool actions;
  // Exit codes: 0 picture saved, 3 saving failed, 4 no temporary folder, 5 no WPS in the list, 6
  // no editor window, 7 pass tree or action not found, 8 pass command disabled.
  int rc = 0;
  {
    TqorEnvironment env(EnvObjects());
    env.Services.SetInterface(ServiceID<TMorvDataPool>(), &pool);
    env.Services.SetInterface(ServiceID<IActionPool>(), &actions);
    env.Services.SetInterface(ServiceID<IImages>(), images);
    SetEventFIFO(env.EventFIFOPtr());
    TDMWPS dm;
    // The module gets its environment first, as the services set above are reached through it. Its
    // actions are registered before the page is built and before the command branch looks them up
    // in the pool by name.
    dm.SetEnvironment(&env);
    dm.RegisterActions();
    dm.InitLang();
    TWPSListLoader loader;
    loader.Start(pool.WPSFiles());
    loader.Finish();
    auto page = std::make_unique<TffWPSMain>();
    page->SetEnvironment(&env);
    page->AfterInitEnvironment();
    page->InitLang();
    auto* list = dynamic_cast<TBaseListBBase*>(pool.WPSFiles());
    // WriteWPS puts a single file into the new folder, so the first list entry is the one to open.
    // An empty list or one of another type gives a null row and ends the run.
    TBaseData* row = list && list->GetCount() > 0 ? list->ItemData(0) : nullptr;
    if (!row) return 5;
    // Pictures of a chosen tab or of a picker get a higher window, 1000 instead of 760 pixels.
    page->resize(1280, tab.isEmpty() && pick.isEmpty() ? 760 : 1000);
    page->setWindowTitle(QStringLiteral("WPS"));
    page->OpenWPS(row);
    TWPSSheet* sheet = page->GetSheet(dynamic_cast<TWPSFile*>(row)->GetWPS());
    auto* win = sheet ? qobject_cast<TffWPSOneMain*>(sheet->WPSWin.data()) : nullptr;
    if (!win) return 6;
    page->show();
    // The timers set from here on fire only once app.exec() runs below. Their lambdas capture
    // locals of main by reference, which holds because exec() returns before the block ends and
    // those locals go away. This first timer prepares the state; the later ones, counted from the
    // same moment, take the picture.
    QTimer::singleShot(100, [&]() {
      TffWPSOneOnly* host = win->PageHost();
      if (state == QLatin1String("folded")) win->acClosePropsExecute();
      if (host && state == QLatin1String("heat")) {
        host->Pages->setCurrentWidget(host->TabWarme);
        // the side panel offers the list of the focused field
        if (auto* tree = qobject_cast<TffMatrixTreeBase*>(host->SubForm(QStringLiteral("dataE")))) {
          tree->Tree->SetFocusedColumn(1);
          tree->Tree->SetFocusedNode(tree->Tree->GetFirstVisible());
        }
      }
      if (host && state == QLatin1String("open") && tab.isEmpty()) host->Pages->setCurrentWidget(host->Page_DataB);
      // Everything below needs --tab, including the scrolling: --scroll without a tab has no
      // effect. An unknown tab name matches no entry and leaves the current page in place.
      if (!host || tab.isEmpty()) return;
      const std::pair<const char*, QWidget*> tabs[] = {
          {"head", host->Page_DataA},  {"general", host->Page_DataB}, {"sketch", host->Page_Skizze},
          {"passes", host->Page_Lage}, {"heat", host->TabWarme},      {"addpage", host->TabAdditionalPage}};
      for (const auto& [name, tabPage] : tabs)
        if (tab == QLatin1String(name) && tabPage) host->Pages->setCurrentWidget(tabPage);
      auto* passTree = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataC")));
      if (scroll && passTree)
        QTimer::singleShot(100, [passTree] {
          QScrollBar* bar = passTree->Tree->horizontalScrollBar();
          bar->setValue(bar->maximum() / 2);
        });
    });
    if (!command.isEmpty()) {
      // on the pass tab, the second pass focused: the command acts on it
      QTimer::singleShot(400, [&]() {
        TffWPSOneOnly* host = win->PageHost();
        auto* tree = host ? qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataC"))) : nullptr;
        // Any command other than "new" or "copy" is taken as delete.
        QAction* action = actions.GetAction(command == QLatin1String("new")    ? QStringLiteral("acWPSLageNew")
                                            : command == QLatin1String("copy") ? QStringLiteral("acWPSLageCopy")
                                                                               : QStringLiteral("acWPSLageDelete"));
        if (!tree || !action) {
          app.exit(7);
          return;
        }
        host->Pages->setCurrentWidget(host->Page_Lage);
        tree->Tree->setFocus();
        // The column is limited to the last one present: with three or more columns it is 2, with
        // only two it is 1.
        tree->Tree->SetFocusedColumn(std::min(2, tree->Tree->Header()->Count() - 1));
        tree->Tree->SetFocusedNode(tree->Tree->GetFirstVisible());
        QApplication::processEvents();
        // the pass commands are enabled on the next idle update after the focus moved, as a
        // user finds them; a command still disabled then fails the picture instead of showing nothing
        QTimer::singleShot(400, [&, action]() {
        if (!action->isEnabled()) {
          app.exit(8);
          return;
        }
        // the dialog or question the command opens: pictured when asked for, then answered
        QTimer::singleShot(600, [&]() {
          QWidget* modal = QApplication::activeModalWidget();
          if (question) {
            rc = WindowWithDialog(page.get(), modal).save(file) ? 0 : 3;
            // The exit is postponed to the next turn of the event loop, so the dialog is first
            // answered by the code below and trigger() gets the chance to return.
            QTimer::singleShot(0, [&]() { app.exit(rc); });
          }
          // QMessageBox is itself a QDialog, so it must be tested first: a question needs a click
          // on its Yes button, whereas other dialogs are closed with accept(). Without an open
          // dialog nothing is answered, and the picture shows the window as it is.
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
          } else if (auto* dlg = qobject_cast<QDialog*>(modal)) {
            dlg->accept();
          }
          // The delay leaves the window time to show the effect of the command after the dialog
          // has closed.
          if (!question)
            QTimer::singleShot(400, [&]() { app.exit(page->grab().save(file) ? 0 : 3); });
        });
        action->trigger();
        });
      });
    } else if (!pick.isEmpty()) {
      // a click into the button square of a cell opens its picker; the
      // picture is taken while the picker is open, then the picker closes
      QTimer::singleShot(400, [&]() {
        TffWPSOneOnly* host = win->PageHost();
        if (!host) return;
        // Only "szw" leads to the filler cell on the pass page; any other value opens the picker
        // of the first parent material on the general page.
        const bool filler = pick == QLatin1String("szw");
        host->Pages->setCurrentWidget(filler ? host->Page_Lage : host->Page_DataB);
        auto* tree = qobject_cast<TffColDataTree*>(host->SubForm(filler ? QStringLiteral("dataC") : QStringLiteral("dataB")));
        if (!tree) return;
        const QString row = filler ? QStringLiteral("SZW/Descr") : QStringLiteral("GW1");
        PVirtualNode node = nullptr;
        // The walk covers the nodes in tree order and stops at the first one whose data name
        // matches, because the loop condition also requires node to be null.
        for (PVirtualNode n = tree->Tree->GetFirst(); n && !node; n = tree->Tree->GetNext(n))
          if (tree->GetDataName(n) == row) node = n;
        if (!node) return;
        const int column = filler ? 2 : 1;
        // The row is scrolled into view and focused before its button square is calculated, since
        // the click below uses a position inside the visible tree. processEvents() lets pending
        // updates happen first.
        tree->Tree->ScrollIntoView(node, false, false);
        tree->Tree->SetFocusedNode(node);
        tree->Tree->SetFocusedColumn(column);
        QApplication::processEvents();
        // As with the pass commands, the timer is armed before the click, because the click may
        // stay inside the picker's event loop until the picker is closed.
        QTimer::singleShot(1200, [&]() {
          QWidget* modal = QApplication::activeModalWidget();
          if (result) {
            // the first entry of the picker's first tab taken with OK: the window shows what it wrote
            if (auto* picker = qobject_cast<TffPluginMainBase*>(modal); picker && picker->PageDatas.Count() > 0) {
              TmyVTree* list = picker->PageDatas[0].Tree->Tree;
              // OK takes over the focused entry, so the focus is set and the resulting events are
              // processed before the button is clicked.
              list->SetFocusedNode(list->GetFirstVisible());
              QApplication::processEvents();
              picker->btnOK->click();
            }
            QTimer::singleShot(400, [&]() { app.exit(page->grab().save(file) ? 0 : 3); });
            return;
          }
          // The picture is taken while the picker is open. Rejecting it afterwards closes it
          // without a choice, and the exit follows in the next turn of the event loop.
          const QPixmap pm = WindowWithDialog(page.get(), modal);
          rc = pm.save(file) ? 0 : 3;
          if (modal)
            if (auto* dlg = qobject_cast<QDialog*>(modal)) dlg->reject();
          QTimer::singleShot(0, [&]() { app.exit(rc); });
        });
        tree->TreeClick(tree->ButtonSquare(node, column).center());
      });
    } else {
      // With a tab the wait is longer, because the page is switched at about 100 ms and --scroll
      // moves the bar about 100 ms after that.
      QTimer::singleShot(tab.isEmpty() ? 500 : 700, [&]() {
        const QPixmap pm = page->grab();
        app.exit(pm.save(file) ? 0 : 3);
      });
    }
    // exec() returns the value passed to app.exit(), which becomes the exit code of the program.
    rc = app.exec();
    // The modified mark is cleared before the page is asked to close, so that changes made by a
    // pass command or a picker no longer count as unsaved.
    if (TBaseData* wps = dynamic_cast<TWPSFile*>(row)->GetWPS()) wps->SetModified(false);
    page->CanCloseForm();
    // The page is destroyed while the environment and its event queue still exist. Only then is
    // the global queue pointer reset, because the queue belongs to env, which ends with this
    // block.
    page.reset();
    SetEventFIFO(nullptr);
  }
  // The images are freed only after the block, when the environment that was given a pointer to
  // them is gone.
  FreeDMImages();
  TMatrixLoader::ClearAllMatrices();
  return rc;
}
