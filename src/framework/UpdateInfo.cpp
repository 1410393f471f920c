/*
 * Reads an update description made of name=value lines and decides whether it offers a new
 * version, an update or nothing. SetText stores the lines, CheckUpdateInfo compares versions and
 * sets FUpdateKind, and the download getters then choose between the "new..." and "update..." keys
 * by that kind. The order matters: until CheckUpdateInfo has found a kind, those getters give an
 * empty text, or -1 for the size. Lookups scan the stored lines afresh on each call.
 */
#include "framework/UpdateInfo.h"

#include <QRegularExpression>

#include "framework/VersionInfo.h"

namespace morv {

void TUpdateInfo::SetText(const QString& Text) {
  QString t = Text;
  // Pairs go first; replacing single "\r" before them would turn each "\r\n" into two line ends
  // and add blank lines.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  FLines = t.split(QLatin1Char('\n'));
  // A final line end leaves an empty last entry, and so does an empty text; dropping it gives
  // "a\n" one line and "" none.
  if (!FLines.isEmpty() && FLines.last().isEmpty()) FLines.removeLast();
  FUpdateKind = ukNone;
}

void TUpdateInfo::Clear() {
  FLines.clear();
  FUpdateKind = ukNone;
}

namespace {

// The index of the first "=" of a line named Name, or -1.
qsizetype nameEnd(const QString& Line, const QString& Name) {
  // Only the first "=" divides the line, so a value may contain more: " NewFile = a=b" answers to
  // "newfile", and Values returns "a=b".
  const qsizetype eq = Line.indexOf(QLatin1Char('='));
  if (eq < 0) return -1;
  return QStringView(Line).left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0 ? eq : -1;
}

}  // namespace

QString TUpdateInfo::Values(const QString& Name) const {
  // With a repeated name the first line wins, even if its value is empty.
  for (const QString& line : FLines) {
    const qsizetype eq = nameEnd(line, Name);
    if (eq >= 0) return line.mid(eq + 1).trimmed();
  }
  return QString();
}

bool TUpdateInfo::HasName(const QString& Name) const {
  for (const QString& line : FLines)
    if (nameEnd(line, Name) >= 0) return true;
  return false;
}

bool TUpdateInfo::NewVersionValid() const {
  // One to four numbers, so "3.12" passes while "3." and an empty text fail. Nine digits keep each
  // number at 999999999 or less, within a 32-bit int.
  static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
  return re.match(GetNewVersion()).hasMatch();
}

TwuKind TUpdateInfo::CheckUpdateInfo(QString& appVersion, const QString& InstalledVersion) {
  // Reset before the validity test, so an unusable new version leaves ukNone and not the kind of
  // an earlier call.
  FUpdateKind = ukNone;
  QString installed = InstalledVersion;
  if (installed.isEmpty()) installed = TVersionInfo().GetVersion(4);
  // all four numbers, also when the caller gave fewer
  int a, b, c, d;
  DecodeVersion(installed, a, b, c, d);
  appVersion = QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
  if (!NewVersionValid()) return FUpdateKind;

  const int order = TVersionInfo::Compare(appVersion, GetNewVersion());
  if (order > 0)
    FUpdateKind = ukNew;
  else if (order == 0 && Values(QStringLiteral("update")) == QLatin1String("1"))
    FUpdateKind = ukUpdate;
  return FUpdateKind;
}

QString TUpdateInfo::kindValue(const char* NewKey, const char* UpdateKey) const {
  switch (FUpdateKind) {
    case ukNew:
      return Values(QLatin1String(NewKey));
    case ukUpdate:
      return Values(QLatin1String(UpdateKey));
    default:
      return QString();
  }
}

QString TUpdateInfo::GetDownLoadFileName() const { return kindValue("newfile", "updatefile"); }

QString TUpdateInfo::GetInfoTextFileName() const { return kindValue("newtext", "updatetext"); }

qint64 TUpdateInfo::GetDownloadSize() const {
  const QString text = kindValue("newsize", "updatesize");
  bool ok = false;
  const qint64 size = text.toLongLong(&ok, 10);
  // A missing or non-numeric size fails the conversion and gives -1, as does a negative one; 0 is
  // accepted.
  return ok && size >= 0 ? size : -1;
}

QByteArray TUpdateInfo::GetDownloadSha256() const {
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  const QString text = kindValue("newsha256", "updatesha256");
  // fromHex() skips characters that are not hex digits, so the exact form is tested first; 64
  // digits then give 32 bytes.
  if (!hex.match(text).hasMatch()) return QByteArray();
  return QByteArray::fromHex(text.toLatin1());
}

QString TUpdateInfo::CheckDownloadKeys() const {
  if (FUpdateKind == ukNone) return QString();
  const bool isNew = FUpdateKind == ukNew;
  if (CleanDownloadFileName(GetDownLoadFileName()).isEmpty())
    return QStringLiteral("No package file name (%1).").arg(isNew ? u"newfile" : u"updatefile");
  if (GetDownloadSize() < 0)
    return QStringLiteral("No package size (%1).").arg(isNew ? u"newsize" : u"updatesize");
  if (GetDownloadSha256().isEmpty())
    return QStringLiteral("No package checksum (%1).").arg(isNew ? u"newsha256" : u"updatesha256");
  return QString();
}

const QStringList& TUpdateInfo::KeyNames() {
  static const QStringList names = {
      QStringLiteral("newversion"), QStringLiteral("update"),     QStringLiteral("newfile"),
      QStringLiteral("updatefile"), QStringLiteral("newtext"),    QStringLiteral("updatetext"),
      QStringLiteral("newsize"),    QStringLiteral("newsha256"),  QStringLiteral("updatesize"),
      QStringLiteral("updatesha256")};
  return names;
}

QString MakeHostFileName(const QString& Path, const QString& Name) {
  if (Path.isEmpty()) return QLatin1Char('/') + Name;
  return QLatin1Char('/') + Path + QLatin1Char('/') + Name;
}

QString CleanDownloadFileName(const QString& ServerName) {
  QString name = ServerName;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // Backslashes have become slashes, so one search finds the last folder mark; without one, -1 + 1
  // = 0 keeps the whole name. "..\dir/set:up.exe." becomes "set:up.exe.", then "setup.exe." and
  // finally "setup.exe".
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  QString out;
  out.reserve(name.size());
  for (const QChar ch : name) {
    if (ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format) continue;
    if (QStringView(u"<>:\"|?*").contains(ch)) continue;
    out += ch;
  }
  // Trimming comes after the filter because a dropped character can expose a dot or blank at
  // either end. A name of dots and blanks alone ends up empty, which CheckDownloadKeys reports as
  // no file name.
  qsizetype start = 0;
  while (start < out.size() && (out.at(start) == QLatin1Char('.') || out.at(start).isSpace())) ++start;
  qsizetype end = out.size();
  while (end > start && (out.at(end - 1) == QLatin1Char('.') || out.at(end - 1).isSpace())) --end;
  return out.mid(start, end - start);
}

}  // namespace morv
