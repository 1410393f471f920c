#pragma once
// The PQR page under test, made by the environment as start-up makes it:
// the built-in catalogues and English texts, a data folder of its own with
// the fixture register, the data pool (whose focused WPS row the take-over
// reads), the action pool, a recording IO message service and the scripted
// dialog service. "Today" is 15 June 2026 (the test main pins it).
//
// The fixture register: five PQRs whose first range is expired ("E"), in
// alarm ("A", 10 days ahead), in warning ("W", 25 days), fine ("K", 80
// days) and without a date ("N"); "A" has a second range as well.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "controls/tree/VTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/filters/DataFilter.h"
#include "lang/texts/MatrixTexte.h"
#include "pqr/PQRData.h"
#include "pqr/PQRIO.h"
#include "pqr/RegisterPqr.h"
#include "pqrui/DMPQR.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/PQRCommands.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/page/PQRHeader.h"
#include "pqrui/page/PQRList.h"
#include "pqrui/page/PQRMain.h"
#include "pqrui/editor/PQRNewDlg.h"
#include "pqrui/page/PQRTree.h"
#include "procedures/RegisterProcedures.h"
#include "support/TestSupport.h"
#include "views/editors/MorvComp.h"
#include "views/filter/TreeFilter2.h"

namespace pqruitest {

// Records what the page hands to the IO message service.
class TPqrRecordingIO : public morv::TObject, public morv::IOMessages {
 public:
  void ShowIOMessages(const morv::TIOFileResult&, const QString&) override {}
  void ShowIOMessages(const morv::TIOFileResult& AResult, morv::TMorvDataDomain) override {
    Results.push_back(AResult.ResultType());
  }
  void ShowIOMessages(morv::TDataVersionCheckResult, morv::TMorvDataDomain) override {}
  std::vector<morv::TIOFileResultType> Results;
};

inline QString Val(const morv::TBaseData* AData, const char* AName) {
  const morv::TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetS() : QString();
}
inline void SetVal(morv::TBaseData* AData, const char* AName, const QString& AText) {
  morv::TValueData* v = AData ? AData->ValueD(QString::fromLatin1(AName)) : nullptr;
  ASSERT_NE(v, nullptr) << AName;
  v->SetValue(AText);
}
inline QString DaysAhead(int ADays) { return morv::DateToStr(morv::Today().addDays(ADays)); }

// The register the page shows: the one the document service has open.
inline morv::TAllPQRData& TheRegister() {
  morv::TAllPQRData* reg = morv::pqrcmd::OpenRegister();
  if (!reg) throw std::logic_error("no PQR register is open");
  return *reg;
}

// The open register (if any) cleared and the list filter at its start
// (first ranges only).
inline void ResetRegister() {
  if (morv::TAllPQRData* reg = morv::pqrcmd::OpenRegister()) {
    reg->PQRs()->Clear();
    reg->SetReadOnly(false);
    reg->SetActPQR(nullptr);
    reg->SetModified(false);
  }
  morv::TPQRDataFilter& filter = morv::PQRDataFilter();
  filter.ClearFilters();
  filter.GetFilter(QStringLiteral("Header")).Add(QStringLiteral("Type"), QStringLiteral("G1"));
}

// A PQR with its number and ACount scopes.
inline morv::TPQRData* AddPQR(const QString& ANo, int ACount = 2, morv::TAllPQRData* ARegister = nullptr) {
  morv::TAllPQRData& reg = ARegister ? *ARegister : TheRegister();
  auto* pqr = dynamic_cast<morv::TPQRData*>(reg.PQRs()->Add());
  pqr->ValueD(QStringLiteral("PQRNo"))->SetValue(ANo);
  pqr->CreateFirstScopes();
  for (int i = pqr->GetScopeList()->GetCount(); i < ACount; ++i) {
    std::unique_ptr<morv::TBaseData> scope =
        morv::DataFactory().CreateDataMI(QStringLiteral("PQRScope"), morv::PQRScopeMatrixName(), false);
    pqr->GetScopeList()->Add(scope.release());
  }
  return pqr;
}

class PQRPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::InstallMatrixTexts();
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }

  void SetUp() override {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerUnitConversion();
    morv::registerProcedures();
    morv::registerPqr();
    morv::FreePQRCaptions();
    morv::CreatePQRCaptions();
    ASSERT_TRUE(Dir.isValid());
    morv::SetMorvDataPath(Dir.path());
    ResetRegister();
    Objects.Add(QStringLiteral("DMPQR"), morv::EnvClass<morv::TDMPQR>(), 3);
    Objects.Add(QStringLiteral("ffPQRMain"), morv::EnvClass<morv::TffPQRMain>(), 9);
    Objects.Add(
        QStringLiteral("ffPropsFilterMulti_PQR"), morv::EnvClass<morv::TffTreeFilter2>(),
        [](morv::TqorEnvironment*, morv::TObject* AObj) {
          if (auto* strip = dynamic_cast<morv::TffTreeFilter2*>(AObj)) strip->SetDataFilter(&morv::PQRDataFilter());
        },
        -1);
    Env = std::make_unique<morv::TqorEnvironment>(Objects);
    Pool = std::make_unique<morv::TMorvDataPool>();
    Env->Services.SetInterface(morv::ServiceID<morv::TMorvDataPool>(), Pool.get());
    Env->Services.SetInterface(morv::ServiceID<morv::IActionPool>(), &Actions);
    Env->Services.SetInterface(morv::ServiceID<morv::IOMessages>(), &IO);
    morv::SetEventFIFO(Env->EventFIFOPtr());
  }
  void TearDown() override {
    Page = nullptr;
    DM = nullptr;
    Env.reset();
    morv::SetEventFIFO(nullptr);
    Pool.reset();
    // a register a test opened without the page goes too
    if (morv::TAllPQRData* reg = morv::pqrcmd::OpenRegister()) morv::pqrcmd::Close(reg);
    ResetRegister();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The fixture register into its file (and the register emptied again).
  void WriteFixture() {
    const std::pair<const char*, int> pqrs[] = {{"E", -14}, {"A", 10}, {"W", 25}, {"K", 80}, {"N", 0}};
    morv::TAllPQRData reg;
    for (const auto& [no, days] : pqrs) {
      morv::TPQRData* pqr = AddPQR(QString::fromLatin1(no), no[0] == 'A' ? 3 : 2, &reg);
      morv::TPQRScope* first = pqr->GetScopeList()->GetItems(1);
      SetVal(first, "ValidUntil", no[0] == 'N' ? QString() : DaysAhead(days));
      SetVal(first, "GW1Name", QStringLiteral("P265GH-") + QString::fromLatin1(no));
      SetVal(pqr, "ProofNorm", QStringLiteral("ISO 15614-1"));
      SetVal(pqr->GetScopeList()->GetItems(0), "ValidUntil", DaysAhead(-100));
    }
    QString error;
    ASSERT_TRUE(morv::TPQRIO::SavePQRData(&reg, morv::SC_PQR_FILE, &error)) << error.toStdString();
    ResetRegister();
  }
  // The page made by the environment, shown; the register loads on the next turn.
  morv::TffPQRMain* MakePage() {
    DM = Env->CreateObj<morv::TDMPQR>(QStringLiteral("DMPQR"));
    Page = Env->CreateObj<morv::TffPQRMain>(QStringLiteral("ffPQRMain"));
    EXPECT_NE(Page, nullptr);
    if (!Page) return nullptr;
    Page->resize(1400, 800);
    Page->show();
    QApplication::processEvents();
    EXPECT_TRUE(Page->RegisterLoaded());
    return Page;
  }
  morv::TffPQRTree* Tree() const { return Page->Tree(); }
  morv::TffPQRHeader* Header() const { return Page->List()->Header(); }
  // The PQR numbers and types of the shown rows, as "E:G1".
  QStringList Shown() const {
    QStringList rows;
    for (morv::TPQRScope* s : Tree()->ListData()) rows << Val(s->PQR(), "PQRNo") + u':' + Val(s, "Type");
    return rows;
  }
  morv::TPQRData* PQRNamed(const QString& ANo) const {
    morv::TPQRList* list = TheRegister().PQRs();
    for (int i = 0; i < list->GetCount(); ++i)
      if (Val(list->GetItems(i), "PQRNo") == ANo) return list->GetItems(i);
    return nullptr;
  }
  // Focuses the row of AScope by a click.
  void ClickRow(const morv::TPQRScope* AScope) {
    morv::PVirtualNode n = Tree()->NodeOf(AScope);
    ASSERT_NE(n, nullptr);
    Tree()->Tree->FlushChanges();
    Tree()->Tree->ScrollIntoView(n, false, false);
    QApplication::processEvents();
    const QRect r = Tree()->Tree->GetDisplayRect(n, 2);
    ASSERT_FALSE(r.isEmpty());
    QTest::mouseClick(Tree()->Tree->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    QApplication::processEvents();
  }
  void Click(QWidget* AWidget) {
    QTest::mouseClick(AWidget, Qt::LeftButton, Qt::NoModifier, AWidget->rect().center());
    QApplication::processEvents();
  }
  // Answers the next number dialog with AText and OK; the dialog's result.
  // AByReturn: the number is typed and answered with Return in the field.
  void AnswerNumber(const QString& AText, QStringList* AErrors = nullptr, bool ACancelAfterError = true,
                    bool AByReturn = false) {
    Dialogs->QueueDialog([AText, AErrors, ACancelAfterError, AByReturn](QObject* ADialog) {
      auto* host = qobject_cast<QDialog*>(ADialog);
      auto* dlg = ADialog->findChild<morv::TffNewPQRDlg*>();
      if (!host || !dlg) return int(morv::mrCancel);
      if (AByReturn) {
        dlg->eNr->clear();
        QTest::keyClicks(dlg->eNr, AText);
        QTest::keyClick(dlg->eNr, Qt::Key_Return);
      } else {
        dlg->eNr->setText(AText);
        QTest::mouseClick(dlg->btnOK, Qt::LeftButton);
      }
      if (AErrors) *AErrors << dlg->lblError->text();
      if (host->result() == morv::mrOk) return int(morv::mrOk);
      return ACancelAfterError ? int(morv::mrCancel) : host->result();
    });
  }

  QTemporaryDir Dir;
  std::shared_ptr<morv::TScriptedDialogService> Dialogs = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope Scope{Dialogs};
  TPqrRecordingIO IO;
  morv::TqorActionPool Actions;
  morv::TqorEnvObjects Objects;
  std::unique_ptr<morv::TqorEnvironment> Env;
  std::unique_ptr<morv::TMorvDataPool> Pool;
  morv::TDMPQR* DM = nullptr;
  morv::TffPQRMain* Page = nullptr;
};

}  // namespace pqruitest
