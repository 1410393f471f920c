#include "procedureui/wps/editor/WPSOneMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "controls/Button.h"
#include "controls/ImageList.h"
#include "data/io/AllData.h"
#include "data/io/DocumentKind.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "lang/Help.h"
#include "lang/LookupDlg.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/editor/DocWindowParts.h"
#include "procedureui/wps/editor/WPSHeader.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/page/WPSTableTree.h"
#include "views/Look.h"
#include "views/documents/DocumentService.h"
#include "views/matrix/BaseTree.h"
#include "views/lookup/LookUpDlg.h"

namespace morv {

namespace {

using procui::TextOr;

QFrame* GreyLine(QWidget* AParent, const char* AName) {
  auto* line = new QFrame(AParent);
  line->setObjectName(QString::fromLatin1(AName));
  line->setFixedHeight(3);
  line->setAutoFillBackground(true);
  QPalette p = line->palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  line->setPalette(p);
  return line;
}

void SendEvent(int AEvent, TObject* AObj) {
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(AEvent, AObj);
}

}  // namespace

TffWPSOneMain::TffWPSOneMain(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPSOneMain"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // the command bar
  pnlButtons = TMorvLook::NewCommandBar(this, "pnlButtons");
  btnDocNew = TMorvLook::AddCommandButton(pnlButtons, "btnDocNew");
  btnCopy = TMorvLook::AddCommandButton(pnlButtons, "btnCopy");
  btnDocDelete = TMorvLook::AddCommandButton(pnlButtons, "btnDocDelete");
  btnPrint = TMorvLook::AddCommandButton(pnlButtons, "btnPrint");
  btnSave = TMorvLook::AddCommandButton(pnlButtons, "btnSave");
  btnExit = TMorvLook::AddCommandButton(pnlButtons, "btnExit");
  btnHelp = TMorvLook::AddCommandButton(pnlButtons, "btnHelp");
  static_cast<QBoxLayout*>(pnlButtons->layout())->addStretch(1);

  PopupSave = new QMenu(this);
  PopupSave->setObjectName(QStringLiteral("PopupSave"));
  PopSave = PopupSave->addAction(QStringLiteral("Save"));
  PopSave->setObjectName(QStringLiteral("PopSave"));
  PopSaveAs = PopupSave->addAction(QStringLiteral("Save as ..."));
  PopSaveAs->setObjectName(QStringLiteral("PopSaveAs"));
  btnSave->SetPopupMenu(PopupSave);
  connect(PopSave, &QAction::triggered, this, [this] {
    if (FSaveAction && FSaveAction->isEnabled()) FSaveAction->trigger();
  });
  connect(PopSaveAs, &QAction::triggered, this, [this] {
    if (FSaveAsAction && FSaveAsAction->isEnabled()) FSaveAsAction->trigger();
  });

  AcClose = new QAction(QStringLiteral("Close"), this);
  AcClose->setObjectName(QStringLiteral("AcClose"));
  AcHelp = new QAction(QStringLiteral("Help"), this);
  AcHelp->setObjectName(QStringLiteral("AcHelp"));
  connect(AcClose, &QAction::triggered, this, [this] { AcCloseExecute(); });
  connect(AcHelp, &QAction::triggered, this, [this] { AcHelpExecute(); });
  connect(btnExit, &TmyButton::OnClick, AcClose, &QAction::trigger);
  connect(btnHelp, &TmyButton::OnClick, AcHelp, &QAction::trigger);
  acCloseProps = new QAction(this);
  acCloseProps->setObjectName(QStringLiteral("acCloseProps"));
  acOpenProps = new QAction(this);
  acOpenProps->setObjectName(QStringLiteral("acOpenProps"));
  connect(acCloseProps, &QAction::triggered, this, [this] { acClosePropsExecute(); });
  connect(acOpenProps, &QAction::triggered, this, [this] { acOpenPropsExecute(); });
  layout->addWidget(pnlButtons);
  layout->addWidget(GreyLine(this, "pnlLine1"));

  // why a document can't be changed
  lblReadOnly = TMorvLook::NewReadOnlyStrip(this);
  layout->addWidget(lblReadOnly);

  // the content: WPS on the left, side panel on the right
  pnlContent = new QWidget(this);
  pnlContent->setObjectName(QStringLiteral("pnlContent"));
  auto* content = new QHBoxLayout(pnlContent);
  content->setContentsMargins(0, 0, 0, 0);
  mySplitter2 = new QSplitter(Qt::Horizontal, pnlContent);
  mySplitter2->setObjectName(QStringLiteral("mySplitter2"));
  mySplitter2->setHandleWidth(5);
  mySplitter2->setChildrenCollapsible(false);
  content->addWidget(mySplitter2);

  pnlWPS = new QWidget(mySplitter2);
  pnlWPS->setObjectName(QStringLiteral("pnlWPS"));
  auto* wpsLayout = new QVBoxLayout(pnlWPS);
  wpsLayout->setContentsMargins(0, 0, 0, 0);
  wpsLayout->setSpacing(0);
  pnlWPSHeader = new QWidget(pnlWPS);
  pnlWPSHeader->setObjectName(QStringLiteral("pnlWPSHeader"));
  auto* headerLayout = new QVBoxLayout(pnlWPSHeader);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
  pnlWPSHeader->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  wpsLayout->addWidget(pnlWPSHeader);
  wpsLayout->addWidget(GreyLine(pnlWPS, "pnlLine2"));

  const TDocLookupSide side = NewDocLookupSide(mySplitter2, "pnlPropsAndLookup");
  pnlPropsAndLookup = side.Panel;
  PageProp = side.PageProp;
  TabLookup = side.TabLookup;
  mySplitter2->addWidget(pnlWPS);
  mySplitter2->addWidget(pnlPropsAndLookup);
  mySplitter2->setStretchFactor(0, 1);
  mySplitter2->setStretchFactor(1, 0);
  mySplitter2->setSizes({800, 250});
  layout->addWidget(pnlContent, 1);

  // the fold toggle, at the top right of the content area
  pnlCloseAuswahl = new QWidget(pnlContent);
  pnlCloseAuswahl->setObjectName(QStringLiteral("pnlCloseAuswahl"));
  pnlCloseAuswahl->setFixedSize(23, 22);
  btnCloseProps = new QToolButton(pnlCloseAuswahl);
  btnCloseProps->setObjectName(QStringLiteral("btnCloseProps"));
  btnCloseProps->setAutoRaise(true);
  btnCloseProps->setFixedSize(23, 22);
  btnCloseProps->setDefaultAction(acCloseProps);
  pnlContent->installEventFilter(this);

  FLookupVisible = true;
  TffWPSOneMain::InitLang();
  UpdateButtons();
}

TffWPSOneMain::~TffWPSOneMain() {
  if (pnlContent) pnlContent->removeEventFilter(this);
}

TWPSData* TffWPSOneMain::GetWPS() const { return dynamic_cast<TWPSData*>(GetData()); }

QWidget* TffWPSOneMain::SubForm(const QString& AKey) const {
  const auto it = FTreeDataList.find(AKey);
  return it == FTreeDataList.end() ? nullptr : it->second.data();
}

TffWPSHeader* TffWPSOneMain::Header() const { return qobject_cast<TffWPSHeader*>(SubForm(QStringLiteral("header"))); }

TffWPSOneOnly* TffWPSOneMain::PageHost() const {
  return qobject_cast<TffWPSOneOnly*>(SubForm(QStringLiteral("wpsdata")));
}

void TffWPSOneMain::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (FFormsMade || !env) return;
  FFormsMade = true;
  const TqorEnvObjects& registry = env->EnvObjectsRegistry();

  const QString headerName = QStringLiteral("N_ENV_WPS_ffHeader");
  if (!registry.Contains(headerName))
    throw std::logic_error("The WPS window needs the form \"N_ENV_WPS_ffHeader\", which is not registered.");
  if (auto* header = dynamic_cast<QWidget*>(env->CreateObj(headerName, pnlWPSHeader))) {
    header->setParent(pnlWPSHeader, Qt::Widget);  // a form made without parent starts as a window
    pnlWPSHeader->layout()->addWidget(header);
    header->show();
    FTreeDataList[QStringLiteral("header")] = header;
  }
  const QString hostName = QStringLiteral("ffWPSOneOnly");
  if (registry.Contains(hostName))
    if (auto* host = dynamic_cast<QWidget*>(env->CreateObj(hostName, pnlWPS))) {
      host->setParent(pnlWPS, Qt::Widget);
      static_cast<QVBoxLayout*>(pnlWPS->layout())->addWidget(host, 1);
      host->show();
      FTreeDataList[QStringLiteral("wpsdata")] = host;
      if (auto* pages = qobject_cast<TffWPSOneOnly*>(host))
        connect(pages->Pages, &QTabWidget::currentChanged, this, [this](int) { UpdateButtons(); });
    }
  if (!PageHost()) static_cast<QVBoxLayout*>(pnlWPS->layout())->addStretch(1);
  if (QWidget* panel = CreateDocLookupPanel(env, QStringLiteral("ffLOOKUPDlg_WPS"), TabLookup, true)) {
    FLookupPanel = panel;
    if (auto* lookup = dynamic_cast<ILookupDlg*>(panel)) {
      SetLookupDlg(lookup);
      for (const auto& [key, form] : FTreeDataList)
        if (auto* support = dynamic_cast<ILookupSupport*>(form.data())) support->SetLookupDlg(lookup);
    }
  }
  UpdateButtons();
}

void TffWPSOneMain::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  if (TffWPSHeader* header = Header()) header->SetDocReadOnly(isDocReadOnly());
  if (AData) {
    for (const char* key : {"header", "wpsdata"})
      if (auto* form = dynamic_cast<IMorvData*>(SubForm(QString::fromLatin1(key)))) {
        form->SetData(AData);
        form->AfterSetData();
      }
  }
  // a document that may not be changed: no page edits it (the trees still
  // scroll and show their hints)
  const bool readOnly = isDocReadOnly();
  if (TffWPSOneOnly* host = PageHost()) {
    for (const char* key : {"dataA", "dataB", "dataPic", "dataC", "dataE", "dataSecPage"}) {
      QWidget* page = host->SubForm(QString::fromLatin1(key));
      if (auto* tree = qobject_cast<TffBaseTree*>(page))
        tree->Tree->SetMiscOptions(tree->Tree->MiscOptions().Set(toReadOnly, readOnly));
      else if (page)
        page->setEnabled(!readOnly);
    }
  }
  UpdateReadOnlyStrip();
  UpdateButtons();
}

bool TffWPSOneMain::isDocReadOnly() const {
  const auto* doc = dynamic_cast<const TAllData*>(GetData());
  return doc && doc->GetReadOnly();
}

void TffWPSOneMain::UpdateReadOnlyStrip() {
  // a WPS is read-only only when its file could not be read (a newer file
  // does not open at all)
  const bool readOnly = isDocReadOnly();
  // the kind says why (a file the user write-protected, one that could not
  // be read)
  const IDocumentKind* kind = readOnly ? DocumentKindOfDocument(GetData()) : nullptr;
  QString why = kind ? kind->ReadOnlyReason(GetData()) : QString();
  if (readOnly && why.isEmpty())
    why = TextOr("DlgWPS", "wpsReadOnlyLoadFailed",
                 "This WPS could not be read completely from its file. It is shown read-only and is never saved "
                 "over its file.");
  UpdateDocReadOnly(lblReadOnly, FLookupPanel, readOnly, why);
}

void TffWPSOneMain::BindButton(TmyButton* AButton, IActionPool* APool, const char* AName) {
  QAction* action = APool ? APool->GetAction(QString::fromLatin1(AName)) : nullptr;
  QPointer<QAction>& bound = FBound[AButton];
  if (bound == action) return;
  if (bound) disconnect(bound.data(), nullptr, this, nullptr);
  bound = action;
  disconnect(AButton, &TmyButton::OnClick, this, nullptr);
  if (!action) return;
  connect(action, &QAction::changed, this, &TffWPSOneMain::UpdateButtons);
  connect(AButton, &TmyButton::OnClick, this, [this, AButton] {
    QAction* a = FBound[AButton].data();
    if (a && a->isEnabled() && AButton->isEnabled()) a->trigger();
  });
}

void TffWPSOneMain::InitActions(IActionPool* APool) {
  TffPropsBase::InitActions(APool);
  BindButton(btnDocNew, APool, "acWPSLageNew");
  BindButton(btnCopy, APool, "acWPSLageCopy");
  BindButton(btnDocDelete, APool, "acWPSLageDelete");
  BindButton(btnSave, APool, "acWPSSave");
  BindButton(btnPrint, APool, "acWPSPrint");
  FSaveAction = FBound[btnSave].data();
  QAction* saveAs = APool ? APool->GetAction(QStringLiteral("acWPSSaveAs")) : nullptr;
  if (FSaveAsAction != saveAs) {
    if (FSaveAsAction) disconnect(FSaveAsAction.data(), nullptr, this, nullptr);
    FSaveAsAction = saveAs;
    if (saveAs) connect(saveAs, &QAction::changed, this, &TffWPSOneMain::UpdateButtons);
  }
  UpdateButtons();
}

void TffWPSOneMain::UpdateButtons() {
  const bool readOnly = isDocReadOnly();
  TLageList* passes = GetWPS() && GetWPS()->GetDataC() ? GetWPS()->GetDataC()->GetLagen() : nullptr;
  const bool passTab = passes && passes->FGUIVisible;
  const auto usable = [this](TmyButton* AButton) {
    const auto it = FBound.find(AButton);
    return it != FBound.end() && it->second && it->second->isEnabled();
  };
  for (TmyButton* b : {btnDocNew, btnCopy, btnDocDelete}) b->setEnabled(usable(b) && passTab && !readOnly);
  btnSave->setEnabled(usable(btnSave) && !readOnly);
  btnPrint->setEnabled(usable(btnPrint));
  PopSave->setEnabled(FSaveAction && FSaveAction->isEnabled() && !readOnly);
  PopSaveAs->setEnabled(FSaveAsAction && FSaveAsAction->isEnabled() && !readOnly);
}

void TffWPSOneMain::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  TMorvLook::InitCommandButtonImages(
      AImages, {{btnDocNew, "MenuIcon_table_add2"}, {btnCopy, "MenuIcon_clipboard_copy"},
                {btnDocDelete, "MenuIcon_table_delete2"}, {btnPrint, "MenuIcon_print"}, {btnSave, "MenuIcon_save"},
                {btnExit, "MenuIcon_close_window"}, {btnHelp, "MenuIcon_help"}});
  TmyImageList* small = AImages->WorkImageList(TImageListType::ltSmall, true);
  const auto icon = [&](const char* AName) {
    const int i = AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(AName));
    return small && small->ValidIndex(i) ? small->Icon(i) : QIcon();
  };
  acCloseProps->setIcon(icon("MenuIcon_arrow_right"));
  acOpenProps->setIcon(icon("MenuIcon_arrow_left"));
}

void TffWPSOneMain::InitLang() {
  TffPropsBase::InitLang();
  btnDocNew->SetCaption(TextOr("DlgWPS", "wpsPassNew", "New pass"));
  btnCopy->SetCaption(TextOr("DlgWPS", "wpsPassCopy", "Copy pass"));
  btnDocDelete->SetCaption(TextOr("DlgWPS", "wpsPassDelete", "Delete pass"));
  btnPrint->SetCaption(TextOr("Actions", "acPrint", "Print"));
  btnSave->SetCaption(TextOr("Actions", "acSave", "Save"));
  PopSave->setText(TextOr("Actions", "acSave", "Save"));
  PopSaveAs->setText(TextOr("DlgWPS", "wpsSaveAsMenu", "Save as ..."));
  AcClose->setText(TextOr("Actions", "acClose", "Close"));
  AcHelp->setText(TextOr("Actions", "acHelp", "Help"));
  btnExit->SetCaption(AcClose->text());
  btnHelp->SetCaption(AcHelp->text());
  acCloseProps->setToolTip(TextOr("DlgWPS", "wpsFoldPanel", "Fold the side panel away"));
  acOpenProps->setToolTip(TextOr("DlgWPS", "wpsShowPanel", "Show the side panel"));
  SetDocLookupSideCaption(PageProp);
  FConfirmSave = WPSConfirmSaveText();
  if (isDocReadOnly()) UpdateReadOnlyStrip();
}

void TffWPSOneMain::DoEventFIFO(IqorEvent& AEvent) {
  TffPropsBase::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() == EV_MAIN_ENVIRONMENT_READY)
    if (TqorEnvironment* env = GetEnvironment()) InitActions(env->GetActionPool());
}

void TffWPSOneMain::DoObserverUpdateValue(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateValue(ANotice, AObj);
  auto* value = dynamic_cast<TValueData*>(AObj);
  if (!value) return;
  const QString& name = value->GetDataName();
  if (name != QLatin1String("WPS") && name != QLatin1String("REV")) return;
  setWindowTitle(Header() ? Header()->WPS_NoRev() : WPSHeaderNoRev(GetData()));
  SendEvent(EV_WPS_NAME_CHANGED, GetData());
}

void TffWPSOneMain::MakeFocus() {
  if (TffWPSOneOnly* host = PageHost()) host->MakeFocus();
}

bool TffWPSOneMain::DoCloseQuery() {
  return Documents().CloseQuery(GetData(), windowTitle(), FConfirmSave, GetEnvironment());
}

void TffWPSOneMain::closeEvent(QCloseEvent* AEvent) {
  if (DoCloseQuery())
    AEvent->accept();
  else
    AEvent->ignore();
}

void TffWPSOneMain::AcCloseExecute() { SendEvent(EV_CLOSE_WPS, GetData()); }

void TffWPSOneMain::AcHelpExecute() { Help(); }

void TffWPSOneMain::acClosePropsExecute() {
  FLookupVisible = false;
  btnCloseProps->setDefaultAction(acOpenProps);
  pnlPropsAndLookup->hide();
  PlaceToggle();
}

void TffWPSOneMain::acOpenPropsExecute() {
  FLookupVisible = true;
  btnCloseProps->setDefaultAction(acCloseProps);
  pnlPropsAndLookup->show();
  // the splitter stays right of the WPS
  mySplitter2->insertWidget(1, pnlPropsAndLookup);
  PlaceToggle();
}

void TffWPSOneMain::PlaceToggle() {
  if (!pnlCloseAuswahl->isVisibleTo(pnlContent)) return;
  pnlCloseAuswahl->move(pnlContent->width() - 24, 2);
  pnlCloseAuswahl->raise();
}

bool TffWPSOneMain::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == pnlContent && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show))
    PlaceToggle();
  return TffPropsBase::eventFilter(AWatched, AEvent);
}

}  // namespace morv
