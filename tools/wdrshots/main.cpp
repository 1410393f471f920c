// Renders the weld data record card, its pop-up and the protocol dialog to a
// PNG file, or the workshop protocol to a PDF (see CMakeLists.txt). The
// program is started as it starts for the user; the record is made in
// memory, filled as a welding coordinator fills it.

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QDialog>
#include <QImage>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "framework/NumberUtils.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRProtocol.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "views/MorvImage.h"
#include "../common/ProgramShots.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// A decimal number ("2.4") is typed as the user of the locale types it
// ("2,4" in German), as stored value texts are.
void SetV(TBaseData* AData, const char* APath, const QString& AText) {
  // Only a text that is a single decimal number as a whole matches. "168.3" becomes "168,3" with a
  // German separator, while the date "12.03.2026" with its two points and a remark with "1.5 mm"
  // in it stay as they are.
  static const QRegularExpression decimal(QStringLiteral("^\\d+\\.\\d+$"));
  QString text = AText;
  if (decimal.match(text).hasMatch()) text.replace(u'.', LocaleDecimalSeparator());
  // Null data or an unknown path is passed over silently, so callers can hand in the result of
  // AddItem unchecked. A misspelt path shows only as an empty field in the picture.
  if (TValueData* v = AData ? AData->ValueD(QString::fromLatin1(APath)) : nullptr) v->SetValue(text);
}

// Creates an entry under the list's own item and appends it. The result is null if the list is
// missing or the element cannot be created.
TBaseData* AddItem(TItemList* AList, const char* AElement) {
  if (!AList) return nullptr;
  TBaseData* item = TListServices::CreateNode(QString::fromLatin1(AElement), AList->MaItem());
  if (item) AList->Add(item);
  return item;
}

// A record as a coordinator fills it: head, two processes, filler, gas, two
// welders, the treatments, a sketch and 40 passes.
std::unique_ptr<TWPQRData> MakeRecord(const QString& ANorm, bool AFilled) {
  std::unique_ptr<TWPQRData> doc(NewWPQRDocument(QStringLiteral("Q-2024-017"), ANorm, QStringLiteral("vaqWPQR")));
  if (!doc) return doc;
  // Only "E" counts as ISO. Every other norm gets the ASME texts and the ASME way of referring to
  // processes.
  const bool iso = ANorm == u"E";
  SetV(doc.get(), "DataA/ProofNorm", iso ? QStringLiteral("ISO 15614-1") : QStringLiteral("ASME IX"));
  TWDRData* wdr = doc->GetWDR();
  // An unfilled record carries just its number, its kind and the norm in the head of the WPQR.
  if (!AFilled) return doc;
  TBaseData* head = wdr->GetDataA();
  // the record shows the WPS of the WPQR's head (the protocol copies it over)
  SetV(doc.get(), "DataA/WPSNoRev", QStringLiteral("WPS-135-07 B"));
  SetV(head, "WPSNoRev", QStringLiteral("WPS-135-07 B"));
  SetV(head, "ProofNorm", iso ? QStringLiteral("ISO 15614-1") : QStringLiteral("ASME IX"));
  SetV(head, "WeldDate", QStringLiteral("12.03.2026"));
  SetV(head, "Ort", QStringLiteral("Halle 3"));
  SetV(head, "GW1/Descr", iso ? QStringLiteral("P265GH") : QStringLiteral("SA-516 Gr. 70"));
  SetV(head, "GW1/Heat", QStringLiteral("H-40718"));
  SetV(head, "GW2/Descr", iso ? QStringLiteral("P355NH") : QStringLiteral("SA-516 Gr. 70"));
  SetV(head, "MatThickness", QStringLiteral("12"));
  SetV(head, "MatDiameter", QStringLiteral("168.3"));
  SetV(head, "Remark", QStringLiteral("Root ground before the hot pass"));
  SetV(head, "UseWorkShopRecord", QStringLiteral("1"));
  TItemList* processes = wdr->GetDataListP();
  // Entry 0 is the process of the root pass, entry 1 that of all later passes. The pass loop at
  // the end relies on this order.
  const char* names[] = {iso ? "141" : "GTAW", iso ? "135" : "GMAW"};
  // an ISO pass names its process, an ASME/AWS pass refers to the entry
  QString passProcess[2];
  for (int i = 0; i < 2; ++i) {
    TBaseData* p = AddItem(processes, "QProcessData");
    const TValueData* gid = p ? p->ValueD(QStringLiteral("GID")) : nullptr;
    // What the passes will refer to: for "E" the names "141" and "135", otherwise the GID of the
    // new entry. Without a GID the name is used there too.
    passProcess[i] = iso || !gid ? QString::fromLatin1(names[i]) : gid->GetValue();
    SetV(p, "WeldProcess", QString::fromLatin1(names[i]));
    SetV(p, "CurrentType", QStringLiteral("DC"));
    // In these choices the first text belongs to the second process: i = 1 gives 24 and 180, i = 0
    // gives 12 and 110. The pass loop uses the same voltages.
    SetV(p, "Spannung", i ? QStringLiteral("24") : QStringLiteral("12"));
    SetV(p, "StromVer/Grund", i ? QStringLiteral("180") : QStringLiteral("110"));
    SetV(p, "SZW/Descr", i ? QStringLiteral("G3Si1") : QStringLiteral("W3Si1"));
    SetV(p, "SZW/DMesser", i ? QStringLiteral("1.0") : QStringLiteral("2.4"));
    SetV(p, "SGas/Descr", i ? QStringLiteral("M21") : QStringLiteral("I1"));
    SetV(p, "SGas/YN", QStringLiteral("1"));
    SetV(p, "SGas/Menge", QStringLiteral("12"));
  }
  if (iso) {
    // filler 1 and gas 1 for the TIG root, 2 and 2 for the MAG fill
    const char* fillers[][5] = {{"1", "141", "ISO 636-A W 42 5 W3Si1", "2.4", "C-5120"},
                                {"2", "135", "ISO 14341-A G 42 4 M21 3Si1", "1.0", "C-7731"}};
    for (const auto& f : fillers) {
      // If the list is missing, the cast gives null, AddItem gives null and SetV does nothing, so
      // a record without this list just stays without fillers.
      TBaseData* szw = AddItem(dynamic_cast<TItemList*>(wdr->DatabyName(QStringLiteral("SZWList"))), "SZW");
      // The passes name their filler by this number, so it has to agree with the SZWNo set in the
      // pass loop. The same holds for GasNo below.
      SetV(szw, "SZWNo", QString::fromLatin1(f[0]));
      SetV(szw, "WeldProcess", QString::fromLatin1(f[1]));
      SetV(szw, "Descr", QString::fromLatin1(f[2]));
      SetV(szw, "Size", QString::fromLatin1(f[3]));
      SetV(szw, "Marke", QStringLiteral("Weldline"));
      SetV(szw, "Charge", QString::fromLatin1(f[4]));
    }
    const char* gases[][3] = {{"1", "ISO 14175 - I1 - Ar", "8"}, {"2", "ISO 14175 - M21 - ArC - 18", "12"}};
    for (const auto& g : gases) {
      TBaseData* gas = AddItem(dynamic_cast<TItemList*>(wdr->DatabyName(QStringLiteral("AGasList"))), "AGas");
      SetV(gas, "GasNo", QString::fromLatin1(g[0]));
      SetV(gas, "Descr", QString::fromLatin1(g[1]));
      SetV(gas, "Menge", QString::fromLatin1(g[2]));
    }
  } else {
    // ASME and AWS: thickness and outside diameter of each base metal
    SetV(head, "GW1/MatThickness", QStringLiteral("12"));
    SetV(head, "GW2/MatThickness", QStringLiteral("12"));
    SetV(head, "GW1/MatDiameter", QStringLiteral("168.3"));
    SetV(head, "GW2/MatDiameter", QStringLiteral("168.3"));
  }
  TItemList* welders = dynamic_cast<TItemList*>(wdr->DatabyName(QStringLiteral("QWelderList")));
  // The numbers S-12 and S-31 are used again as WelderNo of the passes, so a change here has to be
  // made there too.
  const char* welder[][3] = {{"S-12", "Keller", "Jonas"}, {"S-31", "Novak", "Petra"}};
  for (const auto& w : welder) {
    TBaseData* item = AddItem(welders, "QWelder");
    SetV(item, "WelderNo", QString::fromLatin1(w[0]));
    SetV(item, "Surname", QString::fromLatin1(w[1]));
    SetV(item, "Firstname", QString::fromLatin1(w[2]));
  }
  SetV(wdr, "PWHT/YN", QStringLiteral("1"));
  SetV(wdr, "PWHT/HTHoldTemp", QStringLiteral("620"));
  SetV(wdr, "PWHT/HTHoldTime", QStringLiteral("60"));
  SetV(wdr, "Soaking/YN", QStringLiteral("1"));
  SetV(wdr, "Soaking/Temp", QStringLiteral("250"));
  SetV(wdr, "Soaking/Time", QStringLiteral("120"));
  if (auto* pics = dynamic_cast<TDataD_Pics*>(wdr->DatabyName(QStringLiteral("Sketches")))) {
    // a joint sketch: two plates with a V groove
    QImage img(320, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      // The painter has its own block because it must have finished with the image before the
      // image is saved.
      QPainter p(&img);
      p.setPen(QPen(Qt::black, 3));
      // Each plate is a closed line that ends on its starting point. The slanted edges run from x
      // = 140 to 155 and from 180 to 165, so the groove is 40 px wide at the top and 10 px at the
      // root.
      p.drawPolyline(QPolygon({QPoint(10, 40), QPoint(140, 40), QPoint(155, 120), QPoint(10, 120), QPoint(10, 40)}));
      p.drawPolyline(QPolygon({QPoint(310, 40), QPoint(180, 40), QPoint(165, 120), QPoint(310, 120), QPoint(310, 40)}));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The sketch is turned into PNG bytes in memory, and TMorvImage derives from them the kind and
    // the text that the record stores. No temporary file is needed.
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    TMorvImage image;
    image.LoadFromBytes(bytes);
    if (pics->Pic1()) {
      pics->Pic1()->Kind()->SetValue(image.GetPicKind());
      pics->Pic1()->Data()->SetValue(image.GetStringData());
    }
  }
  SetV(wdr, "Sketches/Remark", QStringLiteral("Gap 2 mm, root face 1.5 mm"));
  TItemList* passes = wdr->GetPassList();
  // Stands before the loop and lasts until the function returns, so it spans the adding of all 40
  // passes. The record still exists when the hold ends, since returning doc only hands on its
  // ownership.
  const TWDRAggregationHold hold(wdr);
  for (int i = 0; i < 40; ++i) {
    TBaseData* pass = AddItem(passes, "QPass");
    SetV(pass, "PassPieceNo", QString::number(i + 1));
    // Pass 1 (i = 0) is the root with the first process, and passes 2 to 40 use the second. Wire
    // size, filler, gas and voltage below follow the same split.
    SetV(pass, "WeldProcess", passProcess[i == 0 ? 0 : 1]);
    SetV(pass, "SZWSize", i == 0 ? QStringLiteral("2.4") : QStringLiteral("1.0"));
    if (iso) {
      SetV(pass, "SZWNo", i == 0 ? QStringLiteral("1") : QStringLiteral("2"));
      SetV(pass, "GasNo", i == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    }
    // Rises by 15 from 100 to 205 over eight passes and then starts again: i = 7 gives 205, i = 8
    // gives 100.
    SetV(pass, "PreInterTemp", QString::number(100 + (i % 8) * 15));
    // The root has the 110 of its process. The others run from 170 to 189: i = 1 gives 171, i = 20
    // gives 170 again.
    SetV(pass, "Grund", QString::number(i == 0 ? 110 : 170 + i % 20));
    SetV(pass, "Spannung", i == 0 ? QStringLiteral("12") : QStringLiteral("24"));
    SetV(pass, "JointLength", QStringLiteral("300"));
    // Runs from 90 to 119 and starts again at i = 30.
    SetV(pass, "Time", QString::number(90 + i % 30));
    // The welders take turns: odd pass numbers (even i) go to S-12, even ones to S-31.
    SetV(pass, "WelderNo", i % 2 ? QStringLiteral("S-31") : QStringLiteral("S-12"));
  }
  return doc;
}

}  // namespace

// Exit codes: 2 when the program does not start, 4 without a record, 5 when the picture or the PDF
// cannot be written, 6 when making the protocol throws, 7 without a card. 3 stays if the event
// loop ends before a result is set.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("morvane"));
  QApplication::setOrganizationName(QStringLiteral("tarvo"));
  const QStringList args = app.arguments();
  const QString norm = arg(args, "--norm", QStringLiteral("E"));
  const QString tab = arg(args, "--tab", QStringLiteral("overview"));
  const QString file = arg(args, "--shot");
  const QString pdf = arg(args, "--pdf");
  int rc = 3;
  {
    const std::unique_ptr<TApplicationRun> run = shots::StartProgram(args, QStringLiteral("wpqr"));
    if (!run) return 2;
    // "blank" is no norm of its own but an ISO record left unfilled. The record is declared after
    // the run, so it is destroyed while the program is still up.
    std::unique_ptr<TWPQRData> doc = MakeRecord(norm == u"blank" ? QStringLiteral("E") : norm, norm != u"blank");
    if (!doc) return 4;
    // The PDF is written directly from the record. It needs neither the card nor the event loop.
    if (!pdf.isEmpty()) {
      try {
        std::unique_ptr<TffPrintProtocolEmpty> form = MakeWDRProtocol(doc->GetWDR());
        QString error;
        rc = form->PrintToPDF(pdf, &error) ? 0 : 5;
        if (rc) std::fprintf(stderr, "%s\n", qPrintable(error));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 6;
      }
    } else {
      auto* card = MainEnv()->CreateObj<TffWDRMain>(QStringLiteral("ffWDRMain"));
      if (!card) return 7;
      card->setWindowFlag(Qt::Window, true);
      // The card gets a plain pointer, and the record stays with doc. AfterSetData has to follow
      // SetData, as it works on the data just set.
      card->SetData(doc->GetWDR());
      card->AfterSetData();
      card->resize(1200, 760);
      card->show();
      // Two names stand for a sheet that is also listed under another: "popup" opens over the
      // passes and "dialog" over the overview. A name that is not listed leaves the card on the
      // sheet it opens with.
      const struct {
        const char* Name;
        QWidget* Tab;
      } tabs[] = {{"overview", card->SheetOverview}, {"process", card->SheetProcessData},
                  {"materials", card->SheetMaterials}, {"pwht", card->SheetPWHT},
                  {"soaking", card->SheetSoaking},   {"welder", card->SheetWelder},
                  {"passes", card->SheetWeldLayers}, {"popup", card->SheetWeldLayers},
                  {"sketch", card->SheetSketches},   {"dialog", card->SheetOverview}};
      for (const auto& t : tabs)
        if (tab == QLatin1String(t.Name)) card->PageControl->setCurrentWidget(t.Tab);
      // The pop-up is opened at 300 ms, well before the picture is taken at 900 ms.
      if (tab == u"popup") QTimer::singleShot(300, card, [card] { card->acPassesSettingsShowExecute(); });
      if (tab == u"dialog") {
        QTimer::singleShot(300, card, [card, doc = doc.get()] {
          // This timer is set before the task below, because the task blocks while its modal
          // dialog is open. It fires in the dialog's event loop, about 900 ms after the start.
          QTimer::singleShot(600, qApp, [] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            // This lambda captures nothing, so it reads the file name from the command line again.
            dlg->grab().save(arg(QApplication::arguments(), "--shot"));
            // Closes the dialog, which lets the blocked task return and the outer lambda end the
            // event loop.
            dlg->reject();
          });
          MainEnv()->ExecuteTaskBool(QStringLiteral("ffPrintProtocolEmptyDlg"), QString(), doc->GetWDR()->GetSettings());
          QApplication::exit(0);
        });
        rc = 0;
      } else {
        // The wait lets the card be laid out and painted, and the pop-up be opened if one was
        // asked for.
        QTimer::singleShot(900, card, [&rc, file, card] {
          rc = card->grab().save(file) ? 0 : 5;
          QApplication::exit(rc);
        });
      }
      QApplication::exec();
      // The card goes before the record it shows and before the run, both of which end with their
      // blocks.
      delete card;
    }
  }
  // Comes after the block, when the card, the record and the run have been destroyed.
  ResetFrameworkHooks();
  return rc;
}
