// The XML file service: loading with result codes, versions, damaged files
// that leave a read-only document, saving through a temporary file, the
// document of the safe save, the head of large files and opening files.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "DataXMLTestSupport.h"
#include "data/io/FileInfo.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "framework/Hooks.h"

using namespace morv;
using namespace xmltest;

namespace {

class IOXMLTest : public ::testing::Test {
 protected:
  QString Path(const QString& AName) const { return m_dir.path() + QStringLiteral("/") + AName; }
  QString Write(const QString& AName, const QByteArray& AText) const {
    const QString path = Path(AName);
    EXPECT_TRUE(WriteFileAtomic(path, AText));
    return path;
  }
  // The golden body cut off in the middle of the passes.
  QString Damaged() const {
    QByteArray text = ReadAll(GoldenPath("body-wpqr-data.xml"));
    return Write("damaged.xml", text.left(text.indexOf("<Pass No=\"2\"")));
  }
  QTemporaryDir m_dir;
  FactoryGuard m_factory;
};

}  // namespace

TEST_F(IOXMLTest, MissingFileLeavesTheObjectAlone) {
  TRootWPQRData doc;
  doc.body.number->SetValue("mine");
  doc.DataVersion().SetFileVersion("V1.0");
  for (TLoadFileOption option :
       {TLoadFileOption::loAll, TLoadFileOption::loPart, TLoadFileOption::loReadOnly}) {
    TIOFileResult result;
    result.SetResult("old", TIOFileResultType::iorErrorSave, "old message");
    TMorvIOXML::LoadFromFile(&doc, Path("nothere.xml"), result, option);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileNotExists);
    EXPECT_EQ(result.FFileName, Path("nothere.xml"));
    EXPECT_TRUE(result.FMsgException.isEmpty());
  }
  EXPECT_EQ(doc.body.number->GetS(), "mine");
  EXPECT_EQ(doc.DataVersion().FileVersion(), "V1.0");
  EXPECT_TRUE(doc.GetModified());
  EXPECT_FALSE(doc.GetReadOnly());
  EXPECT_TRUE(TMorvIOXML::SaveToFile(&doc, Path("nothere.xml")));
}

TEST_F(IOXMLTest, DamagedFileGivesItsCodeAndAReadOnlyDocument) {
  const QString damaged = Damaged();
  const QByteArray before = ReadAll(damaged);
  TRootWPQRData doc;
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(&doc, damaged, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileReadError);
  EXPECT_EQ(result.FFileName, damaged);
  EXPECT_FALSE(result.FMsgException.isEmpty());
  EXPECT_TRUE(doc.GetReadOnly());
  EXPECT_TRUE(TMorvIOXML::isLoadFailed(&doc, damaged));
  doc.body.number->SetValue("typed after the failed load");
  EXPECT_THROW(TMorvIOXML::SaveToFile(&doc, damaged), EDataReadOnly);
  EXPECT_EQ(ReadAll(damaged), before);

  // a root that reads its own file is read-only after a failed read too
  const QByteArray brokenWps = "<Version V=\"V7.0\"><Head Number=\"x\"";
  const QString wpsPath = Write("wps.xml", brokenWps);
  TRootWPS wps;
  EXPECT_THROW(wps.ReadFromXML(wpsPath), EDataFileError);
  EXPECT_TRUE(wps.GetReadOnly());
  EXPECT_THROW(wps.SaveToXML(wpsPath), EDataReadOnly);
  EXPECT_EQ(ReadAll(wpsPath), brokenWps);

  // a node without a read-only flag is refused for that file only, until a
  // load of it succeeds
  TPlainDoc plain;
  TMorvIOXML::LoadFromFile(&plain, damaged, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileReadError);
  EXPECT_THROW(TMorvIOXML::SaveToFile(&plain, damaged), EDataReadOnly);
  EXPECT_EQ(ReadAll(damaged), before);
  EXPECT_TRUE(TMorvIOXML::SaveToFile(&plain, Path("elsewhere.xml")));
  TMorvIOXML::LoadFromFile(&plain, Path("elsewhere.xml"), result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK);
  EXPECT_FALSE(TMorvIOXML::isLoadFailed(&plain));
  EXPECT_TRUE(TMorvIOXML::SaveToFile(&plain, damaged));
}

// The record of a failed load is kept with the node and answers every time
// it is asked, also after the node was asked under other file names; a
// successful load lifts it and gives back the state from before.
TEST_F(IOXMLTest, FailedLoadIsOneRecordReadAsOftenAsAsked) {
  const QString damaged = Damaged();
  TIOFileResult result;

  TRootWelders reg;  // keeps the record on its file record
  reg.GetFileInfo().SetFileState(TFileState::fsReadWrite);
  TMorvIOXML::LoadFromFile(&reg, damaged, result);
  TMorvIOXML::LoadFromFile(&reg, Path("nothere.xml"), result);  // a missing file changes nothing
  TPlainDoc plain;  // keeps it in the node
  TMorvIOXML::LoadFromFile(&plain, damaged, result);
  for (int i = 0; i < 3; ++i) {
    for (const TBaseData* node : {static_cast<const TBaseData*>(&reg), static_cast<const TBaseData*>(&plain)}) {
      EXPECT_TRUE(TMorvIOXML::isLoadFailed(node)) << i;
      EXPECT_TRUE(TMorvIOXML::isLoadFailed(node, damaged)) << i;
      EXPECT_FALSE(TMorvIOXML::isLoadFailed(node, Path("other.xml"))) << i;
    }
    EXPECT_EQ(reg.GetFileInfo().FailedLoadFile(), QFileInfo(damaged).absoluteFilePath());
    EXPECT_EQ(reg.GetFileInfo().FileState(), TFileState::fsError);
  }
  EXPECT_THROW(TMorvIOXML::SaveToFile(&reg, damaged), EDataReadOnly);

  // failing again keeps the state from before the first failure
  TMorvIOXML::LoadFromFile(&reg, damaged, result);
  const QString good = Write("good.xml", "<Version V=\"V4.0\"><AllQualiData/></Version>");
  TMorvIOXML::LoadFromFile(&reg, good, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK);
  EXPECT_FALSE(TMorvIOXML::isLoadFailed(&reg));
  EXPECT_EQ(reg.GetFileInfo().FileState(), TFileState::fsReadWrite);
  EXPECT_TRUE(reg.GetFileInfo().FailedLoadFile().isEmpty());
  EXPECT_TRUE(TMorvIOXML::isLoadFailed(&plain, damaged));  // records are per node
}

TEST_F(IOXMLTest, ReadFailingPartWayKeepsWhatWasReadAndIsReadOnly) {
  TRootWPQRData doc;
  doc.body.head->SetAfterReadXML([](TObject*) { throw EDataError("the head can't be completed"); });
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(&doc, GoldenPath("body-wpqr-data.xml"), result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileReadError);
  EXPECT_EQ(result.FMsgException, "the head can't be completed");
  EXPECT_EQ(doc.body.remark->GetS(), "Line 1\r\nLine 2 – Wurzel");  // read before the failure
  EXPECT_EQ(doc.body.passes->Count(), 0);                           // after it: not read
  EXPECT_TRUE(doc.GetReadOnly());

  // the welder register: its file state says so
  TRootWelders reg;
  reg.GetFileInfo().SetFileState(TFileState::fsReadWrite);
  reg.body.head->SetAfterReadXML([](TObject*) { throw EDataError("broken"); });
  const QString regFile =
      Write("reg.xml", "<Version V=\"V4.0\"><AllQualiData><Head Number=\"1\"/></AllQualiData></Version>");
  TMorvIOXML::LoadFromFile(&reg, regFile, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileReadError);
  EXPECT_TRUE(reg.GetReadOnly());
  TMorvIOXML::TXmlDoc xml;
  TMorvIOXML::SaveToXML(&reg, xml, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorWritingXml);
}

TEST_F(IOXMLTest, VersionOfTheFileDecidesWhatIsRead) {
  const struct {
    const char* v;
    TIOFileResultType result;
    TDataVersionCheckResult check;
    bool read;
  } cases[] = {
      {"11.0", TIOFileResultType::iorFileDataWrongVersion, TDataVersionCheckResult::vrFileDataNotCompatible,
       false},
      {"9.1", TIOFileResultType::iorOK, TDataVersionCheckResult::vrFileDataLowerVersion, true},
      {"10.4", TIOFileResultType::iorOK, TDataVersionCheckResult::vrFileDataSame, true},
      {nullptr, TIOFileResultType::iorOK, TDataVersionCheckResult::vrFileDataSame, true},
  };
  for (const auto& c : cases) {
    const QByteArray v = c.v ? QByteArray(" V=\"") + c.v + "\"" : QByteArray();
    const QString path =
        Write("v.xml", "<morvanex" + v + "><WPQRData><Head Number=\"from file\"/></WPQRData></morvanex>");
    TRootWPQRData doc;
    doc.body.number->SetValue("mine");
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(&doc, path, result);
    EXPECT_EQ(result.FResultType, c.result) << c.v;
    EXPECT_EQ(doc.DataVersion().FileVersion(), QString::fromLatin1(c.v)) << c.v;
    EXPECT_EQ(doc.DataVersion().VersionCheckResult(), c.check) << c.v;
    EXPECT_EQ(doc.body.number->GetS(), c.read ? "from file" : "mine") << c.v;
    EXPECT_EQ(doc.GetReadOnly(), !c.read) << c.v;
    if (!c.read) {
      EXPECT_THROW(TMorvIOXML::SaveToFile(&doc, path), EDataReadOnly);
    }
  }
}

TEST_F(IOXMLTest, SaveKeepsTheOldFileWhenTheWriteFails) {
  const QString path = Write("doc.xml", "<morvanex V=\"10.0\"/>");
  TRootWPQRData doc;
  doc.body.Fill();
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_THROW(TMorvIOXML::SaveToFile(&doc, path), EDataFileError);
  FrameworkHooks().WriteFault = {};
  EXPECT_EQ(ReadAll(path), "<morvanex V=\"10.0\"/>");
  EXPECT_TRUE(doc.GetModified());
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"doc.xml"});

  // an object without a root element for its data name writes nothing
  class TOther : public TAllData {
   public:
    MORV_DATA_ATTRIBUTES(TOther, "V1.0", "")
    TOther() : TAllData(nullptr, "SomethingElse") {}
  } other;
  EXPECT_THROW(TMorvIOXML::SaveToFile(&other, path), EDataFileError);
  EXPECT_EQ(ReadAll(path), "<morvanex V=\"10.0\"/>");
}

TEST_F(IOXMLTest, SafeSaveDocumentIsBuiltInMemory) {
  TRootWelders reg;
  reg.body.number->SetValue("W-1");
  TMorvIOXML::TXmlDoc xml;
  TIOFileResult result;
  TMorvIOXML::SaveToXML(&reg, xml, result);
  ASSERT_FALSE(result.isError());
  ASSERT_TRUE(xml);
  EXPECT_STREQ(xml->document_element().name(), "Version");
  EXPECT_STREQ(xml->document_element().child("Head").attribute("Number").value(), "W-1");

  // a root without a data version fails, its document is handed out anyway
  struct TNoVersion : TBaseData, IMainData {
    bool GetReadOnly() const override { return false; }
    void SetReadOnly(bool) override {}
    bool GetModified() const override { return false; }
    void SetModified(bool) override {}
    const QString& GetDataName() const override { return TBaseData::GetDataName(); }
    void ReadFromXML(pugi::xml_node) override {}
    void AfterReadData() override {}
    void SaveToXML(pugi::xml_node) override {}
    TMorvDataDomain GetDataDomain() const override { return TMorvDataDomain::ddNone; }
  } noVersion;
  TMorvIOXML::SaveToXML(&noVersion, xml, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorWritingXml);
  EXPECT_TRUE(result.FFileName.isEmpty());
  EXPECT_FALSE(result.FMsgException.isEmpty());
  EXPECT_TRUE(xml);
}

TEST_F(IOXMLTest, HeadOfALargeFile) {
  // "</DataB>" just after a block border inside a three-byte character
  QByteArray text = "<Version V=\"V7.0\"><Head Number=\"";
  text += QByteArray(511 - text.size(), 'x') + "\xE2\x80\x93" + "\"/><DataB></DataB>";
  text += "<Passes><Pass No=\"1\"/></Passes></Version>";
  const QString path = Write("wps.xml", text);
  TRootWPS doc;
  doc.SetModified(true);
  TMorvIOXML::LoadFromFilePart(&doc, path);
  EXPECT_TRUE(doc.body.number->GetS().endsWith(QStringLiteral("x–")));
  EXPECT_EQ(doc.body.passes->Count(), 0);  // behind the head
  EXPECT_EQ(doc.DataVersion().FileVersion(), "V7.0");
  EXPECT_FALSE(doc.GetModified());
  const QString whole = Write("whole.xml", "<Version><DataB/><Tail/></Version>");
  EXPECT_EQ(TMorvIOXML::ReadHeadText(whole), "<Version><DataB/><Tail/></Version>");  // no "</DataB>"

  const QString head =
      Write("head.xml", "<Version V=\"V7.0\"><Head Number=\"1\"><DataB>x</DataB></Head><Tail/>");
  EXPECT_EQ(TMorvIOXML::ReadHeadText(head),
            "<Version V=\"V7.0\"><Head Number=\"1\"><DataB>x</DataB>\r\n</Version>");
  TIOFileResult result;
  TMorvIOXML::LoadFromFile(&doc, head, result, TLoadFileOption::loPart);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileReadError);  // the head is no document
  EXPECT_THROW(TMorvIOXML::LoadFromFilePart(&doc, head), EDataFileError);
}

TEST_F(IOXMLTest, ControlCharactersXmlDoesNotAllow) {
  static constexpr char16_t raw[] = u"a\u0000b\tc\nd\re\u000Cf\u0008g\u001Fh\u0020ä";
  const QString in = QString::fromUtf16(raw, std::size(raw) - 1);
  ASSERT_EQ(in.size(), 17);
  EXPECT_EQ(TMorvIOXML::ReplaceNoneValidChars(in), QString::fromUtf16(u"ab\tc\nd\refgh ä"));
}

TEST_F(IOXMLTest, OpeningAFileIntoItsRecord) {
  using M = TMorvIOUtils::TFilePossibleOpenMode;
  const QString path = Write("reg.xml", "<Version/>");
  TFileInfo info;
  TIOFileResult result;
  info.SetFileName(path);
  TMorvIOUtils::OpenFileStream(info, M::omRead | M::omReadWrite, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(info.FileState(), TFileState::fsReadWrite);
  ASSERT_TRUE(info.FileStream());
  EXPECT_TRUE(info.FileStream()->isWritable());

  TMorvIOUtils::OpenFileStream(info, M::omRead, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(info.FileState(), TFileState::fsReadWrite);  // read-only open: still not a read-only root
  EXPECT_FALSE(info.FileStream()->isWritable());
  info.ReleaseFileStream();
  EXPECT_EQ(info.FileState(), TFileState::fsReadWrite);

  QFile::setPermissions(path, QFile::ReadOwner);
  if (!QFile(path).open(QIODevice::ReadWrite)) {  // not when the tests run with every right
    TMorvIOUtils::OpenFileStream(info, M::omRead | M::omReadWrite, result);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorErrorOpenStreamReadOnly);
    EXPECT_FALSE(result.isError());
    EXPECT_EQ(info.FileState(), TFileState::fsReadWrite);
  }

  info.SetFileName(Path("missing.xml"));
  TMorvIOUtils::OpenFileStream(info, M::omRead | M::omReadWrite, result);
  EXPECT_EQ(result.FResultType, TIOFileResultType::iorOpenStream);
  EXPECT_EQ(result.FFileName, Path("missing.xml"));
  EXPECT_EQ(info.FileState(), TFileState::fsErrorStream);
  EXPECT_FALSE(QFile::exists(Path("missing.xml")));  // opening never makes a file
  info.Clear();
  EXPECT_EQ(info.FileState(), TFileState::fsNone);
  EXPECT_TRUE(info.FileName().isEmpty());
}

// A document file's read takes the stamp the file's name gives, the bytes
// whole. What is no regular file (none, a
// folder, a pipe, a name below a file) is no file, and a pipe is not waited
// on.
TEST_F(IOXMLTest, AStampedReadGivesTheFilesBytesAndStampAndTellsWhatIsNoFile) {
  const QByteArray text = "<?xml version=\"1.0\"?><r a=\"1\">" + QByteArray(70000, 'x') + "</r>";
  const QString file = Write("doc.xml", text);
  const QString empty = Write("empty.xml", QByteArray());
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
  struct TCase {
    QString name;
    TStampedRead read;
    QByteArray bytes;
  };
  const TCase cases[] = {
      {file, TStampedRead::srRead, text},
      {empty, TStampedRead::srRead, QByteArray()},
      {Path("none.xml"), TStampedRead::srNoFile, {}},
      {Path("folder"), TStampedRead::srNoFile, {}},
      {Path("pipe"), TStampedRead::srNoFile, {}},
      {file + QStringLiteral("/below.xml"), TStampedRead::srNoFile, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QByteArray bytes = "left over";
    TFileStamp stamp;
    EXPECT_EQ(ReadStampedFile(c.name, bytes, stamp), c.read);
    EXPECT_EQ(bytes, c.bytes);
    if (c.read != TStampedRead::srRead) continue;
    const TFileStamp named = TFileStamp::Of(c.name, c.bytes);
    EXPECT_EQ(stamp.file, named.file);
    EXPECT_EQ(stamp.size, named.size);
    EXPECT_EQ(stamp.hash, named.hash);
    EXPECT_EQ(stamp.modified, named.modified);
    EXPECT_FALSE(stamp.ChangedOnDisk());
  }
  // a pipe, a folder and a missing file load as no file
  for (const QString& name : {Path("pipe"), Path("folder")}) {
    TRootWPQRData doc;
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(&doc, name, result, TLoadFileOption::loAll);
    EXPECT_EQ(result.FResultType, TIOFileResultType::iorFileNotExists);
  }
}

// The stamp's hash changes with any one byte changed, wherever it lies (the
// first, a middle or the last block of a file of several, the whole 16-byte
// pieces or the short rest of one), and with two pieces swapped.
TEST_F(IOXMLTest, TheStampsHashChangesWithAnyChangedByte) {
  const auto hashOf = [](const QByteArray& ABytes) { return TFileStamp::Of(QStringLiteral("x"), ABytes).hash; };
  struct TCase {
    qsizetype size;
    std::vector<qsizetype> changed;  // the bytes changed, one at a time
  };
  constexpr qsizetype kBlock = 256 * 1024;
  const TCase cases[] = {
      {1, {0}},
      {15, {0, 7, 14}},
      {100, {0, 15, 16, 63, 64, 79, 80, 99}},
      {2 * kBlock + 4097, {0, 1000, kBlock - 1, kBlock, kBlock + 77777, 2 * kBlock, 2 * kBlock + 4096}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.size);
    QByteArray bytes(c.size, '\0');
    for (qsizetype i = 0; i < c.size; ++i) bytes[i] = char('a' + i * 7 % 26);
    const size_t hash = hashOf(bytes);
    for (qsizetype at : c.changed) {
      for (char to : {char(bytes[at] ^ 1), char(bytes[at] ^ 0x80)}) {
        QByteArray changed = bytes;
        changed[at] = to;
        EXPECT_NE(hashOf(changed), hash) << at;
      }
    }
    if (c.size >= 64) {
      QByteArray swapped = bytes;
      for (int i = 0; i < 16; ++i) std::swap(swapped[i], swapped[16 + i]);
      ASSERT_NE(swapped, bytes);
      EXPECT_NE(hashOf(swapped), hash);
    }
  }
}
