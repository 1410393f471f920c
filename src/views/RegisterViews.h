#pragma once
// Files what the view framework provides: the image service "DMImages"
// (priority 3, IImages) and the progress window "ffProgress" (priority 0,
// IProgress) in the environment registry, and the images of the numbered
// dialogs (the language library's hook DialogImage). Start-up calls it after registerLang().

namespace morv {

void registerViews();

}  // namespace morv
