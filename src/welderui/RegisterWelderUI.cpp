/*
 * Runs the welder library's registrations one after another: the commands first, then the page,
 * the qualification editor, the property pages, the lists and the certificates.
 */
#include "welderui/RegisterWelderUI.h"

#include "welderui/DMWelders.h"
#include "welderui/editor/RegisterQualiEditor.h"
#include "welderui/page/PropsQuali.h"
#include "welderui/lists/RegisterWelderLists.h"
#include "welderui/page/WeldersMain.h"
#include "welderui/print/CertificateCommon.h"

namespace morv {

void registerWelderUI() {
  registerWelderCommands();
  registerWelderPage();
  registerQualiEditor();
  registerWelderPropertyPages();
  registerWelderLists();
  registerWelderCertificates();
}

}  // namespace morv
