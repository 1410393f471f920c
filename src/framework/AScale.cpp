#include "framework/AScale.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdlib>

namespace morv {

namespace {
constexpr int kDesignHeight = 13;

int ScaleMulDiv(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long q = (std::llabs(p) + c / 2) / c;  // halves away from zero
  return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

int TAScale::Scale(int ASize, const QFont& AFont) {
  // the text height of a font is the same for every text, "0" included
  const int h = QFontMetrics(AFont).height();
  return ScaleMulDiv(ASize, h > 0 ? h : kDesignHeight, kDesignHeight);
}

int TAScale::Scale(int ASize) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return ASize;
  return Scale(ASize, QGuiApplication::font());
}

}  // namespace morv
