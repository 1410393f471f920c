// The table and paragraph helpers on the fixture table and small tables.
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "print/document/MergeFields.h"
#include "print/document/WPUtils.h"

using namespace morv;
using namespace printtest;

namespace {

// Runs the table helpers on a fixture table that is loaded anew for each test, so one test may
// delete rows and markers without affecting the next, and on small tables written inline. After a
// load, "$...$" is still plain text; ConvertMergeTokens has to run before fields can be searched.
// Rows() reads the table afresh on each call, so its indexes follow earlier insertions and
// deletions. The free helpers reduce a table to lists of field names or attribute values for
// comparison.
class WPUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FDoc.LoadPart(TPrintPart::Body, ReadData("table.xhtml"), "table.xhtml");
    ConvertMergeTokens(FDoc);
  }
  // Finds only a table directly under the body, and gives an empty handle once that table is
  // deleted.
  TParagraph Table() const { return FDoc.Body().child("table"); }
  TParagraphs Rows() const { return TableRows(Table()); }
  TPrintDoc FDoc;
};

QStringList fieldNames(const TParagraph& Par) {
  QStringList names;
  for (const TParagraph& f : MergeFieldsIn(Par)) names << FieldName(f);
  return names;
}

// A second call on the same document replaces the body, so handles from the call before must not
// be used afterwards.
TParagraph table(TPrintDoc& Doc, const char* Body) {
  Doc.LoadPart(TPrintPart::Body, Xhtml(QString::fromUtf8(Body)));
  ConvertMergeTokens(Doc);
  return Doc.Body().child("table");
}

// A cell without the attribute gives -1, so the list keeps one entry per cell.
QList<int> widths(const TParagraph& Row, int Code) {
  QList<int> w;
  for (const TParagraph& c : RowCells(Row)) w << GetWPAttr(c, Code, -1);
  return w;
}

}  // namespace

TEST_F(WPUtilsTest, BookmarkWithAllOptionsFindsRowsAndRemovesMarkers) {
  TTablePars pars;
  // The bookmark is found whatever its letter case; other tests ask for "tabledata" and
  // "TABLEDATA".
  ASSERT_TRUE(TmyWPUtils::GetBookmarkPars2(FDoc, "TableData",
                                           pars, poDeleteBookmark | poDeleteRowTempMarker | poDeleteHeadTempMarker));
  const TParagraphs rows = TableRows(pars.table);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(pars.headerRow, rows[0]);
  EXPECT_EQ(pars.musterRow, rows[1]);
  ASSERT_EQ(pars.musterRows.size(), 2u);
  EXPECT_EQ(pars.musterRows[0], rows[1]);
  EXPECT_EQ(pars.musterRows[1], rows[2]);
  EXPECT_EQ(ParText(pars.parAfter), QStringLiteral("After the table"));
  EXPECT_FALSE(FindBookmark(FDoc, "tableData", true));
  // The head marker and both row markers are gone; only the data fields are left.
  EXPECT_EQ(fieldNames(pars.table), (QStringList{"Process", "Designation", "Diameter"}));
}

TEST_F(WPUtilsTest, PrefixedMarkerIsFoundByContainsButNotByExactSearch) {
  RenamePartMergeFields(Table(), "RowTemp", "tempRowTemp");
  TTablePars pars;
  ASSERT_TRUE(TmyWPUtils::GetBookmarkPars2(FDoc, "tabledata", pars, TGetParaOptions(poAllText)));
  EXPECT_EQ(pars.musterRow, Rows()[1]);
  // The list of muster rows needs the exact marker name, so it stays empty although the single
  // muster row was found by part of the name.
  EXPECT_TRUE(pars.musterRows.empty());
  // nothing was deleted without the options
  EXPECT_TRUE(FindBookmark(FDoc, "tableData", false));
  EXPECT_EQ(fieldNames(Rows()[0]), QStringList{"RowHead"});
}

TEST_F(WPUtilsTest, OlderFormsDeleteOrKeepMarkers) {
  TTablePars pars;
  ASSERT_TRUE(TmyWPUtils::GetBookmarkParsKeep(FDoc, "TABLEDATA", pars));
  EXPECT_EQ(pars.headerRow, Rows()[0]);
  EXPECT_EQ(fieldNames(Table()).count("RowTemp"), 2);
  // Has to follow the keeping form: this call removes the bookmark, and a later lookup by its name
  // would fail.
  ASSERT_TRUE(TmyWPUtils::GetBookmarkPars2(FDoc, "tableData", pars, true));
  EXPECT_EQ(pars.musterRow, Rows()[1]);
  EXPECT_FALSE(FindBookmark(FDoc, "tableData", false));
  // both first markers gone, the second muster row keeps its own
  EXPECT_EQ(fieldNames(Table()), (QStringList{"Process", "Designation", "Diameter", "RowTemp"}));
  // a missing bookmark clears the record
  EXPECT_FALSE(TmyWPUtils::GetBookmarkPars2(FDoc, "none", pars, true));
  // Without the clearing, the rows of the successful call before would still stand in the record.
  EXPECT_FALSE(pars.table);
  EXPECT_FALSE(pars.headerRow);
}

TEST_F(WPUtilsTest, EmptyRowsWithExcludeListAndEmptyTexts) {
  // the second muster row holds a marker field, "-" and nothing
  const QStringList emptyTexts = {"-", ""};
  // Starting at column 1 skips the marker field. Once a list is given, it alone decides what
  // counts as empty, so "" has to be in it for a blank cell.
  EXPECT_TRUE(TmyWPUtils::RowIsEmpty(Rows()[2], 1, &emptyTexts));
  EXPECT_FALSE(TmyWPUtils::RowIsEmpty(Rows()[2], 1, nullptr));  // "-" is text
  const QStringList dashOnly = {"-"};
  EXPECT_FALSE(TmyWPUtils::RowIsEmpty(Rows()[2], 1, &dashOnly));  // the empty cell is not in the list
  EXPECT_TRUE(TmyWPUtils::RowIsEmpty(Rows()[0], 5, nullptr));     // past the last column
  EXPECT_TRUE(TmyWPUtils::RowIsEmpty(Rows()[1], 1, nullptr, 0));  // end before start

  // unmerged fields print nothing: the first muster row is empty too
  TmyWPUtils::DeleteEmptyTableRows(RowCells(Rows()[1])[0], 0, QStringList{"ismusterrow"});
  const TParagraphs rows = Rows();
  ASSERT_EQ(rows.size(), 3u);  // the field row and the blank row went; the marked row stayed
  EXPECT_EQ(ParText(rows[1]), QStringLiteral("-"));
  EXPECT_EQ(CustomParams(rows[2]), QStringList{"IsMusterRow=1"});
  TmyWPUtils::DeleteEmptyTableRows(Table(), 0, nullptr);
  // Without an exclude list the marked row goes as well; the head row and the row with "-" remain.
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(WPUtilsTest, CellsAndRowsFromFieldNames) {
  // With false a part of the name is enough: "Diam" finds the cell of "Diameter".
  const TParagraph cell = TmyWPTableUtils::GetCellFromFieldName(Table(), "Diam", false);
  EXPECT_EQ(cell, RowCells(Rows()[1])[2]);
  RenameMergeFields(Rows()[1], "temp");
  // The plain name finds the row although its field now carries the prefix, and afterwards no
  // field of the prefixed name is left.
  EXPECT_EQ(TmyWPTableUtils::GetRowFromFieldName(Table(), "Designation", true), Rows()[1]);
  EXPECT_FALSE(FindMergeField(Table(), "tempDesignation"));
  // exact search ignores trailing "#"
  SetFieldName(FindMergeField(Table(), "tempProcess"), "Proc##");
  const TParagraphs cells = TmyWPTableUtils::GetCellsFromFieldName(Table(), "Proc", true);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(TmyWPTableUtils::ColumnIndex(cells[0]), 0);
  EXPECT_TRUE(TmyWPTableUtils::GetCellsFromFieldName(Table(), "Proc", false).empty());
}

TEST_F(WPUtilsTest, ColumnOperations) {
  // One cell stands for its whole column: only "Designation" gets the prefix, while its neighbours
  // in the same row keep their names.
  RenameMergeFieldsOfColumn(RowCells(Rows()[1])[1], "x");
  EXPECT_EQ(fieldNames(Rows()[0]), QStringList{"RowHead"});
  EXPECT_EQ(fieldNames(Rows()[1]), (QStringList{"RowTemp", "Process", "xDesignation", "Diameter"}));
  TmyWPTableUtils::ClearCol(RowCells(Rows()[0])[1]);
  // Clearing empties the cells but leaves them in place; deleting, below, takes one cell out of
  // each row, from three to two.
  for (const TParagraph& row : Rows()) EXPECT_TRUE(ParIsEmpty(RowCells(row)[1]));
  TmyWPTableUtils::DeleteCol(RowCells(Rows()[0])[0]);
  for (const TParagraph& row : Rows()) EXPECT_EQ(RowCells(row).size(), 2u);
  TmyWPTableUtils::RemoveBorderFlag(RowCells(Rows()[0])[0], WPBRD_TOP);  // no flags: nothing
  EXPECT_FALSE(HasWPAttr(RowCells(Rows()[0])[0], WPAT_BorderFlags));
}

TEST_F(WPUtilsTest, DuplicateRowAndDeleteTable) {
  // The first argument gives the place: the new row goes after it, or before it when the last
  // argument is true.
  const TParagraph copy = TmyWPUtils::DuplicateTableRow(Rows()[1], Rows()[1]);
  ASSERT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Rows()[2], copy);
  EXPECT_EQ(AttrS(RowCells(copy)[2], "class"), QStringLiteral("num"));
  const TParagraph before = TmyWPUtils::DuplicateTableRow(Rows()[0], Rows()[4], true);
  EXPECT_EQ(Rows()[0], before);
  const TParagraph cell = TmyWPUtils::DuplicateTableCell(RowCells(copy)[2], RowCells(copy)[2]);
  EXPECT_EQ(RowCells(copy).size(), 4u);
  EXPECT_TRUE(ParIsEmpty(cell));
  TmyWPUtils::DeleteTable(Table());
  EXPECT_FALSE(Table());
  // the paragraph after the table went with it; the title stays
  EXPECT_EQ(ParText(FDoc.Body()).trimmed(), QStringLiteral("Filler metals"));
}

TEST(WPStyles, PercentWidthsAndNormalisation) {
  TPrintDoc doc;
  TParagraph t = table(doc, "<table><tr><td width=\"20%\"/><td width=\"30%\"/><td width=\"30%\"/></tr>"
                            "<tr><td/><td/><td width=\"10%\"/></tr><tr><td/><td/><td/><td/></tr></table>");
  // Percentages are kept in hundredths, so 20% reads 2000. The first column keeps its 2000 and the
  // other two share the remaining 8000 by 3000 to 3000, 4000 each.
  TmyWPUtils::RecalcTableColWidth_PC(t, 0, 1);
  EXPECT_EQ(widths(TableRows(t)[0], WPAT_COLWIDTH_PC), (QList<int>{2000, 4000, 4000}));
  TmyWPStyles::NormalizeColWidth(t);
  // A cell without a width takes the last one given above it in its column. The third column's own
  // 1000 replaces 4000 from here down, and the fourth column has no width above to take, so it
  // stays at -1.
  EXPECT_EQ(widths(TableRows(t)[1], WPAT_COLWIDTH_PC), (QList<int>{2000, 4000, 1000}));
  EXPECT_EQ(widths(TableRows(t)[2], WPAT_COLWIDTH_PC), (QList<int>{2000, 4000, 1000, -1}));
  // no widths among the scaled columns: nothing to scale
  TmyWPUtils::RecalcTableColWidth_PC(t, 2, 4);
  TmyWPUtils::RecalcTableColWidth_PC(t, 9, 0);
}

TEST(WPStyles, NormaliseWideTables) {
  // a table of 150 columns: every column keeps its own width
  QString row1, row2;
  // Widths run from 1% to 7% and repeat, so neighbouring columns differ and a shifted column would
  // show. Column 120 gets 120 % 7 + 1 = 2%, which reads 200. Together they far exceed 100%, yet
  // normalising copies them without scaling.
  for (int i = 0; i < 150; ++i) {
    row1 += QStringLiteral("<td width=\"%1%\"/>").arg(i % 7 + 1);
    row2 += QStringLiteral("<td/>");
  }
  TPrintDoc doc;
  TParagraph t = table(doc, QStringLiteral("<table><tr>%1</tr><tr>%2</tr></table>").arg(row1, row2).toUtf8().constData());
  TmyWPStyles::NormalizeColWidth(t);
  const QList<int> w = widths(TableRows(t)[1], WPAT_COLWIDTH_PC);
  ASSERT_EQ(w.size(), 150);
  EXPECT_EQ(w[0], 100);
  EXPECT_EQ(w[120], (120 % 7 + 1) * 100);
  EXPECT_EQ(w[149], (149 % 7 + 1) * 100);
}

TEST(WPStyles, TableWidthFromCellWidths) {
  TPrintDoc doc;
  TParagraph t = table(doc, "<table><tr><td wp-width=\"1000\"/><td wp-width=\"2000\"/></tr></table>");
  TmyWPUtils::RecalcTableWidth(t);
  EXPECT_EQ(GetWPAttr(t, WPAT_BoxWidth), 3000);
  TParagraph u = table(doc, "<table wp-width=\"5\"><tr><td wp-width=\"1000\"/><td/></tr></table>");
  // A row also leads to its table. One cell has no width, so no sum can be formed and the table
  // keeps its 5.
  TmyWPUtils::RecalcTableWidth(TableRows(u)[0]);
  EXPECT_EQ(GetWPAttr(u, WPAT_BoxWidth), 5);
}

TEST(WPStyles, BordersAndPaddingsReachTheCells) {
  TPrintDoc doc;
  TParagraph one = table(doc, "<table wp-border=\"1\" wp-bw=\"20\" wp-pad=\"40\" wp-padr=\"60\"><tr><td>x</td></tr></table>");
  TmyWPStyles::UpdateTabelStyleAll(doc.Body());
  const TParagraph cell = RowCells(TableRows(one)[0])[0];
  // A single cell touches all four outer edges: left 1, top 2, right 4 and bottom 8 make 15.
  EXPECT_EQ(GetWPAttr(cell, WPAT_BorderFlags), 15);
  EXPECT_EQ(GetWPAttr(cell, WPAT_BorderWidthT), 20);
  EXPECT_EQ(GetWPAttr(cell, WPAT_BorderTypeB), 1);
  EXPECT_EQ(GetWPAttr(cell, WPAT_PaddingAll), 40);
  EXPECT_EQ(GetWPAttr(cell, WPAT_PaddingRight), 60);
  // The general padding is not spread over the sides; only the side named on the table is set.
  EXPECT_FALSE(HasWPAttr(cell, WPAT_PaddingLeft));
  TmyWPTableUtils::RemoveBorderFlag(cell, WPBRD_TOP | WPBRD_BOTTOM);
  EXPECT_EQ(GetWPAttr(cell, WPAT_BorderFlags), WPBRD_LEFT | WPBRD_RIGHT);

  TParagraph grid = table(doc, "<table wp-border=\"1\"><tr><td/><td/></tr><tr><td/><td/></tr>"
                               "<tr wp-borders=\"8\" wp-bb=\"2\"><td/><td/></tr><tr><td/><td/></tr></table>");
  TmyWPStyles::UpdateTableBorders(grid);
  QList<int> bits;
  for (const TParagraph& r : TableRows(grid)) bits << widths(r, WPAT_BorderFlags);
  // The table's border follows its outer edge: the top left cell gets 1 + 2 = 3, the top right one
  // 2 + 4 = 6, and the second row only its outer sides. The third row adds its own bottom 8,
  // giving 9 and 12, the same as the last row at the table's bottom edge.
  EXPECT_EQ(bits, (QList<int>{3, 6, 1, 4, 9, 12, 9, 12}));
  EXPECT_EQ(GetWPAttr(RowCells(TableRows(grid)[2])[0], WPAT_BorderTypeB), 2);
}

TEST(WPBugsTest, LandscapeAndRowPadding) {
  TPrintDoc doc;
  const QSizeF a4(11906, 16838);
  struct Case {
    bool landscape;
    QSizeF paper;
    QSizeF expected;
  } cases[] = {{false, a4, a4}, {true, a4.transposed(), a4.transposed()}, {true, a4, a4.transposed()}};
  for (const Case& c : cases) {
    doc.PageSetup.Landscape = c.landscape;
    doc.PageSetup.PaperTwips = c.paper;
    TWPBugs::FixLandscape(doc);
    EXPECT_EQ(doc.PageSetup.PaperTwips, c.expected);
  }
  doc.LoadPart(TPrintPart::Body, Xhtml("<table><tr wp-padr=\"101\"><td wp-padr=\"50\"/></tr><tr><td/></tr></table>"));
  doc.LoadPart(TPrintPart::Footer, Xhtml("<table><tr wp-padr=\"-7\"><td/></tr></table>"));
  FixBugs(doc);
  const TParagraphs rows = TableRows(doc.Body().child("table"));
  // A row's right padding is halved towards zero: 101 becomes 50, and -7 in the footer becomes -3.
  // The cell's own 50 is left as it was, and a row without the attribute gets none.
  EXPECT_EQ(GetWPAttr(rows[0], WPAT_PaddingRight), 50);
  EXPECT_EQ(GetWPAttr(RowCells(rows[0])[0], WPAT_PaddingRight), 50);
  EXPECT_FALSE(HasWPAttr(rows[1], WPAT_PaddingRight));
  EXPECT_EQ(GetWPAttr(TableRows(doc.Footer().child("table"))[0], WPAT_PaddingRight), -3);
}
