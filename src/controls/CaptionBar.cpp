#include "controls/CaptionBar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/Colors.h"
#include "framework/Graphics.h"

namespace morv {

namespace {

// The caption as shown: "&" marks the next character, "&&" is one "&".
QString StripMnemonics(const QString& S) {
  QString out;
  out.reserve(S.size());
  for (qsizetype i = 0; i < S.size(); ++i) {
    if (S[i] == u'&' && i + 1 < S.size()) ++i;
    out += S[i];
  }
  return out;
}

}  // namespace

// ------------------------------------------------------- TmyCaptionBarItem

TmyCaptionBarItem::TmyCaptionBarItem(TmyCaptionBar* ACaptionBar)
    : FCaptionBar(ACaptionBar), FColor(FromBGR(0xC8C8C8)) {}

void TmyCaptionBarItem::LayoutChanged() {
  if (FCaptionBar) FCaptionBar->LayoutChanged();
}

void TmyCaptionBarItem::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (!Value) SetFocused(false);
  LayoutChanged();
}

void TmyCaptionBarItem::SetCaption(const QString& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  LayoutChanged();
}

void TmyCaptionBarItem::SetFocused(bool Value) {
  if (!FCaptionBar) return;
  if (Value)
    FCaptionBar->SetFocusedItem(this);
  else if (FCaptionBar->FocusedItem() == this)
    // another item's focus is not this item's to clear
    FCaptionBar->SetFocusedItem(nullptr);
}

void TmyCaptionBarItem::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  LayoutChanged();
}

void TmyCaptionBarItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  LayoutChanged();
}

void TmyCaptionBarItem::SetImageVisible(bool Value) {
  if (FImageVisible == Value) return;
  FImageVisible = Value;
  LayoutChanged();
}

void TmyCaptionBarItem::SetColor(const QColor& Value) {
  FColor = Value;
  LayoutChanged();
}

// ----------------------------------------------------------- TmyCaptionBar

TmyCaptionBar::TmyCaptionBar(QWidget* parent) : TPanel(parent), FColorHot(clRed()), FColorSel(clRed()) {
  setMouseTracking(true);
  SetBevelOuter(bvNone);
}

TmyCaptionBar::~TmyCaptionBar() {
  FFocusedItem = FHotItem = nullptr;
  for (auto& item : FBarItems) item->FCaptionBar = nullptr;
}

TmyCaptionBarItem* TmyCaptionBar::Items(int Index) const {
  return Index >= 0 && Index < Count() ? FBarItems[size_t(Index)].get() : nullptr;
}

TmyCaptionBarItem* TmyCaptionBar::AddBarItem(const QString& ACaption, int ATag) {
  auto item = std::make_unique<TmyCaptionBarItem>(this);
  item->FCaption = ACaption;
  item->FTag = ATag;
  FBarItems.push_back(std::move(item));
  LayoutChanged();
  return FBarItems.back().get();
}

void TmyCaptionBar::DeleteItem(TmyCaptionBarItem* Item) {
  auto it =
      std::find_if(FBarItems.begin(), FBarItems.end(), [Item](const auto& p) { return p.get() == Item; });
  if (it == FBarItems.end()) return;
  if (FHotItem == Item) FHotItem = nullptr;
  if (FFocusedItem == Item) SetFocusedItem(nullptr);
  FBarItems.erase(it);
  LayoutChanged();
}

void TmyCaptionBar::ClearItems() {
  FHotItem = nullptr;
  SetFocusedItem(nullptr);
  FBarItems.clear();
  LayoutChanged();
}

TmyCaptionBarItem* TmyCaptionBar::ItembyTag(int ATag) const {
  for (const auto& item : FBarItems)
    if (item->Tag() == ATag) return item.get();
  return nullptr;
}

TmyCaptionBarItem* TmyCaptionBar::ItembyTag(const QString& ATag) const {
  for (const auto& item : FBarItems)
    if (item->sTag() == ATag) return item.get();
  return nullptr;
}

TmyCaptionBarItem* TmyCaptionBar::ItemAt(const QPoint& P) const {
  for (const auto& item : FBarItems)
    if (item->FItemRect.contains(P)) return item.get();
  return nullptr;
}

void TmyCaptionBar::SetFocusedItem(TmyCaptionBarItem* Value) {
  if (FFocusedItem == Value) return;
  for (auto& item : FBarItems) item->FFocused = false;
  if (Value) Value->FFocused = true;
  FFocusedItem = Value;
  update();
  emit OnFocusedChanged(this, Value);
}

void TmyCaptionBar::SetCaptionWidth(int Value) {
  if (FCaptionWidth == Value) return;
  FCaptionWidth = Value;
  // the widths follow at once, not only at the next layout
  LayoutChanged();
}

void TmyCaptionBar::SetCaptionAlignement(Qt::Alignment Value) {
  Value &= Qt::AlignHorizontal_Mask;
  if (FCaptionAlignement == Value) return;
  FCaptionAlignement = Value;
  update();
}

void TmyCaptionBar::SetCaptionMargins(const QMargins& Value) {
  FCaptionMargins = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetImageMargins(const QMargins& Value) {
  FImageMargins = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetColorHot(const QColor& Value) {
  FColorHot = Value;
  update();
}

void TmyCaptionBar::SetColorSel(const QColor& Value) {
  FColorSel = Value;
  update();
}

void TmyCaptionBar::SetIndent(int Value) {
  FIndent = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetBorderWidth(int Value) {
  FBorderWidth = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetLeftEdge(int Value) {
  FLeftEdge = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetRightEdge(int Value) {
  FRightEdge = Value;
  LayoutChanged();
}

void TmyCaptionBar::SetImageList(TmyImageList* Value) {
  if (FImages == Value) return;
  disconnect(FImagesConnection);
  FImages = Value;
  if (Value) FImagesConnection = connect(Value, &TmyImageList::Changed, this, &TmyCaptionBar::LayoutChanged);
  LayoutChanged();
}

bool TmyCaptionBar::HasImage(const TmyCaptionBarItem* Item) const {
  return FImages && Item->ImageIndex() >= 0 && Item->ImageVisible();
}

void TmyCaptionBar::LayoutChanged() {
  const QFontMetrics fm(font());
  const int top = 0;
  const int bottom = height() - 1;  // exclusive
  int left = FLeftEdge;
  const int count = Count();
  for (auto& p : FBarItems) {
    TmyCaptionBarItem* item = p.get();
    if (!item->Visible()) {
      item->FItemRect = item->FTextRect = item->FImageRect = QRect();
      continue;
    }
    const int textWidth = fm.horizontalAdvance(StripMnemonics(item->Caption()));
    const int imageWidth = HasImage(item) ? FImages->Width() : 0;
    int w;
    if (FCaptionWidth == -1) {
      w = FCaptionMargins.left() + textWidth + FCaptionMargins.right();
      if (imageWidth > 0) w += FImageMargins.left() + imageWidth + FImageMargins.right();
    } else if (FCaptionWidth == 0) {
      w = count > 0 ? (width() - FLeftEdge - FRightEdge) / count : 0;
    } else {
      w = FCaptionWidth;
    }
    w = std::max(0, w);
    // the image stands after the caption margin in every mode
    const int imageLeft = left + FCaptionMargins.left() + (imageWidth > 0 ? FImageMargins.left() : 0);
    item->FImageRect = QRect(imageLeft + FIndent, top, imageWidth, bottom - top);
    item->FItemRect = QRect(left + FIndent, top, w, bottom - top);
    item->FTextRect = item->FItemRect;
    if (imageWidth > 0) {
      // the caption starts after the image instead of under it
      const int textLeft = item->FImageRect.x() + imageWidth + FImageMargins.right();
      item->FTextRect.setLeft(std::min(textLeft, item->FItemRect.x() + w));
    }
    left = left + FIndent + w;
  }
  update();
}

void TmyCaptionBar::Paint(QPainter& Canvas) {
  TPanel::Paint(Canvas);
  Canvas.setFont(font());
  const QColor fontColor = FontColor();
  const int flags = int(FCaptionAlignement) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  const TmyCaptionBarItem* lastVisible = nullptr;
  for (const auto& p : FBarItems)
    if (p->Visible()) lastVisible = p.get();

  for (const auto& p : FBarItems) {
    const TmyCaptionBarItem* item = p.get();
    if (!item->Visible()) continue;
    if (HasImage(item)) {
      const QPoint at =
          GetDrawPoint(item->FImageRect, QRect(QPoint(0, 0), FImages->Size()), dsHorzCenter | dsVertCenter);
      FImages->Draw(Canvas, at.x(), at.y(), item->ImageIndex(), isEnabled());
    }
    QColor c = fontColor;
    if (item == FFocusedItem)
      c = FColorSel.isValid() ? FColorSel : item->Color();
    else if (item == FHotItem)
      c = FColorHot.isValid() ? FColorHot : item->Color();
    // a light item colour (a tan norm tab) still reads as a caption
    if (c != fontColor) c = ReadableOn(c, Color());
    Canvas.setPen(c);
    Canvas.drawText(item->FTextRect, flags, item->Caption());

    if (FDrawOption == coDrawAsMenu && item != lastVisible) {
      Canvas.setPen(fontColor);
      Canvas.drawText(item->FItemRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                      QStringLiteral("|"));
    } else if (FDrawOption == coDrawAsRegisterLight && item == FFocusedItem) {
      const QRect r = item->FItemRect;
      const int L = r.x() + 1, T = r.y() + 1, R = r.x() + r.width() - 1, B = r.y() + r.height() - 1;
      QPen pen(item->Color());
      pen.setWidth(FBorderWidth);
      Canvas.setPen(pen);
      const QPoint pts[] = {{0, B}, {L, B}, {L, T}, {R, T}, {R, B}, {width(), B}};
      Canvas.drawPolyline(pts, 6);
    }
  }
}

void TmyCaptionBar::mouseMoveEvent(QMouseEvent* Event) {
  TPanel::mouseMoveEvent(Event);
  TmyCaptionBarItem* item = ItemAt(Event->position().toPoint());
  // over the empty part of the bar the last item stays hot
  if (item && item != FHotItem) {
    FHotItem = item;
    update();
  }
}

void TmyCaptionBar::mouseReleaseEvent(QMouseEvent* Event) {
  TPanel::mouseReleaseEvent(Event);
  TmyCaptionBarItem* item = ItemAt(Event->position().toPoint());
  if (item && item->Enabled()) SetFocusedItem(item);
}

void TmyCaptionBar::leaveEvent(QEvent* Event) {
  TPanel::leaveEvent(Event);
  if (FHotItem) {
    FHotItem = nullptr;
    update();
  }
}

void TmyCaptionBar::changeEvent(QEvent* Event) {
  TPanel::changeEvent(Event);
  if (Event->type() == QEvent::FontChange) LayoutChanged();
}

void TmyCaptionBar::resizeEvent(QResizeEvent* Event) {
  TPanel::resizeEvent(Event);
  LayoutChanged();
}

}  // namespace morv
