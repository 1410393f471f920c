/*
 * Renders the SVG icons into one shared collection and serves them by name or index. A new
 * TDMImages takes the living collection or has it rendered, fills its four image lists from it in
 * the same order and then sets the ICON_ globals. A name asked for is first turned into a stored
 * name by ActionImages, then into an index, and that index picks the picture from whichever list
 * the size and state call for. The images are pixmaps, so instances need the GUI application to
 * exist for their whole life.
 */
#include "views/DMImages.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>

#include "controls/Button.h"
#include "controls/ImageList.h"
#include "framework/Environment.h"
#include "framework/IconNames.h"
#include "framework/ResourceIndex.h"
#include "views/ActionImages.h"

namespace morv {

// From here on these are set together by setGlobals; a name that finds no image leaves its
// variable at -1 as well.
int ICON_ALARM_6M_None = -1;
int ICON_ALARM_6M_Green = -1;
int ICON_ALARM_6M_Yellow = -1;
int ICON_ALARM_6M_Red = -1;
int ICON_ALARM_6M_Alarm = -1;
int ICON_ALARM_Valid_None = -1;
int ICON_ALARM_Valid_Green = -1;
int ICON_ALARM_Valid_Yellow = -1;
int ICON_ALARM_Valid_Red = -1;
int ICON_ALARM_Valid_Alarm = -1;
int ICON_MatrixTree_Book = -1;
int ICON_MatrixTree_BookEdit = -1;
int ICON_MatrixTree_Edit = -1;
int ICON_MatrixTree_World = -1;
int ICON_ORVIK_WEISER_01 = -1;
int ICON_ORVIK_WEISER_02 = -1;
int ICON_ORVIK_WEISER_03 = -1;
int ICON_ORVIK_WEISER_04 = -1;
int ICON_ORVIK_WEISER_05 = -1;
int ICON_PQR_ScopeTest = -1;
int ICON_PQR_ScopeScope = -1;

namespace detail {

// The rendered images, shared by every TDMImages of the process.
struct TImageCollection {
  // An image's place in Names, its value in Index and its place in the four icon lists are one
  // number. addImage appends to all of them together, and nothing may be removed or reordered on
  // its own.
  QStringList Names;
  QHash<QString, int> Index;
  QList<QIcon> Small, SmallDisabled, Big, BigDisabled;
};

}  // namespace detail

namespace {

constexpr int kSmall = 16;
constexpr int kBig = 32;

// The greyed form: luminance only, lightened and half transparent.
QPixmap greyed(const QImage& AImage) {
  // Works on straight alpha: in the premultiplied source the colours are already scaled by
  // opacity, which would darken the grey of translucent pixels.
  QImage img = AImage.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = line[x];
      // Black gives 96 and white 96 + 159 = 255, so the grey stays within a byte.
      const int g = 96 + qGray(p) * 5 / 8;
      // An opaque pixel, alpha 255, becomes 153; a fully transparent one stays at 0.
      line[x] = qRgba(g, g, g, qAlpha(p) * 3 / 5);
    }
  }
  QPixmap pm = QPixmap::fromImage(img);
  pm.setDevicePixelRatio(AImage.devicePixelRatio());
  return pm;
}

QImage render(QSvgRenderer& ASvg, int ASize, qreal ARatio) {
  // The size in real pixels: 16 at ratio 2 gives 32.
  const int px = qRound(ASize * ARatio);
  QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // Empty or invalid SVG data leaves the image transparent. The name still gets its index, so the
  // lists stay in step.
  if (ASvg.isValid()) {
    QPainter p(&img);
    ASvg.render(&p);
  }
  // Set only after painting. The SVG is drawn in raw pixels, and a ratio set earlier would scale
  // the painter too.
  img.setDevicePixelRatio(ARatio);
  return img;
}

void addImage(detail::TImageCollection& C, const QString& AName, const QByteArray& ASvg) {
  QSvgRenderer svg(ASvg);
  // 16 px at single and double density, 32 px the same: 32 is drawn once
  const QImage s1 = render(svg, kSmall, 1);
  const QImage b1 = render(svg, kBig, 1);
  const QImage b2 = render(svg, kBig, 2);
  // A copy, so that the ratio of 2 doesn't reach b1, which is still needed as a 32 px image at
  // ratio 1.
  QImage s2 = b1;
  s2.setDevicePixelRatio(2);
  QIcon small, smallDis, big, bigDis;
  small.addPixmap(QPixmap::fromImage(s1));
  small.addPixmap(QPixmap::fromImage(s2));
  big.addPixmap(QPixmap::fromImage(b1));
  big.addPixmap(QPixmap::fromImage(b2));
  smallDis.addPixmap(greyed(s1));
  smallDis.addPixmap(greyed(s2));
  bigDis.addPixmap(greyed(b1));
  bigDis.addPixmap(greyed(b2));
  // The count before the append is the new image's place: with three names stored, the fourth gets
  // 3. A name added twice keeps both images, and Index then points to the later one.
  C.Index.insert(AName, int(C.Names.size()));
  C.Names << AName;
  C.Small << small;
  C.SmallDisabled << smallDis;
  C.Big << big;
  C.BigDisabled << bigDis;
}

// An unknown name or a file that can't be opened gives empty data, which ends as a blank image and
// not as an error.
QByteArray iconSource(const QString& AName) {
  const auto entry =
      TResourceIndex::Instance().Find(QLatin1String(kIconResourceKind), IconResourceName(AName));
  if (!entry) return {};
  QFile f(entry->Path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Held weakly, so the images go with the last TDMImages. A strong static pointer would keep
// pixmaps until after the application object is gone.
std::weak_ptr<const detail::TImageCollection>& sharedCollection() {
  static std::weak_ptr<const detail::TImageCollection> shared;
  return shared;
}


// For a newly rendered collection the returned pointer is the only owner; a caller that drops it
// drops the images.
std::shared_ptr<const detail::TImageCollection> collection() {
  if (auto c = sharedCollection().lock()) return c;
  auto c = std::make_shared<detail::TImageCollection>();
  const QStringList& defs = DefinitionImageNames();
  const QStringList& icons = AllIconNames();
  c->Names.reserve(defs.size() + icons.size());
  // the images of the definition come first, then the icons in load order
  for (const QString& n : defs) addImage(*c, n, iconSource(n));
  for (const QString& n : icons) addImage(*c, n, iconSource(n));
  sharedCollection() = c;
  return c;
}

// Overwrites the globals of the whole process for each new instance. The look-ups go through
// GetImageIndex, so the names found are already in that instance's cache afterwards.
void setGlobals(TDMImages& I) {
  auto idx = [&I](const char* AName) { return I.GetImageIndex(ltSmall, QLatin1String(AName)); };
  ICON_ALARM_6M_None = -1;
  ICON_ALARM_6M_Green = idx("RSIcon_sixmonth_green");
  ICON_ALARM_6M_Yellow = idx("RSIcon_sixmonth_yellow");
  ICON_ALARM_6M_Red = idx("RSIcon_sixmonth_red");
  ICON_ALARM_6M_Alarm = idx("RSIcon_sixmonth_violet");
  ICON_ALARM_Valid_None = -1;
  ICON_ALARM_Valid_Green = idx("RSIcon_validation_green");
  ICON_ALARM_Valid_Yellow = idx("RSIcon_validation_yellow");
  ICON_ALARM_Valid_Red = idx("RSIcon_validation_red");
  ICON_ALARM_Valid_Alarm = idx("RSIcon_validation_violet");
  ICON_MatrixTree_Book = idx("RSIcon_book");
  ICON_MatrixTree_BookEdit = idx("RSIcon_book_edit");
  ICON_MatrixTree_Edit = idx("RSIcon_tool_pencil");
  ICON_MatrixTree_World = idx("RSIcon_internet");
  ICON_ORVIK_WEISER_01 = idx("RSIcon_weiser_01");
  ICON_ORVIK_WEISER_02 = idx("RSIcon_weiser_02");
  ICON_ORVIK_WEISER_03 = idx("RSIcon_weiser_03");
  ICON_ORVIK_WEISER_04 = idx("RSIcon_weiser_04");
  ICON_ORVIK_WEISER_05 = idx("RSIcon_weiser_05");
  ICON_PQR_ScopeTest = idx("RSIcon_tools");
  ICON_PQR_ScopeScope = idx("RSIcon_clock");
}

// The caller owns the list. The icons are added in collection order, because an index from the
// collection is used directly on the list.
TmyImageList* makeList(int ASize, const QList<QIcon>& AIcons) {
  auto* list = new TmyImageList(ASize, ASize);
  for (const QIcon& i : AIcons) list->Add(i);
  return list;
}

std::unique_ptr<TDMImages>& globalImages() {
  static std::unique_ptr<TDMImages> images;
  return images;
}

}  // namespace

// The collection comes first, since the lists and setGlobals read it. FCollection then keeps it
// alive as long as this instance.
TDMImages::TDMImages() : FCollection(collection()) {
  FSmall = makeList(kSmall, FCollection->Small);
  FSmallDisabled = makeList(kSmall, FCollection->SmallDisabled);
  FBig = makeList(kBig, FCollection->Big);
  FBigDisabled = makeList(kBig, FCollection->BigDisabled);
  setGlobals(*this);
}

// The lists belong to this instance, so pointers handed out by List, WorkImageList or the IL
// getters end here. The share in the collection is released after this body.
TDMImages::~TDMImages() {
  delete FSmall;
  delete FSmallDisabled;
  delete FBig;
  delete FBigDisabled;
}

// Forgets the weak reference only and frees no image. The next collection() call therefore renders
// again even while older instances still hold the previous set.
void TDMImages::DropSharedCollection() { sharedCollection().reset(); }

const QStringList& TDMImages::ImageNames() const { return FCollection->Names; }

int TDMImages::IndexOfStoredName(const QString& AName) const { return FCollection->Index.value(AName, -1); }

int TDMImages::GetImageIndex(TImageListType AImageListType, const QString& AImageName) {
  Q_UNUSED(AImageListType);  // all four lists hold the same images
  const auto hit = FIndexCache.constFind(AImageName);
  if (hit != FIndexCache.constEnd()) {
    ++FCacheHits;
    return hit.value();
  }
  const QString stored = ActionImages().GetRealImageName(AImageName);
  const int index = stored.isEmpty() ? -1 : IndexOfStoredName(stored);
  // -1 never enters the cache, so a cached value is always a place in the collection.
  if (index >= 0) FIndexCache.insert(AImageName, index);
  return index;
}

int TDMImages::Size(TImageListType AImageListType) const {
  switch (AImageListType) {
    case ltSmall: return FSmall->Width();
    case ltBig: return FBig->Width();
  }
  return 0;
}

// A value other than ltBig ends at a small list. Size differs there: it gives 0 for a value
// outside the two types.
TmyImageList* TDMImages::List(TImageListType AImageListType, bool AEnabled) const {
  if (AImageListType == ltBig) return AEnabled ? FBig : FBigDisabled;
  if (AImageListType == ltSmall && !AEnabled) return FSmallDisabled;
  return FSmall;
}

QImage TDMImages::GetImage(const QString& AImageName, TImageListType AImageListType) {
  return GetImage(GetImageIndex(AImageListType, AImageName), AImageListType);
}

QImage TDMImages::GetImage(int AImageIndex, TImageListType AImageListType) const {
  const TmyImageList* list = List(AImageListType, true);
  QImage img(list->Width(), list->Height(), QImage::Format_ARGB32);
  // A new QImage starts with undefined pixels; without the fill they would show wherever the icon
  // is transparent.
  img.fill(Qt::transparent);
  if (list->ValidIndex(AImageIndex)) {
    QPainter p(&img);
    list->Draw(p, 0, 0, AImageIndex, true);
  }
  return img;
}

QPixmap TDMImages::GetPixmap(const QString& AImageName, TImageListType AImageListType) {
  const int index = GetImageIndex(AImageListType, AImageName);
  const TmyImageList* list = List(AImageListType, true);
  // A miss gives a null pixmap, unlike GetImage, whose blank image has the list's full size.
  if (!list->ValidIndex(index)) return {};
  return list->Icon(index).pixmap(list->Size());
}

void TDMImages::AssignImage(QObject* AObject, const QString& AImageName, TImageListType AImageListType) {
  AssignImage(AObject, GetImageIndex(AImageListType, AImageName), AImageListType);
}

// Only a QLabel takes an image; other objects and null are left alone. An index without an image
// clears the picture the label had.
void TDMImages::AssignImage(QObject* AObject, int AImageIndex, TImageListType AImageListType) {
  auto* label = qobject_cast<QLabel*>(AObject);
  if (!label) return;
  const TmyImageList* list = List(AImageListType, true);
  label->setPixmap(list->ValidIndex(AImageIndex) ? list->Icon(AImageIndex).pixmap(list->Size()) : QPixmap());
}

// The greyed look comes from the choice of list. The last argument stays true because
// FSmallDisabled already holds greyed images.
void TDMImages::Draw(QPainter& ACanvas, int ALeft, int ATop, int AImageIndex, bool AEnabled) {
  (AEnabled ? FSmall : FSmallDisabled)->Draw(ACanvas, ALeft, ATop, AImageIndex, true);
}

// AImageName must be a stored name: this overload goes round ActionImages and the index cache, and
// draws nothing when the name isn't in the collection.
void TDMImages::Draw(QPainter& ACanvas, int ALeft, int ATop, const QString& AImageName, bool AEnabled) {
  const int index = IndexOfStoredName(AImageName);
  if (index >= 0) Draw(ACanvas, ALeft, ATop, index, AEnabled);
}

void TDMImages::InitToolbar(QToolBar* TB, TImageListType AImageListType) {
  if (TB) TB->setIconSize(List(AImageListType, true)->Size());
}

void TDMImages::InitmyButton(TImageListType AImageListType, const QString& AImageName, TmyButton* AButton) {
  if (!AButton) return;
  AButton->SetImageList(WorkImageList(AImageListType, true));
  AButton->SetDisabledImages(WorkImageList(AImageListType, false));
  // An empty name leaves the button's index as it is, which InitmyButtons and InitControls rely
  // on. A name that finds nothing passes -1.
  if (!AImageName.isEmpty()) AButton->SetImageIndex(GetImageIndex(AImageListType, AImageName));
}

void TDMImages::InitmyButtons(TImageListType AImageListType, const QList<TmyButton*>& AButtons) {
  for (TmyButton* b : AButtons) InitmyButton(AImageListType, QString(), b);
}

// The first match decides. A TmyButton is tested before IControlImages because only its branch
// hands over the disabled list as well. Null and objects of other kinds are skipped.
void TDMImages::InitControls(const QList<QObject*>& AControls, TImageListType AImageListType) {
  for (QObject* c : AControls) {
    if (auto* tb = qobject_cast<QToolBar*>(c)) {
      InitToolbar(tb, AImageListType);
    } else if (auto* b = dynamic_cast<TmyButton*>(c)) {
      InitmyButton(AImageListType, QString(), b);
    } else if (auto* ci = dynamic_cast<IControlImages*>(c)) {
      ci->SetImageList(WorkImageList(AImageListType, true));
    }
  }
}

TDMImages* DMImages() { return globalImages().get(); }

// A further call returns the same instance, so pointers from earlier calls stay valid until
// FreeDMImages.
TDMImages* CreateDMImages() {
  if (!globalImages()) globalImages() = std::make_unique<TDMImages>();
  return globalImages().get();
}

// The collection survives this if another TDMImages still holds it, and the ICON_ globals keep
// their last values.
void FreeDMImages() { globalImages().reset(); }

}  // namespace morv
