// The print DOM: attribute codes, custom parameters, merge tokens, bookmarks,
// reading order and the refusal of what is no XHTML template.
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/document/WPUtils.h"

using namespace morv;
using namespace printtest;

// Loads small XHTML templates into a print document and checks what the helpers read from its
// nodes and change in them. A template goes into a part such as the body or the header, and the
// tests then reach its tables, cells and paragraphs as nodes of that part. Merge tokens are plain
// text after loading and become field nodes only through ConvertMergeTokens, so that call must
// come before MergeFieldsIn. A template that is refused raises EPrintError and leaves the part as
// it was. The last test is separate and covers the unit conversions.
TEST(PrintDoc, AttributeCodesMapToAttributes) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, Xhtml("<table width=\"100%\"><tr><td width=\"33.33%\" align=\"right\" valign=\"middle\" "
                                       "wp-width=\"1134\">x</td></tr></table>"));
  const TParagraph table = doc.Body().child("table");
  const TParagraph cell = RowCells(TableRows(table).front()).front();
  // Percentages are held in hundredths of a percent: 100% reads as 10000 and 33.33% as 3333, and
  // the 2550 set below is written as 25.5%.
  EXPECT_EQ(GetWPAttr(table, WPAT_BoxWidth_PC), 10000);
  EXPECT_EQ(GetWPAttr(cell, WPAT_COLWIDTH_PC), 3333);
  EXPECT_EQ(GetWPAttr(cell, WPAT_COLWIDTH), 1134);
  EXPECT_EQ(GetWPAttr(cell, WPAT_Alignment), 2);
  EXPECT_EQ(GetWPAttr(cell, WPAT_VertAlignment), 1);
  EXPECT_FALSE(HasWPAttr(cell, WPAT_ParKeepN));
  SetWPAttr(cell, WPAT_COLWIDTH_PC, 2550);
  SetWPAttr(cell, WPAT_Alignment, 1);
  // Border flags have no HTML attribute of their own and are kept in wp-borders, just as the
  // column width comes from wp-width.
  SetWPAttr(cell, WPAT_BorderFlags, 15);
  EXPECT_EQ(AttrS(cell, "width"), QStringLiteral("25.5%"));
  EXPECT_EQ(AttrS(cell, "align"), QStringLiteral("center"));
  EXPECT_EQ(AttrS(cell, "wp-borders"), QStringLiteral("15"));
  ClearWPAttr(cell, WPAT_BorderFlags);
  EXPECT_FALSE(HasWPAttr(cell, WPAT_BorderFlags));
}

TEST(PrintDoc, CustomParametersAreTheOtherAttributes) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body,
               Xhtml("<table class=\"grid\" width=\"50%\" target=\"EA\" wp-border=\"1\"><tr id=\"r\" IsMusterRow=\"1\">"
                     "<td class=\"x\" target=\"A\" colspan=\"2\">a</td></tr></table><p align=\"left\" target=\"W\">p</p>"));
  const TParagraph table = doc.Body().child("table");
  const TParagraph row = TableRows(table).front();
  const TParagraph cell = RowCells(row).front();
  // Attributes with a meaning of their own, here class, width and wp-border, are left out, as are
  // id, colspan and align further down.
  EXPECT_EQ(CustomParams(table), QStringList{"target=EA"});
  EXPECT_EQ(CustomParams(row), QStringList{"IsMusterRow=1"});
  EXPECT_EQ(CustomParams(cell), QStringList{"target=A"});
  EXPECT_EQ(CustomParam(doc.Body().child("p"), "target"), QStringLiteral("W"));
  // the reader's own form keeps the attribute codes as parameters too
  EXPECT_EQ(ZEQLoadCustomHtmlParamsIntoCustomParameters(table, ExcludedHtmlParams(table)),
            (QStringList{"target=EA", "wp-border=1"}));
  // The list has a comma at both ends, so a token is compared as a whole: "cla" does not match
  // class, and an empty token matches nothing.
  EXPECT_TRUE(ZEQCsvHasToken(",class,id,", "id"));
  EXPECT_FALSE(ZEQCsvHasToken(",class,id,", ""));
  EXPECT_FALSE(ZEQCsvHasToken(",class,id,", "cla"));
}

// A dollar sign opens a token only if a name follows and is closed directly. In "cost $ 5 $Total$"
// the first sign stays as text and the search goes on to find Total. Two tokens side by side give
// two fields.
TEST(PrintDoc, MergeTokensBecomeFields) {
  struct Case {
    const char* text;
    QStringList fields;
    const char* rest;  // the text that stays
  } cases[] = {
      {"$Name$", {"Name"}, ""},
      {"a $Va.Name$ b", {"Va.Name"}, "a  b"},
      {"&lt;&lt;headDate&gt;&gt;", {"headDate"}, ""},
      {"$RowTemp$$Process$", {"RowTemp", "Process"}, ""},
      {"5 $ per hour and 3 $ more", {}, "5 $ per hour and 3 $ more"},
      {"cost $ 5 $Total$", {"Total"}, "cost $ 5 "},
      {"no &lt;&lt; close", {}, "no << close"},
  };
  for (const Case& c : cases) {
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, Xhtml(QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(c.text))));
    ConvertMergeTokens(doc);
    const TParagraph p = doc.Body().child("p");
    QStringList names;
    for (const TParagraph& f : MergeFieldsIn(p)) names << FieldName(f);
    EXPECT_EQ(names, c.fields) << c.text;
    // The text leaves the fields out, so "a $Va.Name$ b" keeps both of its blanks.
    EXPECT_EQ(ParText(p), QString::fromUtf8(c.rest)) << c.text;
  }
  // not in style sheets
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, Xhtml("<style>a { x: $y$ }</style><p>$f$</p>"));
  // The result is the number of fields made: $f$ counts, $y$ in the style element does not.
  EXPECT_EQ(ConvertMergeTokens(doc), 1);
}

TEST(PrintDoc, BookmarksAreFoundWithoutRegardToCase) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, Xhtml("<p><a name=\"tableData\"></a>body</p>"));
  doc.LoadPart(TPrintPart::Header, Xhtml("<p><a name=\"Logo\">x</a>y</p>"));
  EXPECT_TRUE(FindBookmark(doc, "TableData", false));
  EXPECT_FALSE(FindBookmark(doc, "logo", false));  // the current text is the body
  // With true the search goes on to the other parts and makes the one with the hit current, so
  // CurrentPart changes as a side effect.
  const TParagraph logo = FindBookmark(doc, "LOGO", true);
  ASSERT_TRUE(logo);
  EXPECT_EQ(doc.CurrentPart, TPrintPart::Header);
  // Fetched before the deletion, because the bookmark's node can't lead to its paragraph
  // afterwards.
  const TParagraph par = ParagraphOf(logo);
  DeleteBookmark(logo);
  // Only the bookmark goes; its text x stays in front of y.
  EXPECT_EQ(ParText(par), QStringLiteral("xy"));
  EXPECT_FALSE(FindBookmark(doc, "Logo", true));
}

TEST(PrintDoc, ReadingOrderVisitsTablesRowsAndCells) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body,
               Xhtml("<p>a</p><table><tbody><tr><td><p>b</p></td></tr></tbody></table><ul><li>c</li></ul>"));
  QStringList seen;
  for (TParagraph p = NextParInReadingOrder(doc.Body()); p; p = NextParInReadingOrder(p)) seen << NodeName(p);
  // A container comes before its content, and tbody and ul are passed through without being
  // reported.
  EXPECT_EQ(seen, (QStringList{"p", "table", "tr", "td", "p", "li"}));
  const TParagraph inner = doc.Body().child("table").child("tbody").child("tr").child("td").child("p");
  EXPECT_FALSE(mwpIsNormal(inner));
  EXPECT_TRUE(mwpIsNormal(doc.Body().child("p")));
  EXPECT_EQ(ParentTable(inner), doc.Body().child("table"));
}

TEST(PrintDoc, WhatIsNoXhtmlTemplateIsRefused) {
  TPrintDoc doc;
  // Loaded first, so that the check further down can show that neither refused template replaced
  // it.
  doc.LoadPart(TPrintPart::Body, Xhtml("<p>kept</p>"));
  try {
    doc.LoadPart(TPrintPart::Body, "{\\rtf1\\ansi hello}", "WelderZertificate_EN.rtf");
    FAIL() << "RTF accepted";
  } catch (const EPrintError& e) {
    EXPECT_TRUE(e.Message().contains("WelderZertificate_EN.rtf"));
    EXPECT_TRUE(e.Message().contains("XHTML"));
  }
  EXPECT_THROW(doc.LoadPart(TPrintPart::Body, "<html><body><p>open</body></html>", "x.html"), EPrintError);
  EXPECT_EQ(ParText(doc.Body()), QStringLiteral("kept"));
  // the entity templates use most is read as the character
  doc.LoadPart(TPrintPart::Body, Xhtml("<p>a&nbsp;b</p>"));
  // The entity becomes a no-break space, not a plain blank. XML itself doesn't define nbsp.
  EXPECT_EQ(ParText(doc.Body()), QStringLiteral("a\u00A0b"));
}

// A template nested deeper than any the program writes is refused with its
// name; the merge-field search walks any depth without recursion.
TEST(PrintDoc, TemplatesNestedTooDeepAreRefused) {
  // The limit named in the message is 256: 250 nested spans are still read and 260 are refused.
  // The last depth would exhaust the stack if it were handled by recursion.
  const struct {
    int depth;
    bool read;
  } cases[] = {{200, true}, {250, true}, {260, false}, {100000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    QByteArray body;
    for (int i = 0; i < c.depth; ++i) body += "<span>";
    body += "x";
    for (int i = 0; i < c.depth; ++i) body += "</span>";
    TPrintDoc doc;
    try {
      // a "%2" in the name stays in the message as it is
      doc.LoadPart(TPrintPart::Body, Xhtml(QString::fromLatin1("<p>" + body + "</p>")), "Deep%2.html");
      // Both outcomes are compared with the table, so a wrong refusal fails as well as a wrong
      // acceptance.
      EXPECT_TRUE(c.read);
    } catch (const EPrintError& e) {
      EXPECT_FALSE(c.read);
      EXPECT_TRUE(e.Message().contains("Deep%2.html")) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains("256")) << e.Message().toStdString();
    }
  }
  // Built node by node, because LoadPart would refuse a template of this depth.
  pugi::xml_document deep;
  TParagraph node = deep.append_child("p");
  for (int i = 0; i < 100000; ++i) node = node.append_child("span");
  node = node.append_child("field");
  const TParagraphs fields = MergeFieldsIn(deep.first_child());
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0], node);
}

TEST(PrintDoc, StylesOfTemplatesJoinTheStyleSheet) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, printtest::ReadData("table.xhtml"), "table.xhtml");
  // The rules of the template's style element end up in StyleSheet.
  EXPECT_TRUE(doc.StyleSheet.contains("td.num"));
  EXPECT_EQ(NodeName(doc.Body().child("p")), QStringLiteral("p"));
}

// An inch has 1440 twips and 25.4 mm, so 50 mm are 2834.6 and give 2835, while 2 mm are 113.4 and
// give 113. Negative lengths mirror the positive ones.
TEST(PrintUnits, MillimetresToTwipsRoundHalvesToEven) {
  struct Case {
    double mm;
    int tw;
  } cases[] = {{2, 113}, {50, 2835}, {14, 794}, {0, 0}, {10, 567}, {-2, -113}};
  for (const Case& c : cases) EXPECT_EQ(mm2tw(c.mm), c.tw) << c.mm;
  EXPECT_EQ(cm2tw(1.0), 567);
  EXPECT_EQ(cm2tw(2.54), 1440);
}
