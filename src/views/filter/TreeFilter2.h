#pragma once
// TffTreeFilter2: the filter strip above the WPS list and the PQR register.
//
// In its short form one search text is looked for in every filterable field
// (any field may match); in its long form every filterable field has an edit
// of its own and every filled edit must match. The strip knows its fields
// from a catalogue entry (children with "TreeVisible" 1 and "T" in
// "Filter") or from a field describer (its user-filter list), and writes its
// criteria into the list "Fields" of the list's data filter, which then marks
// the rows shown. Every keystroke filters at once.
//
// The environment makes it on first request under "ffPropsFilterMulti_WPS"
// (the WPS file filter) or "ffPropsFilterMulti_PQR" (the PQR filter); the
// page parents it, loads its fields once and installs its mode handler.

#include <QLineEdit>
#include <QList>
#include <QPointer>

#include "data/catalogue/Matrix.h"
#include "views/FormBase.h"
#include "views/filter/FilterTree.h"

class QAction;
class QScrollArea;
class QToolButton;

namespace morv {

class TMorvDataFilter;

// An edit of the strip: a line edit with a button at its right end that
// empties it, and the data name of the field it filters.
class TFilterEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TFilterEdit(QWidget* AParent = nullptr);
  QString MorvDataName;
  QAction* RightButton() const { return FRightButton; }
  void SetRightButtonIcon(const QIcon& AIcon);

 signals:
  void RightButtonClick(TFilterEdit* ASender);

 private:
  QAction* FRightButton = nullptr;
};

class TffTreeFilter2 : public TffBase, public IFilterTree {
  Q_OBJECT
 public:
  explicit TffTreeFilter2(QWidget* AParent = nullptr);
  ~TffTreeFilter2() override;

  // --- IFilterTree
  void LoadMatrix(TMatrixItem* AMatrixItem) override;
  void LoadFieldDescriber(TMorvFieldDescriber* obj) override;
  TFilterDlgState GetFilterDlgState() const override { return FFilterDlgState; }
  TNotifyEvent GetOnFilterDlgStateChanged() const override { return FOnFilterDlgStateChanged; }
  void SetOnFilterDlgStateChanged(TNotifyEvent AEvent) override {
    FOnFilterDlgStateChanged = std::move(AEvent);
  }

  // Switches the form: short shows its panel before the handler runs, long
  // runs the handler before it shows its panel; both filter again.
  void SetFilterDlgState(TFilterDlgState AState);
  // The criteria of the current form into the list "Fields" of the data
  // filter, which filters at once. Nothing without a data filter.
  void UpdateFilter();
  // The search hint and the field captions.
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  // As high as the edits of the current form (the host's panel follows it).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The data filter the strip fills (set by the registration).
  void SetDataFilter(TMorvDataFilter* AFilter) { FDataFilter = AFilter; }
  TMorvDataFilter* DataFilter() const { return FDataFilter; }
  TMatrixItem* RootMatrixItem() const { return FRootMatrixItem.get(); }
  TMorvFieldDescriber* FieldDescriber() const { return FFieldDescriber; }
  // The field edits in creation order (the strip owns them as widgets).
  const QList<TFilterEdit*>& EditList() const { return FEditList; }

  // --- handlers, named as the form names them
  void FilterEditChange();
  void eFilterRightButtonClick(TFilterEdit* ASender);
  void acFilterShortLongExecute(QObject* ASender);

  // --- controls
  QToolButton* btnFilterKind = nullptr;
  QWidget* pnlFilterShort = nullptr;
  TFilterEdit* eFilter = nullptr;
  QWidget* pnlFilterLong = nullptr;
  QAction* acFilterLong = nullptr;
  QAction* acFilterShort = nullptr;

 private:
  void FormCreate();
  TFilterEdit* AddFieldEdit(const QString& ADataName);
  void SizeLongPanel();
  void ApplyIcons(IImages* AImages);

  TWeak<TMatrixItem> FRootMatrixItem;
  TFilterDlgState FFilterDlgState = fsSingle;
  TNotifyEvent FOnFilterDlgStateChanged;
  TMorvFieldDescriber* FFieldDescriber = nullptr;
  QList<TFilterEdit*> FEditList;
  bool FEditListMade = false;
  TMorvDataFilter* FDataFilter = nullptr;
  QScrollArea* FScroll = nullptr;
};

// Files the strip twice in the environment's registry: "ffPropsFilterMulti_WPS"
// with the WPS file filter, "ffPropsFilterMulti_PQR" with the PQR filter
// (both made on first request only).
void registerTreeFilter();

}  // namespace morv
