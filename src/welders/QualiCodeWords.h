#pragma once
// ASME IX and AWS D1.1 have their own words where the register keeps a code
// of its own: the kind of weld of a test piece is kept as ISO 9606's "BW"
// and "FW" (the range rules of every norm work on them, and ISO
// certificates print them), and a position range that covers every
// position as "All". A user of an ASME or AWS qualification reads the
// code's words in the program's language instead: "Groove weld" /
// "Stumpfnaht", "Fillet weld" / "Kehlnaht", "All" / "Alle". The stored
// values stay as they are.

#include <QString>

namespace morv {

class TQualiCodeWords {
 public:
  // The text AText of the value AName of a qualification of the world norm
  // AWorldNorm ("E", "A", "W", "X") as it is shown and printed in the
  // language ALangID ("xx": the interface's); AText itself where the norm
  // has no words of its own for it.
  static QString Shown(const QString& AWorldNorm, const QString& AName, const QString& AText,
                       const QString& ALangID = QStringLiteral("xx"));
};

}  // namespace morv
