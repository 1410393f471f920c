#pragma once
// Commands that take their parameters from edit fields of a form, looked up
// by key ("Name", "Title", "Job", "FromDate", "DateOfExtension" for the
// welder commands). The form binds its fields with SetControls; the command
// reads them with asString and asDate and may follow their changes in
// ControlChange.

#include <QHash>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "framework/ActionPool.h"

class QWidget;

namespace morv {

class TBaseCtrlAction : public TAction {
  Q_OBJECT
 public:
  using TControlPair = std::pair<QString, QWidget*>;
  explicit TBaseCtrlAction(QObject* AOwner = nullptr) : TAction(AOwner) {}

  // Replaces the bound fields; every line edit among them reports its
  // changes to ControlChange, which then runs once with no sender.
  void SetControls(const std::vector<TControlPair>& AControls);
  // The text of the field under AKey: a date edit gives its date text, a
  // line edit its text; empty for an unknown key or another control.
  QString asString(const QString& AKey) const;
  // The date (day number from 1899-12-30) of the date edit under AKey; 0
  // for an unknown key or another control.
  double asDate(const QString& AKey) const;
  // Hook: a bound field changed (ASender none: the fields were bound).
  virtual void ControlChange(QObject* ASender);

 private:
  QHash<QString, QPointer<QWidget>> FControlList;
  std::vector<QMetaObject::Connection> FConnections;
};

// Enabled exactly when the field "Name" holds text.
class TExtensionAction : public TBaseCtrlAction {
  Q_OBJECT
 public:
  using TBaseCtrlAction::TBaseCtrlAction;
  void ControlChange(QObject* ASender) override;
};

}  // namespace morv
