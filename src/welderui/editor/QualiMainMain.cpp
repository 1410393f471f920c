/*
 * Hosts one norm form in a modal window and carries the result of the editing back to the caller.
 * Calls have to come in order: SetWelder, then SetQuali, which makes the form and may widen the
 * window, then ShowModal, which takes its width from there. While the dialog runs, an event filter
 * on it puts the question about changes before Escape and the close box, and fits the window once
 * its frame is known. OK and Cancel of the norm form come in through SetModalResult.
 */
#include "welderui/editor/QualiMainMain.h"

#include <QDialog>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "views/BaseDlg.h"
#include "welderui/editor/QualiEditorNames.h"
#include "welderui/editor/QualiMainBase.h"
#include "welders/WelderData.h"

namespace morv {

TffQualiMainMain::TffQualiMainMain(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffWelderQualiMainMain"));
  resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

TffQualiMainMain::~TffQualiMainMain() {
  // the norm form goes first: its working copy hangs below the welder
  delete FNormForm.data();
}

// The welder is held weakly; once it is freed this answers none and the caption goes without a
// name.
TWelder* TffQualiMainMain::GetWelder() const { return dynamic_cast<TWelder*>(FWelder.get()); }

// A norm form gets the welder when it is made, in RequestNormForm, so this has to be called before
// SetQuali.
void TffQualiMainMain::SetWelder(TWelder* AWelder) {
  FWelder = TWeak<TObject>(AWelder);
  UpdateCaption();
}

IffQualiMain* TffQualiMainMain::NormEditor() const { return dynamic_cast<IffQualiMain*>(FNormForm.data()); }

TWeldQuali* TffQualiMainMain::GetQuali() const {
  IffQualiMain* editor = NormEditor();
  return editor ? editor->GetQuali() : nullptr;
}

void TffQualiMainMain::RequestNormForm(const QString& AName, TWeldQuali* AQuali) {
  TqorEnvironment* env = GetEnvironment();
  // Leaves before anything is changed, so a norm form already embedded stays.
  if (!env || !env->EnvObjectsRegistry().Contains(AName)) return;
  // Creating the form runs foreign code that might free this window; the weak reference tells,
  // before any member is touched.
  TWeak<TObject> self(this);
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(AName, this));
  if (!form || !self) return;
  // Plain widget flags make the form a child inside this window and not a window of its own.
  form->setParent(this, Qt::Widget);
  layout()->addWidget(form);
  form->show();
  auto* editor = dynamic_cast<IffQualiMain*>(form);
  if (!editor) return;
  // The former norm form goes only now that its successor is there.
  delete FNormForm.data();
  FNormForm = form;
  if (auto* base = dynamic_cast<TffQualiMainBase*>(form))
    base->OnCloseHost = [this](int AResult) { SetModalResult(AResult); };
  // The welder comes first: SetQuali builds the sub-forms at once, and their look-ups of paths,
  // norm and unit system go through the copy's parent.
  editor->SetWelder(GetWelder());
  editor->SetQuali(AQuali);
}

void TffQualiMainMain::SetQuali(TWeldQuali* AQuali) {
  const QString norm = AQuali ? AQuali->GetWorldNorm() : QString();
  if (norm.isEmpty()) return;
  // three tests, in this order
  if (TWorldNormHelper::isISO(norm)) RequestNormForm(qualiforms::kMainISO, AQuali);
  if (TWorldNormHelper::isUSS(norm)) {
    // ShowModal reads width() for the placement, so the wide layout takes effect only when set
    // before the window is shown.
    resize(kWideWidth, height());
    RequestNormForm(qualiforms::kMainASME, AQuali);
  }
  if (norm.compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0) RequestNormForm(qualiforms::kMainX, AQuali);
}

void TffQualiMainMain::UpdateCaption() {
  QString caption = Lingua().Text(QStringLiteral("WQ"), QStringLiteral("qQuali"));
  if (TWelder* welder = GetWelder())
    if (const TValueData* name = welder->ValueD(QStringLiteral("FullName")))
      AddString(caption, name->GetS(), QStringLiteral(" - "));
  setWindowTitle(caption);
  if (FHost) FHost->setWindowTitle(caption);
}

void TffQualiMainMain::InitLang() {
  TffBase::InitLang();
  UpdateCaption();
}

bool TffQualiMainMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (!FHost || AWatched != FHost || !FHost->isVisible()) return TffBase::eventFilter(AWatched, AEvent);
  // the window manager's frame arrives after the window is shown: the window moves by its title bar
  if (AEvent->type() == QEvent::Move || AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show)
    FitFrame();
  // Escape with a modifier key held is not taken as a wish to close and passes on unasked.
  const bool escape = AEvent->type() == QEvent::KeyPress &&
                      static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Escape &&
                      static_cast<QKeyEvent*>(AEvent)->modifiers() == Qt::NoModifier;
  const bool close = AEvent->type() == QEvent::Close;
  if (!escape && !close) return TffBase::eventFilter(AWatched, AEvent);
  auto* form = dynamic_cast<TffQualiMainBase*>(FNormForm.data());
  // Without a norm form there is nothing to lose, so the event goes through. CanDiscard asks only
  // when there are changes.
  if (!form || form->CanDiscard()) return TffBase::eventFilter(AWatched, AEvent);
  // An ignored close event keeps the window open, and returning true keeps the dialog from seeing
  // the event and rejecting itself.
  AEvent->ignore();
  return true;
}

// For a work area of 1920 by 1040 at 0,0 and a width of 1600 this gives left 160, top 0 and the
// full height of 1040; on one 1366 wide the width shrinks to 1366 and left is 0.
QRect TffQualiMainMain::Placement(const QRect& AWorkArea, int AWidth) {
  const int w = std::min(AWidth, AWorkArea.width());
  return QRect(AWorkArea.left() + (AWorkArea.width() - w) / 2, AWorkArea.top(), w, AWorkArea.height());
}

// With a work area of 1920 by 1040 at 0,0, a frame of 30 above and 8 below, and a window at top 0
// with height 1040, the framed bottom is 1047 against 1039. The height becomes 1002 and the top
// 30, so the frame ends exactly at 1039. Left and width stay.
QRect TffQualiMainMain::FramedPlacement(const QRect& AWorkArea, const QMargins& AFrame, const QRect& AWindow) {
  const int frame = AFrame.top() + AFrame.bottom();
  if (frame <= 0 || AWindow.isEmpty() || AWindow.bottom() + AFrame.bottom() <= AWorkArea.bottom()) return AWindow;
  const int height = std::min(AWindow.height(), AWorkArea.height() - frame);
  return QRect(AWindow.left(), AWorkArea.top() + AFrame.top(), AWindow.width(), std::max(height, 1));
}

void TffQualiMainMain::FitFrame() {
  if (!FHost || FFrameFitted || FHost->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QRect window = FHost->geometry();
  const QRect frame = FHost->frameGeometry();
  const QMargins margins(window.left() - frame.left(), window.top() - frame.top(), frame.right() - window.right(),
                         frame.bottom() - window.bottom());
  if (margins.top() + margins.bottom() <= 0) return;  // not framed yet
  // Set before setGeometry, whose move and resize events come back here through the event filter.
  // It also leaves the window alone when the user moves it later.
  FFrameFitted = true;
  QScreen* screen = FHost->screen();
  if (!screen) return;
  const QRect fitted = FramedPlacement(screen->availableGeometry(), margins, window);
  if (fitted == window) return;
  FHost->setGeometry(fitted);
}

void TffQualiMainMain::SetModalResult(int AResult) {
  FModalResult = AResult;
  // Without a running dialog only the result is stored.
  if (FHost) FHost->done(AResult);
}

int TffQualiMainMain::ShowModal() {
  FModalResult = mrNone;
  // Each showing gets a new dialog and thus a new frame to fit.
  FFrameFitted = false;
  // the top of the work area, its full height, centred; system menu only
  const auto place = [this](QDialog& AHost) {
    AHost.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QScreen* screen = AHost.parentWidget() ? AHost.parentWidget()->screen() : QGuiApplication::primaryScreen();
    // width() is the designed width, 1184 or 1600 after SetQuali. Without a screen the form's own
    // size is used and the window is not moved.
    const QRect area = screen ? Placement(screen->availableGeometry(), width()) : QRect(QPoint(), size());
    AHost.resize(area.size());
    if (screen) AHost.move(area.topLeft());
    AHost.installEventFilter(this);
  };
  int result = ExecFormModal(this, place, FHost, nullptr);
  // the close box and Escape answer Cancel
  if (result == mrNone) result = mrCancel;
  FModalResult = result;
  return result;
}

}  // namespace morv
