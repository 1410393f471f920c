#include "procedureui/wps/dialogs/DlgNewLage.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"
#include "procedures/WPSPasses.h"
#include "procedureui/UiTexts_p.h"

namespace morv {

namespace {

using procui::TextOr;

}  // namespace

TDlgNewLage::TDlgNewLage(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("DlgNewLage"));
  auto* layout = new QVBoxLayout(ClientArea());
  Label1 = new QLabel(QStringLiteral("Insert the new pass before:"), ClientArea());
  Label1->setObjectName(QStringLiteral("Label1"));
  LB = new QListWidget(ClientArea());
  LB->setObjectName(QStringLiteral("LB"));
  Label1->setBuddy(LB);
  layout->addWidget(Label1);
  layout->addWidget(LB, 1);
  // a double click on an entry is OK
  connect(LB, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(mrOk); });
  resize(300, 280);
}

void TDlgNewLage::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(TextOr("DlgWPS", "wpsNewLayer", "New pass"));
  Label1->setText(TextOr("DlgWPS", "wpsNewLayerBefore", "Insert the new pass before:"));
  if (LB->count() > 0) LB->item(LB->count() - 1)->setText(TextOr("DlgWPS", "wpsNewLayerEnd", "(at the end)"));
}

void TDlgNewLage::LoadPasses(TLageList* APasses) {
  LB->clear();
  FPasses.clear();
  const int count = APasses ? APasses->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    TBaseData* pass = APasses->ItemData(i);
    const TValueData* name = pass ? pass->ValueD(QStringLiteral("Name")) : nullptr;
    QString text = name ? name->GetS() : QString();
    if (text.trimmed().isEmpty()) text = QString::number(i + 1);
    LB->addItem(text);
    FPasses.push_back(pass);
  }
  LB->addItem(TextOr("DlgWPS", "wpsNewLayerEnd", "(at the end)"));
  LB->setCurrentRow(LB->count() - 1);
}

TBaseData* TDlgNewLage::SelectedPass() const {
  const int row = LB->currentRow();
  return row >= 0 && row < static_cast<int>(FPasses.size()) ? FPasses[static_cast<std::size_t>(row)] : nullptr;
}

bool TDlgNewLage::GetDestLage(TLageList* APasses, TBaseData*& ADest) {
  ADest = nullptr;
  TDlgNewLage dlg;
  dlg.EnsureCreated();
  dlg.LoadPasses(APasses);
  if (dlg.ShowModal() != mrOk) return false;
  ADest = dlg.SelectedPass();
  return true;
}

}  // namespace morv
