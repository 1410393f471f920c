#include "lang/dialogs/RegisterDialogs.h"

#include "framework/Environment.h"
#include "framework/Hooks.h"
#include "lang/dialogs/MorvDialog2.h"
#include "lang/dialogs/MorvDialog2Form.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

void registerDialogs() { registerDialogs(EnvObjects()); }

void registerDialogs(TqorEnvObjects& objects) {
  if (!objects.Contains(QStringLiteral("MorvDialog2")))
    objects.Add(QStringLiteral("MorvDialog2"), EnvClass<TMorvDialog2>(), TqorInitFunc(),
                {ServiceID<IMorvDialog2>()}, 0, true);
  if (!objects.Contains(QStringLiteral("ffMorvDialog2")))
    objects.Add(QStringLiteral("ffMorvDialog2"), EnvClass<TffMorvDialog2>(), false);
  // errors of the settings store become error boxes of the dialog service
  FrameworkHooks().SettingsErrorReporter = [](const QString& AMessage) { MorvMsgDlg(AMessage, mtError, {mbOK}); };
}

}  // namespace morv
