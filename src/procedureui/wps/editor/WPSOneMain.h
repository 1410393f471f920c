#pragma once
// TffWPSOneMain ("ffWPSOneMain"): the window of one open WPS in its tab of
// the WPS page. At the top a command bar (new pass, copy pass, delete pass,
// print, save with a menu for "save as", close, help); below it, for a
// document that may not be changed, a strip that says why; then the WPS
// header over the page host, and on the right the side panel with the
// look-up list of the value being edited, which a small toggle at the top
// right folds away and shows again.
//
// The header ("N_ENV_WPS_ffHeader") is required; the page host
// ("ffWPSOneOnly") and the side panel ("ffLOOKUPDlg_WPS") are left out when
// not registered. The commands are the program's, fetched from the action
// pool by name when the window is made and again when the main environment
// is ready (event 90); a command that is not there leaves its button
// disabled.
//
// A change of the WPS number or revision renames the window and, through
// event 210, its tab. Closing asks whether to save a changed document
// (TDocumentService::CloseQuery); the close button only asks the WPS page
// to close the tab (event 8), which has the service delete the window once
// the click has returned.

#include <QPointer>
#include <QString>
#include <map>

#include "views/Events.h"
#include "views/props/PropsBase.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace morv {

class TffWPSHeader;
class TffWPSOneOnly;
class TmyButton;
class TWPSData;


class TffWPSOneMain : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPSOneMain(QWidget* AParent = nullptr);
  ~TffWPSOneMain() override;

  // Makes the header, the page host and the side panel (see the header).
  void AfterInitEnvironment() override;
  // Header first, then the page host, each SetData and AfterSetData; the
  // read-only strip and the commands follow the document.
  void SettingData(TBaseData* AData) override;
  void InitActions(IActionPool* APool) override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  void MakeFocus() override;

  TWPSData* GetWPS() const;
  bool DoCloseQuery();
  // Event 8 with the document: the WPS page closes the tab.
  void AcCloseExecute();
  void AcHelpExecute();
  // Folds the side panel away / shows it.
  void acClosePropsExecute();
  void acOpenPropsExecute();
  bool LookupVisible() const { return FLookupVisible; }
  // The toggle goes back to the top right of the content area.
  void PlaceToggle();
  // The enabling of the buttons (read-only document, pass tab, commands).
  void UpdateButtons();

  // The sub-form filed under "header" or "wpsdata"; none.
  QWidget* SubForm(const QString& AKey) const;
  TffWPSHeader* Header() const;
  TffWPSOneOnly* PageHost() const;

  QWidget* pnlButtons = nullptr;
  TmyButton* btnDocNew = nullptr;
  TmyButton* btnCopy = nullptr;
  TmyButton* btnDocDelete = nullptr;
  TmyButton* btnPrint = nullptr;
  TmyButton* btnSave = nullptr;
  TmyButton* btnExit = nullptr;
  TmyButton* btnHelp = nullptr;
  QMenu* PopupSave = nullptr;
  QAction* PopSave = nullptr;
  QAction* PopSaveAs = nullptr;
  QAction* AcClose = nullptr;
  QAction* AcHelp = nullptr;
  QAction* acCloseProps = nullptr;
  QAction* acOpenProps = nullptr;
  QLabel* lblReadOnly = nullptr;
  QWidget* pnlContent = nullptr;
  QSplitter* mySplitter2 = nullptr;
  QWidget* pnlWPS = nullptr;
  QWidget* pnlWPSHeader = nullptr;
  QWidget* pnlPropsAndLookup = nullptr;
  QTabWidget* PageProp = nullptr;
  QWidget* TabLookup = nullptr;
  QWidget* pnlCloseAuswahl = nullptr;
  QToolButton* btnCloseProps = nullptr;

 protected:
  void closeEvent(QCloseEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void BindButton(TmyButton* AButton, IActionPool* APool, const char* AName);
  void UpdateReadOnlyStrip();
  bool isDocReadOnly() const;

  std::map<QString, QPointer<QWidget>> FTreeDataList;
  std::map<TmyButton*, QPointer<QAction>> FBound;
  QPointer<QAction> FSaveAction;
  QPointer<QAction> FSaveAsAction;
  QPointer<QWidget> FLookupPanel;
  bool FLookupVisible = true;
  bool FFormsMade = false;
  QString FConfirmSave;
};

}  // namespace morv
