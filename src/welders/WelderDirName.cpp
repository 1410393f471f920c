#include "welders/WelderDirName.h"

#include "data/io/DataPaths.h"
#include "framework/MorvFileUtils.h"

namespace morv {

namespace {
// Control, format (bidirectional marks, zero-width characters, byte-order
// mark) and line or paragraph separators: invisible in a name.
bool IsHidden(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}
}  // namespace

QString TMorvDocUtils::MakeShortWelderDirFromName(const QString& AName, const QString& ASurName) {
  QString joined = AName;
  if (!AName.isEmpty() && !ASurName.isEmpty()) joined += u'_';
  joined += ASurName;
  QString visible;
  visible.reserve(joined.size());
  for (QChar c : joined)
    if (!IsHidden(c)) visible += c;
  // separators and the characters file systems refuse, then the dots and
  // blanks at both ends
  const QString name = MakeValidFileName(visible);
  return TDataPaths::IsPlainName(name) ? name : QString();
}

}  // namespace morv
