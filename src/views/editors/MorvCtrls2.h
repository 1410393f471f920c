#pragma once
// The data-bound editors that stand on richer controls: the rich-text
// editor (stored as RTF), the combo box (name-value or free text), the
// check box, the date edit and the picture. They follow the shared rules of
// MorvCtrls.h; each says below where it differs.

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include "controls/MyWPR.h"
#include "controls/edits/MyEdits2.h"
#include "views/MorvImage.h"
#include "views/editors/MorvCtrls.h"

namespace morv {

// The rich-text editor. Its value is RTF; it commits on leaving when the
// document changed. While it commits, it reloads nothing: the notices and
// re-bindings its own commit causes reach it while its reload guard is up,
// so the document being edited stays as it is. Value notices are ignored.
class TMorvWPR : public TmyWPR, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvWPR(QWidget* AParent = nullptr);
  // Empty for an empty document, else RTF without control characters other
  // than tab, line feed and carriage return.
  QString GetValueS() override { return asS(); }
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool CommitTyped() override;
  void UpdateValue(const QString&, TObject*) override {}
  // Clears the document; a text not beginning with "{\rtf" becomes the
  // first paragraph, else it is read as RTF; then the configured font.
  void SetRTF(const QString& AText);
  // True while the editor commits.
  bool DontReload() const { return FDontReload; }

 protected:
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  bool FDontReload = false;
};

// A combo box. With NameValue each item carries a code (AddNameValue); the
// code is what is shown by and reported to the binder, and every choice
// commits at once. Without, the text is the value and it commits on Enter
// and on leaving. A drop-down list selects the matching item (none when
// absent); an editable box shows any text.
class TMorvComboBox : public QComboBox, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvComboBox(QWidget* AParent = nullptr);
  QString GetValueS() override { return currentText(); }
  void SetValueS(const QString& Value) override;
  // Reports the selected item's code (empty when none is selected) with
  // NameValue, else the text; only after a change by the user.
  void DoOnValue() override;
  // A typed text commits; a choice with NameValue has committed already.
  bool CommitTyped() override;
  bool NameValue() const { return FNameValue; }
  void SetNameValue(bool Value) { FNameValue = Value; }
  // Editable (csDropDown) or a list only (csDropDownList).
  void SetDropDownList(bool Value);
  // With NameValue only: appends the shown name and its code.
  void AddNameValue(const QString& AName, const QString& AValue);
  // Empties the items and their codes.
  void Clear();
  const QStringList& Values() const { return FValues; }
  bool Modified() const { return FModified; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

 private:
  void HandleEnter();
  bool FNameValue = false;
  bool FModified = false;
  bool FShowing = false;
  bool FReturnIsTab = false;
  QStringList FValues;
};

// A check box. "nil" (or "cbGrayed") shows the undetermined state; a text
// that reads as true ticks it. A click commits at once: "1"/"0" with
// isInteger, else "True"/"False". Its caption is the binder's label.
class TMorvCheckBox : public QCheckBox, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvCheckBox(QWidget* AParent = nullptr);
  QString GetValueS() override;
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool isInteger() const { return FisInteger; }
  void SetisInteger(bool Value) { FisInteger = Value; }
  bool hasLabel() const override { return true; }
  void SetLabelText(const QString& Value) override { setText(Value); }

 private:
  bool FisInteger = false;
  bool FNoClick = false;
  bool FModified = false;
};

// The date edit. "nil", an empty or an unreadable text show no date; its
// value is the date (with the time when not midnight) in the user's format,
// empty for no date. It commits whenever the edit signals a changed date
// (a calendar choice, leaving after typing), never when unchanged.
class TMorvKalenderEdit : public TMyKalenderEdit2, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvKalenderEdit(QWidget* AParent = nullptr);
  QString GetValueS() override;
  void SetValueS(const QString& Value) override;
  void DoOnValue() override;
  bool hasLabel() const override { return ELabel() != nullptr; }
  QString GetLabelText() const override { return ELabelCaption(); }
  void SetLabelText(const QString& Value) override { SetELabelCaption(Value); }
};

// The picture of a picture node's "Data" value (kind taken from the bytes).
// It never commits: a page that loads a picture writes its kind and text
// into the data itself.
class TMorvImageCtrl : public TMorvImage, public TMorvCtrlState {
  Q_OBJECT
 public:
  explicit TMorvImageCtrl(QWidget* AParent = nullptr);
  QString GetValueS() override { return QString(); }
  void SetValueS(const QString& Value) override;
  // Reports nothing: the picture's text is not the editor's to give back,
  // and an empty report would erase the stored picture.
  void DoOnValue() override {}
};

}  // namespace morv
