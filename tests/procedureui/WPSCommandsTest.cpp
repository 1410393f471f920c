// The WPS commands under the scripted dialog service: new WPS in each norm,
// the file names made of number and revision, refusals, save failures and
// deleting.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <unistd.h>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/Hooks.h"
#include "framework/Hooks.h"
#include "data/io/AllData.h"
#include "data/io/DataPaths.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"
#include "procedures/WPSPasses.h"
#include "procedureui/wps/DMWPS.h"
#include "procedureui/wps/dialogs/DlgNewWPS.h"
#include "procedureui/wps/dialogs/DlgNewLage.h"
#include "procedureui/wps/editor/WPSOneOnly.h"
#include "procedureui/wps/page/WPSMain.h"
#include "procedureui/wps/print/WPSPrintForm.h"
#include "views/PrintoutIntf.h"
#include "WPSFixture.h"
#include <QAction>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include "framework/DateUtils.h"

using namespace morv;

namespace {

// Runs the WPS commands of TDMWPS against plan files on disk, with a scripted dialog service in
// place of the user. A test queues its dialog or box answers first and then calls the command,
// which consumes them while it runs. The outcome is read in three places: the files in
// SC_PLAN_DIR, the rows and focus in the data pool, and the boxes the dialog service recorded. The
// commands act on the focused row, so a test focuses the row it means before calling. The last
// test swaps in a printout double and checks the order of commit, data, prepare and show from a
// log.
class WPSCommandsTest : public wpstest::WPSFixture {
 protected:
  // The pool is registered as a service before m_dm receives the environment, so the commands and
  // the assertions look at the same list and focus.
  void SetUp() override {
    WPSFixture::SetUp();
    m_pool = std::make_unique<TMorvDataPool>();
    m_env.Services.SetInterface(ServiceID<TMorvDataPool>(), m_pool.get());
    m_dm.SetEnvironment(&m_env);
    m_dm.InitLang();
  }
  // Detaches the command module while the pool and the environment still exist; the members are
  // destroyed only after this has run.
  void TearDown() override { m_dm.SetEnvironment(nullptr); }

  // Answers the next new-WPS dialog with OK and these entries.
  void Answer(const QString& ANo, const QString& ARev, char ANorm = 'E') {
    // The entries are captured by value because the lambda runs later, when the command opens its
    // dialog. It only fills in the fields and reports OK; whether the entries are acceptable is
    // decided by the command afterwards.
    m_dialogs->QueueDialog([ANo, ARev, ANorm](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
      // If another dialog comes up, Cancel ends the command, so the test fails on its result
      // instead of on a null pointer.
      if (!dlg) return int(mrCancel);
      dlg->E_WPS->setText(ANo);
      dlg->E_REV->setText(ARev);
      (ANorm == 'A' ? dlg->rbASME : ANorm == 'W' ? dlg->rbAWS : dlg->rbEN)->setChecked(true);
      return int(mrOk);
    });
  }
  // QDir sorts by name by default, so the result can be compared with a literal list. Each file in
  // the folder counts, so a leftover from saving would show up here as well.
  QStringList Files() const { return QDir(SC_PLAN_DIR).entryList(QDir::Files); }
  TBaseListBBase* List() const { return dynamic_cast<TBaseListBBase*>(m_pool->WPSFiles()); }
  // Reads the process of the only pass. With any other number of passes it returns a text such as
  // "passes: 2", which makes the comparison fail and shows the count. ARow must be a file row with
  // its WPS open, because the casts are used unchecked.
  static QString FirstProcess(TBaseData* ARow) {
    auto* wps = dynamic_cast<TWPSData*>(dynamic_cast<TWPSFile*>(ARow)->GetWPS());
    TLageList* passes = wps->GetDataC()->GetLagen();
    if (passes->GetCount() != 1) return QStringLiteral("passes: %1").arg(passes->GetCount());
    return passes->ItemData(0)->ValueD(QStringLiteral("Procedure"))->GetS();
  }

  TqorEnvObjects m_objects;
  // Built from m_objects, which therefore has to be declared above it. In the same way the pool
  // stands above m_dm, so that m_dm is destroyed first.
  TqorEnvironment m_env{m_objects};
  std::unique_ptr<TMorvDataPool> m_pool;
  TDMWPS m_dm;
  std::shared_ptr<TScriptedDialogService> m_dialogs = std::make_shared<TScriptedDialogService>();
  // Takes m_dialogs and so has to stay below it. As the last member it is also the first to be
  // destroyed.
  TDialogServiceScope m_scope{m_dialogs};
};

TEST_F(WPSCommandsTest, NewWPSInEachNorm) {
  Answer(QStringLiteral("123"), QStringLiteral("A"));
  TBaseData* row = m_dm.NewWPS(nwNew);
  ASSERT_NE(row, nullptr);
  // Number "123" and revision "A" are joined by an underscore to 123_A.xml.
  EXPECT_EQ(Files(), QStringList({"123_A.xml"}));
  EXPECT_EQ(m_pool->GetFocusedData(), row);
  EXPECT_EQ(FirstProcess(row), QStringLiteral("141"));
  // Unmodified, because the command has already written the new WPS to its file.
  EXPECT_FALSE(m_pool->GetFocusedWPS()->GetModified());
  // the joint class a loaded WPS works out is there from the start
  EXPECT_EQ(m_pool->GetFocusedWPS()->ValueD(QStringLiteral("DataB/NahtGeo2"))->GetS(), QStringLiteral("vaGrooveWeld"));

  Answer(QStringLiteral("200"), QString(), 'A');
  // The norm chosen in the dialog decides how the first pass names its process: "141" for E,
  // "GTAW" for A and W.
  EXPECT_EQ(FirstProcess(m_dm.NewWPS(nwNew)), QStringLiteral("GTAW"));
  Answer(QStringLiteral("300"), QString(), 'W');
  EXPECT_EQ(FirstProcess(m_dm.NewWPS(nwNew)), QStringLiteral("GTAW"));
  EXPECT_EQ(List()->GetCount(), 3);
}

TEST_F(WPSCommandsTest, FileNamesAndRefusals) {
  Answer(QStringLiteral("123"), QString());
  ASSERT_NE(m_dm.NewWPS(nwNew), nullptr);
  // Without a revision the underscore is left out too: 123.xml, not 123_.xml.
  EXPECT_EQ(Files(), QStringList({"123.xml"}));
  // the same number again, and the file in other letters: refused, dialog stays
  Answer(QStringLiteral("123"), QString());
  EXPECT_EQ(m_dm.NewWPS(nwNew), nullptr);
  // From here on the folder holds only 123.XML, so the next refusal depends on finding the file
  // without regard to upper and lower case. The blanks after the number must not help it past the
  // check either.
  ASSERT_TRUE(QFile::rename(SC_PLAN_DIR + "123.xml", SC_PLAN_DIR + "123.XML"));
  Answer(QStringLiteral("123  "), QString());
  EXPECT_EQ(m_dm.NewWPS(nwNew), nullptr);
  for (const char* refused : {"..", "   ", "", "/"}) {
    Answer(QString::fromLatin1(refused), QString());
    EXPECT_EQ(m_dm.NewWPS(nwNew), nullptr) << refused;
  }
  // One box for each refusal: the repeated 123, the one with blanks, and the four entries of the
  // loop make six.
  EXPECT_EQ(m_dialogs->Boxes.size(), 6);
  // a folder part or ".." in number or revision is refused, never quietly
  // made into another file name; the message names what stands there
  ASSERT_TRUE(QFile::remove(SC_PLAN_DIR + "123.XML"));
  // Each entry holds number, revision and the expected start of the message. "../x" contains both
  // a slash and two dots and the message names the slash, so the slash takes precedence; "x..y"
  // has only the dots. The last entry has a good number and shows that the revision is checked as
  // well.
  const char* const withFolder[][3] = {
      {"../x", "", "\"/\""}, {"12/3", "", "\"/\""}, {"a\\b", "", "\"\\\""}, {"x..y", "", "\"..\""}, {"W-1", "../A", "\"/\""}};
  for (const auto& number : withFolder) {
    Answer(QString::fromLatin1(number[0]), QString::fromLatin1(number[1]));
    EXPECT_EQ(m_dm.NewWPS(nwNew), nullptr) << number[0];
    EXPECT_TRUE(m_dialogs->Boxes.last().Text.startsWith(QString::fromLatin1(number[2])))
        << number[0] << ": " << m_dialogs->Boxes.last().Text.toStdString();
  }
  EXPECT_TRUE(Files().isEmpty());
  // With the file gone the number is free again, although this test never deleted the first row:
  // the file on disk blocks a number, not the listed row.
  Answer(QStringLiteral("123"), QString());
  ASSERT_NE(m_dm.NewWPS(nwNew), nullptr);
  EXPECT_EQ(m_pool->GetFocusedData()->ValueD(QStringLiteral("FileName"))->GetS(), QStringLiteral("123.xml"));
}

TEST_F(WPSCommandsTest, CopyTakesTheFileAndSaveAsKeepsTheOldRow) {
  Answer(QStringLiteral("100"), QString());
  TBaseData* first = m_dm.NewWPS(nwNew);
  ASSERT_NE(first, nullptr);
  TBaseData* doc = dynamic_cast<TWPSFile*>(first)->GetWPS();
  doc->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("saved"));
  ASSERT_TRUE(m_dm.SaveWPS());
  // Memory now says "unsaved" while the file says "saved". The copy below must show "saved", which
  // proves that it is read from the file and not from the open document.
  doc->ValueD(QStringLiteral("DataA/Kunde"))->SetValue(QStringLiteral("unsaved"));
  // Choosing another norm for the copy shows that norm and number come from the dialog, while the
  // other contents come from the source.
  Answer(QStringLiteral("101"), QString(), 'A');
  TBaseData* copy = m_dm.NewWPS(nwCopy);
  ASSERT_NE(copy, nullptr);
  TBaseData* copied = dynamic_cast<TWPSFile*>(copy)->GetWPS();
  EXPECT_EQ(copied->ValueD(QStringLiteral("DataA/Kunde"))->GetS(), QStringLiteral("saved"));
  EXPECT_EQ(copied->ValueD(QStringLiteral("EA"))->GetS(), QStringLiteral("A"));
  EXPECT_EQ(copied->ValueD(QStringLiteral("DataA/WPS"))->GetS(), QStringLiteral("101"));

  // Save-as works on the focused row, so the source is focused again after the copy was made.
  m_pool->SetFocusedData(first);
  Answer(QStringLiteral("102"), QString());
  TBaseData* renamed = m_dm.NewWPS(nwSaveAs);
  ASSERT_NE(renamed, nullptr);
  // Save-as hands the open document itself over to the new row. The old row stays in the list
  // without an open document, and its file 100.xml remains, hence three rows and three files.
  EXPECT_EQ(dynamic_cast<TWPSFile*>(renamed)->GetWPS(), doc);
  EXPECT_EQ(dynamic_cast<TWPSFile*>(first)->GetWPS(), nullptr);
  EXPECT_EQ(List()->GetCount(), 3);
  EXPECT_EQ(Files(), QStringList({"100.xml", "101.xml", "102.xml"}));
}

// The dialog as the user types into it: Return presses OK; "W/100" is
// refused with the character named and the dialog stays; a copy is offered
// under its number and the next revision, and is prepared today.
TEST_F(WPSCommandsTest, NewWPSDialogTakesReturnNamesTheCharacterAndProposesTheNextRevision) {
  // Pins today's date, so that the preparation date of the copy can be compared with a known day.
  SetTodayForTests(QDate(2032, 12, 9));
  // A null pointer leaves a field as the dialog offered it, while an empty string would clear it.
  // AOffered is filled when the dialog opens, so what it points to must live until the command
  // returns.
  const auto type = [this](const char* ANumber, const char* ARevision, QStringList* AOffered = nullptr) {
    m_dialogs->QueueDialog([=](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffDlgNewWPS*>();
      if (!dlg) return int(mrCancel);
      // Read before anything is typed, so these are the dialog's own proposals.
      if (AOffered) *AOffered = {dlg->GetWorldNorm(), dlg->E_WPS->text(), dlg->E_REV->text()};
      if (ANumber) {
        dlg->E_WPS->clear();
        QTest::keyClicks(dlg->E_WPS, QString::fromLatin1(ANumber));
      }
      if (ARevision) {
        dlg->E_REV->clear();
        QTest::keyClicks(dlg->E_REV, QString::fromLatin1(ARevision));
      }
      QTest::keyClick(dlg->E_REV, Qt::Key_Return);
      // Reports what the key press did to the dialog. If Return did not reach OK, this gives
      // Cancel and the command returns no row.
      return dlg->ModalResult() == mrOk ? int(mrOk) : int(mrCancel);
    });
  };
  type("W/100", "B");
  // The refused entry brings the dialog up a second time; this answer ends that second round.
  m_dialogs->QueueDialogResult(mrCancel);
  EXPECT_EQ(m_dm.NewWPS(nwNew), nullptr);
  ASSERT_EQ(m_dialogs->Boxes.size(), 1);
  EXPECT_TRUE(m_dialogs->Boxes[0].Text.startsWith(QStringLiteral("\"/\""))) << m_dialogs->Boxes[0].Text.toStdString();
  EXPECT_EQ(m_dialogs->Dialogs.size(), 2);  // shown again after the refusal

  type("W-100", "B");
  TBaseData* first = m_dm.NewWPS(nwNew);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Files(), QStringList({"W-100_B.xml"}));
  TBaseData* doc = dynamic_cast<TWPSFile*>(first)->GetWPS();
  // A day earlier than the pinned one goes into the file, so a copy that merely took over the date
  // would be noticed.
  doc->ValueD(QStringLiteral("DataA/Datum1"))->SetDate(TDateTime(DayNumber(QDate(2031, 5, 2))));
  ASSERT_TRUE(m_dm.SaveWPS());
  m_pool->SetFocusedData(first);
  QStringList offered;
  type(nullptr, nullptr, &offered);
  TBaseData* copy = m_dm.NewWPS(nwCopy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(offered, QStringList({"E", "W-100", "C"}));
  TBaseData* copied = dynamic_cast<TWPSFile*>(copy)->GetWPS();
  EXPECT_EQ(copied->ValueD(QStringLiteral("DataA/REV"))->GetS(), QStringLiteral("C"));
  EXPECT_EQ(copied->ValueD(QStringLiteral("DataA/Datum1"))->GetDate(), TDateTime(DayNumber(QDate(2032, 12, 9))));
  EXPECT_EQ(Files(), QStringList({"W-100_B.xml", "W-100_C.xml"}));
  // A null date ends the pinning, which otherwise would reach into later tests.
  SetTodayForTests(QDate());

  // Expected successors: no revision starts at 1, a number at the end counts up and keeps its
  // width (R09 to R10), a letter at the end moves on in its own case (b to c, 2a to 2b), and Z,
  // having no next letter, gets a 1 appended.
  const struct {
    const char* Rev;
    const char* Next;
  } revisions[] = {{"", "1"}, {"1", "2"}, {"R09", "R10"}, {"b", "c"}, {"Z", "Z1"}, {"2a", "2b"}};
  for (const auto& r : revisions)
    EXPECT_EQ(TffDlgNewWPS::NextRevision(QString::fromLatin1(r.Rev)), QString::fromLatin1(r.Next)) << r.Rev;
}

TEST_F(WPSCommandsTest, DeleteOpenMissingAndFailedSave) {
  Answer(QStringLiteral("1"), QString());
  TBaseData* one = m_dm.NewWPS(nwNew);
  Answer(QStringLiteral("2"), QString());
  TBaseData* two = m_dm.NewWPS(nwNew);
  ASSERT_TRUE(one && two);
  // No: nothing goes
  m_pool->SetFocusedData(one);
  m_dialogs->QueueBoxAnswer(mrNo);
  EXPECT_FALSE(m_dm.DeleteWPS());
  EXPECT_EQ(List()->GetCount(), 2);
  // an open WPS: file and row go
  m_dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(m_dm.DeleteWPS());
  EXPECT_EQ(Files(), QStringList({"2.xml"}));
  // a row whose file is already gone goes too
  ASSERT_TRUE(QFile::remove(SC_PLAN_DIR + "2.xml"));
  m_pool->SetFocusedData(two);
  m_dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(m_dm.DeleteWPS());
  EXPECT_EQ(List()->GetCount(), 0);

  // a write-protected file: the message names it; file, row and open
  // document stay
  Answer(QStringLiteral("4"), QString());
  auto* four = dynamic_cast<TWPSFile*>(m_dm.NewWPS(nwNew));
  ASSERT_NE(four, nullptr);
  const QString fourFile = SC_PLAN_DIR + QStringLiteral("4.xml");
  // On Unix the right to delete a file depends on its folder, not on the file's own mode, so the
  // command has to notice the write protection itself.
  ASSERT_TRUE(QFile::setPermissions(fourFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  // Kept to compare addresses afterwards: the refused deletion must leave this very document open,
  // not close it and load it again.
  TBaseData* fourDoc = four->GetWPS();
  m_dialogs->QueueBoxAnswer(mrYes);
  EXPECT_FALSE(m_dm.DeleteWPS());
  EXPECT_TRUE(QFile::exists(fourFile));
  EXPECT_EQ(List()->GetCount(), 1);
  EXPECT_EQ(four->GetWPS(), fourDoc);
  EXPECT_EQ(m_dialogs->Boxes.last().DlgType, mtError);
  EXPECT_TRUE(m_dialogs->Boxes.last().Text.contains(QStringLiteral("4.xml"))) << m_dialogs->Boxes.last().Text.toStdString();
  // With the write permission back the same call succeeds, so the protection was the only
  // obstacle.
  QFile::setPermissions(fourFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  m_dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(m_dm.DeleteWPS());
  EXPECT_EQ(List()->GetCount(), 0);

  // a save that fails (a broken disk) writes no file and says so; the new
  // WPS stays listed and modified, so that what was entered can be saved again
  DataHooks().SafeSaveStep = [](TSafeSaveStep, const QString&) { return true; };
  // The hook answers true whatever file it is asked about, so no write gets through while the
  // command runs.
  FrameworkHooks().WriteFault = [](const QString&) { return true; };
  Answer(QStringLiteral("3"), QString());
  // Counted just before the command, so that only messages about this save are measured; the
  // number of them is left open.
  const qsizetype boxes = m_dialogs->Boxes.size();
  auto* three = dynamic_cast<TWPSFile*>(m_dm.NewWPS(nwNew));
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(List()->GetCount(), 1);
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_GT(m_dialogs->Boxes.size(), boxes);
  ASSERT_NE(three->GetWPS(), nullptr);
  EXPECT_TRUE(three->GetWPS()->GetModified());
}

TEST_F(WPSCommandsTest, AFailedLoadOpensReadOnlyAndIsNeverWritten) {
  Answer(QStringLiteral("9"), QString());
  auto* row = dynamic_cast<TWPSFile*>(m_dm.NewWPS(nwNew));
  ASSERT_NE(row, nullptr);
  // With the document gone from memory the page has to load the WPS from its file, which is cut
  // short next.
  delete row->GetWPS();  // as after closing its tab
  const QString file = SC_PLAN_DIR + QStringLiteral("9.xml");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The text breaks off inside an attribute, so it is not well-formed XML and cannot be read to
  // its end.
  f.write("<Version V=\"V7.0\"><DataA><WPS Value=");
  f.close();
  TffWPSMain page;
  page.OpenWPS(row);
  ASSERT_EQ(page.PC->count(), 2);
  TBaseData* doc = row->GetWPS();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(dynamic_cast<TAllData*>(doc)->GetReadOnly());
  // its number is the one the file is named by, never a German error text
  EXPECT_EQ(doc->ValueD(QStringLiteral("DataA/WPS"))->GetS(), QStringLiteral("9"));
  EXPECT_EQ(WPSHeaderNoRev(doc), QStringLiteral("9"));
  m_pool->SetFocusedData(row);
  // a printout there is, but nothing of this WPS to print
  m_objects.Add(TDMWPS::kPrintEN, EnvClass<TffPrintWPSEN_A>(), false);
  // The enabled states are worked out in UpdateActions, so it has to run after each change of
  // focus, printouts or page before an action is looked at.
  m_dm.UpdateActions();
  EXPECT_FALSE(m_dm.acWPSSave->isEnabled());
  EXPECT_FALSE(m_dm.acWPSSaveAs->isEnabled());
  EXPECT_FALSE(m_dm.acWPSPrint->isEnabled());
  // Marks the pass page as shown. Otherwise acWPSLageNew would be disabled for that reason alone,
  // and the check would say nothing about the read-only document.
  dynamic_cast<TWPSData*>(doc)->GetDataC()->GetLagen()->FGUIVisible = true;
  m_dm.UpdateActions();
  EXPECT_FALSE(m_dm.acWPSLageNew->isEnabled());
  EXPECT_EQ(m_dm.LageNew(nlNew), nullptr);
  // Forces the modified flag, so that saving is refused because the document is read-only and not
  // because there is nothing to save.
  doc->SetModified(true);
  EXPECT_FALSE(m_dm.SaveWPS());
  EXPECT_TRUE(m_dm.NewWPS(nwSaveAs) == nullptr);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Byte for byte the broken content from above: neither save nor save-as has touched the file.
  EXPECT_EQ(f.readAll(), QByteArray("<Version V=\"V7.0\"><DataA><WPS Value="));
  f.close();
  const int asked = int(m_dialogs->Boxes.size());
  EXPECT_TRUE(page.CanCloseForm());  // closing asks nothing
  EXPECT_EQ(int(m_dialogs->Boxes.size()), asked);
}

TEST_F(WPSCommandsTest, CopyOfAnUnreadableNewerOrMissingFileCopiesNothing) {
  Answer(QStringLiteral("1"), QString());
  auto* row = dynamic_cast<TWPSFile*>(m_dm.NewWPS(nwNew));
  ASSERT_NE(row, nullptr);
  delete row->GetWPS();  // as after closing its tab
  const QString file = SC_PLAN_DIR + QStringLiteral("1.xml");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The "newer" case is built from a genuinely saved file, so apart from its version it is a
  // complete, readable WPS.
  const QByteArray saved = f.readAll();
  f.close();
  // Captures the first V attribute together with its leading blank, which keeps attributes whose
  // names merely end in V from matching. Exactly this text is then replaced by version 99.0.
  const QString version = QRegularExpression(QStringLiteral(" V=\"[^\"]*\"")).match(QString::fromUtf8(saved)).captured(0);
  ASSERT_FALSE(version.isEmpty());
  QByteArray newer = saved;
  newer.replace(version.toUtf8(), " V=\"99.0\"");
  // Empty bytes stand for the missing file: the loop removes the file first and writes it again
  // only when there is something to write.
  const std::pair<const char*, QByteArray> cases[] = {
      {"broken", QByteArray("<Version V=\"V7.0\"><DataA><WPS Value=")},
      {"newer", newer},
      {"missing", QByteArray()},
  };
  for (const auto& [what, bytes] : cases) {
    QFile::remove(file);
    if (!bytes.isEmpty()) {
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
      f.close();
    }
    m_pool->SetFocusedData(row);
    const qsizetype boxes = m_dialogs->Boxes.size();
    // Number 2 can be used in each round, because no round may leave a 2.xml behind.
    Answer(QStringLiteral("2"), QString());
    EXPECT_EQ(m_dm.NewWPS(nwCopy), nullptr) << what;
    EXPECT_FALSE(QFile::exists(SC_PLAN_DIR + QStringLiteral("2.xml"))) << what;
    EXPECT_EQ(List()->GetCount(), 1) << what;
    EXPECT_EQ(m_dialogs->Boxes.size(), boxes + 1) << what << ": the IO message";
    EXPECT_EQ(m_pool->GetFocusedData(), row) << what;
  }
}

TEST_F(WPSCommandsTest, PassCommands) {
  Answer(QStringLiteral("7"), QString());
  auto* row = dynamic_cast<TWPSFile*>(m_dm.NewWPS(nwNew));
  ASSERT_NE(row, nullptr);
  auto* doc = dynamic_cast<TWPSData*>(row->GetWPS());
  TLageList* passes = doc->GetDataC()->GetLagen();
  ASSERT_EQ(passes->GetCount(), 1);
  auto* first = passes->GetItems(0);
  passes->SetFocusedData(first);
  // only while the pass page is shown
  m_dm.UpdateActions();
  EXPECT_FALSE(m_dm.acWPSLageNew->isEnabled());
  passes->FGUIVisible = true;
  m_dm.UpdateActions();
  EXPECT_TRUE(m_dm.acWPSLageNew->isEnabled());
  EXPECT_TRUE(m_dm.acWPSLageCopy->isEnabled());
  // the only pass can't be deleted, and nothing is asked
  EXPECT_FALSE(m_dm.acWPSLageDelete->isEnabled());
  // The command refuses by itself too, not only through its disabled action, and it does so before
  // asking.
  EXPECT_FALSE(m_dm.DeleteLage());
  EXPECT_TRUE(m_dialogs->Boxes.isEmpty());

  // a copy before the first pass: equal values, its heat input computed anew
  first->ValueD(QStringLiteral("Pulsing"))->SetValue(QStringLiteral("2"));
  first->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("24"));
  first->ValueD(QStringLiteral("StromVer/Grund"))->SetValue(QStringLiteral("150"));
  first->ValueD(QStringLiteral("WeldSpeed"))->SetValue(QStringLiteral("20"));
  // Read after the entries above, so it holds the heat input calculated from them.
  const QString heat = first->ValueD(QStringLiteral("HeatInputA/Calc"))->GetS();
  ASSERT_FALSE(heat.isEmpty());
  // SetSilent plants a wrong result without starting the calculation. A copy that took over the
  // stored value would show 999; one that calculates shows the value kept in heat.
  first->ValueD(QStringLiteral("HeatInputA/Calc"))->SetSilent(QStringLiteral("999"));
  // Cleared so that the modified flag checked below can only come from inserting the copy.
  doc->SetModified(false);
  m_dialogs->QueueDialog([](QObject* ADialog) {
    auto* dlg = ADialog->findChild<TDlgNewLage*>();
    // One pass gives two places to insert: row 0 before it and row 1 at the end. If the list looks
    // different, Cancel makes the command return null and the test fails.
    if (!dlg || dlg->LB->count() != 2 || dlg->LB->currentRow() != 1) return int(mrCancel);  // the end is preselected
    dlg->LB->setCurrentRow(0);
    return int(mrOk);
  });
  auto* copy = dynamic_cast<TLageElement*>(m_dm.LageNew(nlCopy));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(passes->GetCount(), 2);
  EXPECT_EQ(passes->GetItems(0), copy);
  EXPECT_EQ(copy->ValueD(QStringLiteral("Spannung"))->GetS(), QStringLiteral("24"));
  EXPECT_EQ(copy->ValueD(QStringLiteral("Procedure"))->GetS(), QStringLiteral("141"));
  EXPECT_EQ(copy->ValueD(QStringLiteral("HeatInputA/Calc"))->GetS(), heat);
  EXPECT_TRUE(doc->GetModified());

  // a new pass: Cancel makes nothing; OK on the preselected end appends it
  m_dialogs->QueueDialogResult(mrCancel);
  EXPECT_EQ(m_dm.LageNew(nlNew), nullptr);
  EXPECT_EQ(passes->GetCount(), 2);
  // Accepts the preselected end. With the copy at 0 and the first pass at 1, the new pass lands at
  // index 2.
  m_dialogs->QueueDialogResult(mrOk);
  TBaseData* added = m_dm.LageNew(nlNew);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(passes->ItemData(2), added);
  EXPECT_EQ(added->ValueD(QStringLiteral("Procedure"))->GetS(), QStringLiteral("141"));
  EXPECT_EQ(added->ValueD(QStringLiteral("Name"))->GetS(), QStringLiteral("New pass"));

  // deleting the focused pass after a yes
  passes->SetFocusedData(copy);
  m_dm.UpdateActions();
  EXPECT_TRUE(m_dm.acWPSLageDelete->isEnabled());
  m_dialogs->QueueBoxAnswer(mrNo);
  EXPECT_FALSE(m_dm.DeleteLage());
  m_dialogs->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(m_dm.DeleteLage());
  // Three passes less the deleted copy leave two, and the original first pass moves back to index
  // 0.
  EXPECT_EQ(passes->GetCount(), 2);
  EXPECT_EQ(passes->GetItems(0), first);
}

// A printout as the print library makes them, registered under a WPS
// printout's name: it records what the command does with it.
struct TPrintoutDouble : public QObject, public TObject, public IMorvData, public IMorvPrintout {
  // Static, because the command creates and frees the printout itself; only what outlives the
  // object can be checked afterwards.
  static inline QStringList Log;
  // Still holds the address after the printout has been freed. The test only compares it and must
  // not follow it.
  static inline TBaseData* Data = nullptr;
  static inline TPrintoutNames Names;
  TPrintoutDouble() { Log << QStringLiteral("created"); }
  ~TPrintoutDouble() override { Log << QStringLiteral("freed"); }
  TBaseData* GetData() const override { return Data; }
  void SetData(TBaseData* AData) override { Data = AData; }
  void AfterSetData() override { Log << QStringLiteral("data"); }
  void SetPrintNames(const TPrintoutNames& ANames) override { Names = ANames; }
  // a printout may touch what it prints (the real one adds elements)
  void Prepare() override {
    Log << QStringLiteral("prepared");
    // Marks whatever it was given as modified. If the command passed the open WPS instead of a
    // copy, that WPS would show as modified afterwards.
    if (Data) Data->SetModified(true);
  }
  int ShowPrintout() override {
    Log << QStringLiteral("shown");
    return mrOk;
  }
};

// Records the commit event (60).
struct TCommitListener : public TObject, public IqorEventSupport {
  // Writes into the same log as the printout double, so the order of the commit event and the
  // printing steps can be read from one list.
  void DoEventFIFO(IqorEvent& AEvent) override {
    if (AEvent.GetTyp() == EV_COMMIT_EDITS) TPrintoutDouble::Log << QStringLiteral("event 60");
  }
};

TEST_F(WPSCommandsTest, PrintEntryPointsFindTheirPrintoutsByName) {
  SetEventFIFO(m_env.EventFIFOPtr());
  TCommitListener listener;
  m_env.EventFIFOPtr()->Anmelden(&listener);
  TPrintoutDouble::Log.clear();
  Answer(QStringLiteral("5"), QString());
  TBaseData* iso = m_dm.NewWPS(nwNew);
  Answer(QStringLiteral("6"), QString(), 'A');
  TBaseData* asme = m_dm.NewWPS(nwNew);
  ASSERT_TRUE(iso && asme);

  // nothing registered: the command is disabled and does nothing
  m_dm.UpdateActions();
  EXPECT_FALSE(m_dm.acWPSPrint->isEnabled());
  // Drops what creating the two WPS may have logged, so that the next list shows the print command
  // alone.
  TPrintoutDouble::Log.clear();
  EXPECT_FALSE(m_dm.PrintWPS());
  // The commit event is sent even though no printout is found, so committing comes before the
  // lookup.
  EXPECT_EQ(TPrintoutDouble::Log, QStringList({"event 60"}));

  m_objects.Add(TDMWPS::kPrintEN, EnvClass<TPrintoutDouble>(), false);
  m_dm.UpdateActions();
  EXPECT_TRUE(m_dm.acWPSPrint->isEnabled());
  TPrintoutDouble::Log.clear();
  EXPECT_FALSE(m_dm.PrintWPS());  // the ASME one is focused: its printout is missing
  m_pool->SetFocusedData(iso);
  EXPECT_TRUE(m_dm.PrintWPS());
  // The first "event 60" belongs to the failed attempt with the ASME row, the second to the ISO
  // row. Only the latter goes on to create, fill, prepare, show and free its printout.
  EXPECT_EQ(TPrintoutDouble::Log,
            QStringList({"event 60", "event 60", "created", "data", "prepared", "shown", "freed"}));
  // the printout gets a copy: preparing it never changes the WPS
  EXPECT_NE(TPrintoutDouble::Data, dynamic_cast<TWPSFile*>(iso)->GetWPS());
  EXPECT_FALSE(dynamic_cast<TWPSFile*>(iso)->GetWPS()->GetModified());
  EXPECT_EQ(TPrintoutDouble::Names.BodyResource, QStringLiteral("printwpsReport"));

  // the ASME/AWS path commits the edits first too
  m_objects.Add(TDMWPS::kPrintASME, EnvClass<TPrintoutDouble>(), false);
  m_pool->SetFocusedData(asme);
  TPrintoutDouble::Log.clear();
  EXPECT_TRUE(m_dm.PrintWPS());
  EXPECT_EQ(TPrintoutDouble::Log, QStringList({"event 60", "created", "data", "prepared", "shown", "freed"}));
  EXPECT_NE(TPrintoutDouble::Data, dynamic_cast<TWPSFile*>(asme)->GetWPS());
  EXPECT_EQ(TPrintoutDouble::Names.BodyResource, QStringLiteral("WPS_ASME"));
  // The listener is a local object, so it signs off before it goes out of scope; after that the
  // global queue pointer is taken back.
  m_env.EventFIFOPtr()->Abmelden(&listener);
  SetEventFIFO(nullptr);
}

}  // namespace
