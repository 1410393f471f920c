#pragma once
// What the document benchmarks need of start-up, once per run of the
// benchmark program: every library registered and the built-in field
// catalogues loaded. Loading the catalogues a second time into the same
// process fails (their entries are already there), and a benchmark that
// cleared and reloaded them would leave the trees of earlier benchmarks
// pointing at freed entries; so the file and list benchmarks share this.

#include "data/catalogue/MatrixLoader.h"
#include "shell/MorvEnvironment.h"

namespace morvbench {

inline void StartUpOnce() {
  static const bool done = [] {
    morv::RegisterLibraries();
    morv::LoadAllMatrices();
    return true;
  }();
  (void)done;
}

}  // namespace morvbench
