// The plain message box, the dialog service it goes through and the
// routing of settings errors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/Settings.h"
#include "lang/dialogs/MorvDialogs.h"
#include "lang/dialogs/RegisterDialogs.h"
#include "lang/dialogs/WidgetDialogService.h"
#include "lang/Lingua.h"
#include "lang/QtTexts.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// Every test starts from the English captions of a fresh start.
class MorvMsgDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { MsgDlgCaptions() = TMsgDlgCaptions(); }
  void TearDown() override { MsgDlgCaptions() = TMsgDlgCaptions(); }
  std::shared_ptr<TScriptedDialogService> answers = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{answers};
};

}  // namespace

TEST_F(MorvMsgDlgTest, EachButtonSetOffersItsButtons) {
  struct Case {
    TMsgDlgButtons asked;
    TMsgDlgButtons shown;
  };
  const Case cases[] = {
      {{mbOK, mbCancel}, {mbOK, mbCancel}},
      {{mbOK}, {mbOK}},
      {{mbYes, mbNo, mbCancel}, {mbYes, mbNo, mbCancel}},
      {{mbYes, mbNo}, {mbYes, mbNo}},
      // the first rule that fits wins
      {{mbOK, mbCancel, mbYes, mbNo}, {mbOK, mbCancel}},
      {{mbOK, mbYes, mbNo}, {mbOK}},
      {{mbYes, mbNo, mbAbort}, {mbYes, mbNo}},
  };
  for (const Case& c : cases) {
    answers->Boxes.clear();
    answers->QueueBoxAnswer(mrYes);
    EXPECT_EQ(MorvMsgDlg("Text", mtInformation, c.asked), mrYes);
    ASSERT_EQ(answers->Boxes.size(), 1);
    EXPECT_TRUE(answers->Boxes[0].Buttons == c.shown);
    EXPECT_EQ(answers->Boxes[0].Text, "Text");
  }
}

TEST_F(MorvMsgDlgTest, UnsupportedSetsRaiseAndShowNothing) {
  const TMsgDlgButtons sets[] = {{mbNo, mbCancel}, {},     {mbYes},
                                 {mbCancel},       {mbNo}, {mbAbort, mbRetry, mbIgnore}};
  for (TMsgDlgButtons set : sets) {
    try {
      MorvMsgDlg("Text", mtWarning, set);
      ADD_FAILURE() << "no exception";
    } catch (const EMorvMsgDlg& e) {
      EXPECT_STREQ(e.what(), "Messagebox-Typ wird noch nicht unterstützt");
    }
  }
  EXPECT_TRUE(answers->Boxes.isEmpty());
}

TEST_F(MorvMsgDlgTest, GermanSystemCaptionsAndResults) {
  morvtest::LocaleGuard de("de_DE");
  for (int answer : {mrYes, mrNo, mrCancel}) {
    answers->QueueBoxAnswer(answer);
    EXPECT_EQ(MorvMsgDlg("Speichern?", mtWarning, {mbYes, mbNo, mbCancel}), answer);
  }
  ASSERT_EQ(answers->Boxes.size(), 3);
  EXPECT_EQ(answers->Boxes[0].Caption, "Warnung");
  EXPECT_EQ(answers->Boxes[0].DlgType, mtWarning);

  const struct {
    TMsgDlgType type;
    const char* caption;
  } types[] = {
      {mtError, "Fehler"}, {mtInformation, "Information"}, {mtConfirmation, "Bestätigung"}, {mtCustom, ""}};
  for (const auto& t : types) {
    MorvMsgDlg("x", t.type, {mbOK});
    EXPECT_EQ(answers->Boxes.last().Caption, QString::fromUtf8(t.caption));
  }
  // a caption of its own wins, an empty one gives the type's
  MorvMsgDlg("Eigener Titel", "x", mtError, {mbOK});
  EXPECT_EQ(answers->Boxes.last().Caption, "Eigener Titel");
  MorvMsgDlg("", "x", mtError, {mbOK});
  EXPECT_EQ(answers->Boxes.last().Caption, "Fehler");
}

TEST_F(MorvMsgDlgTest, CaptionsFollowTheSystemLanguageAndKeepWhatItLacks) {
  MorvMsgDlg("x", mtWarning, {mbOK});
  EXPECT_EQ(answers->Boxes.last().Caption, "Warning");  // English after start
  {
    morvtest::LocaleGuard fr("fr_FR");
    MorvMsgDlg("x", mtWarning, {mbOK});
    EXPECT_EQ(answers->Boxes.last().Caption, "Alerte d'avertissement");
  }
  {
    // Czech has no word for errors: the French one stays
    morvtest::LocaleGuard cs("cs_CZ");
    MorvMsgDlg("x", mtConfirmation, {mbOK});
    EXPECT_EQ(answers->Boxes.last().Caption, "Potvrdit");
    MorvMsgDlg("x", mtError, {mbOK});
    EXPECT_EQ(answers->Boxes.last().Caption, "Erreur");
  }
  // back on an English system the captions stay as they were
  MorvMsgDlg("x", mtInformation, {mbOK});
  EXPECT_EQ(answers->Boxes.last().Caption, QString::fromUtf8("Informační výstraha"));
}

TEST(DialogServiceTest, UnattendedAndScriptedAnswers) {
  // nobody can answer: the most cautious button the box offers
  const struct {
    TMsgDlgButtons buttons;
    int answer;
  } cases[] = {{{mbYes, mbNo, mbCancel}, mrCancel},
               {{mbYes, mbNo}, mrNo},
               {{mbOK}, mrOk},
               {{mbRetry, mbAbort}, mrAbort},
               {{}, mrNone}};
  for (const auto& c : cases) {
    TMessageBoxRequest r;
    r.Buttons = c.buttons;
    EXPECT_EQ(DialogService().MessageBox(r), c.answer);
  }
  EXPECT_EQ(DialogService().ExecDialog(nullptr), mrNone);

  auto scripted = std::make_shared<TScriptedDialogService>();
  {
    TDialogServiceScope scope(scripted);
    EXPECT_EQ(&DialogService(), scripted.get());
    scripted->QueueBoxAnswer(mrNo);
    scripted->QueueDialogResult(mrYes);
    TMessageBoxRequest r;
    r.Buttons = {mbYes, mbNo};
    EXPECT_EQ(DialogService().MessageBox(r), mrNo);
    EXPECT_EQ(DialogService().MessageBox(r), mrNo);  // queue empty: the cautious answer
    QObject named;
    named.setObjectName("dlgSample");
    EXPECT_EQ(DialogService().ExecDialog(&named), mrYes);
    EXPECT_EQ(DialogService().ExecDialog(&named), mrCancel);  // DefaultDialogResult
    EXPECT_EQ(scripted->Dialogs, QStringList({"dlgSample", "dlgSample"}));
  }
  EXPECT_NE(&DialogService(), scripted.get());
}

TEST(DialogServiceTest, SettingsErrorsReachTheDialogService) {
  QTemporaryDir dir;
  const QString file = dir.filePath("morvane.config.xml");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<Version V=\"3.0\"><Broken");
  f.close();

  // the program's own routing, as start-up files it
  auto scripted = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(scripted);
  MsgDlgCaptions() = TMsgDlgCaptions();
  TqorEnvObjects objects;
  registerDialogs(objects);
  {
    TdmSettingsXML settings(file);
    EXPECT_FALSE(settings.ReadSettings());
  }
  ASSERT_EQ(scripted->Boxes.size(), 1);
  EXPECT_EQ(scripted->Boxes[0].DlgType, mtError);
  EXPECT_TRUE(scripted->Boxes[0].Buttons == TMsgDlgButtons({mbOK}));
  EXPECT_FALSE(scripted->Boxes[0].Text.isEmpty());
  EXPECT_EQ(scripted->Boxes[0].Caption, "Error");

  // installing the program's dialog service keeps the routing: the box goes
  // to whichever service is installed
  InstallWidgetDialogService();
  SetDialogService(scripted);
  {
    TdmSettingsXML settings(file);
    settings.ReadSettings();
  }
  ASSERT_EQ(scripted->Boxes.size(), 2);
  EXPECT_EQ(scripted->Boxes[1].DlgType, mtError);
}

TEST(WidgetDialogServiceTest, MessageBoxAnswersWithTheButtonClicked) {
  TWidgetDialogService service;
  auto clickLater = [](QMessageBox::StandardButton which) {
    QTimer::singleShot(0, [which] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (which == QMessageBox::NoButton)
        box->reject();  // the window is closed
      else
        box->button(which)->click();
    });
  };
  TMessageBoxRequest r;
  r.DlgType = mtConfirmation;
  r.Caption = "Confirmation";
  r.Text = "<b>not markup</b>";
  r.Buttons = {mbYes, mbNo, mbCancel};
  clickLater(QMessageBox::No);
  EXPECT_EQ(service.MessageBox(r), mrNo);
  clickLater(QMessageBox::NoButton);
  EXPECT_EQ(service.MessageBox(r), mrCancel);
  r.Buttons = {mbOK};
  clickLater(QMessageBox::Ok);
  EXPECT_EQ(service.MessageBox(r), mrOk);
  EXPECT_EQ(service.ExecDialog(nullptr), mrNone);
}

// Under a German interface Qt's own buttons speak German too (Qt's catalogues, installed with the
// interface language); back in English they are English again.
TEST(WidgetDialogServiceTest, QtsStandardButtonsFollowTheInterfaceLanguage) {
  TWidgetDialogService service;
  TMessageBoxRequest r;
  r.DlgType = mtConfirmation;
  r.Caption = "Frage";
  r.Text = "Änderungen speichern?";
  r.Buttons = {mbYes, mbNo, mbCancel, mbOK};
  QStringList shown;
  auto readAndClickNo = [&shown] {
    QTimer::singleShot(0, [&shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown.clear();
      for (QAbstractButton* b : box->buttons()) shown << b->text().remove(u'&');
      QAbstractButton* no = box->button(QMessageBox::No);
      ASSERT_NE(no, nullptr);
      QTest::mouseClick(no, Qt::LeftButton);
    });
  };
  const QString before = Lingua().GetLingua();
  Lingua().SetLingua("de");
  readAndClickNo();
  EXPECT_EQ(service.MessageBox(r), mrNo);
  // ("OK" is German too)
  for (const char* english : {"Yes", "No", "Cancel"})
    EXPECT_FALSE(shown.contains(QString::fromLatin1(english))) << english << " in " << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("Ja")) << shown.join(", ").toStdString();
  EXPECT_TRUE(shown.contains("Abbrechen")) << shown.join(", ").toStdString();
  Lingua().SetLingua("en");
  EXPECT_FALSE(UseQtTexts("en-a"));
  readAndClickNo();
  EXPECT_EQ(service.MessageBox(r), mrNo);
  EXPECT_TRUE(shown.contains("Yes")) << shown.join(", ").toStdString();
  Lingua().SetLingua(before);
}

// The question before a deletion: Return and Escape keep what it names; only a click on Yes deletes.
TEST(WidgetDialogServiceTest, TheQuestionBeforeADeletionDefaultsToNo) {
  TDialogServiceScope scope{std::make_shared<TWidgetDialogService>()};
  struct Case {
    const char* name;
    std::function<void(QMessageBox*)> answer;
    bool deletes;
  };
  const Case cases[] = {
      {"Return", [](QMessageBox* ABox) { QTest::keyClick(ABox->focusWidget() ? ABox->focusWidget() : ABox, Qt::Key_Return); }, false},
      {"Escape", [](QMessageBox* ABox) { QTest::keyClick(ABox, Qt::Key_Escape); }, false},
      {"Yes clicked", [](QMessageBox* ABox) { ABox->button(QMessageBox::Yes)->click(); }, true},
  };
  for (const Case& c : cases) {
    QString shown;
    QPushButton* byDefault = nullptr;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->text();
      byDefault = box->defaultButton();
      ASSERT_NE(byDefault, nullptr);
      EXPECT_EQ(box->standardButton(byDefault), QMessageBox::No) << c.name;
      c.answer(box);
    });
    EXPECT_EQ(MorvAskDelete(QStringLiteral("Delete the WPS \"W-100 B\"?")), c.deletes) << c.name;
    EXPECT_EQ(shown, QStringLiteral("Delete the WPS \"W-100 B\"?"));
  }
}
