#pragma once
// TffWPQRMain ("ffWPQRMain"): the page of the navigation item "WPQR". A tab
// control whose first tab, the overview, holds the WPQR list page
// ("ffWPQRListe") and whose further tabs each hold one open WPQR window
// ("ffWPQROne").
//
// The list is loaded the first time the page is shown: "WPQR.index" at
// once, then the WPQR folder in slices (TWPSListLoader over WPQRFolder()),
// while the user filters, makes and opens WPQR. Event 26 follows the load so
// that the commands filter the list by the view norm. The index is written
// again when the main window closes (event 52) once the list was loaded.
//
// Who owns an open WPQR: the document service (views/documents) opens it
// under its list row and frees it when it closes; the page's register of
// windows (TWPQRPropWindows) knows which tab shows it. Event 30 opens the
// focused row's record in a tab or brings its tab to the front; event 31
// closes the tab of a record after its window agreed, hands the record to
// the service (freed once its window is gone) and takes the entry out.
//
// A tab is captioned with the record's number (the file's name for a record
// that could not be read) and " *" while the record has unsaved changes.
// Ctrl+S, Ctrl+P and Ctrl+W save, print and close the WPQR of the tab in
// front; Ctrl+N makes a new WPQR.

#include <QPointer>

#include "procedures/WPQRIntf.h"
#include "views/FormBase.h"

class QTabWidget;

namespace morv {

class TBaseData;
class TWPQR;
class TWPQRData;
class TWPQRPropWindows;
class TffWPQRListe;
class TffWPQROne;

class TffWPQRMain : public TffBaseMain, public IMorvWPQR {
  Q_OBJECT
 public:
  explicit TffWPQRMain(QWidget* AParent = nullptr);
  ~TffWPQRMain() override;

  // --- IMorvWPQR
  TWPQR* GetWPQR() const override;
  void SetWPQR(TWPQR* AData) override;
  void AfterSetWPQR() override {}

  void AfterInitEnvironment() override;
  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  // Event 52: the list into "WPQR.index" once it was loaded.
  void WriteSettings() override;
  // Every open window in register order agrees to close; false at the
  // first that refuses.
  bool CanCloseForm() override;

  // Loads the list once (see the header); later calls do nothing.
  void LoadData();
  bool DataLoaded() const { return FDataLoaded; }
  // Opens the row's record (ARow, else the list's focused row) in a tab,
  // or brings its tab to the front.
  void OpenWPQR(TBaseData* ARow = nullptr);
  // Closes the tab of the record when its window agrees; false when it
  // refused. Nothing (true) for anything that is no open record.
  bool CloseWPQR(TObject* AWPQR);
  // The record's changes were given up for its file as it is now (the
  // changed file's question): its window closes and the file opens again
  // in a window of its own.
  void ReloadWPQR(TObject* AWPQR);
  // The window of an open record; none.
  TffWPQROne* Window(const TBaseData* AWPQR) const;
  // The window of the tab in front; none on the overview.
  TffWPQROne* CurrentWindow() const;
  // The caption of a record's tab without the changed marker.
  static QString TabCaption(const TBaseData* ARecord);
  // Each tab's caption, with " *" while its record is changed.
  void UpdateTabMarkers();
  TWPQRPropWindows& PropWindows() const { return *FWindows; }
  TffWPQRListe* ListPage() const { return FListe.data(); }
  // The list of the collection; none.
  TBaseData* WPQRFiles() const;

  QTabWidget* PC = nullptr;
  QWidget* TabListe = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  void PCChange();
  TWPQRPropWindows* FWindows = nullptr;
  QPointer<TffWPQRListe> FListe;
  TWeak<TObject> FWPQR;
  bool FDataLoaded = false;
};

// Files "ffWPQRMain", "ffWPQRListe", "ffWPQRFilesTree" (made at start),
// "ffWPQRPropsFilter" and "ffWPQRNewWPQRDlg" (made on demand).
void registerWPQRPage();

}  // namespace morv
