#include "controls/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace morv {

QColor clWindow() { return QApplication::palette().color(QPalette::Base); }
QColor clWindowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor clBtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor clBtnHighlight() { return QApplication::palette().color(QPalette::Light); }
QColor clBtnShadow() { return QApplication::palette().color(QPalette::Mid); }
QColor cl3DDkShadow() { return QApplication::palette().color(QPalette::Shadow); }
QColor clGrayText() { return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText); }
QColor clHighlightText() { return QApplication::palette().color(QPalette::HighlightedText); }

QColor ShadowColor(const QColor& Color, int Luminance) {
  if (!Color.isValid()) return Color;
  float h = 0, s = 0, l = 0, a = 0;
  Color.getHslF(&h, &s, &l, &a);
  l = std::clamp(l + float(Luminance) / 1000.0f, 0.0f, 1.0f);
  const QColor c = QColor::fromHslF(h, s, l, a);
  // plain 8-bit channels, as painted
  return QColor(c.red(), c.green(), c.blue(), c.alpha());
}

namespace {
double RelativeLuminanceOf(const QColor& C) {
  const auto lin = [](double V) { return V <= 0.03928 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(C.redF()) + 0.7152 * lin(C.greenF()) + 0.0722 * lin(C.blueF());
}
double ContrastOf(const QColor& A, const QColor& B) {
  const double a = RelativeLuminanceOf(A), b = RelativeLuminanceOf(B);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
}  // namespace

QColor ReadableOn(const QColor& Text, const QColor& Back, double MinContrast) {
  if (!Text.isValid() || !Back.isValid() || ContrastOf(Text, Back) >= MinContrast) return Text;
  const bool darker = RelativeLuminanceOf(Back) >= 0.18;
  QColor c = Text;
  for (int step = 0; step < 40 && ContrastOf(c, Back) < MinContrast; ++step) c = ShadowColor(c, darker ? -25 : 25);
  return c;
}

QColor FontColor(const QWidget* W) { return W ? W->palette().color(QPalette::WindowText) : clWindowText(); }

void SetFontColor(QWidget* W, const QColor& Color) {
  if (!W || !Color.isValid()) return;
  // the disabled group keeps its grey
  QPalette pal = W->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::WindowText, Color);
    pal.setColor(group, QPalette::Text, Color);
    pal.setColor(group, QPalette::ButtonText, Color);
  }
  W->setPalette(pal);
}

}  // namespace morv
