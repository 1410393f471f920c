// An ASME WPS (SA-106 Gr. B pipe, a GTAW root, an SMAW fill, a GMAW cap)
// and the PQR taken over from it, the same as an ISO WPS and as an AWS WPS
// with its record, printed in SI and in US units: every value
// that carries a unit prints in the document's unit system, its unit named
// once (in the value or in its column's head, never both, never a metric
// unit over an imperial number or the other way round).
#include <QRegularExpression>

#include "../procedures/WPSTestSupport.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/node/DataTypes.h"
#include "procedures/WPQRUtils.h"
#include "procedures/WPS2WPQR.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintISO.h"
#include "print/preview/Paginator.h"

using namespace morv;

namespace {

// The program's unit system for a test, put back afterwards.
struct TUnitsPrintScope {
  TWorldUnitSystem Before = ProgramUnitSystem();
  explicit TUnitsPrintScope(TWorldUnitSystem ASystem) { SetProgramUnitSystem(ASystem); }
  ~TUnitsPrintScope() { SetProgramUnitSystem(Before); }
  TUnitsPrintScope(const TUnitsPrintScope&) = delete;
  TUnitsPrintScope& operator=(const TUnitsPrintScope&) = delete;
};

class USUnitsPrintTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  void TearDown() override {
    if (FWPSForm) FWPSForm->SetData(nullptr);
    FWPSForm.reset();
    WPQRPrintFixture::TearDown();
  }
  // The ASME WPS of the walk.
  std::unique_ptr<TWPSData> MakeWPS() {
    auto wps = wpstest::NewWPS();
    EXPECT_NE(wps, nullptr);
    if (!wps) return wps;
    const std::pair<const char*, const char*> values[] = {
        {"EA", "A"},
        {"DataA/WPS", "A-106"},
        {"DataA/Manuf", "Acme Welding Ltd"},
        {"DataB/GW1/Descr", "SA-106 Gr. B"},
        {"DataB/GW1/ASMEPNo", "1"},
        {"DataB/GW1/ASMEGrNo", "1"},
        {"DataB/GW1/Thickness", "10.97"},
        {"DataB/GW1/Diameter", "168.28"},
        {"DataB/GW2/Descr", "SA-106 Gr. B"},
        {"DataB/Width", "1.5 - 22"},
        {"DataB/DMesser", "73"},
        {"DataB/VorTemp", "10"},
        {"DataB/ZwiTemp", "250"},
    };
    for (const auto& [path, text] : values) Put(wps.get(), path, QString::fromUtf8(text));
    struct TPass {
      const char* Process;
      const char* Filler;
      const char* Size;
      const char* Current;
      const char* Voltage;
      const char* Speed;
    };
    const TPass passes[] = {{"GTAW", "ER70S-2", "2.4", "120", "11", "8"},
                            {"SMAW", "E7018", "3.2", "130", "23", "15"},
                            {"GMAW", "ER70S-6", "1.2", "220", "26", "30"}};
    for (const TPass& p : passes) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(p.Process));
      EXPECT_NE(pass, nullptr);
      if (!pass) continue;
      Put(pass, "SZW/Descr", QString::fromLatin1(p.Filler));
      Put(pass, "SZW/DMesser", QString::fromLatin1(p.Size));
      Put(pass, "StromVer/Grund", QString::fromLatin1(p.Current));
      Put(pass, "Spannung", QString::fromLatin1(p.Voltage));
      Put(pass, "WeldSpeed", QString::fromLatin1(p.Speed));
      if (QLatin1String(p.Process) != QLatin1String("SMAW")) {
        Put(pass, "SGas/YN", QStringLiteral("1"));
        Put(pass, "SGas/Descr", QStringLiteral("SG-A"));
        Put(pass, "SGas/Menge", QStringLiteral("12"));
      }
      if (QLatin1String(p.Process) == QLatin1String("GMAW")) Put(pass, "DrahtSpeed", QStringLiteral("8"));
      if (QLatin1String(p.Process) == QLatin1String("GTAW")) Put(pass, "Tungsten/Diameter", QStringLiteral("2.4"));
    }
    return wps;
  }
  // The PQR taken over from AWPS, with the root gap, a recorded pass and a
  // tensile specimen entered.
  std::unique_ptr<TWPQRData> TakenOver(TWPSData* AWPS) {
    const QString file = FFiles.filePath(QStringLiteral("A-106.xml"));
    AWPS->SaveToXML(file);
    auto doc = wpqrtest::NewWPQR(AWPS->GetWorldNorm());
    EXPECT_NE(doc, nullptr);
    if (!doc) return doc;
    Put(doc->GetData(QStringLiteral("DataA")), "QNo", QStringLiteral("PQR-106"));
    EXPECT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get()));
    Put(doc->GetWDR()->GetDataA(), "Width", QStringLiteral("3"));
    TBaseData* tensile = doc->GetTestData()->GetData(QStringLiteral("QTestTensile"));
    EXPECT_NE(tensile, nullptr);
    if (tensile) {
      Put(tensile, "Enable", QStringLiteral("1"));
      TBaseData* run = Item(tensile, "QTestRunList", "QTestRun");
      Put(run, "SpecimenNo", QStringLiteral("T-1"));
      Put(run, "Shape", QStringLiteral("vaRect"));
      Put(run, "A", QStringLiteral("19.05"));
      Put(run, "B", QStringLiteral("10.97"));
      TWPQRClacUtils::Calc_TT_Dimension(run);
      TWPQRClacUtils::Calc_TT_Dimension_Text(run);
      Put(run, "UltLoad", QStringLiteral("101.4"));
      Put(run, "Rm", QStringLiteral("485"));
    }
    TWPQR2MDR::TransferData(doc.get());
    return doc;
  }
  // The WPS's ASME printout in AFile, read back.
  QString PrintWPS(TWPSData* AWPS, const char* ALang2, const QString& AFile) {
    if (FWPSForm) FWPSForm->SetData(nullptr);
    FWPSForm = std::make_unique<TffWPSPrintASME>();
    FWPSForm->cbLanguage2->SetValue(QString::fromLatin1(ALang2));
    FWPSForm->SetData(AWPS);
    FWPSForm->Prepare();
    QString error;
    EXPECT_TRUE(FWPSForm->PrintToPDF(AFile, &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(AFile).Pages.join(QLatin1Char('\n'));
  }
  // The WPS's ISO printout in AFile, read back.
  QString PrintISOWPS(TWPSData* AWPS, const QString& AFile) {
    TPrintDoc doc;
    TAfterEndUpdateTasks tasks;
    QString error;
    EXPECT_TRUE(PrepareWPSPrintDoc(doc, tasks, AWPS, &error)) << error.toStdString();
    TPrintPaginator pages;
    pages.Load(doc);
    EXPECT_TRUE(WritePrintPdf(pages, AFile, QStringLiteral("WPS"), &error)) << error.toStdString();
    return wpsprinttest::ReadPdfText(AFile).Pages.join(QLatin1Char('\n'));
  }
  // The PQR's whole printout in AFile, read back.
  QString PrintPQR(TWPQRData* ADoc, const char* ALang2, const QString& AFile) {
    auto form = PrepareAll(ADoc, QString(), QString::fromLatin1(ALang2));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(AFile, &error)) << error.toStdString();
    form->SetData(nullptr);
    return wpsprinttest::ReadPdfText(AFile).Pages.join(QLatin1Char('\n'));
  }

  // The three printouts of the walk in the program's unit system: the
  // ASME WPS, the same WPS as an ISO WPS (its pass table has a head per
  // column) and the PQR taken over, each text flattened to single blanks.
  struct TPrinted {
    QString ASME, ISO, PQR;
  };
  TPrinted PrintAll(const char* ALang2, const char* ANorm = "A") {
    TPrinted out;
    auto wps = MakeWPS();
    Put(wps.get(), "EA", QString::fromLatin1(ANorm));
    out.ASME = PrintWPS(wps.get(), ALang2, FFiles.filePath(QStringLiteral("asme.pdf")));
    auto iso = MakeWPS();
    Put(iso.get(), "EA", QStringLiteral("E"));
    out.ISO = PrintISOWPS(iso.get(), FFiles.filePath(QStringLiteral("iso.pdf")));
    auto doc = TakenOver(wps.get());
    out.PQR = PrintPQR(doc.get(), ALang2, FFiles.filePath(QStringLiteral("pqr.pdf")));
    return out;
  }
  // Whether AText holds AWord standing alone (not inside a longer word or number).
  static bool HasWord(const QString& AText, const QString& AWord) {
    return QRegularExpression(QStringLiteral("(^|[^\\w./])%1($|[^\\w/])").arg(QRegularExpression::escape(AWord)))
        .match(AText)
        .hasMatch();
  }
  // The simplified lines of AText that hold ACaption, joined by " | ".
  static QString LineWith(const QString& AText, const QString& ACaption) {
    QStringList lines;
    for (const QString& line : AText.split(QLatin1Char('\n')))
      if (line.contains(ACaption)) lines << line.simplified();
    return lines.join(QStringLiteral(" | "));
  }

  QTemporaryDir FFiles;
  std::unique_ptr<TffWPSPrintASME> FWPSForm;
};

// A value with a unit as one printout prints it: the line it stands on (by
// a caption of the line), what the line holds in US units, and the metric
// text it held before (the stored number or the metric unit).
struct TUnitPrintRow {
  const char* Form;  // "ASME", "ISO", "PQR"
  const char* Line;
  const char* US;
  const char* Metric;
};

const TUnitPrintRow kUnitPrintRows[] = {
    // the WPS: a thickness range kept as text, the pipe-diameter range, the
    // preheat and interpass limits, the filler size, the speeds, the heat input
    {"ASME", "Base metal thickness range", "0.059 - 0.866 in", "1.5 - 22"},
    {"ASME", "Pipe diameter range", "2.874 in", "73"},
    {"ASME", "Preheat temperature", "50 \u00b0F", "10 \u00b0C"},
    {"ASME", "Maximum interpass temperature", "482 \u00b0F", "250"},
    {"ASME", "Size of filler metal", "\u00d8 0.094 in", "2.4"},
    {"ASME", "Travel speed", "3.1 in/min", "cm/min"},
    {"ASME", "Wire feed speed", "315 in/min", "m/min"},
    {"ASME", "Heat input", "30.4 kJ/in", "kJ/mm"},
    {"ASME", "Shielding gas", "25 CFH", "l/min"},
    // the ISO form's pass table: the head names the unit, the value is converted
    {"ISO", "[kJ/", "[kJ/in]", "[kJ/mm]"},
    {"ISO", "polarity", "[in]", "[mm]"},
    {"ISO", "polarity", "[in/min]", "[cm/min]"},
    {"ISO", "SMAW", "30.4", "1.196"},
    {"ISO", "GMAW", "315 in/min", "8.0 m/min"},
    // the PQR: the root gap kept as text, the base metal's own measures, the
    // filler, the speeds, the heat input, the tensile specimen's dimensions
    {"PQR", "Gap", "0.118 in", "3 in"},
    {"PQR", "T1 =", "T1 = 0.432 in", "10.97"},
    {"PQR", "\u00d81 =", "\u00d81 = 6.625 in", "168.28"},
    {"PQR", "Size of filler metal", "0.094 in", "2.4"},
    {"PQR", "Travel speed", "3.1 in/min", "cm/min"},
    {"PQR", "Wire feed speed", "315 in/min", "m/min"},
    {"PQR", "Heat input", "30.4 kJ/in", "kJ/mm"},
    {"PQR", "T-1", "0.750 x 0.432", "19.05"},
    {"PQR", "T-1", "22796", "101.40"},
    {"PQR", "T-1", "70.3", "485"},
    {"PQR", "[in\u00b2]", "[in]", "[mm]"},
    {"PQR", "[in\u00b2]", "[lbf]", "[kN]"},
};

}  // namespace

// Every value with a unit of the table prints converted in US units, with
// the unit named once; in English and with German as second language. No
// metric unit stands anywhere in the three printouts.
TEST_F(USUnitsPrintTest, InUSUnitsEveryValueWithAUnitPrintsConverted) {
  TUnitsPrintScope units(wuUS);
  for (const char* lang2 : {"none", "de"}) {
    const TPrinted printed = PrintAll(lang2);
    for (const TUnitPrintRow& row : kUnitPrintRows) {
      const QString text = QLatin1String(row.Form) == QLatin1String("ASME") ? printed.ASME
                           : QLatin1String(row.Form) == QLatin1String("ISO") ? printed.ISO
                                                                             : printed.PQR;
      // the ISO printout is printed in English only
      if (QLatin1String(row.Form) == QLatin1String("ISO") && QLatin1String(lang2) != QLatin1String("none")) continue;
      const QString line = LineWith(text, QString::fromUtf8(row.Line));
      SCOPED_TRACE(std::string(lang2) + " " + row.Form + " " + row.Line + ": " + line.toStdString());
      EXPECT_TRUE(line.contains(QString::fromUtf8(row.US)));
      EXPECT_FALSE(line.contains(QString::fromUtf8(row.Metric)));
    }
    for (const QString& text : {printed.ASME, printed.ISO, printed.PQR})
      for (const char* metric : {"mm", "cm/min", "m/min", "kJ/mm", "l/min", "MPa", "kN", "\u00b0C"})
        EXPECT_FALSE(HasWord(text, QString::fromUtf8(metric))) << lang2 << " " << metric << "\n" << text.toStdString();
  }
}

// The AWS D1.1 WPS and its record print in US units as the ASME ones do.
TEST_F(USUnitsPrintTest, InUSUnitsTheAWSWPSAndRecordPrintConverted) {
  TUnitsPrintScope units(wuUS);
  const TPrinted printed = PrintAll("none", "W");
  for (const char* words : {"0.059 - 0.866 in", "30.4 kJ/in", "315 in/min", "25 CFH"})
    EXPECT_TRUE(printed.ASME.simplified().contains(QString::fromUtf8(words))) << words << "\n" << printed.ASME.toStdString();
  for (const char* words : {"0.118 in", "0.750 x 0.432", "0.432 in", "30.4 kJ/in", "22796"})
    EXPECT_TRUE(printed.PQR.simplified().contains(QString::fromUtf8(words))) << words << "\n" << printed.PQR.toStdString();
  for (const QString& text : {printed.ASME, printed.PQR})
    for (const char* metric : {"mm", "cm/min", "m/min", "kJ/mm", "l/min", "MPa", "kN", "\u00b0C"})
      EXPECT_FALSE(HasWord(text, QString::fromUtf8(metric))) << metric << "\n" << text.toStdString();
}

// In SI units the same values print in their stored units, the root gap
// and the specimen's dimensions with their unit named once.
TEST_F(USUnitsPrintTest, InSIUnitsTheValuesPrintAsStored) {
  TUnitsPrintScope units(wuSI);
  const TPrinted printed = PrintAll("none");
  EXPECT_TRUE(LineWith(printed.PQR, QStringLiteral("Gap")).contains(QStringLiteral("3 mm")));
  EXPECT_TRUE(LineWith(printed.PQR, QStringLiteral("T-1")).contains(QStringLiteral("19.05 x 10.97")));
  EXPECT_TRUE(LineWith(printed.PQR, QStringLiteral("[mm\u00b2]")).contains(QStringLiteral("[mm]")));
  EXPECT_TRUE(LineWith(printed.ASME, QStringLiteral("Base metal thickness range")).contains(QStringLiteral("1.5 - 22 mm")));
  EXPECT_TRUE(LineWith(printed.ISO, QStringLiteral("[kJ/")).contains(QStringLiteral("[kJ/mm]")));
  // a number in inches (the code's own "t > 1/2 in" aside)
  const QRegularExpression inches(QStringLiteral("(^|[^/\\d.])\\d+(\\.\\d+)? in\\b"));
  for (const QString& text : {printed.ASME, printed.ISO, printed.PQR}) {
    EXPECT_FALSE(inches.match(text).hasMatch()) << text.toStdString();
    for (const char* imperial : {"[in]", "in/min", "kJ/in", "CFH", "ksi", "lbf", "\u00b0F"})
      EXPECT_FALSE(HasWord(text, QString::fromUtf8(imperial))) << imperial << "\n" << text.toStdString();
  }
}

