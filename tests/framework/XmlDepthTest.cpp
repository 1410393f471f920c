// The depth limit of documents and templates: what is refused and what
// is read, at the limit and just past it, wherever the deep branch lies.

#include <gtest/gtest.h>

#include <QString>
#include <pugixml.hpp>
#include <string>

#include "framework/XMLUtils.h"

using namespace morv;

namespace {

// ADepth elements nested in one another, the outermost at depth 1 below
// the document; AInner goes into the innermost.
std::string Nested(int ADepth, const std::string& AInner = std::string()) {
  std::string text;
  for (int i = 0; i < ADepth; ++i) text += "<e>";
  text += AInner;
  for (int i = 0; i < ADepth; ++i) text += "</e>";
  return text;
}

TEST(XmlDepth, ElementsUpToTheLimitAreReadOneMoreIsRefused) {
  const int limit = kMaxXmlDepth;
  struct TCase {
    const char* what;
    std::string text;
    bool refused;
  };
  const TCase cases[] = {
      {"a flat document", "<r><a/><b x=\"1\"/>text</r>", false},
      {"elements at the limit", Nested(limit), false},
      {"one element past the limit", Nested(limit + 1), true},
      {"text inside the deepest element allowed", Nested(limit, "words"), false},
      {"a comment inside the deepest element allowed", Nested(limit, "<!-- c -->"), false},
      {"an empty element past the limit", Nested(limit, "<x/>"), true},
      {"an element past the limit after text and a comment", Nested(limit, "words<!-- c --><x/>"), true},
      {"the deep branch after wide siblings",
       "<r>" + std::string(2000, ' ') + "<a/><a/><a><b/></a>" + Nested(limit) + "</r>", true},
      {"the deep branch before siblings", "<r>" + Nested(limit) + "<a/><a/></r>", true},
      {"deep branches that each stay within", "<r>" + Nested(limit - 1) + Nested(limit - 1) + "</r>", false},
      {"a walk back up and down again", "<r><a>" + Nested(limit - 3) + "</a><a><b>" + Nested(limit - 2) + "</b></a></r>",
       true},
  };
  for (const TCase& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.text.c_str())) << c.what;
    const QString error = XmlDepthError(doc, QStringLiteral("f.xml"));
    EXPECT_EQ(!error.isEmpty(), c.refused) << c.what;
  }
}

TEST(XmlDepth, AnElementCountsFromItselfAndTheRefusalNamesTheSource) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(("<top>" + Nested(kMaxXmlDepth) + "</top>").c_str()));
  // below the document the deepest element lies one past the limit; below
  // <top> it lies at the limit
  EXPECT_FALSE(XmlDepthError(doc, QStringLiteral("a")).isEmpty());
  EXPECT_TRUE(XmlDepthError(doc.document_element(), QStringLiteral("a")).isEmpty());
  // the file's name stays as it is, a "%2" in it too
  const QString error = XmlDepthError(doc, QStringLiteral("/data/100%2 deep.xml"));
  EXPECT_TRUE(error.startsWith(QStringLiteral("/data/100%2 deep.xml: "))) << error.toStdString();
  EXPECT_TRUE(error.contains(QString::number(kMaxXmlDepth))) << error.toStdString();
  // a walk that starts below the document's own element counts its levels
  // too (the items of a file parsed apart)
  pugi::xml_document flat;
  ASSERT_TRUE(flat.load_string("<!-- c --><a><b/></a>"));
  const struct {
    int outer;
    bool refused;
  } outers[] = {{kMaxXmlDepth - 2, false}, {kMaxXmlDepth - 1, true}, {kMaxXmlDepth, true}, {kMaxXmlDepth + 5, true}};
  for (const auto& o : outers)
    EXPECT_EQ(!XmlDepthError(flat, QStringLiteral("a"), o.outer).isEmpty(), o.refused) << o.outer;
  pugi::xml_document comment;
  ASSERT_TRUE(comment.load_string("<!-- c --><a/>", pugi::parse_default | pugi::parse_comments));
  EXPECT_TRUE(XmlDepthError(comment.first_child(), QStringLiteral("a"), kMaxXmlDepth).isEmpty());
  // an empty document and no node at all
  pugi::xml_document empty;
  EXPECT_TRUE(XmlDepthError(empty, QStringLiteral("a")).isEmpty());
  EXPECT_TRUE(XmlDepthError(pugi::xml_node(), QStringLiteral("a")).isEmpty());
}

}  // namespace
