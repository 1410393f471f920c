#pragma once
// The commands of the cost window, in one place: the document's new, open,
// save, save as and close, and the calculation commands. Every edit the
// window makes to its document starts here; the window only shows the
// document, which the document service owns. A save goes through the document service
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
#include <functional>
#include <memory>

namespace morv {

class TAllCostData;
class TCostCalc;
class TffCostCalcMain;
class TqorEnvironment;

// What the commands do to a cost document, without the window: each takes
// the document and works through the document service, which owns every
// cost document (a test runs them without building the window).
namespace costcmd {

// A new document with one unnamed calculation, owned by the service.
TAllCostData* New();
// The document of AFileName, read by the service (the one open from that
// file already comes back); none when it can't be read or is newer (the
// message shown through AEnv).
TAllCostData* Open(const QString& AFileName, TqorEnvironment* AEnv);
// Saves ADoc under AFileName (empty: its own file name); the document keeps
// its old name when nothing was written. True when written.
bool Save(TAllCostData* ADoc, const QString& AFileName, TqorEnvironment* AEnv);
// The close question for a changed, writable document: AText with Yes / No
// / Cancel, Yes through ASave (which may ask for a name); true when it may go.
bool CanClose(TAllCostData* ADoc, const QString& AText, const std::function<bool()>& ASave);
// Lets go of ADoc (the service frees it).
void Close(TAllCostData* ADoc);
// A new calculation appended to ADoc, a copy of ACopy when given (named
// apart from it); marked modified.
TCostCalc* NewCalc(TAllCostData* ADoc, TCostCalc* ACopy);
// Deletes ACalc while another calculation remains; false otherwise.
bool DeleteCalc(TAllCostData* ADoc, TCostCalc* ACalc);

}  // namespace costcmd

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
  // Delete calculation: the one of the focused column, after a question that
  // names it (default "No").
  bool DeleteCalc();
  // Export: the results of every calculation in all three views (per
  // metre, per hour, per seam) as the results tree shows them, into a CSV
  // file the user names (";" between cells where "," is the decimal
  // separator). False when nothing was written (the reason shown).
  bool Export();
  // Print: the printout of the document in its preview (print, page
  // setup, PDF); open edits are committed first. False without a document.
  bool Print();
  // Help: the program's help command.
  void Help();
  // The text Export writes.
  QByteArray ResultsCsv() const;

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
