#pragma once
// TffWPQRNewWPQRDlg ("ffWPQRNewWPQRDlg"): asks the number and the kind of
// qualification of a new WPQR and, for an ASME or AWS WPQR, offers to take
// over the WPS focused in the WPS list when that WPS is of the ASME/AWS
// family too. The WPQR commands run it as task "Execute" with three texts:
// in, the norm letter; out, on OK, the number, the type code ("vaqWPQR",
// "vaqWPT", "vaqFST", "vaqFAI") and the file name of the WPS to take over
// (empty when none was offered or the box was unticked).
//
// The kinds offered are those of the norm: an ISO record may be a WPQR, a
// pre-production or production weld test or a first article inspection; an
// ASME or AWS record is always a procedure qualification record (PQR).
// The number field has the keyboard focus when the dialog opens, and
// Return in it presses OK.
//
// OK is refused, with the reason in red under the number, for an empty
// number and for every number the new command would refuse
// (TDMActionWPQR::NewNumberError: no plain file name, used by a list entry
// in any case of A-Z, a file of that name in the WPQR folder).

#include "procedures/WPQRIntf.h"
#include "views/BaseDlg.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace morv {

class TffWPQRNewWPQRDlg : public TffBaseDlg, public IMorvWPQR, public ITask2 {
  Q_OBJECT
 public:
  explicit TffWPQRNewWPQRDlg(QWidget* AParent = nullptr);

  // --- IMorvWPQR
  TWPQR* GetWPQR() const override;
  void SetWPQR(TWPQR* AData) override;
  void AfterSetWPQR() override {}
  // --- ITask2 (see the header); false for another task or fewer than three texts.
  bool ExecuteTask2(const QString& ATaskName, QStringList& AParams) override;

  void InitLang() override;
  // 0 fine, 1 number empty, 2 number refused (the reason in ErrorText).
  int CheckNumber();
  QString ErrorText() const { return FErrorText; }
  // The type code of the first checked radio button.
  QString RadioBox2QType() const;
  // The WPS offer for a norm (see the header).
  void InitWPSTakeOver(const QString& ANorm);
  // Shows the kinds of qualification of the norm (see the header).
  void InitKinds(const QString& ANorm);
  QString OfferedWPS() const { return FWPSFileNameOnly; }

  QLineEdit* eWPQRNo = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblError = nullptr;
  QRadioButton* rbWPQR = nullptr;
  QRadioButton* rbWPT = nullptr;
  QRadioButton* rbFST = nullptr;
  QRadioButton* rbFAI = nullptr;
  QWidget* pnlTakeOverWPS = nullptr;
  QLabel* lblFocusedWPS = nullptr;
  QCheckBox* cbTakeOverWPS = nullptr;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;

 private:
  void OkClicked();
  QString FNorm;
  int FCheckResult = 0;
  QString FErrorText;
  QString FWPSFileNameOnly;
  TWeak<TObject> FWPQR;
};

}  // namespace morv
