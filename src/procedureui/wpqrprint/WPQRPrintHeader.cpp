#include "procedureui/wpqrprint/WPQRPrintHeader.h"

#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPQRData.h"
#include "procedureui/wps/print/WPSPrintISO.h"

namespace morv {

namespace {

TBaseListBBase* wpqrHeaderList(const TBaseData* AParent, const char* AName) {
  return AParent ? dynamic_cast<TBaseListBBase*>(AParent->GetData(QString::fromLatin1(AName))) : nullptr;
}

int wpqrHeaderCount(const TBaseListBBase* AList) { return AList ? AList->Count() : 0; }

// The record a node belongs to: the nearest node named "WPQRData" above it.
TWPQRData* wpqrRecordOf(TBaseData* ANode) {
  for (TBaseData* n = ANode; n; n = n->ParentData())
    if (auto* record = dynamic_cast<TWPQRData*>(n)) return record;
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ header

void TMorvWPRPrinterWPQRHeader::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  if (info.Name == QLatin1String("prPage") || info.Name == QLatin1String("prPageOf")) {
    AContents.Clear();
    AContents.Text = PrintFixedText(info.Name);
    AContents.Options |= mmDeleteThisField;
    return;
  }
  TMorvWPRPrinterWPQRBase::WPRMailMergeGetText(AFieldName, AContents);
  // a record without footer data: the texts the footer data would hold
  if (AContents.Options & mmDeleteThisField) return;
  const bool ownFooter = !FPrintData.FData || !FPrintData.FData->ValueD(QStringLiteral("Text1"));
  if (!ownFooter || FPrintData.FMatrixItem) return;
  QString text;
  if (info.Name == QLatin1String("VaText1")) {
    text = TPrintHeaderFooter::NotAVariableText();
  } else if (info.Name == QLatin1String("VaText2")) {
    text = WPSPrintFooterText();
  } else if (info.Name == QLatin1String("VaMorvNote")) {
    text = PrintFixedText(QStringLiteral("prMorv"));
  } else {
    return;
  }
  AContents.Clear();
  AContents.Text = text;
  AContents.Options |= mmDeleteThisField;
}

void TMorvWPRPrinterWPQRHeader::Print() {
  if (!FWPR) return;
  DataFillCertification();
  DataFillHeader();
  DataFillFooter();
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Header().first_child());
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Footer().first_child());
}

void TMorvWPRPrinterWPQRHeader::DataFillCertification() {
  TWPQRData* record = wpqrRecordOf(FData);
  // welders of the test weld
  TTablePars pars;
  if (TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableWelder"), pars,
                                   poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
    TBaseListBBase* welders = record ? wpqrHeaderList(record->GetMDRData(), "QWelderList") : nullptr;
    MergeTableHeaderSimple2(pars.headerRow, welders);
    if (wpqrHeaderCount(welders) > 0) {
      MergeListTableContentSimple2(pars.musterRow, welders, poNormalizeColWidth);
    } else {
      DeleteTable2(pars.table, poDeleteParBeforeTable);
    }
  }
  // test centres
  pars = TTablePars();
  if (TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tbl_testcenters"), pars,
                                   poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
    AddBookmark(QStringLiteral("tbl_testcenters"));
    TBaseListBBase* centres = record ? wpqrHeaderList(record->GetTestData(), "WPQRTestCenterList") : nullptr;
    MergeTableHeaderSimple2(pars.headerRow, centres);
    if (wpqrHeaderCount(centres) == 0) {
      // no test centre listed: no heading over an empty table
      DeleteTable2(pars.table, poDeleteParBeforeTable);
    } else if (!pars.musterRows.empty()) {
      MergeListTableContentSimple2(pars.musterRows, centres, poNormalizeColWidth);
    } else if (pars.musterRow) {
      MergeListTableContentSimple2(pars.musterRow, centres, poNormalizeColWidth);
    }
  }
  // the statement and the signatures
  if (const TParagraph table = MergeTableAt(QStringLiteral("tbl_Declaration"), record, 0)) {
    TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
    TmyWPStyles::NormalizeColWidth(table);
  }
}

void TMorvWPRPrinterWPQRHeader::DataFillHeader() {
  MergeTableAt(QStringLiteral("tableHeader"), wpqrRecordOf(FData), poNormalizeColWidth | poUpdateStyle);
}

void TMorvWPRPrinterWPQRHeader::DataFillFooter() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("tableFooter"), pars,
                                    poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText))
    return;
  TWPQRData* record = wpqrRecordOf(FData);
  TBaseData* footer = record && record->GetWDR() ? record->GetWDR()->GetData(QStringLiteral("FooterData")) : nullptr;
  FPrintData = TPrintData(footer);
  MergePart(pars.table);
  TmyWPUtils::DeleteEmptyTableRows(pars.table, 0, nullptr);
  TmyWPStyles::NormalizeColWidth(pars.table);
  TmyWPStyles::UpdateTabelStyle(pars.table);
}

// ------------------------------------------------------------------ overview

void TMorvWPRPrinterWPQROverview::Print() {
  if (!FWPR) return;
  const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tbl_HeadData"), true);
  if (!table) return;
  if (WPQRPrintValue(FData, QStringLiteral("Remark")).trimmed().isEmpty())
    if (const TParagraph cell = NoteCell(table, QStringLiteral("VaRemark")))
      if (const TParagraph row = ParentRow(cell)) DeletePar(row);
  FPrintData = TPrintData(FData);
  MergePart(table);
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
  TmyWPStyles::NormalizeColWidth(table);
}

// ------------------------------------------------------------------ range of approval

QString TMorvWPRPrinterWPQRScope::SoakingText(bool AYes) {
  if (!AYes) return QStringLiteral("<<VaSoaking.YN>>");
  return QStringLiteral("<<TxSoaking.HoldTemp>>: <<VaSoaking.HoldTemp>>, <<TxSoaking.HoldTime>>: <<VaSoaking.HoldTime>>");
}

QString TMorvWPRPrinterWPQRScope::PWHTText(bool AYes) {
  if (!AYes) return QStringLiteral("<<VaPWHT.YN>>");
  return QStringLiteral(
      "<<TxPWHT.HTProcess>>: <<VaPWHT.HTProcess>>, <<TxPWHT.HTHoldTemp>>: <<VaPWHT.HTHoldTemp>>, "
      "<<TxPWHT.HTHoldTime>>: <<VaPWHT.HTHoldTime>>, <<TxPWHT.HTCoolType>>: <<VaPWHT.HTCoolType>>, \n"
      "<<TxPWHT.Remark>>: <<VaPWHT.Remark>>");
}

void TMorvWPRPrinterWPQRScope::Print() {
  if (!FWPR) return;
  auto* area = dynamic_cast<TWPQRScopeArea*>(FData);
  TItemList* items = area ? area->GetScopeList() : nullptr;
  TBaseData* item = items && items->Count() > 0 ? items->ItemData(0) : nullptr;
  const auto yes = [item](const char* APath) {
    const TValueData* v = item ? item->ValueD(QString::fromLatin1(APath)) : nullptr;
    return v && v->GetAsBoolean();
  };
  // 1. soaking and heat treatment: the text of the cell after each caption
  if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tableScopeOther"), true)) {
    const std::pair<const char*, QString> cells[] = {{"TxSoaking", SoakingText(yes("Soaking/YN"))},
                                                     {"TxPWHT", PWHTText(yes("PWHT/YN"))}};
    for (const auto& [caption, text] : cells) {
      const TParagraph at = NoteCell(table, QString::fromLatin1(caption));
      const TParagraph row = ParentRow(at);
      const int column = TmyWPTableUtils::ColumnIndex(at);
      const TParagraph target = row ? CellAt(row, column + 1) : TParagraph();
      if (!target) continue;
      // only what was put in here becomes merge fields
      ConvertMergeTokens(SetCellText(target, text));
    }
    TmyWPStyles::UpdateTabelStyle(table);
  }
  // 2. the head of the range
  MergeTableAt(QStringLiteral("tableScopeDataA"), item ? item->GetData(QStringLiteral("DataA")) : nullptr, 0);
  // 3. one column per process
  if (const TParagraph anchor = FindBookmark(*FWPR, QStringLiteral("tableScopeProcesses"), true)) {
    const TParagraph first = ParentCell(anchor);
    DeleteBookmark(anchor);
    const TParagraph table = ParentTable(first);
    auto* processes = item ? dynamic_cast<TBaseListBBase*>(item->GetData(QStringLiteral("ScopeProcessList"))) : nullptr;
    if (first && table) {
      // the captions: through the first process where there is one (it
      // knows the entries its catalogue inherits), else from the catalogue
      if (processes && processes->Count() > 0)
        MergeColumn(first, TPrintData(processes->ItemData(0)));
      else
        MergeColumn(first, TPrintData(ItemCatalogue(processes), item ? item->WorldNorm() : TWorldNorm()));
      const TParagraph row = ParentRow(first);
      const int column = TmyWPTableUtils::ColumnIndex(first);
      const int columns = static_cast<int>(RowCells(row).size());
      int next = column + 1;
      for (int i = 0; processes && i < processes->Count() && next < columns; ++i, ++next)
        MergeColumn(CellAt(row, next), TPrintData(processes->ItemData(i)));
      if (next == column + 1) {
        // a range without processes has no process data: neither the
        // table, nor its heading, nor the spacer after it
        DeleteTable2(table, poDeleteParBeforeTable | poDeleteParAfterTable);
      } else {
        // a row no process has a value for (the range names what each
        // process covers)
        const TParagraphs rows = TableRows(table);
        for (size_t i = 1; i < rows.size(); ++i)
          if (TmyWPUtils::RowIsEmpty(rows[i], column + 1, nullptr, next - 1)) DeletePar(rows[i]);
        // columns left over go, their width to the processes' columns
        DeleteColumnsFrom(table, next, column + 1);
        TmyWPStyles::UpdateTableBorders(table);
        TmyWPStyles::UpdateTabelStyle(table);
        TmyWPStyles::NormalizeColWidth(table);
      }
    }
  }
  // 4., 5. soaking and heat treatment values, with the item as data
  FPrintData = TPrintData(item);
  for (const char* mask : {"TxSoakin*", "VaSoakin*", "TxPWHT", "TxPWHT*", "VaPWHT*"})
    MergeText(*FWPR, QString::fromLatin1(mask));
  // 6. the remark goes with its table when empty
  TBaseData* head = item ? item->GetData(QStringLiteral("DataA")) : nullptr;
  if (WPQRPrintValue(head, QStringLiteral("Remark")).trimmed().isEmpty()) {
    // with the spacer after it, so that no two spacers meet
    if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("tableScopeRemark"), true))
      DeleteTable2(table, poDeleteParAfterTable);
  } else {
    MergeTableAt(QStringLiteral("tableScopeRemark"), head, poUpdateStyle);
  }
  // 7. signature of the test body, from the head of the record
  if (TWPQRData* record = wpqrRecordOf(FData))
    // the statement and the signatures on the page of the range they certify
    KeepWithWhatItCertifies(MergeTableAt(QStringLiteral("tableScopeSignature"), record->GetData(QStringLiteral("DataA")),
                                         poNormalizeColWidth | poUpdateStyle));
  // 8.
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
}

}  // namespace morv
