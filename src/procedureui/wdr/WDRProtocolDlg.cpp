#include "procedureui/wdr/WDRProtocolDlg.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/node/BaseData.h"
#include "framework/DialogService.h"
#include "framework/WorldNorm.h"
#include "procedureui/UiTexts_p.h"
#include "views/BaseDlg.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"

namespace morv {

TffPrintProtocolDlg::TffPrintProtocolDlg(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffPrintProtocolEmptyDlg"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 12);
  outer->setSpacing(8);
  auto* count = new QHBoxLayout;
  Label8 = new QLabel(this);
  Label8->setObjectName(QStringLiteral("Label8"));
  spPassCount = new TMorvSpinEdit(this);
  spPassCount->setObjectName(QStringLiteral("spPassCount"));
  spPassCount->setRange(0, 200);
  spPassCount->setFixedWidth(70);
  count->addWidget(Label8);
  count->addWidget(spPassCount);
  count->addStretch(1);
  outer->addLayout(count);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("font-weight: bold;"));
  outer->addWidget(Label1);
  const auto box = [this](QWidget* AParent, QLayout* ALayout, const char* AName, const char* AValue) {
    auto* b = new TMorvCheckBox(AParent);
    b->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(b);
    ParamControlling()->AddPC(QString::fromLatin1(AValue), b);
    return b;
  };
  auto* columns = new QVBoxLayout;
  columns->setContentsMargins(12, 0, 0, 0);
  cbPassWeldLength = box(this, columns, "cbPassWeldLength", "wdrWSPassWeldLength");
  cbPassWeldTime = box(this, columns, "cbPassWeldTime", "wdrWSPassWeldTime");
  cbPassWeldSpeed = box(this, columns, "cbPassWeldSpeed", "wdrWSPassWeldSpeed");
  cbPassWireSpeed = box(this, columns, "cbPassWireSpeed", "wdrWSPassWireFeed");
  cbPassHeatInput = box(this, columns, "cbPassHeatInput", "wdrWSPassHeatInput");
  cbPassWelderNo = box(this, columns, "cbPassWelderNo", "wdrWSPassWelderNo");
  outer->addLayout(columns);
  StackPanel_Gase = new QWidget(this);
  StackPanel_Gase->setObjectName(QStringLiteral("StackPanel_Gase"));
  auto* gases = new QVBoxLayout(StackPanel_Gase);
  gases->setContentsMargins(12, 0, 0, 0);
  cbShieldingGas = box(StackPanel_Gase, gases, "cbShieldingGas", "wdrWSPassSGas");
  cbBackingGas = box(StackPanel_Gase, gases, "cbBackingGas", "wdrWSPassFGas");
  cbTrailingGas = box(StackPanel_Gase, gases, "cbTrailingGas", "wdrWSPassTGas");
  cbPlasmaGas = box(StackPanel_Gase, gases, "cbPlasmaGas", "wdrWSPassPGas");
  outer->addWidget(StackPanel_Gase);
  ParamControlling()->AddPC(QStringLiteral("wdrSetPassCount"), spPassCount);
  outer->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {btnOK, btnCancel}) {
    b->setMinimumSize(80, 26);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (FHost) FHost->done(mrOk);
  });
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    if (FHost) FHost->done(mrCancel);
  });
  StackPanel_Gase->hide();
  TffPrintProtocolDlg::InitLang();
}

void TffPrintProtocolDlg::InitLang() {
  TffPropsBase::InitLang();
  setWindowTitle(procui::TextOr("New", "xlT_PrintProtocolDlgCaption", "Workshop protocol"));
  Label8->setText(procui::TextOr("New", "xlT_PrintEstimatedRows", "Estimated number of passes"));
  Label1->setText(procui::TextOr("New", "xlT_PrintColumns", "Columns of the pass table"));
  btnOK->setText(procui::TextOr("New", "xlACOK", "OK"));
  btnCancel->setText(procui::TextOr("New", "xlACCancel", "Cancel"));
  // captions the bound values give; these stand until a record is shown
  const struct {
    TMorvCheckBox* Box;
    const char* Fallback;
  } captions[] = {{cbPassWeldLength, "Weld length"}, {cbPassWeldTime, "Time"},
                  {cbPassWeldSpeed, "Travel speed"}, {cbPassWireSpeed, "Wire feed speed"},
                  {cbPassHeatInput, "Heat input"},  {cbPassWelderNo, "Welder no."},
                  {cbShieldingGas, "Shielding gas"}, {cbBackingGas, "Backing gas"},
                  {cbTrailingGas, "Trailing gas"},   {cbPlasmaGas, "Plasma gas"}};
  for (const auto& c : captions)
    if (c.Box->text().isEmpty()) c.Box->setText(QString::fromUtf8(c.Fallback));
}

void TffPrintProtocolDlg::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  const TBaseData* data = GetData();
  StackPanel_Gase->setVisible(data && TWorldNormHelper::isUSS(data->GetWorldNorm()));
  adjustSize();
}

bool TffPrintProtocolDlg::ExecuteTaskBool(const QString&, TObject* AObj) {
  auto* settings = dynamic_cast<TBaseData*>(AObj);
  if (!settings) return false;
  SetData(settings);
  AfterSetData();
  adjustSize();
  const int result = ExecFormModal(
      this,
      [this](QDialog& AHost) {
        AHost.setWindowFlag(Qt::Tool, true);
        AHost.setWindowTitle(windowTitle());
        AHost.adjustSize();
        AHost.setFixedSize(AHost.sizeHint());
        if (QWidget* owner = AHost.parentWidget())
          AHost.move(owner->geometry().center() - QPoint(AHost.width() / 2, AHost.height() / 2));
      },
      FHost, {});
  return result == mrOk;
}

}  // namespace morv
