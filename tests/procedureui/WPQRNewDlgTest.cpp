// The new-WPQR dialog as the new command runs it (task "Execute" with three
// texts): the WPS offer by norm and focused WPS, the numbers it refuses with
// its error line, and the type code of each radio button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QTest>

#include "procedureui/wpqr/WPQRNewDlg.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "ShownDialogKeys.h"
#include "WPQRPageSupport.h"

using namespace morv;
using namespace wpqrpage;

namespace {

class WPQRNewDlgTest : public wpqrtest::WPQRTest {
 protected:
  void SetUp() override {
    WPQRTest::SetUp();
    App = std::make_unique<TWPQRApp>();
    App->WriteWPS(QStringLiteral("WA"), QStringLiteral("A"));
    App->WriteWPS(QStringLiteral("WE"), QStringLiteral("E"));
  }
  void TearDown() override { App.reset(); }

  // Runs the task for ANorm; AScript fills the dialog and answers.
  bool Run(const QString& ANorm, QStringList& AParams, std::function<int(TffWPQRNewWPQRDlg*)> AScript) {
    App->Dialogs->QueueDialog([this, AScript](QObject* ADialog) {
      Dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
      return Dlg ? AScript(Dlg) : int(mrCancel);
    });
    AParams = QStringList{ANorm, QStringLiteral("x"), QStringLiteral("y")};
    return App->Env->ExecuteTask2(TDMActionWPQR::kNewWPQRDlg, TDMActionWPQR::kNewWPQRTask, AParams);
  }

  std::unique_ptr<TWPQRApp> App;
  TffWPQRNewWPQRDlg* Dlg = nullptr;
};

TEST_F(WPQRNewDlgTest, TheWPSOfferFollowsTheNormAndTheFocusedWPS) {
  const struct {
    const char* Norm;
    const char* FocusedWPS;
    bool Untick;
    bool OfferShown;
    const char* Returned;
    bool NoneSelectedText;
  } cases[] = {
      {"E", "WA", false, false, "", false},       {"A", "WA", false, true, "WA.xml", false},
      {"W", "WA", false, true, "WA.xml", false},  {"A", "WA", true, true, "", false},
      {"A", "WE", false, true, "", true},         {"A", "", false, true, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + " " + c.FocusedWPS + (c.Untick ? " unticked" : ""));
    App->FocusWPS(QString::fromLatin1(c.FocusedWPS));
    bool shown = false;
    bool enabled = false;
    QString label;
    QStringList params;
    const bool ok = Run(QString::fromLatin1(c.Norm), params, [&](TffWPQRNewWPQRDlg* ADlg) {
      shown = ADlg->pnlTakeOverWPS->isVisibleTo(ADlg);
      enabled = ADlg->cbTakeOverWPS->isEnabled();
      label = ADlg->lblFocusedWPS->text();
      if (c.Untick) ADlg->cbTakeOverWPS->setChecked(false);
      ADlg->eWPQRNo->setText(QStringLiteral("Q-1"));
      return int(mrOk);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(shown, c.OfferShown);
    EXPECT_EQ(params.value(0), "Q-1");
    EXPECT_EQ(params.value(2), QString::fromLatin1(c.Returned));
    EXPECT_EQ(enabled, c.OfferShown && !c.NoneSelectedText);
    if (c.NoneSelectedText) EXPECT_EQ(label, Lingua().TextN(QStringLiteral("xlT_NoWPSSelected")));
  }
}

// Shown for real, the dialog takes the typed number and Return.
TEST_F(WPQRNewDlgTest, TheNumberIsTypedWhereTheDialogOpens) {
  QString focused;
  App->Dialogs->QueueDialog([&focused](QObject* ADialog) {
    return dialogkeys::TypeIntoShownDialog(ADialog, QStringLiteral("Q-7\n"), &focused);
  });
  QStringList params{QStringLiteral("E"), QString(), QString()};
  EXPECT_TRUE(App->Env->ExecuteTask2(TDMActionWPQR::kNewWPQRDlg, TDMActionWPQR::kNewWPQRTask, params));
  EXPECT_EQ(focused, QStringLiteral("eWPQRNo"));
  EXPECT_EQ(params.value(0), QStringLiteral("Q-7"));
}

TEST_F(WPQRNewDlgTest, NumbersThatCantBeUsedKeepTheDialogOpen) {
  TWPQRApp::WriteWPQR(QStringLiteral("Q-1"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
  App->ShowPage();
  ASSERT_NE(App->Row("Q-1"), nullptr);
  // a file the list does not know
  TWPQRApp::WriteWPQR(QStringLiteral("Q-9"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
  const QStringList refused = {"", "q-1", "a/b", "..", "Q-9"};
  for (const QString& number : refused) {
    SCOPED_TRACE(number.toStdString());
    QString error;
    int shows = 0;
    QStringList params;
    App->Dialogs->QueueDialog([&](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffWPQRNewWPQRDlg*>();
      ++shows;
      dlg->eWPQRNo->setText(number);
      // OK through the button: the dialog stays
      dlg->btnOK->click();
      error = dlg->lblError->text();
      return int(mrOk);
    });
    App->Dialogs->QueueDialog([&](QObject*) {
      ++shows;
      return int(mrCancel);
    });
    params = QStringList{QStringLiteral("E"), QString(), QString()};
    EXPECT_FALSE(App->Env->ExecuteTask2(TDMActionWPQR::kNewWPQRDlg, TDMActionWPQR::kNewWPQRTask, params));
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(params.value(0), "E");  // left as they were
    // a number in use says so in the dialog's own words
    const bool inUse = number.compare(QStringLiteral("q-1"), Qt::CaseInsensitive) == 0 || number == u"Q-9";
    if (inUse) EXPECT_EQ(error, Lingua().TextN(QStringLiteral("xlT_ErrorQNoExists")));
    if (inUse) EXPECT_EQ(error, QStringLiteral("This number is already in use."));
  }
}

TEST_F(WPQRNewDlgTest, EachRadioButtonGivesItsTypeCode) {
  const struct {
    QRadioButton* TffWPQRNewWPQRDlg::*Button;
    const char* Code;
    const char* NumberLabel;
  } cases[] = {{&TffWPQRNewWPQRDlg::rbWPQR, "vaqWPQR", "xlT_WPQR_No"},
               {&TffWPQRNewWPQRDlg::rbWPT, "vaqWPT", "xlT_WPT_No"},
               {&TffWPQRNewWPQRDlg::rbFST, "vaqFST", "xlT_FST_No"},
               {&TffWPQRNewWPQRDlg::rbFAI, "vaqFAI", "xlT_FAI_No"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    QString label;
    QStringList params;
    ASSERT_TRUE(Run(QStringLiteral("E"), params, [&](TffWPQRNewWPQRDlg* ADlg) {
      (ADlg->*c.Button)->click();
      label = ADlg->Label1->text();
      ADlg->eWPQRNo->setText(QStringLiteral("N-1"));
      return int(mrOk);
    }));
    EXPECT_EQ(params.value(1), QString::fromLatin1(c.Code));
    EXPECT_TRUE(label.contains(Lingua().TextN(QString::fromLatin1(c.NumberLabel)))) << label.toStdString();
  }
}

// The kinds offered are the code's: an ISO record is a WPQR or one of the
// tests beside it, an ASME or AWS record a PQR, named so in either language.
TEST_F(WPQRNewDlgTest, TheKindsOfferedAreThoseOfTheCode) {
  const struct {
    const char* Lang;
    const char* Norm;
    bool IsoKinds;
    const char* Kind;    // the one kind's caption
    const char* Number;  // the number's caption
  } cases[] = {{"en", "E", true, "Welding procedure qualification record (WPQR)", "WPQR No."},
               {"en", "A", false, "Procedure qualification record (PQR)", "PQR No."},
               {"en", "W", false, "Procedure qualification record (PQR)", "PQR No."},
               {"en", "E", true, "Welding procedure qualification record (WPQR)", "WPQR No."},
               {"de", "A", false, "Protokoll der Verfahrensqualifizierung (PQR)", "PQR-Nr."},
               {"de", "W", false, "Protokoll der Verfahrensqualifizierung (PQR)", "PQR-Nr."},
               {"de", "E", true, "Bericht über die Qualifizierung eines Schweißverfahrens (WPQR)", "WPQR-Nr."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang) + " " + c.Norm);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    QStringList shown;
    QString kind, number;
    QStringList params;
    ASSERT_TRUE(Run(QString::fromLatin1(c.Norm), params, [&](TffWPQRNewWPQRDlg* ADlg) {
      for (QRadioButton* rb : {ADlg->rbWPQR, ADlg->rbWPT, ADlg->rbFST, ADlg->rbFAI})
        if (rb->isVisibleTo(ADlg)) shown << rb->objectName();
      kind = ADlg->rbWPQR->text();
      number = ADlg->Label1->text();
      ADlg->eWPQRNo->setText(QStringLiteral("N-1"));
      return int(mrOk);
    }));
    EXPECT_EQ(shown, c.IsoKinds ? QStringList({"rbWPQR", "rbWPT", "rbFST", "rbFAI"}) : QStringList({"rbWPQR"}));
    EXPECT_EQ(kind, QString::fromUtf8(c.Kind));
    EXPECT_TRUE(number.contains(QString::fromUtf8(c.Number))) << number.toStdString();
    // a PQR is never called a WPQR
    if (!c.IsoKinds) EXPECT_FALSE(number.contains(QStringLiteral("WPQR"))) << number.toStdString();
    EXPECT_EQ(params.value(1), "vaqWPQR");
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// Return in the number field presses OK: a number that may be used closes
// the dialog with it, a refused one keeps the dialog open with its reason.
TEST_F(WPQRNewDlgTest, ReturnInTheNumberPressesOK) {
  TWPQRApp::WriteWPQR(QStringLiteral("Q-1"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
  App->ShowPage();
  ASSERT_NE(App->Row("Q-1"), nullptr);
  const struct {
    const char* Typed;
    bool Closes;
  } cases[] = {{"Q-2", true}, {"q-1", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    QString error;
    bool stillOpen = false;
    QStringList params;
    const bool ok = Run(QStringLiteral("E"), params, [&](TffWPQRNewWPQRDlg* ADlg) {
      auto* host = qobject_cast<QDialog*>(ADlg->window());
      if (host) {
        host->show();
        host->activateWindow();
        QApplication::processEvents();
      }
      // the number has the focus as the dialog opens: the keys go where the focus is
      QWidget* focused = QApplication::focusWidget();
      EXPECT_EQ(focused, ADlg->eWPQRNo);
      if (!focused) focused = ADlg->eWPQRNo;
      QTest::keyClicks(focused, QString::fromLatin1(c.Typed));
      QTest::keyClick(focused, Qt::Key_Return);
      error = ADlg->lblError->text();
      stillOpen = host && host->isVisible();
      const int result = ADlg->ModalResult();
      if (host) host->hide();
      return result == mrOk ? result : int(mrCancel);
    });
    EXPECT_EQ(ok, c.Closes);
    EXPECT_EQ(stillOpen, !c.Closes);
    EXPECT_EQ(error.isEmpty(), c.Closes) << error.toStdString();
    if (c.Closes) EXPECT_EQ(params.value(0), QString::fromLatin1(c.Typed));
  }
}

}  // namespace
