#pragma once
// TmyButton: the flat image button of tool strips and the navigation bar.
// It shows an image of an image list (a second list while disabled), an
// optional caption centred or below the image, a light background while
// hovered, pressed or checked, an optional drop-down arrow that opens its
// popup menu, and an optional overlay glyph in its top right corner. Bound to
// an action, it takes the action's caption, image, Checked state and
// drop-down menu, and a click runs the action.

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "controls/ActionLink.h"
#include "controls/ImageList.h"

namespace morv {

enum TmyButtonCaptPos { cpNone, cpCenter, cpBottom };

class TmyButton : public QWidget, public IControlImages {
  Q_OBJECT
 public:
  explicit TmyButton(QWidget* parent = nullptr);

  QAction* Action() const { return FActionLink->Action(); }
  void SetAction(QAction* Value) { FActionLink->SetAction(Value); }
  // Takes the action's properties; with CheckDefaults only those still at
  // their defaults. An action without an image index leaves the button's.
  virtual void ActionChange(QAction* Sender, bool CheckDefaults);

  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  TmyButtonCaptPos CaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TmyButtonCaptPos Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

  // Background when neither transparent nor hovered, pressed or checked;
  // invalid: the parent's colour.
  QColor Color() const;
  void SetColor(const QColor& Value);
  QColor ColorHover() const { return FColorHover; }
  void SetColorHover(const QColor& Value) { FColorHover = Value; }
  QColor ColorClick() const { return FColorClick; }
  void SetColorClick(const QColor& Value);
  QColor ColorTo() const { return FColorTo; }
  void SetColorTo(const QColor& Value);
  QColor ColorFont() const { return FColorFont; }
  void SetColorFont(const QColor& Value);
  QColor ColorFontClick() const { return FColorFontClick; }
  void SetColorFontClick(const QColor& Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  int ImageIndex() const { return FImageIndex; }
  // A new index is stored and painted at once.
  void SetImageIndex(int Value);
  TmyImageList* GetImageList() const override { return FImageList.data(); }
  void SetImageList(TmyImageList* Value) override;
  TmyImageList* DisabledImages() const { return FDisabledImages.data(); }
  void SetDisabledImages(TmyImageList* Value);

  // Not owned; a button with a popup menu shows the drop-down arrow.
  QMenu* PopupMenu() const { return FPopupMenu.data(); }
  void SetPopupMenu(QMenu* Value);
  QPixmap MessageGlyph() const { return FMessageGlyph; }
  // Replaces the overlay glyph and paints at once.
  void SetMessageGlyph(const QPixmap& Value);

  bool isHover() const { return FisHover; }
  bool isClick() const { return FisClick; }

  // The rightmost 20 pixels when the button has a popup menu, else empty.
  QRect CalcDropDownRect() const;

  // A click at the mouse cursor: in the drop-down area of a button with a
  // popup menu it opens the menu below the button; otherwise OnClick runs,
  // or the action when nothing is connected to OnClick.
  void Click();
  void ClickAt(const QPoint& LocalPos);

  QSize sizeHint() const override;

 signals:
  void OnClick();
  void OnMouseEnter();
  void OnMouseLeave();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  void SetHover(bool Value);
  void SetClick(bool Value);

  int FImageIndex = -1;
  QPointer<TmyImageList> FImageList;
  QPixmap FPopupBmp;
  bool FisHover = false;
  bool FisClick = false;
  QColor FColorHover;
  QColor FColorClick;
  bool FChecked = false;
  TmyButtonCaptPos FCaptionPosition = cpNone;
  QPointer<TmyImageList> FDisabledImages;
  bool FTransparent = true;
  QColor FColorTo;
  QPixmap FMessageGlyph;
  QColor FColorFont;
  QColor FColorFontClick;

  QString FCaption;
  QColor FColor;
  QPointer<QMenu> FPopupMenu;
  TControlActionLink* FActionLink;
  QMetaObject::Connection FImagesConnection, FDisabledImagesConnection;
};

// The drop-down arrow of buttons with a menu.
QPixmap DropDownArrow();

}  // namespace morv
