#pragma once
// TDMWPS ("DMWPS"): the commands of the WPS page, filed by name in the
// program-wide action pool, where the list page and the WPS window fetch
// them: new, copy, open, delete, save, save as, and the two print entry
// points. They act on the focused row of the WPS list and on the document
// open under it.
//
// New, copy and save as check what they write: a refused number leaves
// nothing behind, a failed save shows the IO message, takes the new row out
// again and frees the document (no tab opens). A document that failed to
// load is read-only: save and save as stay disabled for it and it is never
// written. The print commands find their printouts by environment name and
// stay disabled while none is registered.

#include <QString>

#include "data/DMBase.h"

class QAction;

namespace morv {

class TBaseData;
class TffDlgNewWPS;

enum TNewWPSMode { nwNew, nwCopy, nwSaveAs };

inline constexpr int EV_COMMIT_EDITS = 60;

class TDMWPS : public TDMBase {
  Q_OBJECT
 public:
  explicit TDMWPS(QObject* AParent = nullptr);
  ~TDMWPS() override;

  void RegisterActions() override;
  void InitLang() override;
  // The enabling of every command.
  void UpdateActions();

  // New, copy or save as; the new row, none when nothing was made.
  TBaseData* NewWPS(TNewWPSMode AMode);
  // Deletes the focused WPS after asking; true when its row went.
  bool DeleteWPS();
  // Saves the document open under the focused row; false when not saved.
  bool SaveWPS();
  void OpenWPS();

  // The WPS list of the environment's data pool; none.
  TBaseData* WPSFiles() const;
  TBaseData* FocusedRow() const;
  TBaseData* FocusedWPS() const;

  // Process, name and current version of a new pass for the norm letters.
  static void InitNewLage(TBaseData* ALage, const QString& AEA, const QString& AName);

  QAction* acWPSNew = nullptr;
  QAction* acWPSCopy = nullptr;
  QAction* acWPSOpen = nullptr;
  QAction* acWPSDelete = nullptr;
  QAction* acWPSSave = nullptr;
  QAction* acWPSSaveAs = nullptr;
  QAction* acWPSPrint = nullptr;
  QAction* acWPSPrintList = nullptr;

 private:
  void Send(int AEvent, TObject* AObj);
  void ShowIO(const QString& AFile, int AType, const QString& AMessage) const;
  QString FNewLayerName;
  QString FDeleteQuestion;
};

}  // namespace morv
