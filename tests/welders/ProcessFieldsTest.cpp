// The fields of a qualification's process that the catalogue gives a welder
// only (ISO 9606-1: the filler material group "FM" and the weld details
// "ss nb / ss mb / bs, sl / ml"): their condition names the
// qualification's "WelderType", which lies above the process.

#include "RegisterFixture.h"
#include "data/catalogue/Matrix.h"
#include "data/node/DataUtils.h"

using namespace morv;
using namespace morvtest;

namespace {

class ProcessFieldsTest : public RegisterFixture {};

TEST_F(ProcessFieldsTest, AProcessShowsTheWelderOnlyFieldsOfItsQualificationsWelderType) {
  TWelder* w = AddWelder();
  TWeldQuali* q = AddQuali(w);
  ASSERT_NE(q, nullptr);
  ASSERT_NE(q->GetProcesses(), nullptr);
  ASSERT_GT(q->GetProcesses()->Count(), 0);
  auto* process = dynamic_cast<TWeldQualiProcess*>(q->GetProcesses()->ItemData(0));
  ASSERT_NE(process, nullptr);
  TBaseData* test = process->GetWQScopes()->byType("T");
  ASSERT_NE(test, nullptr);
  struct Case {
    const char* type;
    bool shown;
  };
  for (const Case& c : {Case{"W", true}, Case{"O", false}, Case{"X", false}}) {
    SCOPED_TRACE(c.type);
    Set(q, "WelderType", QString::fromLatin1(c.type));
    // found from the process's scope: the qualification's own value
    EXPECT_EQ(TMorvDataUtils::FindValueAround(test, QStringLiteral("WelderType")), q->ValueD(QStringLiteral("WelderType")));
    for (const char* name : {"wqsSZWgroup", "wqsJoindetails"}) {
      TValueData* v = test->ValueD(QString::fromLatin1(name));
      ASSERT_NE(v, nullptr) << name;
      const TMatrixItem* item = GetWorkMaItem(v);
      ASSERT_NE(item, nullptr) << name;
      EXPECT_EQ(item->Enabled(test, v), c.shown) << name;
    }
  }
  // a value neither around nor above is none
  EXPECT_EQ(TMorvDataUtils::FindValueAround(test, QStringLiteral("NoSuchValue")), nullptr);
}

}  // namespace
