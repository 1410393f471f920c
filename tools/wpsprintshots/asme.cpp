// The ASME/AWS WPS printout and the WPS list printout of fixture documents,
// through their print forms: as PDF and as the preview window (see
// CMakeLists.txt). main.cpp hands over when "--kind" is asme, aws or list.

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "views/editors/ValueCombo.h"
#include "../common/ShotArgs.h"

using namespace morv;
using namespace morv::shots;

namespace {

// A fillet or groove sketch with the pass order, as PNG picture text.
QString asmeSketch(bool APasses) {
  // QImage leaves its pixels uninitialised, so the white fill has to come before any drawing;
  // RGB32 has no alpha, and the picture prints as an opaque white box.
  QImage image(420, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 3));
  p.setBrush(QColor(225, 225, 225));
  // The two plates mirror each other about x = 210: the left one ends at x 180 on top and 205 at
  // the root, the right one at 240 and 215. That leaves a groove 60 wide at the top and 10 at the
  // root.
  p.drawPolygon(QPolygonF({QPointF(20, 90), QPointF(180, 90), QPointF(205, 230), QPointF(205, 260), QPointF(20, 260)}));
  p.drawPolygon(QPolygonF({QPointF(400, 90), QPointF(240, 90), QPointF(215, 230), QPointF(215, 260), QPointF(400, 260)}));
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
  if (APasses) {
    p.setBrush(Qt::NoBrush);
    // Passes stack upwards from the root, 38 pixels apart, and widen with the groove: A is centred
    // at y 235 with half width 16, D at y 121 with half width 52. The text box has the same centre
    // as its ellipse, so moving one means moving the other.
    for (int i = 0; i < 4; ++i) {
      p.drawEllipse(QPointF(210, 235 - i * 38), 16 + i * 12, 15);
      p.drawText(QRectF(190, 221 - i * 38, 40, 28), Qt::AlignCenter, QString(QChar(u'A' + i)));
    }
  } else {
    p.drawText(QRectF(180, 40, 70, 30), Qt::AlignCenter, QStringLiteral("60°"));
    p.drawText(QRectF(230, 262, 120, 30), Qt::AlignLeft, QStringLiteral("1/8 in"));
  }
  // The painter must let go of the image before it is saved.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A buffer has no file suffix to take the format from, so it is named here.
  image.save(&buffer, "PNG");
  return BytesToPicText(bytes);
}

// An ASME or AWS WPS: "one" 2 passes, "three" 12 passes of three processes.
std::unique_ptr<TWPSData> asmeFixture(const QString& ANorm, bool AThree) {
  // The node stays owned by the factory's pointer until the cast has succeeded. On a wrong type it
  // is freed by the early return; otherwise release hands it to doc, and wps remains a plain typed
  // pointer to the same object.
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<TWPSData*>(node.get());
  if (!wps) return {};
  node.release();
  std::unique_ptr<TWPSData> doc(wps);
  Set(wps, "EA", ANorm);
  const std::pair<const char*, const char*> head[] = {
      {"DataA/WPS", "WPS-A-105"}, {"DataA/REV", "1"}, {"DataA/Produkt", "Process piping, butt welds"},
      {"DataA/Manuf", "Nordwerk Apparatebau GmbH"}, {"DataA/PQR", "PQR-0031"}, {"DataA/Kunde", "Gulf Refining"},
      {"DataA/Auftrag", "4711/26"}, {"DataA/Zeichnung", "ISO-P-1204"}, {"DataA/Ersteller", "A. Berger"},
      {"DataA/Datum1", "12/11/2026"}, {"DataA/Aprooved", "C. Roth"}, {"DataA/Datum2", "12/12/2026"},
      {"DataA/Remark", "Clean 1 in. each side to bright metal before welding."},
      {"DataB/NahtGeo", "vaSingleV"}, {"DataB/Backing", "vaWithout"}, {"DataB/Naht2", "Machined or ground"},
      {"DataB/GW1/Descr", "SA-106 Gr. B"}, {"DataB/GW1/ASMEPNo", "1"}, {"DataB/GW1/ASMEGrNo", "1"},
      {"DataB/GW1/ASMESpecification", "SA-106"}, {"DataB/GW1/ASMEGrade", "B"}, {"DataB/GW1/ASMEUNS", "K03006"},
      {"DataB/GW1/AWSMatNo", "A106"}, {"DataB/GW1/AWSGroupNo", "I"}, {"DataB/GW1/GroupISO", "1.1"},
      {"DataB/GW2/Descr", "SA-516 Gr. 70"}, {"DataB/GW2/ASMEPNo", "1"}, {"DataB/GW2/ASMEGrNo", "2"},
      {"DataB/GW2/ASMESpecification", "SA-516"}, {"DataB/GW2/ASMEGrade", "70"}, {"DataB/GW2/GroupISO", "1.2"},
      {"DataB/Width", "5-40"}, {"DataB/DMesser", "73 and over"}, {"DataB/Position", "PA"},
      {"DataB/VorTemp", "10"}, {"DataB/ZwiTemp", "250"}};
  for (const auto& [path, text] : head) Set(wps, path, QString::fromUtf8(text));
  // Heating and its temperature and time are set for the long document alone, so the short one
  // leaves those fields as created.
  if (AThree) {
    Set(wps, "DataB/Heating", QStringLiteral("1"));
    Set(wps, "DataE/Temp", QStringLiteral("620"));
    Set(wps, "DataE/Time", QStringLiteral("60"));
  }
  struct Pass {
    const char* Process;
    const char* SFA;
    const char* AWS;
    const char* Volts;
  };
  const Pass passes[] = {{"GTAW", "5.18", "ER70S-2", "11"}, {"SMAW", "5.1", "E7018", "24"}, {"GMAW", "5.18", "ER70S-6", "26"}};
  const int count = AThree ? 12 : 2;
  for (int i = 0; i < count; ++i) {
    // The short document takes the first two processes, GTAW then SMAW. The long one cycles
    // through all three, so its 12 passes hold four of each and the process changes from every row
    // to the next.
    const Pass& p = passes[i % (AThree ? 3 : 2)];
    std::unique_ptr<TBaseData> passNode = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
    auto* pass = dynamic_cast<TLageElement*>(passNode.get());
    if (!pass) return {};
    // Ownership moves to the pass list here; pass stays valid for the value setting below because
    // it points to the same object.
    wps->GetDataC()->GetLagen()->Add(passNode.release());
    // Values vary with the row so that neighbouring rows can be told apart: the current runs 90,
    // 105, 120, 135, 150 and repeats, the speed 8 to 11. The test i % 3 == 1 hits the SMAW rows in
    // both sizes, since SMAW is entry 1 of the table.
    const std::pair<const char*, QString> values[] = {
        {"Procedure", QString::fromLatin1(p.Process)}, {"Name", i == 0 ? QStringLiteral("Root") : QStringLiteral("Fill %1").arg(i)},
        {"Spannung", QString::fromLatin1(p.Volts)}, {"StromVer/Grund", QString::number(90 + 15 * (i % 5))},
        {"WeldSpeed", QString::number(8 + i % 4)}, {"SZW/SFA", QString::fromLatin1(p.SFA)},
        {"SZW/AWS", QString::fromLatin1(p.AWS)}, {"SZW/FNo", QString::fromLatin1(i % 3 == 1 ? "4" : "6")},
        {"SZW/ANo", QStringLiteral("1")}, {"SZW/DMesser", QStringLiteral("2.4")},
        {"SGas/Descr", QStringLiteral("Argon 99.996")}, {"SGas/Menge", QStringLiteral("10")},
        {"ManuAuto", QStringLiteral("vaWPSManual")}};
    for (const auto& [path, text] : values) Set(pass, path, text);
    // no trailing gas
    if (TBaseData* trailing = pass->DataD(QStringLiteral("TGas"))) trailing->GUIStates().SetStates(TGUIState::gsVisible);
  }
  // Index 1 is the second pass, which exists because the loop has added 12.
  if (AThree) Set(wps->GetDataC()->GetLagen()->GetItems(1), "Remark1", QStringLiteral("Stringer beads only"));
  Set(wps->GetDataD_Pics(), "Pic1/Data", asmeSketch(false));
  Set(wps->GetDataD_Pics(), "Pic2/Data", asmeSketch(true));
  return doc;
}

// 60 rows of the WPS list.
std::unique_ptr<TBaseData> listFixture() {
  // When the catalogue has no such matrix, the list is created with a null root.
  const TMatrix* rows = MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  std::unique_ptr<TBaseData> list =
      DataFactory().CreateDataMI(QStringLiteral("WPSFileData"), rows ? rows->Root() : nullptr, true);
  auto* items = dynamic_cast<TBaseListBBase*>(list.get());
  // If the created node is no list, it is returned as it is, without rows.
  if (!items) return list;
  const char* processes[] = {"141", "135", "111/135", "121"};
  const char* fillers[] = {"W3Si1", "G3Si1", "E 42 0 RB 12 / G3Si1", "S2Si"};
  // Process and filler share the index i % 4 and so must be kept in the same order: row 2 pairs
  // "111/135" with the two fillers joined by a slash. The numbers run from WPS-100 to WPS-159,
  // drawings from D-300 to D-359.
  for (int i = 0; i < 60; ++i) {
    TBaseData* row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
    items->Add(row);
    Set(row, "WPS_No", QStringLiteral("WPS-%1").arg(100 + i));
    Set(row, "WPS_Rev", QString(QChar(u'A' + i % 3)));
    Set(row, "WPS_Product", QStringLiteral("Pressure vessel PV-%1").arg(i % 7 + 1));
    Set(row, "WeldProcess", QString::fromLatin1(processes[i % 4]));
    Set(row, "WPS_GW1", QStringLiteral("P265GH"));
    Set(row, "WPS_GW2", i % 2 ? QStringLiteral("P355NH") : QStringLiteral("S355J2"));
    Set(row, "ISOGroup", QStringLiteral("1.1 / 1.2"));
    Set(row, "Filler", QString::fromLatin1(fillers[i % 4]));
    // Rows 2, 6, 10 and so on get an empty text, so that 15 of the 60 rows show a blank cell.
    Set(row, "ShieldingGas", i % 4 == 2 ? QString() : QStringLiteral("M21"));
    Set(row, "WPS_DrawingNo", QStringLiteral("D-%1").arg(300 + i));
  }
  return list;
}

}  // namespace

// Returns the exit code of the program: 3 no document, 4 preparing failed, 5 PDF not written, 6
// picture not saved. The caller must have loaded matrices, languages and print languages before.
int RunASMEShots(QApplication& AApp, const QStringList& AArgs) {
  const QString kind = arg(AArgs, "--kind");
  const QString print = arg(AArgs, "--print", QStringLiteral("en"));
  const QString file = arg(AArgs, "--shot");
  const QString pdf = arg(AArgs, "--pdf");
  std::unique_ptr<TffPrintBase> form;
  std::unique_ptr<TWPSData> wps;
  std::unique_ptr<TBaseData> list;
  if (kind == QLatin1String("list")) {
    list = listFixture();
    auto* printout = new TffPrintWPSList();
    form.reset(printout);
    // The form gets plain pointers to the rows; list keeps owning them and must live as long as
    // the form uses them.
    printout->SetRows(std::vector<TBaseData*>(list->ChildDatas().begin(), list->ChildDatas().end()));
  } else {
    // Any kind other than "aws" gives the "A" document here, and any size other than "three" the
    // one with two passes.
    wps = asmeFixture(kind == QLatin1String("aws") ? QStringLiteral("W") : QStringLiteral("A"),
                      arg(AArgs, "--size") == QLatin1String("three"));
    if (!wps) return 3;
    auto* printout = new TffWPSPrintASME();
    form.reset(printout);
    // "ende" adds German as second language; other values of --print switch the second language
    // off.
    printout->cbLanguage2->SetValue(print == QLatin1String("ende") ? QStringLiteral("de") : QStringLiteral("none"));
    printout->SetData(wps.get());
  }
  try {
    form->Prepare();
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
    return 4;
  }
  if (!pdf.isEmpty() && !form->PrintToPDF(pdf)) return 5;
  // Without --shot the run ends after the PDF, with no window and no event loop.
  if (file.isEmpty()) return 0;
  form->setWindowFlag(Qt::Window, true);
  form->resize(1000, 760);
  form->show();
  form->View()->SetZoom(TPrintPageView::ZoomPageWidth);
  // The shot waits 300 ms inside the event loop so that the window can be laid out and painted
  // first. Capturing by reference holds because exec below keeps this function's variables alive
  // until the timer has run.
  QTimer::singleShot(300, [&]() { AApp.exit(form->grab().save(file) ? 0 : 6); });
  const int result = AApp.exec();
  // wps is declared after form and is therefore destroyed first, so the form must drop its pointer
  // before the return.
  form->SetData(nullptr);
  return result;
}
