// A text the user typed into an editor of the welder page and did not leave
// yet: the toolbar's Save, which takes no focus, saves it and leaves him
// typing on where he was, Save is offered as soon as he types (also right
// after a save), and closing the page asks about it and keeps it.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "data/node/ItemList.h"
#include "welderui/page/PropsWelder.h"

using namespace morv;
using namespace welderuitest;

namespace {

class TypedTextSaveTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    RegisterPropsPages();
    CopyFixture();
    MakePage();
    QApplication::setActiveWindow(FPage.get());
    QApplication::processEvents();
  }

  TWeldQuali* FirstQuali(const char* AWelder) const {
    TWelder* w = WelderNamed(QString::fromLatin1(AWelder));
    return w ? dynamic_cast<TWeldQuali*>(w->GetQualis()->Items(0)) : nullptr;
  }
  QPlainTextEdit* RemarkMemo() const {
    auto* remark = FPage->findChild<TffWelderQualiPropsRemark*>();
    return remark ? remark->Memo : nullptr;
  }
  QLineEdit* FirmEdit() const {
    auto* page = FPage->findChild<TffPropsWelder2*>();
    return page ? page->eFirma : nullptr;
  }
  // Clicks into the editor, selects its text and types AText over it, as
  // the user does; nothing leaves the editor.
  static void TypeOver(QWidget* AEditor, const QString& AText) {
    auto* memo = qobject_cast<QPlainTextEdit*>(AEditor);
    QWidget* target = memo ? memo->viewport() : AEditor;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QTest::keyClick(AEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(AEditor, AText);
    QApplication::processEvents();
  }
  static QString ShownText(QWidget* AEditor) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(AEditor)) return memo->toPlainText();
    auto* line = qobject_cast<QLineEdit*>(AEditor);
    return line ? line->text() : QString();
  }
  void ClickSave() {
    QTest::mouseClick(FPage->btnSave, Qt::LeftButton, Qt::NoModifier, FPage->btnSave->rect().center());
    QApplication::processEvents();
  }
};

// Each row: the row clicked, the editor typed into, the value it edits. The
// rows run one after another, so from the second on Save was grey from the
// save before, until the user typed.
TEST_F(TypedTextSaveTest, TextTypedAndSavedAtOnceIsInTheFile) {
  ASSERT_NE(RemarkMemo(), nullptr);
  ASSERT_NE(FirmEdit(), nullptr);
  const struct {
    const char* name;
    TBaseData* row;
    QWidget* editor;
    const char* value;
    QString text;
  } cases[] = {
      {"qualification remark", FirstQuali("Adler"), RemarkMemo(), "Remark", QStringLiteral("RT 100 % passed")},
      {"welder remark", WelderNamed("Berger"), RemarkMemo(), "Remark", QStringLiteral("left hand welder")},
      {"welder's firm", WelderNamed("Adler"), FirmEdit(), "Firma", QStringLiteral("Stahlbau Nord")},
      {"remark typed over again", FirstQuali("Adler"), RemarkMemo(), "Remark", QStringLiteral("RT and UT")},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.row, nullptr);
    ClickRow(c.row);
    QApplication::processEvents();
    TypeOver(c.editor, c.text);
    // the user sees the Save that saves what he typed
    EXPECT_TRUE(FPage->btnSave->isEnabled());
    const QByteArray before = FileBytes();
    ClickSave();
    EXPECT_TRUE(FileBytes().contains(c.text.toUtf8())) << (first ? "first save" : "a later save");
    EXPECT_NE(FileBytes(), before);
    EXPECT_EQ(Text(c.row, c.value), c.text);
    EXPECT_FALSE(Reg()->GetModified());
    EXPECT_FALSE(FPage->btnSave->isEnabled());  // saved, nothing new
    // the user stays where he typed and types on after his text
    EXPECT_EQ(QApplication::focusWidget(), c.editor);
    QTest::keyClicks(c.editor, QStringLiteral("+"));
    EXPECT_EQ(ShownText(c.editor), c.text + u'+');
    first = false;
  }
}

// Closing the page with a text still in the editor asks about the change;
// Yes saves it, No keeps the register as it was in the file.
TEST_F(TypedTextSaveTest, ClosingAsksAboutATypedTextAndYesSavesIt) {
  TWeldQuali* quali = FirstQuali("Adler");
  ASSERT_NE(quali, nullptr);
  ClickRow(quali);
  QApplication::processEvents();
  const QString text = QStringLiteral("bend test repeated");
  TypeOver(RemarkMemo(), text);
  FBoxes->Boxes.clear();
  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_TRUE(FileBytes().contains(text.toUtf8()));
  EXPECT_FALSE(Reg()->GetModified());
}

}  // namespace
