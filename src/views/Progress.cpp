/*
 * Shows how far a long operation on the GUI thread has come. Anzeigen resets the state, notes the
 * start time and shows the window at once or leaves that to CheckDelay, which Inc and
 * SetTextCounter call first. Both of these steps end in StepDone, which repaints directly and,
 * with a cancel button, lets waiting events in. Verbergen hides at once or starts FHideTimer for
 * the rest of the minimum time; both ways end in HideNow. DelayTime doubles as state: 0 means that
 * no delayed showing is pending.
 */
#include "views/Progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/Panel.h"
#include "lang/Lingua.h"

namespace morv {

namespace {

// Milliseconds since the first call. Across the wrap a difference still holds: from 4294967290 to
// 10 it is 16.
std::uint32_t monotonicMs() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  // wraps after 49 days; the differences taken of it are unsigned
  return std::uint32_t(timer.elapsed());
}

TPanel* plainPanel(QWidget* AParent, const char* AName) {
  auto* p = new TPanel(AParent);
  p->setObjectName(QLatin1String(AName));
  p->SetShowCaption(false);
  p->SetBevelOuter(bvNone);
  return p;
}

QString textOr(const char* AID, const char* AFallback) {
  const QString t = Lingua().TextN(QLatin1String(AID));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// The window the progress centres on: the active one, else the first shown.
QWidget* mainForm(const QWidget* AExcept) {
  // The progress window itself can be the active one and must not be centred on itself.
  if (QWidget* w = QApplication::activeWindow(); w && w != AExcept) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != AExcept && w->isVisible() && w->isWindow()) return w;
  return nullptr;
}

}  // namespace

TffProgress::TffProgress(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffProgress"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Progress"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Panel1 = plainPanel(this, "Panel1");
  Panel1->SetParentColor(false);
  Panel1->SetColor(clWindow());
  auto* l1 = new QVBoxLayout(Panel1);
  l1->setContentsMargins(16, 10, 16, 14);
  l1->setSpacing(6);
  lblInfo = new QLabel(Panel1);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  lblInfo->setAlignment(Qt::AlignCenter);
  lblInfo->setTextFormat(Qt::PlainText);
  lblInfo->setWordWrap(true);
  lblInfo->setMinimumWidth(360);
  lblInfo->setContentsMargins(0, 0, 0, 4);
  l1->addWidget(lblInfo);

  pnlText = plainPanel(Panel1, "pnlText");
  auto* lt = new QHBoxLayout(pnlText);
  lt->setContentsMargins(0, 0, 0, 0);
  lblText = new QLabel(QStringLiteral("Verarbeitete Einträge:"), pnlText);
  lblText->setObjectName(QStringLiteral("lblText"));
  lblText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblCounter = new QLabel(QStringLiteral("0"), pnlText);
  lblCounter->setObjectName(QStringLiteral("lblCounter"));
  lblCounter->setMinimumWidth(60);
  lt->addWidget(lblText, 1);
  lt->addWidget(lblCounter, 1);
  l1->addWidget(pnlText);

  pnlBalken = plainPanel(Panel1, "pnlBalken");
  auto* lb = new QHBoxLayout(pnlBalken);
  lb->setContentsMargins(0, 0, 0, 0);
  PB = new QProgressBar(pnlBalken);
  PB->setObjectName(QStringLiteral("PB"));
  PB->setTextVisible(false);
  PB->setFixedHeight(18);
  lb->addWidget(PB);
  l1->addWidget(pnlBalken);
  layout->addWidget(Panel1);

  Panel2 = plainPanel(this, "Panel2");
  auto* l2 = new QHBoxLayout(Panel2);
  l2->setContentsMargins(8, 8, 8, 8);
  btnCancel = new QPushButton(QStringLiteral("Abbruch"), Panel2);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setMinimumSize(75, 25);
  l2->addStretch(1);
  l2->addWidget(btnCancel);
  l2->addStretch(1);
  layout->addWidget(Panel2);
  connect(btnCancel, &QPushButton::clicked, this, [this]() { btnCancelClick(); });

  FHideTimer.setSingleShot(true);
  connect(&FHideTimer, &QTimer::timeout, this, [this]() { HideNow(); });
  InitLang();
}

TffProgress::~TffProgress() = default;

void TffProgress::InitLang() {
  setWindowTitle(textOr("xlProgressCaption", "Progress"));
  lblText->setText(textOr("xlProgressCounter", "Verarbeitete Einträge:"));
  btnCancel->setText(textOr("xlACCancel", "Abbruch"));
  TffBase::InitLang();
}

void TffProgress::SetClock(TClock AClock) { FClock = std::move(AClock); }

std::uint32_t TffProgress::Now() const { return FClock ? FClock() : monotonicMs(); }

void TffProgress::Anzeigen(const QString& AText, int AMax, TProgressShowType AShowType, std::uint32_t ADelayTime,
                           bool AShowAbort) {
  // a new operation: a hide still waiting for its minimum time is off
  FHideTimer.stop();
  DelayTime = ADelayTime;
  FShowType = AShowType;
  FShowArbort = AShowAbort;
  FAborted = false;
  Panel2->setVisible(AShowAbort);
  pnlBalken->setVisible(AShowType == stBalken);
  pnlText->setVisible(AShowType == stText);
  FTextPos = 0;
  lblCounter->setText(QStringLiteral("0"));
  btnCancel->setEnabled(true);
  Info(AText);
  PB->setMinimum(0);
  // With a maximum of 0 Qt draws a busy bar instead of a share.
  PB->setMaximum(qMax(0, AMax));
  PB->setValue(0);
  Time1 = Now();
  Time2 = Time1;
  // Entered only on a real change, so that a window still up from the last operation isn't hidden
  // and shown without need.
  if (AShowAbort != (windowModality() == Qt::ApplicationModal)) {
    // the modality takes effect when the window is shown
    const bool wasVisible = isVisible();
    if (wasVisible) hide();
    setWindowModality(AShowAbort ? Qt::ApplicationModal : Qt::NonModal);
    if (wasVisible) show();
  }
  if (DelayTime == 0) ShowWindow();
}

void TffProgress::ShowWindow() {
  DelayTime = 0;
  adjustSize();
  if (QWidget* main = mainForm(this)) move(main->geometry().center() - rect().center());
  show();
  raise();
  Update();
}

// repaint draws at once; update() would wait for an event loop that is busy with the operation.
void TffProgress::Update() { repaint(); }

void TffProgress::CheckDelay() {
  if (DelayTime == 0) return;
  Time2 = Now();
  // Strictly more: with a delay of 500 a step at 500 ms shows nothing, one at 501 does. Without a
  // step a delayed window doesn't come up.
  if (std::uint32_t(Time2 - Time1) > DelayTime) ShowWindow();
}

void TffProgress::StepDone() {
  Update();
  // the button must be clickable; the window is application-modal meanwhile
  if (FShowArbort) QApplication::processEvents();
}

void TffProgress::Inc() {
  CheckDelay();
  switch (FShowType) {
    case stBalken: {
      int pos = PB->value() + 1;
      // More steps than announced start the bar again: with a maximum of 100, step 101 sets 1.
      // With a maximum of 0, qMin holds the value at 0.
      if (pos > PB->maximum()) pos = PB->minimum() + 1;
      PB->setValue(qMin(pos, PB->maximum()));
      break;
    }
    case stText:
      ++FTextPos;
      lblCounter->setText(QString::number(FTextPos));
      break;
    case stInfo:
      break;
  }
  StepDone();
}

// Sets the shown number only; FTextPos stays, so a later Inc of kind stText goes on from its own
// count.
void TffProgress::SetTextCounter(std::uint32_t ACount) {
  CheckDelay();
  lblCounter->setText(QString::number(ACount));
  StepDone();
}

void TffProgress::Info(const QString& AText) {
  lblInfo->setText(AText);
  if (isVisible()) {
    lblInfo->repaint();
    repaint();
  }
}

void TffProgress::Verbergen(std::uint32_t AMinTime) {
  const std::uint32_t shown = Now() - Time1;
  // A window not yet visible has no minimum time to serve; HideNow then also cancels its delayed
  // showing.
  if (AMinTime == 0 || shown >= AMinTime || !isVisible()) {
    HideNow();
    return;
  }
  // Asked for 1000 ms after 300 ms, it waits 700. The time counts from Anzeigen, not from the
  // window's appearance.
  FHideTimer.start(int(AMinTime - shown));
}

void TffProgress::HideNow() {
  FHideTimer.stop();
  DelayTime = 0;
  hide();
}

void TffProgress::btnCancelClick() {
  // Only a flag: the operation has to poll GetAborted and stop itself. The next Anzeigen clears it
  // and enables the button again.
  FAborted = true;
  btnCancel->setEnabled(false);
}

}  // namespace morv
