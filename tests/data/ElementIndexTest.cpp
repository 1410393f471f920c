// The index a node's read finds its child elements through: whatever the
// number of children (a few are compared among themselves, more go through
// a table) and however their names' hashes fall, each name finds its first
// element, and exactly the later elements of a name count as repeated,
// names of whatever length, wherever the file's text lies.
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

// Names around the words' lengths, names that differ in their last byte
// only, and a name one byte longer than another are each found as they
// are, also in a file at the end of a page (nothing past the page is read).
TEST(ElementIndex, NamesOfEveryLengthAreFoundAsTheyAre) {
  TTextAtPageEnd page;
  ASSERT_TRUE(page.ok());
  const std::vector<std::string> lengths = {"A", "Tag", "Passed7", "Passed78", "Passed789", "Passed789012345",
                                            "Passed7890123456", "Passed78901234567890123", "Passed789012345678901234"};
  for (const std::string& name : lengths) {
    std::string last = name;
    last.back() = static_cast<char>(last.back() + 1);
    const std::vector<std::vector<std::string>> files = {
        {"Kind", name}, {"Kind", last}, {"Kind", name + "x"}, {"Kind", name.substr(0, name.size() - 1) + "\xC3\xA4"}};
    for (const bool atPageEnd : {false, true}) {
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
        dataxml::TElementIndex index;
        index.Build(parent);
        ASSERT_EQ(index.entries.size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(index.entries[i].name, names[i].c_str()) << i;
        EXPECT_EQ(index.Find(names.back().c_str(), names.back().size()), parent.last_child());
        for (const std::string& other : {name, last, name + "x"})
          if (other != names.back()) EXPECT_FALSE(index.Find(other.c_str(), other.size())) << other;
      }
    }
  }
}
