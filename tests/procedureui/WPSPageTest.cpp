// The WPS page over a data folder of six WPS (EN/ISO, ASME, AWS; active and
// inactive): the index and the sliced folder scan, and the tabs of open WPS.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/IndexDocument.h"
#include "data/io/IndexFiles.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "procedureui/wps/page/WPSMain.h"
#include "views/Globals.h"
#include "WPSFixture.h"
#include <QHeaderView>
#include <QMouseEvent>
#include "controls/Dpi.h"
#include "data/catalogue/Matrix.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "procedureui/wps/page/PlanTable.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/AppData.h"
#include "lang/DataPool.h"
#include "lang/filters/DataFilter.h"

using namespace morv;

namespace {

QByteArray ReadAll(const QString& APath) {
  QFile f(APath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Turns the event loop until AFlag is set (the index is written on another
// thread), for at most ten seconds.
void WaitFor(const bool& AFlag) {
  QElapsedTimer clock;
  clock.start();
  while (!AFlag && clock.elapsed() < 10000) {
    QCoreApplication::processEvents();
    if (!AFlag) QThread::msleep(1);
  }
}

class WPSPageTest : public wpstest::WPSFixture {
 protected:
  void SetUp() override {
    WPSFixture::SetUp();
    const char* const wps[][3] = {{"E1", "E", "1"}, {"E0", "E", "0"}, {"A1", "A", "1"},
                                  {"A0", "A", "0"}, {"W1", "W", "1"}, {"W0", "W", "0"}};
    for (const auto& w : wps) WriteWPS(QString::fromLatin1(w[0]), QString::fromLatin1(w[1]), QString::fromLatin1(w[2]));
    m_list = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
    ASSERT_NE(m_list, nullptr);
  }

  static void WriteWPS(const QString& ANo, const QString& AEA, const QString& AActive) {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* wps = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(wps, nullptr);
    wps->EA()->SetValue(AEA);
    wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(ANo);
    wps->ValueD(QStringLiteral("DataA/WPS_Active"))->SetValue(AActive);
    wps->SaveToXML(SC_PLAN_DIR + ANo + QStringLiteral(".xml"));
  }

  TBaseListBBase* List() const { return dynamic_cast<TBaseListBBase*>(m_list.get()); }
  TBaseData* Row(const QString& AFile) const { return List()->ItemDataByValue(QStringLiteral("FileName"), AFile); }
  QStringList Files() const {
    QStringList out;
    for (const TBaseData* row : List()->ChildDatas()) out << row->ValueD(QStringLiteral("FileName"))->GetS();
    out.sort();
    return out;
  }
  void Scan() {
    TWPSListLoader loader;
    loader.Start(m_list.get());
    loader.Finish();
  }

  std::unique_ptr<TBaseData> m_list;
};

TEST_F(WPSPageTest, ScanInSlicesFillsTheListAndWritesTheIndex) {
  TWPSListLoader loader;
  loader.SetSliceMs(0);  // one file per slice
  int progress = 0;
  bool finished = false;
  QObject::connect(&loader, &TWPSListLoader::Progress, [&](int, int) { ++progress; });
  QObject::connect(&loader, &TWPSListLoader::Finished, [&](bool) { finished = true; });
  loader.Start(m_list.get());
  EXPECT_TRUE(loader.isScanning());
  EXPECT_EQ(List()->GetCount(), 0);  // nothing read before the event loop turns
  // a WPS made while the scan runs is not listed twice (letter case ignored)
  TBaseData* made = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
  List()->Add(made);
  made->ValueD(QStringLiteral("FileName"))->SetValue(QStringLiteral("w0.XML"));
  WaitFor(finished);
  ASSERT_TRUE(finished);
  EXPECT_GE(progress, 6);
  EXPECT_EQ(Files(), QStringList({"A0.xml", "A1.xml", "E0.xml", "E1.xml", "W1.xml", "w0.XML"}));
  EXPECT_EQ(Row(QStringLiteral("A1.xml"))->ValueD(QStringLiteral("WPS_Type"))->GetS(), QStringLiteral("A"));
  EXPECT_TRUE(QFile::exists(SC_WPS_INDEXFILE));

  // the index alone gives the rows again
  auto again = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
  EXPECT_TRUE(TWPSListLoader::ReadIndex(again.get()));
  EXPECT_EQ(dynamic_cast<TBaseListBBase*>(again.get())->GetCount(), 6);
}

// The names of the rows are kept between slices and read again only when
// someone else changed the list: a row a command adds between two slices is
// not listed twice, a row removed between two slices whose file is still
// there comes back from the folder.
TEST_F(WPSPageTest, TheScanFollowsRowsAddedAndRemovedBetweenSlices) {
  Scan();  // the index knows all six
  List()->Delete(Row(QStringLiteral("W1.xml")));
  ASSERT_TRUE(TMorvIndexFiles::SaveWPSList(m_list.get()));  // ... then five: W1.xml is new
  auto fresh = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
  m_list = std::move(fresh);
  // a seventh file, so that the scan has two new files to read
  WriteWPS(QStringLiteral("X1"), QStringLiteral("E"), QStringLiteral("1"));

  TWPSListLoader loader;
  loader.SetSliceMs(0);  // one file per slice
  bool finished = false;
  QList<TBaseData*> added;
  QObject::connect(&loader, &TWPSListLoader::RowsAdded, [&](const QList<TBaseData*>& ARows) { added << ARows; });
  QObject::connect(&loader, &TWPSListLoader::Finished, [&](bool) { finished = true; });
  loader.Start(m_list.get());
  ASSERT_EQ(List()->GetCount(), 5);
  QCoreApplication::processEvents();  // the first slice reads the names
  EXPECT_EQ(loader.KnownReads(), 1);
  EXPECT_EQ(loader.Done(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(loader.KnownReads(), 1);  // kept: nobody changed the list

  // a command makes "w1.XML" (as New does: the name set before the row goes in)
  TBaseData* made = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
  made->ValueD(QStringLiteral("FileName"))->SetValue(QStringLiteral("w1.XML"));
  List()->Add(made);
  // and the row of "E0.xml" leaves the list, while its file stays (not read yet)
  List()->Delete(Row(QStringLiteral("E0.xml")));
  QCoreApplication::processEvents();
  EXPECT_EQ(loader.KnownReads(), 2);
  WaitFor(finished);
  ASSERT_TRUE(finished);
  EXPECT_EQ(loader.KnownReads(), 2);  // its own rows did not make it read them again
  EXPECT_EQ(Files(), QStringList({"A0.xml", "A1.xml", "E0.xml", "E1.xml", "W0.xml", "X1.xml", "w1.XML"}));
  ASSERT_EQ(added.size(), 2);
  EXPECT_EQ(TWPSListLoader::RowFileName(added.at(0)), QStringLiteral("E0.xml"));
  EXPECT_EQ(TWPSListLoader::RowFileName(added.at(1)), QStringLiteral("X1.xml"));
}

// On the page: the rows a slice adds are shown at their place in the sort
// order, hidden when the boxes filter them, and the focused row keeps the
// focus; rows whose files are gone leave the tree before the list.
TEST_F(WPSPageTest, ThePageShowsScannedRowsSortedAndFiltered) {
  // the pool first: it names the list's elements as the program stores them
  auto pool = std::make_unique<TMorvDataPool>();
  auto* files = dynamic_cast<TBaseListBBase*>(pool->WPSFiles());
  ASSERT_NE(files, nullptr);
  {
    TWPSListLoader loader;
    loader.Start(files);
    loader.Finish();
  }
  for (const char* gone : {"A1.xml", "E0.xml", "W1.xml"})
    files->Delete(files->ItemDataByValue(QStringLiteral("FileName"), QString::fromLatin1(gone)));
  // the index knows E1, A0, W0 and a row whose file is gone
  TBaseData* ghost = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
  ghost->ValueD(QStringLiteral("FileName"))->SetValue(QStringLiteral("G1.xml"));
  files->Add(ghost);
  ASSERT_TRUE(TMorvIndexFiles::SaveWPSList(files));
  files->Clear();

  TqorEnvObjects objects;
  objects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), false);
  objects.Add(QStringLiteral("ffWPSTable"), EnvClass<TffPlanTable>(), false);
  TqorEnvironment env(objects);
  env.Services.SetInterface(ServiceID<TMorvDataPool>(), pool.get());
  auto* tree = env.CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  auto* page = env.CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
  ASSERT_TRUE(tree && page);
  // made but not shown, the page reads nothing, and closing writes no index
  const QByteArray index = ReadAll(SC_WPS_INDEXFILE);
  const int parsed = TMorvIOXML::FilesParsed();
  QCoreApplication::processEvents();
  EXPECT_FALSE(page->ListRequested());
  EXPECT_EQ(TMorvIOXML::FilesParsed(), parsed);
  EXPECT_EQ(pool->WPSFiles()->ChildCount(), 0);
  page->WriteSettings();
  EXPECT_EQ(ReadAll(SC_WPS_INDEXFILE), index);
  page->resize(1200, 600);
  page->show();
  page->Loader()->SetSliceMs(0);
  bool finished = false;
  QObject::connect(page->Loader(), &TWPSListLoader::Finished, [&](bool) { finished = true; });
  QCoreApplication::processEvents();  // the index, perhaps the first slice (a known file)
  ASSERT_TRUE(page->Loader()->isScanning());
  ASSERT_LT(page->Loader()->Done(), 2);
  const auto shown = [&] {
    QStringList out;
    for (const TBaseData* row : tree->ListData()) out << TWPSListLoader::RowFileName(row);
    return out;
  };
  ASSERT_EQ(pool->WPSFiles()->ChildCount(), 4);
  TBaseData* e1 = nullptr;
  for (TBaseData* row : pool->WPSFiles()->ChildDatas())
    if (TWPSListLoader::RowFileName(row) == u"E1.xml") e1 = row;
  ASSERT_NE(e1, nullptr);
  tree->Tree->SetFocusedNode(tree->NodeOf(e1));
  WaitFor(finished);
  ASSERT_TRUE(finished);
  EXPECT_EQ(pool->WPSFiles()->ChildCount(), 6);
  // active ones only, as the boxes start, by number
  EXPECT_EQ(shown(), QStringList({"A1.xml", "E1.xml", "W1.xml"}));
  EXPECT_EQ(tree->FocusedRow(), e1);
  EXPECT_EQ(tree->Tree->TotalCount(), 6);
  // the boxes still filter the scanned rows with the others
  page->cbInactive->setChecked(true);
  page->DoFilter();
  EXPECT_EQ(shown(), QStringList({"A0.xml", "A1.xml", "E0.xml", "E1.xml", "W0.xml", "W1.xml"}));
  tree->SetData(nullptr);
  WPSFileFilter().ClearFilters();
  WPSFileFilter().SetDataToFilter(nullptr);
}

// The scan's workers read the files ahead of the rows made from them: each
// row holds, value for value, what a row filled from its file read directly
// holds. A file cut in half (a crash during a save) is listed under the
// number its window shows and marked damaged, as before; one with passes lists their processes.
TEST_F(WPSPageTest, RowsOfFilesReadAheadAreTheRowsOfADirectRead) {
  {
    std::unique_ptr<TBaseData> node = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
    auto* wps = dynamic_cast<TWPSData*>(node.get());
    ASSERT_NE(wps, nullptr);
    wps->EA()->SetValue(QStringLiteral("E"));
    wps->ValueD(QStringLiteral("DataA/WPS"))->SetValue(QStringLiteral("P1"));
    wps->ValueD(QStringLiteral("DataB/GW1/Descr"))->SetValue(QStringLiteral("S355J2"));
    for (const char* process : {"141", "135"}) {
      std::unique_ptr<TBaseData> pass = DataFactory().CreateDataB(QStringLiteral("Lage"), false);
      pass->ValueD(QStringLiteral("Procedure"))->SetValue(QString::fromLatin1(process));
      wps->GetDataC()->GetLagen()->Add(pass.release());
    }
    wps->SaveToXML(SC_PLAN_DIR + QStringLiteral("P1.xml"));
  }
  {
    QFile cut(SC_PLAN_DIR + QStringLiteral("W0.xml"));
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    const QByteArray whole = cut.readAll();
    cut.resize(0);
    cut.write(whole.left(whole.size() / 2));
  }
  Scan();
  ASSERT_EQ(Files(), QStringList({"A0.xml", "A1.xml", "E0.xml", "E1.xml", "P1.xml", "W0.xml", "W1.xml"}));
  const auto text = [](const TBaseData* ARow, const QString& AName) {
    const TValueData* v = ARow->ValueD(AName);
    return v ? v->GetS() : QString();
  };
  const QString processes = text(Row(QStringLiteral("P1.xml")), QStringLiteral("WeldProcess"));
  EXPECT_TRUE(processes.contains(u"141") && processes.contains(u"135")) << processes.toStdString();
  EXPECT_EQ(text(Row(QStringLiteral("W0.xml")), QStringLiteral("WPS_No")), QStringLiteral("W0"));
  const QStringList ownValues{QStringLiteral("FileName"), QStringLiteral("FileTime"), QStringLiteral("FileSize"),
                              QStringLiteral("FileDamaged")};
  for (const QString& file : Files()) {
    SCOPED_TRACE(file.toStdString());
    const TBaseData* scanned = Row(file);
    std::unique_ptr<TBaseData> direct = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
    const bool read = TMorvIO::HandleNewWPSData(direct.get(), SC_PLAN_DIR + file);
    EXPECT_EQ(read, file != u"W0.xml");
    EXPECT_EQ(text(scanned, QStringLiteral("FileDamaged")), read ? QString() : QStringLiteral("1"));
    int compared = 0;
    for (const TBaseData* value : direct->ChildDatas()) {
      if (!value->isValue() || ownValues.contains(value->GetDataName())) continue;
      EXPECT_EQ(text(scanned, value->GetDataName()), value->AsValue()->GetS()) << value->GetDataName().toStdString();
      ++compared;
    }
    EXPECT_GT(compared, 10);
  }
}

// The index document built a row at a time is, byte for byte, the index
// SaveWPSList writes; an index whose load failed gets no document.
TEST_F(WPSPageTest, TheIndexBuiltInStepsIsTheSavedIndex) {
  Scan();
  const auto saved = [&] {
    EXPECT_TRUE(TMorvIndexFiles::SaveWPSList(m_list.get()));
    QFile f(SC_WPS_INDEXFILE);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  TIndexDocument doc;
  ASSERT_TRUE(doc.Begin(m_list.get(), SC_WPS_INDEXFILE));
  int steps = 1;
  while (!doc.Append(m_list.get(), 0)) ++steps;
  EXPECT_EQ(steps, 6);  // one row per step
  const QByteArray text = doc.Text();
  EXPECT_TRUE(text.contains("W1.xml"));
  EXPECT_EQ(text, saved());
  // written through the atomic save, the same bytes
  ASSERT_TRUE(QFile::remove(SC_WPS_INDEXFILE));
  ASSERT_TRUE(doc.Write());
  QFile f(SC_WPS_INDEXFILE);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), text);
  f.close();

  // an empty list: the root alone
  List()->Clear();
  ASSERT_TRUE(doc.Begin(m_list.get(), SC_WPS_INDEXFILE));
  EXPECT_TRUE(doc.Append(m_list.get(), 0));
  EXPECT_EQ(doc.Text(), saved());

  // an index that could not be read is kept
  TMorvIOXML::MarkLoadFailed(m_list.get(), SC_WPS_INDEXFILE);
  EXPECT_FALSE(doc.Begin(m_list.get(), SC_WPS_INDEXFILE));
  EXPECT_TRUE(doc.Text().isEmpty());
  EXPECT_FALSE(doc.Write());
}

TEST_F(WPSPageTest, AnIndexOfAnotherVersionIsRebuilt) {
  Scan();
  QFile f(SC_WPS_INDEXFILE);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  f.close();
  // a row only the index knows, in an index of another data version
  text.replace("E1.xml", "Ghost.xml");
  text.replace(QRegularExpression(QStringLiteral(" V=\"[^\"]*\"")).match(QString::fromUtf8(text)).captured(0).toUtf8(),
               " V=\"1.0\"");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  auto list = DataFactory().CreateDataMI(QStringLiteral("WPSFileDataList"), QStringLiteral("WPSFileData"), true);
  m_list = std::move(list);
  Scan();
  EXPECT_EQ(Files(), QStringList({"A0.xml", "A1.xml", "E0.xml", "E1.xml", "W0.xml", "W1.xml"}));
}

TEST_F(WPSPageTest, TabsOpenActivateAndCloseTheirDocuments) {
  Scan();
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TffWPSMain page;
  auto* e1 = dynamic_cast<TWPSFile*>(Row(QStringLiteral("E1.xml")));
  auto* a1 = dynamic_cast<TWPSFile*>(Row(QStringLiteral("A1.xml")));
  auto* w1 = dynamic_cast<TWPSFile*>(Row(QStringLiteral("W1.xml")));
  ASSERT_TRUE(e1 && a1 && w1);
  page.OpenWPS(e1);
  page.OpenWPS(a1);
  page.OpenWPS(w1);
  ASSERT_EQ(page.PC->count(), 4);
  EXPECT_EQ(page.PC->tabText(1), QStringLiteral("E1"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(Globals().Loading);

  // an open row: its tab comes to the front, nothing is read
  TBaseData* doc = e1->GetWPS();
  ASSERT_NE(doc, nullptr);
  doc->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("unsaved"));
  page.OpenWPS(e1);
  EXPECT_EQ(page.PC->currentIndex(), 1);
  EXPECT_EQ(e1->GetWPS(), doc);
  EXPECT_EQ(page.PC->count(), 4);

  // a refused close keeps the tab (Cancel to "save?")
  dialogs->QueueBoxAnswer(mrCancel);
  EXPECT_FALSE(page.CloseWPS(doc));
  EXPECT_EQ(page.PC->count(), 4);
  // closing another tab activates the one after it; the last, the one before
  dialogs->QueueBoxAnswer(mrNo);
  EXPECT_TRUE(page.CloseWPS(doc));
  EXPECT_EQ(page.PC->count(), 3);
  EXPECT_EQ(page.PC->currentIndex(), 1);
  EXPECT_EQ(page.PC->tabText(1), QStringLiteral("A1"));
  EXPECT_EQ(e1->GetWPS(), nullptr);
  page.PC->setCurrentIndex(2);
  EXPECT_TRUE(page.CloseWPS(w1->GetWPS()));
  EXPECT_EQ(page.PC->currentIndex(), 1);
  EXPECT_EQ(w1->GetWPS(), nullptr);

  // reopening reads the file again: the discarded edit is gone
  page.OpenWPS(e1);
  ASSERT_NE(e1->GetWPS(), nullptr);
  EXPECT_EQ(e1->GetWPS()->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QString());
  EXPECT_TRUE(page.CanCloseForm());
  EXPECT_EQ(page.PC->count(), 1);
}

// A layer focused in an open WPS is no row of the list: the list's focused
// row stays, and with it Open, Copy and Delete.
TEST_F(WPSPageTest, AFocusedLayerOfAnOpenWPSLeavesTheListsFocusedRow) {
  Scan();
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  TqorEnvObjects objects;
  objects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), false);
  TqorEnvironment env(objects);
  auto* tree = env.CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  ASSERT_NE(tree, nullptr);
  TMatrix* columns = MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  ASSERT_NE(columns, nullptr);
  tree->LoadMatrix(columns->Root(), QStringLiteral("E"));
  tree->SetData(m_list.get());
  tree->AfterSetData();
  auto* e1 = dynamic_cast<TWPSFile*>(Row(QStringLiteral("E1.xml")));
  ASSERT_NE(tree->NodeOf(e1), nullptr);
  tree->Tree->SetFocusedNode(tree->NodeOf(e1));
  ASSERT_EQ(List()->FocusedData(), e1);

  TffWPSMain page;
  page.OpenWPS(e1);
  ASSERT_NE(e1->GetWPS(), nullptr);
  TLageList* layers = e1->GetWPS()->GetDataC() ? e1->GetWPS()->GetDataC()->GetLagen() : nullptr;
  ASSERT_NE(layers, nullptr);
  if (layers->Count() == 0) layers->Add(DataFactory().CreateDataB(QStringLiteral("Lage"), false).release());
  ASSERT_GT(layers->Count(), 0);
  layers->SetFocusedData(layers->ItemData(0));
  EXPECT_EQ(List()->FocusedData(), e1);
  EXPECT_EQ(tree->FocusedRow(), e1);
  tree->SetData(nullptr);
}

TEST_F(WPSPageTest, ANewerFileOpensNothing) {
  Scan();
  const QString file = SC_PLAN_DIR + QStringLiteral("A0.xml");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  f.close();
  const QString v = QRegularExpression(QStringLiteral(" V=\"[^\"]*\"")).match(QString::fromUtf8(text)).captured(0);
  ASSERT_FALSE(v.isEmpty());
  text.replace(v.toUtf8(), " V=\"99.0\"");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text);
  f.close();
  TffWPSMain page;
  auto* row = dynamic_cast<TWPSFile*>(Row(QStringLiteral("A0.xml")));
  page.OpenWPS(row);
  EXPECT_EQ(page.PC->count(), 1);
  EXPECT_EQ(row->GetWPS(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WPSPageTest, ColumnWidthsAreKeptInTheOptions) {
  Scan();
  TMatrix* matrix = MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  ASSERT_NE(matrix, nullptr);
  TffWPSTableTree tree;
  tree.resize(1200, 300);
  tree.LoadMatrix(matrix->Root(), QStringLiteral("E"));
  tree.SetData(m_list.get());
  tree.AfterSetData();
  ASSERT_GT(tree.Tree->Header()->Count(), 2);
  TMatrixItem* item = tree.GetMatrixItem(nullptr, 2);
  ASSERT_NE(item, nullptr);
  const int before = item->GetColWidth();
  // the user widens column 2: its entry keeps the width at 96 dpi
  tree.Tree->Header()->resizeSection(2, ScaleDPI(tree.Tree, 233));
  EXPECT_EQ(item->GetColWidth(), 233);

  // written into the options when the main window closes, read at the next start
  {
    TdmSettingsXML settings(m_dir.filePath(QStringLiteral("morvane.config.xml")));
    ASSERT_NE(TffPlanTable::ColumnSettings(), nullptr);
    TffPlanTable page;
    page.WriteSettings();
    item->SetColWidth(60);
    TWPSTable::ReadSettings(TffPlanTable::ColumnSettings(), QStringLiteral("WPSFileData"));
  }
  EXPECT_EQ(item->GetColWidth(), 233);
  TffWPSTableTree again;
  again.LoadMatrix(matrix->Root(), QStringLiteral("E"));
  EXPECT_EQ(again.Tree->Header()->Column(2)->Width(), ScaleDPI(again.Tree, 233));
  // the columns nobody resized keep their design widths through the options
  EXPECT_EQ(again.Tree->Header()->Column(0)->Width(), ScaleDPI(again.Tree, 80));
  item->SetColWidth(before);
}

// The kind of document and the state show as texts of their look-up lists,
// and the filter strip finds the kind by its text.
TEST_F(WPSPageTest, KindAndStateShowAsTexts) {
  Scan();
  TMatrix* matrix = MatrixList().GetMatrix(QStringLiteral("WPSFileData"));
  ASSERT_NE(matrix, nullptr);
  TffWPSTableTree tree;
  tree.LoadMatrix(matrix->Root(), QStringLiteral("E"));
  tree.SetData(m_list.get());
  tree.AfterSetData();
  const struct {
    const char* file;
    const char* name;
    const char* text;
  } cases[] = {{"E0.xml", "WPS_Cap", "Welding procedure specification (WPS)"},
               {"E0.xml", "WPS_Active", "Inactive"},
               {"A1.xml", "WPS_Active", "Active"}};
  for (const auto& c : cases) {
    TBaseData* row = Row(QString::fromLatin1(c.file));
    ASSERT_NE(row, nullptr) << c.file;
    const TValueData* value = row->ValueD(QString::fromLatin1(c.name));
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(tree.GetCellText(value, true, false, false), QString::fromLatin1(c.text)) << c.file << " " << c.name;
  }
  const TValueData* kind = Row(QStringLiteral("E0.xml"))->ValueD(QStringLiteral("WPS_Cap"));
  const TFilterOptions options = WPSFileFilter().DataNameToFilterOptions(kind);
  EXPECT_TRUE(WPSFileFilter().SatisfyFilter(kind, QStringLiteral("procedure spec"), options));
  EXPECT_FALSE(WPSFileFilter().SatisfyFilter(kind, QStringLiteral("pWPS"), options));
  tree.SetData(nullptr);
}

TEST_F(WPSPageTest, ThePDFLinkIsHotUnderTheMouse) {
  Scan();
  Row(QStringLiteral("E1.xml"))->ValueD(QStringLiteral("PDFLink"))->SetValue(QStringLiteral("https://example.org/e1.pdf"));
  TffWPSTableTree tree;
  tree.resize(4000, 400);
  tree.LoadMatrix(MatrixList().GetMatrix(QStringLiteral("WPSFileData"))->Root(), QStringLiteral("E"));
  tree.SetData(m_list.get());
  tree.AfterSetData();
  tree.show();
  const int col = tree.GetPDFLinkColumn();
  ASSERT_GE(col, 0);
  const auto cellCentre = [&](const QString& AFile) {
    return tree.Tree->GetDisplayRect(tree.NodeOf(Row(AFile)), col).center();
  };
  tree.TreeMouseMove(cellCentre(QStringLiteral("E1.xml")));
  EXPECT_EQ(tree.HotLinkRow(), Row(QStringLiteral("E1.xml")));
  EXPECT_EQ(tree.Tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
  // a row without a link, another column, and leaving: nothing is hot
  tree.TreeMouseMove(cellCentre(QStringLiteral("A1.xml")));
  EXPECT_EQ(tree.HotLinkRow(), nullptr);
  EXPECT_NE(tree.Tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
  tree.TreeMouseMove(cellCentre(QStringLiteral("E1.xml")));
  tree.TreeMouseMove(tree.Tree->GetDisplayRect(tree.NodeOf(Row(QStringLiteral("E1.xml"))), 2).center());
  EXPECT_EQ(tree.HotLinkRow(), nullptr);
}

TEST_F(WPSPageTest, ClosingTheModulePageBringsTheListPageBack) {
  TqorEnvObjects objects;
  objects.Add(QStringLiteral("ffWPSTable"), EnvClass<TffPlanTable>(), false);
  TqorEnvironment env(objects);
  auto* table = env.CreateObj<TffPlanTable>(QStringLiteral("ffWPSTable"));
  ASSERT_NE(table, nullptr);
  TffWPSMain page;
  page.SetEnvironment(&env);
  page.AfterInitEnvironment();
  ASSERT_EQ(table->parentWidget(), page.TabPlans);
  page.show();
  // the list page was shown elsewhere, and a WPS tab was the active one
  QWidget elsewhere;
  table->setParent(&elsewhere);
  auto* other = new QWidget();
  page.PC->addTab(other, QStringLiteral("other"));
  page.PC->setCurrentWidget(other);
  EXPECT_TRUE(page.close());
  EXPECT_EQ(table->parentWidget(), page.TabPlans);
  EXPECT_FALSE(table->isHidden());
  EXPECT_EQ(page.PC->currentWidget(), page.TabPlans);
  EXPECT_EQ(table->palette().color(QPalette::Window), QColor(0xF1, 0xF1, 0xF1));
}

}  // namespace
