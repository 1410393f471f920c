#include "pqrui/page/PQRHeader.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/node/ValueData.h"
#include "controls/ImageList.h"
#include "framework/Images.h"
#include "lang/LookUpValueList.h"
#include "lang/filters/DataFilter.h"
#include "pqr/PQRData.h"
#include "pqrui/PQRCaptions.h"
#include "pqrui/PQRUiTexts_p.h"
#include "views/editors/MorvComp.h"
#include "views/editors/MorvCtrls2.h"

namespace morv {

using pqrui::PqrTextN;

namespace {

QString PqrHeaderValue(const TPQRData* APQR, const QString& AName) {
  const TValueData* v = APQR ? APQR->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

QWidget* PqrHeaderPanel(QWidget* AParent, const char* AName) {
  auto* w = new QWidget(AParent);
  w->setObjectName(QString::fromLatin1(AName));
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  return w;
}

}  // namespace

TffPQRHeader::TffPQRHeader(QWidget* AParent) : TffBase(AParent) {
  setObjectName(QStringLiteral("ffPQRHeader"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);

  auto makeEdit = [this](QWidget* APanel, const char* AName, const char* AData) {
    auto* e = new TMorvLblEdit(APanel);
    e->setObjectName(QString::fromLatin1(AName));
    e->SetMorvDataName(QString::fromLatin1(AData));
    e->setMinimumWidth(150);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { EditDone(e); });
    MorvControls << e;
    return e;
  };
  auto addRow = [this](QWidget* APanel, int ARow, QWidget* AEdit, int ACol = 0) {
    auto* label = new QLabel(APanel);
    label->setMinimumWidth(100);
    static_cast<QGridLayout*>(APanel->layout())->addWidget(label, ARow, ACol);
    static_cast<QGridLayout*>(APanel->layout())->addWidget(AEdit, ARow, ACol + 1);
    FLabels << qMakePair(AEdit, label);
    return label;
  };

  // number, WPS and the take-over
  QWidget* left = PqrHeaderPanel(this, "pnlLeft");
  ePQRNr = new QLineEdit(left);
  ePQRNr->setObjectName(QStringLiteral("ePQRNr"));
  ePQRNr->setReadOnly(true);
  ePQRNr->setMinimumWidth(150);
  QFont bold = ePQRNr->font();
  bold.setBold(true);
  ePQRNr->setFont(bold);
  addRow(left, 0, ePQRNr);
  eWPSNo = makeEdit(left, "eWPSNo", "WPSNoRev");
  addRow(left, 1, eWPSNo);
  btnWPS = new QPushButton(left);
  btnWPS->setObjectName(QStringLiteral("btnWPS"));
  connect(btnWPS, &QPushButton::clicked, this, [this] {
    if (OnTakeOverWPS) OnTakeOverWPS();
  });
  static_cast<QGridLayout*>(left->layout())->addWidget(btnWPS, 2, 1);
  row->addWidget(left);

  // test centre, number and date
  QWidget* test = PqrHeaderPanel(this, "pnlTest");
  eTestCenter = makeEdit(test, "eTestCenter", "TestCenter");
  addRow(test, 0, eTestCenter);
  eTestNo = makeEdit(test, "eTestNo", "TestNo");
  addRow(test, 1, eTestNo);
  eDate1 = new TMorvKalenderEdit(test);
  eDate1->setObjectName(QStringLiteral("eDate1"));
  eDate1->setMinimumWidth(150);
  eDate1->SetOnValue([this](IMorvCtrl*, const QString&) { DateDone(); });
  lblDate = addRow(test, 2, eDate1);
  lblDate->setObjectName(QStringLiteral("lblDate"));
  // the standard or code the PQR was qualified to: typed, or one of the list's codes
  eProofNorm = makeEdit(test, "eProofNorm", "ProofNorm");
  addRow(test, 3, eProofNorm);
  QStringList norms;
  if (const auto list = CreateLUList(QStringLiteral("xl_WPQR_ProofNormLUV"), QString()))
    for (const auto& item : *list) norms << item->Name;
  auto* completer = new QCompleter(norms, eProofNorm);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  // the code completes where it is typed ("AS" offers "ASME IX"); Return or leaving writes it
  completer->setCompletionMode(QCompleter::InlineCompletion);
  eProofNorm->setCompleter(completer);
  row->addWidget(test);

  // the document folder
  pnlDocuments = PqrHeaderPanel(this, "pnlDocuments");
  acFolderUse = new QAction(this);
  acFolderUse->setObjectName(QStringLiteral("acFolderUse"));
  acFolderUse->setCheckable(true);
  cbUseFolder = new QCheckBox(pnlDocuments);
  cbUseFolder->setObjectName(QStringLiteral("cbUseFolder"));
  // the box follows the action; a click runs it
  connect(cbUseFolder, &QCheckBox::clicked, this, [this](bool AChecked) {
    acFolderUse->setChecked(AChecked);
    acFolderUseExecute();
  });
  connect(acFolderUse, &QAction::toggled, cbUseFolder, &QCheckBox::setChecked);
  static_cast<QGridLayout*>(pnlDocuments->layout())->addWidget(cbUseFolder, 0, 0, 1, 2);
  eFolderName = makeEdit(pnlDocuments, "eFolderName", "FolderName");
  lblFolderName = addRow(pnlDocuments, 1, eFolderName);
  row->addWidget(pnlDocuments);

  // the filter switches of the list
  pnlFilter = new QWidget(this);
  pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
  auto* filter = new QGridLayout(pnlFilter);
  filter->setContentsMargins(12, 4, 6, 4);
  filter->setVerticalSpacing(1);
  int r = 0;
  for (QCheckBox** box : {&cbShowProof, &cbShowFirstScope, &cbShowAllScope, &cbShowActive}) {
    *box = new QCheckBox(pnlFilter);
    auto* icon = new QLabel(pnlFilter);
    icon->setFixedSize(18, 18);
    FFilterIcons << icon;
    filter->addWidget(icon, r, 0);
    filter->addWidget(*box, r, 1);
    connect(*box, &QCheckBox::clicked, this, [this] { ApplyFilter(); });
    ++r;
  }
  cbShowProof->setObjectName(QStringLiteral("cbShowProof"));
  cbShowFirstScope->setObjectName(QStringLiteral("cbShowFirstScope"));
  cbShowAllScope->setObjectName(QStringLiteral("cbShowAllScope"));
  cbShowActive->setObjectName(QStringLiteral("cbShowActive"));
  cbShowFirstScope->setChecked(true);
  row->addWidget(pnlFilter);
  row->addStretch(1);

  InitLang();
  SetisForList(false);
}

TffPQRHeader::~TffPQRHeader() = default;

TPQRData* TffPQRHeader::PQRData() const { return dynamic_cast<TPQRData*>(FPQRData.get()); }

void TffPQRHeader::SetisForList(bool AValue) {
  FisForList = AValue;
  for (TMorvLblEdit* e : MorvControls) e->setReadOnly(AValue);
  eDate1->setEnabled(!AValue);
  pnlFilter->setVisible(AValue);
  btnWPS->setVisible(!AValue);
  pnlDocuments->setVisible(!AValue);
}

void TffPQRHeader::SetPQRData(TPQRData* APQR) {
  FPQRData = APQR;
  Load();
}

void TffPQRHeader::Load() {
  FAutomatic = true;
  ePQRNr->clear();
  for (TMorvLblEdit* e : MorvControls) e->clear();
  eDate1->SetValueS(QString());
  TPQRData* pqr = PQRData();
  if (pqr) {
    ePQRNr->setText(PqrHeaderValue(pqr, QStringLiteral("PQRNo")));
    for (TMorvLblEdit* e : MorvControls) {
      e->setText(PqrHeaderValue(pqr, e->MorvDataName()));
      e->setModified(false);
    }
    eDate1->SetValueS(PqrHeaderValue(pqr, QStringLiteral("TestDate")));
    const TValueData* use = pqr->ValueD(QStringLiteral("FolderUse"));
    acFolderUse->setChecked(use && use->GetAsBoolean());
  } else {
    acFolderUse->setChecked(false);
  }
  eFolderName->setEnabled(acFolderUse->isChecked());
  FAutomatic = false;
}

void TffPQRHeader::EditDone(TMorvLblEdit* AEdit) {
  TPQRData* pqr = PQRData();
  // a code the completer put in counts as typed (Qt clears the edit's modified
  // flag then): what differs from the value is written
  if (FAutomatic || !pqr || FisForList) return;
  AEdit->setModified(false);
  if (TValueData* v = pqr->ValueD(AEdit->MorvDataName()); v && v->GetS() != AEdit->text()) v->SetValue(AEdit->text());
}

void TffPQRHeader::DateDone() {
  TPQRData* pqr = PQRData();
  if (FAutomatic || !pqr || FisForList) return;
  if (TValueData* v = pqr->ValueD(QStringLiteral("TestDate")); v && v->GetS() != eDate1->GetValueS())
    v->SetValue(eDate1->GetValueS());
}

void TffPQRHeader::acFolderUseExecute() {
  TPQRData* pqr = PQRData();
  eFolderName->setEnabled(acFolderUse->isChecked());
  if (FAutomatic || !pqr || FisForList) return;
  TValueData* name = pqr->ValueD(QStringLiteral("FolderName"));
  if (name && name->GetS().trimmed().isEmpty()) {
    name->SetValue(PqrHeaderValue(pqr, QStringLiteral("PQRNo")));
    FAutomatic = true;
    eFolderName->setText(name->GetS());
    FAutomatic = false;
  }
  if (TValueData* use = pqr->ValueD(QStringLiteral("FolderUse")))
    use->SetValue(acFolderUse->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void TffPQRHeader::ApplyFilter() {
  TPQRDataFilter& filter = PQRDataFilter();
  TFilterItemList& header = filter.GetFilter(QStringLiteral("Header"));
  header.Clear();
  const QString type = QStringLiteral("Type");
  if (cbShowProof->isChecked()) header.Add(type, QStringLiteral("P"));
  if (cbShowAllScope->isChecked()) {
    header.Add(type, QStringLiteral("G1"));
    header.Add(type, QStringLiteral("G2"));
  } else if (cbShowFirstScope->isChecked()) {
    header.Add(type, QStringLiteral("G1"));
  }
  TFilterItemList& active = filter.GetFilter(QStringLiteral("Active"));
  active.Clear();
  if (cbShowActive->isChecked()) active.Add(QStringLiteral("State"), QStringLiteral("1"));
  filter.FilterNow();
}

QLabel* TffPQRHeader::LabelOf(QWidget* AEdit) const {
  for (const auto& [edit, label] : FLabels)
    if (edit == AEdit) return label;
  return nullptr;
}

void TffPQRHeader::InitLang() {
  TffBase::InitLang();
  TPQRFieldDescriber* captions = PQRCaptions();
  const std::pair<QWidget*, const char*> fields[] = {
      {ePQRNr, "PQRNo"},   {eWPSNo, "WPSNoRev"}, {eTestCenter, "TestCenter"},
      {eTestNo, "TestNo"}, {eDate1, "TestDate"}, {eProofNorm, "ProofNorm"}};
  for (const auto& [edit, name] : fields) {
    QLabel* label = LabelOf(edit);
    const TMorvField* field = captions ? captions->byDataName(QString::fromLatin1(name)) : nullptr;
    if (label) label->setText((field ? field->Caption : QString::fromLatin1(name)) + u':');
  }
  // the whole hint, in the interface language: the field is as wide as it needs
  const QString hint = PqrTextN("xlPQRDatePlaceholder", QStringLiteral("Please enter a date"));
  eDate1->setPlaceholderText(hint);
  const QMargins margins = eDate1->textMargins();  // the calendar button's room among them
  eDate1->setMinimumWidth(
      std::max(150, eDate1->fontMetrics().horizontalAdvance(hint) + margins.left() + margins.right() + 16));
  cbShowProof->setText(PqrTextN("xlACFilterTestData", QStringLiteral("Test data")));
  cbShowFirstScope->setText(PqrTextN("xlACFilterFirstScope", QStringLiteral("First range of approval")));
  cbShowAllScope->setText(PqrTextN("xlACFilterAllScopes", QStringLiteral("All ranges of approval")));
  cbShowActive->setText(PqrTextN("xlACFilterActiveScopes", QStringLiteral("Active ranges only")));
  btnWPS->setText(PqrTextN("xlACTakeFromWPS", QStringLiteral("Take over from WPS")));
  acFolderUse->setText(PqrTextN("xlDocFolderUse", QStringLiteral("Use a document folder")));
  cbUseFolder->setText(acFolderUse->text());
  lblFolderName->setText(PqrTextN("xlDocFolderName", QStringLiteral("Folder name")) + u':');
}

void TffPQRHeader::InitImages(IImages* AImages) {
  TffBase::InitImages(AImages);
  if (!AImages) return;
  const char* names[] = {"ICON_PQR_ScopeTest", "ICON_PQR_ScopeScope", "ICON_PQR_ScopeScope", ""};
  TmyImageList* list = AImages->WorkImageList(TImageListType::ltSmall, true);
  for (int i = 0; i < FFilterIcons.size() && i < 4; ++i) {
    if (!names[i][0] || !list) continue;
    const int index = AImages->GetImageIndex(TImageListType::ltSmall, QString::fromLatin1(names[i]));
    if (list->ValidIndex(index)) FFilterIcons[i]->setPixmap(list->Icon(index).pixmap(16, 16));
  }
}

}  // namespace morv
