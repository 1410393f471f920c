// A value may keep a file's text as its bytes until somebody reads it. Whatever
// a value keeps, readers see the file's text, the value is marked changed as
// by any read, and a save writes what the value wrote when it held a string;
// every way of changing or copying the value starts from that text. A date
// read in one locale and then in another is shown and kept for each as if
// it were the first read.
#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A value class of its own: it may react to its text in its overrides.
class TOwnValue : public TValueData {
 public:
  using TValueData::TValueData;
  QString ClassName() const override { return QStringLiteral("TOwnValue"); }
};

std::string Written(TBaseData& ANode) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("P");
  for (TBaseData* child : ANode.ChildDatas()) child->SaveToXMLNode(root);
  std::ostringstream out;
  root.print(out, "", pugi::format_raw);
  return out.str();
}

enum class TKind { kPlain, kOwnClass, kLinked, kExtraAttribute, kAttributeForm };

struct TCase {
  const char* what;
  TValueTypeEnum type;
  TKind kind;
  const char* file;  // the parent element as the file holds it
  const char* text;  // what the value reads (UTF-8)
  bool bytes;        // kept as bytes
};

TEST(FileBytes, ReadersAndTheSaveSeeTheFileText) {
  const TCase cases[] = {
      {"long ASCII text", TValueTypeEnum::vtString, TKind::kPlain,
       "<P><V Value=\"Welder number 0417-A long\" Type=\"Text\"/></P>", "Welder number 0417-A long", true},
      {"escapes", TValueTypeEnum::vtString, TKind::kPlain,
       "<P><V Value=\"a &lt;b&gt; &amp; &quot;c&quot; 'd' kept as bytes\" Type=\"Text\"/></P>",
       "a <b> & \"c\" 'd' kept as bytes", true},
      {"integer", TValueTypeEnum::vtInteger, TKind::kPlain,
       "<P><V Value=\"123456789012345678901\" Type=\"Int\"/></P>", "123456789012345678901", true},
      {"flag in attribute form", TValueTypeEnum::vtBool, TKind::kAttributeForm,
       "<P V=\"true-ish flag text, long\" Type=\"Bool\"/>", "true-ish flag text, long", true},
      {"non-ASCII", TValueTypeEnum::vtString, TKind::kPlain,
       "<P><V Value=\"Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, long enough\" Type=\"Text\"/></P>",
       "Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, long enough", false},
      {"float", TValueTypeEnum::vtFloat, TKind::kPlain,
       "<P><V Value=\"12345678901234567.5\" Type=\"Float\"/></P>", nullptr, false},
      {"memo", TValueTypeEnum::vtMemo, TKind::kPlain,
       "<P><V Value=\"first line #xD second line\" Type=\"Memo\"/></P>", "first line\r\nsecond line", false},
      {"own class", TValueTypeEnum::vtString, TKind::kOwnClass,
       "<P><V Value=\"a text of a value class of its own\" Type=\"Text\"/></P>",
       "a text of a value class of its own", false},
      {"extra attribute", TValueTypeEnum::vtString, TKind::kExtraAttribute,
       "<P><V Value=\"a text with an extra attribute\" Type=\"Text\" Note=\"n\"/></P>",
       "a text with an extra attribute", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.file));
    TBaseData parent(nullptr, QStringLiteral("P"));
    TValueData* v = c.kind == TKind::kOwnClass ? new TOwnValue(&parent, QStringLiteral("V"))
                                               : new TValueData(&parent, QStringLiteral("V"));
    v->SetVType(c.type);
    if (c.kind == TKind::kAttributeForm) v->SetIsAttribute(true);
    v->ReadFromXMLNode(doc.child("P"), -1);
    std::size_t size = 0;
    // an extra attribute makes the value's extra part, which takes the text as a string
    const bool keptAsBytes = v->FileBytes(size) != nullptr;
    EXPECT_EQ(keptAsBytes, c.bytes && c.kind != TKind::kExtraAttribute);
    EXPECT_TRUE(v->Modified());
    EXPECT_TRUE(v->HasStoredText());
    std::ostringstream file;
    doc.child("P").print(file, "", pugi::format_raw);
    // the save writes the file's element back, whatever the value keeps,
    // and does not read the text for that
    EXPECT_EQ(Written(parent), file.str());
    std::size_t after = 0;
    EXPECT_EQ(v->FileBytes(after) != nullptr, keptAsBytes);
    // a reader gets the string, and the save still writes the same
    if (c.text) {
      EXPECT_EQ(v->GetValue(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(v->GetValue().isEmpty(), false);
    EXPECT_EQ(v->FileBytes(after), nullptr);
    EXPECT_EQ(Written(parent), file.str());
  }
}

// Every way to change, copy or extend a value kept as bytes starts from the
// file's text.
TEST(FileBytes, ChangesAndCopiesStartFromTheFileText) {
  const char* const file = "<P><V Value=\"a longer file text kept as its bytes\" Type=\"Text\"/></P>";
  const QString text = QStringLiteral("a longer file text kept as its bytes");
  struct TStep {
    const char* what;
    void (*apply)(TValueData& AValue, TValueData& AOther);
    const char* value;  // the value's text afterwards, none: the file's
    const char* other;  // the other value's text afterwards, none: unchanged
  };
  const TStep steps[] = {
      {"the same text", [](TValueData& v, TValueData&) { v.SetValue(QStringLiteral("a longer file text kept as its bytes")); },
       nullptr, nullptr},
      {"a new text", [](TValueData& v, TValueData&) { v.SetValue(QStringLiteral("new")); }, "new", nullptr},
      {"silently", [](TValueData& v, TValueData&) { v.SetSilent(QStringLiteral("quiet")); }, "quiet", nullptr},
      {"copied out", [](TValueData& v, TValueData& o) { o.Assign(&v, TDataNoise::dnLoud); }, nullptr,
       "a longer file text kept as its bytes"},
      {"copied in", [](TValueData& v, TValueData& o) { v.Assign(&o, TDataNoise::dnSilent); }, "other", nullptr},
      {"units", [](TValueData& v, TValueData&) { v.AUnit().XUnit = QStringLiteral("mm"); }, nullptr, nullptr},
      {"a default", [](TValueData& v, TValueData&) { v.SetDefault(QStringLiteral("dflt")); }, nullptr, nullptr},
      {"a link", [](TValueData& v, TValueData&) { v.SetLinkedValueName(QStringLiteral("O")); }, "other", nullptr},
      {"a getter", [](TValueData& v, TValueData&) { v.SetOnGetValue([](TValueData*) { return QStringLiteral("got"); }); },
       nullptr, nullptr},
  };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.what);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(file));
    TBaseData parent(nullptr, QStringLiteral("P"));
    auto* v = new TValueData(&parent, QStringLiteral("V"));
    auto* other = new TValueData(&parent, QStringLiteral("O"));
    other->SetSilent(QStringLiteral("other"));
    v->ReadFromXMLNode(doc.child("P"), -1);
    std::size_t size = 0;
    ASSERT_NE(v->FileBytes(size), nullptr);
    s.apply(*v, *other);
    EXPECT_EQ(v->GetValue(), s.value ? QString::fromUtf8(s.value) : text);
    EXPECT_EQ(other->GetValue(), s.other ? QString::fromUtf8(s.other) : QStringLiteral("other"));
    if (std::strcmp(s.what, "a getter") == 0) {
      EXPECT_EQ(v->GetS(), QStringLiteral("got"));
    }
  }
}

// A value somebody listens to, one already holding a text, one inside an
// update: each reads its text as a string, and the listener hears it.
TEST(FileBytes, ListenedAndFilledValuesTakeAString) {
  struct TListener : IObserver {
    int heard = 0;
    void UpdateObject(const QString&, TObject*) override {}
    void UpdateValue(const QString&, TObject*) override { ++heard; }
    void ValueChanging(TObject*, QString&, bool&) override {}
  };
  const char* const file = "<P><V Value=\"a file text somebody listens to\" Type=\"Text\"/></P>";
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(file));
    TBaseData parent(nullptr, QStringLiteral("P"));
    auto* v = new TValueData(&parent, QStringLiteral("V"));
    auto listener = std::make_shared<TListener>();
    if (c == 0) parent.ObserverAnmelden(listener);
    if (c == 1) v->SetSilent(QStringLiteral("before"));
    if (c == 2) v->BeginUpdate();
    v->ReadFromXMLNode(doc.child("P"), -1);
    std::size_t size = 0;
    EXPECT_EQ(v->FileBytes(size), nullptr);
    EXPECT_EQ(v->GetValue(), QStringLiteral("a file text somebody listens to"));
    EXPECT_EQ(listener->heard, c == 0 ? 1 : 0);
  }
}

// A short text met before shares the string of the other values of that
// text, also when its first value kept it as bytes.
TEST(FileBytes, AShortTextComesBackAsTheSharedString) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<P><A Value=\"Qx-7391 shared\"/><B Value=\"Qx-7391 shared\"/></P>"));
  TBaseData parent(nullptr, QStringLiteral("P"));
  auto* a = new TValueData(&parent, QStringLiteral("A"));
  auto* b = new TValueData(&parent, QStringLiteral("B"));
  a->ReadFromXMLNode(doc.child("P"), -1);
  b->ReadFromXMLNode(doc.child("P"), -1);
  std::size_t size = 0;
  EXPECT_NE(a->FileBytes(size), nullptr) << "met first";
  EXPECT_EQ(b->FileBytes(size), nullptr) << "met again";
  EXPECT_EQ(a->StoredText(), QStringLiteral("Qx-7391 shared"));
  EXPECT_EQ(a->StoredText().constData(), b->StoredText().constData());
}

// The same dates read again and again while the locale changes: each read
// shows the date in the locale of that moment and keeps the file's text only
// where the locale writes the date otherwise.
TEST(FileBytes, DatesReadUnderChangingLocalesFollowTheLocaleOfTheRead) {
  struct TRead {
    const char* locale;
    const char* file;  // the file's text of 1990-06-11 (and the time for the second date)
    const char* dt;
    const char* shown;
    bool kept;  // the file's text is kept for the save
  };
  const TRead reads[] = {
      {"en_US", "6/11/1990", "1990-06-11T00:00:00", "6/11/1990", false},
      {"de_DE", "11.06.1990", "1990-06-11T00:00:00", "11.06.1990", false},
      {"de_DE", "6/11/1990", "1990-06-11T00:00:00", "11.06.1990", true},
      {"en_US", "11.06.1990", "1990-06-11T00:00:00", "6/11/1990", true},
      {"en_US", "6/11/1990", "1990-06-11T00:00:00", "6/11/1990", false},
      {"de_DE", "12.06.1990 13:45:10", "1990-06-12T13:45:10", "12.06.1990 13:45:10", false},
      {"en_US", "12.06.1990 13:45:10", "1990-06-12T13:45:10", nullptr, true},
  };
  for (const TRead& r : reads) {
    SCOPED_TRACE(std::string(r.locale) + " " + r.file);
    morvtest::LocaleGuard locale(r.locale);
    const std::string file = std::string("<P><V Value=\"") + r.file + "\" DT=\"" + r.dt + "\" Type=\"Date\"/></P>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(file.c_str()));
    TBaseData parent(nullptr, QStringLiteral("P"));
    auto* v = new TValueData(&parent, QStringLiteral("V"));
    v->SetVType(TValueTypeEnum::vtDate);
    v->ReadFromXMLNode(doc.child("P"), -1);
    if (r.shown) {
      EXPECT_EQ(v->GetValue(), QString::fromUtf8(r.shown));
    }
    QString fileText;
    TDateTime date = 0;
    EXPECT_EQ(v->FileDate(fileText, date), r.kept);
    std::ostringstream written;
    pugi::xml_document out;
    v->SaveToXMLNode(out.append_child("P"));
    out.child("P").print(written, "", pugi::format_raw);
    EXPECT_NE(written.str().find(std::string("DT=\"") + r.dt + "\""), std::string::npos) << written.str();
    if (r.kept) {
      EXPECT_NE(written.str().find(std::string("Value=\"") + r.file + "\""), std::string::npos) << written.str();
    }
  }
}

}  // namespace

namespace {

TEST(FileBytes, AWordKeepsAsciiTextsOnlyWhereverTheOtherByteStands) {
  // texts of every length the word check reads differently (bytes, halves,
  // words and the overlapping last word), a byte beyond ASCII at each place
  for (std::size_t size = 1; size <= 40; ++size) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 5 + size) % 26);
    const std::uintptr_t word = TValueData::FileTextWord(text.data(), size);
    ASSERT_NE(word, 0U) << size;
    std::size_t kept = 0;
    const char* bytes = TValueData::TextWordBytes(word, kept);
    ASSERT_NE(bytes, nullptr) << size;
    EXPECT_EQ(std::string(bytes, kept), text) << size;
    EXPECT_EQ(bytes[kept], '\0') << size;
    TValueData::ReleaseTextWord(word);
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = text;
      other[at] = static_cast<char>(0x80 | (at % 0x40));
      EXPECT_EQ(TValueData::FileTextWord(other.data(), size), 0U) << size << " at " << at;
    }
  }
  // a text's bytes beyond its size are none of its business
  const char withTail[] = "abc\xC3\xA4";
  const std::uintptr_t word = TValueData::FileTextWord(withTail, 3);
  EXPECT_NE(word, 0U);
  TValueData::ReleaseTextWord(word);
}

}  // namespace

// A value that holds a text already (a default made with its node) and
// reads a short text met before ends as SetValue of that text leaves it:
// the same text, changed flags of the value and its parent, the listeners,
// handlers and link told or followed alike, and nothing changed for the
// text it holds.
TEST(FileBytes, AValueHoldingATextReadsAsSetValueSetsIt) {
  struct TListener : IObserver {
    int heard = 0;
    void UpdateObject(const QString&, TObject*) override { ++heard; }
    void UpdateValue(const QString&, TObject*) override { ++heard; }
    void ValueChanging(TObject*, QString&, bool&) override { ++heard; }
  };
  enum class TSetUp { kPlain, kSameText, kInteger, kListened, kOnChange, kOnBeforeChange, kLinked, kUpdating, kOwnClass };
  const struct {
    const char* what;
    TSetUp setUp;
  } cases[] = {{"plain", TSetUp::kPlain},          {"the text it holds", TSetUp::kSameText},
               {"a number", TSetUp::kInteger},     {"listened to", TSetUp::kListened},
               {"a change handler", TSetUp::kOnChange}, {"a handler before the change", TSetUp::kOnBeforeChange},
               {"linked", TSetUp::kLinked},        {"inside an update", TSetUp::kUpdating},
               {"a class of its own", TSetUp::kOwnClass}};
  struct TValues {
    TBaseData parent{nullptr, QStringLiteral("P")};
    TValueData* v = nullptr;
    TValueData* other = nullptr;
    std::shared_ptr<TListener> listener = std::make_shared<TListener>();
    int handled = 0;
  };
  const auto make = [](TValues& AValues, TSetUp ASetUp) {
    TValues& x = AValues;
    x.v = ASetUp == TSetUp::kOwnClass ? new TOwnValue(&x.parent, QStringLiteral("V"))
                                      : new TValueData(&x.parent, QStringLiteral("V"));
    x.other = new TValueData(&x.parent, QStringLiteral("O"));
    x.v->SetVType(ASetUp == TSetUp::kInteger ? TValueTypeEnum::vtInteger : TValueTypeEnum::vtString);
    x.v->SetDefault(QStringLiteral("7"));
    x.v->SetSilent(ASetUp == TSetUp::kSameText ? QStringLiteral("41") : QStringLiteral("7"));
    x.parent.SetModified(false);
    if (ASetUp == TSetUp::kListened) x.parent.ObserverAnmelden(x.listener);
    if (ASetUp == TSetUp::kOnChange) x.v->SetOnChange([&x](TObject*) { ++x.handled; });
    if (ASetUp == TSetUp::kOnBeforeChange) x.v->SetOnBeforeChange([&x](TObject*) { ++x.handled; });
    if (ASetUp == TSetUp::kLinked) x.v->SetLinkedValueName(QStringLiteral("O"));
    if (ASetUp == TSetUp::kUpdating) x.v->BeginUpdate();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // read three times: from the second read on the text is one met before
    for (int read = 0; read < 3; ++read) {
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_string("<P><V Value=\"41\"/></P>"));
      TValues byRead, bySet;
      make(byRead, c.setUp);
      make(bySet, c.setUp);
      byRead.v->ReadFromXMLNode(doc.child("P"), -1);
      bySet.v->SetValue(QStringLiteral("41"));
      EXPECT_EQ(byRead.v->StoredText(), bySet.v->StoredText()) << read;
      EXPECT_EQ(byRead.other->StoredText(), bySet.other->StoredText()) << read;
      EXPECT_EQ(byRead.v->Modified(), bySet.v->Modified()) << read;
      EXPECT_EQ(byRead.parent.Modified(), bySet.parent.Modified()) << read;
      EXPECT_EQ(byRead.listener->heard, bySet.listener->heard) << read;
      EXPECT_EQ(byRead.handled, bySet.handled) << read;
      if (c.setUp == TSetUp::kUpdating) {
        byRead.v->EndUpdate();
        bySet.v->EndUpdate();
      }
    }
  }
}
