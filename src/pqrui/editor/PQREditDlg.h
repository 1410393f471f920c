#pragma once
// TffPQREditDlg: the window of one PQR on its own tab of the PQR page: the
// scope commands and close, the head (writable, with the WPS take-over and
// the document folder), the scopes side by side (TffPQRScopeTreeA), and on
// the right the look-up panel and, while the PQR uses a folder, the folder's
// documents.
//
// The window edits the PQR in place; the page saves the register. The rows
// follow the PQR's code as it is typed in the head (the catalogue enables
// some of them by code). Its
// close sends event 14; the page frees it after the click has returned.
//
// The take-over asks first (naming the WPS and saying the test data will be
// replaced); a WPS open with unsaved changes is taken from its saved file,
// which the question says. A WPS that can't be read is not taken over: its
// load result is shown and no value changes.

#include <QPixmap>
#include <memory>

#include "framework/Object.h"
#include "framework/Observer.h"
#include "views/FormBase.h"

class QAction;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace morv {

class TffLookUpDlg;
class TffMorvDocs;
class TffPQRHeader;
class TffPQRScopeTreeA;
class TPQRData;

class TffPQREditDlg : public TffBase {
  Q_OBJECT
 public:
  explicit TffPQREditDlg(QWidget* AParent = nullptr);
  ~TffPQREditDlg() override;

  // Binds the window to APQR (none lets go of the one shown).
  void SetPQR(TPQRData* APQR);
  TPQRData* PQR() const;
  // The WPS take-over (see the header). True when values were taken over.
  bool WPS2PQR();
  // The documents tab: shown on the PQR's folder while it uses one (made
  // active with AActivate), hidden otherwise; a folder name that is no plain
  // name shows why and creates nothing.
  void UpdatePQRDocs(bool AActivate);
  // The window's close: event 14 with the PQR.
  void acPQRCloseExecute();
  // The commands' enabling after the focus moved (DMPQR).
  void UpdateCommands();
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void AfterInitEnvironment() override;

  TffPQRHeader* fo_PQRHeader = nullptr;
  TffPQRScopeTreeA* fo_ScopeTreeA = nullptr;
  TffLookUpDlg* fo_LookupA = nullptr;
  TffMorvDocs* fo_Docs = nullptr;
  QTabWidget* PageControl2 = nullptr;
  QWidget* TabScope = nullptr;
  QTabWidget* PageControlRight = nullptr;
  QWidget* TabLookup = nullptr;
  QWidget* TabDocs = nullptr;
  QSplitter* Splitter = nullptr;
  QToolButton *btnDocNew = nullptr, *btnDocCopy = nullptr, *btnDocDelete = nullptr, *btnExit = nullptr,
              *btnHelp = nullptr;
  QAction* acPQRClose = nullptr;

 private:
  void BindButtons();
  bool DocsTabShown() const;

  TWeak<TBaseData> FPQR;
  std::shared_ptr<TObserver> FDocFolderObserver;
  TWeak<TBaseData> FObservedUse;
  TWeak<TBaseData> FObservedName;
  std::shared_ptr<TObserver> FCodeObserver;
  TWeak<TBaseData> FObservedCode;
  QString FMsgNoWPS;
};

}  // namespace morv
