#include <gtest/gtest.h>

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSUtils.h"

using namespace morv;

namespace {

TValueData* Val(TBaseData* parent, const QString& path, const QString& text = QString()) {
  TBaseData* owner = parent;
  const QStringList parts = path.split(u'/');
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    TBaseData* next = owner->DatabyName(parts[i]);
    owner = next ? next : new TBaseData(owner, parts[i]);
  }
  auto* v = new TValueData(owner, parts.last());
  owner->AddToValueList(v);
  v->SetSilent(text);
  return v;
}

QString ValueAt(const TBaseData* AData, const QString& APath) {
  const TValueData* v = AData->ValueD(APath);
  return v ? v->GetS() : QStringLiteral("<none>");
}

}  // namespace

TEST(WPQRTransfer, ListEntryTakesTheSummaryOfTheDocument) {
  // WPQRData: EA, QType, DataA (QNo, State), WDR (WDRDataA, QProcessDataList)
  TBaseData doc(nullptr, QStringLiteral("WPQRData"));
  Val(&doc, "EA", "A");
  Val(&doc, "QType", "vaqWPQR");
  Val(&doc, "DataA/QNo", "Q-17");
  Val(&doc, "DataA/State", "1");
  auto* wdr = new TBaseData(&doc, QStringLiteral("WDR"));
  Val(wdr, "WDRDataA/GW1/Descr", "P265GH");
  Val(wdr, "WDRDataA/GW1/GroupISO", "1.1");
  Val(wdr, "WDRDataA/GW2/Descr", "16Mo3");
  Val(wdr, "WDRDataA/MatThickness", "12");
  Val(wdr, "WDRDataA/NahtGeo", "vaSingleV");
  auto* processes = new TItemList(wdr, QStringLiteral("QProcessDataList"));
  for (const auto& [process, execution] :
       {std::pair{"141", "m"}, std::pair{"135", ""}, std::pair{"141", "M"}}) {
    auto* entry = new TBaseItem(nullptr, QStringLiteral("QProcessData"));
    processes->Add(entry);
    Val(entry, "WeldProcess", QString::fromLatin1(process));
    Val(entry, "Ausfuehrung", QString::fromLatin1(execution));
  }

  TBaseData entry(nullptr, QStringLiteral("WPQRFile"));
  for (const char* path : {"EA", "QNo", "QType", "WeldProcesses", "Ausfuehrung", "GW1/Descr", "GW1/GroupISO",
                           "GW2/Descr", "GW2/GroupISO", "MatThickness", "MatDiameter", "NahtGeo", "State"})
    Val(&entry, QString::fromLatin1(path), QStringLiteral("old"));

  TWPQR2File::WPQRDataToWPQRFile(&doc, &entry);
  const std::pair<const char*, const char*> expected[] = {
      {"EA", "A"},
      {"QNo", "Q-17"},
      {"QType", "vaqWPQR"},
      {"WeldProcesses", "141, 135"},
      {"Ausfuehrung", "m, M"},
      {"GW1/Descr", "P265GH"},
      {"GW1/GroupISO", "1.1"},
      {"GW2/Descr", "16Mo3"},
      {"GW2/GroupISO", ""},
      {"MatThickness", "12"},
      {"MatDiameter", "<none>"},
      {"NahtGeo", "vaSingleV"},
      {"State", "1"},
  };
  for (const auto& [path, text] : expected) {
    // A value the document lacks is overwritten with an empty text.
    const QString want = QString::fromLatin1(text) == u"<none>" ? QString() : QString::fromLatin1(text);
    EXPECT_EQ(ValueAt(&entry, QString::fromLatin1(path)), want) << path;
  }
  EXPECT_EQ(TWPQRTransferUtils::GetProcessesParamsFromWDR(nullptr, QStringLiteral("WeldProcess")), QString());
  EXPECT_EQ(TWPQRTransferUtils::GetProcessesParamsFromWDR(&doc, QStringLiteral("WeldProcess")), QString());
}

TEST(WPQRTransfer, CollectionIsMadeByTheFactory) {
  registerDataFactoryClasses();
  registerProcedures();
  registerProcedures();  // a second registration changes nothing
  std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPQR"), false);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->ClassName(), QStringLiteral("TWPQR"));
}
