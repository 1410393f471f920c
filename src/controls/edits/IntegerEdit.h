#pragma once
// The integer edit: an edit with an attached label and state colours that
// checks every key, paste, cut and delete against the integer syntax, keeps
// its value within a range (warning colour and over/underflow signals when
// it had to clamp) and shows it through a format string. A typed character
// or a pasted text the syntax refuses is refused with a word, by the one
// rule for typed numbers (framework/TypedNumberText.h): "1,5" in a field of
// whole days says that the field takes a whole number, and the text stays
// as it was for its correction.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "framework/TypedNumberText.h"

namespace morv {

enum TRELabelPosition { lpNone, lpLeft, lpAbove };

// Why AText is refused in an edit that takes a number of the form AForm
// (framework/TypedNumberText.h), in the user's language; empty when taken.
QString EditNumberRefusal(const QString& AText, TNumberForm AForm);
// Tells the user ARefusal (a warning through the dialog service).
void SayNumberRefused(const QString& ARefusal);
// The text of AEdit with AInserted typed over its selection or at its caret.
QString TextTypedInto(const QLineEdit& AEdit, const QString& AInserted);

class TCommonEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TCommonEdit(QWidget* Parent = nullptr);
  ~TCommonEdit() override;

  QColor ColorText() const { return FColorText; }
  void SetColorText(const QColor& V) { FColorText = V, SetColors(); }
  QColor ColorTextDisabled() const { return FColorTextDisabled; }
  void SetColorTextDisabled(const QColor& V) { FColorTextDisabled = V, SetColors(); }
  QColor ColorWarning() const { return FColorWarning; }
  void SetColorWarning(const QColor& V) { FColorWarning = V; }
  QColor ColorBK() const { return FColorBK; }
  void SetColorBK(const QColor& V) { FColorBK = V, SetColors(); }
  QColor ColorReadOnly() const { return FColorReadOnly; }
  void SetColorReadOnly(const QColor& V) { FColorReadOnly = V, SetColors(); }
  QColor ColorDisabled() const { return FColorDisabled; }
  void SetColorDisabled(const QColor& V) { FColorDisabled = V, SetColors(); }
  QColor ColorEdit() const { return FColorEdit; }
  void SetColorEdit(const QColor& V) { FColorEdit = V, SetColors(); }
  // The font colour now in use (ColorText, ColorWarning or ColorTextDisabled).
  QColor CurrentFontColor() const;

  QString FormatString() const { return FFormatString; }
  void SetFormatString(const QString& V);
  bool Validate() const { return FValidate; }
  void SetValidate(bool V);
  bool ReturnIsTab = false;
  bool AutoSelect = true;

  QString LabelCaption() const;
  void SetLabelCaption(const QString& V);
  TRELabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TRELabelPosition V);
  QLabel* ELabel() const { return FELabel; }
  void SetELabel(QLabel* V);

  bool GetReadOnly() const { return isReadOnly(); }
  virtual void SetReadOnly(bool V);
  void SetEnabled(bool V);

  // Key classes of CheckKeyChar.
  enum { kcValue = 0, kcBackspace = 1, kcRefused = 2 };
  virtual int CheckKeyChar(QChar Key) const;
  virtual bool SyntaxOk(const QString& S) const;
  // Why the edit refuses the text S its syntax does not take, said to the
  // user; empty: refused without a word.
  virtual QString Refusal(const QString& S) const;
  // Re-checks and re-formats the current text.
  virtual void SetValue2() {}
  // Whether typing Key over the current selection or at the caret keeps
  // the syntax (the resulting text is kept in FText).
  bool IsValidChar(QChar Key);
  QString TextWith(const QString& AInserted) const { return TextTypedInto(*this, AInserted); }

 signals:
  void OnReturn();
  void OnOverflow();
  void OnUnderflow();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void SetColors();
  void SetFontColor(const QColor& C);
  void PlaceLabel();
  // The text with the selection (or the character at/behind the caret) removed.
  QString TextWithout(bool Backwards) const;

  QString FText;
  QString FFormatString;
  bool FValidate = false;
  bool FWarning = false;

 private:
  QColor FColorText, FColorTextDisabled, FColorWarning, FColorBK, FColorReadOnly, FColorDisabled, FColorEdit;
  TRELabelPosition FLabelPosition = lpLeft;
  QPointer<QLabel> FILabel;
  QPointer<QLabel> FELabel;
};

class TIntegerEdit : public TCommonEdit {
  Q_OBJECT
 public:
  explicit TIntegerEdit(QWidget* Parent = nullptr);
  int MinValue() const { return FMinValue; }
  void SetMinValue(int V) { FMinValue = V; }
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int V) { FMaxValue = V; }
  // The text as integer: 0 for an empty text, MinValue for a text that is
  // no integer.
  int Value() const;
  void SetValue(int V);
  int CheckKeyChar(QChar Key) const override;
  bool SyntaxOk(const QString& S) const override;
  QString Refusal(const QString& S) const override;
  void SetValue2() override;
  // The range test (only with Validate): clamps, signals and colours.
  int CheckValue(int V);

 private:
  int FMinValue = 0;
  int FMaxValue = 0;
};

}  // namespace morv
