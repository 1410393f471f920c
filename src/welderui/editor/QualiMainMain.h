#pragma once
// TffQualiMainMain ("ffWelderQualiMainMain"): the modal window of the
// qualification editor, which the welder commands open to add or change a
// qualification. It chooses the norm form by the qualification's norm
// letter ("E" ISO, "A"/"W" ASME/AWS at 1600 pixels, "X" other
// certificates), embeds it client-filling and passes the welder and the
// qualification on; a letter that matches none leaves the window empty and
// GetQuali answers none. Shown, it takes the work area's full height at its
// top, centred, never wider than the work area, through the dialog service
// (tests answer it without a window); once the window manager has framed it,
// the title bar's height comes off the window's, so that OK and Cancel stay
// on the screen. The norm form's OK and Cancel end it.
// Escape and the close box end it as Cancel does: with changes only after
// the norm form's question.

#include <QMargins>
#include <QPointer>
#include <QRect>

#include "views/FormBase.h"
#include "welderui/WelderForms.h"

class QDialog;

namespace morv {

class TffQualiMainMain : public TffBase, public IffQualiMain {
  Q_OBJECT
 public:
  explicit TffQualiMainMain(QWidget* AParent = nullptr);
  ~TffQualiMainMain() override;

  // --- IffQualiMain
  TWelder* GetWelder() const override;
  // Stores the welder and renews the caption.
  void SetWelder(TWelder* AWelder) override;
  // The norm form's working copy; none without a norm form.
  TWeldQuali* GetQuali() const override;
  // Makes and embeds the norm form of AQuali's letter and hands it the
  // welder, then the qualification.
  void SetQuali(TWeldQuali* AQuali) override;
  // Runs the window modally; mrOk when the user accepted.
  int ShowModal() override;

  // The caption: "qQuali" (section "WQ") and " - " with the welder's full name.
  virtual void UpdateCaption();
  void InitLang() override;

  // Ends a running ShowModal with AResult.
  void SetModalResult(int AResult);
  // The norm form; none.
  QWidget* NormForm() const { return FNormForm.data(); }
  // Where the window goes in AWorkArea for a designed width AWidth: at the
  // top, full height, centred, never wider than the work area.
  static QRect Placement(const QRect& AWorkArea, int AWidth);
  // The window's geometry AWindow (without its frame) once the window
  // manager has framed it with AFrame: a window whose frame reaches below
  // AWorkArea gives up the frame's height and moves its frame to the work
  // area's top; otherwise AWindow.
  static QRect FramedPlacement(const QRect& AWorkArea, const QMargins& AFrame, const QRect& AWindow);

  static constexpr int kDesignWidth = 1184;
  static constexpr int kDesignHeight = 730;
  static constexpr int kWideWidth = 1600;

 protected:
  // Escape and the close box of the window around the form: the norm
  // form's question about changes first.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  IffQualiMain* NormEditor() const;
  void RequestNormForm(const QString& AName, TWeldQuali* AQuali);
  // Fits the framed window into the work area, once per showing.
  void FitFrame();

  TWeak<TObject> FWelder;
  QPointer<QWidget> FNormForm;
  QDialog* FHost = nullptr;
  int FModalResult = 0;
  bool FFrameFitted = false;
};

}  // namespace morv
