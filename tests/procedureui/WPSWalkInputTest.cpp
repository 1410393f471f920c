// What a user types into the pass table of the WPS window and what it then
// shows: an invalid number answered on Return with the text kept for its
// correction, numbers that stay in the format of the session after a
// language switch, the catalogue's designations of a picked filler and gas.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "SmokePathSupport.h"
#include "support/TestSupport.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "views/Events.h"
#include "views/lookup/LookUpDlg.h"
#include "catalogues/PickerTestSupport.h"
#include "catalogues/PluginMain.h"
#include "catalogues/PluginTree.h"
#include <QComboBox>

using namespace morv;

namespace {

class WPSWalkInputTest : public ::testing::Test {
 protected:
  void Start(const QString& ALanguage) {
    App = std::make_unique<smokepath::TSmokeApp>(ALanguage);
    App->AnswerNewWPS(QStringLiteral("IN-1"), QString());
    const smokepath::TSmokeApp::TPassTab tab = App->NewWPSOnPassTab();
    WPS = tab.WPS;
    ASSERT_NE(WPS, nullptr);
    Win = tab.Window;
    ASSERT_NE(Win, nullptr);
    Tree = tab.Tree;
    ASSERT_NE(Tree, nullptr);
    Column = Tree->GetColumn(WPS->GetDataC()->GetLagen()->GetItems(0))->Index();
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App.reset();
  }
  // The open line editor of the tree, if any.
  QLineEdit* Editor() const {
    for (QLineEdit* e : Tree->Tree->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  // Opens the cell's editor (F2), overtypes it with AText and presses Return.
  void TypeAndReturn(const QString& APath, const QString& AText) {
    morv::PVirtualNode n = wpspages::Row(*Tree, APath);
    ASSERT_NE(n, nullptr) << APath.toStdString();
    Tree->Tree->ScrollIntoView(n, true, false);
    Tree->Tree->SetFocusedColumn(Column);
    Tree->Tree->SetFocusedNode(n);
    QTest::keyClick(Tree->Tree, Qt::Key_F2);
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr) << "no editor on " << APath.toStdString();
    e->selectAll();
    smokepath::Type(e, AText);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  }
  // The text of a value of the first pass.
  QString Pass(const char* APath) const {
    const TValueData* v = WPS->GetDataC()->GetLagen()->GetItems(0)->ValueD(QString::fromLatin1(APath));
    return v ? v->GetS() : QStringLiteral("<none>");
  }
  QString Cell(const QString& APath) const {
    return Tree->GetCellText(wpspages::Row(*Tree, APath), Column, false, false);
  }

  std::unique_ptr<smokepath::TSmokeApp> App;
  TWPSData* WPS = nullptr;
  TffWPSOneMain* Win = nullptr;
  TWPSLageTree* Tree = nullptr;
  int Column = 1;
};

TEST_F(WPSWalkInputTest, AnInvalidNumberIsAnsweredOnReturnAndKeptForItsCorrection) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  Start(QStringLiteral("de"));
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("11,5"));
  EXPECT_EQ(Pass("Spannung"), QStringLiteral("11,5"));
  const qsizetype boxes = App->Dialogs->Boxes.size();
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("55.5"));
  ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1) << "a message on Return";
  EXPECT_TRUE(App->Dialogs->Boxes.last().Text.contains(QStringLiteral("55.5")));
  QLineEdit* e = Editor();
  ASSERT_NE(e, nullptr) << "the editor stays open";
  EXPECT_EQ(e->text(), QStringLiteral("55.5")) << "the typed text is kept";
  EXPECT_TRUE(e->hasFocus() || !QApplication::focusWidget());
  EXPECT_EQ(Pass("Spannung"), QStringLiteral("11,5"));
  // corrected and Return: taken
  e->selectAll();
  smokepath::Type(e, QStringLiteral("55,5"));
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->Tree->IsEditing());
  EXPECT_EQ(Pass("Spannung"), QStringLiteral("55,5"));
}

TEST_F(WPSWalkInputTest, ANumberWithMoreDecimalsThanTheFieldShowsIsAnsweredNotRounded) {
  morvtest::LocaleGuard english(QStringLiteral("en_GB"));
  Start(QStringLiteral("en"));
  // the pulse current shows whole amperes
  TypeAndReturn(QStringLiteral("StromVer/Impuls"), QStringLiteral("55.5"));
  ASSERT_FALSE(App->Dialogs->Boxes.isEmpty()) << "a message on Return";
  EXPECT_EQ(App->Dialogs->Boxes.last().Text,
            QStringLiteral("\"55.5\" has more decimals than this field keeps: it would show as \"56\""));
  QLineEdit* e = Editor();
  ASSERT_NE(e, nullptr) << "the editor stays open";
  EXPECT_EQ(e->text(), QStringLiteral("55.5"));
  EXPECT_EQ(Pass("StromVer/Impuls"), QString());
  e->selectAll();
  smokepath::Type(e, QStringLiteral("55"));
  QTest::keyClick(e, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(Tree->Tree->IsEditing());
  EXPECT_EQ(Cell(QStringLiteral("StromVer/Impuls")), QStringLiteral("55 A"));
  // the voltage keeps one decimal: "11.55" answered, "11.5" taken
  const qsizetype boxes = App->Dialogs->Boxes.size();
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("11.55"));
  EXPECT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
  ASSERT_NE(Editor(), nullptr);
  Tree->Tree->CancelEditNode();
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("11.5"));
  EXPECT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
  EXPECT_EQ(Cell(QStringLiteral("Spannung")), QStringLiteral("11.5 V"));
  // a thickness is measured: "2.75" taken and shown as typed, a fourth
  // decimal answered, never cut without a word
  TypeAndReturn(QStringLiteral("tpass"), QStringLiteral("2.75"));
  EXPECT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
  EXPECT_EQ(Cell(QStringLiteral("tpass")), QStringLiteral("2.75 mm"));
  TypeAndReturn(QStringLiteral("tpass"), QStringLiteral("2.7512"));
  ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 2);
  EXPECT_EQ(App->Dialogs->Boxes.last().Text,
            QStringLiteral("\"2.7512\" has more decimals than this field keeps: it would show as \"2.751\""));
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("2.7512"));
  Tree->Tree->CancelEditNode();
  EXPECT_EQ(Pass("tpass"), QStringLiteral("2.75"));
}

// Numbers keep the format the session started with when the language is
// switched in the options (the note there says so): what the pass table
// shows and takes stays in one format, and a refusal speaks the new language.
TEST_F(WPSWalkInputTest, AfterALanguageSwitchNumbersKeepTheFormatOfTheSession) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  Start(QStringLiteral("de"));
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("11,5"));
  EXPECT_EQ(Cell(QStringLiteral("Spannung")), QStringLiteral("11,5 V"));
  // the options' language switch: the translator, then event 1 to every form
  Lingua().SetLingua(QStringLiteral("en"), QStringLiteral("none"));
  Win->InitLang();
  App->Page->InitLang();
  Tree->InitLang();
  QApplication::processEvents();
  EXPECT_EQ(Cell(QStringLiteral("Spannung")), QStringLiteral("11,5 V"));
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("12,5"));
  EXPECT_FALSE(Tree->Tree->IsEditing());
  EXPECT_EQ(Pass("Spannung"), QStringLiteral("12,5"));
  const qsizetype boxes = App->Dialogs->Boxes.size();
  TypeAndReturn(QStringLiteral("Spannung"), QStringLiteral("13.5"));
  ASSERT_EQ(App->Dialogs->Boxes.size(), boxes + 1);
  EXPECT_EQ(App->Dialogs->Boxes.last().Text,
            QStringLiteral("\"13.5\" is no number here: write decimals with \",\" and no thousands separator"));
  EXPECT_EQ(Pass("Spannung"), QStringLiteral("12,5"));
}

// A panel entry clicked once while the cell's editor is open, then the
// panel's button: the entry is taken.
TEST_F(WPSWalkInputTest, APanelEntryClickedWhileTheCellEditorIsOpenIsTaken) {
  morvtest::LocaleGuard english(QStringLiteral("en_GB"));
  Start(QStringLiteral("en"));
  auto* panel = Win->findChild<TffLookUpDlg*>();
  ASSERT_NE(panel, nullptr);
  TffWPSOneOnly* host = Win->PageHost();
  auto* treeB = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataB")));
  ASSERT_NE(treeB, nullptr);
  smokepath::ShowTab(host, host->Page_DataB);
  // the joint's cell clicked (the panel offers its list), its editor opened
  const PVirtualNode n = smokepath::RowInView(*treeB, QStringLiteral("NahtGeo"));
  ASSERT_NE(n, nullptr);
  QTest::mouseClick(treeB->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, treeB->Tree->GetDisplayRect(n, 1).center());
  QApplication::processEvents();
  int before = 0;
  for (PVirtualNode e = panel->LookupTree->GetFirst(); e; e = panel->LookupTree->GetNext(e)) ++before;
  ASSERT_GT(before, 1) << "the panel offers the cell's list";
  QTest::keyClick(treeB->Tree, Qt::Key_F2);
  ASSERT_TRUE(treeB->Tree->IsEditing());
  // one click on the second entry of the panel's list, then the panel's button
  PVirtualNode entry = panel->LookupTree->GetNext(panel->LookupTree->GetFirst());
  ASSERT_NE(entry, nullptr);
  const QString code = panel->NodeData(entry)->DataValue;
  QTest::mouseClick(panel->LookupTree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    panel->LookupTree->GetDisplayRect(entry, 0).center());
  QApplication::processEvents();
  QTest::mouseClick(panel->btnOK, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(WPS->GetDataB()->ValueD(QStringLiteral("NahtGeo"))->GetS(), code);
}

// Picks, in the next picker, the first record of the whole catalogue whose
// field AField is AValue (or starts with it).
void WalkPick(TScriptedDialogService& ADialogs, const char* AField, const QString& AValue) {
  ADialogs.QueueDialog([AField, AValue](QObject* ADialog) {
    return cattest::PickRow(
        ADialog, [&](TPluginDataBase& r) { return r.FTreeParams.Text(QString::fromLatin1(AField)).startsWith(AValue); },
        [](TffPluginMainBase& p) {
          if (p.ActivePage() && p.ActivePage()->Tree->cFilterBox)
            p.ActivePage()->Tree->cFilterBox->setCurrentIndex(p.ActivePage()->Tree->cFilterBox->count() - 1);
        });
  });
}

// The filler 1.4332 (AWS ER309LSi) and the gas I1 (AWS SG-A) picked: the
// pass table shows their designations, classification and group.
TEST_F(WPSWalkInputTest, APickedFillerAndGasShowTheirDesignationsInThePassTable) {
  morvtest::LocaleGuard english(QStringLiteral("en_GB"));
  Start(QStringLiteral("en"));
  WalkPick(*App->Dialogs, "AWS", QStringLiteral("ER309LSi"));
  ASSERT_TRUE(smokepath::ClickButtonCell(*Tree, QStringLiteral("SZW/Descr"), Column));
  WalkPick(*App->Dialogs, "DESCISO14175", QStringLiteral("ISO 14175 - I1 "));
  ASSERT_TRUE(smokepath::ClickButtonCell(*Tree, QStringLiteral("SGas/Descr"), Column));
  smokepath::ExpandAll(*Tree);
  const struct {
    const char* Row;
    QString Shows;
  } rows[] = {
      {"SZW/AA", QStringLiteral("ER309LSi")},
      {"SZW/EN", QStringLiteral("EN ISO 14343-A - G 23 12 L Si")},
      {"SGas/ISO14175", QStringLiteral("ISO 14175 - I1 - Ar")},
      {"SGas/AWS", QStringLiteral("SG-A")},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.Row);
    const PVirtualNode n = wpspages::Row(*Tree, QString::fromLatin1(r.Row));
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(Tree->Tree->IsFiltered(n));
    EXPECT_EQ(Cell(QString::fromLatin1(r.Row)), r.Shows);
  }
  EXPECT_TRUE(Cell(QStringLiteral("SGas/Group")).startsWith(QStringLiteral("I1"))) << Cell(QStringLiteral("SGas/Group")).toStdString();
  EXPECT_EQ(Pass("SGas/AWS"), QStringLiteral("SG-A")) << "stored";
  EXPECT_EQ(Pass("SGas/Group"), QStringLiteral("I1"));
}

}  // namespace
