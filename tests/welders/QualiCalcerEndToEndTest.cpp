// Whole qualifications through the calculator: the test scopes of a
// qualification and its weld processes from a small XML file, and the
// complete computed scope it expects: every value named there is computed
// (flag 2) with that text, every other computed value is left alone (flag 0).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "CalcTree.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "support/TestSupport.h"

using namespace morv;
using morvtest::TCalcTree;

namespace {

void SetAll(TBaseData* AData, pugi::xml_node ANode) {
  for (pugi::xml_attribute a : ANode.attributes())
    TCalcTree::Set(AData, QString::fromUtf8(a.name()), QString::fromUtf8(a.value()));
}

void ExpectScope(TWeldQualiScope* ACalc, pugi::xml_node AExpected, const QString& AWhere) {
  QStringList named;
  for (pugi::xml_attribute a : AExpected.attributes()) {
    const QString name = QString::fromUtf8(a.name());
    named << name;
    TValueData* v = ACalc->ValueNoL(name);
    ASSERT_NE(v, nullptr) << AWhere.toStdString() << " " << name.toStdString();
    EXPECT_EQ(v->GetS(), QString::fromUtf8(a.value())) << AWhere.toStdString() << " " << name.toStdString();
    EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), 2) << AWhere.toStdString() << " " << name.toStdString();
  }
  for (TBaseData* d : ACalc->ValueList()) {
    auto* v = dynamic_cast<TValueData*>(d);
    // the scope's type and its caption are no ranges
    if (!v || named.contains(v->DataName()) || v->DataName() == QLatin1String("wqsType") ||
        v->DataName() == QLatin1String("wqsCaption"))
      continue;
    EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), 0) << AWhere.toStdString() << " " << v->DataName().toStdString();
    EXPECT_EQ(v->GetS(), QString()) << AWhere.toStdString() << " " << v->DataName().toStdString();
  }
}

class QualiCalcerEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  void SetUp() override { morvtest::RegisterCalcTreeClasses(); }
};

TEST_P(QualiCalcerEndToEnd, ComputesTheWholeScope) {
  pugi::xml_document doc;
  const QString file = morvtest::TestDataDir() + QStringLiteral("/calc/") + QLatin1String(GetParam());
  ASSERT_TRUE(doc.load_file(file.toLocal8Bit().constData())) << file.toStdString();
  pugi::xml_node q = doc.child("Qualification");
  TCalcTree tree(QString::fromUtf8(q.attribute("ProofNorm").value()));
  SetAll(tree.GW1, q.child("GW1"));
  SetAll(tree.GW2, q.child("GW2"));
  SetAll(tree.T, q.child("T"));
  std::vector<std::pair<TWeldQualiScope*, pugi::xml_node>> processes;
  bool first = true;
  for (pugi::xml_node p : q.children("Process")) {
    auto scopes = first ? std::make_pair(tree.processT, tree.processC) : tree.AddProcess();
    first = false;
    SetAll(scopes.first, p.child("T"));
    processes.emplace_back(scopes.second, p.child("C"));
  }
  // as the qualification runs it: its own scope, then each process in order
  QualiCalcer().Calc(tree.T);
  for (TBaseData* item : tree.processes->ChildDatas())
    if (auto* process = dynamic_cast<TWeldQualiProcess*>(item))
      QualiCalcer().Calc(process->GetWQScopes()->byType(QStringLiteral("T")));
  ExpectScope(tree.C, q.child("C"), QStringLiteral("general"));
  int i = 0;
  for (auto& [calc, expected] : processes) ExpectScope(calc, expected, QStringLiteral("process %1").arg(++i));
}

INSTANTIATE_TEST_SUITE_P(Registers, QualiCalcerEndToEnd,
                         ::testing::Values("iso9606-1.xml", "iso14732.xml", "asme.xml", "aws.xml"));

}  // namespace
