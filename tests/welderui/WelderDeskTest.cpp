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
#include "welderui/page/TypedDateEdit.h"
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

// A confirmation given after the six-month period ran out asks, naming the
// gap nobody confirmed and the rule of the qualification's own standard (an
// operator's ISO 14732, not ISO 9606-1); Return keeps it unlogged, Yes logs
// it. A confirmation inside a running period still asks as before, under the
// operator's standard too.
TEST_F(WelderDeskTest, AConfirmationAfterTheLapseAsksNamingTheGapAndTheRuleAndDefaultsToNo) {
  Start();
  TffPropsQuali3* page = Quali3();
  ASSERT_NE(page, nullptr);
  const auto date = [](int y, int m, int d) { return TMorvQualiRangeUtils::DateText(QDate(y, m, d)); };
  const struct {
    const char* welder;
    const char* rule;
    const char* notRule;
  } people[] = {{"Adler", "ISO 9606-1, 9.2", "14732"}, {"Berger", "ISO 14732, 5.2", "9606"}};
  for (const auto& who : people) {
    for (const int answer : {mrNo, mrYes}) {
      SCOPED_TRACE(std::string(who.welder) + (answer == mrYes ? " Yes" : " No"));
      // tested 01.11.2025: confirmed until 30.04.2026, today is 15.06.2026
      TWeldQuali* q = Quali(who.welder, 0);
      Set(q, "ExamDate", date(2025, 11, 1));
      Set(q, "SixMonth", QString());
      q->GetProtocolList()->Clear();
      ClickRow(q);
      ASSERT_EQ(q->SixMonth(), QDate(2026, 4, 30));
      TypeInto(page->eName, QStringLiteral("I. Pruefer"));
      const qsizetype boxes = FBoxes->Boxes.size();
      FBoxes->QueueBoxAnswer(answer);
      Click(page->btnExtendSixMonth);
      ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
      const TMessageBoxRequest& box = FBoxes->Boxes.last();
      const std::string text = box.Text.toStdString();
      // the end, the gap from the day after it up to today, the rule
      for (const QString& part : {date(2026, 4, 30), date(2026, 5, 1), date(2026, 6, 15), QString::fromLatin1(who.rule)})
        EXPECT_TRUE(box.Text.contains(part)) << part.toStdString() << "\n" << text;
      EXPECT_FALSE(box.Text.contains(QString::fromLatin1(who.notRule))) << text;
      ASSERT_TRUE(box.DefaultButton.has_value());
      EXPECT_EQ(*box.DefaultButton, mbNo);
      if (answer == mrNo) {
        EXPECT_EQ(q->GetProtocolList()->Count(), 0);
        EXPECT_EQ(q->SixMonth(), QDate(2026, 4, 30));
        continue;
      }
      EXPECT_EQ(q->GetProtocolList()->Count(), 1);
      EXPECT_EQ(q->SixMonth(), QDate(2026, 10, 31));
      // a second confirmation inside the running period: asked as before, under the same rule
      TypeInto(page->eName, QStringLiteral("I. Pruefer"));
      FBoxes->QueueBoxAnswer(mrNo);
      Click(page->btnExtendSixMonth);
      ASSERT_EQ(FBoxes->Boxes.size(), boxes + 2);
      const QString again = FBoxes->Boxes.last().Text;
      EXPECT_TRUE(again.contains(date(2026, 10, 31))) << again.toStdString();
      EXPECT_TRUE(again.contains(QString::fromLatin1(who.rule))) << again.toStdString();
      EXPECT_FALSE(again.contains(QString::fromLatin1(who.notRule))) << again.toStdString();
      EXPECT_EQ(q->GetProtocolList()->Count(), 1);
    }
  }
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

// A birth date typed that is no date is refused with a word quoting what
// was typed, as typed ("07/21/1979", not "07211979"); the stored one stays
// in the register, and the typed text stays in the field, marked, for its
// correction.
TEST_F(WelderDeskTest, ABirthDateThatIsNoDateIsRefusedWithAWordNotDropped) {
  Start();
  TWelder* adler = WelderNamed("Adler");
  Set(adler, "Birthday", TMorvQualiRangeUtils::DateText(QDate(1985, 3, 12)));
  ClickRow(adler);
  TffPropsWelder2* page = WelderPage();
  ASSERT_NE(page, nullptr);
  auto* field = dynamic_cast<TWelderDateEdit*>(page->eBirthday);
  ASSERT_NE(field, nullptr);
  const QString stored = Text(adler, "Birthday");
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_FALSE(field->ShowsNoDate());
  // 31 February, a day 45, and a date in another country's order
  const QChar sep = TMorvQualiRangeUtils::DateText(QDate(2000, 1, 1)).at(2);
  for (const QString& typed : {QStringList{"31", "02", "1990"}.join(sep), QStringList{"45", "12", "1990"}.join(sep),
                               QStringLiteral("07/21/1979")}) {
    SCOPED_TRACE(typed.toStdString());
    const qsizetype boxes = FBoxes->Boxes.size();
    TypeInto(page->eBirthday, typed);
    ASSERT_EQ(FBoxes->Boxes.size(), boxes + 1);
    EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(u'"' + typed + u'"')) << FBoxes->Boxes.last().Text.toStdString();
    EXPECT_EQ(Text(adler, "Birthday"), stored);
    EXPECT_EQ(page->eBirthday->GetValueS(), TMorvQualiRangeUtils::DateText(QDate(1985, 3, 12)));
    // the text stays for its correction, marked as no date
    EXPECT_EQ(page->eBirthday->text(), typed);
    EXPECT_TRUE(field->ShowsNoDate());
    EXPECT_TRUE(page->eBirthday->toolTip().contains(typed)) << page->eBirthday->toolTip().toStdString();
    // passing through it again neither asks again nor stores anything
    page->eBirthday->setFocus();
    page->eName->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(FBoxes->Boxes.size(), boxes + 1);
    EXPECT_EQ(page->eBirthday->text(), typed);
  }
  // corrected to a date: taken without a word, the mark gone
  const qsizetype boxes = FBoxes->Boxes.size();
  TypeInto(page->eBirthday, TMorvQualiRangeUtils::DateText(QDate(1990, 2, 28)));
  EXPECT_EQ(FBoxes->Boxes.size(), boxes);
  EXPECT_EQ(TMorvQualiRangeUtils::ParseDate(Text(adler, "Birthday")), QDate(1990, 2, 28));
  EXPECT_FALSE(field->ShowsNoDate());
  EXPECT_TRUE(page->eBirthday->toolTip().isEmpty());
  // the test date of a qualification alike: refused, the stored one kept (it was emptied)
  TWeldQuali* q = Quali("Adler", 0);
  ClickRow(q);
  const QString exam = Text(q, "ExamDate");
  ASSERT_FALSE(exam.isEmpty());
  const QString wrong = QStringList{"31", "02", "2026"}.join(sep);
  const qsizetype before = FBoxes->Boxes.size();
  TypeInto(Quali3()->eQualiPrufDate, wrong);
  ASSERT_EQ(FBoxes->Boxes.size(), before + 1);
  EXPECT_TRUE(FBoxes->Boxes.last().Text.contains(wrong)) << FBoxes->Boxes.last().Text.toStdString();
  EXPECT_EQ(Text(q, "ExamDate"), exam);
  EXPECT_EQ(Quali3()->eQualiPrufDate->text(), wrong);
}

// A register file that kept a birth date and a test date that are no dates
// (a damaged file) shows them in their fields as they stand, marked as no
// date, not as empty fields.
TEST_F(WelderDeskTest, ADateTheFileKeptThatIsNoDateShowsAsItStandsMarked) {
  CopyFixture();
  QFile file(SC_WELDER_FILE);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  const QByteArray name = "<Name Value=\"Adler\" Type=\"Text\" />";
  ASSERT_TRUE(bytes.contains(name));
  bytes.replace(name, name + "\n   <Birthday Value=\"11/13/19x0\" DT=\"19x0-13-11T00:00:00\" Type=\"Date\" />");
  const QByteArray exam = "<ExamDate Value=\"01/06/2026\" DT=\"2026-06-01T00:00:00\" Type=\"Date\" />";
  const qsizetype at = bytes.indexOf(exam, bytes.indexOf(name));
  ASSERT_GT(at, 0);
  bytes.replace(at, exam.size(), "<ExamDate Value=\"31/02/2026\" DT=\"2026-02-31T00:00:00\" Type=\"Date\" />");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  MakePage();
  ASSERT_NE(Tree(), nullptr);
  TWelder* adler = WelderNamed("Adler");
  ASSERT_NE(adler, nullptr);
  ClickRow(adler);
  auto* birthday = dynamic_cast<TWelderDateEdit*>(WelderPage()->eBirthday);
  ASSERT_NE(birthday, nullptr);
  EXPECT_EQ(birthday->text(), QStringLiteral("11/13/19x0"));
  EXPECT_TRUE(birthday->ShowsNoDate());
  EXPECT_TRUE(birthday->toolTip().contains(QStringLiteral("11/13/19x0"))) << birthday->toolTip().toStdString();
  ClickRow(Quali("Adler", 0));
  auto* examDate = dynamic_cast<TWelderDateEdit*>(Quali3()->eQualiPrufDate);
  ASSERT_NE(examDate, nullptr);
  EXPECT_EQ(examDate->text(), QStringLiteral("31/02/2026"));
  EXPECT_TRUE(examDate->ShowsNoDate());
  // a welder with a readable date shows it unmarked
  ClickRow(WelderNamed("Berger"));
  EXPECT_FALSE(birthday->ShowsNoDate());
  EXPECT_TRUE(birthday->toolTip().isEmpty());
}

}  // namespace

// A welder without a name is asked for as such, and so are his
// qualifications, in either language: never as "". A person who holds only
// operator qualifications is asked for as an operator, not as a welder.
TEST_F(WelderDeskTest, TheDeleteQuestionOfAWelderWithoutANameSaysSo) {
  Start();
  const struct {
    const char* person;  // Adler welds, Berger holds an ISO 14732 qualification only
    const char* lang;
    const char* welder;
    const char* quali;
  } cases[] = {
      {"Adler", "de", "Möchten Sie diesen Schweißer ohne Namen löschen?", "von einem Schweißer ohne Namen löschen?"},
      {"Adler", "en", "Do you want to delete this welder without a name?", "of a welder without a name?"},
      {"Berger", "de", "Möchten Sie diesen Bediener ohne Namen löschen?", "von einem Bediener ohne Namen löschen?"},
      {"Berger", "en", "Do you want to delete this operator without a name?", "of an operator without a name?"},
  };
  for (const char* person : {"Adler", "Berger"}) {
    TWelder* w = WelderNamed(QString::fromLatin1(person));
    ASSERT_NE(w, nullptr);
    TWeldQuali* quali = Quali(person, 0);
    ASSERT_NE(quali, nullptr);
    for (const char* name : {"Name", "SurName", "WelderNr"}) w->ValueD(QString::fromLatin1(name))->SetValue(QString());
    for (const auto& c : cases) {
      if (qstrcmp(c.person, person) != 0) continue;
      SCOPED_TRACE(std::string(person) + " " + c.lang);
      LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
      ClickRow(w);
      ClickDelete(mrNo);
      ASSERT_FALSE(FBoxes->Boxes.isEmpty());
      const QString asked = FBoxes->Boxes.last().Text;
      EXPECT_TRUE(asked.startsWith(QString::fromUtf8(c.welder))) << asked.toStdString();
      if (qstrcmp(person, "Berger") == 0) {
        EXPECT_FALSE(asked.contains(QStringLiteral("Schweißer"))) << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral("welder"))) << asked.toStdString();
        EXPECT_FALSE(asked.contains(QStringLiteral(" him"))) << asked.toStdString();
      }
      ClickRow(quali);
      ClickDelete(mrNo);
      EXPECT_TRUE(FBoxes->Boxes.last().Text.endsWith(QString::fromUtf8(c.quali))) << FBoxes->Boxes.last().Text.toStdString();
    }
  }
  EXPECT_EQ(Reg()->GetWelders()->Count(), 6);
}
