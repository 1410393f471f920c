#pragma once
// The program's colour table: one colour per kind (editable cells, label
// texts, links and the colours of the three norm worlds). Trees, caption bars
// and labels ask it instead of naming colours themselves, so that the look
// can be changed in one place.

#include <QColor>

namespace morv {

enum TMorvColorKind {
  ckNull,
  ckEditable,
  ckLabelTextGray,
  ckLabelTextHint,
  ckLabelTextRed,
  ckLinkText,
  ckISO,
  ckASME,
  ckAWS,
  ckWorldNorm_Other,
};
inline constexpr int kMorvColorKindCount = int(ckWorldNorm_Other) + 1;

class TMorvColors {
 public:
  // The initial colours.
  TMorvColors();
  QColor GetColor(TMorvColorKind AKind) const;
  void SetColor(TMorvColorKind AKind, const QColor& AColor);

 private:
  QColor FColors[kMorvColorKindCount];
};

// The program-wide table (GUI thread only).
TMorvColors& MorvColors();

}  // namespace morv
