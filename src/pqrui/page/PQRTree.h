#pragma once
// TffPQRTree: the rows of the PQR register, one per scope of every PQR, its
// columns the fields of PQRCaptions(). The first column shows the scope's
// kind (test data or range) and, for a range, its validity light (alarm
// pictures of GetWarningImage); a row the list filter marks "Filtered" is
// hidden. Dates and numbers sort by value, texts without regard to case;
// at start the rows sort by ValidUntil.
//
// The tree watches the register: rows come and go with scopes and PQRs
// added or deleted by any command, and follow the filter. The focused row's
// PQR is the register's focused PQR (event 10 tells the page).
//
// The PQR commands of the list live here (new, copy, delete, edit, print);
// DMPQR runs them.

#include <QString>
#include <memory>
#include <vector>

#include "controls/tree/VTreeTypes.h"
#include "framework/Object.h"
#include "framework/Observer.h"
#include "views/FormBase.h"

namespace morv {

class TAllPQRData;
class TmyVTree;
class TPQRData;
class TPQRScope;

class TffPQRTree : public TffBase {
  Q_OBJECT
 public:
  explicit TffPQRTree(QWidget* AParent = nullptr);
  ~TffPQRTree() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;

  // The register the rows show and the tree watches (the page sets it when
  // the document service has read it, none when it goes); not owned.
  void SetRegister(TAllPQRData* ARegister);
  TAllPQRData* Register() const;

  // One column per field of the catalogue; ValidUntil is the sort column.
  void TreeInitHeader();
  // Every scope of the register as a row, sorted and filtered.
  void TreeLoadData();
  // A row for AScope (when its PQR is in the register and it has none yet);
  // focused with ASelect.
  void TreeAddData(TPQRScope* AScope, bool ASelect);
  // The row of AScope goes (a focus on it moves to the nearest visible row).
  void DeleteScope(TPQRScope* AScope);
  // Rows shown or hidden by "Filtered"; a hidden focus moves on.
  void ApplyFilter();
  void SortNow();

  // The commands of the list (see the header).
  void NewPQR();
  void CopyPQR();
  void DeletePQR();
  void EditPQR();
  void PrintPQRList();

  // The scope of a row; none.
  TPQRScope* ScopeOf(PVirtualNode ANode) const;
  PVirtualNode NodeOf(const TPQRScope* AScope) const;
  TPQRScope* FocusedScope() const;
  // The scopes of the visible rows in display order.
  std::vector<TPQRScope*> ListData() const;
  // The text of a row's cell.
  QString CellText(PVirtualNode ANode, int AColumn) const;
  // The kind image of a row (test data or range), and its light (image
  // index 0-3 of the alarm pictures, 4 for none).
  int NormalImageIndex(PVirtualNode ANode) const;
  int StateImageIndex(PVirtualNode ANode) const;
  // The row a focus moves to when ANode hides: itself when shown, else the
  // row that now stands in its place on the screen, else the one above it.
  PVirtualNode NearestVisible(PVirtualNode ANode) const;

  TmyVTree* Tree = nullptr;

 private:
  void RegisterChanged(const QString& ANotice, TObject* AObj);
  void ValueChanged(const QString& ANotice, TObject* AObj);
  void TreeFocusChanged(PVirtualNode ANode);
  void TreeColumnResize(int AColumn, int AWidth);
  // The new PQR (already in the register) shown and opened.
  void ShowNewPQR(TPQRData* APQR);
  void RemoveRowsOf(const TPQRData* APQR);
  void QueueRepaint();
  // The number column shows every PQR number of the register whole.
  void NameWholeNumbers();
  bool InRegister(const TPQRData* APQR) const;

  std::shared_ptr<TObserver> FScopesObserver;
  TWeak<TBaseData> FRegister;
  IImages* FImages = nullptr;
  int FIdxTest = -1;
  int FIdxScope = -1;
  bool FBuildingColumns = false;
  bool FRepaintQueued = false;
};

}  // namespace morv
