// Encoded texts and the one- or two-language form of captions and values.
#include <gtest/gtest.h>

#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"
#include "print/document/PrintTexts.h"

using namespace morv;

// Follows a caption from raw text to the printed field. HTMLEncode keeps U+00B5 as a character but
// turns markup characters and code points such as U+03A9 into references, and MakeText joins two
// languages and a unit into one XHTML fragment. The last test sets such a fragment into a merge
// field and reads the plain text back.
TEST(PrintTexts, HTMLEncode) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("a<b & \"c\" > d"), QStringLiteral("a&lt;b &amp; &quot;c&quot; &gt; d")},
      {QStringLiteral("5 \u00B5m"), QStringLiteral("5 \u00B5m")},
      {QStringLiteral("\u03A9"), QStringLiteral("&#937;")},
      {QStringLiteral("\u2666"), QStringLiteral("&#9830;")},
      // one reference per code point, not one per surrogate half
      {QString::fromUcs4(U"x\U0001F525y"), QStringLiteral("x&#128293;y")},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(HTMLEncode(c.in), c.out) << c.in.toStdString();
  // a lone surrogate stays one reference
  EXPECT_EQ(HTMLEncode(QString(QChar(0xD800))), QStringLiteral("&#55296;"));
}

TEST(PrintTexts, MakeText) {
  auto texte = [](const char* t1, const char* t2, const char* unit = "") {
    TMorvLangTexte t;
    t.Text1 = QString::fromUtf8(t1);
    t.Text2 = QString::fromUtf8(t2);
    t.Einheit = QString::fromUtf8(unit);
    return t;
  };
  // The second language is set smaller than the given size: 10 gives 9pt, 12 gives 10pt, 7 gives
  // 6pt, and 0 leaves the size out. Equal texts print once, a unit loses its "ws_" and stands in
  // brackets on a new line, and an empty unit adds nothing even with toEinhet.
  struct Case {
    TMorvLangTexte texte;
    TMakeTextOptions options;
    int fontSize;
    const char* html;
  } cases[] = {
      {texte("Current", "Strom"), 0, 10, "Current / <span style=\"font-style:italic; font-size:9pt\">Strom</span>"},
      {texte("Current:", "Strom"), toLangNewLine, 12,
       "Current:<br/><span style=\"font-style:italic; font-size:10pt\">Strom</span>"},
      {texte("Current", "Strom"), 0, 0, "Current / <span style=\"font-style:italic\">Strom</span>"},
      {texte("Current", "Current"), 0, 7, "Current"},
      {texte("Current", ""), toBold | toUpper, 7,
       "<span style=\"font-weight:bold; text-transform:uppercase\">Current</span>"},
      {texte("Travel speed", "", "ws_cm/min"), toEinhet | toItalic, 7,
       "<span style=\"font-style:italic\">Travel speed</span><br/>[cm/min]"},
      {texte("Line 1\nLine 2", "a < b"), 0, 7,
       "Line 1<br/>Line 2 / <span style=\"font-style:italic; font-size:6pt\">a &lt; b</span>"},
      {texte("Heat input", "", ""), toEinhet, 0, "Heat input"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TPrintTextUtils::MakeText(c.texte, c.options, c.fontSize), QString::fromUtf8(c.html)) << c.html;
}

// The field parses the fragment as markup, so references come back as characters and the break
// before the unit reads as a line end. A fragment with an unclosed element is refused with false.
TEST(PrintTexts, MadeTextIsWellFormedForAField) {
  TMorvLangTexte t;
  t.Text1 = QStringLiteral("A & B");
  t.Text2 = QStringLiteral("\"x\"");
  t.Einheit = QStringLiteral("J/mm <net>");
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, "<html><body><p>$f$</p></body></html>");
  ConvertMergeTokens(doc);
  TParagraph field = FindMergeField(doc.Body(), "f");
  ASSERT_TRUE(SetFieldHtml(field, TPrintTextUtils::MakeText(t, toEinhet | toBold, 9)));
  EXPECT_EQ(ParText(doc.Body()), QStringLiteral("A & B / \"x\"\n[J/mm <net>]"));
  EXPECT_FALSE(SetFieldHtml(field, QStringLiteral("<b>open")));
}
