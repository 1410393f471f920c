#include "welderui/RegisterWelderUI.h"

#include "welderui/DMWelders.h"
#include "welderui/lists/RegisterWelderLists.h"
#include "welderui/page/WeldersMain.h"

namespace morv {

void registerWelderUI() {
  registerWelderCommands();
  registerWelderPage();
  registerWelderLists();
}

}  // namespace morv
