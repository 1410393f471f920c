#pragma once
// TffPQRList: the overview tab of the PQR page: the command buttons, the
// head of the focused PQR with the list's filter switches, the search strip
// ("ffPropsFilterMulti_PQR") above the rows, and the rows (TffPQRTree). The
// strip's long form moves into a panel at the right of the rows and back;
// the panel is as wide as the strip's longest field name needs.
//
// A register that can't be saved (not read completely, or from a newer
// version) says so in a strip above the rows.

#include <QPointer>

#include "views/FormBase.h"
#include "views/filter/TreeFilter2.h"

class QLabel;
class QSplitter;
class QToolButton;
class QWidget;

namespace morv {

class TffPQRHeader;
class TffPQRTree;

class TffPQRList : public TffBase {
  Q_OBJECT
 public:
  explicit TffPQRList(QWidget* AParent = nullptr);
  ~TffPQRList() override;

  void AfterInitEnvironment() override;
  void InitImages(IImages* AImages) override;
  void InitLang() override;
  // The read-only strip from the register's state.
  void UpdateReadOnlyStrip();
  // The strip's form changed: the long form into the right panel, the
  // short one back above the rows.
  void FilterDlgStateChanged();

  TffPQRHeader* Header() const { return ff_PQRHeader; }
  TffPQRTree* Tree() const { return ffPQRTree; }
  TffTreeFilter2* FilterStrip() const { return FFilterStrip.data(); }

  QToolButton *btnDocNew = nullptr, *btnDocEdit = nullptr, *btnCopy = nullptr, *btnDocDelete = nullptr,
              *btnPrint = nullptr, *btnSave = nullptr, *btnHelp = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* pnlFilterBig = nullptr;
  QSplitter* Splitter = nullptr;
  QLabel* lblReadOnly = nullptr;

 private:
  void BindButtons();
  // Each edit of the strip as wide as the field name it shows when empty,
  // and the right panel wide enough for the widest.
  void FitFilterPanel();

  TffPQRHeader* ff_PQRHeader = nullptr;
  TffPQRTree* ffPQRTree = nullptr;
  QPointer<TffTreeFilter2> FFilterStrip;
};

}  // namespace morv
