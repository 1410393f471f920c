#pragma once
// Colours of the controls. Colours are written in the system as $BBGGRR
// numbers (blue in the high byte, red in the low byte); FromBGR turns such a
// number into a QColor, and is the one place where that happens.
//
// clNone is an invalid QColor: "no colour", which switches gradients and
// overlays off. The system colours (clWindow, clBtnShadow, ...) come from the
// application palette when asked.

#include <QColor>
#include <cstdint>

class QWidget;

namespace morv {

// A $BBGGRR number as a colour (the top byte is ignored).
inline QColor FromBGR(std::uint32_t bgr) {
  return QColor::fromRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Named colours of the controls, as the system writes them.
inline QColor clBlack() { return FromBGR(0x000000); }
inline QColor clWhite() { return FromBGR(0xFFFFFF); }
inline QColor clRed() { return FromBGR(0x0000FF); }
inline QColor clBlue() { return FromBGR(0xFF0000); }
inline QColor clNavy() { return FromBGR(0x800000); }
inline QColor clGray() { return FromBGR(0x808080); }
inline QColor clSilver() { return FromBGR(0xC0C0C0); }
inline QColor clSkyBlue() { return FromBGR(0xF0CAA6); }
inline QColor clMedGray() { return FromBGR(0xA4A0A0); }
inline QColor clNone() { return QColor(); }

// System colours from the application palette.
QColor clWindow();
QColor clWindowText();
QColor clBtnFace();
QColor clBtnHighlight();
QColor clBtnShadow();
QColor cl3DDkShadow();
QColor clGrayText();
QColor clHighlightText();

// The colour with its lightness moved by Luminance thousandths of the full
// range (-50: five per cent darker), hue and saturation kept; the frame
// colour of a flat button is the background's shade at -50.
QColor ShadowColor(const QColor& Color, int Luminance = -50);

// The text colour, hue and saturation kept, made darker (on a light
// background; lighter on a dark one) until it stands out from Back by at
// least MinContrast (the ratio of the two colours' relative luminances plus
// 0.05; 3 is the least for captions); unchanged when it does already.
QColor ReadableOn(const QColor& Text, const QColor& Back, double MinContrast = 3.0);

// The font colour of a widget (its palette's window-text colour) and its
// setter; children without their own colour follow it.
QColor FontColor(const QWidget* W);
void SetFontColor(QWidget* W, const QColor& Color);

}  // namespace morv
