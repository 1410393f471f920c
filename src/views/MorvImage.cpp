/*
 * Shows one picture and keeps the text it came from when it can't be read. Loading finds the
 * picture class, from the first bytes or from a kind name, and decodes into a local graphic.
 * Success ends in SetGraphic; an unreadable text goes to KeepUnread, while unreadable bytes leave
 * the current picture alone. Painting works out the target rectangle and draws a cached pixmap
 * scaled for it, which a new picture has to drop.
 */
#include "views/MorvImage.h"

#include <QPainter>

#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

namespace {

// Fitted into ABox with the proportions of ASize (up or down).
QSize Fitted(const QSize& ASize, const QSize& ABox) {
  // A 400 x 200 picture in a 100 x 100 box gives 100 x 50. An empty size has no proportions and
  // gives an invalid size.
  return ASize.isEmpty() ? QSize() : ASize.scaled(ABox, Qt::KeepAspectRatio);
}

}  // namespace

TMorvImage::TMorvImage(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("MorvImage"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TMorvImage::SetCenter(bool Value) {
  // Changing the box fires toggled, which calls this method again; that inner call does the work,
  // and the outer one then finds the value equal and returns. So CenterChanged goes out once,
  // whether the change came from code or from a click.
  if (FchCenter) FchCenter->setChecked(Value);
  if (FCenter == Value) return;
  FCenter = Value;
  update();
  emit CenterChanged(Value);
}

void TMorvImage::SetStretch(bool Value) {
  if (FchStrech) FchStrech->setChecked(Value);
  if (FStretch == Value) return;
  FStretch = Value;
  FScaled = QPixmap();
  update();
  emit StretchChanged(Value);
}

void TMorvImage::SetchCenter(QCheckBox* ABox) {
  // The former box is cut off, or it would go on steering this picture.
  if (FchCenter) disconnect(FchCenter, nullptr, this, nullptr);
  FchCenter = ABox;
  if (!ABox) return;
  ABox->setChecked(FCenter);
  connect(ABox, &QCheckBox::toggled, this, [this](bool AOn) { SetCenter(AOn); });
}

void TMorvImage::SetchStrech(QCheckBox* ABox) {
  if (FchStrech) disconnect(FchStrech, nullptr, this, nullptr);
  FchStrech = ABox;
  if (!ABox) return;
  // Set before connecting, so taking over the present state doesn't call back into SetStretch.
  ABox->setChecked(FStretch);
  connect(ABox, &QCheckBox::toggled, this, [this](bool AOn) { SetStretch(AOn); });
}

QString TMorvImage::PicKind() const { return FLoadFailed ? FKeptKind : FGraphic.PicKind(); }

QString TMorvImage::StringData() const { return FLoadFailed ? FKeptText : GraphicToString(FGraphic); }

void TMorvImage::LoadfromString(const QString& AText) {
  const QByteArray bytes = PicTextBytes(AText);
  TGraphicClass cls = TGraphicClass::None;
  FindGraphicClass(bytes.constData(), bytes.size(), cls);
  // No error text is passed, so the text is kept without a message.
  if (cls == TGraphicClass::None) return KeepUnread(AText, QString(), QString());
  TMorvGraphic graphic;
  QString error;
  if (!LoadGraphic(bytes, cls, graphic, error)) return KeepUnread(AText, QString(), error);
  SetGraphic(std::move(graphic));
}

void TMorvImage::LoadfromString(const QString& AText, const QString& AKind) {
  if (AKind.isEmpty()) return LoadfromString(AText);
  TGraphicClass cls = TGraphicClass::None;
  if (AText.isEmpty() || !MorvImageClasses().Find(AKind, cls)) return KeepUnread(AText, AKind, QString());
  TMorvGraphic graphic;
  QString error;
  if (!StringtoGraphic(AText, cls, graphic, error)) return KeepUnread(AText, AKind, error);
  SetGraphic(std::move(graphic));
}

bool TMorvImage::LoadFromBytes(const QByteArray& ABytes) {
  TGraphicClass cls = TGraphicClass::None;
  FindGraphicClass(ABytes.constData(), ABytes.size(), cls);
  TMorvGraphic graphic;
  QString error;
  if (!LoadGraphic(ABytes, cls, graphic, error)) {
    // the picture shown so far stays
    ReportLoadError(cls == TGraphicClass::None ? QStringLiteral("the data is no picture of a known format") : error);
    return false;
  }
  SetGraphic(std::move(graphic));
  return true;
}

void TMorvImage::Clear() { SetGraphic(TMorvGraphic()); }

void TMorvImage::SetGraphic(TMorvGraphic AGraphic) {
  FGraphic = std::move(AGraphic);
  FKeptText.clear();
  FKeptKind.clear();
  FLoadFailed = false;
  // The paint code compares only sizes, so without this a new picture of the same size would show
  // the old pixels.
  FScaled = QPixmap();
  updateGeometry();
  update();
  emit PictureChanged();
}

void TMorvImage::KeepUnread(const QString& AText, const QString& AKind, const QString& AError) {
  // Has to run first, because it clears the kept text, the kept kind and the failure flag that are
  // set next.
  SetGraphic(TMorvGraphic());
  FKeptText = AText;
  FKeptKind = AKind;
  // An empty text is no failure: the control then simply counts as having no picture.
  FLoadFailed = !AText.isEmpty();
  if (!AError.isEmpty()) ReportLoadError(AError);
}

void TMorvImage::ReportLoadError(const QString& AError) {
  QString text = Lingua().TextN(QStringLiteral("xlPictureLoadError"));
  if (text.isEmpty()) text = QStringLiteral("The picture can't be shown: %s");
  MorvMsgDlg(ReplacePlaceholders(text, {AError}), mtError, {mbOK});
}

QSize TMorvImage::sizeHint() const {
  if (!FGraphic.Image.isNull()) return FGraphic.Image.size().boundedTo(QSize(400, 300));
  return QSize(160, 120);
}

QRect TMorvImage::PictureRect() const {
  // A graphic without pixels gets a nominal 96 x 64. Stretched in a 300 x 300 control it becomes
  // 300 x 200.
  const QSize own = FGraphic.Image.isNull() ? QSize(96, 64) : FGraphic.Image.size();
  const QSize size = FStretch ? Fitted(own, this->size()) : own;
  QRect r(QPoint(0, 0), size);
  // A picture larger than the control gets a negative corner and is cut evenly on both sides.
  if (FCenter) r.moveCenter(rect().center());
  return r;
}

void TMorvImage::paintEvent(QPaintEvent*) {
  if (FGraphic.IsEmpty()) return;
  QPainter p(this);
  const QRect target = PictureRect();
  if (FGraphic.Image.isNull()) {
    // A metafile: a placeholder with its kind, the bytes are kept.
    p.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    p.setBrush(palette().color(QPalette::AlternateBase));
    // A one-pixel outline is drawn one pixel beyond the rectangle at the right and bottom, so it
    // is made smaller by that much.
    p.drawRect(target.adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    // A quarter of the height, held between 10 and 48: the nominal 64 gives 16.
    f.setPixelSize(qBound(10, target.height() / 4, 48));
    p.setFont(f);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(target, Qt::AlignCenter, QStringLiteral("WMF"));
    return;
  }
  // Scaled once per size and density from the full picture, so that a high
  // density screen gets its own pixels.
  const qreal dpr = devicePixelRatioF();
  // A target of 200 x 100 at density 1.5 needs 300 x 150 device pixels.
  const QSize device = (QSizeF(target.size()) * dpr).toSize();
  if (FScaled.isNull() || FScaled.size() != device) {
    FScaled = QPixmap::fromImage(
        device == FGraphic.Image.size() ? FGraphic.Image
                                        : FGraphic.Image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Tells the painter that the pixmap is dense, so those 300 x 150 pixels cover 200 x 100 again.
    FScaled.setDevicePixelRatio(dpr);
  }
  p.drawPixmap(target.topLeft(), FScaled);
}

}  // namespace morv
