// The list configuration dialog under the offscreen platform: first use,
// offered and stored fields, adding, deleting, renaming, Up/Down, OK and
// Cancel.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "PrintConfigTestSupport.h"
#include "controls/tree/VTree.h"
#include "PrintConfigTestList.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/config/PrintListConfigDlg.h"

using namespace morv;
using namespace printtest;

namespace {

const TMorvPrintDest kWPSDest{dkWPS};

class PrintConfigDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  void SetUp() override { RemoveUserFiles(); }
  void TearDown() override { RemoveUserFiles(); }

  std::unique_ptr<TffPrintListConfigBase> Open(TMorvPrintDest ADest = kWPSDest) {
    auto dialog = std::make_unique<TffPrintListConfigBase>();
    dialog->Load(ADest, {TestListRoot()});
    return dialog;
  }
  void WriteUserFile(const QByteArray& AConfigurations) {
    WriteText(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest),
              "<WelderPrintSettings V=\"6.0\">" + AConfigurations + "</WelderPrintSettings>");
  }
  static QStringList RowNames(const TffPrintListConfigBase& ADialog) {
    QStringList names;
    for (const TMorvPrintField* f : ADialog.RowFields()) names << f->Name();
    return names;
  }
  static QStringList BoxItems(const TffPrintListConfigBase& ADialog) {
    QStringList items;
    for (int i = 0; i < ADialog.cbConfigs->count(); ++i) items << ADialog.cbConfigs->itemText(i);
    return items;
  }
  static std::unique_ptr<TMorvPrintConfigs> Stored() {
    auto configs = std::make_unique<TMorvPrintConfigs>();
    TMorvTablePrintSettingsIO::LoadFromFile(*configs, kWPSDest);
    return configs;
  }
  static bool Checked(const TffPrintListConfigBase& ADialog, const char* AName) {
    const TMorvPrintField* f = ADialog.TreeConfig().PrintFields().byName(QLatin1String(AName));
    return f && ADialog.Tree->CheckState(ADialog.NodeOf(f)) == csCheckedNormal;
  }

};

TEST_F(PrintConfigDialogTest, FirstUseWithoutUserFileOffersTheBuiltInConfigurations) {
  auto dialog = Open();
  EXPECT_EQ(BoxItems(*dialog), QStringList({"Standard", "Projekt"}));
  EXPECT_EQ(dialog->cbConfigs->currentIndex(), 0);
  EXPECT_EQ(dialog->eConfigName->text(), QStringLiteral("Standard"));
  EXPECT_EQ(dialog->eConfigTitle->text(), QStringLiteral("Standard"));
  // the offered fields only, by Index; WPS_WPQR is not configured: index 3
  // (its place among the offered fields), 10 mm, off
  EXPECT_EQ(RowNames(*dialog), QStringList({"WPS_No", "WPS_Rev", "WPS_WPQR", "FileName"}));
  const TMorvPrintField* wpqr = dialog->TreeConfig().PrintFields().byName("WPS_WPQR");
  EXPECT_EQ(wpqr->Index, 3);
  EXPECT_EQ(wpqr->mmWidth, 10);
  EXPECT_TRUE(Checked(*dialog, "WPS_No"));
  EXPECT_FALSE(Checked(*dialog, "WPS_WPQR"));
  EXPECT_FALSE(Checked(*dialog, "FileName"));
  EXPECT_FALSE(wpqr->Caption().isEmpty());
  EXPECT_EQ(dialog->Tree->Text(dialog->NodeOf(wpqr), 2), wpqr->Caption());

  ASSERT_TRUE(dialog->btnOKClick());
  auto stored = Stored();
  ASSERT_EQ(stored->Count(), 2);
  EXPECT_EQ(FieldNames(*stored->Items(0)), QStringList({"WPS_No", "WPS_Rev", "WPS_WPQR", "FileName"}));
  const TMorvPrintField* s = stored->Items(0)->PrintFields().byName("WPS_WPQR");
  EXPECT_EQ(s->mmWidth, 10);
  EXPECT_FALSE(s->Visible);
  EXPECT_EQ(s->Index, 3);
  // the configuration not shown keeps its fields
  EXPECT_EQ(stored->Items(1)->PrintFields().Count(), 17);
}

TEST_F(PrintConfigDialogTest, WithoutFileAndDefaultsStandardWithEverythingOff) {
  auto dialog = Open(TMorvPrintDest{dkOther});
  EXPECT_EQ(BoxItems(*dialog), QStringList({"Standard"}));
  EXPECT_EQ(RowNames(*dialog), QStringList({"FileName", "WPS_No", "WPS_Rev", "WPS_WPQR"}));
  for (const char* name : {"FileName", "WPS_No", "WPS_Rev", "WPS_WPQR"}) EXPECT_FALSE(Checked(*dialog, name));
  EXPECT_FALSE(dialog->acConfigDelete->isEnabled());

  // a welder view without a field list id: the same, and nothing asked of the resources
  TffPrintListConfigBase welders;
  ASSERT_NO_THROW(welders.LoadWelderList(QString()));
  EXPECT_EQ(BoxItems(welders), QStringList({"Standard"}));
  EXPECT_EQ(welders.Tree->RootNodeCount(), 0);
  // a welder list with its id: its catalogue and its defaults
  TffPrintListConfigBase iso;
  iso.LoadWelderList(QStringLiteral("weldquali-printlist-iso-welder"));
  EXPECT_EQ(BoxItems(iso), QStringList({"PED/ISO", "ISO"}));
  EXPECT_EQ(iso.Tree->RootNodeCount(), 19);
  EXPECT_EQ(RowNames(iso).first(), QStringLiteral("Norm"));
}

TEST_F(PrintConfigDialogTest, StoredFieldNoLongerOfferedGoesAtSwitchAndOK) {
  WriteUserFile(R"(<Configurations Active="Mine">
      <Configuration Name="Mine" Title="My list"><Fields>
        <Field DataName="Gone" mmWidth="20" Visible="true" Index="0"/>
        <Field DataName="WPS_No" mmWidth="30" Visible="true" Index="1" OwnCaption="No."/></Fields></Configuration>
      <Configuration Name="Other"><Fields>
        <Field DataName="Gone" mmWidth="20" Visible="true" Index="0"/></Fields></Configuration>
    </Configurations>)");
  auto dialog = Open();
  EXPECT_EQ(BoxItems(*dialog), QStringList({"Mine", "Other"}));
  EXPECT_EQ(dialog->eConfigTitle->text(), QStringLiteral("My list"));
  EXPECT_EQ(dialog->Tree->Text(dialog->NodeOf(dialog->TreeConfig().PrintFields().byName("WPS_No")), 2),
            QStringLiteral("No."));
  dialog->cbConfigsChange(1);
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, QStringLiteral("Other"));
  EXPECT_EQ(dialog->eConfigName->text(), QStringLiteral("Other"));
  EXPECT_EQ(dialog->Configs().Items(0)->PrintFields().byName("Gone"), nullptr);
  EXPECT_NE(dialog->Configs().Items(1)->PrintFields().byName("Gone"), nullptr);
  ASSERT_TRUE(dialog->btnOKClick());
  auto stored = Stored();
  EXPECT_EQ(stored->ActConfig(), stored->Items(1));
  EXPECT_EQ(stored->Items(1)->PrintFields().byName("Gone"), nullptr);
  EXPECT_EQ(stored->Items(0)->PrintFields().byName("WPS_No")->OwnCaption, QStringLiteral("No."));
}

TEST_F(PrintConfigDialogTest, SwitchingShowsTheChosenConfigurationOnly) {
  WriteUserFile(R"(<Configurations Active="A">
      <Configuration Name="A"><Fields>
        <Field DataName="WPS_WPQR" mmWidth="33" Visible="true" Index="0" OwnCaption="WPQR"/></Fields></Configuration>
      <Configuration Name="B"><Fields>
        <Field DataName="WPS_No" mmWidth="20" Visible="true" Index="0"/></Fields></Configuration>
    </Configurations>)");
  auto dialog = Open();
  EXPECT_TRUE(Checked(*dialog, "WPS_WPQR"));
  dialog->cbConfigsChange(1);
  // B doesn't hold WPS_WPQR: it shows as offered, not with A's tick and width
  const TMorvPrintField* wpqr = dialog->TreeConfig().PrintFields().byName("WPS_WPQR");
  EXPECT_FALSE(Checked(*dialog, "WPS_WPQR"));
  EXPECT_EQ(wpqr->mmWidth, 10);
  EXPECT_TRUE(wpqr->OwnCaption.isEmpty());
  EXPECT_EQ(wpqr->Index, 3);
  EXPECT_TRUE(Checked(*dialog, "WPS_No"));
  dialog->cbConfigsChange(0);
  EXPECT_TRUE(Checked(*dialog, "WPS_WPQR"));
  EXPECT_FALSE(Checked(*dialog, "WPS_No"));
  ASSERT_TRUE(dialog->btnOKClick());
  auto stored = Stored();
  EXPECT_FALSE(stored->Items(1)->PrintFields().byName("WPS_WPQR")->Visible);
  EXPECT_EQ(stored->Items(0)->PrintFields().byName("WPS_WPQR")->mmWidth, 33);
}

TEST_F(PrintConfigDialogTest, DeletingTheActiveFirstOrAnother) {
  WriteUserFile(R"(<Configurations Active="A"><Configuration Name="A"><Fields/></Configuration>
      <Configuration Name="B"><Fields/></Configuration><Configuration Name="C"><Fields/></Configuration>
      </Configurations>)");
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  auto dialog = Open();
  service->QueueBoxAnswer(mrNo);
  dialog->acConfigDeleteExecute();
  EXPECT_EQ(BoxItems(*dialog), QStringList({"A", "B", "C"}));
  ASSERT_EQ(service->Boxes.size(), 1);
  EXPECT_TRUE(service->Boxes[0].Text.contains(QStringLiteral("\"A\"")));

  service->QueueBoxAnswer(mrYes);
  dialog->acConfigDeleteExecute();  // the active first one: the next becomes active
  EXPECT_EQ(BoxItems(*dialog), QStringList({"B", "C"}));
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, QStringLiteral("B"));
  EXPECT_EQ(dialog->eConfigName->text(), QStringLiteral("B"));

  dialog->cbConfigsChange(1);
  service->QueueBoxAnswer(mrYes);
  dialog->acConfigDeleteExecute();  // another one: the first becomes active
  EXPECT_EQ(BoxItems(*dialog), QStringList({"B"}));
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, QStringLiteral("B"));
  EXPECT_EQ(dialog->cbConfigs->currentIndex(), 0);
  EXPECT_FALSE(dialog->acConfigDelete->isEnabled());
}

TEST_F(PrintConfigDialogTest, AddCopiesTheTableAndNamesAreKeptApart) {
  auto dialog = Open();
  TMorvPrintField* no = dialog->TreeConfig().PrintFields().byName("WPS_No");
  dialog->Tree->OnNewText(dialog->Tree, dialog->NodeOf(no), 1, QStringLiteral("55"));
  dialog->acConfigAddExecute();
  const QString newName = Lingua().TextN(QStringLiteral("xlPrintConfigNewName"));
  EXPECT_EQ(BoxItems(*dialog), QStringList({"Standard", "Projekt", newName}));
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, newName);
  EXPECT_EQ(dialog->cbConfigs->currentIndex(), 2);
  // the table went into the configuration left and into the new one
  EXPECT_EQ(dialog->Configs().Items(0)->PrintFields().byName("WPS_No")->mmWidth, 55);
  EXPECT_EQ(dialog->Configs().Items(2)->PrintFields().byName("WPS_No")->mmWidth, 55);
  dialog->acConfigAddExecute();
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, newName + QStringLiteral(" (2)"));
}

TEST_F(PrintConfigDialogTest, RenamingToAnotherConfigurationsNameIsRefused) {
  auto dialog = Open();
  dialog->cbConfigsChange(1);  // "Projekt"
  dialog->eConfigName->setText(QStringLiteral("Standard"));
  dialog->eConfigTitle->setText(QStringLiteral("New title"));
  dialog->eConfigNameExit();
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, QStringLiteral("Projekt"));
  EXPECT_EQ(dialog->eConfigName->text(), QStringLiteral("Projekt"));
  EXPECT_TRUE(dialog->lNameRefused->isVisibleTo(dialog.get()));
  EXPECT_TRUE(dialog->lNameRefused->text().contains(QStringLiteral("Standard")));
  EXPECT_EQ(dialog->Configs().ActConfig()->Title, QStringLiteral("New title"));

  dialog->eConfigName->setText(QStringLiteral("Project"));
  dialog->eConfigNameExit();
  EXPECT_EQ(BoxItems(*dialog), QStringList({"Standard", "Project"}));
  ASSERT_TRUE(dialog->btnOKClick());
  EXPECT_EQ(Stored()->Items(1)->Name, QStringLiteral("Project"));
}

TEST_F(PrintConfigDialogTest, EnterInTheEditsTakesTheTextAndKeepsTheDialogOpen) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  auto dialog = Open();
  int resultInside = -1;
  service->QueueDialog([&](QObject* AHost) {
    auto* host = static_cast<QDialog*>(AHost);
    host->show();
    dialog->eConfigName->setFocus();
    dialog->eConfigName->setText(QStringLiteral("Renamed"));
    QTest::keyClick(dialog->eConfigName, Qt::Key_Return);
    dialog->eConfigTitle->setText(QStringLiteral("Titled"));
    QTest::keyClick(dialog->eConfigTitle, Qt::Key_Enter);
    resultInside = host->result();
    const bool open = host->isVisible();
    host->hide();
    return open ? mrCancel : mrOk;
  });
  EXPECT_FALSE(dialog->Run());
  EXPECT_EQ(resultInside, 0);
  EXPECT_EQ(dialog->Configs().ActConfig()->Name, QStringLiteral("Renamed"));
  EXPECT_EQ(dialog->Configs().ActConfig()->Title, QStringLiteral("Titled"));
  EXPECT_FALSE(QFile::exists(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest)));
}

TEST_F(PrintConfigDialogTest, UpAndDownAtTheEnds) {
  auto dialog = Open();
  const std::vector<TMorvPrintField*> rows = dialog->RowFields();
  ASSERT_EQ(rows.size(), 4u);
  const struct {
    int Row;
    bool Up, Down;
  } cases[] = {{0, false, true}, {1, true, true}, {3, true, false}};
  for (const auto& c : cases) {
    dialog->Tree->SetFocusedNode(dialog->NodeOf(rows[size_t(c.Row)]));
    dialog->ActionList1Update();
    EXPECT_EQ(dialog->acConfigUp->isEnabled(), c.Up) << c.Row;
    EXPECT_EQ(dialog->acConfigDown->isEnabled(), c.Down) << c.Row;
  }
  dialog->Tree->SetFocusedNode(nullptr);
  dialog->ActionList1Update();
  EXPECT_FALSE(dialog->acConfigUp->isEnabled());
  EXPECT_FALSE(dialog->acConfigDown->isEnabled());

  dialog->Tree->SetFocusedNode(dialog->NodeOf(rows[0]));
  dialog->acUpDown(true);  // nothing above the first row
  dialog->acUpDown(false);
  EXPECT_EQ(RowNames(*dialog), QStringList({"WPS_Rev", "WPS_No", "WPS_WPQR", "FileName"}));
  EXPECT_EQ(dialog->Tree->FocusedNode(), dialog->NodeOf(rows[0]));
  EXPECT_TRUE(dialog->acConfigUp->isEnabled());
}

TEST_F(PrintConfigDialogTest, EqualIndexesKeepTheirOrderAndStillMove) {
  WriteUserFile(R"(<Configurations Active="A"><Configuration Name="A"><Fields>
      <Field DataName="WPS_Rev" Index="2" Visible="true"/><Field DataName="WPS_No" Index="2"/>
      <Field DataName="FileName" Index="2"/><Field DataName="WPS_WPQR" Index="2"/></Fields></Configuration>
      </Configurations>)");
  auto dialog = Open();
  // every index equal: the order of the offered fields
  EXPECT_EQ(RowNames(*dialog), QStringList({"FileName", "WPS_No", "WPS_Rev", "WPS_WPQR"}));
  dialog->Tree->SetFocusedNode(dialog->NodeOf(dialog->TreeConfig().PrintFields().byName("WPS_Rev")));
  dialog->ActionList1Update();
  EXPECT_FALSE(dialog->acConfigUp->isEnabled());  // first by index, as every other
  dialog->acUpDown(true);
  EXPECT_EQ(RowNames(*dialog), QStringList({"FileName", "WPS_Rev", "WPS_No", "WPS_WPQR"}));
  EXPECT_TRUE(dialog->acConfigUp->isEnabled());
}

TEST_F(PrintConfigDialogTest, CellsAndKeys) {
  auto dialog = Open();
  TmyVTree* tree = dialog->Tree;
  TMorvPrintField* no = dialog->TreeConfig().PrintFields().byName("WPS_No");
  PVirtualNode node = dialog->NodeOf(no);
  tree->OnNewText(tree, node, 1, QStringLiteral("abc"));
  EXPECT_EQ(no->mmWidth, 10);
  tree->OnNewText(tree, node, 1, QStringLiteral(" 42 "));
  EXPECT_EQ(no->mmWidth, 42);
  tree->OnNewText(tree, node, 2, QStringLiteral("Number"));
  EXPECT_EQ(no->OwnCaption, QStringLiteral("Number"));
  tree->OnNewText(tree, node, 2, QString());
  EXPECT_TRUE(no->OwnCaption.isEmpty());
  tree->OnNewText(tree, node, 2, no->Caption());  // the display caption typed back
  EXPECT_TRUE(no->OwnCaption.isEmpty());
  bool allowed = true;
  tree->OnEditing(tree, node, 0, allowed);
  EXPECT_FALSE(allowed);
  tree->OnEditing(tree, node, 1, allowed);
  EXPECT_TRUE(allowed);
  tree->SetCheckState(node, csUncheckedNormal);
  EXPECT_FALSE(no->Visible);

  // Enter moves to the next row and never reaches the dialog
  tree->SetFocusedNode(node);
  int key = Qt::Key_Return;
  tree->OnKeyDown(tree, key, Qt::NoModifier);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(tree->FocusedNode(), tree->GetNextSibling(node));
  tree->SetFocusedNode(tree->GetLast());
  key = Qt::Key_Enter;
  tree->OnKeyDown(tree, key, Qt::NoModifier);
  EXPECT_EQ(tree->FocusedNode(), tree->GetLast());
}

TEST_F(PrintConfigDialogTest, CancelDiscardsEverything) {
  WriteUserFile(R"(<Configurations Active="A"><Configuration Name="A"><Fields/></Configuration>
      <Configuration Name="B"><Fields/></Configuration></Configurations>)");
  const QByteArray before = ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest));
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  service->QueueDialog([](QObject* AHost) {
    auto* dialog = AHost->findChild<TffPrintListConfigBase*>();
    dialog->acConfigAddExecute();
    dialog->cbConfigsChange(0);
    dialog->acConfigDeleteExecute();
    dialog->eConfigName->setText(QStringLiteral("Z"));
    dialog->eConfigNameExit();
    dialog->btnCancel->click();
    return mrCancel;
  });
  service->QueueBoxAnswer(mrYes);
  EXPECT_FALSE(TffPrintListConfigBase::Execute(kWPSDest, std::vector<const TMatrixItem*>{TestListRoot()}));
  EXPECT_EQ(ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest)), before);
  EXPECT_EQ(service->Dialogs, QStringList({"ffPrintListConfigBase"}));
}

TEST_F(PrintConfigDialogTest, OKStoresAndAFailedWriteKeepsTheDialogOpen) {
  auto service = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(service);
  service->QueueDialog([](QObject* AHost) {
    AHost->findChild<TffPrintListConfigBase*>()->btnOK->click();
    return mrOk;
  });
  EXPECT_TRUE(TffPrintListConfigBase::Execute(kWPSDest, QStringList{QStringLiteral("NotLoaded")}));
  auto stored = Stored();
  ASSERT_EQ(stored->Count(), 2);
  // a catalogue not loaded offers nothing: the active configuration keeps no field
  EXPECT_EQ(stored->Items(0)->PrintFields().Count(), 0);

  const QByteArray before = ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest));
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  int closedWith = -1;
  service->QueueDialog([&](QObject* AHost) {
    auto* dialog = AHost->findChild<TffPrintListConfigBase*>();
    dialog->btnOK->click();
    closedWith = dialog->ModalResult();
    return mrCancel;
  });
  EXPECT_FALSE(TffPrintListConfigBase::Execute(kWPSDest, std::vector<const TMatrixItem*>{TestListRoot()}));
  EXPECT_EQ(closedWith, mrNone);
  ASSERT_FALSE(service->Boxes.isEmpty());
  EXPECT_EQ(service->Boxes.last().DlgType, mtError);
  EXPECT_EQ(ReadText(TMorvTablePrintSettingsIO::FileNameOf(kWPSDest)), before);
}

}  // namespace

namespace {

// Up and Down move the field shown highlighted, whether a click or the arrow
// keys put the highlight there, and the field stays highlighted where it went.
TEST_F(PrintConfigDialogTest, UpAndDownMoveTheHighlightedField) {
  struct Case {
    const char* Name;
    const char* Clicked;
    int ArrowsDown;  // arrow keys after the click (negative: up)
    bool Up;
    QStringList Order;
    const char* Highlighted;
  };
  const Case cases[] = {
      {"a click, Up", "WPS_WPQR", 0, true, {"WPS_No", "WPS_WPQR", "WPS_Rev", "FileName"}, "WPS_WPQR"},
      {"a click, an arrow down, Down", "WPS_No", 1, false, {"WPS_No", "WPS_WPQR", "WPS_Rev", "FileName"}, "WPS_Rev"},
      {"a click, an arrow up, Up", "FileName", -1, true, {"WPS_No", "WPS_WPQR", "WPS_Rev", "FileName"}, "WPS_WPQR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto dialog = Open();
    dialog->resize(700, 500);
    dialog->show();
    QApplication::processEvents();
    ASSERT_EQ(RowNames(*dialog), QStringList({"WPS_No", "WPS_Rev", "WPS_WPQR", "FileName"}));
    const TMorvPrintField* clicked = dialog->TreeConfig().PrintFields().byName(QLatin1String(c.Clicked));
    const QRect r = dialog->Tree->GetDisplayRect(dialog->NodeOf(clicked), 1);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(dialog->Tree->viewport(), Qt::LeftButton, {}, r.center());
    for (int i = 0; i < std::abs(c.ArrowsDown); ++i)
      QTest::keyClick(dialog->Tree, c.ArrowsDown > 0 ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    dialog->ActionList1Update();
    QAction* command = c.Up ? dialog->acConfigUp : dialog->acConfigDown;
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    QApplication::processEvents();
    EXPECT_EQ(RowNames(*dialog), c.Order);
    QStringList highlighted;
    for (const TMorvPrintField* f : dialog->RowFields())
      if (dialog->Tree->selectionModel()->isRowSelected(dialog->Tree->ShownRow(dialog->NodeOf(f)), QModelIndex()))
        highlighted << f->Name();
    EXPECT_EQ(highlighted, QStringList{QString::fromLatin1(c.Highlighted)});
  }
}

}  // namespace

// A built-in title shows in the user's language and is stored as written while the user leaves
// it; a title the user types is stored as typed.
TEST_F(PrintConfigDialogTest, ABuiltInTitleShowsInTheUsersLanguage) {
  WriteUserFile(R"(<Configurations Active="PED/ISO">
      <Configuration Name="PED/ISO" Title="PED/ISO Welder List"><Fields>
        <Field DataName="WPS_No" mmWidth="30" Visible="true" Index="0"/></Fields></Configuration>
    </Configurations>)");
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  {
    auto dialog = Open();
    EXPECT_EQ(dialog->eConfigTitle->text(), QString::fromUtf8("PED/ISO-Schweißerliste"));
    ASSERT_TRUE(dialog->btnOKClick());
  }
  EXPECT_EQ(Stored()->Items(0)->Title, QStringLiteral("PED/ISO Welder List"));
  {
    auto dialog = Open();
    dialog->eConfigTitle->setFocus();
    QTest::keyClick(dialog->eConfigTitle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->eConfigTitle, QStringLiteral("Werkstatt Nord"));
    QTest::keyClick(dialog->eConfigTitle, Qt::Key_Enter);
    ASSERT_TRUE(dialog->btnOKClick());
  }
  EXPECT_EQ(Stored()->Items(0)->Title, QStringLiteral("Werkstatt Nord"));
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  EXPECT_EQ(BuiltInConfigTitle(QStringLiteral("PED-/ ISO  Welder List")), QStringLiteral("PED/ISO Welder List"));
}
