// The editors of the user's own base materials, fillers and gases as the options page hosts
// them: the cell clicked is the cell edited (double click, or click and F2) in every column,
// after a restart and after typing across a row with Tab; a cell takes only a value of its
// column, with a message naming the cell and the text kept for its correction; the components
// of a gas add up to 100; a copy gets a key of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "CatalogueTestSupport.h"
#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginDlg_GW.h"
#include "catalogues/PluginDlg_Gas.h"
#include "catalogues/PluginDlg_SZW.h"
#include "catalogues/PluginManager.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "framework/DialogService.h"
#include "lang/Lingua.h"

using namespace morv;

namespace {

void AddOwnCatalogue(TPlugins& AReg, TPluginTypeMat AKind) {
  auto p = std::make_unique<TPlugin>();
  p->TypeMat = AKind;
  p->TypeOwner = ggUser;
  p->Name = QStringLiteral("USER");
  p->ID = p->Name;
  p->SetData(QStringLiteral("dummy"));
  AReg.Add(std::move(p));
}

// The text of row ARow, column ACol that a fixture puts there: a value each column takes.
QString OwnCellText(TPluginTypeMat AKind, const QString& ADataName, int ARow, int ACol) {
  if (AKind == ptmGas && ADataName.startsWith(u'K')) {
    static const char* const kMix[2][6] = {{"82", "18", "0", "0", "0", "0"}, {"70", "0", "0", "0", "0", "30"}};
    static const char* const kNames[6] = {"KAR", "KCO2", "KO2", "KH2", "KN2", "KHE"};
    for (int i = 0; i < 6; ++i)
      if (ADataName.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) return QLatin1String(kMix[ARow][i]);
  }
  if (ADataName == u"GR_ISO_15608") return ARow == 0 ? QStringLiteral("1.1") : QStringLiteral("8.1");
  return QStringLiteral("r%1c%2").arg(ARow).arg(ACol);
}

// One own-catalogue editor as the options page shows it (event 61), on the user's files.
struct TOwnEditor {
  TOwnEditor(TPluginTypeMat AKind, const TPlugins& AReg) : Kind(AKind) {
    if (AKind == ptmGW) Form = std::make_unique<TffPluginDlg_GW>();
    if (AKind == ptmSZW) Form = std::make_unique<TffPluginDlg_SZW>();
    if (AKind == ptmGas) Form = std::make_unique<TffPluginDlg_Gas>();
    Form->SetRegistry(&AReg);
    Form->SetEditOwnDataOnly(true);
    Form->SetisGW1(false);
    Form->Init(pfEmbedded);
    Form->resize(1700, 500);
    Form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Own = Form->PageDatas.GetUserTree();
  }
  TmyVTree* Grid() const { return Own->Tree; }
  int Columns() const { return Grid()->Header()->Count(); }
  PVirtualNode Row(int ARow) const {
    PVirtualNode n = Grid()->GetFirstVisible();
    for (int i = 0; i < ARow && n; ++i) n = Grid()->GetNextVisible(n);
    return n;
  }
  QString Cell(int ARow, int ACol) const { return Own->ColToText(ACol, Own->NodeData(Row(ARow))); }
  QPoint At(int ARow, int ACol) const {
    Grid()->ScrollIntoView(Row(ARow), false);
    return Grid()->GetDisplayRect(Row(ARow), ACol).center();
  }
  // The cell editor the user sees; none.
  QLineEdit* Editor() const {
    for (QLineEdit* e : Grid()->viewport()->findChildren<QLineEdit*>(QStringLiteral("WPSTreeEditor")))
      if (e->isVisible()) return e;
    return nullptr;
  }
  // Which cell the editor shown sits on, by its place and its text: the column, -1 when none.
  int EditedColumn(int ARow) const {
    QLineEdit* e = Editor();
    if (!e) return -1;
    for (int c = 0; c < Columns(); ++c)
      if (Grid()->GetDisplayRect(Row(ARow), c).contains(e->geometry().center()) && e->text() == Cell(ARow, c))
        return c;
    return -2;
  }
  void DoubleClick(int ARow, int ACol) {
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, At(ARow, ACol));
    QApplication::processEvents();
  }
  void ClickAndF2(int ARow, int ACol) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, At(ARow, ACol));
    QTest::keyClick(Grid(), Qt::Key_F2);
    QApplication::processEvents();
  }
  void Escape() {
    if (QLineEdit* e = Editor()) QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
  }
  // Types AText into the cell ACol of ARow (a click, F2, the text over the selection, Return).
  void Type(int ARow, int ACol, const QString& AText) {
    ClickAndF2(ARow, ACol);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClick(Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Editor(), AText);
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
  }
  TPluginTypeMat Kind;
  std::unique_ptr<TffPluginMainBase> Form;
  TffPluginTreeBase* Own = nullptr;
};

class OwnCatalogueEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    cattest::EnsureLanguage();
    ASSERT_TRUE(Dir.isValid());
    DMmyGWLoader().SetDataPath(Dir.path());
    for (TPluginTypeMat k : {ptmGW, ptmSZW, ptmGas}) AddOwnCatalogue(Reg, k);
  }
  void TearDown() override { DMmyGWLoader().SetDataPath(QString()); }
  // Two entries with a text in every cell, saved as leaving the options page saves them.
  void WriteTwoEntries(TPluginTypeMat AKind) {
    TOwnEditor e(AKind, Reg);
    for (int r = 0; r < 2; ++r) {
      e.Own->DoNew();
      e.Grid()->CancelEditNode();
      TPluginDataBase* rec = e.Own->FocusedData();
      for (int c = 0; c < e.Columns(); ++c)
        e.Own->ColToParam(c, rec)->S = OwnCellText(AKind, e.Own->ColToParam(c, rec)->Name, r, c);
    }
    e.Form->SaveUserData2();
  }
  QTemporaryDir Dir;
  TPlugins Reg;
  std::shared_ptr<TScriptedDialogService> Dlg = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope Scope{Dlg};
};

const char* KindName(TPluginTypeMat AKind) {
  return AKind == ptmGW ? "base materials" : AKind == ptmSZW ? "fillers" : "gases";
}

}  // namespace

TEST_F(OwnCatalogueEdit, TheCellClickedIsTheCellEditedAfterARestartAndAfterTypingAcrossARow) {
  for (TPluginTypeMat kind : {ptmGW, ptmSZW, ptmGas}) {
    SCOPED_TRACE(KindName(kind));
    WriteTwoEntries(kind);
    TOwnEditor e(kind, Reg);  // the program started again: the entries come from the file
    ASSERT_EQ(e.Grid()->RootNodeCount(), 2u);
    ASSERT_GE(e.Columns(), 9);
    for (int c = 0; c < e.Columns(); ++c) {
      SCOPED_TRACE(c);
      e.DoubleClick(1, c);
      EXPECT_EQ(e.EditedColumn(1), c) << "double click";
      e.Escape();
      e.ClickAndF2(0, c);
      EXPECT_EQ(e.EditedColumn(0), c) << "click and F2";
      e.Escape();
    }
    // typed across the second row with Tab, each cell its own text again
    e.ClickAndF2(1, 0);
    for (int c = 0; c < e.Columns(); ++c) {
      ASSERT_NE(e.Editor(), nullptr) << c;
      const QString text = e.Cell(1, c);
      QTest::keyClick(e.Editor(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(e.Editor(), text);
      QTest::keyClick(e.Editor(), Qt::Key_Tab);
      QApplication::processEvents();
      if (c + 1 < e.Columns()) QTest::keyClick(e.Grid(), Qt::Key_F2);
    }
    e.Escape();
    EXPECT_EQ(e.Grid()->FocusedColumn(), e.Columns() - 1);
    EXPECT_TRUE(Dlg->Boxes.isEmpty());
    for (int c = 0; c < e.Columns(); ++c) {
      SCOPED_TRACE(c);
      e.DoubleClick(1, c);
      EXPECT_EQ(e.EditedColumn(1), c) << "double click after Tab";
      e.Escape();
      e.ClickAndF2(1, c);
      EXPECT_EQ(e.EditedColumn(1), c) << "F2 after Tab";
      e.Escape();
    }
    Dlg->Boxes.clear();
  }
}

// A gas component takes a percentage from 0 to 100 or the rest word; anything else is refused
// with a message naming the cell, the cell keeps its value and the typed text comes back.
TEST_F(OwnCatalogueEdit, AGasComponentTakesAPercentageAndTheComponentsAddUpTo100) {
  WriteTwoEntries(ptmGas);
  TOwnEditor e(ptmGas, Reg);
  int ar = -1;
  for (int c = 0; c < e.Columns(); ++c)
    if (e.Grid()->Header()->Column(c)->Text() == u"Ar") ar = c;
  ASSERT_GE(ar, 0);
  const struct {
    const char* Typed;
    bool Taken;
  } cases[] = {{"18x", false}, {"Testgas AG", false}, {"G 42 4 M21 3Si1", false}, {"101", false},
               {"-1", false},  {"82", true},          {"Rest", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    Dlg->Boxes.clear();
    const QString before = e.Cell(0, ar);
    e.Type(0, ar, QString::fromUtf8(c.Typed));
    if (c.Taken) {
      EXPECT_EQ(e.Cell(0, ar), QString::fromUtf8(c.Typed));
      EXPECT_TRUE(Dlg->Boxes.isEmpty());
      continue;
    }
    EXPECT_EQ(e.Cell(0, ar), before);
    ASSERT_EQ(Dlg->Boxes.size(), 1);
    EXPECT_TRUE(Dlg->Boxes[0].Text.contains(QStringLiteral("Ar of \"r0c0\""))) << Dlg->Boxes[0].Text.toStdString();
    ASSERT_NE(e.Editor(), nullptr);
    EXPECT_EQ(e.Editor()->text(), QString::fromUtf8(c.Typed));  // back for its correction
    e.Escape();
  }
  // 82 % argon and 18 % CO2 give 100; 80 % argon gives 98: said when the row is left, and the
  // gas's row is focused again
  e.Type(0, ar, QStringLiteral("82"));
  Dlg->Boxes.clear();
  QTest::mouseClick(e.Grid()->viewport(), Qt::LeftButton, {}, e.At(1, 0));
  QApplication::processEvents();
  EXPECT_TRUE(Dlg->Boxes.isEmpty());
  e.Type(0, ar, QStringLiteral("80"));
  QTest::mouseClick(e.Grid()->viewport(), Qt::LeftButton, {}, e.At(1, 0));
  QApplication::processEvents();
  ASSERT_EQ(Dlg->Boxes.size(), 1);
  EXPECT_TRUE(Dlg->Boxes[0].Text.contains(QStringLiteral("\"r0c0\" add up to 98"))) << Dlg->Boxes[0].Text.toStdString();
  EXPECT_EQ(e.Grid()->FocusedNode(), e.Row(0));
}

// The group of an own base material is one of ISO/TR 15608.
TEST_F(OwnCatalogueEdit, ABaseMaterialsGroupIsOneOfISOTR15608) {
  WriteTwoEntries(ptmGW);
  TOwnEditor e(ptmGW, Reg);
  const int group = 1;
  ASSERT_EQ(e.Own->ColToParam(group, e.Own->NodeData(e.Row(0)))->Name, "GR_ISO_15608");
  const struct {
    const char* Typed;
    bool Taken;
  } cases[] = {{"abc", false}, {"12", false}, {"1.5", false}, {"1.2", true}, {"22.4", true}, {"11", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    Dlg->Boxes.clear();
    const QString before = e.Cell(0, group);
    e.Type(0, group, QString::fromUtf8(c.Typed));
    EXPECT_EQ(e.Cell(0, group), c.Taken ? QString::fromUtf8(c.Typed) : before);
    EXPECT_EQ(Dlg->Boxes.size(), c.Taken ? 0 : 1);
    if (!c.Taken && !Dlg->Boxes.isEmpty())
      EXPECT_TRUE(Dlg->Boxes[0].Text.contains("ISO/TR 15608")) << Dlg->Boxes[0].Text.toStdString();
    e.Escape();
  }
}

// "Copy" gives the copy a key of its own and opens its key for the real one; a key another
// entry has is refused.
TEST_F(OwnCatalogueEdit, ACopyGetsAKeyOfItsOwn) {
  for (TPluginTypeMat kind : {ptmGW, ptmSZW, ptmGas}) {
    SCOPED_TRACE(KindName(kind));
    WriteTwoEntries(kind);
    TOwnEditor e(kind, Reg);
    Dlg->Boxes.clear();
    QTest::mouseClick(e.Grid()->viewport(), Qt::LeftButton, {}, e.At(0, 1));
    e.Own->acCopy->trigger();
    QApplication::processEvents();
    ASSERT_EQ(e.Grid()->RootNodeCount(), 3u);
    QStringList keys;
    for (int r = 0; r < 3; ++r) keys << e.Cell(r, 0);
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 3) << keys.join(u'|').toStdString();
    EXPECT_TRUE(keys.contains(QStringLiteral("r0c0 (copy)"))) << keys.join(u'|').toStdString();
    // the copy's key cell is open; the key of the second entry is refused there
    ASSERT_NE(e.Editor(), nullptr);
    EXPECT_EQ(e.Editor()->text(), QStringLiteral("r0c0 (copy)"));
    QTest::keyClick(e.Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e.Editor(), QStringLiteral("r1c0"));
    QTest::keyClick(e.Editor(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Dlg->Boxes.size(), 1);
    EXPECT_TRUE(Dlg->Boxes[0].Text.contains("\"r1c0\"")) << Dlg->Boxes[0].Text.toStdString();
    ASSERT_NE(e.Editor(), nullptr);
    QTest::keyClick(e.Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e.Editor(), QStringLiteral("r2c0"));
    QTest::keyClick(e.Editor(), Qt::Key_Return);
    QApplication::processEvents();
    QStringList after;
    for (PVirtualNode n = e.Grid()->GetFirst(); n; n = e.Grid()->GetNextSibling(n)) after << e.Own->ColToText(0, e.Own->NodeData(n));
    EXPECT_TRUE(after.contains("r2c0")) << after.join(u'|').toStdString();
    EXPECT_EQ(Dlg->Boxes.size(), 1);
  }
}

// The own base materials' columns speak the user's language and are spelt as the ASME picker's
// columns, also for a file written with the former English captions.
TEST_F(OwnCatalogueEdit, TheBaseMaterialColumnsSpeakTheUsersLanguage) {
  {
    QFile f(Dir.filePath(QStringLiteral("myGW.wat4")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<MorvaneUserMaterials Version="6.1"><Caption>pppParentMaterialOWN</Caption><Header>
      <Col><Caption>pppWksNumber</Caption><Data>WNR</Data><Visible>1</Visible><Width>100</Width></Col>
      <Col><Caption>Specification</Caption><Data>Specification</Data><Visible>1</Visible><Width>100</Width></Col>
      <Col><Caption>P-no.</Caption><Data>P_NO</Data><Visible>1</Visible><Width>70</Width></Col>
      </Header><Datastore><Data><WNR>1.0577</WNR><P_NO>1</P_NO></Data></Datastore></MorvaneUserMaterials>)");
  }
  const QString before = Lingua().GetLingua();
  const struct {
    const char* Language;
    QStringList Captions;
  } cases[] = {
      {"de", {"Spezifikation", "Sorte / Legierung", "UNS-Nr.", "P-Nr.", "Gruppen-Nr."}},
      {"en", {"Specification", "Grade / alloy", "UNS No.", "P-No.", "Group No."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    Lingua().SetLingua(QString::fromLatin1(c.Language));
    TOwnEditor e(ptmGW, Reg);
    QStringList shown;
    for (int i = 0; i < e.Columns(); ++i) shown << e.Grid()->Header()->Column(i)->Text();
    EXPECT_EQ(shown.mid(4), c.Captions) << shown.join(u'|').toStdString();
    EXPECT_EQ(e.Cell(0, 0), QStringLiteral("1.0577"));
    EXPECT_EQ(e.Cell(0, 7), QStringLiteral("1"));  // the value under its column
  }
  Lingua().SetLingua(before);
}
