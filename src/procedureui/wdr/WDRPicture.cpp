/*
 * Lays out two sketches with their buttons, the dimension fields and the remark, and moves
 * pictures between the image controls and the record. Dimensions and remark are bound by path and
 * need no code of their own here, while the pictures are shown and stored by hand. A button is
 * first resolved to its image and picture node; loading and deleting then change the image and
 * write its state back to the node. While that write runs, a flag keeps the change notices from
 * reloading the same picture. Every changing action checks for a read-only record itself, besides
 * the disabled buttons.
 */
#include "procedureui/wdr/WDRPicture.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedureui/UiTexts_p.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "views/Look.h"
#include "views/MorvImage.h"
#include "views/editors/MorvCtrls.h"
#include "views/matrix/MatrixTreeBase.h"
#include "views/sketch/SketchDlg.h"

namespace morv {

namespace {

QString WdrPicText(const char* ASection, const char* AId, const char* AFallback) {
  return procui::TextOr(ASection, AId, AFallback);
}

// Both pictures have a Data and a Kind value, so the value's name alone can't tell them apart; the
// end of the path, such as Pic2/Data, does.
bool WdrPicEndsWith(const TBaseData* AData, const char* APic, const char* AValue) {
  return TMorvDataUtils::EndsPath(AData, {QString::fromLatin1(APic), QString::fromLatin1(AValue)});
}

}  // namespace

TffWDRPicture::TffWDRPicture(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffWDRPicture"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* grid = new QGridLayout;
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  outer->addLayout(grid, 1);
  const auto button = [](QWidget* AParent, QHBoxLayout* ABar, const char* AName) {
    auto* b = new QPushButton(AParent);
    b->setObjectName(QString::fromLatin1(AName));
    b->setMinimumHeight(30);
    ABar->addWidget(b);
    return b;
  };
  // Makes one framed side and returns the frame with its image. The button bar is added to the
  // frame's layout later, which puts it below the picture.
  const auto side = [&](const char* AName, const char* AImage) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::fromLatin1(AName));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    auto* image = new TMorvImage(box);
    image->setObjectName(QString::fromLatin1(AImage));
    image->setMinimumSize(200, 150);
    image->SetCenter(true);
    image->SetStretch(true);
    l->addWidget(image, 1);
    return std::make_pair(box, image);
  };
  std::tie(pnlSketchBefore, Pic1) = side("pnlSketchBefore", "Pic1");
  std::tie(pnlSketchAfter, Pic2) = side("pnlSketchAfter", "Pic2");
  auto* bar1 = new QHBoxLayout;
  BtnVoll1 = button(pnlSketchBefore, bar1, "BtnVoll1");
  BtnDelete1 = button(pnlSketchBefore, bar1, "BtnDelete1");
  BtnLoad1 = button(pnlSketchBefore, bar1, "BtnLoad1");
  BtnLoad1a = button(pnlSketchBefore, bar1, "BtnLoad1a");
  qobject_cast<QVBoxLayout*>(pnlSketchBefore->layout())->addLayout(bar1);
  auto* bar2 = new QHBoxLayout;
  BtnLoad2 = button(pnlSketchAfter, bar2, "BtnLoad2");
  BtnDelete2 = button(pnlSketchAfter, bar2, "BtnDelete2");
  BtnVoll2 = button(pnlSketchAfter, bar2, "BtnVoll2");
  bar2->addStretch(1);
  qobject_cast<QVBoxLayout*>(pnlSketchAfter->layout())->addLayout(bar2);
  grid->addWidget(pnlSketchBefore, 0, 0);
  grid->addWidget(pnlSketchAfter, 0, 1);
  for (QPushButton* b : {BtnLoad1, BtnLoad1a, BtnLoad2})
    connect(b, &QPushButton::clicked, this, [this, b] { LoadSketch(b); });
  for (QPushButton* b : {BtnDelete1, BtnDelete2}) connect(b, &QPushButton::clicked, this, [this, b] { DeleteSketch(b); });
  for (QPushButton* b : {BtnVoll1, BtnVoll2}) connect(b, &QPushButton::clicked, this, [this, b] { FullView(b); });

  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
  pnlBottom->setFixedHeight(181);
  auto* bottom = new QHBoxLayout(pnlBottom);
  bottom->setContentsMargins(0, 4, 0, 0);
  pnlDim = new QGroupBox(pnlBottom);
  pnlDim->setObjectName(QStringLiteral("pnlDim"));
  pnlDim->setFixedWidth(222);
  auto* dl = new QVBoxLayout(pnlDim);
  dl->setContentsMargins(4, 4, 4, 4);
  auto* symbols = new QHBoxLayout;
  symbols->setSpacing(0);
  for (const char16_t ch : {u'α', u'β', u'γ', u'δ', u'ε', u'Ø', u'≤', u'≥', u'±'}) {
    auto* b = new QPushButton(QString(QChar(ch)), pnlDim);
    b->setFixedSize(23, 23);
    b->setFocusPolicy(Qt::NoFocus);  // the edit keeps the caret
    connect(b, &QPushButton::clicked, this, [this, b] { InsertSymbol(b); });
    SymbolButtons << b;
    symbols->addWidget(b);
  }
  symbols->addStretch(1);
  dl->addLayout(symbols);
  auto* edits = new QGridLayout;
  edits->setHorizontalSpacing(6);
  edits->setVerticalSpacing(2);
  for (int i = 0; i < 10; ++i) {
    E_Mas[i] = new TMorvEditS(pnlDim);
    E_Mas[i]->setObjectName(QStringLiteral("E_Mas%1").arg(i + 1));
    E_Mas[i]->setFixedWidth(100);
    E_Mas[i]->setPlaceholderText(QStringLiteral("M%1").arg(i + 1));
    // Fills two columns of five from top to bottom: i = 7, shown as M8, goes to row 2, column 1.
    edits->addWidget(E_Mas[i], i % 5, i / 5);
    // The array counts from 0 and the data from 1, so E_Mas[0] holds Masse/M1 and E_Mas[9] holds
    // Masse/M10.
    ParamControlling()->AddPC(QStringLiteral("Masse/M%1").arg(i + 1), E_Mas[i]);
    // Enter stores the dimension and moves on to the next field (the edit
    // takes Enter itself, so this is its own switch, not returnPressed)
    E_Mas[i]->SetReturnIsTab(true);
  }
  dl->addLayout(edits);
  dl->addStretch(1);
  bottom->addWidget(pnlDim);
  pnlRemark = new QGroupBox(pnlBottom);
  pnlRemark->setObjectName(QStringLiteral("pnlRemark"));
  auto* rl = new QVBoxLayout(pnlRemark);
  rl->setContentsMargins(4, 4, 4, 4);
  M_Mass = new TMorvMemo(pnlRemark);
  M_Mass->setObjectName(QStringLiteral("M_Mass"));
  rl->addWidget(M_Mass);
  ParamControlling()->AddPC(QStringLiteral("Remark"), M_Mass);
  bottom->addWidget(pnlRemark, 1);
  outer->addWidget(pnlBottom);
  TffWDRPicture::InitLang();
}

void TffWDRPicture::InitLang() {
  TffPropsBase::InitLang();
  const QString load = WdrPicText("DlgWPSSketch", "sktLoadSketch", "Load sketch");
  BtnLoad1a->setText(load + QStringLiteral(" (") + WdrPicText("New", "xlT_wpsJointDesign", "Joint design") +
                     QStringLiteral(")"));
  BtnLoad1->setText(load + QStringLiteral(" (") + WdrPicText("New", "xlT_WeldingSequence", "Welding sequence") +
                    QStringLiteral(")"));
  BtnLoad2->setText(load);
  for (QPushButton* b : {BtnDelete1, BtnDelete2}) b->setText(WdrPicText("DlgWPSSketch", "sktDeleteSketch", "Delete"));
  for (QPushButton* b : {BtnVoll1, BtnVoll2}) b->setText(WdrPicText("DlgWPSSketch", "sktFullScreen", "Full screen"));
  pnlSketchBefore->setTitle(WdrPicText("New", "xlT_SketchForDoc", "Sketch for the documentation"));
  pnlSketchAfter->setTitle(WdrPicText("New", "xlT_WeldBuildupDoc", "Documented welding sequence"));
  pnlDim->setTitle(WdrPicText("DlgWPSSketch", "sktDim", "Dimensions"));
  pnlRemark->setTitle(WdrPicText("Common", "coRemark", "Remark"));
}

TDataD_Pics* TffWDRPicture::Pics() const { return dynamic_cast<TDataD_Pics*>(GetData()); }

// A tab without data counts as read-only, so the changing actions need no separate check for it.
bool TffWDRPicture::ReadOnly() const { return !GetData() || DocumentReadOnly(GetData()); }

void TffWDRPicture::AfterSetData() {
  TffPropsBase::AfterSetData();
  const TBaseData* data = GetData();
  // Without data the dimensions stay visible; UpdateReadOnly then locks them.
  pnlDim->setVisible(!(data && TWorldNormHelper::isISO(data->GetWorldNorm())));
  UpdateReadOnly();
}

void TffWDRPicture::UpdateReadOnly() {
  const bool ro = ReadOnly();
  // The two full-view buttons are left out on purpose of this list's rule: they change nothing, so
  // they stay usable on a read-only record.
  for (QPushButton* b : {BtnLoad1, BtnLoad1a, BtnLoad2, BtnDelete1, BtnDelete2}) b->setEnabled(!ro);
  for (QPushButton* b : SymbolButtons) b->setEnabled(!ro);
  for (TMorvEditS* e : E_Mas) e->setReadOnly(ro);
  M_Mass->setReadOnly(ro);
}

void TffWDRPicture::ShowPicture(TMorvImage* AImage, TPicData* APic) {
  // No node means an empty image, so a picture of the record shown before can't remain.
  if (!APic) {
    AImage->Clear();
    return;
  }
  AImage->LoadfromString(APic->Data()->GetS(), APic->Kind()->GetS());
  // Set after each load without reading the node's own Center and Strech, so a record holding
  // other values is still shown centred and fitted.
  AImage->SetCenter(true);
  AImage->SetStretch(true);
}

void TffWDRPicture::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  // The images aren't bound through ParamControlling as the edits are, so each refresh has to load
  // them here.
  TDataD_Pics* pics = Pics();
  ShowPicture(Pic1, pics ? pics->Pic1() : nullptr);
  ShowPicture(Pic2, pics ? pics->Pic2() : nullptr);
  UpdateReadOnly();
}

void TffWDRPicture::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  // Skips the notices raised by StorePicture: the image already shows what is being stored, and
  // between its two writes the node holds the new kind with the old data.
  if (!AValue || FStoring || !Pics()) return;
  // A cheap test on the name keeps the path comparisons below from running for other values, such
  // as a dimension being typed.
  if (AValue->GetDataName() != u"Data" && AValue->GetDataName() != u"Kind") return;
  if (WdrPicEndsWith(AValue, "Pic1", "Data") || WdrPicEndsWith(AValue, "Pic1", "Kind"))
    ShowPicture(Pic1, Pics()->Pic1());
  else if (WdrPicEndsWith(AValue, "Pic2", "Data") || WdrPicEndsWith(AValue, "Pic2", "Kind"))
    ShowPicture(Pic2, Pics()->Pic2());
}

void TffWDRPicture::MakeFocus() {
  TffPropsBase::MakeFocus();
  ClearLookup();
}

// Finds the image and node a button works on. The image is always set; the node is null when the
// tab has no picture data, so callers that store must check it.
void TffWDRPicture::Target(QPushButton* ASender, TMorvImage*& AImage, TPicData*& APic) const {
  const bool second = ASender == BtnLoad2 || ASender == BtnDelete2 || ASender == BtnVoll2;
  AImage = second ? Pic2 : Pic1;
  TDataD_Pics* pics = Pics();
  APic = pics ? (second ? pics->Pic2() : pics->Pic1()) : nullptr;
}

// Writes the control's present state to the node, so the image must be loaded or cleared before
// the call. APic must not be null.
void TffWDRPicture::StorePicture(TMorvImage* AImage, TPicData* APic) {
  FStoring = true;
  APic->Kind()->SetValue(AImage->GetPicKind());
  APic->Data()->SetValue(AImage->GetStringData());
  // After a delete there is no picture, and Center and Strech keep what they held.
  if (AImage->HasPicture()) {
    APic->Center()->SetValue(QStringLiteral("1"));
    APic->Strech()->SetValue(QStringLiteral("1"));
  }
  FStoring = false;
}

void TffWDRPicture::LoadSketch(QPushButton* ASender) {
  if (ReadOnly()) return;
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  // Checked before the dialog opens, since a chosen sketch would have nowhere to go.
  if (!pic) return;
  TDlgLoadSketch dlg(QApplication::activeWindow());
  // the joint designs (kind 0) for the button that says so, else the welding sequences (kind 1)
  dlg.Load(ASender != BtnLoad1a);
  if (dlg.ShowModal() != mrOk) return;
  // a sketch that gives no picture is reported by the control; the record
  // keeps what it held
  if (!image->LoadFromBytes(dlg.PictureBytes())) {
    ShowPicture(image, pic);
    return;
  }
  StorePicture(image, pic);
}

void TffWDRPicture::DeleteSketch(QPushButton* ASender) {
  if (ReadOnly()) return;
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  // The image is cleared first because StorePicture reads the control: storing the emptied image
  // is what removes the sketch from the record.
  image->Clear();
  if (pic) StorePicture(image, pic);
}

// Has no read-only check, in line with UpdateReadOnly, and shows what the image control holds
// rather than reading the node.
void TffWDRPicture::FullView(QPushButton* ASender) {
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  ShowSketchFullView(this, image);
}

void TffWDRPicture::InsertSymbol(QPushButton* ASender) {
  // The button's caption is the text to insert. It reaches the edit in use because the symbol
  // buttons take no focus when clicked.
  if (ReadOnly() || !ASender) return;
  InsertSymbolIntoFocusedEdit(this, ASender->text());
}

}  // namespace morv
