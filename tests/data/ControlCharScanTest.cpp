// The bytes XML does not allow are dropped from a file's text before the
// parse, wherever they stand: the scan looks at several blocks of bytes at
// once, so a byte in any place of a block, after clean blocks, at the end
// of the text or in its short tail must be found.
#include <gtest/gtest.h>

#include <QByteArray>

#include "data/io/IOXML.h"

using namespace morv;

TEST(ControlCharScan, AByteAnywhereInALongCleanTextIsDropped) {
  // 'a'..'z' with line ends, tabs and carriage returns, which stay
  QByteArray clean(203, 'x');
  for (int i = 0; i < clean.size(); ++i)
    clean[i] = i % 17 == 5 ? '\n' : i % 23 == 7 ? '\t' : i % 29 == 3 ? '\r' : char('a' + i % 26);
  for (const char bad : {'\x01', '\x0B', '\x1F', '\x00'}) {
    for (int at = 0; at < clean.size(); ++at) {
      QByteArray text = clean;
      text[at] = bad;
      QByteArray expected = clean;
      expected.remove(at, 1);
      QByteArray viaArray = text;
      TMorvIOXML::DropInvalidControlChars(viaArray);
      EXPECT_EQ(viaArray, expected) << "byte " << int(bad) << " at " << at;
      QByteArray raw = text;
      raw.detach();
      raw.truncate(static_cast<qsizetype>(TMorvIOXML::DropInvalidControlChars(raw.data(), std::size_t(raw.size()))));
      EXPECT_EQ(raw, expected) << "byte " << int(bad) << " at " << at;
    }
  }
  // a clean text is left as it is
  QByteArray same = clean;
  TMorvIOXML::DropInvalidControlChars(same);
  EXPECT_EQ(same, clean);
}
