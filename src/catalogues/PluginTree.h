#pragma once
// TffPluginTreeBase: one material catalogue shown as a table.
//
// Every tab of a picker, and the editors of the user's own catalogues on the
// options page, are one of these frames: one row per record, the columns the
// catalogue's Header declares, a filter box with the catalogue's filters, a
// search box that narrows the rows as the user types (Enter finds the next
// match), the icons of the records' data sheets and instructions, and, for
// the user's own catalogue only, in-cell editing with new, copy and delete.
// The subclasses add what one kind of material needs: the material-type
// filter of the base materials, the process filter of the gases and the two
// colours of a tungsten electrode.

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "catalogues/PluginData.h"
#include "catalogues/PluginIO.h"
#include "views/matrix/BaseTree.h"

class QAction;
class QComboBox;
class QLineEdit;
class QToolBar;

namespace morv {

class TPlugin;
class TBaseData;
class TffPluginTreeBase;

using TTreeChangedEvent = std::function<void(TffPluginTreeBase* Sender, TPluginDataBase* AData)>;

// How a document link is opened; the program opens it through the restricted
// shell, tests put a recorder here. Returns false when it could not be opened.
using TLinkOpener = std::function<bool(const QString& AAddress)>;

// The form that holds catalogue frames and closes with OK on a double click.
class IPickerHost {
 public:
  virtual ~IPickerHost() = default;
  virtual void PickerOK() = 0;
  // Whether a double click picks (a picker shown to pick) or is left to the cell.
  virtual bool PicksOnDoubleClick() const { return true; }
};

class TffPluginTreeBase : public TffBaseTree {
  Q_OBJECT
 public:
  TffPluginTreeBase(QWidget* AParent, TPluginDataClass ADataClass);
  ~TffPluginTreeBase() override;

  void SetPlugin(TPlugin* APlugin) { FPlugin = APlugin; }
  void SetEdit_CanEdit(bool AValue);

  // --- virtual operations, in their order
  virtual void UpdateFilterBox();
  // The record's value of that column (appended empty when missing); none for column -1.
  virtual TTreeParam* ColToParam(int ACol, TPluginDataBase* AData);
  virtual QString ColToText(int ACol, TPluginDataBase* AData);
  virtual void AnalyzePluginInfo();
  virtual void DoFilter();
  virtual bool isInSearchFilter(TPluginDataBase* AData);
  virtual bool isInSpecialFilter(TPluginDataBase* AData);
  virtual void LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll = true);

  void InitLang() override;

  // The record of a row; none for none.
  TPluginDataBase* NodeData(PVirtualNode Node) const;
  // The row of a record.
  PVirtualNode NodeOf(const TPluginDataBase* AData) const;
  TPluginDataBase* FocusedData() const { return NodeData(Tree->FocusedNode()); }
  // The records of the rows in the order shown (a deleted row's record is no longer among them):
  // what the user's catalogue saves.
  std::vector<const TPluginDataBase*> RowRecords() const;

  // Whether ASearch occurs in ACellText by the rule of the search box: a
  // ".", a blank or a "-" that the search text lacks is dropped from the cell
  // text, and both are compared in lower case (A to Z).
  static bool SearchMatches(const QString& ASearch, const QString& ACellText);

  // Find next (Enter in the search box): true when a row was found.
  bool FindNext();
  // The link column (-1 without links), and the link group under X in it.
  int LinkColumn() const { return FLinkColumn; }
  const TTreePlugInItem* LinkAt(PVirtualNode Node, int Column, int X) const;
  // Opens a link group of a record: an http(s) address as it stands, otherwise
  // a plain file name inside the catalogue's folder (".pdf" appended when
  // missing). Anything else, and a missing file, is refused with a message
  // naming the link. True when it was handed to the opener.
  bool OpenLink(const TTreePlugInItem& AItem);
  static TLinkOpener& LinkOpener();

  // The commands of the user's catalogue.
  void DoNew();
  void DoCopy();
  void DoDelete();
  // A typed character on the focused row (editing on): starts editing with it.
  bool TypeChar(QChar AChar);
  // Enter: the next column, or the first column of the next row.
  void EnterKey();
  // Double click: the form holding the frame closes with OK.
  void TreeDblClick();
  // When no column of the catalogue takes the rest of the width itself, the
  // last visible column fills the grid's width beside the others, never
  // narrower than the catalogue's width for it; a width the user drags it
  // to beyond that stays until the grid's width changes.
  void StretchLastColumn();
  int StretchColumn() const { return FStretchColumn; }

  // The pending first character of an edit started by typing.
  static QChar& EditFirstChar();
  // The pending text of an edit reopened on a refused text (null when none).
  static QString& EditPresetText();

  // Why AText is refused in the column ACol of the record AData: a key (the
  // first column) another row has, or no value of the column (owncells);
  // empty when it is taken.
  QString CellRefusal(int ACol, const TPluginDataBase* AData, const QString& AText);
  // Tells AWhy once the edit has ended and opens the cell again with AText.
  void RefuseCell(const TPluginDataBase* AData, int ACol, const QString& AText, const QString& AWhy);
  // The keys (first-column texts) of the rows but AExcept.
  QStringList Keys(const TPluginDataBase* AExcept);

  std::unique_ptr<TPluginDatas> FPlugInDatas;
  TPlugin* FPlugin = nullptr;
  const TFilterInfo* FFilterInfo = nullptr;
  bool FModified = false;
  bool FEdit_CanEdit = false;
  TTreeChangedEvent FOnTreeChanged;

  QToolBar* EditToolbar = nullptr;
  QAction* acNew = nullptr;
  QAction* acCopy = nullptr;
  QAction* acDelete = nullptr;
  QWidget* GridPanel1 = nullptr;
  QLineEdit* eFind = nullptr;
  QComboBox* cFilterBox = nullptr;
  // The text colour of the search box after the last find-next.
  QColor FindColor() const;

 protected:
  void UpdateCaption();
  void cFilterBoxChange();
  void UpdateActions();
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  virtual void TreeAfterCellPaint(TmyVTree* Sender, QPainter& Canvas, PVirtualNode Node, int Column,
                                  const QRect& CellRect);
  TCatalogueColumns FColumns;

 private:
  void FormCreate();
  bool RowMatches(PVirtualNode Node, const QString& ASearch);
  // The focus left the row of FRowRecord for ANew: a gas whose components do
  // not add up to 100 is said and focused again.
  void RowLeft(const TPluginDataBase* ANew);
  const TPluginDataBase* FRowRecord = nullptr;
  int FLinkColumn = -1;
  int FStretchColumn = -1;
  int FStretchDesign = 0;
  bool FStretching = false;
};

class TffPlugin_GW_Tree : public TffPluginTreeBase {
  Q_OBJECT
 public:
  explicit TffPlugin_GW_Tree(QWidget* AParent = nullptr);
  bool isInSpecialFilter(TPluginDataBase* AData) override;
  void LoadFromXML(const pugi::xml_document& ADoc, bool ALoadAll = true) override;
  // Focuses the first row of the same material as the document's base-material node.
  void SelectGW(TBaseData* AGW);
  static bool GWisSame(TPluginDataBase* AData, TBaseData* AGW);
};

class TffPlugin_Gas_Tree : public TffPluginTreeBase {
  Q_OBJECT
 public:
  explicit TffPlugin_Gas_Tree(QWidget* AParent = nullptr);
  bool isInSpecialFilter(TPluginDataBase* AData) override;
  QString FilterGasKind;     // "S", "F", "P", "T" or empty
  QString FilterWeldMethod;  // a weld process text
};

class TffPlugin_WE_Tree : public TffPluginTreeBase {
  Q_OBJECT
 public:
  explicit TffPlugin_WE_Tree(QWidget* AParent = nullptr);

 protected:
  void TreeAfterCellPaint(TmyVTree* Sender, QPainter& Canvas, PVirtualNode Node, int Column,
                          const QRect& CellRect) override;
};

// The in-cell editor of the user's catalogue: a line edit over the cell that
// writes its text into the record's value when the edit ends, unless the
// column refuses it (then the value stays and the text comes back).
class TWPSTreeEditor : public QObject, public IVTEditLink {
  Q_OBJECT
 public:
  TWPSTreeEditor(TffPluginTreeBase* AForm, TTreeParam* AParam, int AColumn);
  ~TWPSTreeEditor() override;
  bool PrepareEdit(TmyVTree* Tree, PVirtualNode Node, int Column) override;
  bool BeginEdit() override;
  bool EndEdit() override;
  bool CancelEdit() override;
  QRect GetBounds() const override;
  void SetBounds(QRect R) override;
  QWidget* EditControl() const override;

 private:
  QPointer<TffPluginTreeBase> FForm;
  TTreeParam* FParam;
  int FColumn = -1;
  QPointer<QLineEdit> FEdit;
  QPointer<TmyVTree> FTree;
  PVirtualNode FNode = nullptr;
};

}  // namespace morv
