#pragma once
// Files what the print framework provides: the template splicer of the print
// document (TmyWPLoadStream) with the framework's template seam, which the
// resource loader uses to put a template in place of a paragraph. Start-up
// calls it after registerViews().

namespace morv {

void registerPrint();

}  // namespace morv
