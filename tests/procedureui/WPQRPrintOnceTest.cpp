// What the weld data record states reaches the whole-WPQR printout, each
// value once: the ASME and AWS joints print the type of weld (the range of
// a fillet test in words of its own) and the root gap, the base metals print
// each measure with its unit once, the ISO weld test record names the pWPS
// the weld data record holds, and the certification prints who conducted the
// tests only when a test centre is listed.
#include <QRegularExpression>

#include "WPQRPrintTestSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/node/ItemList.h"
#include "procedures/WPQRData.h"

using namespace morv;

namespace {

class WPQRPrintOnceTest : public wpqrprinttest::WPQRPrintFixture {
 protected:
  // A new record of the norm, made as the program makes one, its weld data
  // record's head filled with the values by path.
  std::unique_ptr<TWPQRData> NewRecord(const char* ANorm, std::initializer_list<std::pair<const char*, const char*>> AHead) {
    auto doc = wpqrtest::NewWPQR(QString::fromLatin1(ANorm));
    EXPECT_NE(doc, nullptr);
    if (!doc) return doc;
    Put(doc->GetData(QStringLiteral("DataA")), "QNo", QStringLiteral("PQR-116"));
    for (const auto& [path, value] : AHead) Put(doc->GetWDR()->GetDataA(), path, QString::fromUtf8(value));
    EXPECT_NE(wpqrtest::AddProcess(doc.get(), QString::fromLatin1(*ANorm == 'E' ? "135" : "GTAW")), nullptr);
    TWPQR2MDR::TransferData(doc.get());
    return doc;
  }
  // The text of the record's whole printout in English.
  QString PrintedText(TWPQRData* ADoc) {
    auto form = PrepareAll(ADoc, QStringLiteral("en"), QStringLiteral("none"));
    const QString file = dir.filePath(QStringLiteral("once.pdf"));
    QString error;
    EXPECT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    form->SetData(nullptr);
    return wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  }
};

// QW-402 (and its AWS counterpart) states the type of weld and the root gap
// of the weld data record; the range a fillet test qualifies reads apart
// from the fillet weld itself.
TEST_F(WPQRPrintOnceTest, TheJointsPrintTheTypeOfWeldAndTheGap) {
  struct TCase {
    const char* Norm;
    const char* Code;
    const char* Printed;
  };
  const TCase cases[] = {
      {"A", "vaGrooveWeld", "Type of weld\\s+Groove weld\\s"},
      {"W", "vaGrooveWeld", "Type of weld\\s+Groove weld\\s"},
      {"A", "vaFilletWeld", "Type of weld\\s+Fillet weld\\s"},
      {"A", "vaFilletWelds", "Type of weld\\s+Fillet welds only\\s"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + " " + c.Code);
    auto doc = NewRecord(c.Norm, {{"NahtGeo2", c.Code}, {"Width", "3"}});
    ASSERT_NE(doc, nullptr);
    const QString text = PrintedText(doc.get());
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.Printed)).match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Gap\\s+3 mm")).match(text).hasMatch()) << text.toStdString();
  }
}

// The base metals' thickness and outside diameter carry their unit in the
// value cell alone: no "[mm]" in the caption over "10.97 mm", whether the
// record's head or its base metal holds the measure.
TEST_F(WPQRPrintOnceTest, TheBaseMetalsPrintEachUnitOnce) {
  struct TCase {
    const char* Where;
    const char* PrintedThickness;
    const char* PrintedDiameter;
  };
  const TCase cases[] = {
      {"", "10.97 mm", "168.28 mm"},
      {"GW1/", "T1 = 10.97 mm", "\u00d81 = 168.28 mm"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    const QByteArray thickness = QByteArray(c.Where) + "MatThickness";
    const QByteArray diameter = QByteArray(c.Where) + "MatDiameter";
    auto doc = NewRecord("A", {{"GW1/Descr", "SA-106 Gr. B"}, {thickness.constData(), "10.97"}, {diameter.constData(), "168.28"}});
    ASSERT_NE(doc, nullptr);
    auto form = PrepareAll(doc.get(), QStringLiteral("en"), QStringLiteral("none"));
    const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("SA-106 Gr. B"));
    ASSERT_EQ(tables.size(), 1u);
    const QString words = Words(tables.front());
    EXPECT_TRUE(words.contains(QString::fromUtf8(c.PrintedThickness))) << words.toStdString();
    EXPECT_TRUE(words.contains(QString::fromUtf8(c.PrintedDiameter))) << words.toStdString();
    EXPECT_EQ(words.count(QStringLiteral("mm")), 2) << words.toStdString();
    form->SetData(nullptr);
  }
}

// The ISO weld test record names the pWPS of the weld data record, also
// when the head of the WPQR names none.
TEST_F(WPQRPrintOnceTest, TheISOWeldTestRecordNamesThePWPSOfTheWeldDataRecord) {
  auto doc = NewRecord("E", {{"WPSNoRev", "pWPS-116-E Rev. 1"}});
  ASSERT_NE(doc, nullptr);
  auto form = PrepareAll(doc.get(), QStringLiteral("en"), QStringLiteral("none"));
  // the head of the weld test record: it names the weld preparation
  const auto tables = TablesWith(form->WPR().Body(), QStringLiteral("Weld preparation"));
  ASSERT_EQ(tables.size(), 1u);
  const QStringList row = RowOf(tables.front(), QStringLiteral("pWPS number and revision"));
  ASSERT_GE(row.size(), 2);
  EXPECT_EQ(row.at(1), QStringLiteral("pWPS-116-E Rev. 1"));
  form->SetData(nullptr);
}

// "Tests conducted by" heads a table of the test centres; a record that
// lists none prints neither heading nor table.
TEST_F(WPQRPrintOnceTest, TestsConductedByPrintsOnlyWithATestCentre) {
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed);
    auto doc = NewRecord("A", {});
    ASSERT_NE(doc, nullptr);
    if (listed) {
      TBaseData* centre = Item(doc->GetTestData(), "WPQRTestCenterList", "WPQRTestCenter");
      ASSERT_NE(centre, nullptr);
      Put(centre, "Company", QStringLiteral("Baltic Lab"));
      Put(centre, "Tests", QStringLiteral("Tensile, bend"));
    }
    const QString text = PrintedText(doc.get());
    EXPECT_EQ(text.contains(QStringLiteral("Tests conducted by")), listed) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Baltic Lab")), listed) << text.toStdString();
  }
}

}  // namespace
