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

bool OpenDocumentOrSay(const QString& AFileName) {
  const int code = TPFProcess::StartApp(QStringLiteral("open"), AFileName, QString(), QString());
  if (code > 32) return true;
  const auto text = [](const char* AId, const char* AEnglish) {
    const QString t = Lingua().TextN(QString::fromLatin1(AId));
    return t.isEmpty() ? QString::fromUtf8(AEnglish) : t;
  };
  const QString reason = code == srNoAssociation
                             ? text("xlT_msg_NoOpener",
                                    "no program on this computer is set up to open such a file (the desktop has no "
                                    "opener for it)")
                             : ShellResultText(code);
  MorvMsgDlg(FillTextPlaces(text("xlT_msg_CannotOpen", "\"%s\" can't be opened: %s."),
                            {QDir::toNativeSeparators(AFileName), reason}),
             mtWarning, {mbOK});
  return false;
}

}  // namespace morv
