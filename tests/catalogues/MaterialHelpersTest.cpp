#include <gtest/gtest.h>

#include "data/Hooks.h"
#include "data/DataTestSupport.h"
#include "data/node/BaseData.h"
#include "catalogues/GasHelpers.h"
#include "catalogues/MaterialHelpers.h"
#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

TValueData* AddMatValue(TBaseData* AParent, const QString& AName, const QString& AText = QString()) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetSilent(AText);
  return v;
}

QString Text(const TBaseData* AData, const QString& AName) { return AData->ValueD(AName)->GetS(); }

TBaseData* AddMaterial(TBaseData* AParent, const QString& AName) {
  auto* gw = new TBaseData(AParent, AName);
  for (const char* n : {"Descr", "WNR", "DIN", "EN", "AM", "AA", "SHOW", "ASMESpecification", "ASMEGrade",
                        "ASMEUNS", "ASMEUNSShow", "ASMEPNo", "ASMEGrNo", "AWSMatNo", "AWSGroupNo"})
    AddMatValue(gw, QString::fromLatin1(n));
  return gw;
}

// Restores the catalogue translator after a test installs one.
class TranslatorGuard {
 public:
  TranslatorGuard() : m_old(TMatrixItem::Translator()) {}
  ~TranslatorGuard() { DataHooks().MatrixTranslator = m_old; }

 private:
  TMatrixItem::TTranslator m_old;
};

}  // namespace

TEST(MaterialHelpersTest, MaterialsOfANodeInAWpsAWpqrAndElsewhere) {
  // WPS: DataB/GW1, DataB/GW2 and a filler in a pass of DataC
  TBaseData wps(nullptr, QStringLiteral("WPSData"));
  auto* dataB = new TBaseData(&wps, QStringLiteral("DataB"));
  TBaseData* wgw1 = AddMaterial(dataB, QStringLiteral("GW1"));
  TBaseData* wgw2 = AddMaterial(dataB, QStringLiteral("GW2"));
  auto* dataC = new TBaseData(&wps, QStringLiteral("DataC"));
  auto* pass = new TBaseData(dataC, QStringLiteral("Lage"));
  AddMatValue(pass, QStringLiteral("Procedure"), QStringLiteral("135"));
  auto* filler = new TBaseData(pass, QStringLiteral("SZW"));
  // a stray GW1 near the filler does not count inside a WPS
  AddMaterial(pass, QStringLiteral("GW1"));

  TBaseData* gw1 = nullptr;
  TBaseData* gw2 = nullptr;
  TBaseDataUtils::GetParentMaterials(filler, gw1, gw2);
  EXPECT_EQ(gw1, wgw1);
  EXPECT_EQ(gw2, wgw2);

  // WPQR: WDR/WDRDataA
  TBaseData wpqr(nullptr, QStringLiteral("WPQRData"));
  auto* wdr = new TBaseData(&wpqr, QStringLiteral("WDR"));
  auto* wdrA = new TBaseData(wdr, QStringLiteral("WDRDataA"));
  TBaseData* qgw1 = AddMaterial(wdrA, QStringLiteral("GW1"));
  auto* test = new TBaseData(&wpqr, QStringLiteral("QTestDataA"));
  TBaseDataUtils::GetParentMaterials(test, gw1, gw2);
  EXPECT_EQ(gw1, qgw1);
  EXPECT_EQ(gw2, nullptr);

  // elsewhere: the nearest within four levels
  TBaseData quali(nullptr, QStringLiteral("WeldQuali"));
  TBaseData* sgw2 = AddMaterial(&quali, QStringLiteral("GW2"));
  auto* scope = new TBaseData(&quali, QStringLiteral("WeldQualiScope"));
  auto* sfiller = new TBaseData(scope, QStringLiteral("SZW"));
  TBaseDataUtils::GetParentMaterials(sfiller, gw1, gw2);
  EXPECT_EQ(gw1, nullptr);
  EXPECT_EQ(gw2, sgw2);

  TBaseDataUtils::GetParentMaterials(nullptr, gw1, gw2);
  EXPECT_EQ(gw1, nullptr);
  EXPECT_EQ(gw2, nullptr);
}

TEST(MaterialHelpersTest, WeldProcessThatGovernsANode) {
  TBaseData wps(nullptr, QStringLiteral("WPSData"));
  auto* pass = new TBaseData(&wps, QStringLiteral("Lage"));
  AddMatValue(pass, QStringLiteral("Procedure"), QStringLiteral("135"));
  auto* filler = new TBaseData(pass, QStringLiteral("SZW"));
  EXPECT_EQ(TBaseDataUtils::ParentWeldProcess(filler), "135");

  TBaseData wpqr(nullptr, QStringLiteral("WPQRData"));
  auto* process = new TBaseData(&wpqr, QStringLiteral("ProcessData"));
  AddMatValue(process, QStringLiteral("WeldProcess"), QStringLiteral("141"));
  auto* gas = new TBaseData(process, QStringLiteral("SGas"));
  EXPECT_EQ(TBaseDataUtils::ParentWeldProcess(gas), "141");

  // a filler of a qualification scope takes the scope's process
  TBaseData quali(nullptr, QStringLiteral("WeldQuali"));
  auto* scope = new TBaseData(&quali, QStringLiteral("WeldQualiScope"));
  AddMatValue(scope, QStringLiteral("wqsProcess"), QStringLiteral("111"));
  auto* sfiller = new TBaseData(scope, QStringLiteral("SZW"));
  EXPECT_EQ(TBaseDataUtils::ParentWeldProcess(sfiller), "111");
  // but not any other node of the scope
  auto* other = new TBaseData(scope, QStringLiteral("Other"));
  EXPECT_EQ(TBaseDataUtils::ParentWeldProcess(other), "");
  EXPECT_EQ(TBaseDataUtils::ParentWeldProcess(nullptr), "");
}

TEST(MaterialHelpersTest, Gases) {
  TBaseData pass(nullptr, QStringLiteral("Lage"));
  auto* gas = new TBaseData(&pass, QStringLiteral("SGas"));
  TValueData* descr = AddMatValue(gas, QStringLiteral("Descr"), QStringLiteral("ISO 14175 - M21 - ArC - 18"));
  TValueData* marke = AddMatValue(gas, QStringLiteral("Marke"), QStringLiteral("Corgon 18"));
  TValueData* manuf = AddMatValue(gas, QStringLiteral("Manuf"), QStringLiteral("Linde"));
  AddMatValue(gas, QStringLiteral("Group"), QStringLiteral("M21"));
  AddMatValue(gas, QStringLiteral("Flow"), QStringLiteral("15"));

  struct Case {
    const char* descr;
    const char* marke;
    const char* manuf;
    const char* expected;
  };
  const Case cases[] = {
      {"Argon 4.6", "Arcal", "Air Liquide", "Argon 4.6 (Arcal, Air Liquide)"},
      {"Argon 4.6", "", "Air Liquide", "Argon 4.6 (Air Liquide)"},
      {"Argon 4.6", "Arcal", "", "Argon 4.6 (Arcal)"},
      {"Argon 4.6", "", "", "Argon 4.6"},
      {"", "Arcal", "Air Liquide", ""},
  };
  for (const Case& c : cases) {
    descr->SetSilent(QString::fromUtf8(c.descr));
    marke->SetSilent(QString::fromUtf8(c.marke));
    manuf->SetSilent(QString::fromUtf8(c.manuf));
    EXPECT_EQ(TGasDataUtils::GasText(gas), QString::fromUtf8(c.expected));
  }

  TGasDataUtils::ClearGas(gas);
  for (const char* n : {"Group", "Descr", "Manuf", "Marke"}) EXPECT_EQ(Text(gas, QString::fromLatin1(n)), "");
  EXPECT_EQ(Text(gas, QStringLiteral("Flow")), "15");

  for (auto [name, kind] :
       {std::pair{"SGas", u'S'}, {"FGas", u'F'}, {"PGas", u'P'}, {"TGas", u'T'}, {"Gas", u'\0'}}) {
    TBaseData g(nullptr, QString::fromLatin1(name));
    EXPECT_EQ(TGasDataUtils::Kind(&g), QChar(kind)) << name;
  }
  EXPECT_EQ(TGasDataUtils::Lage(gas), &pass);
  EXPECT_EQ(TGasDataUtils::Lage(&pass), nullptr);
}

TEST(MaterialHelpersTest, BaseMaterialTests) {
  TBaseData part(nullptr, QStringLiteral("DataB"));
  TBaseData* gw1 = AddMaterial(&part, QStringLiteral("GW1"));
  TBaseData* gw2 = AddMaterial(&part, QStringLiteral("GW2"));
  EXPECT_FALSE(TGWDataUtils::hasData(gw1));
  gw1->ValueD(QStringLiteral("ASMEGrNo"))->SetSilent(QStringLiteral("1"));
  EXPECT_TRUE(TGWDataUtils::hasData(gw1));
  gw1->ValueD(QStringLiteral("ASMEGrNo"))->SetSilent(QString());
  gw1->ValueD(QStringLiteral("Descr"))->SetSilent(QStringLiteral("only a text"));
  EXPECT_FALSE(TGWDataUtils::hasData(gw1));

  EXPECT_TRUE(TGWDataUtils::isGleich(gw1, gw1));
  EXPECT_TRUE(TGWDataUtils::isGleich(gw1, gw2));  // "Descr" does not count
  EXPECT_FALSE(TGWDataUtils::isGleich(gw1, nullptr));
  gw2->ValueD(QStringLiteral("WNR"))->SetSilent(QStringLiteral("1.4301"));
  EXPECT_FALSE(TGWDataUtils::isGleich(gw1, gw2));
  gw1->ValueD(QStringLiteral("WNR"))->SetSilent(QStringLiteral("1.4301 "));
  EXPECT_FALSE(TGWDataUtils::isGleich(gw1, gw2));  // exact texts

  // Clear empties every value in one update bracket: nothing reaches the
  // parent's observers while it runs
  QStringList log;
  auto observer = datatest::Observe(&part, QStringLiteral("part"), &log);
  gw1->ValueD(QStringLiteral("EN"))->SetValue(QStringLiteral("S235JR"));
  EXPECT_FALSE(log.isEmpty());
  log.clear();
  TGWDataUtils::Clear(gw1);
  for (TBaseData* v : gw1->ValueList()) EXPECT_EQ(v->AsValue()->GetS(), "");
  EXPECT_TRUE(log.isEmpty()) << log.join(u'|').toStdString();
  EXPECT_FALSE(gw1->Updating());
}

TEST(MaterialHelpersTest, BaseMaterialTexts) {
  TranslatorGuard guard;
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return ASection == u"New" && AIdent == u"xlT_GW_GrNo" ? QStringLiteral("Gruppe Nr.") : QString();
  };
  TBaseData wps(nullptr, QStringLiteral("WPSData"));
  TValueData* ea = AddMatValue(&wps, QStringLiteral("EA"), QStringLiteral("E"));
  auto* dataB = new TBaseData(&wps, QStringLiteral("DataB"));
  TBaseData* gw = AddMaterial(dataB, QStringLiteral("GW1"));
  auto set = [gw](const char* n, const char* t) {
    gw->ValueD(QString::fromLatin1(n))->SetSilent(QString::fromUtf8(t));
  };
  set("EN", "X5CrNi18-10");
  set("DIN", "X5 CrNi 18 10");
  set("AM", "304");
  set("AA", "S30400");

  struct Case {
    const char* show;
    const char* expected;
  };
  const Case cases[] = {
      {"0", "X5CrNi18-10"}, {"1", "X5 CrNi 18 10"}, {"2", "304"}, {"3", "S30400"}, {"4", ""},
      {"", "X5CrNi18-10"}};
  for (const Case& c : cases) {
    set("SHOW", c.show);
    EXPECT_EQ(TGWDataUtils::ShortText(gw), QString::fromUtf8(c.expected)) << c.show;
  }
  set("SHOW", "2");
  EXPECT_EQ(TGWDataUtils::LongText(gw), " 304");  // without WNR it begins with a blank
  set("Descr", "Stainless steel");
  EXPECT_EQ(TGWDataUtils::ShortText(gw), "Stainless steel");
  set("WNR", "1.4301");
  EXPECT_EQ(TGWDataUtils::LongText(gw), "[1.4301] Stainless steel");

  // an ASME WPS adds the groupings that are set, as the WPS names them
  // (the translator's words, else the ASME form's)
  ea->SetSilent(QStringLiteral("A"));
  set("ASMEPNo", "8");
  set("ASMEGrNo", "1");
  set("ASMEUNS", "S30400");
  EXPECT_EQ(TGWDataUtils::LongText(gw), "[1.4301] Stainless steel, P-No. 8, Gruppe Nr. 1");
  set("ASMEUNSShow", "1");
  set("AWSGroupNo", "II");
  EXPECT_EQ(TGWDataUtils::LongText(gw), "[1.4301] Stainless steel, P-No. 8, Gruppe Nr. 1, UNS S30400");
  // an AWS WPS: the D1.1 group
  ea->SetSilent(QStringLiteral("W"));
  EXPECT_EQ(TGWDataUtils::LongText(gw), "[1.4301] Stainless steel, Group II");
  EXPECT_EQ(TGWDataUtils::ShortText(nullptr), "");
}
