#pragma once
// TDMOther ("DMActionOther"): the general commands every page can offer -
// the manual, the web site, mail to the support, the search for a new
// version and the start of a downloaded update when the main window closes.
// They are filed in the environment's action pool by name, so that a page
// puts them on its buttons without knowing this module.
//
// The web address, the support address and the subject prefix of a mail
// come from the language table (every language may have its own), and
// change with it on event 1. The update server and its login come from the
// settings section "WebUpdate"; nothing is built in and nothing is started
// without the update dialog's checks.

#include <QString>

#include "data/DMBase.h"

namespace morv {

class TAction;
class TmyWebUpdate;

// "mailto:" + address + "?subject=" + prefix, a blank and the version +
// "&body=", address and subject percent-encoded.
QString SupportMailLink(const QString& AAddress, const QString& ASubjectPrefix, const QString& AVersion);
// Opens a file of the program folder through the desktop; a missing file
// is reported with its name. False when it did not open.
bool OpenProgramFile(const QString& AFileName);

class TDMOther : public TDMBase {
 public:
  TDMOther();
  ~TDMOther() override;

  void RegisterActions() override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  // The address, the support address and the subject prefix in use.
  const QString& WebAddress() const { return FWebAddress; }
  const QString& MailAddress() const { return FMailAddress; }
  const QString& SubjectPrefix() const { return FSubjectPrefix; }
  // The mail link the mail command opens.
  QString MailLink() const;

  TAction* acHelpManual = nullptr;
  TAction* acHelpManual2 = nullptr;
  TAction* acHelpwww = nullptr;
  TAction* acHelpMail = nullptr;
  TAction* acWebUpdate = nullptr;
  TAction* acWebUpdateStart = nullptr;
  TmyWebUpdate* Webupdate() const { return FWebupdate; }

 private:
  void acHelpManualExecute();
  void acWebUpdateExecute();

  TmyWebUpdate* FWebupdate = nullptr;
  QString FWebAddress = QStringLiteral("https://www.morvane.example/");
  QString FMailAddress = QStringLiteral("support@morvane.example");
  QString FSubjectPrefix = QStringLiteral("morvane");
};

}  // namespace morv
