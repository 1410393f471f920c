#include "views/BaseDlg.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/Panel.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

// Whether a widget takes typed text: a line, a text box, a spin box or a
// combo box the user may type into; shown, enabled and not read-only.
bool TakesTypedText(const QWidget* AWidget) {
  if (!AWidget || !AWidget->isVisibleTo(AWidget->window()) || !AWidget->isEnabled() ||
      !(AWidget->focusPolicy() & Qt::TabFocus))
    return false;
  if (const auto* e = qobject_cast<const QLineEdit*>(AWidget)) return !e->isReadOnly();
  if (const auto* e = qobject_cast<const QTextEdit*>(AWidget)) return !e->isReadOnly();
  if (const auto* e = qobject_cast<const QPlainTextEdit*>(AWidget)) return !e->isReadOnly();
  if (const auto* e = qobject_cast<const QAbstractSpinBox*>(AWidget)) return !e->isReadOnly();
  if (const auto* c = qobject_cast<const QComboBox*>(AWidget)) return c->isEditable();
  return false;
}

// The first field of the form's tab order that takes typed text; none.
QWidget* FirstTextField(QWidget* AForm) {
  QWidget* w = AForm->nextInFocusChain();
  for (; w && w != AForm; w = w->nextInFocusChain())
    if (AForm->isAncestorOf(w) && TakesTypedText(w)) return w;
  return nullptr;
}

}  // namespace

QWidget* ModalOwnerWindow() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<QDialog*>(w)) return w;
  return nullptr;
}

int ExecFormModal(QWidget* AForm, const std::function<void(QDialog&)>& APlace, QDialog*& AHost,
                  const std::function<void()>& AOnFinished) {
  QPointer<QWidget> oldParent = AForm->parentWidget();
  const Qt::WindowFlags oldFlags = AForm->windowFlags();
  // the field the form gave the focus before it was shown keeps it in the host
  QPointer<QWidget> focused = AForm->focusWidget();
  QDialog host(ModalOwnerWindow());
  host.setObjectName(AForm->objectName());
  host.setWindowTitle(AForm->windowTitle());
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  AForm->setParent(&host, Qt::Widget);
  layout->addWidget(AForm);
  AForm->show();
  // else the first field that asks for a text takes the keys: a dialog that
  // asks for a number or a name is answered by typing it and pressing Return
  if (!focused || !AForm->isAncestorOf(focused)) {
    focused = FirstTextField(AForm);
    // what the field offers is selected: typing replaces it
    if (auto* e = qobject_cast<QLineEdit*>(focused.data())) e->selectAll();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(focused.data())) e->selectAll();
    if (auto* c = qobject_cast<QComboBox*>(focused.data()); c && c->lineEdit()) c->lineEdit()->selectAll();
  }
  if (focused) focused->setFocus(Qt::TabFocusReason);
  if (APlace) APlace(host);
  AHost = &host;
  if (AOnFinished) QObject::connect(&host, &QDialog::finished, AForm, [&AOnFinished]() { AOnFinished(); });
  const int result = DialogService().ExecDialog(&host);
  AHost = nullptr;
  layout->removeWidget(AForm);
  AForm->hide();
  AForm->setParent(oldParent, oldFlags);
  return result;
}

TffBaseDlg::TffBaseDlg(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffBaseDlg"));
  resize(554, 347);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FClient = new QWidget(this);
  FClient->setObjectName(QStringLiteral("ClientArea"));
  layout->addWidget(FClient, 1);

  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(41);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetShowCaption(false);
  Panel1->SetParentColor(false);
  Panel1->SetColor(clMedGray());
  layout->addWidget(Panel1);

  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(8, 8, 8, 8);
  bar->setSpacing(6);
  bar->addStretch(1);
  btnOK = new QPushButton(QStringLiteral("OK"), Panel1);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("Abbruch"), Panel1);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  for (QPushButton* b : {btnOK, btnCancel}) {
    b->setMinimumSize(75, 25);
    bar->addWidget(b);
  }
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, [this]() { SetModalResult(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this]() { SetModalResult(mrCancel); });
}

TffBaseDlg::~TffBaseDlg() = default;

void TffBaseDlg::EnsureCreated() {
  if (FCreated) return;
  FCreated = true;
  LoadSettings();
  InitLang();
}

void TffBaseDlg::SetEnvironment(TqorEnvironment* AEnvironment) {
  // the dialog's creation step comes before the environment steps
  if (AEnvironment) EnsureCreated();
  TffBase::SetEnvironment(AEnvironment);
}

void TffBaseDlg::InitLang() {
  btnOK->setText(Lingua().TextN(QStringLiteral("xlACOK")));
  btnCancel->setText(Lingua().TextN(QStringLiteral("xlACCancel")));
  TffBase::InitLang();
}

void TffBaseDlg::LoadSettings() {}

void TffBaseDlg::WriteDlgSettings() {}

void TffBaseDlg::SetModalResult(int AResult) {
  FModalResult = AResult;
  if (FHost) FHost->done(AResult);
}

void TffBaseDlg::FormClose() { WriteDlgSettings(); }

int TffBaseDlg::ShowModal() {
  EnsureCreated();
  FModalResult = mrNone;
  // every closing, OK, Cancel or the close box, writes the dialog's settings
  bool closed = false;
  const auto place = [this](QDialog& AHost) {
    AHost.resize(size());
    if (QWidget* main = AHost.parentWidget())
      AHost.move(main->geometry().center() - QPoint(AHost.width() / 2, AHost.height() / 2));
  };
  int result = ExecFormModal(this, place, FHost, [this, &closed]() {
    closed = true;
    FormClose();
  });
  // the close box and Escape answer Cancel
  if (result == mrNone && closed) result = mrCancel;
  // a scripted answer closes the dialog without a window
  if (!closed) FormClose();
  FModalResult = result;
  return result;
}

}  // namespace morv
