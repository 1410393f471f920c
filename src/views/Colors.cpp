#include "views/Colors.h"

namespace morv {

TMorvColors::TMorvColors() {
  FColors[ckNull] = QColor(0, 0, 0, 0);
  FColors[ckEditable] = QColor(0xFF, 0xFF, 0xEB);
  FColors[ckLabelTextGray] = QColor(0x50, 0x50, 0x50);
  FColors[ckLabelTextHint] = QColor(0x00, 0x00, 0x80);
  FColors[ckLabelTextRed] = QColor(0xC6, 0x00, 0x1E);
  FColors[ckLinkText] = QColor(0x41, 0x69, 0xE1);
  FColors[ckISO] = QColor(0x00, 0x00, 0xFF);
  FColors[ckASME] = QColor(0xE0, 0x50, 0x50);
  FColors[ckAWS] = QColor(0x00, 0xB0, 0x00);
  FColors[ckWorldNorm_Other] = QColor(0xD2, 0xB4, 0x8C);
}

QColor TMorvColors::GetColor(TMorvColorKind AKind) const {
  const int k = int(AKind);
  return k >= 0 && k < kMorvColorKindCount ? FColors[k] : QColor();
}

void TMorvColors::SetColor(TMorvColorKind AKind, const QColor& AColor) {
  const int k = int(AKind);
  if (k >= 0 && k < kMorvColorKindCount) FColors[k] = AColor;
}

TMorvColors& MorvColors() {
  static TMorvColors colors;
  return colors;
}

}  // namespace morv
