#include "lang/io/RegisterIO.h"

#include "data/Hooks.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "framework/Environment.h"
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
  // a document file that another program changed: the user decides
  DataHooks().AskFileChanged = [](const QString& AFileName) {
    const QString text =
        TIOMessages::Text(QStringLiteral("xlT_IOFileChanged")).replace(QStringLiteral("%s"), AFileName);
    switch (MorvMsgDlg(text, mtWarning, {mbYes, mbNo, mbCancel})) {
      case mrYes:
        return TFileChangedAnswer::fcReload;
      case mrNo:
        return TFileChangedAnswer::fcSaveAnyway;
      default:
        return TFileChangedAnswer::fcCancel;
    }
  };
}

}  // namespace morv
