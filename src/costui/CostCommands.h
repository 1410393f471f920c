#pragma once
// The commands of the cost window, in one place: the document's new, open,
// save, save as and close, and the calculation commands. Every edit the
// window makes to its document starts here; the window only owns the
// document and shows it. A save goes through the document service
// (views/documents), which writes the file through the cost document kind
// and reports what it could not write.
//
// Each command first commits a cell edit in progress (event 60), so a typed
// value is never dropped or written into a calculation that is about to go.
// A file that can't be read shows the IO message and the current document
// stays as it was; a failed or refused save is reported and the document
// keeps its modified flag and its file name. File dialogs and questions go
// through the dialog service.

#include <QString>
#include <memory>

namespace morv {

class TAllCostData;
class TCostCalc;
class TffCostCalcMain;

class TCostCommands {
 public:
  explicit TCostCommands(TffCostCalcMain& AWindow) : FWindow(AWindow) {}

  // New: a document with one unnamed calculation, after the close question.
  void NewCostCalc();
  // Open: the open dialog in the cost folder, then OpenFile.
  void Open();
  // Reads AFileName into a new document and, after the close question,
  // makes it current; false when the current document stays.
  bool OpenFile(const QString& AFileName);
  // Save (AAsNew: save as): true when written.
  bool Save(bool AAsNew);
  // The close question; true when the document may go.
  bool CanCloseForm();
  // Asks, then lets go of the current document; false when refused.
  bool ReleaseCurrentCostData();
  // New calculation: appended, a copy of ACopy when given.
  TCostCalc* NewCalcElement(TCostCalc* ACopy);
  // Copy calculation: the calculation of the editing tree's focused column.
  TCostCalc* CopyCalc();
  // Delete calculation: the one of the focused column, without a question.
  bool DeleteCalc();
  // Help: the program's help command.
  void Help();

  // The name the save dialog returns, with ".xml" added when it has no
  // extension of that kind.
  static QString WithXmlExtension(const QString& AFileName);

 private:
  // Event 60 and the editing tree's open editor committed.
  void CommitEdits();
  // The save dialog in the cost folder; empty when cancelled.
  QString AskSaveName() const;

  TffCostCalcMain& FWindow;
};

}  // namespace morv
