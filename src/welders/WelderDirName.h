#pragma once
// The short name of a welder's document folder, made from the welder's
// names. It becomes a folder below the welder folder, so it must be a plain
// name: what can't be part of one is removed, and a name that stays no
// plain name gives none.

#include <QString>

namespace morv {

namespace TMorvDocUtils {

// AName, "_" and ASurName (the "_" only between two names) without
// separators, characters forbidden in file names, control and invisible
// format characters, and without leading or trailing dots and blanks;
// empty when nothing usable is left or the result is no plain name
// (TDataPaths::PlainNameError).
QString MakeShortWelderDirFromName(const QString& AName, const QString& ASurName);

}  // namespace TMorvDocUtils

}  // namespace morv
