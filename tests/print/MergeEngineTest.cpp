// The merge engine: muster rows and lists, tables and their neighbours, the
// world-norm filter, bookmarks, partial merges across objects, the handler's
// life time, and one section run against a golden file.
#include <QFile>

#include "MergeTestSupport.h"
#include "data/catalogue/PrintFieldCache.h"
#include "print/document/WPUtils.h"
#include "print/merge/PrintoutRest.h"

using namespace morv;
using namespace printtest;

namespace {

// Row 0 holds captions, row 1 the values that are copied per list item, and row 2 is fixed text.
// The tests below address the rows by these positions and count on three rows at the start.
const char* kListTable =
    "<p>head</p><table><tr><td>$TxNr$</td><td>$TxCurrent$</td></tr>"
    "<tr><td>$VaNr$</td><td>$VaCurrent@O$</td></tr><tr><td>end</td><td></td></tr></table>";

// Joins the cells of each row with a bar, so an empty cell still shows: the last row of kListTable
// gives "end|".
QStringList rowTexts(const TParagraph& ATable) {
  QStringList rows;
  for (const TParagraph& r : TableRows(ATable)) {
    QStringList cells;
    for (const TParagraph& c : RowCells(r)) cells << ParText(c);
    rows << cells.join(QLatin1Char('|'));
  }
  return rows;
}

// Looks only at direct children of the body and gives an empty handle if there is no table. The
// tests call it again after each step instead of keeping a handle across a load or a deletion.
TParagraph firstTable(const TPrintDoc& ADoc) { return ADoc.Body().child("table"); }

}  // namespace

TEST_F(MergeFixture, MusterRowsOverLists) {
  // With array set, header and value row are repeated together for each item; otherwise only the
  // value row is. The expected rows are those left after the run has removed its muster rows.
  struct Case {
    int items;
    bool array;
    QStringList rows;
  } cases[] = {
      {0, false, {"No.|Current", "end|"}},
      {1, false, {"No.|Current", "1|100", "end|"}},
      {3, false, {"No.|Current", "1|100", "2|110", "3|120", "end|"}},
      // in the array form the header row is a muster row too: its merged copies stay, it goes
      {0, true, {"end|"}},
      {3, true, {"No.|Current", "1|100", "No.|Current", "2|110", "No.|Current", "3|120", "end|"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + (c.array ? " array" : ""));
    while (list->Count() > 0) delete list->ItemData(0);
    // Item i gets number i + 1 and current 100 + 10 * i, so the third one prints as "3|120".
    for (int i = 0; i < c.items; ++i) AddPass(QString::number(i + 1), QString::number(100 + 10 * i));
    Load(kListTable);
    Run([&](TTestPrinter& p) {
      // The handles are taken before merging, because the copies inserted later shift the row
      // positions.
      const TParagraphs rows = TableRows(firstTable(pdoc));
      p.MergeTableHeaderSimple2(rows[0], list);
      if (c.array)
        // the header and the value row repeat per item, in array order
        p.MergeListTableContentSimple2(TParagraphs{rows[0], rows[1]}, list, 0);
      else
        p.MergeListTableContentSimple2(rows[1], list, poNormalizeColWidth);
      // the muster rows survive until the run ends
      p.DeleteEmptyTableRowsButNotMuster(firstTable(pdoc));
      // Within the run the three original rows are still there beside the copies. Three items in
      // array form give 3 * 2 + 3 = 9 rows; when the run ends the two muster rows go, which leaves
      // the seven rows expected below.
      EXPECT_EQ(TableRows(firstTable(pdoc)).size(), static_cast<size_t>(c.items * (c.array ? 2 : 1) + 3));
    });
    EXPECT_EQ(rowTexts(firstTable(pdoc)), c.rows);
    // The marker attribute is for the run's own use and must not reach the finished document.
    EXPECT_FALSE(BodyXml().contains(QLatin1String(kIsMusterRow))) << BodyXml().toStdString();
  }
}

TEST_F(MergeFixture, DisableSignInListRows) {
  // The empty state set makes the value count as disabled. Its text 100 is then withheld, and the
  // option decides whether the cell stays blank or shows the sign.
  AddPass("1", "100")->ValueD("Current")->GUIStates().SetStates({});
  for (TParPrintOptions options : {0u, unsigned(poUseDisableSign)}) {
    Load(kListTable);
    Run([&](TTestPrinter& p) { p.MergeListTableContentSimple2(TableRows(firstTable(pdoc))[1], list, options); });
    // The muster row is gone by now, so index 1 is the copy made for the single pass.
    EXPECT_EQ(rowTexts(firstTable(pdoc))[1], options ? QStringLiteral("1|\u2666") : QStringLiteral("1|"));
  }
}

TEST_F(MergeFixture, EmptyAndFilledRows) {
  Load("<table><tr><td>a</td><td>b</td><td>c</td></tr><tr><td>$VaNr$</td><td>x</td><td>y</td></tr></table>");
  Run([&](TTestPrinter& p) {
    const TParagraphs rows = TableRows(firstTable(pdoc));
    // Asks for two blank rows in the place of the value row. Fixed text such as "x" and "y" is
    // cleared along with the field, hence "||" twice.
    p.EmptyFillRows(rows[1], 2);
    // Fills from column 1 to the end of the row, which turns "a|b|c" into "a|-|-". A start column
    // beyond the last cell, or an empty row handle, must change nothing, as the calls after this
    // one check.
    p.FillRow(rows[0], 1, "-");
    p.FillRow(rows[0], 5, "never");
    p.FillRow(TParagraph(), 0, "never");
    p.EmptyFillRows(TParagraph(), 3);
  });
  EXPECT_EQ(rowTexts(firstTable(pdoc)), (QStringList{"a|-|-", "||", "||"}));
}

TEST_F(MergeFixture, TargetFilterOnTablesRowsAndCells) {
  // Targets sit on paragraphs, tables, rows, cells and inside a div, and one of them differs in
  // attribute case and has blanks around its letter. "EW" matches either norm. An element without
  // a target is kept for every norm.
  const QString body =
      "<p target=\"A\">asme</p><p>all</p>"
      "<table target=\"A\"><tr><td>t-asme</td></tr></table>"
      "<table><tr target=\"EW\"><td>r-ew</td></tr><tr><td>c</td><td Target=\" A \">c-asme</td></tr></table>"
      "<div><p target=\"E\">iso</p></div>";
  // Norm "W" keeps "all", the "EW" row and the plain cell "c", and drops what is marked for A or E
  // alone. "X", the empty norm and the two-letter "EA" filter nothing, so all words remain.
  struct Case {
    const char* norm;
    const char* text;
  } cases[] = {
      {"E", "all r-ew c iso"},
      {"e", "all r-ew c iso"},
      {"A", "asme all t-asme c c-asme"},
      {"W", "all r-ew c"},
      {"X", "asme all t-asme r-ew c c-asme iso"},
      {"", "asme all t-asme r-ew c c-asme iso"},
      {"EA", "asme all t-asme r-ew c c-asme iso"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.norm);
    Load(body);
    Run([&](TTestPrinter& p) { p.RemoveParagraphsNotMatchingTargetWorldNorm(c.norm); });
    EXPECT_EQ(Words(pdoc.Body()), QString::fromUtf8(c.text));
  }
  // a table merged for an object is filtered with the object's norm first
  Load("<table target=\"A\"><tr><td>$VaNr$</td></tr></table>");
  doc->Norm = QStringLiteral("E");
  // The table is meant for A but the object's norm is E, so it is removed before any field is
  // merged and the call reports false.
  Run([&](TTestPrinter& p) { EXPECT_FALSE(p.MergeTableSimple2(firstTable(pdoc), doc.get(), 0)); });
  EXPECT_FALSE(firstTable(pdoc));
}

TEST_F(MergeFixture, TablesAndTheirNeighbours) {
  // The second table holds a field, which adds no word as long as it is not merged. "12" therefore
  // shows up only in the case that really merges the table.
  const QString body =
      "<p>p1</p><table><tr><td>t1</td></tr></table><p>p2</p>"
      "<table><tr><td><a name=\"Tab2\"></a>$VaSize@O$</td></tr></table>"
      "<table><tr><td>t3</td></tr></table><p>p3</p>";
  struct Case {
    const char* name;
    std::function<void(TTestPrinter&)> steps;
    const char* text;
  } cases[] = {
      {"both neighbours are plain paragraphs",
       [&](TTestPrinter& p) { p.DeleteTable2(pdoc.Body().child("table"), poDeleteParBeforeTable | poDeleteParAfterTable); },
       "t3 p3"},
      {"a neighbouring table stays",
       [&](TTestPrinter& p) {
         // The bookmark is found although its case differs. Three steps up lead from the anchor
         // through cell and row to the table. The paragraph p2 before it is deleted, but the block
         // after it is a table and must survive.
         p.DeleteTable2(FindBookmark(pdoc, "tab2", true).parent().parent().parent(),
                        poDeleteParBeforeTable | poDeleteParAfterTable);
       },
       "p1 t1 t3 p3"},
      {"paragraph before and the table at a bookmark",
       [&](TTestPrinter& p) { EXPECT_FALSE(p.MergeTableSimple("TAB2", doc.get(), poDeleteParBeforeTable | poDeleteTable)); },
       "p1 t1 t3 p3"},
      {"merged at a bookmark", [&](TTestPrinter& p) { EXPECT_TRUE(p.MergeTableSimple("Tab2", doc.get(), poDeleteBookmark)); },
       "p1 t1 p2 12 t3 p3"},
      {"no such bookmark", [&](TTestPrinter& p) { EXPECT_FALSE(p.MergeTableSimple("none", doc.get(), poDeleteTable)); },
       "p1 t1 p2 t3 p3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(body);
    Run(c.steps);
    // The words show which blocks are left and in which order. A deletion that takes one block too
    // many, or a wrong neighbour, changes this line.
    EXPECT_EQ(Words(pdoc.Body()), QString::fromUtf8(c.text));
  }
}

TEST_F(MergeFixture, BookmarksAreDeletedOnceEach) {
  Load("<p><a name=\"B\">one</a><a name=\"B\">two</a><a name=\"C\"></a></p>");
  Run([&](TTestPrinter& p) {
    p.AddBookmark("B");
    // The name is registered twice but must be worked off once: the first "B" loses its anchor and
    // keeps its text, the second stays. Deleting once per registration would remove both. An
    // unknown name is passed over, and "C" stays because it was not registered.
    p.AddBookmark("B");
    p.AddBookmark("missing");
  });
  EXPECT_EQ(BodyXml(), QStringLiteral("<p>one<a name=\"B\">two</a><a name=\"C\"/></p>"));
}

TEST_F(MergeFixture, PartialMergesKeepOtherObjectsFieldsApart) {
  auto* first = new TBaseData(doc.get(), QStringLiteral("First"));
  first->SetMaItem(root);
  Value(first, "Size", "1");
  auto* second = new TBaseData(doc.get(), QStringLiteral("Second"));
  second->SetMaItem(root);
  Value(second, "Size", "2");
  Value(second, "Remark", "from second");
  Load("<p id=\"a\">$VaSize@O$ $VaRemark$</p><p id=\"b\">$VaSize@O$</p>");
  Run([&](TTestPrinter& p) {
    // No task queue is attached here; the fields have to be answered without one.
    p.SetPrintTasks(nullptr);
    p.MergeParSimple(pdoc.Body().find_child_by_attribute("p", "id", "a"), first);
    // Only the second object has a Remark. This merge must stay within paragraph b, or it would
    // fill the field that the first object left open in paragraph a.
    p.MergeParSimple(pdoc.Body().find_child_by_attribute("p", "id", "b"), second);
  });
  // the first object's unanswered field keeps its name and is not answered from the second
  EXPECT_EQ(BodyXml(), QStringLiteral("<p id=\"a\">1 <field name=\"VaRemark\"/></p><p id=\"b\">2</p>"));
}

TEST_F(MergeFixture, HandlerIsDetachedAfterAFailingPrint) {
  Load(kListTable);
  int previousCalls = 0;
  // Counts its calls, so the test can tell which handler answered: zero while the printer is
  // running, more once this one is back in place.
  pdoc.OnMailMergeGetText = [&](const QString&, TMergeInsertContents&) { ++previousCalls; };
  TTestPrinter p;
  p.Steps = [&](TTestPrinter& pr) {
    pr.AddMusterRow(TableRows(firstTable(pdoc))[1]);
    pr.AddBookmark("x");
    EXPECT_TRUE(pr.WPR()->OnMailMergeGetText);
    MergeText(pdoc, "Tx*");  // answered by the printer, not the previous handler
    throw EPrintError(QStringLiteral("data failed"));
  };
  p.SetWPR(&pdoc);
  EXPECT_THROW(p.Execute(), EPrintError);
  EXPECT_EQ(previousCalls, 0);
  ASSERT_TRUE(pdoc.OnMailMergeGetText);
  // Only the "Tx" fields were merged during the run, so the value row still has its two "Va"
  // fields, and each calls the restored handler once.
  MergeText(pdoc, "Va*");
  EXPECT_EQ(previousCalls, 2);  // the previous handler is back
  // a failed run deletes no muster row
  EXPECT_EQ(TableRows(firstTable(pdoc)).size(), 3u);
  // without a document the run fails at once
  TTestPrinter none;
  EXPECT_THROW(none.Execute(), EPrintError);
}

TEST_F(MergeFixture, DeletedMusterRowsAreNotFollowed) {
  Load(kListTable);
  Run([&](TTestPrinter& p) {
    const TParagraph table = firstTable(pdoc);
    p.AddMusterRow(TableRows(table)[1]);
    // The same row is registered twice and its table then deleted. At the end of the run neither
    // registration may be followed to the deleted row, nor be mistaken for the row of the table
    // appended afterwards.
    p.AddMusterRow(TableRows(table)[1]);
    p.DeleteTable2(table, 0);
    pdoc.AppendPart(TPrintPart::Body, Xhtml("<table><tr><td>new</td></tr></table>"));
  });
  EXPECT_EQ(Words(pdoc.Body()), QStringLiteral("head new"));
}

TEST_F(MergeFixture, SectionRunGolden) {
  SetLanguages(QStringLiteral("de"));
  AddPass("1", "100");
  AddPass("2", "110");
  pdoc.LoadPart(TPrintPart::Body, ReadData("merge_section.xhtml"), "merge_section.xhtml");
  // LoadPart is called directly here, so turning the tokens into fields is a step of its own that
  // has to come before the merge.
  ConvertMergeTokens(pdoc);
  doc->Norm = QStringLiteral("E");
  TTestPrinter section;
  section.SetData(doc.get());
  section.Steps = [&](TTestPrinter& p) {
    // The norm filter runs first, so that tables meant for another norm are gone before bookmarks
    // are looked up and rows are copied.
    p.RemoveParagraphsNotMatchingTargetWorldNorm(p.Data()->WorldNorm());
    p.MergeTableSimple("Head", p.Data(), poDeleteBookmark | poNormalizeColWidth);
    TTablePars pars;
    if (TmyWPUtils::GetBookmarkPars2(pdoc, "Passes", pars, poDeleteBookmark | poDeleteRowTempMarker |
                                                               poDeleteHeadTempMarker | poAllText)) {
      // The header row and the muster row both come from the bookmark "Passes". Without that
      // bookmark the list is skipped and the golden comparison shows the gap.
      p.MergeTableHeaderSimple2(pars.headerRow, list);
      p.MergeListTableContentSimple2(pars.musterRow, list, poNormalizeColWidth);
    }
  };
  Run(section);
  TMorvWPRPrinterRest rest;
  rest.Options = 1;
  // The rest printer goes second, over the fields the section left open. The queued tasks follow
  // last, because they act on paragraphs in their final state.
  Run(rest);
  tasks.Execute(pdoc);
  const QString actual = pdoc.ToXml(TPrintPart::Body);
  const QString path = DataFile("merge_section.golden.xhtml");
  // With the variable set the golden file is rewritten from the current output and the comparison
  // below then reads it back, so such a run cannot fail on content; look through the changed file
  // by hand. The inner block closes the file, and so flushes it, before it is read.
  if (qEnvironmentVariableIsSet("MORVANE_WRITE_GOLDEN")) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(actual.toUtf8());
  }
  EXPECT_EQ(actual, QString::fromUtf8(ReadData("merge_section.golden.xhtml")));
}

TEST_F(MergeFixture, PrintFieldLookupsAreRememberedWithinARunOnly) {
  {
    const TPrintFieldCacheScope outer;
    // The miss is remembered. The value added next stays unseen until the outer scope ends, and
    // leaving the nested scope must not clear the answer early. Only the lookup after the block
    // sees "Extra".
    EXPECT_FALSE(TMatrixUtils::GetDataFromPrintField(doc.get(), "Extra"));
    Value(doc.get(), "Extra", "x");
    {
      const TPrintFieldCacheScope inner;  // nested: the outer scope's answers hold
    }
    EXPECT_FALSE(TMatrixUtils::GetDataFromPrintField(doc.get(), "Extra"));
  }
  EXPECT_TRUE(TMatrixUtils::GetDataFromPrintField(doc.get(), "Extra"));
}
