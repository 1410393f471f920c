/*
 * Builds the paths of the user's configuration files and turns free text into file names. Both
 * path functions go through MadeConfigFolder, which tries to create the folder before a path is
 * handed out. The global paths stay empty until SetMorvConfigPaths has run, while AppDataFilePath
 * works its path out on each call.
 */
#include "framework/MorvFileUtils.h"

#include <QDir>

#include "framework/Platform.h"
#include "framework/VersionInfo.h"

namespace morv {

QString SC_CONFIGFILE_COMMON;
QString SC_CONFIGFILE_FIELDS;
QString SC_CONFIGFILE_WELDERPRINTFIELDS;
QString SC_CONFIGFILE_OPERATORPRINTFIELDS;
QString SC_CONFIGFILE_WPSPRINTFIELDS;
QString SC_CONFIGFILE_WPQRPRINTFIELDS;

namespace {

// The path must end with a slash, because callers append the file name directly.
QString MadeConfigFolder() {
  const QString folder = TmyFolderInfo::ConfigPath();
  QDir().mkpath(folder);  // a failure shows at the first write
  return folder;
}

bool IsForbiddenInName(QChar c) {
  if (c.unicode() < 32) return true;
  switch (c.unicode()) {
    case '"': case '*': case '/': case ':': case '<': case '>': case '?': case '\\': case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

void SetMorvConfigPaths() {
  const QString folder = MadeConfigFolder();
  SC_CONFIGFILE_COMMON = folder + QStringLiteral("morvane.config.xml");
  SC_CONFIGFILE_FIELDS = folder + QStringLiteral("morvane.fields.xml");
  SC_CONFIGFILE_WELDERPRINTFIELDS = folder + QStringLiteral("morvane.welderprintfields.xml");
  SC_CONFIGFILE_OPERATORPRINTFIELDS = folder + QStringLiteral("morvane.operatorprintfields.xml");
  SC_CONFIGFILE_WPSPRINTFIELDS = folder + QStringLiteral("morvane.wpsprintfieldsV9.xml");
  SC_CONFIGFILE_WPQRPRINTFIELDS = folder + QStringLiteral("morvane.wpqrprintfields.xml");
}

QString MakeValidFileName(const QString& AText) {
  QString result;
  result.reserve(AText.size());
  for (QChar c : AText)
    if (!IsForbiddenInName(c)) result += c;
  // Trimming follows the filter because a dropped character can expose a dot or blank: "?.a:b. "
  // becomes ".ab. ", then "ab". Text with nothing else in it gives an empty name.
  auto trimmed = [](QChar c) { return c == u'.' || c == u' '; };
  qsizetype from = 0, to = result.size();
  while (from < to && trimmed(result[from])) ++from;
  while (to > from && trimmed(result[to - 1])) --to;
  return result.mid(from, to - from);
}

QString GetMorvVersion() { return TVersionInfo().GetVersion(4); }

QString TMorvFileUtis::AppDataFilePath(const QString& AFileName) {
  // Otherwise an empty name would yield the folder itself.
  if (AFileName.isEmpty()) return {};
  return MadeConfigFolder() + AFileName;
}

}  // namespace morv
