// The main road of the WPS page without a screen: a data folder of its
// own, a new EN/ISO and a new ASME WPS through the commands, a header value
// saved, the tab closed and the WPS opened again, then deleted; then the
// full WPS window: values typed into its header, closed with Yes to the save
// question, opened again. Then, in English and in German, a WPS made and
// filled as a user fills it: through the window's pages, the catalogue
// pickers and the pass commands; saved, closed, opened again showing the
// same; its file loaded and saved byte for byte; printed to PDF through the
// print command and its text read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <functional>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/wps/editor/RegisterWPSWindow.h"
#include "procedureui/wps/editor/WPSDataPages.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "views/editors/MorvCtrls.h"
#include "SmokePathSupport.h"
#include "controls/Button.h"
#include "WPSPrintTestSupport.h"
#include "catalogues/PickerTestSupport.h"
#include "catalogues/PluginTree.h"
#include "data/io/IOFileResult.h"
#include "data/io/MorvIO.h"
#include "print/preview/PrintBase.h"
#include "procedures/WPSPasses.h"
#include "procedures/WPSTestSupport.h"
#include "views/editors/ValueCombo.h"
#include "data/catalogue/MatrixUtils.h"
#include "print/config/PrintSettingsIO.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/sketch/SketchDlg.h"
#include "controls/CaptionBar.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "procedureui/wpqr/WPQRNewDlg.h"
#include "WPQRPageSupport.h"

using namespace morv;

namespace {

// Unlike the later tests this one builds the program by hand instead of using TSmokeApp, because
// it needs the list of page objects to be empty at first and filled halfway. The steps lean on
// each other: the ISO WPS is saved, reopened and deleted, and the ASME WPS that remains is the one
// typed into through the full window. Steps that others depend on are therefore asserted, so the
// test stops there instead of running on with a null pointer.
TEST(SmokePathTest, NewSaveCloseReopenDelete) {
  registerDataFactoryClasses();
  registerItemListClasses();
  registerProcedures();
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  // The matrices are global to the process, so they are cleared before loading. An earlier test in
  // the same run then cannot leave its own set behind.
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetMorvDataPath(dir.path());

  // The environment is built from this list while it is still empty. The window classes are added
  // to the same list in the middle of the test, so it must stay alive as long as the environment
  // does.
  TqorEnvObjects objects;
  auto env = std::make_unique<TqorEnvironment>(objects);
  // The environment gets only the raw pointer of the pool. The pool is declared after the
  // environment and would be destroyed first at the end of the scope, which is why the environment
  // is reset explicitly at the end of the test.
  auto pool = std::make_unique<TMorvDataPool>();
  env->Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
  SetEventFIFO(env->EventFIFOPtr());
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  {
    // The inner block ends the page and the commands before the event queue and the environment
    // are taken down. Inside it the page is declared last and so goes first, the same order as in
    // the destructor of TSmokeApp.
    TDMWPS dm;
    dm.SetEnvironment(env.get());
    dm.InitLang();
    TffWPSMain page;
    page.SetEnvironment(env.get());
    // Queues the answer to one new-WPS dialog, so it has to be called before the command that
    // opens the dialog. The number is kept as a pointer, not copied, which holds only for string
    // literals. If some other dialog turns up, it is cancelled rather than searched for fields it
    // does not have.
    const auto answer = [&](const char* ANo, bool AASME) {
      dialogs->QueueDialog([ANo, AASME](QObject* ADialog) {
        auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
        if (!dlg) return int(mrCancel);
        dlg->E_WPS->setText(QString::fromLatin1(ANo));
        (AASME ? dlg->rbASME : dlg->rbEN)->setChecked(true);
        return int(mrOk);
      });
    };

    answer("ISO-1", false);
    auto* iso = dynamic_cast<TWPSFile*>(dm.NewWPS(nwNew));
    ASSERT_NE(iso, nullptr);
    // The tab widget has one page even with no WPS open, so the counts run one ahead of the open
    // documents: 2 with the ISO WPS, 3 with the ASME one as well, 2 after the deletion and 1 when
    // both are closed.
    ASSERT_EQ(page.PC->count(), 2);  // the new WPS opened in a tab
    answer("ASME-1", true);
    auto* asme = dynamic_cast<TWPSFile*>(dm.NewWPS(nwNew));
    ASSERT_NE(asme, nullptr);
    ASSERT_EQ(page.PC->count(), 3);

    // save acts on the WPS of the tab in front
    page.PC->setCurrentWidget(page.GetSheet(iso->GetWPS()));
    // The value is set in the document itself, not typed, because the full window is not
    // registered yet at this point.
    iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("Smoke Ltd"));
    ASSERT_TRUE(dm.SaveWPS());
    ASSERT_TRUE(page.CloseWPS(iso->GetWPS()));
    // Closing takes the document away from its row, while the row itself stays. A pointer from
    // GetWPS is therefore good only until the next close and has to be fetched again after
    // OpenWPS. The value read after reopening comes from the saved file, not from memory.
    EXPECT_EQ(iso->GetWPS(), nullptr);
    page.OpenWPS(iso);
    ASSERT_NE(iso->GetWPS(), nullptr);
    EXPECT_EQ(iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QStringLiteral("Smoke Ltd"));

    // deleting an open WPS closes its tab without asking to save
    pool->SetFocusedData(iso);
    // This leaves an unsaved change on purpose. A save question would be a second message box, and
    // only one answer is queued, for the delete question.
    iso->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("changed"));
    dialogs->QueueBoxAnswer(mrYes);
    EXPECT_TRUE(dm.DeleteWPS());
    EXPECT_EQ(page.PC->count(), 2);
    EXPECT_EQ(QDir(SC_PLAN_DIR).entryList(QDir::Files), QStringList({"ASME-1.xml"}));
    // Boxes collects the message boxes of the whole test so far. The count of 1 thus also shows
    // that closing the saved ISO WPS earlier asked nothing.
    EXPECT_EQ(dialogs->Boxes.size(), 1);  // the delete question only

    // the full WPS window: type customer and order in the header, close,
    // answer Yes to the save question, open again
    registerWPSWindow();
    // The registration comes this late so that the first half runs without the full window.
    // Registering alone is not enough: the classes must also be put into the object list the
    // environment was built from, which the loop below does.
    registerWPSDataPages();
    for (const char* name : {"ffWPSOneMain", "ffWPSOneOnly", "N_ENV_WPS_ffHeader", "N_ENV_WPS_ffTreeDataA",
                             "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC", "N_ENV_WPS_ffTreeDataE",
                             "ffWPSAdditionalPage", "ffWPSNotice"})
      objects.Add(QString::fromLatin1(name), EnvObjects().Find(QString::fromLatin1(name))->ObjClass, -1);
    // The ASME WPS has been open since before the window classes were known, so its tab has no
    // full window. It is closed and opened again to get one.
    ASSERT_TRUE(page.CloseWPS(asme->GetWPS()));
    page.OpenWPS(asme);
    auto* win = qobject_cast<TffWPSOneMain*>(page.GetSheet(asme->GetWPS())->WPSWin.data());
    ASSERT_NE(win, nullptr);
    QTest::keyClicks(win->Header()->eCustomer, QStringLiteral("Smoke Inc"));
    // Return ends the input in each field, so that the text is in the document before the window
    // is closed. The last check reads it back from the saved file.
    QTest::keyClick(win->Header()->eCustomer, Qt::Key_Return);
    QTest::keyClicks(win->Header()->eOrderNo, QStringLiteral("A-4711"));
    QTest::keyClick(win->Header()->eOrderNo, Qt::Key_Return);
    // The save question comes up inside the click on the close button, so its answer has to wait
    // in the queue beforehand.
    dialogs->QueueBoxAnswer(mrYes);
    page.resize(1200, 900);
    page.show();
    // the window's own close button, clicked: the window goes after the click
    QPointer<QWidget> closed(win);
    QTest::mouseClick(win->btnExit, Qt::LeftButton);
    EXPECT_EQ(page.PC->count(), 1);
    // An object given to deleteLater goes only when the event loop gets to it, and no loop runs in
    // this test. Sending the posted DeferredDelete events by hand does that step. The QPointer
    // then turns null, which proves the window was destroyed and not merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closed);
    EXPECT_EQ(dialogs->Boxes.size(), 2);  // the save question
    EXPECT_EQ(asme->GetWPS(), nullptr);
    page.OpenWPS(asme);
    ASSERT_NE(asme->GetWPS(), nullptr);
    EXPECT_EQ(asme->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QStringLiteral("Smoke Inc"));
    EXPECT_EQ(asme->GetWPS()->ValueD(QStringLiteral("DataA/Auftrag"))->GetS(), QStringLiteral("A-4711"));
    EXPECT_NE(qobject_cast<TffWPSOneMain*>(page.GetSheet(asme->GetWPS())->WPSWin.data()), nullptr);
    // Nothing was changed since the WPS was reopened, so the page must agree to close with no
    // answer left in the queue.
    EXPECT_TRUE(page.CanCloseForm());
  }
  // The global event queue pointer refers into the environment, so it is cleared before the
  // environment is destroyed.
  SetEventFIFO(nullptr);
  env.reset();
  TMatrixLoader::ClearAllMatrices();
}

// ---------------------------------------------------------------------------
// The smoke path through the pages, the pickers and the printout.

using cattest::PickRow;
using smokepath::ClickButtonCell;
using smokepath::EditCell;

// Picks the record whose field AField (of the picker's tree) satisfies AWhich.
void QueuePick(morv::TScriptedDialogService& ADialogs, const char* AField, std::function<bool(const QString&)> AWhich,
               bool AllRows = false) {
  // The picker opens only after this function has returned, so the closure owns a copy of the
  // condition. The field name is held as a bare pointer and must be a string literal. Call this
  // directly before the click that opens the picker: queued answers and opened dialogs have to
  // stay in step.
  ADialogs.QueueDialog([AField, AWhich, AllRows](QObject* ADialog) {
    // PickRow receives two callbacks: the test for the wanted record and a preparation of the
    // picker. The preparation chooses the last entry of the filter box, index 2 when there are
    // three. It does nothing when AllRows is off, when no page is active or when the page has no
    // filter box.
    return PickRow(
        ADialog, [&](TPluginDataBase& r) { return AWhich(r.FTreeParams.Text(QString::fromLatin1(AField))); },
        [&](TffPluginMainBase& p) {
          // the whole catalogue, not only the proposals for the materials and the process
          if (AllRows && p.ActivePage() && p.ActivePage()->Tree->cFilterBox)
            p.ActivePage()->Tree->cFilterBox->setCurrentIndex(p.ActivePage()->Tree->cFilterBox->count() - 1);
        });
  });
}
// The text is converted once and stored in the closure as a QString, so the condition stays valid
// after the caller's pointer is gone. The match is exact and case-sensitive.
std::function<bool(const QString&)> Is(const char* AText) {
  return [t = QString::fromUtf8(AText)](const QString& s) { return s == t; };
}
// Serves the gases, whose catalogue text goes on after the classification. The prefix "ISO 14175 -
// I1" accepts whatever follows it, so a prefix has to be long enough to mean the wanted record.
std::function<bool(const QString&)> StartsWith(const char* AText) {
  return [t = QString::fromUtf8(AText)](const QString& s) { return s.startsWith(t); };
}

// Everything a WPS window shows: its header, then its pages one by one.
QStringList ShownWindow(TffWPSOneMain* AWindow) {
  // The result is a flat list in which each line begins with the place it comes from, such as
  // "dataC Spannung: ...". Two snapshots can then be compared line by line, and a single row can
  // be looked up as a whole line. Host and header are fetched from the window given, so a reopened
  // window is read through its own pages.
  TffWPSOneOnly* host = AWindow->PageHost();
  TffWPSHeader* header = AWindow->Header();
  QStringList lines;
  for (TMorvEditS* e : {header->eWPSNo, header->eRevNo, header->eCustomer, header->eProduct, header->eOrderNo,
                        header->eGW1, header->eGW2})
    lines << QStringLiteral("header ") + e->objectName() + QStringLiteral(": ") + e->text();
  for (const char* key : {"dataA", "dataB", "dataC", "dataE"}) {
    // A page that is absent or not a tree becomes a line of its own instead of being skipped. A
    // page missing in one of two snapshots thus shows up in the comparison.
    auto* tree = qobject_cast<TffColDataTree*>(host->SubForm(QString::fromLatin1(key)));
    if (!tree) {
      lines << QString::fromLatin1(key) + QStringLiteral(": no page");
      continue;
    }
    // Unfolding changes the window, but it puts each window read into the same state. Without it a
    // window just reopened could differ from the edited one merely by its closed rows.
    smokepath::ExpandAll(*tree);
    // captions may carry soft hyphens, which show only where a line breaks
    for (const QString& l : smokepath::Shown(*tree))
      lines << QString::fromLatin1(key) + QStringLiteral(" ") + QString(l).remove(QChar(0x00AD));
  }
  // The sketch page is no tree, so it takes the other overload of Shown, which gives each
  // picture's size and hash instead of its data and keeps a failed comparison readable.
  if (auto* pic = qobject_cast<TffPicture*>(host->SubForm(QStringLiteral("dataPic"))))
    for (const QString& l : smokepath::Shown(*pic)) lines << QStringLiteral("dataPic ") + l;
  lines << QStringLiteral("heat-treatment tab: %1").arg(host->HeatTabVisible());
  return lines;
}

// The parameter is the language code handed to TSmokeApp. The program is built inside the test
// body, so each language gets a data folder and a pool of its own.
class SmokePathThroughPagesTest : public ::testing::TestWithParam<const char*> {};

// One long run in which each stage builds on the one before: create, fill the head, general data,
// passes, heat treatment and sketches, save, reopen, compare, print. Cells are addressed by data
// name and column, and choices by code rather than by shown text, so the same steps serve both
// languages. Only the expected texts depend on the language.
TEST_P(SmokePathThroughPagesTest, FilledThroughPagesAndPickersSavedReopenedPrinted) {
  const QString lang = QString::fromLatin1(GetParam());
  smokepath::TSmokeApp app(lang);
  TScriptedDialogService& dialogs = *app.Dialogs;

  // a new ISO WPS through the command
  app.AnswerNewWPS(QStringLiteral("WPS-SMOKE-7"), QStringLiteral("B"));
  app.DM->acWPSNew->trigger();
  // The new command returns nothing to the test. The new row is found as the focused data of the
  // pool, where the command leaves it.
  auto* row = dynamic_cast<TWPSFile*>(app.Pool->GetFocusedData());
  ASSERT_NE(row, nullptr);
  auto* wps = dynamic_cast<TWPSData*>(row->GetWPS());
  ASSERT_NE(wps, nullptr);
  // The file name joins number and revision with an underscore: "WPS-SMOKE-7" and "B" give
  // WPS-SMOKE-7_B.xml. The path is kept because the document is gone from memory when the file is
  // compared later.
  const QString file = TMorvIO::FullFileNameWPS(row->ValueD(QStringLiteral("FileName"))->GetS());
  EXPECT_TRUE(file.endsWith(QStringLiteral("WPS-SMOKE-7_B.xml"))) << file.toStdString();
  TffWPSOneMain* win = app.Window(wps);
  ASSERT_NE(win, nullptr);
  TffWPSOneOnly* host = win->PageHost();
  ASSERT_NE(host, nullptr);
  auto* treeA = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataA")));
  auto* treeB = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataB")));
  auto* treeC = qobject_cast<TWPSLageTree*>(host->SubForm(QStringLiteral("dataC")));
  auto* treeE = qobject_cast<TffColDataTree*>(host->SubForm(QStringLiteral("dataE")));
  auto* pics = qobject_cast<TffPicture*>(host->SubForm(QStringLiteral("dataPic")));
  // These pointers belong to this one window and are used unchecked from here on, hence the
  // assertion. They must not be used after the window is closed further down; from then on only
  // the window and the document are fetched again.
  ASSERT_TRUE(treeA && treeB && treeC && treeE && pics);

  // head
  smokepath::ShowTab(host, host->Page_DataA);
  const std::pair<const char*, const char*> head[] = {
      {"Manuf", "Smoke Works Ltd"}, {"Kunde", "City Utilities"}, {"Auftrag", "4711"},     {"Produkt", "Pressure vessel"},
      {"Zeichnung", "D-55"},        {"Teil", "Nozzle N1"},       {"Ort", "Hall 2"},       {"PQR", "Q-17"},
      {"Ersteller", "J. Doe"}};
  // Column 0 holds the caption and column 1 the value. The result of EditCell can be dropped
  // because the helper reports a failure itself.
  for (const auto& [path, text] : head) EditCell(*treeA, QString::fromLatin1(path), 1, QString::fromUtf8(text));
  EXPECT_EQ(wps->ValueD(QStringLiteral("DataA/Manuf"))->GetS(), QStringLiteral("Smoke Works Ltd"));

  // general data: both base materials through their picker, the joint, preheating
  smokepath::ShowTab(host, host->Page_DataB);
  smokepath::ExpandAll(*treeB);
  // The picker opens within the click, so the record to pick is queued first. The same pairing of
  // queue and click is kept for each picker below; a queued pick that found no dialog would be
  // spent on the next one.
  QueuePick(dialogs, "WNR", Is("1.0038"));
  ASSERT_TRUE(ClickButtonCell(*treeB, QStringLiteral("GW1"), 1));
  QueuePick(dialogs, "WNR", Is("1.0425"));
  ASSERT_TRUE(ClickButtonCell(*treeB, QStringLiteral("GW2"), 1));
  TDataB* b = wps->GetDataB();
  // The test gave only the material number 1.0038. Description and group must have come from the
  // catalogue record, so these lines check what the picker writes into the document.
  EXPECT_EQ(b->GetGW1()->ValueD(QStringLiteral("Descr"))->GetS(), QStringLiteral("EN 10025-2 - S235JR"));
  EXPECT_EQ(b->GetGW1()->ValueD(QStringLiteral("GroupISO"))->GetS(), QStringLiteral("1.1"));
  EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("Descr"))->GetS(), QStringLiteral("EN 10028-2 - P265GH"));
  EXPECT_EQ(b->GetGW2()->ValueD(QStringLiteral("WNR"))->GetS(), QStringLiteral("1.0425"));
  // the material type, which the filler picker's filters compare, shown as its text
  EXPECT_EQ(b->GetGW1()->ValueD(QStringLiteral("MAT_Type"))->GetS(), QStringLiteral("STEEL"));
  // The document keeps the code STEEL in either language, and only the cell translates it.
  // Document and grid are therefore checked separately.
  EXPECT_EQ(treeB->GetCellText(wpspages::Row(*treeB, QStringLiteral("GW1/MAT_Type")), 1, false, false),
            lang == u"de" ? QStringLiteral("Stahl") : QStringLiteral("Steel"));
  QApplication::processEvents();
  EXPECT_TRUE(win->Header()->eGW1->text().contains(QStringLiteral("S235JR"))) << win->Header()->eGW1->text().toStdString();
  EXPECT_TRUE(win->Header()->eGW2->text().contains(QStringLiteral("P265GH"))) << win->Header()->eGW2->text().toStdString();
  const std::pair<const char*, const char*> general[] = {
      {"GW1/Thickness", "10"}, {"GW2/Thickness", "12"}, {"Width", "10"},   {"DMesser", "168.3"},
      {"Position", "PA"},      {"VorTemp", "100"},      {"ZwiTemp", "250"}};
  // A path with a slash leads to a row inside a group: "GW1/Thickness" is the thickness of the
  // first material, not of the second.
  for (const auto& [path, text] : general) EditCell(*treeB, QString::fromLatin1(path), 1, QString::fromUtf8(text));
  // heat treatment: its check box ticked
  ASSERT_TRUE(smokepath::ClickCheckBox(*treeB, QStringLiteral("Heating"), 1));
  EXPECT_EQ(wps->GetDataB()->ValueD(QStringLiteral("Heating"))->GetS(), QStringLiteral("1"));
  // the joint type from the side panel's list
  auto* panel = win->findChild<TffLookUpDlg*>();
  ASSERT_NE(panel, nullptr);
  // The panel helper compares the code of an entry, not its shown text, so vaSingleV is found in
  // English and in German alike.
  smokepath::ChooseInPanel(*treeB, *panel, QStringLiteral("NahtGeo"), 1, QStringLiteral("vaSingleV"));
  EXPECT_EQ(b->ValueD(QStringLiteral("NahtGeo"))->GetS(), QStringLiteral("vaSingleV"));
  // Nothing in this test sets NahtGeo2 directly; it is expected to fit the single-V joint chosen
  // in NahtGeo.
  EXPECT_EQ(b->ValueD(QStringLiteral("NahtGeo2"))->GetS(), QStringLiteral("vaGrooveWeld"));
  // the page shows the texts of the codes, in the language of the program
  const bool de = lang == QLatin1String("de");
  EXPECT_EQ(treeB->GetCellText(wpspages::Row(*treeB, QStringLiteral("NahtGeo")), 1, false, false),
            de ? QStringLiteral("V-Naht") : QStringLiteral("Single-V butt"));
  EXPECT_EQ(treeB->GetCellText(wpspages::Row(*treeB, QStringLiteral("NahtGeo2")), 1, false, false),
            de ? QStringLiteral("Stumpfnaht") : QStringLiteral("Groove weld"));
  EXPECT_EQ(b->ValueD(QStringLiteral("VorTemp"))->GetS(), QStringLiteral("100"));
  QApplication::processEvents();
  // The tab depends on the check box ticked above. It has to be there before the heat-treatment
  // page is brought to the front later on.
  EXPECT_TRUE(host->HeatTabVisible());

  // three passes: the first the new WPS brought, one new, one copied
  smokepath::ShowTab(host, host->Page_Lage);
  TLageList* passes = wps->GetDataC()->GetLagen();
  ASSERT_EQ(passes->GetCount(), 1);
  // In this grid a pass is a column, not a row. The column is looked up from the pass itself, so
  // it has to be asked again whenever a pass was added.
  const auto column = [&](int AIndex) { return treeC->GetColumn(passes->GetItems(AIndex))->Index(); };
  smokepath::ExpandAll(*treeC);
  int c = column(0);
  // Procedure is not among these values, so the first pass keeps the one the new WPS gave it. The
  // second pass below gets its procedure typed in.
  for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Name", "Root"}, {"Spannung", "11"}, {"StromVer/Grund", "90"}, {"WeldSpeed", "6"}, {"Tungsten/Diameter", "2.4"}})
    EditCell(*treeC, QString::fromLatin1(path), c, QString::fromUtf8(text));
  QueuePick(dialogs, "NORM1_TEXT", Is("W 42 5 W2Si"));
  ClickButtonCell(*treeC, QStringLiteral("SZW/Descr"), c);
  QueuePick(dialogs, "DESCISO14175", StartsWith("ISO 14175 - I1"));
  ClickButtonCell(*treeC, QStringLiteral("SGas/Descr"), c);
  QueuePick(dialogs, "DESCISO14175", StartsWith("ISO 14175 - N1"));
  ClickButtonCell(*treeC, QStringLiteral("FGas/Descr"), c);
  QueuePick(dialogs, "ISO", Is("WT20"));
  ClickButtonCell(*treeC, QStringLiteral("Tungsten/Typ"), c);
  // The rows are unfolded again after the pickers, before diameters and flow rates are typed into
  // the rows beside the picked entries.
  smokepath::ExpandAll(*treeC);
  EditCell(*treeC, QStringLiteral("SZW/DMesser"), c, QStringLiteral("2.4"));
  EditCell(*treeC, QStringLiteral("SGas/Menge"), c, QStringLiteral("8"));
  EditCell(*treeC, QStringLiteral("FGas/Menge"), c, QStringLiteral("6"));
  TLageElement* root = passes->GetItems(0);
  // The record was picked by "W 42 5 W2Si" alone. The description in the document puts the
  // standard in front of it.
  EXPECT_EQ(root->ValueD(QStringLiteral("SZW/Descr"))->GetS(), QStringLiteral("EN ISO 636-A - W 42 5 W2Si"));
  EXPECT_TRUE(root->ValueD(QStringLiteral("SGas/Descr"))->GetS().contains(QStringLiteral("I1")));
  EXPECT_TRUE(root->ValueD(QStringLiteral("FGas/Descr"))->GetS().contains(QStringLiteral("N1")));
  EXPECT_EQ(root->ValueD(QStringLiteral("Tungsten/Typ"))->GetS(), QStringLiteral("WT20"));
  EXPECT_EQ(root->ValueD(QStringLiteral("StromVer/Grund"))->GetS(), QStringLiteral("90"));
  // the filler's F-No. and A-No. as the picker wrote them; ASME rows,
  // which an ISO WPS keeps but does not show
  EXPECT_EQ(root->ValueD(QStringLiteral("SZW/FNo"))->GetS(), QStringLiteral("F6"));
  EXPECT_EQ(root->ValueD(QStringLiteral("SZW/ANo"))->GetS(), QStringLiteral("A1"));
  EXPECT_EQ(treeC->GetCellText(wpspages::Row(*treeC, QStringLiteral("SZW/FNo")), c, false, false), QString());

  // a new pass at the end, through the pass command and its dialog
  app.DM->UpdateActions();
  // The state is asked right after UpdateActions has brought it up to date. A disabled command
  // stops the test here, since the steps that follow need the second pass.
  ASSERT_TRUE(app.DM->acWPSLageNew->isEnabled());
  // Accepts the dialog only in the expected state. With one pass the list must have two entries
  // with index 1 selected, with two passes three entries and index 2. Anything else is answered
  // with Cancel, and the check of the pass count after the command then fails.
  const auto atTheEnd = [&dialogs](int APasses) {
    dialogs.QueueDialog([APasses](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TDlgNewLage*>();
      // the passes by name and the end, which is preselected
      return dlg && dlg->LB->count() == APasses + 1 && dlg->LB->currentRow() == APasses ? int(mrOk) : int(mrCancel);
    });
  };
  atTheEnd(1);
  app.DM->acWPSLageNew->trigger();
  ASSERT_EQ(passes->GetCount(), 2);
  smokepath::ExpandAll(*treeC);
  c = column(1);
  for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Name", "Fill"}, {"Procedure", "135"}, {"Spannung", "24"}, {"StromVer/Grund", "220"}, {"WeldSpeed", "30"}})
    EditCell(*treeC, QString::fromLatin1(path), c, QString::fromUtf8(text));
  smokepath::ExpandAll(*treeC);
  // The last argument widens the search to the whole catalogue, so this filler is found whether or
  // not it is among the proposals for the materials and the process.
  QueuePick(dialogs, "NORM1_TEXT", Is("G 42 2 M21 3Si1"), true);
  ClickButtonCell(*treeC, QStringLiteral("SZW/Descr"), c);
  QueuePick(dialogs, "DESCISO14175", StartsWith("ISO 14175 - M21"));
  ClickButtonCell(*treeC, QStringLiteral("SGas/Descr"), c);
  smokepath::ExpandAll(*treeC);
  EditCell(*treeC, QStringLiteral("SZW/DMesser"), c, QStringLiteral("1.2"));
  EditCell(*treeC, QStringLiteral("SGas/Menge"), c, QStringLiteral("15"));
  TLageElement* fill = passes->GetItems(1);
  EXPECT_EQ(fill->ValueD(QStringLiteral("Procedure"))->GetS(), QStringLiteral("135"));
  EXPECT_TRUE(fill->ValueD(QStringLiteral("SZW/Descr"))->GetS().contains(QStringLiteral("3Si1")));
  EXPECT_TRUE(fill->ValueD(QStringLiteral("SGas/Descr"))->GetS().contains(QStringLiteral("M21")));
  // The column caption is put together from two cells typed above, name "Fill" and procedure
  // "135".
  EXPECT_EQ(treeC->Tree->Header()->Column(c)->Text(), QStringLiteral("Fill (135)"));

  // the filling pass copied to the end as the cap
  // a click on its name cell focuses the pass
  const PVirtualNode nameRow = wpspages::Row(*treeC, QStringLiteral("Name"));
  treeC->Tree->ScrollIntoView(nameRow, true, false);
  QTest::mouseClick(treeC->Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    treeC->Tree->GetDisplayRect(nameRow, c).center());
  // The copy command works on the focused pass. If the click had landed in another column, the
  // wrong pass would be copied, and the checks of the cap would be harder to read than this one.
  EXPECT_EQ(passes->FocusedData(), fill);
  app.DM->UpdateActions();
  ASSERT_TRUE(app.DM->acWPSLageCopy->isEnabled());
  atTheEnd(2);
  app.DM->acWPSLageCopy->trigger();
  ASSERT_EQ(passes->GetCount(), 3);
  smokepath::ExpandAll(*treeC);
  c = column(2);
  // Only name and voltage are typed for the cap. Filler and current must then equal those of the
  // filling pass, which shows that the copy took the nested groups along: 26 V is new, 220 A is
  // copied.
  EditCell(*treeC, QStringLiteral("Name"), c, QStringLiteral("Cap"));
  EditCell(*treeC, QStringLiteral("Spannung"), c, QStringLiteral("26"));
  TLageElement* cap = passes->GetItems(2);
  EXPECT_EQ(cap->ValueD(QStringLiteral("SZW/Descr"))->GetS(), fill->ValueD(QStringLiteral("SZW/Descr"))->GetS());
  EXPECT_EQ(cap->ValueD(QStringLiteral("StromVer/Grund"))->GetS(), QStringLiteral("220"));

  // heat treatment
  smokepath::ShowTab(host, host->TabWarme);
  smokepath::ExpandAll(*treeE);
  for (const auto& [path, text] : std::initializer_list<std::pair<const char*, const char*>>{
           {"HeatRate", "100"}, {"Temp", "620"}, {"Time", "60"}, {"CoolRate", "80"}, {"Remark", "furnace"}})
    EditCell(*treeE, QString::fromLatin1(path), 1, QString::fromUtf8(text));
  smokepath::ChooseInPanel(*treeE, *panel, QStringLiteral("Ver"), 1, QStringLiteral("vaHTFurnace"));
  EXPECT_EQ(wps->ValueD(QStringLiteral("DataE/Ver"))->GetS(), QStringLiteral("vaHTFurnace"));
  EXPECT_EQ(wps->ValueD(QStringLiteral("DataE/Temp"))->GetS(), QStringLiteral("620"));
  EXPECT_EQ(wps->ValueD(QStringLiteral("DataE/Remark"))->GetS(), QStringLiteral("furnace"));

  // both sketches from the library, and the dimensions
  smokepath::ShowTab(host, host->Page_Skizze);
  const auto sketch = [&](const char* ACategory, const char* APicture) {
    // The category has to be selected before its preview can be chosen, and the && chain keeps
    // that order. If either is missing the dialog is cancelled, the document gets no picture and
    // the checks below fail.
    dialogs.QueueDialog([ACategory, APicture](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
      return dlg && dlg->SelectCategory(QString::fromLatin1(ACategory)) && dlg->ChoosePreview(QString::fromLatin1(APicture))
                 ? int(mrOk)
                 : int(mrCancel);
    });
  };
  sketch("sktCatButt/sktCatButtOneSided", "PIC_DSG_V.SVG");
  pics->BtnLoad1->click();
  sketch("sktCatSeqButt", "PIC_DSN_ROOT_FILL_CAP.SVG");
  pics->BtnLoad2->click();
  TDataD_Pics* d = wps->GetDataD_Pics();
  // The library entries chosen are SVG files, while the document is expected to hold them as PNG.
  EXPECT_EQ(d->Pic1()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_EQ(d->Pic2()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_FALSE(d->Pic1()->Data()->GetS().isEmpty());
  // Different data shows that each load button filled its own picture and neither wrote over the
  // other.
  EXPECT_NE(d->Pic1()->Data()->GetS(), d->Pic2()->Data()->GetS());
  const char* dims[] = {"t = 10 mm", "b = 2 mm", "c = 1.5 mm", "α = 60°", "h = 2 mm",
                        "e = 1 mm",  "r = 6 mm", "s = 8 mm",   "l = 50 mm", "d = 168.3 mm"};
  // The symbol button writes into the edit that has the focus, so the window is made active and
  // each edit is focused before its text is entered.
  win->activateWindow();
  for (int i = 0; i < 10; ++i) {
    pics->E_Mas[i]->setFocus();
    QApplication::processEvents();
    QString text = QString::fromUtf8(dims[i]);
    // Only the fourth dimension takes this branch. For "α = 60°" the button inserts the letter and
    // mid(1) leaves " = 60°" to be typed, so the edit ends up with the full text once and not with
    // two letters.
    if (text.startsWith(QChar(u'α'))) {
      // the Greek letter from its symbol button, at the caret of the focused edit
      pics->SymbolButtons[0]->click();
      text = text.mid(1);
    }
    smokepath::Type(pics->E_Mas[i], text);
    QTest::keyClick(pics->E_Mas[i], Qt::Key_Return);
  }
  // The edits count from 0 and the data names from 1, so M4 is dims[3], the text with the symbol,
  // and M10 is the last one.
  EXPECT_EQ(d->ValueD(QStringLiteral("Masse/M4"))->GetS(), QString::fromUtf8("α = 60°"));
  EXPECT_EQ(d->ValueD(QStringLiteral("Masse/M10"))->GetS(), QStringLiteral("d = 168.3 mm"));

  // saved through the command, closed, opened again: the pages show the same
  ASSERT_EQ(app.Pool->GetFocusedWPS(), wps);
  EXPECT_TRUE(wps->GetModified());
  app.DM->acWPSSave->trigger();
  EXPECT_FALSE(wps->GetModified());
  // Taken after saving and before closing, because closing destroys the window. It is the
  // reference for the reopened one.
  const QStringList shown = ShownWindow(win);
  for (const QString& line : shown) {
    // The pattern looks only behind the first bar, that is in the cells, since the data name in
    // front of it may be an identifier. "| vaSingleV" would match, "| WPS-SMOKE-7" would not,
    // because the prefix must be in small letters and followed by a capital.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\|.*\\b(va|xl|wps|ppp)[A-Z]")).match(line).hasMatch())
        << "a text identifier shown: " << line.toStdString();
    // every row has its caption in the program's language
    EXPECT_FALSE(line.contains(QStringLiteral("????")) || line.contains(QStringLiteral(": |"))) << line.toStdString();
  }
  // The list is searched for the whole line, so caption, unit and order of the passes must all be
  // right: the caption in column 0, then 11, 24 and 26 for root, fill and cap.
  EXPECT_TRUE(shown.contains(de ? QStringLiteral("dataC Spannung: Lichtbogenspannung | 11 V | 24 V | 26 V")
                                : QStringLiteral("dataC Spannung: Arc voltage | 11 V | 24 V | 26 V")));
  // The text of the first box is read only when the check fails, so first() is never called on an
  // empty list.
  EXPECT_TRUE(dialogs.Boxes.isEmpty()) << dialogs.Boxes.first().Text.toStdString();
  QTest::mouseClick(win->btnExit, Qt::LeftButton);
  EXPECT_EQ(row->GetWPS(), nullptr);
  EXPECT_TRUE(dialogs.Boxes.isEmpty()) << "a saved WPS closes without a question";
  app.Page->OpenWPS(row);
  // The old document went with its window. The pointer is replaced by the newly loaded one before
  // anything reads it again.
  wps = dynamic_cast<TWPSData*>(row->GetWPS());
  ASSERT_NE(wps, nullptr);
  win = app.Window(wps);
  ASSERT_NE(win, nullptr);
  const QStringList again = ShownWindow(win);
  // Equal length is asserted first, so the loop can index both lists. Comparing line by line makes
  // a failure name the row that changed.
  ASSERT_EQ(again.size(), shown.size());
  for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(again[i], shown[i]);

  // the saved file loads and saves byte for byte
  auto loaded = wpstest::NewWPS();
  // Loaded into a separate document, outside the window and the pool, so the comparison concerns
  // only reading and writing of the file.
  ASSERT_EQ(loaded->Load(file, TLoadFileOption::loAll).ResultType(), TIOFileResultType::iorOK);
  const QString copy = app.Dir.filePath(QStringLiteral("copy.xml"));
  loaded->SaveToXML(copy);
  QFile original(file), saved(copy);
  // Both files are opened without text mode, so line ends are not translated and even a difference
  // in spacing or order counts.
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
  const QByteArray savedBytes = saved.readAll(), originalBytes = original.readAll();
  EXPECT_TRUE(savedBytes == originalBytes) << "saved:\n" << savedBytes.toStdString() << "\noriginal:\n"
                                           << originalBytes.toStdString();

  // printed through the print command to PDF, its text read back
  const QString pdfFile = app.Dir.filePath(QStringLiteral("wps.pdf"));
  QString pdfError;
  const QString pdfTwoFile = app.Dir.filePath(QStringLiteral("wps-two-languages.pdf"));
  // The queued callback below writes into these variables by reference. It runs inside the print
  // command further down, while they are still in scope. They start as "nothing written", so a
  // preview that never opened fails the check after the command.
  bool written = false, writtenTwo = false;
  int pageCount = 0;
  // the preview, run as every modal window through the dialog service, writes both PDFs
  app.Dialogs->QueueDialog([&](QObject* AWindow) {
    auto* preview = qobject_cast<TffPrintBase*>(AWindow);
    if (!preview) return int(mrNone);
    preview->show();
    written = preview->PrintToPDF(pdfFile, &pdfError);
    // The page count is taken before the second language is switched on, since it is compared with
    // the first PDF only.
    pageCount = preview->Pages().PageCount();
    // the other language as second print language, chosen on the preview's language panel
    preview->cbLanguage2->SetValue(lang == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de"));
    // A combo box sends activated only for a choice made by the user, not for a value set from
    // code. The signal is sent by hand so that the preview reacts to the new language.
    emit preview->cbLanguage2->activated(preview->cbLanguage2->currentIndex());
    writtenTwo = preview->PrintToPDF(pdfTwoFile, &pdfError);
    preview->close();
    return int(mrNone);
  });
  ASSERT_EQ(app.Pool->GetFocusedWPS(), wps) << "the reopened WPS's tab is the active one";
  app.DM->acWPSPrint->trigger();
  ASSERT_TRUE(written) << pdfError.toStdString();
  const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(pdfFile);
  ASSERT_GE(pdf.Pages.size(), 1);
  EXPECT_EQ(pdf.Pages.size(), pageCount);
  for (int i = 0; i < pdf.Pages.size(); ++i) {
    // simplified() turns line breaks and runs of spaces into single spaces, so a phrase is found
    // even where the layout broke it.
    const QString text = pdf.Pages[i].simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("WPS-SMOKE-7"))) << "page " << i + 1;
    EXPECT_TRUE(text.contains((de ? QStringLiteral("Seite %1 von %2") : QStringLiteral("Page %1 of %2"))
                                  .arg(i + 1)
                                  .arg(pageCount)))
        << text.toStdString();
    for (const char* left : {"$", "<<"}) EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left;
  }
  const QString text = pdf.Pages.join(QLatin1Char(' ')).simplified();
  QStringList words = {"S235JR", "P265GH", "1.1", "W2Si", "3Si1", "I1", "M21", "N1", "WT20", "141", "135",
                       "220",    "Smoke Works Ltd", "Root", "Fill", "Cap", "620"};
  // the signature of the head's author under the kind of signature, as text
  if (de)
    words << "Schweißanweisung (WPS)" << "Grundwerkstoff" << "Lichtbogenspannung" << "Erstellt von"
          << "Konstantstrom" << "V-Naht" << "Ofen";
  else
    words << "Welding procedure specification (WPS)" << "Parent material" << "Arc voltage" << "Prepared by"
          << "Constant current" << "Single-V butt" << "Furnace";
  for (const QString& w : words) EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
  if (de) {
    EXPECT_FALSE(text.contains(QStringLiteral("Arc voltage")));
    EXPECT_FALSE(text.contains(QStringLiteral("Parent material")));
  }
  EXPECT_TRUE(pdf.WordsInsidePages);
  // each pass with its own arc voltage on one row of the pass table
  if (!pdf.Words.empty()) {
    // Looks for a pair of words on the same page whose vertical centres lie less than 3.0 apart:
    // 200.0 and 202.5 count as one row, 200.0 and 204.0 do not. Both texts must match a whole
    // word, so "11" is not found inside a longer number.
    const auto onOneRow = [&pdf](const QString& AName, const QString& AValue) {
      for (const wpsprinttest::TPdfWord& a : pdf.Words)
        if (a.Text == AName)
          for (const wpsprinttest::TPdfWord& b : pdf.Words)
            if (b.Page == a.Page && b.Text == AValue && std::abs(b.Box.center().y() - a.Box.center().y()) < 3.0)
              return true;
      return false;
    };
    for (const auto& [pass, voltage] : {std::pair{"Root", "11"}, std::pair{"Fill", "24"}, std::pair{"Cap", "26"}})
      EXPECT_TRUE(onOneRow(QString::fromLatin1(pass), QString::fromLatin1(voltage))) << pass;
  }
  // no text identifier printed in place of its text
  const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("\\b(va|xl|wps|ppp)[A-Z]\\w*")).match(text);
  EXPECT_FALSE(id.hasMatch()) << id.captured().toStdString();

  // in two print languages: both captions, the second in italic
  ASSERT_TRUE(writtenTwo) << pdfError.toStdString();
  // The second print language is always the other one of the pair, so both runs must contain the
  // same German and English captions and one list serves both.
  const QString two = wpsprinttest::ReadPdfText(pdfTwoFile).Pages.join(QLatin1Char(' ')).simplified();
  for (const char* t : {"WPS-SMOKE-7", "Lichtbogenspannung", "Arc voltage", "Grundwerkstoff", "Parent material",
                        "Erstellt von", "Prepared by", "S235JR", "W2Si"})
    EXPECT_TRUE(two.contains(QString::fromUtf8(t))) << t << "\n" << two.toStdString();
  EXPECT_TRUE(dialogs.Boxes.isEmpty()) << dialogs.Boxes.first().Text.toStdString();
}

// The test tells only "de" from everything else and expects English texts otherwise. A further
// language here would also need its own expected captions and its own choice of second print
// language.
INSTANTIATE_TEST_SUITE_P(Languages, SmokePathThroughPagesTest, ::testing::Values("en", "de"));

// ASME and AWS: a new WPS of each with five passes, saved and printed
// through the print command to PDF; then the WPS list to PDF through the
// list print command.
TEST(SmokePathASMETest, NewASMEAndAWSWPSWithFivePassesAndTheListToPDF) {
  smokepath::TSmokeApp app(QStringLiteral("en"));
  for (const char* name : {"ffWPSPrintASME", "ffWPSPrintList", "ffWPSTableTree"}) {
    const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(name));
    if (!item && QLatin1String(name) == QLatin1String("ffWPSTableTree")) {
      // This class may be absent from the registry, in which case it is added to the object list
      // directly. The other two have to be registered, so a missing one ends the test.
      app.Objects.Add(QString::fromLatin1(name), EnvClass<TffWPSTableTree>(), -1);
      continue;
    }
    ASSERT_NE(item, nullptr) << name;
    app.Objects.Add(QString::fromLatin1(name), item->ObjClass, -1);
  }
  // the preview writes its PDF, as the user does with its PDF button
  const auto printTo = [&app](const QString& AFile, int& APages, QString& AError) {
    // The file name is copied, but page count and error text are written through references to the
    // caller's variables. The caller must trigger the print command while those still exist. The
    // page count stays at the caller's 0 when the PDF was not written.
    app.Dialogs->QueueDialog([&APages, &AError, AFile](QObject* AWindow) {
      auto* preview = qobject_cast<TffPrintBase*>(AWindow);
      if (!preview) return int(mrNone);
      preview->show();
      if (preview->PrintToPDF(AFile, &AError)) APages = preview->Pages().PageCount();
      preview->close();
      return int(mrNone);
    });
  };
  for (const char norm : {'A', 'W'}) {
    SCOPED_TRACE(norm);
    const QString number = QStringLiteral("SMOKE-%1").arg(QLatin1Char(norm));
    // The dialog is answered here and not with AnswerNewWPS, which can choose only between ASME
    // and EN/ISO, while this loop also needs AWS.
    app.Dialogs->QueueDialog([number, norm](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
      if (!dlg) return int(mrCancel);
      dlg->E_WPS->setText(number);
      (norm == 'A' ? dlg->rbASME : dlg->rbAWS)->setChecked(true);
      return int(mrOk);
    });
    app.DM->acWPSNew->trigger();
    auto* wps = dynamic_cast<TWPSData*>(app.Pool->GetFocusedWPS());
    ASSERT_NE(wps, nullptr);
    TLageList* passes = wps->GetDataC()->GetLagen();
    ASSERT_EQ(passes->GetCount(), 1);
    // The new WPS already has one pass, so four more make five. release() gives up the smart
    // pointer's ownership, as the raw pointer is handed to the list.
    for (int i = 1; i < 5; ++i) passes->Add(DataFactory().CreateDataB(QStringLiteral("Lage"), false).release());
    for (int i = 0; i < 5; ++i) {
      TLageElement* pass = passes->GetItems(i);
      // The values go straight into the document, as typing is covered by the test above. The
      // voltage is 11 + i, so the passes P1 to P5 get 11 to 15 and each can be told apart in the
      // printout.
      const std::pair<const char*, QString> values[] = {
          {"Procedure", QStringLiteral("GTAW")},        {"Name", QStringLiteral("P%1").arg(i + 1)},
          {"Spannung", QString::number(11 + i)},         {"StromVer/Grund", QStringLiteral("130")},
          {"SZW/SFA", QStringLiteral("5.18")},           {"SZW/AWS", QStringLiteral("ER70S-6")},
          {"SZW/FNo", QStringLiteral("6")},              {"SZW/ANo", QStringLiteral("1")},
          {"SGas/Descr", QStringLiteral("Argon 99.996")}};
      for (const auto& [path, text] : values) pass->ValueD(QString::fromLatin1(path))->SetValue(text);
    }
    wps->ValueD(QStringLiteral("DataB/GW1/ASMEPNo"))->SetValue(QStringLiteral("1"));
    wps->ValueD(QStringLiteral("DataB/GW2/ASMEPNo"))->SetValue(QStringLiteral("1"));
    ASSERT_TRUE(app.DM->SaveWPS());
    const QString pdfFile = app.Dir.filePath(number + QStringLiteral(".pdf"));
    int pages = 0;
    QString error;
    printTo(pdfFile, pages, error);
    app.DM->acWPSPrint->trigger();
    ASSERT_GT(pages, 0) << error.toStdString();
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(pdfFile);
    ASSERT_EQ(pdf.Pages.size(), pages);
    for (int i = 0; i < pages; ++i) {
      const QString text = pdf.Pages[i].simplified();
      EXPECT_TRUE(text.contains(number)) << "page " << i + 1;
      EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages))) << text.toStdString();
      for (const char* left : {"$", "<<"}) EXPECT_FALSE(text.contains(QString::fromLatin1(left))) << left;
    }
    const QString text = pdf.Pages.join(QLatin1Char(' ')).simplified();
    // Three of these texts belong to the fifth pass: "P5", "15 V" from 11 + 4, and the letter E as
    // the fifth one. They prove that the last pass was printed and not cut off.
    for (const char* t : {"ER70S-6", "5.18", "Argon 99.996", "15 V", "E) GTAW", "P5"})
      EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(norm == 'A' ? QStringLiteral("ASME Section IX") : QStringLiteral("Qualified by testing")));
    EXPECT_TRUE(pdf.WordsInsidePages);
  }

  // the list: its tree shows both rows; the configuration dialog answered with OK
  auto* tree = app.Env->CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  ASSERT_NE(tree, nullptr);
  // The matrix defines the columns, so it is loaded before the tree gets the pool's rows.
  tree->LoadMatrix(TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSFileData")), QStringLiteral("E"));
  tree->SetData(app.Pool->WPSFiles());
  tree->AfterSetData();
  // The list print opens two dialogs, first the configuration and then the preview. The answers
  // are queued in that order, this one before the one from printTo.
  app.Dialogs->QueueDialogResult(mrOk);
  const QString listFile = app.Dir.filePath(QStringLiteral("list.pdf"));
  int pages = 0;
  QString error;
  printTo(listFile, pages, error);
  app.DM->acWPSPrintList->trigger();
  ASSERT_EQ(pages, 1) << error.toStdString();
  const QString text = wpsprinttest::ReadPdfText(listFile).Pages.join(QLatin1Char(' ')).simplified();
  for (const char* t : {"WPS list", "SMOKE-A", "SMOKE-W", "Page 1 of 1"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t << "\n" << text.toStdString();
  EXPECT_LT(text.indexOf(QStringLiteral("SMOKE-A")), text.indexOf(QStringLiteral("SMOKE-W")));
  // The tree shows the list owned by the pool, so it is detached before the program is taken down.
  tree->SetData(nullptr);
  // Removes the settings file of the list printout, so that the configuration confirmed here does
  // not carry over to a later test.
  QFile::remove(TMorvTablePrintSettingsIO::FileNameOf(TMorvPrintDest{dkWPS}));
}

}  // namespace

// ------------------------------------------------------------ WPQR

namespace {

// Adds nothing to its base; it only gives the test a suite name next to the other smoke tests.
class SmokePathWPQRTest : public wpqrtest::WPQRTest {};

// The WPQR page as a user goes through it: a new ISO WPQR with head values
// typed in, a WPS taken over, range values; saved, closed, opened again
// showing them; an ASME WPQR that takes over an ASME WPS when it is made;
// both deleted.
TEST_F(SmokePathWPQRTest, MadeFilledSavedReopenedAndDeleted) {
  {
    // The program lives in an inner block, so it has ended completely before the fixture is taken
    // down. The two WPS files are written before the page is shown.
    wpqrpage::TWPQRApp app;
    app.WriteWPS(QStringLiteral("WPS-E"), QStringLiteral("E"));
    app.WriteWPS(QStringLiteral("WPS-A"), QStringLiteral("A"));
    TffWPQRMain* page = app.ShowPage();
    ASSERT_NE(page, nullptr);
    TffWPQRListe* list = page->ListPage();
    list->InitActions(&app.Actions);
    // The number is copied into the closure, since the dialog opens only at the click that
    // follows.
    const auto answerNew = [&app](const QString& ANo) {
      app.Dialogs->QueueDialog([ANo](QObject* ADialog) {
        auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
        if (!dlg) return int(mrCancel);
        dlg->eWPQRNo->setText(ANo);
        return int(mrOk);
      });
    };
    // a new ISO WPQR
    answerNew(QStringLiteral("Q-001"));
    QTest::mouseClick(list->btnWPQRNew, Qt::LeftButton);
    ASSERT_NE(app.Row("Q-001"), nullptr);
    TffWPQROne* win = app.Open(QStringLiteral("Q-001"));
    ASSERT_NE(win, nullptr);
    win->resize(1400, 900);
    auto* head = qobject_cast<TffColDataTree*>(win->CardForm(win->CardHead));
    ASSERT_NE(head, nullptr);
    smokepath::ExpandAll(*head);
    // The letter ü is beyond ASCII, so Type delivers it as the text of a key event instead of a
    // key click. Reading it back after reopening also checks that it survives the file.
    EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("Place"), 1, QStringLiteral("Werk Süd")));
    EXPECT_TRUE(smokepath::EditCell(*head, QStringLiteral("Examiner"), 1, QStringLiteral("J. Brandt")));
    // the WPS, taken over on its card
    app.FocusWPS(QStringLiteral("WPS-E"));
    win->ShowCard(win->CardWPS);
    auto* wpsCard = qobject_cast<TffWPQR_WPS*>(win->CardForm(win->CardWPS));
    ASSERT_NE(wpsCard, nullptr);
    // The WPS was focused outside this card, so the card's action is brought up to date before its
    // button is clicked.
    wpsCard->UpdateAction();
    QTest::mouseClick(win->btn1, Qt::LeftButton);
    // the range of approval
    win->ShowCard(win->CardScope);
    // The range of approval is nested one level deeper than the head: the card holds a form with
    // tabs, and the tree to type into sits on its overview tab.
    auto* scope = qobject_cast<TffWPQROneScope*>(win->CardForm(win->CardScope));
    ASSERT_NE(scope, nullptr);
    auto* range = qobject_cast<TffColDataTree*>(scope->TabForm(scope->tabOverview));
    ASSERT_NE(range, nullptr);
    smokepath::ExpandAll(*range);
    EXPECT_TRUE(smokepath::EditCell(*range, QStringLiteral("ThicknessRange"), 1, QStringLiteral("3 - 30 mm")));
    QTest::mouseClick(win->btnWPQRSave, Qt::LeftButton);
    // Saving must clear the change mark, because the close that follows has no answer queued for a
    // save question.
    EXPECT_FALSE(app.Row("Q-001")->GetWPQRData()->GetModified());
    QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
    app.Idle();
    EXPECT_EQ(app.Row("Q-001")->GetWPQRData(), nullptr);
    // opened again: what was typed and taken over is there
    win = app.Open(QStringLiteral("Q-001"));
    ASSERT_NE(win, nullptr);
    // The row's document is a new object after reopening, so it is fetched again. The values read
    // from it come from the file.
    TWPQRData* doc = app.Row("Q-001")->GetWPQRData();
    EXPECT_EQ(wpqrtest::Get(doc, "DataA/Place"), QStringLiteral("Werk Süd"));
    EXPECT_EQ(wpqrtest::Get(doc, "DataA/Examiner"), "J. Brandt");
    // Taking over a WPS leaves two traces, and both are checked: its number in the head and a WPS
    // of its own inside the document.
    EXPECT_EQ(wpqrtest::Get(doc, "DataA/WPSNoRev"), "WPS-E");
    EXPECT_EQ(wpqrtest::Get(doc->GetWPS(), "DataA/WPS"), "WPS-E");
    TItemList* scopes = doc->GetScopeArea()->GetScopeList();
    EXPECT_EQ(wpqrtest::Get(scopes->ItemData(0), "DataA/ThicknessRange"), "3 - 30 mm");
    QTest::mouseClick(win->btnWPQRClose, Qt::LeftButton);
    app.Idle();

    // an ASME WPQR made from the focused ASME WPS
    app.FocusWPS(QStringLiteral("WPS-A"));
    // The selected item of the caption bar decides the code of the next WPQR, so it is set before
    // the new button is clicked. The check of "EA" below confirms it.
    list->CaptBar->SetFocusedItem(list->CaptBar->ItembyTag(QStringLiteral("A")));
    answerNew(QStringLiteral("Q-002"));
    QTest::mouseClick(list->btnWPQRNew, Qt::LeftButton);
    ASSERT_NE(app.Row("Q-002"), nullptr);
    EXPECT_EQ(wpqrtest::Get(app.Row("Q-002"), "EA"), "A");
    win = app.Open(QStringLiteral("Q-002"));
    ASSERT_NE(win, nullptr);
    // No card was opened and no take-over button clicked for this WPQR, so the number can only
    // have come in when it was made.
    EXPECT_EQ(wpqrtest::Get(app.Row("Q-002")->GetWPQRData(), "DataA/WPSNoRev"), "WPS-A");
    EXPECT_FALSE(win->CardItem(win->CardWPS)->Visible());

    // both deleted, the open one with its window
    for (const char* no : {"Q-002", "Q-001"}) {
      SCOPED_TRACE(no);
      // The delete button works on the focused row. Q-002 still has its window open and Q-001 was
      // closed before, so the loop covers both cases with one queued Yes each.
      app.Files()->SetFocusedData(app.Row(QString::fromLatin1(no)));
      app.Dialogs->QueueBoxAnswer(mrYes);
      QTest::mouseClick(list->btnWPQRDelete, Qt::LeftButton);
      app.Idle();
      EXPECT_EQ(app.Row(QString::fromLatin1(no)), nullptr);
      EXPECT_FALSE(QFile::exists(SC_WPQR_DIR + QString::fromLatin1(no) + QStringLiteral(".wpqr")));
    }
    // Only the list page may be left. The window of Q-002 must have gone with its file, though
    // nothing closed it explicitly.
    EXPECT_EQ(page->PC->count(), 1);
    EXPECT_EQ(page->PropWindows().Count(), 0);
  }
}

}  // namespace
