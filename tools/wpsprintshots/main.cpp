// Renders the EN ISO WPS printout of a fixture WPS to PDF and the preview
// window to a PNG file (see CMakeLists.txt).

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <QTimer>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/RegisterData.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/MorvFileUtils.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/preview/Paginator.h"
#include "print/preview/PrintPreview.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "../common/DrawnSketch.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

// The ASME/AWS and list printouts (asme.cpp).
int RunASMEShots(QApplication& AApp, const QStringList& AArgs);

namespace {

// Sets the value at a path below AData. A path without a node, or a node that is no value, is
// skipped silently, so a misspelt path shows up only as a missing entry in the printout.
void set(TBaseData* AData, const char* APath, const QString& AText) {
  if (TBaseData* node = AData->DataD(QString::fromLatin1(APath)))
    if (TValueData* v = node->AsValue()) v->SetValue(AText);
}

// A single-V butt joint (AFill false) or its pass sequence (true), as PNG,
// the passes signed as the pass table signs them.
QString sketch(bool AFill) { return DrawnJointSketch(AFill, {"A", "B", "C", "D"}); }

// "one": 3 passes on one page; "three": 60 passes of 4 processes with heat
// treatments and a remark; "bench": 20 passes, 4 processes, 3 fillers, 2 gases.
std::unique_ptr<TWPSData> fixture(const QString& ASize) {
  // Everything except "one" counts as long, "bench" and unknown sizes included: a size of "two"
  // gives the 60 passes.
  const bool AThreePages = ASize != QLatin1String("one");
  const bool bench = ASize == QLatin1String("bench");
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return {};
  node.release();
  std::unique_ptr<TWPSData> doc(wps);
  const std::pair<const char*, const char*> head[] = {
      {"DataA/WPS", "WPS-2026-014"}, {"DataA/REV", "B"}, {"DataA/Produkt", "Pressure vessel PV-3, nozzle welds"},
      {"DataA/Manuf", "Nordwerk Apparatebau GmbH"}, {"DataA/Ort", "Workshop 2"}, {"DataA/PQR", "WPQR-0217"},
      {"DataA/Kunde", "City Utilities"}, {"DataA/Auftrag", "4711/26"}, {"DataA/Zeichnung", "D-55-003"},
      {"DataA/Teil", "Nozzle N1"}, {"DataA/Ersteller", "A. Berger"}, {"DataA/Datum1", "12/11/2026"},
      {"DataA/Freigabe", "C. Roth"}, {"DataA/Datum3", "12/12/2026"},
      {"DataB/GW1/Descr", "P265GH"}, {"DataB/GW1/WNR", "1.0425"}, {"DataB/GW1/GroupISO", "1.1"},
      {"DataB/GW2/Descr", "P355NH"}, {"DataB/GW2/WNR", "1.0565"}, {"DataB/GW2/GroupISO", "1.2"},
      {"DataB/Width", "12"}, {"DataB/DMesser", "168.3"}, {"DataB/VorTemp", "100"}, {"DataB/ZwiTemp", "250"},
      {"DataB/Naht2", "Machined, ground bright 20 mm wide"}, {"DataB/Backing", ""},
      {"DataD/Desc", "Single-V butt weld, root by TIG, filling and capping by MAG"},
      {"DataD/Masse/M1", "60°"}, {"DataD/Masse/M2", "2 mm"}, {"DataD/Masse/M3", "1.5 mm"}};
  // The texts are read as UTF-8 because of the degree sign in "60°"; the paths go through Latin-1
  // in set and should stay plain ASCII.
  for (const auto& [path, text] : head) set(wps, path, QString::fromUtf8(text));
  // This block runs after the head table and may overwrite it: the backing, empty there, becomes
  // "vaWith" in the long documents.
  if (AThreePages) {
    set(wps, "DataA/Remark", QStringLiteral("Weld seams 100 % visual testing, 10 % radiographic testing."));
    set(wps, "DataB/Heating", QStringLiteral("1"));
    set(wps, "DataE/Temp", QStringLiteral("620"));
    set(wps, "DataE/Time", QStringLiteral("60"));
    set(wps, "DataE/HeatRate", QStringLiteral("100"));
    set(wps, "DataE/CoolRate", QStringLiteral("100"));
    set(wps, "DataB/Soaking/YN", QStringLiteral("1"));
    set(wps, "DataB/Soaking/Temp", QStringLiteral("250"));
    set(wps, "DataB/Soaking/Time", QStringLiteral("2"));
    set(wps, "DataB/ThroatThickness", QStringLiteral("5"));
    set(wps, "DataB/Backing", QStringLiteral("vaWith"));
    set(wps, "DataB/BackingMaterial", QStringLiteral("Ceramic backing strip"));
    set(wps, "DataB/BackgougeMethod", QStringLiteral("vaGougeGrinding"));
  }
  struct Pass {
    const char* process;
    const char* filler;
    const char* diameter;
    const char* gas;
  };
  // Indexed directly by the pass number, so this table needs at least as many entries as the short
  // document has passes, which is 3.
  const Pass one[] = {{"141", "W3Si1", "2.4", "I1"}, {"135", "G3Si1", "1.2", "M21"}, {"135", "G3Si1", "1.2", "M21"}};
  // An empty gas marks a process without shielding gas. In the bench document every fourth pass
  // takes G3Si1 in place of S2Si, which brings the fillers down to three.
  const Pass three[] = {{"141", "W3Si1", "2.4", "I1"}, {"135", "G3Si1", "1.2", "M21"}, {"111", "E 42 0 RB 12", "3.2", ""},
                        {"121", "S2Si", "4.0", ""}};
  // bench is tested first because AThreePages is true for it as well.
  const int count = bench ? 20 : AThreePages ? 60 : 3;
  // Pass 0 is the root, the last one the cap, those between are fill. The short document gets 11,
  // 23 and 26 volts; the long ones cycle from 20 to 25. Processes beginning with "14" get 95
  // amperes, the others 180, 190 or 200 by i % 3.
  for (int i = 0; i < count; ++i) {
    const Pass& p = AThreePages ? three[i % 4] : one[i];
    std::unique_ptr<TBaseData> passNode = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    auto* pass = dynamic_cast<TLageElement*>(passNode.get());
    if (!pass) return {};
    // The list takes the pass over; the typed pointer is still used to fill it.
    wps->GetDataC()->GetLagen()->Add(passNode.release());
    set(pass, "Procedure", QString::fromLatin1(p.process));
    set(pass, "Name", i == 0 ? QStringLiteral("Root") : i + 1 == count ? QStringLiteral("Cap") : QStringLiteral("Fill"));
    set(pass, "Spannung", QString::number(AThreePages ? 20 + i % 6 : (i == 2 ? 26 : 11 + 12 * i)));
    set(pass, "StromVer/Grund", QString::number(p.process[0] == '1' && p.process[1] == '4' ? 95 : 180 + 10 * (i % 3)));
    set(pass, "WeldSpeed", QString::number(10 + i % 5 * 4));
    if (AThreePages) {
      // polarity, current programme (constant current, so the heat input is
      // worked out) and, for the wire processes, the wire feed
      const bool tig = p.process[0] == '1' && p.process[1] == '4';
      set(pass, "StromArt", tig ? QStringLiteral("vaDCEN") : QStringLiteral("vaDCEP"));
      set(pass, "Pulsing", QStringLiteral("2"));
      // Matches 135 but neither 111 nor 121, as both leading digits are compared.
      if (p.process[0] == '1' && p.process[1] == '3') set(pass, "DrahtSpeed", QStringLiteral("8.5"));
    }
    set(pass, "SZW/Descr", bench && i % 4 == 3 ? QStringLiteral("G3Si1") : QString::fromLatin1(p.filler));
    set(pass, "SZW/DMesser", QString::fromLatin1(p.diameter));
    // With an empty gas text the whole gas group stays as created. Otherwise the second digit
    // picks the flow: 8 for 141, 14 for 135.
    if (*p.gas) {
      set(pass, "SGas/Descr", QString::fromLatin1(p.gas));
      set(pass, "SGas/YN", QStringLiteral("1"));
      set(pass, "SGas/Menge", QString::fromLatin1(p.process[1] == '4' ? "8" : "14"));
    }
  }
  set(wps->GetDataD_Pics(), "Pic1/Data", sketch(false));
  set(wps->GetDataD_Pics(), "Pic2/Data", sketch(true));
  return doc;
}

}  // namespace

// Exit codes: 3 no document, 4 preparing failed, 5 PDF not written, 6 picture not saved. The ASME
// and list run returns its own, with the same meaning.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString lang = arg(args, "--lang", QStringLiteral("en"));
  // The print language follows the program language unless it is given.
  const QString print = arg(args, "--print", lang);
  const QString file = arg(args, "--shot");
  const QString size = arg(args, "--size", QStringLiteral("one"));
  // Text that is no number converts to 0, which means no timing.
  const int times = arg(args, "--time", QStringLiteral("0")).toInt();
  SetMorvConfigPaths();
  // the data library as start-up registers it: values print in their unit's format
  registerData();
  registerProcedures();
  LoadAllMatrices();
  LoadLanguageData(lang, QString());
  InstallMatrixTexts();
  // The first language is German for "de" and English for anything else. "ende" therefore gives
  // English first and German second, while "de" prints German alone with the second language
  // empty.
  Lingua().SetPrintLangID1(print == QLatin1String("de") ? QStringLiteral("de") : QStringLiteral("en"));
  Lingua().SetPrintLangID2(print == QLatin1String("ende") ? QStringLiteral("de") : QString());
  // The branch comes after the shared loading and language setup, which the other printouts rely
  // on too.
  const QString kind = arg(args, "--kind");
  if (kind == QLatin1String("asme") || kind == QLatin1String("aws") || kind == QLatin1String("list"))
    return RunASMEShots(app, args);
  auto wps = fixture(size);
  if (!wps) return 3;
  // A timing run ends here: it opens no window and ignores --shot. Each round writes to the same
  // PDF path, so the last one remains.
  if (times > 0) {
    // the mean time of preparing the printout and writing its PDF
    QElapsedTimer clock;
    clock.start();
    int pages = 0;
    for (int i = 0; i < times; ++i) {
      // Document, tasks and paginator are made anew in each round, so no round profits from the
      // one before and the mean covers the full work, pagination included.
      TPrintDoc doc;
      TAfterEndUpdateTasks tasks;
      QString error;
      if (!PrepareWPSPrintDoc(doc, tasks, wps.get(), &error)) return 4;
      TPrintPaginator paginator;
      paginator.Load(doc);
      if (!WritePrintPdf(paginator, arg(args, "--pdf", QStringLiteral("/tmp/wps-time.pdf")), QStringLiteral("WPS"),
                         &error))
        return 5;
      pages = paginator.PageCount();
    }
    // Dividing by a double keeps the fraction: 1510 ms over 20 rounds prints 75.5. The page count
    // is that of the last round.
    printf("prepare + pdf: %.1f ms mean of %d, %d pages\n", clock.elapsed() / double(times), times, pages);
    return 0;
  }
  // The document is declared before the window, so it outlives the window that is built on it.
  TPrintDoc doc;
  TAfterEndUpdateTasks tasks;
  QString error;
  if (!PrepareWPSPrintDoc(doc, tasks, wps.get(), &error)) {
    qWarning("%s", qPrintable(error));
    return 4;
  }
  TPrintPreviewWindow win(doc, QStringLiteral("WPS"));
  const QString pdf = arg(args, "--pdf");
  // The PDF is written from the preview window before it is shown, so a run with --pdf alone never
  // displays anything.
  if (!pdf.isEmpty() && !win.PrintToPDF(pdf)) return 5;
  if (file.isEmpty()) return 0;
  win.resize(1000, 760);
  win.show();
  win.View()->SetZoom(TPrintPageView::ZoomPageWidth);
  win.Line()->SetWPR(win.View());
  // The delay gives the window time to paint before it is grabbed; the result of saving becomes
  // the exit code that exec returns.
  QTimer::singleShot(300, [&]() { app.exit(win.grab().save(file) ? 0 : 6); });
  return app.exec();
}
