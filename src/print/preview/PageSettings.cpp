#include "print/preview/PageSettings.h"

#include "data/io/DataPaths.h"
#include "framework/Settings.h"

namespace morv {

namespace {
const QString kPage = QStringLiteral("Page");
}

void SettingsLoadPageDefaults(TPrintPageSetup& ASetup) {
  ASetup.MarginTwips = QMarginsF(1134, 1134, 567, 1134);
}

void LoadPageSettings(TPrintPageSetup& ASetup, TXSettingsBase* ASection) {
  TXSettingsBase* page = ASection ? ASection->byNameWithNull(kPage) : nullptr;
  if (!page) return;
  auto get = [&](const char* AName) {
    const TXSettingsValue* v = page->ValueWithNull(QString::fromLatin1(AName));
    return v ? v->GetI() : 0;
  };
  const TXSettingsValue* land = page->ValueWithNull(QStringLiteral("Landscape"));
  ASetup.Landscape = land && land->GetB();
  auto take = [](int AValue, auto ASet) {
    if (AValue > 0) ASet(double(AValue));
  };
  take(get("Width"), [&](double v) { ASetup.PaperTwips.setWidth(v); });
  take(get("Height"), [&](double v) { ASetup.PaperTwips.setHeight(v); });
  take(get("LeftMargin"), [&](double v) { ASetup.MarginTwips.setLeft(v); });
  take(get("TopMargin"), [&](double v) { ASetup.MarginTwips.setTop(v); });
  take(get("RightMargin"), [&](double v) { ASetup.MarginTwips.setRight(v); });
  take(get("BottomMargin"), [&](double v) { ASetup.MarginTwips.setBottom(v); });
}

void WritePageSettings(const TPrintPageSetup& ASetup, TXSettingsBase* ASection) {
  if (!ASection) return;
  TXSettingsBase* page = ASection->N(kPage);
  if (!page) return;
  page->V(QStringLiteral("Width"))->SetI(qRound(ASetup.PaperTwips.width()));
  page->V(QStringLiteral("Height"))->SetI(qRound(ASetup.PaperTwips.height()));
  page->V(QStringLiteral("LeftMargin"))->SetI(qRound(ASetup.MarginTwips.left()));
  page->V(QStringLiteral("TopMargin"))->SetI(qRound(ASetup.MarginTwips.top()));
  page->V(QStringLiteral("RightMargin"))->SetI(qRound(ASetup.MarginTwips.right()));
  page->V(QStringLiteral("BottomMargin"))->SetI(qRound(ASetup.MarginTwips.bottom()));
  page->V(QStringLiteral("Landscape"))->SetB(ASetup.Landscape);
}

QString TemplateNameError(const QString& AName) {
  // The data folder's rule for plain names, and no drive letter either.
  const QString error = TDataPaths::PlainNameError(AName);
  if (!error.isEmpty()) return error;
  if (AName.contains(u':') || AName.startsWith(u'.'))
    return QStringLiteral("The template name \"%1\" is not a plain file name.").arg(AName);
  return QString();
}

}  // namespace morv
