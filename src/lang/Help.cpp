#include "lang/Help.h"

#include <QDir>

#include "framework/Platform.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/Lingua.h"

namespace morv {

QString HelpFileName() {
  const QString name = Lingua().Text(QStringLiteral("Common"), QStringLiteral("coFileHelp")).trimmed();
  // the table names a file in the program folder, never a path elsewhere
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) return {};
  return GetAppPath() + name;
}

bool Help() {
  const QString file = HelpFileName();
  if (file.isEmpty()) return false;
  return OpenDocumentOrSay(file);
}

namespace {

QString helpText(const char* AId, const char* AEnglish) {
  const QString t = Lingua().TextN(QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AEnglish) : t;
}

// The warning that the desktop did not open the file, and why.
void sayCannotOpen(const QString& AFileName, int ACode) {
  const QString reason = ACode == srNoAssociation
                             ? helpText("xlT_msg_NoOpener",
                                        "no program on this computer is set up to open such a file (the desktop has "
                                        "no opener for it)")
                             : ShellResultText(ACode);
  MorvMsgDlg(FillTextPlaces(helpText("xlT_msg_CannotOpen", "\"%s\" can't be opened: %s."),
                            {QDir::toNativeSeparators(AFileName), reason}),
             mtWarning, {mbOK});
}

int openThroughDesktop(const QString& AFileName) {
  return TPFProcess::StartApp(QStringLiteral("open"), AFileName, QString(), QString());
}

}  // namespace

bool OpenDocumentOrSay(const QString& AFileName) {
  const int code = openThroughDesktop(AFileName);
  if (code > 32) return true;
  sayCannotOpen(AFileName, code);
  return false;
}

bool OpenWrittenFileOrSay(const QString& AFileName) {
  const int code = openThroughDesktop(AFileName);
  if (code > 32) return true;
  if (code != srNoAssociation) {
    sayCannotOpen(AFileName, code);
    return false;
  }
  MorvMsgDlg(FillTextPlaces(helpText("xlT_msg_WrittenNoOpener",
                                     "The file \"%s\" was written. No program on this computer is set up to "
                                     "open such files; it is ready there."),
                            {QDir::toNativeSeparators(AFileName)}),
             mtInformation, {mbOK});
  return false;
}

}  // namespace morv
