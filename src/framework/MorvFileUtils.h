#pragma once
// The configuration files of the user and the small file-name helpers that
// every screen and document service takes for granted.
//
// The configuration folder is the user's settings folder followed by
// "tarvo/morvane/" (TmyFolderInfo::ConfigPath); the settings module builds
// the same path for "morvane.config.xml". SetMorvConfigPaths fixes the names
// below once at start-up (RunApplication); the helpers make the folder when
// they need it and ignore a failure there: the first write of a file in it
// reports its own error.

#include <QString>

namespace morv {

// Configuration folder + "morvane.config.xml" (the settings).
extern QString SC_CONFIGFILE_COMMON;
// Configuration folder + "morvane.fields.xml" (the field settings).
extern QString SC_CONFIGFILE_FIELDS;
// Configuration folder + "morvane.welderprintfields.xml".
extern QString SC_CONFIGFILE_WELDERPRINTFIELDS;
// Configuration folder + "morvane.operatorprintfields.xml".
extern QString SC_CONFIGFILE_OPERATORPRINTFIELDS;
// Configuration folder + "morvane.wpsprintfieldsV9.xml".
extern QString SC_CONFIGFILE_WPSPRINTFIELDS;
// Configuration folder + "morvane.wpqrprintfields.xml".
extern QString SC_CONFIGFILE_WPQRPRINTFIELDS;

// Makes the configuration folder (a failure is ignored) and sets the six
// configuration file names above.
void SetMorvConfigPaths();

// AText without the characters a file name may not hold anywhere: the
// control characters 0 to 31 and " * / : < > ? \ |. Leading and trailing
// dots and blanks go as well, so that "." and ".." can't survive and the
// name doesn't hide its end; blanks and dots inside stay.
QString MakeValidFileName(const QString& AText);

// The program's version as "major.minor.release.build" (set by the build).
QString GetMorvVersion();

struct TMorvFileUtis {
  // The configuration folder (made first, a failure ignored) joined with
  // AFileName; empty for an empty AFileName.
  static QString AppDataFilePath(const QString& AFileName);
};

}  // namespace morv
