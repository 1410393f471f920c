#include "welderui/editor/TestCenterTree.h"

#include <algorithm>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "framework/Images.h"
#include "welderui/editor/EditorIcons_p.h"
#include "lang/Lingua.h"

namespace morv {

// ------------------------------------------------------------ test centres

TffTestCenterTree::TffTestCenterTree(QWidget* AParent) : TffMatrixTreeRowData(AParent) {
  setObjectName(QStringLiteral("ffTestCenterTree"));
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  acTestCenterNew = ToolBar1->addAction(QStringLiteral("+"));
  acTestCenterNew->setObjectName(QStringLiteral("acTestCenterNew"));
  acTestCenterDelete = ToolBar1->addAction(QStringLiteral("-"));
  acTestCenterDelete->setObjectName(QStringLiteral("acTestCenterDelete"));
  connect(acTestCenterNew, &QAction::triggered, this, [this] { acTestCenterNewExecute(); });
  connect(acTestCenterDelete, &QAction::triggered, this, [this] { acTestCenterDeleteExecute(); });
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertWidget(0, ToolBar1);
}

TItemList* TffTestCenterTree::GetTestCenters() const { return dynamic_cast<TItemList*>(GetData()); }

void TffTestCenterTree::LoadData() {
  TffMatrixTreeRowData::LoadData();
  if (TmyVTreeColumn* function = Tree->Header()->Column(0))
    function->SetWidth(std::max(function->Width(), 330 * GetCurrentFormPPI() / 96));
}

void TffTestCenterTree::InitImages(IImages* AImages) {
  TffMatrixTreeRowData::InitImages(AImages);
  if (!AImages) return;
  qualieditor::SetActionImage(AImages, acTestCenterNew, QStringLiteral("MenuIcon_symbol_add"));
  qualieditor::SetActionImage(AImages, acTestCenterDelete, QStringLiteral("MenuIcon_symbol_remove"));
}

void TffTestCenterTree::InitLang() {
  TffMatrixTreeRowData::InitLang();
  acTestCenterNew->setToolTip(Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqTestCenterNew")));
  acTestCenterDelete->setToolTip(Lingua().Text(QStringLiteral("WQ"), QStringLiteral("wqTestCenterDelete")));
}

void TffTestCenterTree::acTestCenterNewExecute() {
  TItemList* list = GetTestCenters();
  if (!list) return;
  // the list's own item name (its entry's): a WPQR's list holds "WPQRTestCenter" items
  QString name = list->ChildNodeName();
  if (name.isEmpty() && list->MaItem()) name = list->MaItem()->GetDataName();
  if (name.isEmpty()) name = QStringLiteral("WeldQualiTestCenter");
  TBaseData* item = TListServices::CreateNode(name, list->MaItem());
  if (!item) return;
  if (TBaseData* focused = list->FocusedData()) list->Insert(item, focused, true);
  else list->Add(item);
}

void TffTestCenterTree::acTestCenterDeleteExecute() {
  if (TItemList* list = GetTestCenters()) list->Delete(list->FocusedData());
}

// ------------------------------------------------------------ sketch dimensions

TffSketchDimension::TffSketchDimension(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffSketchDimension"));
  auto* layout = new QVBoxLayout(this);
  auto* dims = new QGroupBox(QStringLiteral("Maßangaben"), this);
  dims->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(dims);
  for (int i = 0; i < 10; ++i) {
    E_Mas[i] = new QLineEdit(dims);
    E_Mas[i]->setObjectName(QStringLiteral("E_Mas%1").arg(i + 1));
    grid->addWidget(E_Mas[i], i / 5, i % 5);
  }
  const QStringList symbols = {QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("γ"),
                               QStringLiteral("δ"), QStringLiteral("ε"), QStringLiteral("Ø"),
                               QStringLiteral("≤"), QStringLiteral("≥"), QStringLiteral("±")};
  auto* row = new QHBoxLayout();
  for (const QString& s : symbols) {
    auto* b = new QPushButton(s, dims);
    b->setFixedSize(24, 24);
    b->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b);
  }
  row->addStretch(1);
  grid->addLayout(row, 2, 0, 1, 5);
  auto* remark = new QGroupBox(QStringLiteral("Bemerkung"), this);
  remark->setObjectName(QStringLiteral("GroupBox2"));
  auto* remarkLayout = new QVBoxLayout(remark);
  M_Mass = new QPlainTextEdit(remark);
  M_Mass->setObjectName(QStringLiteral("M_Mass"));
  remarkLayout->addWidget(M_Mass);
  layout->addWidget(dims);
  layout->addWidget(remark, 1);
}

}  // namespace morv
