#pragma once
// The pictures of the welder register's alarm levels. On screen every alarm
// kind and level has an icon of the image service, asked for by its logical
// name ("Alarm_6M_Red" ...), which the image-name table maps to the stored
// icon (no icon for the "None" names). The list printout draws three larger
// icons of its own (warning, alarm, passed), held in a 48-pixel image list
// in the order of TWeldersAlarmUtils::GetAlarmImagePrintIndex.

#include <QPixmap>
#include <QStringList>

#include "welders/Alarms.h"

namespace morv {

class IImages;
class TmyImageList;

class TWelderAlarmImages {
 public:
  // The fifteen logical icon names, kind by kind, level 0 to 4.
  static QStringList AllAlarmImageNames();
  // The icon of AKind and ALevel from the small list of AImages at
  // ASize pixels; a null picture for a level without an icon or without
  // the image service.
  static QPixmap GetAlarmImageGUI(IImages* AImages, TWelderAlarmKind AKind, int ALevel, int ASize = 16);
  // The resource names of the print icons (kind "printicons"), in print
  // index order: warning, alarm, passed.
  static QStringList PrintImageNames();
  // Fills AList (48 x 48) with the three print icons; an icon whose
  // resource is missing leaves an empty picture, so the indexes hold.
  static void FillPrintImages(TmyImageList& AList);
};

}  // namespace morv
