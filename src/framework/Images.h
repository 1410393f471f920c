#pragma once
// The image service: the program's icons by name, at 16 and 32 pixels,
// enabled and greyed.
//
// Data modules and forms receive the service when their environment is
// complete (TDMBase::InitImages, the form base's InitImages) and take their
// icons from it; they never load icon files themselves. The service is
// declared here, abstract, so that the data layer can name it; the view
// framework implements it (its image data module publishes it under this
// interface in the environment's services).

#include <QList>
#include <QString>
#include <cstdint>

class QObject;
class QPainter;

namespace morv {

class TmyImageList;

// The size of an image list: small 16 pixels, big 32 pixels.
enum class TImageListType : std::uint8_t { ltSmall, ltBig };

class IImages {
 public:
  virtual ~IImages() = default;

  // The index of the named image in the lists of that size; -1 when there is
  // no such image.
  virtual int GetImageIndex(TImageListType AImageListType, const QString& AImageName) = 0;
  // Gives each control that shows images of a list (IControlImages) the
  // enabled list of that size; other objects are left alone.
  virtual void InitControls(const QList<QObject*>& AControls, TImageListType AImageListType) = 0;
  // Gives AObject the named image when it takes one (a command, a button, a
  // label); nothing for an unknown name or an object without an image.
  virtual void AssignImage(QObject* AObject, const QString& AImageName, TImageListType AImageListType) = 0;
  // The same for the image at that index; nothing outside the list.
  virtual void AssignImage(QObject* AObject, int AImageIndex, TImageListType AImageListType) = 0;
  // Draws the image of the small list with its top-left corner at
  // (ALeft, ATop), greyed when not AEnabled; nothing for an unknown image.
  virtual void Draw(QPainter& ACanvas, int ALeft, int ATop, int AImageIndex, bool AEnabled) = 0;
  virtual void Draw(QPainter& ACanvas, int ALeft, int ATop, const QString& AImageName, bool AEnabled) = 0;
  // The width of the enabled list of that size (16 or 32).
  virtual int Size(TImageListType AImageListType) const = 0;
  // The list of that size, enabled or greyed. Shared: callers never free it.
  virtual TmyImageList* WorkImageList(TImageListType AImageListType, bool AEnabled) = 0;
};

}  // namespace morv
