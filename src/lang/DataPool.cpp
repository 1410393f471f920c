/*
 * Creates three data roots through the factory at construction and gives access to the focused row
 * of the file list. Focus calls cast the list root to TBaseListBBase, so a root that is missing or
 * of another class means no focus and makes SetFocusedData do nothing.
 */
#include "lang/DataPool.h"

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "framework/Environment.h"
#include "lang/filters/DataFilter.h"

namespace morv {

TMorvDataPool::TMorvDataPool() {
  TMorvDataFactory& factory = DataFactory();
  FAllQualiData = factory.CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  FAllWPQR = factory.CreateDataMI(QStringLiteral("WPQR"), QStringLiteral("WPQR2"), false);
  FWPSFiles = factory.CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
  WPSFileFilter().SetDataToFilter(FWPSFiles.get());
  if (FWPSFiles && FWPSFiles->MaItem())
    FWPSFiles->MaItem()->SetS(QStringLiteral("SaveName"), QStringLiteral("WPSFile;L$WPSFiles"));
}

// The order matches the reverse of the members' declaration; keep the two alike.
TMorvDataPool::~TMorvDataPool() {
  FAllQualiData.reset();
  FWPSFiles.reset();
  FAllWPQR.reset();
}

TBaseData* TMorvDataPool::GetFocusedData() const {
  auto* list = dynamic_cast<TBaseListBBase*>(FWPSFiles.get());
  return list ? list->FocusedData() : nullptr;
}

TBaseData* TMorvDataPool::GetFocusedWPS() const {
  const TBaseData* row = GetFocusedData();
  return row ? row->DatabyName(QStringLiteral("WPSData")) : nullptr;
}

void TMorvDataPool::SetFocusedData(TBaseData* ARow) {
  auto* list = dynamic_cast<TBaseListBBase*>(FWPSFiles.get());
  // An ItemIndex below 0 marks a node outside the list; null skips that test.
  if (!list || (ARow && list->ItemIndex(ARow) < 0)) return;
  list->SetFocusedData(ARow);
}

TMorvDataPool* DataPool(const TqorEnvironment* AEnvironment) {
  return AEnvironment ? AEnvironment->Service<TMorvDataPool>() : nullptr;
}

}  // namespace morv
