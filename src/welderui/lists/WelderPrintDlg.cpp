/*
 * Offers up to three print commands as buttons, runs the column dialog of the list printouts as a
 * task, and files both, with the list printout, in the environment's object table. The choice
 * holds nothing but actions handed in through SetButtonActions: their text, icon and enabling are
 * copied to the buttons, and a click goes back to the action. The column task is independent of
 * the choice.
 */
#include "welderui/lists/WelderPrintDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "data/catalogue/Matrix.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/config/PrintConfigs.h"
#include "print/config/PrintListConfigDlg.h"
#include "print/config/PrintSettingsIO.h"
#include "welderui/lists/WelderListPrint.h"
#include "welders/QualiUtils.h"

namespace morv {

// ------------------------------------------------------------ print choice

TffPrintWelderDlg::TffPrintWelderDlg(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffPrintWelderDlg"));
  auto* layout = new QVBoxLayout(ClientArea());
  int i = 0;
  // The loop fills the members through their addresses. It has to run before InitLang, whose
  // UpdateButtons uses the three buttons unchecked.
  for (QPushButton** button : {&Button1, &Button2, &Button3}) {
    *button = new QPushButton(ClientArea());
    (*button)->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    (*button)->setMinimumSize(ScaleDPI(this, 260), ScaleDPI(this, 32));
    // i is captured by value, so each button keeps its own index into FActions: Button1 sends 0
    // and Button3 sends 2.
    connect(*button, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    layout->addWidget(*button);
    ++i;
  }
  layout->addStretch(1);
  resize(ScaleDPI(this, 340), ScaleDPI(this, 200));
  // the choice is made by the three buttons; only Cancel stays below
  btnOK->hide();
  InitLang();
}

TffPrintWelderDlg::~TffPrintWelderDlg() = default;

void TffPrintWelderDlg::InitLang() {
  TffBaseDlg::InitLang();
  const QString caption = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlACPrint"));
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Print") : caption);
  UpdateButtons();
}

void TffPrintWelderDlg::SetButtonActions(QAction* AButton1, QAction* AButton2, QAction* AButton3) {
  FActions[0] = AButton1;
  FActions[1] = AButton2;
  FActions[2] = AButton3;
  UpdateButtons();
}

// This is a snapshot, not a binding: a later change of an action shows after the next call, so
// ShowModal calls it again before opening. A button without an action, or whose action was
// deleted, is hidden.
void TffPrintWelderDlg::UpdateButtons() {
  QPushButton* buttons[3] = {Button1, Button2, Button3};
  for (int i = 0; i < 3; ++i) {
    QAction* action = FActions[i];
    buttons[i]->setVisible(action != nullptr);
    if (!action) continue;
    buttons[i]->setText(action->text());
    buttons[i]->setIcon(action->icon());
    buttons[i]->setEnabled(action->isEnabled());
  }
}

int TffPrintWelderDlg::ShowModal() {
  UpdateButtons();
  return TffBaseDlg::ShowModal();
}

void TffPrintWelderDlg::ButtonClick(int AIndex) {
  if (AIndex < 0 || AIndex > 2) return;
  // trigger() can run the command's slots before it returns, and one of them may delete this
  // dialog; the guarded pointer is null then.
  QPointer<TffPrintWelderDlg> alive(this);
  if (QAction* action = FActions[AIndex]; action && action->isEnabled()) action->trigger();
  // the command's own windows may have ended the choice already
  if (alive) SetModalResult(mrOk);
}

// ------------------------------------------------------------ column task

bool TffWeldersPrintListConfig::ExecuteTaskBool(const QString&, TObject*) {
  // every run starts from the stored configurations and keeps nothing
  TffPrintListConfigBase dialog;
  dialog.LoadWelderList(TDataFieldEnv::Path(FEnvironment));
  TMorvPrintFields& fields = dialog.TreeConfig().PrintFields();
  // Fields without a matrix item, or with an empty catalogue text, keep the caption they were
  // loaded with.
  for (int i = 0; i < fields.Count(); ++i) {
    TMorvPrintField* field = fields.Items(i);
    if (const TMatrixItem* item = TMorvQualiUtils::GetMatrixItemFromField(field->Name())) {
      const QString caption = TMatrixTexte::TreeTextN(item, QStringLiteral("E"), false);
      if (!caption.isEmpty()) field->SetCaption(caption);
    }
  }
  return dialog.Run();
}

// The Contains checks allow a repeated call and leave an entry already filed under the same name
// in place.
void registerWelderListPrint(TqorEnvObjects& objects) {
  if (!objects.Contains(welderforms::kPrintWelderDlg))
    objects.Add(welderforms::kPrintWelderDlg, EnvClass<TffPrintWelderDlg>(), -1);
  if (!objects.Contains(welderforms::kPrintListConfig))
    objects.Add(welderforms::kPrintListConfig, EnvClass<TffWeldersPrintListConfig>(), -1);
  if (!objects.Contains(welderforms::kWelderPrint))
    objects.Add(welderforms::kWelderPrint, EnvClass<TffWelderPrint>(), -1);
}

}  // namespace morv
