// Pictures kept as text: the codec, the kind table and the picture control.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "../support/TestSupport.h"
#include "framework/DialogService.h"
#include "views/MorvImage.h"
#include "views/PicText.h"

using namespace morv;

namespace {

// A small picture with some detail, written in AFormat by Qt's writers.
QByteArray Encoded(const char* AFormat, QSize ASize = QSize(48, 32)) {
  QImage image(ASize, QImage::Format_ARGB32);
  image.fill(QColor(30, 120, 200));
  QPainter p(&image);
  p.fillRect(QRect(4, 4, ASize.width() / 2, ASize.height() / 2), QColor(220, 120, 20));
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, AFormat);
  EXPECT_TRUE(writer.write(image)) << AFormat << ": " << writer.errorString().toStdString();
  return bytes;
}

// A placeable Windows metafile: its header, one empty record, the end record.
QByteArray Metafile() {
  const unsigned char bytes[] = {
      0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x40, 0x01, 0xF0, 0x00, 0x60, 0x00, 0, 0, 0, 0, 0x3E, 0x4B,  // placeable
      0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00,                                                                                            // header
      0x05, 0x00, 0x00, 0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x00,                                      // window origin
      0x03, 0x00, 0x00, 0x00, 0x00, 0x00};                                                             // end
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class PicTextTest : public ::testing::Test {
 protected:
  std::shared_ptr<TScriptedDialogService> dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
};

}  // namespace

TEST(PicText, CodecAndKindTable) {
  EXPECT_EQ(BytesToPicText(QByteArray("\x00\xAB\xFF", 3)), QStringLiteral("00ABFF"));
  struct Case {
    const char* Text;
    QByteArray Bytes;
  };
  const Case cases[] = {
      {"00ABFF", QByteArray("\x00\xAB\xFF", 3)},
      {"00abff", QByteArray("\x00\xAB\xFF", 3)},
      {"00AB\r\nFF", QByteArray("\x00\xAB\xFF", 3)},  // line breaks of hand-edited files
      {"00ABF", QByteArray("\x00\xAB", 2)},          // a trailing odd digit is ignored
      {"00ABF \n", QByteArray("\x00\xAB", 2)},
      {"F", QByteArray()},
      {"00ABG", QByteArray()},  // not hexadecimal: nothing, not a part
      {"0G0AB", QByteArray()},
      {"00 AB -1", QByteArray()},
      {"", QByteArray()},
  };
  for (const Case& c : cases) EXPECT_EQ(PicTextBytes(QString::fromLatin1(c.Text)), c.Bytes) << c.Text;

  QBuffer stream;
  stream.open(QIODevice::ReadWrite);
  EXPECT_TRUE(StringtoStream(QStringLiteral("4142"), stream));
  EXPECT_EQ(stream.pos(), 0);
  EXPECT_EQ(stream.readAll(), QByteArray("AB"));
  EXPECT_FALSE(StringtoStream(QStringLiteral("zz"), stream));

  TGraphicClass cls;
  for (const char* kind : {"BMP", "JPG", "JPEG", "PNG", "TIF", "TIFF", "ICON", "WMF"})
    EXPECT_TRUE(MorvImageClasses().Find(QLatin1String(kind), cls)) << kind;
  for (const char* kind : {"jpg", "Png", " PNG", "GIF", ""})
    EXPECT_FALSE(MorvImageClasses().Find(QLatin1String(kind), cls)) << kind;
}

// Every kind is read by its kind and by its first bytes, shows, reports its
// kind and gives back the very bytes it came from.
TEST_F(PicTextTest, RoundTripsAreByteIdentical) {
  struct Case {
    const char* Kind;
    QByteArray Bytes;
    const char* PicKind;
    bool Drawn;
  };
  const Case cases[] = {
      {"BMP", Encoded("bmp"), "BMP", true},   {"JPG", Encoded("jpeg"), "JPG", true},
      {"JPEG", Encoded("jpeg"), "JPG", true}, {"PNG", Encoded("png"), "PNG", true},
      {"ICON", Encoded("ico"), "ICON", true}, {"TIF", Encoded("tiff"), "TIF", true},
      {"TIFF", Encoded("tiff"), "TIF", true}, {"WMF", Metafile(), "WMF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    const QString text = BytesToPicText(c.Bytes);
    for (bool byKind : {true, false}) {
      TMorvImage image;
      if (byKind)
        image.LoadfromString(text, QLatin1String(c.Kind));
      else
        image.LoadfromString(text);
      ASSERT_TRUE(image.HasPicture()) << (byKind ? "by kind" : "by signature");
      EXPECT_EQ(image.PicKind(), QLatin1String(c.PicKind));
      EXPECT_EQ(image.StringData(), text);
      EXPECT_EQ(!image.Graphic().Image.isNull(), c.Drawn);
      if (c.Drawn) {
        EXPECT_EQ(image.Graphic().Image.size(), QSize(48, 32));
      }
      // rendering does not touch the stored bytes (the metafile shows its placeholder)
      image.resize(120, 90);
      image.SetStretch(true);
      image.SetCenter(true);
      image.grab();
      EXPECT_EQ(image.StringData(), text);
    }
  }
  EXPECT_TRUE(dialogs->Boxes.isEmpty());
}

TEST_F(PicTextTest, UnreadableTextKeepsItsStoredForm) {
  const QString png = BytesToPicText(Encoded("png"));
  const QString jpeg = BytesToPicText(Encoded("jpeg"));
  struct Case {
    const char* Name;
    QString Text;
    const char* Kind;  // nullptr: by the first bytes
    bool Reported;
  };
  const Case cases[] = {
      {"lower-case kind", png, "jpg", false},
      {"unknown kind", png, "GIF87", false},
      {"empty text", QString(), "PNG", false},
      {"not hexadecimal", QStringLiteral("89504E47XYZ"), "PNG", true},
      {"not hexadecimal, by signature", QStringLiteral("89504E47XYZ"), nullptr, false},
      {"no known format", QStringLiteral("0102030405"), nullptr, false},
      {"JPEG bytes stored as PNG", jpeg, "PNG", true},
      {"broken PNG", png.left(120), "PNG", true},
      {"broken PNG, by signature", png.left(120), nullptr, true},
      {"text as WMF", QStringLiteral("48656C6C6F20776F726C64212121212121"), "WMF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs->Boxes.clear();
    TMorvImage image;
    image.LoadfromString(png, QStringLiteral("PNG"));  // a picture shown before
    ASSERT_TRUE(image.HasPicture());
    if (c.Kind)
      image.LoadfromString(c.Text, QLatin1String(c.Kind));
    else
      image.LoadfromString(c.Text);
    EXPECT_FALSE(image.HasPicture());
    EXPECT_EQ(image.StringData(), c.Text);  // written back as it came, not emptied
    EXPECT_EQ(image.PicKind(), c.Kind && !c.Text.isEmpty() ? QLatin1String(c.Kind) : QString());
    ASSERT_EQ(dialogs->Boxes.size(), c.Reported ? 1 : 0);
    if (c.Reported) {
      EXPECT_EQ(dialogs->Boxes.front().DlgType, mtError);
    }
  }
}

TEST_F(PicTextTest, ReplacingAndClearing) {
  TMorvImage image;
  image.LoadfromString(QStringLiteral("00ABG"), QStringLiteral("PNG"));
  EXPECT_TRUE(image.LoadFailed());
  const QByteArray bmp = Encoded("bmp");
  EXPECT_TRUE(image.LoadFromBytes(bmp));  // the user's new picture replaces the kept text
  EXPECT_EQ(image.PicKind(), QStringLiteral("BMP"));
  EXPECT_EQ(image.StringData(), BytesToPicText(bmp));
  dialogs->Boxes.clear();
  EXPECT_FALSE(image.LoadFromBytes(QByteArray("plain text, no picture at all, not even close to one")));
  EXPECT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(image.PicKind(), QStringLiteral("BMP"));  // the shown picture stays
  image.Clear();
  EXPECT_TRUE(image.StringData().isEmpty());
  EXPECT_TRUE(image.PicKind().isEmpty());
}

TEST(MorvImage, CheckBoxesMirrorCentringAndStretching) {
  TMorvImage image;
  QCheckBox center, stretch;
  image.SetCenter(true);
  image.SetchCenter(&center);
  image.SetchStrech(&stretch);
  EXPECT_TRUE(center.isChecked());  // the box shows the state it is given
  EXPECT_FALSE(stretch.isChecked());
  image.SetStretch(true);
  EXPECT_TRUE(stretch.isChecked());
  center.setChecked(false);  // the user's click reaches the picture
  EXPECT_FALSE(image.Center());
  {
    QCheckBox gone;
    image.SetchCenter(&gone);
  }
  image.SetCenter(true);  // a box that went is let go of
  EXPECT_TRUE(image.Center());
}

// A stretched picture fills the box with its proportions; at double density
// it is drawn from the picture's own pixels.
TEST(MorvImage, StretchedAndCentredDrawing) {
  TMorvImage image;
  image.LoadfromString(BytesToPicText(Encoded("png", QSize(200, 100))), QStringLiteral("PNG"));
  image.resize(100, 100);
  image.SetStretch(true);
  image.SetCenter(true);
  const QImage shot = image.grab().toImage();
  const QColor blue(30, 120, 200), orange(220, 120, 20);
  EXPECT_EQ(shot.pixelColor(90, 65), blue);  // inside the picture, 100 x 50 in the middle
  EXPECT_EQ(shot.pixelColor(20, 40), orange);
  EXPECT_NE(shot.pixelColor(50, 10), blue);  // above it: nothing drawn
  EXPECT_NE(shot.pixelColor(50, 10), orange);
  image.SetStretch(false);
  image.SetCenter(false);
  const QImage top = image.grab().toImage();
  EXPECT_EQ(top.pixelColor(5, 5), orange);  // at its own size, top left
  EXPECT_EQ(top.pixelColor(99, 99), blue);
}
