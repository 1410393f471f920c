#include "procedureui/wps/editor/WPSHeader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "controls/AngleLabel.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "framework/StringUtils.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "views/Colors.h"
#include "views/editors/LinkOpen.h"
#include "views/editors/MorvCtrls.h"

namespace morv {

namespace {

QString Caption(const char* ASection, const char* AId, const char* AFallback) {
  QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  if (t.isEmpty()) t = QString::fromUtf8(AFallback);
  return t + QStringLiteral(": ");
}

QColor NormColor(QChar ANorm, const QColor& AOther) {
  switch (ANorm.toUpper().unicode()) {
    case u'A': return MorvColors().GetColor(ckASME);
    case u'E': return MorvColors().GetColor(ckISO);
    case u'W': return MorvColors().GetColor(ckAWS);
    default: return AOther;
  }
}

}  // namespace

TffWPSHeader::TffWPSHeader(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffHeader"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(8);

  lblWorldNorm = new TAngleLabel(this);
  lblWorldNorm->setObjectName(QStringLiteral("lblWorldNorm"));
  lblWorldNorm->SetAngle(90);
  lblWorldNorm->SetStyle(slNormal);
  lblWorldNorm->SetTransparent(false);
  lblWorldNorm->setAlignment(Qt::AlignCenter);
  lblWorldNorm->setFixedWidth(16);
  QFont nf = lblWorldNorm->font();
  nf.setBold(true);
  nf.setPointSize(8);
  lblWorldNorm->setFont(nf);
  QPalette np = lblWorldNorm->palette();
  np.setColor(QPalette::WindowText, Qt::white);
  lblWorldNorm->setPalette(np);
  outer->addWidget(lblWorldNorm);

  auto* grid = new QGridLayout();
  grid->setContentsMargins(0, 6, 28, 6);  // room for the fold toggle at the top right
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  outer->addLayout(grid, 1);

  const auto label = [this](const char* AName) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(AName));
    QFont f = l->font();
    f.setPointSize(8);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x50, 0x50, 0x50));
    l->setPalette(p);
    return l;
  };
  const auto edit = [this](const char* AName) {
    auto* e = new TMorvEditS(this);
    e->setObjectName(QString::fromLatin1(AName));
    e->setMinimumWidth(60);
    return e;
  };
  lblWPSNo = label("lblWPSNo");
  lblKunde = label("lblKunde");
  lblProdukt = label("lblProdukt");
  lblAuftrag = label("lblAuftrag");
  lblGW1 = label("lblGW1");
  lblGW2 = label("lblGW2");
  Label1 = label("Label1");
  eWPSNo = edit("eWPSNo");
  eRevNo = edit("eRevNo");
  eRevNo->setMaximumWidth(60);
  eCustomer = edit("eCustomer");
  eProduct = edit("eProduct");
  eOrderNo = edit("eOrderNo");
  eGW1 = edit("eGW1");
  eGW2 = edit("eGW2");
  for (TMorvEditS* e : {eCustomer, eProduct, eOrderNo}) e->SetReturnIsTab(true);
  lblLink = new TMorvLinkLabel(this);
  lblLink->setObjectName(QStringLiteral("lblLink"));
  lblLink->SetColorNormal(MorvColors().GetColor(ckLinkText));
  lblLink->SetColorHover(MorvColors().GetColor(ckLinkText));
  lblLink->SetHoverUnderline(true);
  lblLink->setCursor(Qt::PointingHandCursor);
  // the label opens its address itself; a refusal is told here
  connect(lblLink, &TLinkText2::OnClick, this, [this] {
    const QString error = lblLink->LastOpenError();
    if (!error.isEmpty()) {
      QString msg = Lingua().Text(QStringLiteral("DlgWPS"), QStringLiteral("wpsLinkRefused"));
      if (msg.isEmpty()) msg = QStringLiteral("The link \"%s\" was not opened: %s");
      MorvMsgDlg(ReplacePlaceholders(msg, {lblLink->Address(), error}), mtError, {mbOK});
    }
  });
  MorvLabelS1 = new TMorvLabelS(this);
  MorvLabelS1->setObjectName(QStringLiteral("MorvLabelS1"));
  MorvLabelS1->hide();

  auto* noRev = new QHBoxLayout();
  noRev->setSpacing(4);
  noRev->addWidget(eWPSNo, 1);
  noRev->addWidget(eRevNo);
  grid->addWidget(lblWPSNo, 0, 0);
  grid->addLayout(noRev, 0, 1);
  grid->addWidget(lblKunde, 1, 0);
  grid->addWidget(eCustomer, 1, 1);
  grid->addWidget(lblProdukt, 0, 2);
  grid->addWidget(eProduct, 0, 3);
  grid->addWidget(lblAuftrag, 1, 2);
  grid->addWidget(eOrderNo, 1, 3);
  grid->addWidget(lblGW1, 0, 4);
  grid->addWidget(eGW1, 0, 5);
  grid->addWidget(lblGW2, 1, 4);
  grid->addWidget(eGW2, 1, 5);
  grid->addWidget(Label1, 2, 0);
  grid->addWidget(lblLink, 2, 1, 1, 5);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(3, 2);
  grid->setColumnStretch(5, 3);

  TMorvParamsControlling* pcs = ParamControlling();
  pcs->AddPC(QStringLiteral("DataA/WPS"), eWPSNo);
  pcs->AddPC(QStringLiteral("DataA/REV"), eRevNo);
  pcs->AddPC(QStringLiteral("DataA/Kunde"), eCustomer);
  pcs->AddPC(QStringLiteral("DataA/Produkt"), eProduct);
  pcs->AddPC(QStringLiteral("DataA/Auftrag"), eOrderNo);
  pcs->AddPC(QStringLiteral("DataB/GW1/Descr"), eGW1);
  pcs->AddPC(QStringLiteral("DataB/GW2/Descr"), eGW2);
  pcs->AddPC(QStringLiteral("DataA/PDFLink"), lblLink);
  pcs->AddPC(QStringLiteral("EA"), MorvLabelS1)->SetOnParamUpdate([this](TValueData* AValue, const QString& AText) {
    WorldNormParamUpdate(AValue, AText);
  });
  SetDocReadOnly(false);
  TffWPSHeader::InitLang();
}

void TffWPSHeader::SetDocReadOnly(bool AReadOnly) {
  FDocReadOnly = AReadOnly;
  for (TMorvEditS* e : {eWPSNo, eRevNo, eGW1, eGW2}) e->setReadOnly(true);
  for (TMorvEditS* e : {eCustomer, eProduct, eOrderNo}) e->setReadOnly(AReadOnly);
  for (TMorvEditS* e : {eWPSNo, eRevNo, eGW1, eGW2, eCustomer, eProduct, eOrderNo})
    e->setFocusPolicy(e->isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
}

void TffWPSHeader::InitLang() {
  TffPropsBase::InitLang();
  lblWPSNo->setText(Caption("New", "xlWPSNoRev", "WPS No./rev."));
  lblKunde->setText(Caption("WPS_01", "wpsCustomer", "Customer"));
  lblProdukt->setText(Caption("WPS_01", "wpsProductDesc", "Product"));
  lblAuftrag->setText(Caption("WPS_01", "wpsOrder", "Order"));
  lblGW1->setText(Caption("New", "xlGW1", "Base material 1"));
  lblGW2->setText(Caption("New", "xlGW2", "Base material 2"));
  Label1->setText(Caption("DlgWPS", "wpsPDFLink", "PDF link"));
}

void TffWPSHeader::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  WatchBaseMaterials();
  SetDocReadOnly(FDocReadOnly);
  // long values show from their start
  for (TMorvEditS* e : {eWPSNo, eRevNo, eGW1, eGW2, eCustomer, eProduct, eOrderNo})
    if (!e->hasFocus()) e->setCursorPosition(0);
}

void TffWPSHeader::WatchBaseMaterials() {
  if (!FGWObserver)
    FGWObserver = TObserver::Create([this](const QString&, TObject*) { ShowBaseMaterials(); });
  TBaseData* doc = GetData();
  TBaseData* partB = doc ? doc->GetData(QStringLiteral("DataB")) : nullptr;
  const QString names[2] = {QStringLiteral("GW1"), QStringLiteral("GW2")};
  for (int i = 0; i < 2; ++i) {
    TBaseData* gw = partB ? partB->GetData(names[i]) : nullptr;
    if (gw == FGWWatched[i].get()) continue;
    if (TBaseData* old = FGWWatched[i].get()) old->ObserverAbmelden(FGWObserver);
    FGWWatched[i].reset(gw);
    if (gw) gw->ObserverAnmelden(FGWObserver);
  }
}

void TffWPSHeader::ShowBaseMaterials() {
  TMorvParamsControlling* pcs = ParamControlling();
  for (int i = 0; i < pcs->Count(); ++i) {
    TMorvParamController* pc = pcs->Items(i);
    if (pc->ValueName().startsWith(QLatin1String("DataB/GW"))) pc->UpdateData(GetData());
  }
  for (TMorvEditS* e : {eGW1, eGW2})
    if (!e->hasFocus()) e->setCursorPosition(0);
}

void TffWPSHeader::WorldNormParamUpdate(TValueData*, const QString&) {
  TBaseData* doc = GetData();
  if (!doc) return;
  const QString norm = doc->GetWorldNorm();
  const QColor parent = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : palette().color(QPalette::Window);
  QPalette p = lblWorldNorm->palette();
  p.setColor(QPalette::Window, NormColor(norm.isEmpty() ? QChar() : norm.at(0), parent));
  lblWorldNorm->setPalette(p);
  lblWorldNorm->setText(TWorldNormHelper::Caption(norm));
}

QString TffWPSHeader::WPS_NoRev() const { return WPSHeaderNoRev(GetData()); }

bool TffWPSHeader::OpenLink() {
  lblLink->Click();
  return lblLink->LastOpenError().isEmpty();
}

}  // namespace morv
