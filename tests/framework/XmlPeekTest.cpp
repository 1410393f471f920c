// The tree steps that read pugixml's records directly: on this system they
// are in use, and every step answers what the library's accessor answers,
// for every kind of node, attribute and empty handle; the depth check that
// walks the records counts a tree parsed apart from its outer depth.

#include <gtest/gtest.h>

#include <QString>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "framework/XMLUtils.h"
#include "framework/XmlPeek.h"

using namespace morv;

namespace {

void ExpectSameAttribute(const pugi::xml_attribute& A, const std::string& AWhere) {
  EXPECT_STREQ(xmlpeek::Name(A), A.name()) << AWhere;
  EXPECT_STREQ(xmlpeek::Value(A), A.value()) << AWhere;
  EXPECT_EQ(xmlpeek::NextAttribute(A), A.next_attribute()) << AWhere;
}

// Compares every step at ANode and below, and counts the nodes compared.
int ExpectSameTree(const pugi::xml_node& ANode, const std::string& AWhere) {
  const std::string where = AWhere + "/" + ANode.name() + "(" + std::to_string(ANode.type()) + ")";
  EXPECT_EQ(xmlpeek::Type(ANode), ANode.type()) << where;
  EXPECT_STREQ(xmlpeek::Name(ANode), ANode.name()) << where;
  EXPECT_EQ(xmlpeek::FirstChild(ANode), ANode.first_child()) << where;
  EXPECT_EQ(xmlpeek::NextSibling(ANode), ANode.next_sibling()) << where;
  EXPECT_EQ(xmlpeek::FirstAttribute(ANode), ANode.first_attribute()) << where;
  for (pugi::xml_attribute a = ANode.first_attribute(); a; a = a.next_attribute()) ExpectSameAttribute(a, where);
  int nodes = 1;
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) nodes += ExpectSameTree(c, where);
  return nodes;
}

TEST(XmlPeek, InUseAndEveryStepAnswersAsTheLibrary) {
  ASSERT_TRUE(xmlpeek::PeekLayoutMatches());
  ASSERT_TRUE(xmlpeek::g_peek);
  struct TCase {
    const char* what;
    const char* text;
    unsigned options;
    int nodes;  // the document's, itself included
  };
  const TCase cases[] = {
      {"every kind of node",
       "<?xml version=\"1.0\"?><!DOCTYPE r><r a=\"1\" b=\"\" c=\"x &amp; y\"><!--c--><![CDATA[d]]><?pi v?>"
       "text<e/><f g=\"h\">t<i/></f></r>",
       pugi::parse_full, 12},
      {"a document as a load parses it (no comments, no declaration)",
       "<?xml version=\"1.0\"?><r><!--c--><v Value=\"1\" Type=\"Int\"/><w Value=\"\"/>  <x>y</x></r>",
       pugi::parse_default, 6},
      {"an element without name (a fragment of text only)", "just text", pugi::parse_default | pugi::parse_fragment,
       2},
      {"an empty fragment", "", pugi::parse_default | pugi::parse_fragment, 1},
  };
  for (const TCase& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.text, c.options)) << c.what;
    EXPECT_EQ(ExpectSameTree(doc, c.what), c.nodes) << c.what;
  }
  // empty handles answer as the accessors: nothing, "" and no type
  const pugi::xml_node none;
  const pugi::xml_attribute noAttribute;
  EXPECT_EQ(xmlpeek::Type(none), pugi::node_null);
  EXPECT_STREQ(xmlpeek::Name(none), "");
  EXPECT_TRUE(xmlpeek::FirstChild(none).empty());
  EXPECT_TRUE(xmlpeek::NextSibling(none).empty());
  EXPECT_TRUE(xmlpeek::FirstAttribute(none).empty());
  EXPECT_STREQ(xmlpeek::Name(noAttribute), "");
  EXPECT_STREQ(xmlpeek::Value(noAttribute), "");
  EXPECT_TRUE(xmlpeek::NextAttribute(noAttribute).empty());
}

// A tree parsed apart starts at its outer depth: ten levels below it fit
// exactly when they reach the limit, one more level is refused.
TEST(XmlPeek, TheDepthCheckCountsTheOuterDepth) {
  std::string text = "<piece>";
  for (int i = 0; i < 10; ++i) text += "<e>";
  for (int i = 0; i < 10; ++i) text += "</e>";
  text += "</piece>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  const pugi::xml_node piece = doc.document_element();
  struct TCase {
    int outer;
    bool refused;
  };
  // the ten elements below <piece> lie at depths 0 to 9 of its walk
  for (const TCase& c : {TCase{0, false}, TCase{kMaxXmlDepth - 10, false}, TCase{kMaxXmlDepth - 9, true},
                         TCase{kMaxXmlDepth, true}})
    EXPECT_EQ(!XmlDepthError(piece, QStringLiteral("p"), c.outer).isEmpty(), c.refused) << c.outer;
}

}  // namespace
