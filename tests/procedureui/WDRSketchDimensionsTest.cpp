// The dimensions beside the weld data record's sketch (ASME and AWS records
// show them) are typed one after another: Enter stores the one typed and puts
// the caret into the next, so a column of dimensions is typed without the mouse.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "data/node/ValueData.h"
#include "procedures/WPSData.h"
#include "procedureui/wdr/WDRPicture.h"
#include "views/editors/MorvCtrls.h"
#include "WDRCardSupport.h"

using namespace morv;

namespace {

struct SketchDimensionsCase {
  const char* Name;
  const char* Norm;
};

const SketchDimensionsCase kSketchDimensionsCases[] = {
    {"ASME", "A"},
    {"AWS", "W"},
};

class WDRSketchDimensionsTest : public wdrcard::WDRCardTest {};

TEST_F(WDRSketchDimensionsTest, EnterInADimensionMovesOnToTheNextOne) {
  for (const SketchDimensionsCase& c : kSketchDimensionsCases) {
    SCOPED_TRACE(c.Name);
    TffWDRMain* card = MakeCard(c.Norm);
    ASSERT_NE(card, nullptr);
    card->PageControl->setCurrentWidget(card->SheetSketches);
    auto* page = qobject_cast<TffWDRPicture*>(card->TabForm(card->SheetSketches));
    ASSERT_NE(page, nullptr);
    QApplication::setActiveWindow(card);
    QApplication::processEvents();

    // a click into the first field, then only keys
    QTest::mouseClick(page->E_Mas[0], Qt::LeftButton);
    const QString typed[] = {QStringLiteral("b = 3 mm"), QStringLiteral("c = 1.5 mm"), QStringLiteral("t = 10.97 mm"),
                             QStringLiteral("e = 2 mm"), QStringLiteral("r = 6 mm"), QStringLiteral("D = 168.28 mm")};
    for (const QString& t : typed) {
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(focused, nullptr);
      QTest::keyClicks(focused, t);
      QTest::keyClick(focused, Qt::Key_Return);
      QApplication::processEvents();
    }

    // each text in its own field, top to bottom and on into the right column
    auto* pics = dynamic_cast<TDataD_Pics*>(page->GetData());
    ASSERT_NE(pics, nullptr);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(page->E_Mas[i]->text(), typed[i]);
      EXPECT_EQ(pics->ValueD(QStringLiteral("Masse/M%1").arg(i + 1))->GetS(), typed[i]);
    }
    EXPECT_EQ(QApplication::focusWidget(), page->E_Mas[6]) << "the caret waits in the next empty field";

    delete Card.data();
    QApplication::processEvents();
  }
}

}  // namespace
