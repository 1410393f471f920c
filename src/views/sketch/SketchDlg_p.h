#pragma once
// Internals of the sketch chooser: the picture widget that fits a picture
// into its area, the preview panels with their focus frame, the hint window
// that shows the hovered preview large, the flow layout of the previews and
// the preview entries.

#include <QFrame>
#include <QImage>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "views/sketch/SketchLibrary.h"

namespace morv::sketchdlg {

// Shows a picture centred and scaled with its proportions to fit (never
// enlarged beyond its own size when AEnlarge is off).
class TFitImage : public QWidget {
  Q_OBJECT
 public:
  explicit TFitImage(QWidget* AParent = nullptr, bool AEnlarge = true);
  void SetPicture(const TSketchPicture* APicture);
  const TSketchPicture* Picture() const { return FPicture; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  const TSketchPicture* FPicture = nullptr;
  QImage FCache;
  bool FEnlarge;
};

// A square preview: a one-pixel frame, the highlight colour while focused,
// $EEEEEE otherwise.
class TPreviewPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TPreviewPanel(QWidget* AParent = nullptr);
  std::function<void()> OnEnter;

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;
};

// The hint of a preview: a 400 x 400 window showing the hovered picture.
class TPicHintWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TPicHintWindow(QWidget* AParent = nullptr);
  void ShowPicture(const TSketchPicture* APicture, const QPoint& AGlobalPos);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const TSketchPicture* FPicture = nullptr;
};

// The image of a preview: draws its picture, focuses its panel on a click,
// shows the hint window while the mouse is over it.
class TPreviewImage : public TFitImage {
  Q_OBJECT
 public:
  TPreviewImage(QWidget* AParent, TPicHintWindow* AHint);

 protected:
  void mousePressEvent(QMouseEvent* AEvent) override;
  void enterEvent(QEnterEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;

 private:
  QPointer<TPicHintWindow> FHint;
};

// Lays its widgets out in rows, left to right, wrapping at the width.
class TFlowLayout : public QLayout {
 public:
  explicit TFlowLayout(QWidget* AParent, int ASpacing = 4);
  ~TFlowLayout() override;
  void addItem(QLayoutItem* AItem) override;
  int count() const override { return int(FItems.size()); }
  QLayoutItem* itemAt(int AIndex) const override;
  QLayoutItem* takeAt(int AIndex) override;
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int AWidth) const override { return DoLayout(QRect(0, 0, AWidth, 0), true); }
  void setGeometry(const QRect& ARect) override;
  Qt::Orientations expandingDirections() const override { return {}; }

 private:
  int DoLayout(const QRect& ARect, bool ATestOnly) const;
  QList<QLayoutItem*> FItems;
  int FSpacing;
};

// One preview of the current category; it frees its panel (and image) with
// itself. An entry whose picture failed to load has neither. (Not the
// picture node of the data library, which shares the name.)
class TPicData {
 public:
  ~TPicData();
  std::function<void(TPicData*)> FSelelectedImageChanged;
  QString Name;
  TSketchPicture Picture;
  QPointer<TPreviewImage> Img;
  QPointer<TPreviewPanel> Pnl;
};

}  // namespace morv::sketchdlg
