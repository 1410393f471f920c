// The list filters: the numeric matcher, the first-generation filters of
// the WPS list and the PQR register, the criteria of the welder register
// and the WPQR list.
#include <gtest/gtest.h>

#include <memory>

#include "TexteTestSupport.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "lang/filters/DataFilter.h"
#include "lang/filters/FilterB.h"
#include "lang/filters/FloatFilter.h"

using namespace morv;
using namespace textetest;

TEST(FloatFilterTest, RangeTextsAgainstNumbers) {
  struct Case {
    // The range text as a row holds it; number is what the filter asks for.
    const char* text;
    const char* number;
    bool match;
  };
  // A leading "-" is a sign, one between numbers makes a range: "-5" matches -5 and not 5, "10-12"
  // matches 11 and not 1012. In a list one part is enough, so "2-4, 8-10" takes 9, while 6 falls
  // into the gap. "alle" and "All" take any number as whole words, which "Allen key" is not.
  const Case cases[] = {
      {"3 - 30", "3", true},      {"3 - 30", "12", true},     {"3 - 30", "30", true},
      {"3 - 30", "31", false},    {"30 bis 40", "35", true},  {"30 bis 40", "41", false},
      {"30 to 40", "30", true},   {"> 5", "6", true},         {"> 5", "5", false},
      {"≥ 5", "5", true},         {">= 5", "5", true},        {"≥ 5", "4.9", false},
      {"< 5", "4.9", true},       {"≤ 12 mm", "12", true},    {"≤ 12 mm", "12.5", false},
      {"-5", "-5", true},         {"-5", "5", false},         {"-5", "-4", false},
      {"10-12", "11", true},      {"10-12", "10", true},      {"10-12", "1012", false},
      {"10-12", "13", false},     {"12.5", "12.5", true},     {"2-4, 8-10", "9", true},
      {"2-4, 8-10", "6", false},  {"abc", "0", false},        {"3 - 30", "abc", false},
      {"", "0", false},           {"alle", "168.3", true},    {"All", "2", true},
      {"Allen key", "2", false},  {"≥ 84.2", "84.2", true},   {"≥ 84.2", "84", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ? " + c.number);
    // Read as UTF-8 because some texts hold the signs for "at least" and "at most" as single
    // characters beyond ASCII.
    EXPECT_EQ(TMorvFloatFilter::Match(QString::fromUtf8(c.text), QString::fromUtf8(c.number)), c.match);
  }
}

TEST(DataFilterTest, WPSListOptionsByNameAndType) {
  TBaseData row(nullptr, QStringLiteral("WPSFile"));
  struct Case {
    const char* name;
    TValueTypeEnum type;
    // Compared as a whole set, so an option too many fails like a missing one: "WPS_Cap" needs
    // foLookup beside foInValue, "WPS_Customer" must not have it.
    TFilterOptions options;
  };
  const Case cases[] = {
      {"Thickness", TValueTypeEnum::vtFloat, {TFilterOption::foFloat}},
      {"wps_active", TValueTypeEnum::vtString, {TFilterOption::foMustValue}},
      {"WPS_Type", TValueTypeEnum::vtString, {TFilterOption::foValueInFilter}},
      {"WPS_No", TValueTypeEnum::vtString, {TFilterOption::foStartValue}},
      {"WPS_WPQR", TValueTypeEnum::vtString, {TFilterOption::foStartValue}},
      {"WPS_Cap", TValueTypeEnum::vtString, {TFilterOption::foInValue, TFilterOption::foLookup}},
      {"WeldProcessType", TValueTypeEnum::vtString, {TFilterOption::foInValue, TFilterOption::foLookup}},
      {"WPS_GW2", TValueTypeEnum::vtString, {TFilterOption::foGW}},
      {"ASMEGroup", TValueTypeEnum::vtString, {TFilterOption::foGW}},
      {"WPS_Customer", TValueTypeEnum::vtString, {TFilterOption::foInValue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TValueData* v = Value(&row, QString::fromLatin1(c.name), QString(), c.type);
    EXPECT_TRUE(WPSFileFilter().DataNameToFilterOptions(v) == c.options);
  }
}

TEST(DataFilterTest, MatchingRowsOfTheWPSList) {
  TBaseData owner(nullptr, QStringLiteral("Pool"));
  TItemList* list = List(&owner, QStringLiteral("WPSFileDataList"));
  // Builds a row with the values the criteria below name. "Filtered" has to be there from the
  // start, since the filter leaves its verdict in it.
  auto row = [list](const char* no, const char* active, const char* gw, const char* thick) {
    FixNode* r = Item(list, QStringLiteral("WPSFile"));
    Value(r, "WPS_No", no);
    Value(r, "WPS_Active", active);
    Value(r, "WPS_GW1", gw);
    Value(r, "Thickness", thick, TValueTypeEnum::vtFloat);
    Value(r, "Filtered", "0", TValueTypeEnum::vtBool);
    return r;
  };
  FixNode* a = row("W-101", "1", "1.1", "3 - 30");
  FixNode* b = row("W-202", "0", "8.1", "10-12");
  FixNode* c = row("X-303", "1", "11", "> 40");
  // True means the row is hidden, so a row that meets the criteria is expected to read false.
  auto filtered = [](FixNode* r) { return r->ValueD("Filtered")->GetAsBoolean(); };

  TWPSFileFilter filter;
  filter.SetDataToFilter(list);
  int notices = 0;
  auto obs = TObserver::Create();
  // The comparison adds 1 for the filter's own task and 0 for others. One FilterNow over three
  // rows must give one notice, not one per row.
  obs->SetOnUpdateObj([&](const QString& ATask, TObject*) { notices += ATask == u"&ObsFilterChanged"; });
  list->ObserverAnmelden(obs);

  // A reference into the filter: the criteria are changed in place below, and a following
  // FilterNow applies them.
  TFilterItemList& main = filter.GetFilter("Main");
  main.Operation = "and";
  // Under "and" a row has to meet both criteria: the second row falls out by its "0", the others
  // have "1" and a group that reads as "11".
  main.Add("WPS_Active", "1");
  main.Add("WPS_GW1", "11");  // "1.1" reads as "11": dots don't count unless the filter has one
  filter.FilterNow();
  EXPECT_FALSE(filtered(a));
  EXPECT_TRUE(filtered(b));
  EXPECT_FALSE(filtered(c));
  EXPECT_EQ(notices, 1);

  main.Clear();
  // The number is compared from its start and without regard to case, so "w-" takes "W-101" and
  // "W-202". 11 lies in "3 - 30" and in "10-12", but not in "> 40".
  main.Add("WPS_No", "w-");
  main.Add("Thickness", "11");
  filter.FilterNow();
  EXPECT_FALSE(filtered(a));
  EXPECT_FALSE(filtered(b));
  EXPECT_TRUE(filtered(c));

  // an "or" list of values no row has passes no row
  main.Clear();
  main.Operation = "or";
  main.Add("Missing", "x");
  filter.FilterNow();
  EXPECT_TRUE(filtered(a) && filtered(b) && filtered(c));
  main.Clear();
  // A list without criteria hides nothing, in contrast to the "or" list before it, whose one
  // criterion no row could meet.
  filter.FilterNow();
  EXPECT_FALSE(filtered(a) || filtered(b) || filtered(c));
  EXPECT_TRUE(TMorvDataFilter::BoolConcate(true, true, "and"));
  EXPECT_FALSE(TMorvDataFilter::BoolConcate(true, false, "and"));
  EXPECT_TRUE(TMorvDataFilter::BoolConcate(false, true, "or"));
}

TEST(DataFilterTest, PQRFilterShowsTypeG1ByDefault) {
  TPQRDataFilter filter;
  const TFilterItemList* header = filter.FindFilter("Header");
  // FindFilter hands out a pointer, so the test stops here on null instead of reading through it.
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->Count(), 1);
  EXPECT_EQ(header->Items(0).DataName, "Type");
  EXPECT_EQ(header->Items(0).FilterValue, "G1");
  TBaseData row(nullptr, QStringLiteral("PQRScope"));
  Value(&row, "Type", "G1");
  Value(&row, "Filtered", "0", TValueTypeEnum::vtBool);
  filter.FilterData(&row);
  EXPECT_FALSE(row.ValueD("Filtered")->GetAsBoolean());
  // The verdict belongs to the value at the time of the call: after the change to "G2" FilterData
  // has to run again to turn the flag.
  row.ValueD("Type")->SetValue("G2");
  filter.FilterData(&row);
  EXPECT_TRUE(row.ValueD("Filtered")->GetAsBoolean());
}

namespace {

// A welder register of plain nodes: welders with "State", "Name",
// "Filtered" and "Visible"; qualifications with "State", "ValidUntil",
// "Filtered" and a "Visible" that follows "Filtered", as the domain
// computes it.
struct FixRegister {
  // Runs after the members are initialised, so root already exists when the list is hung under it.
  FixRegister() { welders = List(&root, QStringLiteral("WelderList")); }
  FixNode* Welder(const char* name, const char* state) {
    FixNode* w = Item(welders, QStringLiteral("Welder"));
    Value(w, "Name", name);
    Value(w, "State", state);
    Value(w, "Filtered", "0", TValueTypeEnum::vtBool);
    // A stored value, unlike the computed one of a qualification: a welder disappears when the
    // filter writes here.
    Value(w, "Visible", "1", TValueTypeEnum::vtBool);
    // Quali looks this list up by name, so it has to be made along with the welder.
    List(w, QStringLiteral("QualificationList"));
    return w;
  }
  FixNode* Quali(FixNode* AWelder, const char* state, const char* validUntil) {
    // Null for a node without the list, so AWelder must come from Welder().
    auto* list = dynamic_cast<TItemList*>(AWelder->DatabyName(QStringLiteral("QualificationList")));
    FixNode* q = Item(list, QStringLiteral("Qualification"));
    Value(q, "State", state);
    Value(q, "ValidUntil", validUntil, TValueTypeEnum::vtDate);
    TValueData* filtered = Value(q, "Filtered", "0", TValueTypeEnum::vtBool);
    // Computed on each read from the sibling captured by pointer; the filter sets "Filtered" and
    // visibility follows without being written. The captured node has to live as long as this one.
    Value(q, "Visible", "", TValueTypeEnum::vtBool)->SetOnGetBoolValue([filtered](TValueData*) {
      return !filtered->GetAsBoolean();
    });
    return q;
  }
  // Static because it needs nothing of the register; the WPQR test uses it on its own rows.
  static bool Visible(const TBaseData* ANode) { return ANode->ValueD("Visible")->GetAsBoolean(); }
  TBaseData root{nullptr, QStringLiteral("AllQualiData")};
  TItemList* welders;
};

}  // namespace

TEST(LyraFilterTest, WelderFilterOnARegister) {
  FixRegister reg;
  FixNode* anders = reg.Welder("Anders", "1");
  FixNode* q1 = reg.Quali(anders, "1", "15/03/2027");
  FixNode* q2 = reg.Quali(anders, "0", "01/01/2026");
  FixNode* berta = reg.Welder("Berta", "1");
  FixNode* q3 = reg.Quali(berta, "1", "31/12/2026");
  FixNode* gone = reg.Welder("Carl", "0");
  FixNode* idle = reg.Welder("Dora", "1");
  reg.Quali(idle, "0", "01/01/2030");

  TWelderQualiFilter filter;
  // The default criterion that hides inactive qualifications does not count here. That is why
  // Dora, whose one qualification is inactive, stays visible after the first run.
  EXPECT_FALSE(filter.hasQualiFilter());
  filter.Execute(&reg.root);
  // by default the active ones; a welder whose qualifications are all
  // filtered out stays visible while no qualification criterion is set
  EXPECT_TRUE(FixRegister::Visible(anders));
  EXPECT_TRUE(FixRegister::Visible(q1));
  EXPECT_FALSE(FixRegister::Visible(q2));
  EXPECT_FALSE(FixRegister::Visible(gone));
  EXPECT_TRUE(FixRegister::Visible(idle));

  // a text and a date criterion
  filter.SetFilterValue("W", "Name", {TMorvFilterOption::foContains}, "ER");
  // Dates are day first. 15/03/2027 passes the bound of 01/01/2027, 31/12/2026 misses it by a day.
  filter.SetFilterValue("Q", "ValidUntil", {TMorvFilterOption::foDateFrom}, "01/01/2027");
  // From here on a welder without a visible qualification is hidden as well, so Berta goes
  // although her name matches.
  EXPECT_TRUE(filter.hasQualiFilter());
  filter.Execute(&reg.root);
  EXPECT_TRUE(FixRegister::Visible(anders));
  EXPECT_TRUE(FixRegister::Visible(q1));
  EXPECT_FALSE(FixRegister::Visible(berta));  // her one qualification ends earlier
  EXPECT_FALSE(FixRegister::Visible(q3));
  EXPECT_FALSE(FixRegister::Visible(idle));

  // a criterion date that is no date matches nothing; it raises nothing
  filter.SetFilterValue("Q", "ValidUntil", {TMorvFilterOption::foDateFrom}, "31/02/2027");
  EXPECT_NO_THROW(filter.Execute(&reg.root));
  EXPECT_FALSE(FixRegister::Visible(q1));
  EXPECT_FALSE(FixRegister::Visible(anders));

  filter.Reset();
  filter.Execute(&reg.root);
  EXPECT_TRUE(FixRegister::Visible(berta));
  // Reset goes back to the two criteria the filter starts with; it does not leave it empty, as
  // Clear does.
  EXPECT_EQ(filter.Count(), 2);
}

TEST(LyraFilterTest, CriteriaAreSetReplacedAndRemoved) {
  TLyraFilter filter;
  const TMorvFilterOptions multi{TMorvFilterOption::foFull, TMorvFilterOption::foMulti};
  filter.SetFilterValue("W", "State", multi, "1");
  // With foMulti a second value joins the same criterion, so the count stays 1 while Values grows
  // to "1" and "2".
  filter.SetFilterValue("W", "State", multi, "2");
  ASSERT_EQ(filter.Count(), 1);
  EXPECT_EQ((*filter.begin())->Values, (QStringList{"1", "2"}));
  filter.SetFilterValue("W", "Name", {TMorvFilterOption::foContains}, "a");
  // Without foMulti the new value takes the place of the old one.
  filter.SetFilterValue("W", "Name", {TMorvFilterOption::foContains}, "b");
  ASSERT_NE(filter.Find("W", "Name", {TMorvFilterOption::foContains}), nullptr);
  EXPECT_EQ(filter.Find("W", "Name", {TMorvFilterOption::foContains})->Values, QStringList{"b"});
  // The category is part of a criterion's identity: "Name" under "Q" stands beside "Name" under
  // "W", which makes three criteria, two of them in "W".
  filter.SetFilterValue("Q", "Name", {TMorvFilterOption::foContains}, "c");
  TLyraFilterItemRefs w;
  filter.GetFilterListbyKategorie("W", w);
  EXPECT_EQ(w.size(), 2u);
  filter.SetFilterValue("W", "Name", {TMorvFilterOption::foContains}, QString());  // removes
  EXPECT_EQ(filter.Count(), 2);
  // Takes no category: the "Name" left under "Q" goes, and "State" under "W" remains.
  filter.RemoveFilterItemsByName("Name");
  EXPECT_EQ(filter.Count(), 1);
}

TEST(LyraFilterTest, WPQRListByNormAndNumber) {
  TBaseData owner(nullptr, QStringLiteral("WPQR"));
  TItemList* list = List(&owner, QStringLiteral("WPQRFileList"));
  auto wpqr = [list](const char* norm, const char* thick) {
    FixNode* r = Item(list, QStringLiteral("WPQRFile"));
    r->SetNorm(QString::fromLatin1(norm));
    Value(r, "Thickness", thick);
    Value(r, "Filtered", "0", TValueTypeEnum::vtBool);
    // Stored, not computed from "Filtered" as for qualifications, so the filter itself has to
    // change it.
    Value(r, "Visible", "1", TValueTypeEnum::vtBool);
    return r;
  };
  FixNode* iso = wpqr("E", "3-30");
  FixNode* asme = wpqr("A", "10-12");
  TWPQRListFilter filter;
  filter.SetWorldNormCriterion("A");
  filter.Execute(list);
  EXPECT_FALSE(FixRegister::Visible(iso));
  EXPECT_TRUE(FixRegister::Visible(asme));

  // An empty norm takes the criterion away; otherwise the "E" row could not show again below.
  filter.SetWorldNormCriterion(QString());
  // The range belongs to the row and the number to the criterion: 20 lies in "3-30" but not in
  // "10-12".
  filter.SetFilterValue(QString(), "Thickness", {TMorvFilterOption::foZahl}, "20");
  filter.Execute(list);
  EXPECT_TRUE(FixRegister::Visible(iso));
  EXPECT_FALSE(FixRegister::Visible(asme));

  // with no criterion left every WPQR shows again
  filter.Clear();
  filter.Execute(list);
  EXPECT_TRUE(FixRegister::Visible(iso) && FixRegister::Visible(asme));
  // An empty criterion lets the row pass, while a text that is no number matches nothing.
  EXPECT_TRUE(TMorvDataFilterWorker::DoFilterZahl(asme->ValueD("Thickness"), QString()));
  EXPECT_FALSE(TMorvDataFilterWorker::DoFilterZahl(asme->ValueD("Thickness"), "x"));
}
