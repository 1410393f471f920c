#pragma once
// TDlgNewLage: asks where a new or copied pass goes. The list holds the
// passes of the WPS by name, in their order, and a last entry "at the end",
// which is selected when the dialog opens. OK gives the pass the new one is
// inserted before (none for the end); Cancel gives nothing.

#include "views/BaseDlg.h"

class QLabel;
class QListWidget;

namespace morv {

class TBaseData;
class TLageList;

class TDlgNewLage : public TffBaseDlg {
  Q_OBJECT
 public:
  explicit TDlgNewLage(QWidget* AParent = nullptr);
  void InitLang() override;

  // Fills the list with the passes of APasses and the entry for the end.
  void LoadPasses(TLageList* APasses);
  // The pass of the selected entry; none for the end.
  TBaseData* SelectedPass() const;

  // Shows the dialog for APasses; false on Cancel. On OK ADest is the pass
  // to insert before, none to append.
  static bool GetDestLage(TLageList* APasses, TBaseData*& ADest);

  QLabel* Label1 = nullptr;
  QListWidget* LB = nullptr;

 private:
  std::vector<TBaseData*> FPasses;
};

}  // namespace morv
