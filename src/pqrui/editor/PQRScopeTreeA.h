#pragma once
// TffPQRScopeTreeA: the scopes of one PQR side by side for editing: a
// column per scope (the test data first, then the ranges of approval), a
// row per value, the rows in groups (validity, base materials, process and
// joint, dimensions, fillers and gases, heat treatment, test values, user
// fields) with the catalogue's look-up lists. The groups are the tree's own
// arrangement of the catalogue "PQRScope" (PQRScopeViewMatrix); a scope
// keeps its values flat, as its file has them.
//
// Column titles: the test data "wTestData" with the tools icon, a range
// "wScope" and its number with the clock icon. The caption column can't
// take the focus.

#include "views/matrix/MatrixTreeColData.h"

namespace morv {

class TMatrix;

// The grouped arrangement of the catalogue "PQRScope" (rebuilt when the
// catalogue was loaded anew); none without the catalogue.
TMatrix* PQRScopeViewMatrix();

class TffPQRScopeTreeA : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffPQRScopeTreeA(QWidget* AParent = nullptr);
  ~TffPQRScopeTreeA() override;

  void SettingData(TBaseData* AData) override;
  QString GetMatrixCaption(PVirtualNode ANode, bool AHint) const override;
  // An active range whose date has passed reads "Expired", as the list and
  // its printout read it; every other cell as the catalogue gives it.
  QString GetCellText(PVirtualNode ANode, int AColumn, bool AValueOnly, bool AHint) const override;
  using TffMatrixTreeColData::GetCellText;
  void UpdateColumnText(TBaseData* AData) override;
  // A value row names its value; a group row names none.
  QString GetDataName(PVirtualNode ANode) const override;
  // The inherited filter, then a group shows while one of its rows does.
  void UpdateMatrixFilter() override;
  void InitLang() override;
  void InitImages(IImages* AImages) override;
  // Every scope's title anew (positions change when a scope goes).
  void UpdateAllColumnTexts();
  // The title of a scope column (tests).
  QString ColumnTitle(const TBaseData* AScope) const;
  // Whether a row is a group row.
  bool IsGroupRow(PVirtualNode ANode) const;

 protected:
  void DoObserverUpdateObj(const QString& ANotice, TObject* AObj) override;

 private:
  QPixmap FIconTest;
  QPixmap FIconScope;
  int FLastScopeColumn = 1;
};

}  // namespace morv
