// The two print commands with the real printouts, under the scripted
// dialog service: the ASME/AWS printout of the WPS at hand takes the edit
// committed by event 60 and refuses a WPS whose load failed; the list
// printout asks for its columns first (Cancel prints nothing) and prints the
// rows the WPS list shows, in its order.
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "WPSFixture.h"
#include "WPSPrintTestSupport.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/texts/MatrixTexte.h"
#include "print/RegisterPrint.h"
#include "print/config/PrintSettingsIO.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/wps/print/WPSPrintASME.h"
#include "procedureui/wps/print/WPSPrintForm.h"
#include "procedureui/wps/print/WPSPrintList.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/Events.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

// The text helpers of the printout tests.
struct TPrintCmdTexts : wpsprinttest::WPSPrintFixture {
  using WPSPrintFixture::Cells;
  using WPSPrintFixture::Words;
};

class WPSPrintCommandsTest : public wpstest::WPSFixture {
 protected:
  void SetUp() override {
    WPSFixture::SetUp();
    InstallMatrixTexts();
    registerPrint();
    m_pool = std::make_unique<TMorvDataPool>();
    m_env.Services.SetInterface(ServiceID<TMorvDataPool>(), m_pool.get());
    m_dm.SetEnvironment(&m_env);
    m_dm.InitLang();
    SetEventFIFO(m_env.EventFIFOPtr());
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf(TMorvPrintDest{dkWPS}));
  }
  void TearDown() override {
    QFile::remove(TMorvTablePrintSettingsIO::FileNameOf(TMorvPrintDest{dkWPS}));
    SetEventFIFO(nullptr);
    m_dm.SetEnvironment(nullptr);
  }
  // A new WPS of the norm through the new-WPS command; its row.
  TBaseData* NewWPS(const QString& ANo, char ANorm) {
    m_dialogs->QueueDialog([ANo, ANorm](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
      if (!dlg) return int(mrCancel);
      dlg->E_WPS->setText(ANo);
      dlg->E_REV->setText(QStringLiteral("0"));
      (ANorm == 'A' ? dlg->rbASME : ANorm == 'W' ? dlg->rbAWS : dlg->rbEN)->setChecked(true);
      return int(mrOk);
    });
    return m_dm.NewWPS(nwNew);
  }

  TqorEnvObjects m_objects;
  TqorEnvironment m_env{m_objects};
  std::unique_ptr<TMorvDataPool> m_pool;
  TDMWPS m_dm;
  std::shared_ptr<TScriptedDialogService> m_dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope m_scope{m_dialogs};
};

// Commits a pending edit when event 60 comes: the product of the WPS at hand.
struct TProductCommit : public TObject, public IqorEventSupport {
  TMorvDataPool* Pool = nullptr;
  void DoEventFIFO(IqorEvent& AEvent) override {
    if (AEvent.GetTyp() != EV_COMMIT_EDITS || !Pool || !Pool->GetFocusedWPS()) return;
    Pool->GetFocusedWPS()->ValueD(QStringLiteral("DataA/Produkt"))->SetValue(QStringLiteral("Committed product"));
  }
};

TEST_F(WPSPrintCommandsTest, TheASMEPrintoutTakesTheCommittedEditAndRefusesAFailedLoad) {
  m_objects.Add(TDMWPS::kPrintASME, EnvClass<TffWPSPrintASME>(), false);
  for (const char norm : {'A', 'W'}) {
    SCOPED_TRACE(norm);
    ASSERT_NE(NewWPS(QStringLiteral("P%1").arg(norm), norm), nullptr);
    TProductCommit commit;
    commit.Pool = m_pool.get();
    m_env.EventFIFOPtr()->Anmelden(&commit);
    QString printed;
    m_dialogs->QueueDialog([&printed](QObject* AWindow) {
      if (auto* form = qobject_cast<TffWPSPrintASME*>(AWindow))
        printed = TPrintCmdTexts::Words(form->WPR().Body()) + u' ' +
                  TPrintCmdTexts::Words(form->WPR().Header());
      return int(mrOk);
    });
    EXPECT_TRUE(m_dm.PrintWPS());
    m_env.EventFIFOPtr()->Abmelden(&commit);
    EXPECT_TRUE(printed.contains(QStringLiteral("Committed product"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(norm == 'A' ? QStringLiteral("ASME Section IX") : QStringLiteral("AWS")));
  }
  // a WPS whose load failed: the message says why, no preview opens
  auto* doc = dynamic_cast<TAllData*>(m_pool->GetFocusedWPS());
  ASSERT_NE(doc, nullptr);
  doc->SetFailedLoad(QStringLiteral("PW_0.xml"), true);
  const int dialogs = m_dialogs->Dialogs.size();
  const int boxes = m_dialogs->Boxes.size();
  EXPECT_FALSE(m_dm.PrintWPS());
  EXPECT_EQ(m_dialogs->Dialogs.size(), dialogs);
  ASSERT_EQ(m_dialogs->Boxes.size(), boxes + 1);
  EXPECT_TRUE(m_dialogs->Boxes.last().Text.contains(QStringLiteral("PW_0.xml"))) << m_dialogs->Boxes.last().Text.toStdString();
}

TEST_F(WPSPrintCommandsTest, TheListPrintoutPrintsTheRowsTheListShows) {
  m_objects.Add(TDMWPS::kPrintList, EnvClass<TffPrintWPSList>(), false);
  m_objects.Add(QStringLiteral("ffWPSTableTree"), EnvClass<TffWPSTableTree>(), false);
  auto* files = dynamic_cast<TBaseListBBase*>(m_pool->WPSFiles());
  ASSERT_NE(files, nullptr);
  for (const char* no : {"C-3", "A-1", "D-4", "B-2"}) {
    TBaseData* row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false).release();
    files->Add(row);
    row->ValueD(QStringLiteral("WPS_No"))->SetValue(QString::fromLatin1(no));
    row->ValueD(QStringLiteral("FileName"))->SetValue(QString::fromLatin1(no) + QStringLiteral(".xml"));
    // the filter hides D-4
    row->ValueD(QStringLiteral("Filtered"))->SetValue(QString::fromLatin1(no) == u"D-4" ? QStringLiteral("1") : QStringLiteral("0"));
  }
  auto* tree = m_env.CreateObj<TffWPSTableTree>(QStringLiteral("ffWPSTableTree"));
  ASSERT_NE(tree, nullptr);
  tree->LoadMatrix(TMatrixUtils::GetMatrixFromName(QStringLiteral("WPSFileData")), QStringLiteral("E"));
  tree->SetData(files);
  tree->AfterSetData();
  m_dm.UpdateActions();
  EXPECT_TRUE(m_dm.acWPSPrintList->isEnabled());

  // Cancel in the configuration dialog prints nothing
  m_dialogs->QueueDialogResult(mrCancel);
  EXPECT_FALSE(m_dm.PrintWPSList());
  EXPECT_EQ(m_dialogs->Dialogs.size(), 1);

  std::vector<QStringList> table;
  m_dialogs->QueueDialogResult(mrOk);
  m_dialogs->QueueDialog([&table](QObject* AWindow) {
    if (auto* form = qobject_cast<TffPrintWPSList*>(AWindow))
      for (TParagraph c = form->WPR().Body().first_child(); c; c = c.next_sibling())
        if (mwpIsTable(c)) table = TPrintCmdTexts::Cells(c);
    return int(mrOk);
  });
  // the action runs the command
  m_dm.acWPSPrintList->trigger();
  ASSERT_EQ(m_dialogs->Dialogs.size(), 3);
  ASSERT_EQ(table.size(), 4u);
  QStringList numbers;
  for (size_t i = 1; i < table.size(); ++i) numbers << table[i].front();
  EXPECT_EQ(numbers, QStringList({"A-1", "B-2", "C-3"}));
  tree->SetData(nullptr);
}

TEST_F(WPSPrintCommandsTest, ThePreviewOpensWithTheLanguagesChosenInItLastThisSession) {
  m_objects.Add(TDMWPS::kPrintEN, EnvClass<TffPrintWPSEN_A>(), false);
  ForgetWPSPrintLanguages();
  ASSERT_NE(NewWPS(QStringLiteral("L-1"), 'E'), nullptr);
  // first preview: no second language; the user picks German as the second by keys
  QString first, second;
  m_dialogs->QueueDialog([&](QObject* AWindow) {
    auto* form = qobject_cast<TffPrintWPSEN_A*>(AWindow);
    if (!form) return int(mrCancel);
    first = form->cbLanguage2->GetValue();
    form->cbLanguage2->setFocus();
    for (int i = 0; i < form->cbLanguage2->count() && form->cbLanguage2->GetValue() != u"de"; ++i)
      QTest::keyClick(form->cbLanguage2, Qt::Key_Down);
    return int(mrOk);
  });
  EXPECT_TRUE(m_dm.PrintWPS());
  EXPECT_TRUE(first.isEmpty() || first == u"none") << first.toStdString();
  // the next preview of this session opens with German as the second language and prints it
  QString printed;
  m_dialogs->QueueDialog([&](QObject* AWindow) {
    auto* form = qobject_cast<TffPrintWPSEN_A*>(AWindow);
    if (!form) return int(mrCancel);
    second = form->cbLanguage2->GetValue();
    printed = TPrintCmdTexts::Words(form->WPR().Body());
    return int(mrOk);
  });
  EXPECT_TRUE(m_dm.PrintWPS());
  EXPECT_EQ(second, QStringLiteral("de"));
  EXPECT_TRUE(printed.contains(QStringLiteral("Grundwerkstoff"))) << printed.toStdString();
  ForgetWPSPrintLanguages();
}


}  // namespace
