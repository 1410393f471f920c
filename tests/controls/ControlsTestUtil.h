#pragma once
// Helpers of the control tests: simulated mouse entering and leaving, a
// recording stand-in for the desktop opener, and pixel probes.

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "framework/Hooks.h"
#include "framework/Platform.h"

namespace ctltest {

inline void Enter(QWidget* W, QPoint P = QPoint(2, 2)) {
  QEnterEvent e(P, P, W->mapToGlobal(P));
  QApplication::sendEvent(W, &e);
}

inline void Leave(QWidget* W) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(W, &e);
}

// Shows W and takes the mouse off everything in it (the platform's cursor
// may happen to stand over a control when the window appears).
inline void Show(QWidget* W) {
  W->show();
  (void)QTest::qWaitForWindowExposed(W);
  for (QWidget* c : W->findChildren<QWidget*>()) Leave(c);
  Leave(W);
}

inline QColor Pixel(QWidget* W, int X, int Y) { return W->grab().toImage().pixelColor(X, Y); }

// Records what the links would open instead of opening it.
class OpenerGuard {
 public:
  OpenerGuard() {
    morv::FrameworkHooks().ShellOpener = [this](const QUrl& u) {
      Opened.push_back(u);
      return true;
    };
  }
  ~OpenerGuard() { morv::FrameworkHooks().ShellOpener = {}; }
  QList<QUrl> Opened;
};

}  // namespace ctltest
