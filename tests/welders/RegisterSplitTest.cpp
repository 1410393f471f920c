// A big register file is parsed apart while it is read: the frame first,
// the welders piece by piece on a thread of their own. Whatever the file
// holds, the load gives what a load of the whole file gives: the same
// register, the same result and message, the same state.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstring>
#include <string>

#include "data/catalogue/DataFactory.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/io/SplitParse.h"
#include "RegisterFileFixture.h"

using namespace morv;

namespace {

using morvtest::GoldenRegister;
using morvtest::ReadAll;

struct TOutcome {
  TIOFileResultType result = TIOFileResultType::iorOK;
  QString message;
  bool readOnly = false;
  bool modified = false;
  int welders = -1;
  QByteArray saved;
  int parses = 0;
  int feeds = 0;
  // the load's stamp is the file's: a save right after it asks nothing
  bool stampHolds = false;
};

class RegisterSplitTest : public morvtest::RegisterFileFixture {
 protected:
  void TearDown() override {
    splitparse::Sizes() = {};
    RegisterFileFixture::TearDown();
  }

  // AText loaded into a new register as the IO centre loads it: parsed
  // apart as ASizes say (from a file of ASizes.minFile bytes on).
  TOutcome LoadAs(const QByteArray& AText, const splitparse::TSizes& ASizes) {
    splitparse::Sizes() = ASizes;
    TOutcome out;
    EXPECT_TRUE(WriteFileAtomic(SC_WELDER_FILE, AText));
    std::unique_ptr<TBaseData> reg =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    auto* all = dynamic_cast<TAllQualiData*>(reg.get());
    if (!all) return out;
    const int parses = TMorvIOXML::FilesParsed();
    const int feeds = splitparse::FeedsMade();
    TIOFileResult result;
    TMorvIO::LoadFromFile(all, SC_WELDER_FILE, result, TLoadFileOption::loAll);
    out.parses = TMorvIOXML::FilesParsed() - parses;
    out.feeds = splitparse::FeedsMade() - feeds;
    out.result = result.FResultType;
    out.message = result.FMsgException;
    out.readOnly = all->GetReadOnly();
    out.modified = all->GetModified();
    out.welders = all->GetWelders() ? all->GetWelders()->Count() : -1;
    out.stampHolds = reg->FileStamp() && !reg->FileStamp()->ChangedOnDisk();
    if (!out.readOnly) {
      TIOFileResult saved;
      TMorvIOXML::SaveToText(dynamic_cast<IMainData*>(reg.get()), out.saved, saved);
      if (saved.isError()) out.saved = "?";
    }
    return out;
  }
};

}  // namespace

TEST_F(RegisterSplitTest, AFileParsedApartLoadsAsTheWholeFileDoes) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  const auto edit = [&golden](std::initializer_list<std::pair<const char*, const char*>> AReplace) {
    QByteArray text = golden;
    for (const auto& [from, to] : AReplace) text.replace(from, to);
    return text;
  };
  QByteArray deep;
  for (int i = 0; i < 260; ++i) deep += "<D>";
  for (int i = 0; i < 260; ++i) deep += "</D>";
  const struct {
    const char* what;
    QByteArray text;
    bool splits;  // parsed apart, without a second parse
  } cases[] = {
      {"the golden register", golden, true},
      {"a declaration, a comment and a byte order mark before the document",
       "\xEF\xBB\xBF" + edit({{"<Version ", "<!-- <Welders> --><?pi x?><Version "}}), true},
      {"comments and CDATA holding the item's start tag",
       edit({{"</Welder>", "</Welder><!-- <Welder> -->"},
             {"<Materials>", "<Stamp><![CDATA[<Welder> & <Welder/>]]></Stamp><Materials>"}}),
       true},
      {"an unknown element named as the items inside each welder",
       edit({{"<FolderUse ", "<Welder Odd=\"a > b\"><Welder/></Welder><FolderUse "}}), true},
      {"text and control characters between and inside the welders",
       edit({{"</Welder>", "</Welder>stray\x01 text"}, {"Name 1", "Na\x02me 1"}}), true},
      {"a second list of that name before it",
       edit({{"<QualiDataShowKind ", "<Welders><Welder><Name Value=\"x\"/></Welder></Welders><QualiDataShowKind "}}),
       false},
      {"something after the list", edit({{"</Welders>", "</Welders><Tail>x</Tail>"}}), false},
      {"an end tag that does not match", edit({{"</Qualifications>", "</Qualification>"}}), false},
      {"a welder nested too deep", edit({{"<FolderUse ", deep + "<FolderUse "}}), false},
      {"a welder left open", edit({{"</Welders>", "<Welder></Welders>"}}), false},
  };
  // pieces of one byte, of a few items and of the whole list; the loading
  // thread reads the file whole, or its ends with the feed reading the rest
  // (in blocks that cut tags), or ends too short to hold the frame
  constexpr std::size_t all = ~std::size_t(0);
  const struct {
    const char* what;
    splitparse::TSizes sizes;
  } ways[] = {
      {"pieces of a byte, the file read whole", {0, 1, all, all, all}},
      {"pieces of 700 bytes, the feed reading blocks of 100", {0, 700, 600, 64, 100}},
      {"pieces of 1 MiB, the feed reading blocks of 7", {0, std::size_t(1) << 20, 600, 64, 7}},
      {"pieces of 7000 bytes, the last one ending where the feed has not read", {0, 7000, 600, 64, 100}},
      {"pieces of 700 bytes, ends shorter than the frame", {0, 700, 16, 16, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TOutcome whole = LoadAs(c.text, {all, 1});
    EXPECT_EQ(whole.feeds, 0);
    for (const auto& way : ways) {
      SCOPED_TRACE(way.what);
      const TOutcome split = LoadAs(c.text, way.sizes);
      EXPECT_EQ(split.result, whole.result);
      EXPECT_EQ(split.message.toStdString(), whole.message.toStdString());
      EXPECT_EQ(split.readOnly, whole.readOnly);
      EXPECT_EQ(split.modified, whole.modified);
      EXPECT_EQ(split.welders, whole.welders);
      EXPECT_TRUE(split.saved == whole.saved) << split.saved.toStdString();
      EXPECT_EQ(split.stampHolds, whole.stampHolds);
      if (!whole.readOnly) {
        EXPECT_TRUE(split.stampHolds);
      }
      if (c.splits) {
        EXPECT_EQ(split.feeds, 1);
        EXPECT_EQ(split.parses, 1);
      }
    }
  }
}

// A read that fails in the middle of the welders of a file parsed apart is
// reported as a failed read and leaves the register read-only, as a whole
// parse's read does; the feed's thread is stopped, whatever it parsed ahead.
TEST_F(RegisterSplitTest, AReadFailingInTheMiddleOfAFileParsedApartIsReported) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, golden));
  std::unique_ptr<TBaseData> reg =
      DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  auto* all = dynamic_cast<TAllQualiData*>(reg.get());
  ASSERT_NE(all, nullptr);
  TIOFileResult result;
  TMorvIO::LoadFromFile(all, SC_WELDER_FILE, result, TLoadFileOption::loAll);
  ASSERT_EQ(all->GetWelders()->Count(), 2);
  // a load into a register that holds welders reads into them
  all->GetWelders()->ItemData(1)->SetAfterReadXML([](TObject*) { throw EDataError(QStringLiteral("broken")); });
  splitparse::Sizes() = splitparse::TSizes{0, 1};
  const int feeds = splitparse::FeedsMade();
  TMorvIO::LoadFromFile(all, SC_WELDER_FILE, result, TLoadFileOption::loAll);
  EXPECT_EQ(splitparse::FeedsMade() - feeds, 1);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorReadingXml);
  EXPECT_TRUE(result.FMsgException.contains(QStringLiteral("broken"))) << result.FMsgException.toStdString();
  EXPECT_TRUE(all->GetReadOnly());
}
