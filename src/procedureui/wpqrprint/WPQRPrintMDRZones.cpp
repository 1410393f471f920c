// The ASME and AWS variant of the weld test record printer: base metals,
// joints, deposited metal, the filler/preheat and welding-data zones built
// from template blocks per group of up to four processes, gases, heat
// treatment and technique.
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPQRTransfer.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/wpqrprint/WPQRPrintMDR.h"

namespace morv {

namespace {

constexpr int kZoneGroupSize = 4;
const QString kZoneDisableSign = QStringLiteral("\u2666");

QList<TBaseData*> zoneItems(const TBaseData* AParent, const char* AList) {
  QList<TBaseData*> items;
  auto* list = AParent ? dynamic_cast<TBaseListBBase*>(AParent->GetData(QString::fromLatin1(AList))) : nullptr;
  for (int i = 0; list && i < list->Count(); ++i)
    if (TBaseData* item = list->ItemData(i)) items << item;
  return items;
}

// The table of a zone's block and the fill it gets.
enum class TZoneFill { Filler, Preheat, WeldingData };
struct TZoneTable {
  const char* Bookmark;
  TZoneFill Fill;
};
struct TZone {
  const char* Name;
  const char* Bookmark;
  const char* Block;
  std::vector<TZoneTable> Tables;
};

const TZone* zoneOf(const QString& AName) {
  static const TZone zones[] = {
      {"wdrFillerZone", "wdrFillerPreheat", "FillerPreheat",
       {{"wdrtableFiller", TZoneFill::Filler}, {"wdrtablePreHeating", TZoneFill::Preheat}}},
      {"wdrWeldingData", "wdrWeldingData", "WeldingData", {{"wdrtableWeldingData", TZoneFill::WeldingData}}},
  };
  for (const TZone& z : zones)
    if (AName == QLatin1String(z.Name)) return &z;
  return nullptr;
}

// Whether a process of the group holds a text in the value at APath.
bool AnyHolds(const QList<TBaseData*>& AGroup, const QString& APath) {
  for (const TBaseData* process : AGroup)
    if (const TValueData* v = process->ValueD(APath); v && !v->GetS().trimmed().isEmpty()) return true;
  return false;
}

// Whether a field of a process entry states the joint it welds.
bool JointOfProcess(const QString& AField) {
  return AField == QLatin1String("NahtGeo") || AField == QLatin1String("BeWurzel") ||
         AField == QLatin1String("Backing");
}

}  // namespace

void TMorvWPRPrinterWPQR_MDR::DataFillASME() {
  TBaseData* head = FData->GetData(QStringLiteral("MDRDataA"));
  TBaseData* wdr = Sibling("WDR");
  // 1. base metals (the bookmark stays for the width step at the end)
  if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("mdrBaseMetalVariables"), false)) {
    FPrintData = TPrintData(head);
    MergePart(table);
  }
  // 2. joints: the sketches of the weld data record and its head
  if (wdr) {
    TBaseData* sketches = wdr->GetData(QStringLiteral("Sketches"));
    DataFillSketches(sketches ? sketches->GetData(QStringLiteral("Pic1")) : nullptr,
                     sketches ? sketches->GetData(QStringLiteral("Pic2")) : nullptr, sketches);
    MergeTableAt(QStringLiteral("wpstableDataA"), wdr->GetData(QStringLiteral("WDRDataA")), poNormalizeColWidth);
  }
  // 3. deposited metal: one row per process, "\u2666" where a value is no variable of it
  TTablePars pars;
  if (TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("mdrtableDeposited"), pars,
                                   poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
    TBaseData* list = wdr ? wdr->GetData(QStringLiteral("QProcessDataList")) : nullptr;
    MergeTableHeaderSimple2(pars.headerRow, ItemCatalogue(list), wdr ? wdr->WorldNorm() : FData->WorldNorm());
    MergeListTableContentSimple2(pars.musterRow, dynamic_cast<TBaseListBBase*>(list), poUseDisableSign);
    TmyWPStyles::NormalizeColWidth(pars.table);
  }
  // 4. filler metals and preheat
  DataFillZone(QStringLiteral("wdrFillerZone"));
  // 5. gases
  DataFillGases();
  // 6. welding data
  DataFillZone(QStringLiteral("wdrWeldingData"));
  // 7. heat treatment; a record without one says "None" (QW-407), never
  // a block of empty rows
  pars = TTablePars();
  if (wdr && TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("mdrtablePWHT"), pars,
                                          poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
    TBaseData* pwht = wdr->GetData(QStringLiteral("PWHT"));
    const TValueData* applied = pwht ? pwht->ValueD(QStringLiteral("YN")) : nullptr;
    if ((!applied || !applied->GetAsBoolean()) && WPQRPrintValue(pwht, QStringLiteral("HTProcess")).trimmed().isEmpty()) {
      const TParagraphs rows = TableRows(pars.table);
      for (size_t i = 2; i < rows.size(); ++i) DeletePar(rows[i]);
      if (rows.size() > 1)
        if (const TParagraph cell = CellAt(rows[1], 1))
          ConvertMergeTokens(SetCellText(cell, QStringLiteral("<<xlT_PWHTNone>>")));
    }
    FPrintData = TPrintData(pwht);
    MergePart(pars.table);
  }
  // 8. technique
  pars = TTablePars();
  if (wdr && TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("mdrtableTechnique"), pars,
                                          poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText)) {
    FPrintData = TPrintData(wdr->GetData(QStringLiteral("WDRDataA")));
    MergePart(pars.table);
  }
  // 9. welders, where the template has a table for them
  DataFillWelders();
}

void TMorvWPRPrinterWPQR_MDR::DataFillGases() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableGas"), pars,
                                    poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText))
    return;
  TBaseData* wdr = Sibling("WDR");
  if (!wdr) return;
  TMatrixItem* catalogue = ItemCatalogue(wdr->GetData(QStringLiteral("QProcessDataList")));
  TMatrixItem* gasEntry = TMatrixUtils::GetMatrixItemFromPrintField(QStringLiteral("SGas"), catalogue);
  MergeTableHeaderSimple2(pars.headerRow, TMatrixUtils::GetWorkMaItemA(gasEntry), wdr->WorldNorm());
  AddMusterRow(pars.musterRow);
  TParagraph last = pars.musterRow;
  for (TBaseData* process : zoneItems(wdr, "QProcessDataList")) {
    // a gas prints when its process uses it and it is named, whether or not
    // the record's card was shown since the record was read or taken over
    const TWDRProcessFields applying(QList<TBaseData*>{process});
    for (const char* kind : {"SGas", "PGas", "FGas", "TGas"}) {
      TBaseData* gas = process->GetData(QString::fromLatin1(kind));
      if (!gas || !applying.Applies(QString::fromLatin1(kind))) continue;
      if (WPQRPrintValue(gas, QStringLiteral("Descr")).trimmed().isEmpty() &&
          TWDRPassAgreement::ForProcess(process, QString::fromLatin1(kind) + QStringLiteral("/Descr")).isEmpty())
        continue;
      last = TmyWPUtils::DuplicateTableRow(last, pars.musterRow);
      last.remove_attribute(kIsMusterRow);
      FPrintData = TPrintData(gas);
      MergePart(last);
      // the process the gas belongs to
      FPrintData = TPrintData(process);
      MergePart(last);
    }
  }
  TmyWPStyles::NormalizeColWidth(pars.table);
}

void TMorvWPRPrinterWPQR_MDR::DataFillZone(const QString& AZone) {
  const TZone* zone = zoneOf(AZone);
  if (!zone) return;
  const TParagraph anchor = FindBookmark(*FWPR, QString::fromLatin1(zone->Bookmark), false);
  if (!anchor) return;
  const TParagraph zonePar = ParagraphOf(anchor);
  TParagraph at = zonePar;
  TBaseData* wdr = Sibling("WDR");
  const QList<TBaseData*> processes = zoneItems(wdr, "QProcessDataList");
  const auto groupStep = [&](const QList<TBaseData*>& AGroup) {
    const TMorvPrintTemplate* block = FPrintTemplates.Find(QString::fromLatin1(zone->Block));
    if (block) {
      // the block's paragraphs behind the insertion point, in order
      TParagraph slot = at.parent().insert_child_after("p", at);
      const TParagraph before = at;
      const QByteArray xhtml = QStringLiteral("<html><body>%1</body></html>").arg(block->Html()).toUtf8();
      at = TmyWPLoadStream::LoadBytesInto(slot, xhtml, QString::fromLatin1(zone->Block));
      // only what was inserted here becomes merge fields
      for (TParagraph n = before.next_sibling(); n; n = n.next_sibling()) {
        ConvertMergeTokens(n);
        if (n == at) break;
      }
    }
    for (const TZoneTable& t : zone->Tables) {
      TTablePars pars;
      if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QString::fromLatin1(t.Bookmark), pars,
                                        poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker))
        continue;
      switch (t.Fill) {
        case TZoneFill::Filler:
          FillFillerTable(pars.table, pars.musterRow, AGroup);
          break;
        case TZoneFill::WeldingData:
          FillWeldingDataTable(pars.table, pars.musterRow, AGroup);
          break;
        case TZoneFill::Preheat:
          FillPreheatTable(pars.table, AGroup);
          break;
      }
    }
  };
  QList<TBaseData*> group;
  for (TBaseData* process : processes) {
    group << process;
    if (group.size() == kZoneGroupSize) {
      groupStep(group);
      group.clear();
    }
  }
  if (!group.isEmpty()) groupStep(group);
  DeletePar(zonePar);
}

int TMorvWPRPrinterWPQR_MDR::MergeProcessColumns(TParagraph ATable, const QList<TBaseData*>& AGroup,
                                                 bool ADisableSign) {
  const TParagraphs rows = TableRows(ATable);
  if (rows.empty()) return 0;
  const int columns = static_cast<int>(RowCells(rows.front()).size());
  int merged = 0;
  for (TBaseData* process : AGroup) {
    const int column = merged + 1;
    if (column >= columns) break;  // a group larger than the table prints what fits
    for (const TParagraph& row : rows) {
      const TParagraphs cells = RowCells(row);
      // the caption column goes with the first process
      if (merged == 0 && !cells.empty()) RenameMergeFields(cells.front(), QStringLiteral("temp"));
      if (column < static_cast<int>(cells.size()))
        RenameMergeFields(cells[static_cast<size_t>(column)], QStringLiteral("temp"));
    }
    FPrintData = TPrintData(process);
    if (ADisableSign) FPrintData.FDisableSign = kZoneDisableSign;
    MergeText(
        *FWPR, QStringLiteral("temp*"),
        [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
        ATable, QStringLiteral("temp"));
    ++merged;
  }
  ClearColumnsFrom(ATable, merged + 1);
  return merged;
}

void TMorvWPRPrinterWPQR_MDR::DropRowsWithoutValues(TParagraph ATable, int AMerged) {
  if (AMerged <= 0) return;
  // a row of nothing but "\u2666" (no variable of these processes) goes; a
  // variable of a process that was left blank stays, blank, for the record
  // shows that nothing was recorded for it; a row without a caption and
  // without a value says nothing and goes
  const QStringList signs{kZoneDisableSign};
  const QStringList blank{kZoneDisableSign, QString()};
  const TParagraphs rows = TableRows(ATable);
  for (size_t i = 1; i < rows.size(); ++i)
    if (TmyWPUtils::RowIsEmpty(rows[i], 1, &signs, AMerged) || TmyWPUtils::RowIsEmpty(rows[i], 0, &blank, AMerged))
      DeletePar(rows[i]);
}

void TMorvWPRPrinterWPQR_MDR::FillFillerTable(TParagraph ATable, TParagraph AMusterRow,
                                              const QList<TBaseData*>& AGroup) {
  TBaseData* wdr = Sibling("WDR");
  TMatrixItem* catalogue = ItemCatalogue(wdr ? wdr->GetData(QStringLiteral("QProcessDataList")) : nullptr);
  TMatrixItem* szw = TMatrixUtils::GetWorkMaItemA(TMatrixUtils::GetMatrixItemFromPrintField(QStringLiteral("SZW"), catalogue));
  QStringList captions, values, paths;
  const TWDRProcessFields applying(AGroup);
  for (const QString& field : PrintFieldsOf(szw, ASMEFillerExclusions(), wdr ? QString(wdr->WorldNorm()) : QString())) {
    const QString path = QStringLiteral("SZW/") + QString(field).replace(QLatin1Char('.'), QLatin1Char('/'));
    if (!applying.Applies(path)) continue;
    const bool v2 = FillerCaptionsV2().contains(field.section(QLatin1Char('.'), 0, 0));
    captions << QStringLiteral("TxSZW.") + field + (v2 ? QStringLiteral("@TxV=V2") : QString());
    values << QStringLiteral("VaSZW.") + field;
    paths << path;
  }
  BuildFieldRows(AMusterRow, captions, values);
  DeletePar(AMusterRow);
  const int merged = MergeProcessColumns(ATable, AGroup, true);
  MarkNoVariables(ATable, paths, AGroup);
  // a row of nothing but values that are no variable of these processes
  DropRowsWithoutValues(ATable, merged);
  TmyWPStyles::NormalizeColWidth(ATable);
}

void TMorvWPRPrinterWPQR_MDR::FillWeldingDataTable(TParagraph ATable, TParagraph AMusterRow,
                                                   const QList<TBaseData*>& AGroup) {
  TBaseData* wdr = Sibling("WDR");
  TMatrixItem* catalogue = ItemCatalogue(wdr ? wdr->GetData(QStringLiteral("QProcessDataList")) : nullptr);
  QStringList captions, values, paths;
  // rows of what none of these processes uses (oxygen pressure under GTAW)
  // go, as do the current programme of older files where it is empty
  const TWDRProcessFields applying(AGroup);
  for (const QString& field : PrintFieldsOf(catalogue, ASMEProcessExclusions(), wdr ? QString(wdr->WorldNorm()) : QString())) {
    const QString path = QString(field).replace(QLatin1Char('.'), QLatin1Char('/'));
    if (!applying.Applies(path)) continue;
    if (field == QLatin1String("StromVer.Ver") && !AnyHolds(AGroup, QStringLiteral("StromVer/Ver"))) continue;
    // the joint of QW-402 has its own table above: a process's joint,
    // backing or back gouging prints only where a process records one
    if (JointOfProcess(field) && !AnyHolds(AGroup, field)) continue;
    captions << QStringLiteral("Tx") + field;
    values << QStringLiteral("Va") + field;
    paths << path;
  }
  BuildFieldRows(AMusterRow, captions, values);
  DeletePar(AMusterRow);
  const int merged = MergeProcessColumns(ATable, AGroup, true);
  MarkNoVariables(ATable, paths, AGroup);
  DropRowsWithoutValues(ATable, merged);
  TmyWPStyles::NormalizeColWidth(ATable);
}

void TMorvWPRPrinterWPQR_MDR::MarkNoVariables(TParagraph ATable, const QStringList& APaths,
                                              const QList<TBaseData*>& AGroup) {
  // the rows below the header, one per path; the column of each process
  // after the caption column
  const TParagraphs rows = TableRows(ATable);
  for (int p = 0; p < AGroup.size(); ++p) {
    const TWDRProcessFields own(QList<TBaseData*>{AGroup[p]});
    for (int i = 0; i < APaths.size() && size_t(i + 1) < rows.size(); ++i) {
      if (own.Applies(APaths[i])) continue;
      // no variable of this process (a tungsten under SMAW): the sign, as
      // the deposited metal prints it, instead of a blank that reads as
      // "not recorded"
      if (const TParagraph cell = CellAt(rows[size_t(i + 1)], p + 1); cell && ParIsEmpty(cell))
        SetCellText(cell, kZoneDisableSign);
    }
  }
}

void TMorvWPRPrinterWPQR_MDR::FillPreheatTable(TParagraph ATable, const QList<TBaseData*>& AGroup) {
  // the rows of the values that the record's overview states for the whole
  // test weld (the process's name of the value, the overview's)
  const std::pair<const char*, const char*> overview[] = {
      {"VaVorTemp", "VaVorTemp@O"}, {"VaZwiTemp", "VaZwiTemp@O"}, {"VaPreheatingType", "VaTypePreHeating"}};
  std::vector<std::pair<TParagraph, QString>> rows;
  for (const auto& [field, own] : overview)
    if (const TParagraph cell = NoteCell(ATable, QString::fromLatin1(field)))
      rows.emplace_back(ParentRow(cell), QString::fromLatin1(own));
  const int merged = MergeProcessColumns(ATable, AGroup, false);
  // a process that states none of its own prints the overview's: the
  // method of preheating and the interpass temperature entered once for
  // the record
  TBaseData* wdr = Sibling("WDR");
  TBaseData* head = wdr ? wdr->GetData(QStringLiteral("WDRDataA")) : nullptr;
  if (head && merged > 0) {
    bool filled = false;
    for (const auto& [row, field] : rows) {
      const TParagraphs cells = RowCells(row);
      for (int c = 1; c <= merged && c < static_cast<int>(cells.size()); ++c) {
        if (!ParIsEmpty(cells[static_cast<size_t>(c)])) continue;
        ConvertMergeTokens(SetCellText(cells[static_cast<size_t>(c)], QStringLiteral("<<") + field + QStringLiteral(">>")));
        filled = true;
      }
    }
    if (filled) {
      FPrintData = TPrintData(head);
      MergePart(ATable);
    }
  }
  TmyWPStyles::NormalizeColWidth(ATable);
}

}  // namespace morv
