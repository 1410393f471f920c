// The data folder and its paths; names from input stay inside their folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/io/DataPaths.h"
#include "data/node/DataTypes.h"

using namespace morv;

// Checks that one call of SetMorvDataPath derives the whole set of SC_ paths from a base folder
// and creates part of the folders behind them, and that a name from input is joined to a folder
// only if it is plain. The first test changes shared paths and therefore clears them at its end.
// The second passes its folder as text and needs no data folder set. For each name, IsPlainName,
// FileInFolder and PlainNameError have to agree.
TEST(DataPaths, DataFolderGivesEveryPathAndMakesTheDocumentFolders) {
  QTemporaryDir dir;
  // Neither "new" nor "Data" exists yet, so the folder checks below also cover the creation of
  // missing parents.
  const QString base = dir.path() + "/new/Data";
  SetMorvDataPath(base);
  EXPECT_EQ(SC_DATA_PATH, base + "/");
  EXPECT_EQ(SC_PLAN_DIR, base + "/Plans/");
  EXPECT_EQ(SC_WPQR_DIR, base + "/WPQRs/");
  EXPECT_EQ(SC_COST_PATH, base + "/CostCalc/");
  EXPECT_EQ(SC_WELDER_FILE, base + "/Welders.xml");
  // Unlike the plan, WPQR and cost paths, the two Docs folders carry no trailing slash, so joining
  // a file name to them needs one.
  EXPECT_EQ(SC_WELDER_DIR, base + "/WelderDocs");
  EXPECT_EQ(SC_PQR_FILE, base + "/PQRs.xml");
  EXPECT_EQ(SC_PQR_DIR, base + "/PQRDocs");
  EXPECT_EQ(SC_WPS_INDEXFILE, base + "/Plans/WPS.index");
  EXPECT_EQ(SC_WPQR_INDEXFILE, base + "/WPQRs/WPQR.index");
  EXPECT_EQ(SC_MY_GAS, base + "/myGas.wat4");
  EXPECT_EQ(SC_MY_SZW, base + "/mySZW.wat4");
  EXPECT_EQ(SC_MY_GW, base + "/myGW.wat4");
  for (const QString& folder : {SC_PLAN_DIR, SC_WPQR_DIR, SC_COST_PATH}) EXPECT_TRUE(QDir(folder).exists());
  EXPECT_FALSE(QDir(SC_WELDER_DIR).exists());

  // A blank path has to be refused before any path is assigned: the next line still finds the
  // earlier base.
  EXPECT_THROW(SetMorvDataPath(" "), EDataError);
  EXPECT_EQ(SC_DATA_PATH, base + "/");
  TDataPaths::Clear();
  EXPECT_TRUE(SC_WPS_INDEXFILE.isEmpty());
}

TEST(DataPaths, NamesFromInputStayInsideTheirFolder) {
  const struct {
    QString name;
    // The expected answer for all four checks in the loop. Position matters: " W1" passes but "W1
    // " does not, and "a..b.xml" passes although ".." alone does not.
    bool plain;
  } cases[] = {
      {"WPS 001_2.xml", true},
      {"Müller_Jörg", true},
      {"a..b.xml", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../Welders.xml", false},
      {"sub/x.xml", false},
      {"sub\\x.xml", false},
      {"/etc/passwd", false},
      {QString("a") + QChar(0x0A) + "b", false},
      {"W-12_3.xml", true},
      {"Schweißnaht Übersicht.xml", true},
      {"Müller Jörg", true},
      {QString::fromUtf8("WPS \xF0\x9F\x94\xA5.xml"), true},  // outside the basic plane
      {QString(200, QChar(0x00FC)) + ".xml", false},           // 404 bytes in UTF-8
      {QString(125, QChar(0x00FC)) + ".xml", true},            // 254 bytes
      {QString("a") + QChar(0x0085) + "b", false},             // C1 next line
      {QString("a") + QChar(0x009B) + "b", false},             // C1 control sequence
      {QString("evil") + QChar(0x202E) + "lmx.exe", false},    // right-to-left override
      {QString("a") + QChar(0x202A) + "b", false},
      {QString("a") + QChar(0x2066) + "b", false},             // isolates
      {QString("a") + QChar(0x2069) + "b", false},
      {QString("a") + QChar(0x2028) + "b", false},             // line separator
      {QString("a") + QChar(0x2029) + "b", false},
      {QString(QChar(0xFEFF)) + "WPS.xml", false},             // byte-order mark
      {QString("a") + QChar(0x200B) + "b", false},             // zero width space
      {QString("a") + QChar(0xD800) + "b", false},             // half a surrogate pair
      {"WPS.index", false},
      {"wpqr.INDEX", false},
      {"W1.xml~", false},
      {"W1.tmp", false},
      {"W1.xml.lock", false},
      {"W1.", false},
      {"W1 ", false},
      {" W1", true},
      {".hidden", false},       // hidden files: no folder scan lists them
      {".hidden.wpqr", false},
      {"W.1.wpqr", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TDataPaths::IsPlainName(c.name), c.plain) << c.name.toStdString();
    QString error;
    const QString full = TDataPaths::FileInFolder("/data/Plans", c.name, &error);
    // QString() compares equal to any empty string, so a refusal may return a null or an empty
    // one.
    EXPECT_EQ(full, c.plain ? "/data/Plans/" + c.name : QString()) << c.name.toStdString();
    EXPECT_EQ(error.isEmpty(), c.plain) << c.name.toStdString();
    EXPECT_EQ(TDataPaths::PlainNameError(c.name).isEmpty(), c.plain) << c.name.toStdString();
  }
  // A refusal says which character or rule.
  EXPECT_TRUE(TDataPaths::PlainNameError(QString("evil") + QChar(0x202E) + "lmx.exe").contains("U+202E"));
  // A document of this name would land on SC_WPS_INDEXFILE, which lies in the plan folder itself.
  EXPECT_TRUE(TDataPaths::PlainNameError("WPS.index").contains("WPS.index"));
}
