#include "shell/HomePage.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogues/PluginManager.h"
#include "controls/Dpi.h"
#include "controls/GradientPanel.h"
#include "controls/LinkLabels.h"
#include "controls/Panel.h"
#include "framework/ActionPool.h"
#include "framework/Environment.h"
#include "framework/MorvFileUtils.h"
#include "framework/Platform.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "shell/GeneralActions.h"

namespace morv {

namespace {

QString HomeText(const char* ASection, const char* AId, const char* AFallback = "") {
  const QString text = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return text.isEmpty() ? QString::fromUtf8(AFallback) : text;
}

TmyCaptionPanel* NewCaptionPanel(QWidget* AParent, const char* AName, int AHeight) {
  auto* p = new TmyCaptionPanel(AParent);
  p->setObjectName(QString::fromLatin1(AName));
  p->SetColor(Qt::white);
  p->SetColorTo(Qt::white);
  p->setMinimumHeight(ScaleDPI(AParent, AHeight));
  TGradientPanel* bar = p->CaptionPanel();
  bar->setFixedHeight(ScaleDPI(AParent, 21));
  bar->SetColor(QColor(0xD9, 0xE0, 0xE0));  // BGR 0xE0E0D9
  QFont f = bar->font();
  f.setBold(true);
  f.setPixelSize(ScaleDPI(AParent, 12));
  bar->setFont(f);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  bar->setPalette(pal);
  return p;
}

QWidget* NewClient(TmyCaptionPanel* APanel) {
  auto* client = new QWidget(APanel);
  client->setObjectName(QStringLiteral("Client"));
  SetAlign(client, alClient);
  return client;
}

}  // namespace

QString ProgramLogoName(const QString& ALanguage) {
  return ALanguage == u"de" ? QStringLiteral("Morv9de") : QStringLiteral("Morv9en");
}

QPixmap ProgramLogo(const QString& AName, qreal ARatio) {
  QSvgRenderer svg(QStringLiteral(":/morvane/data/logo/") + AName + QStringLiteral(".svg"));
  if (!svg.isValid()) return {};
  const QSize size = svg.defaultSize();
  QImage image(size * ARatio, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  svg.render(&p);
  p.end();
  image.setDevicePixelRatio(ARatio);
  return QPixmap::fromImage(image);
}

TffHome::TffHome(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffHome"));
  SetOutlookItem(olHome);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setWidgetResizable(true);
  outer->addWidget(ScrollBox1);

  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("Content"));
  content->setAutoFillBackground(true);
  QPalette white = content->palette();
  white.setColor(QPalette::Window, Qt::white);
  content->setPalette(white);
  auto* lay = new QVBoxLayout(content);
  lay->setContentsMargins(ScaleDPI(this, 8), ScaleDPI(this, 8), ScaleDPI(this, 8), ScaleDPI(this, 8));
  lay->setSpacing(ScaleDPI(this, 8));

  pnlLogo = new QWidget(content);
  pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
  auto* logoRow = new QHBoxLayout(pnlLogo);
  logoRow->setContentsMargins(0, 0, 0, 0);
  imgLogo = new QLabel(pnlLogo);
  imgLogo->setObjectName(QStringLiteral("imgLogo"));
  logoRow->addStretch(1);
  logoRow->addWidget(imgLogo);
  lay->addWidget(pnlLogo);

  pnlMorv = NewCaptionPanel(content, "pnlMorv", 170);
  QWidget* morv = NewClient(pnlMorv);
  auto* morvLay = new QVBoxLayout(morv);
  auto* buttonsRow = new QHBoxLayout;
  pnlButtonsCenter = new QWidget(morv);
  pnlButtonsCenter->setObjectName(QStringLiteral("pnlButtonsCenter"));
  auto* buttons = new QHBoxLayout(pnlButtonsCenter);
  buttons->setContentsMargins(0, 0, 0, 0);
  const std::pair<QToolButton**, const char*> made[] = {
      {&btnManual, "btnManual"}, {&btnWWW, "btnWWW"}, {&btnMail, "btnMail"}, {&btnWebUpdate, "btnWebUpdate"}};
  const char* captions[] = {"Handbuch", "Internet", "e-Mail", "Neue Version ?"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(pnlButtonsCenter);
    b->setObjectName(QString::fromLatin1(made[i].second));
    b->setText(QString::fromUtf8(captions[i]));
    b->setFixedSize(ScaleDPI(this, 134), ScaleDPI(this, 53));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont f = b->font();
    f.setPixelSize(ScaleDPI(this, 12));
    b->setFont(f);
    *made[i].first = b;
    buttons->addWidget(b);
  }
  // centred in the row, however wide the page is
  buttonsRow->addStretch(1);
  buttonsRow->addWidget(pnlButtonsCenter);
  buttonsRow->addStretch(1);
  morvLay->addLayout(buttonsRow);
  morvLay->addStretch(1);
  lblVers = new QLabel(morv);
  lblVers->setObjectName(QStringLiteral("lblVers"));
  lblVers->setCursor(Qt::PointingHandCursor);
  lblVers->setStyleSheet(QStringLiteral("color: gray"));
  lblVers->installEventFilter(this);
  LblCRight = new QLabel(morv);
  LblCRight->setObjectName(QStringLiteral("LblCRight"));
  LblCRight->setStyleSheet(QStringLiteral("color: gray"));
  morvLay->addWidget(lblVers, 0, Qt::AlignRight);
  morvLay->addWidget(LblCRight, 0, Qt::AlignRight);
  lay->addWidget(pnlMorv);

  pnlPlugin = NewCaptionPanel(content, "pnlPlugin", 267);
  QWidget* plugin = NewClient(pnlPlugin);
  auto* pluginLay = new QVBoxLayout(plugin);
  FNoCatalogues = new QLabel(plugin);
  FNoCatalogues->setObjectName(QStringLiteral("lblNoCatalogues"));
  FNoCatalogues->setStyleSheet(QStringLiteral("color: gray"));
  FNoCatalogues->setWordWrap(true);
  FP = new QWidget(plugin);
  FP->setObjectName(QStringLiteral("FP"));
  FP->installEventFilter(this);
  pluginLay->addWidget(FNoCatalogues);
  pluginLay->addWidget(FP, 1);
  lay->addWidget(pnlPlugin);

  pnlFunctions = NewCaptionPanel(content, "pnlFunctions", 225);
  QWidget* functions = NewClient(pnlFunctions);
  auto* functionsLay = new QVBoxLayout(functions);
  Label1 = new QLabel(functions);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  functionsLay->addWidget(Label1);
  functionsLay->addStretch(1);
  lay->addWidget(pnlFunctions);
  lay->addStretch(1);
  ScrollBox1->setWidget(content);

  LoadPluginLogos(QList<TLogoEntry>());
  InitLang();
}

void TffHome::AfterInitEnvironment() {
  TffBaseMain::AfterInitEnvironment();
  TqorEnvironment* env = GetEnvironment();
  IActionPool* pool = env ? env->GetActionPool() : nullptr;
  if (!pool) return;
  const std::pair<QToolButton*, const char*> bound[] = {{btnManual, "acHelpManual"},
                                                        {btnWebUpdate, "acWebUpdateShow"},
                                                        {btnWWW, "acHelpwww"},
                                                        {btnMail, "acHelpMail"}};
  for (const auto& [button, name] : bound)
    if (QAction* a = pool->GetAction(QString::fromLatin1(name))) button->setDefaultAction(a);
}

void TffHome::ExecuteTask(const QString& ATaskName, const QStringList&) {
  if (ATaskName == u"LoadPluginLogos") LoadPluginLogos();
}

void TffHome::InitLang() {
  TffBaseMain::InitLang();
  LblCRight->setText(HomeText("New", "xlT_HomeMaker", "© tarvo – morvane"));
  lblVers->setText(HomeText("Common", "version", "Version") + QStringLiteral(": ") + GetMorvVersion());
  lblVers->setToolTip(HomeText("New", "xlT_HomeVersionHint", "Click for version history"));
  pnlMorv->SetCaption(HomeText("New", "xlHomeInfo", "morvane"));
  pnlPlugin->SetCaption(HomeText("New", "xlHomePlugins", "Installed catalogues"));
  pnlFunctions->SetCaption(HomeText("New", "xlHomeInterfaces", "Interfaces"));
  Label1->setText(HomeText("New", "xlT_HomeInterfacesText",
                           "Documents are exchanged as XML files and printed to PDF. Your own base materials, filler "
                    "metals and gases are edited in the options."));
  FNoCatalogues->setText(NoCataloguesText());
  LoadMorvLogo();
}

void TffHome::LoadMorvLogo() {
  const QString name = ProgramLogoName(Lingua().GetLingua());
  const qreal ratio = devicePixelRatioF();
  QPixmap logo = ProgramLogo(name, ratio * ScaleDPI(this, 100) / 100.0);
  if (logo.isNull()) return;  // the previous picture stays
  logo.setDevicePixelRatio(ratio);
  FLogoName = name;
  imgLogo->setPixmap(logo);
  imgLogo->setFixedSize(logo.deviceIndependentSize().toSize());
  pnlLogo->setFixedHeight(imgLogo->height());
}

QString TffHome::NoCataloguesText() const {
  // the built-in catalogues and makers' catalogues without a logo, by name
  QStringList names;
  const TPlugins& plugins = PluginManager().FPlugins;
  for (int i = 0; i < plugins.Count(); ++i) {
    const TPlugin& p = plugins[i];
    QString name;
    if (p.TypeOwner == ggtarvo) {
      const char* id = p.TypeMat == ptmSZW       ? "pppCatSZW"
                       : p.TypeMat == ptmGas     ? "pppCatGas"
                       : p.TypeMat == ptmTungsten ? "pppCatTungsten"
                       : p.WorldNorm == u"A"      ? "pppCatGWASME"
                       : p.WorldNorm == u"W"      ? "pppCatGWAWS"
                                                  : "pppCatGWEN";
      name = HomeText("Plugin", id, id);
    } else if (p.TypeOwner == ggPlugin) {
      name = p.Name.isEmpty() ? p.ID : p.Name;
    }
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  if (names.isEmpty()) return HomeText("New", "xlT_HomeNoCatalogues", "No catalogues are installed.");
  return ReplacePlaceholders(HomeText("New", "xlT_HomeBuiltInCatalogues", "Built into the program: %s."),
                             {names.join(QStringLiteral(", "))});
}

void TffHome::LoadPluginLogos() {
  QList<TLogoEntry> entries;
  const TPlugins& plugins = PluginManager().FPlugins;
  for (int i = 0; i < plugins.Count(); ++i) entries << TLogoEntry(plugins[i].FLogoBig, plugins[i].url);
  LoadPluginLogos(entries);
}

void TffHome::LoadPluginLogos(const QList<TLogoEntry>& AEntries) {
  qDeleteAll(Logos());
  QStringList shown;
  for (const TLogoEntry& entry : AEntries) {
    const QString name = QFileInfo(entry.first).fileName();
    if (name.isEmpty() || shown.contains(name)) continue;
    auto* image = new TLinkImage(FP);
    image->setObjectName(QStringLiteral("Logo_") + name);
    image->SetCenter(true);
    image->SetURL(entry.second);
    image->setToolTip(entry.second);
    image->show();
    shown << name;
    // a picture that can't be read leaves the image empty; the next logo follows
    const QImage picture = QImageReader(entry.first).read();
    if (picture.isNull()) continue;
    image->SetPicture(QPixmap::fromImage(picture));
    image->resize(picture.size());
  }
  FNoCatalogues->setText(NoCataloguesText());
  FNoCatalogues->setVisible(shown.isEmpty());
  LayoutLogos();
}

QList<TLinkImage*> TffHome::Logos() const {
  return FP->findChildren<TLinkImage*>(Qt::FindDirectChildrenOnly);
}

void TffHome::LayoutLogos() {
  // left to right, a new row when the next one does not fit
  const int gap = ScaleDPI(this, 8);
  int x = 0, y = 0, rowHeight = 0;
  for (TLinkImage* image : Logos()) {
    const QSize s = image->size();
    if (x > 0 && x + s.width() > FP->width()) {
      x = 0;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    image->move(x, y);
    x += s.width() + gap;
    rowHeight = std::max(rowHeight, s.height());
  }
  FP->setMinimumHeight(y + rowHeight);
}

void TffHome::lblVersClick() { OpenProgramFile(GetAppPath() + QStringLiteral("whatsnew.txt")); }

bool TffHome::eventFilter(QObject* AObj, QEvent* AEvent) {
  if (AObj == lblVers && AEvent->type() == QEvent::MouseButtonRelease) {
    lblVersClick();
    return true;
  }
  if (AObj == FP && AEvent->type() == QEvent::Resize) LayoutLogos();
  return TffBaseMain::eventFilter(AObj, AEvent);
}

}  // namespace morv
