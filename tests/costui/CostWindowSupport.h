#pragma once
// The cost window under test: a data folder of its own, the built-in
// catalogues and texts, an environment with a recording IO message
// service, the scripted dialog service, and the window shown at a size a
// user works at. Also the weld of the cost model's hand computation and a
// second one, and the user's hands on a cell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "controls/tree/VTree.h"
#include "cost/CostData.h"
#include "cost/RegisterCost.h"
#include "costui/CCResults.h"
#include "costui/CostCalcMain.h"
#include "costui/CostCalcTree.h"
#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/catalogue/UnitMan.h"
#include "data/catalogue/UnitsDic.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/texts/MatrixTexte.h"
#include "support/TestSupport.h"
#include "views/AppData.h"

namespace costui {

// Records what the window hands to the IO message service.
class TRecordingIO : public morv::TObject, public morv::IOMessages {
 public:
  void ShowIOMessages(const morv::TIOFileResult&, const QString&) override {}
  void ShowIOMessages(const morv::TIOFileResult& AResult, morv::TMorvDataDomain) override {
    Results.push_back(AResult.ResultType());
  }
  void ShowIOMessages(morv::TDataVersionCheckResult AResult, morv::TMorvDataDomain) override {
    Versions.push_back(AResult);
  }
  std::vector<morv::TIOFileResultType> Results;
  std::vector<morv::TDataVersionCheckResult> Versions;
};

// The weld of the hand computation (V seam t 10, 2 m at 30 cm/min in three
// runs, ...): per metre 17.725, per hour 53.176, per seam 35.451.
inline void FillExample(morv::TCostCalc* ACalc) {
  const std::pair<const char*, const char*> values[] = {
      {"Nahtgeo/Nahtgeo", "2"},
      {"Nahtgeo/Masse/t", "10"},
      {"Nahtgeo/Masse/u", "2"},
      {"Nahtgeo/Masse/b", "2"},
      {"Nahtgeo/Masse/al", "60"},
      {"Nahtgeo/Masse/n", "0"},
      {"OverView/Material/Type", "vaSteel"},
      {"OverView/WeldLength", "2"},
      {"OverView/WeldSpeed", "30"},
      {"OverView/LayerCount", "3"},
      {"OverView/BurnTime", "50"},
      {"Material/FillerMaterial/WireDiameter", "1.2"},
      {"Material/FillerMaterial/Addition", "10"},
      {"Material/FillerMaterial/WirePrice", "3.00"},
      {"Material/Gas/Usage", "15"},
      {"Material/Gas/Addition", "0"},
      {"Material/Gas/GasBottle/BottleSize", "50"},
      {"Material/Gas/GasBottle/BottlePressure", "200"},
      {"Material/Gas/GasBottle/BottlePrice", "40.00"},
      {"Material/Flux/Ratio", "0"},
      {"Work/Work/Salary", "45.00"},
      {"Work/Machine/Purchase", "12000"},
      {"Work/Machine/Depreciation", "5"},
      {"Work/Machine/WorkHours", "1600"},
      {"Work/Machine/RatePerCent", "6"},
  };
  for (const auto& [path, text] : values)
    if (morv::TValueData* v = ACalc->ValueD(QString::fromLatin1(path))) v->SetValue(QString::fromLatin1(text));
}

// A second weld: a fillet of a 4 mm throat, 5 m, MAG at 40 cm/min.
inline void FillFillet(morv::TCostCalc* ACalc) {
  FillExample(ACalc);
  ACalc->ValueD(QStringLiteral("Nahtgeo/Nahtgeo"))->SetValue(QStringLiteral("1"));
  ACalc->ValueD(QStringLiteral("Nahtgeo/Masse/a"))->SetValue(QStringLiteral("4"));
  ACalc->ValueD(QStringLiteral("OverView/WeldLength"))->SetValue(QStringLiteral("5"));
  ACalc->ValueD(QStringLiteral("OverView/WeldSpeed"))->SetValue(QStringLiteral("40"));
  ACalc->ValueD(QStringLiteral("OverView/LayerCount"))->SetValue(QStringLiteral("1"));
}

// The rows of the results.
enum TResultRow { rDuration = 0, rCostHead = 1, rFiller = 2, rGas = 3, rFlux = 4, rLabour = 5, rMachine = 6,
                  rTotal = 7, rUseHead = 8, rFillerUse = 9 };

class CostWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    morv::TMatrixLoader::ClearAllMatrices();
    morv::LoadAllMatrices();
  }
  static void TearDownTestSuite() { morv::TMatrixLoader::ClearAllMatrices(); }

  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    morv::SetMorvDataPath(Dir.path());
    morv::SetUseCur(QString());
    morv::SetProgramUnitSystem(morv::wuSI);
    // the hooks, the classes and the document kinds are forgotten around each test
    morv::registerDataFactoryClasses();
    morv::registerItemListClasses();
    morv::registerUnitConversion();
    morv::registerCost();
    morv::InstallMatrixTexts();
    Env = std::make_unique<morv::TqorEnvironment>(Objects);
    Env->Services.SetInterface(morv::ServiceID<morv::IOMessages>(), &IO);
    morv::SetEventFIFO(Env->EventFIFOPtr());
    Win = std::make_unique<morv::TffCostCalcMain>();
    Win->SetEnvironment(Env.get());
    Win->resize(1400, 900);
    Win->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    Win.reset();
    morv::SetEventFIFO(nullptr);
    Env.reset();
    morv::SetUseCur(QString());
    morv::SetProgramUnitSystem(morv::wuSI);
  }

  morv::TAllCostData* Doc() const { return Win->CostData(); }
  morv::TCostCalc* Calc(int AIndex) const { return Doc()->Calcs()->GetItems(AIndex); }
  morv::TffCCResults& Results() const { return *Win->foResultTree; }
  morv::TffCoastCalcTree& Edit() const { return *Win->foCalcTree; }
  // The row of the editing tree that shows APath.
  morv::PVirtualNode EditRow(const QString& APath) const {
    for (morv::PVirtualNode n = Edit().Tree->GetFirst(); n; n = Edit().Tree->GetNext(n))
      if (Edit().GetDataName(n) == APath) return n;
    return nullptr;
  }
  // Clicks a button of the window and lets the queued command run.
  void Click(QWidget* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton);
    QApplication::processEvents();
  }
  void ShowCalcTab() {
    Win->PC->setCurrentWidget(Win->TabCalc);
    QApplication::processEvents();
  }
  // The open cell editor of the editing tree (a line edit, or the line of a
  // combo box); none.
  QLineEdit* Editor() const {
    for (QWidget* w : Edit().Tree->findChildren<QWidget*>()) {
      if (!w->isVisible()) continue;
      if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) return combo->lineEdit();
      if (auto* line = qobject_cast<QLineEdit*>(w)) return line;
    }
    return nullptr;
  }
  // Opens an editor on the cell with F2 and overtypes its text with AText
  // (no commit).
  bool TypeInto(const QString& APath, int AColumn, const QString& AText) {
    morv::PVirtualNode n = EditRow(APath);
    if (!n) {
      ADD_FAILURE() << "no row " << APath.toStdString();
      return false;
    }
    // the grid takes the focus first (focusing it picks a cell of its own), then the cell
    Edit().Tree->setFocus();
    Edit().Tree->ScrollIntoView(n, true, false);
    Edit().Tree->SetFocusedColumn(AColumn);
    Edit().Tree->SetFocusedNode(n);
    QTest::keyClick(Edit().Tree, Qt::Key_F2);
    QLineEdit* editor = Edit().Tree->IsEditing() ? Editor() : nullptr;
    if (!editor) {
      ADD_FAILURE() << "no editor on " << APath.toStdString();
      return false;
    }
    editor->selectAll();
    QTest::keyClicks(editor, AText);
    return true;
  }
  // Types AText into the cell and commits it with Enter.
  bool EnterCell(const QString& APath, int AColumn, const QString& AText) {
    if (!TypeInto(APath, AColumn, AText)) return false;
    QTest::keyClick(Editor(), Qt::Key_Return);
    QApplication::processEvents();
    return !Edit().Tree->IsEditing();
  }
  // Answers the next file dialog with AFileName (OK), or cancels it.
  void AnswerFile(const QString& AFileName) {
    Dialogs->QueueDialog([AFileName](QObject* ADialog) {
      auto* fd = qobject_cast<QFileDialog*>(ADialog);
      if (!fd || AFileName.isEmpty()) return int(morv::mrCancel);
      fd->selectFile(AFileName);
      return int(morv::mrOk);
    });
  }
  QString Path(const char* AName) const { return Dir.filePath(QString::fromLatin1(AName)); }

  QTemporaryDir Dir;
  std::shared_ptr<morv::TScriptedDialogService> Dialogs = std::make_shared<morv::TScriptedDialogService>();
  morv::TDialogServiceScope Scope{Dialogs};
  TRecordingIO IO;
  morv::TqorEnvObjects Objects;
  std::unique_ptr<morv::TqorEnvironment> Env;
  std::unique_ptr<morv::TffCostCalcMain> Win;
};

}  // namespace costui
