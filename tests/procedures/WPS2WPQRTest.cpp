// Taking a WPS over into a new WPQR: the head for every norm, the WDR of an
// ASME or AWS WPQR with one process entry per pass with a process, the
// renamed fields, heat treatment, soaking and sketch; an unreadable WPS
// copies nothing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DocFileTestSupport.h"
#include "WPQRTestSupport.h"
#include "WPSTestSupport.h"
#include "procedures/WPS2WPQR.h"

using namespace morv;
using namespace wpqrtest;

namespace {

class WPS2WPQRTest : public WPQRTest {
 protected:
  // A WPS of four passes, the second without a process, written to a file.
  QString WriteFixtureWPS() {
    auto wps = wpstest::NewWPS();
    Set(wps.get(), "DataA/WPS", "12");
    Set(wps.get(), "DataA/REV", "b");
    Set(wps.get(), "DataA/Remark", "from the shop floor");
    Set(wps.get(), "DataA/Kunde", "Nordwerft");
    Set(wps.get(), "DataB/NahtGeo", "BW");
    Set(wps.get(), "DataB/TypePreHeating", "vaGasFlame");
    Set(wps.get(), "DataB/Heating", "1");
    Set(wps.get(), "DataB/GW1/ProductForm", "plate");
    Set(wps.get(), "DataB/Soaking/YN", "1");
    Set(wps.get(), "DataB/Soaking/Temp", "250");
    Set(wps.get(), "DataE/Temp", "580");
    Set(wps.get(), "DataE/Time", "2 h");
    Set(wps.get(), "DataD/Desc", "single V");
    Set(wps.get(), "DataD/Masse/M1", "60°");
    const char* processes[] = {"135", "", "111", "135"};
    for (int i = 0; i < 4; ++i) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(processes[i]));
      Set(pass, "StromArt", QStringLiteral("DC+ %1").arg(i));
      Set(pass, "Remark1", QStringLiteral("pass %1").arg(i));
      Set(pass, "SZW/Descr", QStringLiteral("filler %1").arg(i));
      Set(pass, "ERT/Temp", "350");
    }
    const QString file = FDir.filePath(QStringLiteral("WPS-12.xml"));
    wps->SaveToXML(file);
    return file;
  }

  QTemporaryDir FDir;
};

TItemList* Processes(TWPQRData* ADoc) { return ADoc->GetWDR()->GetDataListP(); }

}  // namespace

TEST_F(WPS2WPQRTest, IsoTakesTheHeadOnly) {
  const QString file = WriteFixtureWPS();
  auto doc = NewWPQR("E");
  TIOFileResult result;
  ASSERT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get(), &result));
  EXPECT_TRUE(result.IsSchonOK());
  EXPECT_EQ(Get(doc.get(), "DataA/WPSNoRev"), "12 b");
  EXPECT_EQ(Get(doc.get(), "DataA/Remark"), "from the shop floor");
  EXPECT_EQ(Processes(doc.get())->Count(), 0);
  EXPECT_EQ(Get(doc->GetWDR(), "WDRDataA/UseWorkShopRecord"), Get(NewWPQR("E")->GetWDR(), "WDRDataA/UseWorkShopRecord"));
  EXPECT_EQ(Get(doc->GetWDR(), "PWHT/HTHoldTemp"), QString());
}

TEST_F(WPS2WPQRTest, AsmeAndAwsTakeTheRecord) {
  const QString file = WriteFixtureWPS();
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    auto doc = NewWPQR(QString::fromLatin1(norm));
    ASSERT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get()));
    EXPECT_EQ(Get(doc.get(), "DataA/WPSNoRev"), "12 b");
    const TBaseData* head = doc->GetWDR()->GetDataA();
    EXPECT_EQ(Get(head, "NahtGeo"), "BW");
    EXPECT_EQ(Get(head, "Remark"), "from the shop floor");
    EXPECT_EQ(Get(head, "GW1/ProductForm"), "plate");
    EXPECT_EQ(Get(head, "PWHTYN"), "1");
    EXPECT_EQ(Get(head, "SoakingYN"), "1");
    EXPECT_EQ(Get(head, "UseWorkShopRecord"), "1");

    // one entry per pass with a process, each with its own identity
    TItemList* list = Processes(doc.get());
    ASSERT_EQ(list->Count(), 3);
    const int passOf[] = {0, 2, 3};
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
      const TBaseData* entry = list->ItemData(i);
      const QString n = QString::number(passOf[i]);
      EXPECT_EQ(Get(entry, "WeldProcess"), i == 1 ? "111" : "135");
      EXPECT_EQ(Get(entry, "CurrentType"), "DC+ " + n);
      EXPECT_EQ(Get(entry, "Remark"), "pass " + n);
      EXPECT_EQ(Get(entry, "PreheatingType"), "vaGasFlame");
      EXPECT_EQ(Get(entry, "NahtGeo"), "BW");
      EXPECT_EQ(Get(entry, "SZW/Descr"), "filler " + n);
      EXPECT_EQ(Get(entry, "SZW/YN"), "1");
      EXPECT_EQ(Get(entry, "SZW/Rebaking/Temp"), "350");
      ids << Get(entry, "GID");
    }
    EXPECT_FALSE(ids[0].isEmpty());
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3);

    // the record's own filler and gas lists stay empty, the passes are not copied
    EXPECT_EQ(dynamic_cast<TItemList*>(doc->GetWDR()->DatabyName("SZWList"))->Count(), 0);
    EXPECT_EQ(dynamic_cast<TItemList*>(doc->GetWDR()->DatabyName("AGasList"))->Count(), 0);
    EXPECT_EQ(doc->GetWDR()->GetPassList()->Count(), 0);

    EXPECT_EQ(Get(doc->GetWDR(), "PWHT/HTHoldTemp"), "580");
    EXPECT_EQ(Get(doc->GetWDR(), "PWHT/HTHoldTime"), "2 h");
    EXPECT_EQ(Get(doc->GetWDR(), "PWHT/YN"), "1");
    EXPECT_EQ(Get(doc->GetWDR(), "Soaking/Temp"), "250");
    EXPECT_EQ(Get(doc->GetWDR(), "Sketches/Remark"), "single V");
    EXPECT_EQ(Get(doc->GetWDR(), "Sketches/Masse/M1"), "60°");
  }
}

// Only an absent workshop switch counts as unset: a new record has none and
// becomes a workshop record, a deliberate "0" (or "1") stays.
TEST_F(WPS2WPQRTest, AWorkshopSwitchAlreadySetIsKept) {
  const QString file = WriteFixtureWPS();
  EXPECT_EQ(Get(NewWPQR("A")->GetWDR(), "WDRDataA/UseWorkShopRecord"), QString());
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"", "1"}, {"0", "0"}, {"1", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    auto doc = NewWPQR("A");
    Set(doc->GetWDR(), "WDRDataA/UseWorkShopRecord", c.before);
    ASSERT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get()));
    EXPECT_EQ(Get(doc->GetWDR(), "WDRDataA/UseWorkShopRecord"), c.after);
  }
}

// A PQR records what was welded: the WPS's thickness range is neither the
// root gap nor the coupon's thickness, and a pass's current, voltage and
// speed ranges don't stand in the record as if measured. The first base
// material's own thickness is the coupon's (an ISO WPS's one thickness of
// the joint where the base material has none); single values of a pass are
// taken.
TEST_F(WPS2WPQRTest, ARecordTakesWhatWasWeldedAndNoRangeOfTheWPS) {
  const struct {
    const char* Name;
    const char* Width;
    const char* Material;
    const char* Current;
    const char* Thickness;
    const char* RecordedCurrent;
  } cases[] = {
      {"ranges", "1.5 - 22", "", "150 - 180", "", ""},
      {"range and the material's thickness", "1.5 - 22", "10.97", "150 - 180", "10.97", ""},
      {"one thickness, one current", "12", "10", "160", "10", "160"},
  };
  for (const char* norm : {"A", "W"})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(norm) + " " + c.Name);
      auto wps = wpstest::NewWPS();
      Set(wps.get(), "DataB/Width", c.Width);
      Set(wps.get(), "DataB/GW1/Thickness", c.Material);
      TLageElement* pass = wpstest::AddPass(wps.get(), QStringLiteral("141"));
      Set(pass, "StromVer/Grund", c.Current);
      Set(pass, "Spannung", "10 - 14");
      const QString file = FDir.filePath(QStringLiteral("WPS-R.xml"));
      wps->SaveToXML(file);
      auto doc = NewWPQR(QString::fromLatin1(norm));
      ASSERT_TRUE(TTransfer_WPS_To_WPQR::Execute(file, doc.get()));
      const TBaseData* head = doc->GetWDR()->GetDataA();
      EXPECT_EQ(Get(head, "Width"), QString()) << "the root gap";
      EXPECT_EQ(Get(head, "MatThickness"), QString::fromLatin1(c.Thickness));
      ASSERT_EQ(Processes(doc.get())->Count(), 1);
      const TBaseData* process = Processes(doc.get())->ItemData(0);
      EXPECT_EQ(Get(process, "StromVer/Grund"), QString::fromLatin1(c.RecordedCurrent));
      EXPECT_EQ(Get(process, "Spannung"), QString());
    }
}

TEST_F(WPS2WPQRTest, AWPSThatCantBeReadCopiesNothing) {
  const QString broken = FDir.filePath(QStringLiteral("broken.xml"));
  docfiletest::WriteAll(broken, "<?xml version=\"1.0\"?><Version V=\"7.0\"><DataA><WPS>12</WPS>");
  for (const QString& file : {broken, FDir.filePath(QStringLiteral("missing.xml"))}) {
    auto doc = NewWPQR("A");
    doc->SetModified(false);
    TIOFileResult result;
    EXPECT_FALSE(TTransfer_WPS_To_WPQR::Execute(file, doc.get(), &result));
    EXPECT_FALSE(result.IsSchonOK());
    EXPECT_EQ(Get(doc.get(), "DataA/WPSNoRev"), QString());
    EXPECT_EQ(Processes(doc.get())->Count(), 0);
    EXPECT_FALSE(doc->GetModified());
  }
}

TEST_F(WPS2WPQRTest, CopyValueNeedsBothEnds) {
  auto doc = NewWPQR("A");
  TBaseData* head = doc->GetWDR()->GetDataA();
  Set(head, "Remark", "kept");
  TTransfer_WPS_To_WPQR::CopyValue(nullptr, head, "Remark", "Remark");
  TTransfer_WPS_To_WPQR::CopyValue(doc->GetWPQRHead(), head, "NoSuchValue", "Remark");
  EXPECT_EQ(Get(head, "Remark"), "kept");
  Set(doc.get(), "DataA/Remark", "copied");
  TTransfer_WPS_To_WPQR::CopyValue(doc->GetWPQRHead(), head, "Remark", "Remark");
  EXPECT_EQ(Get(head, "Remark"), "copied");
}
