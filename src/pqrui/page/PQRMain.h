#pragma once
// TffPQRMain ("ffPQRMain"): the page of the navigation item "Procedure
// qualifications (register)". Its first tab is the list (TffPQRList); every
// opened PQR gets a tab of its own with its window (TffPQREditDlg).
//
// The page shows the register; the document service owns it
// (pqrui/PQRCommands.h). The page has it read once, on the turn of the
// event loop after it was first shown (nothing is read before); the save
// command and the close question go through the service. A failed save is
// shown and keeps the changes (and, while closing, the program). When the
// file changed under a save and the user takes the file as it is now, the
// page closes its windows and shows the register read again.
//
// Windows: event 11 opens a PQR's window or brings its tab forward; events
// 12 (the PQR is deleted) and 14 (the window's own close) take it away.
// The window and its tab are freed after the event that closed them has
// returned, so a window never dies inside its own click.

#include <QPointer>
#include <QString>
#include <vector>

#include "framework/Object.h"
#include "views/FormBase.h"

class QTabWidget;
class QWidget;

namespace morv {

class TAllPQRData;
class TffPQREditDlg;
class TffPQRList;
class TffPQRTree;
class TPQRData;

class TffPQRMain : public TffBaseMain {
  Q_OBJECT
 public:
  explicit TffPQRMain(QWidget* AParent = nullptr);
  ~TffPQRMain() override;

  // Event 60, then the close question (Yes saves, No leaves, Cancel stays).
  bool CanCloseForm() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void InitLang() override;
  void AfterInitEnvironment() override;

  // Reads the register (once; later calls do nothing) and shows it.
  void LoadRegister();
  bool RegisterLoaded() const { return FLoaded; }
  // The register into its file (the save command); a failure is shown. True
  // when written.
  bool SavePQRData();
  // The register shown; none before it was read.
  TAllPQRData* Register() const;

  // The register of open windows.
  TffPQREditDlg* CreatePQRWin(TPQRData* APQR);
  void RemovePQRWin(TPQRData* APQR);
  TffPQREditDlg* FindOpenPQRWin(const TPQRData* APQR) const;
  TffPQREditDlg* FindOpenPQRbyTab(const QWidget* ATab) const;
  int OpenWindowCount() const;

  TffPQRList* List() const { return FList; }
  TffPQRTree* Tree() const;
  QTabWidget* PC = nullptr;
  QWidget* TabOverview = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  struct TOpenedPQR {
    TWeak<TBaseData> PQR;
    QPointer<TffPQREditDlg> Window;
    QPointer<QWidget> Tab;
  };
  void PCChange(int AIndex);
  // " *" after the caption of a tab whose PQR (the overview: the register)
  // has unsaved changes.
  void UpdateTabMarkers();
  // The enabling of the commands (DMPQR) after the focus or the tab changed.
  void UpdateCommands();
  void ShowFocusedInHeader();
  // The tree lets go of the register, and the service of the document.
  void ReleaseRegister();
  // After another program's change: the windows close, the register is read again.
  void ReloadRegister();

  TffPQRList* FList = nullptr;
  TWeak<TBaseData> FRegister;
  std::vector<TOpenedPQR> OpenedPQRs;
  QString FMsgChanged;
  QString FMsgAsk;
  QString FOverviewCaption;
  bool FLoaded = false;
  bool FLoadQueued = false;
};

// Files "ffPQRMain" (made at start, priority 9).
void registerPQRPage();

}  // namespace morv
