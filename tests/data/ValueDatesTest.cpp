// A file's date text that the locale writes the same way waits unmade like a
// plain text; any other text is made into a value that keeps it. The answer
// must follow the locale, and a default given as a text of the name table
// must read as the same default as one given as a string.

#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <string>

#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// Whether the bytes of AText are the shown text of ADate.
bool Shown(const QByteArray& AText, TDateTime ADate) {
  return TValueData::isShownDate(AText.constData(), static_cast<std::size_t>(AText.size()), ADate);
}

// The text the locale writes for ADate, as the value would store it.
QByteArray ShownText(TDateTime ADate) {
  TBaseData root(nullptr, QStringLiteral("Doc"));
  auto* v = new TValueData(&root, QStringLiteral("When"), QString(), TValueTypeEnum::vtDate);
  v->SetDT(ADate);
  return v->GetValue().toUtf8();
}

}  // namespace

TEST(ValueDates, ShownDateFollowsTheLocaleAndItsExactText) {
  const TDateTime day = DateTimeToSerial(MakeDateTime(2024, 3, 5));
  const TDateTime other = DateTimeToSerial(MakeDateTime(2024, 3, 6));
  QByteArray before;
  for (const char* loc : {"de_DE", "en_US", "en_GB", "de_DE"}) {
    morvtest::LocaleGuard g(loc);
    const QByteArray text = ShownText(day);
    ASSERT_FALSE(text.isEmpty()) << loc;
    EXPECT_TRUE(Shown(text, day)) << loc << " " << text.toStdString();
    // the same text asked again answers from what was kept
    EXPECT_TRUE(Shown(text, day)) << loc;
    // a text shown before in another locale is not this locale's (the
    // kept answers go with the locale)
    if (!before.isEmpty() && before != text) EXPECT_FALSE(Shown(before, day)) << loc << " " << before.toStdString();
    before = text;

    QByteArray lastOff = text;
    lastOff[lastOff.size() - 1] = lastOff.back() == '4' ? '5' : '4';
    QByteArray nonAscii = text;
    nonAscii[0] = '\xC3';
    const struct {
      QByteArray text;
      TDateTime date;
    } refused[] = {
        {text, other},                     // the text of another day
        {lastOff, day},                    // one byte off at the end
        {text.left(text.size() - 1), day}, // shorter
        {text + ' ', day},                 // longer
        {nonAscii, day},                   // not ASCII
        {"2024-03-05", day},               // the file's own form is no shown text
        {text, 0},                         // no date
    };
    for (const auto& c : refused) EXPECT_FALSE(Shown(c.text, c.date)) << loc << " " << c.text.toStdString();
  }
}

TEST(ValueDates, InternedDefaultReadsAsTheStringDefault) {
  TBaseData root(nullptr, QStringLiteral("Doc"));
  auto* byText = new TValueData(&root, QStringLiteral("A"), QString(), TValueTypeEnum::vtString);
  auto* interned = new TValueData(&root, QStringLiteral("B"), QString(), TValueTypeEnum::vtString);
  const struct {
    const char* text;
  } cases[] = {{"1"}, {"0"}, {""}};
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    byText->SetDefault(text);
    interned->SetInternedDefault(TNameTable::Intern(text));
    EXPECT_EQ(interned->Default(), byText->Default()) << c.text;
    EXPECT_EQ(&interned->Default(), &byText->Default()) << c.text;
  }
  // none: no default, and a value that had none gets no extra part for it
  interned->SetInternedDefault(nullptr);
  EXPECT_TRUE(interned->Default().isEmpty());
  auto* plain = new TValueData(&root, QStringLiteral("C"), QString(), TValueTypeEnum::vtString);
  plain->SetInternedDefault(nullptr);
  EXPECT_TRUE(plain->Default().isEmpty());
  EXPECT_TRUE(plain->TakeFileBytes("12", 2)) << "a value without extra part keeps a file's text as bytes";
}
