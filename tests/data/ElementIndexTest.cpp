// The index a node's read finds its child elements through: whatever the
// number of children (a few are compared among themselves, more go through
// a table) and however their names' hashes fall, each name finds its first
// element, and exactly the later elements of a name count as repeated.
// An index built through the shape of the element indexed before is the
// one built anew, whichever names stay, change, move, come or go, of
// whatever length, wherever the file's text lies.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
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

namespace {

pugi::xml_node ParentOf(pugi::xml_document& ADoc, const std::vector<std::string>& ANames) {
  pugi::xml_node parent = ADoc.append_child("p");
  for (const std::string& n : ANames) {
    parent.append_child(pugi::node_comment).set_value("c");
    parent.append_child(n.c_str()).append_attribute("Value") = "x";
  }
  return parent;
}

}  // namespace

TEST(ElementIndex, TheShapeOfTheElementBeforeGivesTheIndexBuiltAnew) {
  const auto [a, b] = NamesSharingLowHashBits();
  const std::vector<std::string> nine = {"A", "B", "C", "D", "E", "F", "G", "H", a};
  // read one after the other through one shape, as the nodes of a template
  const std::vector<std::vector<std::string>> elements = {
      {"Kind", "Passed", "Kind"},
      {"Kind", "Passed", "Kind"},           // the same: taken from the shape
      {"Kind", "Passe", "Kind"},            // a name one byte shorter
      {"Kind", "Passed1", "Kind"},          // one byte longer
      {"Kind", "Passed"},                   // one element fewer
      {"Kind", "Passed", "Kind", "Tag"},    // one more
      {"Passed", "Kind", "Kind"},           // moved: the repeated one changes
      {},
      {a, b},
      nine,
      nine,                                  // through the table, taken
      {"A", "B", "C", "D", "E", "F", "G", "H", b},
      {"A", "B", "C", "D", "E", "F", "G", "H", "A"},
      {"A", "B", "C", "D", "E", "F", "G", "H", "A"},
  };
  dataxml::TElementShape shape;
  for (const auto& names : elements) {
    std::string trace;
    for (const std::string& n : names) trace += n + ' ';
    SCOPED_TRACE(trace);
    // the slots the read looked up stay with the places whose names stay
    // (a place past the last element's keeps its name and slot)
    std::vector<std::string> before;
    for (size_t i = 0; i < shape.places.size(); ++i) {
      shape.places[i].slot = static_cast<int>(i);
      before.push_back(shape.texts[i]);
    }
    pugi::xml_document doc;
    const pugi::xml_node parent = ParentOf(doc, names);
    dataxml::TElementIndex fresh, shaped;
    fresh.Build(parent);
    shaped.Build(parent, &shape);
    ASSERT_EQ(shaped.entries.size(), fresh.entries.size());
    ASSERT_EQ(shape.count, names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(shaped.entries[i].hash, fresh.entries[i].hash) << i;
      EXPECT_EQ(shaped.entries[i].name, fresh.entries[i].name) << i;
      EXPECT_EQ(shaped.entries[i].node, fresh.entries[i].node) << i;
      EXPECT_EQ(shaped.entries[i].repeated, fresh.entries[i].repeated) << i;
      EXPECT_EQ(shape.texts[i], names[i]) << i;
      const bool stays = i < before.size() && before[i] == names[i];
      EXPECT_EQ(shape.places[i].slot, stays ? static_cast<int>(i) : dataxml::TElementShape::kSlotUnknown) << i;
    }
    for (const std::string& n : names) EXPECT_EQ(shaped.Find(n.c_str(), n.size()), fresh.Find(n.c_str(), n.size())) << n;
    EXPECT_FALSE(shaped.Find("Missing", 7));
  }
}

namespace {

// A file's text laid at the very end of a readable page, the next page
// unreadable: a read past the page's end stops the test.
class TTextAtPageEnd {
 public:
  TTextAtPageEnd() : FPage(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
    void* at = mmap(nullptr, 2 * FPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    FBase = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
    if (FBase && mprotect(FBase + FPage, FPage, PROT_NONE) != 0) {
      munmap(FBase, 2 * FPage);
      FBase = nullptr;
    }
  }
  ~TTextAtPageEnd() {
    if (FBase) munmap(FBase, 2 * FPage);
  }
  TTextAtPageEnd(const TTextAtPageEnd&) = delete;
  TTextAtPageEnd& operator=(const TTextAtPageEnd&) = delete;
  bool ok() const { return FBase != nullptr; }
  // The element p of AText, parsed in place from the page's end.
  pugi::xml_node Parse(pugi::xml_document& ADoc, const std::string& AText) {
    char* at = FBase + FPage - AText.size();
    std::memcpy(at, AText.data(), AText.size());
    return ADoc.load_buffer_inplace(at, AText.size()) ? ADoc.child("p") : pugi::xml_node();
  }

 private:
  std::size_t FPage;
  char* FBase = nullptr;
};

std::string FileOf(const std::vector<std::string>& ANames) {
  std::string text = "<p>";
  for (const std::string& n : ANames) text += "<" + n + "/>";
  return text + "</p>";
}

}  // namespace

// The shape compares each place's name a word at a time where it can:
// names around the words' lengths, a name that is the start of the shape's
// and one that the shape's is the start of, names that differ in their
// last byte, and the same names at the end of a page (read byte by byte
// there: nothing past the page is read).
TEST(ElementIndex, TheShapeComparesNamesOfEveryLengthAsTheyAre) {
  TTextAtPageEnd page;
  ASSERT_TRUE(page.ok());
  const std::vector<std::string> lengths = {"A", "Tag", "Passed7", "Passed78", "Passed789", "Passed789012345",
                                            "Passed7890123456", "Passed78901234567890123", "Passed789012345678901234"};
  for (const std::string& name : lengths) {
    std::string last = name;
    last.back() = static_cast<char>(last.back() + 1);
    // the shape's name, then others read after it
    const std::vector<std::vector<std::string>> files = {
        {"Kind", name},  {"Kind", name},         {"Kind", last}, {"Kind", name},
        {"Kind", name + "x"}, {"Kind", name}, {"Kind", name.substr(0, name.size() - 1) + "\xC3\xA4"},
        {"Kind", name}};
    for (const bool atPageEnd : {false, true}) {
      dataxml::TElementShape shape;
      for (const auto& names : files) {
        SCOPED_TRACE(names.back() + (atPageEnd ? " at a page's end" : ""));
        pugi::xml_document doc;
        pugi::xml_node parent;
        if (atPageEnd) {
          parent = page.Parse(doc, FileOf(names));
        } else {
          parent = doc.append_child("p");
          for (const std::string& n : names) parent.append_child(n.c_str());
        }
        ASSERT_TRUE(parent);
        dataxml::TElementIndex fresh, shaped;
        fresh.Build(parent);
        shaped.Build(parent, &shape);
        ASSERT_EQ(shaped.entries.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
          EXPECT_EQ(shaped.entries[i].hash, fresh.entries[i].hash) << i;
          EXPECT_STREQ(shaped.entries[i].name, names[i].c_str()) << i;
          EXPECT_EQ(shape.texts[i], names[i]) << i;
        }
        EXPECT_EQ(shaped.Find(names.back().c_str(), names.back().size()), fresh.Find(names.back().c_str(), names.back().size()));
      }
    }
  }
}
