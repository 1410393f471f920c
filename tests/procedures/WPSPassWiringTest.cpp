// A WPS pass read from a file leaves the values its class wires (the
// process with its change rules, the computed sign and current type, the
// gases' kinds, the heat input and its sources) unmade until something
// asks for them. These tests load the same files into such a pass and into
// one that made every value at once, and compare what callers see, what the
// rules do and what a save writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "lang/WeldMethods.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "support/TestSupport.h"
#include "DocFileTestSupport.h"
#include "WPSTestSupport.h"

using namespace morv;
using namespace docfiletest;
using wpstest::Written;

namespace passwiring {

// Whether the value at APath ("A" or "A/B") below AData is still to be
// made; asks nothing that would make it.
bool Unmade(const TBaseData* AData, const char* APath) {
  const QStringList parts = QString::fromLatin1(APath).split(u'/');
  const TBaseData* node = AData;
  for (int i = 0; i + 1 < parts.size(); ++i) node = node ? node->DatabyName(parts[i]) : nullptr;
  const TLazyChildSlots* lazy = node ? node->PendingSlots() : nullptr;
  const QString* name = TNameTable::Find(parts.last());
  const int slot = lazy && name ? lazy->SlotOfName(name) : -1;
  return slot >= 0 && node->isSlotUnmade(slot);
}

TLageElement* Pass(TWPSData* AWPS, int AIndex) { return AWPS->GetDataC()->GetLagen()->GetItems(AIndex); }

// What callers read of the values a pass's class wires.
const char* const kWiredPaths[] = {"Procedure",   "Sign",         "Pulsing",     "UseSZW",      "SZW/Descr",
                                   "SGas/Descr",  "SGas/GasKind", "FGas/Descr",  "FGas/GasKind", "PGas/GasKind",
                                   "TGas/GasKind", "HeatInputA/Calc", "StromVer/Ver", "DrahtSpeed"};

class WPSPassWiringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wpstest::SetUpWPSSuite(); }
  void SetUp() override {
    wpstest::RegisterWPSLibraries();
    // three passes as a user fills them: the gases by their groups, the
    // filler by its designation, the electrical data of a heat input
    auto wps = wpstest::NewWPS();
    const char* const processes[] = {"141", "135", "111"};
    for (const char* process : processes) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(process));
      ASSERT_NE(pass, nullptr);
      pass->ValueD(QStringLiteral("Pulsing"))->SetValue(QStringLiteral("2"));
      pass->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("24-28"));
      pass->ValueD(QStringLiteral("StromVer/Grund"))->SetValue(QStringLiteral("120-140"));
      pass->ValueD(QStringLiteral("WeldSpeed"))->SetValue(QStringLiteral("20"));
      pass->ValueD(QStringLiteral("SGas/Group"))->SetValue(QStringLiteral("I1"));
      pass->ValueD(QStringLiteral("FGas/Group"))->SetValue(QStringLiteral("N2"));
      pass->ValueD(QStringLiteral("SZW/EN"))->SetValue(QStringLiteral("G 3Si1"));
    }
    m_file = m_dir.filePath(QStringLiteral("passes.xml"));
    wps->SaveToXML(m_file);
  }
  static void TearDownTestSuite() { TMatrixLoader::ClearAllMatrices(); }

  // The saved file with each AFrom replaced by its ATo, each the first one
  // found after the edit before (all must be there).
  QString Edited(const std::vector<std::pair<QByteArray, QByteArray>>& AEdits) {
    QByteArray bytes = ReadAll(m_file);
    qsizetype after = 0;
    for (const auto& [from, to] : AEdits) {
      const qsizetype at = bytes.indexOf(from, after);
      EXPECT_GE(at, 0) << from.toStdString();
      if (at < 0) continue;
      bytes.replace(at, from.size(), to);
      after = at + to.size();
    }
    const QString file = m_dir.filePath(QStringLiteral("edited.xml"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    return file;
  }

  // The file AFile loaded lazily and eagerly.
  static std::pair<std::unique_ptr<TWPSData>, std::unique_ptr<TWPSData>> LoadBoth(const QString& AFile) {
    std::unique_ptr<TWPSData> eager;
    {
      wpstest::TFirstUse off(false);
      eager = wpstest::NewWPS();
      EXPECT_EQ(eager->Load(AFile, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    }
    auto lazy = wpstest::NewWPS();
    EXPECT_EQ(lazy->Load(AFile, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
    return {std::move(lazy), std::move(eager)};
  }

  // Every pass writes and reads the same in both.
  static void ExpectSame(TWPSData* ALazy, TWPSData* AEager) {
    ASSERT_EQ(ALazy->GetDataC()->GetLagen()->Count(), AEager->GetDataC()->GetLagen()->Count());
    EXPECT_EQ(ALazy->Modified(), AEager->Modified());
    for (int i = 0; i < ALazy->GetDataC()->GetLagen()->Count(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Written(Pass(ALazy, i)), Written(Pass(AEager, i)));
      for (const char* path : kWiredPaths) {
        SCOPED_TRACE(path);
        const TValueData* lazy = Pass(ALazy, i)->ValueD(QString::fromLatin1(path));
        const TValueData* eager = Pass(AEager, i)->ValueD(QString::fromLatin1(path));
        ASSERT_TRUE(lazy && eager);
        EXPECT_EQ(lazy->GetS(), eager->GetS());
        EXPECT_EQ(lazy->ValUnit(), eager->ValUnit());
      }
      EXPECT_EQ(Written(Pass(ALazy, i)), Written(Pass(AEager, i)));
    }
  }

  QTemporaryDir m_dir;
  QString m_file;
};

}  // namespace passwiring

using passwiring::Pass;
using passwiring::Unmade;
using passwiring::WPSPassWiringTest;

TEST_F(WPSPassWiringTest, ALoadedPassMakesTheWiredValuesOfItsPartsOnlyWhenAsked) {
  auto [lazy, eager] = LoadBoth(m_file);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TLageElement* pass = Pass(lazy.get(), i);
    // the read and its rules (heat input) leave them; the pass makes its
    // own values at once, its parts (gases, heat input, current) wait
    for (const char* path : {"SGas/GasKind", "FGas/GasKind", "PGas/GasKind", "TGas/GasKind", "HeatInputA/Calc",
                             "StromVer/Grund"})
      EXPECT_TRUE(Unmade(pass, path)) << path;
    EXPECT_NE(pass->GetWeldMethod(), nullptr);
  }
  // asked, they answer what the eager pass answers: the sign by position,
  // a gas by its group, the filler by its designation, each gas its kind
  ExpectSame(lazy.get(), eager.get());
  EXPECT_EQ(Pass(lazy.get(), 2)->ValueD(QStringLiteral("Sign"))->GetS(), u"C");
  EXPECT_EQ(Pass(lazy.get(), 0)->ValueD(QStringLiteral("SGas/Descr"))->GetS(), u"I1");
  EXPECT_EQ(Pass(lazy.get(), 0)->ValueD(QStringLiteral("SZW/Descr"))->GetS(), u"G 3Si1");
  EXPECT_EQ(Pass(lazy.get(), 0)->ValueD(QStringLiteral("PGas/GasKind"))->GetS(), u"P");
  EXPECT_FALSE(Pass(lazy.get(), 0)->ValueD(QStringLiteral("HeatInputA/Calc"))->GetS().isEmpty());
}

TEST_F(WPSPassWiringTest, FilesThatDifferFromWhatThePassWouldHoldReadAsTheEagerPassReadsThem) {
  const struct {
    const char* name;
    std::vector<std::pair<QByteArray, QByteArray>> edits;
  } cases[] = {
      // an older file without the gases' kinds: each gas gets its letter
      {"no gas kinds", {{"<GasKind Value=\"S\"", "<Other Value=\"S\""}, {"<GasKind Value=\"F\"", "<Other Value=\"F\""}}},
      // a kind the file holds, emptied or another, stays as the file has it
      {"kinds of the file", {{"<GasKind Value=\"S\"", "<GasKind Value=\"\""}, {"<GasKind Value=\"T\"", "<GasKind Value=\"X\""}}},
      // a voltage changed outside: the heat input is computed anew
      {"voltage changed", {{"<Spannung Value=\"24-28\"", "<Spannung Value=\"30\""}}},
      // a process with an attribute of its own is made by the read itself,
      // which runs no process rule (here: constant current for "111")
      {"process made by the read", {{"<Procedure Value=\"135\"", "<Procedure Extra=\"1\" Value=\"135\""}}},
      {"constant-current process made by the read",
       {{"<Procedure Value=\"111\"", "<Procedure Extra=\"1\" Value=\"111\""},
        {"<Pulsing Value=\"2\"", "<Pulsing Value=\"4\""}}},
      // an older file's current type in "StromVer"/"Ver" moves into "Pulsing"
      {"older current type", {{"<Pulsing Value=\"2\"", "<Pulsing Value=\"\""}, {"<Grund ", "<Ver Value=\"4\" /><Grund "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [lazy, eager] = LoadBoth(Edited(c.edits));
    ExpectSame(lazy.get(), eager.get());
  }
}

TEST_F(WPSPassWiringTest, AProcessChangedAfterTheLoadRunsTheProcessRules) {
  const struct {
    int pass;
    const char* process;
    int clearsFiller;  // 1: a process without filler metal, -1: as the eager pass does
  } cases[] = {{0, "142", 1}, {1, "136", -1}, {1, "111", -1}, {2, "141", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.process);
    for (const char* first : {"", "Procedure"}) {
      // asked before the change, or first made by the change itself
      auto [lazy, eager] = LoadBoth(m_file);
      for (TWPSData* wps : {lazy.get(), eager.get()}) {
        TLageElement* pass = Pass(wps, c.pass);
        pass->SetOnRequireStrongData([] { return true; });
        if (*first) pass->ValueD(QString::fromLatin1(first))->GetS();
        pass->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(c.process));
      }
      if (c.clearsFiller > 0) EXPECT_TRUE(Pass(lazy.get(), c.pass)->ValueD(QStringLiteral("SZW/EN"))->GetS().isEmpty());
      ExpectSame(lazy.get(), eager.get());
    }
  }
}

TEST_F(WPSPassWiringTest, ALoadedWireSpeedTakesTheUnitsOfTheProcessRead) {
  // what happens to the first pass (read with "141", a process of slow wire
  // speed) before its wire speed is first asked; the next pass is a "135"
  const struct {
    const char* name;
    std::function<void(TLageElement*, TLageElement*)> act;
    const char* unitsOf;  // the process whose units the wire speed then has
  } cases[] = {
      {"asked at once", [](TLageElement*, TLageElement*) {}, "141"},
      // a process set without its rules leaves the units the read gave
      {"process set silently",
       [](TLageElement* p, TLageElement*) { p->ValueD(QStringLiteral("Procedure"))->SetSilent(QStringLiteral("135")); },
       "141"},
      {"process changed",
       [](TLageElement* p, TLageElement*) { p->ValueD(QStringLiteral("Procedure"))->SetValue(QStringLiteral("135")); },
       "135"},
      {"copied from the next pass", [](TLageElement* p, TLageElement* next) { p->CopyPassFrom(next); }, "135"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [lazy, eager] = LoadBoth(m_file);
    for (TWPSData* wps : {lazy.get(), eager.get()}) c.act(Pass(wps, 0), Pass(wps, 1));
    const TWeldMethod* method = Methods().byID(QString::fromLatin1(c.unitsOf));
    ASSERT_NE(method, nullptr);
    for (TWPSData* wps : {lazy.get(), eager.get()}) {
      const TValueData* speed = Pass(wps, 0)->ValueD(QStringLiteral("DrahtSpeed"));
      ASSERT_NE(speed, nullptr);
      EXPECT_EQ(speed->AUnit().SI_Unit.U, method->WireSpeedEUnit());
      EXPECT_EQ(speed->AUnit().US_Unit.U, method->WireSpeedIUnit());
    }
    ExpectSame(lazy.get(), eager.get());
  }
}

TEST_F(WPSPassWiringTest, AHeatInputTheReadComputesAnewIsKeptAsAFileTextOfTheRead) {
  // the file's heat input is not what the pass's values give: the read
  // computes it anew; a lazy pass keeps the new text where the file's was
  const struct {
    const char* name;
    std::vector<std::pair<QByteArray, QByteArray>> edits;
    bool staysUnmade;  // the first pass's result after the read
  } cases[] = {
      {"stale text", {{"<Calc Value=\"", "<Calc Value=\"9"}}, true},
      // a programme without heat input: the new text is empty
      {"no heat input", {{"<Pulsing Value=\"2\"", "<Pulsing Value=\"7\""}}, true},
      // an element of more than a plain text makes the value, which is set
      {"made by the read", {{"<Calc Value=\"", "<Calc Extra=\"1\" Value=\"9"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto [lazy, eager] = LoadBoth(Edited(c.edits));
    EXPECT_EQ(Unmade(Pass(lazy.get(), 0), "HeatInputA/Calc"), c.staysUnmade);
    EXPECT_EQ(wpstest::Written(lazy.get()), wpstest::Written(eager.get()));
    ExpectSame(lazy.get(), eager.get());
    // edits after the load compute it again, as the eager pass does
    for (TWPSData* wps : {lazy.get(), eager.get()}) {
      Pass(wps, 0)->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("30"));
      Pass(wps, 1)->ValueD(QStringLiteral("Pulsing"))->SetValue(QStringLiteral("7"));
    }
    EXPECT_EQ(wpstest::Written(lazy.get()), wpstest::Written(eager.get()));
    ExpectSame(lazy.get(), eager.get());
  }
}
