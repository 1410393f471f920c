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

#include "framework/Object.h"
#include "framework/Tasks.h"

class QObject;
class QPainter;
class QToolBar;

namespace morv {

class TmyButton;
class TmyImageList;

enum class TImageListType : std::uint8_t { ltSmall, ltBig };
using enum TImageListType;

// The image service as forms receive it.
class IImages {
 public:
  virtual ~IImages() = default;
  // The index of a name in the list of that size; -1 when there is none.
  virtual int GetImageIndex(TImageListType AImageListType, const QString& AImageName) = 0;
  // Gives each control the lists it shows (see TDMImages::InitControls).
  virtual void InitControls(const QList<QObject*>& AControls, TImageListType AImageListType) = 0;
  // Sets the named image as the picture of AObject (a label); others are left alone.
  virtual void AssignImage(QObject* AObject, const QString& AImageName, TImageListType AImageListType) = 0;
  virtual void AssignImage(QObject* AObject, int AImageIndex, TImageListType AImageListType) = 0;
  // Draws an image of the small list, enabled or greyed.
  virtual void Draw(QPainter& ACanvas, int ALeft, int ATop, int AImageIndex, bool AEnabled) = 0;
  // By exact stored name (no translation, no cache); nothing when not found.
  virtual void Draw(QPainter& ACanvas, int ALeft, int ATop, const QString& AImageName, bool AEnabled) = 0;
  // 16 for ltSmall, 32 for ltBig, 0 for any other value.
  virtual int Size(TImageListType AImageListType) const = 0;
  // The list of that size (the small enabled one for any other value).
  virtual TmyImageList* WorkImageList(TImageListType AImageListType, bool AEnabled) = 0;
};

// A vector image service; no class of the program offers one yet.
class IImagesSVG {
 public:
  virtual ~IImagesSVG() = default;
};

namespace detail {
struct TImageCollection;
}

class TDMImages : public TObject, public IEnvironment, public IImages {
 public:
  TDMImages();
  ~TDMImages() override;
  TDMImages(const TDMImages&) = delete;
  TDMImages& operator=(const TDMImages&) = delete;

  void SetEnvironment(TqorEnvironment* AEnvironment) override;
  void AfterInitEnvironment() override {}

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
  TWeak<TObject> FEnvironment;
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
