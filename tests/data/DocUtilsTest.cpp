// Names of the per-record document folders and of WPS files.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/DocUtils.h"
#include "data/io/DataPaths.h"
#include "support/TestSupport.h"

using namespace morv;

TEST(DocUtils, DocumentFoldersAreCleanedPlainNamesBelowTheirRoot) {
  QTemporaryDir dir;
  SetMorvDataPath(dir.path() + "/Data");
  const QString welders = SC_WELDER_DIR + "/";
  const struct {
    // An empty folder stands for a refused name: "?*" and ".." leave nothing usable, and the
    // result is then empty, not the welder root itself.
    QString shortName, folder;
  } cases[] = {
      {QStringLiteral("Hans_Müller"), welders + "Hans_Müller"},
      {QStringLiteral("Müller/Hans: A"), welders + "MüllerHans A"},
      {QStringLiteral("?*"), QString()},
      {QStringLiteral(".."), QString()},
      {QStringLiteral("../../etc"), welders + "etc"},
      {QString(), QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMorvDocUtils::MakeFullWelderDir(c.shortName), c.folder) << c.shortName.toStdString();
  EXPECT_EQ(TMorvDocUtils::MakeFullPQRDir("PQR 7"), SC_PQR_DIR + "/PQR 7");
  // With the data path cleared there is no root to build on, so the name that worked just above
  // now gives an empty path.
  TDataPaths::Clear();
  EXPECT_EQ(TMorvDocUtils::MakeFullPQRDir("PQR 7"), QString());
}

// The underscore appears only between two non-empty parts; with both empty the dot goes too,
// leaving "xml".
TEST(DocUtils, WPSFileNames) {
  EXPECT_EQ(GetWPSFileNameOnly("W-12", "3"), "W-12_3.xml");
  EXPECT_EQ(GetWPSFileNameOnly("W-12", ""), "W-12.xml");
  EXPECT_EQ(GetWPSFileNameOnly("", "2"), "2.xml");
  EXPECT_EQ(GetWPSFileNameOnly("", ""), "xml");
}
