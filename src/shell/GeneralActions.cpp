#include "shell/GeneralActions.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "controls/WebUpdateForm.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/Images.h"
#include "framework/MorvFileUtils.h"
#include "framework/Platform.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Help.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

namespace {

QString T(const char* ASection, const char* AId) {
  return Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
}

void ReportMissingFile(const QString& AFile) {
  const QString format = T("New", "xlT_msg_FileMissing");
  MorvMsgDlg(ReplacePlaceholders(format, {QDir::toNativeSeparators(AFile)}), mtWarning, {mbOK});
}

// The info file on the update server; the server's address, the account
// and a proxy come from the settings ("WebUpdate"), none is built in.
constexpr const char* kUpdateInfoFile = "mvupd10.inf";

}  // namespace

QString SupportMailLink(const QString& AAddress, const QString& ASubjectPrefix, const QString& AVersion) {
  const QString subject = ASubjectPrefix + u' ' + AVersion;
  return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(AAddress.trimmed(), "@")) +
         QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
         QStringLiteral("&body=");
}

bool OpenProgramFile(const QString& AFileName) {
  if (AFileName.isEmpty()) return false;
  if (!QFileInfo(AFileName).isFile()) {
    ReportMissingFile(AFileName);
    return false;
  }
  return OpenDocumentOrSay(AFileName);
}

TDMOther::TDMOther() {
  setObjectName(QStringLiteral("DMOther"));
  auto make = [this](const char* AName) {
    auto* a = new TAction(QString(), this);
    a->setObjectName(QString::fromLatin1(AName));
    return a;
  };
  // the captions come from the language table (InitLang)
  acHelpManual = make("acHelpManual");
  acHelpManual2 = make("acHelpManual2");
  acHelpwww = make("acHelpwww");
  acHelpMail = make("acHelpMail");
  acWebUpdate = make("acWebUpdate");
  acWebUpdateStart = make("acWebUpdateStart");
  acHelpManual->SetOnExecute([this](TAction*) { acHelpManualExecute(); });
  acHelpManual2->SetOnExecute([this](TAction*) { acHelpManualExecute(); });
  // as the manual's button: what the desktop can't open is said in a message
  acHelpwww->SetOnExecute([this](TAction*) {
    if (TPFProcess::StartApp(QStringLiteral("open"), FWebAddress, QString(), QString()) <= 32)
      MorvMsgDlg(ReplacePlaceholders(T("New", "xlT_msg_NoBrowser"), {FWebAddress}), mtWarning, {mbOK});
  });
  acHelpMail->SetOnExecute([this](TAction*) {
    if (TPFProcess::StartApp(QStringLiteral("open"), MailLink(), QString(), QString()) <= 32)
      MorvMsgDlg(ReplacePlaceholders(T("New", "xlT_msg_NoMailProgram"), {FMailAddress}), mtWarning, {mbOK});
  });
  acWebUpdate->SetOnExecute([this](TAction*) { acWebUpdateExecute(); });
  acWebUpdateStart->SetOnExecute([this](TAction*) { FWebupdate->StartUpdate(); });

  FWebupdate = new TmyWebUpdate(this);
  FWebupdate->setObjectName(QStringLiteral("Webupdate"));
}

TDMOther::~TDMOther() = default;

QString TDMOther::MailLink() const { return SupportMailLink(FMailAddress, FSubjectPrefix, GetMorvVersion()); }

void TDMOther::RegisterActions() {
  TDMBase::RegisterActions();
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  pool->Register(QStringLiteral("acHelpManual"), acHelpManual);
  pool->Register(QStringLiteral("acHelpManual2"), acHelpManual2);
  pool->Register(QStringLiteral("acWebUpdateStart"), acWebUpdateStart);
  pool->Register(QStringLiteral("acWebUpdateShow"), acWebUpdate);
  pool->Register(QStringLiteral("acHelpwww"), acHelpwww);
  pool->Register(QStringLiteral("acHelpMail"), acHelpMail);
}

void TDMOther::InitImages(IImages* AImages) {
  if (!AImages) return;
  const int help = AImages->GetImageIndex(TImageListType::ltBig, QStringLiteral("MenuIcon_help"));
  for (TAction* a : {acHelpManual, acHelpManual2}) a->setProperty("ImageIndex", help);
}

void TDMOther::InitLang() {
  auto keep = [](QString& AValue, const QString& AText) {
    if (!AText.trimmed().isEmpty()) AValue = AText.trimmed();
  };
  keep(FWebAddress, T("Common", "www"));
  keep(FMailAddress, T("Common", "email"));
  keep(FSubjectPrefix, T("Common", "coMorvane"));

  acHelpwww->setText(T("Actions", "acoInternet"));
  acHelpwww->setToolTip(FWebAddress);
  acHelpMail->setText(T("Actions", "acoEmail"));
  acHelpMail->setToolTip(FMailAddress);
  acHelpManual->setText(T("Actions", "acoManual"));
  acHelpManual->setToolTip(T("Actions", "acoManualHint"));
  acHelpManual2->setText(T("Actions", "acHelp"));
  acWebUpdate->setText(T("Actions", "acoNewVersion"));

  TmyWebUpdateText& t = FWebupdate->GetTexte();
  auto set = [](QString& AField, const QString& AText) {
    if (!AText.isEmpty()) AField = AText;
  };
  t.FCaption = FSubjectPrefix + u' ' + T("Dialogs", "webupCaption");
  set(t.WU_START, T("Dialogs", "webupStartText"));
  set(t.WU_UPDATE, T("Dialogs", "webupVersionNewFound1"));
  set(t.WU_NOUPDATE, T("Dialogs", "webupVersionNewNo"));
  set(t.WU_Neu, T("Dialogs", "webupWhatsNew"));
  set(t.WU_DOWNLOAD, T("Dialogs", "webupPressDownload"));
  set(t.WU_PROGRESS, T("Dialogs", "webupFilesCurStateText"));
  set(t.WU_DOWNLOADDONE, T("Dialogs", "webupCompleteDownloadText"));
  set(t.WU_CONERROR, T("Dialogs", "webupNoConnect"));
  set(t.WU_RESPONSEERROR, T("Dialogs", "webupNoData"));
  set(t.WU_NOHOST, T("Dialogs", "webupNoHost"));
  set(t.WU_DOWNLOADERROR, T("Dialogs", "webupDownloadError"));
  set(t.WU_INFO, T("Dialogs", "webupInfo"));
  set(t.WU_CONSENT, T("Dialogs", "webupConsent"));
  set(t.WU_AC_Cancel, T("Actions", "acCancel"));
  set(t.WU_AC_Start, T("Dialogs", "webupacStart"));
  set(t.WU_AC_Exit, T("Actions", "acExit"));
  set(t.WU_AC_Next, T("Actions", "acContinue"));
  set(t.WU_AC_Download, T("Dialogs", "webupacDownload"));
}

void TDMOther::acHelpManualExecute() {
  const QString file = HelpFileName();
  if (file.isEmpty()) {
    ReportMissingFile(T("Common", "coFileHelp"));
    return;
  }
  OpenProgramFile(file);
}

void TDMOther::acWebUpdateExecute() {
  FWebupdate->SetHost(QString());
  FWebupdate->SetFileName(QString::fromLatin1(kUpdateInfoFile));
  // the address, the account and a proxy are the user's settings, never
  // built in; without an address the check says so
  if (XSetter) FWebupdate->ReadSettings(XSetter->N(QStringLiteral("WebUpdate")));
  FWebupdate->Execute();
}

}  // namespace morv
