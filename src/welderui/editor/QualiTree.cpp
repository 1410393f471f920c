/*
 * Adds a floating tool bar for dates to a matrix tree. Each change of focus goes to
 * QualiTreeFocusChanged, which either hides the bar or places it beside the cell and remembers
 * that cell's value weakly. The today and delete actions read the remembered value to find out
 * which date is meant, while the two apply actions name their date themselves. All four end in
 * TWelderDates::Apply on the whole qualification. The bar's buttons must exist before actions can
 * be put on them, so the constructor calls Init first.
 */
#include "welderui/editor/QualiTree.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>

#include "controls/tree/VTree.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "welderui/editor/EditorIcons_p.h"
#include "lang/Lingua.h"
#include "welders/WelderCommands.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QAction* QtrAction(QObject* AOwner, const char* AName) {
  auto* action = new QAction(QString::fromLatin1(AName), AOwner);
  action->setObjectName(QString::fromLatin1(AName));
  return action;
}

// The date command of AValue's kind: today (ADelete false) or delete.
TWelderDateCommand QtrDateCommand(const QString& AName, bool ADelete) {
  // Only names that QualiTreeFocusChanged lets through come here, so the last return stands for
  // "ExamDate". "SixMonth" with ADelete true gives ExtensionDelete; "ExamDate" with false gives
  // WeldingToday.
  if (AName == u"SixMonth") return ADelete ? TWelderDateCommand::ExtensionDelete : TWelderDateCommand::ExtensionToday;
  if (AName == u"ValidUntil") return ADelete ? TWelderDateCommand::ProofDelete : TWelderDateCommand::ProofToday;
  return ADelete ? TWelderDateCommand::WeldingDelete : TWelderDateCommand::WeldingToday;
}

}  // namespace

// ------------------------------------------------------------ TQualiDateToolBar

TQualiDateToolBar::TQualiDateToolBar(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("QualiDateToolBar"));
  setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Toolbar = new QWidget(this);
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  auto* row = new QHBoxLayout(Toolbar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  layout->addWidget(Toolbar);
}

// The three button pointers are null until this has run. Call it once, as each call adds three
// more buttons to the row.
void TQualiDateToolBar::Init() {
  auto button = [this](const char* AName) {
    auto* b = new QToolButton(Toolbar);
    b->setObjectName(QString::fromLatin1(AName));
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar->layout()->addWidget(b);
    return b;
  };
  tbDelete = button("tbDelete");
  tbToday = button("tbToday");
  tbExecute = button("tbExecute");
  Toolbar->adjustSize();
  adjustSize();
}

// ------------------------------------------------------------ TffQualiTree

TffQualiTree::TffQualiTree(QWidget* AParent) : TffMatrixTreeColData(AParent) {
  setObjectName(QStringLiteral("ffQualiTree"));
  acDateOfWeldingNone = QtrAction(this, "acDateOfWeldingNone");
  acDateOfWeldingNone->setEnabled(false);  // no handler
  acDateToday = QtrAction(this, "acDateToday");
  acDateDelete = QtrAction(this, "acDateDelete");
  acDate6MonthApply = QtrAction(this, "acDate6MonthApply");
  acDateValidApply = QtrAction(this, "acDateValidApply");
  connect(acDateToday, &QAction::triggered, this, [this] { acDateTodayExecute(); });
  connect(acDateDelete, &QAction::triggered, this, [this] { acDateDeleteExecute(); });
  connect(acDate6MonthApply, &QAction::triggered, this, [this] { acDate6MonthApplyExecute(); });
  connect(acDateValidApply, &QAction::triggered, this, [this] { acDateValidApplyExecute(); });

  FQualiDateToolbar = new TQualiDateToolBar(this);
  FQualiDateToolbar->hide();
  FQualiDateToolbar->raise();
  FQualiDateToolbar->Init();
  // A button takes its icon, tool tip and enabled state from its default action, so InitImages and
  // InitLang need to reach only the actions.
  FQualiDateToolbar->tbToday->setDefaultAction(acDateToday);
  FQualiDateToolbar->tbDelete->setDefaultAction(acDateDelete);
  FQualiDateToolbar->tbExecute->setDefaultAction(acDateOfWeldingNone);
  OnFocusChanged = [this](QObject*) { QualiTreeFocusChanged(); };
  connect(Tree->Header(), &QHeaderView::sectionResized, this, [this](int ALogical, int, int) {
    if (ALogical > 0) RemeasureMultiLineRows();
  });
}

void TffQualiTree::RemeasureMultiLineRows() {
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    if (!Tree->MultiLine(n)) continue;
    // The present height goes in as the start value, so a row that TreeMeasureItem leaves alone
    // keeps its height.
    int height = Tree->NodeHeight(n);
    TreeMeasureItem(n, height);
    Tree->SetNodeHeight(n, height);
  }
}

// The callback captures this object. It is emptied here because the base class is taken down
// afterwards and must not call into a part that is already gone.
TffQualiTree::~TffQualiTree() { OnFocusChanged = nullptr; }

void TffQualiTree::InitImages(IImages* AImages) {
  TffMatrixTreeColData::InitImages(AImages);
  if (!AImages) return;
  qualieditor::SetActionImage(AImages, acDateDelete, QStringLiteral("calendar_delete"));
  qualieditor::SetActionImage(AImages, acDateToday, QStringLiteral("calendar_check"));
  qualieditor::SetActionImage(AImages, acDate6MonthApply, QStringLiteral("calendar_execute"));
  qualieditor::SetActionImage(AImages, acDateValidApply, QStringLiteral("calendar_execute"));
  // The three actions that take turns on tbExecute share one picture, so the button looks the same
  // beside each date.
  qualieditor::SetActionImage(AImages, acDateOfWeldingNone, QStringLiteral("calendar_execute"));
}

void TffQualiTree::InitLang() {
  TffMatrixTreeColData::InitLang();
  acDateToday->setToolTip(Lingua().TextN(QStringLiteral("xlDateToday")));
  acDateDelete->setToolTip(Lingua().TextN(QStringLiteral("xlDateDelete")));
  acDate6MonthApply->setToolTip(Lingua().TextN(QStringLiteral("xlDateExtApply")));
  acDateValidApply->setToolTip(Lingua().TextN(QStringLiteral("xlDateExtApply")));
}

// Null when the tree shows no data or data of another type.
TWeldQuali* TffQualiTree::Quali() const { return dynamic_cast<TWeldQuali*>(GetData()); }

TValueData* TffQualiTree::FocusedDateValue() const { return FFocusedDateValue.get(); }

void TffQualiTree::QualiTreeFocusChanged() {
  // 1. the value of the focused cell
  PVirtualNode node = Tree->FocusedNode();
  TValueData* value = node ? GetValue(node, Tree->FocusedColumn()) : nullptr;
  const QString name = value ? value->GetXMLName() : QString();
  const bool date = name == u"ExamDate" || name == u"SixMonth" || name == u"ValidUntil";
  if (!value || !date) {
    // 3. any other cell: no tool bar
    FQualiDateToolbar->hide();
    // Forgetting the value along with hiding the bar makes the today and delete actions do nothing
    // until a date cell has the focus again.
    FFocusedDateValue = TWeak<TValueData>();
    return;
  }
  // 2. beside the date cell: 10 pixels right of its right edge, at its top
  const QRect cell = Tree->GetDisplayRect(node, Tree->FocusedColumn());
  // QRect::right() is the last pixel inside the cell, hence the extra 1: a cell at 100 that is 80
  // wide has right() 179, and the bar goes to 190. The bar is a child of the form and not of the
  // viewport, so the point is mapped.
  const QPoint at = Tree->viewport()->mapTo(this, QPoint(cell.right() + 1 + 10, cell.top()));
  QAction* execute = name == u"ExamDate" ? acDateOfWeldingNone : name == u"SixMonth" ? acDate6MonthApply
                                                                                   : acDateValidApply;
  FQualiDateToolbar->tbExecute->setDefaultAction(execute);
  // Sized before it is placed, because the limit below needs the bar's final width.
  FQualiDateToolbar->adjustSize();
  // inside the grid's visible area when the cell reaches its right edge
  const int right = Tree->viewport()->mapTo(this, QPoint(Tree->viewport()->width(), 0)).x();
  // With the visible edge at 300 and a bar 50 wide, a wanted x of 290 becomes 250. The inner max
  // keeps the limit from going below 0 when the grid is narrower than the bar.
  FQualiDateToolbar->move(std::min(at.x(), std::max(0, right - FQualiDateToolbar->width())), at.y());
  FQualiDateToolbar->show();
  FQualiDateToolbar->raise();
  // Held weakly, since the value can be deleted while the bar is still showing; the handlers then
  // get null and stop.
  FFocusedDateValue = TWeak<TValueData>(value);
}

void TffQualiTree::acDateTodayExecute() {
  TValueData* value = FFocusedDateValue.get();
  // The value only tells which of the three dates is meant; the change itself is made on the
  // qualification.
  if (value) TWelderDates::Apply(Quali(), QtrDateCommand(value->GetXMLName(), false));
}

void TffQualiTree::acDateDeleteExecute() {
  TValueData* value = FFocusedDateValue.get();
  if (value) TWelderDates::Apply(Quali(), QtrDateCommand(value->GetXMLName(), true));
}

void TffQualiTree::acDate6MonthApplyExecute() {
  // The command already names its date, so the focused value isn't asked.
  TWelderDates::Apply(Quali(), TWelderDateCommand::ExtensionApply);
}

void TffQualiTree::acDateValidApplyExecute() { TWelderDates::Apply(Quali(), TWelderDateCommand::ProofApply); }

}  // namespace morv
