#include "data/RegisterData.h"

#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/catalogue/UnitMan.h"

namespace morv {

void registerData() {
  registerDataFactoryClasses();
  registerItemListClasses();
  registerUnitConversion();
}

}  // namespace morv
