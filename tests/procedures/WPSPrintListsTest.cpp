// The lists a WPS printout derives from its document: the numbered gases,
// the signature rows, the norm switch of the passes, the list row of a WPS
// whose passes were all deleted, and the program-wide print structure that
// must not outlive the document it points into.
#include <gtest/gtest.h>

#include "procedures/WPSData.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSUtils.h"
#include "WPSCatalogueFixture.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;

namespace {

class WPSPrintListsTest : public wpstest::WPSCatalogueTest {
 protected:
  static void Gas(TLageElement* APass, const char* AGas, const char* ADescr, const char* AYN = "1",
                  const char* AFlow = "12") {
    const QString gas = QString::fromLatin1(AGas);
    Set(APass, gas + QStringLiteral("/Descr"), ADescr);
    Set(APass, gas + QStringLiteral("/YN"), AYN);
    Set(APass, gas + QStringLiteral("/Menge"), AFlow);
  }
  static QString No(TLageElement* APass, const char* AGas) {
    return Get(APass, QString::fromLatin1(AGas) + QStringLiteral("/GasNo"));
  }
};

TEST_F(WPSPrintListsTest, GasesAreNumberedInOrderOfFirstAppearance) {
  auto wps = NewWPS();
  TLageElement* a = AddPass(wps.get(), QStringLiteral("15"));  // plasma: shielding and plasma gas
  Gas(a, "SGas", "Ar");
  Gas(a, "PGas", "Ar");  // equal values, other kind: a number of its own
  Gas(a, "FGas", "N2", "0");
  TLageElement* b = AddPass(wps.get(), QStringLiteral("135"));
  Gas(b, "SGas", "M21");
  Gas(b, "TGas", "Ar");
  Set(b, "TGas/GasNo", "7");
  TLageElement* c = AddPass(wps.get(), QStringLiteral("135"));
  Gas(c, "SGas", "M21");  // as in pass B
  Gas(c, "FGas", "M21");  // a backing gas of equal values
  TLageElement* d = AddPass(wps.get(), QStringLiteral("135"));
  Gas(d, "SGas", "M21", "1", "15");  // another flow
  Gas(d, "FGas", "", "1");           // no description
  TLageElement* e = AddPass(wps.get(), QStringLiteral("111"));
  Gas(e, "SGas", "Ar");  // no shielding gas for this process
  Set(e, "SGas/GasNo", "9");

  TDataWPSUtils::BuildGasList(wps.get());
  struct Case {
    TLageElement* pass;
    const char* gas;
    const char* no;
  } cases[] = {{a, "SGas", "1"}, {a, "PGas", "2"}, {a, "FGas", ""},  {b, "SGas", "3"}, {b, "TGas", "7"},
               {b, "FGas", ""},  {c, "SGas", "3"}, {c, "FGas", "4"}, {d, "SGas", "5"}, {d, "FGas", ""},
               {e, "SGas", ""}};
  for (const Case& k : cases) EXPECT_EQ(No(k.pass, k.gas), QString::fromLatin1(k.no)) << k.pass->Index() << k.gas;
  TGasList* list = wps->GetDataC()->GetGasList();
  ASSERT_EQ(list->GasCount(), 5);
  EXPECT_EQ(list->Gas(0), a->SGas());
  EXPECT_EQ(list->Gas(3), c->FGas());
  EXPECT_EQ(list->GetCount(), 0);  // the list refers to the gases, the passes keep them
  EXPECT_EQ(a->SGas()->ParentData(), a);

  // a rebuild starts again from 1 and forgets what is gone
  wps->GetDataC()->GetLagen()->Delete(a);
  TDataWPSUtils::BuildGasList(wps.get());
  EXPECT_EQ(No(b, "SGas"), QStringLiteral("1"));
  EXPECT_EQ(No(c, "FGas"), QStringLiteral("2"));
  EXPECT_EQ(list->GasCount(), 3);
}

TEST_F(WPSPrintListsTest, SignatureRowsForTheFilledNamesAndDates) {
  auto wps = NewWPS();
  TBaseData* list = wps->DatabyName(QStringLiteral("PrSignatureItemList"));
  ASSERT_NE(list, nullptr);
  Set(wps.get(), "DataA/Freigabe", "C. Roth");
  Set(wps.get(), "DataA/Datum3", "05/03/2026");
  TDataWPSUtils::BuildSignatureList(wps.get());
  ASSERT_EQ(list->ChildCount(), 1);
  EXPECT_EQ(Get(list->ChildDatas().Items(0), "Type"), QStringLiteral("vaReleased"));
  EXPECT_EQ(Get(list->ChildDatas().Items(0), "Name"), QStringLiteral("C. Roth"));

  Set(wps.get(), "DataA/Ersteller", "A. Berger");
  Set(wps.get(), "DataA/Aprooved", "B. Lang");
  TDataWPSUtils::BuildSignatureList(wps.get());
  ASSERT_EQ(list->ChildCount(), 3);
  const char* types[] = {"vaPrepared", "vaChecked", "vaReleased"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(list->ChildDatas().Items(i), "Type"), QString::fromLatin1(types[i]));
  EXPECT_EQ(Get(list->ChildDatas().Items(2), "Date"), Get(wps.get(), "DataA/Datum3"));
  EXPECT_FALSE(Get(list->ChildDatas().Items(2), "Date").isEmpty());

  // a date without a name keeps its row: every value entered is printed
  auto dated = NewWPS();
  Set(dated.get(), "DataA/Datum1", "12/12/2026");
  TDataWPSUtils::BuildSignatureList(dated.get());
  TBaseData* datedList = dated->DatabyName(QStringLiteral("PrSignatureItemList"));
  ASSERT_EQ(datedList->ChildCount(), 1);
  EXPECT_EQ(Get(datedList->ChildDatas().Items(0), "Type"), QStringLiteral("vaPrepared"));
  EXPECT_EQ(Get(datedList->ChildDatas().Items(0), "Date"), Get(dated.get(), "DataA/Datum1"));
  EXPECT_TRUE(Get(datedList->ChildDatas().Items(0), "Name").isEmpty());
}

TEST_F(WPSPrintListsTest, NormSwitchMapsEveryProcessToItsCounterpart) {
  auto wps = NewWPS();
  TLageElement* smaw = AddPass(wps.get(), QStringLiteral("111"));
  TLageElement* tig = AddPass(wps.get(), QStringLiteral("141"));
  TLageElement* none = AddPass(wps.get(), QStringLiteral("999"));
  TDataWPSUtils::TransformWPSToEA(QStringLiteral("E"), wps.get());  // the current norm: nothing
  TDataWPSUtils::TransformWPSToEA(QString(), wps.get());
  EXPECT_EQ(Get(smaw, "Procedure"), QStringLiteral("111"));
  TDataWPSUtils::TransformWPSToEA(QStringLiteral("A"), wps.get());
  EXPECT_EQ(Get(wps.get(), "EA"), QStringLiteral("A"));
  EXPECT_EQ(Get(smaw, "Procedure"), QStringLiteral("SMAW"));
  EXPECT_EQ(Get(tig, "Procedure"), QStringLiteral("GTAW"));
  EXPECT_EQ(Get(none, "Procedure"), QString());
  TDataWPSUtils::TransformWPSToEA(QStringLiteral("E"), wps.get());
  EXPECT_EQ(Get(smaw, "Procedure"), QStringLiteral("111"));
}

TEST_F(WPSPrintListsTest, ListRowOfAWPSWithoutPassesShowsNoProcesses) {
  auto wps = NewWPS();
  for (const char* process : {"141", "135"}) {
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(process));
    Set(pass, "ManuAuto", "vaManual");
    Set(pass, "SZW/Descr", "G3Si1");
    Set(pass, "SGas/Descr", "M21");
  }
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  bool needSave = false;
  TDataWPSUtils::WPSDataToWPSFile(wps.get(), row.get(), needSave);
  EXPECT_EQ(Get(row.get(), "WeldProcess"), QStringLiteral("141, 135"));
  EXPECT_EQ(Get(row.get(), "Filler"), QStringLiteral("G3Si1"));

  TLageList* passes = wps->GetDataC()->GetLagen();
  while (passes->GetCount() > 0) passes->Delete(passes->ItemData(0));
  TDataWPSUtils::WPSDataToWPSFile(wps.get(), row.get(), needSave);
  for (const char* name : {"WeldProcess", "WeldProcessType", "Filler", "ShieldingGas"})
    EXPECT_EQ(Get(row.get(), name), QString()) << name;
  EXPECT_FALSE(needSave);
}

TEST_F(WPSPrintListsTest, PrintStructureLetsGoOfAFreedWPS) {
  auto wps = NewWPS();
  for (const char* process : {"135", "141"}) Set(AddPass(wps.get(), QString::fromLatin1(process)), "Spannung", "24");
  TDataWPSUtils::BuildProcessList(wps.get());
  TWPSPrintProcess& print = WPSPrintProcess();
  ASSERT_EQ(print.ProcessList.size(), 3u);
  TProcessParamItem* voltage = print.ProcessList[1]->GetProcessParam(QStringLiteral("Spannung"));
  ASSERT_EQ(voltage->ValueList.size(), 1u);
  EXPECT_NE(voltage->ValueList[0]->Data(), nullptr);
  EXPECT_NE(print.ProcessList[1]->ProcessValue(), nullptr);

  wps.reset();  // the window closed
  EXPECT_EQ(voltage->ValueList[0]->Data(), nullptr);
  EXPECT_EQ(print.ProcessList[1]->ProcessValue(), nullptr);
  EXPECT_EQ(print.ProcessList[0]->GetProcessParam(QStringLiteral("Spannung"))->CaptionData(), nullptr);
  print.Clear();
}

}  // namespace
