// The byte-level number reader against the general reader it falls back to
// (Qt's C locale on a trimmed copy, the reader it replaced): for every
// text, the same yes or no and the same double, bit for bit.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/NumberUtils.h"

using namespace morv;

namespace {

std::uint64_t Bits(double X) {
  std::uint64_t b = 0;
  std::memcpy(&b, &X, sizeof b);
  return b;
}

// The text with every character outside printable ASCII as \uXXXX.
std::string Shown(const QString& AText) {
  std::string out;
  for (const QChar c : AText) {
    if (c.unicode() > 0x20 && c.unicode() < 0x7f) {
      out += char(c.unicode());
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c.unicode()));
      out += buffer;
    }
  }
  return out;
}

// Both readers on one text; a failed read leaves X alone in both.
void ExpectSame(const QString& AText, QChar ASep) {
  double ref = 12345.678, got = 12345.678;
  const bool refOk = TextToFloatQt(AText, ASep, ref);
  const bool gotOk = TextToFloat(AText, ASep, got);
  const std::string shown = Shown(AText);
  EXPECT_EQ(gotOk, refOk) << "\"" << shown << "\" sep " << char(ASep.unicode());
  EXPECT_EQ(Bits(got), Bits(ref)) << "\"" << shown << "\" sep " << char(ASep.unicode()) << ": " << got
                                  << " against " << ref;
  // the piece of a longer text reads as the text alone
  const QString framed = QStringLiteral("[") + AText + QStringLiteral("]");
  double piece = 12345.678;
  EXPECT_EQ(TextToFloat(QStringView(framed).mid(1, AText.size()), ASep, piece), refOk) << shown;
  EXPECT_EQ(Bits(piece), Bits(ref)) << shown;
}

}  // namespace

TEST(NumberRead, TableOfFormsReadsAsTheReference) {
  const char* const texts[] = {
      // plain, signs, zeros
      "0", "-0", "+0", "5", "-5", "+5", "007", "-007.50", "0.0", "-0.0", "12345678901234567890",
      "123456789012345678901234567890123456789012345", "0.1", "0.30000000000000004", "2.345", "1.7976931348623157",
      // separators: missing digits on a side, two of them, the other one
      ".5", "5.", ".", "-.5", "+.5", "1.2.3", "1,5", ",5", "5,", "1,2,3", "1.5,5", "1,5.5",
      // exponents
      "1e5", "1E5", "1e+5", "1e-5", "1E-05", "2.5e3", "2,5e3", "1e", "e5", "1e+", "1e-", "1ee5", "1e5.5", "1e5e5",
      "-1.5E-7", "1e200", "1e201", "1e308", "1e309", "1e400", "1e-300", "1e-320", "1e-400", "0e500", "9e0999",
      "0.00000000000000000000000000000000000000001e-200",
      // blanks and junk
      " 5", "5 ", "\t5\n", " \r\v\f 5.5 \t", "", " ", "\t", "5 5", "- 5", "5-", "--5", "+-5", "-+5", "+", "-",
      "3 - 6", "3-6", "10/12", "20 A", "n/a", "1.5.", "0x10", "1_000", "inf", "nan", "Infinity", "1e5 ", " -1e-5",
      // non-ASCII: blanks, digits of other scripts, letters
      "\xc2\xa0" "5", "5\xc2\xa0", "\xe2\x80\x83" "5", "\xd9\xa3", "1\xd9\xa3", "\xef\xbc\x95", "5\xc2\xb0",
      "\xc3\xa9", "1e\xd9\xa3",
  };
  for (const QChar sep : {QChar(u'.'), QChar(u',')})
    for (const char* t : texts) ExpectSame(QString::fromUtf8(t), sep);
  // a separator that is no "." or "," (the long way)
  for (const char* t : {"1;5", "1e5", "1;5e2", ";", "5"}) ExpectSame(QString::fromUtf8(t), u';');
}

TEST(NumberRead, GeneratedTextsReadAsTheReference) {
  // short texts over the characters a number text holds, with some that
  // it must not; seeded, so a failure shows again
  static const char16_t alphabet[] = {u'0', u'1', u'5', u'9', u'.', u',', u'+', u'-', u'e',
                                      u'E', u' ', u'\t', u'x', 0x00a0, 0x0663, u'0', u'7'};
  QRandomGenerator rng(71);
  for (int i = 0; i < 20000; ++i) {
    QString s;
    const int len = int(rng.bounded(10));
    for (int k = 0; k < len; ++k) s += QChar(alphabet[rng.bounded(int(std::size(alphabet)))]);
    ExpectSame(s, i % 2 ? QChar(u',') : QChar(u'.'));
    if (HasFailure()) break;
  }
  // numbers as the program writes them, read back
  for (int i = 0; i < 5000; ++i) {
    const double x = (rng.generateDouble() - 0.5) * std::pow(10.0, int(rng.bounded(40)) - 20);
    ExpectSame(QString::number(x, 'g', int(rng.bounded(1, 18))), u'.');
    ExpectSame(QString::number(x, 'f', int(rng.bounded(0, 12))).replace(u'.', u','), u',');
    if (HasFailure()) break;
  }
}
