#pragma once
// A labelled file-or-folder field with a browse button; its text can be kept
// in an ini file.

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace morv {

enum TOpenFileKind { ofFile, ofPath };

class TOpenFile : public QWidget {
  Q_OBJECT
 public:
  explicit TOpenFile(QWidget* Parent = nullptr);
  TOpenFileKind Kind() const { return FKind; }
  void SetKind(TOpenFileKind K) { FKind = K; }
  QString FileName() const { return FEdit->text(); }
  void SetFileName(const QString& S) { FEdit->setText(S); }
  QString Caption() const { return FLabel->text(); }
  void SetCaption(const QString& S);
  void ReadFromIni(const QString& IniFile, const QString& Section, const QString& Ident, const QString& Default);
  void WriteToIni(const QString& IniFile, const QString& Section, const QString& Ident) const;
  QLineEdit* Edit() const { return FEdit; }
  QToolButton* Button() const { return FBtn; }
  // Runs the file or folder dialog from the button.
  void Browse();
 signals:
  void OnChange();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Layout();
  QLabel* FLabel;
  QLineEdit* FEdit;
  QToolButton* FBtn;
  TOpenFileKind FKind = ofFile;
};

}  // namespace morv
