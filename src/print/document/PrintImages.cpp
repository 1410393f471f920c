#include "print/document/PrintImages.h"

#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <QtEndian>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/FileUtils.h"
#include "framework/Graphics.h"
#include "print/document/MergeFields.h"
#include "print/document/WPUtils.h"
#include "views/AppData.h"
#include "views/PicText.h"

namespace morv {

namespace {

// A missing node or value reads as an empty string, so callers need no checks of their own.
QString valueText(const TBaseData* ANode, const QString& AName) {
  const TValueData* v = ANode ? ANode->ValueD(AName) : nullptr;
  return v ? v->GetValue() : QString();
}

// The frame of a placeable WMF or an EMF in twips; empty when unknown.
QSize metafileSizeTw(const QByteArray& B) {
  const auto* d = reinterpret_cast<const uchar*>(B.constData());
  if (B.size() >= 22 && qFromLittleEndian<quint32>(d) == 0x9AC6CDD7u) {
    const int left = qFromLittleEndian<qint16>(d + 6);
    const int top = qFromLittleEndian<qint16>(d + 8);
    const int right = qFromLittleEndian<qint16>(d + 10);
    const int bottom = qFromLittleEndian<qint16>(d + 12);
    const int inch = qFromLittleEndian<quint16>(d + 14);
    // The test on inch prevents a division by zero, and empty or reversed boxes are passed over. A
    // box 2540 units wide at 1270 units per inch gives 2880 twips.
    if (inch > 0 && right > left && bottom > top)
      return QSize((right - left) * 1440 / inch, (bottom - top) * 1440 / inch);
  }
  // The last field read ends at byte 40, hence the minimum size.
  if (B.size() >= 40 && qFromLittleEndian<quint32>(d) == 1u) {
    // rclFrame in hundredths of a millimetre
    const int l = qFromLittleEndian<qint32>(d + 24), t = qFromLittleEndian<qint32>(d + 28);
    const int r = qFromLittleEndian<qint32>(d + 32), b = qFromLittleEndian<qint32>(d + 36);
    // A frame 5000 units wide is 50 mm.
    if (r > l && b > t) return QSize(mm2tw((r - l) / 100.0), mm2tw((b - t) / 100.0));
  }
  return {};
}

bool fieldHoldsPicture(const TParagraph& AField) {
  for (TParagraph c = AField.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && NodeName(c) == QLatin1String("img")) return true;
  return false;
}

bool printImage(TPrintDoc& ADoc, TParagraph AField, const TBaseData* APictureNode, bool AWithKind) {
  // A field that already holds an img is left alone, so filling it again adds no second picture
  // and returns false.
  if (!AField || !APictureNode || fieldHoldsPicture(AField)) return false;
  const QByteArray bytes = TPrintImageUtils::PictureBytes(APictureNode, AWithKind);
  if (bytes.isEmpty()) return false;
  return TPrintImageUtils::InsertPicture(ADoc, AField, bytes) != TParagraph();
}

}  // namespace

QByteArray TPrintImageUtils::PictureBytes(const TBaseData* APictureNode, bool AWithKind) {
  if (!APictureNode) return {};
  const QByteArray bytes = PicTextBytes(valueText(APictureNode, QStringLiteral("Data")));
  if (bytes.isEmpty()) return {};
  if (AWithKind) {
    // a kind that names no picture class gives no picture
    TGraphicClass cls = TGraphicClass::None;
    const QString kind = valueText(APictureNode, QStringLiteral("Kind"));
    // An empty kind is accepted; only a kind that is given and not found refuses the picture.
    if (!kind.isEmpty() && !MorvImageClasses().Find(kind, cls)) return {};
  }
  return bytes;
}

// An empty size tells callers that the bytes can't be read as a picture. A metafile without a
// usable frame still gets 50 by 30 mm.
QSize TPrintImageUtils::NaturalSizeTw(const QByteArray& ABytes) {
  const TGraphicClass cls = FindGraphicClass(ABytes.constData(), ABytes.size());
  if (cls == TGraphicClass::Metafile) {
    const QSize s = metafileSizeTw(ABytes);
    return s.isEmpty() ? QSize(mm2tw(50), mm2tw(30)) : s;
  }
  QImage image;
  if (!image.loadFromData(ABytes)) return {};
  // Dots per metre times 0.0254 is dots per inch, with 96 where the image gives none. At 96, an
  // image 192 pixels wide measures 2880 twips.
  const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
  const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 96.0;
  return QSize(qRound(image.width() * 1440.0 / dpiX), qRound(image.height() * 1440.0 / dpiY));
}

TParagraph TPrintImageUtils::InsertPicture(TPrintDoc& ADoc, TParagraph APar, const QByteArray& ABytes, QSize ATwips) {
  if (!APar) return {};
  const QSize natural = NaturalSizeTw(ABytes);
  // Leaves before AddPicture, so a failed insert stores no bytes in the document.
  if (natural.isEmpty()) return {};
  // ATwips applies only when both sides are positive; otherwise the natural size is used.
  const QSize size = ATwips.isEmpty() ? natural : ATwips;
  TParagraph img = APar.append_child("img");
  SetAttrS(img, "src", QLatin1String(kPictureScheme) + ADoc.AddPicture(ABytes));
  SetAttrS(img, "wp-width", QString::number(size.width()));
  SetAttrS(img, "wp-height", QString::number(size.height()));
  return img;
}

bool TPrintImageUtils::PrintImage(TPrintDoc& ADoc, TParagraph AField, const TBaseData* APictureNode) {
  return printImage(ADoc, AField, APictureNode, true);
}

// Same path as PrintImage, but the node's "Kind" is not looked at.
bool TPrintImageUtils::PrintImage2(TPrintDoc& ADoc, TParagraph AField, const TBaseData* APictureNode) {
  return printImage(ADoc, AField, APictureNode, false);
}

// Returns the id of the stored picture, or an empty string when the path is unset or the file is
// missing or unreadable. Each successful call stores another copy, so keep the id instead of
// calling twice.
QString GetLogoImage(TPrintDoc& ADoc) {
  const QString path = AppData().Options.GraphicPath;
  if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
  QByteArray bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  ConvertGraphic(bytes, false, 1000, 1000);
  // Measured after ConvertGraphic, so the check covers the very bytes that are stored.
  if (TPrintImageUtils::NaturalSizeTw(bytes).isEmpty()) return {};
  return ADoc.AddPicture(bytes);
}

namespace {

// Puts the picture of ALogo centred into APar (into its first paragraph when
// APar is a cell, which keeps the cell's vertical alignment).
void putLogo(const TLogoOrText& ALogo, TParagraph APar) {
  const TParagraph cell = mwpIsCell(APar) ? APar : ParentCell(APar);
  TParagraph target = APar;
  // Without a block inside, the cell itself takes the picture.
  if (mwpIsCell(APar))
    for (TParagraph c = APar.first_child(); c; c = c.next_sibling())
      if (mwpIsBlock(c)) {
        target = c;
        break;
      }
  int valign = 0;
  // Needed only when the picture goes into a block within the cell; that block then gets the
  // cell's own setting, if it has one.
  if (cell && target != cell && ReadWPAttr(cell, WPAT_VertAlignment, valign))
    SetWPAttr(target, WPAT_VertAlignment, valign);
  SetWPAttr(target, WPAT_Alignment, 1);
  TParagraph img = target.append_child("img");
  SetAttrS(img, "src", QLatin1String(kPictureScheme) + ALogo.PictureId);
  SetAttrS(img, "wp-width", QString::number(ALogo.SizeTw.width()));
  SetAttrS(img, "wp-height", QString::number(ALogo.SizeTw.height()));
}

}  // namespace

// Fills either PictureId with SizeTw or Text, never both. Callers tell them apart by whether
// PictureId is empty. A logo that can't be loaded or fitted falls back to text.
TLogoOrText LogoOrText(TPrintDoc& ADoc) {
  TLogoOrText r;
  const TOptions& options = AppData().Options;
  if (options.ShowGraphic) {
    const QString id = GetLogoImage(ADoc);
    const QSize fitted = id.isEmpty() ? QSize()
                                      : CalcMaxSize(TPrintImageUtils::NaturalSizeTw(ADoc.Picture(id)), QSize(mm2tw(50), mm2tw(14)));
    if (!fitted.isEmpty()) {
      r.PictureId = id;
      r.SizeTw = fitted;
      return r;
    }
  }
  // The company name steps in when Text123 is blank; otherwise that text is passed on untrimmed.
  r.Text = options.Text123().trimmed().isEmpty() ? options.CompanyName.trimmed() : options.Text123();
  return r;
}

// Does not consult ShowGraphic and has no text to fall back on: without a usable picture APar
// stays unchanged.
void PrintLogoImg(TPrintDoc& ADoc, TParagraph APar) {
  if (!APar) return;
  TLogoOrText logo;
  logo.PictureId = GetLogoImage(ADoc);
  if (logo.PictureId.isEmpty()) return;
  logo.SizeTw = CalcMaxSize(TPrintImageUtils::NaturalSizeTw(ADoc.Picture(logo.PictureId)), QSize(mm2tw(50), mm2tw(14)));
  if (!logo.SizeTw.isEmpty()) putLogo(logo, APar);
}

void PrintLogoText(TParagraph APar) { SetParText(APar, AppData().Options.Text123()); }

void PrintLogoOrText(TPrintDoc& ADoc) {
  const TParagraph anchor = FindBookmark(ADoc, QStringLiteral("Logo"), true);
  if (!anchor) return;
  // The paragraph is found by climbing from the anchor, so this must come before the bookmark is
  // deleted.
  const TParagraph par = ParagraphOf(anchor);
  DeleteBookmark(anchor);
  if (!par) return;
  const TLogoOrText logo = LogoOrText(ADoc);
  // The picture is appended to what the paragraph holds, while the text replaces it.
  if (!logo.PictureId.isEmpty())
    putLogo(logo, par);
  else
    SetParText(par, logo.Text);
}

// Draws a grey box with crossed lines and a format label in place of the metafile's content; the
// resolution arguments have no effect.
void PrintMetafile(const QByteArray& AMetafile, QPainter& ACanvas, int ADpiX, int ADpiY, const QRect& ARect) {
  Q_UNUSED(ADpiX);
  Q_UNUSED(ADpiY);
  ACanvas.save();
  ACanvas.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
  ACanvas.setBrush(QColor(0xF2, 0xF2, 0xF2));
  // An outlined rectangle reaches one pixel beyond its width and height, so it is shrunk to stay
  // inside ARect.
  ACanvas.drawRect(ARect.adjusted(0, 0, -1, -1));
  ACanvas.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
  ACanvas.drawLine(ARect.topLeft(), ARect.bottomRight());
  ACanvas.drawLine(ARect.topRight(), ARect.bottomLeft());
  // Only the leading bytes are tested; data that is too short or starts differently is labelled
  // WMF.
  const bool emf = AMetafile.size() >= 4 && AMetafile.at(0) == 1 && AMetafile.at(1) == 0;
  ACanvas.setPen(QColor(0x40, 0x40, 0x40));
  ACanvas.drawText(ARect, Qt::AlignCenter, emf ? QStringLiteral("EMF") : QStringLiteral("WMF"));
  ACanvas.restore();
}

QImage MetafilePlaceholder(const QByteArray& AMetafile, QSize APixels) {
  // Each side is raised to at least 8 pixels, so an empty size still gives an image that can be
  // painted on.
  QImage image(APixels.expandedTo(QSize(8, 8)), QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before painting.
  image.fill(Qt::white);
  QPainter p(&image);
  PrintMetafile(AMetafile, p, 96, 96, image.rect());
  return image;
}

}  // namespace morv
