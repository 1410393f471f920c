#pragma once
// Walking pugixml's tree without a call per step. pugixml is linked as a
// library without link-time inlining: every first_child(), next_sibling(),
// name(), value(), first_attribute(), next_attribute() and type() of a
// handle is a call, and a load asks some ten of them per element and
// attribute (a tenth of a register's load). The handles are one pointer to
// the library's node or attribute record; the helpers here read those
// records directly, in the layout pugixml 1.13 gives them without its
// compact mode (the document read in data/io, the depth check of
// XmlDepthError). Whether the linked library lays them out so is checked
// once, at start-up, on a small parsed document against its own accessors
// (PeekLayoutMatches); when anything differs every helper asks the
// accessors as before. Each helper answers exactly what the accessor of the
// same name answers, for an empty handle too.

#include <bit>
#include <cstdint>
#include <pugixml.hpp>
#include <type_traits>

namespace morv::xmlpeek {

struct TAttrRecord;

// pugixml's xml_node_struct.
struct TNodeRecord {
  std::uintptr_t header;  // the node type in the low four bits
  char* name;
  char* value;
  TNodeRecord* parent;
  TNodeRecord* firstChild;
  TNodeRecord* prevSiblingCyclic;
  TNodeRecord* nextSibling;
  TAttrRecord* firstAttribute;
};

// pugixml's xml_attribute_struct.
struct TAttrRecord {
  std::uintptr_t header;
  char* name;
  char* value;
  TAttrRecord* prevAttributeCyclic;
  TAttrRecord* nextAttribute;
};

static_assert(sizeof(pugi::xml_node) == sizeof(TNodeRecord*) && std::is_trivially_copyable_v<pugi::xml_node>);
static_assert(sizeof(pugi::xml_attribute) == sizeof(TAttrRecord*) &&
              std::is_trivially_copyable_v<pugi::xml_attribute>);

// Whether the linked pugixml lays its records out as above: found once by
// comparing with the library's accessors on a small document of every kind
// of node.
bool PeekLayoutMatches();
// Set at start-up from PeekLayoutMatches(); false (the accessors) before.
extern const bool g_peek;

// Asks the processor for the memory a little past ARecord (2 KiB on: a
// dozen or more records), without waiting for it. The parse lays its
// records out one after another in document order, so a walk in that order
// finds the records it reaches next already near. Only a hint: the address
// is never read here, and one past the parse's pages costs nothing.
inline constexpr std::uintptr_t kPrefetchAhead = 2048;
[[gnu::always_inline]] inline void PrefetchAhead(const void* ARecord) {
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(ARecord) + kPrefetchAhead));
}

[[gnu::always_inline]] inline TNodeRecord* RecordOf(const pugi::xml_node& ANode) { return std::bit_cast<TNodeRecord*>(ANode); }
[[gnu::always_inline]] inline TAttrRecord* RecordOf(const pugi::xml_attribute& AAttr) { return std::bit_cast<TAttrRecord*>(AAttr); }
[[gnu::always_inline]] inline pugi::xml_node NodeOf(TNodeRecord* ARecord) { return std::bit_cast<pugi::xml_node>(ARecord); }
[[gnu::always_inline]] inline pugi::xml_attribute AttrOf(TAttrRecord* ARecord) { return std::bit_cast<pugi::xml_attribute>(ARecord); }

[[gnu::always_inline]] inline pugi::xml_node FirstChild(const pugi::xml_node& ANode) {
  if (!g_peek) return ANode.first_child();
  TNodeRecord* r = RecordOf(ANode);
  return NodeOf(r ? r->firstChild : nullptr);
}

[[gnu::always_inline]] inline pugi::xml_node NextSibling(const pugi::xml_node& ANode) {
  if (!g_peek) return ANode.next_sibling();
  TNodeRecord* r = RecordOf(ANode);
  return NodeOf(r ? r->nextSibling : nullptr);
}

[[gnu::always_inline]] inline pugi::xml_node_type Type(const pugi::xml_node& ANode) {
  if (!g_peek) return ANode.type();
  TNodeRecord* r = RecordOf(ANode);
  return r ? static_cast<pugi::xml_node_type>(r->header & 15U) : pugi::node_null;
}

[[gnu::always_inline]] inline const char* Name(const pugi::xml_node& ANode) {
  if (!g_peek) return ANode.name();
  TNodeRecord* r = RecordOf(ANode);
  return r && r->name ? r->name : "";
}

[[gnu::always_inline]] inline pugi::xml_attribute FirstAttribute(const pugi::xml_node& ANode) {
  if (!g_peek) return ANode.first_attribute();
  TNodeRecord* r = RecordOf(ANode);
  return AttrOf(r ? r->firstAttribute : nullptr);
}

[[gnu::always_inline]] inline pugi::xml_attribute NextAttribute(const pugi::xml_attribute& AAttr) {
  if (!g_peek) return AAttr.next_attribute();
  TAttrRecord* r = RecordOf(AAttr);
  return AttrOf(r ? r->nextAttribute : nullptr);
}

[[gnu::always_inline]] inline const char* Name(const pugi::xml_attribute& AAttr) {
  if (!g_peek) return AAttr.name();
  TAttrRecord* r = RecordOf(AAttr);
  return r && r->name ? r->name : "";
}

[[gnu::always_inline]] inline const char* Value(const pugi::xml_attribute& AAttr) {
  if (!g_peek) return AAttr.value();
  TAttrRecord* r = RecordOf(AAttr);
  return r && r->value ? r->value : "";
}

}  // namespace morv::xmlpeek
