/*
 * Shows the WPS files as rows of a tree grid and keeps them sorted, filtered and painted while the
 * data changes. LoadMatrix sets up the columns, then LoadData fills, filters and sorts the rows.
 * Later changes come in as notices or row lists, and the nodes concerned are moved one by one
 * through SortPlace and PlaceInSort, without sorting the whole list again. The grid's own sort and
 * this placing share CompareRows and so agree on the order. Painting and mouse handling hang on
 * callbacks the constructor puts on the grid.
 */
#include "procedureui/wps/page/WPSTableTree.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "data/catalogue/Matrix.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/EventBus.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedureui/NormFlags.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "controls/Dpi.h"
#include "views/Look.h"
#include "views/editors/LinkOpen.h"

namespace morv {

namespace {

// Read by RowFiltered and watched for by ValueChanged, so both go by the same value name.
const QString kFiltered = QStringLiteral("Filtered");

QString RowText(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow ? ARow->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

// A width in pixels of AWidget's screen at 96 dpi.
int Unscaled(const QWidget* AWidget, int AWidth) {
  // Adding half the dpi rounds to the nearest pixel: 151 pixels at 144 dpi give (14496 + 72) / 144
  // = 101, where plain division would give 100. A dpi of 0 or less returns the width unchanged.
  const int dpi = ControlDPI(AWidget);
  return dpi > 0 ? (AWidth * 96 + dpi / 2) / dpi : AWidth;
}

// Folds the 26 plain letters only; an "ä" and an "Ä" stay different.
QChar FoldAZ(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

}  // namespace

TffWPSTableTree::TffWPSTableTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffWPSTableTree"));
  bDrawEditableCells = false;
  TMorvLook::InitTreeLook(Tree, TMorvTreeLookTypes{ltRowData, ltFullRow, ltAutoSort, ltWPS});
  // The handler already in place is kept and called for the other columns; without it their cells
  // would lose their text.
  const auto baseText = Tree->OnGetText;
  Tree->OnGetText = [this, baseText](TmyVTree* T, PVirtualNode N, int C, TVSTTextType K, QString& S) {
    if (C == FlagColumn()) {
      S.clear();  // the flag stands for the norm
      return;
    }
    if (baseText) baseText(T, N, C, K, S);
  };
  Tree->OnCompareNodes = [this](TmyVTree*, PVirtualNode N1, PVirtualNode N2, int C, int& Result) {
    // This must be the order that SortPlace and PlaceInSort search by, or a row added later would
    // land in the wrong place.
    Result = CompareRows(RowObject(N1), RowObject(N2), C);
  };
  // the PDF link: link colour, underlined while the mouse is on it
  Tree->OnPaintText = [this](TmyVTree*, QPainter& P, PVirtualNode N, int C, TVSTTextType) {
    // The test for a negative C is needed because GetPDFLinkColumn returns -1 when there is no
    // such column, and a C of -1 would then match it.
    if (C < 0 || C != GetPDFLinkColumn()) return;
    const TBaseData* row = RowObject(N);
    if (!row || RowText(row, QStringLiteral("PDFLink")).trimmed().isEmpty()) return;
    P.setPen(palette().color(QPalette::Link));
    if (row == FHotRow.get()) {
      QFont f = P.font();
      f.setUnderline(true);
      P.setFont(f);
    }
  };
  // Without tracking, Qt sends mouse moves only while a button is held, and links would not light
  // up under the pointer.
  Tree->viewport()->setMouseTracking(true);
  Tree->viewport()->installEventFilter(this);
  connect(Tree->Header(), &QHeaderView::sectionResized, this,
          [this](int ALogical, int, int ANewSize) { TreeColumnResize(ALogical, ANewSize); });
  Tree->OnDblClick = [this](QObject*) { TreeDblClick(); };
  const auto baseUp = Tree->OnMouseUp;
  const auto baseClick = Tree->OnClick;
  // OnClick carries no position, so OnMouseUp leaves it here for the click. The two handlers share
  // ownership of the point, which outlives the constructor; the scheme relies on the release being
  // reported before the click.
  auto lastUp = std::make_shared<QPoint>();
  Tree->OnMouseUp = [baseUp, lastUp](QObject* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    if (baseUp) baseUp(S, B, M, X, Y);
    *lastUp = QPoint(X, Y);
  };
  Tree->OnClick = [this, baseClick, lastUp](QObject* S) {
    if (baseClick) baseClick(S);
    TreePDFClick(*lastUp);
  };
}

TffWPSTableTree::~TffWPSTableTree() {
  Tree->OnCompareNodes = nullptr;
  Tree->OnPaintText = nullptr;
  Tree->viewport()->removeEventFilter(this);
  Tree->OnDblClick = nullptr;
  Tree->OnClick = nullptr;
  Tree->OnMouseUp = nullptr;
}

// Compares code by code after folding, and a text that begins another one sorts before it: "WPS 1"
// comes before "WPS 10". Digits are plain characters here, so "10" comes before "9".
int TffWPSTableTree::CompareTexts(const QString& A, const QString& B) {
  const int n = std::min(A.size(), B.size());
  for (int i = 0; i < n; ++i) {
    const QChar a = FoldAZ(A.at(i));
    const QChar b = FoldAZ(B.at(i));
    if (a != b) return a.unicode() < b.unicode() ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// Just the first character counts, and in upper case: "EN" gives 1, "en" gives -1. An empty text
// also gives -1, which TreeAfterCellPaint relies on before it reads the first character.
int TffWPSTableTree::FlagIndex(const QString& AType) {
  if (AType.isEmpty()) return -1;
  switch (AType.at(0).unicode()) {
    case u'A': return 0;
    case u'E': return 1;
    case u'W': return 2;
    default: return -1;
  }
}

void TffWPSTableTree::LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) {
  // the widths set while the columns are built are the entries' own
  FBuildingColumns = true;
  TffMatrixTreeRowData::LoadMatrix(AItem, AWorldNorm);
  // The remembered index belongs to the old columns.
  FPDFLinkLooked = false;
  TmyVTreeHeader* h = Tree->Header();
  for (int c = 0; c < h->Count(); ++c) {
    TmyVTreeColumn* col = h->Column(c);
    if (!col) continue;
    // Gives a column without a width a starting one, so that the entry below never takes over a
    // width of 0.
    if (col->Width() <= 0) col->SetWidth(c == 0 ? 44 : 120);
    TMatrixItem* item = GetMatrixItem(nullptr, c);
    if (!item) continue;
    // a width the user set wins over the catalogue's design width; without
    // one the entry takes the width shown, so that the options store it
    if (!item->SRef(QStringLiteral("ColWidth")).isEmpty())
      col->SetWidth(ScaleDPI(Tree, item->GetColWidth()));
    else
      item->SetColWidth(std::max(Unscaled(Tree, col->Width()), 20));
    // the state column shows its longest state whole, in either language
    if (item->GetDataName() == StateValueName) col->SetWholeTexts(StateTexts(item), 10);
  }
  // Reset only after the last SetWidth above: from here on TreeColumnResize takes a new width as
  // the user's and stores it.
  FBuildingColumns = false;
}

QStringList TffWPSTableTree::StateTexts(const TMatrixItem* AItem) const {
  QStringList texts;
  QString lookup = AItem->SRef(QStringLiteral("Lookup"));
  // "States-D" becomes "States". The size test keeps at least one character of the name, so a bare
  // "-D" is left alone.
  if (lookup.size() > 2 && lookup.at(lookup.size() - 2) == u'-') lookup.chop(2);  // its display mode ("-D")
  // With a look-up list this yields six texts, the damaged text and the states "0" and "1" in two
  // languages; without one, just the two damaged texts.
  for (const char* language : {"de", "en"}) {
    const QString lang = QString::fromLatin1(language);
    texts << Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_FileDamaged"), lang);
    if (!lookup.isEmpty())
      for (const char* code : {"0", "1"}) texts << Lingua().TextNLUV(lookup, QString::fromLatin1(code), lang);
  }
  return texts;
}

void TffWPSTableTree::LoadData() {
  FPDFLinkLooked = false;
  TffMatrixTreeRowData::LoadData();
  ApplyFiltered();
  // The default column must exist: with index 2 the header needs at least three columns. Loading
  // sets this sort again, whatever column was sorted by before.
  if (Tree->Header()->Count() > DefaultSortColumn) {
    Tree->Header()->SetSortColumn(DefaultSortColumn);
    Tree->SortTree(DefaultSortColumn, sdAscending);
  }
}

bool TffWPSTableTree::RowFiltered(const TBaseData* ARow) const {
  const TValueData* v = ARow ? ARow->ValueD(kFiltered) : nullptr;
  // A row without the value counts as not filtered and stays visible.
  return v && v->GetAsBoolean();
}

void TffWPSTableTree::ApplyFiltered() {
  Tree->BeginUpdate();
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    Tree->SetVisible(n, !RowFiltered(RowObject(n)));
  Tree->EndUpdate();
  PVirtualNode focused = Tree->FocusedNode();
  // Moved after the whole pass, when the visibility of the rows is settled. If no row is visible,
  // NearestVisible gives null and the focus is taken away.
  if (focused && !Tree->IsVisible(focused)) Tree->SetFocusedNode(NearestVisible(focused));
}

// Compares the stored texts and not the displayed ones, so a damaged row sorts by its stored state
// and not by the word shown. A missing row or column entry makes the two rows equal.
int TffWPSTableTree::CompareRows(const TBaseData* A, const TBaseData* B, int AColumn) const {
  TMatrixItem* item = GetMatrixItem(nullptr, AColumn);
  if (!A || !B || !item) return 0;
  const QString name = item->GetDataName();
  return CompareTexts(RowText(A, name), RowText(B, name));
}

// True with a null ABefore means "at the end"; false means there is no usable sort column and the
// caller has to choose the place.
bool TffWPSTableTree::SortPlace(const TBaseData* ARow, PVirtualNode ASkip, PVirtualNode& ABefore) const {
  ABefore = nullptr;
  TmyVTreeHeader* h = Tree->Header();
  const int sortColumn = h->SortColumn();
  if (sortColumn < 0 || sortColumn >= h->Count() || !GetMatrixItem(nullptr, sortColumn)) return false;
  const bool ascending = h->SortDirection() == sdAscending;
  const std::vector<PVirtualNode>& nodes = Tree->RootNode()->Children;
  // after the last row that sorts before or with it, as a stable sort puts it
  const auto after = [&](const TBaseData* ARow, PVirtualNode ANode) {
    // Equal rows do not count as "after", so a new row goes behind its equals: a second B put into
    // A, B, C lands before C. Descending order turns the test round.
    const int r = CompareRows(ARow, RowObject(ANode), sortColumn);
    return ascending ? r < 0 : r > 0;
  };
  if (!ASkip) {
    // The binary search needs the nodes to be in sort order already, which holds for a new row
    // that has no node yet.
    const auto at = std::upper_bound(nodes.begin(), nodes.end(), ARow, after);
    if (at != nodes.end()) ABefore = *at;
    return true;
  }
  // the others are in order, ASkip may stand anywhere among them
  for (PVirtualNode n : nodes)
    if (n != ASkip && after(ARow, n)) {
      ABefore = n;
      break;
    }
  return true;
}

void TffWPSTableTree::PlaceInSort(PVirtualNode ANode) {
  TmyVTreeHeader* h = Tree->Header();
  const int sortColumn = h->SortColumn();
  if (!ANode || sortColumn < 0 || sortColumn >= h->Count()) return;
  // in order with its neighbours: nothing to look for
  const TBaseData* row = RowObject(ANode);
  const int sign = h->SortDirection() == sdAscending ? 1 : -1;
  PVirtualNode prev = Tree->GetPreviousSibling(ANode);
  PVirtualNode next = Tree->GetNextSibling(ANode);
  // The sign turns the comparison round for descending order: in C, B, A the pair C and B compares
  // as 1, times -1 gives -1, and B stays where it is.
  if ((!prev || sign * CompareRows(RowObject(prev), row, sortColumn) <= 0) &&
      (!next || sign * CompareRows(row, RowObject(next), sortColumn) <= 0))
    return;
  PVirtualNode before = nullptr;
  // When the place found is in front of the next sibling, the node is already there. This also
  // covers the last node, where both are null.
  if (!SortPlace(row, ANode, before) || before == next) return;
  // Without a node to go before, the row goes behind the last one. That is another node, since a
  // row already at the end has returned above.
  if (before)
    Tree->MoveTo(ANode, before, amInsertBefore);
  else
    Tree->MoveTo(ANode, Tree->RootNode()->Children.back(), amInsertAfter);
}

void TffWPSTableTree::AddRows(const QList<TBaseData*>& ARows) {
  TmyVTreeHeader* h = Tree->Header();
  const int cols = h->Count();
  std::vector<PVirtualNode> added;
  added.reserve(std::size_t(ARows.size()));
  Tree->BeginUpdate();
  for (TBaseData* row : ARows) {
    // A row that already has a node is left out, so that it is not listed twice.
    if (!row || NodeOf(row)) continue;
    PVirtualNode n = nullptr;
    PVirtualNode before = nullptr;
    // The nodes inserted in earlier rounds are searched too, so the new rows also end up in order
    // among themselves.
    if (SortPlace(row, nullptr, before) && before) n = Tree->InsertNode(before, amInsertBefore, row);
    // Reached when the list has no usable sort or the place is at the end; both mean appending.
    if (!n) n = Tree->AddChild(nullptr, row);
    if (Tree->MiscOptions().Contains(toVariableNodeHeight)) Tree->InvalidateNode(n);
    LoadSubData(row, n);
    for (int c = 0; c < cols; ++c) CalcCellGUIState(n, c);
    Tree->SetVisible(n, !RowFiltered(row));
    added.push_back(n);
  }
  // a column hidden for want of a shown cell comes back with one
  for (int c = 0; c < cols; ++c) {
    TmyVTreeColumn* col = h->Column(c);
    // Only hidden columns are looked at, and one enabled and visible cell among the added rows is
    // enough to bring a column back.
    if (!col || col->Options().Contains(coVisible)) continue;
    for (PVirtualNode n : added)
      if (TBaseData* cell = GetCellData(n, c); cell && DataEnabled(cell) && DataVisible(cell)) {
        col->SetOptions(col->Options().Set(coVisible, true));
        break;
      }
  }
  Tree->EndUpdate();
  if (!added.empty()) UpdateTreeHeight();
}

void TffWPSTableTree::RemoveRows(const QList<TBaseData*>& ARows) {
  PVirtualNode focused = Tree->FocusedNode();
  std::vector<PVirtualNode> gone;
  for (const TBaseData* row : ARows)
    if (PVirtualNode n = NodeOf(row)) gone.push_back(n);
  if (gone.empty()) return;
  // the focus moves first, to the nearest visible row that stays
  if (focused && std::find(gone.begin(), gone.end(), focused) != gone.end()) {
    // Hiding all leaving nodes first keeps the search from picking one of them. With rows 1 to 5,
    // 2 to 4 leaving and the focus on 3, it passes 4 and 2 and settles on 5.
    for (PVirtualNode n : gone) Tree->SetVisible(n, false);
    Tree->SetFocusedNode(NearestVisible(focused));
  }
  Tree->BeginUpdate();
  for (PVirtualNode n : gone) Tree->DeleteNode(n);
  Tree->EndUpdate();
  UpdateTreeHeight();
}

// Steps outwards one row at a time, below first and then above, so at equal distance the row below
// wins. The result is null once both ends are reached without a visible row.
PVirtualNode TffWPSTableTree::NearestVisible(PVirtualNode ANode) const {
  if (!ANode) return nullptr;
  if (Tree->IsVisible(ANode)) return ANode;
  PVirtualNode before = ANode;
  PVirtualNode after = ANode;
  while (before || after) {
    if (after) {
      after = Tree->GetNextSibling(after);
      if (after && Tree->IsVisible(after)) return after;
    }
    if (before) {
      before = Tree->GetPreviousSibling(before);
      if (before && Tree->IsVisible(before)) return before;
    }
  }
  return nullptr;
}

void TffWPSTableTree::MainDataAdded(TBaseData* AData) {
  TffMatrixTreeRowData::MainDataAdded(AData);
  PVirtualNode n = NodeOf(AData);
  if (!n) return;
  Tree->SetVisible(n, !RowFiltered(AData));
  // Rows of other lists may have a node as well; only those of the shown list are sorted.
  if (AData->ParentList() != GetData()) return;
  PlaceInSort(n);
  // a command fills the row after it went into the list (the first save
  // writes its number): its place once the command is done
  QTimer::singleShot(0, this, [this, row = TWeak<TBaseData>(AData)] {
    if (PVirtualNode placed = row ? NodeOf(row.get()) : nullptr) PlaceInSort(placed);
  });
}

void TffWPSTableTree::MainDataFocused(TBaseData* AData) {
  // the notice comes up from every list below the rows as well
  if (!AData || (AData->ParentList() != GetData() && !NodeOf(AData))) return;
  TffMatrixTreeRowData::MainDataFocused(AData);
}

void TffWPSTableTree::ValueChanged(TValueData* AValue) {
  TffMatrixTreeRowData::ValueChanged(AValue);
  // A change of the filter value takes effect at once for its own row, without a pass over the
  // whole list.
  if (!AValue || AValue->GetDataName() != kFiltered) return;
  if (PVirtualNode n = NodeOf(AValue->ParentDataD())) Tree->SetVisible(n, !AValue->GetAsBoolean());
}

void TffWPSTableTree::RowsChanged(const QList<TBaseData*>& ARows) {
  for (TBaseData* row : ARows) {
    // Rows of another list and rows without a node are passed over.
    PVirtualNode n = row && row->ParentList() == GetData() ? NodeOf(row) : nullptr;
    if (!n) continue;
    PlaceInSort(n);
    Tree->SetVisible(n, !RowFiltered(row));
    Tree->InvalidateNode(n);
  }
  // Checked once after the loop, because a row handled late in it can still change which visible
  // row is nearest.
  PVirtualNode focused = Tree->FocusedNode();
  if (focused && !Tree->IsVisible(focused)) Tree->SetFocusedNode(NearestVisible(focused));
}

QString TffWPSTableTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  // Requests for a hint skip the replacement and get the text of the base class.
  if (!AHint && TWPSListLoader::isRowDamaged(RowObject(ANode)))
    if (TMatrixItem* item = GetMatrixItem(ANode, AColumn); item && item->GetDataName() == StateValueName)
      return procui::TextOr("New", "xlT_FileDamaged", "Damaged");
  return TffMatrixTreeRowData::GetCellText(ANode, AColumn, AValueOnly, AHint);
}

void TffWPSTableTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffMatrixTreeRowData::DoObserverUpdateObj(ANotice, AObj);
  // A changed filter can touch any row, so the whole list is gone through again.
  if (ANotice == u"&ObsFilterChanged") ApplyFiltered();
}

QColor TffWPSTableTree::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  if (ANode && ANode->Index % 2 == 1) return QColor(240, 255, 255);
  return TffMatrixTreeRowData::GetBackgroundColor(ANode, AColumn);
}

void TffWPSTableTree::TreeBeforeCellPaint(TmyVTree* Sender, QPainter& TargetCanvas, PVirtualNode Node, int Column,
                                          TVTCellPaintMode CellPaintMode, const QRect& CellRect,
                                          QRect& ContentRect) {
  // Filled before the base class paints, so that what it draws lies on top of the stripe. The
  // colour is the one GetBackgroundColor returns; change both together.
  if (CellPaintMode == cpmPaint && Node && Node->Index % 2 == 1) TargetCanvas.fillRect(CellRect, QColor(240, 255, 255));
  TffMatrixTreeRowData::TreeBeforeCellPaint(Sender, TargetCanvas, Node, Column, CellPaintMode, CellRect, ContentRect);
}

void TffWPSTableTree::TreeAfterCellPaint(QPainter& TargetCanvas, PVirtualNode Node, int Column, const QRect& CellRect) {
  TffMatrixTreeRowData::TreeAfterCellPaint(TargetCanvas, Node, Column, CellRect);
  if (Column != FlagColumn()) return;
  const QString type = RowText(RowObject(Node), NormValueName);
  if (FlagIndex(type) < 0) return;
  // The pixel ratio of the device painted on is passed along so that the flag suits its
  // resolution; without a device 1.0 is used.
  const QPixmap flag = NormFlag(type.at(0), TargetCanvas.device() ? TargetCanvas.device()->devicePixelRatioF() : 1.0);
  // Centres a flag 16 high: a cell 24 high leaves (24 - 16) / 2 = 4 above it.
  const QPoint at(CellRect.left() + 4, CellRect.top() + (CellRect.height() - 16) / 2);
  TargetCanvas.drawPixmap(at, flag);
}

std::vector<TBaseData*> TffWPSTableTree::ListData() const {
  std::vector<TBaseData*> rows;
  for (PVirtualNode n = Tree->GetFirstVisible(); n; n = Tree->GetNextVisible(n))
    if (TBaseData* row = RowObject(n)) rows.push_back(row);
  return rows;
}

TBaseData* TffWPSTableTree::FocusedRow() const { return RowObject(Tree->FocusedNode()); }

// The column entries are looked up through the first node, so an empty list gives 0 even when
// there is a norm column.
int TffWPSTableTree::FlagColumn() const {
  // the column of the norm, else the first
  if (PVirtualNode first = Tree->GetFirst())
    for (int c = 0; c < Tree->Header()->Count(); ++c)
      if (TMatrixItem* item = GetMatrixItem(first, c); item && item->GetDataName() == NormValueName) return c;
  return 0;
}

int TffWPSTableTree::GetPDFLinkColumn() {
  PVirtualNode first = Tree->GetFirst();
  // Without a row the search is put off and not recorded as done, so it runs again once there is
  // one. After that the index is kept until LoadMatrix or LoadData resets the mark.
  if (!FPDFLinkLooked && first) {
    FPDFLinkColumn = -1;
    for (int c = 0; c < Tree->Header()->Count(); ++c)
      if (TMatrixItem* item = GetMatrixItem(first, c); item && item->GetDataName() == u"PDFLink") {
        FPDFLinkColumn = c;
        break;
      }
    FPDFLinkLooked = true;
  }
  return FPDFLinkColumn;
}

bool TffWPSTableTree::OpenPDFLink(const QString& ALink, QWidget*) {
  if (ALink.trimmed().isEmpty()) return false;
  QString error;
  const bool opened = OpenLinkAddressConfirmed(ALink, &error);
  // A link that did not open and left no error text is passed over without a message; the caller
  // still gets false.
  if (!opened && !error.isEmpty()) MorvMsgDlg(error, mtError, {mbOK});
  return opened;
}

void TffWPSTableTree::TreePDFClick(QPoint APos) {
  const int col = GetPDFLinkColumn();
  // The column is tested for -1 first, so a list without a link column ends here before the mouse
  // position is looked at.
  if (col < 0 || Tree->GetColumnAt(APos.x()) != col) return;
  const TBaseData* row = RowObject(Tree->GetNodeAt(APos.x(), APos.y()));
  if (row) OpenPDFLink(RowText(row, QStringLiteral("PDFLink")), this);
}

bool TffWPSTableTree::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == Tree->viewport()) {
    if (AEvent->type() == QEvent::MouseMove)
      TreeMouseMove(static_cast<QMouseEvent*>(AEvent)->position().toPoint());
    else if (AEvent->type() == QEvent::Leave)
      TreeMouseMove(QPoint(-1, -1));
  }
  return TffMatrixTreeRowData::eventFilter(AWatched, AEvent);
}

void TffWPSTableTree::TreeMouseMove(QPoint APos) {
  const int col = GetPDFLinkColumn();
  TBaseData* row = nullptr;
  if (col >= 0 && APos.x() >= 0 && Tree->GetColumnAt(APos.x()) == col) {
    row = RowObject(Tree->GetNodeAt(APos.x(), APos.y()));
    // A cell without a link does not become hot, so it gets neither the hand pointer nor the
    // underline.
    if (row && RowText(row, QStringLiteral("PDFLink")).trimmed().isEmpty()) row = nullptr;
  }
  // Mouse moves come in quick succession; cursor and repaint are touched only when another row
  // becomes hot or none is left.
  if (row == FHotRow.get()) return;
  FHotRow = row;
  if (row)
    Tree->viewport()->setCursor(Qt::PointingHandCursor);
  else
    Tree->viewport()->unsetCursor();
  Tree->viewport()->update();  // the old and the new hot row
}

void TffWPSTableTree::TreeColumnResize(int AColumn, int AWidth) {
  // Widths set while the columns are built and those of the auto-sized column are not the user's
  // choice and must not reach the entry.
  if (FBuildingColumns || AWidth <= 0 || AColumn == Tree->Header()->AutoSizeIndex()) return;
  TMatrixItem* item = GetMatrixItem(nullptr, AColumn);
  if (!item) return;
  // Stored at 96 dpi, so that LoadMatrix can scale it to the screen in use, and never below 20: 15
  // pixels at 144 dpi come to 10 and are stored as 20.
  const int width96 = std::max(Unscaled(Tree, AWidth), 20);
  if (width96 != item->GetColWidth()) item->SetColWidth(width96);
}

void TffWPSTableTree::TreeDblClick() {
  // The tree does not open the row itself; it sends the event that TffWPSMain answers with
  // OpenWPS. Without a focused row or an event bus nothing happens.
  if (TBaseData* row = FocusedRow())
    if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_OPEN_WPS, row);
}

}  // namespace morv
