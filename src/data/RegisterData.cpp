#include "data/RegisterData.h"

#include "data/catalogue/DataFactory.h"
#include "data/io/ParseMemory.h"
#include "data/node/ItemList.h"
#include "data/catalogue/UnitMan.h"

namespace morv {

void registerData() {
  // first: pugixml's memory functions hold for every document made after
  parsememory::Install();
  registerDataFactoryClasses();
  registerItemListClasses();
  registerUnitConversion();
}

}  // namespace morv
