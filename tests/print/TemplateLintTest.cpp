// The template lint: every built-in print template parses as XHTML and every
// style class it uses exists in "printstyles"; every text identifier it names
// as a caption field exists in English and German.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "framework/ResourceIndex.h"
#include "framework/Resources.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintDoc.h"

using namespace morv;

namespace {

// Compares the classes that the stylesheet's selectors define with those the templates' elements
// use. Each template is loaded into a fresh document, its classes are collected recursively, and
// only then are its tokens turned into fields whose names are looked up in the language data. The
// last test feeds the same steps faulty input.
QSet<QString> styleClasses(const QString& Css) {
  QSet<QString> classes;
  QString text = Css;
  // Comments go first, or a class in a commented-out rule would count as known. The dot matches
  // line ends too, so comments over several lines are removed.
  text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
  static const QRegularExpression selector(QStringLiteral("([^{}]*)\\{[^}]*\\}"));
  static const QRegularExpression cls(QStringLiteral("\\.([A-Za-z_][A-Za-z0-9_-]*)"));
  // Only the text before a brace is searched, so "a.png" inside a declaration gives no class
  // "png".
  for (auto m = selector.globalMatch(text); m.hasNext();)
    for (auto c = cls.globalMatch(m.next().captured(1)); c.hasNext();) classes.insert(c.next().captured(1));
  return classes;
}

// Starts at the children, so a class on Node itself is not collected.
void usedClasses(const TParagraph& Node, QSet<QString>& Into) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    for (const QString& cls : AttrS(c, "class").split(QLatin1Char(' '), Qt::SkipEmptyParts)) Into.insert(cls);
    usedClasses(c, Into);
  }
}

// The print templates among the "rcdata" resources.
QList<TResourceEntry> templates() {
  QList<TResourceEntry> found;
  for (const TResourceEntry& e : TResourceIndex::Instance().Entries(QLatin1String(TResKind::RCDATA)))
    if (e.Path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
        e.Path.endsWith(QLatin1String(".xhtml"), Qt::CaseInsensitive))
      found << e;
  return found;
}

}  // namespace

TEST(TemplateLint, BuiltInTemplatesAreXhtmlWithKnownClasses) {
  const QSet<QString> known = styleClasses(LoadCSSResOrFile("printstyles", QString()));
  // Two names known to exist stop the test early if the stylesheet came back empty or was misread.
  ASSERT_TRUE(known.contains("caption"));
  ASSERT_TRUE(known.contains("head-iso"));
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  const QList<TResourceEntry> entries = templates();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_GE(entries.size(), 2);
  for (const TResourceEntry& e : entries) {
    SCOPED_TRACE(e.Name.toStdString());
    TPrintDoc doc;
    ASSERT_NO_THROW(doc.LoadPart(TPrintPart::Body, LoadWPRResOrFile(e.Name, QString()), e.Name));
    QSet<QString> used;
    usedClasses(doc.Body(), used);
    for (const QString& cls : used) EXPECT_TRUE(known.contains(cls)) << "class " << cls.toStdString();
    // caption fields name texts of the table: "$Tx.Section.TextID$"
    ConvertMergeTokens(doc);
    for (const TParagraph& f : MergeFieldsIn(doc.Body())) {
      const QStringList parts = FieldName(f).split(QLatin1Char('.'));
      // "Tx.Section.TextID" splits into three parts, the last two being the lookup key; fields of
      // another shape are no captions and are skipped.
      if (parts.size() != 3 || parts[0] != QLatin1String("Tx")) continue;
      for (const char* lang : {"en", "de"})
        EXPECT_FALSE(Lingua().Text(parts[1], parts[2], QString::fromLatin1(lang)).isEmpty())
            << FieldName(f).toStdString() << " " << lang;
    }
  }
}

TEST(TemplateLint, TheLintSeesWhatIsWrong) {
  const QSet<QString> known = styleClasses(".a, td.b { x: y } /* .c { } */ p.d-e{}");
  EXPECT_EQ(known, (QSet<QString>{"a", "b", "d-e"}));
  TPrintDoc doc;
  EXPECT_THROW(doc.LoadPart(TPrintPart::Body, "<html><body><p class=\"a\">x</body></html>", "bad.html"), EPrintError);
}
