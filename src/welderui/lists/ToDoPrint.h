#pragma once
// TffToDoPrint: the printout of the to-do dialog's plan, the rows of its
// tree in tree order (month rows, then their events) under a running
// header (logo or company text, "Welders", the plan's title, the print date,
// page X of Y), A4 portrait.
//
// Template "WELDERTODO" (XHTML, built in): its "pagehead" block becomes the
// running header; in the plan table the row holding the bookmark "wstart"
// is the month row, the row after it the event row, the row before it the
// header row, which gets the dialog's column captions. Without the bookmark
// the table stays empty.

#include <QPointer>
#include <QString>

#include "print/preview/PrintBase.h"

namespace morv {

class TDlgToDo;

class TffToDoPrint : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffToDoPrint(QWidget* AParent = nullptr);
  ~TffToDoPrint() override;

  // The dialog whose tree is printed; none keeps the one given before.
  void SetDlg(QWidget* ADlg);
  TDlgToDo* Dlg() const { return FDlg; }

  void InitLang() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadFooter() override;
  void SettingsLoadIndividual() override;
  void PrepareHeader() override;
  void PrepareAfterHeaderFooter() override;
  void PrepareBody() override;
  void PrepareAfterBody() override;
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;

  // The template rows at "wstart" and the header's captions.
  void FillTable();
  // A row per node of the dialog's tree, in tree order.
  void PrintRows();
  void MakeRowMonth(const QString& ADate);
  void MakeRowWelder(const QStringList& ATexts);
  int PrintedRows() const { return FPrintedRows; }

  TParagraph MusterRowMonth;
  TParagraph MusterRowWelder;
  TParagraph CurrentRow;

 private:
  QPointer<TDlgToDo> FDlg;
  int FPrintedRows = 0;
};

// The to-do printout of ADlg: prepared, shown modally, released; a printout
// that could not be made is reported and not shown.
void Print_Welder_TimeTable(TDlgToDo* ADlg);

namespace todoprint {
inline const QString kSettingsSection = QStringLiteral("PrtWelderTimeTabele");
inline const QString kPageSettings = QStringLiteral("PrintWTT");
inline const QString kBody = QStringLiteral("WELDERTODO");
inline const QString kBodyFile = QStringLiteral("weldertodo.rtf");
}  // namespace todoprint

}  // namespace morv
