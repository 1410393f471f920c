#include "framework/DialogService.h"

#include <QObject>
#include <QtGlobal>

namespace morv {

namespace {

// Answers without showing anything: for start-up before the widgets exist,
// command-line tools and tests that install nothing.
class TUnattendedDialogService : public IDialogService {
 public:
  int MessageBox(const TMessageBoxRequest& ARequest) override {
    qWarning("message box without a dialog service: %s: %s", qUtf8Printable(ARequest.Caption),
             qUtf8Printable(ARequest.Text));
    return UnattendedAnswer(ARequest.Buttons);
  }
  int ExecDialog(QObject* ADialog) override {
    qWarning("dialog without a dialog service: %s",
             ADialog ? qUtf8Printable(ADialog->objectName()) : "(none)");
    return mrNone;
  }
};

std::shared_ptr<IDialogService>& installed() {
  static std::shared_ptr<IDialogService> service;
  return service;
}

IDialogService& unattended() {
  static TUnattendedDialogService service;
  return service;
}

}  // namespace

QList<TMsgDlgBtn> TMsgDlgButtons::Buttons() const {
  QList<TMsgDlgBtn> out;
  for (int b = mbYes; b <= mbClose; ++b)
    if (Contains(TMsgDlgBtn(b))) out.push_back(TMsgDlgBtn(b));
  return out;
}

int ModalResultOf(TMsgDlgBtn Button) {
  switch (Button) {
    case mbYes:
      return mrYes;
    case mbNo:
      return mrNo;
    case mbOK:
      return mrOk;
    case mbCancel:
      return mrCancel;
    case mbAbort:
      return mrAbort;
    case mbRetry:
      return mrRetry;
    case mbIgnore:
      return mrIgnore;
    case mbAll:
      return mrAll;
    case mbNoToAll:
      return mrNoToAll;
    case mbYesToAll:
      return mrYesToAll;
    case mbHelp:
      return mrHelp;
    case mbClose:
      return mrClose;
  }
  return mrNone;
}

IDialogService& DialogService() {
  const std::shared_ptr<IDialogService>& s = installed();
  return s ? *s : unattended();
}

std::shared_ptr<IDialogService> SetDialogService(std::shared_ptr<IDialogService> AService) {
  std::shared_ptr<IDialogService> previous = std::move(installed());
  installed() = std::move(AService);
  return previous;
}

int UnattendedAnswer(TMsgDlgButtons AButtons) {
  for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK})
    if (AButtons.Contains(b)) return ModalResultOf(b);
  const QList<TMsgDlgBtn> all = AButtons.Buttons();
  return all.isEmpty() ? mrNone : ModalResultOf(all.first());
}

// ------------------------------------------------------------ scripted

void TScriptedDialogService::QueueDialogResult(int AResult) {
  QueueDialog([AResult](QObject*) { return AResult; });
}

int TScriptedDialogService::MessageBox(const TMessageBoxRequest& ARequest) {
  Boxes.push_back(ARequest);
  if (FBoxAnswers.empty()) return UnattendedAnswer(ARequest.Buttons);
  const int answer = FBoxAnswers.front();
  FBoxAnswers.pop_front();
  return answer;
}

int TScriptedDialogService::ExecDialog(QObject* ADialog) {
  Dialogs.push_back(ADialog ? ADialog->objectName() : QString());
  if (FDialogHandlers.empty()) return DefaultDialogResult;
  TDialogHandler handler = std::move(FDialogHandlers.front());
  FDialogHandlers.pop_front();
  return handler ? handler(ADialog) : DefaultDialogResult;
}

}  // namespace morv
