#include "procedures/WPSTransfer.h"

#include <QHash>
#include <functional>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPSPrint.h"
#include "procedures/WPSUtils.h"

namespace morv {

using procnode::Read;

namespace {

// The values a filler row is told apart by, in the order of kRowValues.
const QStringList kRowValues = {QStringLiteral("WeldProcess"), QStringLiteral("Descr"),
                                QStringLiteral("DMesser"),     QStringLiteral("Marke"),
                                QStringLiteral("Manuf"),       QStringLiteral("Rebaking/Temp"),
                                QStringLiteral("Rebaking/Time"), QStringLiteral("AWS")};

}  // namespace

namespace {

// A printed pass field: its path and its entry in the pass catalogue.
struct TParam {
  QString path;
  const TMatrixItem* entry;
};

std::vector<TParam> PrintedParams() {
  std::vector<TParam> params;
  const TMatrix* lage = MatrixList().GetMatrix(QStringLiteral("WPSLage"));
  if (!lage || !lage->Root()) return params;
  std::function<void(const TMatrixItem*, const QString&)> visit = [&](const TMatrixItem* AItem,
                                                                      const QString& APath) {
    for (const TMatrixItem* child : AItem->Items()) {
      if (!child->InS(QStringLiteral("Option"), u'P')) continue;
      const QString path = APath.isEmpty() ? child->GetDataName() : APath + u'/' + child->GetDataName();
      params.push_back({path, child});
      visit(child, path);
    }
  };
  visit(lage->Root(), QString());
  return params;
}

}  // namespace

QStringList TWPSDataTransporter::BuildParamList() {
  QStringList paths;
  for (const TParam& param : PrintedParams()) paths << param.path;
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

void TWPSDataTransporter::TransferLageData(TWPSData* AWPSData, TWPSPrintProcess& APrintData) {
  APrintData.Clear();
  const TDataC* partC = AWPSData ? AWPSData->GetDataC() : nullptr;
  const TLageList* passes = partC ? partC->GetLagen() : nullptr;
  if (!passes || passes->GetCount() == 0) return;
  APrintData.ProcessList.push_back(std::make_unique<TProcessItem>());
  TProcessItem* caption = APrintData.ProcessList.front().get();

  // what each pass and each value item is asked again and again, once
  struct TPass {
    TLageElement* lage;
    TProcessItem* process;
    QString sign;
  };
  // a node's enabled state, asked only when it decides something: the
  // rule of a deeper field walks the node's path
  struct TState {
    const TBaseData* data;
    bool printData;
    int enabled;  // -1 not asked yet
    bool isEnabled() {
      if (enabled < 0) enabled = TDataWPSUtils::isEnabled(data) ? 1 : 0;
      return enabled == 1;
    }
  };
  std::vector<TPass> lagen;
  for (int i = 0; i < passes->GetCount(); ++i)
    if (TLageElement* lage = passes->GetItems(i))
      lagen.push_back({lage, ItembyProcess(APrintData, lage), Read(lage, QStringLiteral("Sign"))});
  QHash<const TValueItem*, TState> states;

  for (const TParam& printed : PrintedParams()) {
    const QString& path = printed.path;
    const bool topLevel = !path.contains(u'/');
    TProcessParamItem* captionParam = nullptr;
    QHash<const TProcessItem*, TProcessParamItem*> params;
    for (const TPass& pass : lagen) {
      TBaseData* data = topLevel ? pass.lage->DatabyName(path) : pass.lage->DataD(path);
      if (!data) continue;
      // a field that does not apply to the pass's process (its own entry's
      // rule or that of a field above it) is left out, at any depth
      if (!TDataWPSUtils::isEnabled(data)) continue;
      TState state{data, false, 1};
      if (!captionParam) captionParam = caption->GetProcessParam(path);
      if (!captionParam->CaptionData()) captionParam->SetCaptionData(data);
      TProcessParamItem*& param = params[pass.process];
      if (!param) param = pass.process->GetProcessParam(path);
      // a value item takes the pass when neither has anything to print,
      // or both hold the same values in the same enabled state
      state.printData = TMorvDataUtils::hasPrintData2(data);
      TValueItem* target = nullptr;
      for (const auto& item : param->ValueList) {
        TState& held = states[item.get()];
        if ((!held.printData && !state.printData) ||
            (TBaseDataHelper::hasSameValues(item->Data(), data) && held.isEnabled() == state.isEnabled())) {
          target = item.get();
          break;
        }
      }
      if (!target) {
        param->ValueList.push_back(std::make_unique<TValueItem>());
        target = param->ValueList.back().get();
        target->SetData(data);
        states.insert(target, state);
      }
      target->AddRunSign(pass.sign);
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
                                time,                                    Read(filler, QStringLiteral("AWS"))};
    // the row names the passes that use the filler
    const QString sign = Read(lage, QStringLiteral("Sign")).trimmed();
    const auto addSign = [&sign](TBaseData* ARow) {
      TValueData* passes = ARow->ValueD(QStringLiteral("Passes"));
      if (!passes || sign.isEmpty()) return;
      const QString held = passes->GetS();
      if (held.split(QStringLiteral(", ")).contains(sign)) return;
      passes->SetValue(held.isEmpty() ? sign : held + QStringLiteral(", ") + sign);
    };
    if (TBaseData* held = GetPrSZW(list, values)) {
      addSign(held);
      continue;
    }
    std::unique_ptr<TBaseData> row(TListServices::CreateNode(QStringLiteral("PrSZW"), list->MaItem()));
    if (!row) continue;
    for (qsizetype v = 0; v < kRowValues.size(); ++v)
      if (TValueData* value = row->ValueD(kRowValues[v])) value->SetValue(values[v]);
    addSign(row.get());
    list->Add(row.release());
  }
}

}  // namespace morv
