#include "data/Hooks.h"

#include "data/catalogue/DataFactory.h"
#include "data/io/SafeSave.h"
#include "data/node/ValueData.h"
#include "framework/Hooks.h"

namespace morv {

TDataHooks& DataHooks() { return HookTable<TDataHooks, &ResetDataHooks>(); }

void ResetDataHooks() {
  TDataHooks& hooks = DataHooks();
  hooks = TDataHooks{};
  hooks.CreateNode = [](const QString& AName, TMatrixItem* AMaItem) {
    return DataFactory().CreateDataMI(AName, AMaItem, nullptr, false);
  };
  hooks.CreateValues = [](TBaseData* AData) { CreateValues(AData); };
}

}  // namespace morv
