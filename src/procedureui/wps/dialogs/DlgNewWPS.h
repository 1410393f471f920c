#pragma once
// TffDlgNewWPS: the dialog of a new, copied or renamed WPS: norm, number and
// revision. Its check refuses an empty number, a number or revision with a
// character that would make a folder of the file name (the message names
// it), one that gives no usable file name (only characters a file name
// can't hold), and a file that exists already in the plans folder, whatever
// its letter case; it keeps the file name it computed. It opens with the
// keyboard in the number; Tab goes on to the revision, and Return in the
// number or revision presses OK.

#include "views/BaseDlg.h"

class QLineEdit;
class QRadioButton;

namespace morv {

class TffDlgNewWPS : public TffBaseDlg {
  Q_OBJECT
 public:
  explicit TffDlgNewWPS(QWidget* AParent = nullptr);
  void InitLang() override;

  // "A" for ASME, "W" for AWS, else "E".
  QString GetWorldNorm() const;
  // The edits without trailing blanks.
  QString GetWPS() const;
  QString GetRev() const;
  // False, after a message, when the number is refused.
  bool Check();
  // Offers a norm, number and revision (the copy of a WPS: its number and
  // the next revision).
  void Propose(const QString& ANorm, const QString& ANumber, const QString& ARevision);
  // The revision after ARevision: the last number counted up ("1" to "2",
  // "R09" to "R10"), else the last letter ("B" to "C"); "1" after none.
  static QString NextRevision(const QString& ARevision);
  QString FileNameOnly() const { return FFileNameOnly; }

  // The file name of a number and revision; empty when they give none.
  static QString FileNameOf(const QString& ANumber, const QString& ARevision);

  QLineEdit* E_WPS = nullptr;
  QLineEdit* E_REV = nullptr;
  QRadioButton* rbEN = nullptr;
  QRadioButton* rbASME = nullptr;
  QRadioButton* rbAWS = nullptr;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  QString FFileNameOnly;
};

}  // namespace morv
