#pragma once
// The three norm forms of the qualification editor, chosen by the host by
// the qualification's norm letter:
// - TffQualiMainISO ("ffWelderQualiMainISO", "E"): overview, test data and
//   scopes (one scope tree per process below the qualification's own), the
//   type-of-test lists for welders;
// - TffQualiMainASME ("ffWelderQualiMainASME", "A", "W"): the pages switched
//   by the page selector at the left, one hidden sheet per weld process (up
//   to three for welders, two for operators) with the commands to add and
//   delete processes, test centres, base materials, performed tests;
// - TffQualiMain_X ("ffWelderQualiMain_X", other certificates): the
//   overview only, no calculation, no certificate to print.
// The sub-forms come by name; a name nobody registered is skipped.

#include <QPointer>
#include <vector>

#include "data/node/BaseItem.h"
#include "welderui/editor/QualiMainBase.h"

class QAction;
class QToolBar;

namespace morv {

class TffQualiMainISO : public TffQualiMainBase {
  Q_OBJECT
 public:
  explicit TffQualiMainISO(QWidget* AParent = nullptr);
  void InitQuali() override;
  QString WOSLabelText() const override;
  // A change of "WelderType" renews the kind label.
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;

  // The scrolling box of the test data and scope page that holds the scope tables.
  QWidget* ScopeBox = nullptr;
};

class TffQualiMainASME : public TffQualiMainBase {
  Q_OBJECT
 public:
  explicit TffQualiMainASME(QWidget* AParent = nullptr);
  ~TffQualiMainASME() override;
  void InitQuali() override;
  QString WOSLabelText() const override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;
  // Shows the page of ASite; a process's sheet for the focused process.
  void SetQualiPropsViewSite(TQualiPropsViewSite ASite) override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  // A process added below the working copy gets its sheet, a deleted one
  // loses it.
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;

  // A hidden sheet with the process's scope tree; filed only when the tree
  // was made.
  void CreateProcessPage(TBaseItem* AProcess);
  // The sheet filed for a process; none.
  QWidget* ProcessPage(const TBaseItem* AProcess) const;
  int ProcessPageCount() const;
  // Add while below the most processes the qualification may hold; delete
  // while more than one and one is focused.
  void UpdateProcessActions();

  QToolBar* tbProcess;
  QAction* acAddProcess;
  QAction* acDeleteProcess;

 private:
  void AddProcessExecute();
  void DeleteProcessExecute();
  void DropProcessPage(const TBaseItem* AProcess);

  struct TProcessPage {
    TWeak<TBaseItem> Process;
    QPointer<QWidget> Sheet;
  };
  std::vector<TProcessPage> FProcessPages;
};

class TffQualiMain_X : public TffQualiMainBase {
  Q_OBJECT
 public:
  explicit TffQualiMain_X(QWidget* AParent = nullptr);
  void InitQuali() override;
  QString WOSLabelText() const override;
  // A change of "ProofNorm" renews the kind label.
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
};

}  // namespace morv
