// The welder page as it looks: the state and name columns stay in sight
// while the list scrolls sideways (a click there takes that welder); the
// printouts of the top bar are told apart by picture and caption; each
// command button is as wide as its caption, in German and English.

#include <QFontMetrics>
#include <QScrollBar>
#include <QToolButton>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "lang/LanguageData.h"
#include "views/DMImages.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderPageLookTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    RegisterPropsStandIns();
  }
  void TearDown() override {
    WelderPageTest::TearDown();  // the environment goes before the pictures it lends
    FImages.reset();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }
  // The program's pictures for the commands.
  void WithImages() {
    FImages = std::make_unique<TDMImages>();
    FEnv->Services.SetInterface(ServiceID<IImages>(), FImages.get());
    FDM->InitImages(FImages.get());
  }
  std::unique_ptr<TDMImages> FImages;
  // The share of pixels of ARect (viewport) that are not the grid's base colour.
  static double Inked(TmyVTree* ATree, const QRect& ARect) {
    const QImage image = ATree->viewport()->grab(ARect).toImage();
    const QColor base = ATree->palette().color(QPalette::Base);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != base;
    return image.isNull() ? 0.0 : double(inked) / (image.width() * image.height());
  }
};

}  // namespace

// With a qualification focused the list shows its many columns; scrolled to
// the right end, the welders' names are still painted at the left edge and
// a click on one takes that welder.
TEST_F(WelderPageLookTest, TheNameColumnStaysInSightWhenTheListScrollsRight) {
  CopyFixture();
  MakePage();
  TffWelderQualiTree* tree = Tree();
  ASSERT_NE(tree, nullptr);
  TWelder* fuchs = WelderNamed(QStringLiteral("Fuchs"));
  ASSERT_NE(fuchs, nullptr);
  ASSERT_GT(fuchs->GetQualis()->Count(), 0);
  ClickRow(fuchs->GetQualis()->Items(0));
  TmyVTree* grid = tree->Tree;
  QScrollBar* bar = grid->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the qualification's columns fit: nothing to scroll";
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  // another welder's row: its name cell lies inside the viewport, at the left, and shows ink
  TWelder* other = nullptr;
  for (TBaseItem* item : *Reg()->GetWelders())
    if (item != fuchs && tree->NodeOfData(item)) other = dynamic_cast<TWelder*>(item);
  ASSERT_NE(other, nullptr);
  PVirtualNode row = tree->NodeOfData(other);
  grid->ScrollIntoView(row, false, false);
  QApplication::processEvents();
  const QRect name = grid->GetDisplayRect(row, 1);
  EXPECT_GE(name.left(), 0);
  EXPECT_LT(name.right(), grid->viewport()->width() / 2);
  EXPECT_GT(Inked(grid, name.adjusted(2, 2, -2, -2)), 0.02);
  EXPECT_EQ(grid->GetColumnAt(name.center().x()), 1);
  // a real click there takes that welder
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
  QApplication::processEvents();
  EXPECT_EQ(Reg()->FocusedData(), other);
}

TEST_F(WelderPageLookTest, PrintoutsAreToldApartAndEveryCommandCaptionFits) {
  WithImages();
  for (const char* lang : {"de", "en"}) {
    SCOPED_TRACE(lang);
    LoadLanguageData(QString::fromLatin1(lang), QStringLiteral("none"));
    CopyFixture();
    MakePage();
    FDM->InitLang();
    FPage->InitLang();
    QApplication::processEvents();
    // three printouts: a picture and a caption each, none alike
    const QToolButton* prints[] = {FPage->btnPrintZeugnis, FPage->btnPrintWelderList, FPage->btnPrintOperatorList};
    QStringList captions;
    QList<QImage> pictures;
    for (const QToolButton* b : prints) {
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
      EXPECT_FALSE(b->text().isEmpty());
      EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
      captions << b->text();
      pictures << b->icon().pixmap(16, 16).toImage();
    }
    EXPECT_EQ(captions.size(), QSet<QString>(captions.begin(), captions.end()).size()) << captions.join(u'|').toStdString();
    for (int i = 0; i < pictures.size(); ++i)
      for (int j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
    // every command button holds its caption on one line ("Neue Qualifikation")
    for (const TmyButton* b : {FPage->btnWelderNew, FPage->btnQualiNew, FPage->btnDocEdit, FPage->btnDocDelete,
                               FPage->btnPrint, FPage->btnSave, FPage->btnHelp}) {
      const int needed = QFontMetrics(b->font()).horizontalAdvance(b->Caption());
      EXPECT_LE(needed + 8, b->width()) << b->Caption().toStdString();
    }
    DropPage();
  }
}
