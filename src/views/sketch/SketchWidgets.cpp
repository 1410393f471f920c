// The internal widgets of the sketch chooser (SketchDlg_p.h).
#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "controls/Colors.h"
#include "views/sketch/SketchDlg_p.h"

namespace morv::sketchdlg {

// ------------------------------------------------------------ TFitImage

TFitImage::TFitImage(QWidget* AParent, bool AEnlarge) : QWidget(AParent), FEnlarge(AEnlarge) {}

// Only the pointer is kept, so the picture must outlive its use here. Call this again when the
// picture behind the same pointer changes, or the cached drawing stays.
void TFitImage::SetPicture(const TSketchPicture* APicture) {
  FPicture = APicture;
  FCache = QImage();
  update();
}

// The cache was rendered for the old size; the next paint renders it anew.
void TFitImage::resizeEvent(QResizeEvent*) { FCache = QImage(); }

void TFitImage::paintEvent(QPaintEvent*) {
  if (!FPicture || FPicture->IsEmpty()) return;
  const qreal dpr = devicePixelRatioF();
  // Rendering happens in device pixels to stay sharp: a 200 x 200 widget at ratio 1.5 asks for 300
  // x 300, and the ratio set on the image brings it back to 200 x 200 when drawn.
  const QSize box = (QSizeF(size()) * dpr).toSize();
  if (FCache.isNull()) {
    FCache = FPicture->Render(box, FEnlarge);
    FCache.setDevicePixelRatio(dpr);
  }
  const QSizeF shown = QSizeF(FCache.size()) / dpr;
  QPainter p(this);
  p.drawImage(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), FCache);
}

// ------------------------------------------------------------ TPreviewPanel

TPreviewPanel::TPreviewPanel(QWidget* AParent) : QFrame(AParent) {
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setContentsMargins(1, 1, 1, 1);
  setAutoFillBackground(false);
}

void TPreviewPanel::paintEvent(QPaintEvent* AEvent) {
  QFrame::paintEvent(AEvent);
  QPainter p(this);
  p.setPen(hasFocus() ? palette().color(QPalette::Highlight) : FromBGR(0xEEEEEE));
  // A one-pixel pen draws one pixel beyond the rectangle's width and height, so without the
  // adjustment the right and bottom lines would fall outside the panel.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Focus is what reports a choice: a click on the image and the Tab key both end here and run
// OnEnter. Qt also sends this event when the window becomes active again, so OnEnter can run
// repeatedly for the same panel.
void TPreviewPanel::focusInEvent(QFocusEvent* AEvent) {
  QFrame::focusInEvent(AEvent);
  update();
  if (OnEnter) OnEnter();
}

void TPreviewPanel::focusOutEvent(QFocusEvent* AEvent) {
  QFrame::focusOutEvent(AEvent);
  update();
}

// ------------------------------------------------------------ TPicHintWindow

TPicHintWindow::TPicHintWindow(QWidget* AParent) : QWidget(AParent, Qt::ToolTip | Qt::FramelessWindowHint) {
  setFixedSize(400, 400);
  // Showing the hint without activating it leaves the focus, and so the highlighted frame, where
  // it was.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The picture is not copied and is read again at each paint, so it must live as long as the hint
// shows it.
void TPicHintWindow::ShowPicture(const TSketchPicture* APicture, const QPoint& AGlobalPos) {
  FPicture = APicture;
  if (!APicture || APicture->IsEmpty()) {
    hide();
    return;
  }
  // beside the mouse, kept on its screen
  QPoint pos = AGlobalPos + QPoint(16, 16);
  if (const QScreen* screen = QGuiApplication::screenAt(AGlobalPos)) {
    const QRect area = screen->availableGeometry();
    // With the mouse at x = 1800 on a screen 1920 wide, 1816 + 400 passes the edge and the hint
    // moves to the mouse's left, at 1384.
    if (pos.x() + width() > area.right()) pos.setX(AGlobalPos.x() - width() - 16);
    if (pos.y() + height() > area.bottom()) pos.setY(area.bottom() - height());
    // The left and top limits come last, so they win on a screen smaller than the hint.
    pos.setX(std::max(pos.x(), area.left()));
    pos.setY(std::max(pos.y(), area.top()));
  }
  move(pos);
  show();
  // A hint that is already visible gets no repaint from show, so the new picture needs this.
  update();
}

void TPicHintWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!FPicture || FPicture->IsEmpty()) return;
  // The one-pixel border is left out of the area, 398 x 398, and the result is moved back inside
  // it.
  const QRect target =
      HintPictureRect(rect().adjusted(1, 1, -1, -1).size(), FPicture->Size()).translated(1, 1);
  const qreal dpr = devicePixelRatioF();
  QImage image = FPicture->Render((QSizeF(target.size()) * dpr).toSize());
  image.setDevicePixelRatio(dpr);
  p.drawImage(target.topLeft(), image);
}

// ------------------------------------------------------------ TPreviewImage

TPreviewImage::TPreviewImage(QWidget* AParent, TPicHintWindow* AHint) : TFitImage(AParent), FHint(AHint) {
  setCursor(Qt::PointingHandCursor);
}

void TPreviewImage::mousePressEvent(QMouseEvent* AEvent) {
  // The panel must be the direct parent, since its focus event carries the click on to OnEnter.
  if (QWidget* panel = parentWidget()) panel->setFocus(Qt::MouseFocusReason);
  AEvent->accept();
}

void TPreviewImage::enterEvent(QEnterEvent* AEvent) {
  TFitImage::enterEvent(AEvent);
  if (FHint) FHint->ShowPicture(Picture(), AEvent->globalPosition().toPoint());
}

void TPreviewImage::leaveEvent(QEvent* AEvent) {
  TFitImage::leaveEvent(AEvent);
  if (FHint) FHint->hide();
}

// ------------------------------------------------------------ TFlowLayout

TFlowLayout::TFlowLayout(QWidget* AParent, int ASpacing) : QLayout(AParent), FSpacing(ASpacing) {
  setContentsMargins(4, 4, 4, 4);
}

// The layout owns its items but not the widgets in them, which stay with their parent.
TFlowLayout::~TFlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void TFlowLayout::addItem(QLayoutItem* AItem) { FItems.append(AItem); }

// An index out of range gives null, which is how Qt's layout code finds the end of the items.
QLayoutItem* TFlowLayout::itemAt(int AIndex) const { return FItems.value(AIndex); }

QLayoutItem* TFlowLayout::takeAt(int AIndex) {
  return AIndex >= 0 && AIndex < FItems.size() ? FItems.takeAt(AIndex) : nullptr;
}

// The widest and the tallest item count, not their sum, because rows wrap; the real height comes
// from heightForWidth.
QSize TFlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : FItems) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void TFlowLayout::setGeometry(const QRect& ARect) {
  QLayout::setGeometry(ARect);
  DoLayout(ARect, false);
}

// Places the items, or with ATestOnly just measures, and returns the height used with margins. At
// width 300, margins 4 and spacing 4, items of 100 x 100 start at x = 4 and 108; a third would end
// at 312, past 296, and wraps to y = 108, giving a height of 212.
int TFlowLayout::DoLayout(const QRect& ARect, bool ATestOnly) const {
  const QMargins m = contentsMargins();
  const QRect area = ARect.marginsRemoved(m);
  int x = area.x();
  int y = area.y();
  int lineHeight = 0;
  for (QLayoutItem* item : FItems) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    int next = x + hint.width() + FSpacing;
    // A line height above zero means the row already holds something, so an item wider than the
    // area stays on its own row instead of leaving an empty one above. The 1 is added because
    // QRect::right is the last pixel inside.
    if (next - FSpacing > area.right() + 1 && lineHeight > 0) {
      x = area.x();
      y += lineHeight + FSpacing;
      next = x + hint.width() + FSpacing;
      lineHeight = 0;
    }
    if (!ATestOnly) item->setGeometry(QRect(QPoint(x, y), hint));
    x = next;
    lineHeight = std::max(lineHeight, hint.height());
  }
  return y + lineHeight - ARect.y() + m.bottom();
}

// ------------------------------------------------------------ TPicData

TPicData::~TPicData() {
  // The pointer is null when the parent has already destroyed the panel, and the delete then does
  // nothing.
  delete Pnl.data();  // the image goes with its panel
}

}  // namespace morv::sketchdlg
