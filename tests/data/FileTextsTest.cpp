// The texts a load reads: short texts that repeat share one string, and
// what a reader gets is the file's text in every case (empty, long,
// non-ASCII, two texts on one slot of the table). A value whose shared text
// changes leaves the other values of that text alone; a text outlives the
// table's slot and the value it was copied from.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

#include "data/io/FileTexts.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

TEST(FileTexts, ReadsTheFileTextAndSharesShortOnes) {
  const char* const texts[] = {"",
                               "0",
                               "1",
                               "15/03/2024",
                               "vawqsQualiExtension9606-2_2Y",  // longer than the shared ones
                               "12345678901234567890123456789012",   // exactly the longest shared
                               "123456789012345678901234567890123",  // one more
                               "Gr\xc3\xb6\xc3\x9f" "e",         // non-ASCII
                               "\xe2\x82\xac 12"};
  for (const char* text : texts) {
    const QString first = dataxml::FileText(text);
    const QString again = dataxml::FileText(text);
    EXPECT_EQ(first, QString::fromUtf8(text)) << text;
    EXPECT_EQ(again, QString::fromUtf8(text)) << text;
    if (!*text) continue;  // every empty text is one
    const bool shared = first.constData() == again.constData();
    EXPECT_EQ(shared, std::strlen(text) <= static_cast<std::size_t>(dataxml::kSharedFileText)) << text;
  }
  // many texts fall on every slot of the table: each reads back as it was
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 5000; ++i) {
      const QByteArray text = QByteArray::number(i * 7919);
      ASSERT_EQ(dataxml::FileText(text.constData()), QString::fromLatin1(text)) << i;
    }
}

TEST(FileTexts, AValueThatChangesItsSharedTextChangesAlone) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<N><A Value=\"E\"/><B Value=\"E\"/></N>"));
  auto parent = std::make_unique<TBaseData>(nullptr, QStringLiteral("N"));
  auto* a = new TValueData(parent.get(), QStringLiteral("A"));
  auto* b = new TValueData(parent.get(), QStringLiteral("B"));
  a->ReadFromXMLNode(doc.child("N"), 0);
  b->ReadFromXMLNode(doc.child("N"), 0);
  ASSERT_EQ(a->GetValue(), QStringLiteral("E"));
  ASSERT_EQ(b->GetValue(), QStringLiteral("E"));
  EXPECT_EQ(a->StoredText().constData(), b->StoredText().constData());
  a->SetValue(QStringLiteral("A"));
  EXPECT_EQ(a->GetValue(), QStringLiteral("A"));
  EXPECT_EQ(b->GetValue(), QStringLiteral("E"));
  EXPECT_EQ(dataxml::FileText("E"), QStringLiteral("E"));
}

// A value's text is a box the table and other values may hold: it stays
// the value's while the table forgets it, the value it came from dies, or
// the value is given its own text back; a value holding its box alone
// changes it in place, so a reference to its text follows the change.
TEST(FileTexts, AValuesTextOutlivesTheTableAndItsSource) {
  auto parent = std::make_unique<TBaseData>(nullptr, QStringLiteral("N"));
  auto* a = new TValueData(parent.get(), QStringLiteral("A"));
  auto* b = new TValueData(parent.get(), QStringLiteral("B"));
  struct TCase {
    const char* text;
  } const cases[] = {{"ab"}, {"Gr\xc3\xb6\xc3\x9f" "e"}, {"a text longer than the shared ones"}};
  for (const TCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    auto* source = new TValueData(parent.get(), QStringLiteral("S"));
    source->SetValue(text);
    a->SetValue(source->StoredText());
    b->SetSilent(source->StoredText());
    delete source;
    // every slot of the table takes other texts
    for (int i = 0; i < 5000; ++i) dataxml::FileText(QByteArray::number(i * 7919 + 3).constData());
    EXPECT_EQ(a->StoredText(), text) << c.text;
    EXPECT_EQ(b->GetValue(), text) << c.text;
    b->SetSilent(b->StoredText());  // its own text again
    EXPECT_EQ(b->StoredText(), text) << c.text;
    a->SetValue(QString());
    EXPECT_FALSE(a->HasStoredText()) << c.text;
    EXPECT_EQ(a->StoredText(), QString()) << c.text;
  }
  a->SetValue(QStringLiteral("own text of a"));
  const QString& held = a->StoredText();
  a->SetValue(QStringLiteral("changed text of a"));
  EXPECT_EQ(held, QStringLiteral("changed text of a"));
}

}  // namespace
