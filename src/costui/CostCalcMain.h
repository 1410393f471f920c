#pragma once
// TffCostCalcMain ("ffCostCalcMain"): the page of the navigation item
// "Cost calculation". It keeps one cost document open, shows its
// calculations side by side in the editing tree (tab "Calculation") and the
// results of all of them in the results tree (tab "Results"), with the
// look-up side panel beside the tabs. The button bar offers new, open, save
// (and save as), new, copy and delete calculation, the export of the
// results, the printout (costui/CostPrint.h, also Ctrl+P) and help.
//
// Who owns the document: the document service (views/documents), from the
// moment the commands open or make it (costui/CostCommands.h) to the moment
// a new or opened one replaces it (after the close question) or the page
// goes, when the commands close it. The page and both trees hold it weakly.
//
// How a change reaches the trees: a committed cell writes its value; the
// document recalculates itself on the change notice; the result values it
// writes reach both trees as notices (the editing tree watches the list of
// calculations as its data, the results tree watches the same list), and
// each asks for one repaint. Cells read their texts when they are painted.
//
// Events: 1 (language) and 50 (options changed: currency, unit system)
// renew the texts and repaint; the commands send 60 to commit edits.

#include <QPointer>
#include <memory>

#include "costui/CostCommands.h"
#include "framework/Object.h"
#include "views/FormBase.h"

class QAction;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace morv {

class TAllCostData;
class TffCCResults;
class TffCoastCalcTree;
class TffLookUpDlg;

class TffCostCalcMain : public TffBaseMain {
  Q_OBJECT
 public:
  explicit TffCostCalcMain(QWidget* AParent = nullptr);
  ~TffCostCalcMain() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void InitActions(IActionPool* APool) override;
  // Events 1 and 50: InitLang and a repaint.
  void DoEventFIFO(IqorEvent& AEvent) override;
  bool CanCloseForm() override;

  // The document shown; none only while it is being replaced.
  TAllCostData* CostData() const;
  // Shows ADocument (the service's): recalculated, in both trees, unmodified.
  void InitNewCostData(TAllCostData* ADocument);
  // The page and the trees let go of the document; the service closes it.
  void FreeCostData();
  // The document's file read again (the user took another program's change).
  void ReloadCostData();
  // The enabling of the commands.
  void UpdateActions();
  // Each calculation's column heading in the editing tree anew (an unnamed one is
  // titled by its place, which a deletion or the language changes).
  void RetitleColumns();
  TCostCommands& Commands() { return FCommands; }
  // The program's help command, when the action pool has one.
  QAction* HelpAction() const { return FHelp.data(); }

  TffCoastCalcTree* foCalcTree = nullptr;
  TffCCResults* foResultTree = nullptr;
  TffLookUpDlg* fccLookUp = nullptr;
  QTabWidget* PC = nullptr;
  QWidget* TabOverview = nullptr;
  QWidget* TabCalc = nullptr;
  QTabWidget* PageProp = nullptr;
  QWidget* TabLookup = nullptr;
  QSplitter* Splitter = nullptr;
  QToolButton* btnDocNew = nullptr;
  QToolButton* btnDocEdit = nullptr;
  QToolButton* btnSave = nullptr;
  QToolButton* btnCalcNew = nullptr;
  QToolButton* btnCalcCopy = nullptr;
  QToolButton* btnCalcDelete = nullptr;
  QToolButton* btnExport = nullptr;
  QToolButton* btnPrint = nullptr;
  QToolButton* btnHelp = nullptr;
  QAction* acNewAll = nullptr;
  QAction* acOpen = nullptr;
  QAction* acSave = nullptr;
  QAction* acSaveas = nullptr;
  QAction* acNewCalc = nullptr;
  QAction* acCopyCalc = nullptr;
  QAction* acDeleteCalc = nullptr;
  QAction* acHelp = nullptr;
  QAction* acExport = nullptr;
  // The printout of the document (preview with print and PDF); Ctrl+P.
  QAction* acPrint = nullptr;

  // The texts of the close question.
  QString ChangedText() const { return FChangedText; }
  QString AskLastChangesText() const { return FAskText; }

 private:
  QAction* MakeAction(const char* AName, const QString& ACaption);
  // Runs a command on the next turn of the event loop: a command never
  // runs inside the click of the button that started it.
  void Queue(void (TffCostCalcMain::*ACommand)());
  void RunNew() { FCommands.NewCostCalc(); }
  void RunOpen() { FCommands.Open(); }
  void RunSave() { FCommands.Save(false); }
  void RunSaveAs() { FCommands.Save(true); }
  void RunNewCalc() { FCommands.NewCalcElement(nullptr); }
  void RunCopyCalc() { FCommands.CopyCalc(); }
  void RunDeleteCalc() { FCommands.DeleteCalc(); }
  void RunHelp() { FCommands.Help(); }
  void RunExport() { FCommands.Export(); }
  void RunPrint() { FCommands.Print(); }

  TWeak<TBaseData> FCostData;
  TCostCommands FCommands{*this};
  QPointer<QAction> FHelp;
  QString FChangedText;
  QString FAskText;
};

}  // namespace morv
