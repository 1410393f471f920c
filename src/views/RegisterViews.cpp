#include "views/RegisterViews.h"

#include <QApplication>
#include <QStyle>

#include "framework/Environment.h"
#include "lang/Hooks.h"
#include "views/DMImages.h"
#include "views/Progress.h"
#include "views/filter/TreeFilter2.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

namespace {

// The message boxes show the program's icons; "MenuIcon_error" has no icon
// of its own in the set, so the style's error sign stands in for it.
QPixmap dialogImage(const QString& AImageName, int ASize) {
  if (TDMImages* images = DMImages()) {
    const TImageListType type = ASize > 16 ? ltBig : ltSmall;
    const QPixmap pm = images->GetPixmap(AImageName, type);
    if (!pm.isNull()) return pm;
  }
  if (AImageName == QLatin1String("MenuIcon_error"))
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(ASize, ASize);
  return {};
}

}  // namespace

void registerViews() {
  TqorEnvObjects& objects = EnvObjects();
  if (!objects.Contains(QStringLiteral("DMImages")))
    objects.Add(QStringLiteral("DMImages"), EnvClass<TDMImages>(), TqorInitFunc(), {ServiceID<IImages>()}, 3, true);
  if (!objects.Contains(QStringLiteral("ffProgress")))
    objects.Add(QStringLiteral("ffProgress"), EnvClass<TffProgress>(), TqorInitFunc(), {ServiceID<IProgress>()}, 0,
                true);
  // the side panel: the WPS and WPQR windows make it by name when they open
  for (const QString& name : {QStringLiteral("ffLOOKUPDlg_WPS"), QStringLiteral("ffLOOKUPDlg_WPQR")})
    if (!objects.Contains(name)) objects.Add(name, EnvClass<TffLookUpDlg>(), -1);
  registerTreeFilter();
  LangHooks().DialogImage = dialogImage;
}

}  // namespace morv
