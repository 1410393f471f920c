// The PQR window: its scope columns, the documents tab on the PQR's folder,
// the WPS take-over with its question and refusals, and its own close.
#include "PQRUiSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>

#include "data/DocUtils.h"
#include "data/io/MorvIO.h"
#include "pqrui/editor/PQRScopeTreeA.h"
#include "views/Events.h"
#include "pqrui/editor/PQRTakeOver.h"
#include "pqrui/page/PQRRows.h"
#include "procedures/WPSData.h"
#include "procedures/WPSTestSupport.h"
#include "views/docfolder/MorvDocs.h"
#include "framework/Settings.h"
#include "pqrui/print/PQRPrintList.h"
#include "print/RegisterPrint.h"
#include "support/TypedCell.h"
#include "views/lookup/LookUpDlg.h"
#include <QFileInfo>

namespace pqruitest {

using namespace morv;

namespace {

struct TPqrPassSpec {
  const char* Process;
  const char* Filler;
  const char* Gas;
};

}  // namespace

class PQRWindowTest : public PQRPageTest {
 protected:
  // A WPS file in the plans folder with the passes given, as the focused
  // row of the WPS list; heating with a 45 min hold when AHeating.
  TBaseData* MakeWPSRow(const QString& ANo, const QString& ARev, const std::vector<TPqrPassSpec>& APasses,
                        bool AHeating) {
    std::unique_ptr<TWPSData> wps = wpstest::NewWPS();
    EXPECT_NE(wps, nullptr);
    if (!wps) return nullptr;
    const std::pair<const char*, QString> values[] = {
        {"DataA/WPS", ANo},           {"DataA/REV", ARev},        {"DataB/GW1/Descr", QStringLiteral("P265GH")},
        {"DataB/GW1/GroupISO", QStringLiteral("1.1")}, {"DataB/GW2/Descr", QStringLiteral("P355NH")},
        {"DataB/GW2/GroupISO", QStringLiteral("1.2")}, {"DataB/Width", QStringLiteral("12")},
        {"DataB/DMesser", QStringLiteral("168.3")},   {"DataB/Heating", AHeating ? QStringLiteral("1") : QStringLiteral("0")},
        {"DataE/Temp", QStringLiteral("620")},        {"DataE/Time", QStringLiteral("45")}};
    for (const auto& [path, text] : values)
      if (TValueData* v = wps->ValueD(QString::fromLatin1(path))) v->SetValue(text);
    for (const TPqrPassSpec& p : APasses) {
      TLageElement* pass = wpstest::AddPass(wps.get(), QString::fromLatin1(p.Process));
      if (!pass) continue;
      if (p.Filler[0]) pass->ValueD(QStringLiteral("SZW/Descr"))->SetValue(QString::fromLatin1(p.Filler));
      if (p.Gas[0]) {
        pass->ValueD(QStringLiteral("SGas/YN"))->SetValue(QStringLiteral("1"));
        pass->ValueD(QStringLiteral("SGas/Descr"))->SetValue(QString::fromLatin1(p.Gas));
      }
    }
    const QString file = GetWPSFileNameOnly(ANo, ARev);
    wps->SaveToXML(TMorvIO::FullFileNameWPS(file));
    std::unique_ptr<TBaseData> rowNode = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
    TBaseData* row = rowNode.release();
    row->ValueD(QStringLiteral("FileName"))->SetValue(file);
    dynamic_cast<TBaseListBBase*>(Pool->WPSFiles())->Add(row);
    Pool->SetFocusedData(row);
    return row;
  }
  TffPQREditDlg* OpenWindow(const char* ANo) {
    TPQRData* pqr = PQRNamed(QString::fromLatin1(ANo));
    return pqr ? Page->CreatePQRWin(pqr) : nullptr;
  }
  static TPQRScope* Test(TPQRData* APQR) { return APQR->GetScopeList()->GetItems(0); }
};

TEST_F(PQRWindowTest, ThreeScopesShowTestDataThenNumberedRangesAndTheirGroups) {
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = OpenWindow("A");
  ASSERT_NE(win, nullptr);
  TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
  TmyVTreeHeader* h = tree->Tree->Header();
  ASSERT_EQ(h->Count(), 4);
  EXPECT_EQ(h->Column(1)->Text(), QStringLiteral("Test data"));
  EXPECT_EQ(h->Column(2)->Text(), QStringLiteral("Range of qualification 1"));
  EXPECT_EQ(h->Column(3)->Text(), QStringLiteral("Range of qualification 2"));
  EXPECT_EQ(win->windowTitle(), QStringLiteral("PQR: A"));
  // group rows above the value rows, the values read from their scopes
  int groups = 0;
  PVirtualNode validUntil = nullptr;
  for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
    if (tree->IsGroupRow(n)) ++groups;
    else if (tree->GetDataName(n) == u"ValidUntil") validUntil = n;
  }
  EXPECT_EQ(groups, 8);
  ASSERT_NE(validUntil, nullptr);
  EXPECT_TRUE(tree->IsGroupRow(tree->Tree->NodeParent(validUntil)));
  EXPECT_EQ(tree->GetCellData(validUntil, 2), PQRNamed(QStringLiteral("A"))->GetScopeList()->GetItems(1)->ValueD(QStringLiteral("ValidUntil")));
  // the caption column never takes the focus
  tree->Tree->SetFocusedNode(validUntil);
  tree->Tree->SetFocusedColumn(2);
  tree->Tree->SetFocusedColumn(0);
  EXPECT_EQ(tree->Tree->FocusedColumn(), 2);
}

TEST_F(PQRWindowTest, TheFolderSwitchNamesTheFolderAfterThePQRAndShowsItsDocuments) {
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = OpenWindow("K");
  ASSERT_NE(win, nullptr);
  const int docs = win->PageControlRight->indexOf(win->TabDocs);
  EXPECT_FALSE(win->PageControlRight->isTabVisible(docs));
  Click(win->fo_PQRHeader->cbUseFolder);
  TPQRData* k = PQRNamed(QStringLiteral("K"));
  EXPECT_EQ(Val(k, "FolderName"), QStringLiteral("K"));
  EXPECT_EQ(Val(k, "FolderUse"), QStringLiteral("1"));
  EXPECT_TRUE(win->PageControlRight->isTabVisible(docs));
  EXPECT_EQ(win->PageControlRight->currentWidget(), win->TabDocs);
  EXPECT_EQ(QDir(win->fo_Docs->Dir()), QDir(TMorvDocUtils::MakeFullPQRDir(QStringLiteral("K"))));
  // a name that is no plain name: no folder, nothing made
  SetVal(k, "FolderName", QStringLiteral(".."));
  EXPECT_TRUE(win->fo_Docs->Dir().isEmpty() || !win->fo_Docs->Dir().contains(QStringLiteral("..")));
  EXPECT_FALSE(QDir(SC_PQR_DIR).exists(QStringLiteral("..")) && QDir(SC_PQR_DIR + QStringLiteral("/..")).exists(QStringLiteral("K")));
  // switched off, the tab goes
  Click(win->fo_PQRHeader->cbUseFolder);
  EXPECT_FALSE(win->PageControlRight->isTabVisible(docs));
}

TEST_F(PQRWindowTest, TheTakeOverWritesTheWPSIntoTheTestData) {
  WriteFixture();
  MakePage();
  struct TCase {
    const char* Name;
    const char* No;
    const char* Rev;
    std::vector<TPqrPassSpec> Passes;
    bool Heating;
    const char* NoRev;
    const char* Process;
    const char* Fillers[3];
    const char* Gases[2];
  };
  const TCase cases[] = {
      {"number and revision", "W-12", "B", {{"135", "G3Si1", "M21"}, {"135", "G3Si1", "M21"}, {"136", "T42", "M21"}},
       false, "W-12-B", "135 ,136", {"G3Si1", "T42", ""}, {"M21", ""}},
      {"without revision, four fillers", "W-12", "", {{"141", "W2Si", "I1"}, {"141", "W3Si1", "I1"}, {"111", "E42", ""},
       {"111", "E46", ""}}, true, "W-12", "141 ,111", {"W2Si", "W3Si1", "E42"}, {"I1", ""}},
  };
  for (const TCase& c : cases) {
    ResetRegister();
    TPQRData* pqr = AddPQR(QStringLiteral("T-") + QString::fromLatin1(c.Name));
    SetVal(Test(pqr), "HeatProcess", QStringLiteral("untouched"));
    TffPQREditDlg* win = Page->CreatePQRWin(pqr);
    MakeWPSRow(QString::fromLatin1(c.No), QString::fromLatin1(c.Rev), c.Passes, c.Heating);
    Dialogs->QueueBoxAnswer(mrYes);
    Click(win->fo_PQRHeader->btnWPS);
    ASSERT_FALSE(Dialogs->Boxes.isEmpty()) << c.Name;
    EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(QString::fromLatin1(c.No))) << c.Name;
    EXPECT_EQ(Val(pqr, "WPSNoRev"), QString::fromLatin1(c.NoRev)) << c.Name;
    EXPECT_EQ(win->fo_PQRHeader->eWPSNo->text(), QString::fromLatin1(c.NoRev)) << c.Name;
    TPQRScope* test = Test(pqr);
    EXPECT_EQ(Val(test, "WeldProcess"), QString::fromLatin1(c.Process)) << c.Name;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Val(test, QStringLiteral("SZW%1").arg(i + 1).toLatin1().constData()), QString::fromLatin1(c.Fillers[i])) << c.Name;
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(Val(test, QStringLiteral("Gas%1").arg(i + 1).toLatin1().constData()), QString::fromLatin1(c.Gases[i])) << c.Name;
    EXPECT_EQ(Val(test, "GW1Name"), QStringLiteral("P265GH")) << c.Name;
    EXPECT_EQ(Val(test, "GW2Group"), QStringLiteral("1.2")) << c.Name;
    EXPECT_EQ(Val(test, "Thickness"), QStringLiteral("12")) << c.Name;
    if (c.Heating) {
      EXPECT_EQ(Val(test, "HeatHoldTemp"), QStringLiteral("620")) << c.Name;
      EXPECT_EQ(Val(test, "HeatHoldTime"), QStringLiteral("45")) << c.Name;
      EXPECT_NE(Val(test, "HeatProcess"), QStringLiteral("untouched")) << c.Name;
      EXPECT_EQ(test->ValueD(QStringLiteral("HeatHoldTime"))->AUnit().SI_Unit.U, QStringLiteral("min")) << c.Name;
    } else {
      EXPECT_EQ(Val(test, "HeatProcess"), QStringLiteral("untouched")) << c.Name;
      EXPECT_TRUE(Val(test, "HeatHoldTemp").isEmpty()) << c.Name;
    }
    // the ranges keep their values
    EXPECT_TRUE(Val(pqr->GetScopeList()->GetItems(1), "WeldProcess").isEmpty()) << c.Name;
    Page->RemovePQRWin(pqr);
    QApplication::processEvents();
  }
}

TEST_F(PQRWindowTest, TheTakeOverAsksAndRefusesWhatItCantRead) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  // no WPS focused: only the message
  Dialogs->QueueBoxAnswer(mrOk);
  EXPECT_FALSE(win->WPS2PQR());
  EXPECT_EQ(Dialogs->Boxes.last().Text, QStringLiteral("No WPS is selected in the WPS list."));
  TBaseData* row = MakeWPSRow(QStringLiteral("W-7"), QString(), {{"135", "G3Si1", "M21"}}, false);
  // No changes nothing
  Dialogs->QueueBoxAnswer(mrNo);
  EXPECT_FALSE(win->WPS2PQR());
  EXPECT_TRUE(Val(pqr, "WPSNoRev").isEmpty());
  // a file that is no WPS and a newer WPS: the load result shows, nothing changes
  struct TCase {
    const char* Name;
    QByteArray Bytes;
  };
  const TCase cases[] = {{"broken", QByteArrayLiteral("<WPSData><DataA>")},
                         {"newer", QByteArrayLiteral("<?xml version=\"1.0\"?><Version V=\"V99.0\"><WPSData/></Version>")}};
  for (const TCase& c : cases) {
    QFile f(TMorvIO::FullFileNameWPS(Val(row, "FileName")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.Bytes);
    f.close();
    IO.Results.clear();
    Dialogs->QueueBoxAnswer(mrYes);
    EXPECT_FALSE(win->WPS2PQR()) << c.Name;
    EXPECT_FALSE(IO.Results.empty()) << c.Name;
    EXPECT_TRUE(Val(pqr, "WPSNoRev").isEmpty()) << c.Name;
    EXPECT_TRUE(Val(Test(pqr), "WeldProcess").isEmpty()) << c.Name;
  }
}

// Where a WPS keeps what the take-over needs other than the usual way: a
// filler named by its trade name only, the thickness on the base material
// only, and the heat input the passes compute.
TEST_F(PQRWindowTest, TheTakeOverFindsTheFillerThicknessAndHeatInputWhereTheWPSKeepsThem) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  TBaseData* row = MakeWPSRow(QStringLiteral("W-8"), QString(), {{"135", "", "M21"}, {"135", "", "M21"}}, false);
  const QString file = TMorvIO::FullFileNameWPS(Val(row, "FileName"));
  {
    std::unique_ptr<TWPSData> wps = wpstest::NewWPS();
    ASSERT_TRUE(wps->Load(file, TLoadFileOption::loAll).IsSchonOK());
    wps->ValueD(QStringLiteral("DataB/Width"))->SetValue(QString());
    wps->ValueD(QStringLiteral("DataB/GW1/Thickness"))->SetValue(QStringLiteral("15"));
    const char* currents[] = {"180", "220"};
    for (int i = 0; i < 2; ++i) {
      TLageElement* pass = wps->GetDataC()->GetLagen()->GetItems(i);
      pass->ValueD(QStringLiteral("SZW/Marke"))->SetValue(QStringLiteral("Union K 52"));
      pass->ValueD(QStringLiteral("Pulsing"))->SetValue(QStringLiteral("2"));  // constant current
      pass->ValueD(QStringLiteral("StromVer/Grund"))->SetValue(QString::fromLatin1(currents[i]));
      pass->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("25"));
      pass->ValueD(QStringLiteral("WeldSpeed"))->SetValue(QStringLiteral("30"));
    }
    wps->SaveToXML(file);
  }
  Dialogs->QueueBoxAnswer(mrYes);
  Click(win->fo_PQRHeader->btnWPS);
  TPQRScope* test = Test(pqr);
  EXPECT_EQ(Val(test, "SZW1"), QStringLiteral("Union K 52"));
  EXPECT_EQ(Val(test, "Thickness"), QStringLiteral("15"));
  // 135 (k 0.8): 25 V × 180 A / 5 mm/s = 0.72 kJ/mm, with 220 A 0.88 kJ/mm
  EXPECT_EQ(Val(test, "HeatInput"), QStringLiteral("0.72 - 0.88"));
  EXPECT_EQ(Val(test, "WeldProcess"), QStringLiteral("135"));
}

// A PQR records the coupon that was welded: a WPS that gives its thickness
// as a range ("1.5 - 22") gives the first base material's thickness, never
// the range; a range with no single thickness anywhere leaves the field.
TEST_F(PQRWindowTest, TheTakeOverWritesTheCouponsThicknessNeverTheWPSRange) {
  WriteFixture();
  MakePage();
  const struct {
    const char* Material;
    const char* Thickness;
  } cases[] = {{"10.97", "10.97"}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Material);
    ResetRegister();
    TPQRData* pqr = AddPQR(QStringLiteral("R-") + QString::fromLatin1(c.Material));
    TffPQREditDlg* win = Page->CreatePQRWin(pqr);
    TBaseData* row = MakeWPSRow(QStringLiteral("W-9"), QString(), {{"141", "", "I1"}}, false);
    const QString file = TMorvIO::FullFileNameWPS(Val(row, "FileName"));
    {
      std::unique_ptr<TWPSData> wps = wpstest::NewWPS();
      ASSERT_TRUE(wps->Load(file, TLoadFileOption::loAll).IsSchonOK());
      wps->ValueD(QStringLiteral("DataB/Width"))->SetValue(QStringLiteral("1.5 - 22"));
      wps->ValueD(QStringLiteral("DataB/GW1/Thickness"))->SetValue(QString::fromLatin1(c.Material));
      wps->SaveToXML(file);
    }
    Dialogs->QueueBoxAnswer(mrYes);
    Click(win->fo_PQRHeader->btnWPS);
    EXPECT_EQ(Val(Test(pqr), "Thickness"), QString::fromLatin1(c.Thickness));
    EXPECT_EQ(Val(Test(pqr), "Diameter"), QStringLiteral("168.3"));
    Page->RemovePQRWin(pqr);
    QApplication::processEvents();
  }
}

// A thickness typed with the unit the cell shows after it keeps the number
// only: the cell shows "12.7 mm", not "12.7 mm mm".
TEST_F(PQRWindowTest, AValueTypedWithItsUnitShowsTheUnitOnce) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  QApplication::processEvents();
  TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
  PVirtualNode node = nullptr;
  for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
    if (tree->GetDataName(n) == u"Thickness") node = n;
  ASSERT_NE(node, nullptr);
  tree->Tree->setFocus();
  tree->Tree->ScrollIntoView(node, true, false);
  tree->Tree->SetFocusedColumn(1);
  tree->Tree->SetFocusedNode(node);
  QTest::keyClick(tree->Tree, Qt::Key_F2);
  ASSERT_TRUE(tree->Tree->IsEditing());
  QLineEdit* editor = nullptr;
  for (QLineEdit* line : tree->Tree->findChildren<QLineEdit*>())
    if (line->isVisible()) editor = line;
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("12.7 mm"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(Val(Test(pqr), "Thickness"), QStringLiteral("12.7"));
  const QString shown = tree->GetCellText(node, 1, false, false);
  EXPECT_EQ(shown.count(QStringLiteral("mm")), 1) << shown.toStdString();
}

// The joint offers the list of the PQR's code: the ISO joint types for an
// ISO code, the ASME/AWS joint designs (and a description typed) for ASME IX
// and AWS; a new code in the head changes the list, and a joint stored from
// the other list keeps showing its words.
TEST_F(PQRWindowTest, TheJointsListFollowsTheCodeOfThePQR) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  ASSERT_NE(win, nullptr);
  QApplication::processEvents();
  TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
  PVirtualNode joint = nullptr;
  for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
    if (tree->GetDataName(n) == u"JoinType") joint = n;
  ASSERT_NE(joint, nullptr);
  // the captions the side panel offers after a click on the test data's joint
  const auto offered = [&] {
    tree->Tree->ScrollIntoView(joint, false, false);
    QApplication::processEvents();
    QTest::mouseClick(tree->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->Tree->GetDisplayRect(joint, 1).center());
    QApplication::processEvents();
    QStringList texts;
    TffLookUpDlg* panel = win->fo_LookupA;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      if (panel->LookupTree->IsVisible(n)) texts << panel->NodeData(n)->Caption + u'|' + panel->NodeData(n)->Description;
    return texts.join(u'\n');
  };
  const auto typeCode = [&](const QString& ACode) {
    QLineEdit* edit = win->fo_PQRHeader->eProofNorm;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, ACode);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
  };
  const QString iso = QStringLiteral("Single-V butt");
  const QString design = QStringLiteral("Single-V groove");
  QString list = offered();
  EXPECT_TRUE(list.contains(iso)) << list.toStdString();
  EXPECT_FALSE(list.contains(design)) << list.toStdString();
  Test(pqr)->ValueD(QStringLiteral("JoinType"))->SetValue(QStringLiteral("vaSingleV"));
  for (const char* code : {"ASME IX", "AWS D1.1"}) {
    SCOPED_TRACE(code);
    typeCode(QString::fromLatin1(code));
    ASSERT_EQ(Val(pqr, "ProofNorm"), QString::fromLatin1(code));
    list = offered();
    EXPECT_TRUE(list.contains(design)) << list.toStdString();
    EXPECT_FALSE(list.contains(iso)) << list.toStdString();
    // the ISO joint stored before keeps its words, in the window and in the list
    Test(pqr)->ValueD(QStringLiteral("JoinType"))->SetValue(QStringLiteral("vaSingleV"));
    EXPECT_EQ(tree->GetCellText(joint, 1, false, false), iso);
    EXPECT_EQ(PQRCellText(Test(pqr), QStringLiteral("JoinType")), iso);
    // a description of the user's own is kept as typed
    const QString own = QStringLiteral("J-groove 20 deg, see sketch");
    morvtest::TypeIntoCell(*tree->Tree, joint, 1, own);
    EXPECT_EQ(Val(Test(pqr), "JoinType"), own);
    EXPECT_EQ(tree->GetCellText(joint, 1, false, false), own);
  }
  // back to ISO: the ISO list again
  typeCode(QStringLiteral("ISO 15614-1"));
  list = offered();
  EXPECT_TRUE(list.contains(iso)) << list.toStdString();
  EXPECT_FALSE(list.contains(design)) << list.toStdString();
}

// The rows a code asks for follow a code typed into the head at once, as a
// window opened afresh on the PQR shows them: P-No. and group No. for ASME
// IX, the heat input for the other codes.
TEST_F(PQRWindowTest, TheRowsFollowTheCodeTypedInTheHead) {
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  ASSERT_NE(win, nullptr);
  QApplication::processEvents();
  TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
  const auto shown = [&] {
    QStringList names;
    for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
      if (!tree->IsGroupRow(n) && !tree->Tree->IsFiltered(n)) names << tree->GetDataName(n);
    return names;
  };
  const QStringList asmeOnly = {QStringLiteral("GW1PNo"), QStringLiteral("GW1GrNo"), QStringLiteral("GW2PNo"),
                                QStringLiteral("GW2GrNo")};
  const struct {
    const char* Code;
    bool Asme;
  } codes[] = {{"ASME IX", true}, {"AWS D1.1", false}, {"ASME IX", true}, {"ISO 15614-1", false}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.Code);
    QLineEdit* edit = win->fo_PQRHeader->eProofNorm;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.Code));
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Val(pqr, "ProofNorm"), QString::fromLatin1(c.Code));
    const QStringList rows = shown();
    for (const QString& name : asmeOnly) EXPECT_EQ(rows.contains(name), c.Asme) << name.toStdString();
    EXPECT_EQ(rows.contains(QStringLiteral("HeatInput")), !c.Asme);
    EXPECT_TRUE(rows.contains(QStringLiteral("GW1Name")));
    // the same rows as the window shows when it is opened on the PQR again
    win->SetPQR(nullptr);
    win->SetPQR(pqr);
    QApplication::processEvents();
    EXPECT_EQ(shown(), rows);
  }
}

TEST_F(PQRWindowTest, TheWindowsOwnCloseFreesItAfterItsClick) {
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = OpenWindow("E");
  ASSERT_NE(win, nullptr);
  QPointer<TffPQREditDlg> alive(win);
  EXPECT_EQ(Page->PC->count(), 2);
  Click(win->btnExit);
  EXPECT_EQ(Page->OpenWindowCount(), 0);
  EXPECT_EQ(Page->PC->count(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  // events 12 and 14 without a window do nothing
  EventFIFO()->SendEvent(EV_PQR_WINDOW_CLOSED, PQRNamed(QStringLiteral("E")));
  EventFIFO()->SendEvent(EV_PQR_DELETED, PQRNamed(QStringLiteral("E")));
  EXPECT_EQ(Page->PC->count(), 1);
}

}  // namespace pqruitest

namespace pqruitest {

// The user's road: a WPS with passes, a new PQR, the take-over, a range valid
// for 10 more days (the alarm light), save, a new start of the program with
// everything back, the list as PDF.
TEST_F(PQRWindowTest, SmokePathFromWPSToPrintedList) {
  registerPrint();
  auto settings = std::make_unique<TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
  MakePage();
  MakeWPSRow(QStringLiteral("W-31"), QStringLiteral("C"), {{"135", "G3Si1", "M21"}, {"136", "T46", "M21"}}, true);
  AnswerNumber(QStringLiteral("PQR-31"));
  Click(Page->List()->btnDocNew);
  TPQRData* pqr = PQRNamed(QStringLiteral("PQR-31"));
  ASSERT_NE(pqr, nullptr);
  TffPQREditDlg* win = Page->FindOpenPQRWin(pqr);
  ASSERT_NE(win, nullptr);
  Dialogs->QueueBoxAnswer(mrYes);
  Click(win->fo_PQRHeader->btnWPS);
  EXPECT_EQ(Val(pqr, "WPSNoRev"), QStringLiteral("W-31-C"));
  TPQRScope* range = pqr->GetScopeList()->GetItems(1);
  SetVal(range, "ValidUntil", DaysAhead(10));
  EXPECT_EQ(Tree()->StateImageIndex(Tree()->NodeOf(range)), 1);
  Click(Page->List()->btnSave);
  EXPECT_FALSE(TheRegister().GetModified());
  EXPECT_TRUE(Page->CanCloseForm());

  // a new start: the page reads the register again
  Env.reset();
  Page = nullptr;
  DM = nullptr;
  ResetRegister();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Env = std::make_unique<TqorEnvironment>(Objects);
  Env->Services.SetInterface(ServiceID<TMorvDataPool>(), Pool.get());
  Env->Services.SetInterface(ServiceID<IActionPool>(), &Actions);
  Env->Services.SetInterface(ServiceID<IOMessages>(), &IO);
  SetEventFIFO(Env->EventFIFOPtr());
  MakePage();
  pqr = PQRNamed(QStringLiteral("PQR-31"));
  ASSERT_NE(pqr, nullptr);
  EXPECT_EQ(Val(pqr, "WPSNoRev"), QStringLiteral("W-31-C"));
  EXPECT_EQ(Val(pqr->GetScopeList()->GetItems(0), "WeldProcess"), QStringLiteral("135 ,136"));
  EXPECT_EQ(Val(pqr->GetScopeList()->GetItems(0), "HeatHoldTime"), QStringLiteral("45"));
  range = pqr->GetScopeList()->GetItems(1);
  EXPECT_EQ(Tree()->StateImageIndex(Tree()->NodeOf(range)), 1);
  EXPECT_EQ(Shown(), QStringList({"PQR-31:G1"}));

  TffPQRPrintList printout;
  printout.SetRows(Tree()->ListData());
  printout.Preview(true);
  const QString pdf = Dir.filePath(QStringLiteral("pqrs.pdf"));
  QString error;
  ASSERT_TRUE(printout.PrintToPDF(pdf, &error)) << error.toStdString();
  EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

}  // namespace pqruitest
