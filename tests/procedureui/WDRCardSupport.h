#pragma once
// The weld data record card as the WPQR window hosts it, without a screen: an
// environment whose registry holds the card, its sub-forms, the pop-up and
// the protocol dialog; a WPQR of a norm whose record the card shows; the
// scripted dialog service; and small helpers for the printed document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "../procedures/WPQRTestSupport.h"
#include "data/node/ItemList.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/texts/MatrixTexte.h"
#include "print/document/PrintDoc.h"
#include "procedures/WPQRData.h"
#include "procedureui/RegisterProcedureUI.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"

namespace wdrcard {

inline const char* const kWDRForms[] = {"ffWDRMain",        "ffWDRPassesSettings", "ffWDRDataATree",
                                        "ffWDRDataPTree",   "ffWDRDataSZWTree",    "ffWDRDataGasTree",
                                        "ffWDRPassesTree",  "ffWDRWeldersTree",    "ffWDRPicture",
                                        "ffWDRPWHTTree",    "ffWDRSoakingTree",    "ffPrintProtocolEmptyDlg"};

class WDRCardTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    morv::InstallMatrixTexts();
    morv::registerProcedureUI();
    for (const char* n : kWDRForms) {
      const QString name = QString::fromLatin1(n);
      const morv::TqorEnvObjectItem* item = morv::EnvObjects().Find(name);
      ASSERT_NE(item, nullptr) << n;
      Objects.Add(name, item->ObjClass, -1);
    }
    Env = std::make_unique<morv::TqorEnvironment>(Objects);
  }
  void TearDown() override {
    delete Card.data();
    Env->Shutdown();
  }

  // The card over the record of a new WPQR of the norm, shown.
  morv::TffWDRMain* MakeCard(const char* ANorm) {
    Doc = wpqrtest::NewWPQR(QString::fromLatin1(ANorm));
    return ShowCard();
  }
  // The card over the record of Doc, shown.
  morv::TffWDRMain* ShowCard() {
    EXPECT_NE(Doc, nullptr);
    Card = Env->CreateObj<morv::TffWDRMain>(QStringLiteral("ffWDRMain"));
    EXPECT_NE(Card.data(), nullptr);
    if (!Card || !Doc) return nullptr;
    Card->SetData(Doc->GetWDR());
    Card->AfterSetData();
    Card->resize(1100, 700);
    Card->show();
    QApplication::processEvents();
    return Card.data();
  }
  morv::TWDRData* WDR() const { return Doc ? Doc->GetWDR() : nullptr; }
  morv::TItemList* Passes() const { return WDR() ? WDR()->GetPassList() : nullptr; }
  // The workshop record switched on without the question.
  void WorkshopOn() {
    morv::TValueData* v = wpqrtest::Val(WDR(), QStringLiteral("WDRDataA/UseWorkShopRecord"));
    ASSERT_NE(v, nullptr);
    Dialogs->QueueBoxAnswer(morv::mrYes);
    v->SetValue(QStringLiteral("1"));
    QApplication::processEvents();
  }
  // Clicks the tool button of a command as the user does.
  static void Click(QToolBar* ABar, QAction* AAction);
  // The card's process tab shown, a process added with its command and
  // AProcess typed into its process cell: the tab's tree with every row
  // shown; none (the step that failed reported) when the record then holds
  // other than one process.
  morv::TffWDRProzessDatasTree* AddProcessOnCard(const QString& AProcess);

  morv::TqorEnvObjects Objects;
  std::unique_ptr<morv::TqorEnvironment> Env;
  std::unique_ptr<morv::TWPQRData> Doc;
  QPointer<morv::TffWDRMain> Card;
  std::shared_ptr<morv::TScriptedDialogService> Dialogs = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope Scope{Dialogs};
};

// The trimmed texts below a node joined by blanks.
QString Words(const morv::TParagraph& ANode);
// The top-level tables of the body whose text contains AText.
std::vector<morv::TParagraph> TablesWith(const morv::TPrintDoc& ADoc, const QString& AText);
// The cell texts of a table, row by row.
std::vector<QStringList> Cells(const morv::TParagraph& ATable);

}  // namespace wdrcard
