#pragma once
// What the user typed into a bound editor reaches its value when he leaves
// the editor (or presses Enter). Commands that take no focus (toolbar
// buttons, shortcuts, menus) leave him where he is, so a command that
// saves, prints, copies or closes first has the editor with the focus hand
// over its text: CommitFocusedEditor does that, the same way for the
// document commands, the main window and a page standing on its own (a page
// in a test, a page that no main window hosts).
//
// The edits also say when the user starts typing (TPendingEdits::Typed), so
// a page can offer its Save before the text is committed.

#include <QObject>

class QWidget;

namespace morv {

class TPendingEdits : public QObject {
  Q_OBJECT
 public:
  static TPendingEdits& Instance();
  // Called by a bound editor when the user changed its content.
  static void NotifyTyped(QWidget* AEditor);

 signals:
  // A bound editor holds text the user typed and has not committed yet.
  void Typed(QWidget* AEditor);
};

// Makes the editor with the focus in AWindow (none: the active window)
// commit what the user typed, as leaving it would, and leaves the focus where
// it is. A bound editor that can commits directly, also while its window is
// not the active one; any other widget that has the focus loses it for a moment, to
// ASink when one is given, and gets it back.
void CommitFocusedEditor(QWidget* AWindow = nullptr, QWidget* ASink = nullptr);

}  // namespace morv
