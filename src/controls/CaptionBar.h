#pragma once
// TmyCaptionBar: a row of clickable caption items, drawn as a menu (items
// separated by "|") or as register tabs (the focused item as a tab standing
// on a base line). The item under the mouse is hot; releasing a mouse button
// over an enabled item focuses it.

#include <QMargins>
#include <QPointer>
#include <memory>
#include <vector>

#include "controls/ImageList.h"
#include "controls/Panel.h"
#include "framework/Object.h"

namespace morv {

enum TmyCaptionBarDrawOption { coDrawNone, coDrawAsMenu, coDrawAsRegisterLight };

class TmyCaptionBar;

class TmyCaptionBarItem : public TObject {
 public:
  explicit TmyCaptionBarItem(TmyCaptionBar* ACaptionBar);

  TmyCaptionBar* CaptionBar() const { return FCaptionBar; }

  bool Visible() const { return FVisible; }
  // Hiding the item unfocuses it.
  void SetVisible(bool Value);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  bool Focused() const { return FFocused; }
  // True focuses the item; false unfocuses it when it is the focused one.
  void SetFocused(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Any object of the owner; not owned, reads null once it died.
  TObject* Obj() const { return FObj.get(); }
  void SetObj(TObject* Value) { FObj = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  QString sTag() const { return FsTag; }
  void SetsTag(const QString& Value) { FsTag = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool ImageVisible() const { return FImageVisible; }
  void SetImageVisible(bool Value);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& Value);

  // Rectangles worked out by the bar's layout (empty while hidden).
  QRect ItemRect() const { return FItemRect; }
  QRect TextRect() const { return FTextRect; }
  QRect ImageRect() const { return FImageRect; }

 private:
  friend class TmyCaptionBar;
  void LayoutChanged();

  TmyCaptionBar* FCaptionBar;
  bool FVisible = true;
  QString FCaption;
  bool FFocused = false;
  QRect FItemRect, FTextRect, FImageRect;
  TWeak<TObject> FObj;
  int FTag = 0;
  int FImageIndex = -1;
  bool FImageVisible = true;
  bool FEnabled = true;
  QColor FColor;
  QString FsTag;
};

class TmyCaptionBar : public TPanel, public IControlImages {
  Q_OBJECT
 public:
  explicit TmyCaptionBar(QWidget* parent = nullptr);
  ~TmyCaptionBar() override;

  // ----- items
  int Count() const { return int(FBarItems.size()); }
  TmyCaptionBarItem* Items(int Index) const;
  // Appends an item with that caption and tag and lays the bar out.
  TmyCaptionBarItem* AddBarItem(const QString& ACaption, int ATag = 0);
  // Removes and frees one item, or all.
  void DeleteItem(TmyCaptionBarItem* Item);
  void ClearItems();
  // The first item whose Tag (sTag) equals ATag; none when there is none.
  TmyCaptionBarItem* ItembyTag(int ATag) const;
  TmyCaptionBarItem* ItembyTag(const QString& ATag) const;
  // The first item whose rectangle holds P (enabled or not).
  TmyCaptionBarItem* ItemAt(const QPoint& P) const;

  TmyCaptionBarItem* FocusedItem() const { return FFocusedItem; }
  // A different item (or none) becomes the focused one; raises
  // OnFocusedChanged.
  void SetFocusedItem(TmyCaptionBarItem* Value);
  TmyCaptionBarItem* HotItem() const { return FHotItem; }

  // ----- look
  // -1: the width of the caption; 0: equal shares of the bar; else fixed.
  int CaptionWidth() const { return FCaptionWidth; }
  void SetCaptionWidth(int Value);
  Qt::Alignment CaptionAlignement() const { return FCaptionAlignement; }
  void SetCaptionAlignement(Qt::Alignment Value);
  QMargins CaptionMargins() const { return FCaptionMargins; }
  void SetCaptionMargins(const QMargins& Value);
  QMargins ImageMargins() const { return FImageMargins; }
  void SetImageMargins(const QMargins& Value);
  // Caption colour of the hot / focused item; clNone: the item's colour.
  QColor ColorHot() const { return FColorHot; }
  void SetColorHot(const QColor& Value);
  QColor ColorSel() const { return FColorSel; }
  void SetColorSel(const QColor& Value);
  // Gap before each item.
  int Indent() const { return FIndent; }
  void SetIndent(int Value);
  // Pen width of the register outline.
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  TmyCaptionBarDrawOption DrawOption() const { return FDrawOption; }
  // Stored; shows with the next paint.
  void SetDrawOption(TmyCaptionBarDrawOption Value) { FDrawOption = Value; }
  // Free space kept at the left and right ends.
  int LeftEdge() const { return FLeftEdge; }
  void SetLeftEdge(int Value);
  int RightEdge() const { return FRightEdge; }
  void SetRightEdge(int Value);

  TmyImageList* GetImageList() const override { return FImages.data(); }
  void SetImageList(TmyImageList* Value) override;

  // Works out the item rectangles anew and repaints.
  void LayoutChanged();

 signals:
  void OnFocusedChanged(TmyCaptionBar* Sender, TmyCaptionBarItem* AItem);

 protected:
  void Paint(QPainter& Canvas) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  bool HasImage(const TmyCaptionBarItem* Item) const;

  std::vector<std::unique_ptr<TmyCaptionBarItem>> FBarItems;
  int FCaptionWidth = -1;
  Qt::Alignment FCaptionAlignement = Qt::AlignLeft;
  QMargins FCaptionMargins{3, 3, 3, 3};
  QMargins FImageMargins{3, 3, 3, 3};
  QColor FColorHot;
  TmyCaptionBarItem* FFocusedItem = nullptr;
  TmyCaptionBarItem* FHotItem = nullptr;
  QPointer<TmyImageList> FImages;
  QMetaObject::Connection FImagesConnection;
  TmyCaptionBarDrawOption FDrawOption = coDrawNone;
  QColor FColorSel;
  int FIndent = 0;
  int FBorderWidth = 1;
  int FLeftEdge = 0;
  int FRightEdge = 0;
};

}  // namespace morv
