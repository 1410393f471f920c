// A number typed into the PQR window's scope table, in an English and in a
// German session, follows the rule of every number cell of the program: the
// session's decimal separator, the cell's unit may follow the number, the
// scope's thickness takes a range, the impact test temperature one number;
// a text read as two numbers is answered on Return with the text kept.
// The product form ("Plate or pipe") takes an entry of its list, typed as
// its word or its code, stores the code and shows the word; a text of its
// own is answered the same way; the list shows the word too.

#include "PQRUiSupport.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/editor/PQRScopeTreeA.h"
#include "pqrui/page/PQRRows.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "lang/Lingua.h"
#include "data/Hooks.h"

using namespace morv;
using namespace pqruitest;

namespace {

struct TPQRTypedCase {
  const char* Name;
  const char* Lang;
  const char* Field;
  const char* Typed;
  const char* Stored;   // the scope's text after Return
  const char* Message;  // empty: taken
  const char* Shown = nullptr;  // the cell afterwards, where checked
};

const TPQRTypedCase kPQRTypedCases[] = {
    {"EnglishThicknessWithAComma", "en", "Thickness", "12,7", "",
     "\"12,7\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishThicknessWithItsUnit", "en", "Thickness", "12.7 mm", "12.7", ""},
    {"EnglishThicknessRange", "en", "Thickness", "3 - 24", "3 - 24", ""},
    {"EnglishImpactTemperatureWithItsUnit", "en", "ImpactTestTemp", "-20 °C", "-20", ""},
    {"EnglishImpactTemperatureTwoNumbers", "en", "ImpactTestTemp", "-20 30", "",
     "\"-20 30\" is not one number: this field takes a single number, decimals with \".\""},
    {"GermanThicknessWithAPoint", "de", "Thickness", "12.7", "",
     "\"12.7\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
    {"GermanThicknessWithItsUnit", "de", "Thickness", "12,7 mm", "12,7", ""},
    {"GermanImpactTemperatureWithItsUnit", "de", "ImpactTestTemp", "-20 °C", "-20", ""},
    {"EnglishProductFormByItsWord", "en", "PlateOrTube", "pipe", "T", "", "Pipe"},
    {"EnglishProductFormByItsCode", "en", "PlateOrTube", "P", "P", "", "Plate"},
    {"EnglishProductFormOfItsOwn", "en", "PlateOrTube", "Elbow", "",
     "\"Elbow\" is no entry of this field's list: choose one of its entries", ""},
    {"GermanProductFormByItsWord", "de", "PlateOrTube", "Rohr", "T", "", "Rohr"},
    {"GermanProductFormOfItsOwn", "de", "PlateOrTube", "Bogen", "",
     "\"Bogen\" ist kein Eintrag der Liste dieses Feldes: Wählen Sie einen ihrer Einträge", ""},
};

class PQRTypedNumbersTest : public PQRPageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PQRTypedNumbersTest, TheScopeTable) {
  const QString lang = QString::fromLatin1(GetParam());
  morvtest::LocaleGuard locale(lang == u"de" ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
  LoadLanguageData(lang, QStringLiteral("none"));
  // the data layer's texts in the session's language, as start-up wires them
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  WriteFixture();
  MakePage();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  ASSERT_NE(pqr, nullptr);
  TffPQREditDlg* win = Page->CreatePQRWin(pqr);
  QApplication::processEvents();
  TffPQRScopeTreeA* tree = win->fo_ScopeTreeA;
  TPQRScope* scope = pqr->GetScopeList()->GetItems(0);
  for (const TPQRTypedCase& c : kPQRTypedCases) {
    if (lang != QLatin1String(c.Lang)) continue;
    SCOPED_TRACE(c.Name);
    TValueData* value = scope->ValueD(QString::fromLatin1(c.Field));
    ASSERT_NE(value, nullptr);
    value->SetValue(QString());
    PVirtualNode node = nullptr;
    for (PVirtualNode n = tree->Tree->GetFirst(); n && !node; n = tree->Tree->GetNext(n))
      if (tree->GetDataName(n) == QLatin1String(c.Field)) node = n;
    ASSERT_NE(node, nullptr);
    tree->Tree->setFocus();
    const qsizetype before = Dialogs->Boxes.size();
    morvtest::TypeIntoCell(*tree->Tree, node, 1, QString::fromUtf8(c.Typed));
    morvtest::ExpectTypedAnswer(*tree->Tree, *Dialogs, before, QString::fromUtf8(c.Typed), QString::fromUtf8(c.Message));
    EXPECT_EQ(value->GetS(), QString::fromUtf8(c.Stored));
    if (c.Shown) {
      // the window's cell and the list's
      EXPECT_EQ(tree->GetCellText(node, 1, false, false), QString::fromUtf8(c.Shown));
      EXPECT_EQ(PQRCellText(scope, QString::fromLatin1(c.Field)), QString::fromUtf8(c.Shown));
    }
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, PQRTypedNumbersTest, ::testing::Values("en", "de"));

}  // namespace
