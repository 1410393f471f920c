// The sketch library and the sketch chooser: the built-in library and its
// texts, a library with broken pictures, a library that can't be read, the
// previews and the picture handed to the caller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <functional>

#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "support/TestSupport.h"
#include "views/sketch/SketchDlg.h"
#include "views/sketch/SketchDlg_p.h"
#include "views/sketch/SketchLibrary.h"

using namespace morv;

namespace {

QString fixture(const char* AName) { return morvtest::TestDataDir() + u'/' + QString::fromLatin1(AName); }

// Every picture element below ANode, and the category identifiers.
void walk(const pugi::xml_node& ANode, QStringList& APictures, QStringList& ACategories) {
  for (pugi::xml_node c = ANode.first_child(); c; c = c.next_sibling()) {
    const QString name = QString::fromUtf8(c.name());
    if (name.startsWith(QLatin1String("PIC")))
      APictures << name;
    else {
      ACategories << name;
      walk(c, APictures, ACategories);
    }
  }
}

std::unique_ptr<TSketchLibrary> folderLibrary(const QString& ADir) {
  auto lib = std::make_unique<TSketchLibrary>();
  QString error;
  EXPECT_TRUE(lib->OpenFolder(ADir, error)) << error.toStdString();
  return lib;
}

QSize pngSize(const QByteArray& ABytes) {
  QBuffer b;
  b.setData(ABytes);
  b.open(QIODevice::ReadOnly);
  QImageReader r(&b, "PNG");
  return r.size();
}

class SketchChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  std::shared_ptr<TScriptedDialogService> dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
};

}  // namespace

TEST_F(SketchChooserTest, BuiltInLibraryHoldsReadableSketchesWithTextsInBothLanguages) {
  TSketchLibrary lib;
  QString error;
  ASSERT_TRUE(lib.Open(error)) << error.toStdString();
  pugi::xml_document doc;
  ASSERT_TRUE(lib.LoadTree(doc, error)) << error.toStdString();
  QStringList pictures, categories;
  for (const char* part : {"DSG", "DSN"}) {
    const pugi::xml_node node = doc.document_element().child(part);
    ASSERT_TRUE(node) << part;
    QStringList own;
    walk(node, own, categories);
    EXPECT_GE(own.size(), 8) << part;
    pictures += own;
  }
  EXPECT_GE(pictures.size(), 20);
  EXPECT_LE(pictures.size(), 60);
  for (const QString& p : pictures) {
    SCOPED_TRACE(p.toStdString());
    QString name, type;
    TSketchLibrary::SplitPictureName(p, name, type);
    EXPECT_EQ(TSketchLibrary::KindOfType(type), TSketchKind::Svg);
    QByteArray bytes;
    ASSERT_TRUE(lib.Resource(name, type, bytes, error)) << error.toStdString();
    TSketchPicture pic;
    EXPECT_TRUE(pic.Load(bytes, TSketchKind::Svg, error)) << error.toStdString();
  }
  for (const char* lang : {"en", "de"}) {
    LoadLanguageData(QString::fromLatin1(lang), QStringLiteral("none"));
    for (const QString& id : categories + QStringList{"sktLoadSketch", "sktLibraryError", "sktPictureErrors"})
      EXPECT_FALSE(Lingua().Text(QStringLiteral("DlgWPSSketch"), id).isEmpty())
          << lang << " " << id.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST_F(SketchChooserTest, PreviewsOfACategoryAndTheTrackBar) {
  TDlgLoadSketch dlg;
  dlg.Load(false);
  EXPECT_TRUE(dialogs->Boxes.isEmpty());
  const QStringList paths = dlg.CategoryPaths();
  EXPECT_TRUE(paths.contains("sktCatButt/sktCatButtOneSided"));
  EXPECT_FALSE(paths.contains("sktCatSeqButt"));  // the weld sequences are the other tree

  ASSERT_TRUE(dlg.SelectCategory("sktCatButt/sktCatButtOneSided"));
  EXPECT_EQ(dlg.PreviewNames().first(), "PIC_DSG_I.SVG");
  EXPECT_EQ(dlg.PreviewSize(), 125);
  // steps of 50 between 50 and 200
  struct Step {
    int action;
    int size;
  };
  for (const Step& s :
       {Step{QAbstractSlider::SliderSingleStepAdd, 175}, Step{QAbstractSlider::SliderSingleStepAdd, 200},
        Step{QAbstractSlider::SliderSingleStepSub, 150}, Step{QAbstractSlider::SliderToMinimum, 50}}) {
    dlg.TrackBar1->triggerAction(QAbstractSlider::SliderAction(s.action));
    EXPECT_EQ(dlg.PreviewSize(), s.size);
  }
  // a category with sub-categories keeps the previews shown
  const QStringList shown = dlg.PreviewNames();
  ASSERT_TRUE(dlg.SelectCategory("sktCatButt"));
  EXPECT_EQ(dlg.PreviewNames(), shown);

  // the chosen sketch goes to the caller as PNG, 800 pixels on its long side
  EXPECT_TRUE(dlg.PictureBytes().isEmpty());
  TPicData untouched(nullptr, QStringLiteral("Pic2"));
  EXPECT_FALSE(dlg.StorePicture(&untouched));
  ASSERT_TRUE(dlg.ChoosePreview("PIC_DSG_V.SVG"));
  const QByteArray png = dlg.PictureBytes();
  ASSERT_TRUE(png.startsWith("\x89PNG"));
  EXPECT_EQ(pngSize(png), QSize(800, 520));

  // and into the caller's picture value
  TPicData pic(nullptr, QStringLiteral("Pic1"));
  ASSERT_TRUE(dlg.StorePicture(&pic));
  EXPECT_EQ(pic.Kind()->S(), "PNG");
  EXPECT_EQ(PicTextToBytes(pic.Data()->S()), png);

  dlg.Load(true);
  EXPECT_TRUE(dlg.CategoryPaths().contains("sktCatSeqFillet"));
}

TEST_F(SketchChooserTest, BrokenPicturesAreReportedOncePerCategory) {
  TDlgLoadSketch dlg(folderLibrary(fixture("sketchlib_broken")), QString());
  dlg.Load(false);
  EXPECT_EQ(dlg.CategoryPaths(), (QStringList{"catTop", "catTop/catPlates", "catTop/catEmpty"}));
  ASSERT_TRUE(dlg.SelectCategory("catTop/catPlates"));
  // names and types match without regard to case; a metafile is passed over silently
  EXPECT_EQ(dlg.PreviewNames(), (QStringList{"PIC_GOOD.SVG", "PIC_SECOND.SVG"}));
  EXPECT_EQ(dlg.PicCount(), 5);
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_EQ(dialogs->Boxes.front().DlgType, mtError);
  const QString text = dialogs->Boxes.front().Text;
  EXPECT_TRUE(text.contains("PIC_BROKEN") && text.contains("PIC_MISSING")) << text.toStdString();
  EXPECT_FALSE(text.contains("PIC_META"));

  dlg.SelectCategory("catTop/catEmpty");
  EXPECT_EQ(dlg.PicCount(), 0);
  EXPECT_EQ(dialogs->Boxes.size(), 1);
}

TEST_F(SketchChooserTest, AMissingOrUnreadableLibraryGivesAMessageAndAnEmptyTree) {
  QTemporaryDir tmp;
  const QString garbage = tmp.filePath(TSketchLibrary::FileName());
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no resource file");
  }
  struct Case {
    const char* what;
    std::function<std::unique_ptr<TSketchLibrary>(QString&)> open;
  };
  const Case cases[] = {
      {"missing folder",
       [&](QString& e) {
         auto lib = std::make_unique<TSketchLibrary>();
         EXPECT_FALSE(lib->OpenFolder(tmp.filePath("none"), e));
         return lib;
       }},
      {"unreadable file",
       [&](QString& e) {
         auto lib = std::make_unique<TSketchLibrary>();
         EXPECT_FALSE(lib->OpenFile(garbage, e));
         return lib;
       }},
      {"no picture tree", [&](QString&) { return folderLibrary(tmp.path()); }},
      {"broken picture tree", [&](QString&) { return folderLibrary(fixture("sketchlib_badtree")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->Boxes.clear();
    QString error;
    auto lib = c.open(error);
    TDlgLoadSketch dlg(std::move(lib), error);
    dlg.Load(false);
    EXPECT_TRUE(dlg.CategoryPaths().isEmpty());
    ASSERT_EQ(dialogs->Boxes.size(), 1);
    EXPECT_EQ(dialogs->Boxes.front().DlgType, mtError);
    EXPECT_TRUE(dialogs->Boxes.front().Text.startsWith("The sketch library can't be read: "))
        << dialogs->Boxes.front().Text.toStdString();
  }
}

TEST_F(SketchChooserTest, APictureFileReplacesTheChoice) {
  QTemporaryDir tmp;
  const QString svg = tmp.filePath("tall.svg");
  const QString bad = tmp.filePath("photo.png");
  {
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="400"><rect width="100" height="400"/></svg>)");
    QFile g(bad);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("no png");
  }
  TDlgLoadSketch dlg(folderLibrary(fixture("sketchlib_broken")), QString());
  // the file dialog answers with the file
  dialogs->QueueDialog([&](QObject* ADialog) {
    auto* od = qobject_cast<QFileDialog*>(ADialog);
    EXPECT_TRUE(od);
    if (od) od->selectFile(svg);
    return mrOk;
  });
  dlg.btnFile->click();
  EXPECT_EQ(pngSize(dlg.PictureBytes()), QSize(200, 800));
  EXPECT_FALSE(dlg.LoadPictureFile(bad));
  ASSERT_EQ(dialogs->Boxes.size(), 1);
  EXPECT_TRUE(dialogs->Boxes.front().Text.startsWith("photo.png: "));
  EXPECT_EQ(pngSize(dlg.PictureBytes()), QSize(200, 800));  // the earlier choice stays
}

TEST(SketchHint, PictureFitsTheHintWindowCentred) {
  struct Case {
    QSize picture;
    QRect rect;
  };
  for (const Case& c : {Case{{200, 100}, {0, 100, 400, 200}}, Case{{100, 200}, {100, 0, 200, 400}},
                        Case{{50, 50}, {0, 0, 400, 400}}, Case{{0, 10}, {}}}) {
    EXPECT_EQ(HintPictureRect(QSize(400, 400), c.picture), c.rect);
  }
}

TEST_F(SketchChooserTest, FullScreenViewerFitsItsPicture) {
  TDlgPic dlg;
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  dlg.SetPicture(image);
  dlg.show();
  EXPECT_EQ(dlg.Image->size(), QSize(600, 300));
  EXPECT_GE(dlg.width(), 600);
  EXPECT_GE(dlg.height(), 300 + dlg.BtnOK->height());
  EXPECT_EQ(dlg.BtnOK->text(), "Close");
  EXPECT_EQ(dlg.windowTitle(), "Sketch, full screen");
  dialogs->QueueDialogResult(mrOk);
  EXPECT_EQ(dlg.ShowModal(), mrOk);
}

TEST_F(SketchChooserTest, AResourceFileReplacesTheBuiltInLibrary) {
  // a library file made the way a user makes one: rcc -binary over a .qrc with prefix "/"
  const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
  if (!QFileInfo::exists(rcc)) GTEST_SKIP() << "no rcc";
  QTemporaryDir tmp;
  const QString src = fixture("sketchlib_broken");
  {
    QFile qrc(tmp.filePath("lib.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::WriteOnly));
    qrc.write(QStringLiteral("<RCC><qresource prefix=\"/\"><file alias=\"pictree.xml\">%1/pictree.xml</file>"
                             "<file alias=\"pic_good.svg\">%1/pic_good.svg</file></qresource></RCC>")
                  .arg(src)
                  .toUtf8());
  }
  const QString file = tmp.filePath(TSketchLibrary::FileName());
  ASSERT_EQ(QProcess::execute(rcc, {"-binary", tmp.filePath("lib.qrc"), "-o", file}), 0);

  auto lib = std::make_unique<TSketchLibrary>();
  QString error;
  ASSERT_TRUE(lib->OpenFile(file, error)) << error.toStdString();
  const QString root = lib->Root();
  {
    TDlgLoadSketch dlg(std::move(lib), QString());
    dlg.Load(false);
    ASSERT_TRUE(dlg.SelectCategory("catTop/catPlates"));
    EXPECT_EQ(dlg.PreviewNames(), QStringList{"PIC_GOOD.SVG"});
    EXPECT_TRUE(QFileInfo::exists(root + "/pictree.xml"));
  }
  // released with the chooser
  EXPECT_FALSE(QFileInfo::exists(root + "/pictree.xml"));
}

TEST_F(SketchChooserTest, HoveringAPreviewShowsItLargeAndAClickChoosesIt) {
  TDlgLoadSketch dlg(folderLibrary(fixture("sketchlib_broken")), QString());
  dlg.Load(true);
  ASSERT_TRUE(dlg.SelectCategory("catRuns"));
  const auto images = dlg.fpPics->findChildren<sketchdlg::TPreviewImage*>();
  ASSERT_EQ(images.size(), 1);
  auto* hint = dlg.findChild<sketchdlg::TPicHintWindow*>();
  ASSERT_TRUE(hint);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(50, 50));
  QApplication::sendEvent(images.front(), &enter);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->size(), QSize(400, 400));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(images.front(), &leave);
  EXPECT_FALSE(hint->isVisible());

  EXPECT_TRUE(dlg.Picture().IsEmpty());
  dlg.show();
  dlg.activateWindow();
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(images.front(), &press);
  QApplication::processEvents();
  if (!images.front()->parentWidget()->hasFocus()) GTEST_SKIP() << "the platform gives no focus";
  EXPECT_FALSE(dlg.Picture().IsEmpty());
}
