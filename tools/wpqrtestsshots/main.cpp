// Renders the tests card of the WPQR window to a PNG file, writes the
// records it shows, or prints the WPQR list to PDF (see CMakeLists.txt).
// The program is started as it starts for the user; the shot only clicks
// what a user would click.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "controls/CaptionBar.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wpqr/WPQRPrintList.h"
#include "procedureui/wpqrtests/WPQRNewTestDlg.h"
#include "procedureui/wpqrtests/WPQRTests.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// One row: its kind and values by name.
struct TTsRun {
  const char* Type;
  std::initializer_list<std::pair<const char*, const char*>> Values;
};

void TsAddRuns(TBaseData* ATest, std::initializer_list<TTsRun> ARuns) {
  auto* list = dynamic_cast<TItemList*>(ATest->DatabyName(QStringLiteral("QTestRunList")));
  if (!list) return;
  for (const TTsRun& r : ARuns) {
    TBaseData* run = TListServices::CreateNode(QStringLiteral("QTestRun"), list->MaItem());
    if (!run) continue;
    list->Add(run);
    Set(run, "QRunType", QString::fromLatin1(r.Type));
    for (const auto& [name, text] : r.Values) Set(run, name, QString::fromUtf8(text));
  }
}

bool TsWriteRecord(const QString& ANo, const QString& ANorm) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(ANo, ANorm, QStringLiteral("vaqWPQR")));
  if (!doc) {
    std::fprintf(stderr, "%s: no document\n", qPrintable(ANo));
    return false;
  }
  Set(doc.get(), "DataA/State", QStringLiteral("vaInprogress"));
  TWPQRTestData* tests = doc->GetTestData();
  if (!tests) {
    std::fprintf(stderr, "%s: no tests\n", qPrintable(ANo));
    return false;
  }
  TBaseData* general = tests->DatabyName(QStringLiteral("QTestGeneral"));
  Set(general, "LabReportNo", QStringLiteral("LAB-2026-0417"));
  Set(general, "Examiner", QStringLiteral("Dr. K. Lindqvist"));
  Set(general, "ExamBody", QStringLiteral("Materialprüfanstalt Nord"));
  Set(general, "Remark", QStringLiteral("Test piece 1, butt weld P BW, t = 12 mm"));
  if (auto* centres = dynamic_cast<TItemList*>(tests->DatabyName(QStringLiteral("WPQRTestCenterList"))))
    for (const char* company : {"Materialprüfanstalt Nord", "NDT Service GmbH"}) {
      TBaseData* c = TListServices::CreateNode(QStringLiteral("WPQRTestCenter"), centres->MaItem());
      if (!c) continue;
      centres->Add(c);
      Set(c, "Company", QString::fromUtf8(company));
      Set(c, "City", QStringLiteral("Hamburg"));
      Set(c, "Examiner", QStringLiteral("K. Lindqvist"));
      Set(c, "ReportNo", QStringLiteral("R-%1").arg(centres->Count()));
    }
  for (TQTestItem* test : tests->Tests()) {
    Set(test, "Enable", QStringLiteral("1"));
    TBaseData* head = test->DatabyName(QStringLiteral("QTestDataA"));
    Set(head, "ReportNo", QStringLiteral("PB-%1").arg(TWPQRUtils::TestToShortType(test)));
    Set(head, "Examiner", QStringLiteral("K. Lindqvist"));
    Set(head, "Result", QStringLiteral("vaAcceptable"));
  }
  const auto test = [tests](const char* AName) { return tests->DatabyName(QString::fromLatin1(AName)); };
  TsAddRuns(test("QTestNonDes"), {{"Result", {{"SpecimenNo", "1"}, {"QNTTestType", "VT"}, {"Extent", "100"}}},
                                  {"Result", {{"SpecimenNo", "1"}, {"QNTTestType", "RT"}, {"Extent", "100"}}},
                                  {"Result", {{"SpecimenNo", "1"}, {"QNTTestType", "PT"}, {"Extent", "100"}}}});
  TsAddRuns(test("QTestTensile"), {{"Requirement", {{"Rm", "470"}, {"Remark", "Rm ≥ 470 MPa (base metal)"}}},
                                   {"Result", {{"SpecimenNo", "T1"}, {"Shape", "vaRect"}, {"A", "25"}, {"B", "12"},
                                               {"Rm", "512"}, {"UltLoad", "153.6"}}},
                                   {"Result", {{"SpecimenNo", "T2"}, {"Shape", "vaRect"}, {"A", "25"}, {"B", "12"},
                                               {"Rm", "508"}, {"UltLoad", "152.4"}}}});
  TsAddRuns(test("QTestBend"), {{"Requirement", {{"BendAngle", "180"}, {"FormerDiameter", "48"}}},
                                {"Result", {{"SpecimenNo", "B1"}, {"Thickness", "12"}, {"BendAngle", "180"}}},
                                {"Result", {{"SpecimenNo", "B2"}, {"Thickness", "12"}, {"BendAngle", "180"}}},
                                {"Result", {{"SpecimenNo", "B3"}, {"Thickness", "12"}, {"BendAngle", "180"}}},
                                {"Result", {{"SpecimenNo", "B4"}, {"Thickness", "12"}, {"BendAngle", "180"}}}});
  TsAddRuns(test("QTestImpact"), {{"Requirement", {{"Remark", "≥ 27 J at -20 °C"}}},
                                  {"Result", {{"SpecimenNo", "K1"}, {"Remark", "weld metal"}}},
                                  {"Result", {{"SpecimenNo", "K2"}, {"Remark", "heat-affected zone"}}}});
  TsAddRuns(test("QTestFilletWeld"), {{"Result", {{"SpecimenNo", "F1"}}}});
  TsAddRuns(test("QTestHardness"), {{"Requirement", {{"Remark", "≤ 380 HV10"}}},
                                    {"Result", {{"SpecimenNo", "H1"}, {"Remark", "row 1, 2 mm below the surface"}}}});
  TsAddRuns(test("QTestTexture"), {{"Result", {{"SpecimenNo", "M1"}, {"Remark", "no imperfections"}}}});
  TsAddRuns(test("QTestChemical"), {{"Result", {{"SpecimenNo", "C1"}, {"C", "0.08"}, {"Mn", "1.25"}, {"Si", "0.45"}}}});
  TsAddRuns(test("QTestOther"), {{"Result", {{"SpecimenNo", "O1"}, {"QOTName", "vaFerriteNo"}, {"Value", "8"}}}});
  try {
    return TMorvIOXML::SaveToFile(doc.get(), SC_WPQR_DIR + ANo + QStringLiteral(".wpqr"));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(ANo), e.what());
    return false;
  }
}

void TsLoadData() {
  RegisterLibraries();
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  LoadLanguageData(QStringLiteral("en"), QString());
}

int TsMakeFolder(const QString& AFolder) {
  TsLoadData();
  SetMorvDataPath(AFolder);
  if (!QDir().mkpath(SC_WPQR_DIR) || !QDir().mkpath(SC_PLAN_DIR)) return 1;
  const struct {
    const char* No;
    const char* Norm;
  } records[] = {{"T-ISO", "E"}, {"T-ASME", "A"}, {"T-AWS", "W"}};
  for (const auto& r : records)
    if (!TsWriteRecord(QString::fromLatin1(r.No), QString::fromLatin1(r.Norm))) return 1;
  return 0;
}

// The WPQR list printout of ACount made-up rows to AFile.
int TsListPdf(const QString& AFile, int ACount) {
  TsLoadData();
  TMorvDataPool pool;
  auto* files = dynamic_cast<TWPQR*>(pool.AllWPQR())->GerWPQRFiles();
  const char* materials[] = {"P265GH", "S355J2+N", "X5CrNi18-10", "16Mo3", "P355NL1"};
  const char* processes[] = {"135", "141", "111", "136", "121"};
  TObjectList rows;
  for (int i = 1; i <= ACount; ++i) {
    TBaseData* row = TListServices::CreateNode(QStringLiteral("WPQRFile"), files->MaItem());
    files->Add(row);
    Set(row, "QNo", QStringLiteral("Q-%1").arg(i, 4, 10, QLatin1Char('0')));
    Set(row, "WeldProcesses", QString::fromLatin1(processes[i % 5]));
    Set(row, "Ausfuehrung", QStringLiteral("BW"));
    Set(row, "GW1/Descr", QString::fromLatin1(materials[i % 5]));
    Set(row, "GW2/Descr", QString::fromLatin1(materials[(i + 2) % 5]));
    Set(row, "MatThickness", QString::number(3 + i % 30));
    Set(row, "MatDiameter", i % 3 ? QStringLiteral("168.3") : QString());
    rows << row;
  }
  TffPrintWPQRList form;
  form.SetListData(rows);
  form.Prepare();
  QString error;
  if (!form.PrintToPDF(AFile, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  std::printf("%d pages\n", form.Pages().PageCount());
  return 0;
}

void TsWhenReady(std::function<bool()> ADone, std::function<void()> AThen) {
  auto* timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, ADone, AThen] {
    if (!ADone() && clock->elapsed() < 600000) return;
    timer->deleteLater();
    timer->stop();
    AThen();
  });
  timer->start(100);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  if (args.contains(QStringLiteral("--make"))) return TsMakeFolder(arg(args, "--make"));
  if (args.contains(QStringLiteral("--listpdf"))) {
    const int at = int(args.indexOf(QStringLiteral("--listpdf")));
    return TsListPdf(arg(args, "--listpdf"), at + 2 < args.size() ? args.at(at + 2).toInt() : 2000);
  }
  const QString page = arg(args, "--page", QStringLiteral("general"));
  const QString file = arg(args, "--shot");

  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("wpqr"));
    if (!run) return 2;
    TffMain* window = run->MainWindow();
    auto* wpqrMain = MainEnv()->GetObj<TffWPQRMain>(QStringLiteral("ffWPQRMain"));
    auto* dm = MainEnv()->GetObj<TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    if (!wpqrMain || !dm) return 4;
    TffWPQRListe* list = wpqrMain->ListPage();
    TsWhenReady([list] { return list && list->Loader() && !list->Loader()->isScanning() && list->Tree(); }, [&] {
      auto* files = dynamic_cast<TItemList*>(wpqrMain->WPQRFiles());
      const QString no = page == u"asme" ? QStringLiteral("T-ASME") : page == u"aws" ? QStringLiteral("T-AWS")
                                                                                       : QStringLiteral("T-ISO");
      TBaseData* row = files ? files->ItemDataByValue(QStringLiteral("QNo"), no) : nullptr;
      if (!row) return QApplication::exit(7);
      if (page == u"asme" || page == u"aws")
        list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(page == u"asme" ? QStringLiteral("A") : QStringLiteral("W")));
      files->SetFocusedData(row);
      dm->acWPQROpenExecute();
      TffWPQROne* win = wpqrMain->Window(dynamic_cast<TWPQRFile*>(row)->GetWPQRData());
      if (!win) return QApplication::exit(8);
      win->ShowCard(win->CardTests);
      auto* card = qobject_cast<TffWPQRTests*>(win->CardForm(win->CardTests));
      if (!card) return QApplication::exit(9);
      if (page == u"choose") {
        QTimer::singleShot(0, qApp, [card] { card->acWPQRTestChoose->trigger(); });
        TsWhenReady([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&rc, file] {
          auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          QTimer::singleShot(600, dlg, [&rc, file, dlg] {
            rc = dlg->grab().save(file) ? 0 : 5;
            dlg->reject();
            QTimer::singleShot(0, qApp, [&rc] { QApplication::exit(rc); });
          });
        });
        return;
      }
      if (page == u"add") card->PagesTests->setCurrentWidget(card->PageAdditionalPage);
      for (TWPQRTestTab* tab : card->TestPages())
        if (TWPQRUtils::TestToShortType(tab->Test()) == page) card->PagesTests->setCurrentWidget(tab);
      QTimer::singleShot(700, window, [&rc, file, window] {
        rc = window->grab().save(file) ? 0 : 5;
        QApplication::exit(rc);
      });
    });
    QApplication::exec();
    window->close();
  }
  ResetFrameworkHooks();
  return rc;
}
