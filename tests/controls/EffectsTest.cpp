#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "ControlsTestUtil.h"
#include "controls/AngleLabel.h"
#include "controls/Blur.h"
#include "controls/ShadowBox.h"

using namespace morv;

TEST(Blur, KernelHalfWidthAndWeights) {
  const std::pair<double, int> cases[] = {{0.1, 1}, {1, 2}, {2, 5}, {3, 8}, {10, 30}, {50, 99}, {100, 99}};
  for (const auto& [radius, size] : cases) {
    TKernel k;
    MakeGaussianKernel(k, radius, 255, 1);
    SCOPED_TRACE(radius);
    EXPECT_EQ(k.Size, size);
    double sum = 0;
    for (int j = -k.Size; j <= k.Size; ++j) sum += k.W(j);
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(k.W(1), k.W(-1));
  }
}

TEST(Blur, Trimming) {
  EXPECT_EQ(TrimInt(0, 9, -3), 0);
  EXPECT_EQ(TrimInt(0, 9, 12), 9);
  EXPECT_EQ(TrimInt(0, 9, 4), 4);
  EXPECT_EQ(TrimReal(0, 255, 254.99), 254);
  EXPECT_EQ(TrimReal(0, 255, 255.0), 255);  // full white stays white
  EXPECT_EQ(TrimReal(0, 255, 300.5), 255);
  EXPECT_EQ(TrimReal(0, 255, -0.5), 0);
}

TEST(Blur, OnlyTwentyFourBitPictures) {
  QImage img(8, 8, QImage::Format_ARGB32);
  try {
    GBlur(img, 2);
    FAIL() << "no exception";
  } catch (const EGBlurError& e) {
    EXPECT_STREQ(e.what(), "GBlur only works for 24-bit bitmaps");
  }
}

TEST(Blur, UniformPicturesStayAndADotSpreadsEvenly) {
  // sums are truncated: a uniform picture loses at most a level per pass
  for (QColor c : {QColor(Qt::white), QColor(90, 150, 210)}) {
    QImage img(12, 9, QImage::Format_RGB888);
    img.fill(c);
    GBlur(img, 2);
    for (QPoint p : {QPoint(0, 0), QPoint(6, 4), QPoint(11, 8)}) {
      EXPECT_NEAR(img.pixelColor(p).red(), c.red(), 2);
      EXPECT_NEAR(img.pixelColor(p).blue(), c.blue(), 2);
      EXPECT_EQ(img.pixelColor(p), img.pixelColor(0, 0));
    }
  }
  QImage dot(21, 21, QImage::Format_RGB888);
  dot.fill(Qt::white);
  dot.setPixelColor(10, 10, Qt::black);
  GBlur(dot, 2);
  EXPECT_LT(dot.pixelColor(10, 10).red(), 255);
  EXPECT_EQ(dot.pixelColor(8, 10), dot.pixelColor(12, 10));
  EXPECT_EQ(dot.pixelColor(10, 8), dot.pixelColor(10, 12));
  EXPECT_EQ(dot.pixelColor(8, 10), dot.pixelColor(10, 8));
  EXPECT_EQ(dot.pixelColor(0, 0), dot.pixelColor(20, 20));  // beyond the kernel
}

TEST(Blur, ShadowPictureIsAtMostSixtyOpaque) {
  const QImage img = MakeShadowImage(QSize(60, 40));
  ASSERT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_EQ(qAlpha(img.pixel(30, 20)), 60);
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  int maxAlpha = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      maxAlpha = std::max(maxAlpha, qAlpha(img.pixel(x, y)));
      ASSERT_EQ(qRed(img.pixel(x, y)), 0);
    }
  EXPECT_EQ(maxAlpha, 60);
  EXPECT_GT(qAlpha(img.pixel(4, 20)), 0);  // soft edge outside the rectangle
  EXPECT_TRUE(MakeShadowImage(QSize(0, 10)).isNull());
}

// A large shadow (the page areas of the main window) is the same picture
// the whole blur of its size gives, pixel for pixel.
TEST(Blur, LargeShadowEqualsTheWholeBlur) {
  const auto whole = [](const QSize& ASize) {
    QImage img(ASize, QImage::Format_RGB888);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::black);
      p.drawRoundedRect(QRect(5, 5, ASize.width() - 10, ASize.height() - 10), 2.5, 2.5);
    }
    GBlur(img, 2);
    PrepareBitmap32Shadow(img, 60);
    return img;
  };
  for (const QSize size : {QSize(300, 200), QSize(40, 500), QSize(700, 30), QSize(66, 66), QSize(65, 140)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    EXPECT_EQ(MakeShadowImage(size), whole(size));
  }
}

TEST(ShadowBox, FollowsItsControl) {
  QWidget host;
  host.resize(300, 200);
  auto* control = new QWidget(&host);
  control->setGeometry(50, 40, 100, 60);
  auto* shadow = new TmyShadowBox(&host);
  ctltest::Show(&host);
  shadow->SetControl(control);
  EXPECT_EQ(shadow->geometry(), QRect(45, 35, 110, 70));
  EXPECT_TRUE(shadow->isVisible());
  control->hide();
  EXPECT_FALSE(shadow->isVisible());
  control->show();
  EXPECT_TRUE(shadow->isVisible());
  control->setGeometry(10, 20, 50, 30);
  EXPECT_EQ(shadow->geometry(), QRect(5, 15, 60, 40));
  // the shadow lies under the control
  const QImage img = host.grab().toImage();
  EXPECT_LT(img.pixelColor(35, 35).lightness() + 20, img.pixelColor(200, 150).lightness());

  auto* other = new QWidget;
  other->setGeometry(0, 0, 20, 20);
  QWidget host2;
  other->setParent(&host2);
  shadow->SetControl(other);
  EXPECT_EQ(shadow->parentWidget(), &host2);
  control->move(100, 100);  // the old control is no longer followed
  EXPECT_EQ(shadow->geometry(), QRect(-5, -5, 30, 30));
  delete other;
  EXPECT_EQ(shadow->Control(), nullptr);
}

TEST(AngleLabel, AngleStaysWithinACircle) {
  TAngleLabel label;
  EXPECT_EQ(label.Style(), slRaised);
  label.SetAngle(90);
  EXPECT_EQ(label.Angle(), 90);
  label.SetAngle(360);
  EXPECT_EQ(label.Angle(), 0);
  label.SetAngle(90);
  label.SetAngle(-5);
  EXPECT_EQ(label.Angle(), 0);
  EXPECT_EQ(label.font().family(), QStringLiteral("Liberation Sans"));
}

TEST(AngleLabel, StartPointByAlignmentAndLayout) {
  struct Case {
    int angle;
    Qt::Alignment align;
    int W, H;
    QPoint expected;
  };
  const auto LT = Qt::AlignLeft | Qt::AlignTop;
  const Case cases[] = {
      {0, LT, 50, 10, {0, 0}},
      {90, LT, 50, 10, {0, 50}},
      {180, LT, 50, 10, {50, 10}},
      {270, LT, 50, 10, {10, 0}},
      {0, Qt::AlignRight | Qt::AlignTop, 50, 10, {50, 0}},
      {90, Qt::AlignRight | Qt::AlignTop, 50, 120, {0, 50}},  // taller than the label is wide
      {0, Qt::AlignCenter, 50, 10, {25, 45}},
      {0, Qt::AlignLeft | Qt::AlignBottom, 50, 10, {0, 90}},
      {45, Qt::AlignLeft | Qt::AlignBottom, 50, 10, {0, 100 - 7}},
      {300, LT, 50, 10, {8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(TAngleLabel::StartPoint(c.angle, c.align, 100, 100, c.W, c.H), c.expected);
  }
}

TEST(AngleLabel, DrawsUpwardsAtNinetyDegrees) {
  QWidget host;
  host.setAutoFillBackground(true);
  host.setPalette(QPalette(Qt::white));
  auto* label = new TAngleLabel(&host);
  label->setGeometry(0, 0, 40, 200);
  QFont f = label->font();
  f.setPixelSize(16);
  label->setFont(f);
  label->setText(QStringLiteral("WELDING"));
  label->SetStyle(slNormal);
  label->SetAngle(90);
  const QImage img = label->grab().toImage();
  int minX = 1000, maxX = -1, minY = 1000, maxY = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).lightness() < 128) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0);
  EXPECT_LT(maxX - minX, 20);  // a narrow upright strip
  EXPECT_GT(maxY - minY, 50);
  EXPECT_LE(maxY, label->StartPoint().y());
}
