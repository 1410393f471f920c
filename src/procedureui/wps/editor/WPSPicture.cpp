/*
 * Lays out a page in code, binds its editors and check boxes to document paths, and moves two
 * pictures by hand between image controls and the document. UpdateGUIData and ValueChanged carry
 * values from the document to the screen. The load and delete handlers go the other way: Target
 * turns the pressed button into a control and a node, and StorePicture writes the control's
 * content to that node. FStoring is set during that write so that ValueChanged does not reload a
 * picture the control already shows. Edits from code are held back by ReadOnly, which the changing
 * handlers ask first.
 */
#include "procedureui/wps/editor/WPSPicture.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "procedures/WPSData.h"
#include "procedureui/wps/editor/WPSDataTree.h"
#include "views/MorvImage.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/sketch/SketchDlg.h"

namespace morv {

namespace {
const QString kSketch = QStringLiteral("DlgWPSSketch");
const QString kNew = QStringLiteral("New");

QString Tx(const QString& ASection, const char* AId) { return Lingua().Text(ASection, QString::fromLatin1(AId)); }

// Matches the last two path parts, not just the last: Pic1 and Pic2 hold values of the same names,
// so "Center" alone would not tell which picture is meant.
bool EndsWith(const TBaseData* AData, const char* APic, const char* AValue) {
  return TMorvDataUtils::EndsPath(AData, {QString::fromLatin1(APic), QString::fromLatin1(AValue)});
}
}  // namespace

QString TffPicture::InstructionText() {
  return Tx(kNew, "xlWPS_SketchInstruction");
}

TffPicture::TffPicture(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(QStringLiteral("ffPicture"));
  // Creates all controls at once, which is why the other methods use them without null checks.
  FormCreate();
}

TffPicture::~TffPicture() = default;

void TffPicture::FormCreate() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  pnlInstruction = new QWidget(this);
  pnlInstruction->setObjectName(QStringLiteral("pnlInstruction"));
  pnlInstruction->setMinimumHeight(59);  // grows when the text needs more lines
  auto* il = new QHBoxLayout(pnlInstruction);
  il->setContentsMargins(8, 4, 8, 4);
  lblInstruction = new QLabel(pnlInstruction);
  lblInstruction->setWordWrap(true);
  lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  il->addWidget(lblInstruction);
  pnlInstruction->hide();
  outer->addWidget(pnlInstruction);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(4, 4, 4, 4);
  outer->addLayout(body, 1);

  // left: dimensions and remark
  auto* left = new QWidget(this);
  left->setFixedWidth(225);
  auto* ll = new QVBoxLayout(left);
  ll->setContentsMargins(0, 0, 4, 0);
  GroupBox1 = new QGroupBox(left);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* gl = new QVBoxLayout(GroupBox1);
  gl->setContentsMargins(4, 4, 4, 4);
  auto* symbols = new QHBoxLayout;
  symbols->setSpacing(0);
  for (const char16_t ch : {u'α', u'β', u'γ', u'δ', u'ε', u'Ø', u'±', u'≥', u'≤'}) {
    auto* b = new QPushButton(QString(QChar(ch)), GroupBox1);
    b->setFixedSize(23, 23);
    b->setFocusPolicy(Qt::NoFocus);  // the edit keeps the caret
    // The handler takes the symbol from the button's text, so this text is data and must not be
    // translated or decorated.
    connect(b, &QPushButton::clicked, this, [this, b] { BtnGreeceClick(b); });
    SymbolButtons << b;
    symbols->addWidget(b);
  }
  symbols->addStretch(1);
  gl->addLayout(symbols);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  // The names and paths count from 1 while the array counts from 0: E_Mas[0] is bound to
  // "Masse/M1" and E_Mas[9] to "Masse/M10".
  for (int i = 0; i < 10; ++i) {
    E_Mas[i] = new TMorvEditS(GroupBox1);
    E_Mas[i]->setObjectName(QStringLiteral("E_Mas%1").arg(i + 1));
    E_Mas[i]->setFixedWidth(100);
    E_Mas[i]->setPlaceholderText(QStringLiteral("M%1").arg(i + 1));
    // Fills column by column, five to a column: i = 7 (M8) goes to row 7 % 5 = 2, column 7 / 5 =
    // 1.
    grid->addWidget(E_Mas[i], i % 5, i / 5);
    ParamControlling()->AddPC(QStringLiteral("Masse/M%1").arg(i + 1), E_Mas[i]);
    // Enter stores the dimension and moves on to the next field, as on the
    // sketch page of the weld data record
    E_Mas[i]->SetReturnIsTab(true);
  }
  gl->addLayout(grid);
  ll->addWidget(GroupBox1);
  GroupBox2 = new QGroupBox(left);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* rl = new QVBoxLayout(GroupBox2);
  rl->setContentsMargins(4, 4, 4, 4);
  M_Mass = new TMorvMemo(GroupBox2);
  M_Mass->setObjectName(QStringLiteral("M_Mass"));
  rl->addWidget(M_Mass);
  ParamControlling()->AddPC(QStringLiteral("Desc"), M_Mass);
  ll->addWidget(GroupBox2, 1);
  body->addWidget(left);

  // right: the two sketches
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  // Both calls must come before the defaults below, because MakeSketchTab is what sets PicVerb and
  // PicFolge.
  Tab1 = MakeSketchTab(1);
  Tab2 = MakeSketchTab(2);
  PC->addTab(Tab1, QString());
  PC->addTab(Tab2, QString());
  body->addWidget(PC, 1);

  // design defaults until a document says otherwise
  PicVerb->SetCenter(true);
  PicFolge->SetCenter(true);
  PicVerb->SetStretch(false);
  // LoadPicture falls back to these same settings when a stored flag is empty, so a change here
  // has to be made there too.
  PicFolge->SetStretch(true);
}

// Builds one tab and files its controls under the members of that side; 1 means the first set, and
// another index would fill the second. The tab has no parent until addTab takes it over.
QWidget* TffPicture::MakeSketchTab(int AIndex) {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("Tab%1").arg(AIndex));
  auto* l = new QVBoxLayout(tab);
  l->setContentsMargins(4, 4, 4, 4);
  auto* bar = new QHBoxLayout;
  // Adds each button to the bar as it is created, so the order of the calls below is the order on
  // screen.
  auto button = [tab, bar](const QString& AName) {
    auto* b = new QPushButton(tab);
    b->setObjectName(AName);
    b->setFixedSize(82, 49);
    bar->addWidget(b);
    return b;
  };
  QPushButton* load = button(QStringLiteral("BtnLoad%1").arg(AIndex));
  QPushButton* del = button(QStringLiteral("BtnDelete%1").arg(AIndex));
  QPushButton* full = button(QStringLiteral("BtnVoll%1").arg(AIndex));
  auto* boxes = new QVBoxLayout;
  auto* stretch = new TMorvCheckBox(tab);
  stretch->setObjectName(QStringLiteral("chStretch%1").arg(AIndex));
  auto* center = new TMorvCheckBox(tab);
  center->setObjectName(QStringLiteral("chCenter%1").arg(AIndex));
  boxes->addWidget(stretch);
  boxes->addWidget(center);
  bar->addSpacing(8);
  bar->addLayout(boxes);
  bar->addStretch(1);
  l->addLayout(bar);
  auto* image = new TMorvImage(tab);
  image->setObjectName(AIndex == 1 ? QStringLiteral("PicVerb") : QStringLiteral("PicFolge"));
  image->setMinimumSize(200, 150);
  // The image is given its two boxes here, and LoadPicture later gets them back from it to silence
  // their signals.
  image->SetchCenter(center);
  image->SetchStrech(stretch);
  l->addWidget(image, 1);
  // Both tabs share the same three handlers; the button passed along is what tells Target which
  // side is meant.
  connect(load, &QPushButton::clicked, this, [this, load] { BtnLoad1Click(load); });
  connect(del, &QPushButton::clicked, this, [this, del] { BtnDelete1Click(del); });
  connect(full, &QPushButton::clicked, this, [this, full] { Vollbild(full); });
  // Gives paths such as "Pic2/Center". The spelling "Strech" is the key that ValueChanged compares
  // with, so both places must change together.
  const QString pic = QStringLiteral("Pic%1/").arg(AIndex);
  ParamControlling()->AddPC(pic + QStringLiteral("Center"), center);
  ParamControlling()->AddPC(pic + QStringLiteral("Strech"), stretch);
  if (AIndex == 1) {
    PicVerb = image;
    BtnLoad1 = load;
    BtnDelete1 = del;
    BtnVoll1 = full;
    chStretch1 = stretch;
    chCenter1 = center;
  } else {
    PicFolge = image;
    BtnLoad2 = load;
    BtnDelete2 = del;
    BtnVoll2 = full;
    chStretch2 = stretch;
    chCenter2 = center;
  }
  return tab;
}

void TffPicture::InitLang() {
  TffPropsBase::InitLang();
  PC->setTabText(0, Tx(kNew, "xlT_JointDesign"));
  PC->setTabText(1, Tx(kNew, "xlT_WeldingSequence"));
  GroupBox1->setTitle(Tx(kSketch, "sktDim"));
  GroupBox2->setTitle(Tx(QStringLiteral("Common"), "coRemark"));
  for (QPushButton* b : {BtnLoad1, BtnLoad2}) b->setText(Tx(kSketch, "sktLoadSketch"));
  for (QPushButton* b : {BtnDelete1, BtnDelete2}) b->setText(Tx(kSketch, "sktDeleteSketch"));
  for (QPushButton* b : {BtnVoll1, BtnVoll2}) b->setText(Tx(kSketch, "sktFullScreen"));
  for (TMorvCheckBox* b : {chCenter1, chCenter2}) b->setText(Tx(kSketch, "sktCenter"));
  for (TMorvCheckBox* b : {chStretch1, chStretch2}) b->setText(Tx(kSketch, "sktFit"));
  // Every caption was set afresh above, so the width is measured on the unbroken text even when
  // the language changes again. The limit is 82 - 8 = 74 pixels; a wider caption is broken at its
  // first space only, and one without a space stays on one line.
  for (QPushButton* b : {BtnLoad1, BtnLoad2, BtnDelete1, BtnDelete2, BtnVoll1, BtnVoll2}) {
    // two lines when the text is long for the button
    QString t = b->text();
    if (b->fontMetrics().horizontalAdvance(t) > b->width() - 8 && t.contains(u' ')) t.replace(t.indexOf(u' '), 1, u'\n');
    b->setText(t);
  }
  lblInstruction->setText(InstructionText());
}

// Null both when no data is set and when the data is of another type; callers have to check.
TDataD_Pics* TffPicture::Pics() const { return dynamic_cast<TDataD_Pics*>(GetData()); }

// Worked out on each call, so a handler sees the document's present state and does not rely on its
// button having been disabled.
bool TffPicture::ReadOnly() const { return DocumentReadOnly(GetData()); }

void TffPicture::AfterSetData() {
  TffPropsBase::AfterSetData();
  // The page's data is only a part of the WPS, so the norm is looked up on the TWPSData found from
  // that node.
  const TWPSData* wps = GetData() ? TMorvDataUtils::GetParent<TWPSData>(GetData()) : nullptr;
  if (wps) pnlInstruction->setVisible(TWorldNormHelper::isUSS(wps->GetWorldNorm()));
  UpdateReadOnly();
}

// Buttons and boxes are disabled, while the editors become read-only and their text can still be
// selected. The full view buttons are left out on purpose of viewing: they change nothing.
void TffPicture::UpdateReadOnly() {
  const bool ro = ReadOnly();
  // The casts give the braced list a single element type; buttons and check boxes mixed would not
  // let it be deduced.
  for (QWidget* w : {static_cast<QWidget*>(BtnLoad1), static_cast<QWidget*>(BtnLoad2),
                     static_cast<QWidget*>(BtnDelete1), static_cast<QWidget*>(BtnDelete2),
                     static_cast<QWidget*>(chCenter1), static_cast<QWidget*>(chCenter2),
                     static_cast<QWidget*>(chStretch1), static_cast<QWidget*>(chStretch2)})
    w->setEnabled(!ro);
  for (QPushButton* b : SymbolButtons) b->setEnabled(!ro);
  for (TMorvEditS* e : E_Mas) e->setReadOnly(ro);
  M_Mass->setReadOnly(ro);
}

// Shows a node's picture and flags, or empties the control when there is no node. The picture text
// and its kind are handed over together, as the control needs both to read it.
void TffPicture::LoadPicture(TMorvImage* AImage, TPicData* APic) {
  if (!APic) {
    AImage->Clear();
    return;
  }
  AImage->LoadfromString(APic->Data()->GetS(), APic->Kind()->GetS());
  // a flag the document never set keeps the page's design: centred, the
  // welding sequence fitted
  // showing is no change of the document: the boxes say nothing now
  const QSignalBlocker blockCenter(AImage->chCenter());
  // Both blockers last until the function returns and so cover the two setters below.
  const QSignalBlocker blockStretch(AImage->chStrech());
  const QString center = APic->Center()->GetS();
  const QString stretch = APic->Strech()->GetS();
  AImage->SetCenter(center.isEmpty() ? true : TextToBool(center));
  AImage->SetStretch(stretch.isEmpty() ? AImage == PicFolge : TextToBool(stretch));
}

// The base refreshes the bound editors first. Without a picture part both controls are cleared, so
// nothing of a previous document stays on show.
void TffPicture::UpdateGUIData() {
  TffPropsBase::UpdateGUIData();
  TDataD_Pics* pics = Pics();
  LoadPicture(PicVerb, pics ? pics->Pic1() : nullptr);
  LoadPicture(PicFolge, pics ? pics->Pic2() : nullptr);
  UpdateReadOnly();
}

// Flags are applied directly, whoever changed them. Picture text or kind leads to a reload only
// outside StorePicture, and Pics is checked before its nodes are used.
void TffPicture::ValueChanged(TValueData* AValue) {
  TffPropsBase::ValueChanged(AValue);
  if (!AValue) return;
  if (EndsWith(AValue, "Pic1", "Center"))
    PicVerb->SetCenter(TextToBool(AValue->GetS()));
  else if (EndsWith(AValue, "Pic1", "Strech"))
    PicVerb->SetStretch(TextToBool(AValue->GetS()));
  else if (EndsWith(AValue, "Pic2", "Center"))
    PicFolge->SetCenter(TextToBool(AValue->GetS()));
  else if (EndsWith(AValue, "Pic2", "Strech"))
    PicFolge->SetStretch(TextToBool(AValue->GetS()));
  else if (!FStoring && Pics() && (EndsWith(AValue, "Pic1", "Data") || EndsWith(AValue, "Pic1", "Kind")))
    LoadPicture(PicVerb, Pics()->Pic1());
  else if (!FStoring && Pics() && (EndsWith(AValue, "Pic2", "Data") || EndsWith(AValue, "Pic2", "Kind")))
    LoadPicture(PicFolge, Pics()->Pic2());
}

void TffPicture::MakeFocus() {
  TffPropsBase::MakeFocus();
  ClearLookup();
}

// AImage is always set, while APic is null when no picture part is present. A button that is not
// one of the second tab's three counts as the first tab's.
void TffPicture::Target(QPushButton* ASender, TMorvImage*& AImage, TPicData*& APic) const {
  const bool second = ASender == BtnLoad2 || ASender == BtnDelete2 || ASender == BtnVoll2;
  AImage = second ? PicFolge : PicVerb;
  TDataD_Pics* pics = Pics();
  APic = pics ? (second ? pics->Pic2() : pics->Pic1()) : nullptr;
}

// APic must not be null. Each SetValue may bring ValueChanged back in; without the flag, the call
// for Kind would reload the control from the old Data before the new Data had been taken from it.
void TffPicture::StorePicture(TMorvImage* AImage, TPicData* APic) {
  FStoring = true;
  APic->Kind()->SetValue(AImage->GetPicKind());
  APic->Data()->SetValue(AImage->GetStringData());
  FStoring = false;
}

void TffPicture::BtnLoad1Click(QPushButton* ASender) {
  if (ReadOnly()) return;
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  // With no node there is nowhere to store a sketch, so the dialog is not even opened.
  if (!pic) return;
  TDlgLoadSketch dlg(this);
  // True asks for the second tab's kind of sketch, false for the first's.
  dlg.Load(ASender == BtnLoad2);
  if (dlg.ShowModal() != mrOk) return;
  // a sketch that gives no picture is reported by the control; the
  // document keeps what it held
  if (!image->LoadFromBytes(dlg.PictureBytes())) {
    LoadPicture(image, pic);
    return;
  }
  // StorePicture reads kind and text back from the control, so this works only after LoadFromBytes
  // has succeeded.
  StorePicture(image, pic);
}

void TffPicture::BtnDelete1Click(QPushButton* ASender) {
  if (ReadOnly()) return;
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  // The control is cleared first, and what it then reports as kind and text is stored. With no
  // node the control is still emptied.
  image->Clear();
  if (pic) StorePicture(image, pic);
}

// Has no read-only check because it only looks at the image; the node that Target also returns
// goes unused.
void TffPicture::Vollbild(QPushButton* ASender) {
  TMorvImage* image = nullptr;
  TPicData* pic = nullptr;
  Target(ASender, image, pic);
  ShowSketchFullView(this, image);
}

void TffPicture::BtnGreeceClick(QPushButton* ASender) {
  if (ReadOnly() || !ASender) return;
  InsertSymbolIntoFocusedEdit(this, ASender->text());
}

void ShowSketchFullView(QWidget* AOwner, TMorvImage* AImage) {
  if (!AImage || !AImage->HasPicture()) return;
  TDlgPic dlg(AOwner);
  // The dialog gets its own copy of the image, independent of the one in the control.
  dlg.SetPicture(AImage->Graphic().Image.copy());
  dlg.ShowModal();
}

void InsertSymbolIntoFocusedEdit(QWidget* AOwner, const QString& ASymbol) {
  // A window remembers its focus widget even while it is not the active one. The symbol buttons
  // take no focus, so this is still the field the user was typing in.
  QWidget* focused = AOwner && AOwner->window() ? AOwner->window()->focusWidget() : QApplication::focusWidget();
  if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
    // Inserting from code is not stopped by the read-only state, so it is asked here. Selected
    // text is replaced by the symbol.
    if (!edit->isReadOnly()) edit->insert(ASymbol);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
    if (!memo->isReadOnly()) memo->insertPlainText(ASymbol);
  }
}

}  // namespace morv
