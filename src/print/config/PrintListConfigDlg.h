#pragma once
// TffPrintListConfigBase: the list configuration dialog. Before a WPS,
// WPQR, welder or operator list is printed, the user chooses here which
// columns it prints, in which order, how wide (mm) and under which caption,
// and keeps several named choices per list, one of them active.
//
// The table is the editing buffer of the active configuration: it always
// shows every field the list offers (TreeConfig); switching, adding and OK
// first move the table into the configuration being left. Nothing reaches
// the file before OK; Cancel discards everything, also added and deleted
// configurations. A name that another configuration already has is refused
// at the name edit, which then shows why and keeps the old name.

#include <QStringList>
#include <memory>
#include <vector>

#include "print/PrintDest.h"
#include "views/BaseDlg.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

namespace morv {

class TMatrixItem;
struct TVirtualNode;
class TmyVTree;
class TMorvPrintConfig;
class TMorvPrintConfigs;
class TMorvPrintField;
template <class T>
class TMyVTreeHelper;

class TffPrintListConfigBase : public TffBaseDlg {
  Q_OBJECT
 public:
  explicit TffPrintListConfigBase(QWidget* AParent = nullptr);
  ~TffPrintListConfigBase() override;

  // The dialog for the list ADest with the fields of the root entries of the
  // named catalogues (a catalogue not loaded offers nothing); true when it
  // was closed with OK and the configurations were stored.
  static bool Execute(TMorvPrintDest ADest, const QStringList& AMatrixNames);
  static bool Execute(TMorvPrintDest ADest, const std::vector<const TMatrixItem*>& AMatrixItems);
  // The dialog for a welder list printout: the fields and configurations of
  // the field list id APath (empty: none; "Standard" is then offered
  // without fields).
  static bool ExecuteWelderList(const QString& APath);
  // The same for the welder view and destination of AEnvironment.
  static bool ExecuteWelderList(TqorEnvironment* AEnvironment);

  // Loads the offered fields of the matrix roots, the configurations and
  // the table (what Execute does before showing the dialog).
  void Load(TMorvPrintDest ADest, const std::vector<const TMatrixItem*>& AMatrixItems);
  void LoadWelderList(const QString& APath);
  // Shows the dialog modally; true when OK stored the configurations.
  bool Run();

  void InitLang() override;

  // Appends the offered fields below AItem (virtual for lists that offer
  // more); ARunningIndex numbers them.
  virtual void LoadPrintFieldsFromMatrix(const TMatrixItem* AItem, int& ARunningIndex);
  // The stored configurations of the list; "Standard" without fields when
  // none were stored.
  void LoadPrintFieldsConfig();
  // Active configuration to table (by name, without re-creating); fields
  // the configuration doesn't hold show as offered (10 mm, off, their place
  // among the offered fields), not with the values of the one shown before.
  void UpdateTreeConfig();
  // Table to active configuration (re-creating its fields).
  void UpdateActConfig();
  void UpdateConfigBox();

  // The working copy shown in the table, and the configurations.
  TMorvPrintConfig& TreeConfig() const { return *FTreeConfig; }
  TMorvPrintConfigs& Configs() const { return *FConfigs; }
  // The field of a row, and the row of a field.
  TMorvPrintField* FieldOf(TVirtualNode* ANode) const;
  TVirtualNode* NodeOf(const TMorvPrintField* AField) const;
  // Focuses the row ARow (0 = the first) and selects it.
  void FocusRow(int ARow);
  // The fields in the order of the table's rows.
  std::vector<TMorvPrintField*> RowFields() const;

  // Enabled states of the four actions (the action list's update).
  void ActionList1Update();
  // The handlers, callable from tests as a click would call them.
  void acConfigAddExecute();
  void acConfigDeleteExecute();
  void acUpDown(bool AUp);
  void eConfigNameExit();
  void cbConfigsChange(int AIndex);
  // OK: the table into the active configuration, then every configuration
  // stored; an error leaves the dialog open and says why.
  bool btnOKClick();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QComboBox* cbConfigs;
  QLineEdit* eConfigName;
  QLineEdit* eConfigTitle;
  QLabel* lNameRefused;  // why a name was refused; hidden otherwise
  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  TmyVTree* Tree;
  QAction* acConfigAdd;
  QAction* acConfigDelete;
  QAction* acConfigUp;
  QAction* acConfigDown;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void FormCreate();
  void InitTree();
  void RememberOffered();
  void FinishLoad();
  void LoadTree();
  void SortRows();
  void SyncChecks();
  void DoActConfigChanging();
  void DoActConfigChanged();
  void DoConfigsNotify();
  bool StoreConfigs(QString& AErrorText) const;

  TMorvPrintDest FPrintDest;
  bool FWelderList = false;
  QString FWelderPath;
  bool FLoaded = false;
  bool FUpdatingBox = false;
  bool FStored = false;
  std::unique_ptr<TMorvPrintConfig> FTreeConfig;
  std::vector<std::pair<TMorvPrintField*, int>> FOffered;  // the offered fields and their places
  std::unique_ptr<TMorvPrintConfigs> FConfigs;
  std::unique_ptr<TMyVTreeHelper<TMorvPrintField>> FRowMap;
};

}  // namespace morv
