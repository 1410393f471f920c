/*
 * Turns a scope's values into the cells of a row and orders two scopes by the same values. Cell
 * texts are formatted for reading, while the comparison works on the raw value, so units and
 * look-up texts don't disturb the order. The alarm pictures come in two sets of four, icons of the
 * image service and SVG resources drawn to PNG, chosen by the same index; an index outside 0 to 3
 * gives an empty result. The help button's picture is remembered in properties of the button
 * itself.
 */
#include "pqrui/page/PQRRows.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <cmath>

#include "controls/ImageList.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "framework/Images.h"
#include "framework/Resources.h"
#include "lang/texts/Texte.h"
#include "pqr/PQRData.h"
#include "pqr/PQRDataUtils.h"
#include "pqrui/PQRUiTexts_p.h"

namespace morv {

using pqrui::PqrTextN;

namespace {

QChar PqrFold(QChar c) { return c.toCaseFolded(); }

int PqrCompareFolded(const QString& A, const QString& B) {
  // Goes by folded UTF-16 units, not by the rules of a language, so "ä" sorts after "z". When one
  // text begins the other, the shorter comes first: "pqr1" before "PQR10".
  const qsizetype n = std::min(A.size(), B.size());
  for (qsizetype i = 0; i < n; ++i) {
    const QChar a = PqrFold(A.at(i));
    const QChar b = PqrFold(B.at(i));
    if (a != b) return a.unicode() < b.unicode() ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

// A number at the start of a text ("12,5 mm", "3.2"); false for none.
bool PqrLeadingNumber(const QString& AText, double& AValue) {
  QString t = AText.trimmed();
  qsizetype end = 0;
  while (end < t.size() && (t.at(end).isDigit() || t.at(end) == u'.' || t.at(end) == u',' ||
                            (end == 0 && (t.at(end) == u'-' || t.at(end) == u'+'))))
    ++end;
  if (end == 0) return false;
  t = t.left(end).replace(u',', u'.');
  bool ok = false;
  AValue = t.toDouble(&ok);
  return ok;
}

}  // namespace

QString PQRCellText(const TPQRScope* AScope, const QString& ADataName) {
  if (!AScope) return {};
  const TValueData* v = AScope->ValueD(ADataName);
  if (!v) return {};
  // the rules of the value's own holder: the scope's values by their rules, the PQR's as they are
  const TBaseData* holder = v->ParentDataD();
  // A value without a catalogue item has no rule that could disable it and is shown.
  const TMatrixItem* item = v->MaItem();
  if (item && !item->Enabled(holder ? holder : AScope, v)) return {};
  // an active range whose date has passed says so in words, not by its
  // picture only
  if (ADataName == u"State" && v->GetS() == u"1" && GetWarningLevel(AScope) == wlExpired)
    return PqrTextN("xlPQRStateExpired", QStringLiteral("Expired"));
  // the text of the value's own look-up list, a measure with its unit as
  // the PQR window shows it ("12,0 mm")
  // (the list the value's code names: the joint's follows the PQR's code)
  return TMorvTexte::TreeText(v, false, false, item ? item->DataLookupCode(v) : QString());
}

int ComparePQRScopes(const TPQRScope* A, const TPQRScope* B, const QString& ADataName) {
  const TValueData* a = A ? A->ValueD(ADataName) : nullptr;
  const TValueData* b = B ? B->ValueD(ADataName) : nullptr;
  // A scope that lacks the value sorts before one that has it; two that lack it are equal.
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  const TValueTypeEnum type = a->VType().T();
  if (type == TValueTypeEnum::vtDate) {
    // The time of day is cut off: 45000.25 and 45000.75 are the same date.
    const double da = std::trunc(a->GetDate());
    const double db = std::trunc(b->GetDate());
    return da == db ? 0 : (da < db ? -1 : 1);
  }
  const QString sa = a->GetS();
  const QString sb = b->GetS();
  double na = 0, nb = 0;
  const bool hasA = PqrLeadingNumber(sa, na);
  const bool hasB = PqrLeadingNumber(sb, nb);
  // Texts that both begin with a number go by it, so "3 mm" comes before "12 mm". In a numeric
  // column an entry without a number comes first. Equal numbers fall through to the text
  // comparison, as with "12" and "12,0".
  if (type == TValueTypeEnum::vtFloat || type == TValueTypeEnum::vtInteger || (hasA && hasB)) {
    if (hasA != hasB) return hasA ? 1 : -1;
    if (hasA && na != nb) return na < nb ? -1 : 1;
  }
  return PqrCompareFolded(sa, sb);
}

void PQRKeepHelpPicture(QToolButton* AButton, IImages* AImages) {
  if (!AButton) return;
  static const char* const kIcon = "pqrHelpPicture";
  static const char* const kWatched = "pqrHelpCommand";
  if (AImages) {
    TmyImageList* big = AImages->WorkImageList(TImageListType::ltBig, true);
    const int i = AImages->GetImageIndex(TImageListType::ltBig, QStringLiteral("MenuIcon_help"));
    // Kept on the button because later calls pass no image service. An index that isn't valid
    // stores a null icon, and the button is then left alone.
    AButton->setProperty(kIcon, QVariant::fromValue(big && big->ValidIndex(i) ? big->Icon(i) : QIcon()));
  }
  QAction* help = AButton->defaultAction();
  // a bound button takes the command's (empty) picture on each of its changes
  if (help && AButton->property(kWatched).value<QObject*>() != help) {
    // Remembering the watched command keeps repeated calls from connecting again; the connection
    // ends with the button, its context object.
    AButton->setProperty(kWatched, QVariant::fromValue<QObject*>(help));
    QObject::connect(help, &QAction::changed, AButton, [AButton] { PQRKeepHelpPicture(AButton, nullptr); });
  }
  const QIcon icon = AButton->property(kIcon).value<QIcon>();
  // This sets the button's icon, not the command's, so it does not set off another changed signal.
  if (!icon.isNull() && (!help || help->icon().isNull())) AButton->setIcon(icon);
}

QStringList PQRAlarmImageNames() {
  return {QStringLiteral("PQR_Alarm_Warning"), QStringLiteral("PQR_Alarm_Alarm"), QStringLiteral("PQR_Alarm_Expired"),
          QStringLiteral("PQR_Alarm_OK")};
}

QPixmap PQRAlarmPixmap(IImages* AImages, int AIndex, int ASize) {
  const QStringList names = PQRAlarmImageNames();
  if (!AImages || AIndex < 0 || AIndex >= names.size()) return QPixmap();
  // Up to 16 pixels the small list serves, from 17 the big one; the index must come from the same
  // list as the icon.
  const TImageListType type = ASize > 16 ? TImageListType::ltBig : TImageListType::ltSmall;
  const int index = AImages->GetImageIndex(type, names.at(AIndex));
  TmyImageList* list = AImages->WorkImageList(type, true);
  if (index < 0 || !list || !list->ValidIndex(index)) return QPixmap();
  return list->Icon(index).pixmap(ASize, ASize);
}

QStringList PQRPrintImageNames() {
  return {QStringLiteral("ALARM48_YELLOW"), QStringLiteral("ALARM48_RED"), QStringLiteral("ALARM48_PASSED"),
          QStringLiteral("ALARM48_OK")};
}

QByteArray PQRPrintImagePng(int AIndex) {
  const QStringList names = PQRPrintImageNames();
  if (AIndex < 0 || AIndex >= names.size()) return {};
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  try {
    QSvgRenderer svg(LoadResourceBytes(names.at(AIndex), QStringLiteral("printicons")));
    if (!svg.isValid()) return {};
    // The painter ends with the try block, so it has let go of the image before the image is
    // saved.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
  } catch (const std::exception&) {
    // A resource that fails to load gives empty bytes, just as an invalid SVG does.
    return {};
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace morv
