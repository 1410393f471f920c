#pragma once
// TffPQRPrintList: the preview of the PQR list printout. It prints the rows
// the list shows (one per visible scope, in the list's order) as a table of
// the columns the active print configuration of PQRCaptions() prints, with
// the validity light before each range row, below a running header (logo
// or company text, title, print date, page X of Y) on an A4 landscape page.
//
// Template "PQRLIST" (XHTML; a file "PQRList.html" in the program folder
// replaces it). Page settings in "PrintWPQRList" > "Page", which the WPQR
// list printout shares; a page setup stores them and rebuilds the preview.

#include <QString>
#include <vector>

#include "framework/Object.h"
#include "print/preview/PrintBase.h"

namespace morv {

class TPQRScope;
struct TMergeInsertContents;

class TffPQRPrintList : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPQRPrintList(QWidget* AParent = nullptr);
  ~TffPQRPrintList() override;

  // The rows to print, in order (held weakly).
  void SetRows(const std::vector<TPQRScope*>& ARows);
  // Builds the printout (with ALoadTemplate the template is read anew; the
  // base always reads it).
  void Preview(bool ALoadTemplate);

  void InitLang() override;
  void SettingsLoadPageDefaults() override;
  void LoadCSSStyle() override;
  void LoadBody() override;
  void LoadHeader() override;
  void LoadFooter() override;
  void PrepareHeader() override;
  void PrepareBody() override;

  // The header fields (names without regard to case).
  void MergeHeaderField(const QString& AFieldName, TMergeInsertContents& AContents);
  // The widths in twips of the printed columns, in order (tests).
  const std::vector<int>& ColumnWidthsTw() const { return FColumnWidths; }

 private:
  std::vector<TWeak<TBaseData>> FRows;
  std::vector<int> FColumnWidths;
};

}  // namespace morv
