// What a weld data record and its tests state, printed where the form puts
// it: an ASME or AWS record built from typed passes alone prints the gas,
// filler and filler size its passes name (the record itself unchanged); the
// ISO record prints the gas flow of its passes, the head's examining body as
// the test centre, a radiography run's specimen and acceptance criteria and
// a tensile specimen's width and thickness; a pair of joined values that are
// both empty prints no lone "/".
#include <QRegularExpression>
#include <functional>

#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/node/ItemList.h"
#include "procedures/WPQRData.h"

using namespace morv;

namespace {

class WPQRPrintRecordedTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  // The pages of the record's whole printout in English.
  QStringList Printed(TWPQRData* ADoc) {
    TWPQR2MDR::TransferData(ADoc);
    auto form = PrepareAll(ADoc, QStringLiteral("en"), QStringLiteral("none"));
    const QString file = dir.filePath(QStringLiteral("recorded.pdf"));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    form->SetData(nullptr);
    return wpsprinttest::ReadPdfText(file).Pages;
  }
  static bool HasLine(const QString& AText, const QString& APattern) {
    return QRegularExpression(APattern).match(AText).hasMatch();
  }
};

// A PQR whose process entry names no gas or filler, the passes typed with
// them: "Gas (QW-408)" prints the gas with its flow, QW-404 the filler and
// its size; the entry still names none (a saved file stays as it was).
TEST_F(WPQRPrintRecordedTest, ARecordOfTypedPassesPrintsTheGasAndFillerTheyName) {
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = wpqrtest::NewWPQR(QString::fromLatin1(norm));
    ASSERT_NE(doc, nullptr);
    Put(doc->GetData(QStringLiteral("DataA")), "QNo", QStringLiteral("PQR-5"));
    TQProcessData* gtaw = wpqrtest::AddProcess(doc.get(), QStringLiteral("GTAW"));
    ASSERT_NE(gtaw, nullptr);
    Put(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", QStringLiteral("1"));
    for (const char* current : {"110", "130"}) {
      TQPass* pass = wpqrtest::AddPass(doc.get(), gtaw);
      ASSERT_NE(pass, nullptr);
      Put(pass, "Grund", QString::fromLatin1(current));
      Put(pass, "SZWNo", QStringLiteral("ER70S-2"));
      Put(pass, "SZWSize", QStringLiteral("2.4"));
      Put(pass, "GasNo", QStringLiteral("SG-A"));
      Put(pass, "SGasMenge", QStringLiteral("12"));
    }
    const QString text = Printed(doc.get()).join(QLatin1Char('\n'));
    EXPECT_TRUE(HasLine(text, QStringLiteral("SG-A[^\\n]*\\b12\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ER70S-2"))) << text.toStdString();
    EXPECT_TRUE(HasLine(text, QStringLiteral("(^|\\s)2\\.4(\\s|$)"))) << text.toStdString();
    for (const char* path : {"SZW/Descr", "SZW/DMesser", "SGas/Descr"})
      EXPECT_EQ(wpqrtest::Get(gtaw, QString::fromLatin1(path)), QString()) << path;
  }
}

// The ISO record: the gas of the list without a flow of its own prints the
// 15 l/min its passes state; the test centre is the head's examining body
// where the record names none; the radiography run prints its specimen and
// acceptance criteria, the tensile specimen its 25 x 10 mm.
TEST_F(WPQRPrintRecordedTest, TheISORecordPrintsTheFlowTheBodyAndTheTestRunsAsEntered) {
  auto doc = MakeRecord({"E", {"135"}});
  ASSERT_NE(doc, nullptr);
  TWDRData* wdr = doc->GetWDR();
  Put(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", QStringLiteral("1"));
  TBaseData* gas = Item(wdr, "AGasList", "AGas");
  ASSERT_NE(gas, nullptr);
  Put(gas, "GasNo", QStringLiteral("1"));
  Put(gas, "Descr", QStringLiteral("ISO 14175-M21"));
  for (int i = 0; i < wdr->GetPassList()->GetCount(); ++i) {
    Put(wdr->GetPassList()->ItemData(i), "GasNo", QStringLiteral("1"));
    Put(wdr->GetPassList()->ItemData(i), "SGasMenge", QStringLiteral("15"));
  }
  TBaseData* rt = doc->GetTestData()->GetData(QStringLiteral("QTestNonDes"));
  ASSERT_NE(rt, nullptr);
  Put(rt, "Enable", QStringLiteral("1"));
  TBaseData* run = Item(rt, "QTestRunList", "QTestRun");
  Put(run, "SpecimenNo", QStringLiteral("RT-1"));
  Put(run, "QNTTestType", QStringLiteral("RT"));
  Put(run, "QAccCriteria", QStringLiteral("ISO 10675-1 level 1"));
  TBaseData* tensile = doc->GetTestData()->GetData(QStringLiteral("QTestTensile"));
  ASSERT_NE(tensile, nullptr);
  Put(tensile, "Enable", QStringLiteral("1"));
  TBaseData* specimen = Item(tensile, "QTestRunList", "QTestRun");
  Put(specimen, "SpecimenNo", QStringLiteral("T-1"));
  Put(specimen, "A", QStringLiteral("25"));
  Put(specimen, "B", QStringLiteral("10"));
  const QStringList pages = Printed(doc.get());
  const QString text = pages.join(QLatin1Char('\n'));
  EXPECT_TRUE(HasLine(text, QStringLiteral("ISO 14175-M21[^\\n]*\\b15\\b"))) << text.toStdString();
  const QString record = pages.value(1);
  EXPECT_TRUE(HasLine(record, QStringLiteral("Test centre[^\\n]*Northern Test House"))) << record.toStdString();
  // (the narrow columns wrap "level 1" and "mm" onto a line of their own)
  for (const char* words : {"RT-1", "ISO 10675-1", "level 1", "25.00 x 10.00"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();
}

// The gas table's pre- and post-flow and the filler's rebaking join two
// values by "/": where both are empty the cell is empty, never a lone "/".
TEST_F(WPQRPrintRecordedTest, TwoEmptyValuesJoinedPrintNoLoneSlash) {
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = MakeRecord({norm, {"141", "111"}});
    ASSERT_NE(doc, nullptr);
    if (QLatin1String(norm) == QLatin1String("E")) {
      TBaseData* filler = Item(doc->GetWDR(), "SZWList", "SZW");
      Put(filler, "Descr", QStringLiteral("W 42 5 W3Si1"));
    }
    TWPQR2MDR::TransferData(doc.get());
    auto form = PrepareAll(doc.get(), QStringLiteral("en"), QStringLiteral("none"));
    int cells = 0;
    QStringList lone;
    std::function<void(const TParagraph&)> walk = [&](const TParagraph& ANode) {
      for (TParagraph c = ANode.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        if (mwpIsCell(c)) {
          ++cells;
          if (Words(c) == QLatin1String("/")) lone << Words(ParentRow(c));
        } else {
          walk(c);
        }
      }
    };
    walk(form->WPR().Body());
    EXPECT_GT(cells, 50);
    EXPECT_TRUE(lone.isEmpty()) << lone.join(u'\n').toStdString();
    form->SetData(nullptr);
  }
}

}  // namespace
