#pragma once
// TffPQRPrintDlg: which columns the PQR list printout prints. One row per
// field of the catalogue with its print check, width in millimetres and
// column caption in the chosen configuration (1 to 10); the width and the
// caption are edited in place. OK stores the choices (field settings file,
// the active configuration with them); Cancel stores nothing and puts the
// catalogue back as it was when the dialog opened.

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "views/BaseDlg.h"
#include "views/fields/FieldDescriber.h"

class QComboBox;
class QLabel;

namespace morv {

class TmyVTree;
class TMorvFieldDescriber;

class TffPQRPrintDlg : public TffBaseDlg {
  Q_OBJECT
 public:
  enum { colField = 0, colWidth = 1, colCaption = 2 };

  explicit TffPQRPrintDlg(QWidget* AParent = nullptr);
  ~TffPQRPrintDlg() override;

  void InitLang() override;
  // Loads the saved settings into ADescriber and shows its fields.
  void SetFieldDescriber(TMorvFieldDescriber* ADescriber);
  // Another configuration becomes the active one.
  void cbPrintConfigChange(int AIndex);
  // OK: ends an edit, stores; true when stored (the dialog then closes).
  bool btnOKClick();
  // Cancel: the catalogue as it was.
  void btnCancelClick();
  // A typed width: a whole number, 0 for anything else.
  static int WidthOfText(const QString& AText);

  TmyVTree* Tree = nullptr;
  QLabel* lblConfig = nullptr;
  QComboBox* cbPrintConfig = nullptr;

 private:
  struct TSavedField {
    std::array<TMorvFieldPrintConfig, kFieldPrintConfigCount> Print;
  };
  TMorvField* FieldOf(const void* ANode) const;
  void LoadChecks();

  TMorvFieldDescriber* FFieldDescriber = nullptr;
  std::vector<TSavedField> FSaved;
  int FSavedActive = 0;
};

}  // namespace morv
