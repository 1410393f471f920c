#include <gtest/gtest.h>

#include <QFontMetrics>
#include <cmath>
#include <QSignalSpy>

#include "ControlsTestUtil.h"
#include "controls/CaptionBar.h"
#include "controls/Colors.h"

using namespace morv;

namespace {

struct Bar {
  TmyCaptionBar bar;
  Bar(int Width, QStringList Captions) {
    bar.resize(Width, 24);
    for (const QString& c : Captions) bar.AddBarItem(c);
  }
  TmyCaptionBarItem* at(int i) { return bar.Items(i); }
};

}  // namespace

TEST(CaptionBar, EqualSharesCountHiddenItemsToo) {
  Bar b(400, {"One", "Two", "Three"});
  b.bar.SetLeftEdge(20);
  b.bar.SetRightEdge(20);
  b.bar.SetCaptionWidth(0);
  b.at(1)->SetVisible(false);
  EXPECT_EQ(b.at(0)->ItemRect(), QRect(20, 0, 120, 23));
  EXPECT_TRUE(b.at(1)->ItemRect().isEmpty());
  EXPECT_EQ(b.at(2)->ItemRect(), QRect(140, 0, 120, 23));
}

TEST(CaptionBar, LayoutByMode) {
  struct Case {
    int captionWidth, indent, leftEdge;
    int x0, w0, x1;  // first item's x and width, second item's x
  };
  Bar probe(400, {"Alpha", "Be"});
  const QFontMetrics fm(probe.bar.font());
  const int wA = fm.horizontalAdvance("Alpha") + 6;
  const Case cases[] = {
      {50, 30, 0, 30, 50, 30 + 50 + 30},   // fixed width with a gap before every item
      {50, 0, 10, 10, 50, 60},             // fixed width after the left edge
      {-1, 0, 0, 0, wA, wA},               // caption width with both margins
      {-1, 5, 0, 5, wA, 5 + wA + 5},       // caption width with gaps
      {0, 30, 0, 30, 200, 30 + 200 + 30},  // equal shares
  };
  for (const Case& c : cases) {
    Bar b(400, {"Alpha", "Be"});
    b.bar.SetCaptionWidth(c.captionWidth);
    b.bar.SetIndent(c.indent);
    b.bar.SetLeftEdge(c.leftEdge);
    SCOPED_TRACE(testing::Message() << "CaptionWidth " << c.captionWidth << " Indent " << c.indent);
    EXPECT_EQ(b.at(0)->ItemRect().x(), c.x0);
    EXPECT_EQ(b.at(0)->ItemRect().width(), c.w0);
    EXPECT_EQ(b.at(1)->ItemRect().x(), c.x1);
    EXPECT_EQ(b.at(0)->TextRect(), b.at(0)->ItemRect());
  }
}

TEST(CaptionBar, ImageWidensTheItemAndTheCaptionFollowsIt) {
  TmyImageList images(16, 16);
  QPixmap pm(16, 16);
  pm.fill(Qt::red);
  images.Add(pm);
  Bar b(400, {"Alpha", "Be"});
  b.bar.SetImageList(&images);
  b.at(0)->SetImageIndex(0);
  const int wA = QFontMetrics(b.bar.font()).horizontalAdvance("Alpha") + 6;
  EXPECT_EQ(b.at(0)->ItemRect().width(), wA + 3 + 16 + 3);
  EXPECT_EQ(b.at(0)->ImageRect(), QRect(6, 0, 16, 23));
  EXPECT_EQ(b.at(0)->TextRect().left(), 6 + 16 + 3);
  b.at(0)->SetImageVisible(false);
  EXPECT_EQ(b.at(0)->ItemRect().width(), wA);
  // a list that goes away leaves items without images
  b.at(0)->SetImageVisible(true);
  b.bar.SetImageList(nullptr);
  EXPECT_EQ(b.at(0)->ItemRect().width(), wA);
}

TEST(CaptionBar, CaptionWidthChangeRelaysAtOnce) {
  Bar b(400, {"Alpha"});
  b.bar.SetCaptionWidth(77);
  EXPECT_EQ(b.at(0)->ItemRect().width(), 77);
}

TEST(CaptionBar, ItembyTag) {
  Bar b(400, {"A", "B", "C"});
  b.at(0)->SetsTag("x");
  b.at(1)->SetTag(7);
  b.at(2)->SetTag(7);
  EXPECT_EQ(b.bar.ItembyTag(7), b.at(1));
  EXPECT_EQ(b.bar.ItembyTag(8), nullptr);
  EXPECT_EQ(b.bar.ItembyTag(QStringLiteral("x")), b.at(0));
  EXPECT_EQ(b.bar.ItembyTag(QString()), b.at(1));  // first whose sTag is empty
  EXPECT_EQ(b.bar.ItembyTag(QStringLiteral("y")), nullptr);
}

TEST(CaptionBar, FocusRaisesOnceAndHidingUnfocuses) {
  Bar b(400, {"A", "B", "C"});
  QSignalSpy spy(&b.bar, &TmyCaptionBar::OnFocusedChanged);
  b.at(1)->SetFocused(true);
  b.at(1)->SetFocused(true);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][1].value<TmyCaptionBarItem*>(), b.at(1));
  EXPECT_TRUE(b.at(1)->Focused());
  b.at(2)->SetFocused(true);
  EXPECT_FALSE(b.at(1)->Focused());
  // unfocusing or hiding another item leaves the focus where it is
  b.at(0)->SetFocused(false);
  b.at(0)->SetVisible(false);
  EXPECT_EQ(b.bar.FocusedItem(), b.at(2));
  b.at(2)->SetVisible(false);
  EXPECT_EQ(b.bar.FocusedItem(), nullptr);
  EXPECT_EQ(spy.count(), 3);
  EXPECT_EQ(spy[2][1].value<TmyCaptionBarItem*>(), nullptr);
}

TEST(CaptionBar, MouseMakesHotAndFocusesEnabledItems) {
  Bar b(300, {"A", "B", "C"});
  b.bar.SetCaptionWidth(50);
  b.at(1)->SetEnabled(false);
  ctltest::Show(&b.bar);
  QSignalSpy spy(&b.bar, &TmyCaptionBar::OnFocusedChanged);

  QTest::mouseMove(&b.bar, QPoint(70, 10));  // over the disabled item
  EXPECT_EQ(b.bar.HotItem(), b.at(1));
  QTest::mouseClick(&b.bar, Qt::LeftButton, {}, QPoint(70, 10));
  EXPECT_EQ(b.bar.FocusedItem(), nullptr);
  EXPECT_EQ(spy.count(), 0);

  QTest::mouseClick(&b.bar, Qt::RightButton, {}, QPoint(20, 10));  // any button focuses
  EXPECT_EQ(b.bar.FocusedItem(), b.at(0));
  EXPECT_EQ(spy.count(), 1);

  QTest::mouseMove(&b.bar, QPoint(20, 10));
  QTest::mouseMove(&b.bar, QPoint(250, 10));  // empty part of the bar: still hot
  EXPECT_EQ(b.bar.HotItem(), b.at(0));
  ctltest::Leave(&b.bar);
  EXPECT_EQ(b.bar.HotItem(), nullptr);
}

TEST(CaptionBar, PaintsFocusedCaptionAndRegisterTab) {
  Bar b(200, {"MMMM", "MMMM"});
  b.bar.SetCaptionWidth(80);
  b.bar.SetCaptionAlignement(Qt::AlignHCenter);
  b.bar.SetDrawOption(coDrawAsRegisterLight);
  b.bar.SetColorSel(QColor(Qt::red));
  b.at(1)->SetColor(QColor(0, 0, 255));
  b.at(1)->SetFocused(true);
  const QImage img = b.bar.grab().toImage();
  // the tab outline in the item's colour: base line, left side, top
  const int B = 24 - 1 - 1;
  EXPECT_EQ(img.pixelColor(2, B), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(81, 10), QColor(0, 0, 255));
  EXPECT_EQ(img.pixelColor(120, 1), QColor(0, 0, 255));
  // somewhere in the focused caption the selection colour shows
  bool red = false;
  for (int x = 82; x < 158 && !red; ++x)
    for (int y = 3; y < 20 && !red; ++y)
      red = img.pixelColor(x, y).red() > 200 && img.pixelColor(x, y).blue() < 80;
  EXPECT_TRUE(red);
}

// A light item colour (the tan of the "other certificates" tab on the grey
// bar) is painted dark enough to read; a dark one as it is.
TEST(CaptionBar, FocusedCaptionInALightColourStaysReadable) {
  const auto luminance = [](const QColor& C) {
    const auto lin = [](double V) { return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(C.redF()) + 0.7152 * lin(C.greenF()) + 0.0722 * lin(C.blueF());
  };
  const auto contrast = [&](const QColor& A, const QColor& B) {
    const double a = luminance(A), b = luminance(B);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
  };
  struct Case {
    QColor item;
    bool keptAsIs;
  };
  const Case cases[] = {{QColor(0xD2, 0xB4, 0x8C), false}, {QColor(0, 0, 0xFF), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item.name().toStdString());
    Bar b(200, {"MMMM", "MMMM"});
    b.bar.SetColor(QColor(0xF0, 0xF0, 0xF0));
    b.bar.SetParentColor(false);
    b.bar.SetCaptionWidth(80);
    b.bar.SetColorSel(clNone());
    b.at(1)->SetColor(c.item);
    b.at(1)->SetFocused(true);
    const QImage img = b.bar.grab().toImage();
    // the strongest caption pixel against the bar
    double best = 1;
    QColor strongest;
    for (int x = 82; x < 158; ++x)
      for (int y = 3; y < 20; ++y)
        if (const double k = contrast(img.pixelColor(x, y), QColor(0xF0, 0xF0, 0xF0)); k > best) {
          best = k;
          strongest = img.pixelColor(x, y);
        }
    EXPECT_GE(best, 3.0);
    EXPECT_EQ(strongest == c.item, c.keptAsIs) << strongest.name().toStdString();
  }
}

TEST(CaptionBar, ItemObjectIsHeldWeakly) {
  Bar b(100, {"A"});
  auto obj = std::make_unique<TObject>();
  b.at(0)->SetObj(obj.get());
  EXPECT_EQ(b.at(0)->Obj(), obj.get());
  obj.reset();
  EXPECT_EQ(b.at(0)->Obj(), nullptr);
}
