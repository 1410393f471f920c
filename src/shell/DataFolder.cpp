#include "shell/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace morv {

namespace {

QString NormalFolder(const QString& APath) {
  if (APath.trimmed().isEmpty()) return {};
  QFileInfo info(QDir::cleanPath(QDir(APath.trimmed()).absolutePath()));
  const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
  QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

}  // namespace

bool SameFolder(const QString& A, const QString& B) { return NormalFolder(A) == NormalFolder(B); }

bool CheckWritableFolder(const QString& AFolder, QString* AReason) {
  const QString folder = NormalFolder(AFolder);
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    if (AReason) *AReason = QStringLiteral("the folder cannot be created");
    return false;
  }
  QTemporaryFile probe(folder + QStringLiteral("/.morvane-write-XXXXXX"));
  if (!probe.open()) {
    if (AReason) *AReason = probe.errorString();
    return false;
  }
  return true;
}

}  // namespace morv
