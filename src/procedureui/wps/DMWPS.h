#pragma once
// TDMWPS ("DMWPS"): the commands of the WPS page, filed by name in the
// program-wide action pool, where the list page and the WPS window fetch
// them: new, copy, open, delete, save, save as, the two print entry points
// and the three pass commands. The module asks the user (the new-WPS
// dialog, the pass place, the questions) and shows the refusals; the
// commands' logic is in WPSCommands.h (wpscmd::), which works through the
// document service and runs without any screen. Save,
// save as, print and the pass commands act on the WPS of the window the
// user is in (the document service's current WPS), else on the document
// open under the focused row of the WPS list; new, copy, open and delete
// on the focused row. A command that can't act is disabled; a save that
// writes nothing says why (through the document service).
//
// New, copy and save as check what they write: a refused number leaves
// nothing behind. When the first save of a new or copied WPS writes
// nothing, the IO message says why and the new row and its document stay:
// the tab opens on the document, modified, to be saved again or under
// another number (a failed save as puts the document back under its old
// row, modified). A document that failed to
// load is read-only: save and save as stay disabled for it and it is never
// written. A write-protected file is not deleted: the message names it and
// its row and tab stay.
//
// The print commands find their printouts by environment name
// ("ffPrintWPSEN_A", "ffWPSPrintASME", "ffWPSPrintList"; IMorvPrintout) and
// stay disabled while none is registered or no WPS is at hand; the WPS
// printouts (ISO and ASME/AWS alike) first ask the open editors to commit
// (event 60). The printout is made of a copy: printing
// never changes the WPS. A focused row whose WPS is not open is read for
// the printout; one that can't be read is refused with the reason.
//
// The pass commands work on the pass list of the open document. They are
// enabled while that list says its page is shown (TLageList::FGUIVisible,
// set by the WPS window); copy needs a focused pass, delete a focused pass
// and a second one.

#include <QString>

#include "data/DMBase.h"
#include "views/Events.h"

class QAction;

namespace morv {

class TBaseData;
class TLageList;
class TffDlgNewWPS;
struct TPrintoutNames;

enum TNewWPSMode { nwNew, nwCopy, nwSaveAs };
enum TNewLageMode { nlNew, nlCopy };

class TDMWPS : public TDMBase {
  Q_OBJECT
 public:
  explicit TDMWPS(QObject* AParent = nullptr);
  ~TDMWPS() override;

  void RegisterActions() override;
  void InitLang() override;
  // the list page's buttons show the pictures of the other lists' commands
  void InitImages(IImages* AImages) override;
  // The enabling of every command.
  void UpdateActions();

  // New, copy or save as; the new row (also one whose first save failed),
  // none when nothing was made.
  TBaseData* NewWPS(TNewWPSMode AMode);
  // Deletes the focused WPS after asking; true when its row went.
  bool DeleteWPS();
  // Saves the document open under the focused row; false when not saved.
  bool SaveWPS();
  void OpenWPS();
  // The printout of the open document of the focused row, by its norm;
  // false when none was shown.
  bool PrintWPS();
  // The WPS list printout: the columns from the list configuration dialog
  // (Cancel prints nothing), the rows the list shows in its order; false
  // when none was shown.
  bool PrintWPSList();

  // A new or copied pass inserted where the user chose; the new pass, none
  // when nothing was made.
  TBaseData* LageNew(TNewLageMode AMode);
  // Deletes the focused pass after asking; true when it went.
  bool DeleteLage();
  // The pass list of the WPS the commands act on; none.
  TLageList* FocusedPasses() const;

  // The environment names of the two WPS printouts.
  static const QString kPrintEN;
  static const QString kPrintASME;
  static const QString kPrintList;
  // True when the environment's registry (else the program's) knows AName.
  bool isRegistered(const QString& AName) const;

  // The WPS list of the environment's data pool; none.
  TBaseData* WPSFiles() const;
  TBaseData* FocusedRow() const;
  // The document open under the focused row; none.
  TBaseData* FocusedWPS() const;
  // The WPS that save, print and the pass commands act on: the document
  // service's current WPS, else FocusedWPS(); none.
  TBaseData* TargetWPS() const;

  // Process, name and current version of a new pass for the norm letters
  // (wpscmd::InitNewPass).
  static void InitNewLage(TBaseData* ALage, const QString& AEA, const QString& AName);

  QAction* acWPSNew = nullptr;
  QAction* acWPSCopy = nullptr;
  QAction* acWPSOpen = nullptr;
  QAction* acWPSDelete = nullptr;
  QAction* acWPSSave = nullptr;
  QAction* acWPSSaveAs = nullptr;
  QAction* acWPSPrint = nullptr;
  QAction* acWPSPrintList = nullptr;
  QAction* acWPSLageNew = nullptr;
  QAction* acWPSLageCopy = nullptr;
  QAction* acWPSLageDelete = nullptr;

 private:
  // Creates the printout AName, hands it the document, prepares and shows
  // it, and frees it; false when it is not registered or failed.
  bool RunPrintout(const QString& AName, const TPrintoutNames& ANames, TBaseData* AWPS);
  void Send(int AEvent, TObject* AObj);
  QString FNewLayerName;
};

}  // namespace morv
