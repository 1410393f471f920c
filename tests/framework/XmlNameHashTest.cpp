// The hash and compare element names are looked up by: names of every
// length, told apart by any one byte, and the length the hash keeps.

#include <gtest/gtest.h>

#include <string>

#include "framework/XMLUtils.h"

using namespace morv;

namespace {

TEST(XmlNameHash, NamesOfEveryLengthAreToldApartByAnyByte) {
  // the compare reads words, halves and single bytes by length: every
  // length up to past the one the hash can keep, every place in each
  for (std::size_t size = 0; size <= 300; ++size) {
    std::string name(size, 'a');
    for (std::size_t i = 0; i < size; ++i) name[i] = static_cast<char>('A' + (i * 7 + size) % 26);
    const std::string same = name;  // another copy: compared by content, not address
    const std::uint32_t hash = XmlNameHash(name.c_str());
    ASSERT_EQ(XmlNameHash(same.c_str()), hash) << size;
    ASSERT_EQ(XmlNameSize(hash), size < 255 ? size : 255) << size;
    ASSERT_TRUE(SameXmlName(name.c_str(), same.c_str(), hash)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = name;
      other[at] = static_cast<char>(other[at] ^ 0x20);
      // given the same hash (a collision), the compare still tells them apart
      ASSERT_FALSE(SameXmlName(name.c_str(), other.c_str(), hash)) << size << " at " << at;
      other[at] = static_cast<char>(0xC3);  // a byte of a multi-byte character
      ASSERT_FALSE(SameXmlName(name.c_str(), other.c_str(), hash)) << size << " at " << at;
    }
  }
}

TEST(XmlNameHash, NamesOfOtherLengthsNeverShareAHash) {
  const char* const names[] = {"", "V", "Va", "Value", "Values", "ValueX", "Value1", "Value10", "DESCR", "Descr"};
  for (const char* a : names)
    for (const char* b : names) {
      if (std::string(a).size() == std::string(b).size()) continue;
      EXPECT_NE(XmlNameHash(a), XmlNameHash(b)) << a << " / " << b;
    }
}

}  // namespace
