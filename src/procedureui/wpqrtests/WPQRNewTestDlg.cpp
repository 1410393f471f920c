#include "procedureui/wpqrtests/WPQRNewTestDlg.h"

#include <QLayout>
#include <QVBoxLayout>

#include "controls/Panel.h"
#include "framework/DialogService.h"
#include "data/catalogue/MatrixRules.h"
#include "data/node/ValueData.h"
#include "procedures/WPQRData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wpqrtests/WPQRTestForms.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

TffWPQRNewTestDlg::TffWPQRNewTestDlg(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffWPQRNewTestDlg"));
  auto* client = new QVBoxLayout(ClientArea());
  client->setContentsMargins(0, 5, 0, 5);
  pnl = new QWidget(ClientArea());
  pnl->setObjectName(QStringLiteral("pnl"));
  auto* boxes = new QVBoxLayout(pnl);
  boxes->setContentsMargins(0, 0, 0, 0);
  boxes->setSpacing(0);
  client->addWidget(pnl);
  client->addStretch(1);
  resize(320, 200);
}

QList<TQTestItemCheckbox*> TffWPQRNewTestDlg::CheckBoxes() const {
  return pnl->findChildren<TQTestItemCheckbox*>(QString(), Qt::FindDirectChildrenOnly);
}

void TffWPQRNewTestDlg::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(procui::TextOr("New", "xlT_TestSelect", "Select tests"));
}

void TffWPQRNewTestDlg::ExecuteTask3(const QString&, QStringList&, const TObjectList& Objects) {
  if (Objects.isEmpty()) return;
  if (auto* tests = dynamic_cast<TWPQRTestData*>(Objects.first())) Execute(tests);
}

bool TffWPQRNewTestDlg::Execute(TWPQRTestData* ATests) {
  if (!ATests) return false;
  auto* boxes = qobject_cast<QVBoxLayout*>(pnl->layout());
  boxes->setSizeConstraint(QLayout::SetNoConstraint);
  for (TQTestItem* test : ATests->Tests()) {
    // a kind the record's norm does not allow is not offered
    if (!WPQRTestEnabled(test)) continue;
    auto* box = new TQTestItemCheckbox(pnl);
    box->setObjectName(QStringLiteral("cb") + test->GetDataName());
    box->TestItem = test;
    box->setText(WPQRTestName(test));
    const TValueData* on = test->ValueD(QStringLiteral("Enable"));
    box->setChecked(on && on->GetAsBoolean());
    box->setContentsMargins(10, 5, 10, 5);
    boxes->addWidget(box);
  }
  // the dialog fits its boxes
  boxes->setSizeConstraint(QLayout::SetDefaultConstraint);
  pnl->adjustSize();
  resize(qMax(320, pnl->sizeHint().width() + 40), pnl->sizeHint().height() + Panel1->sizeHint().height() + 30);
  InitLang();
  const bool ok = ShowModal() == mrOk;
  const QList<TQTestItemCheckbox*> made = CheckBoxes();
  if (ok)
    for (TQTestItemCheckbox* box : made) {
      TValueData* on = box->TestItem ? box->TestItem->ValueD(QStringLiteral("Enable")) : nullptr;
      if (!on || on->GetAsBoolean() == box->isChecked()) continue;
      on->SetValue(TffMatrixTreeBase::BoolText(on, box->isChecked()));
    }
  for (TQTestItemCheckbox* box : made) {
    boxes->removeWidget(box);
    delete box;
  }
  return ok;
}

}  // namespace morv
