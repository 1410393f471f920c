// The WPS page over a data folder of six WPS (EN/ISO, ASME, AWS; active and
// inactive): the index and the sliced folder scan, and the tabs of open WPS.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedureui/WPSListLoader.h"
#include "procedureui/WPSMain.h"
#include "views/Globals.h"
#include "WPSFixture.h"
#include <QHeaderView>
#include <QMouseEvent>
#include "controls/Dpi.h"
#include "data/catalogue/Matrix.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "procedureui/PlanTable.h"
#include "procedureui/WPSTableTree.h"
#include "views/AppData.h"

using namespace morv;

namespace {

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
  for (int i = 0; i < 100 && !finished; ++i) QCoreApplication::processEvents();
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
  EXPECT_EQ(again.Tree->Header()->Column(0)->Width(), ScaleDPI(again.Tree, 60));
  item->SetColWidth(before);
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
