#include "lang/Help.h"

#include "framework/Platform.h"
#include "lang/Lingua.h"

namespace morv {

QString HelpFileName() {
  const QString name = Lingua().Text(QStringLiteral("Common"), QStringLiteral("coFileHelp")).trimmed();
  // the table names a file in the program folder, never a path elsewhere
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) return {};
  return GetAppPath() + name;
}

bool Help() {
  const QString file = HelpFileName();
  if (file.isEmpty()) return false;
  return TPFProcess::StartApp(QStringLiteral("open"), file, QString(), QString()) > 32;
}

}  // namespace morv
