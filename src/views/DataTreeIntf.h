#pragma once
// A form that builds its rows or fields from a field catalogue entry: the
// environment hands it the entry (and the norm world) when it creates the
// form for a document (TMorvEnvironment::CreateObj). The windows that host
// such trees also hand them their look-up side panel, clear it, change the
// norm letters the captions are made for, and decide whether a tree drops
// its focused row when another tree of the page takes the focus.

#include <QString>

class QWidget;

namespace morv {

class TMatrixItem;

class IDataTree {
 public:
  virtual ~IDataTree() = default;
  // Builds the form from AItem for the norm world AWorldNorm ("E", "A", ...).
  virtual void LoadMatrix(TMatrixItem* AItem, const QString& AWorldNorm) = 0;
  // Takes AForm as the tree's own look-up panel when it is one.
  // (The further operations do nothing by default: a form that only builds
  // itself from an entry needs none of them.)
  virtual void SetLookupForm(QWidget* AForm) { (void)AForm; }
  // Unbinds the panels and clears the window's panel.
  virtual void LookUpClear() {}
  // Unbinds the panels.
  virtual void LookupInit() {}
  // New norm letters for captions and the panel; recalculates when they differ.
  virtual void ChangeEA(const QString& AEA) { (void)AEA; }
  // No focused row.
  virtual void ClearFocusedNode() {}
  virtual bool GetClearFocusedNodeOnOtherGotFocus() const { return false; }
  virtual void SetClearFocusedNodeOnOtherGotFocus(bool AValue) { (void)AValue; }
  virtual bool GetAutoTreeHeight() const { return false; }
  virtual void SetAutoTreeHeight(bool AValue) { (void)AValue; }
};

}  // namespace morv
