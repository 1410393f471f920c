#pragma once
// Sketches for the made-up WPS of the screenshot tools and the gallery: the
// first picture of each kind in the built-in sketch library, and the sketch
// page of a WPS filled with both and a few dimensions.

#include <QString>

#include "ShotArgs.h"
#include "procedures/WPSData.h"
#include "data/node/DataUtils.h"
#include "views/sketch/SketchDlg.h"

namespace morv::shots {

// The first sketch of the built-in library of one kind (ASequence: a weld
// sequence, else a joint), as picture text.
inline QString LibrarySketch(bool ASequence) {
  TDlgLoadSketch dlg;
  dlg.Load(ASequence);
  for (const QString& path : dlg.CategoryPaths()) {
    if (!dlg.SelectCategory(path.trimmed()) || dlg.PreviewNames().isEmpty()) continue;
    if (dlg.ChoosePreview(dlg.PreviewNames().first())) return BytesToPicText(dlg.PictureBytes());
  }
  return {};
}

// Both sketches from the library, four dimensions and ADesc as the
// description.
inline void FillSketchPage(TDataD_Pics* APics, const QString& ADesc) {
  APics->Pic1()->Kind()->SetValue(QStringLiteral("PNG"));
  APics->Pic1()->Data()->SetValue(LibrarySketch(false));
  APics->Pic2()->Kind()->SetValue(QStringLiteral("PNG"));
  APics->Pic2()->Data()->SetValue(LibrarySketch(true));
  Set(APics, "Masse/M1", QStringLiteral("α = 60°"));
  Set(APics, "Masse/M2", QStringLiteral("b = 2 mm"));
  Set(APics, "Masse/M3", QStringLiteral("c = 1.5 mm"));
  Set(APics, "Masse/M6", QStringLiteral("t = 12 mm"));
  Set(APics, "Desc", ADesc);
}

}  // namespace morv::shots
