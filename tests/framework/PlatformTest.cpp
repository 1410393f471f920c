#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <QTemporaryDir>

#include "framework/DPIUtils.h"
#include "framework/FileUtils.h"
#include "framework/Hooks.h"
#include "framework/Graphics.h"
#include "framework/Platform.h"
#include "framework/VersionInfo.h"

using namespace morv;

namespace {

void writeFile(const QString& Path, const QByteArray& Data) {
  QFile f(Path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Data);
}

QByteArray readFile(const QString& Path) {
  QFile f(Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray encoded(const QImage& Image, const char* Format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Image.save(&buffer, Format);
  return bytes;
}

// Records what would be opened instead of starting a program.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameworkHooks().ShellOpener = [this](const QUrl& u) {
      opened << u;
      return true;
    };
  }
  QList<QUrl> opened;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(ShellTest, OpensOnlyWebMailAndPlainLocalFiles) {
  writeFile(dir.filePath("report.pdf"), "%PDF");
  writeFile(dir.filePath("run.sh"), "#!/bin/sh\n");
  QFile::setPermissions(dir.filePath("run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  writeFile(dir.filePath("app.desktop"), "[Desktop Entry]\n");

  const struct {
    QString op, file, directory;
    int code;
  } cases[] = {
      {"open", "https://example.org/help", "", srOK},
      {"open", "http://example.org", "", srOK},
      {"", "mailto:qs@example.org", "", srOK},
      {"open", dir.filePath("report.pdf"), "", srOK},
      {"open", "report.pdf", dir.path(), srOK},
      {"explore", dir.path(), "", srOK},
      {"open", "ftp://example.org/x", "", srNoAssociation},
      {"open", "javascript:alert(1)", "", srNoAssociation},
      {"open", "file:///bin/sh", "", srAccessDenied},
      {"open", dir.filePath("run.sh"), "", srAccessDenied},
      {"open", dir.filePath("app.desktop"), "", srAccessDenied},
      {"print", dir.filePath("report.pdf"), "", srNoAssociation},
      {"open", dir.filePath("missing.pdf"), "", srFileNotFound},
      {"open", dir.filePath("nofolder/missing.pdf"), "", srPathNotFound},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckShellRequest(c.op, c.file, c.directory), c.code) << c.file.toStdString();

  QString error = QStringLiteral("old");
  EXPECT_TRUE(myShellExecute("open", "report.pdf", "--ignored", dir.path(), &error));
  EXPECT_TRUE(error.isEmpty());
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.first(), QUrl::fromLocalFile(dir.filePath("report.pdf")));

  EXPECT_FALSE(myShellExecute("open", dir.filePath("run.sh"), QString(), QString(), &error));
  EXPECT_EQ(opened.size(), 1);
  EXPECT_TRUE(error.startsWith(ShellResultText(srAccessDenied)));
  EXPECT_FALSE(TPFProcess::StartApp(dir.filePath("missing.pdf"), QString()));
}

// A zip whose first entry is stored uncompressed, as office documents and
// Java archives begin.
QByteArray storedZip(const QByteArray& Name, const QByteArray& Data) {
  QByteArray zip("PK\x03\x04", 4);
  auto le = [&zip](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) zip.append(char((v >> (8 * i)) & 0xff));
  };
  le(10, 2), le(0, 2), le(0, 2), le(0, 2), le(0, 2);  // version, flags, stored, time, date
  le(0, 4), le(Data.size(), 4), le(Data.size(), 4);   // crc (unchecked here), sizes
  le(Name.size(), 2), le(0, 2);
  return zip + Name + Data + QByteArray(64, '\0');
}

TEST_F(ShellTest, OpensDocumentsByWhatTheyAreNotByTheirName) {
  const QString pdf = dir.filePath("report.pdf");
  writeFile(pdf, "%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
  writeFile(dir.filePath("photo.png"), encoded(QImage(4, 4, QImage::Format_RGB32), "PNG"));
  writeFile(dir.filePath("plan.odt"), storedZip("mimetype", "application/vnd.oasis.opendocument.text"));
  writeFile(dir.filePath("W-12_3.xml"), "<?xml version=\"1.0\"?><WPS/>");
  writeFile(dir.filePath("list.csv"), "a;b\n1;2\n");
  writeFile(dir.filePath("scan"), "%PDF-1.4\n%%EOF\n");  // a PDF without ending
  writeFile(dir.filePath("launcher"), "[Desktop Entry]\nType=Application\nExec=sh -c id\n");
  writeFile(dir.filePath("app.desktop"), "[Desktop Entry]\nType=Application\nExec=sh -c id\n");
  writeFile(dir.filePath("script.sh"), "#!/bin/sh\nid\n");
  writeFile(dir.filePath("fake.pdf"), "#!/bin/sh\nid\n");
  writeFile(dir.filePath("tool.jar"), storedZip("META-INF/MANIFEST.MF", "Main-Class: X\n"));
  writeFile(dir.filePath("setup.exe"), QByteArray("MZ\x90\x00", 4) + QByteArray(120, '\0'));
  writeFile(dir.filePath("Tool.AppImage"), QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(120, '\0'));
  writeFile(dir.filePath("run.pdf"), "%PDF-1.4\n%%EOF\n");
  QFile::setPermissions(dir.filePath("run.pdf"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(QFile::link(dir.filePath("app.desktop"), dir.filePath("link-desktop.pdf")));
  ASSERT_TRUE(QFile::link(pdf, dir.filePath("link-report.pdf")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("Docs"));
  const QString canonicalDir = QFileInfo(dir.path()).canonicalFilePath();
  const auto local = [&](const QString& Name) { return QUrl::fromLocalFile(canonicalDir + "/" + Name); };

  const struct {
    QString file;
    int code;
    QUrl url;  // what the desktop gets
  } cases[] = {
      {"report.pdf", srOK, local("report.pdf")},
      {"photo.png", srOK, local("photo.png")},
      {"plan.odt", srOK, local("plan.odt")},
      {"W-12_3.xml", srOK, local("W-12_3.xml")},
      {"list.csv", srOK, local("list.csv")},
      {"scan", srOK, local("scan")},
      {"Docs", srOK, local("Docs")},
      {"link-report.pdf", srOK, local("report.pdf")},
      {"Docs/../report.pdf", srOK, local("report.pdf")},
      {"file://" + canonicalDir + "/Docs/../report.pdf", srOK, local("report.pdf")},
      {"launcher", srAccessDenied, {}},
      {"app.desktop", srAccessDenied, {}},
      {"script.sh", srAccessDenied, {}},
      {"fake.pdf", srAccessDenied, {}},
      {"tool.jar", srAccessDenied, {}},
      {"setup.exe", srAccessDenied, {}},
      {"Tool.AppImage", srAccessDenied, {}},
      {"run.pdf", srAccessDenied, {}},
      {"link-desktop.pdf", srAccessDenied, {}},
      {"missing.pdf", srFileNotFound, {}},
      {"Nope/missing.pdf", srPathNotFound, {}},
      {QString("report.pdf") + QChar(0x202E), srAccessDenied, {}},
      {"http://example.org/Plans/WPS 12.pdf", srOK, QUrl("http://example.org/Plans/WPS%2012.pdf")},
      {"https://example.org/a?q=1#top", srOK, QUrl("https://example.org/a?q=1#top")},
      {"http://user:secret@example.com/", srAccessDenied, {}},
      {"https://bank.example.com@evil.example/login", srAccessDenied, {}},
      {"http://exa mple.org/", srFileNotFound, {}},
      {QString("http://example.org/a") + QChar(0x07), srAccessDenied, {}},
      {"https:///nohost", srFileNotFound, {}},
      {"mailto:qs@example.org", srOK, QUrl("mailto:qs@example.org")},
      {"mailto:qs@example.org?attach=/etc/passwd&subject=WPS 12&Attachment=/x&body=a%26b&cc=c@example.org",
       srOK, QUrl("mailto:qs@example.org?subject=WPS%2012&body=a%26b&cc=c%40example.org")},
      {"mailto:?subject=x", srFileNotFound, {}},
      {"smb://server/share/x.pdf", srNoAssociation, {}},
  };
  for (const auto& c : cases) {
    QUrl url;
    QString reason;
    EXPECT_EQ(CheckShellRequest("open", c.file, dir.path(), &url, &reason), c.code) << c.file.toStdString();
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.url.toString(QUrl::FullyEncoded)) << c.file.toStdString();
    if (c.code == srOK || c.code == srAccessDenied)
      EXPECT_EQ(reason.isEmpty(), c.code == srOK) << c.file.toStdString();
  }

  // A refusal names the file and says why; nothing reaches the desktop.
  QString error;
  EXPECT_FALSE(myShellExecute("open", "launcher", QString(), dir.path(), &error));
  EXPECT_TRUE(error.contains("Filename: launcher")) << error.toStdString();
  EXPECT_TRUE(error.contains("application/x-desktop")) << error.toStdString();
  EXPECT_TRUE(opened.isEmpty());
  // The desktop gets the resolved file, not the link.
  EXPECT_TRUE(myShellExecute("open", "link-report.pdf", QString(), dir.path(), &error));
  EXPECT_EQ(opened, QList<QUrl>{local("report.pdf")});
}

TEST(Shell, ErrorTexts) {
  EXPECT_EQ(ShellErrorText(2, "C:\\x.pdf"),
            QStringLiteral("The specified file was not found.\r\nFilename: C:\\x.pdf"));
  // A file name with a placeholder is put in as it is.
  EXPECT_TRUE(ShellErrorText(31, "%1 %s.pdf").endsWith(QStringLiteral("Filename: %1 %s.pdf")));
  EXPECT_EQ(ShellResultText(4), QStringLiteral("Unbekannter Fehler beim Öffnen der Datei."));
}

TEST(Folders, ProgramFolderAndIni) {
  QTemporaryDir dir;
  SetAppDirOverride(dir.path() + "/");
  EXPECT_EQ(TmyFolderInfo::AppDir(), dir.path());
  EXPECT_EQ(GetAppPath(), dir.path() + "/");
  EXPECT_EQ(ResolveInAppDir("a/b.txt"), dir.path() + "/a/b.txt");
  EXPECT_EQ(ResolveInAppDir("/etc/x"), QStringLiteral("/etc/x"));
  EXPECT_EQ(TmyFolderInfo::AddBSlash("/tmp"), QStringLiteral("/tmp/"));
  EXPECT_EQ(TmyFolderInfo::AddBSlash("/tmp/"), QStringLiteral("/tmp/"));
  EXPECT_EQ(TmyFolderInfo::ConfigPath(), TmyFolderInfo::AppDataPath() + "tarvo/morvane/");
  EXPECT_TRUE(TmyFolderInfo::TempPath().endsWith(QLatin1Char('/')));

  EXPECT_EQ(GetIniFile("field.ini"), dir.path() + "/field.ini");
  EXPECT_EQ(IniReadStr("field.ini", "Files", "Last", "none"), QStringLiteral("none"));
  IniWriteStr("field.ini", "Files", "Last", "D:/Daten/Schweißer.xml");
  EXPECT_EQ(IniReadStr("field.ini", "Files", "Last", "none"), QStringLiteral("D:/Daten/Schweißer.xml"));
  EXPECT_TRUE(QFile::exists(dir.filePath("field.ini")));
  IniWriteStr(QString(), "Files", "Last", "x");  // nothing happens
  SetAppDirOverride(QString());
  EXPECT_NE(TmyFolderInfo::AppDir(), dir.path());
}

TEST(Version, DecodeCompareAndText) {
  int a, b, c, d;
  DecodeVersion("1.x.3", a, b, c, d);
  EXPECT_EQ((QList<int>{a, b, c, d}), (QList<int>{1, 0, 3, 0}));
  DecodeVersion("1..3.4.9", a, b, c, d);
  EXPECT_EQ((QList<int>{a, b, c, d}), (QList<int>{1, 0, 3, 4}));
  EXPECT_EQ(TVersionInfo::Compare("1.2.3.4", "1.2.10.0"), 1);
  EXPECT_EQ(TVersionInfo::Compare("2.0", "1.9.9.9"), -1);
  EXPECT_EQ(TVersionInfo::Compare("1.0", "1.0.0.0"), 0);

  TVersionInfo own;
  EXPECT_EQ(own.Version(), ProgramVersionText());
  EXPECT_EQ(own.GetVersion(4), QStringLiteral("10.0.0.1"));
  EXPECT_TRUE(own.FileDate.isValid());
  EXPECT_EQ(own.CompareWith("10.0.0.2"), 1);
  EXPECT_EQ(own.CompareWith("10.0.0.1"), 0);
  EXPECT_EQ(own.CompareWith("9.9"), -1);
  own.Major = 10, own.Minor = 1, own.Release = 5, own.Build = 300;
  EXPECT_EQ(own.GetVersion(2), QStringLiteral("10.1"));
  EXPECT_EQ(own.GetVersion(4), QStringLiteral("10.1.5.300"));
  EXPECT_EQ(own.GetVersion(0), QStringLiteral("10"));

  const QDateTime kept = own.FileDate;
  own._GetVersion("/no/such/file");
  EXPECT_EQ(own.Version(), QStringLiteral("0.0.0.0"));
  EXPECT_EQ(own.FileDate, kept);
}

TEST(DPI, Scaling) {
  EXPECT_EQ(TDPIUtils::DPICalc(100, 144), 150);
  EXPECT_EQ(TDPIUtils::DPICalc(150, 144, true), 100);
  EXPECT_EQ(TDPIUtils::DPICalc96(100, 0, false), 100);
  EXPECT_EQ(TDPIUtils::DPICalc96(100, 120, false), 125);
  EXPECT_EQ(TDPIUtils::DPICalc(100, 0, true), 100);
  EXPECT_EQ(MulDiv(5, 3, 2), 8);  // 7.5 rounds away from zero
  EXPECT_EQ(MulDiv(-5, 3, 2), -8);
  EXPECT_EQ(MulDiv(1 << 30, 4, 8), 1 << 29);  // 64-bit intermediate product
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Pictures, FittingSizes) {
  EXPECT_EQ(CalcMaxSize(QSize(1000, 500), QSize(350, 472)), QSize(350, 175));
  EXPECT_EQ(CalcMaxSize(QSize(500, 1000), QSize(350, 472)), QSize(236, 472));
  EXPECT_EQ(CalcMaxSize(QSize(100, 100), QSize(350, 472)), QSize(100, 100));
  EXPECT_EQ(CalcMaxSize(QSize(5, 0), QSize(1, 1)), QSize(5, 0));
  EXPECT_TRUE(CreatePropBitMap(QImage(), 10, 10).isNull());
  EXPECT_EQ(CreatePropBitMap(QImage(1000, 500, QImage::Format_RGB32), 350, 472).size(), QSize(350, 175));
}

TEST(Pictures, ConvertToJpeg) {
  QImage image(200, 100, QImage::Format_RGB32);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) image.setPixel(x, y, qRgb(x, y * 2, (x * y) % 256));
  const QByteArray png = encoded(image, "PNG");

  QByteArray fits = png;
  ASSERT_TRUE(ConvertGraphic(fits, false, 350, 472));
  QByteArray full = png;
  ASSERT_TRUE(ConvertGraphic(full, false, 0, 0));
  QByteArray reduced = png;
  ASSERT_TRUE(ConvertGraphic(reduced, false, 100, 100));
  for (const QByteArray* jpeg : {&fits, &full, &reduced}) {
    TGraphicClass kind;
    EXPECT_TRUE(FindGraphicClass(jpeg->constData(), jpeg->size(), kind));
    EXPECT_EQ(kind, TGraphicClass::JPEG);
  }
  EXPECT_EQ(QImage::fromData(fits).size(), QSize(200, 100));
  EXPECT_EQ(QImage::fromData(reduced).size(), QSize(100, 50));
  EXPECT_GT(full.size(), fits.size());  // quality 100 against 50

  QByteArray gif("GIF89a");
  gif.append(QByteArray(60, '\0'));
  const QByteArray keep = gif;
  EXPECT_FALSE(ConvertGraphic(gif, true, 350, 472));
  EXPECT_EQ(gif, keep);
}

TEST(Pictures, FormatFromFirstBytes) {
  auto head = [](QByteArray start, int at40 = -1) {
    start.append(QByteArray(60 - start.size(), '\0'));
    if (at40 >= 0) start.replace(40, 4, " EMF");
    return start;
  };
  const struct {
    QByteArray data;
    TGraphicClass kind;
  } cases[] = {
      {head(QByteArray("II\x2a\x00", 4)), TGraphicClass::WICImage},
      {head("IIxx"), TGraphicClass::None},
      {head("BM"), TGraphicClass::Bitmap},
      {head(QByteArray("MM\x00\x2a", 4)), TGraphicClass::WICImage},
      {head("\xFF\xD8\xFF"), TGraphicClass::JPEG},
      {head("\x89PNG\r\n\x1a\n"), TGraphicClass::PNG},
      {head("\xD7\xCD\xC6\x9A"), TGraphicClass::Metafile},
      {head(QByteArray("\x01\x00\x00\x00", 4), 40), TGraphicClass::Metafile},
      {head("GIF89a"), TGraphicClass::GIF},
      {head(QByteArray("\x00\x00\x01\x00", 4)), TGraphicClass::Icon},
      {head("xyz"), TGraphicClass::None},
  };
  for (const auto& c : cases) EXPECT_EQ(FindGraphicClass(c.data.constData(), c.data.size()), c.kind);

  const QByteArray png = encoded(QImage(8, 8, QImage::Format_RGB32), "PNG");
  EXPECT_EQ(FindGraphicClass(png.constData(), 43), TGraphicClass::None);
  QBuffer stream;
  stream.setData(QByteArray("abc") + png);
  stream.open(QIODevice::ReadOnly);
  stream.seek(3);
  TGraphicClass kind;
  EXPECT_TRUE(FindGraphicClass(stream, kind));
  EXPECT_EQ(kind, TGraphicClass::PNG);
  EXPECT_EQ(stream.pos(), 3);
}

TEST(Pictures, DrawPoint) {
  const QRect rect(10, 20, 100, 50);
  const QRect draw(0, 0, 31, 11);
  EXPECT_EQ(GetDrawPoint(rect, draw, {}), QPoint(10, 20));
  EXPECT_EQ(GetDrawPoint(rect, draw, dsHorzCenter), QPoint(10 + 50 - 15, 20));
  EXPECT_EQ(GetDrawPoint(rect, draw, dsHorzCenter | dsVertCenter), QPoint(45, 20 + 25 - 5));
}

TEST(Files, MoveOverAnotherWithBackup) {
  QTemporaryDir dir;
  const QString src = dir.filePath("new.xml"), dest = dir.filePath("Welders.xml");
  EXPECT_EQ(TmyFile::ChangeName("/d/Welders.xml", "Old"), QStringLiteral("/d/Old.xml"));
  EXPECT_EQ(TmyFile::BackupName(dest), dir.filePath("Welders.tmp"));

  QString error = QStringLiteral("x");
  writeFile(src, "first");
  EXPECT_EQ(TmyFile::myMoveFileA(src, dest, error), TmyFile::mfrOK);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(readFile(dest), QByteArray("first"));

  writeFile(src, "second");
  writeFile(dir.filePath("Welders.tmp"), "stale backup");
  EXPECT_EQ(TmyFile::myMoveFileA(src, dest, error), TmyFile::mfrOK);
  EXPECT_EQ(readFile(dest), QByteArray("second"));
  EXPECT_FALSE(QFile::exists(src));
  EXPECT_FALSE(QFile::exists(dir.filePath("Welders.tmp")));

  QElapsedTimer timer;
  timer.start();
  EXPECT_EQ(TmyFile::myMoveFileA(src, dest, error), TmyFile::mfrRenameFile2Fails);
  EXPECT_GE(timer.elapsed(), 900);
  EXPECT_EQ(error, dest);
  EXPECT_EQ(readFile(dir.filePath("Welders.tmp")), QByteArray("second"));
  EXPECT_EQ(readFile(dest), QByteArray("second"));

  writeFile(src, "third");
  EXPECT_FALSE(TmyFile::myMoveFile(src, dest, {}));
  EXPECT_TRUE(TmyFile::myMoveFile(src, dest, TmyFile::moReplaceExisting | TmyFile::moWaitDisk));
  EXPECT_EQ(readFile(dest), QByteArray("third"));
}
