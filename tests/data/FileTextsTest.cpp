// The texts a load reads: short texts that repeat share one string, and
// what a reader gets is the file's text in every case (empty, long,
// non-ASCII, two texts on one slot of the table). A value whose shared text
// changes leaves the other values of that text alone; a text outlives the
// table's slot and the value it was copied from.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <pugixml.hpp>

#include "data/io/FileTexts.h"
#include "data/node/TextBox.h"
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

// A text a value stores is shared with the file's texts of the same bytes
// where it is short enough, and is stored exactly as given in every case:
// characters of two, three and four bytes, texts at and just past the
// longest shared size, a lone surrogate (which has no UTF-8).
TEST(FileTexts, AStoredTextKeepsEveryCharacter) {
  auto parent = std::make_unique<TBaseData>(nullptr, QStringLiteral("N"));
  struct TCase {
    QString text;
    bool shared;  // the same string as the file text of its UTF-8
  } const cases[] = {
      {QStringLiteral("Gr\u00f6\u00dfe"), true},
      {QString(10, QChar(0x20AC)) + QStringLiteral("ab"), true},  // 32 bytes
      {QString(11, QChar(0x20AC)), false},                         // 33 bytes
      {QString::fromUtf8("\xf0\x9f\x94\xa5 hot"), true},
      {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), false},
      {QChar(0xDC00) + QStringLiteral("z"), false},
      {QStringLiteral("ab") + QChar(0xD800), false},
  };
  for (const TCase& c : cases) {
    // a value of its own: one that holds its text alone changes it in place
    auto* value = new TValueData(parent.get(), QStringLiteral("V"));
    value->SetValue(c.text);
    EXPECT_EQ(value->StoredText(), c.text) << c.text.size();
    const QByteArray utf8 = c.text.toUtf8();
    EXPECT_EQ(value->StoredText().constData() == dataxml::FileText(utf8.constData()).constData(), c.shared)
        << c.text.size();
  }
}

// A register repeats a few short texts among thousands met once (names,
// numbers of certificates): a repeated text keeps its shared box while the
// texts met once pass through the table, and the texts of every length up
// to the longest shared one are told apart by all of their bytes.
TEST(FileTexts, RepeatedTextsKeepTheirBoxWhileTextsMetOncePass) {
  const char* const repeated[] = {"0", "1", "135", "DIN EN ISO 9606-1", "15.03.2024", "P FW 1.1 S t10 PA"};
  std::vector<TTextBox*> boxes;
  for (const char* text : repeated) {
    const std::size_t size = std::strlen(text);
    dataxml::SharedFileText(text, size);  // first meeting: remembered only
    TTextBox* box = dataxml::SharedFileText(text, size);
    ASSERT_NE(box, nullptr) << text;
    EXPECT_EQ(box->text, QString::fromUtf8(text));
    boxes.push_back(box);
  }
  for (int i = 0; i < 20000; ++i) {
    const QByteArray once = "W" + QByteArray::number(i * 7919 + 11);
    EXPECT_EQ(dataxml::SharedFileText(once.constData(), std::size_t(once.size())), nullptr) << i;
  }
  for (std::size_t k = 0; k < boxes.size(); ++k)
    EXPECT_EQ(dataxml::SharedFileText(repeated[k], std::strlen(repeated[k])), boxes[k]) << repeated[k];
  // texts that differ in one byte anywhere, at every length: never one box
  for (std::size_t size = 1; size <= std::size_t(dataxml::kSharedFileText); ++size)
    for (std::size_t at = 0; at < size; ++at) {
      std::string a(size, 'k'), b(size, 'k');
      b[at] = 'K';
      dataxml::SharedFileText(a.data(), size);
      TTextBox* boxA = dataxml::SharedFileText(a.data(), size);
      dataxml::SharedFileText(b.data(), size);
      TTextBox* boxB = dataxml::SharedFileText(b.data(), size);
      ASSERT_NE(boxA, nullptr);
      ASSERT_NE(boxB, nullptr);
      EXPECT_EQ(boxA->text, QString::fromStdString(a)) << size << " " << at;
      EXPECT_EQ(boxB->text, QString::fromStdString(b)) << size << " " << at;
    }
}

}  // namespace
