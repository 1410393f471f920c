// What the welder page says and keeps when the user moves on: the
// confirmer's entries typed for one qualification are not offered for the
// next one, and a save given up at the question about another program's
// change of the register is no failure of the writing.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WelderPageSupport.h"
#include "controls/edits/MyEdits2.h"
#include "data/Hooks.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "data/node/ItemList.h"
#include "framework/FileUtils.h"
#include "welderui/page/PropsQuali3.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderPageQuestionsTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    RegisterPropsPages();
  }
  void TearDown() override {
    ResetDataHooks();
    WelderPageTest::TearDown();
  }
  TWeldQuali* Quali(const char* AWelder, int AIndex) const {
    TWelder* w = WelderNamed(QString::fromLatin1(AWelder));
    return w ? dynamic_cast<TWeldQuali*>(w->GetQualis()->Items(AIndex)) : nullptr;
  }
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
    QApplication::processEvents();
  }
};

// A name typed for Berger's confirmation, then Adler's qualification
// clicked: the fields are empty again and "Extend now" waits for a name;
// clicking back to Berger's does not bring the old name back either.
TEST_F(WelderPageQuestionsTest, TheConfirmersEntriesStayWithTheQualificationTheyWereTypedFor) {
  CopyFixture();
  MakePage();
  auto* page = FPage->findChild<TffPropsQuali3*>();
  ASSERT_NE(page, nullptr);
  TWeldQuali* berger = Quali("Berger", 0);
  TWeldQuali* adler = Quali("Adler", 0);
  ASSERT_NE(berger, nullptr);
  ASSERT_NE(adler, nullptr);
  ClickRow(berger);
  for (QLineEdit* e : {page->eName, page->eNameCert}) TypeInto(e, QStringLiteral("I. Pruefer"));
  for (QLineEdit* e : {page->eTitle, page->eTitleCert}) TypeInto(e, QStringLiteral("IWE"));
  TypeInto(page->eReference, QStringLiteral("Job 12"));
  ASSERT_TRUE(page->btnExtendSixMonth->isEnabled());
  // the same qualification clicked again keeps what was typed
  ClickRow(berger);
  EXPECT_EQ(page->eName->text(), QStringLiteral("I. Pruefer"));

  ClickRow(adler);
  for (QLineEdit* e : {page->eName, page->eTitle, page->eReference, page->eNameCert, page->eTitleCert,
                       page->eReferenceCert})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  EXPECT_FALSE(page->btnExtendSixMonth->isEnabled());
  ClickRow(berger);
  EXPECT_TRUE(page->eName->text().isEmpty());
}

// On leaving the program the user saves, but another program changed the
// register meanwhile; the question about that answered "Cancel": the page
// stays open with the changes, and the word is that nothing was saved, not
// that a file could not be written.
TEST_F(WelderPageQuestionsTest, ASaveCancelledAtTheChangedFileQuestionIsNoWriteFailure) {
  CopyFixture();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  QByteArray text = FileBytes();
  text.replace("Name Value=\"Adler\"", "Name Value=\"Zander\"");
  ASSERT_TRUE(WriteFileAtomic(SC_WELDER_FILE, text));
  Set(WelderNamed("Berger"), "Depart", QStringLiteral("Pipe shop"));
  ASSERT_TRUE(Reg()->GetModified());
  int asked = 0;
  DataHooks().AskFileChanged = [&asked](const QString&) {
    ++asked;
    return TFileChangedAnswer::fcCancel;
  };
  const qsizetype boxes = FBoxes->Boxes.size();
  FMessages.Results.clear();
  FBoxes->QueueBoxAnswer(mrYes);  // save the changes?
  EXPECT_FALSE(FPage->CanCloseForm());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Reg()->GetModified());
  EXPECT_EQ(Text(WelderNamed("Berger"), "Depart"), QStringLiteral("Pipe shop"));
  EXPECT_EQ(FileBytes(), text) << "the other program's file stays";
  // the close question, then the word about the save: nothing was saved
  // (the message of a save given up), no write failure
  EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
  ASSERT_EQ(FMessages.Results.size(), 1);
  EXPECT_EQ(FMessages.Results.last(), int(TIOFileResultType::iorErrorSave));
  EXPECT_NE(FMessages.Results.last(), int(TIOFileResultType::iorErrorFileWrite));
}

}  // namespace
