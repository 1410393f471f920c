// The filter tab of the welder page: one application per burst of typing
// (driven by the test's clock), switches at once, the scope edits only under
// their switches, the six-month range, and the criteria a full set of
// controls gives.
#include <QCheckBox>
#include <QTest>

#include "WelderUITestSupport.h"
#include "controls/ToggleSwitch.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "lang/filters/FilterB.h"
#include "support/TestSupport.h"
#include "welderui/lists/WelderFilterPage.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderFilterPageTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    Page = std::make_unique<TffPropsWelderFilter>();
    Page->SetFilter(&Filter);
    Page->Delay()->SetClock([this] { return Now; });
  }
  void TearDown() override {
    Page.reset();
    WelderUITest::TearDown();
  }
  void Start() {
    Page->SetData(Reg());
    Page->AfterSetData();
  }
  // The names of the visible welders, in list order, joined by ",".
  std::string Visible() const {
    QStringList names;
    TItemList* welders = Reg()->GetWelders();
    for (int i = 0; i < welders->GetCount(); ++i)
      if (auto* w = dynamic_cast<TWelder*>(welders->GetItems(i)); w && w->ValueD("Visible")->GetAsBoolean())
        names << Text(w, "Name");
    return names.join(u',').toStdString();
  }
  static void Click(QAbstractButton* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(4, AButton->height() / 2));
  }
  static void SetValueAt(TBaseData* AQuali, const char* APath, const QString& AText) {
    TValueData* v = TMorvDataUtils::GetValue(AQuali, QString::fromLatin1(APath));
    ASSERT_NE(v, nullptr) << APath;
    v->SetValue(AText);
  }

  TWelderQualiFilter Filter;
  qint64 Now = 1000;
  std::unique_ptr<TffPropsWelderFilter> Page;
};

}  // namespace

TEST_F(WelderFilterPageTest, ABurstOfTypingFiltersOnce500msAfterItsFirstChange) {
  AddWelder("Abel");
  AddWelder("Bauer");
  AddWelder("Kabel");
  Start();
  EXPECT_EQ(Page->Applications(), 1);  // the first application comes with the data
  EXPECT_EQ(Visible(), "Abel,Bauer,Kabel");

  QTest::keyClicks(Page->eName, "a");
  Now += 300;
  QTest::keyClicks(Page->eName, "b");
  Now += 199;  // 499 ms after the "a": the "b" did not postpone anything, but nothing is due yet
  Page->Delay()->Poll();
  EXPECT_EQ(Page->Applications(), 1);
  Now += 1;
  Page->Delay()->Poll();
  EXPECT_EQ(Page->Applications(), 2);
  EXPECT_FALSE(Page->Delay()->Running());
  EXPECT_EQ(Visible(), "Abel,Kabel");
  Now += 5000;
  Page->Delay()->Poll();
  EXPECT_EQ(Page->Applications(), 2);
}

TEST_F(WelderFilterPageTest, TheStateSwitchesApplyAtOnce) {
  AddWelder("On");
  Set(AddWelder("Off"), "State", "0");
  Start();
  const struct {
    bool active, inactive;
    const char* visible;
  } cases[] = {
      {true, false, "On"},
      {false, false, ""},
      {true, true, "On,Off"},
      {false, true, "Off"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visible);
    const int before = Page->Applications();
    int clicks = 0;
    if (Page->swWelderActiv->isChecked() != c.active) Click(Page->swWelderActiv), ++clicks;
    if (Page->swWelderInactive->isChecked() != c.inactive) Click(Page->swWelderInactive), ++clicks;
    EXPECT_EQ(Page->swWelderActiv->isChecked(), c.active);
    EXPECT_EQ(Page->swWelderInactive->isChecked(), c.inactive);
    EXPECT_EQ(Page->Applications(), before + clicks);
    EXPECT_FALSE(Page->Delay()->Running());
    EXPECT_EQ(Visible(), c.visible);
  }
}

// A scope value typed while neither scope is searched turns the search of
// the range on (it would find nothing otherwise, without a word); each
// switch then decides, and the thickness compares as a number.
TEST_F(WelderFilterPageTest, ATypedScopeValueSearchesTheRangeAndEachSwitchDecidesThen) {
  TWelder* thin = AddWelder("Thin");
  TWelder* thick = AddWelder("Thick");
  TWeldQuali* q1 = AddQuali(thin, "ISO 9606-1", "E", "W");
  TWeldQuali* q2 = AddQuali(thick, "ISO 9606-1", "E", "W");
  SetValueAt(q1, "Qualification/WeldQualiScope/Typ-R/wqsThickness", "3-20");
  SetValueAt(q2, "Qualification/WeldQualiScope/Typ-R/wqsThickness", "30-60");
  Start();
  ASSERT_FALSE(Page->swScopeTest->isChecked());
  ASSERT_FALSE(Page->swScopeRange->isChecked());
  QTest::keyClicks(Page->eScopeThickness, "10");
  Now += 500;
  Page->Delay()->Poll();
  EXPECT_TRUE(Page->swScopeRange->isChecked());
  EXPECT_FALSE(Page->swScopeTest->isChecked());
  EXPECT_EQ(Visible(), "Thin");
  const TLyraFilterItem* item = Filter.Find("Q",
                                            "Qualification/WeldQualiScope/Typ-R/wqsThickness|Qualification/"
                                            "WeldQualiProcess/Idx-*/WeldQualiScope/Typ-R/wqsFillerThickness",
                                            {TMorvFilterOption::foZahl});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Values, QStringList({"10"}));
  // switched off by hand: the value waits, nothing is searched
  Click(Page->swScopeRange);
  EXPECT_EQ(Visible(), "Thin,Thick");
  QTest::keyClicks(Page->eScopeThickness, "0");
  Now += 500;
  Page->Delay()->Poll();
  EXPECT_TRUE(Page->swScopeRange->isChecked());
}

TEST_F(WelderFilterPageTest, TheSixMonthRangeWithOnlyTheFromDate) {
  TWelder* early = AddWelder("Early");
  TWelder* late = AddWelder("Late");
  Set(AddQuali(early, "ISO 9606-1", "E", "W"), "SixMonth", TMorvQualiRangeUtils::DateText(QDate(2024, 3, 1)));
  Set(AddQuali(late, "ISO 9606-1", "E", "W"), "SixMonth", TMorvQualiRangeUtils::DateText(QDate(2024, 9, 1)));
  Start();
  const QString from = TMorvQualiRangeUtils::DateText(QDate(2024, 6, 1));
  EXPECT_FALSE(Page->eQualiSixMonthBis->isEnabled());
  const QString onHint = Page->eQualiSixMonthVon->Hint();
  QTest::keyClicks(Page->eQualiSixMonthVon, from);
  Now += 500;
  Page->Delay()->Poll();
  EXPECT_EQ(Visible(), "");  // no six-month date on exactly that day

  Click(Page->cbDate6MonthRange);
  EXPECT_TRUE(Page->eQualiSixMonthBis->isEnabled());
  EXPECT_NE(Page->eQualiSixMonthVon->Hint(), onHint);
  EXPECT_TRUE(Page->Delay()->Running());  // the box waits like an edit
  Now += 500;
  Page->Delay()->Poll();
  EXPECT_EQ(Visible(), "Late");
  EXPECT_NE(Filter.Find("Q", "SixMonth", {TMorvFilterOption::foDateFrom}), nullptr);
  EXPECT_EQ(Filter.Find("Q", "SixMonth", {TMorvFilterOption::foDateTo}), nullptr);
}

TEST_F(WelderFilterPageTest, AFullSetOfControlsGivesTheCriteriaInOrder) {
  Start();
  int n = 0;
  for (TWelderFilterEdit* e : Page->findChildren<TWelderFilterEdit*>()) {
    e->setEnabled(true);
    e->setText(QStringLiteral("v%1").arg(++n));
  }
  Page->cbDate6MonthRange->setChecked(true);
  Page->swScopeTest->setChecked(true);
  Page->swScopeRange->setChecked(true);
  Page->swWelderInactive->setChecked(true);
  Page->swQualiActive->setChecked(false);
  Page->FillFilterData();

  using O = TMorvFilterOption;
  const TMorvFilterOptions contains{O::foContains}, number{O::foZahl}, state{O::foFull, O::foMulti};
  const auto text = [](const TWelderFilterEdit* e) { return e->text(); };
  struct Expected {
    QString kategorie, name;
    TMorvFilterOptions options;
    QStringList values;
  };
  std::vector<Expected> expected;
  for (const QString part : {"Typ-T", "Typ-R"}) {
    const QString plain = "Qualification/WeldQualiScope/" + part + "/";
    const QString process = "Qualification/WeldQualiProcess/Idx-*/WeldQualiScope/" + part + "/";
    expected.push_back({"Q", plain + "wqsPlateOrTube", contains, {text(Page->eScopePoT)}});
    expected.push_back({"Q", plain + "wqsJointtype", contains, {text(Page->eScopeJointType)}});
    expected.push_back({"Q", plain + "wqsWksgroup", contains, {text(Page->eScopeMatGroup)}});
    expected.push_back(
        {"Q", plain + "wqsThickness|" + process + "wqsFillerThickness", number, {text(Page->eScopeThickness)}});
    expected.push_back({"Q", plain + "wqsDiameter", number, {text(Page->eScopeDiameter)}});
    expected.push_back({"Q", "Qualification/WeldQualiScope/Typ-T/wqsProcess|" + process + "wqsProcess", contains,
                        {text(Page->eScopeProcess)}});
    expected.push_back({"Q", process + "wqsSZWgroup", contains, {text(Page->eScopeFillerGroup)}});
    expected.push_back({"Q", process + "wqsFiller", contains, {text(Page->eScopeFiller)}});
    expected.push_back({"Q", process + "wqsPosition", contains, {text(Page->eScopePosition)}});
  }
  expected.push_back({"Q", "State", state, {"NoValue", "NoValue"}});
  expected.push_back({"Q", "ProofNorm", contains, {text(Page->eQualiNorm)}});
  expected.push_back({"Q", "WPS", contains, {text(Page->eQualiWPSNo)}});
  expected.push_back({"Q", "BelegNumber", contains, {text(Page->eQualiBelegNr)}});
  expected.push_back({"Q", "SixMonth", {O::foDateFrom}, {text(Page->eQualiSixMonthVon)}});
  expected.push_back({"Q", "SixMonth", {O::foDateTo}, {text(Page->eQualiSixMonthBis)}});
  expected.push_back({"W", "State", state, {"1", "0"}});
  expected.push_back({"W", "Name", contains, {text(Page->eName)}});
  expected.push_back({"W", "SurName", contains, {text(Page->eSurName)}});
  expected.push_back({"W", "Firma", contains, {text(Page->eFirma)}});
  expected.push_back({"W", "Depart", contains, {text(Page->eAbt)}});
  expected.push_back({"W", "WelderNr", contains, {text(Page->eWelderNo)}});

  ASSERT_EQ(Filter.Count(), int(expected.size()));
  size_t i = 0;
  for (const auto& item : Filter) {
    const Expected& e = expected[i++];
    SCOPED_TRACE(e.name.toStdString());
    EXPECT_EQ(item->Kategorie, e.kategorie);
    EXPECT_EQ(item->Name, e.name);
    EXPECT_EQ(item->Options, e.options);
    EXPECT_EQ(item->Values, e.values);
  }
}

// Who can weld this? Every range form the range calculator writes is read
// by the thickness and diameter fields, in German and in English numbers:
// spans "a-b", open ranges "≥ a", "≤ b" and "alle"/"all". The thickness of a
// butt weld is found in the deposited thickness of any of its processes,
// where the calculator puts its range.
TEST_F(WelderFilterPageTest, TheScopeNumbersFindEveryRangeFormTheCalculatorWrites) {
  // the range texts as a German register stores them ("," decimals)
  const struct {
    const char* welder;
    const char* thickness;   // wqsThickness of the range (fillet welds)
    const char* diameter;    // wqsDiameter of the range
    const char* deposited1;  // wqsFillerThickness of the first process (butt welds)
    const char* deposited2;  // that of a second process, none when null
  } welders[] = {
      {"Zander", "", "≥ 84,2", "3-6", nullptr},   // butt weld on pipe D 168,3, s 3
      {"Fillet", "≥ 3", "", "", nullptr},         // fillet weld t 10
      {"Thin", "1,5-3", "20-40", "", nullptr},    // fillet weld t 1,5 on pipe D 20
      {"Limit", "≤ 12", "", "", nullptr},         // typed by hand
      {"Any", "", "alle", "", nullptr},           // typed by hand
      {"Root", "", "", "", "3-20"},               // its second process holds the range
  };
  const struct {
    const char* field;
    const char* typed;  // German; English with "." for ","
    const char* visible;
  } cases[] = {
      {"eScopeDiameter", "100", "Zander,Any"},
      {"eScopeDiameter", "168,3", "Zander,Any"},
      {"eScopeDiameter", "84,2", "Zander,Any"},
      {"eScopeDiameter", "84", "Any"},
      {"eScopeDiameter", "25", "Thin,Any"},
      {"eScopeThickness", "5", "Zander,Fillet,Limit,Root"},
      {"eScopeThickness", "2", "Thin,Limit"},
      {"eScopeThickness", "12", "Fillet,Limit,Root"},
      {"eScopeThickness", "13", "Fillet,Root"},
      {"eScopeThickness", "2,5", "Thin,Limit"},
      {"eScopeThickness", "30", "Fillet"},
  };
  for (const char* locale : {"de_DE", "en_GB"}) {
    SCOPED_TRACE(locale);
    const bool english = QString::fromLatin1(locale).startsWith(u"en");
    const auto local = [english](const char* AText) {
      QString t = QString::fromUtf8(AText);
      if (english) t.replace(u',', u'.').replace(QStringLiteral("alle"), QStringLiteral("all"));
      return t;
    };
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    Reg()->GetWelders()->Clear();
    for (const auto& w : welders) {
      TWeldQuali* q = AddQuali(AddWelder(QString::fromUtf8(w.welder)), "ISO 9606-1", "E", "W");
      ASSERT_NE(q, nullptr);
      SetValueAt(q, "Qualification/WeldQualiScope/Typ-R/wqsThickness", local(w.thickness));
      SetValueAt(q, "Qualification/WeldQualiScope/Typ-R/wqsDiameter", local(w.diameter));
      SetValueAt(q, "Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-R/wqsFillerThickness",
                 local(w.deposited1));
      if (w.deposited2) {
        TBaseData* processes = q->GetProcesses();
        TMatrixItem* ma = processes->MaItem();
        TBaseData* second = TListServices::CreateNode(ma->GetDataName(), ma);
        ASSERT_NE(second, nullptr);
        dynamic_cast<TBaseListBBase*>(processes)->Add(second);
        SetValueAt(q, "Qualification/WeldQualiProcess/Idx-1/WeldQualiScope/Typ-R/wqsFillerThickness",
                   local(w.deposited2));
      }
    }
    Page = std::make_unique<TffPropsWelderFilter>();
    Page->SetFilter(&Filter);
    Page->Delay()->SetClock([this] { return Now; });
    Start();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.field) + " " + c.typed);
      for (auto* e : {Page->eScopeDiameter, Page->eScopeThickness}) e->clear();
      auto* edit = Page->findChild<TWelderFilterEdit*>(QString::fromLatin1(c.field));
      ASSERT_NE(edit, nullptr);
      QTest::keyClicks(edit, local(c.typed));
      Now += 500;
      Page->Delay()->Poll();
      EXPECT_EQ(Visible(), c.visible);
    }
    Page.reset();
  }
}

// A test of several processes is found by each of them: the processes an
// ISO test names for itself ("Schweißprozess(e)" 141, 135 beside its one
// process table) and every process of an ASME test.
TEST_F(WelderFilterPageTest, TheProcessFieldFindsEveryProcessOfATest) {
  TWeldQuali* iso = AddQuali(AddWelder("Iso"), "ISO 9606-1", "E", "W");
  SetValueAt(iso, "Qualification/WeldQualiScope/Typ-T/wqsProcess", "141, 135");
  SetValueAt(iso, "Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-T/wqsProcess", "141");
  SetValueAt(iso, "Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-R/wqsProcess", "141, 142, 143, 145");
  TWeldQuali* asme = AddQuali(AddWelder("Asme"), "ASME IX", "A", "W");
  TBaseData* processes = asme->GetProcesses();
  TBaseData* second = TListServices::CreateNode(processes->MaItem()->GetDataName(), processes->MaItem());
  ASSERT_NE(second, nullptr);
  dynamic_cast<TBaseListBBase*>(processes)->Add(second);
  for (const char* part : {"T", "R"}) {
    const QString p = QString::fromLatin1(part);
    SetValueAt(asme, qPrintable("Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-" + p + "/wqsProcess"), "GTAW");
    SetValueAt(asme, qPrintable("Qualification/WeldQualiProcess/Idx-1/WeldQualiScope/Typ-" + p + "/wqsProcess"), "SMAW");
  }
  Start();
  const struct {
    const char* typed;
    bool test;  // the test piece searched, else the range
    const char* visible;
  } cases[] = {
      {"135", false, "Iso"}, {"135", true, "Iso"}, {"142", false, "Iso"},
      {"SMAW", false, "Asme"}, {"SMAW", true, "Asme"}, {"GTAW", true, "Asme"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.test ? " test" : " range"));
    if (Page->swScopeTest->isChecked() != c.test) Click(Page->swScopeTest);
    if (Page->swScopeRange->isChecked() == c.test) Click(Page->swScopeRange);
    Page->eScopeProcess->clear();
    QTest::keyClicks(Page->eScopeProcess, c.typed);
    Now += 500;
    Page->Delay()->Poll();
    EXPECT_EQ(Visible(), c.visible);
  }
}
