// The data-bound editors on their own: what they show for a text, when they
// commit and what they report, also when a command that takes no focus has
// the focused one commit.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include "support/TestSupport.h"
#include "framework/DateUtils.h"
#include "framework/DialogService.h"
#include "framework/Hooks.h"
#include "lang/LanguageData.h"
#include "views/editors/LinkOpen.h"
#include "views/editors/MorvComp.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/editors/PendingEdit.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

// Records what an editor reports.
struct Reports {
  QStringList texts;
  void Attach(IMorvCtrl* AEdit) {
    AEdit->SetOnValue([this](IMorvCtrl*, const QString& AValue) { texts << AValue; });
  }
};

// A window with the editor under test and a second field to move to.
struct Form {
  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
  Form() { window.resize(400, 200); }
  void Show(QWidget* AField) {
    AField->move(10, 10);
    other->move(10, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    AField->setFocus();
    QApplication::processEvents();
  }
  void Leave() {
    other->setFocus();
    QApplication::processEvents();
  }
};

}  // namespace

TEST(BoundEditors, NilShowsTheEmptyOrUndeterminedStateAndShowingNeverCommits) {
  QWidget host;
  auto* edit = new TMorvEditS(&host);
  auto* spin = new TMorvSpinEdit(&host);
  auto* memo = new TMorvMemo(&host);
  auto* rich = new TMorvRichEdit(&host);
  auto* label = new TMorvLabelS(&host);
  auto* link = new TMorvLinkLabel(&host);
  auto* wpr = new TMorvWPR(&host);
  auto* combo = new TMorvComboBox(&host);
  auto* check = new TMorvCheckBox(&host);
  auto* date = new TMorvKalenderEdit(&host);
  auto* image = new TMorvImageCtrl(&host);
  const QList<IMorvCtrl*> all = {edit, spin, memo, rich, label, link, wpr, combo, check, date, image};
  Reports reports;
  for (IMorvCtrl* ctrl : all) {
    reports.Attach(ctrl);
    ctrl->SetValueS(QStringLiteral("12"));
    ctrl->SetValueS(NilText());
    ctrl->DoOnValue();  // nothing typed: nothing to report
  }
  EXPECT_TRUE(reports.texts.isEmpty()) << reports.texts.join(u'|').toStdString();
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(spin->GetValueS(), QString());
  EXPECT_TRUE(spin->IsBlank());
  EXPECT_EQ(spin->text(), QString());
  EXPECT_EQ(memo->GetValueS(), QString());
  EXPECT_EQ(rich->GetValueS(), QString());
  EXPECT_EQ(label->text(), QString());
  EXPECT_EQ(link->Address(), QString());
  EXPECT_EQ(wpr->GetValueS(), QString());
  EXPECT_EQ(combo->currentText(), QString());
  EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(date->GetValueS(), QString());
  EXPECT_FALSE(image->HasPicture());
}

TEST(BoundEditors, EnterCommitsOnceAndMovesOnOnlyWithReturnIsTab) {
  for (const bool returnIsTab : {false, true}) {
    Form form;
    auto* edit = new TMorvEditS(&form.window);
    edit->SetReturnIsTab(returnIsTab);
    Reports reports;
    reports.Attach(edit);
    edit->SetValueS(QStringLiteral("old"));
    form.Show(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("new"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(reports.texts, QStringList{QStringLiteral("new")}) << returnIsTab;
    EXPECT_EQ(form.other->hasFocus(), returnIsTab);
    form.Leave();  // leaving after the Enter commit reports nothing more
    EXPECT_EQ(reports.texts.size(), 1);
  }
}

TEST(BoundEditors, SpinEditCommitsOnlyWhatTheUserChanged) {
  Form form;
  auto* spin = new TMorvSpinEdit(&form.window);
  Reports reports;
  reports.Attach(spin);
  spin->SetValueS(NilText());
  form.Show(spin);
  form.Leave();  // passing through writes nothing, least of all "1"
  EXPECT_TRUE(reports.texts.isEmpty());
  EXPECT_EQ(spin->text(), QString());

  spin->setFocus();
  QTest::keyClicks(spin, QStringLiteral("7"));
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_EQ(reports.texts, QStringList{QStringLiteral("7")});

  spin->SetValueS(QStringLiteral("abc"));  // unreadable: shows 1, commits nothing
  EXPECT_EQ(spin->GetValueS(), QStringLiteral("1"));
  form.Leave();
  spin->SetValueS(NilText());
  spin->stepBy(1);  // stepping from an empty box is a change, from 0
  spin->DoOnValue();
  ASSERT_EQ(reports.texts.size(), 2);
  EXPECT_EQ(reports.texts[1], QStringLiteral("1"));
  EXPECT_FALSE(spin->IsBlank());
}

// The spin edit counts whole things (the passes of a weld record): a decimal
// mark typed into it is refused with a word, the count typed so far stays.
TEST(BoundEditors, SpinEditRefusesADecimalMarkWithAWord) {
  for (const char mark : {',', '.'}) {
    SCOPED_TRACE(mark);
    morvtest::LocaleGuard locale(QStringLiteral("en_GB"));
    auto service = std::make_shared<TScriptedDialogService>();
    TDialogServiceScope scope(service);
    Form form;
    auto* spin = new TMorvSpinEdit(&form.window);
    spin->SetValueS(NilText());
    form.Show(spin);
    QTest::keyClicks(spin, QStringLiteral("2"));
    QTest::keyClick(spin, mark);
    ASSERT_EQ(service->Boxes.size(), 1);
    EXPECT_TRUE(service->Boxes[0].Text.startsWith(QStringLiteral("\"2") + QLatin1Char(mark) +
                                                   QStringLiteral("\" is no whole number")))
        << service->Boxes[0].Text.toStdString();
    EXPECT_EQ(spin->text(), QStringLiteral("2"));
  }
}

TEST(BoundEditors, NameValueComboCommitsTheCodeAtOnceFreeTextOnLeaving) {
  Form form;
  auto* coded = new TMorvComboBox(&form.window);
  coded->SetDropDownList(true);
  coded->SetNameValue(true);
  coded->AddNameValue(QStringLiteral("Butt weld"), QStringLiteral("BW"));
  coded->AddNameValue(QStringLiteral("Fillet weld"), QStringLiteral("FW"));
  Reports codes;
  codes.Attach(coded);
  coded->SetValueS(QStringLiteral("FW"));
  EXPECT_EQ(coded->currentText(), QStringLiteral("Fillet weld"));
  EXPECT_TRUE(codes.texts.isEmpty());
  coded->setCurrentIndex(0);  // as a choice by the user
  EXPECT_EQ(codes.texts, QStringList{QStringLiteral("BW")});
  coded->SetValueS(QStringLiteral("XX"));  // no such code: nothing selected
  EXPECT_EQ(coded->currentIndex(), -1);

  // without NameValue the names are ignored and the text is the value
  auto* plain = new TMorvComboBox(&form.window);
  plain->AddNameValue(QStringLiteral("a"), QStringLiteral("b"));
  EXPECT_EQ(plain->count(), 0);
  plain->addItems({QStringLiteral("argon"), QStringLiteral("helium")});
  Reports texts;
  texts.Attach(plain);
  plain->SetValueS(QStringLiteral("Ar 4.6"));
  EXPECT_EQ(plain->currentText(), QStringLiteral("Ar 4.6"));
  form.Show(plain);
  plain->setCurrentIndex(1);
  EXPECT_TRUE(texts.texts.isEmpty());  // a free-text box waits for leaving
  form.Leave();
  EXPECT_EQ(texts.texts, QStringList{QStringLiteral("helium")});

  // Enter with a typed text that is no item: no item stays selected
  plain->setFocus();
  QApplication::processEvents();
  plain->lineEdit()->selectAll();
  QTest::keyClicks(plain->lineEdit(), QStringLiteral("M21"));
  QTest::keyClick(plain->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(plain->currentIndex(), -1);
  EXPECT_EQ(texts.texts.last(), QStringLiteral("M21"));
  EXPECT_EQ(texts.texts.size(), 2);
}

TEST(BoundEditors, CheckBoxReportsByItsKindAndIgnoresClicksWhileShowing) {
  struct Case {
    bool isInteger;
    const char* shown;
    const char* afterClick;
  };
  const Case cases[] = {
      {true, "0", "1"},    {true, "True", "0"},    {false, "1", "False"},
      {false, "", "True"}, {false, "nil", "True"}, {false, "cbGrayed", "True"},
  };
  for (const Case& c : cases) {
    TMorvCheckBox box;
    box.SetisInteger(c.isInteger);
    Reports reports;
    reports.Attach(&box);
    box.SetValueS(QString::fromLatin1(c.shown));
    EXPECT_TRUE(reports.texts.isEmpty());
    box.click();
    EXPECT_EQ(reports.texts, QStringList{QString::fromLatin1(c.afterClick)}) << c.shown;
  }
  TMorvCheckBox box;
  box.SetLabelText(QStringLiteral("Preheating"));
  EXPECT_TRUE(box.hasLabel());
  EXPECT_EQ(box.text(), QStringLiteral("Preheating"));
}

TEST(BoundEditors, DateEditShowsNoDateForUnreadableTextAndWritesNothingUnchanged) {
  const QLocale old;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Form form;
  auto* date = new TMorvKalenderEdit(&form.window);
  Reports reports;
  reports.Attach(date);
  date->SetValueS(QStringLiteral("31.02.20x"));
  EXPECT_EQ(date->GetValueS(), QString());
  form.Show(date);
  form.Leave();
  EXPECT_TRUE(reports.texts.isEmpty());

  date->SetValueS(QStringLiteral("03.04.2025"));
  EXPECT_EQ(date->GetValueS(), QStringLiteral("03.04.2025"));
  date->setFocus();
  QApplication::processEvents();
  form.Leave();  // unchanged
  EXPECT_TRUE(reports.texts.isEmpty());

  date->setFocus();
  QApplication::processEvents();
  date->selectAll();
  QTest::keyClicks(date, QStringLiteral("5.6.2025"));
  form.Leave();
  EXPECT_EQ(reports.texts, QStringList{QStringLiteral("05.06.2025")});
  QLocale::setDefault(old);
}

TEST(BoundEditors, RichTextEditorReportsRtfAndIgnoresReloadsWhileItCommits) {
  TMorvWPR wpr;
  wpr.SetValueS(QStringLiteral("Root pass ground\nthen filled"));
  EXPECT_EQ(wpr.document()->blockCount(), 1);
  EXPECT_TRUE(wpr.toPlainText().startsWith(QStringLiteral("Root pass ground")));
  EXPECT_FALSE(wpr.document()->isModified());

  QStringList seen;
  wpr.SetOnValue([&](IMorvCtrl* ASender, const QString& AValue) {
    seen << AValue;
    ASender->SetValueS(QStringLiteral("{\\rtf1 reloaded}"));  // the commit's own echo
    static_cast<TMorvWPR*>(ASender)->UpdateValue(QStringLiteral("x"), nullptr);
  });
  QTextCursor cursor(wpr.document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("\tTab"));
  wpr.DoOnValue();
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(seen[0].startsWith(QStringLiteral("{\\rtf")));
  for (QChar ch : seen[0]) EXPECT_TRUE(ch.unicode() >= 32 || ch == u'\t' || ch == u'\n' || ch == u'\r');
  EXPECT_TRUE(wpr.toPlainText().contains(QStringLiteral("Tab")));  // not reloaded
  EXPECT_FALSE(wpr.DontReload());
  wpr.DoOnValue();  // unchanged now
  EXPECT_EQ(seen.size(), 1);
}

TEST(BoundEditors, ValueComboAnswersWithCodes) {
  TMorvValueCombo combo;
  EXPECT_EQ(combo.GetValue(), QString());
  combo.AddItemLine(QStringLiteral("de=German"));
  combo.AddItemLine(QStringLiteral("en=English"));
  combo.setCurrentIndex(-1);
  EXPECT_EQ(combo.GetValue(), QString());  // nothing selected
  combo.SetValue(QStringLiteral("EN"));
  EXPECT_EQ(combo.GetValue(), QStringLiteral("en"));
  EXPECT_EQ(combo.currentText(), QStringLiteral("English"));
  combo.SetShowValues(true);
  EXPECT_EQ(combo.currentText(), QStringLiteral("en English"));
  combo.SetValue(QStringLiteral("fr"));
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(BoundEditors, LinksOpenThroughTheRestrictedShellLocalFilesOnlyWhenConfirmed) {
  struct Case {
    const char* address;
    bool local;
  };
  const Case cases[] = {{"https://example.org/wps", false},
                        {"www.example.org", false},
                        {"mailto:qa@example.org", false},
                        {"file:///tmp/report.pdf", true},
                        {"/tmp/report.pdf", true}};
  for (const Case& c : cases)
    EXPECT_EQ(IsLocalLinkAddress(QString::fromLatin1(c.address)), c.local) << c.address;
  EXPECT_EQ(NormalizedLinkAddress(QStringLiteral(" www.example.org ")),
            QStringLiteral("https://www.example.org"));

  QList<QUrl> opened;
  FrameworkHooks().ShellOpener = [&](const QUrl& AUrl) {
    opened << AUrl;
    return true;
  };
  auto scripted = std::make_shared<TScriptedDialogService>();
  auto old = SetDialogService(scripted);
  const QString file = QDir::temp().filePath(QStringLiteral("bound-editors-link.txt"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("note");
  }
  TMorvLinkLabel link;
  link.SetValueS(file);
  scripted->QueueBoxAnswer(mrNo);
  link.Click();
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(scripted->Boxes.size(), 1);
  EXPECT_TRUE(scripted->Boxes[0].Text.contains(file));
  scripted->QueueBoxAnswer(mrYes);
  link.Click();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].isLocalFile());

  link.SetValueS(QStringLiteral("https://example.org"));
  link.Click();  // a web address asks nothing
  EXPECT_EQ(scripted->Boxes.size(), 2);
  EXPECT_EQ(opened.size(), 2);
  QFile::remove(file);
  SetDialogService(old);
}

TEST(BoundEditors, DataNamedEditsKeepTheirNames) {
  Form form;
  auto* edit = new TMorvLblEdit(&form.window);
  edit->SetMorvDataName(QStringLiteral("PQRNo"));
  edit->SetXMLNodeName(QStringLiteral("Head"));
  form.Show(edit);
  edit->setText(QStringLiteral("a long number that scrolls"));
  edit->setCursorPosition(10);
  form.Leave();
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_EQ(edit->MorvDataName(), QStringLiteral("PQRNo"));
  TMorvButtonedEdit filter;
  filter.SetMorvDataName(QStringLiteral("WPSNo"));
  EXPECT_EQ(filter.MorvDataName(), QStringLiteral("WPSNo"));
}

TEST(BoundEditors, ValueCombosFillFromTheLanguageTable) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  TMorvValueCombo languages;
  QSignalSpy changes(&languages, &TMorvValueCombo::OnChange);
  FillLinguaComboBox(&languages, QStringLiteral("coLingua"), QStringLiteral("EN"), true);
  EXPECT_GE(languages.count(), 2);
  EXPECT_EQ(languages.GetValue(), QStringLiteral("en"));
  EXPECT_EQ(languages.currentText(), QStringLiteral("Englisch (en)"));
  EXPECT_EQ(changes.count(), 0);  // selected by code: no first-item change
  FillLinguaComboBox(&languages, QStringLiteral("coLingua"), QStringLiteral("xx"), false);
  EXPECT_EQ(languages.GetValue(), QString());  // a missing code leaves no selection
  _FillValueComboBox(&languages, QStringLiteral("coLingua"), QString(), false, true);
  EXPECT_EQ(languages.currentIndex(), 0);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(languages.currentText().contains(u'('));

  TMorvComboBox bound;
  bound.SetDropDownList(true);
  FillPropValueComboBox(&bound, QStringLiteral("coLingua"), QStringLiteral("de"));
  EXPECT_EQ(bound.Values().size(), bound.count());
  EXPECT_EQ(bound.currentText(), QStringLiteral("Deutsch"));
  Reports reports;
  reports.Attach(&bound);
  bound.setCurrentIndex(bound.Values().indexOf(QStringLiteral("en")));
  EXPECT_EQ(reports.texts, QStringList{QStringLiteral("en")});
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// A command that takes no focus (a toolbar button) has the editor with the
// focus commit what was typed, once; the editor keeps the focus, and the
// pages learn of the typing as it happens, not of a value being shown. The
// date edit, which reads its text on leaving, gets the focus back too.
TEST(BoundEditors, TheFocusedEditorCommitsWhatWasTypedWhenACommandAsks) {
  const QLocale old;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const struct {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    const char* typed;
    const char* reported;
  } cases[] = {
      {"memo", [](QWidget* p) { return new TMorvMemo(p); }, "two\nlines", "two\nlines"},
      {"line", [](QWidget* p) { return new TMorvEditS(p); }, "Stahlbau", "Stahlbau"},
      {"spin", [](QWidget* p) { return new TMorvSpinEdit(p); }, "42", "42"},
      {"combo", [](QWidget* p) { return new TMorvComboBox(p); }, "MAG", "MAG"},
      {"rich", [](QWidget* p) {
         auto* e = new TMorvRichEdit(p);
         e->SetPlainText(true);
         return e;
       }, "note", "note"},
      {"date", [](QWidget* p) { return new TMorvKalenderEdit(p); }, "5.6.2025", "05.06.2025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Form form;
    QWidget* field = c.make(&form.window);
    auto* ctrl = dynamic_cast<IMorvCtrl*>(field);
    ASSERT_NE(ctrl, nullptr);
    Reports reports;
    reports.Attach(ctrl);
    QSignalSpy typed(&TPendingEdits::Instance(), &TPendingEdits::Typed);
    ctrl->SetValueS(QStringLiteral("3"));
    form.Show(field);
    EXPECT_EQ(typed.count(), 0);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : QString::fromUtf8(c.typed))
      if (ch == u'\n')
        QTest::keyClick(field, Qt::Key_Return);
      else
        QTest::keyClicks(field, QString(ch));
    EXPECT_TRUE(reports.texts.isEmpty());
    if (std::string(c.name) != "date") {
      EXPECT_GE(typed.count(), 1);
    }
    CommitFocusedEditor(&form.window);
    EXPECT_EQ(reports.texts, QStringList{QString::fromUtf8(c.reported)});
    EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    CommitFocusedEditor(&form.window);  // nothing new: nothing reported
    EXPECT_EQ(reports.texts.size(), 1);
  }
  QLocale::setDefault(old);
}
