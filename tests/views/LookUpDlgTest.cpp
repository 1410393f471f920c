// The look-up side panel: what it offers for a field and what a choice writes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <pugixml.hpp>

#include "controls/GradientPanel.h"
#include "controls/tree/VTree.h"
#include "data/catalogue/Matrix.h"
#include "data/node/BaseItem.h"
#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Environment.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupProcessor.h"
#include "support/TestSupport.h"
#include "support/LookupShown.h"
#include "views/RegisterViews.h"
#include "views/lookup/LookUpDlg.h"

using namespace morv;

namespace {

// A document of its own norm.
class TDoc : public TBaseItem {
 public:
  // With an empty norm the document answers as its base class does. FNorm is read at each call, so
  // a test can change it between two bindings.
  TDoc(TBaseData* AParent, const QString& AName, QString ANorm = QString())
      : TBaseItem(AParent, AName), FNorm(std::move(ANorm)) {}
  TWorldNorm GetWorldNorm() const override { return FNorm.isEmpty() ? TBaseItem::GetWorldNorm() : FNorm; }
  QString FNorm;
};

// Files the value in its parent's list and sets the type before the text. The caller gets a plain
// pointer to work with and does not delete it.
TValueData* AddValue(TBaseData* AParent, const QString& AName, const QString& AText,
                     TValueTypeEnum AType = TValueTypeEnum::vtString) {
  auto* v = new TValueData(AParent, AName);
  AParent->AddToValueList(v);
  v->SetVType(AType);
  v->SetSilent(AText);
  return v;
}

// A small look-up list for the norm and filter rules, filed once.
void AddFixtureList() {
  // The list manager outlives a single test, so the list is looked up before it is filed again.
  if (LookupMan().GetItem(QStringLiteral("xlPanelFix_LUV"))) return;
  pugi::xml_document doc;
  // The rows differ in one rule each: "all" has no norm and fits everywhere, "iso" needs E, "us"
  // needs A or W, "hidden" is dropped by its flag and "old" by its option. The last one is the
  // entry for an empty value, whose code "&E" has to be escaped in XML.
  ASSERT_TRUE(doc.load_string(R"(<Lookups><Lookup Name="xlPanelFix_LUV">
    <Entry><Value>all</Value><LangID>vaRect</LangID><Option>g1</Option><Filter1>W</Filter1></Entry>
    <Entry><Value>iso</Value><LangID>vaRect</LangID><Option>g2</Option><WorldNorm>E</WorldNorm></Entry>
    <Entry><Value>us</Value><LangID>vaCircle</LangID><Option>g1</Option><WorldNorm>AW</WorldNorm><Filter1>WX</Filter1></Entry>
    <Entry><Value>hidden</Value><LangID>vaRect</LangID><Flag>H</Flag></Entry>
    <Entry><Value>old</Value><LangID>vaRect</LangID><Option>obs</Option></Entry>
    <Entry><Value>&amp;E</Value><LangID>xlT_None</LangID></Entry>
  </Lookup></Lookups>)"));
  TMorvLookupIO().ReadLookupListsFromDocument(doc);
}

class LookUpDlgTest : public ::testing::Test {
 protected:
  // The language is loaded once for the whole suite, so a test that switches to German has to load
  // English again before it ends.
  static void SetUpTestSuite() { LoadLanguageData(QStringLiteral("en"), QStringLiteral("none")); }
  // Each test starts with an ISO document holding one value, "vaRect", and a matrix item that
  // names the same field. The look-up code is still missing; Bind sets it.
  void SetUp() override {
    AddFixtureList();
    doc = std::make_unique<TDoc>(nullptr, QStringLiteral("Doc"), QStringLiteral("E"));
    value = AddValue(doc.get(), QStringLiteral("Field"), QStringLiteral("vaRect"));
    item = matrix.Root()->Items().AddNew();
    item->SetS(QStringLiteral("DataName"), QStringLiteral("Field"));
    panel = std::make_unique<TffLookUpDlg>();
  }
  // The code goes into the matrix item first, because InitValue gets the item and not the code.
  // Without AValue the fixture's own value is bound, so a null value cannot be tested through this
  // helper.
  void Bind(const QString& ACode, TValueData* AValue = nullptr) {
    item->SetS(QStringLiteral("Lookup"), ACode);
    panel->InitValue(AValue ? AValue : value, item, QString(), nullptr);
  }
  // Walks the tree in display order and leaves out rows that a filter has hidden, so the result is
  // what the user sees.
  QStringList Column(bool ACodes) const {
    QStringList out;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      if (panel->LookupTree->IsVisible(n)) out << (ACodes ? panel->NodeData(n)->DataValue : panel->NodeData(n)->Caption);
    return out;
  }
  QStringList Codes() const { return Column(true); }
  // Sets the state of each row, hidden ones included, so rows not named are deselected and an
  // empty list clears the selection. A code that is not in the tree is ignored without an error.
  void Select(const QStringList& ACodes) {
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      panel->LookupTree->SetSelected(n, ACodes.contains(panel->NodeData(n)->DataValue));
  }

  // Members are destroyed in reverse order: the panel goes first, while the value and the matrix
  // item it is bound to still exist.
  TMatrix matrix{QStringLiteral("PanelFix")};
  TMatrixItem* item = nullptr;
  std::unique_ptr<TDoc> doc;
  TValueData* value = nullptr;
  std::unique_ptr<TffLookUpDlg> panel;
};

// ------------------------------------------------------------ what is offered

TEST_F(LookUpDlgTest, CodesOrTextsOfAList) {
  Bind(QStringLiteral("xl_Shape_LUV"));
  EXPECT_EQ(Codes(), QStringList({"&E", "vaRect", "vaCircle", "vaRing"}));
  // the empty value's row shows its text only
  EXPECT_EQ(Column(false), QStringList({"", "vaRect", "vaCircle", "vaRing"}));
  EXPECT_EQ(panel->NodeData(panel->LookupTree->GetFirst())->Description, "None");
  EXPECT_TRUE(panel->btnOK->isEnabled());
  // The panel is not shown in this test, so isVisible would be false for any child. isHidden tells
  // whether the label itself was hidden.
  EXPECT_TRUE(panel->lblMultiSelect->isHidden());

  // "-D": the texts are shown, the codes are written
  Bind(QStringLiteral("xl_Shape_LUV-D"));
  EXPECT_EQ(Column(false), QStringList({"None", "Rectangular", "Round", "Ring"}));
  EXPECT_EQ(Codes(), QStringList({"&E", "vaRect", "vaCircle", "vaRing"}));
  EXPECT_TRUE(panel->NodeData(panel->LookupTree->GetFirst())->Description.isEmpty());
}

TEST_F(LookUpDlgTest, EntriesByNormFlagAndFilter) {
  // The part after "-F1" is looked for in Filter1: W keeps "all" (W) and "us" (WX), X keeps only
  // "us". Rows without a Filter1, such as "&E", drop out as soon as a filter is given.
  struct Case {
    const char* Norm;
    const char* Code;
    QStringList Expected;
  } cases[] = {
      {"E", "xlPanelFix_LUV", {"all", "iso", "&E"}},
      {"A", "xlPanelFix_LUV", {"all", "us", "&E"}},
      {"AW", "xlPanelFix_LUV", {"all", "us", "&E"}},
      {"EA", "xlPanelFix_LUV", {"all", "iso", "us", "&E"}},  // every norm; hidden and obsolete never
      {"A", "xlPanelFix_LUV-F1W", {"all", "us"}},
      {"A", "xlPanelFix_LUV-F1X", {"us"}},
  };
  for (const Case& c : cases) {
    doc->FNorm = QLatin1String(c.Norm);
    Bind(QLatin1String(c.Code));
    EXPECT_EQ(panel->WorldNorm(), c.Norm);
    EXPECT_EQ(Codes(), c.Expected) << c.Norm << " " << c.Code;
  }
}

TEST_F(LookUpDlgTest, ConditionTextIdsAreWorkedOutForTheNorm) {
  // "vaqWPQR" names its text by condition rows: one text under ISO, another elsewhere
  for (const char* norm : {"E", "A"}) {
    doc->FNorm = QLatin1String(norm);
    const QString expected = Lingua().TextN(norm == QLatin1String("E") ? "xlT_WPQR" : "xlT_PQR");
    // Two missing texts would be equal and pass the comparison below, so the expected one must
    // exist.
    ASSERT_FALSE(expected.isEmpty());
    Bind(QStringLiteral("xl_Qtype_LUV"));
    // The row is found by its code, and a missing code gives -1, which has to stop the test before
    // the tree is walked.
    const int row = static_cast<int>(Codes().indexOf("vaqWPQR"));
    ASSERT_GE(row, 0);
    PVirtualNode n = panel->LookupTree->GetFirst();
    for (int i = 0; i < row; ++i) n = panel->LookupTree->GetNext(n);
    EXPECT_EQ(panel->NodeData(n)->Description, expected) << norm;
    // The "-D" form changes what is shown but not the order, so the same row number still fits.
    Bind(QStringLiteral("xl_Qtype_LUV-D"));
    EXPECT_EQ(Column(false).at(row), expected) << norm;
  }
}

TEST_F(LookUpDlgTest, ProcessesOfEveryNorm) {
  struct Case {
    const char* Norm;
    const char* Present;
    const char* Absent;
  } cases[] = {{"E", "141", "GTAW"}, {"A", "GTAW", "141"}, {"W", "GTAW", "141"}, {"AW", "SMAW", "111"}};
  // ISO lists processes by number, such as 141, and the other norms by letters, such as GTAW.
  // Asking for a code that must be absent shows that the two lists are not mixed.
  for (const Case& c : cases) {
    doc->FNorm = QLatin1String(c.Norm);
    Bind(QStringLiteral("xlWeldMethods"));
    EXPECT_TRUE(Codes().contains(c.Present)) << c.Norm;
    EXPECT_FALSE(Codes().contains(c.Absent)) << c.Norm;
  }
  EXPECT_EQ(TMorvLookupProcessor::ProcessFamily("EA"), "EA");
  EXPECT_EQ(TMorvLookupProcessor::ProcessFamily("X"), "X");
}

TEST_F(LookUpDlgTest, EntriesTakeTheWidthTheyNeedAndDescriptionsTheRest) {
  // the panel as the side bar shows it: narrow
  panel->resize(240, 600);
  panel->show();
  for (const char* norm : {"A", "W"}) {
    SCOPED_TRACE(norm);
    doc->FNorm = QLatin1String(norm);
    Bind(QStringLiteral("xlWeldMethods"));
    // Showing the panel only starts its layout; the column widths are read after the pending
    // events have been handled.
    QApplication::processEvents();
    TmyVTreeColumn* entry = panel->LookupTree->Header()->Column(0);
    TmyVTreeColumn* descr = panel->LookupTree->Header()->Column(1);
    const QFontMetrics metrics(panel->LookupTree->font());
    int widest = 0;
    for (PVirtualNode n = panel->LookupTree->GetFirst(); n; n = panel->LookupTree->GetNext(n))
      widest = std::max(widest, metrics.horizontalAdvance(panel->NodeData(n)->Caption));
    // every entry ("FCAW-S") is readable, the description column gets more room than the entries
    EXPECT_GE(entry->Width(), widest);
    EXPECT_GT(descr->Width(), entry->Width());
  }
}

// The side bar of every window is a narrow column of a layout; in German the long process names
// ("Lichtbogenhandschweißen") must still show whole, the window giving the panel the room.
TEST_F(LookUpDlgTest, GermanProcessDescriptionsShowWhole) {
  // Language data is shared by the whole program, so this also changes the texts of later tests
  // until English is loaded again at the end.
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  for (TLookUpDlgLayout layout : {layQuali, layWPS}) {
    for (const char* norm : {"A", "E"}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << " norm " << norm);
      QWidget host;
      auto* lay = new QVBoxLayout(&host);
      lay->setContentsMargins(3, 3, 3, 3);
      // The host owns the panel, and both are made anew for each layout and norm, so no column
      // width is carried over from the case before.
      auto* side = new TffLookUpDlg(&host);
      lay->addWidget(side);
      side->SetLayout(layout);
      host.resize(180, 500);
      host.show();
      doc->FNorm = QLatin1String(norm);
      item->SetS(QStringLiteral("Lookup"), QStringLiteral("xlWeldMethods"));
      side->InitValue(value, item, QString(), nullptr);
      QApplication::processEvents();
      TmyVTree* tree = side->LookupTree;
      // An empty tree would meet the width checks without showing anything.
      ASSERT_GT(tree->TotalCount(), 5);
      // Both columns together must fit the visible area, so that a description can be read without
      // scrolling sideways.
      EXPECT_LE(tree->Header()->Column(0)->Width() + tree->Header()->Column(1)->Width(), tree->viewport()->width());
      morvtest::ExpectLookupShownWhole(*side, &host);
    }
  }
  // Back to English for the tests that follow; the small list is filed again in case the reload
  // dropped it.
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  AddFixtureList();
}

TEST_F(LookUpDlgTest, GasDesignationsByNorm) {
  pugi::xml_document gases;
  ASSERT_TRUE(gases.load_string(R"(<MorvaneData><Datastore>
    <Data><DESCISO14175>ISO 14175 - I1 - Ar</DESCISO14175><DESCAWS>SG-A</DESCAWS></Data>
    <Data><DESCISO14175>ISO 14175 - M21 - ArC - 18</DESCISO14175><DESCAWS/></Data>
  </Datastore></MorvaneData>)"));
  // The norm chooses the field: E reads the ISO designation, A and W the AWS one. The second gas
  // has an empty AWS field and gives no row there, so those norms get one row instead of two. An
  // unknown or empty norm gets none.
  struct Case {
    const char* Norm;
    QStringList Expected;
  } cases[] = {{"E", {"ISO 14175 - I1 - Ar", "ISO 14175 - M21 - ArC - 18"}},
               {"A", {"SG-A"}},
               {"W", {"SG-A"}},
               {"X", {}},
               {"", {}}};
  for (const Case& c : cases) {
    TLookupNodes rows;
    TMorvLookupProcessor::LoadGaseFromDocument(gases, rows, QLatin1String(c.Norm));
    QStringList got;
    for (const TTreeData& r : rows) got << r.DataValue;
    EXPECT_EQ(got, c.Expected) << c.Norm;
  }

  // the panel: ISO designations first, the AWS ones with the ASME button
  Bind(QStringLiteral("xlTARVOGas"));
  EXPECT_FALSE(panel->pnl_ISOASME->isHidden());
  // Calling first on an empty list is not allowed, so the test stops here if nothing was loaded.
  ASSERT_FALSE(Codes().isEmpty());
  EXPECT_TRUE(Codes().first().startsWith("ISO 14175"));
  // The click alone refills the tree; the field is not bound again.
  panel->rbASME->click();
  ASSERT_FALSE(Codes().isEmpty());
  EXPECT_TRUE(Codes().first().startsWith("SG-"));
}

TEST_F(LookUpDlgTest, ProcessesOfTheWeldDataRecord) {
  // The record holds the list of processes, and the bound value sits in the same record. The panel
  // is given only the value, so it has to reach the list from there.
  auto* wdr = new TDoc(doc.get(), QStringLiteral("WDR"));
  auto* list = new TItemList(wdr, QStringLiteral("QProcessDataList"));
  for (const auto& [sign, gid] : {std::pair{"A 141", "g1"}, std::pair{"B 135", "g2"}}) {
    auto* p = new TDoc(nullptr, QStringLiteral("QProcessData"));
    list->Add(p);
    AddValue(p, QStringLiteral("SignedWeldProcess"), QLatin1String(sign));
    AddValue(p, QStringLiteral("GID"), QLatin1String(gid));
  }
  TValueData* pass = AddValue(wdr, QStringLiteral("WeldProcess"), QString());
  Bind(QStringLiteral("WPQRGetProcessData"), pass);
  EXPECT_EQ(Column(false), QStringList({"A 141", "B 135"}));
  // Rows show the signed process but carry its GID, so choosing "B 135" writes "g2".
  Select({"g2"});
  panel->Accept();
  EXPECT_EQ(pass->GetValue(), "g2");
}

// ------------------------------------------------------------ writing back

TEST_F(LookUpDlgTest, JoiningChosenCodes) {
  // Empty codes are dropped, and "&E" is dropped as soon as a real code stands beside it. Alone it
  // stays in the joined text; turning it into an empty value is left to the writing step.
  struct Case {
    QStringList Codes;
    const char* Text;
  } cases[] = {{{"a"}, "a"},       {{"a", "b"}, "a, b"},   {{"", "a"}, "a"},
               {{"&E"}, "&E"},     {{"&E", "a"}, "a"},     {{}, ""}};
  for (const Case& c : cases) EXPECT_EQ(TMorvLookupChoice::Join(c.Codes), c.Text) << c.Codes.join('|').toStdString();
}

// A list's number ("1.2", as the files write it) goes into a number value with the user's decimal
// separator, as a typed number does; a text value takes it as it is.
TEST_F(LookUpDlgTest, AListsNumberTakesTheUsersSeparator) {
  // In this locale the comma is the decimal sign, so "1.2" must become "1,2" in the float value.
  morvtest::LocaleGuard german("de_DE");
  TBaseData root(nullptr, QStringLiteral("Doc"));
  auto* number = new TValueData(&root, QStringLiteral("Size"));
  root.AddToValueList(number);
  number->SetVType(TValueTypeEnum::vtFloat);
  auto* text = new TValueData(&root, QStringLiteral("Name"));
  root.AddToValueList(text);
  EXPECT_TRUE(TMorvLookupChoice::Write(number, nullptr, QStringLiteral("xl_Any"), QStringLiteral("1.2")));
  EXPECT_EQ(number->GetValue(), "1,2");
  EXPECT_TRUE(TMorvLookupChoice::Write(text, nullptr, QStringLiteral("xl_Any"), QStringLiteral("1.2")));
  EXPECT_EQ(text->GetValue(), "1.2");
}

TEST_F(LookUpDlgTest, ChoicesWriteTheirCodes) {
  // the empty-value entry empties the value
  Bind(QStringLiteral("xl_Shape_LUV"));
  Select({"&E"});
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "");
  // Emptying a field is a change like any other and must mark the value as modified.
  EXPECT_TRUE(value->Modified());

  // several rows, in list order
  Bind(QStringLiteral("xl_Shape_LUV-M"));
  EXPECT_FALSE(panel->lblMultiSelect->isHidden());
  EXPECT_TRUE(panel->LookupTree->SelectionOptions().Contains(toMultiSelect));
  // The codes are named in reverse here, yet the text follows the rows of the tree.
  Select({"vaRing", "vaRect"});
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "vaRect, vaRing");

  // the empty-value entry chosen with others does not end up in the text
  Select({"&E", "vaCircle"});
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "vaCircle");

  // nothing chosen writes nothing
  Select({});
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "vaCircle");
}

TEST_F(LookUpDlgTest, RowsHiddenByAFilterAreNotWritten) {
  Bind(QStringLiteral("xlPanelFix_LUV-M"));
  // Both rows are selected before the filter runs. "iso" has option g2 and is hidden by g1 while
  // still selected, so writing must look at visibility as well as selection.
  Select({"all", "iso"});
  panel->FilterLookUp(QStringLiteral("g1"), ftMatGroup);
  EXPECT_EQ(Codes(), QStringList({"all"}));
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "all");

  // ftNotVisible hides all rows. With "g", ftWPQRTestNorms keeps options g1 and g2 and drops "&E",
  // which has none. ftWQSWeldMethod works the other way round and removes the code it is given.
  struct Case {
    TLookupFilterType Type;
    const char* Filter;
    QStringList Expected;
  } cases[] = {{ftNotVisible, "", {}},
               {ftWPQRTestNorms, "g", {"all", "iso"}},
               {ftWQSWeldMethod, "iso", {"all", "&E"}}};
  for (const Case& c : cases) {
    Bind(QStringLiteral("xlPanelFix_LUV"));
    panel->FilterLookUp(QLatin1String(c.Filter), c.Type);
    EXPECT_EQ(Codes(), c.Expected) << c.Type;
  }
  // ftFiller shows rows again, others keep their state
  panel->FilterLookUp(QStringLiteral("g2"), ftFiller);
  EXPECT_EQ(Codes(), QStringList({"all", "iso", "&E"}));
}

TEST_F(LookUpDlgTest, UnitChoiceChangesTheUnitNotTheText) {
  // The string holds single backslashes between the units, and each unit becomes a row.
  item->SetS(QStringLiteral("EUnit"), QStringLiteral("mm\\cm\\m"));
  TOneUnitData first;
  item->SetUnit(wuSI, first);
  EXPECT_EQ(item->S("Lookup"), "xlParamUnit");
  TValueData* width = AddValue(doc.get(), QStringLiteral("Width"), QStringLiteral("12"), TValueTypeEnum::vtFloat);
  width->AUnit().SI_Unit = first;
  // Clears the flag set while the test data was built, so that the check at the end can only be
  // met by the choice.
  doc->SetModified(false);

  Bind(QStringLiteral("xlParamUnit"), width);
  EXPECT_EQ(Codes(), QStringList({"mm", "cm", "m"}));
  Select({"cm"});
  panel->Accept();
  EXPECT_EQ(width->AUnit().SI_Unit.U, "cm");
  // The number is not converted: 12 mm becomes 12 cm.
  EXPECT_EQ(width->GetValue(), "12");
  // the unit is saved with the value: the document must be saved again
  EXPECT_TRUE(width->Modified());
  EXPECT_TRUE(doc->Modified());
}

TEST_F(LookUpDlgTest, CalendarWritesFourDigitYears) {
  for (const char* locale : {"en_GB", "de_DE", "en_US"}) {
    // Each round has its own guard, so one locale ends before the next begins.
    morvtest::LocaleGuard guard{QString::fromLatin1(locale)};
    TValueData* date = AddValue(doc.get(), QStringLiteral("Date"), QString(), TValueTypeEnum::vtDate);
    Bind(QStringLiteral("xlDate"), date);
    EXPECT_EQ(panel->pnlCards->currentWidget(), panel->CardCalender);
    // The expected day is a constant, so the test needs a clock fixed to that day.
    EXPECT_EQ(panel->Calendar->selectedDate(), QDate(2026, 6, 15));  // today without a date
    panel->Calendar->setSelectedDate(QDate(2025, 3, 11));
    panel->Accept();
    EXPECT_TRUE(date->GetValue().contains("2025")) << locale << " " << date->GetValue().toStdString();
    // The order of day and month differs between the locales. Day 11 and month 3 could be swapped
    // and still form a valid date, so the stored serial date is compared and not only the year in
    // the text.
    EXPECT_EQ(SerialToDateTime(date->GetDate()).date(), QDate(2025, 3, 11)) << locale;
    // the stored date is shown when the field comes back
    panel->ClearLookup();
    Bind(QStringLiteral("xlDate"), date);
    EXPECT_EQ(panel->Calendar->selectedDate(), QDate(2025, 3, 11)) << locale;
  }
}

TEST_F(LookUpDlgTest, MemoShowsLinesAndWritesThemBack) {
  TValueData* memo = AddValue(doc.get(), QStringLiteral("Remark"), QStringLiteral("first\r\nsecond"),
                              TValueTypeEnum::vtMemo);
  Bind(QStringLiteral("xlMemo"), memo);
  EXPECT_EQ(panel->pnlCards->currentWidget(), panel->CardMemo);
  // The value keeps its lines apart with "\r\n" while the editor uses "\n", so the text is
  // converted when it is shown and again when it is written.
  EXPECT_EQ(panel->Memo->toPlainText(), "first\nsecond");
  panel->Memo->setPlainText(QStringLiteral("one\ntwo\nthree"));
  panel->Accept();
  EXPECT_EQ(memo->GetValue(), "one\r\ntwo\r\nthree");
  // An empty refusal means that the value accepts the text, line breaks included.
  EXPECT_TRUE(memo->TextRefusal(memo->GetValue()).isEmpty());

  // a text that kept the file's line mark shows it as a line break
  memo->SetSilent(QStringLiteral("a #xD b"));
  Bind(QStringLiteral("xlMemo"), memo);
  // The blanks around the mark go with it; otherwise the lines would read "a " and " b".
  EXPECT_EQ(panel->Memo->toPlainText(), "a\nb");

  // a memo emptied by the user empties the value
  panel->Memo->clear();
  // Unlike a tree without a selection, which writes nothing, an empty editor is a real input and
  // is written.
  panel->Accept();
  EXPECT_EQ(memo->GetValue(), "");
}

// ------------------------------------------------------------ binding

TEST_F(LookUpDlgTest, CardsAndLabelsByListName) {
  // The card is given as a pointer to a member, so the table names a field of the class and each
  // round reads it from the fixture's panel.
  struct Case {
    const char* Code;
    QWidget* TffLookUpDlg::*Card;
    bool Desc;
  } cases[] = {{"xlClear", &TffLookUpDlg::CardEmpty, false},
               {"xlWeldPosLUV", &TffLookUpDlg::CardTree, true},
               {"xlMatGroupLUV", &TffLookUpDlg::CardTree, true},
               {"xl_Shape_LUV", &TffLookUpDlg::CardTree, false}};
  for (const Case& c : cases) {
    Bind(QLatin1String(c.Code));
    EXPECT_EQ(panel->pnlCards->currentWidget(), (*panel).*(c.Card)) << c.Code;
    EXPECT_EQ(!panel->lblDesc->isHidden(), c.Desc) << c.Code;
    EXPECT_TRUE(panel->pnl_ISOASME->isHidden()) << c.Code;
  }
  Bind(QStringLiteral("xlMatGroupLUV"));
  EXPECT_EQ(panel->lblDesc->text(), Lingua().TextN("xlMatGroupCaption"));
}

TEST_F(LookUpDlgTest, DialogCodesAndMissingValuesBindNothing) {
  Bind(QStringLiteral("DLG_WeldersPicker"));
  EXPECT_EQ(panel->LinkedValue(), nullptr);
  EXPECT_FALSE(panel->btnOK->isEnabled());
  EXPECT_EQ(panel->LookupTree->TotalCount(), 0);
  // Without a linked value this must do nothing; the next line shows that the field kept its text.
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "vaRect");

  // Bind would put the fixture's value in place of a null one, so the item is set and InitValue
  // called by hand.
  item->SetS(QStringLiteral("Lookup"), QStringLiteral("xl_Shape_LUV"));
  panel->InitValue(nullptr, item, QString(), nullptr);
  EXPECT_FALSE(panel->btnOK->isEnabled());
  // The norm comes from the value's document, so without a value there is none.
  EXPECT_TRUE(panel->WorldNorm().isEmpty());

  Bind(QStringLiteral("xl_Shape_LUV"));
  EXPECT_TRUE(panel->btnOK->isEnabled());
  panel->ClearLookup();
  EXPECT_EQ(panel->LinkedValue(), nullptr);
  EXPECT_EQ(panel->LookupTree->TotalCount(), 0);
  EXPECT_FALSE(panel->btnOK->isEnabled());
}

TEST_F(LookUpDlgTest, ADeletedValueIsNoLongerShown) {
  auto* list = new TItemList(doc.get(), QStringLiteral("Passes"));
  auto* pass = new TDoc(nullptr, QStringLiteral("Pass"));
  list->Add(pass);
  TValueData* shape = AddValue(pass, QStringLiteral("Shape"), QStringLiteral("vaRect"));
  Bind(QStringLiteral("xl_Shape_LUV"), shape);
  ASSERT_EQ(panel->LinkedValue(), shape);
  // Deletes the record together with the value bound to the panel; neither pointer may be used
  // after this.
  list->Delete(pass);
  // Runs the event loop once, so that a reaction which was only queued has also taken place before
  // the checks.
  QApplication::processEvents();
  EXPECT_EQ(panel->LinkedValue(), nullptr);
  EXPECT_EQ(panel->LookupTree->TotalCount(), 0);
  EXPECT_FALSE(panel->btnOK->isEnabled());
  panel->Accept();  // nothing to write to, nothing breaks
}

TEST_F(LookUpDlgTest, FocusGoesBackAfterAChoice) {
  QWidget host;
  auto* back = new QPushButton(&host);
  host.show();
  Bind(QStringLiteral("xl_Shape_LUV"));
  // Bind passes no control to return to, so the same field is bound a second time with the button.
  panel->InitValue(value, item, QString(), back);
  Select({"vaRing"});
  panel->Accept();
  EXPECT_EQ(value->GetValue(), "vaRing");
  // This compares the control the panel remembers, not the one that really has the keyboard focus.
  EXPECT_EQ(panel->FocusBackControl(), back);
}

TEST_F(LookUpDlgTest, LanguageChangeEmptiesTheList) {
  Bind(QStringLiteral("xl_Shape_LUV"));
  ASSERT_GT(panel->LookupTree->TotalCount(), 0);
  LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  // The rows carry texts of the old language, so they are removed instead of translated, and the
  // field must be bound again to fill the tree.
  panel->InitLang();
  EXPECT_EQ(panel->LookupTree->TotalCount(), 0);
  EXPECT_EQ(panel->btnOK->text(), "Übernehmen");
  EXPECT_EQ(panel->pnlLayout3->Caption(), "  Auswahl");
  Bind(QStringLiteral("xl_Shape_LUV-D"));
  // Row 0 is the entry for the empty value, so "vaRect" is found at 1.
  EXPECT_EQ(Column(false).at(1), "Rechteckig");
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  AddFixtureList();
}

TEST_F(LookUpDlgTest, LayoutsAndRegistration) {
  panel->resize(350, 500);
  EXPECT_EQ(panel->Layout(), layQuali);
  // There is one Panel1, which moves between the layout panels. A new dialog starts with it in
  // pnlLayout3; the other two layouts take it to pnlLayout2 and hide the first.
  EXPECT_EQ(panel->Panel1->parentWidget(), panel->pnlLayout3);
  EXPECT_TRUE(panel->pnlLayout2->isHidden());
  for (TLookUpDlgLayout layout : {layPQR, layWPS}) {
    panel->SetLayout(layout);
    EXPECT_EQ(panel->Panel1->parentWidget(), panel->pnlLayout2);
    EXPECT_TRUE(panel->pnlLayout3->isHidden());
    EXPECT_FALSE(panel->pnlLayout2->isHidden());
  }
  panel->SetTreeFirstColWidth(140);
  EXPECT_GT(panel->LookupTree->Header()->Column(0)->Width(), 0);

  registerViews();
  for (const char* name : {"ffLOOKUPDlg_WPS", "ffLOOKUPDlg_WPQR"}) {
    const TqorEnvObjectItem* entry = EnvObjects().Find(QLatin1String(name));
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_LT(entry->CreatePriority, 0) << name;  // made on demand only
    // The registry hands out a plain TObject that the caller owns, so the cast below checks that
    // the look-up interface can be reached from it.
    std::unique_ptr<TObject> made = entry->ObjClass();
    EXPECT_NE(dynamic_cast<ILookupDlg*>(made.get()), nullptr) << name;
  }
}

}  // namespace
