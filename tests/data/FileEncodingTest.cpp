// A document file whose bytes are not valid in the encoding it declares
// (UTF-8 when it declares none) is loaded like a damaged file by every
// load (the welder register, a WPS, a WPQR): read as far as it goes,
// read-only, the message naming the file and the byte where the bad bytes
// begin, and never saved over. A file that declares ISO-8859-1 reads whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "DocFilesTestSupport.h"
#include "data/io/FileEncoding.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"

using namespace morv;
using namespace docfiletest;

namespace {

const QString kCustomer = QStringLiteral("Südwerft Müller");

// One kind of document: its text with the company AText, its load (the
// error, empty when it read whole) and the text it read.
struct TEncodedKind {
  const char* Name;
  QByteArray (*Text)(const QString& AText);
  std::function<QString(const QString& AFile, QString& ARead, bool& AReadOnly, std::function<void()>& ASave)> Load;
};

QByteArray EncRegisterText(const QString& AText) { return RegisterText(AText); }
QByteArray EncWPSText(const QString& AText) { return WPSText(QStringLiteral("W-1"), AText); }
QByteArray EncWPQRText(const QString& AText) { return WPQRText(AText); }

}  // namespace

TEST(FileEncoding, TheFirstByteThatIsNoUTF8IsFound) {
  const struct {
    QByteArray Text;
    qint64 At;
  } cases[] = {
      {"plain ASCII, long enough for the eight-byte steps", -1},
      {QStringLiteral("S\u00fcdwerft \u20ac \U0001F600").toUtf8(), -1},
      {"S\xfc" "dwerft", 1},
      {"abcdefgh\xc3", 8},             // cut inside a character
      {"ab\xc0\xaf", 2},              // an overlong "/"
      {"ab\xed\xa0\x80", 2},          // a surrogate
      {"abc\xf4\x90\x80\x80", 3},     // past U+10FFFF
      {"abcdefghijklmno\x80", 15},    // a continuation byte alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    EXPECT_EQ(FirstInvalidUtf8(c.Text.constData(), size_t(c.Text.size())), c.At);
  }
  EXPECT_EQ(DeclaredXmlEncoding("<?xml version=\"1.0\" encoding='iso-8859-1'?><a/>", 46), "iso-8859-1");
  EXPECT_EQ(DeclaredXmlEncoding("<?xml version=\"1.0\"?><a encoding=\"x\"/>", 38), "");
}

// Every load, every encoding: what reads, what is refused, and the bytes a
// save leaves.
TEST(FileEncoding, BytesNotValidInTheDeclaredEncodingLoadLikeADamagedFile) {
  RegisterTestClasses();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TEncodedKind kinds[] = {
      {"register", &EncRegisterText,
       [](const QString& AFile, QString& ARead, bool& AReadOnly, std::function<void()>& ASave) {
         auto reg = std::make_shared<TTestRegister>();
         TIOFileResult r;
         TMorvIO::LoadFromFile(reg.get(), AFile, r, TLoadFileOption::loAll);
         ARead = reg->company->GetS();
         AReadOnly = reg->GetReadOnly();
         ASave = [reg] {
           TIOFileResult s;
           TMorvIO::SaveToFile(nullptr, reg.get(), s, QString());
         };
         return r.IsSchonOK() ? QString() : r.FMsgException;
       }},
      {"WPS", &EncWPSText,
       [](const QString& AFile, QString& ARead, bool& AReadOnly, std::function<void()>& ASave) {
         auto wps = std::make_shared<TTestWPS>();
         QString error;
         try {
           wps->ReadFromXML(AFile);
         } catch (const std::exception& e) {
           error = QString::fromUtf8(e.what());
         }
         ARead = wps->remark->GetS();
         AReadOnly = wps->GetReadOnly();
         ASave = [wps, AFile] {
           try {
             wps->SaveToXML(AFile);
           } catch (const std::exception&) {
             // refused: the file stays
           }
         };
         return error;
       }},
      {"WPQR", &EncWPQRText,
       [](const QString& AFile, QString& ARead, bool& AReadOnly, std::function<void()>& ASave) {
         auto wpqr = std::make_shared<TTestWPQR>();
         TIOFileResult r;
         TMorvIOXML::LoadFromFile(wpqr.get(), AFile, r, TLoadFileOption::loAll);
         ARead = wpqr->number->GetS();
         AReadOnly = wpqr->GetReadOnly() || TMorvIOXML::isLoadFailed(wpqr.get(), AFile);
         ASave = [wpqr, AFile] {
           try {
             TMorvIOXML::SaveToFile(wpqr.get(), AFile);
           } catch (const std::exception&) {
             // refused: the file stays
           }
         };
         return r.IsSchonOK() ? QString() : r.FMsgException;
       }},
  };
  const struct {
    const char* Name;
    const char* Declaration;  // in place of the UTF-8 one; null: kept
    bool Latin1;              // the text's bytes
    bool Reads;
  } encodings[] = {
      {"UTF-8", nullptr, false, true},
      {"Latin-1 under a UTF-8 declaration", nullptr, true, false},
      {"Latin-1 under none", "<?xml version=\"1.0\"?>", true, false},
      {"Latin-1 without a declaration", "", true, false},
      {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", true, true},
  };
  for (const TEncodedKind& kind : kinds)
    for (const auto& e : encodings) {
      SCOPED_TRACE(std::string(kind.Name) + ", " + e.Name);
      QByteArray text = kind.Text(kCustomer);
      if (e.Declaration) text.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", e.Declaration);
      if (e.Latin1) text = QString::fromUtf8(text).toLatin1();
      const QString file = dir.filePath(QStringLiteral("Doc.xml"));
      WriteText(file, text);
      QString read;
      bool readOnly = false;
      std::function<void()> save;
      const QString error = kind.Load(file, read, readOnly, save);
      if (e.Reads) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(read, kCustomer);
        EXPECT_FALSE(readOnly);
      } else {
        const qint64 at = text.indexOf('\xfc');
        EXPECT_EQ(error, file + QStringLiteral(": bytes not valid in the encoding UTF-8 from byte ") +
                             QString::number(at) + QStringLiteral(" on"));
        EXPECT_TRUE(readOnly);
        save();
        EXPECT_EQ(ReadAll(file), text) << "never saved over";
      }
      QFile::remove(file);
    }
}
