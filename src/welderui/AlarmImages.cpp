#include "welderui/AlarmImages.h"

#include <QPainter>
#include <QSvgRenderer>

#include "controls/ImageList.h"
#include "framework/Images.h"
#include "framework/Resources.h"

namespace morv {

QStringList TWelderAlarmImages::AllAlarmImageNames() {
  QStringList names;
  for (TWelderAlarmKind kind : {TWelderAlarmKind::ak6Month, TWelderAlarmKind::akValidation, TWelderAlarmKind::akMerged})
    for (int level = 0; level <= 4; ++level) names << TWeldersAlarmUtils::GetAlarmImageNameGUI(kind, level);
  return names;
}

QPixmap TWelderAlarmImages::GetAlarmImageGUI(IImages* AImages, TWelderAlarmKind AKind, int ALevel, int ASize) {
  if (!AImages) return QPixmap();
  const QString name = TWeldersAlarmUtils::GetAlarmImageNameGUI(AKind, ALevel);
  const TImageListType type = ASize > 16 ? TImageListType::ltBig : TImageListType::ltSmall;
  const int index = AImages->GetImageIndex(type, name);
  TmyImageList* list = AImages->WorkImageList(type, true);
  if (index < 0 || !list || !list->ValidIndex(index)) return QPixmap();
  return list->Icon(index).pixmap(ASize, ASize);
}

QStringList TWelderAlarmImages::PrintImageNames() {
  return {QStringLiteral("ALARM48_YELLOW"), QStringLiteral("ALARM48_RED"), QStringLiteral("ALARM48_PASSED")};
}

void TWelderAlarmImages::FillPrintImages(TmyImageList& AList) {
  AList.Clear();
  for (const QString& name : PrintImageNames()) {
    QImage image(AList.Width(), AList.Height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    try {
      QSvgRenderer svg(LoadResourceBytes(name, QStringLiteral("printicons")));
      if (svg.isValid()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
      }
    } catch (const std::exception&) {
      // the index stays with an empty picture
    }
    AList.Add(QPixmap::fromImage(image));
  }
}

}  // namespace morv
