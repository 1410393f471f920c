#pragma once
// The list editors of the weld data record card: the trees of its general
// data, its processes (one column per process), its filler metals, gases,
// passes and welders.
//
// Each list editor but the pass list carries a small tool bar with add,
// delete and delete all (TWDRListCommands): add puts a new item after the
// focused one (at the end when none is focused), delete takes the focused
// item without a question, delete all asks first. Whatever a command
// changes, a cell edit that is still open is committed to its own row
// first, so a typed value never lands in the row that now sits there. On
// a read-only record the commands are disabled.
//
// The process tree captions each column with its process's signed name
// ("A) 135"), keeps the caption column in place when it scrolls sideways,
// gives a new process of an ASME or AWS record the process "SMAW", and shows
// the oxy-fuel rows only while one of its processes is gas welding.

#include <QPointer>
#include <QString>
#include <functional>

#include "procedureui/wps/editor/WPSDataTree.h"
#include "views/matrix/MatrixTreeRowData.h"

class QAction;
class QToolBar;

namespace morv {

class IImages;
class TBaseListBBase;
class TffMatrixTreeBase;

// Add, delete and delete all over one item list shown in a tree.
class TWDRListCommands : public QObject {
  Q_OBJECT
 public:
  // The tool bar goes on top of the tree's layout. AElement names the new
  // items; AFocused answers the item the commands work on.
  TWDRListCommands(TffMatrixTreeBase* ATree, const QString& AElement, std::function<TBaseData*()> AFocused);

  // The hints of the three commands (section "New").
  void SetHints(const char* AAdd, const char* ADelete, const char* ADeleteAll);
  void InitLang();
  void InitImages(IImages* AImages);
  // Enabled states from the list and its focused item.
  void UpdateActions();

  // The commands' work; each returns what it did (the new item; false when nothing went).
  TBaseData* Add();
  bool Delete();
  bool DeleteAll();

  TBaseListBBase* List() const;
  // Called with each new item before it is inserted.
  std::function<void(TBaseData*)> OnNewItem;

  QToolBar* ToolBar = nullptr;
  QAction* acAdd = nullptr;
  QAction* acDelete = nullptr;
  QAction* acDeleteAll = nullptr;

 private:
  bool ReadOnly() const;
  void CommitEdit();

  QPointer<TffMatrixTreeBase> FTree;
  QString FElement;
  std::function<TBaseData*()> FFocused;
  const char* FHints[3] = {"xlT_ac_AddLine", "xlT_ac_DelLine", "xlT_ac_DelAll"};
};

// A row tree of a WDR list with the three commands.
class TffWDRListTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  TffWDRListTree(QWidget* AParent, const char* AName, const char* AElement);
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void SettingData(TBaseData* AData) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  using TffMatrixTreeRowData::GetCellText;
  // A filler or gas without its number shows an empty cell, as the passes do.
  QString GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const override;
  TWDRListCommands* Commands() const { return FCommands; }

 private:
  TWDRListCommands* FCommands = nullptr;
};

class TffWDRWeldersTree : public TffWDRListTree {
  Q_OBJECT
 public:
  explicit TffWDRWeldersTree(QWidget* AParent = nullptr);
};

class TffWDRDataSZW : public TffWDRListTree {
  Q_OBJECT
 public:
  explicit TffWDRDataSZW(QWidget* AParent = nullptr);
};

class TffWDRDataGas : public TffWDRListTree {
  Q_OBJECT
 public:
  explicit TffWDRDataGas(QWidget* AParent = nullptr);
};

// The pass list, one row per pass; its commands sit on the card.
class TffPassesTree : public TffMatrixTreeRowData {
  Q_OBJECT
 public:
  explicit TffPassesTree(QWidget* AParent = nullptr);
  using TffMatrixTreeRowData::GetCellText;
  // A pass without a filler or gas number shows an empty cell, not the
  // bare "FM-" or "Gas-" of the number's text.
  QString GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const override;
  // A process typed into a pass names a process entry of the record (its
  // letter, process or label, TQPass::TypedProcessLink) and is stored as
  // the link to it; a text that names none is refused with a message
  // listing the record's processes (an ISO pass keeps a process number).
  QString CellRefusal(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;
  QString CellTypedText(PVirtualNode ANode, int AColumn, const TValueData& AValue, const QString& AText) const override;
  // A pass added or deleted works out the states of its own row only (none
  // for a delete): a pass's cells follow its own values and the record, never
  // another pass, so the other rows keep theirs. With 40 passes the states of
  // every cell cost most of the add command.
  void MainDataAdded(TBaseData* AData) override;
  void MainDataDeleted(TBaseData* AData) override;
  void CalcGUIState() override;

 private:
  // Set while a pass is added or deleted; FStateRow is the added pass.
  bool FOneRow = false;
  TBaseData* FStateRow = nullptr;
};

// The general data of the record.
class TffWDRDataATree : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWDRDataATree(QWidget* AParent = nullptr);
};

// The processes of the record, one column each.
class TffWDRProzessDatasTree : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWDRProzessDatasTree(QWidget* AParent = nullptr);
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void SettingData(TBaseData* AData) override;
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;
  void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) override;
  // The column of a process: its "SignedWeldProcess", centred.
  void UpdateColumnText(TBaseData* AData) override;
  // A changed "Sign" or "WeldProcess" captions its process's column again;
  // a new process names what the entry keeps but the new process's pickers
  // do not offer (TPassProcessFit), and those cells stay marked with a hint.
  void ValueChanged(TValueData* AValue) override;
  QColor GetBackgroundColor(PVirtualNode ANode, int AColumn) const override;
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  // A row shows only while it applies to a process of the record as the
  // pass table shows it (TWDRProcessFields): no tungsten under 135, no
  // oxygen pressure or flame without gas welding.
  void UpdateMatrixFilter() override;
  // A value nobody entered shows blank: no bare "FM-" or "Gas-" of a number
  // not given (see the .cpp for the rest).
  using TffColDataTree::GetCellText;
  QString GetCellText(const TBaseData* AData, bool AValueOnly, bool AUnitIfEmpty, bool AHint) const override;
  TWDRListCommands* Commands() const { return FCommands; }

 private:
  TWDRListCommands* FCommands = nullptr;
};

}  // namespace morv
