#pragma once
// The dialog service: every message box and every modal dialog of the program
// is shown through the one service installed here, so that start-up can put
// the real widgets in place and tests can answer dialogs without blocking.
//
// The service knows no widgets: a message box is described by a request
// (type, caption, text, buttons), a modal dialog is handed over as the
// QObject it is (the widget layer runs it, a scripted answerer inspects it).
// Both answer with a modal result code (mrOk, mrCancel, mrYes, mrNo, ...).
//
// Without an installed service an unattended one answers: it logs the text
// and gives the most cautious answer the box offers (Cancel, else No, else
// OK) and runs no dialog (result mrNone).

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <initializer_list>
#include <memory>

class QObject;

namespace morv {

// The kind of a message; it decides the icon and the default caption.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a message box can offer.
enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};

// A set of buttons.
class TMsgDlgButtons {
 public:
  TMsgDlgButtons() = default;
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> Buttons) {
    for (TMsgDlgBtn b : Buttons) Include(b);
  }
  bool Contains(TMsgDlgBtn Button) const { return (FBits & Bit(Button)) != 0; }
  // True when every button of Buttons is in the set.
  bool ContainsAll(TMsgDlgButtons Buttons) const { return (FBits & Buttons.FBits) == Buttons.FBits; }
  void Include(TMsgDlgBtn Button) { FBits |= Bit(Button); }
  void Exclude(TMsgDlgBtn Button) { FBits &= ~Bit(Button); }
  bool isEmpty() const { return FBits == 0; }
  // The buttons of the set in the order of TMsgDlgBtn.
  QList<TMsgDlgBtn> Buttons() const;
  friend bool operator==(TMsgDlgButtons a, TMsgDlgButtons b) { return a.FBits == b.FBits; }
  friend bool operator!=(TMsgDlgButtons a, TMsgDlgButtons b) { return a.FBits != b.FBits; }

 private:
  static unsigned Bit(TMsgDlgBtn Button) { return 1u << unsigned(Button); }
  unsigned FBits = 0;
};

// Modal results: the codes the system's message boxes and dialogs return.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrClose = 8;
inline constexpr int mrHelp = 9;
inline constexpr int mrTryAgain = 10;
inline constexpr int mrContinue = 11;
inline constexpr int mrAll = 12;
inline constexpr int mrNoToAll = 13;
inline constexpr int mrYesToAll = 14;

// The modal result a click on Button gives.
int ModalResultOf(TMsgDlgBtn Button);

// One message box as it is to be shown: the caption is final (empty: no
// caption), the buttons are the ones to offer.
struct TMessageBoxRequest {
  TMsgDlgType DlgType = mtInformation;
  QString Caption;
  QString Text;
  TMsgDlgButtons Buttons;
  // The button Return presses; none: the platform's choice (the first
  // accepting one). A question before a deletion names No, which Escape
  // presses as well.
  std::optional<TMsgDlgBtn> DefaultButton = std::nullopt;
};

class IDialogService {
 public:
  virtual ~IDialogService() = default;
  // Shows the message box modally and returns the modal result of the
  // button that closed it.
  virtual int MessageBox(const TMessageBoxRequest& ARequest) = 0;
  // Runs a modal dialog (in the widget layer a QDialog) and returns its
  // modal result.
  virtual int ExecDialog(QObject* ADialog) = 0;
  // A modal window that is no dialog (the print preview). kRunItYourself
  // (the widget services): the window runs its own modal loop; another
  // service answers it as a dialog.
  static constexpr int kRunItYourself = -1;
  virtual int ExecWindow(QObject* AWindow) { return kRunItYourself; }
};

// The installed service; the unattended one when none is installed.
IDialogService& DialogService();
// Installs AService (none: back to the unattended one) and returns the one
// installed before.
std::shared_ptr<IDialogService> SetDialogService(std::shared_ptr<IDialogService> AService);

// The cautious answer to a box nobody can see: Cancel, else No, else OK,
// else the first button offered; mrNone for a box without buttons.
int UnattendedAnswer(TMsgDlgButtons AButtons);

// Installs a service for its lifetime and puts the previous one back after.
class TDialogServiceScope {
 public:
  explicit TDialogServiceScope(std::shared_ptr<IDialogService> AService)
      : FPrevious(SetDialogService(std::move(AService))) {}
  ~TDialogServiceScope() { SetDialogService(std::move(FPrevious)); }
  TDialogServiceScope(const TDialogServiceScope&) = delete;
  TDialogServiceScope& operator=(const TDialogServiceScope&) = delete;

 private:
  std::shared_ptr<IDialogService> FPrevious;
};

// An answerer that runs no window: message boxes get the queued answers in
// order, dialogs the queued handlers (which may look at and change the
// dialog, e.g. tick a check box, and return its result). When a queue is
// empty, boxes get the unattended answer and dialogs DefaultDialogResult.
// Everything asked is recorded. Meant for tests of every library.
class TScriptedDialogService : public IDialogService {
 public:
  using TDialogHandler = std::function<int(QObject* ADialog)>;

  void QueueBoxAnswer(int AResult) { FBoxAnswers.push_back(AResult); }
  void QueueDialog(TDialogHandler AHandler) { FDialogHandlers.push_back(std::move(AHandler)); }
  void QueueDialogResult(int AResult);

  int MessageBox(const TMessageBoxRequest& ARequest) override;
  int ExecDialog(QObject* ADialog) override;
  // Recorded and answered as a dialog.
  int ExecWindow(QObject* AWindow) override { return ExecDialog(AWindow); }

  int DefaultDialogResult = mrCancel;
  // What was asked, in order.
  QList<TMessageBoxRequest> Boxes;
  QStringList Dialogs;  // the object names of the dialogs run

 private:
  std::deque<int> FBoxAnswers;
  std::deque<TDialogHandler> FDialogHandlers;
};

}  // namespace morv
