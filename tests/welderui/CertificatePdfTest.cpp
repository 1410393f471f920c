// The certificates as the user gets them: prepared by their print forms, laid
// out on one page and written as PDF, then read back. Name, number, norm,
// each printed row's caption with its test and range values, the examiner,
// German captions, "Page 1 of 1"; nothing unmerged, every word on its page.
// The print entry of the welder page and the editor: names given, a failing
// preparation shown as a message and no preview.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../../tools/certshots/CertFixture.h"
#include "CertificateTestSupport.h"
#include "framework/Platform.h"
#include "support/PdfText.h"
#include "welderui/print/CertificateCommon.h"

using namespace morv;
using namespace welderuitest;

namespace {

class CertificatePdfTest : public CertificateTest {
 protected:
  morvtest::TPdfText Pdf(TffPrintBase& AForm) {
    const QString file = dir.filePath(QStringLiteral("cert.pdf"));
    QString error;
    EXPECT_TRUE(AForm.PrintToPDF(file, &error)) << error.toStdString();
    return morvtest::ReadPdfText(file);
  }
  static QString Flat(const QString& AText) { return QString(AText).replace(QRegularExpression("\\s+"), " "); }
  static void NothingUnmerged(const QString& AText) {
    for (const char* left : {"$", "<<", ">>", "RowTemp", "RowHead", "WELDERNAME", "AP_", "xlT_", "xlP_"})
      EXPECT_FALSE(AText.contains(QString::fromLatin1(left))) << left;
    // field names: "certN..", "TxQ..", "temp..", "wqs.."
    EXPECT_FALSE(QRegularExpression(QStringLiteral("cert[A-Z]|\\bTx[A-Z]|temp[A-Z]|\\bwqs[A-Z]|\\bva[A-Z]|\\bQUALI\\b")).match(AText).hasMatch());
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(CertificatePdfTest, ISOCertificateOnOnePageInOneAndTwoLanguages) {
  const struct {
    const char* Lang2;
    const char* German;  // a German caption, or none
    const char* Norm;
  } cases[] = {{"none", nullptr, "ISO 9606-1"},
               {"de", "Geburtsdatum und -ort", "ISO 9606-1"},
               {"de", "Bemerkungen", "ISO 9606-2"}};  // with remarks
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang2) + " " + c.Norm);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w, c.Norm);
    if (QString::fromLatin1(c.Norm).endsWith(u"-2"))
      Set(q, "AddHints", QStringLiteral("Test piece welded in the workshop of the employer.\nRepeated after a break."));
    const morvtest::TPdfText pdf = Pdf(PrepareISO(q, w, c.Lang2));
    SCOPED_TRACE(pdf.Reader.toStdString());
    ASSERT_EQ(pdf.Pages.size(), 1);
    const QString text = Flat(pdf.Pages[0]);
    // the page line in every language chosen
    const char* page = c.German ? "Page / Seite 1 of / von 1" : "Page 1 of 1";
    for (const char* word : {"Welder qualification test certificate", "Fuchs", c.Norm,
                             "Dr. Hans Berger", "E-17", page, "WPS 135-P-BW-01", "L01X00T47", "3 - 20"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_TRUE(pdf.OnOneLine(QStringLiteral("PB-4711"), QStringLiteral("PB-4711")));
    if (c.German) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(c.German)));
    }
    NothingUnmerged(text);
    EXPECT_TRUE(pdf.WordsInsidePages);
  }
}

// The certificate's number stands beside the title, captioned in the certificate's languages, and the
// full certificate (every field, photograph, remarks) keeps to one page.
TEST_F(CertificatePdfTest, TheCertificateNumberStandsBesideTheTitle) {
  certfixture::TCertFixture fixture;
  ASSERT_NE(fixture.Welder(), nullptr);
  const struct {
    const char* Lang1;
    const char* Lang2;
    const char* Kind;
    const char* Caption;
  } cases[] = {{"en", "none", "iso", "Certificate no."},  {"de", "none", "iso", "Zeugnis-Nr."},
               {"en", "de", "iso", "Certificate no. / Zeugnis-Nr."}, {"en", "de", "op", "Zeugnis-Nr."},
               {"en", "de", "iso2", "Zeugnis-Nr."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Lang1) + "+" + c.Lang2 + " " + c.Kind);
    TWeldQuali* q = fixture.Make(QString::fromLatin1(c.Kind));
    ASSERT_NE(q, nullptr);
    const morvtest::TPdfText pdf = Pdf(PrepareISO(q, fixture.Welder(), c.Lang2, c.Lang1));
    ASSERT_EQ(pdf.Pages.size(), 1);
    const QString text = Flat(pdf.Pages[0]);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.Caption))) << text.toStdString();
    const TValueData* no = q->ValueD(QStringLiteral("QNo"));
    ASSERT_TRUE(no && !no->GetS().isEmpty());
    EXPECT_TRUE(text.contains(no->GetS())) << text.toStdString();
    EXPECT_TRUE(pdf.WordsInsidePages);
  }
  iso.reset();
}

// A test welded with two processes names both, in the designation and in the
// process row, whatever the certificate's languages: the test names them
// itself ("Schweißprozess(e)") beside its one process table.
TEST_F(CertificatePdfTest, ATestOfTwoProcessesNamesBoth) {
  for (const auto& [lang1, lang2] : {std::pair{"en", "none"}, {"de", "none"}, {"en", "de"}}) {
    SCOPED_TRACE(std::string(lang1) + "+" + lang2);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w);
    Set(Scope(q, "T"), "wqsProcess", QStringLiteral("141, 135"));
    SetProcesses(q, {{{{"wqsProcess", "141"}}, {{"wqsProcess", "141, 142, 143, 145"}}}});
    const morvtest::TPdfText pdf = Pdf(PrepareISO(q, w, lang2, lang1));
    ASSERT_FALSE(pdf.Pages.isEmpty());
    const QString text = Flat(pdf.Pages[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("ISO 9606-1 141/135 P BW"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("141, 135"))) << text.toStdString();
  }
}

// One deposited thickness in the process column of a two-process test
// ("141/135") was measured for the first process named: the certificate
// prints it, and the range from it, with that process, so that nobody reads
// it as 135's.
TEST_F(CertificatePdfTest, TheDepositedThicknessOfATwoProcessColumnNamesItsProcess) {
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  SetProcesses(q, {{{{"wqsProcess", "141/135"}, {"wqsFillerThickness", "5"}},
                    {{"wqsProcess", "141, 142, 143, 145, 135, 138"}, {"wqsFillerThickness", "3 - 10"}}}});
  const morvtest::TPdfText pdf = Pdf(PrepareISO(q, w, "none", "en"));
  ASSERT_FALSE(pdf.Pages.isEmpty());
  const QString text = Flat(pdf.Pages[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("Deposited thickness 5 mm (141) 3 - 10 mm (141)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("141, 142, 143, 145, 135, 138"))) << text.toStdString();
  // a test of one process prints its thickness as it stands
  SetProcesses(q, {{{{"wqsProcess", "135"}, {"wqsFillerThickness", "5"}}, {{"wqsFillerThickness", "3 - 10"}}}});
  const QString single = Flat(Pdf(PrepareISO(q, w, "none", "en")).Pages.value(0));
  EXPECT_FALSE(single.contains(QStringLiteral("(141)"))) << single.toStdString();
  EXPECT_FALSE(single.contains(QStringLiteral("(135)"))) << single.toStdString();
  EXPECT_TRUE(single.contains(QStringLiteral("Deposited thickness 5 mm 3 - 10 mm"))) << single.toStdString();
}

// An operator's yes/no answers (arc length control, joint tracking, backing,
// retainers) and the kind of welding print as words of the certificate's
// languages, never as the stored "1" and "0".
TEST_F(CertificatePdfTest, AnOperatorsAnswersPrintAsWords) {
  const struct {
    const char* lang1;
    const char* lang2;
    std::vector<const char*> rows;  // caption words, then test and range texts
  } cases[] = {
      {"en", "none", {"Automatic arc length control with with", "Automatic joint tracking with without",
                      "Mechanized welding"}},
      {"de", "none", {"Automatische Lichtbogenlängenregelung mit mit", "Automatische Nahtverfolgung mit ohne",
                      "Vollmechanisches Schweißen"}},
      {"en", "de", {"with / mit", "without / ohne", "Mechanized welding / Vollmechanisches Schweißen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang1) + "+" + c.lang2);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeISO(w, "ISO 14732", "O");
    SetProcesses(q, {{{{"wqsProcess", "135"}, {"wqsWeldTyp", "1"}, {"wqsArcControl", "1"}, {"wqsSeamTrack", "1"}},
                      {{"wqsProcess", "135"}, {"wqsWeldTyp", "1"}, {"wqsArcControl", "1"}, {"wqsSeamTrack", "0"}}}});
    const morvtest::TPdfText pdf = Pdf(PrepareISO(q, w, c.lang2, c.lang1));
    ASSERT_FALSE(pdf.Pages.isEmpty());
    const QString text = Flat(pdf.Pages.join(u' '));
    for (const char* row : c.rows) EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row << "\n" << text.toStdString();
    EXPECT_FALSE(QRegularExpression(QStringLiteral("(control|tracking|regelung|verfolgung) [01]\\b")).match(text).hasMatch());
  }
}

TEST_F(CertificatePdfTest, ASMECertificateWithThreeProcesses) {
  const struct {
    const char* EA;
    const char* Lang2;
    const char* Code;
    int Pages;
  } cases[] = {{"A", "none", "ASME Sect. IX", 1},
               {"A", "de", "ASME Sect. IX", 1},  // three processes in two languages still fit one page
               {"W", "none", "AWS D1.1", 1},
               {"W", "de", "AWS D1.1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.EA) + c.Lang2);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeASME(w, c.EA, "W", 3);
    // the calculator's key for what a groove test qualifies
    Set(Scope(q, "T"), "wqsJointtype3", QStringLiteral("vaPlateGroove"));
    Set(Scope(q, "R"), "wqsJointtype3", QStringLiteral("vaGrooveFilletWelds"));
    const morvtest::TPdfText pdf = Pdf(PrepareASME(q, c.Lang2));
    ASSERT_EQ(pdf.Pages.size(), c.Pages);
    for (int i = 0; i < c.Pages; ++i)
      EXPECT_TRUE(Flat(pdf.Pages[i]).contains(
          (QString::fromLatin1(c.Lang2) == u"de" ? QStringLiteral("Page / Seite %1 of / von %2") : QStringLiteral("Page %1 of %2"))
              .arg(i + 1)
              .arg(c.Pages)));
    const QString text = Flat(pdf.Pages.join(QLatin1Char(' ')));
    for (const char* word : {"Fuchs", "W-6", "WPS-A-7", "141", "111", "135", "ER70S-6", "J. Miller", "Groove and fillet welds"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Code)));
    if (QString::fromLatin1(c.Lang2) == u"de") {
      EXPECT_TRUE(text.contains(QStringLiteral("Geltungsbereich")));
    }
    NothingUnmerged(text);
    EXPECT_TRUE(pdf.WordsInsidePages);
  }
}

// The ASME form in its words: the base metals "P-No. 1 to P-No. 1" as the record form joins them, a
// designation that repeats its material standard once, and a catalogue remark chosen under German ("siehe
// ASME IX - ...", as an older editor stored it) in the certificate's languages.
TEST_F(CertificatePdfTest, TheASMEFormSaysItsValuesInItsWords) {
  const struct {
    const char* Lang2;
    std::vector<const char*> Words;
    std::vector<const char*> Never;
  } cases[] = {{"none", {"P-No. 1 to P-No. 1", "see ASME IX - QW-452.1 (a)"}, {"siehe", "P-No. 1 - P-No. 1"}},
               {"de", {"P-No. 1 to P-No. 1", "see ASME IX - QW-452.1 (a)", "siehe ASME IX - QW-452.1 (a)"}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang2);
    TWelder* w = MakeWelder();
    TWeldQuali* q = MakeASME(w, "A", "W", 1);
    for (const char* gw : {"Materials/GW1", "Materials/GW2"}) {
      TBaseData* metal = q->DataD(QString::fromLatin1(gw));
      ASSERT_NE(metal, nullptr);
      SetAll(metal, {{"Spec", "SA-106 Gr. B"}, {"Descr", "SA-106 Gr. B"}, {"ASMEPNo", "1"}});
    }
    auto* exams = dynamic_cast<TBaseListBBase*>(q->DataD(QStringLiteral("ExamAList")));
    ASSERT_NE(exams, nullptr);
    TBaseData* exam = TListServices::CreateNode(exams->MaItem()->GetDataName(), exams->MaItem());
    exams->Add(exam);
    SetAll(exam, {{"TypeOfTest", "vaExamA_VT1"}, {"AccCriteria", "QW-194"}, {"Results", "acc."},
                  {"Remark", "siehe ASME IX - QW-452.1 (a)"}});
    const morvtest::TPdfText pdf = Pdf(PrepareASME(q, c.Lang2));
    ASSERT_EQ(pdf.Pages.size(), 1);
    const QString text = Flat(pdf.Pages[0]);
    for (const char* word : c.Words) EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    for (const char* word : c.Never) EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(text.count(QStringLiteral("SA-106 Gr. B")), 2) << text.toStdString();  // base metal and welded to
    NothingUnmerged(text);
  }
}

// The full made-up certificates (every field filled, photograph, three
// processes, test centres, remarks) each fit one page in two languages.
TEST_F(CertificatePdfTest, FullCertificatesFitOnePageInTwoLanguages) {
  certfixture::TCertFixture fixture;
  ASSERT_NE(fixture.Welder(), nullptr);
  const struct {
    const char* Kind;
    const char* Words[3];
  } cases[] = {{"iso", {"ISO 9606-1", "Prüfungsbescheinigung", "01/03/2029"}},
               {"op", {"ISO 14732", "Bediener", "Hamburg"}},
               {"iso2", {"ISO 9606-2", "workshop of the employer", "Bemerkungen"}},
               {"asme", {"ASME Sect. IX", "Semi-automatic", "Hartford Inspection"}},
               {"asmeop", {"ASME Sect. IX", "OPERATOR", "Hartford Inspection"}},
               {"aws", {"AWS D1.1", "Clause 6", "Hartford Inspection"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    TWeldQuali* q = fixture.Make(QString::fromLatin1(c.Kind));
    ASSERT_NE(q, nullptr);
    TffPrintBase& form = q->GetWorldNorm() == u"E" ? static_cast<TffPrintBase&>(PrepareISO(q, fixture.Welder(), "de"))
                                                   : static_cast<TffPrintBase&>(PrepareASME(q, "de"));
    const morvtest::TPdfText pdf = Pdf(form);
    EXPECT_EQ(pdf.Pages.size(), 1);
    const QString text = Flat(pdf.Pages.join(QLatin1Char(' ')));
    for (const char* word : c.Words) EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fuchs")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page / Seite 1 of / von 1")));
    NothingUnmerged(text);
    EXPECT_TRUE(pdf.WordsInsidePages);
  }
  iso.reset();
  asme.reset();
}

TEST_F(CertificatePdfTest, PrintEntryNamesThePrintoutAndRefusesABrokenTemplate) {
  QTemporaryDir program;
  SetAppDirOverride(program.path());
  FObjects.Add(welderforms::kCertificateISO, EnvClass<TffWelderZeugnis>(), -1);
  FObjects.Add(welderforms::kCertificateAll, EnvClass<TffPrintWelderCertificateAll>(), -1);
  // the preview is answered by the dialog service: it records the window
  FBoxes->DefaultDialogResult = mrOk;
  TWelder* w = MakeWelder();
  TWeldQuali* q = MakeISO(w);
  EXPECT_TRUE(RunWelderCertificate(FEnv.get(), w, q));
  EXPECT_TRUE(FBoxes->Boxes.isEmpty());
  // a template file in the program folder that is RTF, and one that is no XHTML
  const QByteArray broken[] = {"{\\rtf1\\ansi {\\b certN1}}", "<html><body><p>open"};
  for (const QByteArray& bytes : broken) {
    QFile f(program.filePath(QStringLiteral("WelderZertificate_EN.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    FBoxes->Boxes.clear();
    const int shown = FBoxes->Dialogs.size();
    EXPECT_FALSE(RunWelderCertificate(FEnv.get(), w, q));
    ASSERT_EQ(FBoxes->Boxes.size(), 1);
    EXPECT_TRUE(FBoxes->Boxes[0].Text.startsWith(QStringLiteral("The printout could not be made: ")))
        << FBoxes->Boxes[0].Text.toStdString();
    EXPECT_EQ(FBoxes->Dialogs.size(), shown);  // no preview
  }
  // an ASME qualification goes to its own printout; another certificate has none
  EXPECT_TRUE(RunWelderCertificate(FEnv.get(), w, MakeASME(w, "A", "W", 1)));
  TWeldQuali* other = AddQuali(w, QStringLiteral("Other"), QStringLiteral("X"), QStringLiteral("X"));
  EXPECT_FALSE(RunWelderCertificate(FEnv.get(), w, other));
  SetAppDirOverride(QString());
}
