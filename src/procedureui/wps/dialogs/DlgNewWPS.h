#pragma once
// TffDlgNewWPS: the dialog of a new, copied or renamed WPS: norm, number and
// revision. Its check refuses an empty number, a number and revision that
// give no usable file name ("..", only characters a file name can't hold),
// and a file that exists already in the plans folder, whatever its letter
// case; it keeps the file name it computed.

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
  QString FileNameOnly() const { return FFileNameOnly; }

  // The file name of a number and revision; empty when they give none.
  static QString FileNameOf(const QString& ANumber, const QString& ARevision);

  QLineEdit* E_WPS = nullptr;
  QLineEdit* E_REV = nullptr;
  QRadioButton* rbEN = nullptr;
  QRadioButton* rbASME = nullptr;
  QRadioButton* rbAWS = nullptr;

 private:
  QString FFileNameOnly;
};

}  // namespace morv
