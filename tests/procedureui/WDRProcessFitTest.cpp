// The process grid of the weld data record: a process entry whose weld
// process the user retypes keeps its gas, filler and current type, and what
// the new process's pickers do not offer is named in a message and marked
// in its cells, with a hint.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "catalogues/PluginManager.h"
#include "procedureui/PassProcessFit.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"

using namespace morv;

namespace {

class WDRProcessFitTest : public wdrcard::WDRCardTest {
 protected:
  void SetUp() override {
    wdrcard::WDRCardTest::SetUp();
    PluginManager().SetPluginPaths({PluginDir.path()});
    PluginManager().LoadPlugins();
  }
  void TearDown() override {
    wdrcard::WDRCardTest::TearDown();
    PluginManager().SetPluginPaths({});
    PluginManager().FPlugins.Clear();
    TPassProcessFit::Reset();
  }
  QTemporaryDir PluginDir;
};

TEST_F(WDRProcessFitTest, ARetypedProcessKeepsItsEntriesAndNamesWhatDoesNotFit) {
  const struct {
    const char* From;
    const char* To;
    const char* Gas;
    const char* Filler;
    const char* Current;
    const char* Named;  // marked rows: gas, filler, current type
  } cases[] = {
      {"141", "135", "ISO 14175 - I1 - Ar", "EN ISO 636-A - W 42 5 W3Si1", "vaDCEN", "SGas,SZW,CurrentType"},
      {"135", "141", "ISO 14175 - M21 - ArC - 18", "EN ISO 14341-A - G 42 2 M21 3Si1", "vaDCEP",
       "SGas,SZW,CurrentType"},
      {"135", "138", "ISO 14175 - M21 - ArC - 18", "EN ISO 14341-A - G 42 2 M21 3Si1", "vaDCEP", "SZW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.To);
    ASSERT_NE(MakeCard("E"), nullptr);
    TffWDRProzessDatasTree* tree = AddProcessOnCard(QString::fromLatin1(c.From));
    ASSERT_NE(tree, nullptr);
    TBaseData* process = WDR()->GetDataListP()->ItemData(0);
    for (const auto& [path, text] : {std::pair{"SGas/YN", "1"}, std::pair{"SGas/Descr", c.Gas},
                                     std::pair{"SZW/YN", "1"}, std::pair{"SZW/Descr", c.Filler},
                                     std::pair{"CurrentType", c.Current}})
      wpqrtest::Set(process, QString::fromLatin1(path), QString::fromUtf8(text));
    wpspages::ShowAll(*tree);
    const qsizetype boxes = Dialogs->Boxes.size();

    morvtest::TypeIntoCell(*tree->Tree, wpspages::Row(*tree, QStringLiteral("WeldProcess")), 1,
                           QString::fromLatin1(c.To));
    QApplication::processEvents();
    wpspages::ShowAll(*tree);
    ASSERT_EQ(wpqrtest::Get(process, QStringLiteral("WeldProcess")), QString::fromLatin1(c.To));
    // everything stays
    EXPECT_EQ(wpqrtest::Get(process, QStringLiteral("SGas/Descr")), QString::fromUtf8(c.Gas));
    EXPECT_EQ(wpqrtest::Get(process, QStringLiteral("SZW/Descr")), QString::fromUtf8(c.Filler));
    EXPECT_EQ(wpqrtest::Get(process, QStringLiteral("CurrentType")), QString::fromLatin1(c.Current));

    ASSERT_EQ(Dialogs->Boxes.size(), boxes + 1);
    const QString said = Dialogs->Boxes.last().Text;
    EXPECT_TRUE(said.contains(QStringLiteral("the pickers offer none of these"))) << said.toStdString();
    const QStringList named = QString::fromLatin1(c.Named).split(u',');
    const struct {
      const char* Key;
      const char* Row;
      QString Shown;
    } judged[] = {{"SGas", "SGas/Descr", QString::fromUtf8(c.Gas)},
                  {"SZW", "SZW/Descr", QString::fromUtf8(c.Filler)},
                  {"CurrentType", "CurrentType", QString()}};
    for (const auto& j : judged) {
      SCOPED_TRACE(j.Key);
      const bool isNamed = named.contains(QString::fromLatin1(j.Key));
      const PVirtualNode row = wpspages::Row(*tree, QString::fromLatin1(j.Row));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(tree->GetBackgroundColor(row, 1) == TPassProcessFit::MarkColor(), isNamed);
      EXPECT_EQ(tree->GetCellText(row, 1, false, true).contains(QStringLiteral("Not offered for process")), isNamed);
      if (!j.Shown.isEmpty()) {
        EXPECT_EQ(said.contains(j.Shown), isNamed) << said.toStdString();
      }
    }
    delete Card.data();
  }
}

}  // namespace
