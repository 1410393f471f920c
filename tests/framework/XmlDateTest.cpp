#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <sstream>

#include "framework/DateUtils.h"
#include "framework/XMLUtils.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

pugi::xml_document Parse(const char* text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text));
  return doc;
}

std::string Print(const pugi::xml_node& n) {
  std::ostringstream os;
  n.print(os, "", pugi::format_raw);
  return os.str();
}

// Pins "today" for one test.
struct TodayGuard {
  explicit TodayGuard(const QDate& d) { SetTodayForTests(d); }
  ~TodayGuard() { SetTodayForTests(QDate()); }
};

}  // namespace

TEST(XmlDates, DateTextsAreTheSameInEveryLocale) {
  const QDateTime dt = MakeDateTime(2021, 3, 4, 13, 5, 9);
  // fi_FI writes its times with "." and de_DE its dates with "."
  for (const char* loc : {"en_GB", "de_DE", "fi_FI", "en_US"}) {
    morvtest::LocaleGuard g(loc);
    SCOPED_TRACE(loc);
    EXPECT_EQ(DateToXML(dt.date()), "2021-03-04");
    EXPECT_EQ(DateTimeToXML(dt), "2021-03-04T13:05:09");
    EXPECT_EQ(DateToXML(QDate(812, 1, 2)), "0812-01-02");
    EXPECT_EQ(XMLToDateTime(DateTimeToXML(dt)), dt);
  }
}

TEST(XmlDates, ReadingTable) {
  struct Case {
    QString text;
    QDateTime expected;
  };
  const QDateTime zero = ZeroDateTime();
  const Case cases[] = {
      {"2021-03-04", MakeDateTime(2021, 3, 4)},
      {"2021-03-04T13:05:09", MakeDateTime(2021, 3, 4, 13, 5, 9)},
      {"2021/03/04 13.05.09", MakeDateTime(2021, 3, 4, 13, 5, 9)},  // separators are not tested
      {"-2021-03-04", MakeDateTime(2021, 3, 4)},
      {"2021-03-04T13", MakeDateTime(2021, 3, 4, 13)},
      {"", zero},
      {"04.03.2021", zero},
      {"2021-02-30", zero},
      {"2021-13-01", zero},
      {"2021-03-04T24:00:00", zero},
      {"2021-3-4", zero},
      {"0000-01-01", zero},
  };
  for (const char* loc : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(loc);
    for (const Case& c : cases)
      EXPECT_EQ(XMLToDateTime(c.text), c.expected) << loc << " " << c.text.toStdString();
  }
  EXPECT_TRUE(IsZeroDateTime(XMLToDateTime("")));
}

TEST(Dates, DayNumbersFromTheZeroDate) {
  EXPECT_EQ(DayNumber(QDate(1899, 12, 30)), 0);
  EXPECT_EQ(DayNumber(QDate(1900, 1, 1)), 2);
  EXPECT_EQ(DayNumber(QDate(2021, 3, 4)), 44259);
  EXPECT_EQ(DateFromDayNumber(44259), QDate(2021, 3, 4));
  EXPECT_EQ(DayNumber(QDate(1899, 12, 29)), -1);
  EXPECT_DOUBLE_EQ(DateTimeToSerial(MakeDateTime(2021, 3, 4, 18)), 44259.75);
  EXPECT_DOUBLE_EQ(DateTimeToSerial(MakeDateTime(1899, 12, 29, 6)), -1.25);
  EXPECT_EQ(SerialToDateTime(-1.25), MakeDateTime(1899, 12, 29, 6));
  EXPECT_EQ(SerialToDateTime(44259.75), MakeDateTime(2021, 3, 4, 18));
  EXPECT_EQ(SerialToDateTime(0), ZeroDateTime());
}

TEST(Dates, TodayCanBePinned) {
  {
    TodayGuard t(QDate(2020, 2, 29));
    EXPECT_EQ(Today(), QDate(2020, 2, 29));
    EXPECT_EQ(Now(), MakeDateTime(2020, 2, 29));
  }
  EXPECT_EQ(Today(), QDate::currentDate());
}

TEST(Dates, LocaleTextsUseFourDigitYears) {
  TodayGuard t(QDate(2024, 6, 15));
  struct Case {
    const char* locale;
    QString text;
    QDate date;
  };
  const Case cases[] = {
      {"en_GB", "04/03/2021", QDate(2021, 3, 4)},
      {"de_DE", "04.03.2021", QDate(2021, 3, 4)},
      {"en_US", "3/4/2021", QDate(2021, 3, 4)},
  };
  for (const Case& c : cases) {
    morvtest::LocaleGuard g(c.locale);
    EXPECT_EQ(DateToStr(c.date), c.text) << c.locale;
    QDate d;
    ASSERT_TRUE(TryStrToDate(c.text, d)) << c.locale;
    EXPECT_EQ(d, c.date);
  }
  morvtest::LocaleGuard g("de_DE");
  QDate d;
  ASSERT_TRUE(TryStrToDate("4.3.21", d));
  EXPECT_EQ(d, QDate(2021, 3, 4));
  ASSERT_TRUE(TryStrToDate("4.3.80", d));
  EXPECT_EQ(d, QDate(1980, 3, 4));  // within 50 years of today
  ASSERT_TRUE(TryStrToDate("4.3.", d));
  EXPECT_EQ(d, QDate(2024, 3, 4));  // this year
  EXPECT_FALSE(TryStrToDate("30.2.2021", d));
  EXPECT_FALSE(TryStrToDate("4 March 2021", d));
  EXPECT_FALSE(TryStrToDate("", d));

  EXPECT_EQ(DateTimeToStr(MakeDateTime(2021, 3, 4)), "04.03.2021");
  EXPECT_EQ(DateTimeToStr(MakeDateTime(2021, 3, 4, 13, 5, 9)), "04.03.2021 13:05:09");
  QDateTime dt;
  ASSERT_TRUE(TryStrToDateTime("04.03.2021 13:05:09", dt));
  EXPECT_EQ(dt, MakeDateTime(2021, 3, 4, 13, 5, 9));
  ASSERT_TRUE(TryStrToDateTime("04.03.2021", dt));
  EXPECT_EQ(dt, MakeDateTime(2021, 3, 4));
  EXPECT_FALSE(TryStrToDateTime("04.03.2021 25:00", dt));
}

TEST(XmlHelpers, TolerantReading) {
  auto doc = Parse(
      R"(<r xmlns:a="urn:a" Width="42" Bad="abc" Empty="" B1="TRUE" B2="0" B3="2" B4="x" a:N="ns" N="plain">)"
      R"(<v>12</v><d>0,25</d><p>2.5</p><mixed>t<x/></mixed><Fields><V8/></Fields></r>)");
  pugi::xml_node r = doc.child("r");
  EXPECT_EQ(ReadNodeAttrI(r, "Width", 10), 42);
  EXPECT_EQ(ReadNodeAttrI(r, "Bad", 10), 10);
  EXPECT_EQ(ReadNodeAttrI(r, "Missing", 10), 10);
  EXPECT_EQ(ReadNodeAttrI(r, "Empty", 10), 10);
  EXPECT_EQ(ReadNodeAttrS(r, "Missing", "def"), "def");
  EXPECT_EQ(ReadNodeAttrS(r, "Empty", "def"), "");
  EXPECT_TRUE(ReadNodeAttrB(r, "B1", false));
  EXPECT_FALSE(ReadNodeAttrB(r, "B2", true));
  EXPECT_TRUE(ReadNodeAttrB(r, "B3", false));
  EXPECT_TRUE(ReadNodeAttrB(r, "B4", true));
  EXPECT_FALSE(TmyXML::ReadAttr_B(r, "B4"));

  EXPECT_EQ(TmyXML::ReadAttr_S(r, "N"), "plain");
  EXPECT_EQ(TmyXML::ReadAttr_S(r, "N", "urn:a"), "ns");
  EXPECT_EQ(TmyXML::ReadAttr_S(r, "Width", "urn:a"), "");  // no fall-back to the plain one
  EXPECT_EQ(TmyXML::ReadValue_I(r.child("v")), 12);
  EXPECT_EQ(TmyXML::ReadValue_S(r.child("mixed")), "");
  EXPECT_DOUBLE_EQ(TmyXML::ReadValue_D(r.child("d"), u',').FValue, 0.25);
  EXPECT_TRUE(TmyXML::ReadValue_D(r.child("p"), u',').IsEmpty());
  EXPECT_DOUBLE_EQ(TmyXML::ReadValue_D(r.child("p"), u'.').FValue, 2.5);
  EXPECT_TRUE(TmyXML::ReadAttr_D(r, "Missing", u'.').IsEmpty());
  EXPECT_EQ(TmyXML::ReadNode_S(r, "v"), "12");
  EXPECT_EQ(TmyXML::ReadNode_S(r, "none"), "");

  EXPECT_EQ(std::string(TmyXML::FindChild(r, {"p", "v"}).name()), "p");  // the order of the names
  EXPECT_FALSE(TmyXML::FindNode(r, {"Fields", "V9"}, 1));
  EXPECT_EQ(std::string(TmyXML::FindNode(r, {"Fields", "V8"}, 1).name()), "V8");
  EXPECT_EQ(std::string(TmyXML::FirstChild(r, "d").name()), "d");
  EXPECT_EQ(std::string(TmyXML::NextSibling(r.child("v"), "mixed").name()), "mixed");
  EXPECT_FALSE(TmyXML::FirstChild(r.child("Fields").child("V8")));
}

TEST(XmlHelpers, WritingSkipsEmptyValuesAndUsesThePoint) {
  morvtest::LocaleGuard g("de_DE");
  auto doc = Parse(R"(<r Keep="old"/>)");
  pugi::xml_node r = doc.child("r");
  TmyXML::WriteAttr_S(r, "Keep", "", false, "");
  EXPECT_EQ(TmyXML::ReadAttr_S(r, "Keep"), "old");
  TmyXML::WriteAttr_S(r, "Keep", "", true, "");
  EXPECT_EQ(TmyXML::ReadAttr_S(r, "Keep"), "");
  TmyXML::WriteAttr_B(r, "Flag", "", false, false);
  EXPECT_FALSE(r.attribute("Flag"));
  TmyXML::WriteAttr_B(r, "Flag", "", false, true);
  EXPECT_TRUE(TmyXML::ReadAttr_B(r, "Flag"));
  TmyXML::WriteAttr_S(r, "N", "urn:x", true, "v");
  EXPECT_EQ(TmyXML::ReadAttr_S(r, "N", "urn:x"), "v");

  TmyXML::WriteNode_D(r, "A", false, 0.25);
  TmyXML::WriteNode_D(r, "Z", false, 0);
  TmyXML::WriteNode_D(r, "Z2", true, 0);
  TmyXML::WriteNode_D(r, "N", true, std::nan(""));
  TmyXML::WriteNode_S(r, "S", false, "");
  TmyXML::WriteNode_S(r, "T", false, "x");
  TmyXML::WriteNode_S(r, "T", false, "y");
  EXPECT_EQ(Print(r.child("A")), "<A>0.25</A>");
  EXPECT_FALSE(r.child("Z"));
  EXPECT_EQ(Print(r.child("Z2")), "<Z2>0</Z2>");
  EXPECT_FALSE(r.child("N"));
  EXPECT_FALSE(r.child("S"));
  EXPECT_EQ(Print(r.child("T")), "<T>y</T>");
}

TEST(XmlHelpers, DecimalSeparatorExchange) {
  struct Case {
    const char* locale;
    QString value, xml;
  };
  const Case cases[] = {
      {"de_DE", "1,5", "1.5"},       {"de_DE", "a,b 2,5", "a,b 2.5"}, {"de_DE", "1,,5", "1..5"},
      {"de_DE", ",5", ",5"},         {"en_GB", "1.5", "1.5"},         {"en_GB", "1,5", "1,5"},
      {"de_DE", "x1,2,3", "x1.2.3"},
  };
  for (const Case& c : cases) {
    morvtest::LocaleGuard g(c.locale);
    EXPECT_EQ(TMorvXMLUtils::DecSeparatorToXML(c.value), c.xml) << c.locale << " " << c.value.toStdString();
  }
  morvtest::LocaleGuard g("de_DE");
  EXPECT_EQ(TMorvXMLUtils::XMLToDecSeparator("1.5 v.a"), "1,5 v.a");
  EXPECT_EQ(TMorvXMLUtils::XMLToDecSeparator("10.0.1"), "10,0,1");
}

// Number fields convert the separator only of numbers and ranges of numbers;
// any other text is kept as it was typed.
TEST(XmlNumbers, NumberTextsAreNumbersAndRangesOfNumbers) {
  const struct {
    const char* text;
    char separator;
    bool number;
  } cases[] = {
      {"2,5", ',', true},         {"-3", ',', true},           {"0,5 - 1,2", ',', true},
      {"3-20", '.', true},        {"0.576 - 1.075", '.', true}, {"< 5", '.', true},
      {"12.03.2026", '.', false}, {"1.5e400", '.', false},      {"2.5 mm", '.', false},
      {"2,5", '.', false},        {",5", ',', false},           {"5.", '.', false},
      {"", '.', false},           {"-", '.', false},            {"abc", '.', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMorvXMLUtils::isNumberText(QString::fromUtf8(c.text), QChar(c.separator)), c.number) << c.text;
}
