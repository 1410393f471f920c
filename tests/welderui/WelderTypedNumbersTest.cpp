// A number typed into the test piece's thickness of a qualification's
// scope table, in an English and in a German session, follows the rule of
// every number cell of the program: the session's decimal separator, the
// cell's unit may follow the number, and a text read as two numbers is
// answered on Return, naming the separator, with the text kept.

#include <QTabWidget>

#include "QualiFormsSupport.h"
#include "framework/DialogService.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "lang/Lingua.h"
#include "data/Hooks.h"
#include "welderui/editor/ScopeTree.h"

using namespace morv;
using namespace welderuitest;

namespace {

struct TWelderTypedCase {
  const char* Name;
  const char* Lang;
  const char* Typed;
  const char* Stored;   // the test piece's thickness after Return
  const char* Message;  // empty: taken
};

const TWelderTypedCase kWelderTypedCases[] = {
    {"EnglishComma", "en", "12,5", "", "\"12,5\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishWithItsUnit", "en", "12.5 mm", "12.5", ""},
    {"GermanPoint", "de", "12.5", "",
     "\"12.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
    {"GermanWithItsUnit", "de", "12,5 mm", "12,5", ""},
};

class WelderTypedNumbersTest : public QualiFormsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WelderTypedNumbersTest, TheTestPiecesThickness) {
  const QString lang = QString::fromLatin1(GetParam());
  morvtest::LocaleGuard locale(lang == u"de" ? QStringLiteral("de_DE") : QStringLiteral("en_GB"));
  LoadLanguageData(lang, QStringLiteral("none"));
  // the data layer's texts in the session's language, as start-up wires them
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope{dialogs};
  TWelder* w = AddWelder(QStringLiteral("Kim"));
  Open(w, AddQuali(w, QStringLiteral("ISO 9606-1"), QStringLiteral("E"), QStringLiteral("W")));
  // the test piece's column of the thickness, in the table that shows it
  TffScopeTree* table = nullptr;
  TValueData* value = nullptr;
  PVirtualNode row = nullptr;
  const int column = 1;
  for (TffScopeTree* t : SubFormsOf<TffScopeTree>())
    for (PVirtualNode n = t->Tree->GetFirst(); n && !row; n = t->Tree->GetNext(n))
      if (TValueData* v = t->GetValue(n, column); v && v->GetXMLName() == u"wqsThickness") {
        table = t;
        row = n;
        value = v;
      }
  ASSERT_NE(row, nullptr);
  // its page of the editor in front
  QTabWidget* pages = Form()->PagesQuali;
  for (QWidget* p = table; p; p = p->parentWidget())
    if (pages->indexOf(p) >= 0) pages->setCurrentWidget(p);
  QApplication::processEvents();
  for (const TWelderTypedCase& c : kWelderTypedCases) {
    if (lang != QLatin1String(c.Lang)) continue;
    SCOPED_TRACE(c.Name);
    value->SetValue(QString());
    const qsizetype before = dialogs->Boxes.size();
    morvtest::TypeIntoCell(*table->Tree, row, column, QString::fromUtf8(c.Typed));
    morvtest::ExpectTypedAnswer(*table->Tree, *dialogs, before, QString::fromUtf8(c.Typed), QString::fromUtf8(c.Message));
    EXPECT_EQ(value->GetS(), QString::fromUtf8(c.Stored));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, WelderTypedNumbersTest, ::testing::Values("en", "de"));

}  // namespace
