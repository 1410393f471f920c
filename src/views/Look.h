#pragma once
// The shared look of buttons, norm caption bars, labels and panels: small
// stateless helpers that every screen calls on its controls, so that the
// screens look alike without each naming colours and edges.
// (The look of the tree grids comes with the matrix trees.)

#include <QList>
#include <QString>

class QWidget;

namespace morv {

class TmyButton;
class TmyCaptionBar;
class TPanel;

enum TMorvLookType { ltHome, ltButton };

class TMorvLook {
 public:
  // ltHome: hover and click colour #ADB9CA, white font and click font;
  // ltButton: the same hover and click colour, white click font.
  static void InitmyButtonLook(TmyButton* B, TMorvLookType AType);
  static void InitmyButtonLookRange(const QList<TmyButton*>& AButtons, TMorvLookType AType);
};

class TMorvControlConfigurator {
 public:
  // The norm bar: items "ISO" (tag "E", focused), "ASME" ("A"), "AWS" ("W")
  // in the norm colours, and "Other" ("X") for the welder register's zone
  // "W"; edges 20, border 2, captions centred with 8 px beside them, no hot or selection
  // colour. Items the bar held before are replaced.
  static void ConfigWorldNormCapBar(TmyCaptionBar* ACapBar, const QString& AWorldZone);
};

class TMorvGUIUtils {
 public:
  // Every label directly inside ACtrl gets the common label colour #555555;
  // labels further down are left alone.
  static void ColorizingLabels(QWidget* ACtrl);
  // Panels without caption and outer bevel.
  static void InitPanles(const QList<TPanel*>& ACtrls);
};

}  // namespace morv
