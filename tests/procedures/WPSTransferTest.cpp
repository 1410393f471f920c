// Grouping the pass values of a WPS per weld process for the EN/ISO
// printout, and the filler rows with their rebaking data.
#include <gtest/gtest.h>

#include "procedures/WPSData.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSTransfer.h"
#include "WPSCatalogueFixture.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;

namespace {

class WPSTransferTest : public wpstest::WPSCatalogueTest {
 protected:
  // The runs of every value item of APath in process item AIndex.
  static QStringList Runs(TWPSPrintProcess& APrint, size_t AIndex, const char* APath) {
    QStringList runs;
    if (AIndex >= APrint.ProcessList.size()) return runs;
    for (const auto& param : APrint.ProcessList[AIndex]->ProcessParamList)
      if (param->ParamName == QString::fromLatin1(APath))
        for (const auto& item : param->ValueList) runs << item->Runs;
    return runs;
  }
  static QString Process(TWPSPrintProcess& APrint, size_t AIndex) {
    const TValueData* v = APrint.ProcessList[AIndex]->ProcessValue();
    return v ? v->GetS() : QStringLiteral("<caption>");
  }
};

TEST_F(WPSTransferTest, PassValuesAreGroupedPerProcessWithTheirRuns) {
  auto wps = NewWPS();
  TLageElement* a = AddPass(wps.get(), QStringLiteral("136"));
  TLageElement* b = AddPass(wps.get(), QStringLiteral("136"));
  TLageElement* c = AddPass(wps.get(), QStringLiteral("141"));
  Set(a, "Spannung", "24");
  Set(b, "Spannung", "24");
  Set(c, "Spannung", "24");
  Set(a, "WeldSpeed", "30");
  Set(b, "WeldSpeed", "32");
  Set(a, "SGas/Descr", "M21");
  Set(b, "SGas/Descr", "M21");
  TWPSPrintProcess print;
  TWPSDataTransporter::TransferLageData(wps.get(), print);

  ASSERT_EQ(print.ProcessList.size(), 3u);
  EXPECT_EQ(Process(print, 0), QStringLiteral("<caption>"));
  EXPECT_EQ(Process(print, 1), QStringLiteral("136"));
  EXPECT_EQ(Process(print, 2), QStringLiteral("141"));
  EXPECT_EQ(print.ProcessList[1]->ProcessValue(), Val(a, "Procedure"));
  EXPECT_EQ(Runs(print, 1, "Spannung"), QStringList{"A, B"});
  EXPECT_EQ(Runs(print, 2, "Spannung"), QStringList{"C"});
  EXPECT_EQ(Runs(print, 1, "WeldSpeed"), QStringList({"A", "B"}));
  EXPECT_EQ(Runs(print, 1, "SGas/Descr"), QStringList{"A, B"});
  // fields that both leave empty collapse into one item
  EXPECT_EQ(Runs(print, 1, "Raupe"), QStringList{"A, B"});
  EXPECT_EQ(Runs(print, 1, "StromVer/Grund"), QStringList{"A, B"});

  // the caption item carries one caption per printed field, nothing else
  const TProcessItem* caption = print.ProcessList[0].get();
  ASSERT_FALSE(caption->ProcessParamList.empty());
  for (const auto& param : caption->ProcessParamList) {
    EXPECT_NE(param->CaptionData(), nullptr) << param->ParamName.toStdString();
    EXPECT_TRUE(param->ValueList.empty()) << param->ParamName.toStdString();
  }
  EXPECT_EQ(caption->ProcessParamList.front()->ParamName, TWPSDataTransporter::BuildParamList().front());
  const TValueItem* first = print.ProcessList[1]->GetProcessParam(QStringLiteral("Spannung"))->ValueList[0].get();
  EXPECT_EQ(first->Data(), Val(a, "Spannung"));
}

TEST_F(WPSTransferTest, AFieldDisabledForAPassIsLeftOutForIt) {
  auto wps = NewWPS();
  AddPass(wps.get(), QStringLiteral("135"));  // A: a transfer mode
  AddPass(wps.get(), QStringLiteral("141"));  // B: none, but a tungsten electrode
  AddPass(wps.get(), QStringLiteral("135"));  // C
  TWPSPrintProcess print;
  TWPSDataTransporter::TransferLageData(wps.get(), print);
  ASSERT_EQ(print.ProcessList.size(), 3u);
  EXPECT_EQ(Runs(print, 1, "Uebergang"), QStringList{"A, C"});
  EXPECT_TRUE(Runs(print, 2, "Uebergang").isEmpty());
  EXPECT_EQ(Runs(print, 2, "Tungsten"), QStringList{"B"});
  EXPECT_TRUE(Runs(print, 1, "Tungsten").isEmpty());
  // deeper fields are taken whatever their state
  EXPECT_EQ(Runs(print, 2, "Tungsten/Typ"), QStringList{"B"});
  for (size_t i = 1; i < print.ProcessList.size(); ++i)
    for (const auto& param : print.ProcessList[i]->ProcessParamList)
      for (const auto& item : param->ValueList)
        if (param->ParamName == u"Uebergang") EXPECT_FALSE(item->Runs.contains(u'B'));

  // a WPS without passes leaves the structure empty
  auto empty = NewWPS();
  TWPSDataTransporter::TransferLageData(empty.get(), print);
  EXPECT_TRUE(print.ProcessList.empty());
}

TEST_F(WPSTransferTest, ValueItemsJoinSignsWithCommas) {
  TValueItem item;
  item.AddRunSign(QString());
  EXPECT_EQ(item.Runs, QString());
  item.AddRunSign(QStringLiteral("A"));
  item.AddRunSign(QString());
  item.AddRunSign(QStringLiteral("W1"));
  EXPECT_EQ(item.Runs, QStringLiteral("A, W1"));
  TProcessItem process;
  TProcessParamItem* u = process.GetProcessParam(QStringLiteral("Spannung"));
  EXPECT_EQ(process.GetProcessParam(QStringLiteral("Spannung")), u);
  EXPECT_NE(process.GetProcessParam(QStringLiteral("spannung")), u);  // exact names
}

TEST_F(WPSTransferTest, FillerRowsPerProcessWithRebaking) {
  auto wps = NewWPS();
  auto filler = [&](const char* AProcess, const char* ADescr) {
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(AProcess));
    Set(pass, "SZW/Descr", ADescr);
    Set(pass, "SZW/DMesser", "1.2");
    Set(pass, "SZW/Marke", "B");
    Set(pass, "SZW/Manuf", "M");
    for (const char* rebake : {"ERT", "PRT"}) {
      Set(pass, QStringLiteral("%1/Temp").arg(rebake), QStringLiteral("%1 temp").arg(rebake));
      Set(pass, QStringLiteral("%1/Time").arg(rebake), QStringLiteral("%1 time").arg(rebake));
    }
    return pass;
  };
  filler("135", "G3Si1");
  filler("136", "G3Si1");   // another process: a row of its own
  filler("135", "G3Si1");   // as the first: no new row
  filler("142", "W2Si");    // no filler for this process
  filler("135", "");        // no description
  filler("111", "E 42");    // electrode: rebaking from "ERT"
  filler("121", "S2");      // wire and flux: rebaking from "PRT"
  TWPSDataTransporter::TransferSZWData(wps.get());
  TBaseData* list = wps->DatabyName(QStringLiteral("PrSZWList"));
  ASSERT_NE(list, nullptr);
  struct Row {
    const char *process, *descr, *temp, *time;
  } rows[] = {{"135", "G3Si1", "", ""},
              {"136", "G3Si1", "", ""},
              {"111", "E 42", "ERT temp", "ERT time"},
              {"121", "S2", "PRT temp", "PRT time"}};
  ASSERT_EQ(list->ChildCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const TBaseData* row = list->ChildDatas().Items(i);
    EXPECT_EQ(Get(row, "WeldProcess"), QString::fromLatin1(rows[i].process)) << i;
    EXPECT_EQ(Get(row, "Descr"), QString::fromLatin1(rows[i].descr)) << i;
    EXPECT_EQ(Get(row, "DMesser"), QStringLiteral("1.2")) << i;
    EXPECT_EQ(Get(row, "Marke"), QStringLiteral("B")) << i;
    EXPECT_EQ(Get(row, "Manuf"), QStringLiteral("M")) << i;
    EXPECT_EQ(Get(row, "Rebaking/Temp"), QString::fromLatin1(rows[i].temp)) << i;
    EXPECT_EQ(Get(row, "Rebaking/Time"), QString::fromLatin1(rows[i].time)) << i;
  }
  // rebuilt, not appended
  TWPSDataTransporter::TransferSZWData(wps.get());
  EXPECT_EQ(list->ChildCount(), 4);
}

}  // namespace
