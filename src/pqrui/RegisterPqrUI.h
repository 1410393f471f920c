#pragma once
// Start-up wiring of the PQR register's screens: the field catalogue of the
// list (PQRCaptions), the commands' module "DMPQR" and the page "ffPQRMain",
// filed by name.

namespace morv {

// Start-up calls it once, after registerPqr().
void registerPqrUI();

}  // namespace morv
