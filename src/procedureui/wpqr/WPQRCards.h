#pragma once
// The head, WPS and range-of-approval cards of the WPQR window.
//
// TffWPQRHead ("ffWPQRHead"): the head of the record ("DataA", catalogue
// "WPQR2Head") as a column-data tree; it adds nothing to its base.
//
// TffWPQR_WPS ("ffWPQR_WPSMain"): the WPS part of an ISO record in the WPS
// module's page host ("ffWPQR_WPS"), whose look-up lists show in the
// window's side panel. Below it, the pass commands of the WPS window (new,
// copy, delete: the new pass goes where the user chooses, the only pass
// stays, a deletion asks first) work on the record's part, so passes can be
// written in the record itself. It shares one command, acWPQRTakeWPS: the WPS focused in
// the WPS list replaces the record's WPS part. The file is read into a new
// WPS part first; a file that can't be read completely, or comes from a
// newer program, is reported and the record keeps its part. A part that
// already names a WPS is replaced only after a question naming both (and
// both norms when they differ). The take-over writes "DataA/WPSNoRev" and
// marks the record modified. Without a focused WPS row, or for a read-only
// record, the command is disabled.
//
// TffWPQROneScope ("ffWPQROneScope"): the first item of the range of
// approval on four tabs: overview ("ffWPQRScopeDataA"), processes
// ("ffWPQRScopeProcesses", one column per process headed "A) 141", add and
// delete), soaking
// ("ffWPQRScopeSoaking") and post-weld heat treatment ("ffWPQRScopePWHT").
// The soaking and heat-treatment tabs are shown while their "YN" is on;
// switching one on brings its tab to the front.

#include <QList>
#include <QPointer>
#include <map>

#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/props/PropsBase.h"

class QAction;
class QTabWidget;
class QToolBar;

namespace morv {

class TffWPSOneOnly;
class TLageList;
class TWPQRData;
class TWPSData;

class TffWPQRHead : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRHead(QWidget* AParent = nullptr);
};

class TffWPQRScopeDataA : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRScopeDataA(QWidget* AParent = nullptr);
};

class TffWPQRScopeSoaking : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRScopeSoaking(QWidget* AParent = nullptr);
};

class TffWPQRScopePWHT : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRScopePWHT(QWidget* AParent = nullptr);
};

// The process list of the range of approval, one column per process.
class TffWPQRScopeProcesses : public TffColDataTree {
  Q_OBJECT
 public:
  explicit TffWPQRScopeProcesses(QWidget* AParent = nullptr);
  void InitLang() override;
  // A process's column is headed by its letter and process ("A) 141"), as
  // the weld data record heads its processes; the letters follow the order.
  void UpdateColumnText(TBaseData* AData) override;
  void ValueChanged(TValueData* AValue) override;
  // A new "ProcessData" after the focused process (appended when none is).
  void acWPQRScopeProcessAddExecute();
  // The focused process goes; nothing when none is focused.
  void acWPQRScopeProcessDeleteExecute();

  QToolBar* ToolBar = nullptr;
  QAction* acWPQRScopeProcessAdd = nullptr;
  QAction* acWPQRScopeProcessDelete = nullptr;
};

class TffWPQR_WPS : public TffBase, public IActionSharer {
  Q_OBJECT
 public:
  explicit TffWPQR_WPS(QWidget* AParent = nullptr);

  QList<QAction*> ShareActions() override { return {acWPQRTakeWPS}; }
  void AfterInitEnvironment() override;
  void SettingData(TBaseData* AData) override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  void MakeFocus() override;
  // The window's look-up panel serves the embedded WPS page too.
  void SetLookupDlg(ILookupDlg* APanel) override;

  // The take-over (see the header); false when the part was kept.
  bool acWPQRTakeWPSExecute();
  // Enabled with a focused WPS row and a writable record.
  void UpdateAction();
  TffWPSOneOnly* WPSPage() const { return FWPSPage.data(); }

  // The pass commands; each returns what it did (the new pass; false when nothing went).
  TBaseData* PassNew(bool ACopy);
  bool PassDelete();

  QAction* acWPQRTakeWPS = nullptr;
  QToolBar* PassBar = nullptr;
  QAction* acWPQRPassNew = nullptr;
  QAction* acWPQRPassCopy = nullptr;
  QAction* acWPQRPassDelete = nullptr;

 private:
  TWPQRData* Record() const;
  TLageList* Passes() const;
  bool PassesWritable() const;
  QString FNewPassName;
  QPointer<TffWPSOneOnly> FWPSPage;
};

class TffWPQROneScope : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPQROneScope(QWidget* AParent = nullptr);

  void SettingData(TBaseData* AData) override;
  void UpdateGUIData() override;
  void DoObserverUpdateValue(const QString& ANotice, TObject* AObj) override;
  void InitLang() override;
  void MakeFocus() override;

  bool TabShown(QWidget* ATab) const;
  // The form filed under a tab; none.
  QWidget* TabForm(QWidget* ATab) const;

  QTabWidget* PageControl = nullptr;
  QWidget* tabOverview = nullptr;
  QWidget* tabProcesses = nullptr;
  QWidget* tabSoaking = nullptr;
  QWidget* tabPWHT = nullptr;

 private:
  void MakeTabForm(const char* AName, QWidget* ATab, TBaseData* AData);
  void SetTabShown(QWidget* ATab, bool AShown);
  std::map<QWidget*, QPointer<QWidget>> FTabsFormsList;
};

// Files the WPQR window and its cards ("ffWPQROne", "ffWPQRHead",
// "ffWPQR_WPSMain", "ffWPQROneScope" and the four scope pages), made on demand.
void registerWPQRWindow();

}  // namespace morv
