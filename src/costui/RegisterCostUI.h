#pragma once
// Start-up wiring of the cost window: the page "ffCostCalcMain", filed by
// name and never made at start-up (the main window makes it for its
// navigation item).

namespace morv {

// Files the cost window in the registry of environment objects. Start-up
// calls it once, after the libraries below this one.
void registerCostUI();

}  // namespace morv
