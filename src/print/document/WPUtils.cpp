/*
 * Finds and reshapes tables in the print document. A bookmark leads to a table, its heading row,
 * its sample rows and the block behind it; sample rows and cells can then be copied, the merge
 * fields in them renamed, and rows or columns that stayed empty removed. Further passes work out
 * widths and push table and row styles down to the cells, and the last functions correct the page
 * setup and move the page heading. Nodes are light handles into the document, so a deleted node
 * must not be used again.
 */
#include "print/document/WPUtils.h"

#include <cmath>
#include <optional>

#include "print/document/MergeFields.h"

namespace morv {

namespace {

int roundHalfEven(double AValue) { return static_cast<int>(std::nearbyint(AValue)); }

QString withoutTrailingHashes(QString AName) {
  while (AName.endsWith(QLatin1Char('#'))) AName.chop(1);
  return AName;
}

int rowIndexOf(const TParagraphs& Rows, const TParagraph& Row) {
  for (size_t i = 0; i < Rows.size(); ++i)
    if (Rows[i] == Row) return static_cast<int>(i);
  return -1;
}

// Whether an exclude text marks the row (a whole parameter line or its name).
bool rowIsExcluded(const TParagraph& Row, const QStringList& AExcludeList) {
  const QStringList params = CustomParams(Row);
  if (AExcludeList.isEmpty() || params.isEmpty()) return false;
  for (const QString& text : AExcludeList)
    for (const QString& line : params)
      if (line.compare(text, Qt::CaseInsensitive) == 0 ||
          line.section(QLatin1Char('='), 0, 0).compare(text, Qt::CaseInsensitive) == 0)
        return true;
  return false;
}

void deleteEmptyRows(TParagraph APar, int AStartColumn, const QStringList* AEmptyTexts, int AEndColumn,
                     const QStringList& AExcludeList) {
  const TParagraph table = mwpIsTable(APar) ? APar : ParentTable(APar);
  if (!table) return;
  // the rows are collected first: deleting one never disturbs the walk
  for (const TParagraph& row : TableRows(table)) {
    if (rowIsExcluded(row, AExcludeList)) continue;
    if (TmyWPUtils::RowIsEmpty(row, AStartColumn, AEmptyTexts, AEndColumn)) DeletePar(row);
  }
}

// Shared search behind the GetBookmarkPars2 and GetBookmarkParsKeep variants: from the bookmark to
// its paragraph, on to the enclosing table, then through the table's merge fields for the row
// markers. A bookmark outside a table gives false, yet with ADeleteBookmark it has already been
// removed. True promises only the table; headerRow and musterRow stay empty when their markers are
// missing.
bool locate(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars, bool AAllTexts, bool ADeleteBookmark,
            bool ADeleteHead, bool ADeleteTempSingle, bool AWithMusterRows, bool ADeleteTempAll) {
  APars.Clear();
  const TParagraph anchor = FindBookmark(ADoc, ABookmark, AAllTexts);
  if (!anchor) return false;
  const TParagraph par = ParagraphOf(anchor);
  if (ADeleteBookmark) DeleteBookmark(anchor);
  const TParagraph table = mwpIsTable(par) ? par : ParentTable(par);
  if (!table) return false;
  APars.table = table;
  TParagraph headField;
  TParagraph tempField;
  TParagraphs exactTemps;
  for (const TParagraph& f : MergeFieldsIn(table)) {
    // The first field containing RowHead or RowTemp anywhere in its name counts, so RowTemp2 can
    // supply musterRow; exactTemps takes only fields named exactly RowTemp.
    const QString name = FieldName(f);
    if (!headField && name.contains(QLatin1String("RowHead"))) headField = f;
    if (!tempField && name.contains(QLatin1String("RowTemp"))) tempField = f;
    if (name == QLatin1String("RowTemp")) exactTemps.push_back(f);
  }
  // Rows are looked up before any marker is deleted, because a deleted field no longer leads to
  // its row.
  if (headField) APars.headerRow = ParentRow(headField);
  if (tempField) APars.musterRow = ParentRow(tempField);
  if (AWithMusterRows) {
    APars.musterRows.clear();
    for (const TParagraph& f : exactTemps) APars.musterRows.push_back(ParentRow(f));
  }
  APars.parAfter = NextBlockSibling(table);
  if (ADeleteHead && headField) DeleteField(headField);
  if (ADeleteTempAll) {
    // tempField may also be in exactTemps; when the single deletion below will take it, it is left
    // out here so that no node is deleted twice.
    for (const TParagraph& f : exactTemps)
      if (f != tempField || !ADeleteTempSingle) DeleteField(f);
  }
  if (ADeleteTempSingle && tempField) DeleteField(tempField);
  return true;
}

}  // namespace

// An inch has 1440 twips and 2.54 cm, hence 566.929 per cm; 2.5 cm make 1417.32, rounded to 1417.
int cm2tw(double ACm) { return roundHalfEven(ACm * 566.929); }

int mm2tw(double AMm) { return cm2tw(AMm / 10.0); }

// At 96 pixels per inch, 1440 / 96 = 15 twips make one pixel.
double tw2px(int ATwips) { return ATwips / 15.0; }

// ------------------------------------------------------------------ field names

void RenameMergeFields(TParagraph APar, const QString& APrefix) {
  for (TParagraph f : MergeFieldsIn(APar)) SetFieldName(f, APrefix + FieldName(f));
}

// Starts at the row of ACell and goes down; rows above keep their names. The column is a cell
// count, so a spanning cell counts as one, and rows too short for it are passed over.
void RenameMergeFieldsOfColumn(TParagraph ACell, const QString& APrefix) {
  const int column = TmyWPTableUtils::ColumnIndex(ACell);
  if (column < 0) return;
  const TParagraphs rows = TableRows(ParentTable(ACell));
  const int first = rowIndexOf(rows, ParentRow(ACell));
  if (first < 0) return;
  for (size_t r = static_cast<size_t>(first); r < rows.size(); ++r) {
    const TParagraphs cells = RowCells(rows[r]);
    if (static_cast<size_t>(column) < cells.size()) RenameMergeFields(cells[static_cast<size_t>(column)], APrefix);
  }
}

void RenamePartMergeFields(TParagraph APar, const QString& AOld, const QString& ANew) {
  // QString::replace with an empty search text would insert ANew between all characters of the
  // name.
  if (AOld.isEmpty()) return;
  for (TParagraph f : MergeFieldsIn(APar)) {
    QString name = FieldName(f);
    name.replace(AOld, ANew);
    SetFieldName(f, name);
  }
}

// ------------------------------------------------------------------ TTablePars

void TTablePars::Clear() {
  table = {};
  headerRow = {};
  musterRow = {};
  parAfter = {};
}

// ------------------------------------------------------------------ TmyWPUtils

TParagraph TmyWPUtils::GetBookmarkTable(TPrintDoc& ADoc, const QString& ABookmark, bool ADelete) {
  const TParagraph anchor = FindBookmark(ADoc, ABookmark, true);
  if (!anchor) return {};
  const TParagraph par = ParagraphOf(anchor);
  if (ADelete) DeleteBookmark(anchor);
  return mwpIsTable(par) ? par : ParentTable(par);
}

// True means the bookmark was found. ATable and ARow may still be empty when it stands outside a
// table, so callers have to test them.
bool TmyWPUtils::GetBookmarkPars(TPrintDoc& ADoc, const QString& ABookmark, TParagraph& ARow, TParagraph& ATable,
                                 TParagraph& APar, bool ADelete) {
  ARow = {};
  ATable = {};
  APar = {};
  const TParagraph anchor = FindBookmark(ADoc, ABookmark, false);
  if (!anchor) return false;
  APar = ParagraphOf(anchor);
  if (ADelete) DeleteBookmark(anchor);
  ATable = mwpIsTable(APar) ? APar : ParentTable(APar);
  ARow = mwpIsRow(APar) ? APar : ParentRow(APar);
  return true;
}

// Fills musterRows with the row of every field named exactly RowTemp, for tables with several
// sample rows. poDeleteHeadTempMarker removes the heading marker alone; the sample markers go with
// poDeleteRowTempMarker.
bool TmyWPUtils::GetBookmarkPars2(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars,
                                  TGetParaOptions AOptions) {
  return locate(ADoc, ABookmark, APars, AOptions & poAllText, AOptions & poDeleteBookmark,
                AOptions & poDeleteHeadTempMarker, false, true, AOptions & poDeleteRowTempMarker);
}

// ADelete governs the bookmark only: the heading marker and the first sample marker are deleted in
// either case, so a later call cannot find the rows by them again.
bool TmyWPUtils::GetBookmarkPars2(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars, bool ADelete) {
  return locate(ADoc, ABookmark, APars, false, ADelete, true, true, false, false);
}

bool TmyWPUtils::GetBookmarkParsKeep(TPrintDoc& ADoc, const QString& ABookmark, TTablePars& APars) {
  return locate(ADoc, ABookmark, APars, false, false, false, false, false, false);
}

// Copies the row with all its content and returns the copy. Repeated calls after the same ADestRow
// put the newest copy first; to keep the order, pass the returned row as the next ADestRow.
TParagraph TmyWPUtils::DuplicateTableRow(TParagraph ADestRow, const TParagraph& AMusterRow, bool ABefore) {
  if (!mwpIsRow(ADestRow) || !mwpIsRow(AMusterRow)) return {};
  TParagraph parent = ADestRow.parent();
  return ABefore ? parent.insert_copy_before(AMusterRow, ADestRow) : parent.insert_copy_after(AMusterRow, ADestRow);
}

TParagraph TmyWPUtils::DuplicateTableCell(TParagraph ADestCell, const TParagraph& AMusterCell) {
  if (!mwpIsCell(ADestCell) || !mwpIsCell(AMusterCell)) return {};
  TParagraph cell = ADestCell.parent().insert_child_after(AMusterCell.name(), ADestCell);
  if (const pugi::xml_attribute cls = AMusterCell.attribute("class")) cell.append_attribute("class") = cls.value();
  return cell;
}

TParagraph TmyWPUtils::DuplicateParagraph(TParagraph ADestPar, const TParagraph& AMusterPar) {
  if (!ADestPar || !AMusterPar || !ADestPar.parent()) return {};
  return ADestPar.parent().insert_copy_after(AMusterPar, ADestPar);
}

bool TmyWPUtils::RowIsEmpty(const TParagraph& ARow, int AStartColumn, const QStringList* AEmptyTexts,
                            int AEndColumn) {
  const TParagraphs cells = RowCells(ARow);
  const int last = std::min(AEndColumn, static_cast<int>(cells.size()) - 1);
  // A row with no cell in the range counts as empty: with AStartColumn 1, a row of one cell gives
  // last = 0 and is reported empty, so DeleteEmptyTableRows removes it unless it is excluded.
  if (last < AStartColumn) return true;
  for (int i = std::max(AStartColumn, 0); i <= last; ++i) {
    const TParagraph& cell = cells[static_cast<size_t>(i)];
    bool empty;
    // With a list, the trimmed cell text has to equal one of its entries, ignoring case; a blank
    // cell then counts as empty only if the list holds an empty string.
    if (AEmptyTexts) {
      const QString text = ParText(cell).trimmed();
      empty = false;
      for (const QString& e : *AEmptyTexts)
        if (text.compare(e, Qt::CaseInsensitive) == 0) {
          empty = true;
          break;
        }
    } else {
      empty = ParIsEmpty(cell);
    }
    if (!empty) return false;
  }
  return true;
}

void TmyWPUtils::DeleteEmptyTableRows(TParagraph APar, int AStartColumn, const QStringList* AEmptyTexts,
                                      int AEndColumn) {
  deleteEmptyRows(APar, AStartColumn, AEmptyTexts, AEndColumn, {});
}

void TmyWPUtils::DeleteEmptyTableRows(TParagraph APar, int AStartColumn, const QStringList& AExcludeList) {
  deleteEmptyRows(APar, AStartColumn, nullptr, 1 << 30, AExcludeList);
}

void TmyWPUtils::DeleteTable(TParagraph ATable) {
  if (!mwpIsTable(ATable)) return;
  // The block behind the table goes too, and has to be read before the table is deleted, as it is
  // reached through it.
  const TParagraph after = NextBlockSibling(ATable);
  DeletePar(ATable);
  if (after) DeletePar(after);
}

void TmyWPUtils::RecalcTableWidth(TParagraph APar) {
  TParagraph row = APar;
  if (mwpIsTable(APar)) {
    const TParagraphs rows = TableRows(APar);
    row = rows.empty() ? TParagraph() : rows.front();
  }
  if (!mwpIsRow(row)) return;
  int sum = 0;
  for (const TParagraph& cell : RowCells(row)) {
    int w = 0;
    if (!ReadWPAttr(cell, WPAT_COLWIDTH, w)) return;
    sum += w;
  }
  SetWPAttr(ParentTable(row), WPAT_BoxWidth, sum);
}

// Scales the widths behind the fixed columns so that the row adds up to 10000. With 2000, 3000,
// 1000 and one fixed column, fixed is 2000 and rest 4000, the factor is 8000 / 4000 = 2, and the
// row becomes 2000, 6000, 2000. Cells without a width are skipped, and rounding each cell can
// leave the sum a little off.
void TmyWPUtils::RecalcTableColWidth_PC(TParagraph ATable, int ARowIndex, int AFixedColumns) {
  const TParagraphs rows = TableRows(ATable);
  if (ARowIndex < 0 || static_cast<size_t>(ARowIndex) >= rows.size()) return;
  const TParagraphs cells = RowCells(rows[static_cast<size_t>(ARowIndex)]);
  int fixed = 0;
  int rest = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    int w = 0;
    if (!ReadWPAttr(cells[i], WPAT_COLWIDTH_PC, w)) continue;
    (static_cast<int>(i) < AFixedColumns ? fixed : rest) += w;
  }
  if (rest == 0) return;
  const double factor = (10000.0 - fixed) / rest;
  for (size_t i = static_cast<size_t>(std::max(AFixedColumns, 0)); i < cells.size(); ++i) {
    int w = 0;
    if (ReadWPAttr(cells[i], WPAT_COLWIDTH_PC, w)) SetWPAttr(cells[i], WPAT_COLWIDTH_PC, roundHalfEven(w * factor));
  }
}

// ------------------------------------------------------------------ TmyWPTableUtils

int TmyWPTableUtils::ColumnIndex(const TParagraph& ACell) {
  const TParagraph row = mwpIsCell(ACell) ? ACell.parent() : TParagraph();
  const TParagraphs cells = RowCells(row);
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] == ACell) return static_cast<int>(i);
  return -1;
}

TParagraph TmyWPTableUtils::GetCellFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete) {
  for (const TParagraph& f : MergeFieldsIn(ATable)) {
    // A partial match is enough here, whereas GetCellsFromFieldName wants the whole name.
    if (!withoutTrailingHashes(FieldName(f)).contains(AName)) continue;
    const TParagraph par = ParagraphOf(f);
    if (ADelete) DeleteField(f);
    return par;
  }
  return {};
}

TParagraph TmyWPTableUtils::GetRowFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete) {
  const TParagraph par = GetCellFromFieldName(ATable, AName, ADelete);
  return mwpIsRow(par) ? par : ParentRow(par);
}

// The list has one entry per matching field, so a paragraph with two of them appears twice; check
// for that before deleting what it returns.
TParagraphs TmyWPTableUtils::GetCellsFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete) {
  TParagraphs pars;
  for (const TParagraph& f : MergeFieldsIn(ATable)) {
    if (withoutTrailingHashes(FieldName(f)) != AName) continue;
    pars.push_back(ParagraphOf(f));
    if (ADelete) DeleteField(f);
  }
  return pars;
}

TParagraphs TmyWPTableUtils::GetRowsFromFieldName(const TParagraph& ATable, const QString& AName, bool ADelete) {
  TParagraphs rows;
  for (const TParagraph& p : GetCellsFromFieldName(ATable, AName, ADelete))
    rows.push_back(mwpIsRow(p) ? p : ParentRow(p));
  return rows;
}

void TmyWPTableUtils::DeleteCol(TParagraph ACell) {
  const int column = ColumnIndex(ACell);
  if (column < 0) return;
  const TParagraph row = ACell.parent();
  for (const TParagraph& other : TableRows(ParentTable(row))) {
    if (other == row) continue;
    const TParagraphs cells = RowCells(other);
    if (static_cast<size_t>(column) < cells.size()) DeletePar(cells[static_cast<size_t>(column)]);
  }
  DeletePar(ACell);
}

void TmyWPTableUtils::ClearCol(TParagraph ACell) {
  const int column = ColumnIndex(ACell);
  if (column < 0) return;
  const TParagraphs rows = TableRows(ParentTable(ACell));
  const int first = rowIndexOf(rows, ACell.parent());
  for (size_t r = static_cast<size_t>(std::max(first, 0)); r < rows.size(); ++r) {
    const TParagraphs cells = RowCells(rows[r]);
    if (static_cast<size_t>(column) < cells.size()) SetParText(cells[static_cast<size_t>(column)], QString());
  }
}

void TmyWPTableUtils::RemoveBorderFlag(TParagraph ACell, int ASides) {
  int bits = 0;
  if (ReadWPAttr(ACell, WPAT_BorderFlags, bits)) SetWPAttr(ACell, WPAT_BorderFlags, bits & ~ASides);
}

// ------------------------------------------------------------------ TmyWPStyles

void TmyWPStyles::NormalizeColWidth(TParagraph ATable) {
  // Holds the last width seen per column on the way down. If row 1 has 3000 and 7000, a row 2
  // without widths receives both; a 4000 in row 3 then applies to the rows below it.
  std::vector<std::optional<int>> widths;
  for (const TParagraph& row : TableRows(ATable)) {
    const TParagraphs cells = RowCells(row);
    if (widths.size() < cells.size()) widths.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      int w = 0;
      if (ReadWPAttr(cells[i], WPAT_COLWIDTH_PC, w))
        widths[i] = w;
      else if (widths[i])
        SetWPAttr(cells[i], WPAT_COLWIDTH_PC, *widths[i]);
    }
  }
}

void TmyWPStyles::UpdateTabelStyle(TParagraph ATable) {
  static const int codes[] = {WPAT_PaddingAll, WPAT_PaddingLeft, WPAT_PaddingRight, WPAT_PaddingTop,
                              WPAT_PaddingBottom};
  for (int code : codes) {
    int v = 0;
    if (!ReadWPAttr(ATable, code, v)) continue;
    for (const TParagraph& row : TableRows(ATable))
      for (const TParagraph& cell : RowCells(row)) SetWPAttr(cell, code, v);
  }
}

// Turns table and row borders into cell borders. The outline goes first to the outer cells, then
// row borders go to all cells of their row, so where both set a side the row's type wins.
void TmyWPStyles::UpdateTableBorders(TParagraph ATable) {
  const TParagraphs rows = TableRows(ATable);
  if (rows.empty()) return;
  auto addSide = [](TParagraph cell, int code, int value, int bit) {
    SetWPAttr(cell, code, value);
    SetWPAttr(cell, WPAT_BorderFlags, GetWPAttr(cell, WPAT_BorderFlags, 0) | bit);
  };
  int outline = 0;
  if (ReadWPAttr(ATable, WPAT_BorderType, outline)) {
    int width = 0;
    const bool hasWidth = ReadWPAttr(ATable, WPAT_BorderWidth, width);
    for (const TParagraph& cell : RowCells(rows.front())) {
      addSide(cell, WPAT_BorderTypeT, outline, WPBRD_TOP);
      if (hasWidth) SetWPAttr(cell, WPAT_BorderWidthT, width);
    }
    for (const TParagraph& row : rows) {
      const TParagraphs cells = RowCells(row);
      if (cells.empty()) continue;
      addSide(cells.front(), WPAT_BorderTypeL, outline, WPBRD_LEFT);
      addSide(cells.back(), WPAT_BorderTypeR, outline, WPBRD_RIGHT);
    }
    for (const TParagraph& cell : RowCells(rows.back())) addSide(cell, WPAT_BorderTypeB, outline, WPBRD_BOTTOM);
  }
  static const int sides[][2] = {{WPAT_BorderTypeL, WPBRD_LEFT},
                                 {WPAT_BorderTypeR, WPBRD_RIGHT},
                                 {WPAT_BorderTypeT, WPBRD_TOP},
                                 {WPAT_BorderTypeB, WPBRD_BOTTOM}};
  for (const TParagraph& row : rows) {
    // A row counts only when it has border flags; border types alone are not passed on.
    if (!HasWPAttr(row, WPAT_BorderFlags)) continue;
    for (const auto& side : sides) {
      int v = 0;
      if (!ReadWPAttr(row, side[0], v)) continue;
      for (const TParagraph& cell : RowCells(row)) addSide(cell, side[0], v, side[1]);
    }
  }
}

void TmyWPStyles::UpdateTabelStyleAll(TParagraph AFirst) {
  for (TParagraph p = AFirst; p; p = NextParInReadingOrder(p)) {
    if (!mwpIsTable(p)) continue;
    UpdateTableBorders(p);
    UpdateTabelStyle(p);
  }
}

// ------------------------------------------------------------------ corrections

void TWPBugs::FixLandscape(TPrintDoc& ADoc) {
  QSizeF& paper = ADoc.PageSetup.PaperTwips;
  if (ADoc.PageSetup.Landscape && paper.width() < paper.height()) paper.transpose();
}

// Halves the right padding of rows in body, header and footer. It must run once per document: a
// padding of 100 becomes 50, and a second run would make it 25.
void FixBugs(TPrintDoc& ADoc) {
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
    for (TParagraph p = NextParInReadingOrder(ADoc.Part(part)); p; p = NextParInReadingOrder(p)) {
      int pad = 0;
      if (mwpIsRow(p) && ReadWPAttr(p, WPAT_PaddingRight, pad)) SetWPAttr(p, WPAT_PaddingRight, pad / 2);
    }
}

void MovePageHeadToHeader(TPrintDoc& ADoc, const QString& ASource) {
  TParagraph head;
  // Only direct children of the body are tried, and pagehead has to be a whole word of the class
  // list; pagehead2 would not match.
  for (TParagraph c = ADoc.Body().first_child(); c && !head; c = c.next_sibling())
    if (c.type() == pugi::node_element &&
        QString::fromUtf8(c.attribute("class").value()).split(u' ').contains(QStringLiteral("pagehead")))
      head = c;
  if (!head) return;
  ADoc.LoadPart(TPrintPart::Header, QByteArrayLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>"),
                ASource);
  TParagraph header = ADoc.Header();
  for (TParagraph c = head.first_child(); c; c = c.next_sibling()) header.append_copy(c);
  // The removal comes last, since the loop reads from this node; left in place, the heading would
  // stand in the body as well as in the header.
  ADoc.Body().remove_child(head);
}

}  // namespace morv
