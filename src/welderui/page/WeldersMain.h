#pragma once
// TffWeldersMain ("ffWelderMain"): the page of the navigation item
// "Welders". The norm tabs (ISO, ASME, AWS, other certificates) over the
// welder tree, the remark panel under it and the property tabs (welder,
// qualification, filter) beside it; above, the show-kind box (test piece
// or range), the number of welders shown, the photo of the active welder
// and the print buttons; below, the buttons of the welder commands.
//
// The register is loaded once, on the first turn of the event loop after
// the main window's first paint (the window shows before the file is
// read): the IO centre loads it, the commands' module and the page take
// it, the tree and the hosted forms are made, and event 5 tells the
// navigation bar to follow its alarms. While start-up's parse of the
// register file still runs on its worker thread (lang/io/RegisterPreparse.h)
// the page says so in its strip, makes its tree and hosted forms (hidden
// until they have their data) and takes the register when it is done; the
// window stays usable meanwhile. The filter page gets the register before
// the tree: its criteria are applied as its data is set, and the tree's
// first filter pass then finds them. A hosted form whose name nobody
// registered is skipped and its tab or panel hidden. A register that can't
// be saved (newer file, failed load, read-only option) shows why in a
// strip above the tree.
//
// Closing asks to save unsaved changes (Yes, No, Cancel) through the
// document service (views/documents), which saves the register by its kind
// (welders/WelderRegisterKind.h) and reports a failed save.

#include <QHash>
#include <QPointer>
#include <QString>

#include "views/props/PropsBase.h"

class QComboBox;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

namespace morv {

class TDMWelders;

class TAllQualiData;
class TValueData;
class TffWelderQualiTree;
class TmyButton;
class TmyCaptionBar;
class TmyCaptionBarItem;
class TMorvImage;
class TMorvLabelS;

class TffWeldersMain : public TffPropsBase, public IMorvMainForm {
  Q_OBJECT
 public:
  enum TActivePage { apProp, apFilter };

  explicit TffWeldersMain(QWidget* AParent = nullptr);
  ~TffWeldersMain() override;

  // --- IMorvMainForm
  TMorvOutLookItem GetOutlookItem() const override { return FOutlookItem; }
  void SetOutlookItem(TMorvOutLookItem AItem) override;
  // Event 60, then the register's close question (see the header). Never raises.
  bool CanCloseForm() override;

  // --- form base
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void DoEventFIFO(IqorEvent& AEvent) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  // A value of the register changed (an edit, a command): the commands'
  // enabling follows, once per turn of the event loop (Save after a save).
  // So does a text typed into one of the page's editors before it commits:
  // the user sees the Save that will save it.
  void ValueChanged(TValueData* AValue) override;
  void QueueCommandsUpdate();
  void UpdateGUIDatas(TSelectionList* ASelection) override;
  // Queues the start (see the header).
  void AfterInitEnvironment() override;

  // The start steps now (once); the queued start calls it.
  void StartNow();
  // The register read again from its file shown as the start shows it.
  void ShowRegisterAgain();
  // The filter page's criteria, then the tree filled with AReg's welders.
  void FillTree(TAllQualiData* AReg);
  // The read-only strip, the selection's forms and the navigation bar after
  // AReg was shown.
  void RegisterShown(TAllQualiData* AReg);
  bool Started() const { return FStarted; }
  // The combo box into the register's "QualiDataShowKind".
  void cbQualiDataChange();
  // The focused norm tab into the welder view state (event 25).
  void CaptBarFocusedChanged(TmyCaptionBarItem* AItem);
  // A tab chosen by hand.
  void PageControl1Change();
  // The to-do dialog ("ffWelderQualiToDoDlg"), modal.
  void acToDoExecute();
  // The count and the photo from the register.
  void RefreshBindings();

  TAllQualiData* AllQualiData() const;
  TffWelderQualiTree* WelderTree() const;
  QString WelderTreeName() const { return FWelderTreeName; }
  TActivePage LastActivePage() const { return FLastActivePage; }

  TmyCaptionBar* CaptBar = nullptr;
  QWidget* pnlTree = nullptr;
  QWidget* pnlRemark = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblReadOnly = nullptr;
  QSplitter* mySplitter1 = nullptr;
  QWidget* pnlProps = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* tabPropsWelder = nullptr;
  QWidget* tabPropsQuali = nullptr;
  QWidget* tabPropsFilter = nullptr;
  QWidget* Panel3 = nullptr;
  TmyButton *btnWelderNew = nullptr, *btnQualiNew = nullptr, *btnDocEdit = nullptr, *btnDocDelete = nullptr,
            *btnPrint = nullptr, *btnSave = nullptr, *btnHelp = nullptr;
  QWidget* Panel2 = nullptr;
  QComboBox* cbQualiData = nullptr;
  QLabel* lblCountWelder = nullptr;
  TMorvLabelS* MorvLabelS1 = nullptr;
  TMorvImage* iPhoto = nullptr;
  QToolButton *btnPrintZeugnis = nullptr, *btnPrintWelderList = nullptr, *btnPrintOperatorList = nullptr,
              *btnShowTimeTable = nullptr;
  QAction* acToDo = nullptr;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  // The page's commands (the module "DMWelders"), when the environment has it.
  TDMWelders* Commands() const;
  void QueueStart();
  // The tree and the hosted forms, made once and left hidden: they show
  // when the register's data is set (made while the parse runs).
  void MakeForms();
  // A hosted form into its host, filling it; false when it can't be made.
  bool HostForm(const char* AName, QWidget* AHost);
  // The form a host holds; none when its name was not registered.
  QWidget* HostedForm(QWidget* AHost) const;
  // The register into AHost's form, which then shows; false without a form.
  bool ShowForm(QWidget* AHost);
  void BindButtons();
  // The keys of the list and the page (once).
  void BindKeys();
  void Bind(QToolButton* AButton, const char* AAction);
  void Bind(TmyButton* AButton, const char* AAction);
  void UpdateReadOnlyStrip();
  // Each command button as wide as its caption on one line (at least the
  // bar's 110 pixels), in every language.
  void FitCommandButtons();
  bool TabShown(QWidget* ATab) const;
  void SetTabShown(QWidget* ATab, bool AShown);

  TMorvOutLookItem FOutlookItem = olWelder;
  TActivePage FLastActivePage = apProp;
  QString FWelderTreeName;
  QPointer<TffWelderQualiTree> FTree;
  // each host's form
  QHash<QWidget*, QPointer<QWidget>> FHosted;
  QPointer<QWidget> FStartWindow;
  QString FMsgAskSave;
  bool FStarted = false;
  bool FFormsMade = false;
  bool FStartQueued = false;
  bool FWaitingForParse = false;
  bool FCommandsUpdateQueued = false;
  bool FSettingTab = false;
  bool FKeysBound = false;
};

// Files "ffWelderMain" (made at start) and "ffWelderTree" (made by the page).
void registerWelderPage();

}  // namespace morv
