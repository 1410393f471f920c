// Renders the WPS window in one of its states to a PNG file (see
// CMakeLists.txt). Works in a data folder of its own in a temporary folder.

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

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
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/DMWPS.h"
#include "procedureui/RegisterProcedureUI.h"
#include "procedureui/WPSListLoader.h"
#include "procedureui/WPSMain.h"
#include "procedureui/WPSOneMain.h"
#include "procedureui/WPSOneOnly.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"
#include "views/matrix/MatrixTreeBase.h"
#include "controls/tree/VTree.h"

using namespace morv;

namespace {

QString arg(const QStringList& AArgs, const char* AName, const QString& ADefault = QString()) {
  const int i = AArgs.indexOf(QLatin1String(AName));
  return i >= 0 && i + 1 < AArgs.size() ? AArgs.at(i + 1) : ADefault;
}

void Set(TBaseData* AData, const char* APath, const QString& AText) {
  if (TValueData* v = AData->ValueD(QString::fromLatin1(APath))) v->SetValue(AText);
}

// A WPS as a user would have filled it in.
void WriteWPS(const QString& AFile, const QString& ANorm, bool AGerman) {
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return;
  wps->EA()->SetValue(ANorm);
  const bool iso = ANorm == QLatin1String("E");
  Set(wps, "DataA/WPS", iso ? QStringLiteral("WPS-141-011") : QStringLiteral("GTAW-P1-004"));
  Set(wps, "DataA/REV", QStringLiteral("b"));
  Set(wps, "DataA/Kunde", QStringLiteral("Nordwerft GmbH"));
  Set(wps, "DataA/Produkt", AGerman ? QStringLiteral("Druckbehälter DN 400") : QStringLiteral("Pressure vessel DN 400"));
  Set(wps, "DataA/Auftrag", QStringLiteral("A-2026-0815"));
  Set(wps, "DataA/PDFLink", QStringLiteral("https://example.com/drawings/dn400.pdf"));
  Set(wps, "DataB/GW1/Descr", iso ? QStringLiteral("P265GH (1.0425)") : QStringLiteral("SA-516 Gr. 70 (P-No. 1)"));
  Set(wps, "DataB/GW2/Descr", iso ? QStringLiteral("P265GH (1.0425)") : QStringLiteral("SA-106 Gr. B (P-No. 1)"));
  Set(wps, "DataB/Heating", QStringLiteral("1"));
  wps->SaveToXML(AFile);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  const QString file = arg(args, "--shot");
  const QString norm = arg(args, "--norm", QStringLiteral("E"));
  const QString state = arg(args, "--state", QStringLiteral("open"));
  QTemporaryDir dir;
  if (!dir.isValid()) return 4;

  registerDataFactoryClasses();
  registerItemListClasses();
  registerProcedures();
  LoadLanguageData(lang, QString());
  registerViews();
  registerProcedureUI();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  TDMImages* images = CreateDMImages();
  SetMorvDataPath(dir.path());
  const QString wpsFile = SC_PLAN_DIR + QStringLiteral("shot.xml");
  WriteWPS(wpsFile, norm, lang == QLatin1String("de"));
  if (state == QLatin1String("readonly")) {
    QFile f(wpsFile);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("<Version V=\"V7.0\"><DataA><WPS Value=");
  }

  TMorvDataPool pool;
  TqorActionPool actions;
  int rc = 0;
  {
    TqorEnvironment env(EnvObjects());
    env.Services.SetInterface(ServiceID<TMorvDataPool>(), &pool);
    env.Services.SetInterface(ServiceID<IActionPool>(), &actions);
    env.Services.SetInterface(ServiceID<IImages>(), images);
    SetEventFIFO(env.EventFIFOPtr());
    TDMWPS dm;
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
    TBaseData* row = list && list->GetCount() > 0 ? list->ItemData(0) : nullptr;
    if (!row) return 5;
    page->resize(1280, 760);
    page->setWindowTitle(QStringLiteral("WPS"));
    page->OpenWPS(row);
    TWPSSheet* sheet = page->GetSheet(dynamic_cast<TWPSFile*>(row)->GetWPS());
    auto* win = sheet ? qobject_cast<TffWPSOneMain*>(sheet->WPSWin.data()) : nullptr;
    if (!win) return 6;
    page->show();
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
      if (host && state == QLatin1String("open")) host->Pages->setCurrentWidget(host->Page_DataB);
    });
    QTimer::singleShot(500, [&]() {
      const QPixmap pm = page->grab();
      app.exit(pm.save(file) ? 0 : 3);
    });
    rc = app.exec();
    if (TBaseData* wps = dynamic_cast<TWPSFile*>(row)->GetWPS()) wps->SetModified(false);
    page->CanCloseForm();
    page.reset();
    SetEventFIFO(nullptr);
  }
  FreeDMImages();
  TMatrixLoader::ClearAllMatrices();
  return rc;
}
