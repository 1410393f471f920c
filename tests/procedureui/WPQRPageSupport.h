#pragma once
// The WPQR page as the program runs it, without a screen: a data folder of
// its own with WPQR and WPS files, an environment whose registry holds the
// WPQR page, window and card forms (and the WPS page host of the WPS card),
// the WPQR commands, the data pool, the view states, an IO message recorder
// and the scripted dialog service.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <memory>

#include "../procedures/WPQRTestSupport.h"
#include "../procedures/WPSTestSupport.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/IOXML.h"
#include "data/io/SafeSave.h"
#include "controls/ActionLink.h"
#include "data/node/ItemList.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/DataPool.h"
#include "lang/filters/FilterB.h"
#include "print/preview/PrintBase.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "procedureui/RegisterProcedureUI.h"
#include "procedureui/wpqr/DMActionWPQR.h"
#include "procedureui/wpqr/WPQRListe.h"
#include "procedureui/wpqr/WPQRMain.h"
#include "procedureui/wpqr/WPQROne.h"
#include "procedureui/wpqr/WPQRPropWindows.h"
#include "procedureui/wps/page/WPSListLoader.h"
#include "views/DMImages.h"
#include "views/editors/ValueCombo.h"
#include "views/Hooks.h"
#include "views/ViewStates.h"
#include "views/lookup/LookUpDlg.h"

namespace wpqrpage {

// Records the IO messages (a version message by its result).
class TIORecorder : public morv::TObject, public morv::IOMessages {
 public:
  void ShowIOMessages(const morv::TIOFileResult& AResult, const QString&) override { Shown << AResult; }
  void ShowIOMessages(const morv::TIOFileResult& AResult, morv::TMorvDataDomain) override { Shown << AResult; }
  void ShowIOMessages(morv::TDataVersionCheckResult AResult, morv::TMorvDataDomain) override { Versions << AResult; }
  QList<morv::TIOFileResult> Shown;
  QList<morv::TDataVersionCheckResult> Versions;
};

// The forms the page, the window and the WPS card are made of.
inline const char* const kWPQRAppForms[] = {
    "ffWPQRMain",           "ffWPQRListe",          "ffWPQRFilesTree",       "ffWPQRPropsFilter",
    "ffWPQRNewWPQRDlg",     "ffWPQROne",            "ffWPQRHead",            "ffWPQR_WPSMain",
    "ffWPQROneScope",       "ffWPQRScopeDataA",     "ffWPQRScopeProcesses",  "ffWPQRScopeSoaking",
    "ffWPQRScopePWHT",      "ffWPQR_WPS",           "N_ENV_WPS_ffTreeDataA", "N_ENV_WPS_ffTreeDataB",
    "N_ENV_WPS_ffTreeDataC", "N_ENV_WPS_ffTreeDataE", "DMActionWPQR"};

// Turns the event loop until AReady answers true, for at most ten seconds.
template <class TReady>
bool WaitUntil(TReady AReady) {
  QElapsedTimer clock;
  clock.start();
  while (!AReady() && clock.elapsed() < 10000) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return AReady();
}

// A command button and the command and big picture it should show.
struct TCommandPicture {
  QToolButton* Button;
  const char* Command;
  const char* Picture;
};

// Each button shows its command and that command's picture from AImages.
inline void ExpectCommandPictures(morv::TDMImages& AImages, std::initializer_list<TCommandPicture> ACases) {
  for (const auto& c : ACases) {
    SCOPED_TRACE(c.Command);
    ASSERT_NE(c.Button, nullptr);
    QAction* command = c.Button->defaultAction();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->objectName(), QString::fromLatin1(c.Command));
    const int picture = AImages.GetImageIndex(morv::TImageListType::ltBig, QString::fromLatin1(c.Picture));
    ASSERT_GE(picture, 0);
    EXPECT_EQ(morv::ActionImageIndex(command), picture);
    EXPECT_FALSE(c.Button->icon().isNull());
  }
}

class TWPQRApp {
 public:
  TWPQRApp() {
    EXPECT_TRUE(Dir.isValid());
    morv::SetMorvDataPath(Dir.path());
    morv::WPQRListFilter().Clear();
    morv::registerProcedureUI();
    for (const char* n : kWPQRAppForms) {
      const QString name = QString::fromLatin1(n);
      const morv::TqorEnvObjectItem* item = morv::EnvObjects().Find(name);
      EXPECT_NE(item, nullptr) << n;
      if (item) Objects.Add(name, item->ObjClass, -1);
    }
    Objects.Add(QStringLiteral("ffLOOKUPDlg_WPQR"), morv::EnvClass<morv::TffLookUpDlg>(), -1);
    Env = std::make_unique<morv::TqorEnvironment>(Objects);
    Pool = std::make_unique<morv::TMorvDataPool>();
    Env->Services.SetInterface(morv::ServiceID<morv::TMorvDataPool>(), Pool.get());
    Env->Services.SetInterface(morv::ServiceID<morv::IOMessages>(), &IO);
    Env->Services.SetInterface(morv::ServiceID<morv::IActionPool>(), &Actions);
    morv::SetEventFIFO(Env->EventFIFOPtr());
    States.SetOnViewStateChanged([this](morv::TViewStateChangeKind AKind) {
      if (AKind == morv::ckWPQR) Env->EventFIFO()->SendEvent(morv::EV_WPQR_VIEW_STATE_CHANGED);
    });
    morv::ViewsHooks().ViewStates = [this](morv::TqorEnvironment*) { return &States; };
    DM = Env->CreateObj<morv::TDMActionWPQR>(QStringLiteral("DMActionWPQR"));
    if (DM) {
      DM->SetWPQR(WPQR());
      DM->AfterSetWPQR();
    }
  }
  ~TWPQRApp() {
    if (Page) delete Page.data();
    Env->Shutdown();
    morv::SetEventFIFO(nullptr);
    morv::ViewsHooks().ViewStates = nullptr;
    morv::WPQRListFilter().Clear();
    morv::TDataPaths::Clear();
  }

  morv::TWPQR* WPQR() const { return dynamic_cast<morv::TWPQR*>(Pool->AllWPQR()); }
  morv::TItemList* Files() const { return WPQR()->GerWPQRFiles(); }
  morv::TWPQRFile* Row(const QString& ANo) const {
    return dynamic_cast<morv::TWPQRFile*>(Files()->ItemDataByValue(QStringLiteral("QNo"), ANo));
  }

  // Writes a WPQR file of that number, norm and state into the WPQR folder.
  static void WriteWPQR(const QString& ANo, const QString& ANorm, const QString& AState) {
    std::unique_ptr<morv::TWPQRData> doc(morv::NewWPQRDocument(ANo, ANorm, QStringLiteral("vaqWPQR")));
    ASSERT_NE(doc, nullptr);
    wpqrtest::Set(doc.get(), QStringLiteral("DataA/State"), AState);
    ASSERT_TRUE(morv::TMorvIOXML::SaveToFile(doc.get(), morv::SC_WPQR_DIR + ANo + QStringLiteral(".wpqr")));
  }
  // Writes a WPS file "<ANo>.xml" of that norm and reads the WPS list.
  void WriteWPS(const QString& ANo, const QString& ANorm) {
    auto wps = wpstest::NewWPS();
    wps->EA()->SetValue(ANorm);
    wpqrtest::Set(wps.get(), QStringLiteral("DataA/WPS"), ANo);
    wps->SaveToXML(morv::SC_PLAN_DIR + ANo + QStringLiteral(".xml"));
    morv::TWPSListLoader loader;
    loader.Start(Pool->WPSFiles());
    loader.Finish();
  }
  // The WPS row of that number becomes the focused WPS.
  void FocusWPS(const QString& ANo) {
    auto* list = dynamic_cast<morv::TBaseListBBase*>(Pool->WPSFiles());
    Pool->SetFocusedData(list ? list->ItemDataByValue(QStringLiteral("FileName"), ANo + QStringLiteral(".xml")) : nullptr);
  }

  // Prints the window's WPQR from its print button into the PDF AFile, the preview's print
  // languages set to AFirst and ASecond as the user picks them; whether the file was written
  // (AError says why not).
  bool PrintToPdf(morv::TffWPQROne* AWin, const char* AFirst, const char* ASecond, const QString& AFile,
                  QString& AError) {
    QFile::remove(AFile);
    bool written = false;
    Dialogs->QueueDialog([&](QObject* AWindow) {
      auto* preview = qobject_cast<morv::TffPrintBase*>(AWindow);
      if (!preview) return int(morv::mrNone);
      preview->cbLanguage1->SetValue(QString::fromLatin1(AFirst));
      emit preview->cbLanguage1->activated(preview->cbLanguage1->currentIndex());
      preview->cbLanguage2->SetValue(QString::fromLatin1(ASecond));
      emit preview->cbLanguage2->activated(preview->cbLanguage2->currentIndex());
      written = preview->PrintToPDF(AFile, &AError);
      return int(morv::mrNone);
    });
    QTest::mouseClick(AWin->btnWPQRPrint, Qt::LeftButton);
    return written;
  }

  // The page made as start-up makes it, shown, its list loaded to the end.
  morv::TffWPQRMain* ShowPage() {
    if (!Page) {
      Page = Env->CreateObj<morv::TffWPQRMain>(QStringLiteral("ffWPQRMain"));
      if (!Page) return nullptr;
      Page->SetWPQR(WPQR());
      Page->resize(1200, 800);
    }
    Page->show();
    QApplication::processEvents();
    if (morv::TffWPQRListe* list = Page->ListPage()) {
      WaitUntil([list] { return !list->Loader()->isScanning(); });
      QApplication::processEvents();
    }
    return Page;
  }
  // Opens the row's WPQR through the open command (the page gets event 30).
  morv::TffWPQROne* Open(const QString& ANo) {
    Files()->SetFocusedData(Row(ANo));
    DM->acWPQROpenExecute();
    morv::TWPQRData* doc = Row(ANo) ? Row(ANo)->GetWPQRData() : nullptr;
    return Page ? Page->Window(doc) : nullptr;
  }
  // The posted events delivered, then the deferred deletions done.
  void Idle() {
    Env->DoApplicationIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  QTemporaryDir Dir;
  morv::TqorEnvObjects Objects;
  std::unique_ptr<morv::TqorEnvironment> Env;
  std::unique_ptr<morv::TMorvDataPool> Pool;
  TIORecorder IO;
  morv::TqorActionPool Actions;
  morv::TGUIViewStates States;
  std::shared_ptr<morv::TScriptedDialogService> Dialogs = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope Scope{Dialogs};
  morv::TDMActionWPQR* DM = nullptr;
  QPointer<morv::TffWPQRMain> Page;
};

}  // namespace wpqrpage
