// The ASME IX PQR (QW-483) and the AWS D1.1 record of a test piece taken over
// from its WPS, printed as the WPQR window prints them: a GTAW root on SG-A at
// 12 l/min with a lanthanated tungsten, recorded as one pass, and an SMAW
// fill on a 6" schedule 80 pipe. The gas, the tungsten and the recorded preheat print where the
// form puts them, rows of processes the record does not use are left out,
// and the AWS form speaks of its PQR and WPS.
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../procedures/WPSTestSupport.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/node/DataTypes.h"
#include "procedures/WPS2WPQR.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"

using namespace morv;

namespace {

class WPQRPrintTakeOverTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  // A record of the norm (A or W) taken over from the WPS of the walk.
  std::unique_ptr<TWPQRData> TakenOver(const char* ANorm) {
    auto wps = wpstest::NewWPS();
    EXPECT_NE(wps, nullptr);
    if (!wps) return nullptr;
    Put(wps.get(), "EA", QStringLiteral("A"));
    Put(wps.get(), "DataB/GW1/Descr", QStringLiteral("SA-106 Gr. B"));
    Put(wps.get(), "DataB/GW1/Thickness", QStringLiteral("10.97"));
    Put(wps.get(), "DataB/GW1/Diameter", QStringLiteral("168.3"));
    Put(wps.get(), "DataB/VorTemp", QStringLiteral("10"));
    Put(wps.get(), "DataB/ZwiTemp", QStringLiteral("250"));
    TLageElement* root = wpstest::AddPass(wps.get(), QStringLiteral("GTAW"));
    EXPECT_NE(root, nullptr);
    if (!root) return nullptr;
    Put(root, "SGas/Descr", QStringLiteral("SG-A"));
    Put(root, "SGas/Menge", QStringLiteral("12"));
    Put(root, "Tungsten/Typ", QStringLiteral("WL15"));
    Put(root, "Tungsten/Diameter", QStringLiteral("2.4"));
    Put(root, "SZW/Descr", QStringLiteral("ER70S-2"));
    TLageElement* fill = wpstest::AddPass(wps.get(), QStringLiteral("SMAW"));
    if (fill) Put(fill, "SZW/Descr", QStringLiteral("E7018"));
    const QString file = FDir.filePath(QStringLiteral("WPS-walk.xml"));
    wps->SaveToXML(file);
    auto doc = wpqrtest::NewWPQR(QString::fromLatin1(ANorm));
    EXPECT_NE(doc, nullptr);
    if (!doc) return doc;
    Put(doc->GetData(QStringLiteral("DataA")), "QNo", QStringLiteral("PQR-77"));
    Put(doc->GetData(QStringLiteral("DataA")), "WPSNoRev", QStringLiteral("WPS-77 0"));
    EXPECT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get()));
    // the root recorded as one pass of the workshop record
    auto* processes = doc->GetWDR()->GetDataListP();
    EXPECT_EQ(processes ? processes->Count() : 0, 2);
    if (auto* gtaw = processes && processes->Count() > 0 ? dynamic_cast<TQProcessData*>(processes->ItemData(0)) : nullptr)
      if (TQPass* pass = wpqrtest::AddPass(doc.get(), gtaw)) {
        Put(pass, "PreInterTemp", QStringLiteral("15"));
        Put(pass, "SGasMenge", QStringLiteral("12"));
      }
    TWPQR2MDR::TransferData(doc.get());
    return doc;
  }
  // The text of the record's whole printout in English.
  QString Printed(TWPQRData* ADoc, const char* AFile) {
    auto form = PrepareAll(ADoc, QString(), QStringLiteral("none"));
    const QString file = dir.filePath(QString::fromLatin1(AFile));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    form->SetData(nullptr);
    return wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  }
  // The line of the text that starts with ACaption, simplified.
  static QString LineOf(const QString& AText, const QString& ACaption) {
    for (const QString& line : AText.split(QLatin1Char('\n')))
      if (line.simplified().startsWith(ACaption)) return line.simplified();
    return {};
  }

  QTemporaryDir FDir;
};

// The gas of the GTAW root prints as a row of the gas table, its flow
// beside it; the tungsten's classification and the recorded preheat
// print, the WPS's interpass limit does not; no row of a process the record does not use (oxygen, fuel gas,
// flame, chamber, keyhole) stands empty, and "Current program" once.
TEST_F(WPQRPrintTakeOverTest, TheTakenOverGasTungstenAndPreheatPrintAndNoRowOfAnotherProcess) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = TakenOver(norm);
    ASSERT_NE(doc, nullptr);
    const QString text = Printed(doc.get(), "walk.pdf");
    const QRegularExpression gasRow(QStringLiteral("SG-A[^\\n]*\\b12\\b"));
    EXPECT_TRUE(gasRow.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EWLa-1.5"))) << text.toStdString();
    // the WPS's most interpass (250) is a limit, never the record's
    // interpass temperature; the preheat the GTAW root was welded at prints
    EXPECT_EQ(LineOf(text, QStringLiteral("Interpass temperature")).count(QStringLiteral("250")), 0) << text.toStdString();
    EXPECT_TRUE(LineOf(text, QStringLiteral("Preheat temperature")).contains(QStringLiteral("15"))) << text.toStdString();
    for (const char* caption : {"Oxygen", "Fuel gas", "Flame", "Chamber", "Keyhole", "plasma", "Plasma"})
      EXPECT_FALSE(text.contains(QString::fromLatin1(caption))) << caption << "\n" << text.toStdString();
    EXPECT_LE(text.count(QStringLiteral("Current program")), 1);
    // a row of the GTAW root marks SMAW's column as no variable of it
    for (const char* caption : {"Type of tungsten electrode", "Nozzle diameter", "Welding in a chamber"})
      EXPECT_TRUE(LineOf(text, QString::fromLatin1(caption)).contains(QChar(0x2666))) << caption << "\n"
                                                                                       << text.toStdString();
  }
}

// QW-402 names the joint design once: the joints' table head, the first
// sketch without a caption of its own, the dimensions beside the sketches
// under their own name, and no empty joint row per process.
TEST_F(WPQRPrintTakeOverTest, TheJointDesignIsNamedOnce) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = TakenOver(norm);
    ASSERT_NE(doc, nullptr);
    const QString text = Printed(doc.get(), "joint.pdf");
    // ASME names it in its joint row; the AWS record's row names the joint type
    EXPECT_EQ(text.count(QStringLiteral("Joint design")), QLatin1String(norm) == QLatin1String("A") ? 1 : 0)
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Dimensions"))) << text.toStdString();
  }
}

// The AWS record speaks the words of its form ("PQR No.", "WPS No."), prints
// the thickness and outside diameter of the test piece it holds, and a bend
// test chosen with its specimens prints its type, specimens and results.
TEST_F(WPQRPrintTakeOverTest, TheAWSRecordNamesItsPQRAndWPSAndPrintsItsPieceAndBendTest) {
  auto doc = TakenOver("W");
  ASSERT_NE(doc, nullptr);
  TBaseData* bend = doc->GetTestData()->GetData(QStringLiteral("QTestBend"));
  ASSERT_NE(bend, nullptr);
  Put(bend, "Enable", QStringLiteral("1"));
  Put(bend, "QTestDataA/QBTType", QStringLiteral("vaSideBendTest4W"));
  for (const char* no : {"SB-1", "SB-2"}) {
    TBaseData* run = Item(bend, "QTestRunList", "QTestRun");
    Put(run, "SpecimenNo", QString::fromLatin1(no));
    Put(run, "Result", QStringLiteral("Acceptable"));
  }
  // the GTAW root deposited 2.75 mm, as measured
  if (auto* processes = doc->GetWDR()->GetDataListP(); processes && processes->Count() > 0)
    Put(processes->ItemData(0), "tpass", QStringLiteral("2.75"));
  const QString text = Printed(doc.get(), "aws.pdf");
  // the wall of 10.97 mm and the deposit print as measured, not rounded
  for (const char* measured : {"10.97", "2.75"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(measured))) << measured << "\n" << text.toStdString();
  for (const char* rounded : {"11\\.0", "2\\.8"})
    EXPECT_FALSE(QRegularExpression(QStringLiteral("(^|[^0-9.])%1([^0-9]|$)").arg(QLatin1String(rounded)))
                     .match(text)
                     .hasMatch())
        << rounded << "\n" << text.toStdString();
  for (const char* words : {"PQR No.", "WPS No.", "168.3", "SB-1", "SB-2"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();
  for (const char* words : {"WPQR number", "pWPS number"})
    EXPECT_FALSE(text.contains(QString::fromLatin1(words))) << words;
}

// In US units the PQR prints the gas flow in cubic feet per hour (12 l/min
// are 25 CFH), never "???", and every column header names the unit its values
// print in: the gas flow's "[CFH]" over 25, the deposited metal's "[in]"; no
// metric unit in brackets over imperial values.
TEST_F(WPQRPrintTakeOverTest, InUSUnitsTheValuesAndTheirHeadersPrintInImperialUnits) {
  struct TUnitsGuard {
    TWorldUnitSystem Before = ProgramUnitSystem();
    TUnitsGuard() { SetProgramUnitSystem(wuUS); }
    ~TUnitsGuard() { SetProgramUnitSystem(Before); }
  } units;
  auto doc = TakenOver("A");
  ASSERT_NE(doc, nullptr);
  const QString text = Printed(doc.get(), "us.pdf");
  EXPECT_FALSE(text.contains(QStringLiteral("???"))) << text.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("SG-A[^\\n]*\\b25\\b")).match(text).hasMatch()) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("[in]")));
  EXPECT_TRUE(text.contains(QStringLiteral("[CFH]"))) << text.toStdString();
  for (const char* metric : {"[l/min]", "[mm]", "[cm/min]", "[mm/min]", "[m/min]", "[kJ/mm]", "[°C]", "[kg/h]"})
    EXPECT_FALSE(text.contains(QString::fromUtf8(metric))) << metric << "\n" << text.toStdString();
}

}  // namespace
