// The records of the welder register made from the built-in catalogue: the
// content of new nodes, reading and writing, the change rules of
// qualifications, scopes and welders, focus and activation, copying, and
// the welders of a list printout.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "RegisterFixture.h"
#include "data/node/DataUtils.h"
#include "framework/Environment.h"
#include "welders/WelderDirName.h"
#include "framework/Tasks.h"
#include "welders/WelderUtils.h"

using namespace morv;

namespace {

// Runs on a register whose nodes come from the catalogue. Its helpers send that register through
// XML and back without a file, and pick a scope from a qualification or from one of its processes.
class WelderRecordsTest : public morvtest::RegisterFixture {
 protected:
  // The register written into a document and read into a fresh one.
  std::unique_ptr<TAllQualiData> RoundTrip(TAllQualiData* AReg, pugi::xml_document* AKeep = nullptr) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Version");
    root.append_attribute("V") = "V4.0";
    AReg->SaveToXML(root);
    // The document is local to this function, so a caller who wants to look at the XML gets a deep
    // copy.
    if (AKeep) AKeep->reset(doc);
    return ReadBack(doc);
  }
  // Reads into a new register made with its matrix, so values absent from the XML come from the
  // catalogue. AfterReadData follows once the nodes have been read.
  std::unique_ptr<TAllQualiData> ReadBack(const pugi::xml_document& ADoc) {
    std::unique_ptr<TBaseData> root =
        DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
    std::unique_ptr<TAllQualiData> back(dynamic_cast<TAllQualiData*>(root.release()));
    back->ReadFromXML(ADoc.document_element());
    back->AfterReadData();
    return back;
  }
  // A negative AProcess means the qualification's own scopes, and 0 or more the scopes of that
  // process. A process or type that is not there gives null.
  static TWeldQualiScope* Scope(TWeldQuali* AQuali, const char* AType, int AProcess = -1) {
    TWeldQualiScopeList* scopes = AQuali->GetWQScopes();
    if (AProcess >= 0) {
      auto* process = dynamic_cast<TWeldQualiProcess*>(AQuali->GetProcesses()->ItemData(AProcess));
      scopes = process ? process->GetWQScopes() : nullptr;
    }
    return scopes ? scopes->byType(QString::fromLatin1(AType)) : nullptr;
  }
};

// Keeps the order of the list, so a comparison checks the sequence as well as the types.
QStringList Types(const TWeldQualiScopeList* AList) {
  QStringList types;
  for (TBaseItem* item : *AList) types << static_cast<TWeldQualiScope*>(item)->ScopeType();
  return types;
}

}  // namespace

TEST_F(WelderRecordsTest, ANewQualificationAndItsWayThroughTheFile) {
  TWelder* welder = AddWelder();
  TWeldQuali* quali = AddQuali(welder);
  ASSERT_NE(quali, nullptr);
  const QStringList trc = {"T", "R", "C"};
  EXPECT_EQ(Types(quali->GetWQScopes()), trc);
  ASSERT_EQ(quali->GetProcesses()->Count(), 1);
  EXPECT_EQ(Types(static_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(0))->GetWQScopes()), trc);
  // The C scope holds computed results and is not saved. That is why the XML has two scopes per
  // list and not three.
  EXPECT_FALSE(Scope(quali, "C")->XMLSave());
  EXPECT_EQ(Text(Scope(quali, "R"), "wqsCaption"), QStringLiteral("vawqsScope"));
  QStringList kinds;
  for (TBaseItem* tc : *quali->List(QStringLiteral("WeldQualiTestCenterList"))) kinds << Text(tc, "Kind");
  EXPECT_EQ(kinds, QStringList({"vaTCFilmOrSpecimen", "vaTCMechanicalTest", "vaTCSuperVisor"}));
  QStringList exams;
  for (TBaseItem* row : *quali->GetExamList()) exams << Text(row, "TypeC") + "|" + Text(row, "Passed");
  EXPECT_EQ(exams, QStringList({"Sichtprüfung|ja", "RT / UT|-", "MT / PT|-", "Kerb-/Zugprüfung|-", "Bruchprüfung|-",
                                "Biegeprüfung|-", "Makroskop. Untersuchg.*|-"}));
  EXPECT_EQ(Text(quali, "State"), QStringLiteral("1"));
  EXPECT_EQ(TWeldQualiHelper::GetMaxProcessCount(quali), 1);

  Store(Scope(quali, "T"), "wqsPosition", QStringLiteral("PF"));
  Store(Scope(quali, "R"), "wqsPosition", QStringLiteral("PA, PF"));
  // A marker that must not survive: it is put into the unsaved C scope, and the register read back
  // shows an empty position there while T and R keep theirs.
  Store(Scope(quali, "C"), "wqsPosition", QStringLiteral("computed"));
  Store(Scope(quali, "T", 0), "wqsProcess", QStringLiteral("141"));
  Store(Scope(quali, "R", 0), "wqsProcess", QStringLiteral("141, 142"));

  pugi::xml_document doc;
  std::unique_ptr<TAllQualiData> back = RoundTrip(reg.get(), &doc);
  // the file's names: welders, qualifications, scopes, processes
  EXPECT_EQ(doc.select_nodes("/Version/Welders/Welder/Qualifications/Qualification/WQScopes/Scope").size(), 2u);
  EXPECT_EQ(doc.select_nodes("//Qualification/ProcessList/Process/WQScopes/Scope").size(), 2u);
  ASSERT_EQ(back->GetWelders()->Count(), 1);
  auto* q = dynamic_cast<TWeldQuali*>(static_cast<TWelder*>(back->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Types(q->GetWQScopes()), trc);
  EXPECT_EQ(Text(Scope(q, "T"), "wqsPosition"), QStringLiteral("PF"));
  EXPECT_EQ(Text(Scope(q, "R"), "wqsPosition"), QStringLiteral("PA, PF"));
  EXPECT_EQ(Text(Scope(q, "C"), "wqsPosition"), QString());
  EXPECT_EQ(Text(Scope(q, "R", 0), "wqsProcess"), QStringLiteral("141, 142"));
  EXPECT_EQ(Text(Scope(q, "C", 0), "wqsCaption"), QStringLiteral("vawqsCalced"));
  // The seven stored rows take the place of the seven defaults of a new qualification; added to
  // them they would make 14.
  EXPECT_EQ(q->GetExamList()->Count(), 7);
  EXPECT_EQ(q->List(QStringLiteral("WeldQualiTestCenterList"))->Count(), 3);
  EXPECT_FALSE(back->GetModified());
}

TEST_F(WelderRecordsTest, StoredExamRowsReplaceTheDefaults) {
  TWeldQuali* quali = AddQuali(AddWelder());
  // Cuts the list from seven rows to two, a count that the defaults cannot produce, so the result
  // shows where the rows came from.
  TWeldQualiExamList* exams = quali->GetExamList();
  while (exams->Count() > 2) exams->Delete(exams->ItemData(2));
  Store(exams->ItemData(1), "TypeC", QStringLiteral("Durchstrahlungsprüfung"));
  pugi::xml_document doc;
  std::unique_ptr<TAllQualiData> back = RoundTrip(reg.get(), &doc);
  auto* q = static_cast<TWeldQuali*>(static_cast<TWelder*>(back->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  ASSERT_EQ(q->GetExamList()->Count(), 2);
  // the old name of the radiographic test is corrected without a change
  EXPECT_EQ(Text(q->GetExamList()->ItemData(1), "TypeC"), QStringLiteral("RT / UT"));
  EXPECT_FALSE(back->GetModified());

  // an exam list stored empty comes back with the default rows
  for (const pugi::xpath_node& found : doc.select_nodes("//ExamList")) {
    // Removes the rows but leaves the ExamList element itself, so the reader meets a list that is
    // present and empty.
    pugi::xml_node list = found.node();
    while (list.first_child()) list.remove_child(list.first_child());
  }
  // Assigning frees the register read before, and q with it, so q is fetched again on the next
  // line.
  back = ReadBack(doc);
  q = static_cast<TWeldQuali*>(static_cast<TWelder*>(back->GetWelders()->ItemData(0))->GetQualis()->ItemData(0));
  EXPECT_EQ(q->GetExamList()->Count(), 7);
}

// Setting the joint form of the test scope makes the joint type follow: groove forms give BW,
// fillet forms FW, and a plug form clears it. A fillet also puts vaWith into the process scope's
// backing if that was empty or vaWithout, and leaves the two other values in the table alone.
TEST_F(WelderRecordsTest, JointTypeRulesOnOwnAndProcessScopes) {
  TWeldQuali* quali = AddQuali(AddWelder(), QStringLiteral("ASME Sect. IX"), QStringLiteral("A"));
  TWeldQualiScope* T = Scope(quali, "T");
  TWeldQualiScope* processT = Scope(quali, "T", 0);
  QStringList notices;
  // The observer sits on the process scope, while the change is made on the qualification's own
  // scope, so a notice shows that the change travels down.
  auto observer = TObserver::Create({}, [&](const QString& task, TObject*) { notices << task; });
  processT->ObserverAnmelden(observer);

  struct Case {
    const char* form;
    const char* joint;
    const char* backingBefore;
    const char* backingAfter;
  } cases[] = {
      {"vaPipeGroove", "BW", "", ""},
      {"vaPlateFillet", "FW", "", "vaWith"},
      {"vapipefillet", "FW", "vaWithout", "vaWith"},  // case ignored
      {"vaPlateFillet", "FW", "vaBackingUsed", "vaBackingUsed"},
      {"vaPipeFillet", "FW", "vaYES", "vaYES"},
      {"vaPlugPlate", "", "", ""},
  };
  for (const Case& c : cases) {
    // Emptied so that the following Set is a real change. The "?" in the joint type proves that
    // the rule writes the value even when the result is empty, as for the plug form.
    Store(T, "wqsJointtype3", QString());
    Store(T, "wqsJointtype", QStringLiteral("?"));
    Store(processT, "wqsBacking", QString::fromLatin1(c.backingBefore));
    // Drops what the preparation may have sent, so the single notice counted below belongs to the
    // change of the joint form.
    notices.clear();
    Set(T, "wqsJointtype3", QString::fromLatin1(c.form));
    EXPECT_EQ(Text(T, "wqsJointtype"), QString::fromLatin1(c.joint)) << c.form;
    // the process scope reads the qualification's own joint
    EXPECT_EQ(Text(processT, "wqsJointtype"), QString::fromLatin1(c.joint)) << c.form;
    EXPECT_EQ(Text(processT, "wqsBacking"), QString::fromLatin1(c.backingAfter)) << c.form;
    // One notice even where both the joint type and the backing change.
    EXPECT_EQ(notices.count(QStringLiteral("&ObsRefilter")), 1) << c.form;
  }
  // the range scope's joint form changes nothing
  Store(T, "wqsJointtype", QStringLiteral("BW"));
  Set(Scope(quali, "R"), "wqsJointtype3", QStringLiteral("vaPlateFillet"));
  EXPECT_EQ(Text(T, "wqsJointtype"), QStringLiteral("BW"));
  // An ASME qualification may have three processes, against one for the qualification of the first
  // test.
  EXPECT_EQ(TWeldQualiHelper::GetMaxProcessCount(quali), 3);
}

// Computed scopes are refreshed only while QualiCalcingAllowed is set, and the trigger is a change
// in a test scope. Both scopes hold BW at first and C stays empty because the flag is off.
TEST_F(WelderRecordsTest, TheCalculatorRunsOnTestScopesWhileAllowed) {
  TWeldQuali* quali = AddQuali(AddWelder());
  TWeldQualiScope* C = Scope(quali, "C");
  Set(Scope(quali, "R"), "wqsJointtype", QStringLiteral("BW"));
  Set(Scope(quali, "T"), "wqsJointtype", QStringLiteral("BW"));
  EXPECT_EQ(Text(C, "wqsJointtype"), QString());
  // Setting the flag computes nothing by itself. The change to the range scope after it leaves C
  // empty too, and FW appears with the next change to the test scope.
  quali->QualiCalcingAllowed = true;
  Set(Scope(quali, "R"), "wqsJointtype", QStringLiteral("FW"));
  EXPECT_EQ(Text(C, "wqsJointtype"), QString());
  Set(Scope(quali, "T"), "wqsJointtype", QStringLiteral("FW"));
  EXPECT_EQ(Text(C, "wqsJointtype"), QStringLiteral("FW"));
  // a process scope runs it too; the weld-type change reaches all three
  Set(Scope(quali, "T", 0), "wqsSZWgroup", QStringLiteral("FM1"));
  // The test filler group FM1 covers more than itself, so the process's own C scope lists FM1 and
  // FM2.
  EXPECT_EQ(Text(Scope(quali, "C", 0), "wqsSZWgroup"), QStringLiteral("FM1, FM2"));
  Set(Scope(quali, "T"), "wqsWeldTyp", QStringLiteral("1"));
  // The weld type is copied from the test scope as it stands, into the range scope as well as into
  // C.
  EXPECT_EQ(Text(Scope(quali, "R"), "wqsWeldTyp"), QStringLiteral("1"));
  EXPECT_EQ(Text(C, "wqsWeldTyp"), QStringLiteral("1"));
}

TEST_F(WelderRecordsTest, FocusActivationAndDeletedNodes) {
  TWelder* kim = AddWelder();
  TWelder* lee = AddWelder(QStringLiteral("Lee"));
  TWeldQuali* quali = AddQuali(lee);
  QStringList log;
  auto observer = TObserver::Create({}, [&](const QString& task, TObject*) { log << task; });
  reg->ObserverAnmelden(observer);
  // Focusing a welder also makes it the active one. The repeated call changes nothing and
  // therefore sends no second notice.
  reg->SetFocusedData(kim);
  reg->SetFocusedData(kim);
  EXPECT_EQ(log.count(QStringLiteral("&ObsWelderOrQualiFocused")), 1);
  EXPECT_EQ(log.count(QStringLiteral("&ObsWelderActivated")), 1);
  EXPECT_EQ(reg->GetWelders()->FocusedData(), kim);
  // A qualification brings its owner along: the active welder moves from Kim to Lee, though Lee
  // was never focused.
  reg->SetFocusedData(quali);
  EXPECT_EQ(reg->ActiveQuali(), quali);
  EXPECT_EQ(reg->ActiveWelder(), lee);
  EXPECT_EQ(log.count(QStringLiteral("&ObsQualiActivated")), 1);
  // deleting the focused welder leaves no reference behind
  reg->GetWelders()->Delete(lee);
  EXPECT_EQ(reg->FocusedData(), nullptr);
  EXPECT_EQ(reg->ActiveQuali(), nullptr);
  EXPECT_EQ(reg->ActiveWelder(), nullptr);
  // the focus is none already: no notice
  reg->SetFocusedData(nullptr);
  // The two notices are those for Kim and for the qualification. Clearing the references on
  // deletion sent none of this kind.
  EXPECT_EQ(log.count(QStringLiteral("&ObsWelderOrQualiFocused")), 2);
}

TEST_F(WelderRecordsTest, WelderRulesAndCopies) {
  TWelder* welder = AddWelder();
  Set(welder, "SurName", QStringLiteral("Ana"));
  Store(welder, "Birthday", QStringLiteral("03/04/1990"));
  Store(welder, "Birthplace", QStringLiteral("Turku"));
  // Both texts are joined from their parts with ", ". When a part is empty the separator goes too,
  // as the birthplace alone shows below.
  EXPECT_EQ(Text(welder, "FullName"), QStringLiteral("Kim, Ana"));
  EXPECT_EQ(Text(welder, "FullBirth"), QStringLiteral("03/04/1990, Turku"));
  Store(welder, "Birthday", QString());
  EXPECT_EQ(Text(welder, "FullBirth"), QStringLiteral("Turku"));
  // the folder name is made once, from the names, as a plain name
  Set(welder, "Name", QStringLiteral("../Kim/"));
  Set(welder, "FolderUse", QStringLiteral("1"));
  // FolderUse triggers the making of the name, and "../Kim/" has lost its dots and slashes by
  // then. A later change of the welder's name leaves the folder name alone, so it keeps pointing
  // to the same folder.
  EXPECT_EQ(Text(welder, "FolderName"), QStringLiteral("Kim_Ana"));
  Set(welder, "Name", QStringLiteral("Other"));
  EXPECT_EQ(Text(welder, "FolderName"), QStringLiteral("Kim_Ana"));

  // a pasted copy has no qualifications and no alarms of its own
  AddQuali(welder);
  // An end long past gives CheckAlarm something to report, so the original has an alarm that the
  // copy could wrongly take over.
  Store(static_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0)), "SixMonth", QStringLiteral("01/01/2020"));
  welder->CheckAlarm();
  auto* copy = dynamic_cast<TWelder*>(NewItem(reg->GetWelders()));
  ASSERT_NE(copy, nullptr);
  copy->Assign(welder, TDataNoise::dnSilent);
  EXPECT_EQ(Text(copy, "SurName"), QStringLiteral("Ana"));
  EXPECT_EQ(copy->GetQualis()->Count(), 0);
  // Nothing is stored in the copy's alarm value, and a normal read gives the default 0.
  EXPECT_EQ(copy->ValueD(QStringLiteral("AlertSixM"))->StoredText(), QString());
  EXPECT_EQ(Text(copy, "AlertSixM"), QStringLiteral("0"));
}

// Turns two free texts into one folder name without path parts. Slashes, backslashes, colons and
// control characters are dropped, and dots and blanks at the ends are cut, so "a/b\c" and "d:e"
// become "abc_de" and ".." becomes empty. Umlauts stay. With "..." for both names the joining
// underscore is what remains. In one row the literal is split before "Ana", because the A would
// otherwise be read as a further hex digit of the escape.
TEST(WelderDirName, PlainNamesOnly) {
  struct Case {
    const char* name;
    const char* surname;
    const char* dir;
  } cases[] = {
      {"Kim", "Ana", "Kim_Ana"},   {"Kim", "", "Kim"},          {"", "Ana", "Ana"},
      {"", "", ""},                {"..", "", ""},              {".", "", ""},
      {"a/b\\c", "d:e", "abc_de"}, {" .Kim. ", "", "Kim"},      {"Kim\x01\x1f", "\xe2\x80\xae" "Ana", "Kim_Ana"},
      {"K\tim", "A\nna", "Kim_Ana"}, {"Müller", "Jörg", "Müller_Jörg"}, {"...", "...", "_"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TMorvDocUtils::MakeShortWelderDirFromName(QString::fromUtf8(c.name), QString::fromUtf8(c.surname)),
              QString::fromUtf8(c.dir))
        << c.name << "|" << c.surname;
}

TEST_F(WelderRecordsTest, VisibleWelderListFollowsTheTreesSort) {
  const char* names[] = {"beta", "Alpha", "gamma", "delta"};
  std::vector<TWelder*> welders;
  // Each welder gets one qualification of the default type, so that the changes after the loop
  // decide who drops out of the list.
  for (const char* n : names) {
    TWelder* w = AddWelder(QString::fromLatin1(n));
    welders.push_back(w);
    AddQuali(w);
  }
  // "delta" has only an operator qualification, "gamma" is hidden by the filter
  Store(static_cast<TWeldQuali*>(welders[3]->GetQualis()->ItemData(0)), "WelderType", QStringLiteral("O"));
  Store(welders[2], "Visible", QStringLiteral("0"));
  auto names_of = [](const TSelWelderList& AList) {
    QStringList out;
    for (int i = 0; i < AList.Count(); ++i) out << AList.Items(i)->ValueD(QStringLiteral("Name"))->GetS();
    return out;
  };
  // The sort is a pair of value name and direction. An empty or unknown name leaves the welders in
  // the order they were added, beta before Alpha.
  struct Case {
    QStringList sort;
    QStringList expected;
  } cases[] = {
      {{"", ""}, {"beta", "Alpha"}},
      {{"Name", "vaSortAscending"}, {"Alpha", "beta"}},
      {{"Name", "vaSortDescending"}, {"beta", "Alpha"}},
      {{"NoSuchValue", ""}, {"beta", "Alpha"}},
  };
  for (const Case& c : cases) {
    // Asks for welders with a qualification of norm world E and type W. That excludes delta with
    // its operator qualification, and gamma falls out as not visible.
    auto list = TMorvWelderUtils::GetVisibleWelderList(c.sort, reg->GetWelders(), QStringLiteral("E"),
                                                       QStringLiteral("W"), false);
    EXPECT_EQ(names_of(*list), c.expected) << c.sort.join(u'/').toStdString();
  }
  // only the focused welder, when it fits
  reg->GetWelders()->SetFocusedData(welders[3]);
  // The focused welder must pass the same test as the others. Delta is focused and has type O, so
  // asking for W gives an empty list and asking for O gives delta.
  EXPECT_EQ(TMorvWelderUtils::GetVisibleWelderList({}, reg->GetWelders(), "E", "W", true)->Count(), 0);
  EXPECT_EQ(names_of(*TMorvWelderUtils::GetVisibleWelderList({}, reg->GetWelders(), "E", "O", true)),
            QStringList{"delta"});
  // a list outside a register gives none
  TWelderList loose;
  EXPECT_EQ(TMorvWelderUtils::GetVisibleWelderList({}, &loose, "E", "W", false)->Count(), 0);
}
