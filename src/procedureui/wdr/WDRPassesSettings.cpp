/*
 * Builds three check boxes, ties each to one setting of the data node and lets a timer close the
 * box again. Showing it clears the entered flag and starts the timer, each tick compares the
 * cursor with the box's area on the screen, and hiding it by whatever means stops the timer.
 */
#include "procedureui/wdr/WDRPassesSettings.h"

#include <QCursor>
#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "procedureui/UiTexts_p.h"
#include "views/editors/MorvCtrls2.h"

namespace morv {

TffWDRPassesSettings::TffWDRPassesSettings(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWDRPassesSettings"));
  setAutoFillBackground(true);
  // a framed box over the tab it opens on
  setStyleSheet(QStringLiteral("#ffWDRPassesSettings { background: palette(window); border: 1px solid palette(mid); }"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(10, 8, 10, 8);
  l->setSpacing(6);
  const auto box = [this, l](const char* AName) {
    auto* b = new TMorvCheckBox(this);
    b->setObjectName(QString::fromLatin1(AName));
    l->addWidget(b);
    return b;
  };
  cbAutoCount = box("cbAutoCount");
  cbAutoCalcEnergy = box("cbAutoCalcEnergy");
  cbAutoCalcSpeed = box("cbAutoCalcSpeed");
  ParamControlling()->AddPC(QStringLiteral("wdrSetAutoCountPasses"), cbAutoCount);
  ParamControlling()->AddPC(QStringLiteral("wdrSetAutoCalcWeldSpeed"), cbAutoCalcSpeed);
  ParamControlling()->AddPC(QStringLiteral("wdrSetAutoCalcEnergy"), cbAutoCalcEnergy);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  CursorPos = [] { return QCursor::pos(); };
  // Runs last because it writes to the boxes made above.
  TffWDRPassesSettings::InitLang();
}

void TffWDRPassesSettings::InitLang() {
  TffPropsBase::InitLang();
  // the bound boxes carry their values' captions; these stand until then
  if (cbAutoCount->text().isEmpty()) cbAutoCount->setText(procui::TextOr("New", "xlT_AutoCountPasses", "Automatic increment no"));
  if (cbAutoCalcEnergy->text().isEmpty())
    cbAutoCalcEnergy->setText(procui::TextOr("New", "xlT_AutoCalcHeatInput", "Automatic calculate heat input"));
  if (cbAutoCalcSpeed->text().isEmpty())
    cbAutoCalcSpeed->setText(procui::TextOr("New", "xlT_AutoCalcWeldSpeed", "Automatic calculate weldspeed"));
  // The captions differ in length between languages, so the box is fitted to them again.
  adjustSize();
}

void TffWDRPassesSettings::showEvent(QShowEvent* AEvent) {
  TffPropsBase::showEvent(AEvent);
  // A flag left set from the last showing would hide the box at the first tick, before the cursor
  // could reach it.
  FwasInForm = false;
  Timer1->start();
}

void TffWDRPassesSettings::hideEvent(QHideEvent* AEvent) {
  Timer1->stop();
  TffPropsBase::hideEvent(AEvent);
}

void TffWDRPassesSettings::Timer1Timer() {
  // Worked out anew at each tick, in screen coordinates like the cursor, so a moved or resized box
  // is still judged rightly.
  const QRect area(mapToGlobal(QPoint(0, 0)), size());
  if (area.contains(CursorPos ? CursorPos() : QCursor::pos())) {
    FwasInForm = true;
  } else if (FwasInForm) {
    Timer1->stop();
    hide();
  }
}

}  // namespace morv
