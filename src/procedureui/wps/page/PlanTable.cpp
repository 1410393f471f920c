/*
 * Shows the list of WPS files in a tree, with action buttons and check boxes that filter it. The
 * constructor builds the widgets and connects the loader; AfterInitEnvironment then brings in the
 * tree and the filter strip, which belong to the environment. The first showEvent queues
 * LoadWPSFiles, which starts the loader, and the loader's signals filter rows and pass them on to
 * the tree. The check boxes rewrite one group of the shared filter through DoFilter. WriteSettings
 * saves the column layout and, if the list was ever read, its index.
 */
#include "procedureui/wps/page/PlanTable.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "data/catalogue/Matrix.h"
#include "data/io/IndexFiles.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/DataPool.h"
#include "lang/Lingua.h"
#include "lang/filters/DataFilter.h"
#include "procedureui/NormFlags.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/AppData.h"
#include "views/filter/TreeFilter2.h"

namespace morv {

namespace {

// An empty look-up result counts as a missing text, so the caption never ends up blank as long as
// a fallback is given.
QString TextOr(const char* ASection, const char* AId, const QString& AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? AFallback : t;
}

// One key for two uses: it finds the matrix that describes the columns and names the stored column
// settings, so renaming it affects both.
const QString kListMatrix = QStringLiteral("WPSFileData");

TMatrixItem* WPSFileMatrixRoot() {
  TMatrix* m = MatrixList().GetMatrix(kListMatrix);
  return m ? m->Root() : nullptr;
}

// The caption is only provisional: setDefaultAction in InitActions replaces text and icon with
// those of the action. It remains when the pool has no such action.
QToolButton* BigButton(QWidget* AParent, const char* AName, const QString& ACaption) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(QString::fromLatin1(AName));
  b->setText(ACaption);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(110, 60);
  return b;
}

}  // namespace

TffPlanTable::TffPlanTable(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffWPSTable"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnlButtons"));
  bar->setFixedHeight(64);
  bar->setAutoFillBackground(true);
  // The selector limits the gradient to the bar itself, so the buttons inside do not inherit it;
  // it has to match the object name set above.
  bar->setStyleSheet(QStringLiteral("#pnlButtons { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #FFFFFF, stop:1 #DDE4EE); }"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 2, 2, 2);
  barLayout->setSpacing(0);
  btnWPSNew = BigButton(bar, "btnWPSNew", QStringLiteral("New WPS"));
  btnWPSOpen = BigButton(bar, "btnWPSOpen", QStringLiteral("Open"));
  btnWPSCopy = BigButton(bar, "btnWPSCopy", QStringLiteral("Copy"));
  btnWPSDelete = BigButton(bar, "btnWPSDelete", QStringLiteral("Delete"));
  btnWPSPrint = BigButton(bar, "btnWPSPrint", QStringLiteral("Print"));
  for (QToolButton* b : {btnWPSNew, btnWPSOpen, btnWPSCopy, btnWPSDelete, btnWPSPrint}) barLayout->addWidget(b);
  barLayout->addStretch(1);
  layout->addWidget(bar);

  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("pnlNorms"));
  strip->setFixedHeight(25);
  auto* stripLayout = new QHBoxLayout(strip);
  stripLayout->setContentsMargins(6, 0, 6, 0);
  stripLayout->setSpacing(4);
  // Creates a box with its flag, returns the box and hands out the label through AFlag. It
  // captures locals by reference and so must not outlive the constructor.
  const auto normBox = [&](const char* AName, const char* AFlagName, QChar ANorm, const QString& ACaption,
                           QLabel*& AFlag) {
    auto* cb = new QCheckBox(ACaption, strip);
    cb->setObjectName(QString::fromLatin1(AName));
    cb->setChecked(true);
    AFlag = new QLabel(strip);
    AFlag->setObjectName(QString::fromLatin1(AFlagName));
    AFlag->setPixmap(NormFlag(ANorm, devicePixelRatioF()));
    AFlag->setFixedSize(32, 16);
    AFlag->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches the flag and passes the click to its
    // box.
    AFlag->installEventFilter(this);
    stripLayout->addWidget(cb);
    stripLayout->addWidget(AFlag);
    stripLayout->addSpacing(10);
    return cb;
  };
  cbEN = normBox("cbEN", "IEN", u'E', QStringLiteral("EN/ISO"), IEN);
  cbASME = normBox("cbASME", "IASME", u'A', QStringLiteral("ASME"), IASME);
  cbAWS = normBox("cbAWS", "IAWS", u'W', QStringLiteral("AWS"), IAWS);
  cbActive = new QCheckBox(QStringLiteral("Active"), strip);
  cbActive->setObjectName(QStringLiteral("cbActive"));
  cbActive->setChecked(true);
  cbInactive = new QCheckBox(QStringLiteral("Inactive"), strip);
  // Starts unchecked while Active is checked, so the first DoFilter asks for active entries only.
  cbInactive->setObjectName(QStringLiteral("cbInactive"));
  stripLayout->addSpacing(10);
  stripLayout->addWidget(cbActive);
  stripLayout->addWidget(cbInactive);
  stripLayout->addStretch(1);
  lblScan = new QLabel(strip);
  lblScan->setObjectName(QStringLiteral("lblScan"));
  stripLayout->addWidget(lblScan);
  layout->addWidget(strip);
  // Uses clicked, not toggled: setting a box from code does not filter, whereas a user's click or
  // a call of click() does.
  for (QCheckBox* cb : {cbEN, cbASME, cbAWS, cbActive, cbInactive})
    connect(cb, &QCheckBox::clicked, this, [this] { DoFilter(); });

  pnlTree = new QWidget(this);
  pnlTree->setObjectName(QStringLiteral("pnlTree"));
  // Row 0 holds Panel2 across both columns; row 1 holds the tree in column 0 and, in its multi
  // state, the filter strip in column 1.
  auto* treeLayout = new QGridLayout(pnlTree);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  treeLayout->setSpacing(0);
  Panel2 = new QWidget(pnlTree);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFixedHeight(25);
  auto* p2 = new QHBoxLayout(Panel2);
  p2->setContentsMargins(0, 0, 0, 0);
  treeLayout->addWidget(Panel2, 0, 0, 1, 2);
  layout->addWidget(pnlTree, 1);

  FLoader = new TWPSListLoader(this);
  connect(FLoader, &TWPSListLoader::Progress, this, &TffPlanTable::ScanProgress);
  // the scan's rows are filtered as they are read and shown a slice at a
  // time; the end of the scan has nothing left to filter
  connect(FLoader, &TWPSListLoader::RowRead, this, [this](TBaseData* ARow) {
    // The filter is shared and may be pointing at other data; a row is judged here only while the
    // filter is set to this list.
    TMorvDataFilter& filter = WPSFileFilter();
    if (filter.DataToFilter() == GetWPSFiles()) filter.FilterData(ARow);
  });
  connect(FLoader, &TWPSListLoader::RowsAdded, this, [this](const QList<TBaseData*>& ARows) {
    // LoadWPSFiles takes the list away from the tree during Start, so rows reported in that time
    // are skipped here and appear when the list is set again.
    if (FTree && FTree->GetData() == GetWPSFiles()) FTree->AddRows(ARows);
  });
  connect(FLoader, &TWPSListLoader::RowsRemoving, this, [this](const QList<TBaseData*>& ARows) {
    if (FTree && FTree->GetData() == GetWPSFiles()) FTree->RemoveRows(ARows);
  });
  connect(FLoader, &TWPSListLoader::RowsChanged, this, [this](const QList<TBaseData*>& ARows) {
    if (FTree && FTree->GetData() == GetWPSFiles()) FTree->RowsChanged(ARows);
  });
  // The label is cleared however the scan ended; the flag passed along is ignored.
  connect(FLoader, &TWPSListLoader::Finished, this, [this](bool) { lblScan->clear(); });
}

TffPlanTable::~TffPlanTable() = default;

// Looked up afresh on each call, and null while there is no data pool; callers check for that.
TBaseData* TffPlanTable::GetWPSFiles() const {
  TMorvDataPool* pool = DataPool(GetEnvironment());
  return pool ? pool->WPSFiles() : nullptr;
}

void TffPlanTable::AfterInitEnvironment() {
  TffBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  // The tree is only asked for and may be missing, hence the checks on FTree throughout. The
  // filter strip further down is created if need be.
  FTree = env->GetObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  TBaseData* list = GetWPSFiles();
  // the widths the user gave the columns, before the columns are built
  TWPSTable::ReadSettings(ColumnSettings(), kListMatrix);
  if (FTree) {
    // Setting a parent hides a widget, so it needs the show() below once it is in the layout.
    FTree->setParent(pnlTree);
    static_cast<QGridLayout*>(pnlTree->layout())->addWidget(FTree, 1, 0);
    FTree->LoadMatrix(WPSFileMatrixRoot(), QStringLiteral("E"));
    FTree->show();
  }
  if (FTree && list) {
    FTree->SetData(list);
    FTree->AfterSetData();
  }
  FFilterStrip = dynamic_cast<TffTreeFilter2*>(env->GetOrCreateObj(QStringLiteral("ffPropsFilterMulti_WPS")));
  if (FFilterStrip) {
    FFilterStrip->setParent(Panel2);
    Panel2->layout()->addWidget(FFilterStrip);
    FFilterStrip->LoadMatrix(WPSFileMatrixRoot());
    // The strip reports here when its state changes, and FilterDlgStateChanged then moves it
    // between Panel2 and the place beside the tree.
    FFilterStrip->SetOnFilterDlgStateChanged([this](TObject*) { FilterDlgStateChanged(); });
    FFilterStrip->show();
  }
}

void TffPlanTable::showEvent(QShowEvent* AEvent) {
  TffBase::showEvent(AEvent);
  if (FListRequested) return;
  // Set before the timer fires, so hiding and showing the page again in the meantime does not
  // queue a second load.
  FListRequested = true;
  // the page is drawn first: the index at the next turn of the event loop,
  // the folder in slices after it
  QTimer::singleShot(0, this, [this] { LoadWPSFiles(); });
}

void TffPlanTable::LoadWPSFiles() {
  // Also set here for a direct call: a later first show then does not load again, and
  // WriteSettings knows that the list was read.
  FListRequested = true;
  TBaseData* list = GetWPSFiles();
  if (!list) return;
  // Must come before Start, since the RowRead handler judges rows only when the filter already
  // points at this list.
  WPSFileFilter().SetDataToFilter(list);
  // the tree lets go of the list while the index fills it, then shows it whole
  if (FTree) FTree->SetData(nullptr);
  FLoader->Start(list);
  if (FTree) {
    FTree->SetData(list);
    FTree->AfterSetData();
  }
  // Applies the check boxes to the whole list. Rows reported during Start were judged by whatever
  // the filter held before, so they are judged again here.
  DoFilter();
}

void TffPlanTable::ScanProgress(int ADone, int ATotal) {
  // Covers 0 of 0 as well, so an empty folder leaves no text behind. With the fallback text, 40 of
  // 200 shows as "Reading WPS files: 40 of 200".
  if (ADone >= ATotal) {
    lblScan->clear();
    return;
  }
  lblScan->setText(ReplacePlaceholders(TextOr("New", "xlT_ReadingWPSFiles", QStringLiteral("Reading WPS files: %s of %s")),
                                       {QString::number(ADone), QString::number(ATotal)}));
}

void TffPlanTable::DoFilter() {
  TMorvDataFilter& filter = WPSFileFilter();
  // Only the "Header" group is emptied and rebuilt from the boxes; conditions kept in other groups
  // of the filter stay in force.
  TFilterItemList& header = filter.GetFilter(QStringLiteral("Header"));
  header.Clear();
  header.Operation = QStringLiteral("and");
  // Collects one letter for each checked norm: EN and AWS checked give "EW", and an entry passes
  // when its type letter occurs in that text.
  QString norms;
  if (cbEN->isChecked()) norms += u'E';
  if (cbASME->isChecked()) norms += u'A';
  if (cbAWS->isChecked()) norms += u'W';
  // no norm checked: a text no type letter occurs in
  header.Add(QStringLiteral("WPS_Type"), norms.isEmpty() ? QStringLiteral("-") : norms);
  // A condition is needed only when the two boxes differ: Active alone asks for "1", Inactive
  // alone for "0". Both or neither checked adds none, so the state does not matter.
  if (cbActive->isChecked() != cbInactive->isChecked())
    header.Add(QStringLiteral("WPS_Active"), cbActive->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  // A box may be clicked before LoadWPSFiles has run, when the filter has no list yet. A list
  // already set is left alone.
  if (!filter.DataToFilter()) filter.SetDataToFilter(GetWPSFiles());
  filter.FilterNow();
  if (FTree) FTree->ApplyFiltered();
}

// The strip is one widget with two homes, so it is taken out of the old layout before it joins the
// new one. Each setParent hides it, which is why both branches end with show().
void TffPlanTable::FilterDlgStateChanged() {
  if (!FFilterStrip) return;
  auto* grid = static_cast<QGridLayout*>(pnlTree->layout());
  if (FFilterStrip->GetFilterDlgState() == fsMulti) {
    Panel2->layout()->removeWidget(FFilterStrip);
    FFilterStrip->setParent(pnlTree);
    grid->addWidget(FFilterStrip, 1, 1);
    FFilterStrip->show();
  } else {
    FFilterStrip->hide();
    grid->removeWidget(FFilterStrip);
    FFilterStrip->setParent(Panel2);
    FFilterStrip->move(0, 0);
    Panel2->layout()->addWidget(FFilterStrip);
    FFilterStrip->show();
  }
}

// Reading and writing the column widths both go through this path, so they always meet the same
// settings node. Null when no settings are available.
TXSettingsBase* TffPlanTable::ColumnSettings() {
  return XSetter ? XSetter->N({QStringLiteral("WPSWin"), QStringLiteral("Table"), QStringLiteral("ListColumns")})
                 : nullptr;
}

void TffPlanTable::WriteSettings() {
  TffBase::WriteSettings();
  TWPSTable::WriteSettings(ColumnSettings(), kListMatrix);
  if (!FListRequested) return;  // never read: the index stays as it is
  // A running scan is finished first, so the index is not saved while the loader is still working
  // on the list.
  if (FLoader->isScanning()) FLoader->Finish();
  if (TBaseData* list = GetWPSFiles()) {
    try {
      TMorvIndexFiles::SaveWPSList(list);
    } catch (const std::exception&) {
      // the index is a cache: the next start scans the folder
    }
  }
}

// Only these two captions are translated here; the norm names stay as they are, and the big
// buttons take their texts from their actions.
void TffPlanTable::InitLang() {
  TffBase::InitLang();
  cbActive->setText(TextOr("New", "xlT_Active", QStringLiteral("Active")));
  cbInactive->setText(TextOr("New", "xlT_Inactive", QStringLiteral("Inactive")));
}

// The pairs go by action name, and a name the pool does not know is skipped, leaving that button
// without an action.
void TffPlanTable::InitActions(IActionPool* APool) {
  TffBase::InitActions(APool);
  if (!APool) return;
  const std::pair<QToolButton*, const char*> binds[] = {{btnWPSNew, "acWPSNew"},
                                                        {btnWPSCopy, "acWPSCopy"},
                                                        {btnWPSOpen, "acWPSOpen"},
                                                        {btnWPSDelete, "acWPSDelete"},
                                                        {btnWPSPrint, "acWPSPrintList"}};
  for (const auto& [button, name] : binds)
    if (QAction* a = APool->GetAction(QString::fromLatin1(name))) button->setDefaultAction(a);
}

bool TffPlanTable::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonRelease) {
    // Maps the watched flag to its box; for any other object the result is null and the event goes
    // on to the base class.
    QCheckBox* box = AWatched == IEN ? cbEN : AWatched == IASME ? cbASME : AWatched == IAWS ? cbAWS : nullptr;
    if (box) {
      box->click();  // toggles and filters
      return true;
    }
  }
  return TffBase::eventFilter(AWatched, AEvent);
}

}  // namespace morv
