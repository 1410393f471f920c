#pragma once
// The update wizard TffmyWebUpdate and the component TmyWebUpdate that runs
// it (framework/WebUpdate.h holds the component's settings and texts).
//
// The wizard asks the server for its info file, tells the user whether a
// new version or a patch for the installed version is offered, shows the
// release notes (a patch needs the user's consent), and downloads the
// package into a private folder, where it lands only after its size and
// SHA-256 matched the info file. Every request runs in the background on the
// GUI thread; the wizard goes on when its answer is in. Closing the wizard
// (Cancel stays available while downloading) aborts the running request and
// leaves no partial file. An answer that is no valid info file is shown as
// plain text, never rendered.

#include <QDialog>
#include <QPointer>

#include "framework/UpdateInfo.h"
#include "framework/WebUpdate.h"
#include "framework/WebUpdateClient.h"

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace morv {

class TRichEditURL;
class TmyWebUpdate;

class TffmyWebUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit TffmyWebUpdate(TmyWebUpdate* AWebUpdate, QWidget* parent = nullptr);
  ~TffmyWebUpdate() override;

  TwuState State() const { return FState; }
  // Enters a state and shows what belongs to it; wuDownload starts the
  // download at once.
  void SetState(TwuState Value);
  // Shows a state as the wizard would after reading InfoText, with Notes and
  // the progress, without asking the server (for looking at the states).
  void Preview(TwuState Value, const QString& InfoText, const QString& Notes = QString(), int Progress = 0);
  // One state further (wuNone to wuStart).
  void Next() { SetState(static_cast<TwuState>(FState + 1)); }
  TwuError Error() const { return FError; }
  const TUpdateInfo& Info() const { return *FInfo; }
  // The package of the last complete download, with its size and SHA-256.
  QString DownloadFile() const { return FDownloadFile; }
  qint64 DownloadSize() const { return FDownloadSize; }
  QByteArray DownloadSha256() const { return FDownloadSha256; }
  // The installed version with four numbers, as shown.
  QString AppVersion() const { return appVersion; }
  // The text of the server's answer shown in wuResponseError.
  QString ResponseText() const;
  // Scales the wizard to a dpi; the notes take the form's font.
  void ScaleForPPI(int APPI);
  // A further plain-text edit that gets every log line.
  void SetLogTarget(QPlainTextEdit* AMemo);
  void Log(const QString& Line);

  // the pages and controls
  QStackedWidget* PC;
  QWidget* TabInfo;
  QLabel* lblInfo;
  QWidget* TabNeu;
  QLabel* lblNeu;
  TRichEditURL* REInfo;
  QCheckBox* cbNewUpdate;
  QWidget* TabDownload;
  QLabel* lblDownload;
  QLabel* lblProgress;
  QProgressBar* pBar;
  QWidget* TabDebug;
  QPlainTextEdit* MDebug;
  QWidget* TabError;
  QLabel* lblError;
  QPlainTextEdit* MError;
  QPushButton* Button;
  QPushButton* btnCancel;
  TWebUpdateClient* Client;

  QAction* acStart;
  QAction* acExit;
  QAction* acNext;
  QAction* acDownload;
  QAction* acDownloadCancel;
  QAction* acCancel;

 protected:
  void done(int Result) override;

 private:
  // what the answer of the running request leads to
  enum TPending { pnNone, pnInfo, pnPatchNotes, pnNewNotes, pnFile };

  void Init();
  void ShowState(TwuState Value);
  void SetButtonAction(QAction* Action);
  void RefreshButtons();
  void ShowText(QLabel* Label, const QString& Text);
  void ShowEnd(QWidget* Page, QLabel* Label, const QString& Text);
  void ShowResponseError(const QString& Text);
  void acStartExecute();
  void acNextExecute();
  void acDownloadExecute();
  void DownloadInfo(TPending Then);
  void NotesDone();
  void ClientFinished(const TWebUpdateReply& Reply);
  void InfoReceived(const TWebUpdateReply& Reply);
  void FileReceived(const TWebUpdateReply& Reply);

  TwuState FState = wuNone;
  std::unique_ptr<TUpdateInfo> FInfo;
  QString FDownloadFile;
  qint64 FDownloadSize = -1;
  QByteArray FDownloadSha256;
  TwuError FError = ueNone;
  QString appVersion;
  TmyWebUpdate* FWU;
  TPending FPending = pnNone;
  bool FMainEnabled = true;  // the main button, as far as the state allows
  QPointer<QAction> FButtonAction;
  QPointer<QPlainTextEdit> FLogTarget;
};

// The web update component with its wizard.
class TmyWebUpdate : public TWebUpdate {
  Q_OBJECT
 public:
  using TWebUpdate::TWebUpdate;
  // Runs the wizard through the dialog service and keeps the package of a
  // complete download (DownloadedFile).
  void Execute(QObject* MDebug = nullptr, int APPI = 0) override;
};

// The wizard while Execute runs, else none.
extern TffmyWebUpdate* ffmyWebUpdate;

}  // namespace morv
