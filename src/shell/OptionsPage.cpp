#include "shell/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStackedLayout>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/Dpi.h"
#include "controls/GradientPanel.h"
#include "controls/Panel.h"
#include "controls/edits/IntegerEdit.h"
#include "controls/edits/OpenFile.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/io/DataPaths.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/QtTexts.h"
#include "lang/dialogs/MorvDialogs.h"
#include "shell/AlarmDaysCheck.h"
#include "shell/DataFolder.h"
#include "shell/Outlook.h"
#include "views/AppData.h"
#include "views/DMImages.h"
#include "views/editors/ValueCombo.h"
#include "welders/Alarms.h"

namespace morv {

namespace {

constexpr int kSeparatorRow = 5;
const QColor kSelection(0xAD, 0xB9, 0xCA);    // BGR 0xCAB9AD
const QColor kMainCaption(0x63, 0x7A, 0x9B);  // BGR 0x9B7A63

QString T(const char* ASection, const char* AId, const char* AFallback = "") {
  const QString text = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return text.isEmpty() ? QString::fromUtf8(AFallback) : text;
}

// The name filter of the picture dialog: every format Qt reads, then one
// entry per common kind.
QStringList PictureFilters() {
  QStringList patterns;
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(f);
  QStringList filters;
  filters << T("Dialogs", "setPictureFilesAll", "All pictures") + QStringLiteral(" (") + patterns.join(u' ') +
                 QStringLiteral(")");
  filters << QStringLiteral("PNG (*.png)") << QStringLiteral("JPEG (*.jpg *.jpeg)")
          << QStringLiteral("GIF (*.gif)") << QStringLiteral("Bitmap (*.bmp)")
          << QStringLiteral("SVG (*.svg)");
  return filters;
}

QLineEdit* NewEdit(QWidget* AParent, const char* AName) {
  auto* e = new QLineEdit(AParent);
  e->setObjectName(QString::fromLatin1(AName));
  return e;
}

}  // namespace

TffOptions::TffOptions(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffOptions"));
  SetOutlookItem(olSettings);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  FTree = new TmyVTree(this);
  FTree->setObjectName(QStringLiteral("Tree"));
  FTree->setFixedWidth(ScaleDPI(this, 181));
  FTree->SetDefaultNodeHeight(ScaleDPI(this, 30));
  FTree->SetPaintOptions({toHideFocusRect});
  FTree->SetSelectionOptions({toFullRowSelect});
  FTree->Header()->SetOptions({hoAutoResize});
  FTree->Header()->Add()->SetWidth(ScaleDPI(this, 178));
  FTree->Header()->SetAutoSizeIndex(0);
  QPalette pal = FTree->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, kSelection);
    pal.setColor(group, QPalette::HighlightedText, Qt::white);
  }
  FTree->setPalette(pal);
  FTree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int, TVSTTextType, QString& AText) {
    const int r = RowOf(ANode);
    if (TmyCaptionPanel* p = PanelOfRow(r)) AText = p->Caption().trimmed();
  };
  FTree->OnPaintText = [](TmyVTree* ATree, QPainter& ACanvas, PVirtualNode ANode, int, TVSTTextType) {
    ACanvas.setPen(ANode == ATree->FocusedNode() ? Qt::white : Qt::black);
  };
  FTree->OnFocusChanging = [this](TmyVTree*, PVirtualNode, PVirtualNode ANew, int, int, bool& AAllowed) {
    AAllowed = ANew && PanelOfRow(RowOf(ANew)) != nullptr;
  };
  FTree->OnFocusChanged = [this](TmyVTree*, PVirtualNode ANode, int) {
    if (TmyCaptionPanel* p = PanelOfRow(RowOf(ANode))) {
      FStack->setCurrentWidget(p);
      FLastRow = RowOf(ANode);
    } else if (ANode) {
      // reached some other way (page keys): back to the section shown
      QMetaObject::invokeMethod(
          this, [this] { SelectRow(FLastRow); }, Qt::QueuedConnection);
    }
  };
  // a click on the separator row does nothing
  FTree->viewport()->installEventFilter(this);
  // the arrow keys step over the separator row
  FTree->OnKeyDown = [this](QObject*, int& AKey, Qt::KeyboardModifiers) {
    if (AKey != Qt::Key_Down && AKey != Qt::Key_Up) return;
    const int step = AKey == Qt::Key_Down ? 1 : -1;
    for (int r = CurrentRow() + step; r >= 0 && r < FRows.size(); r += step)
      if (SelectRow(r)) break;
    AKey = 0;
  };
  row->addWidget(FTree);
  row->addSpacing(ScaleDPI(this, 4));  // Panel1

  auto* host = new QWidget(this);
  host->setObjectName(QStringLiteral("PanelHost"));
  FStack = new QStackedLayout(host);
  row->addWidget(host, 1);

  pnlCompanyData = NewMainPanel("pnlCompanyData");
  pnlPrintData = NewMainPanel("pnlPrintData");
  pnlLanguage = NewMainPanel("pnlLanguage");
  pnlOther = NewMainPanel("pnlOther");
  pnlWelders = NewMainPanel("pnlWelders");
  pnlOwnGW = NewMainPanel("pnlOwnGW");
  pnlOwnSZW = NewMainPanel("pnlOwnSZW");
  pnlOwnGas = NewMainPanel("pnlOwnGas");
  BuildCompany();
  BuildPrint();
  BuildLanguage();
  BuildOther();
  BuildWelders();
  for (TmyCaptionPanel* p : {pnlOwnGW, pnlOwnSZW, pnlOwnGas}) BuildOwn(p);
  InitTree();
  InitLang();
  ConnectSettingsWrites();
}

void TffOptions::ConnectSettingsWrites() {
  // a value kept in the settings is written as soon as the user has changed it: a crash loses nothing
  const QList<QWidget*> clients = {ClientOf(pnlCompanyData), ClientOf(pnlPrintData), ClientOf(pnlLanguage),
                                   ClientOf(pnlOther), ClientOf(pnlWelders)};
  for (QWidget* client : clients) {
    for (QLineEdit* e : client->findChildren<QLineEdit*>())
      if (!ofDataPath || !ofDataPath->isAncestorOf(e))  // the data folder is checked when the page is left
        connect(e, &QLineEdit::editingFinished, this, [this] { WriteEditedSettings(); });
    for (QAbstractButton* b : client->findChildren<QAbstractButton*>())
      if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, [this] { WriteEditedSettings(); });
    for (QComboBox* c : client->findChildren<QComboBox*>())
      connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { WriteEditedSettings(); });
  }
}

void TffOptions::WriteEditedSettings() {
  if (FFilling) return;
  SaveSettingValues();
  AppData().WriteSettings();
}

TmyCaptionPanel* TffOptions::NewMainPanel(const char* AName) {
  auto* p = new TmyCaptionPanel;
  p->setObjectName(QString::fromLatin1(AName));
  p->SetColor(Qt::white);
  p->SetColorTo(Qt::white);
  TGradientPanel* bar = p->CaptionPanel();
  bar->setFixedHeight(ScaleDPI(this, 30));
  bar->SetColor(kMainCaption);
  QFont f = bar->font();
  f.setBold(true);
  f.setPixelSize(ScaleDPI(this, 14));
  bar->setFont(f);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  bar->setPalette(pal);
  auto* client = new QWidget(p);
  client->setObjectName(QStringLiteral("Client"));
  SetAlign(client, alClient);
  FStack->addWidget(p);
  FMainPanels << p;
  return p;
}

TmyCaptionPanel* TffOptions::NewSubPanel(QWidget* AParent, const char* AName) {
  auto* p = new TmyCaptionPanel(AParent);
  p->setObjectName(QString::fromLatin1(AName));
  p->SetColor(Qt::white);
  p->SetColorTo(Qt::white);
  TGradientPanel* bar = p->CaptionPanel();
  bar->SetColor(QColor(0xE0, 0xE0, 0xD9));
  QFont f = bar->font();
  f.setBold(true);
  bar->setFont(f);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));  // navy
  bar->setPalette(pal);
  auto* client = new QWidget(p);
  client->setObjectName(QStringLiteral("Client"));
  SetAlign(client, alClient);
  FSubPanels << p;
  return p;
}

QWidget* TffOptions::ClientOf(TmyCaptionPanel* APanel) const {
  return APanel->findChild<QWidget*>(QStringLiteral("Client"), Qt::FindDirectChildrenOnly);
}

void TffOptions::BuildCompany() {
  auto* lay = new QVBoxLayout(ClientOf(pnlCompanyData));
  GroupBox1 = new QGroupBox(ClientOf(pnlCompanyData));
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* g = new QVBoxLayout(GroupBox1);
  eCompanyName = NewEdit(GroupBox1, "eCompanyName");
  g->addWidget(eCompanyName);
  lay->addWidget(GroupBox1);
  lay->addStretch(1);
}

void TffOptions::BuildPrint() {
  QWidget* client = ClientOf(pnlPrintData);
  auto* lay = new QVBoxLayout(client);
  lay->setSpacing(ScaleDPI(this, 8));

  pnlLogo = NewSubPanel(client, "pnlLogo");
  pnlLogo->setMinimumHeight(ScaleDPI(this, 230));
  auto* logo = new QGridLayout(ClientOf(pnlLogo));
  R_Text = new QRadioButton(ClientOf(pnlLogo));
  R_Text->setObjectName(QStringLiteral("R_Text"));
  R_Text->setProperty(kTextIdProperty, QStringLiteral("coText"));
  R_Text->setChecked(true);
  R_BMP = new QRadioButton(ClientOf(pnlLogo));
  R_BMP->setObjectName(QStringLiteral("R_BMP"));
  R_BMP->setProperty(kTextIdProperty, QStringLiteral("coBitmap"));
  connect(R_Text, &QRadioButton::toggled, this, [this] { R_TextClick(); });
  connect(R_BMP, &QRadioButton::toggled, this, [this] { R_TextClick(); });

  Pnl_Text = new QWidget(ClientOf(pnlLogo));
  Pnl_Text->setObjectName(QStringLiteral("Pnl_Text"));
  auto* texts = new QFormLayout(Pnl_Text);
  E_Text1 = NewEdit(Pnl_Text, "E_Text1");
  E_Text2 = NewEdit(Pnl_Text, "E_Text2");
  E_Text3 = NewEdit(Pnl_Text, "E_Text3");
  lblText1 = new QLabel(Pnl_Text);
  lblText2 = new QLabel(Pnl_Text);
  lblText3 = new QLabel(Pnl_Text);
  texts->addRow(lblText1, E_Text1);
  texts->addRow(lblText2, E_Text2);
  texts->addRow(lblText3, E_Text3);

  Pnl_BMP = new QWidget(ClientOf(pnlLogo));
  Pnl_BMP->setObjectName(QStringLiteral("Pnl_BMP"));
  auto* bmp = new QVBoxLayout(Pnl_BMP);
  E_BMP = new TOpenFile(Pnl_BMP);
  E_BMP->setObjectName(QStringLiteral("E_BMP"));
  E_BMP->Button()->setObjectName(QStringLiteral("BtnDatei"));
  E_BMP->Button()->setText(QStringLiteral("..."));
  // the picture dialog of this page in place of the field's own
  disconnect(E_BMP->Button(), nullptr, E_BMP, nullptr);
  connect(E_BMP->Button(), &QToolButton::clicked, this, [this] { BtnDateiClick(); });
  connect(E_BMP, &TOpenFile::OnChange, this, [this] { E_BMPChange(); });
  Label1 = new QLabel(Pnl_BMP);
  Label1->setObjectName(QStringLiteral("Label1"));
  IM = new QLabel(Pnl_BMP);
  IM->setObjectName(QStringLiteral("IM"));
  IM->setAlignment(Qt::AlignCenter);
  IM->setFixedSize(ScaleDPI(this, 220), ScaleDPI(this, 90));
  IM->setFrameShape(QFrame::StyledPanel);
  lblPictureNote = new QLabel(Pnl_BMP);
  lblPictureNote->setObjectName(QStringLiteral("lblPictureNote"));
  lblPictureNote->setStyleSheet(QStringLiteral("color: #a00000"));
  bmp->addWidget(E_BMP);
  bmp->addWidget(Label1);
  auto* pic = new QHBoxLayout;
  pic->addWidget(IM);
  pic->addWidget(lblPictureNote, 1);
  bmp->addLayout(pic);

  logo->addWidget(R_Text, 0, 0);
  logo->addWidget(R_BMP, 0, 1);
  logo->addWidget(Pnl_Text, 1, 0, Qt::AlignTop);
  logo->addWidget(Pnl_BMP, 1, 1, Qt::AlignTop);
  logo->setColumnStretch(0, 1);
  logo->setColumnStretch(1, 1);
  lay->addWidget(pnlLogo);

  myCaptionPanel1 = NewSubPanel(client, "myCaptionPanel1");
  myCaptionPanel1->setProperty(kTextIdProperty, QStringLiteral("xlOverview"));
  myCaptionPanel1->setMinimumHeight(ScaleDPI(this, 60));
  auto* general = new QVBoxLayout(ClientOf(myCaptionPanel1));
  cbPagination = new QCheckBox(ClientOf(myCaptionPanel1));
  cbPagination->setObjectName(QStringLiteral("cbPagination"));
  cbPagination->setProperty(kTextIdProperty, QStringLiteral("xlODPagination"));
  general->addWidget(cbPagination);
  lay->addWidget(myCaptionPanel1);

  myCaptionPanel2 = NewSubPanel(client, "myCaptionPanel2");
  myCaptionPanel2->setMinimumHeight(ScaleDPI(this, 60));
  auto* wps = new QFormLayout(ClientOf(myCaptionPanel2));
  E_WPSFooter = NewEdit(ClientOf(myCaptionPanel2), "E_WPSFooter");
  lblWPSFooter = new QLabel(ClientOf(myCaptionPanel2));
  wps->addRow(lblWPSFooter, E_WPSFooter);
  lay->addWidget(myCaptionPanel2);

  myCaptionPanel3 = NewSubPanel(client, "myCaptionPanel3");
  myCaptionPanel3->setMinimumHeight(ScaleDPI(this, 110));
  auto* wq = new QFormLayout(ClientOf(myCaptionPanel3));
  E_WQHeader = NewEdit(ClientOf(myCaptionPanel3), "E_WQHeader");
  E_WQFooter = NewEdit(ClientOf(myCaptionPanel3), "E_WQFooter");
  lblWQHeader = new QLabel(ClientOf(myCaptionPanel3));
  lblWQFooter = new QLabel(ClientOf(myCaptionPanel3));
  lblFooterZB = new QLabel(ClientOf(myCaptionPanel3));
  lblFooterZB->setObjectName(QStringLiteral("lblFooterZB"));
  lblFooterZB->setStyleSheet(QStringLiteral("color: gray"));
  wq->addRow(lblWQHeader, E_WQHeader);
  wq->addRow(lblWQFooter, E_WQFooter);
  wq->addRow(QString(), lblFooterZB);
  lay->addWidget(myCaptionPanel3);
  lay->addStretch(1);
}

void TffOptions::BuildLanguage() {
  QWidget* client = ClientOf(pnlLanguage);
  auto* lay = new QVBoxLayout(client);
  gbUnits = new QGroupBox(client);
  gbUnits->setObjectName(QStringLiteral("gbUnits"));
  auto* units = new QGridLayout(gbUnits);
  lblCurrency = new QLabel(gbUnits);
  cbCurrency = new QComboBox(gbUnits);
  cbCurrency->setObjectName(QStringLiteral("cbCurrency"));
  cbCurrency->setEditable(true);
  cbCurrency->addItems({QStringLiteral("€"), QStringLiteral("£"), QStringLiteral("$")});
  cbCurrency->setMinimumWidth(ScaleDPI(this, 80));
  rbUnitSI = new QRadioButton(gbUnits);
  rbUnitSI->setObjectName(QStringLiteral("rbUnitSI"));
  rbUnitSI->setChecked(true);
  rbUnitUS = new QRadioButton(gbUnits);
  rbUnitUS->setObjectName(QStringLiteral("rbUnitUS"));
  units->addWidget(lblCurrency, 0, 0);
  units->addWidget(cbCurrency, 0, 1, Qt::AlignLeft);
  units->addWidget(rbUnitSI, 1, 0, 1, 2);
  units->addWidget(rbUnitUS, 2, 0, 1, 2);
  units->setColumnStretch(1, 1);
  lay->addWidget(gbUnits);

  gbLanguage = new QGroupBox(client);
  gbLanguage->setObjectName(QStringLiteral("gbLanguage"));
  auto* langs = new QGridLayout(gbLanguage);
  lbLingua = new QLabel(gbLanguage);
  lbLingua->setProperty(kTextIdProperty, QStringLiteral("coLanguage1"));
  Label5 = new QLabel(gbLanguage);
  Label5->setProperty(kTextIdProperty, QStringLiteral("coLanguageA"));
  cbLanguage = new TMorvValueCombo(gbLanguage);
  cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
  cbLanguageAlternative = new TMorvValueCombo(gbLanguage);
  cbLanguageAlternative->setObjectName(QStringLiteral("cbLanguageAlternative"));
  for (TMorvValueCombo* c : {cbLanguage, cbLanguageAlternative}) {
    c->setMinimumWidth(ScaleDPI(this, 260));
    connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { cbLanguageChange(); });
  }
  langs->addWidget(lbLingua, 0, 0);
  langs->addWidget(cbLanguage, 0, 1, Qt::AlignLeft);
  langs->addWidget(Label5, 1, 0);
  langs->addWidget(cbLanguageAlternative, 1, 1, Qt::AlignLeft);
  lblNumberFormat = new QLabel(gbLanguage);
  lblNumberFormat->setObjectName(QStringLiteral("lblNumberFormat"));
  lblNumberFormat->setWordWrap(true);
  lblNumberFormat->hide();
  langs->addWidget(lblNumberFormat, 2, 0, 1, 2);
  langs->setColumnStretch(1, 1);
  lay->addWidget(gbLanguage);
  lay->addStretch(1);
}

void TffOptions::BuildOther() {
  QWidget* client = ClientOf(pnlOther);
  auto* lay = new QVBoxLayout(client);
  lblOther = new QLabel(client);
  lblOther->setObjectName(QStringLiteral("lblOther"));
  lblOther->setWordWrap(true);
  chbStrongMatrix = new QCheckBox(client);
  chbStrongMatrix->setObjectName(QStringLiteral("chbStrongMatrix"));
  auto* readOnly = new QCheckBox(client);  // kept for the design, never shown
  readOnly->setObjectName(QStringLiteral("cbDataWelderQualiReadOnly"));
  readOnly->hide();
  ofDataPath = new TOpenFile(client);
  ofDataPath->setObjectName(QStringLiteral("ofDataPath"));
  ofDataPath->SetKind(ofPath);
  // a folder that can't be used is reported as soon as it is chosen
  connect(ofDataPath->Edit(), &QLineEdit::editingFinished, this, [this] { CheckDataPathChoice(); });
  connect(
      ofDataPath->Button(), &QToolButton::clicked, this, [this] { CheckDataPathChoice(); },
      Qt::QueuedConnection);
  lblSupport = new QLabel(client);
  eSupport = NewEdit(client, "eSupport");
  lblUpdateHost = new QLabel(client);
  eUpdateHost = NewEdit(client, "eUpdateHost");
  lay->addWidget(lblOther);
  lay->addWidget(chbStrongMatrix);
  lay->addSpacing(ScaleDPI(this, 16));
  lay->addWidget(ofDataPath);
  lay->addSpacing(ScaleDPI(this, 16));
  lay->addWidget(lblSupport);
  lay->addWidget(eSupport);
  lay->addSpacing(ScaleDPI(this, 16));
  lay->addWidget(lblUpdateHost);
  lay->addWidget(eUpdateHost);
  lay->addStretch(1);
}

void TffOptions::BuildOwn(TmyCaptionPanel* APanel) {
  auto* lay = new QVBoxLayout(ClientOf(APanel));
  auto* note = new QLabel(ClientOf(APanel));
  note->setObjectName(QStringLiteral("lblEmpty"));
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color: gray"));
  FOwnNotes << note;
  lay->addWidget(note);
  lay->addStretch(1);
}

// ------------------------------------------------------------------ the list

bool TffOptions::eventFilter(QObject* AObj, QEvent* AEvent) {
  if (AObj == FTree->viewport() &&
      (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick)) {
    const QPoint pos = static_cast<QMouseEvent*>(AEvent)->position().toPoint();
    if (!PanelOfRow(RowOf(FTree->GetNodeAt(pos.x(), pos.y())))) return true;
  }
  return TffBaseMain::eventFilter(AObj, AEvent);
}

void TffOptions::InitTree() {
  FTree->Clear();
  FRows.clear();
  for (int i = 0; i < 9; ++i) FRows << FTree->AddChild(nullptr);
  SelectRow(0);
}

int TffOptions::RowOf(TVirtualNode* ANode) const { return ANode ? int(FRows.indexOf(ANode)) : -1; }

TmyCaptionPanel* TffOptions::PanelOfRow(int ARow) const {
  if (ARow < 0 || ARow >= 9 || ARow == kSeparatorRow) return nullptr;
  return FMainPanels.value(ARow < kSeparatorRow ? ARow : ARow - 1);
}

TmyCaptionPanel* TffOptions::CurrentPanel() const {
  return qobject_cast<TmyCaptionPanel*>(FStack->currentWidget());
}

int TffOptions::CurrentRow() const { return RowOf(FTree->FocusedNode()); }

bool TffOptions::SelectRow(int ARow) {
  TmyCaptionPanel* panel = PanelOfRow(ARow);
  if (!panel) return false;
  FTree->SetFocusedNode(FRows[ARow]);
  if (FTree->FocusedNode() != FRows[ARow]) return false;
  FTree->ClearSelection();
  FTree->SetSelected(FRows[ARow], true);
  FStack->setCurrentWidget(panel);
  return true;
}

// ------------------------------------------------------------------ texts

void TffOptions::InitLang() {
  TffBaseMain::InitLang();
  const QString companyInfo = T("Dialogs", "setCompanyInfo", "Company data");
  pnlCompanyData->SetCaption(companyInfo);
  pnlPrintData->SetCaption(T("Dialogs", "setPrintOut", "Printouts"));
  pnlLanguage->SetCaption(T("New", "coLanguage", "Language") + QStringLiteral(" / ") +
                          T("New", "xlT_Units", "Units"));
  pnlOther->SetCaption(T("Dialogs", "setOther", "Other"));
  pnlWelders->SetCaption(T("New", "xlMainWelders", "Welders and operators"));
  pnlOwnGW->SetCaption(T("New", "xlPIOwnParentmaterials", "Own base materials"));
  pnlOwnSZW->SetCaption(T("New", "xlPIOwnSZWs", "Own filler metals"));
  pnlOwnGas->SetCaption(T("New", "xlPIOwnGAS", "Own gases"));
  GroupBox1->setTitle(T("Dialogs", "setCompanyName", "Company name"));
  gbLanguage->setTitle(T("Dialogs", "setSelectLanguage", "Language"));
  Label1->setText(T("Dialogs", "setPreview", "Preview"));
  lblOther->setText(T("Dialogs", "setStrongData1"));
  chbStrongMatrix->setText(T("Dialogs", "setStrongData2"));
  E_BMP->SetCaption(T("Common", "coFile", "File"));
  lblCurrency->setText(T("Common", "coCurrency", "Currency"));
  gbUnits->setTitle(T("New", "xlT_Units", "Units"));
  rbUnitSI->setText(T("New", "xlT_UnitsSI", "Metric (SI)"));
  rbUnitUS->setText(T("New", "xlT_UnitsUS", "Imperial (US)"));
  lblFooterZB->setText(T("Dialogs", "setFooterZB"));
  R_Text->setText(T("New", "coText", "Text"));
  R_BMP->setText(T("New", "coBitmap", "Picture"));
  lbLingua->setText(T("New", "coLanguage1", "Language of the program"));
  Label5->setText(T("New", "coLanguageA", "Second language"));
  UpdateNumberFormatNote();
  myCaptionPanel1->SetCaption(T("New", "xlOverview", "General"));
  cbPagination->setText(T("New", "xlODPagination", "Print page numbers"));
  pnlLogo->SetCaption(T("Dialogs", "setLogo", "Company block"));
  myCaptionPanel2->SetCaption(T("Dialogs", "setPrintWPSPQR", "WPS and PQR"));
  myCaptionPanel3->SetCaption(QStringLiteral("  ") + T("WQ", "wqWelderCertification", "Welder certificate"));
  lblWQHeader->setText(T("Print", "prHeader", "Header"));
  lblWPSFooter->setText(T("Print", "prFooter", "Footer"));
  lblWQFooter->setText(T("Print", "prFooter", "Footer"));
  lblText1->setText(T("Dialogs", "setLine1", "Line 1"));
  lblText2->setText(T("Dialogs", "setLine2", "Line 2"));
  lblText3->setText(T("Dialogs", "setLine3", "Line 3"));
  ofDataPath->SetCaption(T("Common", "coPathData", "Data folder") + QStringLiteral(":"));
  lblSupport->setText(T("Dialogs", "setSupport", "Support keywords"));
  lblUpdateHost->setText(T("New", "xlT_OptUpdateHost", "Update server (host name, reached through HTTPS)"));
  GBox1->setTitle(T("New", "xlWAAlarmSettingsSixMonths", "Six-month confirmation"));
  GBox2->setTitle(T("New", "xlWAAlarmSettingsCertificate", "Certificate validity"));
  GBox3->setTitle(T("New", "xlWAAlarmSettingsOtherCertificate", "Other certificates"));
  const QString levels[] = {T("New", "xlWAAlarmExpired", "Expired"), T("New", "xlWAAlarmAlarm", "Alarm"),
                            T("New", "xlWAAlarmWarning", "Warning")};
  const QString days = T("New", "xlWAAlarmDays", "days");
  for (int i = 0; i + 1 < FAlarmCaptions.size(); i += 2) {
    FAlarmCaptions[i]->setText(levels[(i / 2) % 3]);
    FAlarmCaptions[i + 1]->setText(days);
  }
  const QString empty =
      T("New", "xlT_OwnDataNoEditor", "The editor of your own entries is not available in this version.");
  for (QLabel* note : FOwnNotes) note->setText(empty);
  FRestartText = T("Common", "coRestart", "Bitte das Programm neu starten!");
  FillLanguageCombos();
  FTree->viewport()->update();
}

void TffOptions::FillLanguageCombos() {
  FFilling = true;
  FillLinguaComboBox(cbLanguage, QStringLiteral("coLingua"), Lingua().GetLingua(), false);
  // the second language may also be none
  cbLanguageAlternative->ClearItems();
  cbLanguageAlternative->AddItemLine(QStringLiteral("none=") + T("New", "xlT_LanguageNone", "(none)"));
  for (const QString& line : LanguageListLines(QStringLiteral("coLingua")))
    cbLanguageAlternative->AddItemLine(line);
  cbLanguageAlternative->SetValue(Lingua().GetLinguaA().isEmpty() ? QStringLiteral("none")
                                                                  : Lingua().GetLinguaA());
  FFilling = false;
}

void TffOptions::UpdateNumberFormatNote() {
  if (!lblNumberFormat) return;
  // the values of a session hold their numbers and dates in the format they
  // were read or typed in: that format stays until the next start, which
  // takes the new language's (unless the user's own locale speaks it)
  const QLocale running;
  const QLocale ui = InterfaceLocale(Lingua().GetLingua());
  const QLocale next = QLocale::system().language() == ui.language() ? QLocale::system() : ui;
  const bool differs = running.decimalPoint() != next.decimalPoint() ||
                       running.dateFormat(QLocale::ShortFormat) != next.dateFormat(QLocale::ShortFormat);
  lblNumberFormat->setVisible(differs);
  if (!differs) return;
  const QString now = running.toString(1234.5, 'f', 1).remove(running.groupSeparator()) + QStringLiteral(", ") +
                      DateToStr(Today());
  lblNumberFormat->setText(ReplacePlaceholders(
      T("New", "coLanguageNumbersNextStart",
        "Numbers and dates keep the format the program started with (%s); the new language's format applies "
        "from the next start."),
      {now}));
}

void TffOptions::cbLanguageChange() {
  if (FFilling) return;
  const QString gui = cbLanguage->GetValue();
  const QString second = cbLanguageAlternative->GetValue();
  Lingua().SetLingua(gui.isEmpty() ? QStringLiteral("system") : gui, second);
  AppData().MainData.SetLanguage(Lingua().GetLingua());
  AppData().MainData.SetLanguageA(Lingua().GetLinguaA() == u"none" ? QString() : Lingua().GetLinguaA());
  if (IqorEventFIFO* bus = EventFIFO(); bus && GetEnvironment())
    bus->SendEvent(EV_LANGUAGE_CHANGED);
  else
    InitLang();
  UpdateNumberFormatNote();
}

// ------------------------------------------------------------------ life

void TffOptions::AfterInitEnvironment() {
  TffBaseMain::AfterInitEnvironment();
  if (!GetEnvironment()) return;
  Init();
  HostPluginEditors();
}

void TffOptions::InitImages(IImages* AImages) {
  TffBaseMain::InitImages(AImages);
  auto* dm = dynamic_cast<TDMImages*>(AImages);
  if (!dm) return;
  for (QLabel* pic : FAlarmPictures) {
    QString name = pic->objectName();
    if (dm->GetImageIndex(ltSmall, name) < 0) name = QStringLiteral("RSIcon_") + name.replace(u'-', u'_');
    pic->setPixmap(dm->GetPixmap(name, ltSmall));
  }
}

void TffOptions::Init() {
  LoadValues();
  R_TextClick();
  SelectRow(0);
}

void TffOptions::HostPluginEditors() {
  const std::pair<const char*, TmyCaptionPanel*> hosts[] = {
      {"ffPluginDlg_OwnGW", pnlOwnGW}, {"ffPluginDlg_OwnSZW", pnlOwnSZW}, {"ffPluginDlg_OwnGas", pnlOwnGas}};
  for (const auto& [name, panel] : hosts) {
    auto* form = dynamic_cast<QWidget*>(GetEnvironment()->Obj(QString::fromLatin1(name)));
    if (!form) continue;
    QWidget* client = ClientOf(panel);
    for (QLabel* note : client->findChildren<QLabel*>(QStringLiteral("lblEmpty"))) note->hide();
    form->setParent(client);
    form->setWindowFlags(Qt::Widget);
    // the editor takes the page's height, not the note's stretch below it
    auto* box = static_cast<QBoxLayout*>(client->layout());
    for (int i = box->count() - 1; i >= 0; --i)
      if (box->itemAt(i)->spacerItem()) delete box->takeAt(i);
    box->addWidget(form, 1);
    form->show();
  }
}

void TffOptions::DoEventFIFO(IqorEvent& AEvent) {
  TffBaseMain::DoEventFIFO(AEvent);
  if (AEvent.GetTyp() == EV_SAVE_OPTIONS) {
    SaveValues();
    AppData().WriteSettings();
    if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_SETTINGS_CHANGED);
  }
}

void TffOptions::R_TextClick() {
  Pnl_Text->setEnabled(R_Text->isChecked());
  Pnl_BMP->setEnabled(R_BMP->isChecked());
}

void TffOptions::E_BMPChange() {
  const QString file = E_BMP->FileName().trimmed();
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    lblPictureNote->clear();
    return;  // the preview stays as it is
  }
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    IM->clear();
    lblPictureNote->setText(T("New", "xlT_msg_PictureUnreadable", "This file cannot be read as a picture."));
    return;
  }
  lblPictureNote->clear();
  IM->setPixmap(QPixmap::fromImage(image.scaled(IM->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TffOptions::BtnDateiClick() {
  QFileDialog dlg(this);
  dlg.setObjectName(QStringLiteral("OPD"));
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setNameFilters(PictureFilters());
  if (!E_BMP->FileName().isEmpty()) dlg.setDirectory(QFileInfo(E_BMP->FileName()).absolutePath());
  if (DialogService().ExecDialog(&dlg) != mrOk) return;
  const QStringList files = dlg.selectedFiles();
  if (!files.isEmpty()) E_BMP->SetFileName(QDir::toNativeSeparators(files.first()));
}

// ------------------------------------------------------------------ values

void TffOptions::LoadValues() {
  TAppData& data = AppData();
  eCompanyName->setText(data.Options.CompanyName);
  E_Text1->setText(data.Options.Text1);
  E_Text2->setText(data.Options.Text2);
  E_Text3->setText(data.Options.Text3);
  E_BMP->SetFileName(data.Options.GraphicPath);
  if (data.Options.ShowGraphic)
    R_BMP->setChecked(true);
  else
    R_Text->setChecked(true);
  chbStrongMatrix->setChecked(data.Options.StrongData);
  cbCurrency->setCurrentText(data.Options.Currency());
  rbUnitUS->setChecked(data.Options.Imperial());
  rbUnitSI->setChecked(!data.Options.Imperial());
  FillLanguageCombos();
  ofDataPath->SetFileName(QDir::toNativeSeparators(
      data.MainData.DataPathNew.isEmpty() ? SC_DATA_PATH : data.MainData.DataPathNew));
  E_WQHeader->setText(data.WelderQuali.Certification.Header);
  E_WQFooter->setText(data.WelderQuali.Certification.Footer);
  if (XSetter) {
    TXSettingsBase* print = XSetter->N(QStringLiteral("PrintWPS"));
    cbPagination->setChecked(print->Value(QStringLiteral("Pagination"), false)->GetB());
    E_WPSFooter->setText(print->Value(QStringLiteral("Footer"), QString())->S());
    eSupport->setText(
        XSetter->N(QStringLiteral("Support"))->Value(QStringLiteral("SupportString"), QString())->S());
    eUpdateHost->setText(XSetter->N(QStringLiteral("WebUpdate"))->Value(QStringLiteral("Host"), QString())->S());
  }
  const TAlarmDays* tables[] = {&TWeldersAlarmUtils::SixMonthDays(), &TWeldersAlarmUtils::ValidCertDays(),
                                &TWeldersAlarmUtils::OtherCertDays()};
  TIntegerEdit* edits[3][3] = {{eSixM_Passed, eSixM_Alarm, eSixM_Warning},
                               {eTest_Passed, eTest_Alarm, eTest_Warning},
                               {eOtherCert_Passed, eOtherCert_Alarm, eOtherCert_Warning}};
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 3; ++i) edits[g][i]->SetValue((*tables[g])[i]);
  E_BMPChange();
}

void TffOptions::SaveValues() {
  SaveSettingValues();
  SaveDataPath();
}

void TffOptions::SaveSettingValues() {
  TAppData& data = AppData();
  data.Options.CompanyName = eCompanyName->text();
  data.Options.Text1 = E_Text1->text();
  data.Options.Text2 = E_Text2->text();
  data.Options.Text3 = E_Text3->text();
  data.Options.GraphicPath = E_BMP->FileName();
  data.Options.ShowGraphic = R_BMP->isChecked();
  data.Options.StrongData = chbStrongMatrix->isChecked();
  data.Options.SetCurrency(cbCurrency->currentText());
  data.Options.SetImperial(rbUnitUS->isChecked());
  data.WelderQuali.Certification.Header = E_WQHeader->text();
  data.WelderQuali.Certification.Footer = E_WQFooter->text();
  if (XSetter) {
    TXSettingsBase* print = XSetter->N(QStringLiteral("PrintWPS"));
    print->V(QStringLiteral("Pagination"))->SetB(cbPagination->isChecked());
    print->V(QStringLiteral("Footer"))->SetS(E_WPSFooter->text());
    print->N(QStringLiteral("ASME"));
  }
  SaveAlarmDays();
  if (XSetter) {
    XSetter->N(QStringLiteral("Support"))->V(QStringLiteral("SupportString"))->SetS(eSupport->text());
    // the update check reaches its server through HTTPS by its host name: a typed scheme or slash goes
    QString host = eUpdateHost->text().trimmed();
    if (host.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) host = host.mid(8);
    while (host.endsWith(u'/')) host.chop(1);
    XSetter->N(QStringLiteral("WebUpdate"))->V(QStringLiteral("Host"))->SetS(host);
  }
}

bool TffOptions::CheckDataPathChoice() {
  const QString chosen = QDir::fromNativeSeparators(ofDataPath->FileName().trimmed());
  if (chosen.isEmpty() || SameFolder(chosen, SC_DATA_PATH)) return true;
  QString reason;
  if (CheckWritableFolder(chosen, &reason)) {
    FReportedBadFolder.clear();
    return true;
  }
  // reported once for this text; the folder is not stored
  if (FReportedBadFolder != chosen) {
    FReportedBadFolder = chosen;
    const QString format = T("New", "xlT_msg_DataPathNotCreated",
                             "The data folder \"%s\" cannot be created. Documents cannot be saved there.");
    MorvMsgDlg(ReplacePlaceholders(format, {QDir::toNativeSeparators(chosen)}), mtError, {mbOK});
  }
  return false;
}

void TffOptions::SaveDataPath() {
  TAppMainData& main = AppData().MainData;
  const QString chosen = QDir::fromNativeSeparators(ofDataPath->FileName().trimmed());
  if (chosen.isEmpty() || SameFolder(chosen, SC_DATA_PATH)) {
    main.DataPathNew.clear();
    FReportedBadFolder.clear();
    return;
  }
  if (!CheckDataPathChoice()) return;
  QString folder = QDir::cleanPath(QDir(chosen).absolutePath());
  if (!folder.endsWith(u'/')) folder += u'/';
  main.DataPathNew = folder;
  // until the restart everything is read from and saved into the folder in use: said now, with both folders
  MorvMsgDlg(ReplacePlaceholders(T("New", "xlT_msg_DataPathNextStart",
                                   "The data folder \"%s\" is used from the next start. Until then documents and "
                                   "your own catalogue entries are read from and saved in \"%s\"; nothing is "
                                   "moved. Please restart the program."),
                                 {QDir::toNativeSeparators(folder), QDir::toNativeSeparators(SC_DATA_PATH)}),
             mtInformation, {mbOK});
}

}  // namespace morv
