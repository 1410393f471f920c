#include "controls/Blur.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace morv {

void MakeGaussianKernel(TKernel& K, double Radius, double MaxData, double DataGranularity) {
  for (int j = -100; j <= 100; ++j) K.W(j) = float(std::exp(-std::pow(j / Radius, 2) / 2));
  double sum = 0;
  for (int j = -100; j <= 100; ++j) sum += K.W(j);
  for (int j = -100; j <= 100; ++j) K.W(j) = float(K.W(j) / sum);

  // cut the tails while their weight stays below the granularity
  const double delta = DataGranularity / (2 * MaxData);
  double tail = 0;
  int j = 100;
  while (tail < delta && j > 1) {
    tail += 2 * K.W(j);
    --j;
  }
  K.Size = j;

  sum = 0;
  for (int i = -j; i <= j; ++i) sum += K.W(i);
  for (int i = -j; i <= j; ++i) K.W(i) = float(K.W(i) / sum);
}

int TrimInt(int Lower, int Upper, int Value) {
  if (Value < Lower) return Lower;
  if (Value > Upper) return Upper;
  return Value;
}

int TrimReal(int Lower, int Upper, double X) {
  if (X >= Lower && X < Upper) return int(std::trunc(X));
  // a value right at the upper bound is kept, not dropped to the lower one
  if (X >= Upper) return Upper;
  return Lower;
}

void BlurRow(unsigned char* Row, int Count, const TKernel& K, unsigned char* Scratch) {
  if (Count <= 0) return;
  for (int j = 0; j < Count; ++j) {
    double s0 = 0, s1 = 0, s2 = 0;
    for (int n = -K.Size; n <= K.Size; ++n) {
      const float w = K.W(n);
      const unsigned char* px = Row + 3 * TrimInt(0, Count - 1, j - n);
      s0 += w * px[0];
      s1 += w * px[1];
      s2 += w * px[2];
    }
    Scratch[3 * j] = (unsigned char)TrimReal(0, 255, s0);
    Scratch[3 * j + 1] = (unsigned char)TrimReal(0, 255, s1);
    Scratch[3 * j + 2] = (unsigned char)TrimReal(0, 255, s2);
  }
  std::copy(Scratch, Scratch + 3 * Count, Row);
}

void GBlur(QImage& Bitmap, double Radius) {
  if (Bitmap.format() != QImage::Format_RGB888 && Bitmap.format() != QImage::Format_BGR888)
    throw EGBlurError();
  TKernel K;
  MakeGaussianKernel(K, Radius, 255, 1);
  const int w = Bitmap.width(), h = Bitmap.height();
  std::vector<unsigned char> scratch(size_t(3 * std::max(w, h)));
  for (int y = 0; y < h; ++y) BlurRow(Bitmap.scanLine(y), w, K, scratch.data());
  std::vector<unsigned char> column(size_t(3 * h));
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) std::copy_n(Bitmap.constScanLine(y) + 3 * x, 3, column.data() + 3 * y);
    BlurRow(column.data(), h, K, scratch.data());
    for (int y = 0; y < h; ++y) std::copy_n(column.data() + 3 * y, 3, Bitmap.scanLine(y) + 3 * x);
  }
}

void PrepareBitmap32Shadow(QImage& Bitmap, unsigned char Alpha) {
  QImage src = Bitmap.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < src.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) o[x] = qRgba(0, 0, 0, Alpha * (255 - qRed(in[x])) / 255);
  }
  Bitmap = out;
}

void DrawBitmapAlpha(QPainter& Canvas, const QRect& Rect, const QImage& Bitmap) {
  Canvas.save();
  Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
  Canvas.setOpacity(1.0);
  Canvas.drawImage(Rect, Bitmap);
  Canvas.restore();
}

namespace {
QImage MakeShadowImageWhole(const QSize& Size) {
  QImage img(Size, QImage::Format_RGB888);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRect(5, 5, Size.width() - 10, Size.height() - 10), 2.5, 2.5);
  }
  GBlur(img, 2);
  PrepareBitmap32Shadow(img, 60);
  return img;
}
}  // namespace

QImage MakeShadowImage(const QSize& Size) {
  if (Size.isEmpty()) return QImage();
  // Along a straight edge the shadow is the same at every point: the
  // corners (the rounding and the blur reach about 15 pixels in) are made
  // on a small picture whose middle row and column are then repeated.
  constexpr int kCorner = 32;
  constexpr int kSmall = 2 * kCorner + 1;
  if (Size.width() <= kSmall && Size.height() <= kSmall) return MakeShadowImageWhole(Size);
  const QImage small = MakeShadowImageWhole(QSize(std::min(Size.width(), kSmall), std::min(Size.height(), kSmall)));
  const auto from = [](int AAt, int ALength, int ASmall) {
    if (ALength <= kSmall || AAt < kCorner) return AAt;
    return AAt >= ALength - kCorner ? AAt - (ALength - ASmall) : kCorner;
  };
  QImage out(Size, small.format());
  std::vector<int> column(size_t(Size.width()));
  for (int x = 0; x < Size.width(); ++x) column[size_t(x)] = from(x, Size.width(), small.width());
  for (int y = 0; y < Size.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(small.constScanLine(from(y, Size.height(), small.height())));
    QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < Size.width(); ++x) o[x] = in[column[size_t(x)]];
  }
  return out;
}

}  // namespace morv
