#pragma once
// In-place editors of the tree grid. TTreeEditLink owns one editor control,
// places it over the cell, routes navigation keys back to the tree and
// commits or cancels; TTreeEditSimple is the ready-made link (plain edit,
// combo box, value combo box, memo, number edit with symbol bar) that the
// grid uses whenever a form supplies no editor of its own. Editors of other
// libraries derive from TTreeEditLink and fill in PrepareEdit and WriteValues.

#include <QFrame>
#include <QPointer>

#include "controls/tree/VTreeTypes.h"
#include "framework/Object.h"

class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace morv {

class TmyValueCombo;

// The small bar under a number edit that inserts "Ø", "±", "≥" and "≤".
class TFloatToolBarA : public QFrame {
  Q_OBJECT
 public:
  explicit TFloatToolBarA(QWidget* AOwner = nullptr);
  // Takes AParent as parent and AEdit as target; creates the four buttons.
  void Init(QWidget* AParent, QLineEdit* AEdit);
  // Replaces the target's selection with the button's caption.
  void DoSymbolClick(QToolButton* Sender);
  QList<QToolButton*> Buttons() const { return FButtons; }

 private:
  QPointer<QLineEdit> FEdit;
  QList<QToolButton*> FButtons;
};

class TTreeEditLink : public QObject, public IVTEditLink {
  Q_OBJECT
 public:
  TTreeEditLink() = default;
  ~TTreeEditLink() override;
  bool PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int Column) override;
  bool BeginEdit() override;
  bool EndEdit() override;
  bool CancelEdit() override;
  QRect GetBounds() const override;
  void SetBounds(QRect R) override;
  QWidget* EditControl() const override { return FEdit; }
  // Where subclasses store the edited value; empty here.
  virtual void WriteValues() {}

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  // Installs the key routing on the editor; with KeyPressAndExit also the
  // Enter/Escape filter and the commit when the editor loses the focus.
  void InstallKeyHandling(bool KeyPressAndExit);
  // True when the key was posted to the tree and is to be swallowed.
  bool EditKeyDown(int Key, Qt::KeyboardModifiers Shift);
  bool AcceptsReturns() const;

  QPointer<QWidget> FEdit;
  QPointer<TmyVTree> FTree;
  PVirtualNode FNode = nullptr;
  int FColumn = NoColumn;
  bool FEditEnding = false;
  bool FHandleExit = false;
};

enum TTreeEditClass { ecEdit, ecCombo, ecValueCombo, ecMemo, ecFloat };

using TTreeEditPrepareEdit = std::function<void(TObject* Value, QWidget* Edit)>;

class TTreeEditSimple : public TTreeEditLink {
  Q_OBJECT
 public:
  // PostKeyMsg is accepted for the callers' sake and has no effect.
  TTreeEditSimple(const QString& Text, TTreeEditClass AEditClass, bool PostKeyMsg = true);
  TTreeEditSimple(TObject* Value, TTreeEditClass AEditClass, bool PostKeyMsg = true);
  ~TTreeEditSimple() override;
  bool PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int Column) override;
  bool BeginEdit() override;
  bool EndEdit() override;
  bool CancelEdit() override;
  void SetBounds(QRect R) override;

  QLineEdit* Edit() const;
  QComboBox* Combo() const;
  TmyValueCombo* VCombo() const;
  QPlainTextEdit* Memo() const;
  TFloatToolBarA* SymbolBar() const { return FB; }
  TTreeEditClass EditClass() const { return FEditClass; }
  TTreeEditPrepareEdit OnPrepareEdit;

 private:
  void FreeBar();
  QPointer<TFloatToolBarA> FB;
  QString FText;
  TObject* FValue = nullptr;
  TTreeEditClass FEditClass;
};

}  // namespace morv
