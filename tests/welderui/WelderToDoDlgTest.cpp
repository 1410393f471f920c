// The to-do dialog: the events of the period under their months (both ends
// of the period included, inactive welders and qualifications left out,
// other certificates by their validity only), month rows shared and in date
// order, every date action, and the period kept in the settings.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "WelderUITestSupport.h"
#include "support/TestSupport.h"
#include "controls/edits/DateTimePicker.h"
#include "controls/tree/VTree.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "welderui/lists/WelderToDoDlg.h"
#include "lang/LanguageData.h"
#include "lang/texts/Texte.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderToDoDlgTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    SetTodayForTests(QDate(2024, 3, 10));
    Settings = std::make_unique<TdmSettingsXML>(Dir.filePath("morvane.config.xml"));
  }
  void TearDown() override {
    Dlg.reset();
    Settings.reset();
    SetTodayForTests(QDate());
    WelderUITest::TearDown();
  }
  void Open(const QDate& AFrom, const QDate& ATo) {
    Dlg = std::make_unique<TDlgToDo>();
    Dlg->SetData(Reg());
    Dlg->AfterSetData();
    Dlg->SetDateFrom(AFrom);
    Dlg->SetDateTo(ATo);
  }
  TWeldQuali* Quali(TWelder* AWelder, const QDate& ASixMonth, const QDate& AValid, const char* AType = "W") {
    TWeldQuali* q = AddQuali(AWelder, "ISO 9606-1", AType == QStringLiteral("X") ? "X" : "E", AType);
    if (ASixMonth.isValid()) Set(q, "SixMonth", TMorvQualiRangeUtils::DateText(ASixMonth));
    if (AValid.isValid()) Set(q, AType == QStringLiteral("X") ? "OtherCertUntil" : "ValidUntil",
                              TMorvQualiRangeUtils::DateText(AValid));
    return q;
  }
  // The tree, a line per row: month rows as "7/2024", events as "date|welder|event".
  QStringList Lines() const {
    QStringList lines;
    for (PVirtualNode n = Dlg->Tree->GetFirst(); n; n = Dlg->Tree->GetNext(n)) {
      const TGridData* row = Dlg->Row(n);
      lines << (row->isMainNode() ? row->DateS()
                                  : Dlg->CellText(n, 0) + u'|' + Dlg->CellText(n, 1) + u'|' + Dlg->CellText(n, 3));
    }
    return lines;
  }
  static QString D(int y, int m, int d) { return DateToStr(QDate(y, m, d)); }

  QTemporaryDir Dir;
  std::unique_ptr<TdmSettingsXML> Settings;
  std::unique_ptr<TDlgToDo> Dlg;
};

const QString kSix = QStringLiteral("End of the six-month confirmation");
const QString kValid = QStringLiteral("End of validity");

}  // namespace

TEST_F(WelderToDoDlgTest, EventsOfActiveQualificationsUnderTheirMonths) {
  TWelder* kim = AddWelder("Kim");
  Quali(kim, QDate(2024, 7, 1), QDate(2025, 6, 30));
  Set(Quali(kim, QDate(2024, 8, 5), QDate(2024, 8, 6)), "State", "0");  // inactive qualification
  TWelder* off = AddWelder("Off");
  Set(off, "State", "0");
  Quali(off, QDate(2024, 9, 1), QDate(2024, 9, 2));  // of an inactive welder
  TWelder* oli = AddWelder("Oli");
  Quali(oli, QDate(), QDate(2024, 11, 20), "X");  // another certificate: its validity only
  Open(QDate(2024, 7, 1), QDate(2025, 6, 30));
  const QString kimName = Dlg->CellText(Dlg->Tree->GetFirstChild(Dlg->Tree->GetFirst()), 1);
  EXPECT_TRUE(kimName.contains(QStringLiteral("Kim"))) << kimName.toStdString();
  const QString oliName = TMorvTexte::TreeText(oli->ValueD(QStringLiteral("FullName")));
  const QStringList expected = {"7/2024", D(2024, 7, 1) + '|' + kimName + '|' + kSix,
                                "11/2024", D(2024, 11, 20) + '|' + oliName + '|' + kValid,
                                "6/2025", D(2025, 6, 30) + '|' + kimName + '|' + kValid};
  EXPECT_EQ(Lines().join('\n').toStdString(), expected.join('\n').toStdString());
  EXPECT_EQ(Dlg->MonthCount(), 3);
  // a day outside the period at either end leaves its event out
  Dlg->SetDateFrom(QDate(2024, 7, 2));
  Dlg->SetDateTo(QDate(2025, 6, 29));
  EXPECT_EQ(Lines().join('\n').toStdString(),
            QStringList({"11/2024", D(2024, 11, 20) + '|' + oliName + '|' + kValid}).join('\n').toStdString());
}

TEST_F(WelderToDoDlgTest, TwoEventsInAMonthShareItsRowInDateOrder) {
  TWelder* a = AddWelder("Late");
  Quali(a, QDate(2024, 5, 28), QDate());
  TWelder* b = AddWelder("Early");
  Quali(b, QDate(2024, 5, 3), QDate());
  Open(QDate(2024, 5, 1), QDate(2024, 5, 31));
  const QStringList lines = Lines();
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("5/2024"));
  EXPECT_TRUE(lines[1].startsWith(D(2024, 5, 3)));
  EXPECT_TRUE(lines[2].startsWith(D(2024, 5, 28)));
  EXPECT_EQ(Dlg->MonthCount(), 1);
  // the month row is bold on sky blue and never collapses
  EXPECT_FALSE(Dlg->Tree->itemsExpandable());
}

TEST_F(WelderToDoDlgTest, EveryDateActionMovesItsDate) {
  const QDate from(2024, 1, 15), to(2024, 6, 30), today(2024, 3, 10);
  const struct {
    const char* action;
    QDate from, to;
  } cases[] = {
      {"acFromToday", today, to},
      {"acFromAdd01", from.addMonths(1), to},
      {"acFromAdd02", from.addMonths(2), to},
      {"acFromAdd03", from.addMonths(3), to},
      {"acFromAdd06", from.addMonths(6), to},
      {"acFromAdd12", from.addMonths(12), to},
      {"acFrom_ToAdd01", from, from.addMonths(1)},
      {"acFrom_ToAdd02", from, from.addMonths(2)},
      {"acFrom_ToAdd03", from, from.addMonths(3)},
      {"acFrom_ToAdd06", from, from.addMonths(6)},
      {"acFrom_ToAdd12", from, from.addMonths(12)},
      {"acToToday", from, today},
      {"acToAdd01", from, to.addMonths(1)},
      {"acToAdd02", from, to.addMonths(2)},
      {"acToAdd06", from, to.addMonths(6)},
      {"acToAdd12", from, to.addMonths(12)},
  };
  Open(from, to);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    Dlg->SetDateFrom(from);
    Dlg->SetDateTo(to);
    QAction* a = Dlg->DateAction(QString::fromLatin1(c.action));
    ASSERT_NE(a, nullptr);
    a->trigger();
    EXPECT_EQ(Dlg->GetDateFrom(), c.from);
    EXPECT_EQ(Dlg->GetDateTo(), c.to);
  }
  // "+6" on the to-date's bar, clicked: six months after the from-date, and the tree follows
  TWelder* w = AddWelder("Kim");
  Quali(w, QDate(2024, 7, 10), QDate());
  Dlg->SetDateFrom(from);
  Dlg->SetDateTo(from);
  EXPECT_TRUE(Lines().isEmpty());
  QWidget* plus6 = nullptr;
  for (QAction* a : Dlg->tbTo->actions())
    if (a->text() == u"+6") plus6 = Dlg->tbTo->widgetForAction(a);
  ASSERT_NE(plus6, nullptr);
  QTest::mouseClick(plus6, Qt::LeftButton);
  EXPECT_EQ(Dlg->GetDateTo(), QDate(2024, 7, 15));
  EXPECT_EQ(Lines().size(), 2);
}

TEST_F(WelderToDoDlgTest, ThePeriodIsKeptInTheSettings) {
  const struct {
    const char* name;
    QDate storedFrom, storedTo;
    QDate from, to;
  } cases[] = {
      {"stored", QDate(2024, 2, 1), QDate(2024, 8, 31), QDate(2024, 2, 1), QDate(2024, 8, 31)},
      {"year 1899", QDate(1899, 12, 30), QDate(1899, 12, 30), QDate(2024, 3, 10), QDate(2025, 3, 10)},
      {"after 3000", QDate(2024, 2, 1), QDate(3001, 1, 1), QDate(2024, 2, 1), QDate(2025, 3, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TXSettingsBase* s = XSetter->N({QStringLiteral("WQOptions"), QStringLiteral("ToDo")});
    s->V(QStringLiteral("DateFrom"))->SetDate(c.storedFrom);
    s->V(QStringLiteral("DateTo"))->SetDate(c.storedTo);
    TDlgToDo dlg;
    EXPECT_EQ(dlg.GetDateFrom(), c.from);
    EXPECT_EQ(dlg.GetDateTo(), c.to);
  }
  // closing stores the period
  TDlgToDo dlg;
  dlg.SetDateFrom(QDate(2024, 4, 1));
  dlg.SetDateTo(QDate(2024, 10, 1));
  dlg.show();
  QTest::mouseClick(dlg.Button1, Qt::LeftButton);
  TXSettingsBase* s = XSetter->N({QStringLiteral("WQOptions"), QStringLiteral("ToDo")});
  EXPECT_EQ(s->V(QStringLiteral("DateFrom"))->GetDate().date(), QDate(2024, 4, 1));
  EXPECT_EQ(s->V(QStringLiteral("DateTo"))->GetDate().date(), QDate(2024, 10, 1));
}

// The period's dates read as every other date of the program does: in the
// German locale "17.12.2026", not "17/12/2026".
TEST_F(WelderToDoDlgTest, ThePeriodShowsTheDatesAsTheRestOfTheProgram) {
  for (const char* locale : {"de_DE", "en_GB"}) {
    SCOPED_TRACE(locale);
    morvtest::LocaleGuard guard(QString::fromLatin1(locale));
    Open(QDate(2026, 12, 17), QDate(2027, 12, 17));
    EXPECT_EQ(Dlg->DatePicker1->text(), DateToStr(QDate(2026, 12, 17)));
    EXPECT_EQ(Dlg->DatePicker2->text(), DateToStr(QDate(2027, 12, 17)));
    if (QString::fromLatin1(locale).startsWith(u"de")) EXPECT_EQ(Dlg->DatePicker1->text(), QStringLiteral("17.12.2026"));
  }
}

// The period starts at the stored date or today; confirmations and
// validities that ran out before it are not hidden without a word: a line
// counts the overdue ones (in the program's date form and language), and
// its button, clicked, moves the start to the earliest so they are listed.
TEST_F(WelderToDoDlgTest, OverdueDatesBeforeTheStartAreCountedAndListedByTheButton) {
  TWelder* kim = AddWelder("Kim");
  Quali(kim, QDate(2023, 11, 5), QDate(2025, 1, 1));
  TWelder* lu = AddWelder("Lu");
  Quali(lu, QDate(2024, 2, 1), QDate(2024, 1, 20));
  TWelder* off = AddWelder("Off");
  Set(off, "State", "0");
  Quali(off, QDate(2022, 1, 1), QDate(2022, 6, 1));  // an inactive welder's dates are no one's task
  const struct {
    const char* lang;
    const char* locale;
    const char* line;
  } cases[] = {{"de", "de_DE", "3 Termine vor dem 10.03.2024 sind überfällig."},
               {"en", "en_GB", "3 dates before 10/03/2024 are overdue."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    morvtest::LocaleGuard guard(QString::fromLatin1(c.locale));
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    // opened as the program opens it: no stored period, so from today
    Dlg = std::make_unique<TDlgToDo>();
    Dlg->SetData(Reg());
    Dlg->AfterSetData();
    Dlg->show();
    QApplication::processEvents();
    ASSERT_EQ(Dlg->GetDateFrom(), QDate(2024, 3, 10));
    EXPECT_TRUE(Lines().join('\n').contains(D(2025, 1, 1)));
    EXPECT_FALSE(Lines().join('\n').contains(D(2023, 11, 5)));
    ASSERT_TRUE(Dlg->lblOverdue->isVisible());
    EXPECT_EQ(Dlg->lblOverdue->text(), QString::fromUtf8(c.line));
    ASSERT_TRUE(Dlg->btnShowOverdue->isVisible());
    QTest::mouseClick(Dlg->btnShowOverdue, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Dlg->GetDateFrom(), QDate(2023, 11, 5));
    const QString lines = Lines().join('\n');
    for (const QDate& d : {QDate(2023, 11, 5), QDate(2024, 1, 20), QDate(2024, 2, 1), QDate(2025, 1, 1)})
      EXPECT_TRUE(lines.contains(DateToStr(d))) << DateToStr(d).toStdString();
    EXPECT_FALSE(lines.contains(DateToStr(QDate(2022, 6, 1))));
    EXPECT_FALSE(Dlg->pnlOverdue->isVisible());
    Dlg->close();
    // the next case opens without a stored period again
    XSetter->N({QStringLiteral("WQOptions"), QStringLiteral("ToDo")})->V(QStringLiteral("DateFrom"))->SetDate(QDate(1899, 12, 30));
  }
}

// The qualification column of the to-do list: an ASME qualification names
// its kind of weld in the words of its norm and the user's language, where
// the register keeps ISO's "BW"; an ISO qualification keeps "BW".
TEST_F(WelderToDoDlgTest, AnAsmeQualificationNamesItsKindOfWeldInWords) {
  TWelder* w = AddWelder("Okafor");
  TWeldQuali* asme = AddQuali(w, "ASME Sect. IX", "A", "W");
  Set(asme, "SixMonth", TMorvQualiRangeUtils::DateText(QDate(2024, 6, 1)));
  TWeldQuali* iso = Quali(w, QDate(2024, 7, 1), QDate());
  for (TWeldQuali* q : {asme, iso}) {
    auto* scopes = dynamic_cast<TBaseListBBase*>(q->DataD(QStringLiteral("WeldQualiScopeList")));
    ASSERT_NE(scopes, nullptr);
    Set(scopes->ItemDataByType(QStringLiteral("T")), "wqsJointtype", QStringLiteral("BW"));
  }
  const struct {
    const char* lang;
    const char* words;
  } cases[] = {{"de", "Stumpfnaht"}, {"en", "Groove weld"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    Open(QDate(2024, 5, 1), QDate(2024, 8, 1));
    QString asmeText, isoText;
    for (PVirtualNode n = Dlg->Tree->GetFirst(); n; n = Dlg->Tree->GetNext(n)) {
      const QString text = Dlg->CellText(n, 4);
      if (text.startsWith(u"ASME")) asmeText = text;
      if (text.startsWith(u"ISO")) isoText = text;
    }
    EXPECT_TRUE(asmeText.contains(QString::fromUtf8(c.words))) << asmeText.toStdString();
    EXPECT_FALSE(asmeText.contains(QStringLiteral(" BW"))) << asmeText.toStdString();
    EXPECT_TRUE(isoText.contains(QStringLiteral(" BW"))) << isoText.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}
