// The values of a scope that are never saved and hold something before they
// are made ("Filtered" with its default, the joint of a weld process's scope
// that follows the qualification's scope by its link) wait until they are
// asked for. A register loaded so answers, changes and saves as one whose
// values were all made at once.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "RegisterFileFixture.h"
#include "data/catalogue/DataFactory.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "welders/WelderData.h"

using namespace morv;

namespace {

using morvtest::GoldenRegister;
using morvtest::ReadAll;

TWeldQuali* FirstQuali(TAllQualiData* AReg) {
  auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(0));
  return welder ? dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(0)) : nullptr;
}

TWeldQualiScopeList* ProcessScopes(TWeldQuali* AQuali) {
  auto* process = dynamic_cast<TWeldQualiProcess*>(AQuali->GetProcesses()->ItemData(0));
  return process ? process->GetWQScopes() : nullptr;
}

// Per scope of every qualification and of its weld processes: type, the
// joint values' links and texts, "Filtered", and whether the register
// counts as changed.
QStringList Joints(TAllQualiData* AReg) {
  QStringList rows;
  for (int w = 0; w < AReg->GetWelders()->Count(); ++w) {
    auto* welder = dynamic_cast<TWelder*>(AReg->GetWelders()->ItemData(w));
    for (int q = 0; q < welder->GetQualis()->Count(); ++q) {
      auto* quali = dynamic_cast<TWeldQuali*>(welder->GetQualis()->ItemData(q));
      QList<TWeldQualiScopeList*> lists{quali->GetWQScopes()};
      for (int p = 0; p < quali->GetProcesses()->Count(); ++p)
        lists << dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(p))->GetWQScopes();
      for (TWeldQualiScopeList* list : lists)
        for (int i = 0; i < list->Count(); ++i) {
          TBaseData* scope = list->ItemData(i);
          QString row = dynamic_cast<TWeldQualiScope*>(scope)->ScopeType() + u':';
          for (const char* name : {"wqsJointtype", "wqsJointtype3", "Filtered"}) {
            const TValueData* v = scope->ValueD(QString::fromLatin1(name));
            row += v ? v->LinkedValueName() + u'=' + v->GetValue() + u'/' + v->StoredText() + u';'
                     : QStringLiteral("-;");
          }
          rows << row;
        }
    }
  }
  rows << (AReg->GetModified() ? QStringLiteral("changed") : QStringLiteral("unchanged"));
  return rows;
}

class ScopeFirstUseTest : public morvtest::RegisterFileFixture {
 protected:
  void TearDown() override {
    TDataCreater::SetValuesOnFirstUse(true);
    RegisterFileFixture::TearDown();
  }
};

}  // namespace

TEST_F(ScopeFirstUseTest, JointsAndFlagsWaitingAnswerAsThoseMadeAtOnce) {
  const QByteArray golden = ReadAll(GoldenRegister());
  ASSERT_FALSE(golden.isEmpty());
  const struct {
    const char* what;
    std::function<void(TAllQualiData*)> edit;
  } cases[] = {
      {"as loaded", [](TAllQualiData*) {}},
      // the joint form of the test piece gives the kind of weld, which the
      // process's scopes follow by their links
      {"the test piece's joint form changed",
       [](TAllQualiData* r) {
         TWeldQuali* quali = FirstQuali(r);
         quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype3"))->SetValue(
             QStringLiteral("vaPlateGroove"));
       }},
      {"the test piece's kind of weld changed",
       [](TAllQualiData* r) {
         TWeldQuali* quali = FirstQuali(r);
         quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype"))->SetValue(
             QStringLiteral("BW"));
       }},
      // a scope set up again as another type follows that type's scope
      {"a process's test scope set up as a range",
       [](TAllQualiData* r) { ProcessScopes(FirstQuali(r))->byType(QStringLiteral("T"))->Init(QStringLiteral("R")); }},
      {"a process's range set up as the test scope",
       [](TAllQualiData* r) { ProcessScopes(FirstQuali(r))->byType(QStringLiteral("R"))->Init(QStringLiteral("T")); }},
      {"a filter flag set",
       [](TAllQualiData* r) {
         ProcessScopes(FirstQuali(r))->byType(QStringLiteral("T"))->ValueD(QStringLiteral("Filtered"))->SetValue(
             QStringLiteral("1"));
       }},
      {"a process scope copied onto the other",
       [](TAllQualiData* r) {
         TWeldQualiScopeList* scopes = ProcessScopes(FirstQuali(r));
         scopes->byType(QStringLiteral("R"))->Assign(scopes->byType(QStringLiteral("T")), TDataNoise::dnSilent);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TDataCreater::SetValuesOnFirstUse(false);
    TAllQualiData* eager = LoadIntoNewPool(golden);
    TDataCreater::SetValuesOnFirstUse(true);
    ASSERT_NE(eager, nullptr);
    c.edit(eager);
    const QStringList expected = Joints(eager);
    const QByteArray eagerSaved = Save(eager);
    TAllQualiData* reg = LoadIntoNewPool(golden);
    ASSERT_NE(reg, nullptr);
    c.edit(reg);
    EXPECT_EQ(Joints(reg), expected);
    EXPECT_TRUE(Save(reg) == eagerSaved);
  }
}

// A load leaves the joints of the processes' test scopes and every scope's
// "Filtered" unmade: only what the file holds is read into values.
TEST_F(ScopeFirstUseTest, ALoadMakesNoJointOfATestScopeNorAFilterFlag) {
  TAllQualiData* reg = LoadIntoNewPool(ReadAll(GoldenRegister()));
  ASSERT_NE(reg, nullptr);
  TWeldQuali* quali = FirstQuali(reg);
  ASSERT_NE(quali, nullptr);
  const auto made = [](const TBaseData* AScope, const char* AName) {
    for (const TBaseData* child : AScope->MadeChildren())
      if (child->GetDataName() == QLatin1String(AName)) return true;
    return false;
  };
  const TBaseData* test = ProcessScopes(quali)->byType(QStringLiteral("T"));
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(made(test, "wqsJointtype"));
  EXPECT_FALSE(made(test, "wqsJointtype3"));
  EXPECT_FALSE(made(test, "Filtered"));
  EXPECT_FALSE(made(quali->GetWQScopes()->byType(QStringLiteral("R")), "Filtered"));
  EXPECT_EQ(test->StoredTextOf(QStringLiteral("Filtered")), QStringLiteral("0"));
  // asked, the joint follows the qualification's test scope
  EXPECT_EQ(test->ValueD(QStringLiteral("wqsJointtype"))->GetValue(),
            quali->GetWQScopes()->byType(QStringLiteral("T"))->ValueD(QStringLiteral("wqsJointtype"))->GetValue());
}
