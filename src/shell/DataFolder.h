#pragma once
// The data folder the user types or chooses on the options page: whether it
// is the folder in use (compared as folders, so that a missing trailing
// separator, "..", a doubled separator or a symbolic link to the same folder
// don't count as a new folder) and whether documents can be written there.

#include <QString>

namespace morv {

// True when the two texts name the same folder: both made absolute and
// cleaned, a trailing separator ignored, and for existing folders every
// symbolic link followed.
bool SameFolder(const QString& A, const QString& B);
// Makes AFolder when missing and checks that a file can be written there;
// false with the reason otherwise.
bool CheckWritableFolder(const QString& AFolder, QString* AReason = nullptr);

}  // namespace morv
