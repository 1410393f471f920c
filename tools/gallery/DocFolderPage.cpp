// Gallery pages of the view framework's shell pieces that have no host page
// yet: the document-folder browser over a temporary folder with a few
// documents, and the picture control with a photo, a sketch and a metafile.
//   morvane-gallery --page docfolder|pictures [--lang de] [--shot FILE.png]

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "views/MorvImage.h"
#include "views/PicText.h"
#include "views/RegisterViews.h"
#include "views/docfolder/MorvDocs.h"

using namespace morv;

namespace {

bool German = false;
QString T(const char* AEnglish, const char* AGerman) { return QString::fromUtf8(German ? AGerman : AEnglish); }

QByteArray Encode(const QImage& AImage, const char* AFormat, int AQuality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  AImage.save(&buffer, AFormat, AQuality);
  return bytes;
}

// A made-up workshop photo: a plate with a weld bead under a lamp.
QImage Photo() {
  QImage image(1200, 800, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient wall(0, 0, 0, 800);
  wall.setColorAt(0, QColor(70, 80, 95));
  wall.setColorAt(1, QColor(35, 38, 45));
  p.fillRect(image.rect(), wall);
  QLinearGradient plate(0, 380, 0, 700);
  plate.setColorAt(0, QColor(170, 175, 180));
  plate.setColorAt(1, QColor(105, 110, 118));
  p.setBrush(plate);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({QPointF(80, 700), QPointF(1120, 700), QPointF(980, 380), QPointF(220, 380)}));
  for (int i = 0; i < 40; ++i) {  // the ripples of the bead
    const qreal x = 240 + i * 18.5;
    QRadialGradient bead(x, 540, 26);
    bead.setColorAt(0, QColor(250, 210, 150));
    bead.setColorAt(0.6, QColor(190, 120, 70));
    bead.setColorAt(1, QColor(120, 80, 60));
    p.setBrush(bead);
    p.drawEllipse(QPointF(x, 540), 24, 18);
  }
  p.setPen(QPen(QColor(255, 255, 255, 200), 3));
  p.setFont(QFont(QStringLiteral("Liberation Sans"), 36, QFont::Bold));
  p.drawText(QRect(0, 60, 1200, 80), Qt::AlignCenter, QStringLiteral("135 P BW FM1 S t10 PA ss nb"));
  return image;
}

// A sketch of a single-V butt joint, as a line drawing.
QImage Sketch() {
  QImage image(360, 200, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(QColor(225, 230, 240));
  p.drawPolygon(QPolygonF({QPointF(20, 60), QPointF(165, 60), QPointF(178, 140), QPointF(20, 140)}));
  p.drawPolygon(QPolygonF({QPointF(340, 60), QPointF(195, 60), QPointF(182, 140), QPointF(340, 140)}));
  p.setPen(QPen(Qt::darkRed, 1, Qt::DashLine));
  p.drawLine(180, 20, 180, 180);
  p.setPen(Qt::black);
  p.drawText(QRect(150, 20, 60, 30), Qt::AlignCenter, QStringLiteral("60°"));
  p.drawText(QRect(150, 150, 60, 30), Qt::AlignCenter, QStringLiteral("b = 2"));
  return image;
}

QByteArray Metafile() {
  const unsigned char bytes[] = {0xD7, 0xCD, 0xC6, 0x9A, 0,    0,    0,    0,    0,    0,    0x40, 0x01, 0xF0, 0x00,
                                 0x60, 0x00, 0,    0,    0,    0,    0x3E, 0x4B, 0x01, 0x00, 0x09, 0x00, 0x00, 0x03,
                                 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,
                                 0x00, 0x00, 0x00, 0x00};
  return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

QWidget* DocFolderPage(const QString& AFolder) {
  QDir dir(AFolder);
  dir.mkpath(QStringLiteral("Brandt_K"));
  const QString docs = dir.filePath(QStringLiteral("Brandt_K"));
  const QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  const std::pair<const char*, QByteArray> files[] = {
      {"ISO 9606-1 135 P BW - Brandt.pdf", pdf},
      {"Prüfbericht RT 2025-03-11.PDF", pdf},
      {"Bruchprobe.jpg", Encode(Photo(), "jpeg", 80)},
      {"Skizze Stumpfnaht.png", Encode(Sketch(), "png")},
      {"Notizen.txt", "Verlängerung nach 9606-1 9.3 b)\n"},
      {"Lebenslauf.odt", "PK"},
      {"Messwerte Zugversuch.csv", "Probe;Rm\n1;512\n"},
      {"README", "text\n"},
      {"A very long file name of a scanned test certificate with every detail in its name.pdf", pdf},
  };
  for (const auto& [name, bytes] : files) {
    QFile f(QDir(docs).filePath(QString::fromUtf8(name)));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  dir.mkpath(QStringLiteral("Brandt_K/Unterordner"));  // not listed

  auto* page = new QWidget;
  page->setWindowTitle(T("Document folders", "Dokumentordner"));
  auto* lay = new QHBoxLayout(page);
  auto add = [&](const QString& ATitle, const QString& AName) {
    auto* box = new QGroupBox(ATitle, page);
    auto* v = new QVBoxLayout(box);
    auto* browser = new TffMorvDocs(box);
    browser->SetDir(AFolder, AName);
    v->addWidget(browser);
    lay->addWidget(box);
    return browser;
  };
  add(T("A welder's documents", "Dokumente eines Schweißers"), QStringLiteral("Brandt_K"));
  add(T("Folder not created yet", "Ordner noch nicht angelegt"), QStringLiteral("PQR-2025-017"));
  add(T("Name refused", "Name abgelehnt"), QStringLiteral("../Andere"));
  page->resize(900, 330);
  return page;
}

QWidget* PicturesPage() {
  auto* page = new QWidget;
  page->setWindowTitle(T("Pictures", "Bilder"));
  auto* grid = new QGridLayout(page);
  struct Cell {
    const char* En;
    const char* De;
    QString Text;
    const char* Kind;
    bool Stretch, Center;
  };
  const QString photo = BytesToPicText(Encode(Photo(), "jpeg", 85));
  const QString sketch = BytesToPicText(Encode(Sketch(), "png"));
  const Cell cells[] = {
      {"Photo, stretched and centred", "Foto, gestreckt und zentriert", photo, "JPG", true, true},
      {"Photo, stretched", "Foto, gestreckt", photo, "JPG", true, false},
      {"Sketch, centred", "Skizze, zentriert", sketch, "PNG", false, true},
      {"Metafile (kept, not drawn)", "Metadatei (erhalten, nicht gezeichnet)", BytesToPicText(Metafile()), "WMF", true,
       true},
  };
  int i = 0;
  for (const Cell& c : cells) {
    auto* box = new QGroupBox(T(c.En, c.De), page);
    auto* v = new QVBoxLayout(box);
    auto* image = new TMorvImage(box);
    image->setMinimumSize(260, 150);
    image->LoadfromString(c.Text, QLatin1String(c.Kind));
    v->addWidget(image, 1);
    auto* checks = new QHBoxLayout;
    auto* center = new QCheckBox(T("Centre", "Zentrieren"), box);
    auto* stretch = new QCheckBox(T("Stretch", "Strecken"), box);
    checks->addWidget(center);
    checks->addWidget(stretch);
    checks->addStretch();
    checks->addWidget(new QLabel(image->PicKind(), box));
    v->addLayout(checks);
    image->SetchCenter(center);
    image->SetchStrech(stretch);
    image->SetStretch(c.Stretch);
    image->SetCenter(c.Center);
    grid->addWidget(box, i / 2, i % 2);
    ++i;
  }
  page->resize(640, 480);
  return page;
}

}  // namespace

// Runs the page when the arguments ask for one of these; false otherwise.
bool RunViewPages(int argc, char** argv, int& Result) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const qsizetype page = args.indexOf(QStringLiteral("--page"));
  if (page < 0 || page + 1 >= args.size()) return false;
  const QString name = args[page + 1];
  if (name != QLatin1String("docfolder") && name != QLatin1String("pictures")) return false;
  const qsizetype lang = args.indexOf(QStringLiteral("--lang"));
  German = lang >= 0 && lang + 1 < args.size() && args[lang + 1] == QLatin1String("de");
  QApplication app(argc, argv);
  // Without a desktop session no icon theme is named; the file types then
  // show the theme that is installed.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
    QIcon::setThemeName(QStringLiteral("Adwaita"));
  LoadLanguageData(German ? QStringLiteral("de") : QStringLiteral("en"), QStringLiteral("none"));
  registerViews();
  CreateDMImages();
  QTemporaryDir folder;
  std::unique_ptr<QWidget> w(name == QLatin1String("docfolder") ? DocFolderPage(folder.path()) : PicturesPage());
  w->show();
  const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
  if (shot < 0 || shot + 1 >= args.size()) {
    Result = app.exec();
  } else {
    const QString file = args[shot + 1];
    QTimer::singleShot(400, [&] {
      Result = w->grab().save(file) ? 0 : 1;
      app.exit(Result);
    });
    app.exec();
  }
  w.reset();
  FreeDMImages();
  return true;
}
