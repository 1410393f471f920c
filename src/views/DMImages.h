#pragma once
// The image service: every icon of the program, in two sizes, enabled and
// greyed, addressed by name or by index.
//
// The icons are SVG sources compiled in (framework/IconNames.h). They are
// rendered once per process into one collection (16 and 32 px, each also
// at double pixel density); every TDMImages shows that collection through
// four image lists, small and big, enabled and disabled. So an image has the
// same index in all four lists and in every instance: the global DMImages()
// that screens use directly and the environment's service "DMImages" that
// forms receive through InitImages agree.
//
// Names go through TActionImages (views/ActionImages.h); found indexes are
// cached by the name as asked, misses are looked up again each time.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <memory>

#include "data/DMBase.h"
#include "framework/Images.h"

class QObject;
class QPainter;
class QToolBar;

namespace morv {

class TmyButton;
class TmyImageList;

// The list types of framework/Images.h by their short names (ltSmall, ltBig).
using enum TImageListType;

namespace detail {
struct TImageCollection;
}

// A vector image service; no class of the program offers one yet.
class IImagesSVG {
 public:
  virtual ~IImagesSVG() = default;
};

// The image data module: a data module that answers IImages.
class TDMImages : public TDMBase, public IImages {
 public:
  TDMImages();
  ~TDMImages() override;
  TDMImages(const TDMImages&) = delete;
  TDMImages& operator=(const TDMImages&) = delete;

  int GetImageIndex(TImageListType AImageListType, const QString& AImageName) override;
  // In the small list.
  int GetImageIndex(const QString& AImageName) { return GetImageIndex(ltSmall, AImageName); }
  void InitControls(const QList<QObject*>& AControls, TImageListType AImageListType) override;
  void AssignImage(QObject* AObject, const QString& AImageName, TImageListType AImageListType) override;
  void AssignImage(QObject* AObject, int AImageIndex, TImageListType AImageListType) override;
  void Draw(QPainter& ACanvas, int ALeft, int ATop, int AImageIndex, bool AEnabled) override;
  void Draw(QPainter& ACanvas, int ALeft, int ATop, const QString& AImageName, bool AEnabled) override;
  int Size(TImageListType AImageListType) const override;
  TmyImageList* WorkImageList(TImageListType AImageListType, bool AEnabled) override {
    return List(AImageListType, AEnabled);
  }
  TmyImageList* List(TImageListType AImageListType, bool AEnabled) const;

  // A new square ARGB image of the list's size with the image drawn in; blank
  // for a name or index that finds none.
  QImage GetImage(const QString& AImageName, TImageListType AImageListType);
  QImage GetImage(int AImageIndex, TImageListType AImageListType) const;
  // The image as a pixmap for a widget (with its double-density form).
  QPixmap GetPixmap(const QString& AImageName, TImageListType AImageListType);

  TmyImageList* ILSmall() const { return FSmall; }
  TmyImageList* ILSmallDisable() const { return FSmallDisabled; }
  TmyImageList* ILBig() const { return FBig; }
  TmyImageList* ILBigDisable() const { return FBigDisabled; }

  // The tool bar's icon size becomes the list's size.
  void InitToolbar(QToolBar* TB, TImageListType AImageListType);
  // The button shows the lists of that size; with a name, that image.
  void InitmyButton(TImageListType AImageListType, const QString& AImageName, TmyButton* AButton);
  void InitmyButtons(TImageListType AImageListType, const QList<TmyButton*>& AButtons);

  // Every name the collection holds, in index order.
  const QStringList& ImageNames() const;
  // How many look-ups the cache answered (for tests).
  int CacheHits() const { return FCacheHits; }

  // The collection lives while an instance shows it. Renders it anew for
  // the next instance (benchmarks); live instances keep theirs.
  static void DropSharedCollection();

 private:
  int IndexOfStoredName(const QString& AName) const;

  std::shared_ptr<const detail::TImageCollection> FCollection;
  QHash<QString, int> FIndexCache;
  int FCacheHits = 0;
  TmyImageList* FSmall;
  TmyImageList* FSmallDisabled;
  TmyImageList* FBig;
  TmyImageList* FBigDisabled;
};

// The instance of the start-up; none before CreateDMImages and after FreeDMImages.
TDMImages* DMImages();
// Start-up makes it after the application object and frees it before that goes.
TDMImages* CreateDMImages();
void FreeDMImages();

// Indexes in the small list, set whenever a TDMImages is made (-1 before and
// for the "none" levels).
extern int ICON_ALARM_6M_None;
extern int ICON_ALARM_6M_Green;
extern int ICON_ALARM_6M_Yellow;
extern int ICON_ALARM_6M_Red;
extern int ICON_ALARM_6M_Alarm;
extern int ICON_ALARM_Valid_None;
extern int ICON_ALARM_Valid_Green;
extern int ICON_ALARM_Valid_Yellow;
extern int ICON_ALARM_Valid_Red;
extern int ICON_ALARM_Valid_Alarm;
extern int ICON_MatrixTree_Book;
extern int ICON_MatrixTree_BookEdit;
extern int ICON_MatrixTree_Edit;
extern int ICON_MatrixTree_World;
extern int ICON_ORVIK_WEISER_01;
extern int ICON_ORVIK_WEISER_02;
extern int ICON_ORVIK_WEISER_03;
extern int ICON_ORVIK_WEISER_04;
extern int ICON_ORVIK_WEISER_05;
extern int ICON_PQR_ScopeTest;
extern int ICON_PQR_ScopeScope;

}  // namespace morv
