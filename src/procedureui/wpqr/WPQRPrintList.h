#pragma once
// TffPrintWPQRList ("ffPrintWPQRList"): the printout of the WPQR list. It
// prints the rows the list shows, in the order it shows them, as a table
// whose columns are the visible fields of the active list print
// configuration of the WPQR list (dkWPQR): each field a column of its width
// in millimetres, under the caption the user typed for it (printed as
// typed) or the field's print caption. The running header holds the logo or
// company text, the list's name over the configuration's title, the date and
// the page. The page is A4 landscape unless the page setup stored another;
// the printout uses the interface language.
//
// The WPQR list's print command runs it as the task "Print" (ITask1) with
// the shown rows: their texts are copied then, so a page setup that prepares
// again prints the same rows even when the folder scan removed some of them
// meanwhile. The form frees itself once its preview is closed; the next
// print makes a new one.
//
// TMorvWPRPrinterWPQRList builds and fills the column table at the bookmark
// "tabel_WPQRList"; TMorvWPRPrinterWPQRListHeader fills the header's title.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Tasks.h"
#include "print/merge/PrintoutBase.h"
#include "print/preview/PrintBase.h"

namespace morv {

class TMorvPrintConfigs;
class TMatrixItem;

namespace wpqrprintlist {
inline const QString kFormName = QStringLiteral("ffPrintWPQRList");
inline const QString kBody = QStringLiteral("printwpqrWPQRList");
inline const QString kHeader = QStringLiteral("printwpqrListHeader");
inline const QString kBookmark = QStringLiteral("tabel_WPQRList");
// The catalogue of a WPQR list row (TWPQRFile).
inline const QString kRowCatalogue = QStringLiteral("WPQR2File");
// the title the built-in configuration "Standard" came with (a placeholder)
inline const QString kBuiltInTitle = QStringLiteral("Interessanti");
}  // namespace wpqrprintlist

// The texts of one row by the data name of the field.
using TWPQRListRowTexts = QHash<QString, QString>;

class TMorvWPRPrinterWPQRList : public TMorvWPRPrintoutBase {
 public:
  TMorvWPRPrinterWPQRList(const TMorvPrintConfigs& AConfigs, const std::vector<TWPQRListRowTexts>& AListData)
      : FPrintConfigs(AConfigs), ListData(AListData) {}
  void Print() override;
  // The widths in twips of the columns made, in order (tests).
  const std::vector<int>& ColumnWidths() const { return FColumnWidths; }

 private:
  const TMorvPrintConfigs& FPrintConfigs;
  TMatrixItem* FMatrixItem = nullptr;
  TTablePars FTablePars;
  const std::vector<TWPQRListRowTexts>& ListData;
  std::vector<int> FColumnWidths;
};

class TMorvWPRPrinterWPQRListHeader : public TMorvWPRPrintoutBase {
 public:
  explicit TMorvWPRPrinterWPQRListHeader(const TMorvPrintConfigs& AConfigs) : FPrintConfigs(AConfigs) {}
  void Print() override;

 private:
  const TMorvPrintConfigs& FPrintConfigs;
};

class TffPrintWPQRList : public TffPrintBase, public ITask1 {
  Q_OBJECT
 public:
  explicit TffPrintWPQRList(QWidget* AParent = nullptr);
  ~TffPrintWPQRList() override;

  // "Print": the rows of the first object list, Prepare, the preview; then
  // the form frees itself.
  void ExecuteTask1(const QString& TaskName, const QStringList& Params, const TObjectList& Objects) override;
  // The rows to print; their texts are copied now.
  void SetListData(const TObjectList& ARows);
  int RowCount() const { return static_cast<int>(ListData.size()); }
  // The copied text of a field of a row.
  QString RowText(int ARow, const QString& ADataName) const;

  void InitLang() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void SettingsLoadIndividual() override;
  void SettingsLoadPageDefaults() override;
  void PrepareBody() override;

  TMorvPrintConfigs& PrintConfigs() const { return *FPrintConfigs; }
  // The column widths of the last Prepare, in twips (tests).
  const std::vector<int>& ColumnWidths() const { return FColumnWidths; }

 private:
  std::unique_ptr<TMorvPrintConfigs> FPrintConfigs;
  std::vector<TWPQRListRowTexts> ListData;
  std::vector<int> FColumnWidths;
};

// Files "ffPrintWPQRList" in the environment's registry (made on first use).
void registerWPQRPrintList();

}  // namespace morv
