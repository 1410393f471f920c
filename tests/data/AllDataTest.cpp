// Document roots: reading and writing their files, the version check on
// reading, the head of a WPS file, the read-only state of both roots.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "data/io/AllData.h"
#include "data/io/FileStamp.h"
#include "data/io/MainData.h"
#include "framework/FileUtils.h"
#include "framework/Hooks.h"
#include "framework/XMLUtils.h"

using namespace morv;

namespace {

// A child that reads and writes one attribute "T" of its own element and
// counts its reads.
class TRecNode : public TBaseData {
 public:
  using TBaseData::TBaseData;
  void ReadFromXMLNode(pugi::xml_node ParentNode, int idx) override {
    ++reads;
    lastIdx = idx;
    text = QString::fromUtf8(ParentNode.child(ToXml(GetXMLName()).c_str()).attribute("T").value());
  }
  void SaveToXMLNode(pugi::xml_node Node) override {
    Node.append_child(ToXml(GetXMLName()).c_str()).append_attribute("T") = ToXml(text).c_str();
  }
  QString text;
  int reads = 0;
  int lastIdx = 0;
};

class TAllDataWPS : public TAllData {
 public:
  MORV_DATA_ATTRIBUTES(TAllDataWPS, "V7.0", "WPSData")
  TAllDataWPS() : TAllData(nullptr, QStringLiteral("WPSData")) {
    a = new TRecNode(this, QStringLiteral("DataA"));
    b = new TRecNode(this, QStringLiteral("DataB"));
    b->SetXMLSave(false);  // the root writes and reads it all the same
  }
  TRecNode* a;
  TRecNode* b;
};

class TAllDataRegister : public TMainData {
 public:
  MORV_DATA_ATTRIBUTES(TAllDataRegister, "V4.0", "WelderQualiData")
  TAllDataRegister() {
    SetNodeName(QStringLiteral("AllQualiData"));
    list = new TRecNode(this, QStringLiteral("WelderList"));
  }
  TRecNode* list;
};

class AllDataTest : public ::testing::Test {
 protected:
  QString Path(const QString& AName) const { return m_dir.path() + QStringLiteral("/") + AName; }
  QString Write(const QString& AName, const QByteArray& AText) const {
    const QString path = Path(AName);
    EXPECT_TRUE(WriteFileAtomic(path, AText));
    return path;
  }
  static QByteArray Read(const QString& APath) {
    QByteArray data;
    EXPECT_TRUE(ReadFileBytes(APath, data));
    return data;
  }
  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(AllDataTest, SavesAndReadsItsFile) {
  TAllDataWPS doc;
  doc.a->text = QStringLiteral("WPS 001 – Stumpfnaht");
  doc.b->text = QStringLiteral("P235GH");
  doc.a->SetModified(true);
  const QString path = Path("wps.xml");
  doc.SaveToXML(path);
  EXPECT_FALSE(doc.GetModified());

  pugi::xml_document x;
  ASSERT_TRUE(
      x.load_file(QFile::encodeName(path).constData(), pugi::parse_default | pugi::parse_declaration));
  EXPECT_STREQ(x.document_element().name(), "Version");
  EXPECT_STREQ(x.document_element().attribute("V").value(), "V7.0");
  EXPECT_STREQ(x.first_child().attribute("encoding").value(), "UTF-8");
  EXPECT_TRUE(x.document_element().child("DataB"));  // unsaved children too

  TAllDataWPS back;
  back.a->SetModified(true);
  back.ReadFromXML(path);
  EXPECT_EQ(back.a->text, doc.a->text);
  EXPECT_EQ(back.b->text, "P235GH");
  EXPECT_EQ(back.a->lastIdx, -1);
  EXPECT_EQ(back.DataVersion().FileVersion(), "V7.0");
  EXPECT_EQ(back.DataVersion().VersionCheckResult(), TDataVersionCheckResult::vrFileDataSame);
  EXPECT_FALSE(back.GetModified());
  EXPECT_DOUBLE_EQ(back.VersionD(), 7.01);
}

// The parse works on the file's bytes in place (escapes shorten texts
// there): the document's record of its file is of the bytes on the disk,
// so a file only touched saves without a question and a file another
// program wrote is still found changed.
TEST_F(AllDataTest, ALoadRecordsTheFileAsItIsOnTheDisk) {
  const QByteArray text = "<Version V=\"V7.0\"><DataA T=\"R&amp;D &lt;1&gt; &#x41;\"/><DataB T=\"x\"/></Version>";
  struct TCase {
    const char* what;
    QByteArray later;  // what the disk holds before the save; empty: only touched
    bool saved;
  };
  const TCase cases[] = {
      {"touched, same bytes", {}, true},
      {"written again by another program, same size", QByteArray(text).replace("x", "y"), false},
  };
  for (const TCase& c : cases) {
    const QString path = Write("escaped.xml", text);
    TAllDataWPS doc;
    doc.ReadFromXML(path);
    ASSERT_EQ(doc.a->text, QStringLiteral("R&D <1> A")) << c.what;
    ASSERT_NE(doc.FileStamp(), nullptr) << c.what;
    if (!c.later.isEmpty()) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.what;
      f.write(c.later);
      f.close();
    }
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << c.what;
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    doc.a->text = QStringLiteral("changed");
    if (c.saved) {
      EXPECT_NO_THROW(doc.SaveToXML(path)) << c.what;
      EXPECT_TRUE(Read(path).contains("changed")) << c.what;
    } else {
      EXPECT_THROW(doc.SaveToXML(path), EDataFileChanged) << c.what;
      EXPECT_EQ(Read(path), c.later) << c.what;
    }
  }
}

TEST_F(AllDataTest, VersionOfTheFileDecidesWhatIsRead) {
  using R = TDataVersionCheckResult;
  const struct {
    const char* root;
    R result;
    bool read;
  } cases[] = {
      {"<Version V=\"V9.0\"><DataA T=\"new\"/></Version>", R::vrFileDataNotCompatible, false},
      {"<Version V=\"V6.2\"><DataA T=\"old\"/></Version>", R::vrFileDataLowerVersion, true},
      {"<Version V=\"V7.3\"><DataA T=\"same\"/></Version>", R::vrFileDataSame, true},
      // no "V": the current version; any root element name
      {"<morvanex><DataA T=\"none\"/></morvanex>", R::vrFileDataSame, true},
  };
  for (const auto& c : cases) {
    TAllDataWPS doc;
    doc.a->text = "default";
    doc.ReadFromXML(Write("case.xml", c.root));
    EXPECT_EQ(doc.DataVersion().VersionCheckResult(), c.result) << c.root;
    EXPECT_EQ(doc.a->reads, c.read ? 1 : 0) << c.root;
    EXPECT_EQ(doc.a->text == "default", !c.read) << c.root;
    EXPECT_EQ(doc.GetReadOnly(), !c.read) << c.root;
  }
}

TEST_F(AllDataTest, DocumentOfANewerVersionCantBeSavedOverItsFile) {
  const QByteArray newer = "<Version V=\"V8.0\"><DataA T=\"from a newer program\"/></Version>";
  const QString path = Write("newer.xml", newer);
  TAllDataWPS doc;
  doc.ReadFromXML(path);
  ASSERT_TRUE(doc.GetReadOnly());
  EXPECT_THROW(doc.SaveToXML(path), EDataReadOnly);
  EXPECT_EQ(Read(path), newer);
  pugi::xml_document x;
  EXPECT_THROW(doc.SaveToXML(x.append_child("Version")), EDataReadOnly);
  EXPECT_FALSE(x.document_element().first_child());
}

TEST_F(AllDataTest, FailuresReachTheCallerAndKeepTheOldFile) {
  TAllDataWPS doc;
  // a missing file changes nothing
  doc.a->text = "kept";
  doc.ReadFromXML(Path("absent.xml"));
  EXPECT_EQ(doc.a->text, "kept");
  EXPECT_EQ(doc.a->reads, 0);
  doc.ReadFromXMLPart(Path("absent.xml"));
  EXPECT_EQ(doc.a->reads, 0);

  EXPECT_THROW(doc.ReadFromXML(Write("broken.xml", "<Version V=\"V7.0\"><DataA T=\"x\"></Version>")),
               EDataFileError);
  // a document whose load failed can't be saved over any file
  EXPECT_TRUE(doc.GetReadOnly());
  EXPECT_THROW(doc.SaveToXML(Path("broken.xml")), EDataReadOnly);

  // a write that fails leaves the old file and the modified flag
  TAllDataWPS fresh;
  const QString path = Write("kept.xml", "<Version V=\"V7.0\"/>");
  fresh.a->SetModified(true);
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  EXPECT_THROW(fresh.SaveToXML(path), EDataFileError);
  FrameworkHooks().WriteFault = {};
  EXPECT_EQ(Read(path), "<Version V=\"V7.0\"/>");
  EXPECT_TRUE(fresh.GetModified());
}

TEST_F(AllDataTest, HeadOfAWPSFile) {
  // the body after "DataB" is never parsed: it may even be broken
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Version V=\"V9.0\">\n  <DataA T=\"";
  // the 512th byte is the first byte of a three-byte character
  while (text.size() < 511) text.append('a');
  const QByteArray euro = QString(QChar(0x20AC)).toUtf8();
  ASSERT_EQ(euro.size(), 3);
  text.append(euro);
  text.append("\"/>\n  <DataB T=\"b\"><GW1/></DataB>\n  <Broken <<<");
  TAllDataWPS doc;
  doc.ReadFromXMLPart(Write("head.xml", text));
  const qsizetype as = text.indexOf(euro) - (text.indexOf("T=\"") + 3);
  EXPECT_EQ(doc.a->text, QString(as, u'a') + QChar(0x20AC));
  EXPECT_EQ(doc.b->text, "b");
  // no version check: a newer file is read and stays writable
  EXPECT_EQ(doc.DataVersion().FileVersion(), "V9.0");
  EXPECT_FALSE(doc.GetReadOnly());
  EXPECT_FALSE(doc.GetModified());

  // without "</DataB>" the whole file is read
  TAllDataWPS whole;
  whole.ReadFromXMLPart(Write("whole.xml", "<Version V=\"V7.0\"><DataA T=\"only a\"/></Version>"));
  EXPECT_EQ(whole.a->text, "only a");
  EXPECT_EQ(whole.b->text, "");
}

TEST_F(AllDataTest, DataDomainByRootName) {
  const struct {
    const char* name;
    TMorvDataDomain domain;
  } cases[] = {{"WPSData", TMorvDataDomain::ddWPS},
               {"WPQRData", TMorvDataDomain::ddWPQR},
               {"AllQualiData", TMorvDataDomain::ddWelder},
               {"PQRData", TMorvDataDomain::ddNone},
               {"", TMorvDataDomain::ddNone}};
  for (const auto& c : cases) {
    TAllData root(nullptr, c.name);
    EXPECT_EQ(root.GetDataDomain(), c.domain) << c.name;
    EXPECT_EQ(root.GetDataName(), c.name);
  }
  TAllDataRegister reg;
  EXPECT_EQ(reg.GetDataDomain(), TMorvDataDomain::ddWelder);
  IMainData* main = &reg;
  EXPECT_EQ(main->GetDataName(), "AllQualiData");
}

TEST_F(AllDataTest, WelderRegisterIsReadOnlyByItsFile) {
  TAllDataRegister reg;
  // SetReadOnly does nothing: the file state decides
  EXPECT_TRUE(reg.GetReadOnly());
  reg.SetReadOnly(false);
  EXPECT_TRUE(reg.GetReadOnly());
  reg.FileInfo().SetFileState(TFileState::fsReadWrite);
  EXPECT_FALSE(reg.GetReadOnly());
  reg.SetReadOnly(true);
  EXPECT_FALSE(reg.GetReadOnly());
  for (TFileState s : {TFileState::fsNone, TFileState::fsErrorStream, TFileState::fsError, TFileState::fsNew,
                       TFileState::fsReadOnly}) {
    reg.FileInfo().SetFileState(s);
    EXPECT_TRUE(reg.GetReadOnly());
  }

  // read and written under a root element made by the caller
  reg.FileInfo().SetFileState(TFileState::fsReadWrite);
  pugi::xml_document x;
  x.load_string("<Version V=\"V3.0\"><WelderList T=\"w\"/></Version>");
  reg.ReadFromXML(x.document_element());
  EXPECT_EQ(reg.list->text, "w");
  EXPECT_EQ(reg.DataVersion().VersionCheckResult(), TDataVersionCheckResult::vrFileDataLowerVersion);
  EXPECT_DOUBLE_EQ(reg.VersionD(), 3.01);
  pugi::xml_document out;
  reg.SaveToXML(out.append_child("Version"));
  EXPECT_STREQ(out.document_element().child("WelderList").attribute("T").value(), "w");
}

TEST_F(AllDataTest, WelderRegisterOfANewerVersionStaysReadOnly) {
  TAllDataRegister reg;
  reg.FileInfo().SetFileState(TFileState::fsReadWrite);
  reg.list->text = "default";
  pugi::xml_document x;
  x.load_string("<Version V=\"V5.0\"><WelderList T=\"newer\"/></Version>");
  reg.ReadFromXML(x.document_element());
  EXPECT_EQ(reg.list->reads, 0);
  EXPECT_EQ(reg.list->text, "default");
  // whatever the file state, it is not written back in the older format
  EXPECT_TRUE(reg.GetReadOnly());
  pugi::xml_document out;
  EXPECT_THROW(reg.SaveToXML(out.append_child("Version")), EDataReadOnly);
  EXPECT_FALSE(out.document_element().first_child());

  reg.AfterReadData();
  EXPECT_FALSE(reg.GetModified());
}

TEST_F(AllDataTest, FileInfoReleasesItsStream) {
  TFileInfo info;
  const QString path = Write("f.xml", "<x/>");
  auto f = std::make_unique<QFile>(path);
  ASSERT_TRUE(f->open(QIODevice::ReadOnly));
  info.SetFileStream(std::move(f));
  info.SetFileName(path);
  info.SetFileState(TFileState::fsReadWrite);
  info.ReleaseFileStream();
  EXPECT_EQ(info.FileStream(), nullptr);
  EXPECT_EQ(info.FileState(), TFileState::fsReadWrite);
  info.Clear();
  EXPECT_EQ(info.FileState(), TFileState::fsNone);
  EXPECT_TRUE(info.FileName().isEmpty());
}
