// A number typed into a cell of the cost calculation, in an English and in a
// German session, follows the rule of every number cell of the program: the
// session's decimal separator, the cell's unit may follow the number, and a
// text read as two numbers is answered on Return, naming the separator, with
// the text kept in the open editor.
#include "CostWindowSupport.h"

#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "lang/Lingua.h"
#include "data/Hooks.h"

using namespace morv;
using namespace costui;

namespace {

struct TCostTypedCase {
  const char* Name;
  const char* Lang;
  const char* Typed;
  const char* Shown;    // the cell after Return
  const char* Message;  // empty: taken
};

const TCostTypedCase kCostTypedCases[] = {
    {"EnglishComma", "en", "11,5", "", "\"11,5\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishWithItsUnit", "en", "11.5 cm/min", "11.5 cm/min", ""},
    {"EnglishRange", "en", "10 - 12", "",
     "\"10 - 12\" is not one number: this field takes a single number, decimals with \".\""},
    {"GermanPoint", "de", "11.5", "",
     "\"11.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
    {"GermanWithItsUnit", "de", "11,5 cm/min", "11,5 cm/min", ""},
    {"GermanWord", "de", "zwanzig", "", "\"zwanzig\" ist keine Zahl: Schreiben Sie eine Zahl wie 12,5"},
};

class CostTypedNumbersTest : public CostWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CostTypedNumbersTest, TheTravelSpeedCell) {
  const QString lang = QString::fromLatin1(GetParam());
  morvtest::LocaleGuard locale(lang == u"de" ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
  LoadLanguageData(lang, QStringLiteral("none"));
  // the data layer's texts in the session's language, as start-up wires them
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  ShowCalcTab();
  FillExample(Calc(0));
  const QString path = QStringLiteral("OverView/WeldSpeed");
  for (const TCostTypedCase& c : kCostTypedCases) {
    if (lang != QLatin1String(c.Lang)) continue;
    SCOPED_TRACE(c.Name);
    Calc(0)->ValueD(path)->SetValue(QStringLiteral("30"));
    const qsizetype before = Dialogs->Boxes.size();
    Edit().Tree->setFocus();
    morvtest::TypeIntoCell(*Edit().Tree, EditRow(path), 1, QString::fromUtf8(c.Typed));
    morvtest::ExpectTypedAnswer(*Edit().Tree, *Dialogs, before, QString::fromUtf8(c.Typed), QString::fromUtf8(c.Message));
    if (*c.Message) {
      EXPECT_EQ(Calc(0)->ValueD(path)->GetS(), QStringLiteral("30"));
    } else {
      EXPECT_EQ(Edit().GetCellText(EditRow(path), 1, false, false), QString::fromUtf8(c.Shown));
      EXPECT_DOUBLE_EQ(Calc(0)->F(path), 11.5);
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, CostTypedNumbersTest, ::testing::Values("en", "de"));

}  // namespace
