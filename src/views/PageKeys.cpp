/*
 * Adds keyboard actions to a page widget. The standard-key overload turns its key into the
 * platform's bindings and hands them to the list version, which builds the action; PageCloseKeys
 * makes such a list for closing.
 */
#include "views/PageKeys.h"

#include <QAction>
#include <QWidget>

namespace morv {

QAction* AddPageKey(QWidget* APage, const QString& AName, const QList<QKeySequence>& AKeys,
                    std::function<void()> ARun) {
  auto* a = new QAction(APage);
  a->setObjectName(AName);
  a->setShortcuts(AKeys);
  // the window's key, as long as the page is visible in it
  a->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(a, &QAction::triggered, APage, [run = std::move(ARun)] {
    // An empty std::function would throw when called.
    if (run) run();
  });
  APage->addAction(a);
  return a;
}

QAction* AddPageKey(QWidget* APage, const QString& AName, QKeySequence::StandardKey AKey,
                    std::function<void()> ARun) {
  return AddPageKey(APage, AName, QKeySequence::keyBindings(AKey), std::move(ARun));
}

QList<QKeySequence> PageCloseKeys() {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
  // Added only when missing, so no key stands twice.
  if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W))) keys << QKeySequence(Qt::CTRL | Qt::Key_W);
  return keys;
}

}  // namespace morv
