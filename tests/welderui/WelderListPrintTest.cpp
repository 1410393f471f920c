// The welder list printout: which qualifications print under their welders
// (the world, the welder type and the filter decide; the welder's row
// prints anyway), the scope the page shows, the configuration's columns and
// captions, both alarm marks with their legend, each row merged from its own
// qualification, the dates as the page works them out, an ASME list's codes
// in words, and a printout that can't be made reported without a preview.
// The print choice runs its button's command and closes.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "WelderUITestSupport.h"
#include "data/node/DataUtils.h"
#include "framework/DateUtils.h"
#include "framework/MorvFileUtils.h"
#include "framework/Platform.h"
#include "lang/LanguageData.h"
#include "print/config/PrintConfigs.h"
#include "print/document/MergeFields.h"
#include "welderui/lists/WelderListPrint.h"
#include "welderui/lists/WelderPrintDlg.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

struct TColumn {
  const char* Name;
  int Width;
  const char* OwnCaption;
};

class WelderListPrintTest : public WelderUITest {
 protected:
  void SetUp() override {
    WelderUITest::SetUp();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetTodayForTests(QDate(2026, 6, 15));
    SetNorm("E");
    FEnv->SetPrintDest({dkWelder});
    // three distinct colours stand for warning, alarm and passed
    for (QRgb c : {qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(128, 128, 128)}) {
      QPixmap p(48, 48);
      p.fill(QColor(c));
      Images.Add(p);
    }
    SaveConfig({{"Norm", 25, "Code"}, {"Thickness", 20, ""}, {"Process", 0, ""}, {"SixMonth", 20, ""}});
  }
  void TearDown() override {
    Print.reset();
    QFile::remove(ConfigFile());
    SetAppDirOverride(QString());
    SetTodayForTests(QDate());
    WelderUITest::TearDown();
  }
  static QString ConfigFile() {
    return TMorvFileUtis::AppDataFilePath(TDataFieldEnv::Path(QStringLiteral("E"), {dkWelder}) + QStringLiteral(".xml"));
  }
  // One configuration "Mine" titled "My list" with the columns in this order
  // (invisible when the width is 0).
  void SaveConfig(std::initializer_list<TColumn> AColumns) {
    TMorvPrintConfigs configs;
    TMorvPrintConfig* c = configs.Add();
    c->Name = QStringLiteral("Mine");
    c->Title = QStringLiteral("My list");
    int index = 0;
    for (const TColumn& col : AColumns) {
      TMorvPrintField* f = c->PrintFields().Add();
      f->SetName(QString::fromLatin1(col.Name));
      f->mmWidth = col.Width;
      f->Visible = col.Width > 0;
      f->OwnCaption = QString::fromUtf8(col.OwnCaption);
      f->Index = index++;
    }
    configs.SetActConfig(c);
    ASSERT_TRUE(TMorvTablePrintSettingsIO::SaveToFile(configs, TDataFieldEnv::Path(QStringLiteral("E"), {dkWelder})));
  }
  TWeldQuali* Iso(TWelder* AWelder, const char* ABeleg, const char* AType = "W") {
    TWeldQuali* q = AddQuali(AWelder, "ISO 9606-1", "E", AType);
    Set(q, "BelegNumber", QString::fromLatin1(ABeleg));
    return q;
  }
  static void SetAt(TBaseData* AData, const char* APath, const QString& AText) {
    TValueData* v = TMorvDataUtils::GetValue(AData, QString::fromLatin1(APath));
    ASSERT_NE(v, nullptr) << APath;
    v->SetValue(AText);
  }
  void PrintList(std::initializer_list<TWelder*> AWelders) {
    List = TSelWelderList();
    for (TWelder* w : AWelders) List.Add(w);
    Print = std::make_unique<TffWelderPrint>();
    Print->SetEnvironment(FEnv.get());
    Print->SetPrintDest({dkWelder});
    Print->SetWelderList(&List);
    Print->SetILAlarm(&Images);
    Print->Prepare();
  }
  // The list table, a line per row: its cells' texts joined by "|".
  QStringList Rows() const {
    QStringList rows;
    const TParagraph table = Table();
    for (const TParagraph& r : TableRows(table)) {
      QStringList cells;
      for (const TParagraph& c : RowCells(r)) cells << ParText(c).simplified();
      rows << cells.join(u'|');
    }
    return rows;
  }
  TParagraph Table() const {
    for (TParagraph c = Print->WPR().Body().first_child(); c; c = c.next_sibling())
      if (mwpIsTable(c)) return c;
    return {};
  }
  // The marks at the start of a row's first cell, by colour.
  QStringList Marks(int ARow) const {
    QStringList marks;
    const TParagraphs rows = TableRows(Table());
    std::function<void(const TParagraph&)> walk = [&](const TParagraph& n) {
      for (TParagraph c = n.first_child(); c; c = c.next_sibling()) {
        if (NodeName(c) == u"img") marks << ColourOf(AttrS(c, "src"));
        walk(c);
      }
    };
    walk(RowCells(rows.at(size_t(ARow))).front());
    return marks;
  }
  QString ColourOf(const QString& ASrc) const {
    QImage image;
    image.loadFromData(Print->WPR().Picture(ASrc.section(u':', 1)));
    const QColor c = image.pixelColor(image.width() / 2, image.height() / 2);
    if (c.alpha() == 0) return QStringLiteral("none");
    if (c == QColor(255, 255, 0)) return QStringLiteral("yellow");
    if (c == QColor(255, 0, 0)) return QStringLiteral("red");
    return QStringLiteral("grey");
  }
  QString BodyText() const { return ParText(Print->WPR().Body()).simplified(); }

  TmyImageList Images{48, 48};
  TSelWelderList List;
  std::unique_ptr<TffWelderPrint> Print;
};

}  // namespace

TEST_F(WelderListPrintTest, QualificationsOfTheViewTypeAndFilterPrintUnderEveryWelder) {
  TWelder* kim = AddWelder("Kim");
  Iso(kim, "K-1");
  TWeldQuali* asme = AddQuali(kim, "ASME IX", "A", "W");  // another world
  Set(asme, "BelegNumber", "K-2");
  Iso(kim, "K-3", "O");                                   // an operator's
  Set(Iso(kim, "K-4"), "Filtered", "1");                  // hidden by the filter
  TWelder* lou = AddWelder("Lou");
  Set(Iso(lou, "L-1"), "Filtered", "1");
  PrintList({kim, lou});
  const QStringList rows = Rows();
  ASSERT_EQ(rows.size(), 4);  // header, Kim, his one qualification, Lou
  EXPECT_TRUE(rows[0].startsWith("Code|")) << rows[0].toStdString();
  EXPECT_EQ(rows[0].count(u'|'), 2);  // "Process" is off: three columns
  EXPECT_FALSE(rows[0].contains("<<")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].contains("Kim"));
  EXPECT_TRUE(rows[2].startsWith("ISO 9606-1|")) << rows[2].toStdString();
  EXPECT_TRUE(rows[3].contains("Lou"));
  EXPECT_EQ(Print->QualiRows(), 1);
  EXPECT_EQ(Print->WelderRows(), 2);
  // the template's rows are gone, and no field is left anywhere
  EXPECT_TRUE(MergeFieldsIn(Print->WPR().Body()).empty());
  EXPECT_TRUE(MergeFieldsIn(Print->WPR().Header()).empty());
  EXPECT_TRUE(ParText(Print->WPR().Header()).contains("My list"));
}

TEST_F(WelderListPrintTest, EachRowShowsItsOwnQualificationInTheScopeThePageShows) {
  TWelder* kim = AddWelder("Kim");
  TWeldQuali* a = Iso(kim, "K-1");
  TWeldQuali* b = Iso(kim, "K-2");
  SetAt(a, "Qualification/WeldQualiScope/Typ-T/wqsThickness", "10");
  SetAt(a, "Qualification/WeldQualiScope/Typ-R/wqsThickness", "3-20");
  SetAt(b, "Qualification/WeldQualiScope/Typ-T/wqsThickness", "30");
  SetAt(b, "Qualification/WeldQualiScope/Typ-R/wqsThickness", "15-60");
  // the heading says which of the two the columns hold
  const struct {
    const char* Lang;
    const char* Kind;
    QStringList Thickness;
    const char* Heading;
  } cases[] = {{"en", "dskTest", {"10", "30"}, "Test data"},
               {"de", "dskTest", {"10", "30"}, "Prüfdaten"},
               {"en", "dskRange", {"3-20", "15-60"}, "Range of qualification"},
               {"de", "dskRange", {"3-20", "15-60"}, "Geltungsbereich"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang) + " " + c.Kind);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Set(Reg(), "QualiDataShowKind", QString::fromLatin1(c.Kind));
    PrintList({kim});
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(rows[2 + i].section(u'|', 1, 1).contains(c.Thickness[i])) << rows[2 + i].toStdString();
    const QString head = ParText(Print->WPR().Header()).simplified();
    EXPECT_TRUE(head.contains(QString::fromUtf8(c.Heading))) << head.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

TEST_F(WelderListPrintTest, BothAlarmMarksByLevelAndALegend) {
  const QDate today = Today();
  const struct {
    const char* Name;
    QDate SixMonth, Valid;
    QStringList Marks;  // validity, six-month
  } cases[] = {
      {"in time", today.addDays(100), today.addDays(400), {"none", "none"}},
      {"six-month alarm", today.addDays(5), today.addDays(400), {"none", "red"}},
      {"six-month warning", today.addDays(20), today.addDays(400), {"none", "yellow"}},
      {"validity passed", today.addDays(100), today.addDays(-3), {"grey", "none"}},
      {"both", today.addDays(-1), today.addDays(10), {"red", "grey"}},
  };
  TWelder* kim = AddWelder("Kim");
  for (const auto& c : cases) {
    TWeldQuali* q = Iso(kim, c.Name);
    Set(q, "SixMonth", TMorvQualiRangeUtils::DateText(c.SixMonth));
    Set(q, "ValidUntil", TMorvQualiRangeUtils::DateText(c.Valid));
  }
  PrintList({kim});
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].Name);
    EXPECT_EQ(Marks(2 + i), cases[i].Marks);
  }
  const QString text = BodyText();
  EXPECT_TRUE(text.contains("left the validity, right the six-month confirmation")) << text.toStdString();
  for (const char* word : {"warning", "alarm", "expired"}) EXPECT_TRUE(text.contains(word)) << word;
  EXPECT_FALSE(text.contains("passed")) << text.toStdString();  // an expired validity has passed nothing

  // a list without any mark has neither marks nor legend
  TWelder* lou = AddWelder("Lou");
  Iso(lou, "L-1");
  PrintList({lou});
  EXPECT_TRUE(Marks(2).isEmpty());
  EXPECT_FALSE(BodyText().contains("six-month confirmation"));
}

TEST_F(WelderListPrintTest, APrintoutThatCannotBeMadeIsReportedWithoutPreview) {
  QTemporaryDir dir;
  QFile bad(QDir(dir.path()).filePath("WELDERLIST.html"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<html><body><table><tr><td>unclosed</body></html>");
  bad.close();
  SetAppDirOverride(dir.path());
  FObjects.Add(welderforms::kPrintListConfig, EnvClass<TConfigStandIn>(), -1);
  FObjects.Add(welderforms::kWelderPrint, EnvClass<TffWelderPrint>(), -1);
  Iso(AddWelder("Kim"), "K-1");
  ASSERT_TRUE(Run("acPrintWelderList"));
  ASSERT_EQ(FBoxes->Boxes.size(), 1);
  EXPECT_TRUE(FBoxes->Boxes[0].Text.contains("could not be made")) << FBoxes->Boxes[0].Text.toStdString();
  EXPECT_FALSE(FBoxes->Dialogs.contains(welderforms::kWelderPrint));

  // the template in order: the preview opens
  SetAppDirOverride(QString());
  FBoxes->Boxes.clear();
  ASSERT_TRUE(Run("acPrintWelderList"));
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  EXPECT_TRUE(FBoxes->Dialogs.contains(welderforms::kWelderPrint));
}

TEST_F(WelderListPrintTest, APrintChoiceButtonRunsItsCommandAndCloses) {
  RegisterStandIns();
  FObjects.Remove(welderforms::kPrintWelderDlg);
  FObjects.Add(welderforms::kPrintWelderDlg, EnvClass<TffPrintWelderDlg>(), -1);
  Iso(AddWelder("Kim"), "K-1");
  FDM->AL2Update();
  int clicked = -1;
  FBoxes->QueueDialog([&](QObject* AHost) {
    auto* dlg = AHost->findChild<TffPrintWelderDlg*>();
    if (!dlg) return int(mrNone);
    EXPECT_EQ(dlg->Button1->text(), A("acPrintWelderList")->text());
    EXPECT_EQ(dlg->Button3->text(), A("acPrintZeugnis")->text());
    QTest::mouseClick(dlg->Button1, Qt::LeftButton);
    clicked = dlg->ModalResult();
    return clicked;
  });
  ASSERT_TRUE(Run("acWQPrint"));
  EXPECT_EQ(clicked, int(mrOk));
  EXPECT_EQ(Record().ListPrinted, 1);
  EXPECT_EQ(Record().Dest, TMorvPrintDest{dkWelder});
}

// The built-in layouts (no list of the user's own) head their columns in
// the interface's language: no English heading under German and no
// German one under English, an ASME list with the code's own words.
TEST_F(WelderListPrintTest, TheBuiltInLayoutsHeadTheirColumnsInTheUsersLanguage) {
  QFile::remove(ConfigFile());
  const struct {
    const char* lang;
    const char* norm;
    const char* heading;
    std::vector<const char*> foreign;
  } cases[] = {
      {"de", "E", "Bestätigung bis", {"Valid until", "Code", "Certificate no.", "Type of filler", "Material", "multi-layer"}},
      {"en", "E", "Confirmed until", {"Datum der Prüfung", "Prüfnummer", "Bestätigung", "Schweißgut"}},
      {"en", "E", "Single/multi-run", {"Single/multi-layer"}},  // the layers' column has its own heading
      {"de", "A", "t Blech Kehlnaht", {"Valid until", "Code", "T-Plate", "Pipe", "deposit", "Consum."}},
      {"en", "A", "Continuity until", {"Blech", "Rohr", "Schweißgut", "Valid until"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.norm);
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    SetNorm(QString::fromLatin1(c.norm));
    TWelder* w = AddWelder("Kim");
    AddQuali(w, c.norm[0] == 'A' ? "ASME Sect. IX" : "ISO 9606-1", c.norm, "W");
    PrintList({w});
    const QStringList rows = Rows();
    ASSERT_FALSE(rows.isEmpty());
    const QString head = rows.first();
    EXPECT_TRUE(head.contains(QString::fromUtf8(c.heading))) << head.toStdString();
    for (const char* word : c.foreign) EXPECT_FALSE(head.contains(QString::fromUtf8(word))) << word << " in " << head.toStdString();
    EXPECT_FALSE(head.contains(QStringLiteral("wqLst_")));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// An operator list is headed as one, a welder list as a welder list, in the
// user's language.
TEST_F(WelderListPrintTest, AnOperatorListIsHeadedAsOne) {
  const struct {
    const char* lang;
    TMorvPrintDestKind kind;
    const char* caption;
    const char* notCaption;
  } cases[] = {
      {"en", dkOperator, "Welding operators", "Welders"},
      {"de", dkOperator, "Bediener", "Schweißer"},
      {"en", dkWelder, "Welders", "operators"},
      {"de", dkWelder, "Schweißer", "Bediener"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.kind == dkOperator ? " operators" : " welders"));
    LoadLanguageData(QString::fromLatin1(c.lang), QStringLiteral("none"));
    TWelder* w = AddWelder("Kim");
    AddQuali(w, "ISO 14732", "E", c.kind == dkOperator ? "O" : "W");
    List = TSelWelderList();
    List.Add(w);
    Print = std::make_unique<TffWelderPrint>();
    Print->SetEnvironment(FEnv.get());
    Print->SetPrintDest({c.kind});
    Print->SetWelderList(&List);
    Print->SetILAlarm(&Images);
    Print->Prepare();
    const QString head = ParText(Print->WPR().Header()).simplified();
    EXPECT_TRUE(head.contains(QString::fromUtf8(c.caption))) << head.toStdString();
    EXPECT_FALSE(head.contains(QString::fromUtf8(c.notCaption))) << head.toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The confirmation and validity dates a qualification works out from its
// test date (none stored) print as the page shows them, in the list's
// language, never as the day nought of the date numbers.
TEST_F(WelderListPrintTest, TheDatesWorkedOutFromTheTestDatePrintAsShown) {
  SaveConfig({{"Norm", 25, "Code"}, {"SixMonth", 25, ""}, {"ValidUntil", 25, ""}});
  TWelder* kim = AddWelder("Kim");
  TWeldQuali* q = Iso(kim, "K-1");
  Set(q, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2024, 6, 9)));
  ASSERT_EQ(q->SixMonth(), QDate(2024, 12, 8));  // what the page shows
  const QDate valid = q->ValidUntil();
  ASSERT_TRUE(valid.isValid());
  const struct {
    const char* Lang;
    const char* SixMonth;
    const char* Format;
  } cases[] = {{"de", "08.12.2024", "dd.MM.yyyy"}, {"en", "08/12/2024", "dd/MM/yyyy"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    PrintList({kim});
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    const QStringList cells = rows[2].split(u'|');
    ASSERT_EQ(cells.size(), 3) << rows[2].toStdString();
    EXPECT_EQ(cells[1], QString::fromLatin1(c.SixMonth));
    EXPECT_EQ(cells[2], valid.toString(QString::fromLatin1(c.Format)));
    EXPECT_FALSE(rows[2].contains(QStringLiteral("1899"))) << rows[2].toStdString();
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// An ASME list (the built-in layout) prints the register's codes in the
// words of the list's language, the test piece's and the range's alike:
// the kind of weld of a groove test, the positions by kind of weld with
// "All" as a word; its "weld deposit t" column holds the deposited
// thickness, its "Ø pipe groove" the diameters a groove test gives.
TEST_F(WelderListPrintTest, AnAsmeListPrintsTheCodesAsWordsAndTheDeposit) {
  QFile::remove(ConfigFile());
  SetNorm(QStringLiteral("A"));
  TWelder* kim = AddWelder("Kim");
  TWeldQuali* q = AddQuali(kim, "ASME Sect. IX", "A", "W");
  ASSERT_NE(q, nullptr);
  for (const char* type : {"T", "R"}) {
    const QString own = QStringLiteral("Qualification/WeldQualiScope/Typ-") + QLatin1String(type) + u'/';
    const QString process =
        QStringLiteral("Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-") + QLatin1String(type) + u'/';
    SetAt(q, (own + "wqsJointtype").toUtf8().constData(), QStringLiteral("BW"));
    SetAt(q, (process + "wqsFillerThickness").toUtf8().constData(),
          *type == 'T' ? QStringLiteral("7") : QStringLiteral("14"));
  }
  // the diameters a groove test qualifies, as the range calculator writes them
  SetAt(q, "Qualification/WeldQualiScope/Typ-T/wqsDiameter", QStringLiteral("168.3"));
  SetAt(q, "Qualification/WeldQualiScope/Typ-R/wqsDiameter", QStringLiteral("73"));
  const QString range = QStringLiteral("Qualification/WeldQualiProcess/Idx-0/WeldQualiScope/Typ-R/");
  SetAt(q, (range + "wqsPosRangeGroove_C").toUtf8().constData(), QStringLiteral("All"));
  SetAt(q, (range + "wqsPosRangeFillet_C").toUtf8().constData(), QStringLiteral("All"));
  const struct {
    const char* Lang;
    const char* Kind;
    const char* DepositHeading;
    const char* Positions;
    const char* GrooveHeading;
  } cases[] = {{"de", "Stumpfnaht", "Schweißgut t", "Stumpfnaht: Alle; Kehlnaht: Alle", "Ø Rohr Stumpfnaht"},
               {"en", "Groove weld", "Weld deposit t", "Groove: All; Fillet: All", "Ø pipe groove"}};
  for (const auto& c : cases) {
    for (const char* kind : {"dskTest", "dskRange"}) {
      SCOPED_TRACE(std::string(c.Lang) + " " + kind);
      const bool ranges = QLatin1String(kind) == u"dskRange";
      LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
      Set(Reg(), "QualiDataShowKind", QString::fromLatin1(kind));
      PrintList({kim});
      const QStringList rows = Rows();
      ASSERT_EQ(rows.size(), 3);
      const QStringList heads = rows[0].split(u'|');
      const QStringList cells = rows[2].split(u'|');
      ASSERT_EQ(heads.size(), cells.size()) << rows[2].toStdString();
      const qsizetype deposit = heads.indexOf(QString::fromUtf8(c.DepositHeading));
      ASSERT_GE(deposit, 0) << rows[0].toStdString();
      EXPECT_EQ(cells[deposit], ranges ? QStringLiteral("14 mm") : QStringLiteral("7 mm"));
      const qsizetype groove = heads.indexOf(QString::fromUtf8(c.GrooveHeading));
      ASSERT_GE(groove, 0) << rows[0].toStdString();
      EXPECT_TRUE(cells[groove].startsWith(ranges ? QStringLiteral("73") : QStringLiteral("168"))) << rows[2].toStdString();
      EXPECT_TRUE(cells.contains(QString::fromUtf8(c.Kind))) << rows[2].toStdString();
      EXPECT_FALSE(cells.contains(QStringLiteral("BW"))) << rows[2].toStdString();
      if (ranges) EXPECT_TRUE(cells.contains(QString::fromUtf8(c.Positions))) << rows[0].toStdString() << "\n" << rows[2].toStdString();
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}
