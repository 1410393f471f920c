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

// Every byte value in a long text: only the control characters other than
// tab, line feed and carriage return go, whatever their low four bits share
// with the allowed ones (0x19, 0x1A, 0x1D) and whatever the high bit.
TEST(ControlCharScan, EveryByteValueIsToldApart) {
  QByteArray clean(300, 'x');
  for (int i = 0; i < clean.size(); ++i) clean[i] = char('a' + i % 26);
  for (int value = 0; value < 256; ++value) {
    const bool drops = value < 0x20 && value != 0x09 && value != 0x0A && value != 0x0D;
    for (const int at : {0, 31, 64, 100, 127, 128, 200, 255, 280, 299}) {
      QByteArray text = clean;
      text[at] = char(value);
      QByteArray expected = text;
      if (drops) expected.remove(at, 1);
      QByteArray got = text;
      TMorvIOXML::DropInvalidControlChars(got);
      EXPECT_EQ(got, expected) << "byte " << value << " at " << at;
    }
  }
}
