/*
 * Builds a form around one grid whose header and group separators are painted by hand, and
 * supplies stateless helpers that paint cell contents. The constructor runs FormCreate, which sets
 * up the grid and hooks three of its paint events. A header paint first names the elements to
 * draw, then goes to HeaderDrawBackground and HeaderDrawText; a cell paint goes to DrawGroupLine.
 * These work out the extent of a column group through GroupEnds at paint time, so moved or hidden
 * columns need no bookkeeping.
 */
#include "views/matrix/BaseTree.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Colors.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {
// FromBGR takes blue, green, red: 0xF5EDE8 is red E8, green ED, blue F5.
const QColor kHeaderBack = FromBGR(0xF5EDE8);
}

TffBaseTree::TffBaseTree(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffBaseTree"));
  resize(846, 492);
  FormCreate();
}

// The layout and the grid are children of the form, so Qt deletes them with it.
TffBaseTree::~TffBaseTree() = default;

void TffBaseTree::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Tree = new TmyVTree(this);
  Tree->setObjectName(QStringLiteral("Tree"));
  layout->addWidget(Tree);

  TmyVTreeHeader* header = Tree->Header();
  header->SetHeight(17);
  Tree->SetDefaultNodeHeight(17);
  Tree->ZEQ_EditOnKey = false;
  Tree->GridLineColor = FromBGR(0xF3F3F3);
  Tree->TreeLineColor = FromBGR(0x908782);
  QPalette pal = Tree->palette();
  // The active and inactive groups get equal colours, so a selected row looks the same when the
  // window loses the focus.
  pal.setColor(QPalette::Active, QPalette::Highlight, FromBGR(0xEAC291));
  pal.setColor(QPalette::Inactive, QPalette::Highlight, FromBGR(0xEAC291));
  pal.setColor(QPalette::Active, QPalette::HighlightedText, clBlack());
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, clBlack());
  pal.setColor(QPalette::Disabled, QPalette::Text, clGray());
  Tree->setPalette(pal);

  TmyVTreeColumn* c0 = header->Add();
  c0->SetText(QStringLiteral("Parameter"));
  c0->SetOptions({coAllowClick, coDraggable, coEnabled, coResizable, coShowDropMark, coVisible, coAllowFocus,
                  coEditable});
  header->SetAutoSizeIndex(0);

  header->SetOptions(header->Options() + hoOwnerDraw + hoShowImages + hoVisible);
  // The handlers call through this when the grid paints, so a derived form that overrides the
  // virtual paint methods is reached without hooking the events again.
  Tree->OnHeaderDrawQueryElements = [this](TmyVTreeHeader* S, THeaderPaintInfo& I, THeaderPaintElements& E) {
    TreeHeaderDrawQueryElements(S, I, E);
  };
  Tree->OnAdvancedHeaderDraw = [this](TmyVTreeHeader* S, THeaderPaintInfo& I, THeaderPaintElements E) {
    TreeruvoOnAdvancedHeaderDraw(S, I, E);
  };
  Tree->OnBeforeCellPaint = [this](TmyVTree* S, QPainter& P, PVirtualNode N, int C, TVTCellPaintMode M,
                                   const QRect& R, QRect& CR) { TreeBeforeCellPaint(S, P, N, C, M, R, CR); };
}

void TffBaseTree::TreeHeaderDrawQueryElements(TmyVTreeHeader*, THeaderPaintInfo&, THeaderPaintElements& Elements) {
  // This replaces the set passed in. The draw handler below tests for just these two elements, so
  // adding one here needs a branch there as well.
  Elements = {hpeBackground, hpeText};
}

void TffBaseTree::TreeruvoOnAdvancedHeaderDraw(TmyVTreeHeader*, THeaderPaintInfo& PaintInfo,
                                               THeaderPaintElements Elements) {
  // The background comes first because its fill would cover the caption.
  if (Elements.Contains(hpeBackground)) HeaderDrawBackground(PaintInfo);
  if (Elements.Contains(hpeText)) HeaderDrawText(PaintInfo);
}

// Both ends stay null for a missing or hidden column, so callers must test them. Example: shown
// columns with groups 1, 1, 2, 1, 0 give the first column the ends 0 and 1, the fourth is a group
// of its own, and the last has a left end but no right one.
void TffBaseTree::GroupEnds(const TmyVTreeColumn* C, TmyVTreeColumn*& ALeft, TmyVTreeColumn*& ARight) {
  ALeft = ARight = nullptr;
  if (!C || !C->Visible()) return;
  // the run of neighbouring visible columns (in the order shown) with C's group number: a number
  // used again further on, after other groups, starts a group of its own there
  const auto order = C->Owner()->ColumnsInPositionOrder();
  std::vector<TmyVTreeColumn*> shown;
  for (TmyVTreeColumn* c : order)
    if (c->Visible()) shown.push_back(c);
  // C passed the visibility test, so it is found as long as its owner lists it; the dereferences
  // below rely on that.
  const auto it = std::find(shown.begin(), shown.end(), C);
  auto l = it, r = it;
  while (l != shown.begin() && (*(l - 1))->Group == C->Group) --l;
  while (r + 1 != shown.end() && (*(r + 1))->Group == C->Group) ++r;
  ALeft = *l;
  ARight = *r;
  // ungrouped columns at the right end need no line after them
  if (C->Group == 0 && r + 1 == shown.end()) ARight = nullptr;
}

namespace {
// The band above a grouped column that holds its group's name (header
// coordinates); empty for a column without group.
QRect GroupBand(const TmyVTreeColumn* C, const QRect& R) {
  if (!C || C->Group <= 0 || C->GroupName.isEmpty()) return {};
  TmyVTreeColumn *l = nullptr, *r = nullptr;
  TffBaseTree::GroupEnds(C, l, r);
  if (!l || !r) return {};
  TmyVTreeHeader* h = C->Owner();
  const int left = h->sectionViewportPosition(l->Index());
  const int right = h->sectionViewportPosition(r->Index()) + h->sectionSize(r->Index());
  // The band takes the upper half, rounded down: in a header 17 px high starting at 0 it covers 0
  // to 7, which leaves 8 to 16 for the caption.
  return QRect(left, R.top(), right - left, R.height() / 2);
}
}  // namespace

void TffBaseTree::HeaderDrawBackground(THeaderPaintInfo& PaintInfo) {
  QPainter& p = *PaintInfo.TargetCanvas;
  const QRect r = PaintInfo.PaintRectangle;
  if (!PaintInfo.Column) {
    p.fillRect(r, Tree->palette().color(QPalette::Base));
    return;
  }
  p.fillRect(r, kHeaderBack);
  p.setPen(clGray());
  // A grouped column without a group name has no band, so its right edge runs the full height even
  // inside the group.
  const QRect band = GroupBand(PaintInfo.Column, r);
  TmyVTreeColumn *gl = nullptr, *gr = nullptr;
  GroupEnds(PaintInfo.Column, gl, gr);
  // inside a group the edge between two members starts below the band
  const int top = band.isValid() && gr != PaintInfo.Column ? band.bottom() + 1 : r.top();
  p.drawLine(r.right() - 1, top, r.right() - 1, r.bottom());
  p.drawLine(r.left(), r.bottom() - 1, r.right() - 1, r.bottom() - 1);
  if (band.isValid()) p.drawLine(r.left(), band.bottom(), r.right() - 1, band.bottom());
}

void TffBaseTree::HeaderDrawText(THeaderPaintInfo& PaintInfo) {
  TmyVTreeColumn* c = PaintInfo.Column;
  if (!c) return;
  QPainter& p = *PaintInfo.TargetCanvas;
  QRect r = PaintInfo.PaintRectangle;
  p.setFont(Tree->Header()->font());
  p.setPen(clBlack());
  const QRect band = GroupBand(c, r);
  if (band.isValid()) {
    if (!c->GroupName.isEmpty()) {
      p.save();
      // The name is centred over the whole group but clipped to this column. Each member paints
      // its own slice, and the slices join into one text as long as the members carry the same
      // name.
      p.setClipRect(r);
      p.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, c->GroupName);
      p.restore();
    }
    r.setTop(band.bottom() + 1);
  }
  const Qt::Alignment h = c->CaptionAlignment() & Qt::AlignHorizontal_Mask;
  if (h & Qt::AlignLeft || h == Qt::Alignment()) r.setLeft(r.left() + 2);
  // A line break in the caption also switches wrapping on, because TextSingleLine would turn it
  // into a space.
  const bool wrap = c->Options().Contains(coWrapCaption) || c->Text().contains(QLatin1Char('\n'));
  const int align = int(h ? h : Qt::AlignLeft) | Qt::AlignVCenter | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
  p.drawText(r, align, c->Text());
}

void TffBaseTree::TreeBeforeCellPaint(TmyVTree*, QPainter& TargetCanvas, PVirtualNode, int Column,
                                      TVTCellPaintMode, const QRect& CellRect, QRect&) {
  DrawGroupLine(TargetCanvas, Column, CellRect);
}

void TffBaseTree::DrawGroupLine(QPainter& TargetCanvas, int Column, const QRect& CellRect) const {
  if (Column < 0 || Column >= Tree->Header()->Count()) return;
  TmyVTreeColumn* c = Tree->Header()->Column(Column);
  TmyVTreeColumn *l = nullptr, *r = nullptr;
  GroupEnds(c, l, r);
  // A null right end differs from c too, so hidden columns and ungrouped ones at the right end get
  // no line.
  if (r != c) return;
  TargetCanvas.save();
  TargetCanvas.setPen(clBlack());
  TargetCanvas.drawLine(CellRect.right(), CellRect.top(), CellRect.right(), CellRect.bottom());
  TargetCanvas.restore();
}

// ------------------------------------------------------------ painters

void TMatrixTreePainter::DrawButton(QPainter& cvs, const QRect& R, const QWidget* AWidget) {
  // QRect::right() is the last pixel inside, hence the + 1: for x from 100 to 149 and a height of
  // 17 the square covers 133 to 149.
  const QRect sq(R.right() - R.height() + 1, R.top(), R.height(), R.height());
  QStyle* style = AWidget ? AWidget->style() : QApplication::style();
  QStyleOptionButton opt;
  opt.rect = sq;
  opt.state = QStyle::State_Enabled | QStyle::State_Raised;
  if (AWidget) opt.palette = AWidget->palette();
  style->drawControl(QStyle::CE_PushButtonBevel, &opt, &cvs, AWidget);
  cvs.save();
  cvs.setPen(opt.palette.color(QPalette::ButtonText));
  cvs.drawText(sq, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("..."));
  cvs.restore();
}

const QStringList& TStromImages::ValueNames() {
  // These are the keys StromLayout passes to GetData, and each position is also the picture's
  // index in Image, so both lists must keep the same order and length.
  static const QStringList names{"Start", "Anstieg", "Grund", "Impuls", "Dauer1",
                                 "Dauer2", "Freq",    "Abstieg", "End"};
  return names;
}

QIcon TStromImages::Image(int AIndex) {
  static const char* const files[Count] = {"Strom_Start", "Strom_UpSlope", "Strom_Base",
                                           "Strom_Pulse", "Strom_Time1",   "Strom_Time2",
                                           "Strom_Freq",  "Strom_DownSlope", "Strom_End"};
  if (AIndex < 0 || AIndex >= Count) return {};
  // Each picture is loaded at its first request and then kept for all callers.
  static QIcon icons[Count];
  if (icons[AIndex].isNull())
    icons[AIndex] = QIcon(QStringLiteral(":/morvane/data/strom/%1.svg").arg(QLatin1String(files[AIndex])));
  return icons[AIndex];
}

QList<TStromPart> TMorvTreePainter::StromLayout(const TBaseData* AStrom, const QRect& R, const QFontMetrics& AFM) {
  QList<TStromPart> parts;
  if (!AStrom) return parts;
  int x = R.left() + 2;
  const QStringList& names = TStromImages::ValueNames();
  for (int i = 0; i < names.size(); ++i) {
    auto* v = dynamic_cast<TValueData*>(AStrom->GetData(names[i]));
    // A value that is absent or of another type gives a null cast. Skipping happens before x
    // moves, so no gap is left.
    if (!v || !v->hasData() || !v->GUIStates().GetEnable()) continue;
    TStromPart part;
    part.ImageIndex = i;
    part.ImageRect = QRect(x, R.top() + 2, TStromImages::Size, TStromImages::Size);
    // Example with R.left() at 0 and a text 20 px wide: picture at 2 to 15, text at 17, next
    // picture at 17 + 20 + 5 = 42.
    x += 15;
    part.Text = v->Text(false, false);
    part.TextPos = QPoint(x, R.top() + 3);
    x += AFM.horizontalAdvance(part.Text) + 5;
    parts << part;
  }
  return parts;
}

void TMorvTreePainter::DrawStrom(const TBaseData* AStrom, QPainter& cvs, const QRect& R) {
  if (!AStrom) return;
  // The widths come from the painter's current font, so the caller must set it beforehand. Only
  // the left and top of R are used; parts may run past its right edge unless the caller clips.
  const QFontMetrics fm(cvs.font());
  for (const TStromPart& part : StromLayout(AStrom, R, fm)) {
    TStromImages::Image(part.ImageIndex).paint(&cvs, part.ImageRect);
    // The 2 px of slack keep the last glyph from being cut and stay within the 5 px gap before the
    // next picture.
    cvs.drawText(QRect(part.TextPos, QSize(fm.horizontalAdvance(part.Text) + 2, fm.height())),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, part.Text);
  }
}

}  // namespace morv
