#pragma once
// TffPQRHeader: the head of a PQR: number, WPS, test centre, test number
// and date, the qualification standard, and the document folder. The list
// page shows it read-only for the focused row, with the four filter
// switches of the list (test data, first range, all ranges, active only);
// the PQR window shows it writable with the WPS take-over button and the
// folder switch instead.
//
// Edits write their value when the user leaves them or presses Enter; the
// number is never edited here (it is the register's key).

#include <QList>
#include <QString>
#include <functional>

#include "framework/Object.h"
#include "views/FormBase.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morv {

class TMorvKalenderEdit;
class TMorvLblEdit;
class TPQRData;

class TffPQRHeader : public TffBase {
  Q_OBJECT
 public:
  explicit TffPQRHeader(QWidget* AParent = nullptr);
  ~TffPQRHeader() override;

  // List mode: read-only, filter switches shown, take-over and folder hidden.
  void SetisForList(bool AValue);
  bool isForList() const { return FisForList; }
  // Shows APQR (none empties every edit).
  void SetPQRData(TPQRData* APQR);
  TPQRData* PQRData() const;
  // Shows the PQR's values again.
  void Load();
  void InitLang() override;
  void InitImages(IImages* AImages) override;

  // The four switches into the list filter's lists "Header" and "Active",
  // then the filter runs over the register.
  void ApplyFilter();
  // The folder switch: FolderUse, and the PQRNo as folder name when none.
  void acFolderUseExecute();
  // Run by btnWPS (the owning window's take-over).
  std::function<void()> OnTakeOverWPS;

  QLineEdit* ePQRNr = nullptr;
  TMorvLblEdit* eWPSNo = nullptr;
  TMorvLblEdit* eTestCenter = nullptr;
  TMorvLblEdit* eTestNo = nullptr;
  TMorvKalenderEdit* eDate1 = nullptr;
  TMorvLblEdit* eProofNorm = nullptr;
  QLabel* lblDate = nullptr;
  QPushButton* btnWPS = nullptr;
  QWidget* pnlDocuments = nullptr;
  QCheckBox* cbUseFolder = nullptr;
  QAction* acFolderUse = nullptr;
  TMorvLblEdit* eFolderName = nullptr;
  QLabel* lblFolderName = nullptr;
  QWidget* pnlFilter = nullptr;
  QCheckBox* cbShowProof = nullptr;
  QCheckBox* cbShowFirstScope = nullptr;
  QCheckBox* cbShowAllScope = nullptr;
  QCheckBox* cbShowActive = nullptr;

 private:
  void EditDone(TMorvLblEdit* AEdit);
  void DateDone();
  QLabel* LabelOf(QWidget* AEdit) const;

  TWeak<TBaseData> FPQRData;
  bool FisForList = false;
  bool FAutomatic = false;
  QList<TMorvLblEdit*> MorvControls;
  QList<QPair<QWidget*, QLabel*>> FLabels;
  QList<QLabel*> FFilterIcons;
};

}  // namespace morv
