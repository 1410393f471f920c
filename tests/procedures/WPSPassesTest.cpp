// Passes, gases and fillers of a WPS on the built-in catalogues: computed
// signs and current types, the texts of gases and fillers, the heat input on
// every change, the rules of a process change and what reading and copying
// a pass leave alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "procedures/WPSData.h"
#include "WPSCatalogueFixture.h"

using namespace morv;
using wpstest::AddPass;
using wpstest::NewWPS;

namespace {

class WPSPassesTest : public wpstest::WPSCatalogueTest {
 protected:
  // A pass of AProcess with a filler and all four gases described.
  static TLageElement* FilledPass(TWPSData* AWPS, const char* AProcess) {
    TLageElement* pass = AddPass(AWPS, QString::fromLatin1(AProcess));
    Set(pass, "SZW/Descr", "G3Si1");
    Set(pass, "SZW/DMesser", "1.2");
    for (const char* gas : {"SGas", "FGas", "PGas", "TGas"}) {
      Set(pass, QStringLiteral("%1/Descr").arg(gas), QStringLiteral("Gas ") + QString::fromLatin1(gas));
      Set(pass, QStringLiteral("%1/YN").arg(gas), "1");
    }
    return pass;
  }
};

TEST_F(WPSPassesTest, SignsFollowTheListPositionUnlessStored) {
  auto wps = NewWPS();
  for (int i = 0; i < 3; ++i) AddPass(wps.get(), QStringLiteral("135"));
  TLageList* passes = wps->GetDataC()->GetLagen();
  EXPECT_EQ(Get(passes->GetItems(0), "Sign"), QStringLiteral("A"));
  EXPECT_EQ(Get(passes->GetItems(1), "Sign"), QStringLiteral("B"));
  EXPECT_EQ(Get(passes->GetItems(2), "Sign"), QStringLiteral("C"));
  Set(passes->GetItems(1), "Sign", "W1");
  EXPECT_EQ(Get(passes->GetItems(1), "Sign"), QStringLiteral("W1"));
  // moving a pass moves its computed sign with the position
  passes->Move(2, 0);
  EXPECT_EQ(Get(passes->GetItems(1), "Sign"), QStringLiteral("B"));
  EXPECT_EQ(Get(passes->GetItems(2), "Sign"), QStringLiteral("W1"));
  EXPECT_FALSE(passes->FGUIVisible);
  // past Z the signs go on with two letters, never with the signs after Z
  for (int i = 3; i < 60; ++i) AddPass(wps.get(), QStringLiteral("135"));
  EXPECT_EQ(Get(passes->GetItems(25), "Sign"), QStringLiteral("Z"));
  EXPECT_EQ(Get(passes->GetItems(26), "Sign"), QStringLiteral("AA"));
  EXPECT_EQ(Get(passes->GetItems(27), "Sign"), QStringLiteral("AB"));
  EXPECT_EQ(Get(passes->GetItems(52), "Sign"), QStringLiteral("BA"));
}

TEST_F(WPSPassesTest, CurrentTypeOfOlderFilesAndOfConstantCurrentMovesIntoPulsing) {
  auto wps = NewWPS();
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  // where an older file keeps the current type
  Val(pass, "StromVer/Ver")->SetSilent(QStringLiteral("4"));
  EXPECT_EQ(Get(pass, "Pulsing"), QStringLiteral("4"));
  EXPECT_EQ(Val(pass, "StromVer/Ver")->GetValue(), QString());
  EXPECT_EQ(Val(pass, "Pulsing")->GetValue(), QStringLiteral("4"));

  struct Case {
    const char* process;
    const char* pulsing;
  } cases[] = {{"111", "2"}, {"121", "2"}, {"135", "4"}, {"141", "4"}, {"999", "4"}};
  for (const Case& c : cases) {
    TLageElement* p = AddPass(wps.get(), QStringLiteral("135"));
    Set(p, "Pulsing", "4");
    Set(p, "Procedure", c.process);
    EXPECT_EQ(Get(p, "Pulsing"), QString::fromLatin1(c.pulsing)) << c.process;
    EXPECT_EQ(Val(p, "StromVer/Ver")->GetValue(), QString()) << c.process;
  }
}

TEST_F(WPSPassesTest, HeatInputFollowsEveryValueItDependsOn) {
  auto wps = NewWPS();
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  Set(pass, "Pulsing", "2");
  Set(pass, "StromVer/Grund", "200");
  Set(pass, "WeldSpeed", "30");
  EXPECT_EQ(Get(pass, "HeatInputA/Calc"), QString());  // no voltage yet
  Set(pass, "Spannung", "25");
  const QString first = Get(pass, "HeatInputA/Calc");
  EXPECT_FALSE(first.isEmpty());
  Set(pass, "WeldSpeed", "60");
  EXPECT_NE(Get(pass, "HeatInputA/Calc"), first);
  Set(pass, "Procedure", "311");  // no arc heat input
  EXPECT_EQ(Get(pass, "HeatInputA/Calc"), QString());
}

TEST_F(WPSPassesTest, ProcessChangeRules) {
  // what stays of the filler and the four gases ("1") after the change; a
  // field the new process does not use goes, with strong data only
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    int strongData;  // -1 unbound, 0 off, 1 on
    const char* kept;  // SZW, SGas, FGas, PGas, TGas
    const char* removed;
  } cases[] = {
      {"GMAW to GTAW, strict: wire and gases stay, no plasma gas", "135", "141", 1, "11101", "PGas"},
      {"GMAW to GMAW, strict", "135", "138", 1, "11101", "PGas"},
      {"to a process without filler, strict", "141", "142", 1, "01101", "SZW,PGas"},
      {"to plasma, strict: the plasma gas applies", "141", "15", 1, "11111", ""},
      {"GMAW to GTAW, not strict", "135", "141", 0, "11111", ""},
      {"GMAW to GTAW, unbound", "135", "141", -1, "11111", ""},
  };
  for (const Case& c : cases) {
    auto wps = NewWPS();
    TLageElement* pass = FilledPass(wps.get(), c.from);
    if (c.strongData >= 0) pass->SetOnRequireStrongData([&c] { return c.strongData == 1; });
    QStringList told;
    pass->SetOnFieldsRemoved([&told](const QStringList& APaths) { told += APaths; });
    Set(pass, "Procedure", c.to);
    const char* parts[] = {"SZW/Descr", "SGas/Descr", "FGas/Descr", "PGas/Descr", "TGas/Descr"};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(!Get(pass, parts[i]).isEmpty(), c.kept[i] == '1') << c.name << ": " << parts[i];
    EXPECT_EQ(told.join(u','), QString::fromLatin1(c.removed)) << c.name;
    // a cleared gas keeps whether it is used and its kind
    EXPECT_EQ(Get(pass, "PGas/YN"), QStringLiteral("1")) << c.name;
    EXPECT_EQ(Get(pass, "PGas/GasKind"), QStringLiteral("P")) << c.name;
  }
}

// The SFA specification, AWS classification, F- and A-number a catalogue
// pick stores apply to both processes of a change: an ISO pass (whose form
// hides them) and an ASME pass keep them, and they are not told as gone;
// the hook hears of every change, with nothing gone as well.
TEST_F(WPSPassesTest, AFillersClassificationStaysThroughAProcessChange) {
  const struct {
    const char* norm;
    const char* from;
    const char* to;
  } cases[] = {{"E", "141", "135"}, {"E", "135", "141"}, {"A", "GTAW", "GMAW"}, {"A", "GMAW", "GTAW"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    auto wps = NewWPS();
    wps->EA()->SetValue(QString::fromLatin1(c.norm));
    TLageElement* pass = AddPass(wps.get(), QString::fromLatin1(c.from));
    const struct {
      const char* path;
      const char* text;
    } filler[] = {{"SZW/SFA", "SFA-5.18"}, {"SZW/AWS", "ER70S-6"}, {"SZW/FNo", "F6"}, {"SZW/ANo", "A1"}};
    for (const auto& f : filler) Set(pass, f.path, f.text);
    pass->SetOnRequireStrongData([] { return true; });
    int heard = 0;
    QStringList told;
    pass->SetOnFieldsRemoved([&](const QStringList& APaths) {
      ++heard;
      told += APaths;
    });
    Set(pass, "Procedure", c.to);
    EXPECT_EQ(heard, 1);
    for (const auto& f : filler) {
      EXPECT_EQ(Get(pass, f.path), QString::fromLatin1(f.text)) << f.path;
      EXPECT_FALSE(told.contains(QString::fromLatin1(f.path))) << told.join(u',').toStdString();
    }
  }
}

TEST_F(WPSPassesTest, WireSpeedUnitsFollowTheProcess) {
  auto wps = NewWPS();
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  TValueData* speed = Val(pass, "DrahtSpeed");
  EXPECT_EQ(speed->AUnit().SI_Unit.U, Methods().byID(QStringLiteral("135"))->WireSpeedEUnit());
  Set(pass, "Procedure", "141");
  EXPECT_EQ(speed->AUnit().SI_Unit.U, Methods().byID(QStringLiteral("141"))->WireSpeedEUnit());
  EXPECT_EQ(speed->AUnit().US_Unit.U, QStringLiteral("in/min"));
}

TEST_F(WPSPassesTest, ACopiedPassKeepsItsFillerGasesAndCurrentType) {
  auto wps = NewWPS();
  TLageElement* source = FilledPass(wps.get(), "135");
  Set(source, "Pulsing", "2");
  Set(source, "Spannung", "25");
  Set(source, "StromVer/Grund", "200");
  Set(source, "WeldSpeed", "30");
  TLageElement* copy = AddPass(wps.get(), QStringLiteral("141"));
  copy->SetOnRequireStrongData([] { return true; });
  copy->CopyPassFrom(source);
  EXPECT_FALSE(copy->isCopying);
  EXPECT_EQ(Get(copy, "Procedure"), QStringLiteral("135"));
  EXPECT_EQ(Get(copy, "SZW/Descr"), QStringLiteral("G3Si1"));
  EXPECT_EQ(Get(copy, "SGas/Descr"), QStringLiteral("Gas SGas"));
  EXPECT_EQ(Get(copy, "FGas/Descr"), QStringLiteral("Gas FGas"));
  EXPECT_EQ(Get(copy, "Pulsing"), QStringLiteral("2"));
  EXPECT_EQ(Get(copy, "HeatInputA/Calc"), Get(source, "HeatInputA/Calc"));
  EXPECT_FALSE(Get(copy, "HeatInputA/Calc").isEmpty());
  // the copy's own sign comes from its position
  EXPECT_EQ(Get(copy, "Sign"), QStringLiteral("B"));
}

TEST_F(WPSPassesTest, ReadingAPassNeverClearsOrForcesValues) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("w.xml"));
  {
    auto wps = NewWPS();
    TLageElement* pass = FilledPass(wps.get(), "141");
    Val(pass, "Procedure")->SetSilent(QStringLiteral("111"));  // as another program left it
    Set(pass, "Pulsing", "4");
    wps->SaveToXML(file);
  }
  auto loaded = NewWPS();
  TLageElement* pass = AddPass(loaded.get(), QStringLiteral("135"));  // read into an existing pass
  pass->SetOnRequireStrongData([] { return true; });
  ASSERT_TRUE(loaded->Load(file, TLoadFileOption::loAll).IsSchonOK());
  EXPECT_EQ(Get(pass, "Procedure"), QStringLiteral("111"));
  EXPECT_EQ(Get(pass, "Pulsing"), QStringLiteral("4"));
  EXPECT_EQ(Get(pass, "SZW/Descr"), QStringLiteral("G3Si1"));
  EXPECT_EQ(Get(pass, "SGas/Descr"), QStringLiteral("Gas SGas"));
  EXPECT_EQ(Val(pass, "DrahtSpeed")->AUnit().SI_Unit.U, Methods().byID(QStringLiteral("111"))->WireSpeedEUnit());
  // after the read, the rules are back: a process without filler metal
  Set(pass, "Procedure", "142");
  EXPECT_EQ(Get(pass, "SZW/Descr"), QString());
}

TEST_F(WPSPassesTest, GasTexts) {
  auto wps = NewWPS();
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  TGas* gas = pass->SGas();
  Set(gas, "YN", "1");
  Set(gas, "Group", "M21");
  EXPECT_EQ(Get(gas, "Descr"), QStringLiteral("M21"));  // the group while it has no text
  EXPECT_TRUE(gas->hasPrintData());
  Set(gas, "Descr", "Ar");
  EXPECT_EQ(gas->GetGasText(), QStringLiteral("Ar"));
  Set(gas, "Marke", "X");
  EXPECT_EQ(gas->GetGasText(), QStringLiteral("Ar (X)"));
  Set(gas, "Manuf", "Y");
  EXPECT_EQ(gas->GetGasText(), QStringLiteral("Ar (X, Y)"));
  Set(gas, "Marke", "");
  EXPECT_EQ(gas->GetGasText(), QStringLiteral("Ar (Y)"));
  Set(gas, "Menge", "12");
  EXPECT_EQ(gas->GetLongText(), QStringLiteral("Ar (Y), ") + Val(gas, "Menge")->Text(false, false));
  EXPECT_TRUE(gas->GetLongText().contains(QStringLiteral("12")));
  EXPECT_EQ(gas->TreeText(false, false), gas->GetLongText());

  for (const char* yn : {"0", "", "x"}) {
    Set(gas, "YN", yn);
    EXPECT_EQ(gas->GetLongText(), QStringLiteral("none")) << yn;
  }
  Lingua().SetLingua(QStringLiteral("de"));
  EXPECT_EQ(gas->GetLongText(), QStringLiteral("keines"));
  Lingua().SetLingua(QStringLiteral("en"));

  TGas* empty = pass->TrGas();
  EXPECT_FALSE(empty->hasPrintData());
  Set(empty, "Manuf", "Y");
  EXPECT_TRUE(empty->hasPrintData());
  EXPECT_EQ(empty->GetGasText(), QString());  // no description, no brackets
}

TEST_F(WPSPassesTest, ClearingGasesAndFillers) {
  auto wps = NewWPS();
  TLageElement* pass = FilledPass(wps.get(), "135");
  for (const char* name : {"Group", "Marke", "Manuf", "Menge", "GasNo"}) Set(pass, QStringLiteral("SGas/") + name, "v");
  pass->SGas()->Clear();
  for (const char* name : {"Group", "Descr", "Marke", "Manuf", "Menge", "GasNo", "PlasmaInj"})
    EXPECT_EQ(Get(pass, QStringLiteral("SGas/") + name), QString()) << name;
  EXPECT_EQ(Get(pass, "SGas/YN"), QStringLiteral("1"));
  EXPECT_EQ(Get(pass, "SGas/GasKind"), QStringLiteral("S"));

  Set(pass, "SZW/WNR", "1.5125");
  Set(pass, "SZW/Marke", "B");
  pass->SZW()->Clear();
  for (const char* name : {"Descr", "DMesser", "WNR", "Marke", "EN"})
    EXPECT_EQ(Get(pass, QStringLiteral("SZW/") + name), QString()) << name;
}

TEST_F(WPSPassesTest, FillerTexts) {
  auto wps = NewWPS();
  TLageElement* pass = AddPass(wps.get(), QStringLiteral("135"));
  TSZW* filler = pass->SZW();
  EXPECT_EQ(filler->GetLongText(), QString());
  struct Case {
    const char* show;
    const char* descr;
  } designations[] = {{"0", "EN G 42"}, {"1", "SG2"}, {"2", "ER70S-6"}, {"3", "A5.18"}, {"7", ""}};
  Set(filler, "EN", "EN G 42");
  Set(filler, "DIN", "SG2");
  Set(filler, "AM", "ER70S-6");
  Set(filler, "AA", "A5.18");
  for (const Case& c : designations) {
    Set(filler, "SHOW", c.show);
    EXPECT_EQ(Get(filler, "Descr"), QString::fromLatin1(c.descr)) << c.show;
  }
  Set(filler, "Descr", "G3Si1");
  EXPECT_EQ(filler->GetGWLongText(), QStringLiteral("G3Si1"));
  Set(filler, "WNR", "1.5125");
  EXPECT_EQ(filler->GetGWLongText(), QStringLiteral("[1.5125] G3Si1"));
  EXPECT_EQ(filler->GetLongText(), QStringLiteral("[1.5125] G3Si1,  ,  ,  "));
  Set(filler, "DMesser", "1.2");
  Set(filler, "Manuf", "M");
  const QString unit = Val(filler, "DMesser")->ValUnit();
  EXPECT_EQ(filler->GetLongText(), QStringLiteral("[1.5125] G3Si1,  1.2 %1,  M,  ").arg(unit));
  EXPECT_EQ(filler->TreeText(false, false), filler->GetLongText());
}

}  // namespace
