#pragma once
// The small picture of the image service on a command of the editor's forms
// (the service's AssignImage gives pictures to labels only).

#include <QAction>
#include <QString>

#include "controls/ImageList.h"
#include "framework/Images.h"

namespace morv::qualieditor {

// AAction gets the small picture of the logical name AName; none when the
// service has no such picture.
inline void SetActionImage(IImages* AImages, QAction* AAction, const QString& AName) {
  if (!AImages || !AAction) return;
  const TmyImageList* list = AImages->WorkImageList(TImageListType::ltSmall, true);
  const int i = AImages->GetImageIndex(TImageListType::ltSmall, AName);
  AAction->setIcon(list && list->ValidIndex(i) ? list->Icon(i) : QIcon());
}

}  // namespace morv::qualieditor
