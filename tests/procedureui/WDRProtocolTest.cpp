// The workshop protocol of a weld data record: the options dialog, the
// tables by norm, the pass rows (filled or empty to write in), the pass
// columns the options remove, the processes side by side, the heat
// treatment, values that look like merge fields, and the PDF.
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "data/node/ValueData.h"
#include "framework/Platform.h"
#include "lang/Lingua.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "procedureui/wdr/WDRProtocol.h"
#include "procedureui/wdr/WDRProtocolDlg.h"
#include "ShownDialogKeys.h"
#include "WDRCardSupport.h"
#include "WPSPrintTestSupport.h"
#include "support/LanguageCheck.h"

using namespace morv;
using namespace wdrcard;

namespace {

class WDRProtocolTest : public WDRCardTest {
 protected:
  // A record of the norm with head data, processes and the given passes.
  void MakeRecord(const char* ANorm, int APasses, int AProcesses = 1) {
    Doc = wpqrtest::NewWPQR(QString::fromLatin1(ANorm));
    ASSERT_NE(Doc, nullptr);
    wpqrtest::Set(Doc.get(), QStringLiteral("DataA/QNo"), QStringLiteral("Q-2024-07"));
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/MatThickness"), QStringLiteral("12"));
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/Remark"), QStringLiteral("tack welds ground"));
    TItemList* processes = WDR()->GetDataListP();
    for (int i = 0; i < AProcesses; ++i) {
      TBaseData* p = TListServices::CreateNode(QStringLiteral("QProcessData"), processes->MaItem());
      ASSERT_NE(p, nullptr);
      processes->Add(p);
      wpqrtest::Set(p, QStringLiteral("WeldProcess"), ANorm[0] == 'E' ? QStringLiteral("13%1").arg(i) : QStringLiteral("GMAW"));
      wpqrtest::Set(p, QStringLiteral("Spannung"), QString::number(20 + i));
    }
    TItemList* passes = WDR()->GetPassList();
    for (int i = 0; i < APasses; ++i) {
      TBaseData* pass = TListServices::CreateNode(QStringLiteral("QPass"), passes->MaItem());
      ASSERT_NE(pass, nullptr);
      passes->Add(pass);
      wpqrtest::Set(pass, QStringLiteral("PassPieceNo"), QString::number(i + 1));
      wpqrtest::Set(pass, QStringLiteral("Grund"), QString::number(140 + i));
      wpqrtest::Set(pass, QStringLiteral("Spannung"), QStringLiteral("23"));
    }
  }
  void SetSetting(const char* AName, const QString& AValue) {
    wpqrtest::Set(WDR()->GetSettings(), QString::fromLatin1(AName), AValue);
  }
  std::unique_ptr<TffPrintProtocolEmpty> Protocol() {
    std::unique_ptr<TffPrintProtocolEmpty> form;
    EXPECT_NO_THROW(form = MakeWDRProtocol(WDR()));
    return form;
  }
  // The table whose heading row holds the pass number.
  static TParagraph PassTable(const TPrintDoc& ADoc, const QString& ACaption) {
    const std::vector<TParagraph> t = TablesWith(ADoc, ACaption);
    return t.empty() ? TParagraph() : t.back();
  }
};

QString CaptionOf(const char* AEntry) {
  return Lingua().Text(QStringLiteral("New"), QString::fromLatin1(AEntry));
}

}  // namespace

TEST_F(WDRProtocolTest, CancelInTheDialogPrintsNothing) {
  MakeRecord("E", 2);
  Dialogs->QueueDialogResult(mrCancel);
  EXPECT_FALSE(PrintWDRProtocol(WDR(), Env.get()));
  EXPECT_EQ(Dialogs->Dialogs, QStringList({"ffPrintProtocolEmptyDlg"}));
  // OK shows the preview (as a window the service answers)
  Dialogs->QueueDialogResult(mrOk);
  EXPECT_TRUE(PrintWDRProtocol(WDR(), Env.get()));
  EXPECT_EQ(Dialogs->Dialogs.size(), 3);
  EXPECT_EQ(Dialogs->Dialogs.last(), QStringLiteral("ffPrintProtocolEmpty"));
}

// A template in the program folder replaces the built-in one; a broken one
// makes the preparation fail, which is told with its reason.
TEST_F(WDRProtocolTest, AFailingPreparationShowsItsReasonAndNoPreview) {
  MakeRecord("E", 2);
  QTemporaryDir dir;
  {
    QFile broken(dir.filePath(QStringLiteral("00_printwpqr_Report_WDR.html")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<html><body><table><tr><td>not closed</body>");
  }
  SetAppDirOverride(dir.path());
  Dialogs->QueueDialogResult(mrOk);  // the options dialog
  Dialogs->QueueBoxAnswer(mrOk);
  const bool shown = PrintWDRProtocol(WDR(), Env.get());
  SetAppDirOverride(QString());
  EXPECT_FALSE(shown);
  EXPECT_EQ(Dialogs->Dialogs, QStringList({"ffPrintProtocolEmptyDlg"})) << "no preview";
  ASSERT_EQ(Dialogs->Boxes.size(), 1);
  EXPECT_EQ(Dialogs->Boxes[0].DlgType, mtError);
  const QString failed = Lingua().Text(QStringLiteral("New"), QStringLiteral("xlT_msg_WPQRPrintFailed"));
  const QString lead = failed.left(failed.indexOf(QStringLiteral("%s"))).trimmed();
  EXPECT_TRUE(Dialogs->Boxes[0].Text.startsWith(lead)) << Dialogs->Boxes[0].Text.toStdString();
  EXPECT_GT(Dialogs->Boxes[0].Text.size(), failed.size() - 2) << "the reason follows";
  // with the built-in template again it prints
  Dialogs->QueueDialogResult(mrOk);
  Dialogs->QueueDialogResult(mrOk);
  EXPECT_TRUE(PrintWDRProtocol(WDR(), Env.get()));
}

TEST_F(WDRProtocolTest, TheDialogBindsTheSettingsAndOffersGasesForUSRecordsOnly) {
  const struct {
    const char* Norm;
    bool Gases;
  } cases[] = {{"E", false}, {"A", true}, {"W", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    MakeRecord(c.Norm, 0);
    bool gasesShown = false;
    Dialogs->QueueDialog([&gasesShown](QObject* ADialog) {
      auto* dlg = ADialog->findChild<TffPrintProtocolDlg*>();
      if (!dlg) return int(mrCancel);
      gasesShown = !dlg->StackPanel_Gase->isHidden();
      dlg->spPassCount->setValue(7);
      dlg->spPassCount->DoOnValue();
      dlg->cbPassHeatInput->click();
      dlg->btnOK->click();
      return int(mrOk);
    });
    const bool heatBefore = wpqrtest::Val(WDR()->GetSettings(), "wdrWSPassHeatInput")->GetAsBoolean();
    EXPECT_TRUE(Env->ExecuteTaskBool(QStringLiteral("ffPrintProtocolEmptyDlg"), QString(), WDR()->GetSettings()));
    EXPECT_EQ(gasesShown, c.Gases);
    EXPECT_EQ(wpqrtest::Get(WDR()->GetSettings(), "wdrSetPassCount"), QStringLiteral("7"));
    EXPECT_NE(wpqrtest::Val(WDR()->GetSettings(), "wdrWSPassHeatInput")->GetAsBoolean(), heatBefore);
  }
}

// The dialog opens with the keyboard in the number of passes: typed and
// Return, it is taken.
TEST_F(WDRProtocolTest, ThePassCountIsTypedWhereTheDialogOpens) {
  MakeRecord("E", 0);
  QString focused;
  Dialogs->QueueDialog([&focused](QObject* ADialog) {
    return dialogkeys::TypeIntoShownDialog(ADialog, QStringLiteral("12\n"), &focused);
  });
  EXPECT_TRUE(Env->ExecuteTaskBool(QStringLiteral("ffPrintProtocolEmptyDlg"), QString(), WDR()->GetSettings()));
  EXPECT_FALSE(focused.isEmpty());
  EXPECT_EQ(wpqrtest::Get(WDR()->GetSettings(), "wdrSetPassCount"), QStringLiteral("12"));
}

TEST_F(WDRProtocolTest, PassRowsAreFilledOrLeftEmptyToWriteIn) {
  const struct {
    const char* Name;
    int Passes;
    const char* Count;
    size_t Rows;  // below the heading
  } cases[] = {{"passes of the record", 4, "10", 4}, {"the estimated count", 0, "6", 6}, {"none given", 0, "0", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeRecord("E", c.Passes);
    SetSetting("wdrSetPassCount", QString::fromLatin1(c.Count));
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const QString heading = Lingua().Text(QStringLiteral("New"), QStringLiteral("wpqrF_PassPieceNo"));
    const TParagraph table = PassTable(form->WPR(), heading);
    ASSERT_TRUE(table) << heading.toStdString();
    const auto rows = Cells(table);
    ASSERT_EQ(rows.size(), c.Rows + 1);
    EXPECT_EQ(rows[1][0], c.Passes ? QStringLiteral("1") : QString());
    if (c.Passes) EXPECT_TRUE(rows[2][5].startsWith(QStringLiteral("141")));
    EXPECT_FALSE(Words(form->WPR().Body()).contains(u'$')) << "no field names left";
  }
}

TEST_F(WDRProtocolTest, TablesFollowTheNormAndTheChosenColumns) {
  const struct {
    const char* Norm;
    bool HeatInput;
    bool ShieldingGas;
    int Columns;
  } cases[] = {{"E", true, false, 12}, {"E", false, false, 11}, {"A", true, true, 12}, {"A", false, false, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Norm) + (c.HeatInput ? " heat" : "") + (c.ShieldingGas ? " gas" : ""));
    MakeRecord(c.Norm, 2);
    SetSetting("wdrWSPassHeatInput", c.HeatInput ? QStringLiteral("1") : QStringLiteral("0"));
    // an ISO protocol keeps its columns whatever the gas switches say
    SetSetting("wdrWSPassSGas", c.ShieldingGas ? QStringLiteral("1") : QStringLiteral("0"));
    // travel speed stays off (the default); the other gas columns are off by default too
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const QString heading = CaptionOf(c.Norm[0] == 'E' ? "wpqrF_PassPieceNo" : "wpqrF_PassPieceNo_A");
    const TParagraph table = PassTable(form->WPR(), heading);
    ASSERT_TRUE(table) << heading.toStdString();
    const auto rows = Cells(table);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), static_cast<qsizetype>(c.Columns));
    EXPECT_EQ(rows[1].size(), rows[0].size()) << "heading and values alike";
    const QString heat = CaptionOf("wpqrF_PassHeatInput");
    EXPECT_EQ(rows[0].join(u'|').contains(heat), c.HeatInput);
    const bool iso = c.Norm[0] == 'E';
    const QString gasNo = CaptionOf("wpqrF_PassGasNo");
    EXPECT_EQ(rows[0].join(u'|').contains(gasNo), iso) << "the ISO table names the gas by its number";
  }
}

TEST_F(WDRProtocolTest, ProcessesSideBySideAtMostThree) {
  MakeRecord("E", 0, 4);
  auto form = Protocol();
  ASSERT_NE(form, nullptr);
  const QString body = Words(form->WPR().Body());
  for (const char* shown : {"130", "131", "132"}) EXPECT_TRUE(body.contains(QString::fromLatin1(shown))) << shown;
  EXPECT_FALSE(body.contains(QStringLiteral("133"))) << "a fourth process is not printed";
  const std::vector<TParagraph> tables = TablesWith(form->WPR(), QStringLiteral("A) 130"));
  ASSERT_EQ(tables.size(), 1u);
  const auto rows = Cells(tables.front());
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 4);
  EXPECT_FALSE(rows[1][0].isEmpty()) << "a caption";
  EXPECT_FALSE(Words(form->WPR().Body()).contains(QStringLiteral("Muster")));
}

// A record without processes prints the process table to fill in by hand:
// every row keeps its caption, the nested values' too (filler size, gas
// flow, current, heat input), and the rows are the same as with processes.
TEST_F(WDRProtocolTest, TheProcessTableOfARecordWithoutProcessesHasEveryCaption) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    const auto captions = [this](int AProcesses, const char* ANorm) {
      MakeRecord(ANorm, 0, AProcesses);
      auto form = Protocol();
      QStringList first;
      if (!form) return first;
      const std::vector<TParagraph> tables = TablesWith(form->WPR(), CaptionOf("wpqrF_ProcWeldProcess"));
      if (tables.empty()) return first;
      for (const QStringList& row : Cells(tables.front())) first << (row.isEmpty() ? QString() : row[0]);
      return first;
    };
    const QStringList blank = captions(0, norm);
    ASSERT_GT(blank.size(), 5);
    for (int i = 1; i < blank.size(); ++i) EXPECT_FALSE(blank[i].isEmpty()) << "row " << i;
    EXPECT_EQ(blank, captions(1, norm));
  }
}

TEST_F(WDRProtocolTest, HeatTreatmentTablesOnlyWhenSwitchedOn) {
  const struct {
    const char* PWHT;
    const char* Soaking;
  } cases[] = {{"0", "0"}, {"1", "0"}, {"0", "1"}, {"1", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("pwht ") + c.PWHT + " soaking " + c.Soaking);
    MakeRecord("E", 1);
    wpqrtest::Set(WDR(), QStringLiteral("PWHT/YN"), QString::fromLatin1(c.PWHT));
    wpqrtest::Set(WDR(), QStringLiteral("PWHT/HTHoldTemp"), QStringLiteral("620"));
    wpqrtest::Set(WDR(), QStringLiteral("Soaking/YN"), QString::fromLatin1(c.Soaking));
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const QString body = Words(form->WPR().Body());
    EXPECT_EQ(body.contains(CaptionOf("wpqrF_HTHoldTemp")), c.PWHT[0] == '1');
    EXPECT_EQ(body.contains(CaptionOf("wpqrF_SoakingTemp")), c.Soaking[0] == '1');
  }
}

TEST_F(WDRProtocolTest, TypedValuesPrintAsTypedNeverAsFields) {
  MakeRecord("E", 1);
  const QString odd = QStringLiteral("$VaRemark$ << {x} $xlT_General$");
  wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/Remark"), odd);
  wpqrtest::Set(WDR()->GetPassList()->ItemData(0), QStringLiteral("Remark"), odd);
  auto form = Protocol();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Words(form->WPR().Body()).contains(odd));
}

TEST_F(WDRProtocolTest, TheHeadPrintsThicknessAndOutsideDiameterForEveryNorm) {
  for (const char* norm : {"E", "A", "W"}) {
    SCOPED_TRACE(norm);
    MakeRecord(norm, 1);
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/MatDiameter"), QStringLiteral("168.3"));
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    // the general table, before the process data
    const QString all = Words(form->WPR().Body());
    const QString words = all.left(all.indexOf(CaptionOf("xlT_ProcessData")));
    EXPECT_TRUE(words.contains(QStringLiteral(" 12"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral(" 168"))) << words.toStdString();
    // the captions carry the unit ("[mm]"), so the values don't repeat it
    EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("\\b(12|168)[.,]?\\d*\\s*mm\\b"))))
        << words.toStdString();
  }
}

// ASME and AWS give each base metal its own thickness and diameter; the
// head then prints both ("T1 = … / T2 = …"). ISO keeps the record's value.
TEST_F(WDRProtocolTest, BaseMetalThicknessesAndDiametersPrintPerMetalForASMEAndAWS) {
  const struct {
    const char* norm;
    bool perMetal;
    const char* thickness;  // the head's words after the record's 12 and 168.3
    const char* diameter;
  } cases[] = {
      {"A", true, "T1 = 10 mm / T2 = 8 mm", "Ø1 = 60.3 mm"},
      {"W", true, "T1 = 10 mm / T2 = 8 mm", "Ø1 = 60.3 mm"},
      {"E", false, "12", "168.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.norm);
    MakeRecord(c.norm, 1);
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/MatDiameter"), QStringLiteral("168.3"));
    if (c.perMetal) {
      ASSERT_NE(wpqrtest::Val(WDR(), QStringLiteral("WDRDataA/GW1/MatThickness")), nullptr);
      wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/GW1/MatThickness"), QStringLiteral("10"));
      wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/GW2/MatThickness"), QStringLiteral("8"));
      wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/GW1/MatDiameter"), QStringLiteral("60.3"));
    }
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const QString all = Words(form->WPR().Body());
    const QString words = all.left(all.indexOf(CaptionOf("xlT_ProcessData")));
    EXPECT_TRUE(words.contains(QString::fromUtf8(c.thickness))) << words.toStdString();
    EXPECT_TRUE(words.contains(QString::fromUtf8(c.diameter))) << words.toStdString();
    EXPECT_EQ(words.contains(QStringLiteral("Ø2")), false) << "a metal without a diameter prints none";
  }
}

// The WPQR's head decides the WPS number and the standard; a value typed
// on the card is neither blanked nor lost where the head has none.
TEST_F(WDRProtocolTest, AWPSNumberTypedOnTheCardStaysWhereTheHeadHasNone) {
  const struct {
    const char* head;     // the WPQR head's WPS number
    const char* printed;  // and what the protocol prints and the card keeps
  } cases[] = {{"", "WPS-CARD-7"}, {"WPS-HEAD-9", "WPS-HEAD-9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    MakeRecord("E", 1);
    wpqrtest::Set(Doc.get(), QStringLiteral("DataA/WPSNoRev"), QString::fromLatin1(c.head));
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/WPSNoRev"), QStringLiteral("WPS-CARD-7"));
    wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/ProofNorm"), QStringLiteral("ISO 15614-1"));
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const QString words = Words(form->WPR().Body());
    EXPECT_TRUE(words.contains(QString::fromLatin1(c.printed))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("ISO 15614-1"))) << "the card's standard, the head has none";
    EXPECT_EQ(wpqrtest::Get(WDR(), QStringLiteral("WDRDataA/WPSNoRev")), QString::fromLatin1(c.printed));
  }
}

TEST_F(WDRProtocolTest, ThePDFIsLandscapeWithHeadingsAndValues) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    MakeRecord(norm, 3, 2);
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->WPR().PageSetup.Landscape);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("protocol.pdf"));
    QString error;
    ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    const wpsprinttest::TPdfText pdf = wpsprinttest::ReadPdfText(file);
    ASSERT_FALSE(pdf.Pages.isEmpty());
    const QString all = pdf.Pages.join(u'\n');
    EXPECT_TRUE(all.contains(CaptionOf("xlT_WorkshopProtocol")));
    EXPECT_TRUE(all.contains(QStringLiteral("Q-2024-07")));
    EXPECT_TRUE(all.contains(CaptionOf("xlT_WeldingDetails")));
    EXPECT_TRUE(all.contains(QStringLiteral("142"))) << "a pass value";
    EXPECT_TRUE(all.contains(QStringLiteral("tack welds ground")));
    EXPECT_FALSE(all.contains(u'$')) << "no field names";
    EXPECT_FALSE(all.contains(QStringLiteral("RowTemp")));
    EXPECT_TRUE(pdf.WordsInsidePages);
  }
}

TEST_F(WDRProtocolTest, PrintingFillsItsOwnFooterAndLeavesTheRecordUnchanged) {
  const struct {
    const char* Norm;
    bool FooterTable;
  } cases[] = {{"E", false}, {"A", true}, {"W", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    MakeRecord(c.Norm, 1);
    Doc->SetModified(false);
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(Doc->GetModified());
    // an ASME or AWS footer without any earlier printout of the WPQR
    const QString footer = Words(form->WPR().Footer());
    EXPECT_EQ(footer.contains(QStringLiteral("not a welding variable")), c.FooterTable) << footer.toStdString();
    EXPECT_TRUE(Words(form->WPR().Header()).contains(QStringLiteral("Q-2024-07")));
  }
}

// The protocol's process table prints a process's heat input (a text: one
// number or a range) with its unit, as the rows of numbers, and only once.
TEST_F(WDRProtocolTest, TheProcessHeatInputPrintsWithItsUnit) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    MakeRecord(norm, 0, 3);
    TItemList* processes = WDR()->GetDataListP();
    const char* texts[] = {"0.396", "1.245 - 1.704", "0.5 kJ/mm"};
    for (int i = 0; i < 3; ++i)
      wpqrtest::Set(processes->ItemData(i), QStringLiteral("HeatInputA/Calc"), QString::fromLatin1(texts[i]));
    auto form = Protocol();
    ASSERT_NE(form, nullptr);
    const std::vector<TParagraph> tables = TablesWith(form->WPR(), CaptionOf("wpqrF_ProcWeldProcess"));
    ASSERT_FALSE(tables.empty());
    QStringList heat;
    for (const QStringList& row : Cells(tables.front()))
      if (!row.isEmpty() && row[0].startsWith(CaptionOf("wpqrF_HeatInputCalc"))) heat = row;
    ASSERT_EQ(heat.size(), 4) << Words(tables.front()).toStdString();
    EXPECT_EQ(heat.mid(1), (QStringList{"0.396 kJ/mm", "1.245 - 1.704 kJ/mm", "0.5 kJ/mm"}));
    // and so on paper
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("protocol.pdf"));
    QString error;
    ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
    const QString all = wpsprinttest::ReadPdfText(file).Pages.join(u'\n').simplified();
    EXPECT_TRUE(all.contains(QStringLiteral("1.245 - 1.704 kJ/mm"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("kJ/mm kJ/mm")));
  }
}

// The protocol prints in the program's language: in German and in English,
// for each norm, the PDF shows no raw key and no word of the other language.
TEST_F(WDRProtocolTest, ThePDFSpeaksOnlyTheProgramsLanguage) {
  const QString saved = Lingua().GetLingua();
  for (const char* lang : {"de", "en"})
    for (const char* norm : {"E", "A", "W"}) {
      SCOPED_TRACE(std::string(lang) + " " + norm);
      const QString language = QString::fromLatin1(lang);
      Lingua().SetLingua(language);
      MakeRecord(norm, 2, 2);
      wpqrtest::Set(WDR(), QStringLiteral("WDRDataA/Remark"), QStringLiteral("R-17"));
      auto form = Protocol();
      ASSERT_NE(form, nullptr);
      QTemporaryDir dir;
      const QString file = dir.filePath(QStringLiteral("protocol.pdf"));
      QString error;
      ASSERT_TRUE(form->PrintToPDF(file, &error)) << error.toStdString();
      const QString all = wpsprinttest::ReadPdfText(file).Pages.join(u'\n');
      ASSERT_TRUE(all.contains(CaptionOf("xlT_WorkshopProtocol")));
      EXPECT_EQ(morvtest::WrongTexts(language, all.split(u'\n', Qt::SkipEmptyParts)), QStringList()) << all.toStdString();
    }
  Lingua().SetLingua(saved);
}
