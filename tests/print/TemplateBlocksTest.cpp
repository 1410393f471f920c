// Named template blocks read from a block file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "PrintTestSupport.h"
#include "framework/Platform.h"
#include "print/document/PrintTemplates.h"

using namespace morv;
using namespace printtest;

namespace {

// Loads blocks from lines, from a fixture and from a file on disk, then looks them up by name.
// Each line list goes through LoadFromLines, which stores the lines between a start and an end
// marker under the name in the start marker; LoadFromResOrFile is tried with a resource name that
// does not exist.
QStringList lines(const QString& AText) { return AText.split(QLatin1Char('\n')); }

}  // namespace

TEST(TemplateBlocks, BlockFileEdgeCases) {
  TMorvPrintTemplates blocks;
  blocks.LoadFromLines(lines(QString::fromUtf8(ReadData("blocks.html"))), "blocks.html");
  // the blank before "-->" belongs to the name; the blank after "<!--" hides a block
  EXPECT_EQ(blocks.Names(), (QStringList{"FillerPreheat", "abstand "}));
  const TMorvPrintTemplate* filler = blocks.Find("FillerPreheat");
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(filler->FLines, (QStringList{"<table class=\"grid\">", "<tr><td>$RowHead$Filler</td></tr>",
                                         "<tr><td>$RowTemp$$Filler$</td></tr>", "</table>"}));
  // Names match exactly: neither a missing trailing blank nor another letter case finds the block.
  EXPECT_EQ(blocks.Find("abstand"), nullptr);
  EXPECT_EQ(blocks.Find("fillerpreheat"), nullptr);
  EXPECT_EQ(blocks.Find("Skipped"), nullptr);
  EXPECT_EQ(blocks.Find("Unclosed"), nullptr);
  EXPECT_EQ(blocks.Find("abstand ")->Html(), QStringLiteral("<p>&#160;</p>"));
}

TEST(TemplateBlocks, FilesWithoutMarkersAndDuplicates) {
  TMorvPrintTemplates blocks;
  blocks.LoadFromLines({"<p>a</p>", "<p>b</p>"}, "plain.html");
  EXPECT_EQ(blocks.Count(), 0);
  // an end without a start stores a block of the empty name
  blocks.LoadFromLines({"<p>a</p>", "<!--TemplateEnd-->"}, "plain.html");
  ASSERT_NE(blocks.Find(QString()), nullptr);
  EXPECT_TRUE(blocks.Find(QString())->FLines.isEmpty());
  // Cleared so that the load below starts without the block of the empty name.
  blocks.Clear();
  try {
    blocks.LoadFromLines({"<!--Template=A-->", "x", "<!--TemplateEnd-->", "<!--Template=A-->", "<!--TemplateEnd-->"},
                         "02_PRINT_WPQR_MDR_TEMPLATE");
    FAIL() << "duplicate accepted";
  } catch (const EPrintError& e) {
    // The message has to name both the block and its source, since a name alone would not tell
    // where to look.
    EXPECT_TRUE(e.Message().contains("\"A\""));
    EXPECT_TRUE(e.Message().contains("02_PRINT_WPQR_MDR_TEMPLATE"));
  }
  // The first "A" survives the exception with its line, and the empty second one does not replace
  // it.
  EXPECT_EQ(blocks.Find("A")->FLines, QStringList{"x"});
}

TEST(TemplateBlocks, FromTheProgramFolderElseNothing) {
  QTemporaryDir dir;
  QFile f(dir.filePath("blocks_test.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ReadData("blocks.html"));
  // Closing writes out buffered bytes, so the load below reads the whole file.
  f.close();
  TMorvPrintTemplates blocks;
  blocks.LoadFromResOrFile(TRessNames{"NO_SUCH_RESOURCE", f.fileName()});
  EXPECT_EQ(blocks.Count(), 2);
  // A missing file leaves the set empty and throws nothing.
  TMorvPrintTemplates none;
  none.LoadFromResOrFile(TRessNames{"NO_SUCH_RESOURCE", dir.filePath("missing.html")});
  EXPECT_EQ(none.Count(), 0);
}
