// The pass table of the WPS window as a user works in it: a pass whose weld
// process is changed keeps the filler and gas the new process welds with as
// well, loses what it does not use with a message in the user's language
// naming it; a gas picked for an ASME WPS shows its ISO group and its AWS
// classification each under its own caption.

#include <gtest/gtest.h>

#include <QTest>

#include "SmokePathSupport.h"
#include "support/TestSupport.h"
#include "lang/Lingua.h"
#include "data/catalogue/UnitMan.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "catalogues/PickerTestSupport.h"
#include "catalogues/PluginMain.h"
#include "catalogues/PluginTree.h"
#include "views/AppData.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;

namespace {

class WPSPassProcessTest : public ::testing::Test {
 protected:
  void Start(const QString& ALanguage, bool AASME = false) {
    App = std::make_unique<smokepath::TSmokeApp>(ALanguage);
    if (!AASME)
      App->AnswerNewWPS(QStringLiteral("PR-1"), QString());
    else
      App->AnswerNewWPS(QStringLiteral("PR-A"), QString(), QStringLiteral("A"));
    const smokepath::TSmokeApp::TPassTab tab = App->NewWPSOnPassTab();
    WPS = tab.WPS;
    ASSERT_NE(WPS, nullptr);
    Tree = tab.Tree;
    ASSERT_NE(Tree, nullptr);
    Column = Tree->GetColumn(Pass())->Index();
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
    ResetAppData();
  }
  TLageElement* Pass() const { return WPS->GetDataC()->GetLagen()->GetItems(0); }
  QString Stored(const char* APath) const {
    const TValueData* v = Pass()->ValueD(QString::fromLatin1(APath));
    return v ? v->GetS() : QStringLiteral("<none>");
  }
  bool Type(const char* APath, const QString& AText) {
    return smokepath::EditCell(*Tree, QString::fromLatin1(APath), Column, AText);
  }
  QString Caption(const char* APath) const {
    return Tree->GetCellText(wpspages::Row(*Tree, QString::fromLatin1(APath)), 0, false, false);
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TWPSData* WPS = nullptr;
  TWPSLageTree* Tree = nullptr;
  int Column = 1;
};

// A TIG pass with its wire, gas and tungsten electrode made a MAG pass: the
// wire and the gas (welded by 135 too) stay; the electrode goes with a word.
TEST_F(WPSPassProcessTest, WhatTheNewProcessUsesStaysAndWhatGoesIsNamed) {
  const struct {
    const char* Language;
    const char* Locale;
    const char* Diameter;
    const char* Removed;
  } languages[] = {
      {"de", "de_DE", "2,4", "verwendet nicht"},
      {"en", "en_GB", "2.4", "does not use"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(l.Locale));
    Start(QString::fromLatin1(l.Language));
    AppData().Options.StrongData = true;
    ASSERT_TRUE(Type("Procedure", QStringLiteral("141")));
    smokepath::ExpandAll(*Tree);
    const struct {
      const char* Path;
      QString Text;
    } entries[] = {
        {"SZW/Descr", QStringLiteral("ER70S-6")},
        {"SZW/EN", QStringLiteral("ISO 14341-A - G 3Si1")},
        {"SZW/WNR", QStringLiteral("1.5125")},
        {"SGas/Descr", QStringLiteral("ISO 14175 - M21")},
        {"SGas/Menge", QStringLiteral("12")},
        {"Tungsten/Typ", QStringLiteral("WL15")},
        {"Tungsten/Diameter", QString::fromLatin1(l.Diameter)},
    };
    for (const auto& e : entries) ASSERT_TRUE(Type(e.Path, e.Text)) << e.Path;
    ASSERT_EQ(Stored("Tungsten/Typ"), QStringLiteral("WL15"));
    const qsizetype boxes = App->Dialogs->Boxes.size();

    ASSERT_TRUE(Type("Procedure", QStringLiteral("135")));
    EXPECT_EQ(Stored("Procedure"), QStringLiteral("135"));
    for (const auto& e : entries) {
      const bool tungsten = QByteArray(e.Path).startsWith("Tungsten");
      EXPECT_EQ(Stored(e.Path), tungsten ? QString() : e.Text) << e.Path;
    }
    ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
    const QString said = App->Dialogs->Boxes.last().Text;
    EXPECT_TRUE(said.contains(QString::fromLatin1(l.Removed))) << said.toStdString();
    EXPECT_TRUE(said.contains(Caption("Tungsten"))) << said.toStdString();
    EXPECT_FALSE(said.contains(Caption("SZW"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("135"))) << said.toStdString();

    // to a process of the same fields nothing goes and nothing is said
    ASSERT_TRUE(Type("Procedure", QStringLiteral("138")));
    EXPECT_EQ(Stored("SZW/Descr"), QStringLiteral("ER70S-6"));
    EXPECT_EQ(App->Dialogs->Boxes.size(), boxes + 1) << App->Dialogs->Boxes.last().Text.toStdString();
    TearDown();
  }
}

// A wire speed typed for a TIG pass (fed slowly: cm/min) keeps its speed
// when the pass becomes a MAG pass (m/min) and back: the number follows the
// unit the row shows.
TEST_F(WPSPassProcessTest, AWireSpeedKeepsItsSpeedWhenTheProcessChangesItsUnit) {
  const struct {
    const char* Language;
    const char* Locale;
    QString Slow;
    QString Fast;
  } languages[] = {
      {"de", "de_DE", QStringLiteral("250,0 cm/min"), QStringLiteral("2,5 m/min")},
      {"en", "en_GB", QStringLiteral("250.0 cm/min"), QStringLiteral("2.5 m/min")},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(l.Locale));
    Start(QString::fromLatin1(l.Language));
    // the unit conversion of the program (the smoke app leaves it out)
    registerUnitConversion();
    ASSERT_TRUE(Type("Procedure", QStringLiteral("141")));
    ASSERT_TRUE(Type("DrahtSpeed", QStringLiteral("250")));
    const auto shown = [this] {
      return Tree->GetCellText(wpspages::Row(*Tree, QStringLiteral("DrahtSpeed")), Column, false, false);
    };
    EXPECT_EQ(shown(), l.Slow);
    ASSERT_TRUE(Type("Procedure", QStringLiteral("135")));
    EXPECT_EQ(shown(), l.Fast);
    ASSERT_TRUE(Type("Procedure", QStringLiteral("141")));
    EXPECT_EQ(shown(), l.Slow);
    TearDown();
  }
}

// The side panel beside the pass table offers the processes with their
// descriptions; however narrow the panel, each description is shown whole:
// its row is as tall as the description wrapped in its column.
TEST_F(WPSPassProcessTest, TheProcessPickerShowsEveryDescriptionWhole) {
  morvtest::LocaleGuard locale(QStringLiteral("de_DE"));
  Start(QStringLiteral("de"));
  auto* panel = dynamic_cast<TffLookUpDlg*>(App->Window(WPS)->GetLookupDlg());
  ASSERT_NE(panel, nullptr);
  const PVirtualNode row = smokepath::RowInView(*Tree, QStringLiteral("Procedure"));
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(Tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    Tree->Tree->GetDisplayRect(row, Column).center());
  QApplication::processEvents();
  TmyVTree* list = panel->LookupTree;
  list->resize(260, list->height());
  QApplication::processEvents();
  const TmyVTreeColumn* described = list->Header()->Column(1);
  ASSERT_TRUE(described->Visible());
  const QFontMetrics metrics(list->font());
  int processes = 0, wrapped = 0;
  for (PVirtualNode n = list->GetFirst(); n; n = list->GetNext(n)) {
    const QString text = panel->NodeData(n)->Description;
    if (text.isEmpty()) continue;
    ++processes;
    const QRect cell = list->GetDisplayRect(n, 1);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, described->Width() - 8, 100000), Qt::TextWordWrap, text);
    EXPECT_GE(cell.height(), needed.height()) << text.toStdString();
    if (metrics.horizontalAdvance(text) > described->Width()) ++wrapped;
  }
  EXPECT_GT(processes, 20);
  EXPECT_GT(wrapped, 0) << "no description is wider than its column: the panel was not narrow";
}

// An ASME WPS whose shielding gas is picked as AWS SG-A: the row of the gas
// group says it holds the ISO 14175 group (I1), the AWS classification row
// shows SG-A.
TEST_F(WPSPassProcessTest, AnASMEGasShowsItsISOGroupAndItsAWSClassUnderTheirOwnCaptions) {
  const struct {
    const char* Language;
    const char* Locale;
    QString Group;
    QString AWS;
  } languages[] = {
      {"de", "de_DE", QStringLiteral("Gasgruppe (ISO 14175)"), QStringLiteral("Klassifizierung nach AWS A5.32")},
      {"en", "en_GB", QStringLiteral("Gas group (ISO 14175)"), QStringLiteral("Classification to AWS A5.32")},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(l.Locale));
    Start(QString::fromLatin1(l.Language), true);
    ASSERT_EQ(WPS->GetWorldNorm(), QStringLiteral("A"));
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      return cattest::PickRow(
          ADialog, [](TPluginDataBase& r) { return r.FTreeParams.Text(QStringLiteral("DESCAWS")) == u"SG-A"; },
          [](TffPluginMainBase& p) {
            if (p.ActivePage() && p.ActivePage()->Tree->cFilterBox)
              p.ActivePage()->Tree->cFilterBox->setCurrentIndex(p.ActivePage()->Tree->cFilterBox->count() - 1);
          });
    });
    ASSERT_TRUE(smokepath::ClickButtonCell(*Tree, QStringLiteral("SGas/Descr"), Column));
    smokepath::ExpandAll(*Tree);
    ASSERT_EQ(Stored("SGas/AWS"), QStringLiteral("SG-A"));
    ASSERT_EQ(Stored("SGas/Group"), QStringLiteral("I1"));
    EXPECT_EQ(Caption("SGas/Group"), l.Group);
    EXPECT_TRUE(Tree->GetCellText(wpspages::Row(*Tree, QStringLiteral("SGas/Group")), Column, false, false)
                    .startsWith(QStringLiteral("I1")));
    EXPECT_EQ(Caption("SGas/AWS"), l.AWS);
    EXPECT_EQ(Tree->GetCellText(wpspages::Row(*Tree, QStringLiteral("SGas/AWS")), Column, false, false),
              QStringLiteral("SG-A"));
    TearDown();
  }
}

}  // namespace
