#pragma once
// TffBaseDlg: the base of the modal dialogs: the form's content above a bar
// with OK and Cancel. It loads its own settings before its captions are set
// and writes them at every closing, by OK, Cancel or the window's close box.
// (Its LoadSettings/WriteSettings pair is the dialog's own; event 52 still
// runs the form base's WriteSettings.)
//
// ShowModal runs the dialog through the dialog service (framework/
// DialogService.h): the form is shown in a QDialog named like the form,
// which a scripted service in tests answers without showing anything.

#include <functional>

#include "views/FormBase.h"

class QDialog;
class QPushButton;

namespace morv {

// The window a modal form is shown over: the active window, else the first
// top-level window shown; none.
QWidget* ModalOwnerWindow();

// Runs AForm modally in a QDialog named and captioned like it, over
// ModalOwnerWindow(), through the dialog service: APlace sizes and places
// the dialog, AHost points at it while it runs, AOnFinished runs at every
// closing of it. The form goes back to its parent after; the modal result.
// The keyboard is in the field the form focused before, else in the first
// field of its tab order that takes typed text.
int ExecFormModal(QWidget* AForm, const std::function<void(QDialog&)>& APlace, QDialog*& AHost,
                  const std::function<void()>& AOnFinished);

class TPanel;

class TffBaseDlg : public TffBase {
  Q_OBJECT
 public:
  explicit TffBaseDlg(QWidget* AParent = nullptr);
  ~TffBaseDlg() override;

  // OK and Cancel from the language table, then the inherited captions.
  void InitLang() override;
  // Hooks of the dialog's own settings.
  virtual void LoadSettings();
  virtual void WriteDlgSettings();

  // Runs the dialog modally; the modal result (mrOk, mrCancel, ...).
  int ShowModal();
  // Ends a running ShowModal with AResult (no effect otherwise).
  void SetModalResult(int AResult);
  int ModalResult() const { return FModalResult; }

  // The form's creation step of a dialog (settings, then captions); runs
  // once, before the environment steps or at the first ShowModal.
  void EnsureCreated();

  void SetEnvironment(TqorEnvironment* AEnvironment) override;

  TPanel* Panel1;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  // The area above the button bar, where derived dialogs put their controls.
  QWidget* ClientArea() const { return FClient; }

 private:
  void FormClose();

  QWidget* FClient;
  QDialog* FHost = nullptr;
  int FModalResult = 0;
  bool FCreated = false;
};

}  // namespace morv
