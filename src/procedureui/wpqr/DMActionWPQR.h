#pragma once
// The commands of the WPQR list: new, open, delete, copy and list print.
//
// TDMActionWPQR ("DMActionWPQR", created at start-up) is the only place
// where WPQR documents are created, opened from their files, copied and
// deleted. The WPQR screens put its commands on their tool bars by fetching
// them by name from the action pools, and react to the events it sends:
// 30 (open the WPQR of the entry given) and 31 (the document given is about
// to go: close its window and let go of it). The module also keeps the WPQR
// list filter in step with the norm the WPQR page shows (event 26).
//
// It reaches the screens only by environment name: the new-WPQR dialog
// ("ffWPQRNewWPQRDlg", task "Execute" with three texts), the list tree
// ("ffWPQRFilesTree", IMorvDataList) and the list printout
// ("ffPrintWPQRList", task "Print"); the command pool of the program
// (views/Globals.h), the view norm (the environment's view states, through
// the hook ViewStates of views/Hooks.h) and the column dialog of the
// printout (print/config) directly.
//
// Ownership of a document: a loaded WPQR hangs below its list entry, which
// owns it; windows hold it weakly. Deleting the entry sends event 31 with
// the document first (its window closes and lets go), then removing the
// entry frees the document, once.
//
// A WPQR is never listed without its file: the number must give a plain
// file name, and when the first save fails the new entry and its document
// go again. After a new or copied document the list file ("WPQR.index") is
// written at once, so that a crash leaves no file the index misses.

#include <QString>
#include <QStringList>

#include "views/Events.h"
#include "data/DMBase.h"
#include "data/io/IOFileResult.h"
#include "procedures/WPQRIntf.h"

namespace morv {

class TAction;
class TItemList;
class TWPQRData;
class TWPQRFile;


class TDMActionWPQR : public TDMBase, public IMorvWPQR {
 public:
  // The names the module reaches the screens by.
  static const QString kNewWPQRDlg;    // "ffWPQRNewWPQRDlg"
  static const QString kNewWPQRTask;   // "Execute"
  static const QString kFilesTree;     // "ffWPQRFilesTree"
  static const QString kPrintList;     // "ffPrintWPQRList"
  static const QString kPrintTask;     // "Print"

  // The five commands with their icon names, in the action list "alWPQR".
  TDMActionWPQR();
  ~TDMActionWPQR() override;

  // ------------------------------------------------------------ IMorvWPQR
  // The WPQR list root handed over by the environment (or as the module's
  // data); none before.
  TWPQR* GetWPQR() const override;
  void SetWPQR(TWPQR* AData) override;
  void AfterSetWPQR() override { alWPQRUpdate(); }

  // ------------------------------------------------------------ data module
  // After the base: event 26 filters the list again for the view norm.
  void DoEventFIFO(IqorEvent& AEvent) override;
  // The captions (section "Actions") and the delete question.
  void InitLang() override;
  // The icons by name from the big image list.
  void InitImages(IImages* AImages) override;
  // New, open and delete in the program's pool; open, copy and list print
  // in the environment's pool. A name a live command holds already is left
  // to it.
  void RegisterActions() override;

  // ------------------------------------------------------------ commands
  TAction* acWPQRNew() const { return FNew; }
  TAction* acWPQROpen() const { return FOpen; }
  TAction* acWPQRDelete() const { return FDelete; }
  TAction* acWPQRCopy() const { return FCopy; }
  TAction* acWPQRListPrint() const { return FListPrint; }

  // New and list print need the list, the others its focused entry.
  void alWPQRUpdate();
  void acWPQRNewExecute();
  void acWPQROpenExecute();
  void acWPQRDeleteExecute();
  void acWPQRCopyExecute();
  void acWPQRListPrintExecute();

  // Why ANumber can't be the number of a new WPQR of AFiles (no plain file
  // name, or used by an entry without regard to case, or a file of that
  // name in the WPQR folder); empty when it can. The new-WPQR dialog asks
  // the same.
  static QString NewNumberError(const TItemList* AFiles, const QString& ANumber);

 private:
  TItemList* WPQRFiles() const;
  TWPQRFile* FocusedEntry() const;
  QString ViewNorm() const;
  // The dialog's three answers; false when cancelled or without environment.
  bool RunNewDialog(const QString& ANorm, QStringList& AAnswer);
  // Hangs ADoc (taken over) below a new entry of the list, saves it and
  // writes the list file; on a failed save the entry and the document go
  // again and the IO message is shown. The new entry, or none.
  TWPQRFile* AddAndSave(TWPQRData* ADoc, const QString& ANumber, bool ASetVisible);
  // Runs the list filter over the list.
  void Refilter(TItemList* AFiles);
  void ShowIOMessage(const TIOFileResult& AResult);
  void SendEvent(int AEvent, TObject* AObject);

  TAction* FNew;
  TAction* FOpen;
  TAction* FDelete;
  TAction* FCopy;
  TAction* FListPrint;
  TWeak<TObject> FWPQR;
};

// Makes the new WPQR document ANumber of norm ANorm and type AType as the
// new command does (an AWS document gets one visual-examination run); none
// without the document class.
TWPQRData* NewWPQRDocument(const QString& ANumber, const QString& ANorm, const QString& AType);

// Registers "DMActionWPQR" with the environment registry (priority 9);
// registerProcedureUI calls it.
void registerWPQRCommands();

}  // namespace morv
