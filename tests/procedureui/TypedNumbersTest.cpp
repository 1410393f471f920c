// A number typed into a cell of the WPS pass table or of the WPQR's range of
// approval, in an English and in a German session: what the cell then shows,
// what the document stores, and the message of a text the session's number
// format reads as two numbers or as none (the editor stays open with the
// text for its correction). A unit the cell shows anyway may be typed after
// the number; the WPS parameters take a range ("22 - 26"), the range of
// approval's limits one number.

#include <gtest/gtest.h>


#include "SmokePathSupport.h"
#include "WPQRPageSupport.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "support/TestSupport.h"
#include "support/TypedCell.h"
#include "lang/Lingua.h"
#include "data/Hooks.h"

using namespace morv;

namespace {

struct TTypedNumberCase {
  const char* Name;
  const char* Lang;   // the session: "en" (en_GB) or "de" (de_DE)
  const char* Kind;   // "WPS" (the first pass) or "WPQR" (the range of approval's overview)
  const char* Field;  // the row's data path
  const char* Typed;
  const char* Shown;   // the cell after Return
  const char* Stored;  // the document's text after Return
  const char* Message; // the message on Return; empty: none
};

const TTypedNumberCase kTypedNumberCases[] = {
    {"EnglishVoltageWithAComma", "en", "WPS", "Spannung", "11,5", "", "",
     "\"11,5\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishVoltage", "en", "WPS", "Spannung", "11.5", "11.5 V", "11.5", ""},
    {"EnglishVoltageRange", "en", "WPS", "Spannung", "22 - 26", "22 - 26 V", "22 - 26", ""},
    {"EnglishVoltageTwoNumbersByABlank", "en", "WPS", "Spannung", "22 26", "", "",
     "\"22 26\" is no number or range here: write one number, or two joined by \"-\", decimals with \".\""},
    {"EnglishVoltageWithItsUnit", "en", "WPS", "Spannung", "24 V", "24 V", "24", ""},
    {"EnglishCurrentWithAComma", "en", "WPS", "StromVer/Grund", "1,200", "", "",
     "\"1,200\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishPulseCurrentWithAComma", "en", "WPS", "StromVer/Impuls", "55,5", "", "",
     "\"55,5\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishPulseCurrent", "en", "WPS", "StromVer/Impuls", "55 A", "55 A", "55", ""},
    {"EnglishImpactTemperatureWithItsUnit", "en", "WPQR", "ImpactTemp", "-20 °C", "-20 °C", "-20", ""},
    {"EnglishImpactTemperatureRange", "en", "WPQR", "ImpactTemp", "-20 - -30", "", "",
     "\"-20 - -30\" is not one number: this field takes a single number, decimals with \".\""},
    {"EnglishImpactTemperatureWithAComma", "en", "WPQR", "ImpactTemp", "-2,5", "", "",
     "\"-2,5\" is no number here: write decimals with \".\" and no thousands separator"},
    {"EnglishImpactTemperatureAWord", "en", "WPQR", "ImpactTemp", "cold", "", "",
     "\"cold\" is no number: write a number such as 12.5"},
    {"GermanVoltageWithAPoint", "de", "WPS", "Spannung", "55.5", "", "",
     "\"55.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
    {"GermanVoltage", "de", "WPS", "Spannung", "11,5 V", "11,5 V", "11,5", ""},
    {"GermanVoltageRange", "de", "WPS", "Spannung", "22,5-26", "22,5-26 V", "22,5-26", ""},
    {"GermanPulseCurrentWithAPoint", "de", "WPS", "StromVer/Impuls", "5.5", "", "",
     "\"5.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
    {"GermanCurrent", "de", "WPS", "StromVer/Grund", "120", "120 A", "120", ""},
    {"GermanImpactTemperatureWithItsUnit", "de", "WPQR", "ImpactTemp", "-20 °C", "-20 °C", "-20", ""},
    {"GermanImpactTemperatureTwoNumbers", "de", "WPQR", "ImpactTemp", "-20 30", "", "",
     "\"-20 30\" ist keine einzelne Zahl: Dieses Feld nimmt eine Zahl auf, Dezimalstellen mit \",\""},
    {"GermanImpactTemperatureWithAPoint", "de", "WPQR", "ImpactTemp", "-2.5", "", "",
     "\"-2.5\" ist hier keine Zahl: Schreiben Sie Dezimalstellen mit \",\" und ohne Tausendertrennzeichen"},
};

// Types each case of the session and kind into the tree and checks it.
void CheckCases(const char* ALang, const char* AKind, TffColDataTree& ATree, int AColumn, TBaseData* AData,
                TScriptedDialogService& ADialogs) {
  for (const TTypedNumberCase& c : kTypedNumberCases) {
    if (qstrcmp(c.Lang, ALang) != 0 || qstrcmp(c.Kind, AKind) != 0) continue;
    SCOPED_TRACE(c.Name);
    const QString path = QString::fromUtf8(c.Field);
    TValueData* value = AData->ValueD(path);
    ASSERT_NE(value, nullptr) << c.Field;
    value->SetValue(QString());
    const qsizetype boxes = ADialogs.Boxes.size();
    morvtest::TypeIntoCell(*ATree.Tree, wpspages::Row(ATree, path), AColumn, QString::fromUtf8(c.Typed));
    morvtest::ExpectTypedAnswer(*ATree.Tree, ADialogs, boxes, QString::fromUtf8(c.Typed), QString::fromUtf8(c.Message));
    EXPECT_EQ(value->GetS(), QString::fromUtf8(c.Stored));
    if (!*c.Message)
      EXPECT_EQ(ATree.GetCellText(wpspages::Row(ATree, path), AColumn, false, false), QString::fromUtf8(c.Shown));
  }
}

const char* LocaleOf(const char* ALang) { return qstrcmp(ALang, "de") == 0 ? "de_DE" : "en_GB"; }

class TypedNumbersTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TypedNumbersTest, WPSPassCells) {
  morvtest::LocaleGuard locale(QString::fromLatin1(LocaleOf(GetParam())));
  smokepath::TSmokeApp app{QString::fromLatin1(GetParam())};
  // the data layer's texts in the session's language, as start-up wires them
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  app.AnswerNewWPS(QStringLiteral("IN-1"), QString());
  const smokepath::TSmokeApp::TPassTab tab = app.NewWPSOnPassTab();
  TWPSData* wps = tab.WPS;
  ASSERT_NE(wps, nullptr);
  TWPSLageTree* tree = tab.Tree;
  ASSERT_NE(tree, nullptr);
  TBaseData* pass = wps->GetDataC()->GetLagen()->GetItems(0);
  CheckCases(GetParam(), "WPS", *tree, tree->GetColumn(pass)->Index(), pass, *app.Dialogs);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TypedNumbersWPQRTest : public wpqrtest::WPQRTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TypedNumbersWPQRTest, RangeOfApprovalCells) {
  morvtest::LocaleGuard locale(QString::fromLatin1(LocaleOf(GetParam())));
  LoadLanguageData(QString::fromLatin1(GetParam()), QStringLiteral("none"));
  // the data layer's texts in the session's language, as start-up wires them
  DataHooks().MatrixTranslator = [](const QString& ASection, const QString& AIdent) {
    return Lingua().Text(ASection, AIdent);
  };
  {
    wpqrpage::TWPQRApp app;
    wpqrpage::TWPQRApp::WriteWPQR(QStringLiteral("Q-1"), QStringLiteral("E"), QStringLiteral("vaInprogress"));
    app.ShowPage();
    TffWPQROne* win = app.Open(QStringLiteral("Q-1"));
    ASSERT_NE(win, nullptr);
    win->ShowCard(win->CardScope);
    QApplication::processEvents();
    auto* tree = win->findChild<TffWPQRScopeDataA*>();
    ASSERT_NE(tree, nullptr);
    wpspages::ShowAll(*tree);
    TBaseData* head = tree->GetData();
    ASSERT_NE(head, nullptr);
    CheckCases(GetParam(), "WPQR", *tree, 1, head, *app.Dialogs);
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, TypedNumbersTest, ::testing::Values("en", "de"));
INSTANTIATE_TEST_SUITE_P(Sessions, TypedNumbersWPQRTest, ::testing::Values("en", "de"));

}  // namespace
