#pragma once
// TMorvImage: the picture control of the property pages (the welder's photo,
// the sketches of a WPS and of a weld data record). It shows one picture held
// as picture text (views/PicText.h), at its own size or stretched to fit with
// its proportions kept, at the top left or centred, drawn from the full
// picture at the screen's pixel density so that it stays sharp on high-dpi
// screens. Two optional check boxes of the page mirror the centring and the
// stretching both ways.
//
// The picture keeps the bytes it was read from: StringData gives them back
// unchanged. A text that can't be read leaves the picture empty, and is kept
// as it came (StringData and PicKind give it back), so that nothing stored is
// overwritten by an empty picture unless a new one replaces it. A picture
// that fails to load is reported once, through the dialog service.

#include <QCheckBox>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "data/node/DataUtils.h"
#include "views/PicText.h"

namespace morv {

class TMorvImage : public QWidget, public IMorvImage {
  Q_OBJECT
 public:
  explicit TMorvImage(QWidget* AParent = nullptr);

  // --- centring and stretching (mirrored in the check boxes)
  bool Center() const { return FCenter; }
  void SetCenter(bool Value) override;
  bool Stretch() const { return FStretch; }
  // Stretching keeps the picture's proportions.
  void SetStretch(bool Value) override;
  QCheckBox* chCenter() const { return FchCenter; }
  void SetchCenter(QCheckBox* ABox);
  QCheckBox* chStrech() const { return FchStrech; }
  void SetchStrech(QCheckBox* ABox);

  // --- the picture
  // The kind name of the picture ("BMP", "JPG", "PNG", "TIF", "ICON", "WMF");
  // empty without one. A text that could not be read keeps the kind given.
  QString PicKind() const;
  QString GetPicKind() const { return PicKind(); }
  // The picture as picture text; empty without one. A text that could not be
  // read is given back as it came.
  QString StringData() const;
  QString GetStringData() const { return StringData(); }
  // Reads the picture by the first bytes of the data (BMP, JPEG, PNG, TIFF,
  // icon, GIF, metafile). Data of no known format leaves the picture empty
  // without a message; a picture that fails to load is reported.
  void LoadfromString(const QString& AText);
  // Reads the picture as the kind AKind (MorvImageClasses). An empty text or
  // a kind not in the table leaves the picture empty without a message. An
  // empty AKind reads by the first bytes, as the data helpers ask when they
  // don't know the kind.
  void LoadfromString(const QString& AText, const QString& AKind) override;
  // A picture the user chose: its bytes, recognised by their first bytes;
  // false (reported, the picture shown stays) when they give no picture.
  bool LoadFromBytes(const QByteArray& ABytes);
  // No picture, nothing kept.
  void Clear();

  bool HasPicture() const { return !FGraphic.IsEmpty(); }
  const TMorvGraphic& Graphic() const { return FGraphic; }
  // True after a text that could not be read (and is kept).
  bool LoadFailed() const { return FLoadFailed; }

  QSize sizeHint() const override;

 signals:
  void CenterChanged(bool AValue);
  void StretchChanged(bool AValue);
  void PictureChanged();

 protected:
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  void SetGraphic(TMorvGraphic AGraphic);
  // Keeps AText and AKind unread; with AError the failure is reported.
  void KeepUnread(const QString& AText, const QString& AKind, const QString& AError);
  void ReportLoadError(const QString& AError);
  QRect PictureRect() const;

  TMorvGraphic FGraphic;
  QString FKeptText;
  QString FKeptKind;
  bool FLoadFailed = false;
  bool FCenter = false;
  bool FStretch = false;
  QPointer<QCheckBox> FchCenter;
  QPointer<QCheckBox> FchStrech;
  // The picture scaled for the last drawn size and density.
  mutable QPixmap FScaled;
};

}  // namespace morv
