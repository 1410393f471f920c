#pragma once
// TffLookUpDlg: the side panel beside the editable trees of a document window. It offers the
// admissible values of the focused field (list entries, processes, gases, units, a calendar for
// dates, a memo for long texts) and writes the user's choice back into the value: with its
// button, a double click on the list or on the calendar.
//
// What is offered and what a choice writes is worked out by TMorvLookupProcessor and
// TMorvLookupChoice (lang/LookupProcessor.h); the panel shows their rows and holds the link to
// the value. It never owns the value: the link is weak, and the panel lets go of it and shows
// nothing once the value has been deleted. The trees talk to it through ILookupDlg
// (lang/LookupDlg.h); the windows create it by name ("ffLOOKUPDlg_WPS", "ffLOOKUPDlg_WPQR") or
// directly, choose its layout and hand it to their pages.

#include <QPointer>
#include <memory>

#include "lang/LookupDlg.h"
#include "lang/LookupProcessor.h"
#include "views/FormBase.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace morv {

class TBaseData;
class TmyCaptionPanel;
class TmyVTree;
struct TVirtualNode;

enum TLookUpDlgLayout { layQuali, layPQR, layWPS };

class TffLookUpDlg : public TffBase, public ILookupDlg {
  Q_OBJECT
 public:
  explicit TffLookUpDlg(QWidget* AParent = nullptr);
  ~TffLookUpDlg() override;

  // --- ILookupDlg (ClearLookup also answers the form base's: the panel clears itself)
  // Unless the form is going: no code, the tree card, empty, labels hidden, nothing linked.
  void ClearLookup() override;
  // Binds the panel to ALinkedValue by the look-up code of AMI and fills it. A code that opens
  // a dialog of its own ("DLG_...") binds nothing. AEA is not used: the norm is the value's.
  void InitValue(TValueData* ALinkedValue, TMatrixItem* AMI, const QString& AEA, QWidget* AFocusBackCtrl) override;
  // Shows and hides rows; a row hidden here is no longer chosen.
  void FilterLookUp(const QString& FilterValue, TLookupFilterType FilterType) override;
  void SetTreeFirstColWidth(int AWidth) override;
  void ShowCodeAs(const QString& ACode, const QString& AWords) override;

  // Arranges the panel: layQuali without a caption, the others under the caption "Selection".
  void SetLayout(TLookUpDlgLayout ALayout);
  TLookUpDlgLayout Layout() const { return FLayout; }
  // Called by the host once its own texts are loaded.
  void InitLangOld() { InitLang(); }
  // The captions; the list is emptied until the next InitValue.
  void InitLang() override;

  // Writes the current choice into the linked value (the button, a double click).
  void Accept();

  // --- state, for hosts and tests
  TValueData* LinkedValue() const;
  const QString& WorldNorm() const { return FWorlNorm; }
  const TMorvLookupRec& LookupInfo() const { return FLookupInfo; }
  QWidget* FocusBackControl() const { return FFocusBackControl; }
  void SetFocusBackControl(QWidget* AControl) { FFocusBackControl = AControl; }
  // The row of a tree node; none for no node.
  const TTreeData* NodeData(TVirtualNode* ANode) const;

  // --- controls, named as the form names them
  TmyCaptionPanel* pnlLayout2 = nullptr;
  TmyCaptionPanel* pnlLayout3 = nullptr;
  QWidget* Panel1 = nullptr;
  QPushButton* btnOK = nullptr;
  QLabel* lblDesc = nullptr;
  QLabel* lblMultiSelect = nullptr;
  QStackedWidget* pnlCards = nullptr;
  QWidget* CardEmpty = nullptr;
  QWidget* CardTree = nullptr;
  QWidget* CardCalender = nullptr;
  QWidget* CardMemo = nullptr;
  QWidget* pnlEmpty = nullptr;
  TmyVTree* LookupTree = nullptr;
  QCalendarWidget* Calendar = nullptr;
  QPlainTextEdit* Memo = nullptr;
  QWidget* pnl_ISOASME = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QRadioButton* rbISO = nullptr;
  QRadioButton* rbASME = nullptr;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void CreateControls();
  void SetupTree();
  // The controls for the list name of the current code.
  void SetupControls();
  // The card's content: memo text, calendar date or the tree's rows.
  void FillControls();
  void FillTree();
  // Gives each row the height its description takes wrapped in the width of
  // its column: a description is read whole, however narrow the panel.
  void FitRowsToDescriptions();
  // Selects the rows of the codes the field holds now.
  void MarkCurrentChoice();
  void ClearTree();
  // The linked value, when it still lives; a value that has gone unbinds the panel.
  TValueData* CheckedLinkedValue();
  void WatchLinkedValue();
  QString ChoiceText() const;
  void UpdateButton();

  TWeak<TValueData> FLinkedValue;
  QString FWorlNorm = QStringLiteral("E");
  QString FLookupCode;  // the field's look-up code the list was filled for
  TLookUpDlgLayout FLayout = layQuali;
  TMorvLookupRec FLookupInfo;
  TMatrixItem* FMI = nullptr;
  QPointer<QWidget> FFocusBackControl;
  TLookupNodes FNodes;  // the rows the tree's nodes point into
  std::shared_ptr<TObserver> FDocObserver;
  TWeak<TBaseData> FWatchedRoot;
  bool FCheckQueued = false;
  bool FDestroying = false;
};

}  // namespace morv
