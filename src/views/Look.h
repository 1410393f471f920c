#pragma once
// The shared look of buttons, norm caption bars, labels and panels: small
// stateless helpers that every screen calls on its controls, so that the
// screens look alike without each naming colours and edges.
// InitTreeLook gives every tree grid of the screens the same options,
// colours and header, by the kind of tree (row or column data, editable,
// the register it belongs to).

#include <QList>
#include <QPair>
#include <QString>

#include "controls/tree/VTreeTypes.h"

class QAction;
class QLabel;
class QWidget;

namespace morv {

class IImages;
class TmyButton;
class TmyCaptionBar;
class TPanel;
class TmyVTree;

enum TMorvLookType { ltHome, ltButton };

// The kinds of tree look; a tree gets a set of them.
enum TMorvTreeLookType {
  ltRowData,
  ltColData,
  ltFullRow,
  ltEditable,
  ltAutoSort,
  ltWelder,
  ltPQR,
  ltWPS,
  ltWPQR,
  ltExam,
  ltExamDefault,
};
using TMorvTreeLookTypes = TEnumSet<TMorvTreeLookType>;

class TMorvLook {
 public:
  // ltHome: hover and click colour #ADB9CA, white font and click font;
  // ltButton: the same hover and click colour, white click font.
  static void InitmyButtonLook(TmyButton* B, TMorvLookType AType);
  static void InitmyButtonLookRange(const QList<TmyButton*>& AButtons, TMorvLookType AType);
  // Node height 22, header 30 (60 for row data, 40 for the WPS, PQR and
  // WPQR lists, 68 for the welder register), the common colours, and the
  // option sets of a tree of that kind; the first column becomes 250 wide.
  static void InitTreeLook(TmyVTree* ATree, TMorvTreeLookTypes AType);
  // The bar of a page's command buttons: a light gradient, 64 high, the
  // buttons in a row from the left (its layout is a QHBoxLayout).
  static QWidget* NewCommandBar(QWidget* AParent, const char* AName);
  // A command button added to that row: 110 x 60, its caption under a big
  // image, the common button look.
  static TmyButton* AddCommandButton(QWidget* ABar, const char* AName);
  // The big image lists (the grey one while disabled) for each button, and
  // the named image (none: the button keeps its own, or its action's).
  static void InitCommandButtonImages(IImages* AImages, const QList<QPair<TmyButton*, const char*>>& AButtons);
  // The named big image as each command's icon (and its image index), for
  // the buttons that show their command: none when the name is unknown.
  static void InitCommandImages(IImages* AImages, const QList<QPair<QAction*, const char*>>& ACommands);
  // The strip under a window's button bar that says why its document can't
  // be changed: "lblReadOnly", pale yellow, word-wrapped, hidden until a
  // text is set.
  static QLabel* NewReadOnlyStrip(QWidget* AParent);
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
