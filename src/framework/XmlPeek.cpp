#include "framework/XmlPeek.h"

#include <cstring>

namespace morv::xmlpeek {

namespace {

bool SameAttribute(const pugi::xml_attribute& A) {
  TAttrRecord* r = RecordOf(A);
  return r && r->name == A.name() && r->value == A.value() && AttrOf(r->nextAttribute) == A.next_attribute();
}

// Compares every field the helpers read with what the accessors answer, for
// ANode and everything below it.
bool SameTree(const pugi::xml_node& ANode) {
  TNodeRecord* r = RecordOf(ANode);
  if (!r || static_cast<pugi::xml_node_type>(r->header & 15U) != ANode.type()) return false;
  // the accessors answer "" for a missing text: the record's pointer is then
  // either none or that same empty text
  const auto sameText = [](const char* ARecord, const char* AAccessor) {
    return ARecord ? ARecord == AAccessor : *AAccessor == 0;
  };
  if (!sameText(r->name, ANode.name()) || !sameText(r->value, ANode.value())) return false;
  if (NodeOf(r->firstChild) != ANode.first_child() || NodeOf(r->nextSibling) != ANode.next_sibling() ||
      NodeOf(r->parent) != ANode.parent() || AttrOf(r->firstAttribute) != ANode.first_attribute())
    return false;
  for (pugi::xml_attribute a = ANode.first_attribute(); a; a = a.next_attribute())
    if (!SameAttribute(a)) return false;
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling())
    if (!SameTree(c)) return false;
  return true;
}

}  // namespace

bool PeekLayoutMatches() {
  static const char kSample[] =
      "<?xml version=\"1.0\"?><!DOCTYPE a><a x=\"1\" yy=\"\" zzz=\"t&amp;u\"><b>text</b><!--c-->"
      "<![CDATA[d]]><?pi v?><c z=\"2\"/><d><e f=\"g\"/></d></a>";
  pugi::xml_document doc;
  if (!doc.load_buffer(kSample, std::strlen(kSample), pugi::parse_full)) return false;
  // every kind of node the sample holds must be there, else it proves nothing
  const pugi::xml_node a = doc.child("a");
  if (!a || !a.first_attribute() || std::strcmp(a.attribute("zzz").value(), "t&u") != 0 ||
      a.first_child().type() != pugi::node_element || doc.first_child().type() != pugi::node_declaration)
    return false;
  return SameTree(doc);
}

const bool g_peek = PeekLayoutMatches();

}  // namespace morv::xmlpeek
