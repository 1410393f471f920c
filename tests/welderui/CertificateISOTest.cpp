// The ISO/EN certificate as its print form prepares it: the parts that apply
// to welders and operators, the functional-knowledge row, the comment table,
// captions in one and two print languages, the test-piece and range rows,
// the pictures fitted to their boxes, the calculated remarks, the validity
// texts, dates and sizes in the print language, the test piece's own values
// where a process has none; every field of the template answered.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

#include "CertificateTestSupport.h"
#include "support/TestSupport.h"
#include "print/document/WPUtils.h"
#include "views/AppData.h"

using namespace morv;
using namespace welderuitest;

namespace {

class CertificateISOTest : public CertificateTest {};

// A PNG of the given size in millimetres (100 dots per cm).
QByteArray certPng(int AWidthMM, int AHeightMM) {
  QImage image(AWidthMM * 10, AHeightMM * 10, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The size in millimetres of the first picture below a node.
QSizeF certPictureMM(const TParagraph& ARoot) {
  const TParagraph img = ARoot.find_node([](const pugi::xml_node& n) { return QString::fromUtf8(n.name()) == u"img"; });
  if (!img) return {};
  return QSizeF(img.attribute("wp-width").as_int() / 56.6929, img.attribute("wp-height").as_int() / 56.6929);
}

}  // namespace

TEST_F(CertificateISOTest, WelderAndOperatorGetTheirParts) {
  const struct {
    const char* Norm;
    const char* Type;
    bool TestTable;
    bool BaseTable;
    bool Knowledge;
    const char* Title;
  } cases[] = {
      {"ISO 9606-1", "W", true, false, false, "Welder qualification test certificate"},
      {"ISO 14732", "O", false, true, true, "Welding operator qualification test certificate"},
      {"EN 1418", "O", false, true, false, "Welding operator qualification test certificate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w, c.Norm, c.Type);
    if (QString::fromLatin1(c.Type) == u"O") {
      Set(q, "QBase", QStringLiteral("vawqsQualiBase") + QString::fromLatin1(c.Norm).section(u' ', 1) + QStringLiteral("02"));
      Set(q, "FunctionKnowledge", QStringLiteral("vawqsKnowPassed"));
    }
    const QString body = Words(PrepareISO(q, w).WPR().Body());
    EXPECT_TRUE(body.startsWith(QString::fromLatin1(c.Title))) << body.left(80).toStdString();
    EXPECT_EQ(body.contains(QStringLiteral("Type of test")), c.TestTable);
    EXPECT_EQ(body.contains(QStringLiteral("Basis of qualification")), c.BaseTable);
    EXPECT_EQ(body.contains(QStringLiteral("Functional knowledge")), c.Knowledge);
    if (c.BaseTable) {
      // the box of the qualification's basis holds the cross, the others none
      const auto rows = RowsOf(iso->WPR().Body(), QStringLiteral("Basis of qualification"));
      ASSERT_EQ(rows.size(), 6u);
      EXPECT_EQ(rows[2].value(0), QStringLiteral("X"));
      EXPECT_TRUE(rows[2].value(1).startsWith(QStringLiteral("Pre-production welding test")));
      EXPECT_EQ(rows[1].value(0), QString());
      EXPECT_EQ(rows[5].value(1), QStringLiteral("Test report no. PR-88"));
    }
    // every field answered, every bookmark gone
    for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
      EXPECT_TRUE(MergeFieldsIn(iso->WPR().Part(part)).empty());
    for (const char* mark : {"TableTestRange", "TableTestType", "TableQualiBase", "FunctionKnowledge"})
      EXPECT_FALSE(FindBookmark(iso->WPR(), QString::fromLatin1(mark), true)) << mark;
    EXPECT_FALSE(body.contains(u'$'));
    EXPECT_FALSE(body.contains(QLatin1String("certN")));
  }
}

TEST_F(CertificateISOTest, TestPieceAndRangeRows) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  PrepareISO(q, w);
  const auto rows = RowsOf(iso->WPR().Body(), QStringLiteral("Welding process"));
  ASSERT_GE(rows.size(), 8u);
  // the scope caption heads the columns; only the first process prints
  EXPECT_EQ(rows[0].mid(1), (QStringList{"Test piece", "Range of qualification"}));
  const auto find = [&rows](const QString& ACaption) {
    for (const QStringList& r : rows)
      if (r.value(0).startsWith(ACaption)) return r;
    return QStringList();
  };
  EXPECT_EQ(find(QStringLiteral("Welding process")).mid(1), (QStringList{"135", "135"}));
  EXPECT_TRUE(find(QStringLiteral("Material group")).value(2).contains(QStringLiteral("1, 2, 3")));
  EXPECT_TRUE(find(QStringLiteral("Material thickness")).value(2).contains(QStringLiteral("3 - 20")));
  // operator rows are not printed on a welder's certificate
  EXPECT_TRUE(find(QStringLiteral("Visual control")).isEmpty());
  for (const QStringList& r : rows) EXPECT_EQ(r.size(), 3);
}

TEST_F(CertificateISOTest, CaptionsInOneAndTwoLanguages) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  const struct {
    const char* Lang1;
    const char* Lang2;
    const char* Designation;
    const char* Reference;
    const char* Result;  // the caption over the stored test result
  } cases[] = {
      {"en", "none", "Designation", "Reference no.:", "Result of the test"},
      {"en", "en", "Designation", "Reference no.:", "Result of the test"},  // the same text prints once
      {"en", "de", "Designation / Bezeichnung", "Reference no. / Belegnummer:",  // the colon goes
       "Result of the test / Prüfergebnis"},
      {"de", "en", "Bezeichnung / Designation", "Belegnummer / Reference no.:", "Prüfergebnis / Result of the test"},
  };
  Set(q, "ExamResult", QStringLiteral("Acceptable"));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang1) + "+" + c.Lang2);
    PrepareISO(q, w, c.Lang2, c.Lang1);
    const auto rows = RowsOf(iso->WPR().Body(), QStringLiteral("PB-4711"));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0].value(0), QString::fromUtf8(c.Designation));
    EXPECT_EQ(rows[2].value(0), QString::fromUtf8(c.Reference));
    EXPECT_EQ(rows[2].value(1), QStringLiteral("PB-4711"));
    const auto result = std::find_if(rows.begin(), rows.end(), [](const QStringList& r) { return r.value(1) == u"Acceptable"; });
    ASSERT_NE(result, rows.end());
    EXPECT_EQ(result->value(0), QString::fromUtf8(c.Result));
  }
}

TEST_F(CertificateISOTest, CommentTableOnlyWithSomethingToSay) {
  const struct {
    const char* Hints;
    const char* FilletTest;
    bool Table;
    const char* Text;
  } cases[] = {
      {"", "vawqsfwtNo", false, nullptr},
      {"Tested with backing", "vawqsfwtNo", true, "Tested with backing"},
      {"", "vawqsfwtYes", true, "The fillet weld test was made together with the butt weld test."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Hints);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w);
    Set(q, "AddHints", QString::fromLatin1(c.Hints));
    Set(Scope(q, "T"), "wqsFiletWeldTest", QString::fromLatin1(c.FilletTest));
    PrepareISO(q, w);
    const auto rows = RowsOf(iso->WPR().Body(), QStringLiteral("Remarks"));
    EXPECT_EQ(!rows.empty(), c.Table);
    if (c.Text) {
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows[0].value(1), QString::fromLatin1(c.Text));
    } else {
      // neither the table nor the spacer paragraph after it is left
      int spacers = 0;
      for (TParagraph p = iso->WPR().Body().first_child(); p; p = p.next_sibling())
        if (mwpIsNormal(p)) ++spacers;
      EXPECT_EQ(spacers, 4);
    }
  }
}

TEST_F(CertificateISOTest, GasRemarkOnceForISO96062) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w, "ISO 9606-2");
  const TCertProcess gas131{{{"wqsProcess", "131"}}, {{"wqsProcess", "131"}, {"wqsGas", "vawqsCompGas131"}}};
  SetProcesses(q, {{{{"wqsProcess", "141"}}, {{"wqsProcess", "141"}}}, gas131, gas131});
  PrepareISO(q, w, "de");
  const QString body = Words(iso->WPR().Body());
  const QString remark = QStringLiteral("Also valid for process 131");
  EXPECT_EQ(body.count(remark), 1) << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("Gilt auch für Prozess 131")));
  // the same qualification under ISO 9606-1 has no such remark
  Set(q, "ProofNorm", QStringLiteral("ISO 9606-1"));
  PrepareISO(q, w);
  EXPECT_FALSE(Words(iso->WPR().Body()).contains(remark));
}

TEST_F(CertificateISOTest, LogoAndPhotoFitTheirBoxes) {
  QTemporaryDir dir;
  const struct {
    int W, H;
    double LogoW, LogoH;
  } logos[] = {{200, 40, 50, 10}, {20, 5, 20, 5}};
  const QString saved = AppData().Options.GraphicPath;
  for (const auto& c : logos) {
    SCOPED_TRACE(c.W);
    const QString file = dir.filePath(QStringLiteral("logo%1.png").arg(c.W));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(certPng(c.W, c.H));
    f.close();
    AppData().Options.GraphicPath = file;
    TWelder* w = MakeWelder();
    w->DataD(QStringLiteral("Pic1"))->ValueD(QStringLiteral("Data"))->SetValue(QString::fromLatin1(certPng(60, 60).toHex().toUpper()));
    PrepareISO(MakeISO(w), w);
    const QSizeF logo = certPictureMM(iso->WPR().Header());
    EXPECT_NEAR(logo.width(), c.LogoW, 0.1);
    EXPECT_NEAR(logo.height(), c.LogoH, 0.1);
    const QSizeF photo = certPictureMM(iso->WPR().Body());
    EXPECT_NEAR(photo.width(), 30, 0.1);
    EXPECT_NEAR(photo.height(), 30, 0.1);
  }
  // a logo that can't be read leaves the field empty; no photo shows the caption
  AppData().Options.GraphicPath = dir.filePath(QStringLiteral("missing.png"));
  TWelder* w = MakeWelder();
  PrepareISO(MakeISO(w), w);
  EXPECT_TRUE(certPictureMM(iso->WPR().Header()).isEmpty());
  EXPECT_TRUE(Words(iso->WPR().Body()).contains(QStringLiteral("Photograph (if required)")));
  AppData().Options.GraphicPath = saved;
}

TEST_F(CertificateISOTest, ValidityTextsFillTheirPlacesInEachLanguage) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  PrepareISO(q, w, "de");
  const QString body = Words(iso->WPR().Body());
  EXPECT_TRUE(body.contains(QStringLiteral("Prolongation of the qualification for 3 years by the examiner or examining "
                                           "body (ISO 9606-1, 9.3 a))")))
      << body.toStdString();
  EXPECT_TRUE(body.contains(QStringLiteral("Verlängerung der Qualifizierung um 3 Jahre")));
  EXPECT_TRUE(body.contains(QStringLiteral("for the following 6 months (ISO 9606-1)")));
  // a period without a letter and a text with places for data: nothing is read as a format
  Set(q, "ValidRange", QStringLiteral("vawqsQualiExtension9606-1_2Y"));
  Set(q, "Remark", QStringLiteral("100 % RT, %s %1 %n"));
  PrepareISO(q, w);
  const QString again = Words(iso->WPR().Body());
  EXPECT_TRUE(again.contains(QStringLiteral("for 2 years")));
  EXPECT_TRUE(again.contains(QStringLiteral("9.3 b))")));
  EXPECT_TRUE(again.contains(QStringLiteral("100 % RT, %s %1 %n")));
  // an operator's revalidation comes round every six years
  TWeldQuali* op = MakeISO(w, "ISO 14732", "O");
  Set(op, "ValidRange", QStringLiteral("vawqsQualiExtension14732_6Y"));
  PrepareISO(op, w, "none", "de");
  const QString german = Words(iso->WPR().Body());
  EXPECT_TRUE(german.contains(QStringLiteral("Revalidierung alle 6 Jahre durch den Prüfer"))) << german.toStdString();
  PrepareISO(op, w, "none", "en");
  const QString english = Words(iso->WPR().Body());
  EXPECT_TRUE(english.contains(QStringLiteral("Revalidation every 6 years by the examiner"))) << english.toStdString();
}

// The kind of identity document prints in the certificate's languages,
// whichever language or code it was entered in; a text of no known kind
// prints as typed. The welder keeps what was stored.
TEST_F(CertificateISOTest, TheKindOfIdentityDocumentPrintsInTheCertificatesLanguages) {
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));  // a German interface
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  const struct {
    const char* Stored;
    const char* Lang1;
    const char* Lang2;
    const char* Printed;
    const char* NotPrinted;
  } cases[] = {
      {"Reisepass", "en", "none", "Passport", "Reisepass"},
      {"Passport", "de", "none", "Reisepass", "Passport"},
      {"PP", "en", "none", "Passport", "PP"},
      {"vawqsLegiPassport", "en", "none", "Passport", "vawqs"},
      {" reisepass ", "en", "none", "Passport", "reisepass"},
      {"Werksausweis", "en", "de", "Company badge / Werksausweis", "Firmenausweis"},
      {"Firmenausweis", "en", "none", "Company badge", "Firmenausweis"},
      {"Führerschein", "de", "en", "Führerschein / Driving licence", "xx"},
      {"Seefahrtsbuch 17", "en", "none", "Seefahrtsbuch 17", "Passport"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Stored) + " " + c.Lang1 + "+" + c.Lang2);
    Set(w, "PAArt", QString::fromUtf8(c.Stored));
    PrepareISO(q, w, c.Lang2, c.Lang1);
    const auto rows = RowsOf(iso->WPR().Body(), QStringLiteral("L01X00T47"));
    QStringList all;
    for (const auto& r : rows) all << r.join(QStringLiteral(" | "));
    const auto row = std::find_if(rows.begin(), rows.end(), [](const QStringList& r) {
      return r.value(0).startsWith(QStringLiteral("Method of identification")) ||
             r.value(0).startsWith(QStringLiteral("Art der Legitimation"));
    });
    ASSERT_NE(row, rows.end()) << all.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(row->value(1), QString::fromUtf8(c.Printed));
    EXPECT_FALSE(row->value(1).contains(QString::fromUtf8(c.NotPrinted)));
    EXPECT_EQ(Text(w, "PAArt"), QString::fromUtf8(c.Stored));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

// The sizes in the qualification's designation print as the certificate's
// language writes numbers, and its dates (birth, test, validity,
// prolongations) as it writes dates, whatever the user's locale stored: an English
// certificate under a German locale reads "10/12/2026" as the ASME form and
// the lists write it.
TEST_F(CertificateISOTest, TheDesignationsSizesAndTheDatesFollowThePrintLanguage) {
  morvtest::LocaleGuard german(QStringLiteral("de_DE"));
  const struct {
    const char* Lang1;
    const char* Size;
    const char* NotSize;
    const char* Exam;
    const char* Valid;
    const char* NotExam;
    const char* Birth;
  } cases[] = {{"en", "D168.3", "D168,3", "10/12/2026", "09/12/2029", "10.12.2026", "12/03/1985, Kiel"},
               {"de", "D168,3", "D168.3", "10.12.2026", "09.12.2029", "10/12/2026", "12.03.1985, Kiel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang1);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w);
    Set(Scope(q, "T"), "wqsPlateOrTube", QStringLiteral("T"));
    Set(Scope(q, "T"), "wqsDiameter", QStringLiteral("168,3"));
    Set(q, "ExamDate", QStringLiteral("10.12.2026"));
    Set(q, "ValidUntil", QStringLiteral("09.12.2029"));
    Set(w, "Birthday", QStringLiteral("12.03.1985"));
    const QString body = Words(PrepareISO(q, w, "none", c.Lang1).WPR().Body());
    EXPECT_TRUE(body.contains(QString::fromLatin1(c.Size))) << body.toStdString();
    EXPECT_FALSE(body.contains(QString::fromLatin1(c.NotSize))) << body.toStdString();
    EXPECT_TRUE(body.contains(QString::fromLatin1(c.Exam))) << body.toStdString();
    EXPECT_TRUE(body.contains(QString::fromLatin1(c.Valid))) << body.toStdString();
    EXPECT_FALSE(body.contains(QString::fromLatin1(c.NotExam))) << body.toStdString();
    EXPECT_TRUE(body.contains(QString::fromLatin1(c.Birth))) << body.toStdString();
  }
}

// A value a process leaves empty prints as the test piece's own table gives
// it: the gas typed in the qualification's "Shielding gas" prints beside the
// process's rows, in the test-piece and the range column; a value the
// process gives prints as it stands.
TEST_F(CertificateISOTest, TheTestPiecesOwnValuesPrintWhereTheProcessHasNone) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  Set(Scope(q, "T"), "wqsGas", QStringLiteral("M21"));
  Set(Scope(q, "R"), "wqsGas", QStringLiteral("vawqsCompGas"));
  const auto gasRow = [&] {
    PrepareISO(q, w);
    for (const QStringList& r : RowsOf(iso->WPR().Body(), QStringLiteral("Welding process")))
      if (r.value(0).startsWith(QStringLiteral("Shielding gas"))) return r.mid(1);
    return QStringList();
  };
  TBaseData* process = q->GetProcesses()->ItemData(0);
  Set(Scope(process, "T"), "wqsGas", QString());
  Set(Scope(process, "R"), "wqsGas", QString());
  EXPECT_EQ(gasRow(), (QStringList{"M21", "Gases of the same group (ISO 14175)"}));
  // the process's own values
  Set(Scope(process, "T"), "wqsGas", QStringLiteral("I1"));
  Set(Scope(process, "R"), "wqsGas", QStringLiteral("vawqsCompGas131"));
  EXPECT_EQ(gasRow(), (QStringList{"I1", "Inert gases and mixtures (ISO 14175, I1 to I3)"}));
}
