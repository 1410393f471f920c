#pragma once
// The qualification editor as the welder commands open it: the editor's
// windows registered under their names in the test environment, the modal
// windows answered by handlers that click in them as a user does, a
// recording observer on the register, and helpers that find a norm form,
// its sub-forms and the cells of the overview tree.

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "WelderUITestSupport.h"
#include "controls/tree/VTree.h"
#include "framework/Observer.h"
#include "views/FormBase.h"
#include "welderui/editor/QualiMainForms.h"
#include "welderui/editor/QualiMainMain.h"
#include "welderui/editor/QualiNewDlg.h"
#include "welderui/editor/QualiTree.h"
#include "welderui/editor/RegisterQualiEditor.h"
#include "welderui/editor/TestCenterTree.h"

namespace welderuitest {

// Counts every notice that reaches the register.
class TRecordingObserver : public morv::IObserver {
 public:
  void ValueChanging(morv::TObject*, QString&, bool&) override { ++Changing; }
  void UpdateValue(const QString&, morv::TObject*) override { ++Values; }
  void UpdateObject(const QString& ATask, morv::TObject*) override { Tasks << ATask; }
  int Total() const { return Changing + Values + static_cast<int>(Tasks.size()); }
  int Changing = 0;
  int Values = 0;
  QStringList Tasks;
};

// A registered stand-in for a sub-form that the next issue brings (scope
// trees, selector, exam lists): a form that takes its data.
class TSubFormStandIn : public morv::TffBase {
 public:
  TSubFormStandIn() { resize(200, 80); }
};

// What the handlers of the modal windows work with.
struct TEditorScene {
  QDialog* Dialog = nullptr;
  morv::TffQualiMainMain* Host = nullptr;
  morv::TffQualiMainBase* Form = nullptr;
  morv::TffQualiTree* Overview = nullptr;
  // Clicks a push button or a tool button of an action.
  static void Click(QWidget* AWidget);
  static void ClickAction(QToolBar* ABar, QAction* AAction);
  // Clicks the cell of the overview row AName (value column).
  void ClickCell(const QString& AName) const;
  // The overview row of AName; none.
  morv::PVirtualNode Row(const QString& AName) const;
  void Ok() const { Click(Form->btnOK); }
  void Cancel() const { Click(Form->btnCancel); }
};

// The modal window handed to a dialog handler, shown (the scripted service
// runs none); none when it is no dialog.
QDialog* ShowDialog(QObject* ADialog);
// The scene of a modal editor window handed to a dialog handler, shown.
TEditorScene SceneOf(QObject* ADialog);
// The overview tree of a norm form; none.
morv::TffQualiTree* OverviewOf(const morv::TffQualiMainBase* AForm);

}  // namespace welderuitest
