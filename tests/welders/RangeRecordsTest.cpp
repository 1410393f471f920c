// The range calculator as the register runs it: qualifications made from
// the built-in catalogue, edits that recalculate (or don't), and the walk
// over both rule lists that checks them against the catalogue, the texts
// and the look-up lists.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "RegisterFixture.h"
#include "data/catalogue/Matrix.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "welders/calc/QualiCalcer.h"

using namespace morv;

namespace {

class RangeRecords : public morvtest::RegisterFixture {
 protected:
  void SetUp() override {
    RegisterFixture::SetUp();
    welder = AddWelder();
  }
  TWeldQualiScope* ProcessScope(TWeldQuali* AQuali, const char* AType, int AIndex = 0) {
    auto* process = dynamic_cast<TWeldQualiProcess*>(AQuali->GetProcesses()->ItemData(AIndex));
    return process ? process->GetWQScopes()->byType(QString::fromLatin1(AType)) : nullptr;
  }
  static int Flag(TBaseData* AScope, const char* AName) {
    return AScope->ValueD(QString::fromLatin1(AName))->SubInfo().GetI(kTakeCalcedData);
  }
  TWelder* welder = nullptr;
};

// A "T" edit recalculates only while calculating is allowed; under AWS a
// GMAW test in spray transfer qualifies FCAW too, as the rules run in order.
TEST_F(RangeRecords, TestEditsRecalculateWhileAllowed) {
  TWeldQuali* quali = AddQuali(welder, QStringLiteral("AWS D1.1"), QStringLiteral("W"));
  ASSERT_NE(quali, nullptr);
  TWeldQualiScope* T = ProcessScope(quali, "T");
  TWeldQualiScope* C = ProcessScope(quali, "C");
  ASSERT_TRUE(T && C);
  Set(T, "wqsProcess", QStringLiteral("GMAW"));
  EXPECT_EQ(Text(C, "wqsProcess"), QString());
  EXPECT_EQ(Flag(C, "wqsProcess"), 0);

  quali->QualiCalcingAllowed = true;
  Set(T, "Uebergang", QStringLiteral("vaTMSpray"));
  EXPECT_EQ(Text(C, "Uebergang"), QStringLiteral("vaTMGlobular, vaTMSpray, vaTMPulsed"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("GMAW, FCAW"));
  EXPECT_EQ(Flag(C, "wqsProcess"), 2);
  Set(T, "Uebergang", QStringLiteral("vaTMShortCircuit"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("GMAW"));

  // the norm: ASME has no widening
  Set(T, "Uebergang", QStringLiteral("vaTMSpray"));
  Set(quali, "ProofNorm", QStringLiteral("ASME IX"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("GMAW"));
  EXPECT_EQ(Flag(C, "wqsProcess"), 2);

  // the qualification's own scope: the pipe diameter under ASME
  Set(quali->GetWQScopes()->byType("T"), "wqsDiameter", QStringLiteral("88.9"));
  EXPECT_EQ(Text(quali->GetWQScopes()->byType("C"), "wqsDiameter"), QStringLiteral("≥ 73"));

  quali->QualiCalcingAllowed = false;
  Set(T, "wqsProcess", QStringLiteral("SMAW"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("GMAW"));
}

// Edits of "R" and "C" never start a run.
TEST_F(RangeRecords, RangeAndCalculatedEditsDoNotRecalculate) {
  TWeldQuali* quali = AddQuali(welder, QStringLiteral("ISO 9606-1"), QStringLiteral("E"));
  ASSERT_NE(quali, nullptr);
  quali->QualiCalcingAllowed = true;
  TWeldQualiScope* T = ProcessScope(quali, "T");
  TWeldQualiScope* R = ProcessScope(quali, "R");
  TWeldQualiScope* C = ProcessScope(quali, "C");
  Set(T, "wqsProcess", QStringLiteral("141"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("141, 142, 143, 145"));
  // a marker a run would overwrite
  Store(C, "wqsProcess", QStringLiteral("marker"));
  C->ValueD(QStringLiteral("wqsProcess"))->SubInfo().SetI(kTakeCalcedData, 1);
  Set(R, "wqsProcess", QStringLiteral("141"));
  Set(R, "wqsGas", QStringLiteral("I1"));
  Set(C, "wqsGas", QStringLiteral("I1"));
  Set(quali->GetWQScopes()->byType("R"), "wqsThickness", QStringLiteral("3"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("marker"));
  EXPECT_EQ(Flag(C, "wqsProcess"), 1);
  // a "T" edit does
  Set(T, "wqsGas", QStringLiteral("M21"));
  EXPECT_EQ(Text(C, "wqsProcess"), QStringLiteral("141, 142, 143, 145"));
  EXPECT_EQ(Text(C, "wqsGas"), QStringLiteral("vawqsCompGas"));
  EXPECT_EQ(Flag(C, "wqsProcess"), 2);
}

// A butt weld under ISO 9606-1: the thickness range moves to the deposited
// thickness of each process.
TEST_F(RangeRecords, ButtWeldThicknessIsDeposited) {
  TWeldQuali* quali = AddQuali(welder, QStringLiteral("ISO 9606-1"), QStringLiteral("E"));
  quali->QualiCalcingAllowed = true;
  TWeldQualiScope* T = quali->GetWQScopes()->byType("T");
  Set(T, "wqsJointtype", QStringLiteral("BW"));
  Set(T, "wqsThickness", QStringLiteral("10"));
  Set(ProcessScope(quali, "T"), "wqsProcess", QStringLiteral("311"));
  Set(ProcessScope(quali, "T"), "wqsFillerThickness", QStringLiteral("10"));
  EXPECT_EQ(Text(quali->GetWQScopes()->byType("C"), "wqsThickness"), QString());
  EXPECT_EQ(Flag(quali->GetWQScopes()->byType("C"), "wqsThickness"), 2);
  EXPECT_EQ(Text(ProcessScope(quali, "C"), "wqsFillerThickness"), QStringLiteral("3-15"));
  // a fillet weld: the thickness is the plate's, the deposited one empty
  Set(T, "wqsJointtype", QStringLiteral("FW"));
  Set(T, "wqsThickness", QStringLiteral("2"));
  EXPECT_EQ(Text(quali->GetWQScopes()->byType("C"), "wqsThickness"), QStringLiteral("2-4"));
  EXPECT_EQ(Text(ProcessScope(quali, "C"), "wqsFillerThickness"), QString());
}

// ------------------------------------------------------------ the catalogue lint

// The look-up lists a catalogue entry names, conditions and options ("-D") stripped.
QStringList LookupListsOf(const TMatrixItem* AItem) {
  QStringList lists;
  static const QRegularExpression name(QStringLiteral("xl[A-Za-z0-9_\\-]+"));
  for (auto it = name.globalMatch(AItem->S(QStringLiteral("Lookup"))); it.hasNext();)
    lists << TMorvLookupRec(it.next().captured()).LookupItemName;
  return lists;
}

TEST_F(RangeRecords, RuleListsFitTheCatalogueTextsAndLists) {
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  TMorvQualiCalcer calcer;
  struct TList {
    const char* matrix;
    const TQualiRuleList* rules;
  };
  QStringList faults;
  QSet<QString> codes;
  int checkedTests = 0;
  for (const TList& l : {TList{"WelderQualiScope", &calcer.GenerellRules()},
                         TList{"WelderQualiScopePro", &calcer.ProcessRules()}}) {
    const TMatrix* matrix = MatrixList().GetMatrix(QString::fromLatin1(l.matrix));
    ASSERT_NE(matrix, nullptr) << l.matrix;
    auto entry = [&](const QString& AName) { return matrix->Root()->Items().byDataName(AName); };
    auto need = [&](const QString& AName, const QString& AWhat) {
      if (!AName.isEmpty() && !entry(AName)) faults << QString::fromLatin1(l.matrix) + QStringLiteral(": ") + AWhat + u' ' + AName;
    };
    for (const auto& rule : *l.rules) {
      const QString& value = rule->ValueName();
      need(value, QStringLiteral("value"));
      need(rule->CondValueName(), QStringLiteral("measure"));
      for (const QString& read : rule->ReadValueNames()) need(read, value + QStringLiteral(" reads"));
      const TMatrixItem* item = entry(value);
      const QStringList lists = item ? LookupListsOf(item) : QStringList();
      for (const TQualiCalcItem& row : rule->Items()) {
        for (int i = 0; i < row.CondNames.size(); ++i)
          if (row.CondValues.at(i) != u"*") need(row.CondNames.at(i), value + QStringLiteral(" condition"));
        for (const QString& c : row.RangeValue.split(QStringLiteral(", ")))
          if (c.startsWith(QLatin1String("va"))) codes.insert(c);
        // a code tested for must be one the user can choose
        const QString& test = row.TestValue;
        if (test.isEmpty() || test == u"*" || test == u"$same$" || lists.isEmpty()) continue;
        ++checkedTests;
        bool listed = false;
        for (const QString& list : lists)
          if (const TLookupItem* li = LookupMan().GetItem(list); li && li->GetEntry(test)) listed = true;
        if (!listed) faults << value + QStringLiteral(": test value ") + test + QStringLiteral(" in none of ") + lists.join(u',');
      }
    }
  }
  EXPECT_GT(checkedTests, 100);
  for (const QString& c : codes) {
    const TLinguaItem* item = Lingua().GetLangItem(QStringLiteral("New"), c);
    for (const char* lang : {"en", "de"})
      if (!item || item->GetText(QLatin1String(lang)).isEmpty()) faults << c + QStringLiteral(" has no text ") + QLatin1String(lang);
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
