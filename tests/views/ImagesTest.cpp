/*
 * Checks how an icon name asked for by the program becomes a stored name, then an index, then
 * pixels. The first tests use the name table alone. The fixture's tests share one TDMImages, built
 * before the first of them and deleted after the last, so its index cache carries over from test
 * to test. The last test creates the global service instead, registers the views, and frees the
 * service once the dialog hook has drawn from it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include "controls/Button.h"
#include "controls/ImageList.h"
#include "framework/Environment.h"
#include "framework/IconNames.h"
#include "views/ActionImages.h"
#include "lang/Hooks.h"
#include "views/DMImages.h"
#include "views/RegisterViews.h"

using namespace morv;

namespace {

// One service for the whole program: the icons are rendered once.
class ImagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { images = new TDMImages(); }
  static void TearDownTestSuite() {
    delete images;
    images = nullptr;
  }
  // Gives the position of an exact stored name, which is also its image index, or -1 when the list
  // does not hold it.
  static int stored(const char* AName) { return images->ImageNames().indexOf(QLatin1String(AName)); }
  static TDMImages* images;
};
TDMImages* ImagesTest::images = nullptr;

// One pixel with some alpha is enough to end the search; colour is ignored. An image without
// pixels counts as blank too, so the size has to be checked on its own.
bool blank(const QImage& AImage) {
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (qAlpha(AImage.pixel(x, y)) != 0) return false;
  return true;
}

}  // namespace

TEST(ActionImages, NameResolution) {
  struct Case {
    const char* Asked;
    const char* Stored;
  };
  // "MenuIcon_Doc_Save" loses its prefix, and the table turns "Doc_Save" into "RSIcon_save". A
  // name the table does not know, such as "doc_save", gets "RSIcon_" put in front unless it
  // already has it. Table results stand as they are: "welder" gets no prefix, and an empty one
  // means there is no image.
  const Case cases[] = {
      {"MenuIcon_home", "RSIcon_home"},
      {"home", "RSIcon_home"},
      {"RSIcon_home", "RSIcon_home"},
      {"Doc_Save", "RSIcon_save"},
      {"MenuIcon_Doc_Save", "RSIcon_save"},  // the prefix goes before the table is asked
      {"book", "RSIcon_book"},
      {"Welder_Welder", "welder"},
      {"Welder_Operator", "monitor"},
      {"Alarm_Valid_None", ""},
      {"Alarm_6M_Red", "RSIcon_six_month_red"},
      {"MenuIcon_doc_flat_delete", "RSIcon_document_flat_delete2"},
      {"MenuIcon_copy", "RSIcon_clipboard_copy"},
      {"ICON_PQR_ScopeTest", "RSIcon_tools"},
      {"PQR_Alarm_OK", "RSIcon_certificate_green"},
      {"Doc_Export", "RSIcon_document_flat_export"},
      {"doc_save", "RSIcon_doc_save"},  // case-sensitive: not the table's "Doc_Save"
      {"", "RSIcon_"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ActionImages().GetRealImageName(QLatin1String(c.Asked)), QLatin1String(c.Stored)) << c.Asked;
  // Pins the size of the table, so adding or removing an entry means changing this number.
  EXPECT_EQ(ActionImages().ImageNames().Count(), 63);
}

TEST(ActionImages, PrintLineNames) {
  EXPECT_EQ(PrintLineImageName(imPrint), QStringLiteral("RSIcon_print"));
  EXPECT_EQ(PrintLineImageName(imPage_first), QStringLiteral("RSIcon_page_arrow_up"));
  EXPECT_EQ(PrintLineImageName(imPage_last), QStringLiteral("RSIcon_page_arrow_down"));
  EXPECT_TRUE(PrintLineImageName(imPage_update).isEmpty());
}

TEST_F(ImagesTest, CollectionHoldsTheDefinitionImagesThenTheIcons) {
  ASSERT_EQ(images->ImageNames().size(), 3 + 166);
  // The order matters as much as the content, because a position in this list is used as the image
  // index: 0 to 2 for the definition images, icons from 3 on.
  EXPECT_EQ(images->ImageNames().mid(0, 3), DefinitionImageNames());
  EXPECT_EQ(images->ImageNames().mid(3), AllIconNames());
  // All four lists are as long as the name list, so one index serves both sizes, enabled or
  // disabled.
  for (TImageListType t : {ltSmall, ltBig})
    for (bool enabled : {true, false}) EXPECT_EQ(images->WorkImageList(t, enabled)->Count(), 169);
}

TEST_F(ImagesTest, IndexByNameInBothSizes) {
  struct Case {
    const char* Asked;
    int Expected;
  };
  const Case cases[] = {
      {"MenuIcon_home", stored("RSIcon_home")},
      {"home", stored("RSIcon_home")},
      {"RSIcon_home", stored("RSIcon_home")},
      {"Doc_Save", stored("RSIcon_save")},
      {"book", stored("RSIcon_book")},
      {"MenuIcon_help", stored("RSIcon_help")},
      {"Welder_Welder", stored("welder")},
      {"Welder_Operator", stored("monitor")},
      {"Alarm_Valid_None", -1},
      {"Alarm_6M_None", -1},
      {"Alarm_Merged_None", -1},
      {"", -1},
      {"no_such_icon", -1},
      {"certificate-green", -1},  // reached only by Draw with its exact name
  };
  for (TImageListType t : {ltSmall, ltBig})
    for (const Case& c : cases) EXPECT_EQ(images->GetImageIndex(t, QLatin1String(c.Asked)), c.Expected) << c.Asked;
  // A name missing from the list gives -1 on both sides of the comparison above, and two misses
  // would pass as equal. This line shows that at least the home icon is really there, behind the
  // three definition images.
  EXPECT_GE(stored("RSIcon_home"), 3);
}

TEST_F(ImagesTest, FoundIndexesAreCachedMissesAreNot) {
  const int hits = images->CacheHits();
  // This must be the first request for the name in the shared service: an earlier test asking for
  // it would turn this into a hit and fail the next check.
  const int big = images->GetImageIndex(ltBig, QStringLiteral("MenuIcon_gear"));
  EXPECT_EQ(images->CacheHits(), hits);
  // The small size finds what the big one filed, so the cache goes by name and not by size.
  EXPECT_EQ(images->GetImageIndex(ltSmall, QStringLiteral("MenuIcon_gear")), big);
  EXPECT_EQ(images->CacheHits(), hits + 1);
  images->GetImageIndex(ltSmall, QStringLiteral("missing_one"));
  images->GetImageIndex(ltSmall, QStringLiteral("missing_one"));
  EXPECT_EQ(images->CacheHits(), hits + 1);
}

TEST_F(ImagesTest, SizesAndLists) {
  EXPECT_EQ(images->Size(ltSmall), 16);
  EXPECT_EQ(images->Size(ltBig), 32);
  // A value outside the enum has size 0, yet still yields a list: the small enabled one, even
  // where the disabled one is asked for.
  EXPECT_EQ(images->Size(TImageListType(7)), 0);
  EXPECT_EQ(images->WorkImageList(TImageListType(7), false), images->ILSmall());
  EXPECT_EQ(images->WorkImageList(ltBig, false), images->ILBigDisable());
}

TEST_F(ImagesTest, ImagesAreDrawnGreyedAndBlank) {
  const QImage save = images->GetImage(QStringLiteral("Doc_Save"), ltBig);
  EXPECT_EQ(save.size(), QSize(32, 32));
  EXPECT_FALSE(blank(save));
  EXPECT_FALSE(blank(images->GetImage(QStringLiteral("Welder_Welder"), ltSmall)));
  EXPECT_TRUE(blank(images->GetImage(QStringLiteral("Alarm_6M_None"), ltSmall)));
  // An index out of range gives a transparent picture of the full size, not a null image. As blank
  // would accept both, the next line checks the size.
  EXPECT_TRUE(blank(images->GetImage(999, ltSmall)));
  EXPECT_EQ(images->GetImage(-1, ltSmall).size(), QSize(16, 16));

  // greyed: no colour left; the definition images only by their exact name
  QImage canvas(40, 20, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so without this fill the checks for transparency would mean
  // nothing.
  canvas.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished before the canvas is read.
    QPainter p(&canvas);
    images->Draw(p, 0, 0, QStringLiteral("RSIcon_kreis_red"), false);
    images->Draw(p, 20, 0, QStringLiteral("certificate-green"), true);
    images->Draw(p, 20, 0, QStringLiteral("kreis_red"), true);  // no translation: nothing
  }
  const QColor grey = canvas.pixelColor(8, 8);
  // A transparent pixel has equal red and green as well, so the pixel must first prove to be
  // painted.
  EXPECT_GT(grey.alpha(), 0);
  EXPECT_EQ(grey.red(), grey.green());
  EXPECT_FALSE(blank(canvas.copy(20, 0, 20, 20)));

  QLabel label;
  images->AssignImage(&label, QStringLiteral("MenuIcon_warning"), ltBig);
  EXPECT_EQ(label.pixmap().size(), QSize(32, 32));
}

TEST_F(ImagesTest, InstancesShareIndexesAndSetTheGlobals) {
  // Building an instance also fills the global ICON_ variables. They fit both instances only
  // because the images are filed in the same order each time.
  TDMImages second;
  for (const char* n : {"Doc_Add", "RSIcon_work_team", "calendar"})
    EXPECT_EQ(second.GetImageIndex(ltSmall, QLatin1String(n)), images->GetImageIndex(ltSmall, QLatin1String(n)));
  EXPECT_EQ(ICON_ALARM_6M_None, -1);
  EXPECT_EQ(ICON_ALARM_Valid_Red, stored("RSIcon_validation_red"));
  EXPECT_EQ(ICON_MatrixTree_World, stored("RSIcon_internet"));
  EXPECT_EQ(ICON_ORVIK_WEISER_05, stored("RSIcon_weiser_05"));
  EXPECT_EQ(ICON_PQR_ScopeScope, stored("RSIcon_clock"));
}

TEST_F(ImagesTest, ButtonsGetTheListsOfTheirSize) {
  TmyButton a, b;
  images->InitmyButton(ltBig, QStringLiteral("Doc_Delete"), &a);
  EXPECT_EQ(a.GetImageList(), images->ILBig());
  EXPECT_EQ(a.DisabledImages(), images->ILBigDisable());
  EXPECT_EQ(a.ImageIndex(), stored("RSIcon_document_flat_delete2"));
  // The null entry is passed over, so a list may contain controls that do not exist.
  images->InitControls({&b, nullptr}, ltSmall);
  EXPECT_EQ(b.GetImageList(), images->ILSmall());
  EXPECT_EQ(b.DisabledImages(), images->ILSmallDisable());
}

TEST(RegisterViews, DialogsShowTheIconSet) {
  CreateDMImages();
  registerViews();
  ASSERT_TRUE(LangHooks().DialogImage);
  const QPixmap warning = LangHooks().DialogImage(QStringLiteral("MenuIcon_warning"), 32);
  EXPECT_EQ(warning.size(), QSize(32, 32));
  // QPixmap has no comparison of its own, so the pixels are compared as images.
  EXPECT_EQ(warning.toImage(), DMImages()->GetPixmap(QStringLiteral("RSIcon_warning"), ltBig).toImage());
  // the set has no error sign of its own: the style's stands in
  EXPECT_FALSE(LangHooks().DialogImage(QStringLiteral("MenuIcon_error"), 32).isNull());
  EXPECT_TRUE(LangHooks().DialogImage(QStringLiteral("MenuIcon_nothing"), 32).isNull());
  FreeDMImages();
  EXPECT_TRUE(EnvObjects().Contains(QStringLiteral("ffProgress")));
  EXPECT_EQ(EnvObjects().Find(QStringLiteral("DMImages"))->CreatePriority, 3);
}
