// The welder register's printouts as an inspector reads them, in English,
// German and both where the printout offers both: the certificates (ISO
// 9606-1 welder, ISO 14732 operator, ASME and AWS), the welder and the
// operator list, the to-do list. Each is prepared by its print form, written
// as PDF and read back (support/PrintoutCheck.h): no word or date split
// inside itself, nothing outside the print area, no heading alone at a
// page's foot, no table going on without its head rows, no raw key, the page
// numbering and the product note in every chosen language.
#include <QTemporaryDir>

#include "CertificateTestSupport.h"
#include "framework/DateUtils.h"
#include "framework/Settings.h"
#include "lang/LanguageData.h"
#include "support/PrintoutCheck.h"
#include "welderui/lists/ToDoPrint.h"
#include "welderui/lists/WelderListPrint.h"
#include "welderui/lists/WelderToDoDlg.h"
#include "welders/QualiNorm.h"

using namespace morv;
using namespace welderuitest;

namespace {

using TLanguages = morvtest::TPrintLanguages;

class WelderPrintoutInspectionTest : public CertificateTest {
 protected:
  void SetUp() override {
    CertificateTest::SetUp();
    SetTodayForTests(QDate(2032, 12, 9));
    Settings = std::make_unique<TdmSettingsXML>(Dir.filePath(QStringLiteral("morvane.config.xml")));
    for (QRgb c : {qRgb(255, 255, 0), qRgb(255, 0, 0), qRgb(128, 128, 128)}) {
      QPixmap p(48, 48);
      p.fill(QColor(c));
      Images.Add(p);
    }
  }
  void TearDown() override {
    ToDo.reset();
    Dlg.reset();
    ListPrint.reset();
    Settings.reset();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
    SetTodayForTests(QDate());
    CertificateTest::TearDown();
  }
  // Forty welders (or operators) with a qualification each, due over the
  // coming year: lists of more than one page.
  std::vector<TWelder*> Register(bool AOperators) {
    std::vector<TWelder*> welders;
    for (int i = 0; i < 40; ++i) {
      TWelder* w = AddWelder(QStringLiteral("Schweißer-Mustermann %1").arg(i));
      Set(w, "WelderNr", QStringLiteral("W-%1").arg(i));
      TWeldQuali* q = AddQuali(w, AOperators ? QStringLiteral("ISO 14732") : QStringLiteral("ISO 9606-1"),
                               QStringLiteral("E"), AOperators ? QStringLiteral("O") : QStringLiteral("W"));
      Set(q, "BelegNumber", QStringLiteral("PB-2032-%1").arg(i));
      Set(q, "SixMonth", TMorvQualiRangeUtils::DateText(QDate(2033, 1 + i % 12, 1 + i % 28)));
      Set(q, "ValidUntil", TMorvQualiRangeUtils::DateText(QDate(2034, 1 + i % 12, 1 + i % 28)));
      Set(q, "ExamDate", TMorvQualiRangeUtils::DateText(QDate(2031, 1 + i % 12, 1 + i % 28)));
      welders.push_back(w);
    }
    return welders;
  }
  TffPrintBase& WelderList(bool AOperators) {
    SetNorm(QStringLiteral("E"));
    List = TSelWelderList();
    for (TWelder* w : Register(AOperators)) List.Add(w);
    ListPrint = std::make_unique<TffWelderPrint>();
    // the list's columns come from the layout of the environment's kind
    FEnv->SetPrintDest({AOperators ? dkOperator : dkWelder});
    ListPrint->SetEnvironment(FEnv.get());
    ListPrint->SetPrintDest({AOperators ? dkOperator : dkWelder});
    ListPrint->SetWelderList(&List);
    ListPrint->SetILAlarm(&Images);
    ListPrint->Prepare();
    return *ListPrint;
  }
  TffPrintBase& ToDoList() {
    Register(false);
    Dlg = std::make_unique<TDlgToDo>();
    Dlg->SetData(Reg());
    Dlg->AfterSetData();
    Dlg->SetDateFrom(QDate(2033, 1, 1));
    Dlg->SetDateTo(QDate(2034, 12, 31));
    Dlg->InitLang();
    Dlg->FillTree();
    ToDo = std::make_unique<TffToDoPrint>();
    ToDo->SetDlg(Dlg.get());
    ToDo->Prepare();
    return *ToDo;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TdmSettingsXML> Settings;
  TmyImageList Images{48, 48};
  TSelWelderList List;
  std::unique_ptr<TffWelderPrint> ListPrint;
  std::unique_ptr<TDlgToDo> Dlg;
  std::unique_ptr<TffToDoPrint> ToDo;
};

}  // namespace

TEST_F(WelderPrintoutInspectionTest, EveryPrintoutInEveryLanguageReadsWhole) {
  enum TKind { CertISO, CertOperator, CertASME, CertAWS, WelderList_, OperatorList, ToDoList_ };
  const struct {
    const char* Name;
    TKind Kind;
    bool TwoLanguages;  // the printout offers a second language
    bool German;        // German alone
  } printouts[] = {
      {"ISO 9606-1 certificate", CertISO, true, true}, {"ISO 14732 certificate", CertOperator, true, true},
      {"ASME certificate", CertASME, true, false},     {"AWS certificate", CertAWS, true, false},
      {"welder list", WelderList_, false, true},       {"operator list", OperatorList, false, true},
      {"to-do list", ToDoList_, false, true},
  };
  for (const auto& p : printouts)
    for (TLanguages lang : {TLanguages{"en"}, TLanguages{"de"}, TLanguages{"ende"}}) {
      if ((!lang.English() && !p.German) || (lang.English() && lang.German() && !p.TwoLanguages)) continue;
      SCOPED_TRACE(std::string(p.Name) + " " + lang.Code);
      // the program speaks the first print language
      LoadLanguageData(QString::fromLatin1(lang.English() ? "en" : "de"), QStringLiteral("none"));
      const char* first = lang.English() ? "en" : "de";
      const char* second = lang.English() && lang.German() ? "de" : "none";
      TffPrintBase* made = nullptr;
      switch (p.Kind) {
        case CertISO:
        case CertOperator: {
          TWelder* w = MakeWelder();
          made = &PrepareISO(MakeISO(w, p.Kind == CertISO ? "ISO 9606-1" : "ISO 14732", p.Kind == CertISO ? "W" : "O"),
                             w, second, first);
          break;
        }
        case CertASME:
        case CertAWS:
          made = &PrepareASME(MakeASME(MakeWelder(), p.Kind == CertASME ? "A" : "W", "W", 3), second);
          break;
        case WelderList_:
        case OperatorList: made = &WelderList(p.Kind == OperatorList); break;
        case ToDoList_: made = &ToDoList(); break;
      }
      const QStringList faults = morvtest::PrintoutFaults(*made, Dir.filePath(QStringLiteral("printout.pdf")), lang, true);
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}
