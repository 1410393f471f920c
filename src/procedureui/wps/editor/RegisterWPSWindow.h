#pragma once
// The forms of the WPS window in the environment's registry: the window, its
// page host (also as the WPS card of the WPQR window), the header, the
// additional page and the notice page. registerProcedureUI() calls these.

namespace morv {

// "ffWPSOneMain", "ffWPSOneOnly", "ffWPQR_WPS", "N_ENV_WPS_ffHeader",
// "ffWPSAdditionalPage", "ffWPSNotice"; names already filed stay.
void registerWPSWindow();

}  // namespace morv
