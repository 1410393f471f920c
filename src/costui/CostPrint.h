#pragma once
// TffCostPrint: the paper printout of a cost document, for the welding
// engineer who hands a calculation to purchasing or files it with an offer.
// It prints what the cost window shows, as the window shows it: the inputs
// of every calculation (the editing tree's rows, calculated rows among
// them), then the results per metre (per foot under the US unit system),
// per hour and per seam, one column per calculation (at most four
// calculations side by side, further ones in further tables), below a
// running header (logo or company text, title and file, print date, page X
// of Y) on an A4 page. The preview offers print, page setup and PDF.
//
// The texts are taken from the window's trees when the printout is made
// (CostPrintContent), so the printout shows the same figures, units and
// language as the screen, and it holds no pointer into the document.
//
// Template "COSTPRINT" (XHTML; a file "CostPrint.html" in the program folder
// replaces it). Window settings "PrtCostCalc", page settings "PrintCostCalc".

#include <QString>
#include <QStringList>
#include <vector>

#include "print/preview/PrintBase.h"

namespace morv {

class TffCostCalcMain;
struct TMergeInsertContents;

// One table of the printout: its heading, its column heads (the first over
// the captions), its rows (caption first), and which rows are headings of
// a group.
struct TCostPrintTable {
  QString Title;
  QStringList Head;
  std::vector<QStringList> Rows;
  std::vector<bool> Heading;
};

// What the printout prints.
struct TCostPrintContent {
  QString Title;
  QString FileName;
  std::vector<TCostPrintTable> Tables;
};

// The texts of the cost window's trees as a printout prints them: the
// inputs, then the three views of the results (the view shown stays).
TCostPrintContent CostPrintContent(TffCostCalcMain& AWindow);

class TffCostPrint : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffCostPrint(QWidget* AParent = nullptr);
  ~TffCostPrint() override;

  void SetContent(TCostPrintContent AContent);
  const TCostPrintContent& Content() const { return FContent; }

  void InitLang() override;
  void SettingsLoadPageDefaults() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void LoadFooter() override;
  void PrepareHeader() override;
  void PrepareBody() override;

  // The header fields (names without regard to case).
  void MergeHeaderField(const QString& AFieldName, TMergeInsertContents& AContents);

 private:
  TCostPrintContent FContent;
};

}  // namespace morv
