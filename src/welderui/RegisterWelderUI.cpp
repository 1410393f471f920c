#include "welderui/RegisterWelderUI.h"

#include "welderui/DMWelders.h"
#include "welderui/page/PropsQuali.h"
#include "welderui/page/WeldersMain.h"

namespace morv {

void registerWelderUI() {
  registerWelderCommands();
  registerWelderPage();
  registerWelderPropertyPages();
}

}  // namespace morv
