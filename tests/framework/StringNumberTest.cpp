/*
 * Calls the text, number, version, norm-letter and rectangle helpers with literal inputs and
 * compares the results, running the larger groups as tables in a loop. The tests hand nothing to
 * one another. What several of them depend on is the process-wide default locale, which decides
 * the decimal mark when number texts are read and written. Where a test needs a certain locale, a
 * LocaleGuard sets it for the enclosing block, so the guard has to come before the calls it should
 * affect.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <optional>

#include "framework/NumberUtils.h"
#include "framework/RectUtils.h"
#include "framework/StringUtils.h"
#include "framework/VersionRec.h"
#include "framework/WorldNorm.h"
#include "support/TestSupport.h"

using namespace morv;
using SH = TmyStringHelper;

TEST(Strings, AddStringAndJoining) {
  struct Case {
    QString s, add;
    TFillStringType where;
    QString expected;
  };
  const Case cases[] = {
      {"", "A", fstVorn, "A"},      {"", "A", fstHinten, "A"}, {"B", "A", fstVorn, "A;B"},
      {"B", "A", fstHinten, "B;A"}, {"B", "", fstVorn, "B"},   {"", "", fstHinten, ""},
  };
  for (const Case& c : cases) {
    // AddString changes its first argument in place, so each const row is copied first. The
    // separator goes in only between two non-empty parts: "B" with "A" in front gives "A;B", while
    // an empty addition leaves "B".
    QString s = c.s;
    AddString(s, c.add, ";", c.where);
    EXPECT_EQ(s, c.expected) << c.s.toStdString() << "+" << c.add.toStdString();
  }
  EXPECT_EQ(ConcateStrings({"a", "", "b", ""}, ", "), "a, b");
  EXPECT_EQ(FillLeft(7, 2, u'0'), "07");
  // The width is a minimum: three characters stay uncut at width 2.
  EXPECT_EQ(FillString("abc", 2, u'x', fstHinten), "abc");
  EXPECT_EQ(FillString("ab", 4, u'x', fstHinten), "abxx");
  // The numbers are the first and last position, counted from 1 and both included, not a start and
  // a length: 2 to 4 gives "bcd". An end beyond the text is cut back.
  EXPECT_EQ(myCopy("abcdef", 2, 4), "bcd");
  EXPECT_EQ(myCopy("abc", 2, 9), "bc");
  QString t = "a;";
  EXPECT_TRUE(TrimRightChar(t, u';'));
  EXPECT_FALSE(TrimRightChar(t, u';'));
  EXPECT_EQ(t, "a");
  EXPECT_EQ(MakeList("a b;c", u';'), QStringList({"a b", "c"}));
  // An inserted "%s" is not scanned again, a placeholder without a value becomes empty, and "%%"
  // becomes one percent sign.
  EXPECT_EQ(ReplacePlaceholders("%s of %s (100%%) %s", {"1", "%s"}), "1 of %s (100%) ");
}

TEST(Strings, SetMembership) {
  EXPECT_TRUE(SH::isElementOf("ISO 9606", {"x", "iso"}, SH::cpoBegins));
  EXPECT_FALSE(SH::isElementOf("ISO 9606", {"iso"}));
  // The lower-case entry that passed with cpoBegins fails with cpoContains; "9606" has no letters
  // whose case could differ.
  EXPECT_FALSE(SH::isElementOf("ISO 9606", {"iso"}, SH::cpoContains));
  EXPECT_TRUE(SH::isElementOf("ISO 9606", {"9606"}, SH::cpoContains));
  EXPECT_TRUE(SH::isElementOf("iso", {"ISO"}));
  EXPECT_TRUE(SH::isElementOf("ISO 9606", {" 9606 "}, SH::cpoEnds | SH::cpoTrimArrayEntry));
  EXPECT_FALSE(SH::isElementOf("ISO 9606", {" 9606 "}, SH::cpoEnds));
  EXPECT_TRUE(SH::isElementOf("b", "a;B;c", u';'));
  EXPECT_TRUE(SH::isNotElementOf("d", {"a"}));

  struct Case {
    QString pattern;
    bool expected;
  };
  // A star at either end frees that end of the comparison, and case is ignored. "*ab" fails
  // because "Abc" ends in "bc", and a pattern made of stars alone matches nothing.
  const Case patterns[] = {{"*B*", true}, {"a*", true},   {"*", false},  {"**", false},
                           {"*bc", true}, {"*ab", false}, {"ABC", true}, {"ab", false}};
  for (const Case& c : patterns)
    EXPECT_EQ(SH::isElementOf2("Abc", {c.pattern}), c.expected) << c.pattern.toStdString();

  EXPECT_TRUE(SH::isZAHL(""));
  EXPECT_TRUE(SH::isZAHL("0123"));
  EXPECT_FALSE(SH::isZAHL("1.5"));
  // An empty entry does not count as contained; otherwise the second check would succeed through
  // it.
  EXPECT_TRUE(SH::ContainesOneOf("abc", {"", "bc"}));
  EXPECT_FALSE(SH::ContainesOneOf("abc", {"", "B"}));
}

TEST(Strings, FramingAndSplitting) {
  EXPECT_EQ(SH::Frame("x", u'(', u')'), "(x)");
  EXPECT_EQ(SH::Frame("(x)", u'(', u')'), "(x)");
  EXPECT_EQ(SH::Frame("", u'(', u')', SH::foIfnotEmpty), "");
  EXPECT_EQ(SH::Frame("", u'[', u']'), "[]");

  QString n, v;
  SH::GetNameValue("a=b=c", n, v, "=");
  EXPECT_EQ(n, "a");
  EXPECT_EQ(v, "b=c");
  // Without a separator the whole text is the name, and v must be cleared, or "b=c" from the call
  // before would remain.
  SH::GetNameValue("abc", n, v, "=");
  EXPECT_EQ(n, "abc");
  EXPECT_EQ(v, "");
  // The order of the candidates decides, not their position in the text: ":" comes earlier in
  // "a:b=c", yet "=" is returned.
  EXPECT_EQ(SH::GetNameValueSeparator("a:b=c", {"=", ":"}), "=");
  EXPECT_EQ(SH::SecondPart("abc", "-"), "");
  EXPECT_EQ(SH::SecondPart("ab--c", "--"), "c");

  QString l, r;
  // Here the earliest position in the text wins: ":" cuts first although ";" is listed first.
  SH::SplitInTwo("k:v;w", QList<QChar>{u';', u':'}, l, false, r);
  EXPECT_EQ(l, "k");
  EXPECT_EQ(r, "v;w");
  // With true, a text without a separator goes to the right side and the left one is emptied.
  SH::SplitInTwo("kv", QList<QChar>{u':'}, l, true, r);
  EXPECT_EQ(l, "");
  EXPECT_EQ(r, "kv");
  SH::SplitInTwo("key -> value", QString(" -> "), l, false, r);
  EXPECT_EQ(l, "key");
  EXPECT_EQ(r, "value");

  auto pair = TmyNameValue::FromString("width=12");
  EXPECT_EQ(pair.Name, "width");
  EXPECT_EQ(pair.ToInt(), 12);
  EXPECT_EQ(TmyNameValue::FromString("flag").ToString(), "flag");
  EXPECT_FALSE(TmyNameValue::FromString("flag").hasValue());
  EXPECT_EQ(TmyNameValue::FromString("x=abc").ToInt(), 0);
}

TEST(Numbers, RoundFloatTable) {
  struct Case {
    double x;
    int digits;
    double expected;
  };
  // Halves round away from zero, and negative digits round left of the decimal point. The double
  // nearest 1.005 lies just below it, so scaling by 100 and rounding would give 1.00 instead of
  // 1.01; 2.344999 must still stay at 2.34.
  const Case cases[] = {
      {2.345, 2, 2.35}, {-2.345, 2, -2.35}, {-0.5, 0, -1},       {0.5, 0, 1}, {1234, -2, 1200},
      {1250, -2, 1300}, {1.005, 2, 1.01},   {2.344999, 2, 2.34}, {0, 3, 0},   {0.125, 2, 0.13},
  };
  for (const char* loc : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(loc);
    for (const Case& c : cases)
      EXPECT_DOUBLE_EQ(RoundFloat(c.x, c.digits), c.expected) << loc << " " << c.x << " " << c.digits;
  }
}

TEST(Numbers, LocaleTextsAndOptionalValue) {
  struct Case {
    const char* locale;
    QString text;
    bool ok;
    double value;
  };
  // Only the locale's own decimal mark is accepted, and group separators are refused, so "1.5"
  // fails under de_DE instead of turning into 15.
  const Case reads[] = {
      {"en_GB", "1.5", true, 1.5}, {"en_GB", "1,5", false, 0}, {"en_GB", " -2.25 ", true, -2.25},
      {"de_DE", "1,5", true, 1.5}, {"de_DE", "1.5", false, 0}, {"de_DE", "1.000,5", false, 0},
      {"en_GB", "abc", false, 0},  {"en_GB", "", false, 0},    {"en_GB", "1E3", true, 1000},
  };
  for (const Case& c : reads) {
    morvtest::LocaleGuard g(c.locale);
    double x = 0;
    EXPECT_EQ(SH::toFloat(c.text, x), c.ok) << c.locale << " " << c.text.toStdString();
    if (c.ok) EXPECT_DOUBLE_EQ(x, c.value);
  }

  {
    morvtest::LocaleGuard g("de_DE");
    EXPECT_EQ(myDouble2(2.5).ToString(), "2,5");
    EXPECT_EQ(myDouble2(1234567.25).ToString(), "1234567,25");  // no group separators
    EXPECT_DOUBLE_EQ(myDouble2::FromString("0,25").FValue, 0.25);
    EXPECT_DOUBLE_EQ(TmyNameValue::FromString("a=1,5") + 1.0, 2.5);
  }
  // From here the guard's block has ended, and the expected texts need a surrounding locale with a
  // decimal point. Empty and unreadable texts give an empty value, which differs from a real zero.
  EXPECT_EQ(myDouble2::FromString("").ToString(), "");
  EXPECT_TRUE(myDouble2::FromString("x").IsEmpty());
  EXPECT_EQ(myDouble2::FromString("0").ToString(), "0");
  // The sum is stored as 0.30000000000000004; the text must round that tail away.
  EXPECT_EQ(myDouble2(0.1 + 0.2).ToString(), "0.3");
  EXPECT_EQ(myDouble2(1e-5).ToString(), "1E-5");
  EXPECT_EQ(myDouble2(1e15).ToString(), "1E15");
  EXPECT_EQ(myDouble2(1e14).ToString(), "100000000000000");

  TBitByte bits;
  bits.SetValue(0x81);
  EXPECT_TRUE(bits.GetBits(0));
  EXPECT_FALSE(bits.GetBits(1));
  EXPECT_TRUE(bits.GetBits(7));
  EXPECT_TRUE(TArrayUtils<int>::Contains(3, {1, 2, 3}));
  EXPECT_FALSE(TArrayUtils<int>::Contains(4, {1, 2, 3}));
}

// A steady scope takes the default locale as its outermost scope found it:
// a change made before the scope, or after it ended, is seen.
TEST(Numbers, SteadyLocaleLooksAtItsStart) {
  morvtest::LocaleGuard g("en_GB");
  EXPECT_EQ(LocaleDecimalSeparator(), u'.');
  struct Step {
    const char* locale;  // set before the scopes
    int scopes;          // steady scopes nested around the question
    QChar separator;
  };
  // Neighbouring rows switch the locale, so a separator kept from the row before would show up as
  // a failure.
  const Step steps[] = {
      {"de_DE", 1, u','}, {"en_GB", 2, u'.'}, {"de_DE", 0, u','}, {"en_GB", 0, u'.'}, {"de_DE", 2, u','},
  };
  for (const Step& s : steps) {
    QLocale::setDefault(QLocale(QString::fromLatin1(s.locale)));
    // The optionals open zero, one or two scopes and close them at the end of each pass, inner
    // first, so the next setDefault runs outside any scope.
    std::optional<TSteadyLocale> outer, inner;
    if (s.scopes > 0) outer.emplace();
    if (s.scopes > 1) inner.emplace();
    EXPECT_EQ(LocaleDecimalSeparator(), s.separator) << s.locale << " in " << s.scopes;
    const std::uint64_t generation = DefaultLocaleGeneration();
    EXPECT_EQ(DefaultLocaleGeneration(), generation);
  }
}

TEST(Versions, ParsingAndComparison) {
  TVersionRec v("1.2.3.4.5");
  EXPECT_EQ(v.V(1), "1");
  EXPECT_EQ(v.V(4), "4");
  EXPECT_EQ(v.ToString(), "1.2.3.4");
  EXPECT_EQ(TVersionRec::CheckMaxIndex(-3), 1);
  EXPECT_EQ(TVersionRec::CheckMaxIndex(3), 3);
  EXPECT_EQ(TVersionRec::CheckMaxIndex(7), 4);

  struct Case {
    const char* a;
    const char* b;
    int depth;
    bool equal, less, greater;
  };
  // The three flags are separate because all can be false: "9.0" and "9.00" are neither equal nor
  // ordered, nor are "V8" and "9". A missing part matches, so "9" equals "9.0". Parts are ordered
  // as numbers, since as text "10" would come before "9".
  const Case cases[] = {
      {"8.1", "9.0", 1, false, true, false},     {"9.5", "9.0", 1, true, false, false},
      {"9.5", "9.0", 4, false, false, true},     {"9", "9.0", 4, true, false, false},
      {"9.0", "9.00", 4, false, false, false},   {"V8", "9", 1, false, false, false},
      {"V8", "9", 4, false, false, false},       {"10.0", "9.0", 4, false, false, true},
      {"9.0.1", "9.0.2", 2, true, false, false}, {"9.0.1", "9.0.2", 3, false, true, false},
      {"", "9.0", 4, true, false, false},
  };
  for (const char* loc : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(loc);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(loc) + " " + c.a + " vs " + c.b + " depth " + std::to_string(c.depth));
      TVersionRec a(c.a), b(c.b);
      EXPECT_EQ(a.isEqual(b, c.depth), c.equal);
      EXPECT_EQ(a.isLessThan(b, c.depth), c.less);
      EXPECT_EQ(a.isGreaterThan(b, c.depth), c.greater);
      // The operators take no depth and must agree with the named methods at the full four parts.
      if (c.depth == 4) {
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a != b, !c.equal);
        EXPECT_EQ(a < b, c.less);
        EXPECT_EQ(a > b, c.greater);
      }
    }
  }
}

TEST(Norms, LettersAndUnitSystems) {
  using N = TWorldNormHelper;
  EXPECT_EQ(N::C("EA"), QChar(u'E'));
  EXPECT_EQ(N::C(""), QChar());
  EXPECT_TRUE(N::isIn("e", QStringList{"A", "E"}));
  EXPECT_FALSE(N::isIn("X", QStringList{"A", "E"}));
  EXPECT_TRUE(N::isIn("A", QString("AW")));
  // An empty letter set admits a given letter, but an empty letter is not found in a filled set.
  EXPECT_TRUE(N::isIn("E", QString("")));
  EXPECT_FALSE(N::isIn("", QString("AW")));
  EXPECT_FALSE(N::isIn("E", QString("AW")));
  EXPECT_TRUE(N::isISO("e"));
  EXPECT_TRUE(N::isUSS("w"));
  EXPECT_FALSE(N::isUSS("E"));
  EXPECT_EQ(N::LangID("A"), "xx");
  EXPECT_EQ(TWorldUnitHelper::GetS(wuSI), "SI");
  EXPECT_EQ(TWorldUnitHelper::GetS(wuUS), "US");
  EXPECT_EQ(TWorldUnitHelper::GetS(wuNoSet), "");
}

TEST(Rects, Centring) {
  QRect r(0, 0, 11, 5);
  TmyRectHelper::CenterIn(r, QRect(0, 0, 20, 10), TmyRectHelper::coHorz);
  EXPECT_EQ(r.left(), 4);  // 4.5 goes to the even neighbour
  EXPECT_EQ(r.top(), 0);
  EXPECT_EQ(r.width(), 11);
  QRect big(0, 0, 30, 30);
  // The size is first cut to 20 by 10, then centred, which gives top 10. Centring the uncut 30
  // rows would give 10 + (10 - 30) / 2 = 0.
  TmyRectHelper::CenterIn(big, QRect(10, 10, 20, 10), TmyRectHelper::coNormalize | TmyRectHelper::coVert);
  EXPECT_EQ(big.size(), QSize(20, 10));
  EXPECT_EQ(big.top(), 10);
  EXPECT_EQ(CalcXYforCentered(QRect(10, 0, 21, 9), QRect(0, 0, 5, 4)), QPoint(10 + 10 - 2, 4 - 2));
  // Moving keeps the width of 11, whereas QRect::setLeft would hold the right edge and change it.
  TmyRectHelper::MoveToX(r, 7);
  EXPECT_EQ(r, QRect(7, 0, 11, 5));
}
