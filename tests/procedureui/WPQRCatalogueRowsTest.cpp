// Every field the catalogue marks visible for the record's norm shows its row
// in the WPQR window's property trees: the head, the range of approval (its
// overview and its process columns) and the weld data record's trees, on a
// new record and on one read back from its file. Values are made on first
// use, so a row must not depend on whether its value has been made yet.

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "controls/CaptionBar.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "views/lookup/LookUpDlg.h"
#include "procedures/WPQRUtils.h"
#include "procedureui/wdr/WDRTrees.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/matrix/MatrixTreeColData.h"
#include "WPQRPageSupport.h"
#include "WPSPagesSupport.h"

using namespace morv;
using namespace wpqrpage;

namespace {

// The rows of a property tree whose field the catalogue shows for the norm
// (the field and every field above it) but that the tree hides; on the weld
// data record's process card, of the fields that apply to its processes.
QStringList MissingRows(TffMatrixTreeColData* ATree, const QString& ANorm) {
  QStringList missing;
  if (ATree->Tree->Header()->Count() < 2) return missing;
  std::optional<TWDRProcessFields> applying;
  if (qobject_cast<TffWDRProzessDatasTree*>(ATree)) applying.emplace(ATree->GetData());
  for (PVirtualNode n = ATree->Tree->GetFirst(); n; n = ATree->Tree->GetNext(n)) {
    if (applying && !applying->Applies(ATree->GetDataName(n))) continue;
    bool shown = true;
    for (PVirtualNode p = n; p && shown; p = ATree->Tree->NodeParent(p)) {
      const TGUIStates st = TMatrixUtils::CalcGUIStates(ATree->GetMatrixItem(p, 0), ANorm);
      shown = st.contains(TGUIState::gsVisible) && st.contains(TGUIState::gsEnable);
    }
    if (!shown) continue;
    bool filtered = false;
    for (PVirtualNode p = n; p && !filtered; p = ATree->Tree->NodeParent(p)) filtered = ATree->Tree->IsFiltered(p);
    if (filtered) missing << ATree->objectName() + QLatin1Char(':') + ATree->GetDataName(n);
  }
  return missing;
}

// A raw key of the catalogues or the language table, as a user must never see it.
bool IsRawKey(const QString& AText) {
  static const QRegularExpression raw(QStringLiteral("(^|[^A-Za-z])(va[A-Z]|wqs[A-Z_]|xl[A-Z_])"));
  return raw.match(AText).hasMatch();
}

// The texts with raw keys that the window's trees show: every cell of a row
// that is shown (also one showing its row's data name) and every entry of
// the look-up list of each value.
QStringList RawTexts(QWidget* AWin, TffLookUpDlg* APanel, const QString& ANorm) {
  QStringList raw;
  for (TffMatrixTreeBase* tree : AWin->findChildren<TffMatrixTreeBase*>()) {
    const int cols = tree->Tree->Header()->Count();
    for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
      if (!tree->Tree->IsVisible(n)) continue;
      for (int c = 0; c < cols; ++c) {
        const QString text = tree->GetCellText(n, c, false, false);
        if (IsRawKey(text)) raw << tree->objectName() + QLatin1Char(':') + text;
        TValueData* value = c > 0 ? tree->GetValue(n, c) : nullptr;
        // a group's cell that shows the data name of its row ("BGas") instead of a word
        const QString name = tree->GetDataName(n).section(QLatin1Char('/'), -1);
        if (c > 0 && !value && !name.isEmpty() && text.trimmed() == name)
          raw << tree->objectName() + QLatin1Char(':') + text;
        TMatrixItem* item = value ? tree->GetMatrixItem(n, c) : nullptr;
        if (!APanel || !item || item->S(QStringLiteral("Lookup")).isEmpty()) continue;
        APanel->InitValue(value, item, ANorm, nullptr);
        for (PVirtualNode e = APanel->LookupTree->GetFirst(); e; e = APanel->LookupTree->GetNext(e))
          if (const auto* entry = APanel->NodeData(e); entry && (IsRawKey(entry->Caption) || IsRawKey(entry->Description)))
            raw << tree->objectName() + QStringLiteral(" list ") + value->GetDataName() + QLatin1Char(':') +
                       entry->Caption;
        APanel->ClearLookup();
      }
    }
  }
  raw.removeDuplicates();
  return raw;
}

class WPQRCatalogueRowsTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<TWPQRApp>();
    // the weld data record card and its trees, as start-up registers them
    for (const char* n : {"ffWDRMain", "ffWDRPassesSettings", "ffWDRDataATree", "ffWDRDataPTree", "ffWDRDataSZWTree",
                          "ffWDRDataGasTree", "ffWDRPassesTree", "ffWDRWeldersTree", "ffWDRPicture", "ffWDRPWHTTree",
                          "ffWDRSoakingTree"}) {
      const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n));
      ASSERT_NE(item, nullptr) << n;
      App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    }
    for (const char* n : {"R-E", "R-A", "R-W", "K-E", "K-A", "K-W"})
      TWPQRApp::WriteWPQR(QString::fromLatin1(n), QString(QLatin1Char(n[2])), QStringLiteral("vaInprogress"));
    App->ShowPage();
  }
  void TearDown() override { App.reset(); }

  // The rows missing in every property tree of the window's cards, each card
  // shown once and each tab of a card brought to the front once.
  QStringList MissingInWindow(TffWPQROne* AWin, const QString& ANorm) {
    QStringList missing;
    for (QWidget* card : {AWin->CardHead, AWin->CardScope, AWin->CardProtocol}) {
      if (!AWin->CardItem(card) || !AWin->CardItem(card)->Visible()) continue;
      AWin->ShowCard(card);
      QApplication::processEvents();
      for (QTabWidget* tabs : card->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
          tabs->setCurrentIndex(i);
          QApplication::processEvents();
        }
      for (TffMatrixTreeColData* tree : card->findChildren<TffMatrixTreeColData*>())
        missing << MissingRows(tree, ANorm);
    }
    return missing;
  }

  TWPQRData* Doc(const QString& ANo) const {
    TWPQRFile* row = App->Row(ANo);
    return row ? row->GetWPQRData() : nullptr;
  }

  std::unique_ptr<TWPQRApp> App;
};

TEST_F(WPQRCatalogueRowsTest, EveryVisibleFieldShowsItsRowOnANewAndALoadedRecord) {
  const struct {
    const char* No;
    const char* Norm;
  } cases[] = {{"R-E", "E"}, {"R-A", "A"}, {"R-W", "W"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.No);
    const QString no = QString::fromLatin1(c.No);
    TffWPQROne* win = App->Open(no);
    ASSERT_NE(win, nullptr);
    // a process of the range of approval comes through its command
    if (auto* scope = qobject_cast<TffWPQROneScope*>(win->CardForm(win->CardScope))) {
      win->ShowCard(win->CardScope);
      if (auto* processes = qobject_cast<TffWPQRScopeProcesses*>(scope->TabForm(scope->tabProcesses)))
        processes->acWPQRScopeProcessAdd->trigger();
      QApplication::processEvents();
    }
    // a process of the weld data record too
    if (TBaseData* wdr = Doc(no) ? Doc(no)->GetWDR() : nullptr)
      if (auto* list = dynamic_cast<TItemList*>(wdr->DatabyName(QStringLiteral("QProcessDataList"))); list && !list->Count()) {
        TBaseData* process = TListServices::CreateNode(QStringLiteral("QProcessData"), list->MaItem());
        list->Add(process);
        // gas welding, whose rows are the only ones a process decides
        wpqrtest::Set(process, QStringLiteral("WeldProcess"), c.Norm[0] == 'E' ? QStringLiteral("311") : QStringLiteral("OFW"));
      }
    EXPECT_EQ(MissingInWindow(win, QString::fromLatin1(c.Norm)).join(u' ').toStdString(), "");
  }
}

// The weld data record's process card shows the rows that apply to its
// process as the WPS pass table shows them: current, gas flow and heat input
// for an arc process; a tungsten electrode only under TIG; plasma gas,
// chamber and keyhole welding, flux and the rows of gas welding only where
// the process uses them; trailing gas and electrode spacing under MAG only
// for a mechanized torch.
TEST_F(WPQRCatalogueRowsTest, TheProcessCardShowsTheRowsThatApplyToItsProcess) {
  const struct {
    const char* No;
    const char* Process;
    const char* Execution;  // how it is welded ("" as a new process leaves it)
    std::vector<const char*> Shown;
    std::vector<const char*> Hidden;
  } cases[] = {
      // a hand-held MAG torch: backing gas (stainless root), but no trailing shield and no second wire
      {"R-E",
       "135",
       "",
       {"StromVer/Grund", "Spannung", "SGas/Menge", "HeatInputA/Calc", "WeldSpeed", "Uebergang", "FGas"},
       {"Tungsten", "PGas", "Chamber", "MeltinKeyhole", "SZW/SZWFlux", "O2Press", "ACType", "FlameCharact", "TGas",
        "ElectrodsSpacing"}},
      {"R-E", "135", "vaWPSPartlyMech", {"FGas"}, {"TGas", "ElectrodsSpacing"}},
      // a mechanized MAG torch may trail a shield or weld tandem
      {"R-E", "135", "vaWPSFullyMech", {"FGas", "TGas", "ElectrodsSpacing"}, {"Tungsten", "PGas"}},
      {"R-E", "141", "", {"Tungsten", "SGas/Menge", "Chamber", "TGas"}, {"PGas", "Uebergang", "SZW/SZWFlux", "O2Press"}},
      {"R-A", "GMAW", "", {"StromVer/Grund", "SGas/Menge", "HeatInputA/Calc"}, {"Tungsten", "O2Press", "FlameCharact"}},
      {"R-A", "SMAW", "", {"StromVer/Grund", "Spannung"}, {"Tungsten", "SGas", "PGas", "Chamber", "MeltinKeyhole"}},
      {"R-W", "OFW", "", {"O2Press", "ACType", "FlameCharact"}, {"Tungsten", "PGas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.No) + " " + c.Process + " " + c.Execution);
    TffWPQROne* win = App->Open(QString::fromLatin1(c.No));
    ASSERT_NE(win, nullptr);
    TWDRData* wdr = Doc(QString::fromLatin1(c.No))->GetWDR();
    auto* list = dynamic_cast<TItemList*>(wdr->DatabyName(QStringLiteral("QProcessDataList")));
    ASSERT_NE(list, nullptr);
    TBaseData* process = TListServices::CreateNode(QStringLiteral("QProcessData"), list->MaItem());
    list->Add(process);
    wpqrtest::Set(process, QStringLiteral("WeldProcess"), QString::fromLatin1(c.Process));
    if (c.Execution[0]) wpqrtest::Set(process, QStringLiteral("Ausfuehrung"), QString::fromLatin1(c.Execution));
    win->ShowCard(win->CardProtocol);
    QApplication::processEvents();
    auto* tree = win->CardProtocol->findChild<TffWDRProzessDatasTree*>();
    ASSERT_NE(tree, nullptr);
    QStringList shown;
    for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
      bool visible = true;
      for (PVirtualNode p = n; p && visible; p = tree->Tree->NodeParent(p)) visible = !tree->Tree->IsFiltered(p);
      if (visible) shown << tree->GetDataName(n);
    }
    for (const char* row : c.Shown) EXPECT_TRUE(shown.contains(QString::fromLatin1(row))) << row;
    for (const char* row : c.Hidden) EXPECT_FALSE(shown.contains(QString::fromLatin1(row))) << row;
    list->Delete(process);  // the next case starts from the record's own processes
    QApplication::processEvents();
  }
}

// A process added on the weld data record's card shows blank cells where
// nothing was entered: no "0" that was never typed and no filler or gas
// number prefix ("FM-", "SZW-", "Gas-") without its number.
TEST_F(WPQRCatalogueRowsTest, ANewProcessShowsNoZeroOrBarePrefixWhereNothingWasEntered) {
  for (const char* lang : {"de", "en"}) {
    LoadLanguageData(QString::fromLatin1(lang), QStringLiteral("none"));
    for (const char* no : {"R-E", "R-A", "R-W"}) {
      SCOPED_TRACE(std::string(lang) + " " + no);
      TffWPQROne* win = App->Open(QString::fromLatin1(no));
      ASSERT_NE(win, nullptr);
      win->ShowCard(win->CardProtocol);
      QApplication::processEvents();
      auto* tree = win->CardProtocol->findChild<TffWDRProzessDatasTree*>();
      ASSERT_NE(tree, nullptr);
      QWidget* add = tree->Commands()->ToolBar->widgetForAction(tree->Commands()->acAdd);
      ASSERT_NE(add, nullptr);
      QTest::mouseClick(add, Qt::LeftButton);
      QApplication::processEvents();
      ASSERT_GE(tree->Tree->Header()->Count(), 2);
      QStringList wrong;
      for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
        if (tree->Tree->IsFiltered(n)) continue;
        const QString text = tree->Tree->Text(n, 1).trimmed();  // as the grid draws it
        static const QRegularExpression barePrefix(QStringLiteral("^(FM|SZW|Gas)-$"));
        if (text == u"0" || barePrefix.match(text).hasMatch()) wrong << tree->GetDataName(n) + QStringLiteral(": ") + text;
      }
      EXPECT_EQ(wrong, QStringList());
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The base metals of the weld data record's head open the base-material
// picker from their button, as in the WPS: an ASME or AWS record, which has
// no WPS part of its own, takes its base metals from the catalogues too.
TEST_F(WPQRCatalogueRowsTest, TheBaseMetalsOfTheWeldDataRecordOpenThePicker) {
  wpspages::TRecordingPickers pickers;
  wpspages::TRecordingPicker::Writes = {{QStringLiteral("Descr"), QStringLiteral("SA-516 70")}};
  for (const char* no : {"R-E", "R-A", "R-W"}) {
    SCOPED_TRACE(no);
    pickers.Calls.clear();
    TffWPQROne* win = App->Open(QString::fromLatin1(no));
    ASSERT_NE(win, nullptr);
    win->resize(1400, 1000);
    win->show();
    win->ShowCard(win->CardProtocol);
    QApplication::processEvents();
    auto* head = win->CardProtocol->findChild<TffWDRDataATree*>();
    ASSERT_NE(head, nullptr);
    TBaseData* gw1 = Doc(QString::fromLatin1(no))->GetWDR()->GetDataA()->DatabyName(QStringLiteral("GW1"));
    ASSERT_NE(gw1, nullptr);
    PVirtualNode row = nullptr;
    for (PVirtualNode n = head->Tree->GetFirst(); n && !row; n = head->Tree->GetNext(n))
      if (head->GetDataName(n) == u"GW1") row = n;
    ASSERT_NE(row, nullptr);
    head->Tree->ScrollIntoView(row, true, false);
    QApplication::processEvents();
    const QRect square = head->ButtonSquare(row, 1);
    ASSERT_FALSE(square.isEmpty());
    QTest::mouseClick(head->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, square.center());
    QApplication::processEvents();
    ASSERT_EQ(pickers.Calls.size(), 1u);
    EXPECT_EQ(pickers.Calls.front().Kind, ptmGW);
    EXPECT_EQ(pickers.Calls.front().Node, gw1);
    EXPECT_EQ(gw1->ValueD(QStringLiteral("Descr"))->GetS(), QStringLiteral("SA-516 70"));
  }
}

// The base metal of the weld data record shows the classification of the
// record's code, in German and in English: ISO the material number and the
// ISO/TR 15608 group, ASME the P-No. and group No., AWS the AWS group; never
// a row of another code.
TEST_F(WPQRCatalogueRowsTest, TheBaseMetalShowsTheRowsOfTheRecordsCode) {
  const QStringList isoDe = {"Werkstoffnummer", "Werkstoffgruppe (ISO/TR 15608)"};
  const QStringList isoEn = {"Material number", "Material group (ISO/TR 15608)"};
  const QStringList asmeDe = {"P-Nummer", "Gruppennummer"};
  const QStringList asmeEn = {"P-No.", "Group No."};
  const QStringList awsDe = {"AWS-Werkstoff", "AWS-Gruppennummer"};
  const QStringList awsEn = {"AWS material", "AWS group No."};
  const QStringList usDe = {"Spezifikation", "Sorte / Typ"};
  const QStringList usEn = {"Specification", "Grade / type"};
  const struct {
    const char* Lang;
    const char* No;
    QStringList Shown;
    QStringList Hidden;
  } cases[] = {
      {"de", "R-E", isoDe, asmeDe + awsDe + usDe},     {"en", "R-E", isoEn, asmeEn + awsEn + usEn},
      {"de", "R-A", usDe + asmeDe, isoDe + awsDe},     {"en", "R-A", usEn + asmeEn, isoEn + awsEn},
      {"de", "R-W", usDe + awsDe, isoDe + asmeDe},     {"en", "R-W", usEn + awsEn, isoEn + asmeEn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang) + " " + c.No);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    TffWPQROne* win = App->Open(QString::fromLatin1(c.No));
    ASSERT_NE(win, nullptr);
    win->InitLang();
    win->ShowCard(win->CardProtocol);
    QApplication::processEvents();
    auto* head = win->CardProtocol->findChild<TffWDRDataATree*>();
    ASSERT_NE(head, nullptr);
    head->InitLang();
    // the captions of the rows the grid shows under the first base metal
    QStringList shown;
    PVirtualNode gw = nullptr;
    for (PVirtualNode n = head->Tree->GetFirst(); n && !gw; n = head->Tree->GetNext(n))
      if (head->GetDataName(n) == u"GW1") gw = n;
    ASSERT_NE(gw, nullptr);
    for (PVirtualNode n = head->Tree->GetFirstChild(gw); n; n = head->Tree->GetNextSibling(n))
      if (!head->Tree->IsFiltered(n)) shown << head->Tree->Text(n, 0).trimmed();
    for (const QString& caption : c.Shown) EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
    for (const QString& caption : c.Hidden) EXPECT_FALSE(shown.contains(caption)) << caption.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The summary row of an ASME base metal names its P-No. and group No. in the
// program's language.
TEST_F(WPQRCatalogueRowsTest, TheBaseMetalSummarySpeaksTheProgramsLanguage) {
  const struct {
    const char* Lang;
    const char* Summary;
    const char* OtherWord;  // of the other language
  } cases[] = {{"de", "SA-106 B, P-Nr. 1, Gruppe Nr. 2", "Group"}, {"en", "SA-106 B, P-No. 1, Group No. 2", "Gruppe"}};
  TBaseData* gw1 = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    TffWPQROne* win = App->Open(QStringLiteral("R-A"));
    ASSERT_NE(win, nullptr);
    if (!gw1) {
      gw1 = Doc(QStringLiteral("R-A"))->GetWDR()->GetDataA()->DatabyName(QStringLiteral("GW1"));
      ASSERT_NE(gw1, nullptr);
      wpqrtest::Set(gw1, QStringLiteral("Descr"), QStringLiteral("SA-106 B"));
      wpqrtest::Set(gw1, QStringLiteral("ASMEPNo"), QStringLiteral("1"));
      wpqrtest::Set(gw1, QStringLiteral("ASMEGrNo"), QStringLiteral("2"));
      // as the base-material picker leaves a material it found with its P-No.
      gw1->ValueD(QStringLiteral("ASMEPNo"))->SubInfo().SetB(QStringLiteral("Show"), true);
    }
    win->InitLang();
    win->ShowCard(win->CardProtocol);
    QApplication::processEvents();
    auto* head = win->CardProtocol->findChild<TffWDRDataATree*>();
    ASSERT_NE(head, nullptr);
    QString summary;
    for (PVirtualNode n = head->Tree->GetFirst(); n; n = head->Tree->GetNext(n))
      if (head->GetDataName(n) == u"GW1") summary = head->Tree->Text(n, 1).trimmed();
    EXPECT_EQ(summary, QString::fromLatin1(c.Summary));
    EXPECT_FALSE(summary.contains(QString::fromLatin1(c.OtherWord)));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// In German and in English, no cell of the WPQR window and no entry of a
// look-up list it offers shows a raw key of the catalogues.
TEST_F(WPQRCatalogueRowsTest, NoCellOrLookupListShowsARawKeyInEitherLanguage) {
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    LoadLanguageData(QString::fromLatin1(lang), QStringLiteral("none"));
    for (const char* n : {"K-E", "K-A", "K-W"}) {
      SCOPED_TRACE(n);
      const QString norm = QString(QLatin1Char(n[2]));
      TffWPQROne* win = App->Open(QString::fromLatin1(n));
      ASSERT_NE(win, nullptr);
      win->InitLang();
      auto* panel = win->findChild<TffLookUpDlg*>();
      // each card shown once, with a process in the range of approval and a current type chosen
      if (auto* scope = qobject_cast<TffWPQROneScope*>(win->CardForm(win->CardScope))) {
        win->ShowCard(win->CardScope);
        auto* processes = qobject_cast<TffWPQRScopeProcesses*>(scope->TabForm(scope->tabProcesses));
        if (processes && dynamic_cast<TItemList*>(processes->GetData())->Count() == 0)
          processes->acWPQRScopeProcessAdd->trigger();
        if (auto* list = dynamic_cast<TItemList*>(processes ? processes->GetData() : nullptr); list && list->Count())
          if (TValueData* v = list->ItemAt(0)->ValueD(QStringLiteral("CurrentType"))) v->SetValue(QStringLiteral("vaDCEP"));
      }
      MissingInWindow(win, norm);
      EXPECT_EQ(RawTexts(win, panel, norm), QStringList());
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace

namespace {

// An ASME record's head offers no "Print QW-483 layout" switch: the PQR
// prints in its one layout, so a switch would change nothing.
TEST_F(WPQRCatalogueRowsTest, AnASMERecordsHeadOffersNoLayoutSwitchThatChangesNothing) {
  TffWPQROne* win = App->Open(QStringLiteral("R-A"));
  ASSERT_NE(win, nullptr);
  win->ShowCard(win->CardHead);
  QApplication::processEvents();
  QStringList captions;
  for (TffMatrixTreeColData* tree : win->CardHead->findChildren<TffMatrixTreeColData*>())
    for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n))
      if (!tree->Tree->IsFiltered(n) && tree->Tree->IsVisible(n)) captions << tree->Tree->Text(n, 0).trimmed();
  ASSERT_TRUE(captions.contains(QStringLiteral("PQR number"))) << captions.join(u'|').toStdString();
  EXPECT_FALSE(captions.contains(QStringLiteral("Print QW-483 layout"))) << captions.join(u'|').toStdString();
}

}  // namespace
