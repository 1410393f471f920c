#include "views/editors/LinkOpen.h"

#include <QUrl>

#include "framework/DialogService.h"
#include "framework/Platform.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"

namespace morv {

QString NormalizedLinkAddress(const QString& AAddress) {
  QString a = AAddress.trimmed();
  if (a.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) a.prepend(QLatin1String("https://"));
  return a;
}

bool IsLocalLinkAddress(const QString& AAddress) {
  const QString a = NormalizedLinkAddress(AAddress);
  const QUrl url(a);
  const QString scheme = url.scheme().toLower();
  if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") return false;
  // "C:..." reads as the scheme "c": a drive letter is a local path too
  return true;
}

bool OpenLinkAddressConfirmed(const QString& AAddress, QString* AError) {
  if (AError) AError->clear();
  const QString address = NormalizedLinkAddress(AAddress);
  if (address.isEmpty()) return false;
  if (IsLocalLinkAddress(address)) {
    const QUrl url(address);
    const QString shown = url.isLocalFile() ? url.toLocalFile() : address;
    QString msg = Lingua().TextN(QStringLiteral("xlOpenLocalFile"));
    if (msg.isEmpty() || msg == u"xlOpenLocalFile") msg = QStringLiteral("Open the local file \"%s\"?");
    msg.replace(QLatin1String("%s"), shown);
    if (MorvMsgDlg(msg, mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
  }
  QString err;
  const bool ok = myShellExecute(QStringLiteral("open"), address, QString(), QString(), &err);
  if (!ok && AError) *AError = err;
  return ok;
}

}  // namespace morv
