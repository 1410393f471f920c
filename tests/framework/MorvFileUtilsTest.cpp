#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QVariant>

#include "framework/MorvFileUtils.h"
#include "framework/Platform.h"
#include "framework/WorldNorm.h"
#include "framework/XMLUtils.h"
#include "support/TestSupport.h"

using namespace morv;

TEST(MorvFileUtils, MakeValidFileNameRemovesWhatNoFileNameMayHold) {
  const struct {
    QString in, out;
  } cases[] = {
      {QStringLiteral("Müller/Hans: A"), QStringLiteral("MüllerHans A")},
      {QStringLiteral("a\"b*c<d>e?f\\g|h"), QStringLiteral("abcdefgh")},
      {QStringLiteral("tab\there\nnew"), QStringLiteral("tabherenew")},
      {QStringLiteral("?*"), QString()},
      {QStringLiteral("."), QString()},
      {QStringLiteral(".."), QString()},
      {QStringLiteral("../../etc"), QStringLiteral("etc")},
      {QStringLiteral("  name. "), QStringLiteral("name")},
      {QStringLiteral("W 12.3 rev"), QStringLiteral("W 12.3 rev")},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeValidFileName(c.in), c.out) << c.in.toStdString();
}

TEST(MorvFileUtils, ConfigurationFilesLieInTheUsersConfigFolder) {
  SetMorvConfigPaths();
  const QString folder = TmyFolderInfo::ConfigPath();
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_EQ(SC_CONFIGFILE_COMMON, folder + "morvane.config.xml");
  EXPECT_EQ(SC_CONFIGFILE_WPSPRINTFIELDS, folder + "morvane.wpsprintfieldsV9.xml");
  EXPECT_EQ(SC_CONFIGFILE_WPQRPRINTFIELDS, folder + "morvane.wpqrprintfields.xml");
  EXPECT_EQ(TMorvFileUtis::AppDataFilePath("x.xml"), folder + "x.xml");
  EXPECT_EQ(TMorvFileUtis::AppDataFilePath(QString()), QString());
  EXPECT_EQ(GetMorvVersion().count(u'.'), 3);
}

TEST(MorvFileUtils, VariantValuesAndNormCaptions) {
  EXPECT_TRUE(VarToBool(QVariant(QStringLiteral("TRUE"))));
  EXPECT_TRUE(VarToBool(QVariant(QStringLiteral("-1"))));
  EXPECT_FALSE(VarToBool(QVariant(QStringLiteral("0"))));
  EXPECT_FALSE(VarToBool(QVariant(QStringLiteral("yes"))));
  EXPECT_FALSE(VarToBool(QVariant()));
  EXPECT_EQ(VarToIntDef(QVariant(QStringLiteral("12")), 5), 12);
  EXPECT_EQ(VarToIntDef(QVariant(QStringLiteral("1x")), 5), 5);
  EXPECT_EQ(VarToStrDef(QVariant(), QStringLiteral("d")), QStringLiteral("d"));
  EXPECT_EQ(VarToStrDef(QVariant(QStringLiteral("t")), QStringLiteral("d")), QStringLiteral("t"));

  EXPECT_EQ(TWorldNormHelper::Caption("A"), "ASME");
  EXPECT_EQ(TWorldNormHelper::Caption("EA"), "ISO");
  EXPECT_EQ(TWorldNormHelper::Caption("W"), "AWS");
  EXPECT_EQ(TWorldNormHelper::Caption("X"), QString());
  EXPECT_EQ(TWorldNormHelper::Caption(QString()), QString());
}
