#pragma once
// Which values of a WPS are codes not meant for the reader. A value chosen
// from a value list of the language table (a "…_LU" list: the current
// programme "2") or from a look-up list whose values are the identifiers of
// their texts (the joint type "vaSingleV") is stored as its code, but the
// pages and the printout show the list's text ("Constant current",
// "Single-V butt"). Other list values (positions "PA", gas groups of "…_LUV"
// lists) are meant to be read as they are, and weld processes show as their
// reference numbers (ISO 4063).

#include <QString>

namespace morv {

class TValueData;

// The name of the list whose text stands for the value's code; empty when
// the value shows as it is stored (an empty value, no list, a list whose
// values are read as they are, a weld process).
QString WPSListOfCode(const TValueData* AValue);

}  // namespace morv
