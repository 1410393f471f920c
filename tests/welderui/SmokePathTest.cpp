// The main road of the welder page without a screen, as a user takes it:
// a data folder of its own, the page started as start-up starts it, a new
// welder through the page's button, his name typed, the page closed with
// Yes to the save question; the program started again: the welder is
// listed. A damaged register opens read-only, and its file keeps its bytes.
// A qualification's certificate printed from the page and, with an unsaved
// edit, from the editor, each saved as PDF: the editor's printout shows the
// edit, and Cancel leaves the register as it was.

#include <QLineEdit>
#include <QToolButton>

#include "QualiEditorSupport.h"
#include "WelderPageSupport.h"
#include "controls/Button.h"
#include "data/io/MorvIO.h"
#include "data/node/ValueData.h"
#include "lang/DataPool.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "support/PdfText.h"
#include "welderui/WelderForms.h"
#include "welderui/print/WelderZeugnis.h"

using namespace morv;
using namespace welderuitest;

namespace {

class WelderSmokePathTest : public WelderPageTest {
 protected:
  QStringList Names() const {
    QStringList names;
    for (TBaseItem* w : *Reg()->GetWelders()) names << Text(w, "Name");
    return names;
  }
};

TEST_F(WelderSmokePathTest, NewWelderSavedOnCloseIsListedAfterARestart) {
  CopyFixture();
  MakePage();
  FPage->show();
  QApplication::processEvents();
  ASSERT_NE(FPage->btnWelderNew->Action(), nullptr);
  FDM->AL2Update();
  ASSERT_TRUE(FPage->btnWelderNew->isEnabled());
  QTest::mouseClick(FPage->btnWelderNew, Qt::LeftButton);
  QApplication::processEvents();
  auto* added = dynamic_cast<TWelder*>(Reg()->FocusedData());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(Tree()->RowObject(Tree()->Tree->FocusedNode()), added);
  Set(added, "Name", QStringLiteral("Neumann"));
  Set(added, "SurName", QStringLiteral("Nina"));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "7");
  EXPECT_TRUE(Reg()->GetModified());

  FBoxes->QueueBoxAnswer(mrYes);
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_FALSE(Reg()->GetModified());

  Restart();
  EXPECT_TRUE(Names().contains("Neumann"));
  EXPECT_EQ(Names().size(), 7);
  EXPECT_TRUE(Shown().contains("Neumann"));
  EXPECT_EQ(Text(Reg(), "VisibleWelderCount"), "7");
  FBoxes->Boxes.clear();
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
}

TEST_F(WelderSmokePathTest, ADamagedRegisterOpensReadOnlyAndKeepsItsBytes) {
  CopyFixture();
  QFile f(SC_WELDER_FILE);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  bytes.truncate(bytes.size() / 2);
  f.resize(0);
  f.write(bytes);
  f.close();
  MakePage();
  EXPECT_TRUE(Reg()->ReadOnly());
  EXPECT_TRUE(FPage->lblReadOnly->isVisibleTo(FPage.get()));
  FDM->AL2Update();
  EXPECT_FALSE(FPage->btnWelderNew->isEnabled());
  EXPECT_FALSE(FPage->btnSave->isEnabled());
  QTest::mouseClick(FPage->btnSave, Qt::LeftButton);
  FBoxes->Boxes.clear();
  EXPECT_TRUE(FPage->CanCloseForm());
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  EXPECT_EQ(FileBytes(), bytes);
  Restart();
  EXPECT_EQ(FileBytes(), bytes);
}

class CertificateSmokePathTest : public WelderPageTest {
 protected:
  void SetUp() override {
    WelderPageTest::SetUp();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    InstallMatrixTexts();
    registerQualiEditorIn(FObjects);
    FObjects.Add(welderforms::kCertificateISO, EnvClass<TffWelderZeugnis>(), -1);
  }
  void TearDown() override {
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(QString());
    WelderPageTest::TearDown();
  }
  // A handler for the certificate's preview: its PDF written to AFile.
  static TScriptedDialogService::TDialogHandler SavePreview(const QString& AFile, QStringList* ATitles) {
    return [AFile, ATitles](QObject* AWindow) {
      auto* preview = dynamic_cast<TffWelderZeugnis*>(AWindow);
      if (!preview) return int(mrNone);
      *ATitles << preview->windowTitle();
      QString error;
      EXPECT_TRUE(preview->PrintToPDF(AFile, &error)) << error.toStdString();
      return int(mrOk);
    };
  }
  static QString PdfOnePage(const QString& AFile) {
    const morvtest::TPdfText pdf = morvtest::ReadPdfText(AFile);
    EXPECT_EQ(pdf.Pages.size(), 1) << pdf.Reader.toStdString();
    EXPECT_TRUE(pdf.WordsInsidePages);
    return pdf.Pages.join(QLatin1Char(' ')).simplified();
  }
  TWeldQuali* QualiNumbered(TWelder* AWelder, const QString& ABeleg) const {
    for (TBaseItem* q : *AWelder->GetQualis())
      if (Text(q, "BelegNumber") == ABeleg) return dynamic_cast<TWeldQuali*>(q);
    return nullptr;
  }
  QByteArray SavedBytes() {
    TIOFileResult result;
    EXPECT_TRUE(TMorvIO::SaveWelderData(Reg(), result));
    return FileBytes();
  }
  // The page shown over the fixture; AWelder: Fuchs, her qualification
  // "F-1" returned (none where missing).
  TWeldQuali* ShowPageWithFuchsF1(TWelder*& AWelder) {
    CopyFixture();
    MakePage();
    FPage->show();
    QApplication::processEvents();
    AWelder = WelderNamed(QStringLiteral("Fuchs"));
    return AWelder ? QualiNumbered(AWelder, QStringLiteral("F-1")) : nullptr;
  }
};

TEST_F(CertificateSmokePathTest, CertificateFromThePageAndFromTheEditorWithAnUnsavedEdit) {
  TWelder* welder = nullptr;
  TWeldQuali* quali = ShowPageWithFuchsF1(welder);
  ASSERT_NE(quali, nullptr);
  ClickRow(quali);
  const QByteArray bytes = SavedBytes();
  ASSERT_FALSE(Reg()->GetModified());

  // from the page: "Print certificate", the preview saved as PDF
  QStringList titles;
  const QString page = FDir.filePath(QStringLiteral("page.pdf"));
  FBoxes->QueueDialog(SavePreview(page, &titles));
  FDM->AL2Update();
  ASSERT_TRUE(FPage->btnPrintZeugnis->isEnabled());
  QTest::mouseClick(FPage->btnPrintZeugnis, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(titles.size(), 1);
  const QString fromPage = PdfOnePage(page);
  for (const char* word : {"Welder qualification test certificate", "Fuchs, Frieda", "ISO 9606-1", "F-1", "135",
                           "3 - 20", "Page 1 of 1"})
    EXPECT_TRUE(fromPage.contains(QString::fromUtf8(word))) << word << "\n" << fromPage.toStdString();

  // from the editor: the certificate number changed, printed, then Cancel
  const QString edited = FDir.filePath(QStringLiteral("editor.pdf"));
  FBoxes->QueueDialog([&](QObject* ADialog) {
    TEditorScene scene = SceneOf(ADialog);
    if (!scene.Overview) return int(mrNone);
    scene.ClickCell(QStringLiteral("BelegNumber"));
    PVirtualNode n = scene.Row(QStringLiteral("BelegNumber"));
    EXPECT_NE(n, nullptr);
    if (n) scene.Overview->TreeNewText(n, 1, QStringLiteral("F-1-R2"));
    EXPECT_TRUE(scene.Form->btnPrint->isVisible());
    FBoxes->QueueDialog(SavePreview(edited, &titles));
    TEditorScene::Click(scene.Form->btnPrint);
    // the changed number is thrown away after the question
    FBoxes->QueueBoxAnswer(mrYes);
    scene.Cancel();
    return scene.Dialog->result();
  });
  FDM->AL2Update();
  ASSERT_TRUE(FPage->btnDocEdit->isEnabled());
  QTest::mouseClick(FPage->btnDocEdit, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(FBoxes->Dialogs, (QStringList{"ffWelderZeugnis", "ffWelderQualiMainMain", "ffWelderZeugnis"}));
  ASSERT_EQ(titles.size(), 2);
  const QString fromEditor = PdfOnePage(edited);
  EXPECT_TRUE(fromEditor.contains(QStringLiteral("F-1-R2"))) << fromEditor.toStdString();
  for (const char* word : {"Fuchs, Frieda", "ISO 9606-1", "135", "3 - 20", "Page 1 of 1"})
    EXPECT_TRUE(fromEditor.contains(QString::fromUtf8(word))) << word;

  // the register: unchanged, unmodified, the same bytes when saved
  EXPECT_EQ(Text(quali, "BelegNumber"), "F-1");
  EXPECT_FALSE(Reg()->GetModified());
  EXPECT_EQ(SavedBytes(), bytes);
}

// The commands follow the row the user clicks, with no other event in
// between: a qualification's "Edit" and "Print certificate" light up when
// its row is clicked, and go grey again on its welder's row.
TEST_F(CertificateSmokePathTest, CommandsFollowTheClickedRow) {
  TWelder* welder = nullptr;
  TWeldQuali* quali = ShowPageWithFuchsF1(welder);
  ASSERT_NE(quali, nullptr);
  ClickRow(welder);
  QApplication::processEvents();
  EXPECT_FALSE(FPage->btnDocEdit->isEnabled());
  ClickRow(quali);
  QApplication::processEvents();
  EXPECT_TRUE(FPage->btnDocEdit->isEnabled());
  EXPECT_TRUE(FPage->btnPrintZeugnis->isEnabled());
  ClickRow(welder);
  QApplication::processEvents();
  EXPECT_FALSE(FPage->btnDocEdit->isEnabled());
}

}  // namespace
