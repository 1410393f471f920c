// Heat input from voltage, current, travel speed, current programme and the
// thermal efficiency of the process table, under a "." and a "," locale.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "lang/WeldMethods.h"
#include "procedures/EnergyCalcer.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

QString L(const char* AText, QChar ASep) {
  QString s = QString::fromUtf8(AText);
  if (ASep != u'.') s.replace(u'.', ASep);
  return s;
}

class EnergyCalcerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Methods().Count() == 0) Methods().LoadFromXML();
  }
};

}  // namespace

TEST_F(EnergyCalcerTest, ThermalEfficiencyOfTheProcessTable) {
  struct Case {
    const char* process;
    double k;
  } cases[] = {{"111", 0.8}, {"114", 0.8}, {"131", 0.8}, {"135", 0.8}, {"136", 0.8}, {"121", 1.0},
               {"125", 1.0}, {"141", 0.6}, {"145", 0.6}, {"15", 0.6},  {"151", 0.6}, {"155", 0.6},
               {"SMAW", 1},  {"GTAW", 1},  {"311", 0},   {"OFW", 0},   {"211", 0},   {"421", 0},
               {"43", 0},    {"511", 0},   {"521", 0},   {"783", 0},   {"NONE", 0},  {"999", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Methods().byID(QString::fromLatin1(c.process))->Faktor(), c.k) << c.process;
  for (const auto& m : Methods().Items()) EXPECT_TRUE(m->Faktor() >= 0 && m->Faktor() <= 1) << m->ID().toStdString();
  // a table row without a factor reads 1
  pugi::xml_document doc;
  doc.load_string("<Processes><Process><ID>999</ID><HI-Factor/></Process></Processes>");
  TWeldMethods table;
  table.LoadFromDocument(doc);
  EXPECT_DOUBLE_EQ(table.byID(QStringLiteral("999"))->Faktor(), 1.0);
}

TEST_F(EnergyCalcerTest, HeatInputTable) {
  const int C = TMorvEnergyCalcer::kConstantCurrent;
  const int P = TMorvEnergyCalcer::kPulsedCurrent;
  struct Case {
    const char* process;  // the factor comes from the process table
    int type;
    const char *U, *I1, *I2, *t1, *t2, *V;
    const char* expected;
  } cases[] = {
      // computed by hand: Q = k U I 60 / (v 10000), v in cm/min
      {"135", C, "24-28", "200-240", "", "", "", "30-40", "0.576 - 1.075"},
      {"141", C, "12", "120", "", "", "", "10", "0.518"},
      {"121", C, "30", "500", "", "", "", "50", "1.800"},
      {"SMAW", C, "22", "120", "", "", "", "15", "1.056"},
      {"135", P, "25", "100", "200", "1", "3", "30", "0.700"},
      {"311", C, "24", "200", "", "", "", "30", ""},
      {"999", C, "24", "200", "", "", "", "30", ""},
      // the arithmetic's own rows, k 0.8 (131) and 1 (GMAW)
      {"131", C, "20-22", "100-120", "", "", "", "10-12", "0.800 - 1.267"},
      {"GMAW", C, "20", "100", "", "", "", "10", "1.200"},
      {"GMAW", P, "20", "100", "200", "", "", "10", "1.800"},     // mean 150
      {"GMAW", P, "20", "100", "200", "1", "3", "10", "2.100"},   // mean 175
      {"GMAW", P, "20", "100", "200", "0", "3", "10", "1.800"},   // one duration 0: plain mean
      {"GMAW", P, "20", "100", "", "", "", "10", ""},             // no pulse current
      {"GMAW", P, "20", "", "200", "", "", "10", ""},             // no base current
      {"GMAW", 0, "20", "100", "", "", "", "10", ""},             // no programme
      {"GMAW", 3, "20", "100", "", "", "", "10", ""},             // a programme without arithmetic
      {"GMAW", C, "20", "100", "", "", "", "0", ""},              // no travel speed
      {"GMAW", C, "20", "100", "", "", "", "", ""},
      {"GMAW", C, "0-20", "100", "", "", "", "10", "0.000 - 1.200"},  // a lower end of 0 stays
  };
  for (const char* locale : {"en_GB", "de_DE"}) {
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    const QChar sep = QLocale().decimalPoint().at(0);
    for (const Case& c : cases) {
      const double k = Methods().byID(QString::fromLatin1(c.process))->Faktor();
      EXPECT_EQ(TMorvEnergyCalcer::Calc(c.type, L(c.U, sep), L(c.I1, sep), L(c.I2, sep), L(c.t1, sep),
                                        L(c.t2, sep), L(c.V, sep), k),
                L(c.expected, sep))
          << locale << " " << c.process << " U " << c.U << " I " << c.I1 << " v " << c.V;
    }
  }
  EXPECT_DOUBLE_EQ(TMorvEnergyCalcer::CalcConst(100, 20, 10), 1.2);
  EXPECT_EQ(TMorvEnergyCalcer::CalcConst(100, 20, -1), 0);
  EXPECT_EQ(TMorvEnergyCalcer::EnergyValueNames(),
            QStringList({"DoCalcEnergy", "WeldProcess", "Ver", "Pulsing", "WeldSpeed", "Spannung", "Grund",
                         "Impuls", "Dauer1", "Dauer2"}));
}
