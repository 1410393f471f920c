#include "procedureui/wpqr/WPQROne.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "controls/CaptionBar.h"
#include "data/catalogue/DataVersion.h"
#include "data/catalogue/Matrix.h"
#include "data/io/DocumentKind.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Images.h"
#include "framework/WorldNorm.h"
#include "lang/LookupDlg.h"
#include "lang/RessNamesMan.h"
#include "lang/dialogs/MorvDialogs.h"
#include "print/document/PrintTypes.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPSData.h"
#include "procedureui/wpqr/WPQRCommands.h"
#include "views/Events.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/editor/DocWindowParts.h"
#include "views/Colors.h"
#include "views/Look.h"
#include "views/PrintoutIntf.h"
#include "views/documents/DocumentService.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morv {

namespace {

using procui::TextOr;

const QString kWPQRAllPrint = QStringLiteral("ffPrintWPQRAll");

QWidget* WPQRCard(QStackedWidget* AStack, const char* AName) {
  auto* card = new QWidget(AStack);
  card->setObjectName(QString::fromLatin1(AName));
  auto* l = new QVBoxLayout(card);
  l->setContentsMargins(0, 0, 0, 0);
  AStack->addWidget(card);
  return card;
}

}  // namespace

TffWPQROne::TffWPQROne(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWPQROne"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // the norm, the card bar and the test standard
  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* top = new QHBoxLayout(Panel2);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  lblWorldNorm = new QLabel(Panel2);
  lblWorldNorm->setObjectName(QStringLiteral("lblWorldNorm"));
  lblWorldNorm->setAlignment(Qt::AlignCenter);
  lblWorldNorm->setFixedWidth(64);
  QFont normFont = lblWorldNorm->font();
  normFont.setPointSize(11);
  normFont.setBold(true);
  lblWorldNorm->setFont(normFont);
  top->addWidget(lblWorldNorm);
  auto* panel4 = new QWidget(Panel2);
  auto* p4 = new QVBoxLayout(panel4);
  p4->setContentsMargins(3, 2, 0, 2);
  p4->setSpacing(2);
  CaptionBar = new TmyCaptionBar(panel4);
  CaptionBar->setObjectName(QStringLiteral("CaptionBar"));
  CaptionBar->setFixedHeight(30);
  QFont barFont = CaptionBar->font();
  barFont.setPointSize(12);
  CaptionBar->setFont(barFont);
  CaptionBar->SetColorSel(QColor(Qt::blue));
  CaptionBar->SetColorHot(QColor(Qt::red));
  CaptionBar->SetCaptionMargins(QMargins(20, 0, 20, 0));
  CaptionBar->SetCaptionWidth(-1);
  CaptionBar->SetCaptionAlignement(Qt::AlignHCenter);
  p4->addWidget(CaptionBar);
  lblNorm = new QLabel(panel4);
  lblNorm->setObjectName(QStringLiteral("lblNorm"));
  QFont proofFont = lblNorm->font();
  proofFont.setPointSize(11);
  lblNorm->setFont(proofFont);
  p4->addWidget(lblNorm);
  top->addWidget(panel4, 1);
  layout->addWidget(Panel2);

  lblReadOnly = TMorvLook::NewReadOnlyStrip(this);
  layout->addWidget(lblReadOnly);

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter1"));
  splitter->setChildrenCollapsible(false);
  Cards = new QStackedWidget(splitter);
  Cards->setObjectName(QStringLiteral("Cards"));
  CardHead = WPQRCard(Cards, "CardHead");
  CardScope = WPQRCard(Cards, "CardScope");
  CardWPS = WPQRCard(Cards, "CardWPS");
  CardProtocol = WPQRCard(Cards, "CardProtocol");
  CardTests = WPQRCard(Cards, "CardTests");
  const TDocLookupSide side = NewDocLookupSide(splitter, "pnlLookup");
  pnlLookup = side.Panel;
  PageProp = side.PageProp;
  TabLookup = side.TabLookup;
  splitter->addWidget(Cards);
  splitter->addWidget(pnlLookup);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setSizes({900, 300});
  layout->addWidget(splitter, 1);

  // the command bar
  Panel3 = TMorvLook::NewCommandBar(this, "Panel3");
  QLayout* bar = Panel3->layout();
  auto* custom = new QWidget(Panel3);
  custom->setObjectName(QStringLiteral("pnlCustomActions"));
  custom->setFixedWidth(330);
  auto* customLayout = new QHBoxLayout(custom);
  customLayout->setContentsMargins(0, 0, 0, 0);
  customLayout->setSpacing(0);
  btn1 = AddDocCommandButton(custom, customLayout, "btn1");
  btn2 = AddDocCommandButton(custom, customLayout, "btn2");
  btnWPQRPrint = AddDocCommandButton(custom, customLayout, "btnWPQRPrint");
  customLayout->addStretch(1);
  bar->addWidget(custom);
  btnWPQRSave = AddDocCommandButton(Panel3, bar, "btnWPQRSave");
  btnWPQRClose = AddDocCommandButton(Panel3, bar, "btnWPQRClose");
  static_cast<QBoxLayout*>(bar)->addStretch(1);
  layout->addWidget(Panel3);

  acWPQRSave = new QAction(QStringLiteral("Save"), this);
  acWPQRSave->setObjectName(QStringLiteral("acWPQRSave"));
  acWPQRClose = new QAction(QStringLiteral("Close"), this);
  acWPQRClose->setObjectName(QStringLiteral("acWPQRClose"));
  acWPQRPrint = new QAction(QStringLiteral("Print"), this);
  acWPQRPrint->setObjectName(QStringLiteral("acWPQRPrint"));
  connect(acWPQRSave, &QAction::triggered, this, [this] { acWPQRSaveExecute(); });
  connect(acWPQRClose, &QAction::triggered, this, [this] { acWPQRCloseExecute(); });
  connect(acWPQRPrint, &QAction::triggered, this, [this] { acWPQRPrintExecute(); });
  btnWPQRSave->setDefaultAction(acWPQRSave);
  btnWPQRClose->setDefaultAction(acWPQRClose);
  btnWPQRPrint->setDefaultAction(acWPQRPrint);

  // the cards in the order of the bar; the range of approval stays hidden
  // until an ISO record comes
  const struct {
    QWidget* Card;
    int Tag;
  } items[] = {{CardHead, 0}, {CardWPS, 1}, {CardProtocol, 0}, {CardTests, 0}, {CardScope, 4}};
  for (const auto& it : items) {
    TmyCaptionBarItem* item = CaptionBar->AddBarItem(QString(), it.Tag);
    FCardItems[it.Card] = item;
  }
  FCardItems[CardScope]->SetVisible(false);
  connect(CaptionBar, &TmyCaptionBar::OnFocusedChanged, this,
          [this](TmyCaptionBar*, TmyCaptionBarItem* AItem) { CaptionBarFocusedChanged(AItem); });
  CaptionBar->SetFocusedItem(FCardItems[CardHead]);
  CaptionBarFocusedChanged(FCardItems[CardHead]);
  TffWPQROne::InitLang();
  UpdateCommands();
}

TffWPQROne::~TffWPQROne() = default;

TWPQRData* TffWPQROne::GetWPQR() const { return dynamic_cast<TWPQRData*>(GetData()); }

QWidget* TffWPQROne::CardForm(QWidget* ACard) const {
  const auto it = FCardFormList.find(ACard);
  return it == FCardFormList.end() ? nullptr : it->second.data();
}

TmyCaptionBarItem* TffWPQROne::CardItem(QWidget* ACard) const {
  const auto it = FCardItems.find(ACard);
  return it == FCardItems.end() ? nullptr : it->second;
}

QWidget* TffWPQROne::CreateCardForm(const char* AName, QWidget* ACard, const char* AMatrix) {
  TqorEnvironment* env = GetEnvironment();
  const QString name = QString::fromLatin1(AName);
  if (!env || !env->EnvObjectsRegistry().Contains(name)) {
    // a card that comes later: its item is hidden
    if (TmyCaptionBarItem* item = CardItem(ACard)) item->SetVisible(false);
    return nullptr;
  }
  auto* form = dynamic_cast<QWidget*>(env->CreateObj(name, this));
  if (!form) return nullptr;
  form->setParent(ACard, Qt::Widget);
  ACard->layout()->addWidget(form);
  form->show();
  FCardFormList[ACard] = form;
  if (AMatrix)
    if (auto* tree = dynamic_cast<IDataTree*>(form)) {
      TMatrix* m = MatrixList().GetMatrix(QString::fromLatin1(AMatrix));
      tree->LoadMatrix(m ? m->Root() : nullptr, QStringLiteral("E"));
    }
  if (auto* support = dynamic_cast<ILookupSupport*>(form); support && GetLookupDlg())
    support->SetLookupDlg(GetLookupDlg());
  return form;
}

void TffWPQROne::AfterInitEnvironment() {
  TffPropsBase::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  if (FFormsMade || !env) return;
  FFormsMade = true;
  if (QWidget* panel = CreateDocLookupPanel(env, QStringLiteral("ffLOOKUPDlg_WPQR"), TabLookup, false)) {
    FLookupPanel = panel;
    if (auto* lookup = dynamic_cast<ILookupDlg*>(panel)) SetLookupDlg(lookup);
  }
  CreateCardForm("ffWPQRHead", CardHead, nullptr);
  CreateCardForm("ffWPQROneScope", CardScope, nullptr);
  CreateCardForm("ffWPQR_WPSMain", CardWPS, nullptr);
  CreateCardForm("ffWDRMain", CardProtocol, nullptr);
  CreateCardForm("ffWPQRTests", CardTests, nullptr);
  CaptionBarFocusedChanged(CaptionBar->FocusedItem());
  UpdateCommands();
}

void TffWPQROne::HandCard(QWidget* ACard, TBaseData* APart) {
  if (auto* form = dynamic_cast<IMorvData*>(CardForm(ACard))) {
    form->SetData(APart);
    form->AfterSetData();
  }
}

void TffWPQROne::SettingData(TBaseData* AData) {
  TffPropsBase::SettingData(AData);
  TWPQRData* record = GetWPQR();
  const bool iso = record && TWorldNormHelper::isISO(record->GetWorldNorm());
  if (record && GetEnvironment()) {
    // the WPS and range-of-approval cards belong to ISO records
    if (CardForm(CardWPS)) FCardItems[CardWPS]->SetVisible(iso);
    if (CardForm(CardScope)) FCardItems[CardScope]->SetVisible(iso);
    // the head is laid out once, for the record's norm
    if (auto* tree = dynamic_cast<TffMatrixTreeBase*>(CardForm(CardHead)); tree && !tree->MatrixLoaded()) {
      TMatrix* m = MatrixList().GetMatrix(QStringLiteral("WPQR2Head"));
      tree->LoadMatrix(m ? m->Root() : nullptr, record->GetWorldNorm());
    }
  }
  TItemList* scopes = record && record->GetScopeArea() ? record->GetScopeArea()->GetScopeList() : nullptr;
  HandCard(CardHead, record ? record->GetWPQRHead() : nullptr);
  HandCard(CardScope, iso && scopes && scopes->GetCount() > 0 ? scopes->ItemData(0) : nullptr);
  HandCard(CardTests, record ? record->GetTestData() : nullptr);
  HandCard(CardWPS, iso ? record->GetWPS() : nullptr);
  HandCard(CardProtocol, record ? record->GetWDR() : nullptr);
  CaptionBar->LayoutChanged();
  CaptionBar->update();
  WorldNormParamUpdate();
  UpdateReadOnly();
  UpdateCommands();
}

bool TffWPQROne::isReadOnly() const {
  const TWPQRData* record = GetWPQR();
  return record && record->GetReadOnly();
}

void TffWPQROne::UpdateReadOnly() {
  QString why;
  if (isReadOnly()) {
    const TWPQRData* record = GetWPQR();
    const bool newer = record->GetDataVersion() && record->GetDataVersion()->GetVersionCheckResult() ==
                                                       TDataVersionCheckResult::vrFileDataNotCompatible;
    const IDocumentKind* kind = DocumentKindOfDocument(record);
    why = newer  ? TextOr("New", "xlT_WPQRReadOnlyNewer",
                          "This WPQR was saved by a newer version of the program. It is shown read-only and is "
                          "never saved over its file.")
          : kind ? kind->ReadOnlyReason(record)
                 : TextOr("New", "xlT_WPQRReadOnly", "This WPQR is read-only.");
  }
  UpdateDocReadOnly(lblReadOnly, FLookupPanel, isReadOnly(), why);
}

void TffWPQROne::UpdateCommands() {
  TqorEnvironment* env = GetEnvironment();
  acWPQRSave->setEnabled(GetWPQR() && !isReadOnly());
  acWPQRClose->setEnabled(true);
  acWPQRPrint->setEnabled(GetWPQR() && env && env->EnvObjectsRegistry().Contains(kWPQRAllPrint));
}

void TffWPQROne::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  const TValueData* no = GetData() ? GetData()->ValueD(QStringLiteral("DataA/QNo")) : nullptr;
  setWindowTitle(no ? no->GetS() : QString());
  const TValueData* proof = GetData() ? GetData()->ValueD(QStringLiteral("DataA/ProofNorm")) : nullptr;
  lblNorm->setText(proof ? proof->GetS() : QString());
}

void TffWPQROne::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  UpdateGUIData();
  if (AValue && AValue->GetDataName() == u"EA") WorldNormParamUpdate();
}

void TffWPQROne::WorldNormParamUpdate() {
  const QString norm = GetWPQR() ? GetWPQR()->GetWorldNorm() : QString();
  const QChar c = TWorldNormHelper::C(norm).toUpper();
  const TMorvColorKind kind = c == u'A' ? ckASME : c == u'E' ? ckISO : c == u'W' ? ckAWS : ckNull;
  // any other letter: the colour of the window around it
  FNormColour = kind == ckNull ? QColor() : MorvColors().GetColor(kind);
  lblWorldNorm->setStyleSheet(FNormColour.isValid()
                                  ? QStringLiteral("#lblWorldNorm { background: %1; color: white; }").arg(FNormColour.name())
                                  : QString());
  lblWorldNorm->setText(TWorldNormHelper::Caption(norm));
}

void TffWPQROne::CaptionBarFocusedChanged(TmyCaptionBarItem* AItem) {
  if (!AItem) return;
  QWidget* card = nullptr;
  for (const auto& [c, item] : FCardItems)
    if (item == AItem) card = c;
  if (!card) return;
  Cards->setCurrentWidget(card);
  QWidget* form = CardForm(card);
  QList<QAction*> shared;
  if (auto* sharer = dynamic_cast<IActionSharer*>(form)) shared = sharer->ShareActions();
  QToolButton* buttons[] = {btn1, btn2};
  for (int i = 0; i < 2; ++i) {
    QAction* a = i < shared.size() ? shared.at(i) : nullptr;
    if (a) {
      buttons[i]->setDefaultAction(a);
      buttons[i]->show();
    } else {
      for (QAction* old : buttons[i]->actions()) buttons[i]->removeAction(old);
      buttons[i]->hide();
    }
  }
  if (auto* common = dynamic_cast<IMorvCommonForm*>(form)) common->MakeFocus();
}

void TffWPQROne::ShowCard(QWidget* ACard) {
  if (TmyCaptionBarItem* item = CardItem(ACard)) CaptionBar->SetFocusedItem(item);
}

void TffWPQROne::MakeFocus() {
  if (auto* common = dynamic_cast<IMorvCommonForm*>(CardForm(Cards->currentWidget()))) common->MakeFocus();
}

void TffWPQROne::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  if (!AImages) return;
  // the buttons show these pictures through their commands
  TMorvLook::InitCommandImages(
      AImages, {{acWPQRSave, "Doc_Save"}, {acWPQRClose, "RSIcon_close_window"}, {acWPQRPrint, "RSIcon_print"}});
}

void TffWPQROne::InitLang() {
  TffPropsBase::InitLang();
  const struct {
    QWidget* Card;
    const char* Id;
    const char* Fallback;
  } captions[] = {{CardHead, "xlOverview", "Overview"},
                  {CardScope, "xlRangeOfApproval", "Range of approval"},
                  {CardWPS, "xlT_WPSShort", "WPS"},
                  {CardProtocol, "xlT_WPQR_WeldTestRecord", "Weld test record"},
                  {CardTests, "xlT_WPQR_TestCaption", "Tests"}};
  for (const auto& c : captions)
    if (TmyCaptionBarItem* item = CardItem(c.Card)) item->SetCaption(TextOr("New", c.Id, c.Fallback));
  acWPQRPrint->setText(TextOr("Actions", "acPrint", "Print"));
  acWPQRSave->setText(TextOr("Actions", "acSave", "Save"));
  acWPQRClose->setText(TextOr("Actions", "acClose", "Close"));
  SetDocLookupSideCaption(PageProp);
  FConfirmSave = TextOr("Common", "coAskLastChanges", "Do you want to save the changes?");
  if (isReadOnly()) UpdateReadOnly();
}

bool TffWPQROne::CanCloseForm() {
  return wpqrcmd::CanClose(GetData(), windowTitle(), FConfirmSave, GetEnvironment());
}

bool TffWPQROne::acWPQRSaveExecute() {
  // edits committed, a refusal or failure said and the record kept modified
  return wpqrcmd::Save(GetData(), GetEnvironment());
}

void TffWPQROne::acWPQRCloseExecute() {
  TqorEnvironment* env = GetEnvironment();
  IqorEventFIFO* bus = env && env->EventFIFO() ? env->EventFIFO() : EventFIFO();
  // the page closes the tab once this click has returned
  if (bus) bus->PostEvent(EV_WPQR_CLOSE, GetData());
}

bool TffWPQROne::acWPQRPrintExecute() {
  TqorEnvironment* env = GetEnvironment();
  if (!GetWPQR() || !env || !env->EnvObjectsRegistry().Contains(kWPQRAllPrint)) return false;
  return Documents().Print(
      GetData(),
      [env](TBaseData* APrintDoc) {
        auto* doc = dynamic_cast<TWPQRData*>(APrintDoc);
        if (!doc) return false;
        TPrintNames names;
        names.Clear();
        TRessNamesMan::Get(doc, QStringLiteral("res_wpqr_Report_WPQR"), names);
        // the derived parts as the printout shows them, also when nothing was edited
        TWPQR2MDR::TransferData(doc);
        TWPQR2Scope::TransferData(doc);
        TPrintHeaderFooter::FillFooterDataForWDR(doc->GetWDR());
        std::unique_ptr<TObject> form(env->CreateObj(kWPQRAllPrint, nullptr));
        auto* printout = dynamic_cast<IMorvPrintout*>(form.get());
        if (!printout) return false;
        if (auto* data = dynamic_cast<IMorvData*>(form.get())) {
          data->SetData(doc);
          data->AfterSetData();
        }
        printout->SetPrintNames({QStringLiteral("PrtWPQR"), QStringLiteral("PrintWPQR"), names.Document.RessName,
                                 names.Document.FileName});
        try {
          printout->Prepare();
        } catch (const std::exception& e) {
          MorvMsgDlg(FillTextPlaces(TextOr("New", "xlT_msg_WPQRPrintFailed", "The printout could not be made: %s"),
                                    {QString::fromUtf8(e.what())}),
                     mtError, {mbOK});
          return false;
        }
        printout->ShowPrintout();
        return true;
      },
      env);
}

}  // namespace morv
