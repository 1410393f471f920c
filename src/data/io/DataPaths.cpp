#include "data/io/DataPaths.h"

#include <QDir>

#include "data/node/DataTypes.h"
#include "framework/Platform.h"

namespace morv {

QString SC_DATA_PATH;
QString SC_PLAN_DIR;
QString SC_WPQR_DIR;
QString SC_COST_PATH;
QString SC_WELDER_FILE;
QString SC_WELDER_DIR;
QString SC_PQR_FILE;
QString SC_PQR_DIR;
QString SC_WPS_INDEXFILE;
QString SC_WPQR_INDEXFILE;
QString SC_MY_GAS;
QString SC_MY_SZW;
QString SC_MY_GW;

namespace {
// Creating a folder is optional here: a failure shows up, with its reason,
// at the first load or save in it.
void MakeFolder(const QString& AFolder) { QDir().mkpath(AFolder); }
}  // namespace

void SetMorvDataPath(const QString& APath) {
  if (APath.trimmed().isEmpty()) throw EDataError(QStringLiteral("The data folder must not be empty"));
  SC_DATA_PATH = TmyFolderInfo::AddBSlash(APath);
  MakeFolder(SC_DATA_PATH);
  SC_PLAN_DIR = SC_DATA_PATH + QStringLiteral("Plans/");
  MakeFolder(SC_PLAN_DIR);
  SC_WPQR_DIR = SC_DATA_PATH + QStringLiteral("WPQRs/");
  MakeFolder(SC_WPQR_DIR);
  SC_COST_PATH = SC_DATA_PATH + QStringLiteral("CostCalc/");
  MakeFolder(SC_COST_PATH);
  SC_WELDER_FILE = SC_DATA_PATH + QStringLiteral("Welders.xml");
  SC_WELDER_DIR = SC_DATA_PATH + QStringLiteral("WelderDocs");
  SC_PQR_FILE = SC_DATA_PATH + QStringLiteral("PQRs.xml");
  SC_PQR_DIR = SC_DATA_PATH + QStringLiteral("PQRDocs");
  SC_WPS_INDEXFILE = SC_PLAN_DIR + QStringLiteral("WPS.index");
  SC_WPQR_INDEXFILE = SC_WPQR_DIR + QStringLiteral("WPQR.index");
  SC_MY_GAS = SC_DATA_PATH + QStringLiteral("myGas.wat4");
  SC_MY_SZW = SC_DATA_PATH + QStringLiteral("mySZW.wat4");
  SC_MY_GW = SC_DATA_PATH + QStringLiteral("myGW.wat4");
}

bool TDataPaths::IsPlainName(const QString& AName) {
  if (AName.isEmpty() || AName == u"." || AName == u"..") return false;
  for (const QChar c : AName) {
    if (c == u'/' || c == u'\\') return false;
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

QString TDataPaths::FileInFolder(const QString& AFolder, const QString& AName, QString* AError) {
  if (!IsPlainName(AName)) {
    if (AError)
      *AError = QStringLiteral("\"") + AName +
                QStringLiteral(
                    "\" is no plain file name (folder parts, \"..\" and control characters are not "
                    "allowed)");
    return QString();
  }
  if (AError) AError->clear();
  return TmyFolderInfo::AddBSlash(AFolder) + AName;
}

void TDataPaths::Clear() {
  for (QString* s :
       {&SC_DATA_PATH, &SC_PLAN_DIR, &SC_WPQR_DIR, &SC_COST_PATH, &SC_WELDER_FILE, &SC_WELDER_DIR,
        &SC_PQR_FILE, &SC_PQR_DIR, &SC_WPS_INDEXFILE, &SC_WPQR_INDEXFILE, &SC_MY_GAS, &SC_MY_SZW, &SC_MY_GW})
    s->clear();
}

}  // namespace morv
