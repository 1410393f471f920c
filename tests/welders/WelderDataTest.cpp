/*
 * Checks the welder data classes on a small register tree that is built afresh for every test.
 * WelderClasses tells the shared tree template which classes to use and how to fill a
 * qualification and its scopes, and the fixture registers those classes before the tree is made,
 * because the nodes come from the data factory by name. The tests then read the tree through typed
 * accessors, norm detection, computed visibility and path lookup. The fixture's raw pointers refer
 * to nodes of the tree and hold only as long as it and the node itself exist.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/DataUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "support/RegisterTestTree.h"
#include "welders/QualiNorm.h"
#include "welders/RegisterWelders.h"
#include "welders/WelderData.h"
#include "welders/WelderUtils.h"

using namespace morv;

namespace {

using morvtest::AddValue;
TValueData* Val(TBaseData* parent, const QString& name, const QString& text = QString()) {
  return AddValue(parent, name, text);
}

// Creates a node by its name through the factory and hands it out only if it really is a T.
// Otherwise the unique pointer frees it and the caller gets null. A node returned has no owner
// yet, so the caller must put it into a list or parent.
template <class T>
T* Make(const QString& AName) {
  // The typed null selects the variant that takes a matrix item; the same function can also be
  // called with a matrix name as text.
  std::unique_ptr<TBaseData> node =
      DataFactory().CreateDataMI(AName, static_cast<TMatrixItem*>(nullptr), false);
  T* t = dynamic_cast<T*>(node.get());
  if (t) node.release();
  return t;
}

// The register tree of tests/support from the welder classes; each
// qualification has ProofNorm and Filtered, each scope Filtered, and an
// ExamList with the rows "Sichtprüfung" and "Durchstrahlungsprüfung".
struct WelderClasses {
  using Register = TAllQualiData;
  using WelderList = TWelderList;
  using Welder = TWelder;
  using QualiList = TWeldQualiList;
  using Quali = TWeldQuali;
  using ScopeList = TWeldQualiScopeList;
  // Built directly and not through the factory, so the node name has to be set by hand. Paths that
  // begin with "AllQualiData" depend on it.
  static std::unique_ptr<TAllQualiData> NewRegister() {
    auto reg = std::make_unique<TAllQualiData>();
    reg->SetNodeName(QStringLiteral("AllQualiData"));
    return reg;
  }
  template <class T>
  static T* NewItem(const QString& AName) {
    return Make<T>(AName);
  }
  // The scope from Make has no owner, so it goes into the list at once. Init then gives it the
  // type letter by which byType finds it, and Filtered starts at 0 so that a new scope hides
  // nothing.
  static void AddScope(TWeldQualiScopeList* list, const QString& type) {
    auto* scope = Make<TWeldQualiScope>(QStringLiteral("WeldQualiScope"));
    list->Add(scope);
    scope->Init(type);
    Val(scope, QStringLiteral("Filtered"), QStringLiteral("0"));
  }
  static void FillQuali(TWeldQuali* q) {
    Val(q, QStringLiteral("ProofNorm"), QStringLiteral("ISO 9606-1"));
    Val(q, QStringLiteral("Filtered"), QStringLiteral("0"));
    // The list attaches itself to the qualification through the parent argument, which is why
    // GetExamList finds it without a further Add. Its second row carries a name that the exam
    // correction replaces, as the last test needs.
    auto* exams = new TWeldQualiExamList(q, QStringLiteral("ExamList"));
    for (const char* exam : {"Sichtprüfung", "Durchstrahlungsprüfung"}) {
      auto* row = Make<TWeldQualiExamType>(QStringLiteral("Exam"));
      exams->Add(row);
      Val(row, QStringLiteral("TypeC"), QString::fromUtf8(exam));
    }
  }
};

class WelderDataTest : public ::testing::Test {
 protected:
  // every test starts with the hooks reset: the welder library answers
  // them again
  void SetUp() override {
    // The registrations must come before the tree, since building it already asks the factory for
    // nodes by name.
    registerDataFactoryClasses();
    registerItemListClasses();
    registerWelders();
    tree = std::make_unique<morvtest::TRegisterTestTree<WelderClasses>>();
    reg = tree->reg.get();
    welder = tree->welder;
    qualis = tree->qualis;
    quali = tree->quali;
  }

  TWeldQuali* AddQuali() { return tree->AddQuali(); }

  // Owner of the whole tree; the pointers below are shortcuts into it.
  std::unique_ptr<morvtest::TRegisterTestTree<WelderClasses>> tree;
  TAllQualiData* reg = nullptr;
  TWelder* welder = nullptr;
  TWeldQualiList* qualis = nullptr;
  TWeldQuali* quali = nullptr;
};

}  // namespace

TEST_F(WelderDataTest, AccessorsAndRegisterClasses) {
  EXPECT_EQ(reg->DataVersion().CurrentVersion(), QStringLiteral("V4.0"));
  EXPECT_EQ(TMatrixAttribute::MatrixName(reg), QStringLiteral("WelderQualiData"));
  EXPECT_EQ(TMorvDataUtils::GetDataDomain(reg), TMorvDataDomain::ddWelder);
  ASSERT_NE(reg->GetWelders(), nullptr);
  EXPECT_EQ(reg->GetWelders()->GetItems(0), welder);
  EXPECT_EQ(welder->GetQualis(), qualis);
  EXPECT_EQ(quali->GetWelder(), welder);
  EXPECT_EQ(quali->GetWQScopes()->byType(QStringLiteral("R"))->ScopeType(), QStringLiteral("R"));
  EXPECT_EQ(quali->GetWQScopes()->byType(QStringLiteral("X")), nullptr);
  EXPECT_EQ(quali->GetExamList()->byType(QStringLiteral("Sichtprüfung"))->GetDataName(),
            QStringLiteral("Exam"));
  // The exam type is compared with the whole TypeC text, so a short form that no row holds finds
  // nothing.
  EXPECT_EQ(quali->GetExamList()->byType(QStringLiteral("RT")), nullptr);
  // The default list of a qualification is its scope list.
  EXPECT_EQ(quali->DataD(QStringLiteral("[T]")), quali->GetWQScopes()->GetItems(0));
  // A child of the expected name but of another class is an error; a
  // missing one is none.
  TWelder other(nullptr, QStringLiteral("Welder"));
  EXPECT_EQ(other.GetQualis(), nullptr);
  // The new node hooks itself into the welder by its parent argument. It bears the name of the
  // qualification list but is a plain TBaseData, so GetQualis throws instead of passing off a
  // wrong type as a missing list.
  new TBaseData(&other, QStringLiteral("QualificationList"));
  EXPECT_THROW(other.GetQualis(), EInvalidCast);
}

// The norm is recognised from the text of ProofNorm, which may carry more words around it, such as
// "EN" in front or "Sect. IX" behind. Case counts: "asme" is merely another norm.
TEST_F(WelderDataTest, NormFromTheNormText) {
  struct Case {
    const char* text;
    TMorvQualiNorm norm;
    bool is9606;
  } cases[] = {
      {"EN 287-1", TMorvQualiNorm::qn287_1, false},
      {"ISO 9606-2", TMorvQualiNorm::qn9606_2, true},
      {"EN ISO 9606-5", TMorvQualiNorm::qn9606_5, false},
      {"EN ISO 14732", TMorvQualiNorm::qn14732, false},
      {"EN 1418", TMorvQualiNorm::qn1418, false},
      {"ASME Sect. IX", TMorvQualiNorm::qnASME, false},
      {"AWS D1.1", TMorvQualiNorm::qnAWS, false},
      {"asme", TMorvQualiNorm::qnOther, false},  // case matters
      {"", TMorvQualiNorm::qnOther, false},
  };
  for (const Case& c : cases) {
    quali->ValueD(QStringLiteral("ProofNorm"))->SetSilent(QString::fromLatin1(c.text));
    EXPECT_EQ(TWeldQualiHelper::GetNorm(quali), c.norm) << c.text;
    // Belonging to the 9606 group goes by the part and not by the number alone: part 2 is in it,
    // part 5 is not.
    EXPECT_EQ(TMorvQualiNormUtils::is9606(c.norm), c.is9606) << c.text;
  }
  // No qualification gives qnNone, whereas a qualification with an empty norm text gives qnOther,
  // so callers can tell the two apart.
  EXPECT_EQ(TWeldQualiHelper::GetNorm(nullptr), TMorvQualiNorm::qnNone);
  EXPECT_EQ(TMorvQualiNormHelper::ToSixMonString(TMorvQualiNorm::qn9606_3), QStringLiteral("9606-3"));
  EXPECT_EQ(TMorvQualiNormHelper::ToSixMonString(TMorvQualiNorm::qnOther), QString());
}

// A qualification is hidden by its own filter flag, or when its test and range scopes are both
// filtered out. One scope that still fits keeps it visible: flags 0, 1, 0 give visible, 0, 1, 1
// give hidden, and 1, 0, 0 is hidden in spite of both scopes.
TEST_F(WelderDataTest, VisibilityOfQualificationsAndWelders) {
  struct Case {
    const char* quali;
    const char* test;
    const char* range;
    bool visible;
  } cases[] = {
      {"0", "0", "0", true},  {"0", "1", "0", true},  {"0", "0", "1", true},
      {"0", "1", "1", false}, {"1", "0", "0", false},
  };
  TWeldQualiScopeList* scopes = quali->GetWQScopes();
  for (const Case& c : cases) {
    quali->ValueD(QStringLiteral("Filtered"))->SetSilent(QString::fromLatin1(c.quali));
    scopes->byType(QStringLiteral("T"))
        ->ValueD(QStringLiteral("Filtered"))
        ->SetSilent(QString::fromLatin1(c.test));
    scopes->byType(QStringLiteral("R"))
        ->ValueD(QStringLiteral("Filtered"))
        ->SetSilent(QString::fromLatin1(c.range));
    // Visible is worked out from the flags when it is read, so even silent changes to them show at
    // once. The welder has a single qualification here, so its answer must be the same.
    EXPECT_EQ(quali->ValueD(QStringLiteral("Visible"))->GetAsBoolean(), c.visible);
    EXPECT_EQ(TMorvWelderUtils::hasVisibleQualis(welder), c.visible);
  }
  EXPECT_FALSE(quali->ValueD(QStringLiteral("Visible"))->XMLSave());
  // A second, visible qualification makes the welder visible again.
  AddQuali();
  // The last row left the first qualification hidden, so this answer can come from the added one
  // alone.
  EXPECT_TRUE(TMorvWelderUtils::hasVisibleQualis(welder));
  EXPECT_FALSE(TMorvWelderUtils::hasVisibleQualis(nullptr));
  // This welder has no qualification list at all, which counts as nothing visible and is no error.
  TWelder alone(nullptr, QStringLiteral("Welder"));
  EXPECT_FALSE(TMorvWelderUtils::hasVisibleQualis(&alone));
}

TEST_F(WelderDataTest, ActiveWelderAndPaths) {
  using U = TMorvDataUtils;
  // A path step "Welder" below the register means the active welder. None is set yet, so the
  // lookup gives null; after SetActiveWelder the same step leads to Kim.
  EXPECT_EQ(U::GetData(reg, QStringList{"AllQualiData", "Welder"}), nullptr);
  QStringList log;
  auto observer = TObserver::Create({}, [&](const QString& task, TObject*) { log << task; });
  reg->ObserverAnmelden(observer);
  reg->SetActiveWelder(welder);
  reg->SetActiveWelder(welder);  // unchanged: one notice
  EXPECT_EQ(log.count(QStringLiteral("&ObsWelderActivated")), 1);
  EXPECT_EQ(U::GetValue(reg, QStringLiteral("AllQualiData/Welder/Name"))->GetS(),
            QStringLiteral("Kim"));
  // The register's own name at the head of a path may be left out, and the step
  // "WeldQualiScopeTest" stands for the scope of type T.
  EXPECT_EQ(U::GetData(reg,
                       QStringList{"Welder", "QualificationList", "Qualification", "WeldQualiScopeTest"}),
            quali->GetWQScopes()->byType(QStringLiteral("T")));
  EXPECT_EQ(U::GetData(quali, QStringList{"WeldQualiScopeRange"}),
            quali->GetWQScopes()->byType(QStringLiteral("R")));
  // A scope can also be reached by its type letter, with "Typ-" and the letter as a step of its
  // own.
  EXPECT_EQ(U::GetData(quali, QStringList{"WeldQualiScope", "Typ-C"}),
            quali->GetWQScopes()->byType(QStringLiteral("C")));
  // Deleting the active welder leaves no active welder behind.
  reg->GetWelders()->Delete(welder);
  EXPECT_EQ(reg->ActiveWelder(), nullptr);
}

TEST_F(WelderDataTest, ExamCorrectionFindsRowsThroughTheWelderClasses) {
  TWeldQualiExamList* exams = quali->GetExamList();
  TWeldQualiExamType* rt = exams->byType(QStringLiteral("Durchstrahlungsprüfung"));
  ASSERT_NE(rt, nullptr);
  // The row is renamed in place, so rt, found under the old name, still points to it. The modified
  // flag must stay off, or merely correcting old data would make the register look edited.
  TDataCorrector::CorrectExamType(exams);
  EXPECT_EQ(rt->ValueD(QStringLiteral("TypeC"))->GetS(), QStringLiteral("RT / UT"));
  EXPECT_FALSE(rt->ValueD(QStringLiteral("TypeC"))->GetModified());
}
