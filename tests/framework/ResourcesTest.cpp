#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <pugixml.hpp>

#include "framework/IconNames.h"
#include "framework/Platform.h"
#include "framework/ResourceIndex.h"
#include "framework/Resources.h"
#include "framework/XMLContainer.h"

using namespace morv;

namespace {

void writeResFile(const QString& Path, const QByteArray& Data) {
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Data);
}

QByteArray pngBytes(QColor Color) {
  QImage image(4, 3, QImage::Format_ARGB32);
  image.fill(Color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QString rootName(const pugi::xml_document& Doc) { return QString::fromUtf8(Doc.document_element().name()); }

// Built-in resources laid out as the build lays them out, and a program folder.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString plain = res.filePath("data");
    const QString secret = res.filePath("secret");
    writeResFile(plain + "/rcdata/PRINTSTYLES.css", "body { font-family: Arial; }\r\np { margin: 0; }\r\n");
    writeResFile(plain + "/rcdata/templates/00_PRINTWPQR_REPORT_WPQR_ISO.html", "<html><body>ISO</body></html>");
    writeResFile(plain + "/rcdata/LOOKUP.xml", "<Lookup Kind=\"rcdata\"/>");
    writeResFile(plain + "/xml/GASE.xml", "\xEF\xBB\xBF<Gases><Gas No=\"I1\"/></Gases>");
    writeResFile(plain + "/txt/MenuIcons.txt", "RSIcon_add\nRSIcon_save\n");
    writeResFile(plain + "/rcdata/CAPTICONS.txt", "from rcdata\n");
    writeResFile(plain + "/rcdata/RSICON_ADD_16PX.png", pngBytes(Qt::red));
    writeResFile(plain + "/rcdata/BROKEN.png", "not a picture");
    writeResFile(plain + "/README.txt", "no kind");
    writeResFile(
        secret + "/rcdata/Lingua.xml",
        Encrypt(QStringLiteral("<Lingua><T Id=\"xlT_OK\" de=\"Gut\"/></Lingua>"), XML_GRANT()).toLatin1());
    writeResFile(secret + "/xml/MYGAS.xml", Encrypt(QStringLiteral("<MyGas/>"), XML_GRANT()).toLatin1());
    TResourceIndex::Instance().AddRoot(plain, false);
    TResourceIndex::Instance().AddRoot(secret, true);
    SetAppDirOverride(app.path());
  }
  void TearDown() override {
    TResourceIndex::Instance().RemoveRoot(res.filePath("data"));
    TResourceIndex::Instance().RemoveRoot(res.filePath("secret"));
    SetAppDirOverride(QString());
    SetWPLoadStream(nullptr);
  }

  QTemporaryDir res;
  QTemporaryDir app;
};

}  // namespace

TEST_F(ResourcesTest, IndexByKindAndUpperCaseName) {
  QString kind, name;
  ASSERT_TRUE(TResourceIndex::SplitRelativePath("rcdata/sub/00_print_Report.v2.html", kind, name));
  EXPECT_EQ(kind, QStringLiteral("rcdata"));
  EXPECT_EQ(name, QStringLiteral("00_PRINT_REPORT.V2"));
  EXPECT_FALSE(TResourceIndex::SplitRelativePath("README.txt", kind, name));

  EXPECT_TRUE(TResUtils::ResourceExists("00_printwpqr_Report_WPQR_iso", "RCDATA"));
  EXPECT_TRUE(TResUtils::ResourceExists("menuicons", "txt"));
  EXPECT_TRUE(TResUtils::ResourceExists("lingua", "RT_RCDATA"));
  EXPECT_FALSE(TResUtils::ResourceExists("menuicons", "xml"));
  EXPECT_FALSE(TResUtils::ResourceExists("README", "rcdata"));
  const auto lingua = TResourceIndex::Instance().Find("rcdata", "LINGUA");
  ASSERT_TRUE(lingua.has_value());
  EXPECT_TRUE(lingua->Enciphered);
}

TEST_F(ResourcesTest, FileInTheProgramFolderOverridesAndItsRemovalRestores) {
  const QString builtIn = QStringLiteral("body { font-family: Arial; }\np { margin: 0; }");
  EXPECT_EQ(LoadCSSResOrFile("printstyles", "printstyles.css"), builtIn);

  // A file of that name in the working folder is no override.
  QTemporaryDir work;
  writeResFile(work.filePath("printstyles.css"), "from the working folder");
  const QString oldCwd = QDir::currentPath();
  QDir::setCurrent(work.path());
  EXPECT_EQ(LoadCSSResOrFile("printstyles", "printstyles.css"), builtIn);
  QDir::setCurrent(oldCwd);

  writeResFile(app.filePath("PrintStyles.CSS"), "\xEF\xBB\xBFh1 { color: red; }\n");
  EXPECT_EQ(LoadCSSResOrFile("printstyles", "printstyles.css"), QStringLiteral("h1 { color: red; }"));
  ASSERT_TRUE(QFile::remove(app.filePath("PrintStyles.CSS")));
  EXPECT_EQ(LoadCSSResOrFile("printstyles", "printstyles.css"), builtIn);

  TRessNames names{QStringLiteral("00_PRINTWPQR_REPORT_WPQR_ISO"),
                   QStringLiteral("00_printwpqr_Report_WPQR_iso.html")};
  EXPECT_EQ(LoadWPRResOrFile(names), QByteArray("<html><body>ISO</body></html>"));
  writeResFile(app.filePath("00_printwpqr_Report_WPQR_iso.html"), "{\\rtf1 own}");
  EXPECT_EQ(LoadWPRResOrFile(names), QByteArray("{\\rtf1 own}"));
  EXPECT_THROW(LoadWPRResOrFile("NO_SUCH_TEMPLATE", "no_such_template.html"), EResNotFound);
}

TEST_F(ResourcesTest, XmlTablesFromFileResourceOrContainer) {
  pugi::xml_document doc;
  LoadXMLfromResOrFile(doc, "gase", QString());
  EXPECT_EQ(rootName(doc), QStringLiteral("Gases"));
  LoadXMLfromResOrFile(doc, "lookupRT_RCDATA", QString());
  EXPECT_EQ(rootName(doc), QStringLiteral("Lookup"));
  LoadXMLfromResOrFile(doc, "lingua", QString(), XML_GRANT());
  EXPECT_STREQ(doc.child("Lingua").child("T").attribute("de").value(), "Gut");
  // An enciphered table read without a key comes deciphered with the built-in one.
  LoadXMLfromResOrFile(doc, "mygas", QString());
  EXPECT_EQ(rootName(doc), QStringLiteral("MyGas"));

  // A relative file name lies in the program folder; a broken one is passed over.
  writeResFile(app.filePath("Gase.xml"), "<OwnGases/>");
  LoadXMLfromResOrFile(doc, "gase", "Gase.xml");
  EXPECT_EQ(rootName(doc), QStringLiteral("OwnGases"));
  writeResFile(app.filePath("Gase.xml"), "<OwnGases>");
  LoadXMLfromResOrFile(doc, "gase", "Gase.xml");
  EXPECT_EQ(rootName(doc), QStringLiteral("Gases"));

  // Errors reach the caller and leave the document as it was.
  EXPECT_THROW(LoadXMLfromResOrFile(doc, "lingua", QString(), "wrong key"), EInvalidData);
  EXPECT_THROW(LoadXMLfromResOrFile(doc, "nothing", QString()), EResNotFound);
  EXPECT_THROW(LoadXMLfromResOrFile(doc, "gase", QString(), XML_GRANT()), EResNotFound);
  EXPECT_EQ(rootName(doc), QStringLiteral("Gases"));
}

TEST_F(ResourcesTest, TextLists) {
  QStringList list{QStringLiteral("unchanged")};
  EXPECT_FALSE(LoadFromResOrFile(list, "NoSuchList"));
  EXPECT_EQ(list, QStringList{QStringLiteral("unchanged")});

  EXPECT_TRUE(LoadFromResOrFile(list, "MenuIcons"));
  EXPECT_EQ(list, (QStringList{QStringLiteral("RSIcon_add"), QStringLiteral("RSIcon_save")}));
  EXPECT_TRUE(LoadFromResOrFile(list, "CaptIcons"));
  EXPECT_EQ(list, QStringList{QStringLiteral("from rcdata")});

  writeResFile(app.filePath("MenuIcons.txt"), "RSIcon_home\r\n");
  EXPECT_TRUE(LoadFromResOrFile(list, "MenuIcons"));
  EXPECT_EQ(list, QStringList{QStringLiteral("RSIcon_home")});
  // A file name given as it is.
  writeResFile(app.filePath("other/list.txt"), "a\nb");
  EXPECT_TRUE(LoadFromResOrFile(list, "MenuIcons", app.filePath("other/list.txt")));
  EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ResourcesTest, PngResources) {
  QImage picture;
  EXPECT_TRUE(LoadPNG(picture, "RSICON_ADD_16PX"));
  EXPECT_EQ(picture.size(), QSize(4, 3));
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_FALSE(LoadPNG(picture, "BROKEN"));
  EXPECT_FALSE(LoadPNG(picture, "MISSING"));
  EXPECT_EQ(picture.size(), QSize(4, 3));
}

TEST_F(ResourcesTest, TemplateStreamGoesToThePrintHook) {
  pugi::xml_document doc;
  pugi::xml_node par = doc.append_child("p");
  EXPECT_THROW(TResUtils::LoadWPRResOrFile2(par, "00_PRINTWPQR_REPORT_WPQR_ISO", "x.html"), EResourceError);

  struct Recorder : IWPLoadStream {
    QByteArray seen;
    pugi::xml_node LoadStream(pugi::xml_node& APar, QIODevice& AStream) override {
      seen = AStream.readAll();
      return APar;
    }
  };
  auto recorder = std::make_shared<Recorder>();
  SetWPLoadStream(recorder);
  TResUtils::LoadWPRResOrFile2(par, TRessNames{"00_PRINTWPQR_REPORT_WPQR_ISO", "x.html"});
  EXPECT_EQ(recorder->seen, QByteArray("<html><body>ISO</body></html>"));
  EXPECT_THROW(TResUtils::LoadWPRResOrFile2(par, "NOT_THERE", "not_there.html"), EResNotFound);
}

TEST(BuiltInResources, EncipheredResourcesReadBack) {
  // Everything the build enciphered deciphers with the built-in pass phrase
  // into well-formed XML.
  int checked = 0;
  for (const TResourceEntry& e : TResourceIndex::Instance().Entries()) {
    if (!e.Enciphered || !e.Path.startsWith(QLatin1String(":/"))) continue;
    QFile f(e.Path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.Path.toStdString();
    pugi::xml_document doc;
    EXPECT_NO_THROW(LoadXDocFromText(doc, Decrypt(f.readAll(), XML_GRANT()))) << e.Path.toStdString();
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no enciphered resources are built in yet";
}

TEST(IconNames, TableAndSources) {
  EXPECT_EQ(AllIconNames().size(), 166);  // with the welder and the operator
  EXPECT_EQ(AllIconNames().first(), QStringLiteral("RSIcon_add"));
  EXPECT_EQ(IconResourceName(RSIcon_add), QStringLiteral("RSICON_ADD"));
  // every icon and every image of the definition has its built-in source
  QStringList missing;
  for (const QString& n : AllIconNames() + DefinitionImageNames())
    if (!TResourceIndex::Instance().Find(QLatin1String(kIconResourceKind), IconResourceName(n))) missing << n;
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}
