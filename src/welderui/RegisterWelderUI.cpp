#include "welderui/RegisterWelderUI.h"

#include "welderui/DMWelders.h"
#include "welderui/editor/RegisterQualiEditor.h"
#include "welderui/page/WeldersMain.h"

namespace morv {

void registerWelderUI() {
  registerWelderCommands();
  registerWelderPage();
  registerQualiEditor();
}

}  // namespace morv
