#pragma once
// The keys of a page's commands (save, print, new, close: Ctrl+S, Ctrl+P,
// Ctrl+N, Ctrl+W) must work whenever the page is shown, wherever the
// keyboard focus is in its window. After a dialog, a message box or a
// closed tab the focus often lands outside the page (on the navigation bar,
// or nowhere), and a key bound to the page's children would then do nothing
// without a sign until the user clicks into the page. A page key is
// therefore bound to the page's window and lives only while the page is
// shown (Qt asks a window key's widget whether it is visible and enabled):
// pages hosted side by side in one stack never own a key at the same time,
// and a page hidden behind another gets none of its keys.
//
// Every page or document window with such keys uses this one helper (the
// WPS page and the WPQR window among them).

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace morv {

// Adds to APage an action named AName that runs ARun on any of AKeys while
// APage is shown in the active window; returns it (owned by APage).
QAction* AddPageKey(QWidget* APage, const QString& AName, const QList<QKeySequence>& AKeys, std::function<void()> ARun);
// The same for one standard key.
QAction* AddPageKey(QWidget* APage, const QString& AName, QKeySequence::StandardKey AKey, std::function<void()> ARun);
// The platform's close keys, with Ctrl+W on every desktop.
QList<QKeySequence> PageCloseKeys();

}  // namespace morv
