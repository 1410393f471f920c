#include "lang/io/RegisterIO.h"

#include "data/Hooks.h"
#include "data/io/DocumentSave.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/io/IOCenter.h"
#include "lang/io/IOMessages.h"

namespace morv {

void registerIO() { registerIO(EnvObjects()); }

void registerIO(TqorEnvObjects& AObjects) {
  if (!AObjects.Contains(QStringLiteral("IOMessage")))
    AObjects.Add(QStringLiteral("IOMessage"), EnvClass<TIOGUIMessages>(), TqorInitFunc(),
                 {ServiceID<IOMessages>()}, 0, true);
  if (!AObjects.Contains(QStringLiteral("IOCenter")))
    AObjects.Add(QStringLiteral("IOCenter"), EnvClass<TMorvIOCenter>(), 1);
  // the step captions and messages of loads and saves in the user's language
  DataHooks().IOTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  // a document file that another program changed: the user decides, told
  // when (and by whom) it was changed where the file system says so
  DataHooks().AskFileChanged = [](const QString& AFileName) {
    QString text =
        ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileChanged")), {AFileName});
    const TFileLastWrite last = TFileLastWrite::Of(AFileName);
    if (last.when.isValid())
      text += QStringLiteral("\r\n\r\n") +
              (last.by.isEmpty()
                   ? ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileChangedWhen")),
                                         {DateTimeToStr(last.when.toLocalTime())})
                   : ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileChangedWhenBy")),
                                         {DateTimeToStr(last.when.toLocalTime()), last.by}));
    switch (MorvMsgDlg(text, mtWarning, {mbYes, mbNo, mbCancel})) {
      case mrYes:
        return TFileChangedAnswer::fcReload;
      case mrNo:
        return TFileChangedAnswer::fcSaveAnyway;
      default:
        return TFileChangedAnswer::fcCancel;
    }
  };
  // another program saves the document file right now: wait again or not
  DataHooks().AskFileLocked = [](const TFileLockHolder& AHolder) {
    const QString text = ReplacePlaceholders(TIOMessages::Text(QStringLiteral("xlT_IOFileLocked")),
                                             {AHolder.file, LockHolderText(AHolder)});
    return MorvMsgDlg(text, mtWarning, {mbYes, mbNo}) == mrYes;
  };
}

}  // namespace morv
