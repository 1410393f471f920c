#pragma once
// Deferred paragraph tasks: what the merge engine can only decide once the
// whole document is merged (a right tab at the cell's width, an alignment,
// the removal of an empty paragraph, keeping a paragraph with the next one).
// The engine queues them on DOM nodes while it merges; the preview runs the
// list once the merge has ended and before the document is imported.
//
// A queued node may be deleted before its task runs (by the merge, or by an
// earlier task of the list). Every task therefore stamps its node when it is
// queued, and the list runs a task only on a node that still belongs to the
// document and still carries the stamp: a deleted node is skipped and never
// touched.

#include <QString>
#include <memory>
#include <vector>

#include "framework/Object.h"
#include "print/document/PrintDoc.h"

namespace morv {

inline constexpr const char* PRINTTASK_SETRIGHTTAB = "PRINTTASK_SETRIGHTTAB";
inline constexpr const char* PRINTTASK_SET_TEXT_ALIGN = "PRINTTASK_SET_TEXT_ALIGN";
inline constexpr const char* PRINTTASK_DELETE_PAR_IF_EMPTY = "PRINTTASK_DELETE_PAR_IF_EMPTY";
inline constexpr const char* PRINTTASK_KEEP_WITH_NEXT = "PRINTTASK_KEEP_WITH_NEXT";

// The attribute that holds a right tab's distance from the right edge of the
// paragraph's cell (twips); the import turns it into a tab stop.
inline constexpr const char* kRightTabAttr = "wp-righttab";

// One deferred task.
class TPrintTask : public TObject {
 public:
  TParagraph Paragraph;  // not owned
  QString Task;
  QString Param1;        // SETRIGHTTAB: distance in whole millimetres; SET_TEXT_ALIGN: Left, Right, Center
  QString Param2;        // read by no task
  int Stamp = 0;         // the mark the task left on its paragraph

  // Dispatches on the task name; an unknown name does nothing. Returns
  // whether the paragraph was deleted.
  bool Execute();

 private:
  void SetRightTab();
  void SetTextAlign();
  bool DeleteParIfEmpty();
  void KeepWithNext();
};

// The ordered task list of one printout; owns its tasks.
class TAfterEndUpdateTasks {
 public:
  void AddTask(TParagraph APar, const QString& ATask, const QString& AParam1 = {}, const QString& AParam2 = {});
  // Removes every task of that paragraph.
  void DeleteTaskbyPar(const TParagraph& APar);
  // Runs every task in the order queued on the nodes of ADoc that still
  // carry their stamp, then removes the stamps. The list stays filled.
  void Execute(TPrintDoc& ADoc);
  void Clear();
  int Count() const { return static_cast<int>(FTasks.size()); }
  TPrintTask* Task(int AIndex) const { return FTasks[static_cast<size_t>(AIndex)].get(); }

 private:
  std::vector<std::unique_ptr<TPrintTask>> FTasks;
  int FNextStamp = 1;
};

}  // namespace morv
