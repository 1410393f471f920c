// The index a node's read finds its child elements through: whatever the
// number of children (a few are compared among themselves, more go through
// a table) and however their names' hashes fall, each name finds its first
// element, and exactly the later elements of a name count as repeated.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "data/io/DataXML_p.h"

using namespace morv;

namespace {

// Two names of one length whose hashes agree in the low six bits (they
// fall on one slot of the index's table) but not in all of them.
std::pair<std::string, std::string> NamesSharingLowHashBits() {
  std::map<std::uint32_t, std::string> byLowBits;
  for (int i = 0;; ++i) {
    const std::string name = "e" + std::to_string(100 + i);
    const std::uint32_t hash = XmlNameHash(name.c_str());
    const auto [at, added] = byLowBits.emplace(hash & 63U, name);
    if (!added && XmlNameHash(at->second.c_str()) != hash) return {at->second, name};
  }
}

}  // namespace

TEST(ElementIndex, EachNameFindsItsFirstElementAndLaterOnesAreRepeated) {
  const auto [a, b] = NamesSharingLowHashBits();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"One"},
      {"A", "A"},
      {a, b},
      {a, b, a, b},
      {"Kind", "Passed", "Kind", a, "Passed", b, "Kind", "Tag"},  // eight: the last compared among themselves
      {"Kind", "Passed", "Kind", a, "Passed", b, "Kind", "Tag", a},  // nine: through the table
      {"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9", "V10", "V11", "V12", "V1", "V12"},
  };
  for (const auto& names : cases) {
    std::string trace;
    for (const std::string& n : names) trace += n + ' ';
    SCOPED_TRACE(trace);
    pugi::xml_document doc;
    pugi::xml_node parent = doc.append_child("p");
    std::vector<pugi::xml_node> elements;
    for (const std::string& n : names) {
      // text between the elements is no element of the index
      parent.append_child(pugi::node_pcdata).set_value(" ");
      elements.push_back(parent.append_child(n.c_str()));
    }
    dataxml::TElementIndex index;
    index.Build(parent);
    ASSERT_EQ(index.entries.size(), names.size());
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < names.size(); ++i) {
      const bool repeated = !first.emplace(names[i], i).second;
      EXPECT_EQ(index.entries[i].repeated, repeated) << i;
      EXPECT_EQ(index.entries[i].node, elements[i]) << i;
    }
    // looked up in reverse order, so that the element after the last one
    // found is not the one asked for
    for (auto it = first.rbegin(); it != first.rend(); ++it)
      EXPECT_EQ(index.Find(it->first.c_str(), it->first.size()), elements[it->second]) << it->first;
    EXPECT_FALSE(index.Find("Missing", 7));
  }
}
