#include "views/sketch/SketchDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

#include "controls/tree/VTree.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Settings.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/sketch/SketchDlg_p.h"

namespace morv {

using sketchdlg::TFitImage;
using sketchdlg::TFlowLayout;
using sketchdlg::TPicHintWindow;
using sketchdlg::TPreviewImage;
using sketchdlg::TPreviewPanel;

namespace {

const QString kSection = QStringLiteral("DlgWPSSketch");
constexpr int kPreviewStart = 125;
constexpr int kDocumentMaxSide = 800;

QString sketchText(const QString& AId) { return Lingua().Text(kSection, AId); }

// A caption from the language table, the given text while the table has none.
QString textOr(const QString& ASection, const QString& AId, const QString& AFallback) {
  const QString t = Lingua().Text(ASection, AId);
  return t.isEmpty() ? AFallback : t;
}

// The element of a tree node's category.
const pugi::xml_node* nodeElement(const TmyVTree* ATree, TVirtualNode* ANode) {
  return static_cast<const pugi::xml_node*>(ATree->GetNodeData(ANode));
}

bool isPictureElement(const pugi::xml_node& AElement) {
  return QString::fromUtf8(AElement.name()).startsWith(QLatin1String("PIC"));
}

TXSettingsBase* placementNode() {
  return XSetter ? XSetter->N({QStringLiteral("SketchWin"), QStringLiteral("Size")}) : nullptr;
}

}  // namespace

TDlgLoadSketch::TDlgLoadSketch(QWidget* AParent) : QDialog(AParent) {
  auto library = std::make_unique<TSketchLibrary>();
  if (library->Open(FOpenError)) FLibrary = std::move(library);
  FormCreate();
}

TDlgLoadSketch::TDlgLoadSketch(std::unique_ptr<TSketchLibrary> ALibrary, const QString& AOpenError,
                               QWidget* AParent)
    : QDialog(AParent), FLibrary(std::move(ALibrary)), FOpenError(AOpenError) {
  if (FLibrary && !FLibrary->IsOpen()) FLibrary.reset();
  FormCreate();
}

TDlgLoadSketch::~TDlgLoadSketch() {
  // previews first: their panels live in the flow panel
  FPicList.clear();
  if (Tree) Tree->Clear();
}

void TDlgLoadSketch::FormCreate() {
  setObjectName(QStringLiteral("DlgLoadSketch"));
  setWindowTitle(QStringLiteral("Skizze laden"));
  setSizeGripEnabled(true);
  auto* hint = new TPicHintWindow(this);
  hint->hide();

  auto* main = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  main->addLayout(top, 1);

  grpDrawings = new QGroupBox(QStringLiteral("Zeichnungen"), this);
  grpDrawings->setFixedWidth(250);
  auto* drawings = new QVBoxLayout(grpDrawings);
  Tree = new TmyVTree(grpDrawings);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->Header()->SetOptions({hoAutoResize});
  Tree->Header()->Add();
  Tree->Header()->SetAutoSizeIndex(0);
  Tree->SetPaintOptions({toShowRoot, toShowButtons, toHideFocusRect});
  Tree->SetSelectionOptions({toFullRowSelect});
  Tree->OnGetText = [this](TmyVTree*, PVirtualNode ANode, int, TVSTTextType, QString& AText) {
    // a category is named by a text identifier; one without a text shows it
    if (const pugi::xml_node* x = nodeElement(Tree, ANode)) {
      const QString id = QString::fromUtf8(x->name());
      AText = textOr(kSection, id, id);
    }
  };
  Tree->OnFocusChanged = [this](TmyVTree*, PVirtualNode ANode, int) {
    // a category with sub-categories changes nothing
    if (!ANode || Tree->ChildCount(ANode) > 0) return;
    if (const pugi::xml_node* x = nodeElement(Tree, ANode)) LoadPictures(*x);
  };
  drawings->addWidget(Tree);
  top->addWidget(grpDrawings);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  grpPreview = new QGroupBox(QStringLiteral("Vorschau"), splitter);
  auto* preview = new QVBoxLayout(grpPreview);
  auto* sizeRow = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Größe Vorschaufenster:"), grpPreview);
  TrackBar1 = new QSlider(Qt::Horizontal, grpPreview);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setRange(50, 200);
  TrackBar1->setSingleStep(50);
  TrackBar1->setPageStep(50);
  TrackBar1->setValue(kPreviewStart);
  TrackBar1->setTickPosition(QSlider::NoTicks);
  TrackBar1->setFixedWidth(160);
  sizeRow->addWidget(Label1);
  sizeRow->addSpacing(5);
  sizeRow->addWidget(TrackBar1);
  sizeRow->addStretch(1);
  preview->addLayout(sizeRow);
  sbPics = new QScrollArea(grpPreview);
  sbPics->setWidgetResizable(true);
  sbPics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fpPics = new QWidget(sbPics);
  fpPics->setObjectName(QStringLiteral("fpPics"));
  new TFlowLayout(fpPics);
  sbPics->setWidget(fpPics);
  preview->addWidget(sbPics, 1);
  grpPicture = new QGroupBox(QStringLiteral("Bild"), splitter);
  auto* picture = new QVBoxLayout(grpPicture);
  Image1 = new TFitImage(grpPicture, false);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setMinimumHeight(120);
  picture->addWidget(Image1);
  splitter->addWidget(grpPreview);
  splitter->addWidget(grpPicture);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({222, 300});
  top->addWidget(splitter, 1);

  auto* buttons = new QHBoxLayout;
  btnFile = new QPushButton(QStringLiteral("Datei ..."), this);
  btnFile->setObjectName(QStringLiteral("btnFile"));
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnFile);
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  main->addLayout(buttons);

  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  connect(btnFile, &QPushButton::clicked, this, [this] { btnFileClick(); });
  connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  InitLang();
}

void TDlgLoadSketch::InitLang() {
  setWindowTitle(textOr(kSection, QStringLiteral("sktLoadSketch"), windowTitle()));
  btnFile->setText(textOr(kSection, QStringLiteral("sktFile"), btnFile->text()));
  grpDrawings->setTitle(textOr(kSection, QStringLiteral("sktDrawings"), grpDrawings->title()));
  grpPicture->setTitle(textOr(kSection, QStringLiteral("sktPicture"), grpPicture->title()));
  grpPreview->setTitle(textOr(kSection, QStringLiteral("sktPreview"), grpPreview->title()));
  Label1->setText(textOr(kSection, QStringLiteral("sktPreviewSize"), Label1->text()));
  btnOK->setText(textOr(QStringLiteral("Actions"), QStringLiteral("acOK"), btnOK->text()));
  btnCancel->setText(textOr(QStringLiteral("Actions"), QStringLiteral("acCancel"), btnCancel->text()));
}

void TDlgLoadSketch::Load(bool SketchTypeType) {
  FPicList.clear();
  Tree->Clear();
  FNodeData.clear();
  FXMLDoc.reset();
  QString error = FOpenError;
  if (FLibrary && FLibrary->LoadTree(FXMLDoc, error)) {
    const char* part = SketchTypeType ? "DSN" : "DSG";
    FillTree(FXMLDoc.document_element().child(part), nullptr);
    Tree->FullExpand();
    return;
  }
  MorvMsgDlg(ReplacePlaceholders(sketchText(QStringLiteral("sktLibraryError")), {error}), mtError, {mbOK});
}

void TDlgLoadSketch::FillTree(const pugi::xml_node& AElement, TVirtualNode* AParent) {
  for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || isPictureElement(child)) continue;
    auto data = std::make_unique<pugi::xml_node>(child);
    TVirtualNode* node = Tree->AddChild(AParent, data.get());
    FNodeData.push_back(std::move(data));
    FillTree(child, node);
  }
}

void TDlgLoadSketch::LoadPictures(const pugi::xml_node& ACategory) {
  FPicList.clear();
  auto* hint = findChild<TPicHintWindow*>();
  QStringList errors;
  const int size = TrackBar1->value();
  for (pugi::xml_node child = ACategory.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element || !isPictureElement(child)) continue;
    auto entry = std::make_unique<sketchdlg::TPicData>();
    entry->Name = QString::fromUtf8(child.name());
    QString name, type;
    TSketchLibrary::SplitPictureName(entry->Name, name, type);
    const TSketchKind kind = TSketchLibrary::KindOfType(type);
    if (kind != TSketchKind::None) {
      QByteArray bytes;
      QString error;
      if (!FLibrary->Resource(name, type, bytes, error))
        errors << error;
      else if (!entry->Picture.Load(bytes, kind, error))
        errors << entry->Name + QStringLiteral(": ") + error;
    }
    if (!entry->Picture.IsEmpty()) {
      auto* panel = new TPreviewPanel(fpPics);
      panel->setObjectName(QStringLiteral("pnl_") + entry->Name);
      panel->setFixedSize(size, size);
      auto* layout = new QVBoxLayout(panel);
      layout->setContentsMargins(1, 1, 1, 1);
      auto* image = new TPreviewImage(panel, hint);
      image->SetPicture(&entry->Picture);
      layout->addWidget(image);
      fpPics->layout()->addWidget(panel);
      entry->Pnl = panel;
      entry->Img = image;
      sketchdlg::TPicData* raw = entry.get();
      entry->FSelelectedImageChanged = [this](sketchdlg::TPicData* AEntry) { SelectionChanged(AEntry); };
      panel->OnEnter = [raw] {
        if (raw->FSelelectedImageChanged) raw->FSelelectedImageChanged(raw);
      };
      panel->show();
    }
    FPicList.push_back(std::move(entry));
  }
  fpPics->layout()->invalidate();
  fpPics->updateGeometry();
  if (!errors.isEmpty()) {
    const QString text = ReplacePlaceholders(sketchText(QStringLiteral("sktPictureErrors")),
                                             {QStringLiteral("\n") + errors.join(u'\n')});
    MorvMsgDlg(text.isEmpty() ? errors.join(u'\n') : text, mtError, {mbOK});
  }
}

void TDlgLoadSketch::TrackBar1Change() {
  const int size = TrackBar1->value();
  fpPics->setUpdatesEnabled(false);
  for (const auto& entry : FPicList)
    if (entry->Pnl) entry->Pnl->setFixedSize(size, size);
  fpPics->layout()->invalidate();
  fpPics->updateGeometry();
  fpPics->setUpdatesEnabled(true);
}

void TDlgLoadSketch::SelectionChanged(sketchdlg::TPicData* AEntry) {
  if (AEntry) SetPicture(AEntry->Picture);
}

void TDlgLoadSketch::SetPicture(const TSketchPicture& APicture) {
  FPicture = APicture;
  Image1->SetPicture(&FPicture);
}

bool TDlgLoadSketch::LoadPictureFile(const QString& AFileName) {
  QFile f(AFileName);
  QString error;
  TSketchPicture picture;
  if (!f.open(QIODevice::ReadOnly)) {
    error = f.errorString();
  } else {
    const QByteArray bytes = f.readAll();
    const QString suffix = QFileInfo(AFileName).suffix();
    TSketchKind kind = TSketchLibrary::KindOfType(suffix);
    // a file without a known ending is read by its content
    if (kind == TSketchKind::None)
      kind = bytes.trimmed().startsWith("<") ? TSketchKind::Svg : TSketchKind::Raster;
    picture.Load(bytes, kind, error);
  }
  if (picture.IsEmpty()) {
    MorvMsgDlg(QFileInfo(AFileName).fileName() + QStringLiteral(": ") + error, mtError, {mbOK});
    return false;
  }
  SetPicture(picture);
  return true;
}

void TDlgLoadSketch::btnFileClick() {
  QFileDialog od(this);
  od.setObjectName(QStringLiteral("OD"));
  od.setFileMode(QFileDialog::ExistingFile);
  od.setAcceptMode(QFileDialog::AcceptOpen);
  od.setNameFilter(textOr(kSection, QStringLiteral("sktFileFilter"), QStringLiteral("Pictures")) +
                   QStringLiteral(" (*.png *.jpg *.jpeg *.svg *.bmp)"));
  // the folder of the picture loaded last, else the user's pictures (else home), never the program's
  // working folder
  static QString lastFolder;
  QString folder = lastFolder;
  if (folder.isEmpty() || !QDir(folder).exists()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  }
  od.setDirectory(folder);
  od.selectFile(QString());
  if (DialogService().ExecDialog(&od) != mrOk) return;
  const QStringList files = od.selectedFiles();
  if (files.isEmpty()) return;
  lastFolder = QFileInfo(files.first()).absolutePath();
  LoadPictureFile(files.first());
}

QByteArray TDlgLoadSketch::PictureBytes() const { return FPicture.ToPNG(kDocumentMaxSide); }

bool TDlgLoadSketch::StorePicture(TPicData* APicture) const {
  const QByteArray png = PictureBytes();
  if (png.isEmpty() || !APicture || !APicture->Data()) return false;
  if (APicture->Kind()) APicture->Kind()->SetS(QStringLiteral("PNG"));
  APicture->Data()->SetS(BytesToPicText(png));
  return true;
}

int TDlgLoadSketch::ShowModal() { return DialogService().ExecDialog(this); }

void TDlgLoadSketch::showEvent(QShowEvent* AEvent) {
  if (!FPlaced) {
    FPlaced = true;
    if (TXSettingsBase* node = placementNode()) node->SetWinSizeToForm(this, QPoint(100, 100));
    if (!Tree->FocusedNode()) {
      // the first category that holds pictures
      PVirtualNode node = Tree->GetFirst();
      while (node && Tree->ChildCount(node) > 0) node = Tree->GetNext(node);
      if (!node) node = Tree->GetFirst();
      if (node) FocusCategory(node);
    }
  }
  QDialog::showEvent(AEvent);
}

void TDlgLoadSketch::done(int AResult) {
  if (TXSettingsBase* node = placementNode()) node->GetWinSizeFromForm(this);
  QDialog::done(AResult);
}

QStringList TDlgLoadSketch::CategoryPaths() const {
  QStringList paths;
  for (PVirtualNode n = Tree->GetFirst(); n; n = Tree->GetNext(n)) {
    QStringList parts;
    for (PVirtualNode p = n; p; p = Tree->NodeParent(p))
      parts.prepend(QString::fromUtf8(static_cast<pugi::xml_node*>(Tree->GetNodeData(p))->name()));
    paths << parts.join(u'/');
  }
  return paths;
}

bool TDlgLoadSketch::SelectCategory(const QString& APath) {
  const QStringList paths = CategoryPaths();
  const qsizetype index = paths.indexOf(APath);
  if (index < 0) return false;
  PVirtualNode n = Tree->GetFirst();
  for (qsizetype i = 0; i < index; ++i) n = Tree->GetNext(n);
  FocusCategory(n);
  return true;
}

void TDlgLoadSketch::FocusCategory(TVirtualNode* ANode) {
  Tree->ClearSelection();
  Tree->SetSelected(ANode, true);
  Tree->SetFocusedNode(ANode);
}

QStringList TDlgLoadSketch::PreviewNames() const {
  QStringList names;
  for (const auto& entry : FPicList)
    if (entry->Pnl) names << entry->Name;
  return names;
}

int TDlgLoadSketch::PreviewSize() const {
  for (const auto& entry : FPicList)
    if (entry->Pnl) return entry->Pnl->width();
  return TrackBar1->value();
}

bool TDlgLoadSketch::ChoosePreview(const QString& AName) {
  for (const auto& entry : FPicList) {
    if (entry->Name != AName || !entry->Pnl) continue;
    entry->Pnl->setFocus(Qt::OtherFocusReason);
    SelectionChanged(entry.get());
    return true;
  }
  return false;
}

// ------------------------------------------------------------ TDlgPic

TDlgPic::TDlgPic(QWidget* AParent) : QDialog(AParent) {
  setObjectName(QStringLiteral("DlgPic"));
  setWindowTitle(QStringLiteral("Vollbild Skizze"));
  setMinimumSize(400, 400);
  auto* main = new QVBoxLayout(this);
  main->setContentsMargins(0, 0, 0, 0);
  SB = new QScrollArea(this);
  SB->setAlignment(Qt::AlignCenter);
  Image = new QLabel(SB);
  Image->setObjectName(QStringLiteral("Image"));
  SB->setWidget(Image);
  main->addWidget(SB, 1);
  FButtonPanel = new QWidget(this);
  auto* buttons = new QHBoxLayout(FButtonPanel);
  buttons->addStretch(1);
  BtnOK = new QPushButton(QStringLiteral("OK"), FButtonPanel);
  BtnOK->setDefault(true);
  buttons->addWidget(BtnOK);
  main->addWidget(FButtonPanel);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  InitLang();
}

void TDlgPic::InitLang() {
  BtnOK->setText(textOr(QStringLiteral("Actions"), QStringLiteral("acClose"), BtnOK->text()));
  setWindowTitle(textOr(kSection, QStringLiteral("sktFullScreenSketch"), windowTitle()));
}

void TDlgPic::SetPicture(const QImage& AImage) {
  Image->setPixmap(QPixmap::fromImage(AImage));
  Image->adjustSize();
}

int TDlgPic::ShowModal() { return DialogService().ExecDialog(this); }

void TDlgPic::showEvent(QShowEvent* AEvent) {
  // the window fits the picture; the screen bounds it (the picture then scrolls)
  const QSize frame = SB->frameSize() - SB->viewport()->size();
  QSize wanted = Image->size() + frame + QSize(0, FButtonPanel->sizeHint().height());
  if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
  resize(wanted.expandedTo(minimumSize()));
  InitLang();
  QDialog::showEvent(AEvent);
}

}  // namespace morv
