/*
 * Pins down how a TValueData reads, writes, shows and announces its text. The value holds a
 * string: typed readers parse it under the current locale, typed writers format into it, and
 * SetValue sends a change through handlers, observers and parents in a fixed order. Further tests
 * cover links that redirect to another value, assignment between values, the picture node and unit
 * records shared until one is changed. Most tests build their tree in a Doc and collect notices in
 * a string list, so that the order can be compared as a whole. Locale, today's date and the
 * translation hook are shared state and are put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "DataTestSupport.h"
#include "data/Hooks.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "support/TestSupport.h"

using namespace morv;
using datatest::Observe;

namespace {

struct Doc {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Doc"));
  // Without a parent the value goes below the root. SetSilent fills in the text without the
  // notices of SetValue, so a log starts empty.
  TValueData* Add(const QString& name, const QString& text = QString(),
                  TValueTypeEnum type = TValueTypeEnum::vtString, TBaseData* parent = nullptr) {
    auto* v = new TValueData(parent ? parent : root.get(), name, QString(), type);
    v->SetSilent(text);
    return v;
  }
};

// Pins "today" for the tests that read two-digit years.
struct TodayGuard {
  explicit TodayGuard(QDate d) { SetTodayForTests(d); }
  ~TodayGuard() { SetTodayForTests(QDate()); }
};

}  // namespace

// ---------------------------------------------------------------- typed access

struct TypedCase {
  const char* locale;
  const char* text;
  // 0 when the whole text is not an integer: "1.5" gives 0, not 1.
  int i;
  // True for a number other than zero and for "true" in either case shown; other words such as
  // "yes" are false.
  bool b;
  double f;
  // The text read as hexadecimal, so "12" gives 18. "FFFFFFFF" fills all 32 bits and comes out as
  // -1, while a text with a minus sign gives 0.
  int h;
};

class TypedAccessors : public ::testing::TestWithParam<TypedCase> {};

// Readers do not throw on text they cannot parse; they give 0 or false. The same text can
// therefore mean different things by locale: "1,5" is 1.5 under de_DE and 0 under en_GB.
TEST_P(TypedAccessors, ReadTheStoredText) {
  const TypedCase& c = GetParam();
  morvtest::LocaleGuard g(c.locale);
  Doc d;
  TValueData* v = d.Add("V", QString::fromUtf8(c.text));
  EXPECT_EQ(v->I(), c.i);
  EXPECT_EQ(v->B(), c.b);
  EXPECT_DOUBLE_EQ(v->F(), c.f);
  EXPECT_EQ(v->H(), c.h);
  // An empty text gives the null character; the check also keeps the test itself from indexing an
  // empty string.
  EXPECT_EQ(v->C(), v->GetValue().isEmpty() ? QChar(0) : v->GetValue()[0]);
}

// Group separators are not accepted when reading: "1,234.5" gives 0 under en_GB, not 1234.5.
INSTANTIATE_TEST_SUITE_P(
    Locales, TypedAccessors,
    ::testing::Values(TypedCase{"en_GB", "12", 12, true, 12, 0x12}, TypedCase{"en_GB", "0", 0, false, 0, 0},
                      TypedCase{"en_GB", "-1", -1, true, -1, 0}, TypedCase{"en_GB", "2", 2, true, 2, 2},
                      TypedCase{"en_GB", "1.5", 0, true, 1.5, 0}, TypedCase{"en_GB", "1,5", 0, false, 0, 0},
                      TypedCase{"en_GB", "True", 0, true, 0, 0}, TypedCase{"en_GB", "true", 0, true, 0, 0},
                      TypedCase{"en_GB", "False", 0, false, 0, 0}, TypedCase{"en_GB", "yes", 0, false, 0, 0},
                      TypedCase{"en_GB", "", 0, false, 0, 0}, TypedCase{"en_GB", "0000FF", 0, false, 0, 255},
                      TypedCase{"en_GB", "FFFFFFFF", 0, false, 0, -1},
                      TypedCase{"en_GB", "1,234.5", 0, false, 0, 0},
                      TypedCase{"de_DE", "1,5", 0, true, 1.5, 0}, TypedCase{"de_DE", "1.5", 0, false, 0, 0},
                      TypedCase{"de_DE", "-2,25", 0, true, -2.25, 0},
                      TypedCase{"de_DE", "7", 7, true, 7, 7}));

TEST(ValueTyped, WritersUseTheLocaleAndFixedForms) {
  struct W {
    const char* locale;
    double f;
    const char* fText;
  };
  // Numbers are written without group separators, since the readers would refuse them. The sum 0.1
  // + 0.2 is 0.30000000000000004 in binary and is stored as "0.3"; reading that back still passes,
  // because EXPECT_DOUBLE_EQ allows four units in the last place.
  for (const W& w : {W{"en_GB", 1.5, "1.5"}, W{"de_DE", 1.5, "1,5"}, W{"de_DE", 1234567.25, "1234567,25"},
                     W{"en_GB", 0.1 + 0.2, "0.3"}}) {
    morvtest::LocaleGuard g(w.locale);
    Doc d;
    TValueData* v = d.Add("V");
    v->SetF(w.f);
    EXPECT_EQ(v->GetValue(), w.fText) << w.locale;
    EXPECT_DOUBLE_EQ(v->F(), w.f) << w.locale;
  }
  Doc d;
  TValueData* v = d.Add("V");
  // Hexadecimal is padded to six digits but not cut: 255 gives 0000FF and 0x1234567 keeps its
  // seven digits.
  v->SetH(255);
  EXPECT_EQ(v->GetValue(), "0000FF");
  v->SetH(0x1234567);
  EXPECT_EQ(v->GetValue(), "1234567");
  v->SetB(true);
  EXPECT_EQ(v->GetValue(), "1");
  v->SetB(false);
  EXPECT_EQ(v->GetValue(), "0");
  v->SetI(-42);
  EXPECT_EQ(v->GetValue(), "-42");
}

TEST(ValueTyped, DatesKeepAFourDigitYear) {
  for (const char* loc : {"de_DE", "en_GB", "en_US"}) {
    morvtest::LocaleGuard g(loc);
    Doc d;
    TValueData* v = d.Add("When", QString(), TValueTypeEnum::vtDate);
    // A serial date counts days, with the time as the fraction, so a date without a time is a
    // whole number and compares exactly.
    const TDateTime day = DateTimeToSerial(MakeDateTime(2024, 3, 5));
    v->SetDT(day);
    EXPECT_TRUE(v->GetValue().contains("2024")) << loc << " " << v->GetValue().toStdString();
    EXPECT_DOUBLE_EQ(v->DT(), day) << loc;
    EXPECT_EQ(v->asDateS(), v->GetValue());
    EXPECT_EQ(v->Text(false, false), v->GetValue());

    const TDateTime withTime = DateTimeToSerial(MakeDateTime(2024, 3, 5, 14, 30));
    v->SetDT(withTime);
    // The time passes through text and back, so the fraction is compared with a tolerance; 1e-9 of
    // a day is less than a tenth of a millisecond.
    EXPECT_NEAR(v->DT(), withTime, 1e-9) << loc << " " << v->GetValue().toStdString();
    EXPECT_DOUBLE_EQ(v->Date(), day);
    // SetDate drops the time of day: the reading after it equals the plain day, though the value
    // passed in had 14:30.
    v->SetDate(withTime);
    EXPECT_DOUBLE_EQ(v->DT(), day);

    // Serial 0 stands for no date and is stored as an empty text, not as the first day of the
    // count.
    v->SetDT(0);
    EXPECT_EQ(v->GetValue(), "");
    EXPECT_TRUE(v->isEmpty());
  }
  morvtest::LocaleGuard g("de_DE");
  // The century of "24" depends on today's date, so the day is pinned to keep the result the same
  // in later years.
  TodayGuard today(QDate(2025, 6, 1));
  Doc d;
  EXPECT_EQ(d.Add("V", "05.03.2024")->asDateS(), "05.03.2024");
  // A text written with a two-digit year reads within 50 years of today.
  EXPECT_EQ(d.Add("W", "05.03.24")->asDateS(), "05.03.2024");
  // A date value whose text is no date is empty, though its text is not.
  TValueData* bad = d.Add("X", "not a date", TValueTypeEnum::vtDate);
  EXPECT_TRUE(bad->isEmpty());
  EXPECT_EQ(bad->DT(), 0);
  // It shows as it is written (and is saved so, tests/data/ValueRoundTripTest.cpp).
  EXPECT_EQ(bad->Text(false, false), "not a date");
}

// A refusal speaks the interface language through the language table, with
// the typed text and the example filled in; without a row it is English.
TEST(ValueTyped, RefusalsSpeakTheInterfaceLanguage) {
  morvtest::LocaleGuard g("de_DE");
  TodayGuard today(QDate(2026, 12, 14));
  // The hook is shared by the whole process; the old one is kept here and put back at the end. The
  // test uses only EXPECT checks, which do not leave the function, so a failed one does not skip
  // that step.
  const auto saved = DataHooks().MatrixTranslator;
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    // An empty result means that there is no row, and the caller then uses its English text.
    if (ASection != QLatin1String("New")) return QString();
    if (AIdent == QLatin1String("xlT_msg_ValueNoDate"))
      return QStringLiteral("\"%s\" ist kein Datum: Schreiben Sie ein Datum wie %s");
    if (AIdent == QLatin1String("xlT_msg_ValueNoNumber"))
      return QStringLiteral("\"%s\" ist hier keine Zahl: Dezimalstellen mit \"%s\"");
    return QString();
  };
  Doc d;
  TValueData* date = d.Add("D", QString(), TValueTypeEnum::vtDate);
  TValueData* number = d.Add("N", QString(), TValueTypeEnum::vtFloat);
  TValueData* memo = d.Add("M", QString(), TValueTypeEnum::vtMemo);
  // a typed "%s" is text, not a placeholder
  EXPECT_EQ(date->TextRefusal(QStringLiteral("morgen %s")),
            QStringLiteral("\"morgen %s\" ist kein Datum: Schreiben Sie ein Datum wie 14.12.2026"));
  // Under de_DE the point is not a decimal sign, so "1.5" is refused and not read as 15 or 1.5.
  // The second placeholder takes the locale's own sign.
  EXPECT_EQ(number->TextRefusal(QStringLiteral("1.5")), QStringLiteral("\"1.5\" ist hier keine Zahl: Dezimalstellen mit \",\""));
  EXPECT_TRUE(date->TextRefusal(QStringLiteral("12.12.2026")).isEmpty());
  EXPECT_TRUE(number->TextRefusal(QStringLiteral("1,5")).isEmpty());
  // no row: the English text
  EXPECT_EQ(memo->TextRefusal(QStringLiteral("a #xD b")),
            QStringLiteral("\" #xD \" is how the file writes a line break: write a line break instead"));
  DataHooks().MatrixTranslator = saved;
}

TEST(ValueTyped, GetterTextVersusStoredText) {
  Doc d;
  TValueData* v = d.Add("V", "3");
  v->SetOnGetValue([](TValueData*) { return QStringLiteral("7"); });
  EXPECT_EQ(v->S(), "7");
  EXPECT_EQ(v->I(), 7);
  EXPECT_EQ(v->Text(false, false), "7");
  EXPECT_EQ(v->Value(), "3");
  EXPECT_EQ(v->F(), 3);
  EXPECT_EQ(v->Ir(), 3);
  EXPECT_EQ(v->H(), 3);
  EXPECT_TRUE(v->B());
  // B has a getter of its own, which wins over the stored "3" that alone would give true.
  v->SetOnGetBoolValue([](TValueData*) { return false; });
  EXPECT_FALSE(v->B());
  // Without the getter the stored text again.
  v->SetOnGetValue({});
  EXPECT_EQ(v->S(), "3");
}

TEST(ValueTyped, TypeNamesUnitRecordsAndExtraAttributes) {
  for (auto t :
       {TValueTypeEnum::vtString, TValueTypeEnum::vtInteger, TValueTypeEnum::vtFloat, TValueTypeEnum::vtBool,
        TValueTypeEnum::vtRtf, TValueTypeEnum::vtMemo, TValueTypeEnum::vtDate, TValueTypeEnum::vtHour})
    EXPECT_EQ(TValueType::FromName(TValueType::Name(t).toLower()), t);
  // An empty or unknown type name gives vtNone instead of an exception, and case does not matter
  // for the known ones.
  EXPECT_EQ(TValueType::FromName(""), TValueTypeEnum::vtNone);
  EXPECT_EQ(TValueType::FromName("Number"), TValueTypeEnum::vtNone);
  EXPECT_EQ(TValueType(TValueTypeEnum::vtNone).S(), "");

  TOneUnitData u{"mm", "f", "1"};
  EXPECT_EQ(u.FS(), "%.1f");
  EXPECT_EQ(u.DI(), 1);
  u.F = "g";
  EXPECT_EQ(u.FS(), "%g");
  u.DS = "x";
  // DI throws on a count that is no number, while FS with "g" does not use the count at all.
  EXPECT_THROW(u.DI(), EConvertError);

  morvtest::LocaleGuard g("de_DE");
  TValueInfo info;
  EXPECT_FALSE(info.GetExists("Show"));
  EXPECT_EQ(info.GetI("Show"), 0);
  info.SetB("Show", true);
  info.SetD("Factor", 2.5);
  info.SetI("Count", 3);
  // TValueInfo writes a boolean as "True", unlike TValueData::SetB, which writes "1".
  EXPECT_EQ(info.GetValue("Show"), "True");
  EXPECT_TRUE(info.GetB("Show"));
  EXPECT_EQ(info.GetValue("Factor"), "2,5");
  EXPECT_DOUBLE_EQ(info.GetD("Factor"), 2.5);
  EXPECT_EQ(info.GetI("Count"), 3);
  TValueInfo other;
  other.SetValue("Count", "4");
  other.SetValue("New", "n");
  // Assign merges: Count is overwritten, New is added, and Show stays although the other record
  // lacks it.
  info.Assign(other);
  EXPECT_EQ(info.GetI("Count"), 4);
  EXPECT_EQ(info.GetValue("New"), "n");
  EXPECT_TRUE(info.GetB("Show"));
}

TEST(ValueText, DisplayTextsByType) {
  Doc d;
  TValueData* f = d.Add("Len", "", TValueTypeEnum::vtFloat);
  f->AUnit().XUnit = "mm";
  EXPECT_EQ(f->Text(true, false), "mm");  // the unit alone
  // An empty value shows no unit, so a blank field does not read as "mm"; the unit alone has to be
  // asked for.
  EXPECT_EQ(f->Text(false, false), "");
  EXPECT_EQ(f->ValUnit(), "mm");
  EXPECT_EQ(d.Add("H", "1.5", TValueTypeEnum::vtHour)->Text(false, false), "1:30:00");
  // Hours are a duration and not a time of day, so they do not wrap at 24: 25.25 hours show as
  // 25:15:00.
  EXPECT_EQ(d.Add("H2", "25.25", TValueTypeEnum::vtHour)->Text(false, false), "25:15:00");
  EXPECT_EQ(d.Add("M", "a\r\nb", TValueTypeEnum::vtMemo)->Text(false, false), "a\r\nb");
  EXPECT_EQ(d.Add("T", "x")->ValUnit(), "");
  EXPECT_THROW(d.Add("S", "x")->ShortText(), ENotImplemented);
}

// -------------------------------------------------------------------- SetValue

TEST(ValueChange, OneOrderedPathForEveryChange) {
  Doc d;
  TValueData* v = d.Add("V", "old");
  QStringList log;
  auto o = Observe(d.root.get(), "root", &log);
  // The handlers log the text they see: OnBeforeChange still finds the old one and OnChange, the
  // last step, the new one.
  v->SetOnBeforeChange([&](TObject* s) { log << "before:" + static_cast<TValueData*>(s)->GetValue(); });
  v->SetOnChange([&](TObject* s) { log << "change:" + static_cast<TValueData*>(s)->GetValue(); });
  d.root->SetOnParamChanged2([&](TValueData* p) { log << "param:" + p->GetDataName(); });

  v->SetValue("new");
  EXPECT_EQ(log, QStringList({"before:old", "root:changing:new", "param:V", "root:value:new",
                              "root:task:&ObsValueChanged", "change:new"}));
  EXPECT_TRUE(v->Modified());

  // The same text again: nothing at all.
  log.clear();
  // The flag is cleared first, so the check below proves that storing an equal text does not set
  // it again.
  v->SetModified(false);
  v->SetValue("new");
  EXPECT_TRUE(log.isEmpty());
  EXPECT_FALSE(v->Modified());

  // An observer that changes the text makes it the stored one.
  o->onChanging = [](QString& text, bool&) { text = text.toUpper(); };
  v->SetValue("abc");
  EXPECT_EQ(v->GetValue(), "ABC");

  // An observer that refuses keeps the old text; OnBeforeChange has run.
  log.clear();
  o->onChanging = [](QString&, bool& can) { can = false; };
  v->SetValue("refused");
  EXPECT_EQ(v->GetValue(), "ABC");
  EXPECT_EQ(log, QStringList({"before:ABC", "root:changing:refused"}));
}

// Two ways of hearing a change are compared: ValueChanged, which climbs from parent to parent and
// can be held back, and the OnParamChanged2 handler, which runs in spite of an update counter.
TEST(ValueChange, ParentsHearValueChangedUnlessHeldBack) {
  struct Counting : TBaseData {
    using TBaseData::TBaseData;
    int changes = 0;
    void ValueChanged(TValueData* v) override {
      ++changes;
      // The climb goes on through the base method; without this call the root would not count the
      // change.
      TBaseData::ValueChanged(v);
    }
  };
  auto root = std::make_unique<Counting>(nullptr, QStringLiteral("Root"));
  auto* mid = new Counting(root.get(), QStringLiteral("Mid"));
  auto* v = new TValueData(mid, QStringLiteral("V"));
  int params = 0;
  root->SetOnParamChanged2([&](TValueData*) { ++params; });

  v->SetValue("1");
  EXPECT_EQ(mid->changes, 1);
  EXPECT_EQ(root->changes, 1);
  EXPECT_EQ(params, 1);

  // The value's own counter stops the climb but not the notices.
  QStringList log;
  auto o = Observe(root.get(), "root", &log);
  v->BeginUpdate();
  v->SetValue("2");
  v->EndUpdate();
  EXPECT_EQ(mid->changes, 1);
  EXPECT_EQ(params, 2);  // every ancestor's DoParamChanged2 runs regardless
  EXPECT_TRUE(log.contains("root:value:2"));

  // An updating node stops the climb above it.
  mid->BeginUpdate();
  v->SetValue("3");
  mid->EndUpdate();
  // Even mid's own ValueChanged is not called while mid is updating, and EndUpdate does not make
  // up for it: the count stays at 1.
  EXPECT_EQ(mid->changes, 1);
  EXPECT_EQ(params, 3);

  // hasChanged announces the current text without changing it.
  log.clear();
  v->hasChanged();
  EXPECT_EQ(mid->changes, 2);
  EXPECT_EQ(log, QStringList({"root:value:3", "root:task:&ObsValueChanged"}));
  log.clear();
  v->SetOnGetValue([](TValueData*) { return QStringLiteral("shown"); });
  // UpdateGUI sends the getter's text to the observers and nothing else: there is no task notice
  // as with hasChanged.
  v->UpdateGUI();
  EXPECT_EQ(log, QStringList({"root:value:shown"}));
}

TEST(ValueChange, LinkedValuesStoreInTheirTarget) {
  Doc d;
  auto* sub = new TBaseData(d.root.get(), QStringLiteral("Sub"));
  TValueData* x = d.Add("X", "x", TValueTypeEnum::vtString, sub);
  auto* part = new TBaseData(sub, QStringLiteral("Part"));
  d.Add("Y", "y", TValueTypeEnum::vtString, part);
  TValueData* link = d.Add("L", "own", TValueTypeEnum::vtString, part);
  // A link path starts at the value's parent. L lies in Part, so "P" goes up to Sub and "X" is
  // looked up there.
  link->SetLinkedValueName("P.X");
  EXPECT_EQ(link->GetValue(), "x");
  link->SetValue("via link");
  EXPECT_EQ(x->GetValue(), "via link");
  // Writing through a link leaves the link's own text alone. ValueD returns the target, so code
  // that needs the link itself has to ask ValueNoL.
  EXPECT_EQ(link->StoredText(), "own");
  EXPECT_EQ(d.root->ValueD("Sub/Part/L"), x);
  EXPECT_EQ(d.root->ValueNoL("Sub/Part/L"), link);

  TValueData* down = d.Add("D", "", TValueTypeEnum::vtString, sub);
  down->SetLinkedValueName("Part.Y");
  EXPECT_EQ(down->GetValue(), "y");

  // "P" steps through parents: P.P.X would be the root's X.
  TValueData* rootX = d.Add("X", "top");
  link->SetLinkedValueName("P.P.X");
  EXPECT_EQ(link->GetValue(), "top");
  EXPECT_EQ(d.root->ValueD("Sub/Part/L"), rootX);

  // Broken links keep the value's own text; circles end.
  TValueData* broken = d.Add("B", "mine");
  broken->SetLinkedValueName("Nowhere.Z");
  EXPECT_EQ(broken->GetValue(), "mine");
  TValueData* a = d.Add("CA", "a");
  TValueData* b = d.Add("CB", "b");
  a->SetLinkedValueName("CB");
  b->SetLinkedValueName("CA");
  // Only the return matters here: two values that link to each other must not recurse until the
  // stack runs out, on reading or on writing.
  EXPECT_NO_FATAL_FAILURE(a->GetValue());
  EXPECT_NO_FATAL_FAILURE(a->SetValue("z"));
  TValueData* self = d.Add("Self", "s");
  self->SetLinkedValueName("Self");
  EXPECT_EQ(self->GetValue(), "s");
}

TEST(ValueChange, AssignmentBetweenValues) {
  Doc d;
  TValueData* src = d.Add("S", "5");
  src->SetDefault("1");
  src->SetIsAttribute(true);
  src->AUnit().XUnit = "mm";
  src->SubInfo().SetValue("Show", "1");
  src->SetOnGetValue([](TValueData*) { return QStringLiteral("computed"); });
  TValueData* dst = d.Add("D", "");
  dst->SubInfo().SetValue("Keep", "k");
  QStringList log;
  auto o = Observe(dst, "dst", &log);

  // Copies the stored "5" and not the getter's "computed". A silent copy sends no notices but
  // still marks the target as modified.
  src->AssignTo(dst, TDataNoise::dnSilent);
  EXPECT_EQ(dst->GetValue(), "5");
  EXPECT_TRUE(dst->Modified());
  EXPECT_TRUE(log.isEmpty());
  EXPECT_EQ(dst->Default(), "1");
  EXPECT_TRUE(dst->isAttribute());
  EXPECT_EQ(dst->AUnit().XUnit, "mm");
  EXPECT_EQ(dst->SubInfo().GetValue("Show"), "1");
  // Extra attributes are merged, as in TValueInfo::Assign, so the target keeps those that the
  // source lacks.
  EXPECT_EQ(dst->SubInfo().GetValue("Keep"), "k");

  // "S" copies the computed text; a loud assignment notifies with the
  // source's stored text.
  src->SetAssignValueType("S");
  src->AssignTo(dst, TDataNoise::dnLoud);
  EXPECT_EQ(dst->GetValue(), "computed");
  EXPECT_EQ(log, QStringList({"dst:value:5", "dst:task:&ObsValueChanged"}));
}

TEST(ValueChange, PictureNodeReportsItsSwitches) {
  Doc d;
  auto* pic = new TPicData(d.root.get(), QStringLiteral("Sketch"));
  EXPECT_EQ(pic->ValueList().Count(), 1);
  // ValueList holds the picture data alone; the switches are reached by their own accessors or by
  // path, as Kind is below.
  EXPECT_EQ(pic->ValueList().Items(0), pic->Data());
  EXPECT_EQ(pic->Center()->Default(), "1");
  EXPECT_EQ(pic->Strech()->Default(), "1");
  TObject* sender = nullptr;
  pic->SetOnChange([&](TObject* s) { sender = s; });
  pic->Center()->SetValue("0");
  // The sender is the switch that changed and not the picture node, so a handler can tell which
  // one it was.
  EXPECT_EQ(sender, pic->Center());
  sender = nullptr;
  pic->Data()->SetValue("ABCD");
  EXPECT_EQ(sender, nullptr);
  EXPECT_EQ(d.root->ValueD("Sketch/Kind"), pic->Kind());
  delete pic;
  // Deleting a node also takes it out of its parent's children, which leaves the root without a
  // pointer to freed memory.
  EXPECT_EQ(d.root->ChildCount(), 0);
}

// Values made from one catalogue entry share its unit records; a change
// through one value stays with that value, and a value with records of its
// own keeps them.
TEST(ValueUnits, SharedRecordsAreCopiedBeforeAChange) {
  auto entry = std::make_shared<TUnitData>();
  entry->XUnit = QStringLiteral("mm");
  entry->SI_Unit.U = QStringLiteral("mm");
  TBaseData root(nullptr, QStringLiteral("Root"));
  auto* a = new TValueData(&root, QStringLiteral("A"));
  auto* b = new TValueData(&root, QStringLiteral("B"));
  ASSERT_TRUE(a->ShareUnit(entry));
  ASSERT_TRUE(b->ShareUnit(entry));
  // as_const selects the reading overload. The plain AUnit() is meant for writing and gives the
  // value a copy of its own first, so it would break the sharing that this line checks.
  EXPECT_EQ(&std::as_const(*a).AUnit(), &std::as_const(*b).AUnit());
  EXPECT_TRUE(a->hasUnit());

  a->AUnit().SI_Unit.U = QStringLiteral("cm");
  EXPECT_EQ(std::as_const(*a).AUnit().SI_Unit.U, "cm");
  EXPECT_EQ(std::as_const(*b).AUnit().SI_Unit.U, "mm");
  EXPECT_EQ(entry->SI_Unit.U, "mm");

  auto* own = new TValueData(&root, QStringLiteral("Own"), QStringLiteral("kg"), TValueTypeEnum::vtFloat);
  // The unit given to the constructor already made records for this value, so ShareUnit refuses
  // and "kg" stays.
  EXPECT_FALSE(own->ShareUnit(entry));
  EXPECT_EQ(std::as_const(*own).AUnit().XUnit, "kg");

  // a copy takes the text of the records, not the sharing
  b->AssignTo(a, TDataNoise::dnSilent);
  EXPECT_EQ(std::as_const(*a).AUnit().SI_Unit.U, "mm");
  // Writing to a after the copy must not reach b, which still uses the shared entry.
  a->AUnit().XUnit = QStringLiteral("in");
  EXPECT_EQ(std::as_const(*b).AUnit().XUnit, "mm");
}
