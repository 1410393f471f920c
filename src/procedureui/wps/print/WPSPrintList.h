#pragma once
// TffPrintWPSList ("ffWPSPrintList"): the printout of the WPS list, the rows
// the list shows in the order it shows them, with the columns of the active
// list print configuration of the WPS list (dkWPS): each visible field a
// column of its width in millimetres, under its own caption or the field's
// print caption.
//
// The rows' texts are copied when the rows are handed over (SetRows): the
// folder scan may remove or change rows while the preview is open, and a
// page setup prepares the printout again from the copies, never from a row
// that may have gone.

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "print/preview/PrintBase.h"

namespace morv {

class TBaseData;
class TMorvPrintConfigs;

class TffPrintWPSList : public TffPrintBase {
  Q_OBJECT
 public:
  explicit TffPrintWPSList(QWidget* AParent = nullptr);
  ~TffPrintWPSList() override;

  // The rows to print; the texts of their print fields are copied now.
  void SetRows(const std::vector<TBaseData*>& ARows);
  int RowCount() const { return static_cast<int>(PrintDatas.size()); }
  // The copied text of a print field of a row.
  QString RowText(int ARow, const QString& APrintField) const;

  void LoadConfig() override;
  void LoadCSSStyle() override;
  void LoadHeader() override;
  void SettingsLoadIndividual() override;
  void SettingsLoadPageDefaults() override;
  void PrepareBody() override;
  void WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) override;
  // The caption and muster row at "TableData" with a cell per visible field.
  void PrepareTable();
  // A merged copy of the muster row per row, in order.
  void FillTable();

  TMorvPrintConfigs& PrintConfigs() const { return *FPrintConfigs; }

 private:
  // The texts of one row by print field.
  using TRowTexts = QHash<QString, QString>;
  std::vector<TRowTexts> PrintDatas;
  std::unique_ptr<TMorvPrintConfigs> FPrintConfigs;
  TParagraph MusterRow;
  TParagraph CurrentRow;
  const TRowTexts* CurrentData = nullptr;
};

// Files "ffWPSPrintList" in the environment's registry.
void registerWPSPrintList();

namespace wpsprintlist {
inline const QString kFormName = QStringLiteral("ffWPSPrintList");
inline const QString kSettingsSection = QStringLiteral("PrtWPSList");
inline const QString kPageSettings = QStringLiteral("PrintWPSList");
inline const QString kBody = QStringLiteral("WPSLIST");
inline const QString kBodyFile = QStringLiteral("wpslist.html");
// The catalogue of the list's rows.
inline const QString kRowCatalogue = QStringLiteral("WPSFileData");
}  // namespace wpsprintlist

}  // namespace morv
