// The WPQR file on the program's own path: a document made by the class
// factory (ASME, process entries, passes, a welder, every test kind with a
// run, the embedded WPS) with every saved field of its catalogues holding a
// text, saved under its list row by TMorvIO::SaveWPQR and read back by
// TMorvIOXML::LoadFromFile, as the folder scan and the list read it.
#include <QTemporaryDir>
#include <memory>

#include "DocFileTestSupport.h"
#include "WPQRTestSupport.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "procedures/WPSData.h"
#include "support/TestSupport.h"

using namespace morv;
using namespace wpqrtest;
using namespace docfiletest;

namespace {

class WPQRFileTest : public WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    SetMorvDataPath(m_dir.filePath(QStringLiteral("Data")));
  }
  void TearDown() override { TDataPaths::Clear(); }

  static QString Golden() { return morvtest::TestDataDir() + QStringLiteral("/WPQRAllFields.wpqr"); }
  static std::unique_ptr<TWPQRData> FullWPQR();

  // ADoc saved as the list saves it: below a row of the WPQR list named
  // AFileName, into the WPQR folder; the bytes written.
  static QByteArray SaveUnderRow(std::unique_ptr<TWPQRData>& ADoc, const QString& AFileName) {
    std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPQRFile"), false);
    EXPECT_NE(row, nullptr);
    if (!row) return {};
    row->ValueD(QStringLiteral("FileName"))->SetValue(AFileName);
    row->AddToChildDatas(ADoc.get());
    bool saved = false;
    try {
      saved = TMorvIO::SaveWPQR(ADoc.get());
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    row->ExtractFromChildDatas(ADoc.get());
    EXPECT_TRUE(saved);
    return ReadAll(TMorvIO::FullFileNameWPQR(AFileName));
  }

  // A new document with AFile read into it; its result code.
  static std::unique_ptr<TWPQRData> Load(const QString& AFile, TIOFileResultType& ACode) {
    auto doc = NewWPQR();
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(doc.get(), AFile, result, TLoadFileOption::loAll);
    ACode = result.ResultType();
    return doc;
  }

  QTemporaryDir m_dir;
};

// Three process entries with two passes each; identities fixed, as a file
// holds them.
std::unique_ptr<TWPQRData> WPQRFileTest::FullWPQR() {
  auto doc = NewWPQR(QStringLiteral("A"));
  if (!doc) return doc;
  static const char* const codes[] = {"141", "135", "111"};
  std::vector<TQProcessData*> processes;
  for (const char* code : codes) processes.push_back(AddProcess(doc.get(), QString::fromLatin1(code)));
  for (TQProcessData* process : processes)
    for (int i = 0; i < 2; ++i) AddPass(doc.get(), process);
  AddItem(dynamic_cast<TItemList*>(doc->GetWDR()->DatabyName(QStringLiteral("QWelderList"))), QStringLiteral("QWelder"));
  for (TQTestItem* test : doc->GetTestData()->Tests())
    AddItem(dynamic_cast<TItemList*>(test->DatabyName(QStringLiteral("QTestRunList"))), QStringLiteral("QTestRun"));

  FillEveryValue(doc.get(), 1);
  int i = 0;
  for (TBaseData* process : doc->GetWDR()->GetDataListP()->ChildDatas()) FillEveryValue(process, 10 + i++);
  for (TBaseData* pass : doc->GetWDR()->GetPassList()->ChildDatas()) FillEveryValue(pass, 10 + i++);
  // what the rules of the document read keeps a text they know: the
  // calculations off (a load does not run them), the norm, the process
  // codes, and the passes' references to their entries
  CalculationsOff(doc.get());
  doc->ValueD(QStringLiteral("EA"))->SetValue(QStringLiteral("A"));
  for (size_t p = 0; p < processes.size(); ++p) {
    processes[p]->ValueD(QStringLiteral("GID"))->SetSilent(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(p));
    processes[p]->ValueD(QStringLiteral("WeldProcess"))->SetValue(QString::fromLatin1(codes[p]));
  }
  i = 0;
  for (TBaseData* pass : doc->GetWDR()->GetPassList()->ChildDatas())
    pass->ValueD(QStringLiteral("WeldProcess"))->SetValue(processes[static_cast<size_t>(i++ / 2)]->ValueD(QStringLiteral("GID"))->GetValue());
  return doc;
}

}  // namespace

TEST_F(WPQRFileTest, EveryFieldLoadsAndSavesTheSameBytes) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto built = FullWPQR();
  ASSERT_NE(built, nullptr);
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) TMorvIOXML::SaveToFile(built.get(), Golden());
  const QByteArray golden = ReadAll(Golden());
  ASSERT_FALSE(golden.isEmpty()) << Golden().toStdString();
  EXPECT_TRUE(SaveUnderRow(built, QStringLiteral("built.wpqr")) == golden)
      << "the document written differs from the golden file";

  TIOFileResultType code{};
  auto loaded = Load(Golden(), code);
  ASSERT_EQ(code, TIOFileResultType::iorOK);
  EXPECT_EQ(loaded->GetWorldNorm(), QStringLiteral("A"));
  EXPECT_EQ(loaded->GetWDR()->GetPassList()->Count(), 6);
  EXPECT_EQ(Get(loaded->GetWDR()->GetPassList()->ItemData(2), "WeldProcess"), QStringLiteral("B) 135"));
  // every value element of the file was read into a value, and no value
  // element is written without its text
  EXPECT_EQ(ValuesWithText(loaded.get()), ValueElements(golden));
  EXPECT_EQ(ElementsWithoutValue(golden), 0);
  const QByteArray again = SaveUnderRow(loaded, QStringLiteral("again.wpqr"));
  EXPECT_TRUE(again == golden) << "the document loaded and saved differs from the golden file";
  if (again != golden && qEnvironmentVariableIsSet("MORVANE_KEEP_DIFF")) WriteAll(Golden() + QStringLiteral(".again"), again);
}

// A pass keeps the identity of its process entry when the entry is gone and
// its label reads empty: the save follows the stored text, not the label.
TEST_F(WPQRFileTest, APassWhoseProcessEntryIsGoneKeepsItsIdentity) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto doc = NewWPQR(QStringLiteral("A"));
  ASSERT_NE(doc, nullptr);
  TQProcessData* process = AddProcess(doc.get(), QStringLiteral("141"));
  ASSERT_NE(process, nullptr);
  TQPass* pass = AddPass(doc.get(), process);
  ASSERT_NE(pass, nullptr);
  const QString gid = Val(pass, "WeldProcess")->GetValue();
  ASSERT_FALSE(gid.isEmpty());
  doc->GetWDR()->GetDataListP()->Delete(process);
  ASSERT_EQ(Get(pass, "WeldProcess"), QString());  // the label has nothing to show

  const QByteArray saved = SaveUnderRow(doc, QStringLiteral("gone.wpqr"));
  EXPECT_EQ(Matches(saved, QStringLiteral("//QPass/WeldProcess[@Value='%1']").arg(gid).toUtf8().constData()), 1);
  TIOFileResultType code{};
  auto loaded = Load(TMorvIO::FullFileNameWPQR(QStringLiteral("gone.wpqr")), code);
  ASSERT_EQ(code, TIOFileResultType::iorOK);
  EXPECT_EQ(Val(loaded->GetWDR()->GetPassList()->ItemData(0), "WeldProcess")->GetValue(), gid);
}

// A record saved before the preheat became the weld's (the SMAW fill's
// preheat was the temperature before its own first pass) loads and saves
// unchanged, byte for byte, with its totals as stored; the first edit of a
// pass totals the passes anew.
TEST_F(WPQRFileTest, StoredTotalsStayUntilAPassIsEdited) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto doc = NewWPQR(QStringLiteral("A"));
  ASSERT_NE(doc, nullptr);
  CalculationsOff(doc.get());
  TQProcessData* root = AddProcess(doc.get(), QStringLiteral("GTAW"));
  TQProcessData* fill = AddProcess(doc.get(), QStringLiteral("SMAW"));
  for (const auto& [process, temp] : {std::pair{root, "60"}, {fill, "150"}, {fill, "120"}})
    Set(AddPass(doc.get(), process), "PreInterTemp", QString::fromLatin1(temp));
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  ASSERT_EQ(Get(fill, "VorTemp"), QStringLiteral("60"));
  Set(fill, "VorTemp", "150");  // as the record was totalled before
  const QByteArray saved = SaveUnderRow(doc, QStringLiteral("old-totals.wpqr"));
  ASSERT_FALSE(saved.isEmpty());

  TIOFileResultType code{};
  auto loaded = Load(TMorvIO::FullFileNameWPQR(QStringLiteral("old-totals.wpqr")), code);
  ASSERT_EQ(code, TIOFileResultType::iorOK);
  const TBaseData* loadedFill = loaded->GetWDR()->GetDataListP()->ItemData(1);
  EXPECT_EQ(Get(loadedFill, "VorTemp"), QStringLiteral("150"));
  EXPECT_TRUE(SaveUnderRow(loaded, QStringLiteral("again.wpqr")) == saved) << "the loaded record was rewritten";
  Set(loaded->GetWDR()->GetPassList()->ItemData(2), "PreInterTemp", QStringLiteral("130"));
  EXPECT_EQ(Get(loadedFill, "VorTemp"), QStringLiteral("60"));
  EXPECT_EQ(Get(loadedFill, "ZwiTemp"), QStringLiteral("150"));
}

// Elements the program has no node for, in the head, in a pass and at the
// end of the document, come back once with a save, and stay once through a
// second round.
TEST_F(WPQRFileTest, ElementsWithoutANodeSurviveLoadAndSave) {
  QByteArray text = ReadAll(Golden());
  ASSERT_FALSE(text.isEmpty());
  const struct {
    const char* after;  // the first element of this name gets a stranger behind it
    const char* stranger;
  } places[] = {
      {"<DataA>", "<Unknown1 Value=\"head\" />"},
      {"<QPass>", "<Unknown2 Value=\"in a pass\"><Inner A=\"1\" /></Unknown2>"},
  };
  for (const auto& p : places) {
    const qsizetype at = text.indexOf(p.after);
    ASSERT_GE(at, 0) << p.after;
    text.insert(at + qsizetype(std::strlen(p.after)), p.stranger);
  }
  // at the end of the document's own element
  const qsizetype end = text.lastIndexOf("</WPQRData>");
  ASSERT_GT(end, 0);
  text.insert(end, "<Unknown3>from a newer version</Unknown3>");
  const QString file = TMorvIO::FullFileNameWPQR(QStringLiteral("strangers.wpqr"));
  WriteAll(file, text);

  QByteArray saved;
  for (int round = 0; round < 2; ++round) {
    TIOFileResultType code{};
    auto doc = Load(file, code);
    ASSERT_EQ(code, TIOFileResultType::iorOK);
    saved = SaveUnderRow(doc, QStringLiteral("strangers.wpqr"));
    for (const char* name : {"<Unknown1 ", "<Unknown2 ", "<Inner ", "<Unknown3>"})
      EXPECT_EQ(saved.count(name), 1) << name << " round " << round;
  }
  EXPECT_EQ(ValueElements(saved), ValueElements(text));
}

// Elements beside the document's own element, under the file's root
// element, stay in their places: the file comes back byte for byte.
TEST_F(WPQRFileTest, ElementsBesideTheDocumentComeBackInTheirPlaces) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  QByteArray text = ReadAll(Golden());
  ASSERT_FALSE(text.isEmpty());
  const qsizetype own = text.indexOf("  <WPQRData>");
  ASSERT_GT(own, 0);
  text.insert(own, "  <Licence Holder=\"Nord\" />\n");
  const QByteArray ownEnd = "  </WPQRData>\n";
  const qsizetype end = text.lastIndexOf(ownEnd);
  ASSERT_GT(end, 0);
  text.insert(end + ownEnd.size(), "  <Newer>\n    <Part A=\"1\">text</Part>\n  </Newer>\n  <WPQRData />\n");
  const QString file = TMorvIO::FullFileNameWPQR(QStringLiteral("beside.wpqr"));
  WriteAll(file, text);
  for (int round = 0; round < 2; ++round) {
    TIOFileResultType code{};
    auto doc = Load(file, code);
    ASSERT_EQ(code, TIOFileResultType::iorOK);
    EXPECT_TRUE(SaveUnderRow(doc, QStringLiteral("beside.wpqr")) == text) << "round " << round;
  }
}

// A file that is no XML, or is cut short, loads as an error and the
// document is not written over it.
TEST_F(WPQRFileTest, ABrokenFileIsNotWrittenOver) {
  const QByteArray golden = ReadAll(Golden());
  ASSERT_FALSE(golden.isEmpty());
  const QByteArray broken[] = {golden.left(golden.size() / 2), QByteArray("no xml at all")};
  const QString file = TMorvIO::FullFileNameWPQR(QStringLiteral("broken.wpqr"));
  for (const QByteArray& text : broken) {
    WriteAll(file, text);
    TIOFileResultType code{};
    auto doc = Load(file, code);
    EXPECT_NE(code, TIOFileResultType::iorOK);
    EXPECT_ANY_THROW(TMorvIOXML::SaveToFile(doc.get(), file));
    EXPECT_EQ(ReadAll(file), text);
  }
}

// A WPQR document is written as data version "10.0". Files of this version,
// and those of earlier builds ("V8.0", "8.0"), load writable and are saved as
// "10.0"; a file of a newer program opens read-only and stays as it is.
TEST_F(WPQRFileTest, DataVersionsOfTheFile) {
  auto built = FullWPQR();
  ASSERT_NE(built, nullptr);
  const QByteArray written = SaveUnderRow(built, QStringLiteral("new.wpqr"));
  const QByteArray current("<morvanex V=\"10.0\">");
  EXPECT_TRUE(written.contains(current)) << written.left(80).toStdString();

  const struct {
    const char* version;
    bool writable;
  } cases[] = {{"10.0", true}, {"V8.0", true}, {"8.0", true}, {"11.0", false}};
  const QString file = TMorvIO::FullFileNameWPQR(QStringLiteral("version.wpqr"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    QByteArray text = written;
    text.replace(current, QByteArray("<morvanex V=\"") + c.version + "\">");
    WriteAll(file, text);
    TIOFileResultType code{};
    auto doc = Load(file, code);
    if (c.writable) {
      EXPECT_EQ(code, TIOFileResultType::iorOK);
      EXPECT_EQ(doc->GetWDR()->GetPassList()->Count(), 6);
      EXPECT_NO_THROW(TMorvIOXML::SaveToFile(doc.get(), file));
      EXPECT_TRUE(ReadAll(file).contains(current));
    } else {
      EXPECT_EQ(code, TIOFileResultType::iorFileDataWrongVersion);
      EXPECT_ANY_THROW(TMorvIOXML::SaveToFile(doc.get(), file));
      EXPECT_EQ(ReadAll(file), text);
    }
  }
}

// A process entry read from a file has the identity its element holds; one
// whose element holds none gets a new one, as a new entry has; an emptied
// identity stays empty. Its letter and label follow its place in the list.
TEST_F(WPQRFileTest, AProcessEntryReadsItsIdentityOrGetsANewOne) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  QByteArray text = ReadAll(Golden());
  const QByteArray second = "<GID Value=\"{00000000-0000-0000-0000-000000000001}\" Type=\"Text\" />";
  const QByteArray third = "<GID Value=\"{00000000-0000-0000-0000-000000000002}\" Type=\"Text\" />";
  ASSERT_EQ(text.count(second), 1);
  ASSERT_EQ(text.count(third), 1);
  text.replace(second, "");
  text.replace(third, "<GID Value=\"\" Type=\"Text\" />");
  const QString file = m_dir.filePath(QStringLiteral("identities.wpqr"));
  WriteAll(file, text);
  TIOFileResultType code{};
  auto loaded = Load(file, code);
  ASSERT_EQ(code, TIOFileResultType::iorOK);
  const TItemList* processes = loaded->GetWDR()->GetDataListP();
  ASSERT_EQ(processes->GetCount(), 3);
  EXPECT_EQ(Get(processes->ItemData(0), "GID"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
  const QString made = Get(processes->ItemData(1), "GID");
  EXPECT_EQ(made.size(), 38);
  EXPECT_TRUE(made.startsWith(u'{') && made.endsWith(u'}'));
  EXPECT_EQ(made, made.toUpper());
  EXPECT_NE(made, QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
  EXPECT_EQ(Get(processes->ItemData(2), "GID"), QString());
  const char* const letters[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TBaseData* entry = processes->ItemData(i);
    EXPECT_EQ(Get(entry, "Sign"), QString::fromLatin1(letters[i]));
    EXPECT_EQ(Get(entry, "SignedWeldProcess"),
              QString::fromLatin1(letters[i]) + QStringLiteral(") ") + Val(entry, "WeldProcess")->GetValue());
  }
}

// A workshop record aggregates its passes while it loads: the ranges come
// from the texts the file holds for the passes, and reading them makes
// none of the passes' values.
TEST_F(WPQRFileTest, ALoadedWorkshopRecordAggregatesThePassesTextsWithoutMakingThem) {
  morvtest::LocaleGuard locale(QStringLiteral("en_US"));
  auto doc = NewWPQR(QStringLiteral("E"));
  ASSERT_NE(doc, nullptr);
  CalculationsOff(doc.get());
  TQProcessData* process = AddProcess(doc.get(), QStringLiteral("135"));
  ASSERT_NE(process, nullptr);
  const char* const passes[][2] = {{"24", "80"}, {"26-28", "100"}};
  for (const auto& p : passes) {
    TQPass* pass = AddPass(doc.get(), process);
    ASSERT_NE(pass, nullptr);
    Set(pass, "Spannung", QString::fromLatin1(p[0]));
    Set(pass, "PreInterTemp", QString::fromLatin1(p[1]));
  }
  Set(doc.get(), "WDR/WDRDataA/UseWorkShopRecord", "1");
  ASSERT_EQ(Get(process, "Spannung"), QStringLiteral("24 - 28"));
  SaveUnderRow(doc, QStringLiteral("shop.wpqr"));
  // the second pass's voltage changed in the file by another program
  const QString file = TMorvIO::FullFileNameWPQR(QStringLiteral("shop.wpqr"));
  QByteArray bytes = ReadAll(file);
  ASSERT_EQ(bytes.count("Value=\"26-28\""), 1);
  WriteAll(file, bytes.replace("Value=\"26-28\"", "Value=\"30\""));

  TIOFileResultType code{};
  auto loaded = Load(file, code);
  ASSERT_EQ(code, TIOFileResultType::iorOK);
  TBaseData* loadedProcess = loaded->GetWDR()->GetDataListP()->ItemData(0);
  TBaseData* second = loaded->GetWDR()->GetPassList()->ItemData(1);
  const TLazyChildSlots* lazy = second->PendingSlots();
  ASSERT_NE(lazy, nullptr);
  for (const char* name : {"Spannung", "PreInterTemp", "WeldProcess"})
    EXPECT_TRUE(second->isSlotUnmade(lazy->SlotOfName(TNameTable::Intern(QString::fromLatin1(name))))) << name;
  EXPECT_EQ(Get(loadedProcess, "Spannung"), QStringLiteral("24 - 30"));
  EXPECT_EQ(Get(loadedProcess, "VorTemp"), QStringLiteral("80"));
  EXPECT_EQ(Get(loadedProcess, "ZwiTemp"), QStringLiteral("100"));
  // read on its own, the value is made with the file's text
  EXPECT_EQ(Get(second, "Spannung"), QStringLiteral("30"));
}
