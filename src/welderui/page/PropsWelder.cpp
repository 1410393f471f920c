#include "welderui/page/PropsWelder.h"

#include <QKeyEvent>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/ImageList.h"
#include "data/io/DataPaths.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Graphics.h"
#include "framework/Images.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Look.h"
#include "views/docfolder/MorvDocs.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/matrix/MatrixTreeBase.h"
#include "welderui/page/PropsPageKit.h"
#include "welders/IdKind.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString PwS(const char* AText) { return QString::fromLatin1(AText); }

// The photo's largest size on the certificate.
constexpr int kPhotoWidth = 350;
constexpr int kPhotoHeight = 472;

}  // namespace

TffPropsWelder2::TffPropsWelder2(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(PwS("ffPropsWelder2"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(6);

  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  int row = 0;
  cbActive = propskit::Check(this, "cbActive", true);
  grid->addWidget(cbActive, row++, 1, 1, 2);
  auto line = [&](QLabel*& ALabel, const char* ALabelName, QWidget* A, QWidget* B) {
    ALabel = propskit::Label(this, ALabelName);
    grid->addWidget(ALabel, row, 0);
    if (B) {
      grid->addWidget(A, row, 1);
      grid->addWidget(B, row, 2);
    } else {
      grid->addWidget(A, row, 1, 1, 2);
    }
    ++row;
  };
  eName = propskit::Edit(this, "eName");
  eSurName = propskit::Edit(this, "eSurName");
  line(lblName, "lblName", eName, eSurName);
  eFirma = propskit::Edit(this, "eFirma");
  eDepart = propskit::Edit(this, "eDepart");
  line(lblFirma, "lblFirma", eFirma, eDepart);
  eBirthday = propskit::DateEdit(this, "eBirthday");
  eBirthplace = propskit::Edit(this, "eBirthplace");
  line(lblBirthday, "lblBirthday", eBirthday, eBirthplace);
  eLegiID = propskit::Edit(this, "eLegiID");
  cLegiType = new TMorvComboBox(this);
  cLegiType->setObjectName(PwS("cLegiType"));
  cLegiType->SetDropDownList(false);
  line(lblLegi, "lblLegi", eLegiID, cLegiType);
  eWelderNo = propskit::Edit(this, "eWelderNo");
  auto* noDates = new QWidget(this);
  auto* noDatesLayout = new QHBoxLayout(noDates);
  noDatesLayout->setContentsMargins(0, 0, 0, 0);
  noDatesLayout->setSpacing(4);
  eWelderNoFrom = propskit::DateEdit(noDates, "eWelderNoFrom");
  eWelderNoTo = propskit::DateEdit(noDates, "eWelderNoTo");
  noDatesLayout->addWidget(eWelderNoFrom);
  noDatesLayout->addWidget(new QLabel(PwS("-"), noDates));
  noDatesLayout->addWidget(eWelderNoTo);
  line(lblWelderNo, "lblWelderNo", eWelderNo, noDates);
  lblRemark = propskit::Label(this, "lblRemark");
  lblRemark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  mNotes = new TMorvMemo(this);
  mNotes->setObjectName(PwS("mNotes"));
  mNotes->setMinimumHeight(60);
  mNotes->setMaximumHeight(90);
  grid->addWidget(lblRemark, row, 0, Qt::AlignTop);
  grid->addWidget(mNotes, row++, 1, 1, 2);
  cbFolderUse = propskit::Check(this, "cbFolderUse", true);
  eFolderName = propskit::Edit(this, "eFolderName");
  // the box and the name in one line across the grid: the box's caption, long
  // in some languages, must not widen the column of the labels
  auto* folder = new QHBoxLayout;
  folder->setSpacing(6);
  folder->addWidget(cbFolderUse);
  folder->addWidget(eFolderName, 1);
  grid->addLayout(folder, row++, 0, 1, 3);
  top->addLayout(grid, 1);

  // the photo with its two commands
  auto* photo = new QVBoxLayout;
  photo->setSpacing(2);
  iPhoto = new TMorvImageCtrl(this);
  iPhoto->setObjectName(PwS("iPhoto"));
  iPhoto->setFixedSize(120, 160);
  iPhoto->SetCenter(true);
  iPhoto->SetStretch(true);
  tbPhoto = new QToolBar(this);
  tbPhoto->setObjectName(PwS("tbPhoto"));
  tbPhoto->setIconSize(QSize(16, 16));
  acPicLoad = tbPhoto->addAction(PwS("Load"));
  acPicLoad->setObjectName(PwS("acPicLoad"));
  acPicDelete = tbPhoto->addAction(PwS("Delete"));
  acPicDelete->setObjectName(PwS("acPicDelete"));
  connect(acPicLoad, &QAction::triggered, this, [this] { acPicLoadExecute(); });
  connect(acPicDelete, &QAction::triggered, this, [this] { acPicDeleteExecute(); });
  photo->addWidget(iPhoto);
  photo->addWidget(tbPhoto, 0, Qt::AlignHCenter);
  photo->addStretch(1);
  top->addLayout(photo);
  outer->addLayout(top);

  pnlDocs = new QWidget(this);
  pnlDocs->setObjectName(PwS("pnlDocs"));
  auto* docs = new QVBoxLayout(pnlDocs);
  docs->setContentsMargins(0, 0, 0, 0);
  pnlDocs->hide();
  outer->addWidget(pnlDocs, 1);
  outer->addStretch(0);

  // a date the user types that is no date is refused with a word, never
  // dropped: the text stays in the field for its correction (TWelderDateEdit)

  TMorvParamsControlling* pc = ParamControlling();
  pc->AddPC(PwS("State"), cbActive);
  const std::pair<const char*, IMorvCtrl*> binds[] = {
      {"Name", eName},         {"SurName", eSurName},   {"Firma", eFirma},
      {"Depart", eDepart},     {"Birthday", eBirthday}, {"Birthplace", eBirthplace},
      {"PA", eLegiID},         {"PAArt", cLegiType},    {"WelderNr", eWelderNo},
      {"WelderNrDateFrom", eWelderNoFrom},              {"WelderNrDateTo", eWelderNoTo},
      {"Remark", mNotes}};
  for (const auto& [name, edit] : binds) {
    TMorvParamController* c = pc->AddPC(PwS(name), edit);
    // a text longer than its field shows its start, as the user reads it, not its end
    if (auto* line = dynamic_cast<QLineEdit*>(edit))
      c->SetOnParamUpdate([line](TValueData*, const QString&) {
        if (!line->hasFocus()) line->setCursorPosition(0);
      });
  }
  // the kind of identity document reads in the interface's language, whatever
  // language it was entered in; the stored text stays until the user changes it
  for (int i = 0; i < pc->Count(); ++i)
    if (pc->Items(i)->Edit() == static_cast<IMorvCtrl*>(cLegiType))
      pc->Items(i)->SetOnParamUpdate([this](TValueData* AValue, const QString&) { ShowIdKind(AValue); });
  pc->AddPC(PwS("FolderUse"), cbFolderUse)->SetOnParamUpdate([this](TValueData*, const QString&) {
    UpdateDocumentsDir();
  });
  pc->AddPC(PwS("FolderName"), eFolderName)->SetOnParamUpdate([this](TValueData*, const QString&) {
    UpdateDocumentsDir();
  });
  pc->AddPC(PwS("Pic1/Data"), iPhoto);
  TMorvGUIUtils::ColorizingLabels(this);
  UpdateEnabling();
}

TffPropsWelder2::~TffPropsWelder2() = default;

TWelder* TffPropsWelder2::Welder() const { return FWelder.get(); }

TffMorvDocs* TffPropsWelder2::Docs() const { return ffDocs.data(); }

TAllQualiData* TffPropsWelder2::AllQualiData() const { return dynamic_cast<TAllQualiData*>(GetData()); }

bool TffPropsWelder2::ReadOnly() const { return GetData() && DocumentReadOnly(GetData()); }

void TffPropsWelder2::BindWelder(TWelder* AWelder) {
  if (FBound && FWelder.get() == AWelder) return;
  FBound = true;
  FWelder = AWelder;
  ParamControlling()->UpdateData(AWelder);
  UpdateDocumentsDir();
  UpdateEnabling();
}

void TffPropsWelder2::UpdateGUIData() {
  // not the base's: the editors show the active welder, not the register
  TAllQualiData* reg = AllQualiData();
  BindWelder(reg ? reg->ActiveWelder() : nullptr);
}

void TffPropsWelder2::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice == u"&ObsWelderActivated") BindWelder(dynamic_cast<TWelder*>(AObj));
}

void TffPropsWelder2::UpdateEnabling() {
  const bool ro = ReadOnly();
  TWelder* welder = FWelder.get();
  acPicLoad->setEnabled(welder && !ro);
  acPicDelete->setEnabled(welder && !ro);
  propskit::ApplyReadOnly(this, ro);
  if (!ro) eFolderName->setReadOnly(!(welder && TextToBool(propskit::Val(welder, PwS("FolderUse")))));
}

// ------------------------------------------------------------ photo

bool TffPropsWelder2::acPicLoadExecute() {
  if (!FWelder || ReadOnly()) return false;
  QFileDialog od(this);
  od.setObjectName(PwS("OD"));
  od.setFileMode(QFileDialog::ExistingFile);
  od.setAcceptMode(QFileDialog::AcceptOpen);
  const QString filter = Lingua().Text(PwS("DlgWPSSketch"), PwS("sktFileFilter"));
  od.setNameFilter((filter.isEmpty() ? PwS("Pictures") : filter) + PwS(" (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)"));
  od.selectFile(QString());
  if (DialogService().ExecDialog(&od) != mrOk) return false;
  const QStringList files = od.selectedFiles();
  return !files.isEmpty() && LoadPhotoFile(files.first());
}

bool TffPropsWelder2::LoadPhotoFile(const QString& AFile) {
  TWelder* welder = FWelder.get();
  auto* pic = welder ? dynamic_cast<TPicData*>(welder->DataD(PwS("Pic1"))) : nullptr;
  if (!pic || !pic->Data() || ReadOnly()) return false;
  QFile file(AFile);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  QImage image;
  if (bytes.isEmpty() || !image.loadFromData(bytes)) {
    // the photo stays as it was
    const QString text = Lingua().Text(PwS("New"), PwS("xlT_PhotoNotAPicture"));
    MorvMsgDlg(ReplacePlaceholders(text.isEmpty() ? PwS("\"%s\" is not a picture that can be read.") : text,
                                   {QDir::toNativeSeparators(AFile)}),
               mtError, {mbOK});
    return false;
  }
  if (!ConvertGraphic(bytes, false, kPhotoWidth, kPhotoHeight))
    bytes = BmpToJpg(CreatePropBitMap(image, kPhotoWidth, kPhotoHeight), 50);
  if (bytes.isEmpty()) return false;
  if (pic->Kind()) pic->Kind()->SetValue(PwS("JPG"));
  pic->Data()->SetValue(BytesToPicText(bytes));
  return true;
}

void TffPropsWelder2::acPicDeleteExecute() {
  TWelder* welder = FWelder.get();
  auto* pic = welder ? dynamic_cast<TPicData*>(welder->DataD(PwS("Pic1"))) : nullptr;
  if (!pic || !pic->Data() || ReadOnly()) return;
  pic->Data()->SetValue(QString());
  if (pic->Kind()) pic->Kind()->SetValue(QString());
}

// ------------------------------------------------------------ document folder

void TffPropsWelder2::UpdateDocumentsDir() {
  TWelder* welder = FWelder.get();
  const bool use = welder && TextToBool(propskit::Val(welder, PwS("FolderUse")));
  if (!ReadOnly()) eFolderName->setReadOnly(!use);
  if (!use) {
    pnlDocs->hide();
    return;
  }
  if (!ffDocs) {
    ffDocs = new TffMorvDocs(pnlDocs);
    ffDocs->setObjectName(PwS("ffDocs"));
    pnlDocs->layout()->addWidget(ffDocs);
    ffDocs->InitLang();
  }
  // a name that is no plain name is refused by the browser, which says why
  ffDocs->SetDir(SC_WELDER_DIR, propskit::Val(welder, PwS("FolderName")));
  pnlDocs->show();
}

// ------------------------------------------------------------ texts and images

void TffPropsWelder2::InitImages(IImages* AImages) {
  TffPropsBase::InitImages(AImages);
  acPicLoad->setIcon(propskit::SmallIcon(AImages, "load_image"));
  acPicDelete->setIcon(propskit::SmallIcon(AImages, "delete_image"));
  for (TMorvKalenderEdit* e : {eBirthday, eWelderNoFrom, eWelderNoTo}) propskit::CalendarGlyph(AImages, e);
}

void TffPropsWelder2::InitLang() {
  TffPropsBase::InitLang();
  const QString wq = PwS("WQ");
  auto t = [&](const char* AId) { return Lingua().Text(wq, PwS(AId)); };
  auto joined = [&](const char* A, const char* B) {
    QStringList parts{t(A), t(B)};
    parts.removeAll(QString());
    return parts.join(PwS(" / ")) + u':';
  };
  lblName->setText(joined("wN5", "wN0"));
  lblFirma->setText(joined("wN3", "wN1"));
  lblBirthday->setText(t("wN6") + u':');
  QStringList legi{t("wLegID"), t("wLegType")};
  legi.removeAll(QString());
  lblLegi->setText(t("wLeg") + u' ' + legi.join(PwS(" / ")) + u':');
  lblWelderNo->setText(t("wN4") + u':');
  lblRemark->setText(Lingua().Text(PwS("Common"), PwS("coRemark")) + u':');
  setWindowTitle(t("wWelder"));
  acPicLoad->setToolTip(Lingua().Text(PwS("Common"), PwS("coLoadImage")));
  acPicDelete->setToolTip(Lingua().Text(PwS("Common"), PwS("coRemoveImage")));
  eWelderNoFrom->setToolTip(Lingua().Text(PwS("New"), PwS("xlWAWelderNoDateFrom")));
  eWelderNoTo->setToolTip(Lingua().Text(PwS("New"), PwS("xlWAWelderNoDateTo")));
  QStringList kinds;
  Lingua().List(wq, PwS("wLegID_lu"), kinds);
  kinds.removeAll(QString());
  {
    const QString current = cLegiType->currentText();
    const bool typed = cLegiType->Modified();
    const QSignalBlocker block(cLegiType);
    cLegiType->clear();
    cLegiType->addItems(kinds);
    cLegiType->setEditText(current);
    // what the user has not committed yet stays as he typed it
    if (!typed) ShowIdKind(FWelder ? FWelder->ValueD(PwS("PAArt")) : nullptr);
  }
  if (ffDocs) ffDocs->InitLang();
}

void TffPropsWelder2::ShowIdKind(const TValueData* AValue) {
  if (!AValue || cLegiType->Modified()) return;
  const QString words = TIdKind::Words(AValue->GetS());
  cLegiType->SetValueS(words);
  // the list's item of those words is the current one: leaving the box
  // without a change then finds nothing to match, and so stores nothing
  if (const int item = cLegiType->findText(words, Qt::MatchFixedString | Qt::MatchCaseSensitive); item >= 0) {
    const QSignalBlocker block(cLegiType);
    cLegiType->setCurrentIndex(item);
  }
}

// ------------------------------------------------------------ remark panel

TffWelderQualiPropsRemark::TffWelderQualiPropsRemark(QWidget* AParent) : TffPropsBase(AParent) {
  setObjectName(PwS("ffWelderQualiPropsRemark"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  Memo = new TMorvMemo(this);
  Memo->setObjectName(PwS("Memo"));
  l->addWidget(Memo);
  ParamControlling()->AddPC(PwS("Remark"), Memo);
}

void TffWelderQualiPropsRemark::UpdateGUIData() {
  auto* reg = dynamic_cast<TAllQualiData*>(GetData());
  ParamControlling()->UpdateData(reg ? reg->FocusedData() : nullptr);
  Memo->setReadOnly(reg && DocumentReadOnly(reg));
}

void TffWelderQualiPropsRemark::DoObserverUpdateObj(const QString& ANotice, TObject* AObj) {
  TffPropsBase::DoObserverUpdateObj(ANotice, AObj);
  if (ANotice != u"&ObsWelderOrQualiFocused") return;
  ParamControlling()->UpdateData(dynamic_cast<TBaseData*>(AObj));
  Memo->setReadOnly(DocumentReadOnly(GetData()));
}

}  // namespace morv
