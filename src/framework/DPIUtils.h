#pragma once
// Scaling of sizes designed at 96 dpi to the screen's dpi and back.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace morv {

// a * b / c rounded to the nearest integer (halves away from zero) with a
// 64-bit intermediate product; -1 when c is 0.
int MulDiv(int a, int b, int c);

class TDPIUtils {
 public:
  // The logical dpi of the primary screen; 96 without a screen.
  static int ScreenPPI();
  // Value * screen dpi / 96; with Reverse, Value * 96 / screen dpi.
  static int DPICalc(int Value, bool Reverse = false);
  static int DPICalc(int Value, int NewPPI);
  static int DPICalc(int Value, int NewPPI, bool Reverse);
  // As DPICalc, but PPI 0 returns Value unchanged.
  static int DPICalc96(int Value, int PPI, bool Reverse);
};

}  // namespace morv
