// The input controls: integer edit, typed value edit, value combo box and
// the date-time picker that can be empty.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ControlsTestUtil.h"
#include "controls/edits/DateTimePicker.h"
#include "controls/edits/IntegerEdit.h"
#include "controls/edits/MyEdits.h"
#include "controls/edits/MyEdits2.h"
#include "controls/edits/OpenFile.h"
#include "framework/DialogService.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include "framework/DateUtils.h"

using namespace morv;

namespace {
// Pins the German locale and a fixed "today" for one test.
struct GermanLocale {
  GermanLocale() : FOld(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SetTodayForTests(QDate(2026, 3, 14));
  }
  ~GermanLocale() {
    QLocale::setDefault(FOld);
    SetTodayForTests(QDate());
  }
  QLocale FOld;
};

struct TwoFields {
  QWidget Form;
  QLineEdit* Other = new QLineEdit(&Form);
  TwoFields() { Form.resize(300, 100); }
  void Show(QWidget* Field) {
    Field->move(10, 10);
    Other->move(10, 50);
    ctltest::Show(&Form);
    QApplication::setActiveWindow(&Form);
    Field->setFocus();
    QApplication::processEvents();
  }
  void Leave() {
    Other->setFocus();
    QApplication::processEvents();
  }
};
}  // namespace

TEST(InputsTest, IntegerEditClampsWithSignalsAndColours) {
  TwoFields f;
  auto* e = new TIntegerEdit(&f.Form);
  e->SetMinValue(1);
  e->SetMaxValue(10);
  e->SetValidate(true);
  QSignalSpy over(e, &TIntegerEdit::OnOverflow);
  QSignalSpy under(e, &TIntegerEdit::OnUnderflow);
  f.Show(e);
  e->clear();
  QTest::keyClicks(e, QStringLiteral("2a5"));  // the letter is refused
  EXPECT_EQ(e->text(), QStringLiteral("25"));
  f.Leave();
  EXPECT_EQ(e->text(), QStringLiteral("10"));
  EXPECT_EQ(over.count(), 1);
  EXPECT_EQ(e->CurrentFontColor(), e->ColorWarning());
  // Leaving an empty edit shows the minimum in the warning colour.
  e->setFocus();
  e->clear();
  f.Leave();
  EXPECT_EQ(e->text(), QStringLiteral("1"));
  EXPECT_EQ(under.count(), 1);
  // A value within the range is shown in the text colour.
  e->SetValue(7);
  EXPECT_EQ(e->text(), QStringLiteral("7"));
  EXPECT_EQ(e->CurrentFontColor(), e->ColorText());
  // Key checks against the integer syntax.
  e->setFocus();
  e->setText(QStringLiteral("-"));
  e->setCursorPosition(1);
  QTest::keyClicks(e, QStringLiteral("-4"));
  EXPECT_EQ(e->text(), QStringLiteral("-4"));
  e->setText(QStringLiteral("xyz"));
  EXPECT_EQ(e->Value(), 1);  // no integer: the minimum
}

TEST(InputsTest, TypedEditShowsDisplayAndEditFormsInGerman) {
  GermanLocale de;
  TwoFields f;
  auto* e = new TmyEdit2(&f.Form);
  e->SetValueType(vtFloat);
  e->SetDigits(2);
  e->SetEH(QStringLiteral("mm"));
  e->SetasD(1234.5);
  EXPECT_EQ(e->text(), QStringLiteral("1.234,50 mm"));
  f.Show(e);
  EXPECT_EQ(e->text(), QStringLiteral("1234,50"));
  // A second separator jumps behind the first; a digit beyond the decimals
  // at the end is refused, in front of the last one it replaces it.
  e->setText(QStringLiteral("12,5"));
  e->setCursorPosition(1);
  QTest::keyClick(e, Qt::Key_Comma, Qt::NoModifier);
  EXPECT_EQ(e->text(), QStringLiteral("12,5"));
  EXPECT_EQ(e->cursorPosition(), 3);
  e->setText(QStringLiteral("12,50"));
  e->setCursorPosition(5);
  QTest::keyClicks(e, QStringLiteral("7"));
  EXPECT_EQ(e->text(), QStringLiteral("12,50"));
  e->setCursorPosition(4);
  QTest::keyClicks(e, QStringLiteral("7"));
  EXPECT_EQ(e->text(), QStringLiteral("12,57"));
  // ChangeOnExit: typing fires nothing, leaving fires once when the value changed.
  QSignalSpy changes(e, &TmyEdit2::OnChange);
  f.Leave();
  EXPECT_EQ(changes.count(), 1);
  EXPECT_DOUBLE_EQ(e->asD(), 12.57);
  EXPECT_EQ(e->text(), QStringLiteral("12,57 mm"));
  e->setFocus();
  QApplication::processEvents();
  e->setText(QStringLiteral("12,57"));
  f.Leave();
  EXPECT_EQ(changes.count(), 1);

  // Dates: empty commits the value text "0" and shows nothing.
  auto* d = new TmyEdit2(&f.Form);
  d->SetValueType(vtDate);
  d->SetasDT(double(DayNumber(QDate(2026, 5, 4))));
  EXPECT_EQ(d->text(), QStringLiteral("04.05.2026"));
  d->show();
  d->setFocus();
  QApplication::processEvents();
  d->clear();
  f.Leave();
  EXPECT_EQ(d->InternValue.FValue, QStringLiteral("0"));
  EXPECT_EQ(d->text(), QString());
  // A time of day of one second shows as empty.
  auto* t = new TmyEdit2(&f.Form);
  t->SetValueType(vtTime);
  t->SetasDT(46000 + 1.0 / 86400);
  EXPECT_EQ(t->text(), QString());
  t->SetasDT(46000.5);
  EXPECT_EQ(t->text(), QStringLiteral("12:00"));
  // Integers refuse letters and the decimal separator; empty commits 0.
  auto* i = new TmyEdit2(&f.Form);
  i->SetValueType(vtInt);
  i->show();
  i->setFocus();
  QApplication::processEvents();
  i->clear();
  QTest::keyClicks(i, QStringLiteral("1a,2"));
  EXPECT_EQ(i->text(), QStringLiteral("12"));
  i->clear();
  f.Leave();
  EXPECT_EQ(i->asI(), 0);
}

TEST(InputsTest, CalendarEditOpensOnTodayAndTakesTheSelection) {
  GermanLocale de;
  TwoFields f;
  auto* k = new TMyKalenderEdit2(&f.Form);
  f.Show(k);
  k->RightButtonClick();
  ASSERT_NE(k->Kalender(), nullptr);
  EXPECT_EQ(k->Kalender()->selectedDate(), QDate(2026, 3, 14));
  QSignalSpy changes(k, &TmyEdit2::OnChange);
  k->Kalender()->setSelectedDate(QDate(2026, 3, 20));
  emit k->Kalender()->activated(QDate(2026, 3, 20));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(k->Kalender()->isVisible());
  EXPECT_EQ(SerialToDateTime(k->asDT()).date(), QDate(2026, 3, 20));
}

TEST(InputsTest, ValueComboAndEmptyPicker) {
  TmyValueCombo c;
  c.AddItem(QStringLiteral("Steel=S"));
  c.AddItem(QStringLiteral("A"));
  c.Add(QStringLiteral("Nickel"), QStringLiteral("N"));
  c.SetValue(QStringLiteral("N"), QStringLiteral("S"));
  EXPECT_EQ(c.GetValue(), QStringLiteral("N"));
  c.SetValue(QStringLiteral("X"), QStringLiteral("S"));
  EXPECT_EQ(c.GetValue(), QStringLiteral("S"));
  c.SetValue(QStringLiteral("X"), QStringLiteral("Y"));
  EXPECT_EQ(c.currentIndex(), -1);
  EXPECT_EQ(c.GetValue(), QString());
  EXPECT_EQ(c.itemText(1), QString());
  EXPECT_EQ(c.Values()[1], QStringLiteral("A"));

  TmyDateTimePicker p;
  p.SetEmptyString(QStringLiteral("none"));
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.text(), QStringLiteral("none"));
  p.SetDate(46000);
  EXPECT_FALSE(p.Empty());
  QTest::keyClick(&p, Qt::Key_Delete);
  EXPECT_TRUE(p.Empty());
  EXPECT_EQ(p.text(), QStringLiteral("none"));
}

TEST(InputsTest, FileFieldBrowsesThroughTheDialogServiceAndKeepsItsIni) {
  auto svc = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(svc);
  QTemporaryDir dir;
  TOpenFile f;
  f.SetKind(ofPath);
  svc->QueueDialog([&](QObject* D) {
    qobject_cast<QFileDialog*>(D)->selectFile(dir.path());
    return mrOk;
  });
  f.Browse();
  EXPECT_EQ(svc->Dialogs, QStringList{QStringLiteral("OpenFileDialog")});
  EXPECT_FALSE(f.FileName().isEmpty());
  f.Browse();  // cancelled: the text stays
  EXPECT_FALSE(f.FileName().isEmpty());
  const QString ini = dir.filePath(QStringLiteral("paths.ini"));
  f.SetFileName(QStringLiteral("/data/wps"));
  f.WriteToIni(ini, QStringLiteral("Paths"), QStringLiteral("WPS"));
  TOpenFile g;
  g.ReadFromIni(ini, QStringLiteral("Paths"), QStringLiteral("WPS"), QString());
  EXPECT_EQ(g.FileName(), QStringLiteral("/data/wps"));
}
