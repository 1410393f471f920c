// The WPS file on the program's own path: a document made by the class
// factory with every saved field of its catalogues holding a text, twenty
// passes, written by TWPSData::SaveToXML and read back by TWPSData::Load.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <pugixml.hpp>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "support/TestSupport.h"
#include "DocFileTestSupport.h"
#include "WPSTestSupport.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;
using namespace docfiletest;

namespace {

class WPSFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wpstest::SetUpWPSSuite(); }
  void SetUp() override { wpstest::RegisterWPSLibraries(); }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }

  static QString Golden() { return morvtest::TestDataDir() + QStringLiteral("/WPSAllFields.xml"); }

  // A WPS of twenty passes, every plain value holding a text.
  static std::unique_ptr<TWPSData> FullWPS() {
    auto wps = NewWPS();
    if (!wps) return wps;
    static const char* const processes[] = {"111", "135", "141", "136"};
    for (int i = 0; i < 20; ++i) AddPass(wps.get(), QString::fromLatin1(processes[i % 4]));
    FillEveryValue(wps.get(), 1);
    // the joint kind follows from the joint type when a file is read
    wps->ValueD(QStringLiteral("DataB/NahtGeo"))->SetValue(QStringLiteral("vaSingleV"));
    wps->ValueD(QStringLiteral("DataB/NahtGeo2"))->SetValue(QStringLiteral("vaGrooveWeld"));
    int i = 0;
    for (TBaseData* pass : wps->GetDataC()->GetLagen()->ChildDatas()) {
      FillEveryValue(pass, 10 + i);
      // the process chooses the pass fields: it stays what it was
      pass->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(processes[i++ % 4]));
    }
    return wps;
  }

  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(WPSFileTest, EveryFieldLoadsAndSavesTheSameBytes) {
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) FullWPS()->SaveToXML(Golden());
  const QByteArray golden = ReadAll(Golden());
  ASSERT_FALSE(golden.isEmpty()) << Golden().toStdString();

  auto built = FullWPS();
  ASSERT_NE(built, nullptr);
  const QString first = m_dir.filePath(QStringLiteral("built.xml"));
  built->SaveToXML(first);
  EXPECT_TRUE(ReadAll(first) == golden) << "the document written differs from the golden file";

  auto loaded = NewWPS();
  ASSERT_EQ(loaded->Load(Golden(), TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  EXPECT_EQ(loaded->GetDataC()->GetLagen()->Count(), 20);
  // every value element of the file was read into a value
  EXPECT_EQ(ValuesWithText(loaded.get()), ValueElements(golden));
  // what a getter shows (pass signs, gas descriptions) is not written
  EXPECT_EQ(ElementsWithoutValue(golden), 0);
  const QString second = m_dir.filePath(QStringLiteral("again.xml"));
  loaded->SaveToXML(second);
  const QByteArray again = ReadAll(second);
  EXPECT_TRUE(again == golden) << "the document loaded and saved differs from the golden file";
  if (again != golden && qEnvironmentVariableIsSet("MORVANE_KEEP_DIFF")) WriteAll(Golden() + QStringLiteral(".again"), again);
}

// Elements the program has no node for, at the root, in a part and in a
// pass, come back once with a save, and stay once through a second round.
TEST_F(WPSFileTest, ElementsWithoutANodeSurviveLoadAndSave) {
  QByteArray text = ReadAll(Golden());
  ASSERT_FALSE(text.isEmpty());
  const struct {
    const char* after;  // the first element of this name gets a stranger behind it
    const char* stranger;
  } places[] = {
      {"<DataA>", "<Unknown1 Value=\"root part\" />"},
      {"<Lage>", "<Unknown2 Value=\"in a pass\"><Inner A=\"1\" /></Unknown2>"},
  };
  for (const auto& p : places) {
    const qsizetype at = text.indexOf(p.after);
    ASSERT_GE(at, 0) << p.after;
    text.insert(at + qsizetype(std::strlen(p.after)), p.stranger);
  }
  const qsizetype end = text.lastIndexOf("</");
  ASSERT_GT(end, 0);
  text.insert(end, "<Unknown3>from a newer version</Unknown3>");
  const QString file = m_dir.filePath(QStringLiteral("strangers.xml"));
  WriteAll(file, text);

  QByteArray saved;
  for (int round = 0; round < 2; ++round) {
    auto wps = NewWPS();
    ASSERT_EQ(wps->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    wps->SaveToXML(file);
    saved = ReadAll(file);
    for (const char* name : {"<Unknown1 ", "<Unknown2 ", "<Inner ", "<Unknown3>"})
      EXPECT_EQ(saved.count(name), 1) << name << " round " << round;
  }
  EXPECT_EQ(ValueElements(saved), ValueElements(text));
}

// A file that is no XML, or is cut short, loads as an error and the
// document is not written over it.
TEST_F(WPSFileTest, ABrokenFileIsNotWrittenOver) {
  const QByteArray golden = ReadAll(Golden());
  ASSERT_FALSE(golden.isEmpty());
  const QByteArray broken[] = {golden.left(golden.size() / 2), QByteArray("no xml at all")};
  for (const QByteArray& text : broken) {
    const QString file = m_dir.filePath(QStringLiteral("broken.xml"));
    WriteAll(file, text);
    auto wps = NewWPS();
    EXPECT_NE(wps->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    EXPECT_TRUE(wps->GetReadOnly());
    EXPECT_ANY_THROW(wps->SaveToXML(file));
    EXPECT_EQ(ReadAll(file), text);
  }
}
