// The cost window's files: open (older, current, newer, without reader,
// garbage, cancelled), save (new name, save as, cancelled, a folder that
// can't be written) and the close question.
#include "CostWindowSupport.h"

#include <QDir>
#include <QFile>

#include "cost/CostCalcIO.h"
#include "cost/CostV3File.h"

using namespace morv;
using namespace costui;

namespace {

void WriteAll(const QString& AFileName, const QByteArray& AText) {
  QFile f(AFileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AText);
}

class CostFilesTest : public CostWindowTest {
 protected:
  // A current file of two calculations named "First" and "Second", saved
  // under a minor version AVersion.
  QString CurrentFile(const char* AName, const char* AVersion) {
    TAllCostData doc;
    for (const char* name : {"First", "Second"}) {
      TCostCalc* calc = doc.NewCalc();
      FillExample(calc);
      calc->ValueD(QStringLiteral("OverView/Name"))->SetValue(QString::fromLatin1(name));
    }
    TCostCalcIO io;
    io.AllCostData = &doc;
    const QString file = Path(AName);
    io.Save(file);
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    QByteArray text = f.readAll();
    f.close();
    text.replace("V=\"V6.0\"", QByteArray("V=\"") + AVersion + "\"");
    WriteAll(file, text);
    return file;
  }
  // The current document, changed by the user.
  void ChangeCurrent() {
    Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("Mine"));
    ASSERT_TRUE(Doc()->Modified());
  }
};

}  // namespace

TEST_F(CostFilesTest, OpenShowsWhatItCanAndKeepsTheDocumentOtherwise) {
  WriteAll(Path("v3.xml"), costfixture::kV3File);
  CurrentFile("v61.xml", "V6.1");
  CurrentFile("v7.xml", "V7.0");
  CurrentFile("v5.xml", "V5.0");
  WriteAll(Path("garbage.xml"), "this is no cost file <<<");
  const struct {
    const char* name;
    const char* file;
    bool opened;
    int calcs;
    std::vector<TDataVersionCheckResult> versions;
    std::vector<TIOFileResultType> errors;
    int questions;  // the close question of the changed document
  } cases[] = {
      {"older", "v3.xml", true, 1, {TDataVersionCheckResult::vrFileDataLowerVersion}, {}, 1},
      {"current, later minor", "v61.xml", true, 2, {}, {}, 1},
      {"newer", "v7.xml", false, 1, {TDataVersionCheckResult::vrFileDataNotCompatible}, {}, 0},
      {"no reader", "v5.xml", false, 1, {}, {TIOFileResultType::iorErrorReadingXml}, 0},
      {"garbage", "garbage.xml", false, 1, {}, {TIOFileResultType::iorErrorLoadingXml}, 0},
      {"missing", "nothere.xml", false, 1, {}, {TIOFileResultType::iorErrorLoadingXml}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Doc()->SetModified(false);
    Win->Commands().NewCostCalc();
    ChangeCurrent();
    IO.Versions.clear();
    IO.Results.clear();
    Dialogs->Boxes.clear();
    Dialogs->QueueBoxAnswer(mrNo);  // the close question, when asked: don't save
    AnswerFile(Path(c.file));
    QTest::mouseClick(Win->btnDocEdit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(IO.Versions, c.versions);
    EXPECT_EQ(IO.Results, c.errors);
    EXPECT_EQ(Dialogs->Boxes.size(), c.questions);
    EXPECT_EQ(Doc()->Calcs()->GetCount(), c.calcs);
    if (c.opened) {
      EXPECT_FALSE(Doc()->Modified());
      EXPECT_EQ(Doc()->FileName(), Path(c.file));
      EXPECT_EQ(Results().Tree->Header()->Count(), c.calcs + 1);
    } else {
      // the changed document stays, still changed
      EXPECT_TRUE(Doc()->Modified());
      EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Mine"));
    }
  }
  EXPECT_EQ(Results().Tree->Header()->Column(1)->Text(), QStringLiteral("Mine"));

  // a cancelled open dialog changes nothing
  AnswerFile(QString());
  Win->Commands().Open();
  EXPECT_EQ(Calc(0)->DisplayText(QStringLiteral("OverView/Name")), QStringLiteral("Mine"));
}

TEST_F(CostFilesTest, SaveAsksForANameAndReportsWhatFails) {
  FillExample(Calc(0));
  // a new document: the dialog's name gets ".xml"
  AnswerFile(Path("weld"));
  EXPECT_TRUE(Win->Commands().Save(false));
  EXPECT_EQ(Doc()->FileName(), Path("weld.xml"));
  EXPECT_TRUE(QFile::exists(Path("weld.xml")));
  EXPECT_FALSE(Doc()->Modified());

  // save again: no dialog
  Calc(0)->ValueD(QStringLiteral("OverView/WeldLength"))->SetValue(QStringLiteral("4"));
  EXPECT_TRUE(Win->Commands().Save(false));
  EXPECT_TRUE(Dialogs->Dialogs.size() == 1);

  // save as under another name
  AnswerFile(Path("copy.xml"));
  EXPECT_TRUE(Win->Commands().Save(true));
  EXPECT_EQ(Doc()->FileName(), Path("copy.xml"));

  // a cancelled dialog writes nothing
  Calc(0)->ValueD(QStringLiteral("OverView/WeldLength"))->SetValue(QStringLiteral("5"));
  AnswerFile(QString());
  EXPECT_FALSE(Win->Commands().Save(true));
  EXPECT_TRUE(Doc()->Modified());

  // a folder that can't be written (a file stands where the folder should be,
  // which stops the superuser as well): reported, still modified, name kept
  WriteAll(Path("locked"), "not a folder");
  const QString locked = Path("locked");
  IO.Results.clear();
  AnswerFile(locked + QStringLiteral("/weld.xml"));
  EXPECT_FALSE(Win->Commands().Save(true));
  // refused before anything was written: the save's own result, whose
  // first line names the missing folder
  EXPECT_EQ(IO.Results, std::vector<TIOFileResultType>{TIOFileResultType::iorErrorSave});
  EXPECT_TRUE(Doc()->Modified());
  EXPECT_EQ(Doc()->FileName(), Path("copy.xml"));
}

TEST_F(CostFilesTest, TheCloseQuestion) {
  const struct {
    const char* name;
    bool modified;
    int answer;
    bool failingSave;
    bool closes;
    int boxes;
    size_t saveErrors;
  } cases[] = {
      {"unmodified", false, mrNone, false, true, 0, 0},
      {"cancel", true, mrCancel, false, false, 1, 0},
      {"no", true, mrNo, false, true, 1, 0},
      {"yes", true, mrYes, false, true, 1, 0},
      {"yes, the save fails", true, mrYes, true, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Doc()->SetModified(false);
    Win->Commands().NewCostCalc();
    Doc()->SetFileName(c.failingSave ? Dir.filePath(QStringLiteral("no/such/folder/x.xml")) : Path("close.xml"));
    if (c.modified) Calc(0)->ValueD(QStringLiteral("OverView/Name"))->SetValue(QStringLiteral("Changed"));
    Dialogs->Boxes.clear();
    IO.Results.clear();
    if (c.answer != mrNone) Dialogs->QueueBoxAnswer(c.answer);
    TAllCostData* before = Doc();
    EXPECT_EQ(Win->CanCloseForm(), c.closes);
    EXPECT_EQ(Dialogs->Boxes.size(), c.boxes);
    EXPECT_EQ(IO.Results.size(), c.saveErrors);
    if (c.boxes > 0) {
      EXPECT_EQ(Dialogs->Boxes.first().Text,
                QStringLiteral("The cost calculation has been changed.\r\rSave the last changes?"));
      EXPECT_TRUE(Dialogs->Boxes.first().Buttons.Contains(mbCancel));
    }
    // the page and its document stay
    EXPECT_EQ(Doc(), before);
    if (c.failingSave) EXPECT_TRUE(Doc()->Modified());
  }
  // the last document was modified and its save failed: New asks and keeps it on Cancel
  Dialogs->QueueBoxAnswer(mrCancel);
  TAllCostData* kept = Doc();
  Click(Win->btnDocNew);
  EXPECT_EQ(Doc(), kept);
}
