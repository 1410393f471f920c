// The workshop protocol's button in the WPQR window's command bar: while the
// weld data record's card is shown, the window's first button carries the
// protocol command. Its picture is drawn at the size of its neighbours' (Save,
// Close, Print), not as a small menu picture in the middle of a big button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>

#include "WDRCardSupport.h"
#include "WPQRPageSupport.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wpqr/WPQROne.h"

using namespace morv;
using namespace wpqrpage;

namespace {

class WPQRProtocolButtonTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<TWPQRApp>();
    // the window's weld data record card and its forms
    for (const char* n : wdrcard::kWDRForms)
      if (const TqorEnvObjectItem* item = EnvObjects().Find(QString::fromLatin1(n)))
        App->Objects.Add(QString::fromLatin1(n), item->ObjClass, -1);
    TWPQRApp::WriteWPQR(QStringLiteral("Q-E"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
    App->ShowPage();
  }
  void TearDown() override { App.reset(); }
  std::unique_ptr<TWPQRApp> App;
};

TEST_F(WPQRProtocolButtonTest, TheProtocolsPictureIsAsBigAsItsNeighbours) {
  TDMImages images;
  TffWPQROne* win = App->Open(QStringLiteral("Q-E"));
  ASSERT_NE(win, nullptr);
  win->ShowCard(win->CardProtocol);
  auto* card = qobject_cast<TffWDRMain*>(win->CardForm(win->CardProtocol));
  ASSERT_NE(card, nullptr);
  win->InitImages(&images);
  card->InitImages(&images);
  QApplication::processEvents();
  ASSERT_EQ(win->btn1->defaultAction(), card->acPrintProtocolEmpty);
  ExpectCommandPictures(images, {{win->btn1, "acPrintProtocolEmpty", "MenuIcon_page_printer"}});
  // drawn in the button's picture room as big as the print button's picture
  const QSize room = win->btn1->iconSize();
  const QSize print = win->btnWPQRPrint->icon().actualSize(room);
  ASSERT_FALSE(print.isEmpty());
  EXPECT_EQ(win->btn1->icon().actualSize(room), print);
  EXPECT_GE(print.width(), 32);
}

}  // namespace
