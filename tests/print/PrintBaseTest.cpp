// The preview form every printout is: the order of Prepare and its update,
// templates from the program folder or the resources, the footer of the name
// service, page settings, header fields, sub-templates by norm, the print
// languages, page setup, window size and PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QTextDocument>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>
#include <QTimer>
#include <memory>
#include <tuple>

#include "PrintTestSupport.h"
#include "data/node/BaseData.h"
#include "framework/DateUtils.h"
#include "framework/Platform.h"
#include "framework/ResourceIndex.h"
#include "framework/Settings.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "print/RegisterPrint.h"
#include "print/document/MergeFields.h"
#include "print/document/PrintImport.h"
#include "print/document/PrintTypes.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/preview/PrintBase.h"
#include "views/AppData.h"
#include "views/DMImages.h"
#include "views/editors/ValueCombo.h"
#include "lang/texts/Texte.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// A WPQR node of a norm, as the template-name service expects one.
class TNormNode : public TBaseData {
 public:
  TNormNode(const QString& AName, const QString& ANorm) : TBaseData(nullptr, AName), FNorm(ANorm) {}
  TWorldNorm GetWorldNorm() const override { return FNorm; }

 private:
  QString FNorm;
};

void writeFile(const QString& APath, const QByteArray& ABytes) {
  QDir().mkpath(QFileInfo(APath).absolutePath());
  QFile f(APath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ABytes);
}

// A settings file, a program folder and a resource folder of the test's own.
class PrintBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }

  void SetUp() override {
    registerPrint();
    settings = std::make_unique<TdmSettingsXML>(dir.filePath("morvane.config.xml"));
    QDir().mkpath(program());
    SetAppDirOverride(program());
    AddResource("TESTBODY", printtest::Xhtml("<p>Body from the resource</p><p>$headTitle$</p>"));
    TResourceIndex::Instance().AddRoot(resources(), false);
  }
  void TearDown() override {
    TResourceIndex::Instance().RemoveRoot(resources());
    SetAppDirOverride(QString());
    settings.reset();
  }
  QString program() const { return dir.filePath("program"); }
  QString resources() const { return dir.filePath("res"); }
  void AddResource(const QString& AName, const QByteArray& ABytes) {
    writeFile(resources() + "/rcdata/" + AName.toUpper() + ".html", ABytes);
    TResourceIndex::Instance().Rebuild();
  }
  void AddProgramFile(const QString& AName, const QByteArray& ABytes) { writeFile(program() + "/" + AName, ABytes); }

  QTemporaryDir dir;
  std::unique_ptr<TdmSettingsXML> settings;
};

// Records every step of Prepare and whether it ran inside the update; throws
// at the step named in ThrowAt.
class TRecordingPrint : public TffPrintBase {
 public:
  QStringList Steps;
  QString ThrowAt;
  QString Norm = QStringLiteral("none");  // "none": no sub-templates
  QByteArray Header;

  void step(const char* AName) {
    Steps << QString::fromLatin1(AName) + (Updating() ? "" : "!");
    if (ThrowAt == QLatin1String(AName)) throw EPrintError(QStringLiteral("step failed"));
  }
  void SettingsLoadIndividual() override { step("SettingsLoadIndividual"); }
  void SettingsLoadPage() override { step("SettingsLoadPage"), TffPrintBase::SettingsLoadPage(); }
  void SettingsLoadPageDefaults() override { step("SettingsLoadPageDefaults"), TffPrintBase::SettingsLoadPageDefaults(); }
  void LoadConfig() override { step("LoadConfig"); }
  void LoadHeader() override {
    step("LoadHeader");
    if (!Header.isEmpty()) WPR().LoadPart(TPrintPart::Header, Header);
  }
  void LoadBody() override {
    step("LoadBody");
    TffPrintBase::LoadBody();
    if (Norm != QLatin1String("none")) LoadHyperLinkedRessource(Norm);
  }
  void LoadFooter() override { step("LoadFooter"), TffPrintBase::LoadFooter(); }
  void LoadCSSStyle() override { step("LoadCSSStyle"); }
  void PrepareBeforeHeaderFooter() override { step("PrepareBeforeHeaderFooter"); }
  void PrepareHeader() override { step("PrepareHeader"), TffPrintBase::PrepareHeader(); }
  void PrepareFooter() override { step("PrepareFooter"), TffPrintBase::PrepareFooter(); }
  void PrepareAfterHeaderFooter() override { step("PrepareAfterHeaderFooter"); }
  void PrepareBody() override { step("PrepareBody"), TffPrintBase::PrepareBody(); }
  void PrepareAfterBody() override { step("PrepareAfterBody"); }
  void PrepareAfterAll() override { step("PrepareAfterAll"), TffPrintBase::PrepareAfterAll(); }
  void AfterEndUpdate() override { step("AfterEndUpdate"), TffPrintBase::AfterEndUpdate(); }
  void SetPagination(bool AOn) { FPagination = AOn; }
  void SetFooterTexts(const QString& AText, const QString& AInfo) {
    FFooterText = AText;
    FFooterInfo2 = AInfo;
  }
};

std::unique_ptr<TRecordingPrint> NewPrint(const QString& ABodyRes = QStringLiteral("TESTBODY"),
                                          const QString& ABodyFile = QStringLiteral("testbody.html")) {
  auto p = std::make_unique<TRecordingPrint>();
  p->XS_Names = {QStringLiteral("PrtTest"), QStringLiteral("PrintTest"), ABodyRes, ABodyFile};
  p->SetTitle(QStringLiteral("WPS 001"));
  return p;
}

// The texts of the body's paragraphs, joined by blanks.
QString BodyText(TffPrintBase& APrint) {
  QStringList texts;
  for (TParagraph p = NextParInReadingOrder(APrint.WPR().Body()); p; p = NextParInReadingOrder(p))
    if (mwpIsNormal(p) && !ParIsEmpty(p)) texts << ParText(p).simplified();
  return texts.join(u' ');
}

}  // namespace

TEST_F(PrintBaseTest, PrepareRunsItsStepsInOrderInsideOneUpdate) {
  auto p = NewPrint();
  p->Prepare();
  const QStringList expected = {"LoadCSSStyle", "LoadBody", "LoadHeader", "LoadFooter", "SettingsLoadPageDefaults",
                                "SettingsLoadPage", "SettingsLoadIndividual", "LoadConfig",
                                "PrepareBeforeHeaderFooter", "PrepareHeader", "PrepareFooter",
                                "PrepareAfterHeaderFooter", "PrepareBody", "PrepareAfterBody", "PrepareAfterAll",
                                // the deferred tasks run after the update has ended
                                "AfterEndUpdate!"};
  EXPECT_EQ(p->Steps, expected);
  EXPECT_FALSE(p->Updating());
  EXPECT_TRUE(p->View()->updatesEnabled());
  EXPECT_EQ(p->LayoutCount(), 1);
  EXPECT_GE(p->Pages().PageCount(), 1);
  // The title field of the body was answered, and tokens left no field behind.
  EXPECT_EQ(BodyText(*p), QStringLiteral("Body from the resource WPS 001"));
  EXPECT_TRUE(MergeFieldsIn(p->WPR().Body()).empty());
  // Every Prepare starts over: the same document, one more layout.
  p->Prepare();
  EXPECT_EQ(BodyText(*p), QStringLiteral("Body from the resource WPS 001"));
  EXPECT_EQ(p->LayoutCount(), 2);
}

TEST_F(PrintBaseTest, AFailingStepEndsTheUpdateAndReachesTheCaller) {
  for (const char* at : {"LoadCSSStyle", "LoadHeader", "SettingsLoadPage", "PrepareBody", "PrepareAfterAll"}) {
    auto p = NewPrint();
    p->ThrowAt = QString::fromLatin1(at);
    EXPECT_THROW(p->Prepare(), EPrintError) << at;
    EXPECT_FALSE(p->Updating()) << at;
    EXPECT_TRUE(p->View()->updatesEnabled()) << at;
    EXPECT_FALSE(p->Steps.contains("AfterEndUpdate!")) << at;
    EXPECT_EQ(p->LayoutCount(), 0) << at;
    // The next Prepare runs whole.
    p->ThrowAt.clear();
    EXPECT_NO_THROW(p->Prepare()) << at;
    EXPECT_EQ(p->LayoutCount(), 1) << at;
  }
}

TEST_F(PrintBaseTest, BodyFromTheProgramFolderBeforeTheResource) {
  // a file outside the program folder that a path could reach
  writeFile(dir.filePath("secret.html"), printtest::Xhtml("<p>Secret</p>"));
  const struct {
    const char* Res;
    const char* File;
    bool InFolder;
    const char* Expected;  // null: Prepare throws
  } cases[] = {
      {"TESTBODY", "testbody.html", false, "Body from the resource WPS 001"},
      {"TESTBODY", "testbody.html", true, "Body from the folder"},
      {"TESTBODY", "TestBody.HTML", true, "Body from the folder"},  // letter case of the file differs
      {"TESTBODY", "", false, "Body from the resource WPS 001"},
      {"NOSUCHBODY", "nosuch.html", false, nullptr},                // neither file nor resource
      {"TESTBODY", "../secret.html", false, nullptr},               // no plain name: nothing is read
      {"TESTBODY", "sub/testbody.html", false, nullptr},
  };
  for (const auto& c : cases) {
    QFile::remove(program() + "/testbody.html");
    if (c.InFolder) AddProgramFile("testbody.html", printtest::Xhtml("<p>Body from the folder</p>"));
    auto p = NewPrint(QString::fromLatin1(c.Res), QString::fromLatin1(c.File));
    if (!c.Expected) {
      EXPECT_ANY_THROW(p->Prepare()) << c.File;
      EXPECT_FALSE(p->Updating());
      EXPECT_FALSE(BodyText(*p).contains("Secret")) << c.File;
      continue;
    }
    p->Prepare();
    EXPECT_EQ(BodyText(*p), QString::fromLatin1(c.Expected)) << c.File;
  }
}

TEST_F(PrintBaseTest, FooterOnlyWhenTheNameServiceHasOne) {
  AddResource("printwpqr_Footer_asw", printtest::Xhtml("<p>ASME footer</p>"));
  const struct {
    const char* Data;
    const char* Norm;
    bool Loaded;
  } cases[] = {{"WPQRData", "A", true}, {"WPQRData", "W", true}, {"WPQRData", "E", false}, {"WPSData", "A", false},
               {nullptr, "", false}};
  for (const auto& c : cases) {
    auto p = NewPrint();
    std::unique_ptr<TNormNode> node;
    if (c.Data) node = std::make_unique<TNormNode>(QString::fromLatin1(c.Data), QString::fromLatin1(c.Norm));
    p->SetData(node.get());
    p->SetFooterTexts(QStringLiteral("Footer text"), QStringLiteral("Info two"));
    p->Prepare();
    const QString footer = ParText(p->WPR().Footer());
    EXPECT_EQ(footer.contains("ASME footer"), c.Loaded) << c.Data << c.Norm;
    // the footer note is written either way
    EXPECT_TRUE(footer.contains("Footer text")) << c.Data << c.Norm;
    EXPECT_TRUE(footer.contains("Info two")) << c.Data << c.Norm;
    p->SetData(nullptr);
  }
}

TEST_F(PrintBaseTest, StoredPageSettingsOverrideTheDefaultsOnlyWhereValid) {
  const QSizeF a4(11906, 16838);
  const struct {
    const char* Name;
    const char* Value;  // null: no "Page" node at all
    QMarginsF Margins;
    QSizeF Paper;
    bool Landscape;
  } cases[] = {
      {"", nullptr, QMarginsF(1134, 1134, 567, 1134), a4, false},
      {"LeftMargin", "0", QMarginsF(1134, 1134, 567, 1134), a4, false},
      {"LeftMargin", "abc", QMarginsF(1134, 1134, 567, 1134), a4, false},
      {"LeftMargin", "", QMarginsF(1134, 1134, 567, 1134), a4, false},
      {"LeftMargin", "850", QMarginsF(850, 1134, 567, 1134), a4, false},
      {"Width", "-5", QMarginsF(1134, 1134, 567, 1134), a4, false},
      {"Height", "23811", QMarginsF(1134, 1134, 567, 1134), QSizeF(11906, 23811), false},
      {"Landscape", "True", QMarginsF(1134, 1134, 567, 1134), a4, true},
  };
  for (const auto& c : cases) {
    XSetter->Clear();
    if (c.Value) XSetter->N(QStringLiteral("PrintTest"))->N(QStringLiteral("Page"))->V(QString::fromLatin1(c.Name))->SetS(QString::fromLatin1(c.Value));
    auto p = NewPrint();
    p->Prepare();
    const TPrintPageSetup& s = p->WPR().PageSetup;
    EXPECT_EQ(s.MarginTwips, c.Margins) << c.Name << "=" << (c.Value ? c.Value : "none");
    EXPECT_EQ(s.PaperTwips, c.Paper) << c.Name;
    EXPECT_EQ(s.Landscape, c.Landscape) << c.Name;
    // the pages follow: landscape turns the paper
    const QSizeF px = p->Pages().PagePixels();
    EXPECT_EQ(px.width() > px.height(), c.Landscape) << c.Name;
  }
}

TEST_F(PrintBaseTest, PageSetupOkWritesThePageAndPreparesCancelChangesNothing) {
  for (const bool ok : {false, true}) {
    XSetter->Clear();
    auto p = NewPrint();
    p->Prepare();
    p->show();
    QTimer::singleShot(0, [ok] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      dlg->findChildren<QDoubleSpinBox*>().first()->setValue(30);  // left margin in mm
      ok ? dlg->accept() : dlg->reject();
    });
    EXPECT_EQ(p->PageSetupShow(), ok);
    TXSettingsBase* section = XSetter->byNameWithNull(QStringLiteral("PrintTest"));
    TXSettingsBase* page = section ? section->byNameWithNull(QStringLiteral("Page")) : nullptr;
    if (!ok) {
      EXPECT_EQ(page, nullptr);
      EXPECT_EQ(p->LayoutCount(), 1);
      EXPECT_EQ(p->WPR().PageSetup.MarginTwips.left(), 1134);
      continue;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->ValueWithNull(QStringLiteral("LeftMargin"))->GetI(), 1701, 1);
    EXPECT_EQ(page->GetValueCount(), 7);
    EXPECT_EQ(p->LayoutCount(), 2);
    EXPECT_NEAR(p->WPR().PageSetup.MarginTwips.left(), 1701, 1);
  }
}

TEST_F(PrintBaseTest, HeaderFieldsAndThePageNumber) {
  AppData().Options.ShowGraphic = false;
  AppData().Options.Text1 = QStringLiteral("Example Works");
  AppData().Options.Text2.clear();
  AppData().Options.Text3 = QStringLiteral("Weld Street 1");
  for (const bool pagination : {false, true}) {
    auto p = NewPrint();
    p->SetPagination(pagination);
    p->Header = printtest::Xhtml(
        "<p>&lt;&lt;headTitle&gt;&gt; $headDate$ $headOther$</p><p><a name=\"Logo\"/></p><p>$headLogo$</p>"
        "<p><a name=\"HeaderPageNum\"/>$headPage$ $headPageOf$</p>");
    p->Prepare();
    EXPECT_TRUE(MergeFieldsIn(p->WPR().Header()).empty()) << "no head field is left";
    const QString header = p->Pages().HeaderText(0);
    EXPECT_TRUE(header.contains("WPS 001"));
    // today, its year in four digits as every date of the program
    EXPECT_TRUE(header.contains(PrintDateText(Today(), Lingua().GetPrintLangID1()))) << header.toStdString();
    EXPECT_TRUE(header.contains(QString::number(Today().year()))) << header.toStdString();
    // the logo bookmark and the logo field both take the company lines
    EXPECT_EQ(header.count("Example Works"), 2);
    EXPECT_TRUE(header.contains("Example Works\nWeld Street 1") || header.contains(QChar(0x2028)));
    const int pages = p->Pages().PageCount();
    EXPECT_EQ(header.contains(QStringLiteral("Page 1 of %1").arg(pages)), pagination) << header.toStdString();
  }
}

// A list printout's date ("DataDate": cost calculations, PQR and welder
// lists) and a document's header date follow the one print-date rule: as the
// print language writes dates, never as the running program's locale does
// (an English printout under en_US reads 21/11/2026 in both).
TEST_F(PrintBaseTest, EveryPrintoutDateFollowsThePrintLanguage) {
  struct TTodayScope {
    ~TTodayScope() { SetTodayForTests(QDate()); }
  } today;
  SetTodayForTests(QDate(2026, 11, 21));
  const QString before = Lingua().GetPrintLangID1();
  for (const auto& [locale, language, written] : {std::tuple{"en_US", "en", "21/11/2026"},
                                                  std::tuple{"en_US", "de", "21.11.2026"},
                                                  std::tuple{"de_DE", "en", "21/11/2026"}}) {
    SCOPED_TRACE(std::string(locale) + " " + language);
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    Lingua().SetPrintLangID1(QString::fromLatin1(language));
    auto p = NewPrint();
    TMergeInsertContents list;
    ASSERT_TRUE(p->MergeListHeaderField(QStringLiteral("DataDate"), list));
    TMergeInsertContents head;
    p->WPRMailMergeGetText(QStringLiteral("headDate"), head);
    EXPECT_EQ(list.Text, QString::fromLatin1(written));
    EXPECT_EQ(head.Text, QString::fromLatin1(written));
  }
  Lingua().SetPrintLangID1(before);
}

// "Print page numbers" off in the options: no printout numbers its pages, wherever its
// template or its own code puts the number (header, body, footer), whether the printout
// numbers its pages itself or not; on: they are numbered.
TEST_F(PrintBaseTest, ThePageNumberOptionTurnsTheNumbersOfEveryPrintoutOff) {
  for (const bool option : {false, true}) {
    SCOPED_TRACE(option ? "option on" : "option off");
    XSetter->N(QStringLiteral("PrintWPS"))->V(QStringLiteral("Pagination"))->SetB(option);
    auto p = NewPrint();
    p->SetPagination(true);
    p->Header = printtest::Xhtml("<p>$headTitle$</p><p><a name=\"HeaderPageNum\"/>$headPage$ $headPageOf$</p>");
    p->Prepare();
    const QString header = p->Pages().HeaderText(0);
    EXPECT_TRUE(header.contains("WPS 001"));
    EXPECT_EQ(header.contains(QStringLiteral("Page 1 of 1")), option) << header.toStdString();
    EXPECT_FALSE(header.contains(QStringLiteral("#PAGE"))) << header.toStdString();
  }
  XSetter->Clear();
}

TEST_F(PrintBaseTest, EmptyParagraphsAtTheEndOfTheBodyGo) {
  const struct {
    const char* Body;
    int Blocks;  // block elements left in the body
  } cases[] = {{"<p>a</p><p></p><p> </p>", 1},
               {"<p></p><p></p><p></p>", 1},  // the first paragraph stays
               {"<p>a</p><p></p><p>b</p><p></p>", 3},
               {"<table><tr><td>x</td></tr></table><p></p>", 1},
               {"<p>a</p><table><tr><td></td></tr></table>", 2}};
  for (const auto& c : cases) {
    AddResource("ENDBODY", printtest::Xhtml(QString::fromLatin1(c.Body)));
    auto p = NewPrint(QStringLiteral("ENDBODY"), QString());
    p->Prepare();
    int blocks = 0;
    for (TParagraph n = p->WPR().Body().first_child(); n; n = n.next_sibling()) blocks += mwpIsBlock(n) ? 1 : 0;
    EXPECT_EQ(blocks, c.Blocks) << c.Body;
  }
}

TEST_F(PrintBaseTest, SubTemplatesByNorm) {
  AddResource("LINKBODY", printtest::Xhtml("<p>Start</p><p><a href=\"SUBAW\" target=\"AW\">aw</a></p>"
                                           "<p><a href=\"SUBALL\">all</a></p><p><a href=\"SUBE\" Target=\"E\">e</a></p>"
                                           "<p><a href=\"../secret\">bad</a></p><p>End</p>"));
  AddResource("SUBAW", printtest::Xhtml("<p>ASME and AWS part</p>"));
  AddResource("SUBALL", printtest::Xhtml("<p>Common part</p>"));
  AddResource("SUBE", printtest::Xhtml("<p>ISO part</p>"));
  writeFile(dir.filePath("secret.html"), printtest::Xhtml("<p>Secret</p>"));
  const struct {
    const char* Norm;
    const char* Expected;
  } cases[] = {{"E", "Start Common part ISO part End"},
               {"A", "Start ASME and AWS part Common part End"},
               {"W", "Start ASME and AWS part Common part End"},
               {"", "Start ASME and AWS part Common part ISO part End"}};
  for (const auto& c : cases) {
    auto p = NewPrint(QStringLiteral("LINKBODY"), QString());
    p->Norm = QString::fromLatin1(c.Norm);
    p->Prepare();
    EXPECT_EQ(BodyText(*p), QString::fromLatin1(c.Expected)) << c.Norm;
    // the link that is no plain name loaded nothing and was reported
    ASSERT_EQ(p->TemplateProblems().size(), 1) << c.Norm;
    EXPECT_TRUE(p->TemplateProblems().first().contains("../secret"));
  }
  // A file "<name>.html" in the program folder wins over the resource.
  AddProgramFile("SUBALL.html", printtest::Xhtml("<p>Common part from the folder</p>"));
  auto p = NewPrint(QStringLiteral("LINKBODY"), QString());
  p->Norm = QStringLiteral("E");
  p->Prepare();
  EXPECT_EQ(BodyText(*p), QStringLiteral("Start Common part from the folder ISO part End"));
}

TEST_F(PrintBaseTest, PrintLanguages) {
  Lingua().SetPrintLangID1(QStringLiteral("de"));
  auto p = NewPrint();
  // one language: the interface language, the panel hidden
  p->SetLinguaPrintType(lpNone);
  p->Prepare();
  EXPECT_FALSE(p->pnlSelectLingua->isVisibleTo(p.get()));
  EXPECT_EQ(Lingua().GetPrintLangID1(), Lingua().GetLingua());
  EXPECT_EQ(Lingua().GetPrintLangID2(), QStringLiteral("xx"));

  // ASME: English fixed first, the second box starts on "none"
  p->SetLinguaPrintType(lpASME);
  EXPECT_TRUE(p->pnlSelectLingua->isVisibleTo(p.get()));
  EXPECT_EQ(p->cbLanguage1->GetValue(), QStringLiteral("en"));
  EXPECT_FALSE(p->cbLanguage1->isEnabled());
  EXPECT_EQ(p->cbLanguage2->ItemLines().first().section(u'=', 0, 0), QStringLiteral("none"));
  EXPECT_EQ(p->cbLanguage2->GetValue(), QStringLiteral("none"));
  p->Prepare();
  EXPECT_EQ(Lingua().GetPrintLangID1(), QStringLiteral("en"));
  EXPECT_EQ(Lingua().GetPrintLangID2(), QStringLiteral("none"));

  // any two: the interface language first, "none" second; a choice prepares again
  p->SetLinguaPrintType(lpAll);
  EXPECT_TRUE(p->cbLanguage1->isEnabled());
  EXPECT_EQ(p->cbLanguage1->GetValue(), Lingua().GetLingua());
  EXPECT_EQ(p->cbLanguage2->GetValue(), QStringLiteral("none"));
  const int layouts = p->LayoutCount();
  p->cbLanguage2->SetValue(QStringLiteral("de"));
  p->cbLanguage2->DoChange();
  EXPECT_EQ(p->LayoutCount(), layouts + 1);
  EXPECT_EQ(Lingua().GetPrintLangID2(), QStringLiteral("de"));

  // a first box without a choice prints in the interface language, never in none
  p->cbLanguage1->setCurrentIndex(-1);
  p->Prepare();
  EXPECT_EQ(Lingua().GetPrintLangID1(), Lingua().GetLingua());

  p->SetLinguaPrintType(lpNone);
  EXPECT_FALSE(p->pnlSelectLingua->isVisibleTo(p.get()));
}

TEST_F(PrintBaseTest, WindowSizeIsStoredOnClose) {
  auto p = NewPrint();
  p->Prepare();
  p->setWindowFlag(Qt::Window, true);
  p->show();
  p->setGeometry(40, 50, 1100, 700);
  p->close();
  TXSettingsBase* size = XSetter->N({QStringLiteral("PrtTest"), QStringLiteral("Size")});
  ASSERT_NE(size->ValueWithNull(QStringLiteral("Width")), nullptr);
  EXPECT_EQ(size->ValueWithNull(QStringLiteral("Width"))->GetI(), 1100);
  EXPECT_EQ(size->ValueWithNull(QStringLiteral("Height"))->GetI(), 700);
  // the next preview of that printout opens there
  auto q = NewPrint();
  q->setWindowFlag(Qt::Window, true);
  q->show();
  EXPECT_EQ(q->size(), QSize(1100, 700));
  q->close();
}

TEST_F(PrintBaseTest, PdfIsWrittenOrTheFailureReported) {
  auto p = NewPrint();
  p->Prepare();
  const QString file = dir.filePath("out.pdf");
  QString error;
  ASSERT_TRUE(p->PrintToPDF(file, &error)) << error.toStdString();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  f.close();
  EXPECT_FALSE(p->PrintToPDF(dir.filePath("missing/folder/out.pdf"), &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrintBaseTest, PrintLineImagesByTheirNames) {
  CreateDMImages();
  {
    auto p = NewPrint();
    TffwpPrintLine* line = p->PrintLine();
    EXPECT_EQ(line->GetImageList(), DMImages()->ILSmall());
    for (QAction* a : {line->ActPrint, line->ActPageSetup, line->ActPDF, line->ActZoomWidth, line->ActZoomPage,
                       line->ActZoom100, line->ActFirst, line->ActPrior, line->ActNext, line->ActLast})
      EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
    EXPECT_TRUE(line->ActClose->icon().isNull());
    // the preview shows page setup and PDF, not refresh
    EXPECT_EQ(line->PrintLineButtons(), lbPageSetup | lbPDF);
    EXPECT_FALSE(line->ActRefresh->isEnabled());
  }
  FreeDMImages();
}

TEST_F(PrintBaseTest, TheFooterNoteRowsSpanTheTextWidth) {
  // With a footer text the note table has a row of one cell above the row of
  // two; the info on the right keeps half the width and is not squeezed.
  auto p = NewPrint();
  p->SetFooterTexts(QStringLiteral("WPS 001-2026, revision 0"), QStringLiteral("Example Works"));
  p->Prepare();
  QTextDocument footer;
  TPrintImport::Import(p->WPR(), TPrintPart::Footer, footer);
  footer.documentLayout();
  QTextTable* table = nullptr;
  for (QTextFrame* f : footer.rootFrame()->childFrames())
    if ((table = qobject_cast<QTextTable*>(f))) break;
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->columns(), 2);
  const QTextBlock info = table->cellAt(1, 1).firstCursorPosition().block();
  EXPECT_EQ(info.text(), QStringLiteral("Example Works"));
  EXPECT_GT(footer.documentLayout()->blockBoundingRect(info).width(), footer.textWidth() / 3);
}

TEST_F(PrintBaseTest, ShowModalReturnsWhenTheWindowIsClosed) {
  auto p = NewPrint();
  p->Prepare();
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
    p->resize(1200, 800);
    p->PrintLine()->ActClose->trigger();
  });
  p->ShowModal();
  EXPECT_FALSE(p->isVisible());
  TXSettingsBase* size = XSetter->N({QStringLiteral("PrtTest"), QStringLiteral("Size")});
  ASSERT_NE(size->ValueWithNull(QStringLiteral("Width")), nullptr);
  EXPECT_EQ(size->ValueWithNull(QStringLiteral("Width"))->GetI(), 1200);
}

TEST_F(PrintBaseTest, APrintoutWithoutPageSectionKeepsItsPageSetup) {
  auto p = NewPrint();
  p->XS_Names.XS_PAGE.clear();
  p->Prepare();
  TPrintPageSetup a3 = p->WPR().PageSetup;
  a3.PaperTwips = QSizeF(16838, 23811);
  a3.MarginTwips.setLeft(1500);
  p->AfterPageSetup(a3);
  EXPECT_EQ(p->WPR().PageSetup, a3);
  p->Prepare();  // a language change prepares again: the page stays
  EXPECT_EQ(p->WPR().PageSetup, a3);
  EXPECT_EQ(XSetter->byNameWithNull(QStringLiteral("PrintTest")), nullptr);
}

TEST_F(PrintBaseTest, TheLogoFieldFitsTheLogoOrFallsBackToTheCompanyLines) {
  // a wide logo: 600 x 100 px at 96 dpi is about 159 x 26 mm
  QImage logo(600, 100, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  logo.setDotsPerMeterX(3780);
  logo.setDotsPerMeterY(3780);
  const QString path = dir.filePath("logo.png");
  ASSERT_TRUE(logo.save(path));
  AppData().Options.Text1 = QStringLiteral("Example Works");
  AppData().Options.Text2.clear();
  AppData().Options.Text3.clear();
  const struct {
    bool Show;
    const char* File;
    bool Picture;
    const char* Text;
  } cases[] = {{true, "logo.png", true, ""},
               {true, "missing.png", false, "Example Works"},  // no file: the company lines
               {false, "logo.png", false, "Example Works"}};
  for (const auto& c : cases) {
    AppData().Options.ShowGraphic = c.Show;
    AppData().Options.GraphicPath = dir.filePath(QString::fromLatin1(c.File));
    auto p = NewPrint();
    p->Header = printtest::Xhtml("<p>$headLogo$</p>");
    p->Prepare();
    const TParagraph img = p->WPR().Header().find_node([](const pugi::xml_node& n) { return NodeName(n) == "img"; });
    EXPECT_EQ(bool(img), c.Picture) << c.File << c.Show;
    EXPECT_EQ(ParText(p->WPR().Header()).trimmed(), QString::fromLatin1(c.Text)) << c.File << c.Show;
    if (!img) continue;
    const int w = AttrS(img, "wp-width").toInt();
    const int h = AttrS(img, "wp-height").toInt();
    EXPECT_LE(w, mm2tw(50));
    EXPECT_LE(h, mm2tw(14));
    EXPECT_NEAR(double(w) / h, 6.0, 0.1);  // proportions kept
  }
  AppData().Options.ShowGraphic = false;
  AppData().Options.GraphicPath.clear();
}
