#pragma once
// A dialog of the program as the user meets it, for the tests of the dialogs
// that ask for a text: shown for real, given the keyboard as a window the user
// opened, and every key sent to the widget that has the focus at that moment.
#include <QApplication>
#include <QDialog>
#include <QTest>

#include "framework/DialogService.h"

namespace dialogkeys {

// Shows the dialog the service was handed, gives it the keyboard as a
// window the user opened, and types AKeys ("\t" is Tab, "\n" Return) into
// whatever widget has the focus at each key. The dialog's result once a key
// closed it; Cancel (the user gives up) when it is still open after the keys.
inline int TypeIntoShownDialog(QObject* ADialog, const QString& AKeys, QString* AFocusedAtStart = nullptr) {
  auto* host = qobject_cast<QDialog*>(ADialog);
  if (!host) return morv::mrCancel;
  host->show();
  QApplication::setActiveWindow(host);
  QApplication::processEvents();
  if (AFocusedAtStart) {
    QWidget* f = QApplication::focusWidget();
    *AFocusedAtStart = f ? f->objectName() : QString();
  }
  for (const QChar c : AKeys) {
    if (!host->isVisible()) break;
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != host) target = host;
    if (c == u'\t')
      QTest::keyClick(target, Qt::Key_Tab);
    else if (c == u'\n')
      QTest::keyClick(target, Qt::Key_Return);
    else
      QTest::keyClicks(target, QString(c));
    QApplication::processEvents();
  }
  const bool closed = !host->isVisible();
  host->hide();
  return closed ? host->result() : int(morv::mrCancel);
}

}  // namespace dialogkeys
