// The range calculator's engine on small fixture scopes: how rows match
// (conditions, "*", "$same$", empty texts, the first applicable row), and a
// run started from a change notice inside another run.
#include <gtest/gtest.h>

#include <memory>

#include "CalcTree.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"

using namespace morv;
using morvtest::TCalcTree;

namespace {

// A rule with two sections under ASME and one under AWS.
struct TFixtureRule : TQualiParamCalcerBase {
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  void Init() override {
    Section({TMorvQualiNorm::qnASME}, {QStringLiteral("a"), QStringLiteral("b")});
    Add(QStringList{"x", "y"}, QStringLiteral("t1"), QStringLiteral("r1"));
    Add(QStringList{"*", "never"}, QStringLiteral("t2"), QStringLiteral("r2"));
    Add(QStringList{"x", "y"}, QString(), QStringLiteral("rEmpty"));
    Section({TMorvQualiNorm::qnASME});
    Add(QStringLiteral("t1"), QStringLiteral("r1 later"));
    Add(QStringLiteral("$same$"), QStringLiteral("unused"));
    Section({TMorvQualiNorm::qnAWS});
    Add(QStringLiteral("*"), QStringLiteral("any"));
  }
};

class RangeEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    morvtest::RegisterCalcTreeClasses();
    rule.Init();
  }
  // The rule's answer for a test text and the condition values, on a
  // fresh test scope that holds only the named values; "<none>" when no
  // row applies.
  QString Answer(TMorvQualiNorm ANorm, const QString& ATest, const std::map<QString, QString>& AConds) {
    auto scope = std::make_unique<TWeldQualiScope>();
    scope->Init(QStringLiteral("T"));
    TQualiCalcRun run;
    run.TestScope = scope.get();
    run.TestValue = morvtest::AddValue(scope.get(), QStringLiteral("v"), ATest);
    for (const auto& [name, text] : AConds) morvtest::AddValue(scope.get(), name, text);
    QString text;
    return rule.GetValue(run, ANorm, text) ? text : QStringLiteral("<none>");
  }
  TFixtureRule rule{nullptr, QStringLiteral("v")};
};

TEST_F(RangeEngine, MatchesRowsInOrder) {
  using N = TMorvQualiNorm;
  struct Case {
    const char* name;
    N norm;
    const char* test;
    std::map<QString, QString> conds;
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
    {"all conditions met", N::qnASME, "t1", {{"a", "x"}, {"b", "y"}}, "r1"},
    {"a missing condition value counts as met", N::qnASME, "t1", {{"a", "x"}}, "r1"},
    {"no condition values at all", N::qnASME, "t1", {}, "r1"},
    {"a failed condition: a later row applies", N::qnASME, "t1", {{"a", "q"}, {"b", "y"}}, "r1 later"},
    {"\"*\" ends the check before b", N::qnASME, "t2", {{"a", "q"}, {"b", "other"}}, "r2"},
    {"an empty test value matches an empty row", N::qnASME, "", {{"a", "x"}, {"b", "y"}}, "rEmpty"},
    {"$same$ copies the test text", N::qnASME, "t9", {{"a", "q"}}, "t9"},
    {"$same$ copies an empty text", N::qnASME, "", {{"a", "q"}}, ""},
    {"case counts", N::qnASME, "T1", {{"a", "q"}}, "T1"},
    {"\"*\" test value", N::qnAWS, "whatever", {}, "any"},
    {"a norm without rows", N::qn9606_1, "t1", {}, "<none>"},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(Answer(c.norm, QString::fromUtf8(c.test), c.conds), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(RangeEngine, ARowThatDoesNotFitItsNamesRaisesWhileBuilding) {
  struct TFaulty : TQualiParamCalcerBase {
    using TQualiParamCalcerBase::TQualiParamCalcerBase;
    void Init() override {
      Section({TMorvQualiNorm::qnASME}, {QStringLiteral("a")});
      Add(QStringList{"x", "y"}, QStringLiteral("t"), QStringLiteral("r"));
    }
  };
  TFaulty faulty(nullptr, QStringLiteral("v"));
  try {
    faulty.Init();
    FAIL() << "no exception";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Condition Names <> Condition Value");
  }
  // one condition given as text where none is named
  struct TFaulty2 : TQualiParamCalcerBase {
    using TQualiParamCalcerBase::TQualiParamCalcerBase;
    void Init() override {
      Section({TMorvQualiNorm::qnASME});
      Add(QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("r"));
    }
  };
  TFaulty2 faulty2(nullptr, QStringLiteral("v"));
  EXPECT_THROW(faulty2.Init(), std::logic_error);
}

// A change notice of the outer run starts a run on another process; the
// outer run goes on with its own scopes, and its process range still reads
// the transfer mode it computed itself.
TEST(RangeEngineRuns, ARunInsideARunLeavesTheOuterOneAlone) {
  morvtest::RegisterCalcTreeClasses();
  TCalcTree tree(QStringLiteral("AWS D1.1"));
  auto [secondT, secondC] = tree.AddProcess();
  const QString process = QStringLiteral("wqsProcess");
  const QString transfer = QStringLiteral("Uebergang");
  const QString layers = QStringLiteral("wqsJointlayers");
  TCalcTree::Set(tree.processT, process, QStringLiteral("GMAW"));
  TCalcTree::Set(tree.processT, transfer, QStringLiteral("vaTMSpray"));
  TCalcTree::Set(tree.processT, layers, QStringLiteral("ml"));
  TCalcTree::Set(secondT, process, QStringLiteral("GMAW"));
  TCalcTree::Set(secondT, transfer, QStringLiteral("vaTMShortCircuit"));
  TCalcTree::Set(secondT, layers, QStringLiteral("sl"));
  int inner = 0;
  TWeldQualiScope* second = secondT;
  auto observer = TObserver::Create([&](const QString&, TObject*) {
    if (inner++ == 0) QualiCalcer().Calc(second);
  });
  tree.processC->ValueNoL(transfer)->ObserverAnmelden(observer);
  QualiCalcer().Calc(tree.processT);
  EXPECT_GE(inner, 1);
  auto text = [](TWeldQualiScope* AScope, const QString& AName) { return AScope->ValueNoL(AName)->GetS(); };
  EXPECT_EQ(text(tree.processC, transfer), QStringLiteral("vaTMGlobular, vaTMSpray, vaTMPulsed"));
  EXPECT_EQ(text(tree.processC, process), QStringLiteral("GMAW, FCAW"));
  EXPECT_EQ(text(tree.processC, layers), QStringLiteral("sl, ml"));
  EXPECT_EQ(tree.processC->ValueNoL(layers)->SubInfo().GetI(kTakeCalcedData), 2);
  EXPECT_EQ(text(secondC, transfer), QStringLiteral("vaTMShortCircuit"));
  EXPECT_EQ(text(secondC, process), QStringLiteral("GMAW"));
  EXPECT_EQ(text(secondC, layers), QStringLiteral("sl"));
  tree.processC->ValueNoL(transfer)->ObserverAbmelden(observer);
}

// The lists are built once: every run uses the same rule objects.
TEST(RangeEngineRuns, RuleListsAreBuiltOnce) {
  TMorvQualiCalcer calcer;
  const TQualiParamCalcerBase* first = calcer.ProcessRules().front().get();
  calcer.Init_Process();
  EXPECT_EQ(calcer.ProcessRules().front().get(), first);
  EXPECT_EQ(calcer.ProcessRules().size(), 40u);
  EXPECT_EQ(calcer.GenerellRules().size(), 7u);
}

}  // namespace
