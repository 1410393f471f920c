#include "procedureui/wps/editor/DocWindowParts.h"

#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/Environment.h"
#include "lang/LookupDlg.h"
#include "procedureui/UiTexts_p.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

TDocLookupSide NewDocLookupSide(QWidget* AParent, const char* AName) {
  TDocLookupSide side;
  side.Panel = new QWidget(AParent);
  side.Panel->setObjectName(QString::fromLatin1(AName));
  auto* layout = new QVBoxLayout(side.Panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  side.PageProp = new QTabWidget(side.Panel);
  side.PageProp->setObjectName(QStringLiteral("PageProp"));
  side.PageProp->setDocumentMode(true);
  side.PageProp->setStyleSheet(QStringLiteral("QTabBar::tab { min-height: 24px; min-width: 100px; padding: 0 6px; }"));
  side.TabLookup = new QWidget(side.PageProp);
  side.TabLookup->setObjectName(QStringLiteral("TabLookup"));
  auto* tabLayout = new QVBoxLayout(side.TabLookup);
  tabLayout->setContentsMargins(3, 3, 3, 3);
  side.PageProp->addTab(side.TabLookup, QStringLiteral("  Selection"));
  layout->addWidget(side.PageProp);
  // at least 150 wide, and as wide as the panel's list needs (long German process names): a
  // minimum width set on the bar itself would hide the list's own from the splitter
  layout->addSpacerItem(new QSpacerItem(150, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  return side;
}

QWidget* CreateDocLookupPanel(TqorEnvironment* AEnv, const QString& AName, QWidget* ATabLookup, bool AWPSLayout) {
  if (!AEnv || !ATabLookup || !AEnv->EnvObjectsRegistry().Contains(AName)) return nullptr;
  auto* panel = dynamic_cast<QWidget*>(AEnv->CreateObj(AName, ATabLookup));
  if (!panel) return nullptr;
  panel->setParent(ATabLookup, Qt::Widget);  // a form made without parent starts as a window
  ATabLookup->layout()->addWidget(panel);
  // the focus stays in the tree whose value the panel offers
  panel->setFocusPolicy(Qt::NoFocus);
  if (auto* dlg = qobject_cast<TffLookUpDlg*>(panel); dlg && AWPSLayout) dlg->SetLayout(layWPS);
  panel->show();
  return panel;
}

void SetDocLookupSideCaption(QTabWidget* APageProp) {
  if (APageProp) APageProp->setTabText(0, QStringLiteral("  ") + procui::TextOr("Common", "coSelection", "Selection"));
}

void UpdateDocReadOnly(QLabel* AStrip, QWidget* ALookupPanel, bool AReadOnly, const QString& AWhy) {
  if (AStrip) {
    if (AReadOnly) {
      AStrip->setText(AWhy);
      AStrip->show();
    } else {
      AStrip->hide();
    }
  }
  if (ALookupPanel) ALookupPanel->setEnabled(!AReadOnly);
}

QToolButton* AddDocCommandButton(QWidget* AParent, QLayout* ALayout, const char* AName) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(QString::fromLatin1(AName));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setAutoRaise(true);
  b->setIconSize(QSize(32, 32));
  // as wide as its caption needs, at least 110: a longer caption ("Workshop
  // protocol") is shown whole instead of cut off in the middle
  b->setMinimumSize(110, 60);
  b->setFixedHeight(60);
  b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  if (ALayout) ALayout->addWidget(b);
  return b;
}

}  // namespace morv
