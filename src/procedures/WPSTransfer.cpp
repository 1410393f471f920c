#include "procedures/WPSTransfer.h"

#include <functional>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedures/WPSNodeHelpers_p.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSUtils.h"

namespace morv {

using wpsnode::Read;

namespace {

// The values a filler row is told apart by, in the order of kRowValues.
const QStringList kRowValues = {QStringLiteral("WeldProcess"), QStringLiteral("Descr"),
                                QStringLiteral("DMesser"),     QStringLiteral("Marke"),
                                QStringLiteral("Manuf"),       QStringLiteral("Rebaking/Temp"),
                                QStringLiteral("Rebaking/Time")};

}  // namespace

QStringList TWPSDataTransporter::BuildParamList() {
  QStringList paths;
  const TMatrix* lage = MatrixList().GetMatrix(QStringLiteral("WPSLage"));
  if (!lage || !lage->Root()) return paths;
  std::function<void(const TMatrixItem*, const QString&)> visit = [&](const TMatrixItem* AItem,
                                                                      const QString& APath) {
    for (const TMatrixItem* child : AItem->Items()) {
      if (!child->InS(QStringLiteral("Option"), u'P')) continue;
      const QString path = APath.isEmpty() ? child->GetDataName() : APath + u'/' + child->GetDataName();
      paths << path;
      visit(child, path);
    }
  };
  visit(lage->Root(), QString());
  return paths;
}

TProcessItem* TWPSDataTransporter::ItembyProcess(TWPSPrintProcess& APrintData, TLageElement* ALage) {
  const QString process = Read(ALage, QStringLiteral("Procedure"));
  auto& items = APrintData.ProcessList;
  for (size_t i = 1; i < items.size(); ++i) {
    const TValueData* value = items[i]->ProcessValue();
    if (value && value->GetS() == process) return items[i].get();
  }
  items.push_back(std::make_unique<TProcessItem>());
  items.back()->SetProcessValue(ALage->ValueD(QStringLiteral("Procedure")));
  return items.back().get();
}

bool TWPSDataTransporter::CanPutInSameValue(const TBaseData* AItemData, const TBaseData* AData) {
  if (!TMorvDataUtils::hasPrintData2(AItemData) && !TMorvDataUtils::hasPrintData2(AData)) return true;
  return TBaseDataHelper::hasSameValues(AItemData, AData) &&
         TDataWPSUtils::isEnabled(AItemData) == TDataWPSUtils::isEnabled(AData);
}

void TWPSDataTransporter::TransferLageData(TWPSData* AWPSData, TWPSPrintProcess& APrintData) {
  APrintData.Clear();
  const TDataC* partC = AWPSData ? AWPSData->GetDataC() : nullptr;
  const TLageList* passes = partC ? partC->GetLagen() : nullptr;
  if (!passes || passes->GetCount() == 0) return;
  APrintData.ProcessList.push_back(std::make_unique<TProcessItem>());
  TProcessItem* caption = APrintData.ProcessList.front().get();

  const QStringList paths = BuildParamList();
  std::vector<TLageElement*> lagen;
  std::vector<TProcessItem*> processOf;
  for (int i = 0; i < passes->GetCount(); ++i) {
    TLageElement* lage = passes->GetItems(i);
    if (!lage) continue;
    lagen.push_back(lage);
    processOf.push_back(ItembyProcess(APrintData, lage));
  }
  for (const QString& path : paths) {
    const bool topLevel = !path.contains(u'/');
    for (size_t i = 0; i < lagen.size(); ++i) {
      TBaseData* data = lagen[i]->DataD(path);
      if (!data || (topLevel && !TDataWPSUtils::isEnabled(data))) continue;
      TProcessParamItem* captionParam = caption->GetProcessParam(path);
      if (!captionParam->CaptionData()) captionParam->SetCaptionData(data);
      TProcessParamItem* param = processOf[i]->GetProcessParam(path);
      const QString sign = Read(lagen[i], QStringLiteral("Sign"));
      TValueItem* target = nullptr;
      for (const auto& item : param->ValueList)
        if (CanPutInSameValue(item->Data(), data)) {
          target = item.get();
          break;
        }
      if (!target) {
        param->ValueList.push_back(std::make_unique<TValueItem>());
        target = param->ValueList.back().get();
        target->SetData(data);
      }
      target->AddRunSign(sign);
    }
  }
}

TBaseData* TWPSDataTransporter::GetPrSZW(TBaseData* AList, const QStringList& AValues) {
  for (TBaseData* row : AList->ChildDatas()) {
    bool same = true;
    for (qsizetype i = 0; same && i < kRowValues.size(); ++i) same = Read(row, kRowValues[i]) == AValues[i];
    if (same) return row;
  }
  return nullptr;
}

void TWPSDataTransporter::TransferSZWData(TWPSData* AWPSData) {
  auto* list = AWPSData ? dynamic_cast<TBaseListBBase*>(AWPSData->DatabyName(QStringLiteral("PrSZWList"))) : nullptr;
  if (!list) return;
  list->Clear();
  const TDataC* partC = AWPSData->GetDataC();
  const TLageList* passes = partC ? partC->GetLagen() : nullptr;
  if (!passes) return;
  for (int i = 0; i < passes->GetCount(); ++i) {
    const TLageElement* lage = passes->GetItems(i);
    const TSZW* filler = lage ? lage->SZW() : nullptr;
    if (!filler || !TDataWPSUtils::isEnabled(filler) || Read(filler, QStringLiteral("Descr")).isEmpty()) continue;
    QString temp, time;
    for (const char* rebake : {"ERT", "PRT"}) {
      const TBaseData* node = lage->DatabyName(QString::fromLatin1(rebake));
      if (node && TDataWPSUtils::isEnabled(node)) {
        temp = Read(node, QStringLiteral("Temp"));
        time = Read(node, QStringLiteral("Time"));
        break;
      }
    }
    const QStringList values = {Read(lage, QStringLiteral("Procedure")), Read(filler, QStringLiteral("Descr")),
                                Read(filler, QStringLiteral("DMesser")), Read(filler, QStringLiteral("Marke")),
                                Read(filler, QStringLiteral("Manuf")),   temp,
                                time};
    if (GetPrSZW(list, values)) continue;
    std::unique_ptr<TBaseData> row(TListServices::CreateNode(QStringLiteral("PrSZW"), list->MaItem()));
    if (!row) continue;
    for (qsizetype v = 0; v < kRowValues.size(); ++v)
      if (TValueData* value = row->ValueD(kRowValues[v])) value->SetValue(values[v]);
    list->Add(row.release());
  }
}

}  // namespace morv
