/*
 * Binds form fields to a command under string keys, listens to the line edits among them and reads
 * a field by what its widget turns out to be.
 */
#include "views/CtrlAction.h"

#include <QLineEdit>

#include "controls/edits/MyEdits2.h"

namespace morv {

void TBaseCtrlAction::SetControls(const std::vector<TControlPair>& AControls) {
  // Without this step edits from an earlier binding would go on calling ControlChange.
  for (const auto& c : FConnections) disconnect(c);
  FConnections.clear();
  FControlList.clear();
  for (const auto& [key, control] : AControls) {
    FControlList.insert(key, control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
      FConnections.push_back(connect(edit, &QLineEdit::textChanged, this, [this, edit] { ControlChange(edit); }));
  }
  ControlChange(nullptr);
}

QString TBaseCtrlAction::asString(const QString& AKey) const {
  // A field destroyed since binding reads as null here; both casts then fail and the result is
  // empty.
  QWidget* control = FControlList.value(AKey).data();
  if (auto* date = qobject_cast<TMyKalenderEdit2*>(control)) return date->asS();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  return {};
}

double TBaseCtrlAction::asDate(const QString& AKey) const {
  if (auto* date = qobject_cast<TMyKalenderEdit2*>(FControlList.value(AKey).data())) return date->asDT();
  return 0;
}

void TBaseCtrlAction::ControlChange(QObject*) {}

void TExtensionAction::ControlChange(QObject*) { setEnabled(!asString(QStringLiteral("Name")).isEmpty()); }

}  // namespace morv
