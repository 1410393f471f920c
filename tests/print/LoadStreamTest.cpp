// Splicing a template in place of a paragraph, through the splicer and the
// framework's template seam.
#include <gtest/gtest.h>

#include <QBuffer>

#include "PrintTestSupport.h"
#include "framework/Resources.h"
#include "print/RegisterPrint.h"
#include "print/document/LoadStream.h"
#include "print/document/MergeFields.h"

using namespace morv;
using namespace printtest;

namespace {

// Lists the element children as "name:text" in document order, so one comparison covers order,
// kind and content. Nested text is flattened by ParText: a table whose single cell says "cell"
// becomes "table:cell".
QStringList blockNames(const TParagraph& Body) {
  QStringList names;
  for (TParagraph c = Body.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) names << NodeName(c) + QLatin1Char(':') + ParText(c).trimmed();
  return names;
}

}  // namespace

TEST(LoadStream, SpliceKeepsTheNewPageFlag) {
  for (const bool newPage : {true, false}) {
    TPrintDoc doc;
    doc.LoadPart(TPrintPart::Body, ReadData("splice_outer.xhtml"), "splice_outer.xhtml");
    TParagraph par = doc.Body().child("p").next_sibling("p");
    SetNewPage(par, newPage);
    // QBuffer works on this byte array without copying it, so inner has to outlive the stream.
    QByteArray inner = ReadData("splice_inner.xhtml");
    QBuffer stream(&inner);
    stream.open(QIODevice::ReadOnly);
    // After the call par stands for the first spliced block, the h2, while the result is the last
    // one, the table. The flag has to move to the first block only; trying both values also
    // catches a splice that sets it regardless.
    const TParagraph last = TmyWPLoadStream::LoadStreamInto(par, stream);
    EXPECT_EQ(NodeName(par), QStringLiteral("h2"));
    EXPECT_EQ(GetNewPage(par), newPage);
    EXPECT_TRUE(mwpIsTable(last));
    EXPECT_FALSE(GetNewPage(last));
    EXPECT_EQ(blockNames(doc.Body()),
              (QStringList{"p:First", "h2:Additional page", "p:Line one", "table:cell", "p:Last"}));
  }
}

TEST(LoadStream, RtfAndBrokenTemplatesAreRefused) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, Xhtml("<p>a</p><p>b</p>"));
  TParagraph par = doc.Body().child("p");
  EXPECT_THROW(TmyWPLoadStream::LoadBytesInto(par, "{\\rtf1 x}", "x.rtf"), EPrintError);
  EXPECT_THROW(TmyWPLoadStream::LoadBytesInto(par, "<html><body><p></body>", "x.html"), EPrintError);
  // Both refusals must come before the body is touched, so the two paragraphs are still there.
  EXPECT_EQ(blockNames(doc.Body()), (QStringList{"p:a", "p:b"}));
  // a template without content leaves the paragraph
  EXPECT_EQ(TmyWPLoadStream::LoadBytesInto(par, Xhtml("  "), "empty.html"), par);
  EXPECT_EQ(blockNames(doc.Body()), (QStringList{"p:a", "p:b"}));
}

TEST(LoadStream, RegisteredWithTheResourceSeam) {
  registerPrint();
  ASSERT_NE(WPLoadStream(), nullptr);
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Footer, Xhtml("<p>$footer$</p>"));
  TParagraph par = doc.Footer().child("p");
  TResUtils::LoadWPRResOrFile2(par, TRessNames{"resFooter", "resFooter.html"});
  EXPECT_TRUE(FindBookmarkIn(doc.Footer(), "FooterNote"));
  EXPECT_EQ(par, doc.Footer().child("p"));
  // The loader is shared by the whole process; it is taken out again so that later tests start
  // without it.
  SetWPLoadStream(nullptr);
}
