// The upgrade of a "V3.0" welder register to the scopes of its weld
// processes, and the one-time copy of the old file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "DocFilesTestSupport.h"
#include "data/io/MorvIO.h"
#include "data/io/IOXML.h"
#include "data/io/WelderUpgrade.h"

using namespace morv;
using namespace docfiletest;

namespace {

// The children of an element as "name=value" (the "Value" attribute).
QString Params(const pugi::xml_node& ANode) {
  QStringList parts;
  for (pugi::xml_node c : ANode.children())
    parts << QString::fromUtf8(c.name()) + u'=' + QString::fromUtf8(c.attribute("Value").value());
  return parts.join(u' ');
}

QStringList Scopes(const pugi::xml_node& AScopes) {
  QStringList list;
  for (pugi::xml_node s : AScopes.children("Scope")) list << Params(s);
  return list;
}

class WelderUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    file = dir.filePath("Welders.xml");
    ASSERT_TRUE(QFile::copy(FixturePath("WeldersV3.xml"), file));
  }
  void Parse(pugi::xml_document& ADoc, const QString& AFile) {
    const QByteArray text = ReadAll(AFile);
    ASSERT_TRUE(ADoc.load_buffer(text.constData(), size_t(text.size())));
  }
  QTemporaryDir dir;
  QString file;
};

}  // namespace

TEST_F(WelderUpgradeTest, MovesTheScopesOfEveryQualificationToItsProcess) {
  pugi::xml_document doc;
  Parse(doc, file);
  TXMLUpgrader::Execute(doc, file);
  const pugi::xml_node qualis =
      doc.document_element().child("Welders").child("Welder").child("Qualifications");
  const pugi::xml_node flat = qualis.child("Qualification");
  const pugi::xml_node scoped = flat.next_sibling("Qualification");

  // the flat form gains a test and a range scope; what a process owns moves on
  EXPECT_EQ(Scopes(flat.child("WQScopes")),
            QStringList({"wqsType=T wqsThickness=10", "wqsType=R wqsThickness=3-20"}));
  EXPECT_EQ(Scopes(flat.child("ProcessList").child("Process").child("WQScopes")),
            QStringList({"wqsType=T wqsProcess=135 wqsHelpMat=mb wqsPosition=PB",
                         "wqsType=R wqsProcess=135, 136 wqsPosition=PA, PB"}));
  // the flat elements themselves stay; an empty one adds nothing
  EXPECT_STREQ(flat.child("Process").attribute("Value").value(), "135");

  // existing scopes get no second set; a scope of another type is skipped
  EXPECT_EQ(
      Scopes(scoped.child("WQScopes")),
      QStringList({"wqsType=T wqsThickness=5", "wqsType=R wqsThickness=3-10", "wqsType=C wqsProcess=141"}));
  const pugi::xml_node process = scoped.child("ProcessList").child("Process");
  EXPECT_EQ(Params(process).section(u' ', 0, 0), "Name=141");
  EXPECT_EQ(Scopes(process.child("WQScopes")),
            QStringList({"wqsType=T wqsProcess=141 wqsGas=I1", "wqsType=R wqsProcess=141"}));
  // the version stays: the register reports the older file when it reads it
  EXPECT_STREQ(doc.document_element().attribute("V").value(), "V3.0");
}

TEST_F(WelderUpgradeTest, KeepsTheOldFileOnceAndLeavesOtherFilesAlone) {
  const QString backup = dir.filePath("~WeldersV3.xml");
  EXPECT_EQ(TXMLUpgrader::BackupFileName(file), backup);
  pugi::xml_document doc;
  Parse(doc, file);
  TXMLUpgrader::Execute(doc, file);
  ASSERT_TRUE(QFile::exists(backup));
  pugi::xml_document copy;
  Parse(copy, backup);
  EXPECT_STREQ(copy.document_element().attribute("V").value(), "V3.0");
  EXPECT_FALSE(copy.document_element()
                   .child("Welders")
                   .child("Welder")
                   .child("Qualifications")
                   .child("Qualification")
                   .child("ProcessList"));

  // a second upgrade never overwrites the copy
  WriteText(backup, "kept");
  pugi::xml_document again;
  Parse(again, file);
  TXMLUpgrader::Execute(again, file);
  EXPECT_EQ(ReadAll(backup), "kept");
  QFile::remove(backup);

  const struct {
    const char* what;
    const char* name;
    const char* version;
  } untouched[] = {{"current version", "Welders.xml", "V4.0"},
                   {"another file", "Q-17.wpqr", "V3.0"},
                   {"name differs in case", "welders.xml", "V3.0"}};
  for (const auto& c : untouched) {
    SCOPED_TRACE(c.what);
    const QString other = dir.filePath(c.name);
    QByteArray text = ReadAll(FixturePath("WeldersV3.xml"));
    text.replace("V=\"V3.0\"", QByteArray("V=\"") + c.version + "\"");
    WriteText(other, text);
    pugi::xml_document d;
    Parse(d, other);
    TXMLUpgrader::Execute(d, other);
    EXPECT_EQ(TMorvIOXML::DocumentToBytes(d), [&] {
      pugi::xml_document fresh;
      Parse(fresh, other);
      return TMorvIOXML::DocumentToBytes(fresh);
    }());
    EXPECT_FALSE(QFile::exists(TXMLUpgrader::BackupFileName(other)));
  }
}

TEST_F(WelderUpgradeTest, ARegisterOfVersion3LoadsAsAnOlderFile) {
  TTestRegister reg;
  TIOFileResult r;
  TMorvIO::LoadFromFile(&reg, file, r, TLoadFileOption::loAll);
  EXPECT_EQ(r.FResultType, TIOFileResultType::iorOK);
  EXPECT_EQ(reg.company->GetS(), "Stahlbau Nord");
  EXPECT_EQ(reg.DataVersion().VersionCheckResult(), TDataVersionCheckResult::vrFileDataLowerVersion);
  EXPECT_FALSE(reg.GetReadOnly());
  EXPECT_TRUE(QFile::exists(dir.filePath("~WeldersV3.xml")));
}
