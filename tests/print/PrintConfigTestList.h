#pragma once
// A small list row for the dialog tests: FileName, WPS_No, WPS_Rev and
// WPS_WPQR offered to the WPS and other lists, WelderOnly to the welder list.

namespace morv {
class TMatrixItem;
}

namespace printtest {

const morv::TMatrixItem* TestListRoot();

}  // namespace printtest
