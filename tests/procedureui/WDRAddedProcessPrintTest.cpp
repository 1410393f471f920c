// A process the user adds by hand on the weld data record's card, with a
// backing gas entered for it, and the printed record: the gas's row names
// its kind ("Backing gas") as a gas taken over from the WPS does, in the ISO
// record, the ASME PQR and the AWS record. The record itself is not changed
// (the gas's kind stays as it was entered: empty). And what a process added
// after its passes takes from them (filler size, heat input) shows and prints
// in the record's unit system, each number under the unit it is in.
#include <QRegularExpression>
#include <QTest>

#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "WPSPrintTestSupport.h"
#include "data/catalogue/UnitMan.h"
#include "data/node/DataTypes.h"
#include "framework/Settings.h"
#include "lang/Lingua.h"
#include "print/RegisterPrint.h"
#include "procedures/WPQRDerived.h"
#include "procedureui/wpqrprint/WPQRPrintForms.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "views/editors/ValueCombo.h"

using namespace morv;

namespace {

class WDRAddedProcessPrintTest : public wdrcard::WDRCardTest {
 protected:
  void SetUp() override {
    WDRCardTest::SetUp();
    registerUnitConversion();
    registerPrint();
    Settings = std::make_unique<TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
  }
  void TearDown() override {
    Settings.reset();
    Lingua().SetPrintLangID1(QStringLiteral("en"));
    Lingua().SetPrintLangID2(QString());
    WDRCardTest::TearDown();
  }
  // The text of the record's whole printout in English, as the WPQR window prints it.
  QString Printed() {
    TWPQR2MDR::TransferData(Doc.get());
    TffPrintWPQRAll form;
    form.SetData(Doc.get());
    form.AfterSetData();
    SetWPQRPrintNames(form, Doc.get(), wpqrprint::kReportKey);
    form.cbLanguage1->SetValue(QStringLiteral("en"));
    form.cbLanguage2->SetValue(QStringLiteral("none"));
    form.Prepare();
    const QString file = Dir.filePath(QStringLiteral("added.pdf"));
    QString error;
    EXPECT_TRUE(form.PrintToPDF(file, &error)) << error.toStdString();
    form.SetData(nullptr);
    return wpsprinttest::ReadPdfText(file).Pages.join(QLatin1Char('\n'));
  }
  // An ASME record's card with one GTAW pass holding APassValue at APath,
  // and a GTAW process added on the card after it: the process card, its
  // rows all shown; none when a step failed.
  TffWDRProzessDatasTree* GTAWProcessAfterAPass(const char* APath, const char* APassValue) {
    TffWDRMain* card = MakeCard("A");
    if (!card) return nullptr;
    WorkshopOn();
    card->PageControl->setCurrentWidget(card->SheetWeldLayers);
    Click(card->ToolBar, card->acPassesAdd);
    if (Passes()->GetCount() != 1) return nullptr;
    for (const auto& [path, text] : {std::pair{"WeldProcess", "GTAW"}, {APath, APassValue}})
      wpqrtest::Set(Passes()->ItemData(0), QString::fromLatin1(path), QString::fromLatin1(text));
    return AddProcessOnCard(QStringLiteral("GTAW"));
  }

  morvtest::LocaleGuard Locale{QStringLiteral("en_GB")};
  QTemporaryDir Dir;
  std::unique_ptr<TdmSettingsXML> Settings;
};

TEST_F(WDRAddedProcessPrintTest, TheBackingGasOfAnAddedProcessPrintsItsKind) {
  const struct {
    const char* Norm;
    const char* Process;
  } cases[] = {{"E", "141"}, {"A", "GTAW"}, {"W", "GTAW"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Norm);
    ASSERT_NE(MakeCard(c.Norm), nullptr);
    const qsizetype boxes = Dialogs->Boxes.size();
    TffWDRProzessDatasTree* processes = AddProcessOnCard(QString::fromLatin1(c.Process));
    ASSERT_NE(processes, nullptr);
    morvtest::TypeIntoCell(*processes->Tree, wpspages::Row(*processes, QStringLiteral("FGas/Descr")), 1,
                           QStringLiteral("I1-Formier"));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs->Boxes.size(), boxes);
    TBaseData* process = WDR()->GetDataListP()->ItemData(0);
    ASSERT_EQ(wpqrtest::Get(process, QStringLiteral("FGas/Descr")), QStringLiteral("I1-Formier"));
    const QString text = Printed();
    // the gas's row (ASME, AWS) or the process column's kind row (ISO) names the kind
    bool named = false;
    for (const QString& line : text.split(QLatin1Char('\n')))
      if ((line.contains(QStringLiteral("I1-Formier")) || line.simplified().startsWith(QStringLiteral("Kind of gas"))) &&
          line.contains(QStringLiteral("Backing gas")))
        named = true;
    EXPECT_TRUE(named) << text.toStdString();
    // the record keeps what was entered
    EXPECT_EQ(wpqrtest::Get(process, QStringLiteral("FGas/GasKind")), QString());
    delete Card.data();
  }
}

// The filler size a process takes from its passes shows on the card with its
// unit and prints in the record's unit system: in US units the millimetres
// of the passes become inches, and no metric number stands under "[in]".
TEST_F(WDRAddedProcessPrintTest, TheFillerSizeOfAProcessShowsAndPrintsInTheUnitSystem) {
  const struct {
    const char* Name;
    TWorldUnitSystem Units;
    const char* CardSize;
    const char* PrintedSize;
    const char* NotPrinted;
  } cases[] = {
      {"SI", wuSI, "2.4 mm", "2.4", "0.094"},
      {"US", wuUS, "0.094 in", "0.094", "2.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    struct TUnitsScope {
      TWorldUnitSystem Before = ProgramUnitSystem();
      ~TUnitsScope() { SetProgramUnitSystem(Before); }
    } units;
    SetProgramUnitSystem(c.Units);
    TffWDRProzessDatasTree* processes = GTAWProcessAfterAPass("SZWSize", "2.4");
    ASSERT_NE(processes, nullptr);
    const auto shown = [&](const char* APath) {
      return processes->GetCellText(wpspages::Row(*processes, QString::fromLatin1(APath)), 1, false, false);
    };
    EXPECT_EQ(shown("SZW/DMesser"), QString::fromLatin1(c.CardSize));
    // the record keeps no size of its own
    const TBaseData* process = WDR()->GetDataListP()->ItemData(0);
    EXPECT_EQ(wpqrtest::Get(process, QStringLiteral("SZW/DMesser")), QString());
    const QString text = Printed();
    bool size = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const QStringList words = line.simplified().split(QLatin1Char(' '));
      if (words.contains(QString::fromLatin1(c.PrintedSize))) size = true;
      EXPECT_FALSE(words.contains(QString::fromLatin1(c.NotPrinted))) << line.toStdString();
    }
    EXPECT_TRUE(size) << text.toStdString();
    delete Card.data();
  }
}

// The heat input a process takes from its passes is a text that holds the
// passes' kilojoules per millimetre: in US units it prints converted into
// kilojoules per inch, never as the same number under kilojoules per inch.
TEST_F(WDRAddedProcessPrintTest, TheHeatInputOfAProcessNamesTheUnitItsNumberIsIn) {
  struct TUnitsScope {
    TWorldUnitSystem Before = ProgramUnitSystem();
    ~TUnitsScope() { SetProgramUnitSystem(Before); }
  } units;
  const struct {
    TWorldUnitSystem System;
    const char* Printed;
  } cases[] = {{wuSI, "0.95 kJ/mm"}, {wuUS, "24.1 kJ/in"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.System == wuSI ? "SI" : "US");
    SetProgramUnitSystem(c.System);
    ASSERT_NE(GTAWProcessAfterAPass("HeatInput", "0.95"), nullptr);
    ASSERT_EQ(wpqrtest::Get(WDR()->GetDataListP()->ItemData(0), QStringLiteral("HeatInputA/Calc")), QStringLiteral("0.95"));
    const QString text = Printed().simplified();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Printed))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("0.95 kJ/in"))) << text.toStdString();
    delete Card.data();
  }
}

}  // namespace
