#include "procedureui/wps/editor/WPSLageTree.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/texts/Texte.h"
#include "procedures/WPSPasses.h"
#include "procedureui/PassProcessFit.h"
#include "procedureui/wps/editor/WPSLageTree_p.h"
#include "views/AppData.h"

namespace morv {

namespace {
const QString kName = QStringLiteral("Name");
const QString kProcedure = QStringLiteral("Procedure");
const QString kRefilter = QStringLiteral("Refilter");
constexpr int kParamWidth = 200;
constexpr int kPassWidth = 250;

std::unique_ptr<TWPSLageCaptions>& CaptionsHolder() {
  static std::unique_ptr<TWPSLageCaptions> holder;
  return holder;
}
}  // namespace

// ------------------------------------------------------------ the describer

void TWPSLageCaptions::Init() {
  Add(kProcedure, std::make_unique<TMorvField>(kProcedure, 100, QString(), QStringLiteral("Verfahren")));
  Add(kName, std::make_unique<TMorvField>(kName, 100, QString(), QStringLiteral("Lage")));
}

TWPSLageCaptions* WPSLageCaptions() { return CaptionsHolder().get(); }

void CreateWPSLageCaptions() {
  if (CaptionsHolder()) return;
  auto captions = std::make_unique<TWPSLageCaptions>();
  captions->Init();
  CaptionsHolder() = std::move(captions);
}

void FreeWPSLageCaptions() { CaptionsHolder().reset(); }

// ------------------------------------------------------------ the tree

TWPSLageTree::TWPSLageTree(QWidget* AParent) : TffColDataTree(AParent) {
  setObjectName(QStringLiteral("WPSLageTree"));
  Tree->SetDefaultNodeHeight(23);
  // the parameter column is 200 px wide, wider when a caption needs more
  CaptionMinWidth = kParamWidth;
  Tree->EditDelay = 200;
  Tree->ZEQ_EditOnKey = true;
  Tree->GridLineColor = QColor(0xC0, 0xC0, 0xC0);
  Tree->setToolTipDuration(-1);
  TVTHeaderOptions ho = Tree->Header()->Options();
  ho.Set(hoColumnResize, true);
  ho.Set(hoDrag, true);
  ho.Set(hoShowSortGlyphs, true);
  ho.Set(hoShowHint, true);
  Tree->Header()->SetOptions(ho);
  Tree->Header()->setFirstSectionMovable(false);
  Tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  connect(Tree->Header(), &QHeaderView::sectionMoved, this,
          [this](int Logical, int OldVisual, int) { TreeHeaderDragged(Logical, OldVisual); });
  // a drag starts with a press on the header: a running edit ends there
  Tree->Header()->viewport()->installEventFilter(this);
  FFrozen = new TFrozenColumn(this, Tree);
  connect(Tree->horizontalScrollBar(), &QScrollBar::valueChanged, FFrozen, &TFrozenColumn::Follow);
  connect(Tree->verticalScrollBar(), &QScrollBar::valueChanged, FFrozen, &TFrozenColumn::Follow);
  Tree->viewport()->installEventFilter(FFrozen);
  connect(Tree->Header(), &QHeaderView::sectionResized, FFrozen, &TFrozenColumn::Follow);
}

TWPSLageTree::~TWPSLageTree() {
  Tree->Header()->viewport()->removeEventFilter(this);
  disconnect(Tree->Header(), nullptr, this, nullptr);
  // the frozen column reads this tree: it goes first, before the grid's own
  // teardown hides and resizes what it follows
  Tree->viewport()->removeEventFilter(FFrozen);
  delete FFrozen->HeaderCell();
  delete FFrozen;
  FFrozen = nullptr;
  // the passes must not ask a tree that has gone
  if (TLageList* list = GetLagen())
    for (int i = 0; i < list->GetCount(); ++i)
      if (TLageElement* pass = list->GetItems(i)) {
        pass->SetOnRequireStrongData(nullptr);
        pass->SetOnFieldsRemoved(nullptr);
      }
}

TLageList* TWPSLageTree::GetLagen() const { return dynamic_cast<TLageList*>(GetData()); }

bool TWPSLageTree::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == Tree->Header()->viewport() && AEvent->type() == QEvent::MouseButtonPress && Tree->IsEditing())
    Tree->EndEditNode();
  return TffColDataTree::eventFilter(AWatched, AEvent);
}

void TWPSLageTree::LoadData() {
  TffColDataTree::LoadData();
  if (TmyVTreeColumn* c0 = Tree->Header()->Column(0)) {
    FitCaptionColumn();
    TVTColumnOptions o = c0->Options();
    o.Set(coDraggable, false);
    o.Set(coFixed, true);
    c0->SetOptions(o);
  }
  for (int i = 1; i < Tree->Header()->Count(); ++i)
    if (TBaseData* pass = GetColData(i)) RestoreWidth(pass, Tree->Header()->Column(i));
  FFrozen->Follow();
}

void TWPSLageTree::NewColumnData(TBaseData* AData, TmyVTreeColumn* AColumn) {
  TffColDataTree::NewColumnData(AData, AColumn);
  AColumn->SetWidth(kPassWidth);
  if (auto* pass = dynamic_cast<TLageElement*>(AData)) {
    QPointer<TWPSLageTree> self(this);
    pass->SetOnRequireStrongData([self] { return self && self->DoRequireStrongData(); });
    TWeak<TBaseData> data(pass);
    pass->SetOnFieldsRemoved([self, data](const QStringList& APaths) {
      if (self && data) self->FieldsRemoved(data.get(), APaths);
    });
  }
}

bool TWPSLageTree::DoRequireStrongData() const { return AppData().Options.StrongData; }

QString TWPSLageTree::RowCaption(const QString& APath) const {
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n))
    if (GetDataName(n) == APath) {
      const QString caption = GetMatrixCaption(n, false).trimmed();
      return caption.isEmpty() ? APath : caption;
    }
  return APath;
}

void TWPSLageTree::FieldsRemoved(TBaseData* APass, const QStringList& APaths) {
  QStringList captions;
  for (const QString& path : APaths) captions << RowCaption(path);
  const TValueData* proc = APass ? APass->ValueD(kProcedure) : nullptr;
  const QString process = proc ? proc->GetS() : QString();
  QStringList said;
  if (!captions.isEmpty()) {
    QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("wpsPassFieldsRemoved"));
    if (text.isEmpty()) text = QStringLiteral("Process %s does not use: %s. These entries were removed from the pass.");
    said << ReplacePlaceholders(text, {process, captions.join(QStringLiteral(", "))});
  }
  // what stays but the new process's pickers do not offer
  const std::vector<TPassMisfit> misfits = TPassProcessFit::Misfits(APass, process);
  if (!misfits.empty()) {
    const QString named = TPassProcessFit::Lines(misfits, [this, APass](const QString& APath) {
      QString caption = RowCaption(APath);
      if (const TBaseData* data = APass->DatabyName(APath.section(u'/', 0, 0)); data && APath.indexOf(u'/') < 0) {
        // the gas or filler by what it is, the current type by its text
        const TBaseData* shown = data->isValue() ? data : data->DatabyName(QStringLiteral("Descr"));
        const QString text = shown ? GetCellText(shown, true, false, false).trimmed() : QString();
        if (!text.isEmpty()) caption += QStringLiteral(": ") + text;
      }
      return caption;
    });
    QString text = Lingua().Text(QStringLiteral("New"), QStringLiteral("wpsPassNotOffered"));
    if (text.isEmpty())
      text = QStringLiteral("For process %s the pickers offer none of these: %s. They stay in the pass, marked: keep or "
                            "replace them.");
    said << ReplacePlaceholders(text, {process, named});
    if (TmyVTreeColumn* c = GetColumn(APass)) RepaintColumn(c->Index());
  }
  if (!said.isEmpty()) MorvMsgDlg(said.join(QStringLiteral("\n\n")), mtInformation, {mbOK});
}

QString TWPSLageTree::MisfitProcess(PVirtualNode ANode, int AColumn) const {
  if (AColumn <= 0 || !ANode) return {};
  const QString path = GetDataName(ANode);
  const QString top = path.section(u'/', 0, 0);
  static const QStringList judged = {QStringLiteral("SGas"), QStringLiteral("FGas"), QStringLiteral("PGas"),
                                     QStringLiteral("TGas"), QStringLiteral("SZW"),  QStringLiteral("StromArt")};
  if (!judged.contains(top)) return {};
  const TBaseData* pass = GetColData(AColumn);
  const TValueData* proc = pass ? pass->ValueD(kProcedure) : nullptr;
  if (!proc) return {};
  const QString process = proc->GetS().trimmed();
  const std::vector<TPassMisfit> misfits = TPassProcessFit::Misfits(pass, process);
  return TPassProcessFit::MisfitAt(misfits, path) ? process : QString();
}

QColor TWPSLageTree::GetBackgroundColor(PVirtualNode ANode, int AColumn) const {
  if (!MisfitProcess(ANode, AColumn).isEmpty()) return TPassProcessFit::MarkColor();
  return TffColDataTree::GetBackgroundColor(ANode, AColumn);
}

QString TWPSLageTree::GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const {
  QString text = TffColDataTree::GetCellText(ANode, AColumn, AValueOnly, AHint);
  if (!AHint) return text;
  const QString process = MisfitProcess(ANode, AColumn);
  if (process.isEmpty()) return text;
  QString note = Lingua().Text(QStringLiteral("New"), QStringLiteral("wpsPassNotOfferedHint"));
  if (note.isEmpty()) note = QStringLiteral("Not offered for process %s");
  note = ReplacePlaceholders(note, {process});
  return text.isEmpty() ? note : text + u'\n' + note;
}

void TWPSLageTree::UpdateColumnText(TBaseData* AData) {
  TffColDataTree::UpdateColumnText(AData);
  auto* pass = dynamic_cast<TLageElement*>(AData);
  TmyVTreeColumn* c = pass ? GetColumn(pass) : nullptr;
  if (!c) return;
  const TBaseData* name = pass->GetData(kName);
  const TBaseData* proc = pass->GetData(kProcedure);
  const QString nameText = name ? TMorvTexte::TreeText(name, false, true, QStringLiteral("Self")) : QString();
  const QString procText = proc ? dynamic_cast<const TValueData*>(proc)->GetS() : QString();
  c->SetText(nameText + QStringLiteral(" (") + procText + QLatin1Char(')'));
}

void TWPSLageTree::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  if (ANotice == QLatin1String("&ObsRefilter")) {
    TffBaseTree::DoObserverUpdateObj(ANotice, AObj);
    CalcGUIState();
    UpdateMatrixFilter();
    Tree->viewport()->update();
    return;
  }
  TffColDataTree::DoObserverUpdateObj(ANotice, AObj);
}

void TWPSLageTree::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffColDataTree::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value) return;
  const QString& name = value->GetXMLName();
  if (name != kName && name != kProcedure) return;
  if (auto* pass = TMorvDataUtils::GetParent<TLageElement>(value)) UpdateColumnText(pass);
}

void TWPSLageTree::ValueChanged(TValueData* AValue) {
  // not the matrix tree's reaction: that one repaints the whole row, or
  // recomputes every column
  TffBaseTree::ValueChanged(AValue);
  auto* pass = AValue ? TMorvDataUtils::GetParent<TLageElement>(AValue) : nullptr;
  TmyVTreeColumn* c = pass ? GetColumn(pass) : nullptr;
  if (!c) {
    TffColDataTree::ValueChanged(AValue);
    return;
  }
  TMatrixItem* item = GetWorkMaItem(AValue);
  if (item && item->I(kRefilter) == 1) {
    CalcGUIStateColumn(c->Index());
    UpdateMatrixFilter();
  }
  RepaintColumn(c->Index());
}

void TWPSLageTree::RepaintColumn(int AColumn) {
  TmyVTreeHeader* h = Tree->Header();
  const QRect r(h->sectionViewportPosition(AColumn), 0, h->sectionSize(AColumn), Tree->viewport()->height());
  ColumnRepaints.push_back(r);
  Tree->viewport()->update(r);
}

// The cell states of one column, as the matrix tree works them out for all
// (a disabled parent disables its children).
void TWPSLageTree::CalcGUIStateColumn(int AColumn) {
  ColumnCalcs.push_back(AColumn);
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) CalcCellGUIState(n, AColumn);
}

// ------------------------------------------------------------ moving passes

void TWPSLageTree::TreeHeaderDragged(int AColumn, int AOldPosition) {
  if (FSyncing) return;
  // the edit goes to the pass it was typed for, before any column changes
  if (Tree->IsEditing()) Tree->EndEditNode();
  TLageList* list = GetLagen();
  const int newPosition = Tree->Header()->visualIndex(AColumn);
  const int count = list ? list->GetCount() : 0;
  if (list && !ReadOnly() && AColumn > 0 && AOldPosition >= 1 && newPosition >= 1 && newPosition != AOldPosition &&
      AOldPosition - 1 < count && newPosition - 1 < count)
    list->Move(AOldPosition - 1, newPosition - 1);
  SyncColumnsToList();
}

void TWPSLageTree::RememberWidths() {
  std::erase_if(FWidths, [](const auto& e) { return !e.first; });
  for (int i = 1; i < Tree->Header()->Count(); ++i) {
    TBaseData* pass = GetColData(i);
    if (!pass) continue;
    const int w = Tree->Header()->Column(i)->Width();
    auto it = std::find_if(FWidths.begin(), FWidths.end(), [pass](const auto& e) { return e.first.get() == pass; });
    if (it != FWidths.end())
      it->second = w;
    else
      FWidths.emplace_back(TWeak<TBaseData>(pass), w);
  }
}

void TWPSLageTree::RestoreWidth(TBaseData* AData, TmyVTreeColumn* AColumn) {
  for (const auto& [pass, width] : FWidths)
    if (pass && pass.get() == AData) {
      AColumn->SetWidth(width);
      return;
    }
}

void TWPSLageTree::SyncColumnsToList() {
  TLageList* list = GetLagen();
  if (!list) return;
  FSyncing = true;
  RememberWidths();
  TmyVTreeHeader* h = Tree->Header();
  for (int i = 0; i < list->GetCount() && i + 1 < h->Count(); ++i) {
    TLageElement* pass = list->GetItems(i);
    TmyVTreeColumn* c = h->Column(i + 1);
    if (!pass || GetColData(i + 1) == pass) continue;
    NewColumnData(pass, c);
    RestoreWidth(pass, c);
  }
  // the grid's order is the list's again
  for (int i = 0; i < h->Count(); ++i)
    if (h->Column(i)->Position() != i) h->Column(i)->SetPosition(i);
  FSyncing = false;
  Tree->viewport()->update();
  h->viewport()->update();
  FFrozen->Follow();
}

void TWPSLageTree::MainDataAdded(TBaseData* AData) {
  if (Tree->IsEditing()) Tree->EndEditNode();
  RememberWidths();
  TffColDataTree::MainDataAdded(AData);
  FFrozen->Follow();
}

void TWPSLageTree::MainDataDeleted(TBaseData* AData) {
  if (Tree->IsEditing()) Tree->EndEditNode();
  TffColDataTree::MainDataDeleted(AData);
  FFrozen->Follow();
}

void TWPSLageTree::MainDataMoved(TBaseData* AData) {
  if (Tree->IsEditing()) Tree->EndEditNode();
  TffColDataTree::MainDataMoved(AData);
  SyncColumnsToList();
}

// ------------------------------------------------------------ the frozen column

TFrozenColumn::TFrozenColumn(TWPSLageTree* ATree, QWidget* AScrollArea) : QWidget(AScrollArea), FTree(ATree) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  FHeaderCell = new TFrozenHeaderCell(ATree, AScrollArea);
  hide();
  FHeaderCell->hide();
}

TFrozenHeaderCell::TFrozenHeaderCell(TWPSLageTree* ATree, QWidget* AParent) : QWidget(AParent), FTree(ATree) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFrozenHeaderCell::paintEvent(QPaintEvent*) {
  if (!FTree) return;
  QPainter p(this);
  p.fillRect(rect(), QColor(0xE8, 0xED, 0xF5));
  p.setPen(QColor(0xA0, 0xA0, 0xA0));
  p.drawLine(width() - 1, 0, width() - 1, height() - 1);
  p.drawLine(0, height() - 1, width() - 1, height() - 1);
  p.setPen(palette().color(QPalette::WindowText));
  const TmyVTreeColumn* c0 = FTree->Tree->Header()->Column(0);
  p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, c0 ? c0->Text() : QString());
}

void TFrozenColumn::Follow() {
  if (!FTree) return;
  TmyVTree* tree = FTree->Tree;
  const bool scrolled = tree->horizontalScrollBar()->value() > 0 && tree->Header()->Count() > 1;
  const int w = tree->Header()->sectionSize(0);
  // over the viewport and the header, not inside them: a viewport's scroll moves its children
  const QRect vp = tree->viewport()->geometry();
  setGeometry(vp.left(), vp.top(), qMin(w, vp.width()), vp.height());
  const QRect head = tree->Header()->geometry();
  FHeaderCell->setGeometry(head.left(), head.top(), qMin(w, head.width()), head.height());
  setVisible(scrolled);
  FHeaderCell->setVisible(scrolled);
  if (scrolled) {
    raise();
    FHeaderCell->raise();
    update();
    FHeaderCell->update();
  }
}

bool TFrozenColumn::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Move) Follow();
  return QWidget::eventFilter(AWatched, AEvent);
}

void TFrozenColumn::paintEvent(QPaintEvent*) {
  if (!FTree) return;
  TmyVTree* tree = FTree->Tree;
  QPainter p(this);
  p.fillRect(rect(), tree->palette().color(QPalette::Base));
  const int indent = tree->Indent();
  for (PVirtualNode n = tree->GetFirstVisible(); n; n = tree->GetNextVisible(n)) {
    const QRect cell = tree->GetDisplayRect(n, 0);
    if (cell.isEmpty() || cell.bottom() < 0) continue;
    if (cell.top() > height()) break;
    const QRect r(0, cell.top(), width(), cell.height());
    p.fillRect(r, FTree->GetBackgroundColor(n, 0));
    const int level = tree->GetNodeLevel(n);
    // as the grid lays its first column out: one indent per level, the mark in the last one
    const int x = level * indent;
    if (tree->ChildCount(n) > 0) {
      p.save();
      p.setPen(tree->palette().color(QPalette::Text));
      p.setBrush(tree->palette().color(QPalette::Text));
      const QPoint c(x + indent / 2, r.center().y());
      QPolygon arrow;
      if (tree->Expanded(n))
        arrow << QPoint(c.x() - 4, c.y() - 2) << QPoint(c.x() + 4, c.y() - 2) << QPoint(c.x(), c.y() + 3);
      else
        arrow << QPoint(c.x() - 2, c.y() - 4) << QPoint(c.x() - 2, c.y() + 4) << QPoint(c.x() + 3, c.y());
      p.drawPolygon(arrow);
      p.restore();
    }
    p.setPen(tree->palette().color(QPalette::Text));
    // as the grid shows a caption: wrapped in a row of two lines, else cut with an ellipsis
    const QRect textRect = r.adjusted(x + indent + 4, 0, -2, 0);
    const QString text = FTree->GetCellText(n, 0, false, false);
    const QFontMetrics fm(p.font());
    if (r.height() >= 2 * fm.height())
      p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    else
      p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(text, Qt::ElideRight, textRect.width()));
    p.setPen(tree->GridLineColor);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  }
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(width() - 1, 0, width() - 1, height());
}

void TFrozenColumn::mousePressEvent(QMouseEvent* AEvent) {
  if (!FTree) return;
  TmyVTree* tree = FTree->Tree;
  const QPoint pos = AEvent->position().toPoint();
  for (PVirtualNode n = tree->GetFirstVisible(); n; n = tree->GetNextVisible(n)) {
    const QRect cell = tree->GetDisplayRect(n, 0);
    if (pos.y() < cell.top() || pos.y() > cell.bottom()) continue;
    const int x = tree->GetNodeLevel(n) * tree->Indent();
    if (tree->ChildCount(n) > 0 && pos.x() >= x && pos.x() < x + tree->Indent()) {
      tree->SetExpanded(n, !tree->Expanded(n));
      update();
    }
    return;
  }
}

void TFrozenColumn::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  if (!FTree) return;
  FTree->TreeDblClick(QPoint(0, AEvent->position().toPoint().y()));
  update();
}

}  // namespace morv
