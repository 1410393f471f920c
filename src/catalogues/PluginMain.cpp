#include "catalogues/PluginMain.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "catalogues/MyGWLoader.h"
#include "catalogues/NormEditHelper.h"
#include "catalogues/PluginManager.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Events.h"

namespace morv {

namespace {

const QString kInfoBox = QStringLiteral("ffInfoBox1");

// Closes the information box when loading ends, on every path.
class TInfoBoxCloser {
 public:
  explicit TInfoBoxCloser(TqorEnvironment* AEnv) : FEnv(AEnv) {}
  ~TInfoBoxCloser() {
    if (FEnv && FShown) FEnv->ExecuteTask(kInfoBox, QStringLiteral("TaskCloseInfo"));
  }
  void Show(const QString& ATextID) {
    if (!FEnv) return;
    FEnv->ExecuteTask(kInfoBox, QStringLiteral("TaskShowInfo"), {ATextID});
    FShown = true;
  }

 private:
  TqorEnvironment* FEnv;
  bool FShown = false;
};

}  // namespace

// --- TPageDatas

TffPluginTreeBase* TPageDatas::GetUserTree() const {
  for (const auto& p : FItems)
    if (p->Plugin && p->Plugin->TypeOwner == ggUser) return p->Tree;
  return nullptr;
}

void TPageDatas::InitLang() {
  for (const auto& p : FItems)
    if (p->Tree) p->Tree->InitLang();
}

TPlugin* TPageDatas::PluginBySheet(const QWidget* ASheet) const {
  for (const auto& p : FItems)
    if (ASheet && p->Sheet == ASheet) return p->Plugin;
  return nullptr;
}

QWidget* TPageDatas::SheetByWorldNorm(const QString& AWorldNorm) const {
  for (const auto& p : FItems)
    if (p->Plugin && p->Plugin->WorldNorm == AWorldNorm) return p->Sheet;
  return nullptr;
}

void TPageDatas::Remove(const TPageData* APage) {
  std::erase_if(FItems, [APage](const std::unique_ptr<TPageData>& p) { return p.get() == APage; });
}

// --- TffPluginMainBase

TffPluginMainBase::TffPluginMainBase(QWidget* AParent)
    : TffBase(AParent), NormEditor(std::make_unique<TNormEditHelper>()) {
  setObjectName(QStringLiteral("ffPluginMainBase"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(4, 4, 4, 4);
  pnlOben = new QWidget(this);
  pnlOben->setObjectName(QStringLiteral("pnlOben"));
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  PC->setIconSize(QSize(81, 24));
  myCtrlPanel1 = new QWidget(this);
  myCtrlPanel1->setObjectName(QStringLiteral("myCtrlPanel1"));
  auto* ctrl = new QVBoxLayout(myCtrlPanel1);
  ctrl->setContentsMargins(0, 0, 0, 0);
  pnlUnten = new QWidget(myCtrlPanel1);
  pnlUnten->setObjectName(QStringLiteral("pnlUnten"));
  ctrl->addWidget(pnlUnten);
  auto* buttons = new QHBoxLayout(pnlUnten);
  buttons->setContentsMargins(0, 4, 10, 4);
  buttons->setSpacing(10);
  buttons->addStretch(1);
  btnOK = new QPushButton(pnlUnten);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(pnlUnten);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  lay->addWidget(pnlOben);
  lay->addWidget(PC, 1);
  lay->addWidget(myCtrlPanel1);
  connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
  connect(PC, &QTabWidget::currentChanged, this, [this] { PCChange(); });
  resize(900, 600);
}

TffPluginMainBase::~TffPluginMainBase() {
  for (int i = 0; i < PageDatas.Count(); ++i)
    if (PageDatas[i].Tree) PageDatas[i].Tree->Tree->CancelEditNode();
}

void TffPluginMainBase::Init(TPluginForm AForm) {
  myCtrlPanel1->setVisible(AForm == pfStandAlone);
  LoadPlugins();
  Data2GUI();
  InitLang();
  InitFilters();
}

void TffPluginMainBase::InitLang() {
  TffBase::InitLang();
  btnOK->setText(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acOK")));
  btnCancel->setText(Lingua().Text(QStringLiteral("Actions"), QStringLiteral("acCancel")));
  PageDatas.InitLang();
}

void TffPluginMainBase::InitFilters() {
  for (int i = 0; i < PageDatas.Count(); ++i) {
    TffPluginTreeBase* t = PageDatas[i].Tree;
    if (t && t->cFilterBox->count() > 0) t->cFilterBox->setCurrentIndex(0);  // runs the filter
  }
}

TPageData& TffPluginMainBase::NewPage(TPlugin* APlugin) {
  TPageData& page = PageDatas.Add();
  page.Sheet = new QWidget(PC);
  page.Sheet->setObjectName(QStringLiteral("Sheet") + QString::number(PageDatas.Count()));
  auto* lay = new QVBoxLayout(page.Sheet);
  lay->setContentsMargins(0, 0, 0, 0);
  page.Tree = TreeClass ? TreeClass(page.Sheet) : new TffPluginTreeBase(page.Sheet, DataClass);
  lay->addWidget(page.Tree);
  page.Tree->FOnTreeChanged = [this](TffPluginTreeBase* T, TPluginDataBase* D) { TreeChanged(T, D); };
  page.Plugin = APlugin;
  page.Tree->SetPlugin(APlugin);
  page.Tree->InitLang();
  {
    QSignalBlocker block(PC);
    PC->addTab(page.Sheet, APlugin->Name.isEmpty() ? APlugin->ID : APlugin->Name);
  }
  if (FEditOwnDataOnly) {
    PC->tabBar()->setVisible(false);
    PC->setCurrentWidget(page.Sheet);
  }
  return page;
}

int TffPluginMainBase::LoadPluginLogo(const QImage& APicture) {
  if (APicture.isNull()) return -1;
  QPixmap pm(81, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.drawImage(0, 0, APicture);
  p.end();
  ILPluginLogos << pm;
  return int(ILPluginLogos.size()) - 1;
}

void TffPluginMainBase::LoadPlugins() {
  const TPlugins& registry = FRegistry ? *FRegistry : PluginManager().FPlugins;
  const std::vector<TPlugin*> work = registry.WorkListFor(PluginTypeMat);
  TInfoBoxCloser info(GetEnvironment());
  FFailed.clear();
  for (TPlugin* plugin : work) {
    if (plugin->Data().isEmpty()) continue;
    if (FEditOwnDataOnly && plugin->TypeOwner != ggUser) continue;
    if (!plugin->LoadTextLangID.isEmpty()) info.Show(plugin->LoadTextLangID);
    try {
      LoadOnePlugin(plugin);
    } catch (const std::exception& e) {
      // the catalogue is left out; the others are shown
      const QString name = plugin->Name.isEmpty() ? plugin->ID : plugin->Name;
      FFailed << name;
      for (int i = 0; i < PageDatas.Count(); ++i) {
        if (PageDatas[i].Plugin != plugin) continue;
        TPageData* page = &PageDatas[i];
        PC->removeTab(PC->indexOf(page->Sheet));
        delete page->Sheet;
        PageDatas.Remove(page);
        break;
      }
      MorvMsgDlg(
          Lingua().TextN(QStringLiteral("xlT_msg_CatalogueFailed")).arg(name, QString::fromUtf8(e.what())),
          mtError, {mbOK});
    }
  }
}

void TffPluginMainBase::LoadOnePlugin(TPlugin* APlugin) {
  TPageData* page = nullptr;
  if (FEditOwnDataOnly && APlugin->TypeOwner == ggUser) {
    for (int i = 0; i < PageDatas.Count() && !page; ++i)
      if (PageDatas[i].Plugin && PageDatas[i].Plugin->TypeOwner == ggUser) page = &PageDatas[i];
  }
  // changes an earlier save could not write stay in the tab for the next try
  if (page && page->Tree->FModified) return;
  if (!page) page = &NewPage(APlugin);
  const pugi::xml_document* doc = &xdoc;
  switch (APlugin->TypeOwner) {
    case ggPlugin:
      if (PluginTypeMat == ptmSZW || PluginTypeMat == ptmGas) {
        const int index = LoadPluginLogo(APlugin->FPic24);
        if (index >= 0) PC->setTabIcon(PC->indexOf(page->Sheet), QIcon(ILPluginLogos[index]));
      }
      APlugin->LoadDocument(xdoc);
      break;
    case ggtarvo:
      APlugin->LoadDocument(xdoc);
      break;
    case ggUser:
      if (PluginTypeMat == ptmGW) {
        DMmyGWLoader().GW_LoadFile();
        doc = &DMmyGWLoader().xDocmyGW;
      } else if (PluginTypeMat == ptmSZW) {
        DMmyGWLoader().SZW_LoadFile();
        doc = &DMmyGWLoader().xDocmySZW;
      } else {
        DMmyGWLoader().GAS_LoadFile(xdoc);
      }
      page->Tree->SetEdit_CanEdit(true);
      break;
  }
  page->Tree->LoadFromXML(*doc, true);
  AfterLoadOnePlugIn(APlugin, page->Tree);
}

void TffPluginMainBase::AfterLoadOnePlugIn(TPlugin*, TffPluginTreeBase*) {}

void TffPluginMainBase::TreeChanged(TffPluginTreeBase* ATree, TPluginDataBase* AData) {
  TreeData2GUI(ATree, AData);
}

void TffPluginMainBase::PCChange() { PlugInDataChanged(PageDatas.PluginBySheet(PC->currentWidget())); }

TPageData* TffPluginMainBase::ActivePage() const {
  for (int i = 0; i < PageDatas.Count(); ++i)
    if (PageDatas[i].Sheet == PC->currentWidget()) return &PageDatas[i];
  return nullptr;
}

TPageData* TffPluginMainBase::UserPage() const {
  for (int i = 0; i < PageDatas.Count(); ++i)
    if (PageDatas[i].Plugin && PageDatas[i].Plugin->TypeOwner == ggUser) return &PageDatas[i];
  return nullptr;
}

void TffPluginMainBase::SaveUserData2() {
  if (TffPluginTreeBase* t = PageDatas.GetUserTree()) t->Tree->EndEditNode();
  GUI2Data();
  SaveUserData();
}

bool TffPluginMainBase::DialogKeyToTree(int AKey) const {
  if (AKey != Qt::Key_Tab && AKey != Qt::Key_Backtab) return false;
  TPageData* page = ActivePage();
  return page && page->Plugin && page->Plugin->TypeOwner == ggUser && page->Tree->FEdit_CanEdit;
}

bool TffPluginMainBase::focusNextPrevChild(bool ANext) {
  TPageData* page = ActivePage();
  if (DialogKeyToTree(ANext ? Qt::Key_Tab : Qt::Key_Backtab) && page->Tree->isAncestorOf(focusWidget()))
    return false;  // the tree moves between its cells
  return TffBase::focusNextPrevChild(ANext);
}

void TffPluginMainBase::DoEventFIFO(IqorEvent& AEvent) {
  TffBase::DoEventFIFO(AEvent);
  if (!FOptionsPageInstance) return;
  if (AEvent.GetTyp() == EV_OPTIONS_SHOWN) {
    SetEditOwnDataOnly(true);
    SetisGW1(false);
    Init(pfEmbedded);
  } else if (AEvent.GetTyp() == EV_SAVE_OPTIONS) {
    SaveUserData2();
  }
}

void TffPluginMainBase::SetModalResult(int AResult) {
  FModalResult = AResult;
  if (auto* host = qobject_cast<QDialog*>(FHost)) host->done(AResult);
}

int TffPluginMainBase::ShowModal() {
  FModalResult = mrNone;
  QDialog host(window() == this ? nullptr : window());
  host.setObjectName(objectName());
  host.setWindowTitle(windowTitle());
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* oldParent = parentWidget();
  setParent(&host, Qt::Widget);
  layout->addWidget(this);
  show();
  host.resize(size());
  FHost = &host;
  int result = DialogService().ExecDialog(&host);
  FHost = nullptr;
  if (result == mrNone) result = FModalResult == mrNone ? mrCancel : FModalResult;
  FModalResult = result;
  FormClose();
  layout->removeWidget(this);
  setParent(oldParent, Qt::Widget);
  return result;
}

void TffPluginMainBase::FormClose() {
  if (FModalResult == mrOk) {
    if (TffPluginTreeBase* t = PageDatas.GetUserTree()) t->Tree->EndEditNode();
    GUI2Data();
  }
  SaveUserData();
}

}  // namespace morv
