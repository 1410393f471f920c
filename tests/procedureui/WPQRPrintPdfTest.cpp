// The PDF of the whole-WPQR printout of a filled ISO and ASME record in one
// and two print languages: page numbers on every page, the record's values,
// German captions, nothing of the templates' own, words inside the page.
#include <QRegularExpression>

#include "../../tools/wpqrprintshots/WPQRSample.h"
#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "lang/LookupData.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WPQRPrintPdfTest : public wpqrprinttest::WPQRPrintFixture {};

TEST_F(WPQRPrintPdfTest, ThePdfReadsLikeTheRecord) {
  struct TCase {
    const char* Norm;
    int Processes;
    const char* Second;  // second print language
    const char* First;   // first language of an ISO record
    const char* PageText;
    const char* Caption;
  };
  const TCase cases[] = {
      {"E", 3, "none", "en", "Page 1 of", "Examining body"},
      {"E", 3, "none", "de", "Seite 1 von", "Prüfstelle"},
      {"E", 3, "de", "en", "Page / Seite 1 of / von", "Prüfstelle"},
      {"A", 5, "none", "en", "Page 1 of", "Base metals"},
      {"A", 5, "de", "en", "Page / Seite 1 of / von", "Grundwerkstoffe"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + "/" + c.First + "/" + c.Second);
    wpqrsample::TSampleShape shape;
    shape.Norm = QString::fromLatin1(c.Norm);
    shape.Processes = c.Processes;
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    TffPrintWPQRAll form;
    form.SetData(record.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, record.get(), wpqrprint::kReportKey);
    if (form.LinguaPrintType() == lpAll) form.cbLanguage1->SetValue(QString::fromLatin1(c.First));
    form.cbLanguage2->SetValue(QString::fromLatin1(c.Second));
    form.Prepare();
    const QString file = dir.filePath(QStringLiteral("wpqr.pdf"));
    QString error;
    ASSERT_TRUE(form.PrintToPDF(file, &error)) << error.toStdString();
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    ASSERT_GE(pdf.Pages.size(), 3);
    const QString pages = QString::number(pdf.Pages.size());
    for (int i = 0; i < pdf.Pages.size(); ++i) {
      const QString page = pdf.Pages[i].simplified();
      // the number and the count on every page, in each print language
      const QString number = QString::fromLatin1(c.PageText).replace(QLatin1String(" 1 "), QStringLiteral(" %1 ").arg(i + 1)) +
                             u' ' + pages;
      EXPECT_TRUE(page.contains(number))
          << i + 1 << ": " << page.left(300).toStdString();
      for (const char* token : {"$", "<<", "tempVa", "tempTx", "RowTemp", "RowHead"})
        EXPECT_FALSE(page.contains(QLatin1String(token))) << token << " on page " << i + 1;
    }
    const QString text = pdf.Pages.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.PageText))) << text.left(300).toStdString();
    for (const char* value : {"Nordwerk Apparatebau GmbH", "P265GH", "141", "Northern Test House", "W-17"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Caption))) << c.Caption;
    EXPECT_TRUE(pdf.WordsInsidePages);
    form.SetData(nullptr);
  }
}

// The sample record the printouts are looked at with stores a process's
// gas kinds as the program stores them: a code of the gas-kind list ("S"),
// never the word.
TEST_F(WPQRPrintPdfTest, TheSamplesGasKindsAreCodesOfTheirList) {
  const TLookupItem* kinds = LookupMan().GetItem(QStringLiteral("xl_GasKind_LUV"));
  ASSERT_NE(kinds, nullptr);
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    wpqrsample::TSampleShape shape;
    shape.Norm = QString::fromLatin1(norm);
    auto record = wpqrsample::MakeSample(shape);
    ASSERT_NE(record, nullptr);
    const TItemList* processes = record->GetWDR()->GetDataListP();
    int stored = 0;
    for (int i = 0; i < processes->GetCount(); ++i)
      for (const char* gas : {"SGas", "FGas", "PGas", "TGas"}) {
        const QString kind = wpqrtest::Get(processes->ItemData(i), QString::fromLatin1(gas) + QStringLiteral("/GasKind"));
        if (kind.isEmpty()) continue;
        ++stored;
        EXPECT_NE(kinds->GetEntry(kind), nullptr) << i << " " << gas << ": " << kind.toStdString();
      }
    EXPECT_GT(stored, 0);
  }
}

}  // namespace

namespace {

class WPQRPrintEnteredTest : public wpqrprinttest::WPQRPrintFixture {};

// What the examiner entered prints on the certificate, each value once and
// beside its caption: the place of welding of the weld data record, the
// heads of the bend, impact, tensile and non-destructive tests (number of
// specimens, standard, criteria, required values, result), the tensile
// specimens' cross-section and ultimate load, and the filler's diameter (one
// row of the process data, a cell of the filler list).
TEST_F(WPQRPrintEnteredTest, TheEnteredResultsPrintOnceBesideTheirCaptions) {
  auto doc = MakeRecord({});
  Put(doc->GetWDR()->GetDataA(), "Ort", QStringLiteral("Bremen Halle 2"));
  const auto test = [&](const char* AKind) {
    TBaseData* t = doc->GetTestData()->GetData(QString::fromLatin1(AKind));
    EXPECT_NE(t, nullptr) << AKind;
    Put(t, "Enable", QStringLiteral("1"));
    return t;
  };
  TBaseData* bend = test("QTestBend");
  Put(bend, "QTestDataA/Specimens", QStringLiteral("4"));
  Put(bend, "QTestDataA/QTestNorm", QStringLiteral("ISO 5173 / ISO 15614-1"));
  Put(bend, "QTestDataA/Result", QStringLiteral("Bend accepted"));
  TBaseData* impact = test("QTestImpact");
  Put(impact, "QTestDataA/RequiredSingle", QStringLiteral("31"));
  TBaseData* ndt = test("QTestNonDes");
  Put(ndt, "QTestDataA/QAccCriteria", QStringLiteral("Level NDT-B"));
  TBaseData* tensile = test("QTestTensile");
  TBaseData* run = Item(tensile, "QTestRunList", "QTestRun");
  Put(run, "SpecimenNo", QStringLiteral("T1"));
  Put(run, "Area", QStringLiteral("187"));
  Put(run, "UltLoad", QStringLiteral("97.4"));
  // the filler's diameter, in the process data and in the filler list
  Put(doc->GetWDR()->GetDataListP()->ItemData(0), "SZW/DMesser", QStringLiteral("1.6"));
  TBaseData* filler = Item(doc->GetWDR(), "SZWList", "SZW");
  Put(filler, "Descr", QStringLiteral("G3Si1-list"));
  Put(filler, "DMesser", QStringLiteral("1.6"));
  TWPQR2MDR::TransferData(doc.get());
  auto form = PrepareAll(doc.get(), QStringLiteral("en"), QStringLiteral("none"));
  const QString file = dir.filePath(QStringLiteral("entered.pdf"));
  QString error;
  ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
  form->SetData(nullptr);
  const QString text = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  const struct {
    const char* Caption;
    const char* Value;
  } entered[] = {
      {"Place of welding", "Bremen Halle 2"},
      {"Number of specimens", "4"},
      {"Test standard", "ISO 5173 / ISO 15614-1"},
      {"Result", "Bend accepted"},
      {"Required single value", "31"},
      {"Acceptance criteria", "Level NDT-B"},
  };
  for (const auto& e : entered) {
    const QString value = QString::fromUtf8(e.Value);
    const QRegularExpression beside(QRegularExpression::escape(QString::fromUtf8(e.Caption)) + QStringLiteral("\\s+") +
                                    QRegularExpression::escape(value) + QStringLiteral("\\b"));
    EXPECT_TRUE(beside.match(text).hasMatch()) << e.Caption << " " << e.Value << "\n" << text.toStdString();
    if (value.size() > 3) {
      EXPECT_EQ(text.count(value), 1) << e.Value;
    }
  }
  for (const char* value : {"187", "97"}) EXPECT_TRUE(text.contains(QString::fromLatin1(value))) << value;
  // the diameter: one row of the process data, a cell of the filler's row
  int sizeRows = 0;
  bool listed = false;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString l = line.simplified();
    if (l.startsWith(QStringLiteral("Size of filler metal 1.6"))) ++sizeRows;
    if (l.contains(QStringLiteral("G3Si1-list")) && l.contains(QStringLiteral("1.6"))) listed = true;
  }
  EXPECT_EQ(sizeRows, 1) << text.toStdString();
  EXPECT_TRUE(listed) << text.toStdString();
}

}  // namespace

namespace {

class WPQRPrintEnteredASMETest : public wpqrprinttest::WPQRPrintFixture {};

// The ASME PQR states what was entered: the head of the bend test (figure,
// criteria), the former diameter and angle of each specimen, the general
// test data (laboratory report, examiner, overall result), and "None" under
// QW-407 where no heat treatment was applied.
TEST_F(WPQRPrintEnteredASMETest, ThePQRPrintsTheEnteredTestsAndNoneForNoHeatTreatment) {
  auto doc = MakeRecord({"A", {"GTAW", "SMAW"}});
  TBaseData* bend = doc->GetTestData()->GetData(QStringLiteral("QTestBend"));
  ASSERT_NE(bend, nullptr);
  Put(bend, "Enable", QStringLiteral("1"));
  Put(bend, "QTestDataA/QAccCriteria", QStringLiteral("Per QW-163 limits"));
  TBaseData* run = Item(bend, "QTestRunList", "QTestRun");
  Put(run, "SpecimenNo", QStringLiteral("B1"));
  Put(run, "FormerDiameter", QStringLiteral("38.1"));
  Put(run, "BendAngle", QStringLiteral("180"));
  TBaseData* general = doc->GetTestData()->GetData(QStringLiteral("QTestGeneral"));
  ASSERT_NE(general, nullptr);
  Put(general, "LabReportNo", QStringLiteral("LAB-5521"));
  Put(general, "Examiner", QStringLiteral("R. Okafor"));
  auto form = PrepareAll(doc.get(), QString(), QStringLiteral("none"));
  const QString file = dir.filePath(QStringLiteral("pqr.pdf"));
  QString error;
  ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
  form->SetData(nullptr);
  const QString text = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  for (const char* value : {"Per QW-163 limits", "38.1", "180", "LAB-5521", "R. Okafor"})
    EXPECT_EQ(text.count(QString::fromLatin1(value)), 1) << value << "\n" << text.toStdString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("QW-407[^\\n]*\\n[^\\n]*None")).match(text).hasMatch()) << text.toStdString();
}

}  // namespace

namespace {

class WPQRPrintBaseMetalsASMETest : public wpqrprinttest::WPQRPrintFixture {};

// Under QW-403 the PQR prints the thickness and outside diameter the weld
// data record shows for its base metals, when only those were typed.
TEST_F(WPQRPrintBaseMetalsASMETest, TheBaseMetalsPrintTheThicknessAndDiameterTheRecordShows) {
  auto doc = MakeRecord({"A", {"GTAW", "SMAW"}});
  TBaseData* head = doc->GetWDR()->GetDataA();
  Put(head, "MatThickness", QString());
  Put(head, "MatDiameter", QString());
  Put(head, "GW1/MatThickness", QStringLiteral("10.97"));
  Put(head, "GW1/MatDiameter", QStringLiteral("168.3"));
  TWPQR2MDR::TransferData(doc.get());
  auto form = PrepareAll(doc.get(), QString(), QStringLiteral("none"));
  const QString file = dir.filePath(QStringLiteral("pqr.pdf"));
  QString error;
  ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
  form->SetData(nullptr);
  const QString text = wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n')).simplified();
  for (const char* value : {"T1 = 10.97", "Ø1 = 168.3"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value << "\n" << text.toStdString();
  // what is stored stays what was typed: no derived text in the record
  EXPECT_EQ(doc->DataD(QStringLiteral("MDR/MDRDataA/MatThickness"))->AsValue()->GetS(), QString());
}

}  // namespace
