#pragma once
// The data-bound editors: ordinary controls that implement IMorvCtrl, so a
// property page binds them to a data value through its parameter
// controller, and that answer value notices of the observer interface by
// showing the notified text.
//
// The rules they share: showing a value never commits (the modified flag is
// cleared whenever a value is shown or reported); single-line edits commit
// on Enter and on leaving, multi-line ones on leaving only; "nil" shows as
// the empty or undetermined state. This header holds the text editors and
// labels; MorvCtrls2.h the rich-text editor, combo box, check box, date
// edit and picture.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "controls/LinkLabels.h"
#include "controls/RichEditURL.h"
#include "framework/Observer.h"
#include "views/editors/MorvCtrlIntf.h"

namespace morv {

// What every editor keeps beside its control: the commit handler, the
// pure-value flag, and the observer answer (a value notice shows the text).
class TMorvCtrlState : public IMorvCtrl, public IObserver {
 public:
  TMorvOnValueEvent GetOnValue() const override { return FOnValue; }
  void SetOnValue(TMorvOnValueEvent Value) override { FOnValue = std::move(Value); }
  bool GetWantPureValue() const override { return FWantPureValue; }
  void SetWantPureValue(bool Value) override { FWantPureValue = Value; }

  void ValueChanging(TObject*, QString&, bool&) override {}
  void UpdateValue(const QString& Value, TObject*) override { SetValueS(Value); }
  void UpdateObject(const QString&, TObject*) override {}

 protected:
  // Hands AText to the handler, when one is installed.
  void Report(const QString& AText);
  // Tells the pages that the user changed the content (not while a value
  // is being shown: FShowingValue).
  void Typed();
  bool FShowingValue = false;

 private:
  TMorvOnValueEvent FOnValue;
  bool FWantPureValue = false;
};

// A single-line edit. Enter commits (and with ReturnIsTab moves on), so
// does leaving it; a commit reports only what the user changed.
class TMorvEditS : public QLineEdit, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvEditS(QWidget* AParent = nullptr);
  QString GetValueS() override { return text(); }
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool CommitTyped() override;
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  bool FReturnIsTab = false;
};

// An integer spin edit. "nil" and an empty text show an empty box; an
// unreadable text shows 1. It commits on Enter and on leaving, and only
// when the user changed the number: passing through it writes nothing.
class TMorvSpinEdit : public QSpinBox, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvSpinEdit(QWidget* AParent = nullptr);
  // Empty while no number is shown, else the number as decimal text.
  QString GetValueS() override;
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool CommitTyped() override;
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
  bool Modified() const { return FModified; }
  // True while the box shows no number.
  bool IsBlank() const { return FBlank; }
  void stepBy(int ASteps) override;

 protected:
  QString textFromValue(int AValue) const override;
  // An empty box keeps the number it holds.
  int valueFromText(const QString& AText) const override;
  QValidator::State validate(QString& AText, int& APos) const override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  bool FReturnIsTab = false;
  bool FModified = false;
  bool FBlank = false;
  bool FShowing = false;
};

// A multi-line plain-text edit; Enter breaks the line, leaving commits.
class TMorvMemo : public QPlainTextEdit, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvMemo(QWidget* AParent = nullptr);
  QString GetValueS() override { return toPlainText(); }
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool CommitTyped() override;
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }

 protected:
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  bool FReturnIsTab = false;
};

// A multi-line edit that marks web and mail addresses; with PlainText on it
// takes no formatting. Enter breaks the line, leaving commits.
class TMorvRichEdit : public TRichEditURL, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvRichEdit(QWidget* AParent = nullptr);
  QString GetValueS() override { return toPlainText(); }
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool CommitTyped() override;
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value);
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }

 protected:
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  bool FPlainText = false;
  bool FReturnIsTab = false;
};

// A caption that shows a value; it never commits.
class TMorvLabelS : public QLabel, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvLabelS(QWidget* AParent = nullptr);
  QString GetValueS() override { return text(); }
  void SetValueS(const QString& Value) override;
  void SetOnValue(TMorvOnValueEvent) override {}
  void DoOnValue() override {}
};

// A link whose caption and address are the value. A click opens the address
// through the restricted desktop "open"; a local file only after the user
// confirms. It never commits.
class TMorvLinkLabel : public TLinkText2, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvLinkLabel(QWidget* AParent = nullptr);
  QString GetValueS() override { return text(); }
  void SetValueS(const QString& Value) override;
  void SetOnValue(TMorvOnValueEvent) override {}
  void DoOnValue() override {}
  QString Address() const { return FAddress; }
  // Why the last click opened nothing; empty after success or refusal.
  QString LastOpenError() const { return FOpenError; }

 private:
  QString FAddress;
  QString FOpenError;
};

}  // namespace morv
