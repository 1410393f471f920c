#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSessionManager>
#include <QThreadPool>
#include <exception>

#include "controls/Dpi.h"
#include "controls/ShadowBox.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "framework/ActionPool.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/WeldMethods.h"
#include "lang/dialogs/MorvDialogs.h"
#include "shell/EmptyPage.h"
#include "views/AppData.h"
#include "views/Globals.h"
#include "views/editors/PendingEdit.h"

namespace morv {

namespace {

// The pages in the order they are attached, with their items.
struct THostedPage {
  const char* Name;
  TMorvOutLookItem Item;
};
constexpr THostedPage kHostedPages[] = {
    {"ffHome", olHome},         {"ffOptions", olSettings}, {"ffWPSMain", olWPS},
    {"ffPQRMain", olWPQ},       {"ffWPQRMain", olWPQR},    {"ffWelderMain", olWelder},
    {"ffCostCalcMain", olCostCalc},
};
// The items that have a page, in the order the current page is looked for.
constexpr TMorvOutLookItem kHostedItems[] = {olHome, olWPS, olWelder, olWPQ, olWPQR, olCostCalc, olSettings};

QString Text(const char* ASection, const char* AId) {
  return Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
}

QString TextOr(const char* ASection, const char* AId, const QString& AFallback) {
  const QString text = Text(ASection, AId);
  return text.isEmpty() ? AFallback : text;
}

QString DataPathNotCreatedMessage(const QString& APath) {
  const QString format = TextOr("New", "xlT_msg_DataPathNotCreated",
                                QStringLiteral("The data folder \"%s\" cannot be created. Documents cannot be "
                                               "saved there."));
  return ReplacePlaceholders(format, {QDir::toNativeSeparators(APath)});
}

}  // namespace

QString OutlookItemCaption(TMorvOutLookItem AItem) {
  switch (AItem) {
    case olHome: return TextOr("DlgOutlook", "ouHome", QStringLiteral("Home"));
    case olWPS: return TextOr("DlgOutlook", "ouWPS", QStringLiteral("WPS"));
    case olWelder: return TextOr("DlgOutlook", "ouWelders", QStringLiteral("Welders"));
    case olWPQ: return TextOr("New", "xlT_PQR_Admin", QStringLiteral("Procedure qualifications (register)"));
    case olWPQR: return TextOr("New", "xlT_PQR_Preparation", QStringLiteral("WPQR"));
    case olCostCalc: return TextOr("DlgOutlook", "ouCostCalc", QStringLiteral("Cost calculation"));
    case olSettings: return TextOr("DlgOutlook", "ouSettings", QStringLiteral("Options"));
    case olExit: return TextOr("Actions", "acExit", QStringLiteral("Exit"));
  }
  return {};
}

TffMain::TffMain(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffMain"));
  setWindowFlags(Qt::Window);
  setWindowTitle(QStringLiteral("morvane"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // the focus parks here for a moment so that an open cell editor commits
  FFocusEdit = new QLineEdit(this);
  FFocusEdit->setObjectName(QStringLiteral("FocusEdit"));
  FFocusEdit->setGeometry(-10, -10, 1, 1);  // out of sight, yet able to take the focus
  FFocusEdit->lower();

  // left: the dark panel of the navigation bar, margins 5 on every side
  auto* leftHost = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(leftHost);
  const int m5 = ScaleDPI(this, 5);
  leftLayout->setContentsMargins(m5, m5, m5, m5);
  FPnlLeft = new QWidget(leftHost);
  FPnlLeft->setObjectName(QStringLiteral("PnlLeft"));
  FPnlLeft->setFixedWidth(ScaleDPI(this, 160));
  QPalette dark = FPnlLeft->palette();
  dark.setColor(QPalette::Window, Qt::black);
  FPnlLeft->setPalette(dark);
  FPnlLeft->setAutoFillBackground(true);
  auto* barLayout = new QVBoxLayout(FPnlLeft);
  barLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(FPnlLeft);
  layout->addWidget(leftHost);

  // right: the work area, margins 0 left and 5 top, right and bottom
  auto* appHost = new QWidget(this);
  auto* appLayout = new QVBoxLayout(appHost);
  appLayout->setContentsMargins(0, m5, m5, m5);
  FPnlApp = new QWidget(appHost);
  FPnlApp->setObjectName(QStringLiteral("PnlApp"));
  auto* pages = new QGridLayout(FPnlApp);
  pages->setContentsMargins(0, 0, 0, 0);
  appLayout->addWidget(FPnlApp);
  layout->addWidget(appHost, 1);

  FShadowLeft = new TmyShadowBox(leftHost);
  FShadowLeft->SetControl(FPnlLeft);
  FShadowApp = new TmyShadowBox(appHost);
  FShadowApp->SetControl(FPnlApp);

  resize(ScaleDPI(this, 852), ScaleDPI(this, 660));
  setMinimumSize(ScaleDPI(this, 640), ScaleDPI(this, 480));

#if QT_CONFIG(sessionmanager)
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& AManager) {
      if (AManager.allowsInteraction() && !CanCloseAll()) {
        AManager.cancel();
        return;
      }
      SessionEnding();
    });
#endif
}

TffMain::~TffMain() = default;

void TffMain::FormCreate() {
  FStartupError.clear();
  bool failed = false;
  auto step = [&](const char* AName, const std::function<void()>& ARun) {
    if (failed) return;
    try {
      ARun();
    } catch (const std::exception& e) {
      failed = true;
      FStartupError = QString::fromLatin1(AName) + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
  };
  step("reading the options", [] { AppData().ReadSettings(); });
  step("restoring the window placement", [this] {
    if (XSetter) XSetter->N({QStringLiteral("MainWin"), QStringLiteral("Size")})->SetWinSizeToForm(this, {25, 25});
  });
  step("setting the data folder", [] { SetMorvDataPath(AppData().MainData.DataPath); });
  if (failed)
    MorvMsgDlg(QStringLiteral("The program could not finish its start:\r\n") + FStartupError, mtError, {mbOK});

  // without a data folder nothing could be saved: the default serves this run
  if (SC_DATA_PATH.isEmpty()) {
    AppData().MainData.DataPath = TAppMainData::DefaultDataPath();
    SetMorvDataPath(AppData().MainData.DataPath);
  }
  if (!QDir(SC_DATA_PATH).exists()) MorvMsgDlg(DataPathNotCreatedMessage(SC_DATA_PATH), mtError, {mbOK});
  // what interrupted saves left beside the documents goes, on a pool
  // thread (the welder register's after its question, in its load)
  QThreadPool::globalInstance()->start([folders = LeftoverFolders()] { CleanLeftovers(folders); });

  // a document built without its catalogue would lose fields on the next
  // save: a catalogue that can't be read stops the start (thrown on)
  TMatrixLoader::ClearAllMatrices();
  LoadAllMatrices();
  try {
    if (XSetter)
      TWPSTable::ReadSettings(
          XSetter->N({QStringLiteral("WPSWin"), QStringLiteral("Table"), QStringLiteral("Columns")}));
  } catch (const std::exception& e) {
    FStartupError = QStringLiteral("reading the WPS list columns: ") + QString::fromUtf8(e.what());
  }
}

void TffMain::AfterCreate() {
  Globals().Loading = true;
  try {
    if (IqorEventFIFO* bus = EventFIFO()) {
      bus->SendEvent(EV_LANGUAGE_CHANGED);
      bus->SendEvent(EV_SETTINGS_CHANGED);
    }
    if (TqorEnvironment* env = GetEnvironment())
      env->ExecuteTask(QStringLiteral("ffHome"), QStringLiteral("LoadPluginLogos"));
  } catch (...) {
    Globals().Loading = false;
    throw;
  }
  Globals().Loading = false;
  Globals().SetOutlookItem(olHome);
}

void TffMain::InitLang() {
  TffBase::InitLang();
  const QString caption = TextOr("Common", "coMorvane", QStringLiteral("morvane")) + QStringLiteral(" - ") +
                          QDir::toNativeSeparators(AppData().MainData.DataPath);
  setWindowTitle(caption);
  // the global tables follow the language
  Methods().InitLang();
  MatrixList().InitLang();
  BaseMatrixList().InitLang();
  Globals().InitLang();
  for (auto& [item, page] : FPages)
    if (page && FPlaceholders[item])
      if (auto* empty = qobject_cast<TffEmptyPage*>(page.data())) {
        empty->InitLang();
        empty->SetCaption(OutlookItemCaption(item));
      }
}

void TffMain::DoEventFIFO(IqorEvent& AEvent) {
  TffBase::DoEventFIFO(AEvent);
  switch (AEvent.GetTyp()) {
    case EV_OUTLOOK_ITEM_CHANGED: ChangeOutLookItem(); break;
    case EV_COMMIT_EDITS: CommitPendingEdit(); break;
    default: break;
  }
}

void TffMain::AttachPage(TMorvOutLookItem AItem, QWidget* APage, bool APlaceholder) {
  APage->setParent(FPnlApp);
  static_cast<QGridLayout*>(FPnlApp->layout())->addWidget(APage, 0, 0);
  APage->setVisible(false);
  FPages[AItem] = APage;
  FPlaceholders[AItem] = APlaceholder;
}

void TffMain::AfterInitEnvironment() {
  TffBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  for (const THostedPage& hosted : kHostedPages) {
    const QString name = QString::fromLatin1(hosted.Name);
    TObject* obj = env->Obj(name);
    // the cost window is the main window's own, made here when its page exists
    if (!obj && hosted.Item == olCostCalc && env->EnvObjectsRegistry().Contains(name))
      obj = env->CreateObj(name, this);
    auto* page = dynamic_cast<QWidget*>(obj);
    auto* form = dynamic_cast<IMorvMainForm*>(obj);
    if (page && form) {
      form->SetOutlookItem(hosted.Item);
      AttachPage(hosted.Item, page, false);
    } else {
      auto* empty = new TffEmptyPage(FPnlApp);
      empty->SetOutlookItem(hosted.Item);
      empty->SetCaption(OutlookItemCaption(hosted.Item));
      AttachPage(hosted.Item, empty, true);
    }
  }
  if (auto* bar = dynamic_cast<QWidget*>(env->Obj(QStringLiteral("ffOutlook")))) {
    bar->setParent(FPnlLeft);
    FPnlLeft->layout()->addWidget(bar);
    bar->setVisible(true);
  }
}

void TffMain::ChangeOutLookItem() {
  setUpdatesEnabled(false);
  const TMorvOutLookItem current = Globals().OutlookItem();
  for (TMorvOutLookItem item : kHostedItems) {
    const auto it = FPages.find(item);
    if (it == FPages.end() || !it->second) continue;
    QWidget* page = it->second;
    page->setVisible(item == current);
    if (item == current && page->layout()) page->layout()->activate();
  }
  setUpdatesEnabled(true);
}

QWidget* TffMain::PageOf(TMorvOutLookItem AItem) const {
  const auto it = FPages.find(AItem);
  return it == FPages.end() ? nullptr : it->second.data();
}

bool TffMain::IsPlaceholder(TMorvOutLookItem AItem) const {
  const auto it = FPlaceholders.find(AItem);
  return it != FPlaceholders.end() && it->second;
}

void TffMain::CommitPendingEdit() { CommitFocusedEditor(this, FFocusEdit); }

bool TffMain::CanCloseAll() {
  for (TMorvOutLookItem item : kHostedItems) {
    auto* form = dynamic_cast<IMorvMainForm*>(PageOf(item));
    if (form && !form->CanCloseForm()) return false;
  }
  return true;
}

void TffMain::FormClose() {
  if (FClosed) return;
  FClosed = true;
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_MAIN_WINDOW_CLOSING);
  if (XSetter) XSetter->N({QStringLiteral("MainWin"), QStringLiteral("Size")})->GetWinSizeFromForm(this);
  AppData().WriteSettings();
  AppData().WriteToReg();
}

void TffMain::SessionEnding() {
  FSessionEnding = true;
  FormClose();
}

void TffMain::closeEvent(QCloseEvent* AEvent) {
  if (!FSessionEnding && !FClosed && !CanCloseAll()) {
    AEvent->ignore();
    return;
  }
  const bool updateAllowed = !FSessionEnding;
  FormClose();
  AEvent->accept();
  if (!updateAllowed) return;
  if (OnStartUpdate) {
    OnStartUpdate();
  } else if (TqorEnvironment* env = GetEnvironment()) {
    if (IActionPool* pool = env->GetActionPool())
      if (QAction* update = pool->GetAction(QStringLiteral("acWebUpdateStart"))) ExecuteQAction(update);
  }
}

}  // namespace morv
