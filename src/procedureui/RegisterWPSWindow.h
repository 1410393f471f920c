#pragma once
// The forms of the WPS window in the environment's registry: the window, its
// page host (also as the WPS card of the WPQR window), the header, the
// additional page and the notice page. registerProcedureUI() calls these.

namespace morv {

// "ffWPSOneMain", "ffWPSOneOnly", "ffWPQR_WPS", "N_ENV_WPS_ffHeader",
// "ffWPSAdditionalPage", "ffWPSNotice"; names already filed stay.
void registerWPSWindow();

// Column-data matrix trees under the four tree names of the WPS data pages
// ("N_ENV_WPS_ffTreeDataA", "...B", "...C", "...E"), so that the window is
// complete and editable while the WPS data pages are not registered. Names
// already filed stay, so the WPS data pages win when they register first.
void registerWPSTreeStandIns();

}  // namespace morv
