#include "welderui/page/PropsQuali3.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <vector>

#include "data/catalogue/Matrix.h"
#include "data/node/ItemList.h"
#include "data/node/SelDatas.h"
#include "data/node/ValueData.h"
#include "framework/ActionPool.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "print/config/PrintSettingsIO.h"
#include "views/CtrlAction.h"
#include "views/Events.h"
#include "views/Look.h"
#include "views/ViewStates.h"
#include "views/editors/MorvCtrls2.h"
#include "views/matrix/MatrixTreeBase.h"
#include "welderui/page/PropsPageKit.h"
#include "welderui/page/PropsQualiExtensionTree.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString Q3S(const char* AText) { return QString::fromLatin1(AText); }

QString Q3New(const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(Q3S("New"), Q3S(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

TMyKalenderEdit2* Q3Date(QWidget* AParent, const char* AName) {
  auto* e = new TMyKalenderEdit2(AParent);
  e->setObjectName(Q3S(AName));
  e->SetValueType(vtDate);
  e->setMinimumWidth(110);
  e->SetasDT(double(DayNumber(Today())));
  return e;
}

TmyEdit2* Q3Edit(QWidget* AParent, const char* AName) {
  auto* e = new TmyEdit2(AParent);
  e->setObjectName(Q3S(AName));
  return e;
}

QLabel* Q3Wrap(QWidget* AParent, const char* AName) {
  QLabel* l = propskit::Label(AParent, AName);
  l->setWordWrap(true);
  return l;
}

}  // namespace

TffPropsQuali3::TffPropsQuali3(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(Q3S("ffPropsQuali3"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  Scroll = new QScrollArea(this);
  Scroll->setObjectName(Q3S("Scroll"));
  Scroll->setWidgetResizable(true);
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget(Scroll);
  body->setObjectName(Q3S("Body"));
  auto* l = new QVBoxLayout(body);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(8);

  // the data of the qualifications
  HeaderPanelQualiData = new QGroupBox(body);
  HeaderPanelQualiData->setObjectName(Q3S("HeaderPanelQualiData"));
  auto* grid = new QGridLayout(HeaderPanelQualiData);
  grid->setHorizontalSpacing(6);
  grid->setColumnStretch(1, 1);
  lblDateofWelding = propskit::Label(HeaderPanelQualiData, "lblDateofWelding");
  eQualiPrufDate = propskit::DateEdit(HeaderPanelQualiData, "eQualiPrufDate");
  toolBarDate1 = new QToolBar(HeaderPanelQualiData);
  toolBarDate1->setObjectName(Q3S("toolBarDate1"));
  toolBarDate1->setIconSize(QSize(16, 16));
  auto* dateRow = new QHBoxLayout;
  dateRow->setSpacing(2);
  dateRow->addWidget(eQualiPrufDate, 1);
  dateRow->addWidget(toolBarDate1);
  grid->addWidget(lblDateofWelding, 0, 0);
  grid->addLayout(dateRow, 0, 1);
  cbActive = propskit::Check(HeaderPanelQualiData, "cbActive", true);
  grid->addWidget(cbActive, 1, 1);
  lblValidUntil = propskit::Label(HeaderPanelQualiData, "lblValidUntil");
  cbQualiExtensionCombo = new TMorvComboBox(HeaderPanelQualiData);
  cbQualiExtensionCombo->setObjectName(Q3S("cbQualiExtensionCombo"));
  cbQualiExtensionCombo->SetNameValue(true);
  cbQualiExtensionCombo->SetDropDownList(true);
  cbQualiExtensionCombo->SetWantPureValue(true);
  cbQualiExtensionCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbQualiExtensionCombo->setMinimumContentsLength(12);
  grid->addWidget(lblValidUntil, 2, 0);
  grid->addWidget(cbQualiExtensionCombo, 2, 1);
  l->addWidget(HeaderPanelQualiData);

  // the two extensions
  HeaderPanelExtension = new QGroupBox(body);
  HeaderPanelExtension->setObjectName(Q3S("HeaderPanelExtension"));
  auto* el = new QVBoxLayout(HeaderPanelExtension);
  el->setContentsMargins(4, 4, 4, 4);
  PageControl1 = new QTabWidget(HeaderPanelExtension);
  PageControl1->setObjectName(Q3S("PageControl1"));
  TabExtSixMonth = MakeExtensionTab(true);
  TabExtCert = MakeExtensionTab(false);
  PageControl1->addTab(TabExtSixMonth, QString());
  PageControl1->addTab(TabExtCert, QString());
  PageControl1->setCurrentWidget(TabExtSixMonth);
  el->addWidget(PageControl1);
  l->addWidget(HeaderPanelExtension);

  // the protocol of one qualification
  HeaderPanelExtensionProtocol = new QGroupBox(body);
  HeaderPanelExtensionProtocol->setObjectName(Q3S("HeaderPanelExtensionProtocol"));
  auto* pl = new QVBoxLayout(HeaderPanelExtensionProtocol);
  pl->setContentsMargins(4, 4, 4, 4);
  l->addWidget(HeaderPanelExtensionProtocol);
  l->addStretch(1);
  Scroll->setWidget(body);
  outer->addWidget(Scroll);

  TMorvParamsControlling* pc = ParamControlling();
  pc->AddPC(Q3S("State"), cbActive);
  pc->AddPC(Q3S("ExamDate"), eQualiPrufDate);
  pc->AddPC(Q3S("ValidRange"), cbQualiExtensionCombo);
  for (QWidget* w : {static_cast<QWidget*>(HeaderPanelQualiData), TabExtSixMonth, TabExtCert})
    TMorvGUIUtils::ColorizingLabels(w);
  FHeaderTemplate = QStringLiteral("Daten");
}

TffPropsQuali3::~TffPropsQuali3() {
  // the commands keep no fields of a page that has gone
  for (QAction* a : {FSixAction.data(), FCertAction.data()})
    if (auto* ext = qobject_cast<TBaseCtrlAction*>(a)) ext->SetControls({});
}

QWidget* TffPropsQuali3::MakeExtensionTab(bool ASixMonth) {
  auto* tab = new QWidget;
  tab->setObjectName(ASixMonth ? Q3S("TabExtSixMonth") : Q3S("TabExtCert"));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(6, 6, 6, 6);
  l->setSpacing(4);
  QLabel* intro = Q3Wrap(tab, ASixMonth ? "Label5" : "Label7");
  l->addWidget(intro);
  auto* plan1 = new QRadioButton(tab);
  plan1->setObjectName(ASixMonth ? Q3S("rbSixMonthPlan1") : Q3S("rbCertExtPlan1"));
  plan1->setChecked(true);
  auto* plan2 = new QRadioButton(tab);
  plan2->setObjectName(ASixMonth ? Q3S("rbSixMonthPlan2") : Q3S("rbCertExtPlan2"));
  TMyKalenderEdit2* from = Q3Date(tab, ASixMonth ? "keExtensionDate6Month" : "keExtensionDateCert");
  l->addWidget(plan1);
  auto* fromRow = new QHBoxLayout;
  fromRow->addWidget(plan2);
  fromRow->addWidget(from);
  fromRow->addStretch(1);
  l->addLayout(fromRow);
  QLabel* by = propskit::Label(tab, ASixMonth ? "Label2" : "Label6");
  l->addSpacing(4);
  l->addWidget(by);
  TmyEdit2* name = Q3Edit(tab, ASixMonth ? "eName" : "eNameCert");
  TmyEdit2* title = Q3Edit(tab, ASixMonth ? "eTitle" : "eTitleCert");
  TmyEdit2* reference = Q3Edit(tab, ASixMonth ? "eReference" : "eReferenceCert");
  for (TmyEdit2* e : {name, title, reference}) l->addWidget(e);
  QLabel* on = propskit::Label(tab, ASixMonth ? "Label8" : "Label9");
  TMyKalenderEdit2* date = Q3Date(tab, ASixMonth ? "keDateOfExtension" : "keDateOfExtensionCert");
  auto* onRow = new QHBoxLayout;
  onRow->addWidget(on);
  onRow->addWidget(date);
  onRow->addStretch(1);
  l->addLayout(onRow);
  auto* button = new QPushButton(tab);
  button->setObjectName(ASixMonth ? Q3S("btnExtendSixMonth") : Q3S("btnExtendCert"));
  button->setMinimumHeight(28);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch(1);
  buttonRow->addWidget(button);
  l->addLayout(buttonRow);
  connect(button, &QPushButton::clicked, this, [this, button] { ExtensionButtonClick(button); });
  for (QRadioButton* rb : {plan1, plan2}) connect(rb, &QRadioButton::clicked, this, [this] { UpdateActions(); });
  if (ASixMonth) {
    Label5 = intro;
    rbSixMonthPlan1 = plan1;
    rbSixMonthPlan2 = plan2;
    keExtensionDate6Month = from;
    Label2 = by;
    eName = name;
    eTitle = title;
    eReference = reference;
    Label8 = on;
    keDateOfExtension = date;
    btnExtendSixMonth = button;
  } else {
    Label7 = intro;
    rbCertExtPlan1 = plan1;
    rbCertExtPlan2 = plan2;
    keExtensionDateCert = from;
    Label6 = by;
    eNameCert = name;
    eTitleCert = title;
    eReferenceCert = reference;
    Label9 = on;
    keDateOfExtensionCert = date;
    btnExtendCert = button;
  }
  return tab;
}

// ------------------------------------------------------------ data and environment

void TffPropsQuali3::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  FAllData = dynamic_cast<TAllQualiData*>(AData);
}

TAllQualiData* TffPropsQuali3::AllQualiData() const { return FAllData.get(); }

TffPropsQualiExtensionTree* TffPropsQuali3::ExtensionTree() const { return FTree.data(); }

bool TffPropsQuali3::ReadOnly() const { return GetData() && DocumentReadOnly(GetData()); }

QString TffPropsQuali3::ViewNorm() const {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(GetEnvironment());
  return env ? env->GUIViewStates().WelderViewState().WorldNorm() : QStringLiteral("E");
}

void TffPropsQuali3::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (!env) return;
  if (!FTree && env->EnvObjectsRegistry().Contains(Q3S("ffQualiPropsExtensionTree"))) {
    FTree = env->GetOrCreateObj<TffPropsQualiExtensionTree>(Q3S("ffQualiPropsExtensionTree"));
    if (FTree) {
      FTree->setParent(HeaderPanelExtensionProtocol);
      HeaderPanelExtensionProtocol->layout()->addWidget(FTree);
      FTree->show();
    }
  }
  if (IActionPool* pool = env->GetActionPool()) {
    toolBarDate1->clear();
    for (const char* name : {"acDateOfWeldingToday", "acDateOfWeldingDelete"})
      if (QAction* a = pool->GetAction(Q3S(name))) toolBarDate1->addAction(a);
  }
  UpdateActions();
}

void TffPropsQuali3::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  propskit::CalendarGlyph(AImages, eQualiPrufDate);
  for (TMyKalenderEdit2* e : {keExtensionDate6Month, keDateOfExtension, keExtensionDateCert, keDateOfExtensionCert})
    propskit::CalendarGlyph(AImages, e);
}

// ------------------------------------------------------------ commands

void TffPropsQuali3::BindExtensionButton(QPushButton* AButton, QPointer<QAction>& ASlot, QAction* AAction) {
  if (ASlot != AAction) {
    if (ASlot) disconnect(ASlot, nullptr, AButton, nullptr);
    ASlot = AAction;
    if (AAction) connect(AAction, &QAction::changed, AButton, [this] { UpdateExtensionButtons(); });
  }
}

void TffPropsQuali3::UpdateExtensionButtons() {
  const bool ro = ReadOnly();
  const QString caption = Q3New("xlT_ExtendNow", "Jetzt verlängern");
  for (auto [button, action] : {std::pair{btnExtendSixMonth, FSixAction.data()}, std::pair{btnExtendCert, FCertAction.data()}}) {
    button->setText(caption);
    button->setEnabled(action && action->isEnabled() && !ro);
  }
}

void TffPropsQuali3::ExtensionButtonClick(QPushButton* AButton) {
  QAction* action = AButton == btnExtendSixMonth ? FSixAction.data() : FCertAction.data();
  if (!action || ReadOnly()) return;
  UpdateActions();
  if (!action->isEnabled()) return;
  // the entries count of the selection's protocols tells whether anything was logged
  const auto logged = [this] {
    int count = 0;
    TAllQualiData* reg = AllQualiData();
    if (TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr)
      for (TBaseItem* item : sel->ToVector())
        if (auto* quali = dynamic_cast<TWeldQuali*>(item))
          if (TItemList* protocol = quali->GetProtocolList()) count += int(protocol->Count());
    return count;
  };
  const int before = logged();
  QPointer<TffPropsQuali3> self(this);
  action->trigger();
  if (!self || logged() == before) return;
  // what was typed for this extension is not the next one's: the fields clear
  const bool six = AButton == btnExtendSixMonth;
  TmyEdit2* const fields[2][3] = {{eNameCert, eTitleCert, eReferenceCert}, {eName, eTitle, eReference}};
  for (TmyEdit2* e : fields[six ? 1 : 0]) e->clear();
}

void TffPropsQuali3::UpdateActions() {
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  const bool ro = ReadOnly();
  const bool six2 = rbSixMonthPlan2->isChecked();
  const bool cert2 = rbCertExtPlan2->isChecked();
  keExtensionDate6Month->setEnabled(six2 && !ro);
  keExtensionDateCert->setEnabled(cert2 && !ro);
  QAction* six = pool ? pool->GetAction(six2 ? Q3S("acExtend6MonthPlan2") : Q3S("acExtend6MonthPlan1")) : nullptr;
  QAction* cert = pool ? pool->GetAction(cert2 ? Q3S("acExtendCertPlan2") : Q3S("acExtendCertPlan1")) : nullptr;
  BindExtensionButton(btnExtendSixMonth, FSixAction, six);
  BindExtensionButton(btnExtendCert, FCertAction, cert);
  if (auto* a = qobject_cast<TExtensionAction*>(six))
    a->SetControls({{Q3S("DateOfExtension"), keDateOfExtension},
                    {Q3S("Name"), eName},
                    {Q3S("Title"), eTitle},
                    {Q3S("Job"), eReference},
                    {Q3S("FromDate"), keExtensionDate6Month}});
  if (auto* a = qobject_cast<TExtensionAction*>(cert))
    a->SetControls({{Q3S("DateOfExtension"), keDateOfExtensionCert},
                    {Q3S("Name"), eNameCert},
                    {Q3S("Title"), eTitleCert},
                    {Q3S("Job"), eReferenceCert},
                    {Q3S("FromDate"), keExtensionDateCert}});
  UpdateExtensionButtons();
}

// ------------------------------------------------------------ validity choice

void TffPropsQuali3::FillQualiExtensionCombo(TWeldQuali* AQuali) {
  FillQualiExtensionCombo(AQuali, AQuali ? propskit::Val(AQuali, Q3S("ValidRange")) : QString());
}

void TffPropsQuali3::FillQualiExtensionCombo(TSelectionList* ASelection) {
  const std::vector<TBaseItem*> items = ASelection ? ASelection->ToVector() : std::vector<TBaseItem*>();
  auto* first = items.empty() ? nullptr : dynamic_cast<TWeldQuali*>(items.front());
  QString shared = first ? propskit::Val(first, Q3S("ValidRange")) : QString();
  for (TBaseItem* item : items)
    if (propskit::Val(dynamic_cast<TBaseData*>(item), Q3S("ValidRange")) != shared) {
      shared.clear();
      break;
    }
  FillQualiExtensionCombo(first, shared);
}

void TffPropsQuali3::FillQualiExtensionCombo(TWeldQuali* AQuali, const QString& AShown) {
  const QSignalBlocker block(cbQualiExtensionCombo);
  cbQualiExtensionCombo->Clear();
  TValueData* range = AQuali ? AQuali->ValueD(Q3S("ValidRange")) : nullptr;
  TMatrixItem* item = range ? GetWorkMaItem(range) : nullptr;
  if (!item) return;
  const QString listName = TMorvLookupRec(item->DataLookupCode(range)).LookupItemName;
  const QString stored = AShown;
  const QString norm = propskit::Val(AQuali, Q3S("ProofNorm"));
  const QString world = AQuali->GetWorldNorm();
  bool storedShown = false;
  if (const TLookupItem* list = LookupMan().GetItem(listName)) {
    for (const auto& e : list->LookupEntryList()) {
      if (e->Flag.contains(u'H') || e->Option.contains(Q3S("obs"))) continue;
      if (!e->WorldNorm.isEmpty() && !e->WorldNorm.contains(world)) continue;
      // the periods of the qualification's own norm
      if (!e->Option.isEmpty() && !norm.contains(e->Option)) continue;
      const QString text = Lingua().TextNLUV(listName, e->Value);
      cbQualiExtensionCombo->AddNameValue(text.isEmpty() ? e->Value : text, e->Value);
      storedShown = storedShown || e->Value == stored;
    }
  }
  if (!stored.isEmpty() && !storedShown) {
    const QString text = Lingua().TextNLUV(listName, stored);
    cbQualiExtensionCombo->AddNameValue(text.isEmpty() ? stored : text, stored);
  }
  cbQualiExtensionCombo->SetValueS(stored);
}

// ------------------------------------------------------------ notices and selection

void TffPropsQuali3::ProtocolToTree() {
  if (!FTree) return;
  TAllQualiData* reg = AllQualiData();
  TWeldQuali* quali = reg ? reg->ActiveQuali() : nullptr;
  FTree->SetData(quali ? quali->GetProtocolList() : nullptr);
  FTree->AfterSetData();
}

void TffPropsQuali3::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  TAllQualiData* reg = AllQualiData();
  TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr;
  const bool several = sel && sel->GetSelectionKind() == TSelectionKind::skQuali && sel->Count() > 1;
  if (ANotice == u"&ObsQualiActivated" && several) {
    // the focus moved inside a selection of several: they stay bound together
    UpdateGUIDatas(sel);
  } else if (ANotice == u"&ObsQualiActivated") {
    auto* quali = dynamic_cast<TWeldQuali*>(AObj);
    FillQualiExtensionCombo(quali);
    ParamControlling()->UpdateData(quali);
  } else if (ANotice == u"&ObsPropertyDataChanged") {
    UpdateGUIDatas(sel);
  }
  if (ANotice == u"&ObsQualiActivated" || ANotice == u"&ObsWelderOrQualiFocused") ProtocolToTree();
  ForgetTypedOfOtherSelection();
  UpdateActions();
}

void TffPropsQuali3::ForgetTypedOfOtherSelection() {
  TAllQualiData* reg = AllQualiData();
  TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr;
  const std::vector<TBaseItem*> now = sel ? sel->ToVector() : std::vector<TBaseItem*>();
  bool same = now.size() == FTypedFor.size();
  for (std::size_t i = 0; same && i < now.size(); ++i) same = FTypedFor[i].get() == now[i];
  if (same) return;
  FTypedFor.assign(now.begin(), now.end());
  for (TmyEdit2* e : {eName, eTitle, eReference, eNameCert, eTitleCert, eReferenceCert}) e->clear();
}

void TffPropsQuali3::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  TAllQualiData* reg = AllQualiData();
  if (!AValue || !reg) return;
  const QString name = AValue->GetDataName();
  if (name == u"ProofNorm") {
    auto* quali = dynamic_cast<TWeldQuali*>(AValue->ParentData());
    if (quali && quali == reg->ActiveQuali()) {
      FillQualiExtensionCombo(quali);
      ParamControlling()->UpdateData(quali);
    }
  } else if (name == u"ValidRange") {
    UpdateGUIDatas(reg->GetSelDatas());
  }
}

void TffPropsQuali3::DoEventFIFO(IqorEvent& AEvent) {
  TffPropsBase::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() != EV_WELDER_VIEW_STATE_CHANGED) return;
  PageControl1->setTabVisible(PageControl1->indexOf(TabExtCert), ViewNorm() == u"E");
}

void TffPropsQuali3::UpdateGUIData() {
  TAllQualiData* reg = AllQualiData();
  UpdateGUIDatas(reg ? reg->GetSelDatas() : nullptr);
}

void TffPropsQuali3::UpdateGUIDatas(TSelectionList* ASelection) {
  ParamControlling()->UpdateDatas(ASelection);
  ForgetTypedOfOtherSelection();
  const bool qualis = ASelection && ASelection->GetSelectionKind() == TSelectionKind::skQuali;
  auto* single = qualis && ASelection->Count() == 1 ? dynamic_cast<TWeldQuali*>(ASelection->First()) : nullptr;
  if (qualis) {
    HeaderPanelQualiData->setTitle(propskit::SelectedHeader(FHeaderTemplate, ASelection->Count()));
    HeaderPanelExtensionProtocol->setVisible(ASelection->Count() == 1);
  } else {
    HeaderPanelExtensionProtocol->setVisible(false);
  }
  if (single) FillQualiExtensionCombo(single);
  else if (qualis) FillQualiExtensionCombo(ASelection);
  const bool iso = ViewNorm() == u"E";
  PageControl1->setTabVisible(PageControl1->indexOf(TabExtCert),
                              iso && (!single || single->isExtensionAllowed(Q3S("ExtValidity"))));
  PageControl1->setTabVisible(PageControl1->indexOf(TabExtSixMonth),
                              !single || single->isExtensionAllowed(Q3S("ExtSixMonth")));
  HeaderPanelExtension->setVisible(PageControl1->isTabVisible(0) || PageControl1->isTabVisible(1));
  UpdateActions();
  propskit::ApplyReadOnly(this, ReadOnly());
}

// ------------------------------------------------------------ texts

void TffPropsQuali3::InitLang() {
  TffPropsBase::InitLang();
  FHeaderTemplate = Q3New("xlT_QualiSelected", "%s qualification(s) selected");
  lblDateofWelding->setText(Lingua().Text(Q3S("WQ"), Q3S("wWeldDate")) + u':');
  lblValidUntil->setText(Q3New("xlT_RevalidationForQualification", "Revalidation") + u':');
  HeaderPanelExtension->setTitle(Q3New("xlT_Extension", "Verlängerung"));
  HeaderPanelExtensionProtocol->setTitle(Q3New("xlT_ExtensionProtocol", "Protokoll"));
  PageControl1->setTabText(PageControl1->indexOf(TabExtSixMonth), Q3New("xlT_SixMonthExtension", "6-Monate Verlängerung"));
  PageControl1->setTabText(PageControl1->indexOf(TabExtCert), Q3New("xlT_CertificateExtension", "Zertifikat Verlängerung"));
  for (QLabel* l : {Label2, Label6}) l->setText(Q3New("xlT_ExtensionBy", "Verlängert durch") + u':');
  for (QLabel* l : {Label8, Label9}) l->setText(Q3New("xlT_DataEditedOn", "Bearbeitet am") + u':');
  for (TmyEdit2* e : {eName, eNameCert}) e->setPlaceholderText(Q3New("xlT_Name", "Name"));
  for (TmyEdit2* e : {eTitle, eTitleCert}) e->setPlaceholderText(Q3New("xlT_TitlePosition", "Titel / Position"));
  for (TmyEdit2* e : {eReference, eReferenceCert}) e->setPlaceholderText(Q3New("xlT_JobRefOrderNo", "Auftrag"));
  Label5->setText(Q3New("xlT_wqs_renewal6Month", ""));
  Label7->setText(Q3New("xlT_wqs_renewalCertification", ""));
  rbSixMonthPlan1->setText(Q3New("xlT_SixMonthsExtensionLastDate", "6 Monate verlängern ab letzter Verlängerung"));
  rbSixMonthPlan2->setText(Q3New("xlT_SixMonthsExtensionFromDate", "6 Monate verlängern ab Datum"));
  rbCertExtPlan1->setText(Q3New("xlT_CertExtensionAccPeriod", "Zertifikat verlängern gemäß Gültigkeitszeitraum"));
  rbCertExtPlan2->setText(Q3New("xlT_CertExtensionFromDate", "Zertifikat verlängern ab Datum"));
  TAllQualiData* reg = AllQualiData();
  TSelectionList* sel = reg ? reg->GetSelDatas() : nullptr;
  if (sel && sel->GetSelectionKind() == TSelectionKind::skQuali) {
    HeaderPanelQualiData->setTitle(propskit::SelectedHeader(FHeaderTemplate, sel->Count()));
    // the periods offered read in the new language at once
    FillQualiExtensionCombo(sel);
  } else {
    HeaderPanelQualiData->setTitle(Q3New("xlT_Data", "Daten"));
  }
  UpdateExtensionButtons();
}

}  // namespace morv
