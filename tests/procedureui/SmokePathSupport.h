#pragma once
// The smoke path of the WPS window runs the program without a screen as a
// user runs it: a data folder of its own, the WPS page with its commands,
// the full WPS window with its real pages, the real catalogue pickers and
// the print command, every dialog answered by the scripted dialog service.
// This header holds that program (TSmokeApp) and the user's hands on the
// pages: a typed cell, a click on a button cell, and what a page shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <memory>

#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginCaller.h"
#include "catalogues/PluginManager.h"
#include "catalogues/RegisterCatalogues.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/node/ItemList.h"
#include "controls/Button.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Settings.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "print/RegisterPrint.h"
#include "procedures/RegisterProcedures.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/wps/editor/RegisterWPSWindow.h"
#include "procedureui/wps/editor/WPSDataPages.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/editor/WPSLageTree.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/editor/WPSOneMain.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "procedureui/wps/print/WPSPrintForm.h"
#include "views/MorvImage.h"
#include "views/matrix/MatrixTreeRowData.h"
#include "views/lookup/LookUpDlg.h"
#include "views/editors/MorvCtrls.h"
#include "WPSPagesSupport.h"

namespace smokepath {

// The program of the smoke path in one GUI language: a data folder of its
// own, the WPS page and commands, the WPS window with its pages, the
// catalogue pickers (built-in catalogues, no user catalogues) and the
// printout, the scripted dialog service. The language goes back to English
// when it ends.
class TSmokeApp {
 public:
  explicit TSmokeApp(const QString& ALanguage) {
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerProcedures();
    morv::LoadLanguageData(ALanguage, QStringLiteral("none"));
    morv::InstallMatrixTexts();
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
    EXPECT_TRUE(Dir.isValid());
    morv::SetMorvDataPath(Dir.path());
    Settings = std::make_unique<morv::TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
    // the catalogue pickers as start-up installs them
    morv::DMmyGWLoader().SetDataPath(Dir.path());
    morv::PluginManager().SetPluginPaths({Dir.path()});
    morv::PluginManager().LoadPlugins();
    morv::TDMPluginCaller::Pickers() = &morv::MakeCataloguePicker;

    morv::registerPrint();
    morv::registerWPSWindow();
    morv::registerWPSDataPages();
    morv::registerWPSPrint();
    for (const char* name : {"ffWPSOneMain", "ffWPSOneOnly", "N_ENV_WPS_ffHeader", "N_ENV_WPS_ffTreeDataA",
                             "N_ENV_WPS_ffTreeDataB", "N_ENV_WPS_ffTreeDataC", "N_ENV_WPS_ffTreeDataE", "ffPicture",
                             "ffWPSAdditionalPage", "ffWPSNotice", "ffPrintWPSEN_A"}) {
      const morv::TqorEnvObjectItem* item = morv::EnvObjects().Find(QString::fromLatin1(name));
      EXPECT_NE(item, nullptr) << name;
      if (item) Objects.Add(QString::fromLatin1(name), item->ObjClass, -1);
    }
    // the side panel of the WPS window
    Objects.Add(QStringLiteral("ffLOOKUPDlg_WPS"), morv::EnvClass<morv::TffLookUpDlg>(), -1);
    Env = std::make_unique<morv::TqorEnvironment>(Objects);
    Pool = std::make_unique<morv::TMorvDataPool>();
    Env->Services.SetInterface(morv::ServiceID<morv::TMorvDataPool>(), Pool.get());
    Env->RegisterObject(QStringLiteral("ffPluginCaller"), &Caller);
    morv::SetEventFIFO(Env->EventFIFOPtr());
    DM = std::make_unique<morv::TDMWPS>();
    DM->SetEnvironment(Env.get());
    DM->InitLang();
    Page = std::make_unique<morv::TffWPSMain>();
    Page->SetEnvironment(Env.get());
  }
  ~TSmokeApp() {
    Page.reset();
    DM.reset();
    morv::SetEventFIFO(nullptr);
    Env.reset();
    morv::TDMPluginCaller::Pickers() = nullptr;
    morv::DMmyGWLoader().SetDataPath(QString());
    morv::PluginManager().SetPluginPaths({});
    morv::PluginManager().FPlugins.Clear();
    Settings.reset();
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::Lingua().SetPrintLangID1(QStringLiteral("en"));
    morv::Lingua().SetPrintLangID2(QString());
    morv::ForgetWPSPrintLanguages();
  }

  // Answers the next new-WPS dialog with OK: number, revision and code ("A" ASME, else EN/ISO).
  void AnswerNewWPS(const QString& ANo, const QString& ARev, const QString& ANorm = QStringLiteral("E")) {
    Dialogs->QueueDialog([ANo, ARev, ANorm](QObject* ADialog) {
      auto* dlg = ADialog->findChild<morv::TffDlgNewWPS*>();
      if (!dlg) return int(morv::mrCancel);
      dlg->E_WPS->setText(ANo);
      dlg->E_REV->setText(ARev);
      (ANorm == u"A" ? dlg->rbASME : dlg->rbEN)->setChecked(true);
      return int(morv::mrOk);
    });
  }
  // A new WPS made with the list's "new" command (its dialog answered before), in its window
  // with the pass tab in front and every row open; what could not be made stays none.
  struct TPassTab {
    morv::TWPSData* WPS = nullptr;
    morv::TffWPSOneMain* Window = nullptr;
    morv::TWPSLageTree* Tree = nullptr;
  };
  TPassTab NewWPSOnPassTab();
  // The WPS window of an open document, shown at a size a user works at.
  morv::TffWPSOneMain* Window(const morv::TBaseData* AWPS) {
    morv::TWPSSheet* sheet = Page->GetSheet(AWPS);
    auto* win = sheet ? qobject_cast<morv::TffWPSOneMain*>(sheet->WPSWin.data()) : nullptr;
    if (win) {
      Page->resize(1600, 1100);
      Page->show();
      QApplication::processEvents();
    }
    return win;
  }

  QTemporaryDir Dir;
  std::shared_ptr<morv::TScriptedDialogService> Dialogs = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope Scope{Dialogs};
  std::unique_ptr<morv::TdmSettingsXML> Settings;
  morv::TqorEnvObjects Objects;
  std::unique_ptr<morv::TqorEnvironment> Env;
  std::unique_ptr<morv::TMorvDataPool> Pool;
  morv::TDMPluginCaller Caller;
  std::unique_ptr<morv::TDMWPS> DM;
  std::unique_ptr<morv::TffWPSMain> Page;
};

// Brings a page of the WPS window to the front and lays it out.
inline void ShowTab(morv::TffWPSOneOnly* AHost, QWidget* ATab) {
  AHost->Pages->setCurrentWidget(ATab);
  QApplication::processEvents();
}

// Opens every row of a tree, as a user unfolds them.
inline void ExpandAll(morv::TffColDataTree& ATree) {
  for (morv::PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) ATree.Tree->SetExpanded(n, true);
  ATree.Tree->FlushChanges();
  QApplication::processEvents();
}

inline TSmokeApp::TPassTab TSmokeApp::NewWPSOnPassTab() {
  TPassTab tab;
  DM->acWPSNew->trigger();
  auto* row = dynamic_cast<morv::TWPSFile*>(Pool->GetFocusedData());
  tab.WPS = row ? dynamic_cast<morv::TWPSData*>(row->GetWPS()) : nullptr;
  tab.Window = tab.WPS ? Window(tab.WPS) : nullptr;
  morv::TffWPSOneOnly* host = tab.Window ? tab.Window->PageHost() : nullptr;
  tab.Tree = host ? qobject_cast<morv::TWPSLageTree*>(host->SubForm(QStringLiteral("dataC"))) : nullptr;
  if (tab.Tree) {
    ShowTab(host, host->Page_Lage);
    ExpandAll(*tab.Tree);
  }
  return tab;
}

// Types AText into AWidget key by key; a character beyond ASCII comes as
// the text of its key event, as an input method delivers it.
inline void Type(QWidget* AWidget, const QString& AText) {
  for (const QChar ch : AText) {
    if (ch.unicode() < 128)
      QTest::keyClick(AWidget, char(ch.unicode()));
    else
      QTest::sendKeyEvent(QTest::Click, AWidget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Types AText into the cell of the list row of AItem whose value is AValue, as a user does:
// the cell focused, an edit opened, the text typed, Return. False when the cell kept no text.
inline bool EditRowCell(morv::TffMatrixTreeRowData& ATree, morv::TBaseData* AItem, const char* AValue,
                        const QString& AText) {
  morv::PVirtualNode row = ATree.NodeOf(AItem);
  if (!row) {
    ADD_FAILURE() << "no row for " << AValue;
    return false;
  }
  int column = -1;
  for (int c = 0; c < ATree.Tree->Header()->Count() && column < 0; ++c) {
    const morv::TValueData* cell = ATree.GetValue(row, c);
    if (cell && cell->GetDataName() == QLatin1String(AValue)) column = c;
  }
  if (column < 0) {
    ADD_FAILURE() << "no column " << AValue;
    return false;
  }
  ATree.Tree->ScrollIntoView(row, true, false);
  ATree.Tree->SetFocusedColumn(column);
  ATree.Tree->SetFocusedNode(row);
  if (!ATree.Tree->EditNode(row, column)) {
    ADD_FAILURE() << "no edit of " << AValue;
    return false;
  }
  QLineEdit* line = nullptr;
  for (QLineEdit* l : ATree.Tree->findChildren<QLineEdit*>())
    if (l->isVisible()) line = l;
  if (!line) {
    ADD_FAILURE() << "no line editor for " << AValue;
    ATree.Tree->CancelEditNode();
    return false;
  }
  line->selectAll();
  Type(line, AText);
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  return !ATree.Tree->IsEditing();
}

// The sub-form of that class and object name on a card; none.
template <class TForm>
TForm* FormNamed(QWidget* ACard, const char* AName) {
  for (TForm* f : ACard->findChildren<TForm*>())
    if (f->objectName() == QLatin1String(AName)) return f;
  return nullptr;
}

// A click on the tool bar's button of the command.
inline void ClickCommand(QToolBar* ABar, QAction* AAction) {
  QWidget* button = ABar ? ABar->widgetForAction(AAction) : nullptr;
  ASSERT_NE(button, nullptr) << AAction->objectName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
}

// Types AText into the cell (row APath, grid column AColumn) as a user does:
// the cell focused, F2, the old text selected and overtyped, Return (a
// click elsewhere for a memo, which takes Return as a line break). False
// when the cell took no edit.
inline bool EditCell(morv::TffColDataTree& ATree, const QString& APath, int AColumn, const QString& AText) {
  morv::PVirtualNode n = wpspages::Row(ATree, APath);
  if (!n) {
    ADD_FAILURE() << "no row " << APath.toStdString();
    return false;
  }
  ATree.Tree->ScrollIntoView(n, true, false);
  ATree.Tree->SetFocusedColumn(AColumn);
  ATree.Tree->SetFocusedNode(n);
  QTest::keyClick(ATree.Tree, Qt::Key_F2);
  if (!ATree.Tree->IsEditing()) {
    ADD_FAILURE() << "no edit in " << APath.toStdString();
    return false;
  }
  QWidget* editor = nullptr;
  for (QWidget* w : ATree.Tree->findChildren<QWidget*>())
    if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)))
      editor = w;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) editor = combo->lineEdit();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->selectAll();
    Type(line, AText);
    QTest::keyClick(line, Qt::Key_Return);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    memo->selectAll();
    Type(memo, AText);
    // a click elsewhere ends it
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(memo, &out);
  } else {
    ADD_FAILURE() << "no editor in " << APath.toStdString();
    ATree.Tree->CancelEditNode();
    return false;
  }
  QApplication::processEvents();
  if (ATree.Tree->IsEditing()) {
    ADD_FAILURE() << "Return left the edit of " << APath.toStdString() << " open";
    ATree.Tree->EndEditNode();
  }
  return true;
}

// The row APath scrolled into view, as a user finds it before clicking;
// none, with a failure, when the tree has no such row.
inline morv::PVirtualNode RowInView(morv::TffColDataTree& ATree, const QString& APath) {
  morv::PVirtualNode n = wpspages::Row(ATree, APath);
  if (!n) {
    ADD_FAILURE() << "no row " << APath.toStdString();
    return nullptr;
  }
  ATree.Tree->ScrollIntoView(n, true, false);
  QApplication::processEvents();
  return n;
}

// Chooses AValue for the cell (row APath, grid column AColumn) in the side
// panel of the window, as a user does: the cell clicked, the entry selected
// in the panel's list, the panel's button. False when the panel offered no
// such entry.
inline bool ChooseInPanel(morv::TffColDataTree& ATree, morv::TffLookUpDlg& APanel, const QString& APath, int AColumn,
                          const QString& AValue) {
  const morv::PVirtualNode n = RowInView(ATree, APath);
  if (!n) return false;
  QTest::mouseClick(ATree.Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                    ATree.Tree->GetDisplayRect(n, AColumn).center());
  QApplication::processEvents();
  bool found = false;
  for (morv::PVirtualNode e = APanel.LookupTree->GetFirst(); e; e = APanel.LookupTree->GetNext(e)) {
    const bool match = APanel.NodeData(e) && APanel.NodeData(e)->DataValue == AValue;
    APanel.LookupTree->SetSelected(e, match);
    if (match) {
      APanel.LookupTree->SetFocusedNode(e);
      found = true;
    }
  }
  if (!found) {
    ADD_FAILURE() << "the panel offers no " << AValue.toStdString() << " for " << APath.toStdString();
    return false;
  }
  APanel.btnOK->click();
  QApplication::processEvents();
  return true;
}

// Clicks the middle of the part of a row's cell that ARectOf gives (a rect in
// the grid's viewport); AWhat names that part when the cell has none.
template <class TRectOf>
bool ClickInCell(morv::TffColDataTree& ATree, const QString& APath, const char* AWhat, TRectOf ARectOf) {
  const morv::PVirtualNode n = RowInView(ATree, APath);
  if (!n) return false;
  const QRect part = ARectOf(n);
  if (part.isEmpty()) {
    ADD_FAILURE() << "no " << AWhat << " in " << APath.toStdString();
    return false;
  }
  QTest::mouseClick(ATree.Tree->viewport(), Qt::LeftButton, Qt::NoModifier, part.center());
  QApplication::processEvents();
  return true;
}

// Clicks the button square at the right end of a cell, as a user opens its
// picker. False when the cell has no square.
inline bool ClickButtonCell(morv::TffColDataTree& ATree, const QString& APath, int AColumn) {
  return ClickInCell(ATree, APath, "button square",
                     [&](morv::PVirtualNode n) { return ATree.ButtonSquare(n, AColumn); });
}

// Clicks the check box of a yes/no cell, as a user ticks or clears it.
// False when the cell has no check box.
inline bool ClickCheckBox(morv::TffColDataTree& ATree, const QString& APath, int AColumn) {
  return ClickInCell(ATree, APath, "check box", [&](morv::PVirtualNode n) { return ATree.CheckRect(n, AColumn); });
}

// What a tree shows: each row by its data name, whether it is filtered
// out, its caption and every cell's text; the column captions first.
inline QStringList Shown(const morv::TffColDataTree& ATree) {
  QStringList lines;
  const int columns = ATree.Tree->Header()->Count();
  QStringList head;
  for (int c = 0; c < columns; ++c) head << ATree.Tree->Header()->Column(c)->Text();
  lines << QStringLiteral("columns: ") + head.join(QStringLiteral(" | "));
  for (morv::PVirtualNode n = ATree.Tree->GetFirst(); n; n = ATree.Tree->GetNext(n)) {
    QStringList cells;
    for (int c = 0; c < columns; ++c) cells << ATree.GetCellText(n, c, false, false);
    lines << ATree.GetDataName(n) + (ATree.Tree->IsFiltered(n) ? QStringLiteral(" (filtered): ") : QStringLiteral(": ")) +
                 cells.join(QStringLiteral(" | "));
  }
  return lines;
}

// What the sketch page shows: the dimensions, the remark, both pictures
// (their bytes) with their flags.
inline QStringList Shown(const morv::TffPicture& APage) {
  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QStringLiteral("M%1: ").arg(i + 1) + APage.E_Mas[i]->text();
  lines << QStringLiteral("remark: ") + APage.M_Mass->toPlainText();
  const struct {
    const char* name;
    morv::TMorvImage* image;
  } pictures[] = {{"joint design", APage.PicVerb}, {"welding sequence", APage.PicFolge}};
  for (const auto& p : pictures)
    lines << QString::fromLatin1(p.name) +
                 QStringLiteral(": picture %1, %2 chars, sha1 %3, centre %4, fit %5")
                     .arg(p.image->HasPicture())
                     .arg(p.image->GetStringData().size())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(p.image->GetStringData().toUtf8(), QCryptographicHash::Sha1).toHex()))
                     .arg(p.image->Center())
                     .arg(p.image->Stretch());
  return lines;
}

}  // namespace smokepath
