#include "print/RegisterPrint.h"

#include <memory>

#include "framework/Resources.h"
#include "print/document/LoadStream.h"

namespace morv {

void registerPrint() { SetWPLoadStream(std::make_shared<TmyWPLoadStream>()); }

}  // namespace morv
