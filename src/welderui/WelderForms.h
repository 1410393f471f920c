#pragma once
// The windows the welder commands open, reached only by their environment
// names, and what the commands expect of them. The welder screens register
// the real windows under these names; a name nobody registered makes the
// command that needs it do nothing, as everywhere in the program.
//
// - "ffQualiNewDlg": the new-qualification dialog, task 2 (any task name)
//   answering the welder type ("W", "O") and the unit system ("SI", "US");
//   false or no texts: cancelled.
// - "ffWelderQualiMainMain": the qualification editor (IffQualiMain), shown
//   modally; OK is the modal result 1.
// - "ffWeldersPrintListConfig": the column dialog of the list printout,
//   task "Bool" answering whether to print.
// - "ffWelderTree": the welder tree, task 2 "SortData" (its sort value and
//   direction), asked by the welder list of a printout.
// - "ffWelderPrint": the welder, operator and other-certificate list
//   printout (IWelderListPrint).
// - "ffPrintWelderDlg": the print choice dialog (IPrintWelderDlg).
// - "ffWelderZeugnis" (ISO) and "ffPrintWelderCertificateAll" (ASME, AWS):
//   the certificate printouts (IWelderCertificatePrint).

#include <QString>

#include "print/PrintDest.h"

class QAction;

namespace morv {

class TmyImageList;
class TSelWelderList;
class TWelder;
class TWeldQuali;

namespace welderforms {
inline const QString kQualiNewDlg = QStringLiteral("ffQualiNewDlg");
inline const QString kQualiMain = QStringLiteral("ffWelderQualiMainMain");
inline const QString kPrintListConfig = QStringLiteral("ffWeldersPrintListConfig");
inline const QString kPrintListConfigTask = QStringLiteral("Bool");
inline const QString kWelderTree = QStringLiteral("ffWelderTree");
inline const QString kWelderPrint = QStringLiteral("ffWelderPrint");
inline const QString kPrintWelderDlg = QStringLiteral("ffPrintWelderDlg");
inline const QString kCertificateISO = QStringLiteral("ffWelderZeugnis");
inline const QString kCertificateAll = QStringLiteral("ffPrintWelderCertificateAll");
}  // namespace welderforms

// The modal result of an accepted window.
inline constexpr int kModalOK = 1;

// The qualification editor.
class IffQualiMain {
 public:
  virtual ~IffQualiMain() = default;
  virtual TWelder* GetWelder() const = 0;
  virtual void SetWelder(TWelder* AWelder) = 0;
  // The edited qualification (a working copy the editor owns, or the one
  // it was given).
  virtual TWeldQuali* GetQuali() const = 0;
  virtual void SetQuali(TWeldQuali* AQuali) = 0;
  // Shows the editor modally; kModalOK when the user accepted.
  virtual int ShowModal() = 0;
};

// The names of a printout's settings sections and template.
struct TXSNames {
  QString XS_WIN;     // window placement
  QString XS_PAGE;    // page settings
  QString BODY_RES;   // template resource
  QString BODY_FILE;  // template file in the program folder
};

// The welder list printout.
class IWelderListPrint {
 public:
  virtual ~IWelderListPrint() = default;
  virtual void SetXSNames(const TXSNames& ANames) = 0;
  virtual void SetPrintDest(TMorvPrintDest ADest) = 0;
  // The welders to print (not owned; lives until the printout closed).
  virtual void SetWelderList(TSelWelderList* AList) = 0;
  virtual void SetOneWelderOnly(bool AValue) = 0;
  // The alarm icons of the list (not owned).
  virtual void SetILAlarm(const TmyImageList* AImages) = 0;
  virtual void Prepare() = 0;
  virtual int ShowModal() = 0;
};

// The certificate printout of one qualification.
class IWelderCertificatePrint {
 public:
  virtual ~IWelderCertificatePrint() = default;
  virtual void SetWelder(TWelder* AWelder) = 0;
  virtual void SetQuali(TWeldQuali* AQuali) = 0;
  virtual void Prepare() = 0;
  virtual int ShowModal() = 0;
};

// The print choice dialog: three buttons bound to commands.
class IPrintWelderDlg {
 public:
  virtual ~IPrintWelderDlg() = default;
  virtual void SetButtonActions(QAction* AButton1, QAction* AButton2, QAction* AButton3) = 0;
  virtual int ShowModal() = 0;
};

}  // namespace morv
