#include "pqrui/page/PQRList.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "pqr/PQRData.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/page/PQRHeader.h"
#include "pqrui/page/PQRRows.h"
#include "pqrui/page/PQRTree.h"
#include "pqrui/PQRUiTexts_p.h"
#include "views/filter/TreeFilter2.h"

namespace morv {

namespace {

QToolButton* PqrBigButton(QWidget* AParent, const char* AName) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(QString::fromLatin1(AName));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(32, 32));
  b->setFixedSize(110, 63);
  return b;
}

}  // namespace

TffPQRList::TffPQRList(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPQRList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnlButtons"));
  bar->setStyleSheet(QStringLiteral("#pnlButtons { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #FFFFFF, stop:1 #DDE4EE); }"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(2, 2, 2, 2);
  btnDocNew = PqrBigButton(bar, "btnDocNew");
  btnDocEdit = PqrBigButton(bar, "btnDocEdit");
  btnCopy = PqrBigButton(bar, "btnCopy");
  btnDocDelete = PqrBigButton(bar, "btnDocDelete");
  btnPrint = PqrBigButton(bar, "btnPrint");
  btnSave = PqrBigButton(bar, "btnSave");
  btnHelp = PqrBigButton(bar, "btnHelp");
  for (QToolButton* b : {btnDocNew, btnDocEdit, btnCopy, btnDocDelete, btnPrint, btnSave, btnHelp})
    barLayout->addWidget(b);
  barLayout->addStretch(1);
  layout->addWidget(bar);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAutoFillBackground(true);
  QPalette pal = Panel1->palette();
  pal.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(pal);
  Panel1->setMinimumHeight(89);
  auto* p1 = new QVBoxLayout(Panel1);
  p1->setContentsMargins(0, 0, 0, 0);
  ff_PQRHeader = new TffPQRHeader(Panel1);
  ff_PQRHeader->SetisForList(true);
  p1->addWidget(ff_PQRHeader);
  layout->addWidget(Panel1);

  lblReadOnly = new QLabel(this);
  lblReadOnly->setObjectName(QStringLiteral("lblReadOnly"));
  lblReadOnly->setWordWrap(true);
  lblReadOnly->setStyleSheet(QStringLiteral("background: #FFF4CE; color: #5C3B00; padding: 4px;"));
  lblReadOnly->hide();
  layout->addWidget(lblReadOnly);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* p2 = new QHBoxLayout(Panel2);
  p2->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel2);

  Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setObjectName(QStringLiteral("Splitter"));
  Splitter->setChildrenCollapsible(false);
  ffPQRTree = new TffPQRTree(Splitter);
  pnlFilterBig = new QWidget(Splitter);
  pnlFilterBig->setObjectName(QStringLiteral("pnlFilterBig"));
  auto* big = new QVBoxLayout(pnlFilterBig);
  big->setContentsMargins(0, 0, 0, 0);
  Splitter->addWidget(ffPQRTree);
  Splitter->addWidget(pnlFilterBig);
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  pnlFilterBig->hide();
  layout->addWidget(Splitter, 1);
  InitLang();
}

TffPQRList::~TffPQRList() {
  if (FFilterStrip) FFilterStrip->SetOnFilterDlgStateChanged(nullptr);
}

void TffPQRList::AfterInitEnvironment() {
  TffBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  // the head and the rows are this frame's own forms: they join the environment with it
  for (TffBase* form : std::initializer_list<TffBase*>{ff_PQRHeader, ffPQRTree}) {
    if (form->GetEnvironment() == env) continue;
    form->SetEnvironment(env);
    form->AfterInitEnvironment();
  }
  BindButtons();
  if (!FFilterStrip) {
    FFilterStrip = dynamic_cast<TffTreeFilter2*>(env->GetOrCreateObj(QStringLiteral("ffPropsFilterMulti_PQR")));
    if (FFilterStrip) {
      FFilterStrip->setParent(Panel2);
      Panel2->layout()->addWidget(FFilterStrip);
      if (TPQRFieldDescriber* captions = PQRCaptions()) FFilterStrip->LoadFieldDescriber(captions);
      FFilterStrip->SetOnFilterDlgStateChanged([this](TObject*) { FilterDlgStateChanged(); });
      FitFilterPanel();
      FFilterStrip->show();
    }
  }
}

void TffPQRList::BindButtons() {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  const std::pair<QToolButton*, const char*> binds[] = {
      {btnDocNew, "acPQRAdd"},      {btnDocDelete, "acPQRDelete"}, {btnDocEdit, "acPQREdit"},
      {btnCopy, "acPQRCopy"},       {btnSave, "acPQRSave"},        {btnPrint, "acPrintPQRList"},
      {btnHelp, "acHelpManual2"}};
  for (const auto& [button, name] : binds) {
    QAction* action = pool->GetAction(QString::fromLatin1(name));
    if (!action) continue;
    button->setDefaultAction(action);
  }
  PQRKeepHelpPicture(btnHelp, nullptr);
}

void TffPQRList::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  // the big picture, as the page's other buttons show theirs
  PQRKeepHelpPicture(btnHelp, AImages);
}

void TffPQRList::FilterDlgStateChanged() {
  if (!FFilterStrip) return;
  if (FFilterStrip->GetFilterDlgState() == fsMulti) {
    Panel2->layout()->removeWidget(FFilterStrip);
    FFilterStrip->setParent(pnlFilterBig);
    pnlFilterBig->layout()->addWidget(FFilterStrip);
    pnlFilterBig->show();
    const int width = std::max(ScaleDPI(this, 225), pnlFilterBig->minimumWidth());
    Splitter->setSizes({std::max(100, Splitter->width() - width), width});
    FFilterStrip->show();
  } else {
    FFilterStrip->hide();
    pnlFilterBig->layout()->removeWidget(FFilterStrip);
    FFilterStrip->setParent(Panel2);
    FFilterStrip->move(0, 0);
    Panel2->layout()->addWidget(FFilterStrip);
    pnlFilterBig->hide();
    FFilterStrip->show();
  }
}

void TffPQRList::FitFilterPanel() {
  if (!FFilterStrip) return;
  int widest = 0;
  for (TFilterEdit* edit : FFilterStrip->EditList()) {
    // a line edit's size hint makes room for 17 "x" besides its frame,
    // margins and clear button; the cursor after the text takes two pixels
    const QFontMetrics metrics(edit->font());
    const int around = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x') + 2;
    const int width = metrics.horizontalAdvance(edit->placeholderText()) + around;
    edit->setMinimumWidth(width);
    widest = std::max(widest, width);
  }
  // the strip's mode button and margins, then the scroll bar of a long strip
  const QWidget* shown = FFilterStrip->pnlFilterLong->isVisibleTo(FFilterStrip) ? FFilterStrip->pnlFilterLong
                                                                                  : FFilterStrip->pnlFilterShort;
  const int beside = std::max(0, FFilterStrip->sizeHint().width() - shown->sizeHint().width());
  const int scrollBar = FFilterStrip->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FFilterStrip);
  const int width = widest + beside + scrollBar;
  pnlFilterBig->setMinimumWidth(width);
  if (pnlFilterBig->isVisible() && pnlFilterBig->width() < width) {
    const QList<int> sizes = Splitter->sizes();
    Splitter->setSizes({std::max(100, sizes.value(0) + sizes.value(1) - width), width});
  }
}

void TffPQRList::UpdateReadOnlyStrip() {
  const TAllPQRData* reg = ffPQRTree->Register();
  const bool ro = reg && reg->GetReadOnly();
  lblReadOnly->setText(ro ? pqrui::PqrTextN("xlPQRRegisterReadOnly",
                                            QStringLiteral("The PQR register could not be read completely or comes "
                                                           "from a newer version of the program. It is shown "
                                                           "read-only and will not be saved."))
                          : QString());
  lblReadOnly->setVisible(ro);
}

void TffPQRList::InitLang() {
  TffBase::InitLang();
  ff_PQRHeader->InitLang();
  ffPQRTree->InitLang();
  // the strip names its fields with the captions the rows just took
  if (FFilterStrip) {
    FFilterStrip->InitLang();
    FitFilterPanel();
  }
  UpdateReadOnlyStrip();
}

}  // namespace morv
