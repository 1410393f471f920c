/*
 * These tests check two corrections made on loaded data: removing PQRs that have no scopes, and
 * renaming the type text of the radiographic exam. The corrector reaches the PQRs through the
 * IPQRRegisterScopes interface, played here by a fake register, and the exams through the global
 * ExamByType hook. Both corrections must leave unsuitable or null nodes alone, and the renaming
 * must not mark the document as modified.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "data/Hooks.h"
#include "data/catalogue/DataCorrector.h"
#include "data/node/ValueData.h"

using namespace morv;

namespace {

// A register whose PQRs are its children, each with its scope count.
class FakePQRRegister : public TBaseData, public IPQRRegisterScopes {
 public:
  FakePQRRegister() : TBaseData(nullptr, QStringLiteral("AllPQRData")) {}
  void AddPQR(const QString& AName, int AScopes) {
    auto* pqr = new TBaseData(this, AName);
    for (int i = 0; i < AScopes; ++i) new TBaseData(pqr, QStringLiteral("Scope"));
  }
  int PQRCount() const override { return ChildCount(); }
  TBaseData* PQRAt(int Index) const override { return ChildDatas().Items(Index); }
  int PQRScopeCount(const TBaseData* APQR) const override { return APQR->ChildCount(); }
  // The name is recorded before the delete, because the node is gone afterwards; the order of this
  // list shows the order of deletion.
  void DeletePQR(TBaseData* APQR) override {
    deleted.append(APQR->GetDataName());
    delete APQR;
  }
  QStringList Names() const {
    QStringList l;
    for (TBaseData* c : ChildDatas()) l.append(c->GetDataName());
    return l;
  }
  QStringList deleted;
};

struct ExamHookGuard {
  ExamHookGuard() {
    // the exams are the children of the list, their type in the value "Typ"
    DataHooks().ExamByType = [](TBaseData* AList, const QString& AType) -> TBaseData* {
      // The list is used without a null check, so CorrectExamType has to handle a null list before
      // it calls the hook.
      for (TBaseData* exam : AList->ChildDatas())
        if (TValueData* t = exam->ValueD(QStringLiteral("Typ")); t && t->GetValue() == AType) return exam;
      return nullptr;
    };
  }
  ~ExamHookGuard() { DataHooks().ExamByType = nullptr; }
};

// Values are set silently so that the tree starts unmodified; the returned TypeC value is the one
// the correction may change.
TValueData* AddExam(TBaseData* AList, const QString& AType, const QString& ATypeC) {
  auto* exam = new TBaseData(AList, QStringLiteral("Exam"));
  (new TValueData(exam, QStringLiteral("Typ")))->SetSilent(AType);
  auto* typeC = new TValueData(exam, QStringLiteral("TypeC"));
  typeC->SetSilent(ATypeC);
  return typeC;
}

}  // namespace

TEST(DataCorrector, DeletesPQRsWithoutScopesFromTheLast) {
  FakePQRRegister reg;
  reg.AddPQR("P1", 0);
  reg.AddPQR("P2", 2);
  reg.AddPQR("P3", 0);
  reg.AddPQR("P4", 1);
  reg.AddPQR("P5", 0);
  TDataCorrector::CorrectPQRwitNoScopes(&reg);
  EXPECT_EQ(reg.Names(), QStringList({"P2", "P4"}));
  // Going from the last index down keeps the remaining indexes valid: removing P5 at 4 leaves P3
  // at 2, and removing P3 leaves P1 at 0.
  EXPECT_EQ(reg.deleted, QStringList({"P5", "P3", "P1"}));

  // A plain node does not implement the register interface, so its child stays although it has no
  // children of its own.
  TBaseData notARegister(nullptr, QStringLiteral("X"));
  new TBaseData(&notARegister, QStringLiteral("Child"));
  TDataCorrector::CorrectPQRwitNoScopes(&notARegister);
  TDataCorrector::CorrectPQRwitNoScopes(nullptr);
  EXPECT_EQ(notARegister.ChildCount(), 1);
}

TEST(DataCorrector, RenamesTheRadiographicExamWithoutMarkingTheDocument) {
  ExamHookGuard hook;
  TBaseData welder(nullptr, QStringLiteral("Welder"));
  auto* list = new TBaseData(&welder, QStringLiteral("ExamList"));
  TValueData* visual = AddExam(list, QStringLiteral("Sichtprüfung"), QStringLiteral("VT"));
  TValueData* radio = AddExam(list, QStringLiteral(u"Durchstrahlungsprüfung"), QStringLiteral("RT"));
  ASSERT_FALSE(welder.Modified());

  TDataCorrector::CorrectExamType(list);
  EXPECT_EQ(radio->GetValue(), QStringLiteral("RT / UT"));
  EXPECT_EQ(visual->GetValue(), QStringLiteral("VT"));
  EXPECT_FALSE(radio->Modified());
  EXPECT_FALSE(welder.Modified());

  // a user's change is kept as a change when the text is already right
  radio->SetModified(true);
  TDataCorrector::CorrectExamType(list);
  EXPECT_TRUE(radio->Modified());
}

TEST(DataCorrector, ExamListsWithoutTheExamOrWithoutHookStay) {
  TBaseData list(nullptr, QStringLiteral("ExamList"));
  TValueData* radio = AddExam(&list, QStringLiteral(u"Durchstrahlungsprüfung"), QStringLiteral("RT"));
  // No hook is installed yet, so the exam cannot be found and its text stays RT.
  TDataCorrector::CorrectExamType(&list);
  EXPECT_EQ(radio->GetValue(), QStringLiteral("RT"));

  // Now the hook is there, but the list holds no exam of the radiographic type.
  ExamHookGuard hook;
  TBaseData other(nullptr, QStringLiteral("ExamList"));
  TValueData* bend = AddExam(&other, QStringLiteral("Biegeprüfung"), QStringLiteral("BT"));
  TDataCorrector::CorrectExamType(&other);
  TDataCorrector::CorrectExamType(nullptr);
  EXPECT_EQ(bend->GetValue(), QStringLiteral("BT"));
  EXPECT_FALSE(other.Modified());
}
