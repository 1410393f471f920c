// Whole qualifications of a register made from the built-in catalogue: the
// materials and test scopes of a small XML fixture are entered as a user
// enters them (the change rules run), then the qualification calculates its
// ranges. Every value the fixture expects in a computed scope holds that
// text with flag 2; every other value of the catalogue's computed scope is
// left alone (flag 0).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "RegisterFixture.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "support/TestSupport.h"
#include "welders/calc/QualiCalcer.h"

using namespace morv;

namespace {

class RangeRegisterEndToEnd : public morvtest::RegisterFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  static void SetUpTestSuite() {
    RegisterFixture::SetUpTestSuite();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
  // Enters every attribute of ANode as an edit of AData's value.
  static void Enter(TBaseData* AData, pugi::xml_node ANode) {
    for (pugi::xml_attribute a : ANode.attributes()) {
      TValueData* v = AData->ValueD(QString::fromUtf8(a.name()));
      ASSERT_NE(v, nullptr) << AData->GetDataName().toStdString() << " " << a.name();
      v->SetValue(QString::fromUtf8(a.value()));
    }
  }
  // AParent's "C" holds what every calculation gives; its "Register" what
  // a register's test scope adds, as it holds every value, empty or not.
  static void Expect(TWeldQualiScope* ACalc, pugi::xml_node AParent, const std::string& AWhere) {
    ASSERT_NE(ACalc, nullptr) << AWhere;
    QStringList named;
    std::vector<pugi::xml_attribute> expected;
    for (const char* part : {"C", "Register"})
      for (pugi::xml_attribute a : AParent.child(part).attributes()) expected.push_back(a);
    for (pugi::xml_attribute a : expected) {
      const QString name = QString::fromUtf8(a.name());
      named << name;
      TValueData* v = ACalc->ValueD(name);
      ASSERT_NE(v, nullptr) << AWhere << " " << a.name();
      EXPECT_EQ(v->GetS(), QString::fromUtf8(a.value())) << AWhere << " " << a.name();
      EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), 2) << AWhere << " " << a.name();
    }
    for (TBaseData* d : ACalc->ValueList()) {
      auto* v = dynamic_cast<TValueData*>(d);
      if (v && !named.contains(v->DataName())) {
        EXPECT_EQ(v->SubInfo().GetI(kTakeCalcedData), 0) << AWhere << " " << v->DataName().toStdString();
      }
    }
  }
};

TEST_P(RangeRegisterEndToEnd, CalculatesTheWholeScope) {
  pugi::xml_document doc;
  const QString file = morvtest::TestDataDir() + QStringLiteral("/calc/") + QLatin1String(GetParam());
  ASSERT_TRUE(doc.load_file(file.toLocal8Bit().constData())) << file.toStdString();
  pugi::xml_node q = doc.child("Qualification");
  const QString norm = QString::fromUtf8(q.attribute("ProofNorm").value());
  const QString world = norm.startsWith(QLatin1String("ASME")) ? QStringLiteral("A")
                        : norm.startsWith(QLatin1String("AWS")) ? QStringLiteral("W")
                                                                : QStringLiteral("E");
  TWeldQuali* quali = AddQuali(AddWelder(), norm, world);
  ASSERT_NE(quali, nullptr);
  for (const char* gw : {"GW1", "GW2"})
    if (pugi::xml_node n = q.child(gw)) {
      TBaseData* material = quali->DataD(QStringLiteral("Materials/") + QLatin1String(gw));
      ASSERT_NE(material, nullptr) << gw;
      Enter(material, n);
    }
  ASSERT_NO_FATAL_FAILURE(Enter(quali->GetWQScopes()->byType(QStringLiteral("T")), q.child("T")));
  std::vector<std::pair<TWeldQualiProcess*, pugi::xml_node>> processes;
  int index = 0;
  for (pugi::xml_node p : q.children("Process")) {
    if (index >= quali->GetProcesses()->Count()) NewItem(quali->GetProcesses());
    auto* process = dynamic_cast<TWeldQualiProcess*>(quali->GetProcesses()->ItemData(index++));
    ASSERT_NE(process, nullptr);
    ASSERT_NE(process->GetWQScopes()->byType(QStringLiteral("T")), nullptr);
    ASSERT_NO_FATAL_FAILURE(Enter(process->GetWQScopes()->byType(QStringLiteral("T")), p.child("T")));
    processes.emplace_back(process, p);
  }
  quali->QualiCalcingAllowed = true;
  quali->CalcQuali();
  Expect(quali->GetWQScopes()->byType(QStringLiteral("C")), q, "general");
  int i = 0;
  for (auto& [process, expected] : processes)
    Expect(process->GetWQScopes()->byType(QStringLiteral("C")), expected, "process " + std::to_string(++i));
}

INSTANTIATE_TEST_SUITE_P(Registers, RangeRegisterEndToEnd,
                         ::testing::Values("iso9606-1.xml", "iso14732.xml", "asme.xml", "aws.xml"));

}  // namespace

// A material edit in a register: the test-piece dimensions of the "T" scope
// follow first, then the range of base materials; a joint-type edit moves
// the dimensions between groove and fillet. Under ISO nothing is written
// into the dimensions and the material range is emptied.
class RangeRegisterMaterials : public morvtest::RegisterFixture {};

TEST_F(RangeRegisterMaterials, MaterialEditsFollowThroughTheRecords) {
  TWeldQuali* quali = AddQuali(AddWelder(), QStringLiteral("ASME IX"), QStringLiteral("A"));
  ASSERT_NE(quali, nullptr);
  quali->QualiCalcingAllowed = true;
  TWeldQualiScope* T = quali->GetWQScopes()->byType(QStringLiteral("T"));
  TWeldQualiScope* C = quali->GetWQScopes()->byType(QStringLiteral("C"));
  TBaseData* gw1 = quali->DataD(QStringLiteral("Materials/GW1"));
  TBaseData* gw2 = quali->DataD(QStringLiteral("Materials/GW2"));
  ASSERT_TRUE(T && C && gw1 && gw2);
  Set(T, "wqsJointtype", QStringLiteral("BW"));
  Set(gw1, "ASMEPNo", QStringLiteral("1"));
  Set(gw2, "ASMEPNo", QStringLiteral("8"));
  EXPECT_EQ(Text(C, "wqsBaseMaterials"), QStringLiteral("vaPnoG1"));
  EXPECT_EQ(C->ValueD(QStringLiteral("wqsBaseMaterials"))->SubInfo().GetI(kTakeCalcedData), 2);
  Set(gw2, "ASMEPNo", QStringLiteral("21"));
  EXPECT_EQ(Text(C, "wqsBaseMaterials"), QStringLiteral("vaPnoG1, vaPnoG2"));

  Set(gw1, "MatThickness", QStringLiteral("10"));
  Set(gw2, "MatThickness", QStringLiteral("12"));
  EXPECT_EQ(Text(T, "PlateThicknessGroove"), QStringLiteral("10"));
  Set(gw1, "MatDiameter", QStringLiteral("60.3"));
  EXPECT_EQ(Text(T, "PlateThicknessGroove"), QStringLiteral("12"));
  EXPECT_EQ(Text(T, "PipeThicknessGroove"), QStringLiteral("10"));
  EXPECT_EQ(Text(T, "PipeDiameterGroove"), QStringLiteral("60.3"));
  Set(T, "wqsJointtype", QStringLiteral("FW"));
  EXPECT_EQ(Text(T, "PlateThicknessFillet"), QStringLiteral("12"));
  EXPECT_EQ(Text(T, "PipeThicknessFillet"), QStringLiteral("10"));
  EXPECT_EQ(Text(T, "PipeDiameterFillet"), QStringLiteral("60.3"));
  for (const char* n : {"PlateThicknessGroove", "PipeThicknessGroove", "PipeDiameterGroove"})
    EXPECT_EQ(Text(T, n), QString()) << n;

  // the same register under ISO: the dimensions stay, the range empties
  Set(quali, "EA", QStringLiteral("E"));
  Set(quali, "ProofNorm", QStringLiteral("ISO 9606-1"));
  Set(gw1, "MatThickness", QStringLiteral("4"));
  EXPECT_EQ(Text(T, "PipeThicknessFillet"), QStringLiteral("10"));
  EXPECT_EQ(Text(C, "wqsBaseMaterials"), QString());
  EXPECT_EQ(C->ValueD(QStringLiteral("wqsBaseMaterials"))->SubInfo().GetI(kTakeCalcedData), 2);
}
