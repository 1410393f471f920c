// A pass whose weld process the user changes in the WPS pass table keeps
// what applies to both processes (the SFA specification, AWS
// classification, F- and A-number a catalogue pick stored) and names, in
// the message and by a mark on its cells, what stays but the new process's
// pickers do not offer: argon on a MAG pass, M21 and DC+ on a TIG pass, a
// TIG rod on a 135 pass. Told as a table of process changes.

#include <gtest/gtest.h>

#include <QTest>

#include "SmokePathSupport.h"
#include "support/TestSupport.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/PassProcessFit.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "views/AppData.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;

namespace {

// What a pass holds before its process changes, as the pickers store it.
struct TFitFill {
  const char* Filler;   // the designation ("Descr", and "EN" of an ISO pass)
  const char* SFA;      // with AWS class, F- and A-number, as the filler catalogue has them
  const char* AWS;
  const char* FNo;
  const char* ANo;
  const char* Gas;      // the shielding gas ("SGas/Descr"), none for ""
  const char* Current;  // the current type's code
};

class WPSPassFitTest : public ::testing::Test {
 protected:
  void Start(const QString& ALanguage, const char* ANorm) {
    App = std::make_unique<smokepath::TSmokeApp>(ALanguage);
    const QString norm = QString::fromLatin1(ANorm);
    App->AnswerNewWPS(QStringLiteral("FIT-1"), QString(), norm);
    const smokepath::TSmokeApp::TPassTab tab = App->NewWPSOnPassTab();
    WPS = tab.WPS;
    ASSERT_NE(WPS, nullptr);
    ASSERT_EQ(WPS->GetWorldNorm(), norm);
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
  QString Stored(const QString& APath) const {
    const TValueData* v = Pass()->ValueD(APath);
    return v ? v->GetValue() : QStringLiteral("<none>");
  }
  void Fill(const TFitFill& AFill) {
    const auto set = [this](const char* APath, const char* AText) {
      if (TValueData* v = Pass()->ValueD(QString::fromLatin1(APath))) v->SetValue(QString::fromUtf8(AText));
    };
    set("SZW/Descr", AFill.Filler);
    if (WPS->GetWorldNorm() == u"E") set("SZW/EN", AFill.Filler);
    set("SZW/SFA", AFill.SFA);
    set("SZW/AWS", AFill.AWS);
    set("SZW/FNo", AFill.FNo);
    set("SZW/ANo", AFill.ANo);
    set("SGas/Descr", AFill.Gas);
    set("StromArt", AFill.Current);
    set("Tungsten/Typ", "WL15");
  }
  bool Marked(const char* APath) const {
    const PVirtualNode row = wpspages::Row(*Tree, QString::fromLatin1(APath));
    return row && Tree->GetBackgroundColor(row, Column) == TPassProcessFit::MarkColor();
  }
  QString Hint(const char* APath) const {
    const PVirtualNode row = wpspages::Row(*Tree, QString::fromLatin1(APath));
    return row ? Tree->GetCellText(row, Column, false, true) : QString();
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TWPSData* WPS = nullptr;
  TWPSLageTree* Tree = nullptr;
  int Column = 1;
};

// Each change typed into the pass's process cell, strong data on: the SFA
// specification, AWS classification, F- and A-number stay; the tungsten
// electrode goes where the new process has none; what the new process's
// pickers do not offer stays, named in the one message and marked.
TEST_F(WPSPassFitTest, AProcessChangeKeepsWhatAppliesAndNamesWhatDoesNotFit) {
  const TFitFill tigSteel{"EN ISO 636-A - W 42 5 W3Si1", "SFA-5.18", "ER70S-3", "F6", "A1",
                          "ISO 14175 - I1 - Ar", "vaDCEN"};
  const TFitFill magSteel{"EN ISO 14341-A - G 42 2 M21 3Si1", "SFA-5.18", "ER70S-3", "F6", "A1",
                          "ISO 14175 - M21 - ArC - 18", "vaDCEP"};
  const TFitFill stickSteel{"EN ISO 2560-A - E 42 4 B 42 H5", "SFA-5.1", "E7018", "F4", "A1", "", "vaDCEP"};
  const TFitFill gtawAsme{"SFA-5.18 ER70S-6", "SFA-5.18", "ER70S-6", "F6", "A1", "SG-A", "vaDCEN"};
  const TFitFill gmawAsme{"SFA-5.18 ER70S-6", "SFA-5.18", "ER70S-6", "F6", "A1", "SG-AC-18", "vaDCEP"};
  const struct {
    const char* Name;
    const char* Norm;
    const char* From;
    const char* To;
    const TFitFill* Fill;
    bool TungstenStays;
    // named in the message and marked: shielding gas, filler, current type
    const char* Named;
  } cases[] = {
      {"141 to 135: argon, the TIG rod and DC- named", "E", "141", "135", &tigSteel, false, "SGas,SZW,StromArt"},
      {"135 to 141: M21, the MAG wire and DC+ named", "E", "135", "141", &magSteel, true, "SGas,SZW,StromArt"},
      {"111 to 141: the covered electrode and DC+ named", "E", "111", "141", &stickSteel, true, "SZW,StromArt"},
      {"141 to 111: the TIG rod named, the gas goes", "E", "141", "111", &tigSteel, false, "SZW"},
      {"GTAW to GMAW: the SFA-5.18 class and argon fit both, DCEN does not", "A", "GTAW", "GMAW", &gtawAsme, false,
       "StromArt"},
      {"GMAW to GTAW: M21 and DCEP named", "A", "GMAW", "GTAW", &gmawAsme, true, "SGas,StromArt"},
  };
  const struct {
    const char* Language;
    const char* Locale;
    const char* Named;
    const char* Hint;
  } languages[] = {{"de", "de_DE", "bieten die Auswahllisten nicht an", "nicht angeboten"},
                   {"en", "en_GB", "the pickers offer none of these", "Not offered for process"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.Language);
    morvtest::LocaleGuard locale(QString::fromLatin1(l.Locale));
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Name);
      Start(QString::fromLatin1(l.Language), c.Norm);
      AppData().Options.StrongData = true;
      ASSERT_TRUE(smokepath::EditCell(*Tree, QStringLiteral("Procedure"), Column, QString::fromLatin1(c.From)));
      Fill(*c.Fill);
      smokepath::ExpandAll(*Tree);
      const qsizetype boxes = App->Dialogs->Boxes.size();

      ASSERT_TRUE(smokepath::EditCell(*Tree, QStringLiteral("Procedure"), Column, QString::fromLatin1(c.To)));
      smokepath::ExpandAll(*Tree);
      ASSERT_EQ(Stored(QStringLiteral("Procedure")), QString::fromLatin1(c.To));
      // what applies to both stays
      EXPECT_EQ(Stored(QStringLiteral("SZW/SFA")), QString::fromLatin1(c.Fill->SFA));
      EXPECT_EQ(Stored(QStringLiteral("SZW/AWS")), QString::fromLatin1(c.Fill->AWS));
      EXPECT_EQ(Stored(QStringLiteral("SZW/FNo")), QString::fromLatin1(c.Fill->FNo));
      EXPECT_EQ(Stored(QStringLiteral("SZW/ANo")), QString::fromLatin1(c.Fill->ANo));
      EXPECT_EQ(Stored(QStringLiteral("SZW/Descr")), QString::fromLatin1(c.Fill->Filler));
      EXPECT_EQ(Stored(QStringLiteral("StromArt")), QString::fromLatin1(c.Fill->Current));
      EXPECT_EQ(Stored(QStringLiteral("Tungsten/Typ")), c.TungstenStays ? QStringLiteral("WL15") : QString());
      const bool gasGoes = QByteArray(c.To) == "111";
      EXPECT_EQ(Stored(QStringLiteral("SGas/Descr")), gasGoes ? QString() : QString::fromUtf8(c.Fill->Gas));

      // one message: what went, and what stays but does not fit
      ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
      const QString said = App->Dialogs->Boxes.last().Text;
      const QStringList named = QString::fromLatin1(c.Named).split(u',');
      EXPECT_TRUE(said.contains(QString::fromLatin1(l.Named))) << said.toStdString();
      EXPECT_TRUE(said.contains(QString::fromLatin1(c.To))) << said.toStdString();
      // the SFA specification, AWS classification, F- and A-number are not said to go
      for (const char* id : {"wpsF_SFA", "wpsF_AWS", "wpsP_SZWFNo", "wpsP_SZWANo"})
        EXPECT_FALSE(said.contains(Lingua().TextN(QString::fromLatin1(id)))) << said.toStdString();
      EXPECT_EQ(said.contains(Lingua().TextN(QStringLiteral("wpsF_Tungsten"))), !c.TungstenStays) << said.toStdString();
      const struct {
        const char* Key;
        const char* Row;
        QString Shown;
      } judged[] = {{"SGas", "SGas/Descr", QString::fromUtf8(c.Fill->Gas)},
                    {"SZW", "SZW/Descr", QString::fromLatin1(c.Fill->Filler)},
                    {"StromArt", "StromArt", QString()}};
      for (const auto& j : judged) {
        SCOPED_TRACE(j.Key);
        const bool isNamed = named.contains(QString::fromLatin1(j.Key));
        EXPECT_EQ(Marked(j.Row), isNamed);
        EXPECT_EQ(Hint(j.Row).contains(QString::fromLatin1(l.Hint)), isNamed) << Hint(j.Row).toStdString();
        if (!j.Shown.isEmpty()) {
          EXPECT_EQ(said.contains(j.Shown), isNamed) << said.toStdString();
        }
      }
      // the user replaces the gas: its mark goes
      if (named.contains(QStringLiteral("SGas"))) {
        const char* fitting = QByteArray(c.To) == "135" || QByteArray(c.To) == "GMAW" ? "ISO 14175 - M21 - ArC - 18"
                                                                                       : "ISO 14175 - I1 - Ar";
        ASSERT_TRUE(smokepath::EditCell(*Tree, QStringLiteral("SGas/Descr"), Column, QString::fromLatin1(fitting)));
        EXPECT_FALSE(Marked("SGas/Descr"));
      }
      TearDown();
    }
  }
}

// The current type's picker beside the pass table offers what the pass's
// process welds with: no DC+ for a TIG pass, DC+ for a MAG pass.
TEST_F(WPSPassFitTest, TheCurrentPickerOffersTheProcesssCurrentTypes) {
  morvtest::LocaleGuard locale(QStringLiteral("en_GB"));
  Start(QStringLiteral("en"), "E");
  auto* panel = dynamic_cast<TffLookUpDlg*>(App->Window(WPS)->GetLookupDlg());
  ASSERT_NE(panel, nullptr);
  const auto offered = [&] {
    const PVirtualNode row = smokepath::RowInView(*Tree, QStringLiteral("StromArt"));
    QTest::mouseClick(Tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      Tree->Tree->GetDisplayRect(row, Column).center());
    QApplication::processEvents();
    QStringList codes;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      if (panel->LookupTree->IsVisible(n)) codes << panel->NodeData(n)->DataValue;
    return codes;
  };
  const struct {
    const char* Process;
    bool DCPlus;
    bool DCMinus;
  } cases[] = {{"141", false, true}, {"135", true, false}, {"111", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Process);
    ASSERT_TRUE(smokepath::EditCell(*Tree, QStringLiteral("Procedure"), Column, QString::fromLatin1(c.Process)));
    const QStringList codes = offered();
    EXPECT_FALSE(codes.isEmpty());
    EXPECT_EQ(codes.contains(QStringLiteral("vaDCEP")), c.DCPlus) << codes.join(u',').toStdString();
    EXPECT_EQ(codes.contains(QStringLiteral("vaDCEN")), c.DCMinus) << codes.join(u',').toStdString();
  }
}

}  // namespace
