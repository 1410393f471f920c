#include "procedureui/wpqrprint/WPQRPrintMDR.h"

#include <functional>

#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Graphics.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImages.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "procedures/WPQRData.h"
#include "procedureui/wps/print/WPSPrintSections.h"

namespace morv {

namespace {

QChar mdrNormLetter(const TBaseData* AData) {
  const QString norm = AData ? AData->GetWorldNorm().trimmed().toUpper() : QString();
  return norm.isEmpty() ? QChar() : norm.at(0);
}

TBaseListBBase* mdrList(const TBaseData* AParent, const char* AName) {
  return AParent ? dynamic_cast<TBaseListBBase*>(AParent->GetData(QString::fromLatin1(AName))) : nullptr;
}

QList<TBaseData*> mdrItems(const TBaseListBBase* AList) {
  QList<TBaseData*> items;
  for (int i = 0; AList && i < AList->Count(); ++i)
    if (TBaseData* item = AList->ItemData(i)) items << item;
  return items;
}

// Whether the record says a step (soaking, heat treatment) was done: its "YN".
bool mdrDone(const TBaseData* AStep) {
  const TValueData* yn = AStep ? AStep->ValueD(QStringLiteral("YN")) : nullptr;
  return yn && yn->GetAsBoolean();
}

}  // namespace

// ------------------------------------------------------------------ names

const QStringList& TMorvWPRPrinterWPQR_MDR::ISOProcessExclusions() {
  // and the filler's running number, which the record numbers itself; the
  // filler's diameter prints once, as "SZW.DMesser" ("SZW.Size" reads it too)
  static const QStringList names{"GID", "Sign", "SignedWeldProcess", "SZW.SZWNo", "SZW.Size"};
  return names;
}

const QStringList& TMorvWPRPrinterWPQR_MDR::ASMEProcessExclusions() {
  static const QStringList names{"GID", "Sign", "WeldProcess", "SignedWeldProcess", "Ausfuehrung", "JointSize",
                                 "tGroove", "tFillet", "SZW", "SGas", "PGas", "FGas", "TGas", "PreheatingType",
                                 "VorTemp", "ZwiTemp"};
  return names;
}

const QStringList& TMorvWPRPrinterWPQR_MDR::ASMEFillerExclusions() {
  static const QStringList names{"EN", "WeldProcess", "SignedWeldProcess", "SZWNo", "WNR",
                                 "Descr", "FNo", "ANo", "SZWSize", "DMesser"};
  return names;
}

const QStringList& TMorvWPRPrinterWPQR_MDR::FillerCaptionsV2() {
  static const QStringList names{"Rebaking", "DGreater6", "SupplFiller", "SZWRemark"};
  return names;
}

QStringList TMorvWPRPrinterWPQR_MDR::PrintFieldsOf(const TMatrixItem* AEntry, const QStringList& AExclusions,
                                                 const QString& ANorm) {
  QStringList fields;
  if (!AEntry) return fields;
  const auto prints = [&ANorm](const TMatrixItem* AItem) {
    // program switches and values kept for the program's own use print nothing
    if (AItem->S(QStringLiteral("MatrixName")) == QLatin1String("Flag")) return false;
    if (AItem->S(QStringLiteral("XMLInfo")) == QLatin1String("N") && AItem->S(QStringLiteral("EditType")) == QLatin1String("C"))
      return false;
    const QString norms = AItem->S(QStringLiteral("WorldNorm"));
    return ANorm.isEmpty() || norms.isEmpty() || norms.contains(ANorm.left(1), Qt::CaseInsensitive);
  };
  for (const TMatrixItem* child : AEntry->Items()) {
    const QString name = child->GetPrintField();
    if (name.isEmpty() || AExclusions.contains(name)) continue;
    const QString level = child->S(QStringLiteral("Level"));
    if (level == QLatin1String("L")) continue;
    if (level == QLatin1String("D")) {
      // a node prints as its values
      const TMatrixItem* work = TMatrixUtils::GetWorkMaItemA(const_cast<TMatrixItem*>(child));
      if (!work || work == child || !prints(child)) continue;
      for (const TMatrixItem* value : work->Items()) {
        const QString path = name + QLatin1Char('.') + value->GetPrintField();
        if (value->S(QStringLiteral("Level")) == QLatin1String("V") && !value->GetPrintField().isEmpty() &&
            prints(value) && !AExclusions.contains(path))
          fields << path;
      }
      continue;
    }
    if (prints(child)) fields << name;
  }
  return fields;
}

TBaseData* TMorvWPRPrinterWPQR_MDR::Sibling(const char* AName) const {
  const TBaseData* record = FData ? FData->ParentData() : nullptr;
  return record ? record->GetData(QString::fromLatin1(AName)) : nullptr;
}

// ------------------------------------------------------------------ fields

void TMorvWPRPrinterWPQR_MDR::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  if (info.Name == QLatin1String("VawpsDimensions")) {
    AContents.Clear();
    if (!FPrintData.FData) return;
    AContents.Html = TMorvWPRPrinterWPSPicture::DimensionsHtml(FPrintData.FData->DataD(QStringLiteral("Masse")));
    AContents.Options |= mmMergeAsHTML | mmDeleteThisField;
    return;
  }
  if (info.Name == QLatin1String("VaWPSNoRev") && FPrintData.FData &&
      FPrintData.FData->XMLName() == QLatin1String("MDRDataA")) {
    // the pWPS the weld data record names (typed there or taken from the
    // head) wins over the number of the WPS part it was rebuilt from
    TBaseData* wdr = Sibling("WDR");
    const QString typed = WPQRPrintValue(wdr, QStringLiteral("WDRDataA/WPSNoRev")).trimmed();
    if (!typed.isEmpty()) {
      AContents.Clear();
      AContents.Text = typed;
      AContents.Options |= mmDeleteThisField;
      return;
    }
  }
  if (info.Name == QLatin1String("VaWeldProcess") && FPrintData.FData && FPrintData.FData->ValueD(QStringLiteral("PassPieceNo"))) {
    // a pass names its process by the process entry's identity: print its process
    AContents.Clear();
    const QString gid = WPQRPrintValue(FPrintData.FData, QStringLiteral("WeldProcess"));
    AContents.Text = gid;
    for (TBaseData* process : mdrItems(mdrList(FData, "QProcessDataList")))
      if (WPQRPrintValue(process, QStringLiteral("GID")) == gid) {
        AContents.Text = WPQRPrintValue(process, QStringLiteral("WeldProcess"));
        break;
      }
    AContents.Options |= mmDeleteThisField;
    return;
  }
  TMorvWPRPrinterWPQRBase::WPRMailMergeGetText(AFieldName, AContents);
  if (!AContents.Object.isEmpty()) {
    // a sketch fits its cell: at most 62 x 32 mm, never enlarged
    const QSize natural = TPrintImageUtils::NaturalSizeTw(AContents.Object);
    if (!natural.isEmpty()) AContents.ObjectSizeTw = CalcMaxSize(natural, QSize(mm2tw(62), mm2tw(32)));
  }
}

// ------------------------------------------------------------------ print

void TMorvWPRPrinterWPQR_MDR::Print() {
  if (!FWPR || !FData) return;
  const QChar norm = mdrNormLetter(FData);
  if (norm == QLatin1Char('E')) {
    DataFillHead();
    DataFillISO();
  } else if (norm == QLatin1Char('A') || norm == QLatin1Char('W')) {
    DataFillHead();
    DataFillASME();
  }
  for (const char* name : {"table1", "mdrBaseMetalVariables", "tableGas", "tablePreHeating", "tableH2Glow",
                           "tableHeatTreatment", "tableInfo1", "tableInfo2"}) {
    const TParagraph anchor = FindBookmark(*FWPR, QString::fromLatin1(name), false);
    if (!anchor) continue;
    const TParagraph table = ParentTable(anchor);
    DeleteBookmark(anchor);
    TmyWPStyles::NormalizeColWidth(table);
  }
  ClearLoneSlashes(FWPR->Body());
  TmyWPStyles::UpdateTabelStyleAll(FWPR->Body().first_child());
}

void TMorvWPRPrinterWPQR_MDR::ClearLoneSlashes(TParagraph ARoot) {
  // a cell of two values joined by " / " (gas pre- and post-flow, rebaking
  // time and temperature) whose values are both empty is empty, not "/";
  // a cell whose fields are still to be filled (the signature captions of
  // the sections printed later) keeps its " / "
  std::function<bool(const TParagraph&)> holdsField = [&](const TParagraph& ANode) {
    for (TParagraph c = ANode.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element && (NodeName(c) == QLatin1String("field") || holdsField(c))) return true;
    return false;
  };
  std::vector<TParagraph> cells;
  std::function<void(const TParagraph&)> walk = [&](const TParagraph& ANode) {
    for (TParagraph c = ANode.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (mwpIsCell(c)) {
        if (ParText(c).simplified() == QLatin1String("/") && !holdsField(c)) cells.push_back(c);
      } else {
        walk(c);
      }
    }
  };
  walk(ARoot);
  for (const TParagraph& cell : cells) SetCellText(cell, QString());
}

void TMorvWPRPrinterWPQR_MDR::DataFillHead() {
  TBaseData* head = FData->GetData(QStringLiteral("MDRDataA"));
  MergeTableAt(QStringLiteral("mdrtableDataA"), head, 0);
  // the base metals side by side: a row per value either of them holds,
  // no table (nor the spacer before it) where they hold none
  if (const TParagraph table = MergeTableAt(QStringLiteral("mdrtableBaseMetals"), head, 0)) {
    TmyWPUtils::DeleteEmptyTableRows(table, 1, nullptr);
    if (TableRows(table).size() < 2)
      DeleteTable2(table, poDeleteParBeforeTable);
    else
      TidyTable(table);
  }
}

TParagraph TMorvWPRPrinterWPQR_MDR::FillListTable(const QString& ABookmark, TBaseData* AList) {
  const TParagraph anchor = FindBookmark(*FWPR, ABookmark, false);
  if (!anchor) return {};
  const TParagraph muster = ParentRow(anchor);
  const TParagraph table = ParentTable(anchor);
  DeleteBookmark(anchor);
  if (!muster || !table) return {};
  TParagraph last = muster;
  for (TBaseData* item : mdrItems(dynamic_cast<TBaseListBBase*>(AList))) {
    last = TmyWPUtils::DuplicateTableRow(last, muster);
    FPrintData = TPrintData(item);
    MergePart(last);
  }
  DeletePar(muster);
  return table;
}

void TMorvWPRPrinterWPQR_MDR::DataFillWelders() {
  TTablePars pars;
  if (!TmyWPUtils::GetBookmarkPars2(*FWPR, QStringLiteral("wdrtableWelder"), pars,
                                    poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker | poAllText))
    return;
  TBaseListBBase* welders = mdrList(FData, "QWelderList");
  MergeTableHeaderSimple2(pars.headerRow, welders);
  if (welders && welders->Count() > 0)
    MergeListTableContentSimple2(pars.musterRow, welders, poNormalizeColWidth);
  else
    DeleteTable2(pars.table, poDeleteParBeforeTable);
}

void TMorvWPRPrinterWPQR_MDR::DataFillSketches(TBaseData* APic1, TBaseData* APic2, TBaseData* ARest) {
  const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("wpstableDimension"), true);
  if (!table) return;
  const std::pair<const char*, TBaseData*> pictures[] = {{"Pic1", APic1}, {"Pic2", APic2}};
  for (const auto& [pic, node] : pictures) {
    const QString name = QString::fromLatin1(pic);
    // only the fields named exactly so ("wpsPic1" is the column's caption)
    for (const TParagraph& f : MergeFieldsIn(table))
      if (FieldName(f) == name) SetFieldName(f, QStringLiteral("temp") + name);
    FPrintData = TPrintData(node);
    MergeText(
        *FWPR, QStringLiteral("temp*"),
        [this](const QString& AName, TMergeInsertContents& AContents) { WPRMailMergeGetText(AName, AContents); },
        table, QStringLiteral("temp"));
  }
  const TParagraph descCell = NoteCell(table, QStringLiteral("VaDesc"));
  FPrintData = TPrintData(ARest);
  MergePart(table);
  DeleteRowIfCellEmpty(descCell);
  TidyTable(table);
}

// ------------------------------------------------------------------ ISO

void TMorvWPRPrinterWPQR_MDR::DataFillISO() {
  // 1., 2. gases and fillers: a table per list, none with its spacer when empty
  const std::pair<const char*, const char*> lists[] = {{"mdrtableGas", "AGasList"}, {"mdrtableSZW", "SZWList"}};
  for (const auto& [bookmark, name] : lists) {
    TBaseListBBase* list = mdrList(FData, name);
    if (list && list->Count() > 0) {
      const TParagraph table = FillListTable(QString::fromLatin1(bookmark), list);
      if (!table) continue;
      // the captions of the header, with the last entry as data
      FPrintData = TPrintData(list->ItemData(list->Count() - 1));
      MergePart(table);
      TmyWPStyles::NormalizeColWidth(table);
    } else if (const TParagraph anchor = FindBookmark(*FWPR, QString::fromLatin1(bookmark), false)) {
      DeleteTable2(ParentTable(anchor), poDeleteParAfterTable);
    }
  }
  // 3. welders
  DataFillWelders();
  // 4. sketches: the first of the WPS, the second of the WDR when it has one
  TBaseData* wps = Sibling("WPSData");
  TBaseData* wdr = Sibling("WDR");
  if (wps && wdr) {
    TBaseData* sketch = wps->GetData(QStringLiteral("DataD"));
    TBaseData* own = wdr->GetData(QStringLiteral("Sketches"));
    TBaseData* pic2 = own ? own->GetData(QStringLiteral("Pic2")) : nullptr;
    const TValueData* data = own ? own->ValueD(QStringLiteral("Pic2/Data")) : nullptr;
    if (!data || data->GetValue().isEmpty()) pic2 = sketch ? sketch->GetData(QStringLiteral("Pic2")) : nullptr;
    DataFillSketches(sketch ? sketch->GetData(QStringLiteral("Pic1")) : nullptr, pic2, sketch);
  }
  // 5. one column per process
  DataFillProcessColumns();
  // 6. passes, the header captions from the list's catalogue
  if (TItemList* passes = dynamic_cast<TMDRData*>(FData) ? static_cast<TMDRData*>(FData)->GetListPass() : nullptr) {
    if (const TParagraph table = FillListTable(QStringLiteral("mdrtablePass"), passes)) {
      FPrintData = TPrintData(ItemCatalogue(passes), FData->WorldNorm());
      MergePart(table);
      TmyWPStyles::NormalizeColWidth(table);
    }
  }
  // 7. process values, for a template of the user's own that lists them
  if (const TParagraph anchor = FindBookmark(*FWPR, QStringLiteral("mdrtableProcessData"), false)) {
    const TParagraph muster = ParentRow(anchor);
    const TParagraph table = ParentTable(anchor);
    DeleteBookmark(anchor);
    TParagraph last = muster;
    for (TBaseData* process : mdrItems(mdrList(FData, "QProcessDataList"))) {
      last = TmyWPUtils::DuplicateTableRow(last, muster);
      FPrintData = TPrintData(process);
      MergePart(last);
      MergeText(*FWPR, QStringLiteral("Tx*"));
    }
    DeletePar(muster);
    TmyWPStyles::NormalizeColWidth(table);
  }
  // 8. soaking; a record that did none ("YN" not set) prints no empty table
  // for it, nor the spacer after it
  TBaseData* soaking = FData->GetData(QStringLiteral("Soaking"));
  if (!mdrDone(soaking)) {
    if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("mdrtableH2Glow"), true))
      DeleteTable2(table, poDeleteParAfterTable);
  } else {
    MergeTableAt(QStringLiteral("mdrtableH2Glow"), soaking, poNormalizeColWidth);
  }
  // 9. heat treatment, its remark row only with a remark; none without one
  if (!mdrDone(FData->GetData(QStringLiteral("PWHT")))) {
    if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("mdrtabelPWHT"), true))
      DeleteTable2(table, poDeleteParAfterTable);
  } else if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("mdrtabelPWHT"), true)) {
    const TParagraph remark = NoteCell(table, QStringLiteral("VaRemark"));
    FPrintData = TPrintData(FData->GetData(QStringLiteral("PWHT")));
    MergePart(table);
    DeleteRowIfCellEmpty(remark);
  }
  // 10. remark
  TBaseData* head = FData->GetData(QStringLiteral("MDRDataA"));
  if (WPQRPrintValue(head, QStringLiteral("Remark")).trimmed().isEmpty()) {
    if (const TParagraph table = TmyWPUtils::GetBookmarkTable(*FWPR, QStringLiteral("mdrtableRemark"), true))
      DeleteTable2(table, poDeleteParAfterTable);
  } else {
    MergeTableAt(QStringLiteral("mdrtableRemark"), head, poUpdateStyle);
  }
  // 11. signatures, on the page of what they sign
  KeepWithWhatItCertifies(MergeTableAt(QStringLiteral("mdrtableSiganture"), head, 0));
}

void TMorvWPRPrinterWPQR_MDR::BuildFieldRows(TParagraph AMusterRow, const QStringList& ACaptions,
                                            const QStringList& AValues) {
  TParagraph last = AMusterRow;
  for (int i = 0; i < ACaptions.size() && i < AValues.size(); ++i) {
    last = TmyWPUtils::DuplicateTableRow(last, AMusterRow);
    last.remove_attribute(kIsMusterRow);
    const TParagraphs cells = RowCells(last);
    for (size_t c = 0; c < cells.size(); ++c) {
      // into the cell's paragraph, so that the text keeps the cell's style
      const TParagraph par = cells[c].child("p") ? cells[c].child("p") : cells[c];
      SetParText(par, c == 0 ? QStringLiteral("<<") + ACaptions[i] + QStringLiteral(">>")
                             : QStringLiteral("<<") + AValues[i] + QStringLiteral(">>"));
    }
    // only what was written here becomes merge fields
    ConvertMergeTokens(last);
  }
}

void TMorvWPRPrinterWPQR_MDR::DataFillProcessColumns() {
  const TParagraph anchor = FindBookmark(*FWPR, QStringLiteral("mdrtableProcesses"), false);
  if (!anchor) return;
  const TParagraph muster = ParentRow(anchor);
  const TParagraph table = ParentTable(anchor);
  const TParagraph captionCell = ParentCell(anchor);
  DeleteBookmark(anchor);
  if (!muster || !table || !captionCell) return;
  TBaseListBBase* processes = mdrList(FData, "QProcessDataList");
  TMatrixItem* catalogue = ItemCatalogue(processes);
  QStringList captions, values;
  for (const QString& field : PrintFieldsOf(catalogue, ISOProcessExclusions(), FData->WorldNorm())) {
    // the designation of a filler or gas is captioned by its node ("Shielding gas")
    captions << QStringLiteral("Tx") + (field.endsWith(QLatin1String(".Descr")) ? field.section(QLatin1Char('.'), 0, 0) : field);
    values << QStringLiteral("Va") + field;
  }
  // the row naming the processes goes first and heads every page the table
  // runs onto
  const qsizetype named = values.indexOf(QStringLiteral("VaWeldProcess"));
  if (named > 0) {
    captions.move(named, 0);
    values.move(named, 0);
  }
  BuildFieldRows(muster, captions, values);
  if (TParagraph row = named >= 0 ? NextBlockSibling(muster) : TParagraph())
    for (const char* mark : {"wp-headrow", "wp-keepnext"})
      if (!row.attribute(mark)) row.append_attribute(mark).set_value("1");
  const int first = TmyWPTableUtils::ColumnIndex(captionCell);
  const TParagraph firstRow = NextBlockSibling(muster);
  // the caption column: the captions of the catalogue (through the first
  // process where there is one, which knows the entries it inherits)
  const QList<TBaseData*> items = mdrItems(processes);
  if (firstRow)
    MergeColumn(CellAt(firstRow, first),
                items.isEmpty() ? TPrintData(catalogue, FData->WorldNorm()) : TPrintData(items.first()));
  const int columns = static_cast<int>(RowCells(muster).size());
  int next = first + 1;
  for (TBaseData* process : items) {
    if (next >= columns || !firstRow) break;  // a fourth process has no column
    MergeColumn(CellAt(firstRow, next), TPrintData(process));
    ++next;
  }
  DeletePar(muster);
  for (const TParagraph& row : TableRows(table)) {
    const TParagraphs cells = RowCells(row);
    for (int c = next; c < static_cast<int>(cells.size()); ++c) SetParText(cells[static_cast<size_t>(c)], QString());
  }
  // rows in which no process has a value
  TmyWPUtils::DeleteEmptyTableRows(table, first + 1, nullptr);
  // columns no process fills go, their width to the processes' columns
  if (next > first + 1) DeleteColumnsFrom(table, next, first + 1);
  TmyWPStyles::NormalizeColWidth(table);
}

}  // namespace morv
