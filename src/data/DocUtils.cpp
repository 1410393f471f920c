#include "data/DocUtils.h"

#include "data/io/DataPaths.h"
#include "framework/MorvFileUtils.h"

namespace morv {

namespace {

QString FullDocDir(const QString& ARoot, const QString& AShortName) {
  const QString name = MakeValidFileName(AShortName);
  if (name.isEmpty() || ARoot.isEmpty()) return {};
  return TDataPaths::FileInFolder(ARoot, name);
}

}  // namespace

QString TMorvDocUtils::MakeFullWelderDir(const QString& AShortName) {
  return FullDocDir(SC_WELDER_DIR, AShortName);
}

QString TMorvDocUtils::MakeFullPQRDir(const QString& AShortName) { return FullDocDir(SC_PQR_DIR, AShortName); }

QString GetWPSFileNameOnly(const QString& AWPSNumber, const QString& ARevision) {
  QString name = AWPSNumber;
  if (!ARevision.isEmpty()) name += (AWPSNumber.isEmpty() ? QString() : QStringLiteral("_")) + ARevision;
  return name.isEmpty() ? QStringLiteral("xml") : name + QStringLiteral(".xml");
}

}  // namespace morv
