// The welder page as a coordinator works it, through clicks and keys: the
// highlighted row, the welder form and the welder a delete removes are
// always the same one, whatever column set the click before showed; the
// delete question names what goes. A six-month confirmation that would end
// in the past, or comes while the present period still runs for months,
// asks first; the confirmer's entries clear once it is logged.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "controls/edits/MyEdits2.h"
#include "views/editors/MorvCtrls2.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "welderui/page/PropsQuali3.h"
#include "welderui/page/PropsWelder.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderDeskTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    RegisterPropsPages();
  }
  void Start() {
    CopyFixture();
    MakePage();
    ASSERT_NE(Tree(), nullptr);
  }
  TffPropsWelder2* WelderPage() const { return FPage ? FPage->findChild<TffPropsWelder2*>() : nullptr; }
  TWeldQuali* Quali(const char* AWelder, int AIndex) const {
    TWelder* w = WelderNamed(QString::fromLatin1(AWelder));
    return w ? dynamic_cast<TWeldQuali*>(w->GetQualis()->Items(AIndex)) : nullptr;
  }
  // What the user sees as "the" row: the highlighted rows, the focused row,
  // the register's focus and the welder form, each by its welder's name.
  QStringList InStep() const {
    QStringList seen;
    TffWelderQualiTree* tree = Tree();
    const auto nameOf = [](const TBaseData* AData) {
      if (AData && AData->GetDataName() == u"Qualification") AData = AData->GetParentDataD();
      return AData ? Text(AData, "Name") : QStringLiteral("<none>");
    };
    QStringList selected;
    for (PVirtualNode n : tree->Tree->GetSortedSelection()) selected << nameOf(tree->RowObject(n));
    seen << selected.join(u'+');
    seen << nameOf(tree->RowObject(tree->Tree->FocusedNode()));
    seen << nameOf(Reg()->FocusedData());
    seen << (WelderPage() ? WelderPage()->eName->text() : QStringLiteral("<no form>"));
    return seen;
  }
  TffPropsQuali3* Quali3() const { return FPage ? FPage->findChild<TffPropsQuali3*>() : nullptr; }
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
    QTest::keyClick(AEdit, Qt::Key_Return);
    QApplication::processEvents();
  }
  static void Click(QPushButton* AButton) {
    ASSERT_TRUE(AButton->isVisible());
    ASSERT_TRUE(AButton->isEnabled());
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  void ClickDelete(int AAnswer) {
    FDM->AL2Update();
    ASSERT_TRUE(FPage->btnDocDelete->isEnabled());
    FBoxes->QueueBoxAnswer(AAnswer);
    QTest::mouseClick(FPage->btnDocDelete, Qt::LeftButton);
    QApplication::processEvents();
  }
};

TEST_F(WelderDeskTest, TheHighlightedRowTheFormAndTheDeletedWelderAreAlwaysTheSame) {
  Start();
  ASSERT_NE(WelderPage(), nullptr);
  const QStringList all{"Adler", "Berger", "Claus", "Dorn", "Ernst", "Fuchs"};
  const auto welders = [&] {
    QStringList names;
    for (TBaseItem* w : *Reg()->GetWelders()) names << Text(w, "Name");
    names.sort();
    return names;
  };
  // a qualification row switches the columns; the welder row clicked next is the one shown
  ClickRow(Quali("Adler", 0));
  ClickRow(WelderNamed("Claus"));
  EXPECT_EQ(InStep(), (QStringList{"Claus", "Claus", "Claus", "Claus"}));
  ClickRow(Quali("Fuchs", 0));
  ClickRow(WelderNamed("Berger"));
  EXPECT_EQ(InStep(), (QStringList{"Berger", "Berger", "Berger", "Berger"}));

  // the question names the welder and his qualifications; No keeps him
  ClickDelete(mrNo);
  ASSERT_FALSE(FBoxes->Boxes.isEmpty());
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(u"Berger")) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(u'1')) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_EQ(welders(), all);

  // Yes deletes the welder shown, and the next row is shown and highlighted alike
  ClickDelete(mrYes);
  EXPECT_EQ(welders(), (QStringList{"Adler", "Claus", "Dorn", "Ernst", "Fuchs"}));
  QStringList seen = InStep();
  EXPECT_EQ(seen.size(), 4);
  EXPECT_NE(seen[0], QStringLiteral("Berger"));
  EXPECT_EQ(seen, QStringList(4, seen[0]));

  // once more after a qualification row, and the delete after that
  ClickRow(Quali("Adler", 0));
  ClickRow(WelderNamed("Dorn"));
  EXPECT_EQ(InStep(), (QStringList{"Dorn", "Dorn", "Dorn", "Dorn"}));
  ClickDelete(mrYes);
  EXPECT_EQ(welders(), (QStringList{"Adler", "Claus", "Ernst", "Fuchs"}));
  seen = InStep();
  EXPECT_EQ(seen, QStringList(4, seen[0]));
  ClickDelete(mrYes);
  EXPECT_FALSE(welders().contains(seen[0]));
  EXPECT_EQ(welders().size(), 3);
  seen = InStep();
  EXPECT_EQ(seen, QStringList(4, seen[0]));
}

TEST_F(WelderDeskTest, ASixMonthConfirmationAsksBeforeADateInThePastOrASecondConfirmationAndClearsItsFields) {
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  const auto date = [](int y, int m, int d) { return TMorvQualiRangeUtils::DateText(QDate(y, m, d)); };

  // Berger's qualification is due within days: confirmed without a question
  TWeldQuali* due = Quali("Berger", 0);
  ClickRow(due);
  const int entries = due->GetProtocolList()->Count();
  const QDate end = due->SixMonth();
  ASSERT_LT(end, QDate(2026, 7, 15));
  TypeInto(page->eName, QStringLiteral("I. Pruefer"));
  TypeInto(page->eTitle, QStringLiteral("IWE"));
  const qsizetype boxes = FBoxes->Boxes.size();
  Click(page->btnExtendSixMonth);
  EXPECT_EQ(FBoxes->Boxes.size(), boxes);
  ASSERT_EQ(due->GetProtocolList()->Count(), entries + 1);
  EXPECT_EQ(due->SixMonth(), end.addDays(1).addMonths(6).addDays(-1));
  // the next welder's confirmation starts with empty fields
  EXPECT_TRUE(page->eName->text().isEmpty());
  EXPECT_TRUE(page->eTitle->text().isEmpty());
  EXPECT_FALSE(page->btnExtendSixMonth->isEnabled());

  // a second click the same day: asked, with the date it would give; No logs nothing
  TypeInto(page->eName, QStringLiteral("I. Pruefer"));
  FBoxes->QueueBoxAnswer(mrNo);
  Click(page->btnExtendSixMonth);
  ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
  const QString question = FBoxes->Boxes.last().Text;
  EXPECT_TRUE(question.contains(TMorvQualiRangeUtils::DateText(due->SixMonth()))) << question.toStdString();
  EXPECT_TRUE(question.contains(TMorvQualiRangeUtils::DateText(due->SixMonth().addDays(1).addMonths(6).addDays(-1))))
      << question.toStdString();
  EXPECT_EQ(due->GetProtocolList()->Count(), entries + 1);
  EXPECT_EQ(page->eName->text(), QStringLiteral("I. Pruefer"));
  // Yes logs it as the user wants
  FBoxes->QueueBoxAnswer(mrYes);
  Click(page->btnExtendSixMonth);
  EXPECT_EQ(due->GetProtocolList()->Count(), entries + 2);

  // a confirmation that lapsed in 2024 would end before the day it is given: asked, No logs nothing
  TWeldQuali* lapsed = Quali("Adler", 0);
  Set(lapsed, "ExamDate", date(2023, 12, 17));
  Set(lapsed, "SixMonth", QString());
  lapsed->GetProtocolList()->Clear();
  ClickRow(lapsed);
  ASSERT_EQ(lapsed->SixMonth(), QDate(2024, 6, 16));
  TypeInto(page->eName, QStringLiteral("I. Pruefer"));
  FBoxes->QueueBoxAnswer(mrNo);
  Click(page->btnExtendSixMonth);
  ASSERT_EQ(FBoxes->Boxes.size(), boxes + 3);
  const QString past = FBoxes->Boxes.last().Text;
  EXPECT_TRUE(past.contains(date(2024, 12, 16))) << past.toStdString();
  EXPECT_TRUE(past.contains(u"9606-1")) << past.toStdString();
  EXPECT_EQ(lapsed->GetProtocolList()->Count(), 0);
  EXPECT_EQ(lapsed->SixMonth(), QDate(2024, 6, 16));
}

// The keys a user tries on the list: Return and F2 open the focused
// qualification, Delete asks to delete the focused row, Ctrl+N adds a
// welder and Ctrl+S saves.
TEST_F(WelderDeskTest, TheListAnswersReturnF2DeleteCtrlNAndCtrlS) {
  RegisterStandIns();
  Start();
  QWidget* tree = Tree()->Tree;
  TWeldQuali* q = Quali("Fuchs", 0);
  ClickRow(q);
  tree->setFocus();
  for (int key : {int(Qt::Key_Return), int(Qt::Key_F2)}) {
    const int shown = Record().EditorShown;
    QTest::keyClick(tree, Qt::Key(key));
    QApplication::processEvents();
    EXPECT_EQ(Record().EditorShown, shown + 1) << key;
    EXPECT_EQ(Record().EditorQuali, q);
  }
  // Delete asks about the focused qualification; No keeps it
  // nothing changed since the load: nothing to save
  FDM->AL2Update();
  EXPECT_FALSE(FPage->btnSave->isEnabled());
  const qsizetype boxes = FBoxes->Boxes.size();
  FBoxes->QueueBoxAnswer(mrNo);
  QTest::keyClick(tree, Qt::Key_Delete);
  QApplication::processEvents();
  ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(Text(q, "BelegNumber"))) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_EQ(Quali("Fuchs", 0), q);
  // Ctrl+N: a new welder; Ctrl+S: the register saved
  const int welders = Reg()->GetWelders()->Count();
  QTest::keyClick(tree, Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(Reg()->GetWelders()->Count(), welders + 1);
  ASSERT_TRUE(Reg()->GetModified());
  FDM->AL2Update();
  EXPECT_TRUE(FPage->btnSave->isEnabled());
  // his name typed: he moves to his place in the name order
  ASSERT_NE(WelderPage(), nullptr);
  TypeInto(WelderPage()->eName, QStringLiteral("Zimmer"));
  QApplication::processEvents();
  QStringList order;
  for (TBaseData* row : Tree()->ListData())
    if (row->GetDataName() == u"Welder") order << Text(row, "Name");
  EXPECT_EQ(order.value(order.size() - 1), QStringLiteral("Zimmer")) << order.join(u',').toStdString();
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), WelderNamed("Zimmer"));
  QTest::keyClick(tree, Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(Reg()->GetModified());
}

// The shown data ("Show range of qualification") comes back after a
// restart as it was left.
TEST_F(WelderDeskTest, TheShownDataComesBackAfterARestart) {
  Start();
  ASSERT_EQ(FPage->cbQualiData->currentIndex(), 0);
  FPage->cbQualiData->setFocus();
  QTest::keyClick(FPage->cbQualiData, Qt::Key_Down);
  QApplication::processEvents();
  ASSERT_EQ(FPage->cbQualiData->currentIndex(), 1);
  EXPECT_EQ(Tree()->QualiDataShowKind(), TQualiDataShowKind::dskRange);
  // kept with the register the next time it is saved
  Set(WelderNamed("Adler"), "Firma", QStringLiteral("Nordstahl"));
  QTest::keyClick(Tree()->Tree, Qt::Key_S, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_FALSE(Reg()->GetModified());
  Restart();
  EXPECT_EQ(FPage->cbQualiData->currentIndex(), 1);
  EXPECT_EQ(Tree()->QualiDataShowKind(), TQualiDataShowKind::dskRange);
}

// A birth date typed that is no date is refused with a word; the stored
// one stays, in the register and in the field.
TEST_F(WelderDeskTest, ABirthDateThatIsNoDateIsRefusedWithAWordNotDropped) {
  Start();
  TWelder* adler = WelderNamed("Adler");
  Set(adler, "Birthday", TMorvQualiRangeUtils::DateText(QDate(1985, 3, 12)));
  ClickRow(adler);
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  const QString stored = Text(adler, "Birthday");
  ASSERT_FALSE(stored.isEmpty());
  // the field takes digits and the locale's separator: 31 February, and a day 45
  const QChar sep = TMorvQualiRangeUtils::DateText(QDate(2000, 1, 1)).at(2);
  for (const QString& typed : {QStringList{"31", "02", "1990"}.join(sep), QStringList{"45", "12", "1990"}.join(sep)}) {
    SCOPED_TRACE(typed.toStdString());
    const qsizetype boxes = FBoxes->Boxes.size();
    TypeInto(page->eBirthday, typed);
    ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
    EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(typed)) << FBoxes->Boxes.last().Text.toStdString();
    EXPECT_EQ(Text(adler, "Birthday"), stored);
    EXPECT_EQ(page->eBirthday->GetValueS(), TMorvQualiRangeUtils::DateText(QDate(1985, 3, 12)));
  }
  // a date is taken without a word
  const qsizetype boxes = FBoxes->Boxes.size();
  TypeInto(page->eBirthday, TMorvQualiRangeUtils::DateText(QDate(1990, 2, 28)));
  EXPECT_EQ(FBoxes->Boxes.size(), boxes);
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(adler, "Birthday")), QDate(1990, 2, 28));
}

}  // namespace

// A welder without a name is asked for as such, and so are his
// qualifications, in either language: never as "".
TEST_F(WelderDeskTest, TheDeleteQuestionOfAWelderWithoutANameSaysSo) {
  Start();
  TWelder* berger = WelderNamed("Berger");
  ASSERT_NE(berger, nullptr);
  TWeldQuali* quali = Quali("Berger", 0);
  ASSERT_NE(quali, nullptr);
  for (const char* name : {"Name", "SurName", "WelderNr"}) berger->ValueD(QString::fromLatin1(name))->SetValue(QString());
  const struct {
    const char* lang;
    const char* welder;
    const char* quali;
  } cases[] = {
      {"de", "Möchten Sie diesen Schweißer ohne Namen löschen?", "von einem Schweißer ohne Namen löschen?"},
      {"en", "Do you want to delete this welder without a name?", "of a welder without a name?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    ClickRow(berger);
    ClickDelete(mrNo);
    ASSERT_FALSE(FBoxes->Boxes.isEmpty());
    EXPECT_TRUE(FBoxes->Boxes.last().Text.startsWith(QString::fromUtf8(c.welder))) << FBoxes->Boxes.last().Text.toStdString();
    ClickRow(quali);
    ClickDelete(mrNo);
    EXPECT_TRUE(FBoxes->Boxes.last().Text.endsWith(QString::fromUtf8(c.quali))) << FBoxes->Boxes.last().Text.toStdString();
  }
  EXPECT_EQ(Reg()->GetWelders()->Count(), 6);
}
