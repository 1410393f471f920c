#pragma once
// The interfaces by which windows, the environment and the data hand things
// to a form: the focus, the look-up side panel, the language and, for the
// pages of the main window, the navigation item. The data object comes
// through IMorvData, which forms share with the data modules (data/DMBase.h).
// Find them with dynamic_cast; a reference to a form never owns it.

#include <QString>

#include "data/DMBase.h"  // IMorvData

namespace morv {

class ILookupDlg;

class IMorvCommonForm {
 public:
  virtual ~IMorvCommonForm() = default;
  // Gives the form's main control the focus.
  virtual void MakeFocus() = 0;
};

// An owner that carries the look-up side panel of its window.
class ILookupSupport {
 public:
  virtual ~ILookupSupport() = default;
  virtual ILookupDlg* GetLookupDlg() const = 0;
  virtual void SetLookupDlg(ILookupDlg* APanel) = 0;
  virtual void ClearLookup() = 0;
  virtual void InitLookup() = 0;
};

class IInitLang {
 public:
  virtual ~IInitLang() = default;
  // (Re)loads every caption in the current language.
  virtual void InitLang() = 0;
};

// The navigation items of the main window.
enum TMorvOutLookItem { olHome, olWPS, olWelder, olWPQ, olWPQR, olCostCalc, olSettings, olExit };

// A page of the main window.
class IMorvMainForm {
 public:
  virtual ~IMorvMainForm() = default;
  virtual TMorvOutLookItem GetOutlookItem() const = 0;
  virtual void SetOutlookItem(TMorvOutLookItem AItem) = 0;
  // Asked before the main window closes; false stops the closing.
  virtual bool CanCloseForm() = 0;
};

}  // namespace morv
