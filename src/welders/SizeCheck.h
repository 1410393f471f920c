#pragma once
// The sizes of a qualification (thicknesses and diameters of the test
// piece, of the base materials and of the deposited weld metal) are kept as
// the user types them: the test piece's size ("10", "12,5 mm") and the
// ranges it qualifies ("3 - 20", "≥ 3", "2.5-5"). A size below zero, a test
// piece of no size, or a range that starts above its end can't be welded
// and would give a wrong range and a wrong certificate. The editor asks
// here, where the text is typed, and refuses such a text with the reason.

#include <QString>

namespace morv {

class TQualiSizeCheck {
 public:
  // Whether the catalogue entry named AMatrixName ("Thickness", "Diameter")
  // holds a size.
  static bool IsSize(const QString& AMatrixName);
  // Why AText can't be a size; empty when it can. ATestPiece: the measured
  // size of a test piece (above zero), else a size or a range that a
  // qualification covers. A text with no number in it is left alone.
  static QString Refusal(const QString& AText, bool ATestPiece);
};

}  // namespace morv
