#include "pqrui/print/PQRPrintDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/tree/TreeEditors.h"
#include "controls/tree/VTree.h"
#include "lang/dialogs/MorvDialogs.h"
#include "pqrui/PQRUiTexts_p.h"
#include "views/fields/FieldSettings.h"

namespace morv {

using pqrui::PqrTextN;

TffPQRPrintDlg::TffPQRPrintDlg(QWidget* AParent) : TffBaseDlg(AParent) {
  setObjectName(QStringLiteral("ffPQRPrintDlg"));
  setWindowTitle(QStringLiteral("Drucken"));
  resize(720, 520);
  auto* row = new QHBoxLayout(ClientArea());
  row->setContentsMargins(8, 8, 8, 8);
  Tree = new TmyVTree(ClientArea());
  Tree->setObjectName(QStringLiteral("Tree"));
  row->addWidget(Tree, 1);
  auto* side = new QVBoxLayout;
  lblConfig = new QLabel(QStringLiteral("Konfiguration"), ClientArea());
  lblConfig->setObjectName(QStringLiteral("lblConfig"));
  cbPrintConfig = new QComboBox(ClientArea());
  cbPrintConfig->setObjectName(QStringLiteral("cbPrintConfig"));
  for (int i = 1; i <= kFieldPrintConfigCount; ++i) cbPrintConfig->addItem(QString::number(i));
  side->addWidget(lblConfig);
  side->addWidget(cbPrintConfig);
  side->addStretch(1);
  row->addLayout(side);
  connect(cbPrintConfig, &QComboBox::activated, this, [this](int AIndex) { cbPrintConfigChange(AIndex); });

  Tree->SetMiscOptions(Tree->MiscOptions() + toCheckSupport + toEditable + toGridExtensions + toEditOnClick);
  Tree->SetPaintOptions(Tree->PaintOptions() - toShowButtons - toShowTreeLines - toShowRoot + toShowHorzGridLines +
                        toShowVertGridLines);
  Tree->SetSelectionOptions(Tree->SelectionOptions() + toExtendedFocus);
  Tree->EditDelay = 300;
  Tree->SetDefaultNodeHeight(22);
  TmyVTreeHeader* header = Tree->Header();
  header->SetOptions(header->Options() + hoVisible + hoColumnResize);
  header->SetHeight(22);
  const std::pair<const char*, int> columns[] = {{"Spalte", 200}, {"Breite [mm]", 100}, {"Überschrift", 200}};
  for (const auto& [text, width] : columns) {
    TmyVTreeColumn* c = header->Add();
    c->SetText(QString::fromUtf8(text));
    c->SetWidth(width);
  }
  header->Column(colWidth)->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
  header->SetOptions(header->Options() + hoAutoResize);
  header->SetAutoSizeIndex(colCaption);

  Tree->OnGetText = [this](TmyVTree*, PVirtualNode N, int C, TVSTTextType, QString& S) {
    const TMorvField* f = FieldOf(N);
    if (!f || !FFieldDescriber) return;
    const TMorvFieldPrintConfig& p = f->Print[size_t(FFieldDescriber->ActPrintConfig())];
    if (C == colField) S = f->Caption;
    if (C == colWidth) S = QString::number(p.GetWidth());
    if (C == colCaption) S = p.GetCaption();
  };
  Tree->OnEditing = [](TmyVTree*, PVirtualNode, int C, bool& Allowed) { Allowed = C == colWidth || C == colCaption; };
  Tree->OnCreateEditor = [](TmyVTree* T, PVirtualNode N, int C, IVTEditLinkPtr& Link) {
    Link = std::make_shared<TTreeEditSimple>(T->Text(N, C), ecEdit);
  };
  Tree->OnNewText = [this](TmyVTree*, PVirtualNode N, int C, const QString& Text) {
    TMorvField* f = FieldOf(N);
    if (!f || !FFieldDescriber) return;
    TMorvFieldPrintConfig& p = f->Print[size_t(FFieldDescriber->ActPrintConfig())];
    if (C == colWidth) p.FWidth = WidthOfText(Text);
    // the field's own caption typed back is no caption of the configuration's
    if (C == colCaption) p.SetCaption(p.FCaption.isEmpty() && Text == f->Caption ? QString() : Text);
  };
  Tree->OnChecked = [this](TmyVTree* T, PVirtualNode N) {
    TMorvField* f = FieldOf(N);
    if (f && FFieldDescriber) f->Print[size_t(FFieldDescriber->ActPrintConfig())].Print = T->CheckState(N) == csCheckedNormal;
  };

  disconnect(btnOK, &QPushButton::clicked, this, nullptr);
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (btnOKClick()) SetModalResult(mrOk);
  });
  disconnect(btnCancel, &QPushButton::clicked, this, nullptr);
  connect(btnCancel, &QPushButton::clicked, this, [this] {
    btnCancelClick();
    SetModalResult(mrCancel);
  });
}

TffPQRPrintDlg::~TffPQRPrintDlg() {
  Tree->OnGetText = nullptr;
  Tree->OnNewText = nullptr;
  Tree->OnChecked = nullptr;
}

int TffPQRPrintDlg::WidthOfText(const QString& AText) {
  bool ok = false;
  const int w = AText.trimmed().toInt(&ok);
  return ok ? w : 0;
}

TMorvField* TffPQRPrintDlg::FieldOf(const void* ANode) const {
  return static_cast<TMorvField*>(Tree->GetNodeData(static_cast<PVirtualNode>(const_cast<void*>(ANode))));
}

void TffPQRPrintDlg::InitLang() {
  TffBaseDlg::InitLang();
  setWindowTitle(PqrTextN("xlACPrint", QStringLiteral("Print")));
  TmyVTreeHeader* h = Tree->Header();
  h->Column(colField)->SetText(PqrTextN("xlOColumn", QStringLiteral("Column")));
  h->Column(colWidth)->SetText(PqrTextN("xlOmmWidth", QStringLiteral("Width [mm]")));
  h->Column(colCaption)->SetText(PqrTextN("xlOCaption", QStringLiteral("Caption")));
  lblConfig->setText(PqrTextN("xlOConfig", QStringLiteral("Configuration")));
}

void TffPQRPrintDlg::SetFieldDescriber(TMorvFieldDescriber* ADescriber) {
  FFieldDescriber = ADescriber;
  Tree->Clear();
  FSaved.clear();
  if (!ADescriber) return;
  DMFieldSettings().LoadFieldSettings(ADescriber);
  // what Cancel puts back
  FSavedActive = ADescriber->ActPrintConfig();
  for (int i = 0; i < ADescriber->Count(); ++i) FSaved.push_back({ADescriber->Items(i)->Print});
  cbPrintConfig->setCurrentIndex(ADescriber->ActPrintConfig());
  Tree->BeginUpdate();
  for (int i = 0; i < ADescriber->Count(); ++i) {
    PVirtualNode n = Tree->AddChild(nullptr, ADescriber->Items(i));
    Tree->SetCheckType(n, ctCheckBox);
  }
  Tree->EndUpdate();
  LoadChecks();
}

void TffPQRPrintDlg::LoadChecks() {
  if (!FFieldDescriber) return;
  const auto handler = Tree->OnChecked;
  Tree->OnChecked = nullptr;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNextSibling(n))
    if (const TMorvField* f = FieldOf(n))
      Tree->SetCheckState(n, f->Print[size_t(FFieldDescriber->ActPrintConfig())].Print ? csCheckedNormal
                                                                                      : csUncheckedNormal);
  Tree->OnChecked = handler;
  Tree->viewport()->update();
}

void TffPQRPrintDlg::cbPrintConfigChange(int AIndex) {
  if (!FFieldDescriber) return;
  if (Tree->IsEditing()) Tree->EndEditNode();
  FFieldDescriber->SetActPrintConfig(AIndex);
  LoadChecks();
}

bool TffPQRPrintDlg::btnOKClick() {
  if (Tree->IsEditing()) Tree->EndEditNode();
  if (!FFieldDescriber) return true;
  QString error;
  if (!DMFieldSettings().SaveFieldSettings(FFieldDescriber, &error)) {
    MorvMsgDlg(error, mtError, {mbOK});
    return false;
  }
  return true;
}

void TffPQRPrintDlg::btnCancelClick() {
  if (Tree->IsEditing()) Tree->CancelEditNode();
  if (!FFieldDescriber || int(FSaved.size()) != FFieldDescriber->Count()) return;
  for (int i = 0; i < FFieldDescriber->Count(); ++i) FFieldDescriber->Items(i)->Print = FSaved[size_t(i)].Print;
  FFieldDescriber->SetActPrintConfig(FSavedActive);
}

}  // namespace morv
