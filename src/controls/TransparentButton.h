#pragma once
// TmyTransparentButton: the large buttons of the navigation bar. It is drawn
// over its parent's background with a white or black see-through overlay
// while hovered, pressed, checked or disabled, an image, a caption and an
// overlay glyph.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "controls/ActionLink.h"
#include "controls/Button.h"
#include "controls/ImageList.h"

namespace morv {

class TmyTransparentButton : public QWidget, public IControlImages {
  Q_OBJECT
 public:
  explicit TmyTransparentButton(QWidget* parent = nullptr);

  // Bound to an action, the button takes its caption, enabled and visible
  // state and hint, and a click runs it.
  QAction* Action() const { return FActionLink->Action(); }
  void SetAction(QAction* Value) { FActionLink->SetAction(Value); }

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TmyImageList* GetImageList() const override { return FImageList.data(); }
  void SetImageList(TmyImageList* Value) override;
  QPixmap MessageGlyph() const { return FMessageGlyph; }
  void SetMessageGlyph(const QPixmap& Value);
  // Opacity (0 .. 255) of the white overlay while hovered or checked.
  int HoverOpacity() const { return FHoverOpacity; }
  void SetHoverOpacity(int Value);
  // Opacity of the black overlay while pressed.
  int DownOpacity() const { return FDownOpacity; }
  void SetDownOpacity(int Value);
  // Stored only: the idle state draws no overlay.
  QColor OverlayColor() const { return FOverlayColor; }
  void SetOverlayColor(const QColor& Value);
  TmyButtonCaptPos CaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TmyButtonCaptPos Value);
  QMenu* PopupMenu() const { return FPopupMenu.data(); }
  void SetPopupMenu(QMenu* Value) { FPopupMenu = Value; }

  bool MouseOver() const { return FMouseOver; }
  bool MouseDown() const { return FMouseDown; }

  // Blends Color with the constant opacity Alpha over Rect; nothing for
  // Alpha 0 or an empty rectangle.
  static void AlphaFillRect(QPainter& Canvas, const QRect& Rect, const QColor& Color, int Alpha);

  // OnClick runs, or the action when nothing is connected to OnClick.
  void Click();

  QSize sizeHint() const override;

 signals:
  void OnClick();
  void OnMouseEnter();
  void OnMouseLeave();
  void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  void ActionChange(QAction* Sender, bool CheckDefaults);

  bool FMouseOver = false;
  bool FMouseDown = false;
  bool FChecked = false;
  QPointer<TmyImageList> FImageList;
  int FImageIndex = -1;
  QPixmap FMessageGlyph;
  int FHoverOpacity = 64;
  int FDownOpacity = 140;
  QColor FOverlayColor;
  TmyButtonCaptPos FCaptionPosition = cpNone;

  QString FCaption;
  QPointer<QMenu> FPopupMenu;
  TControlActionLink* FActionLink;
  QMetaObject::Connection FImagesConnection;
};

}  // namespace morv
