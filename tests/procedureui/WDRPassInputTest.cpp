// What the pass grid of the weld data record takes from the keyboard: a word
// in a number cell ("zweihundert" as the current) and a text that is no entry
// of a coded cell's list (the current type) are answered on Return with a
// message, the typed text stays in the open editor for its correction, and
// the pass keeps what it held; corrected, the text is taken (a coded cell
// takes an entry's text as its code).
#include <QLineEdit>
#include <QTest>

#include "data/node/ValueData.h"
#include "procedures/WPQRData.h"
#include "lang/LanguageData.h"
#include "procedureui/wdr/WDRPassesSettings.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wdr/WDRTrees.h"
#include "SmokePathSupport.h"
#include "WDRCardSupport.h"
#include "WPSPagesSupport.h"
#include "support/TypedCell.h"

using namespace morv;

namespace {

class WDRPassInputTest : public wdrcard::WDRCardTest {
 protected:
  void Start(const char* ANorm = "E") {
    TffWDRMain* card = MakeCard(ANorm);
    ASSERT_NE(card, nullptr);
    WorkshopOn();
    card->PageControl->setCurrentWidget(card->SheetWeldLayers);
    Click(card->ToolBar, card->acPassesAdd);
    ASSERT_EQ(Passes()->GetCount(), 1);
    Tree = card->PassesTree();
    ASSERT_NE(Tree, nullptr);
    Pass = Passes()->ItemData(0);
  }
  int ColumnOf(const char* AValue) const {
    const PVirtualNode row = Tree->NodeOf(Pass);
    for (int c = 0; row && c < Tree->Tree->Header()->Count(); ++c)
      if (const TValueData* cell = Tree->GetValue(row, c); cell && cell->GetDataName() == QLatin1String(AValue)) return c;
    return -1;
  }
  // The cell focused, F2, the text typed over the old one, Return.
  void TypeAndReturn(const char* AValue, const QString& AText) {
    const int column = ColumnOf(AValue);
    ASSERT_GE(column, 0) << AValue;
    const PVirtualNode row = Tree->NodeOf(Pass);
    Tree->Tree->setFocus();
    Tree->Tree->ScrollIntoView(row, false);
    Tree->Tree->SetFocusedColumn(column);
    Tree->Tree->SetFocusedNode(row);
    QTest::keyClick(Tree->Tree, Qt::Key_F2);
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr) << "no editor on " << AValue;
    e->selectAll();
    smokepath::Type(e, AText);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  }
  QLineEdit* Editor() const {
    if (!Tree->Tree->IsEditing()) return nullptr;
    for (QLineEdit* l : Tree->Tree->findChildren<QLineEdit*>())
      if (l->isVisible()) return l;
    return nullptr;
  }
  QString Stored(const char* AValue) const { return Pass->ValueD(QString::fromLatin1(AValue))->GetValue(); }
  // A refused text: one message naming it, the editor open with the text.
  void ExpectRefused(const QString& AText, qsizetype ABoxesBefore) {
    ASSERT_EQ(Dialogs->Boxes.size(), ABoxesBefore + 1) << "a message on Return";
    EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(AText)) << Dialogs->Boxes.last().Text.toStdString();
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr) << "the editor stays open";
    EXPECT_EQ(e->text(), AText) << "the typed text is kept";
  }
  void Correct(const QString& AText) {
    QLineEdit* e = Editor();
    ASSERT_NE(e, nullptr);
    e->selectAll();
    smokepath::Type(e, AText);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(Tree->Tree->IsEditing());
  }

  TffPassesTree* Tree = nullptr;
  TBaseData* Pass = nullptr;
};

TEST_F(WDRPassInputTest, AWordAsTheCurrentIsRefusedAndKeptForItsCorrection) {
  Start();
  TypeAndReturn("Spannung", QStringLiteral("24"));
  TypeAndReturn("WeldSpeed", QStringLiteral("30"));
  const qsizetype boxes = Dialogs->Boxes.size();
  TypeAndReturn("Grund", QStringLiteral("zweihundert"));
  ExpectRefused(QStringLiteral("zweihundert"), boxes);
  EXPECT_EQ(Stored("Grund"), QString()) << "the pass keeps what it held";
  Correct(QStringLiteral("200"));
  EXPECT_EQ(Stored("Grund"), QStringLiteral("200"));
  EXPECT_EQ(Dialogs->Boxes.size(), boxes + 1);
}

TEST_F(WDRPassInputTest, ACodedCellTakesAnEntryOfItsListOnly) {
  Start();
  const qsizetype boxes = Dialogs->Boxes.size();
  TypeAndReturn("CurrentType", QStringLiteral("Drehstrom"));
  ExpectRefused(QStringLiteral("Drehstrom"), boxes);
  EXPECT_EQ(Stored("CurrentType"), QString());
  // the text an entry shows is taken as its code
  Correct(QStringLiteral("DC electrode positive"));
  EXPECT_EQ(Stored("CurrentType"), QStringLiteral("vaDCEP"));
  EXPECT_EQ(Dialogs->Boxes.size(), boxes + 1);
  // its code as well
  TypeAndReturn("CurrentType", QStringLiteral("vaAC"));
  EXPECT_EQ(Stored("CurrentType"), QStringLiteral("vaAC"));
  EXPECT_EQ(Dialogs->Boxes.size(), boxes + 1);
}

// Passes of one process that all name the same current type give it to the
// process card: two passes on DC+ make the 135 process "DC electrode
// positive"; a third pass on AC leaves the process as it stood.
TEST_F(WDRPassInputTest, TheProcessTakesTheCurrentTypeAllItsPassesName) {
  Start();
  TffWDRMain* card = Card.data();
  card->PageControl->setCurrentWidget(card->SheetProcessData);
  QApplication::processEvents();
  auto* processes = qobject_cast<TffWDRProzessDatasTree*>(card->TabForm(card->SheetProcessData));
  ASSERT_NE(processes, nullptr);
  Click(processes->Commands()->ToolBar, processes->Commands()->acAdd);
  auto* list = dynamic_cast<TBaseListBBase*>(WDR()->GetDataListP());
  ASSERT_EQ(list ? list->GetCount() : 0, 1);
  wpqrtest::Set(list->ItemData(0), QStringLiteral("WeldProcess"), QStringLiteral("135"));
  const auto shownCurrent = [&] {
    card->PageControl->setCurrentWidget(card->SheetProcessData);
    QApplication::processEvents();
    for (PVirtualNode n = processes->Tree->GetFirst(); n; n = processes->Tree->GetNext(n))
      if (processes->GetDataName(n) == u"CurrentType") return processes->Tree->Text(n, 1).trimmed();
    return QStringLiteral("(no row)");
  };
  ASSERT_EQ(shownCurrent(), QString());

  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 2);
  for (int i = 0; i < 2; ++i) {
    Pass = Passes()->ItemData(i);
    wpqrtest::Set(Pass, QStringLiteral("WeldProcess"), QStringLiteral("135"));
    TypeAndReturn("CurrentType", QStringLiteral("DC electrode positive"));
  }
  EXPECT_EQ(shownCurrent(), QStringLiteral("DC electrode positive"));

  card->PageControl->setCurrentWidget(card->SheetWeldLayers);
  Click(card->ToolBar, card->acPassesAdd);
  ASSERT_EQ(Passes()->GetCount(), 3);
  Pass = Passes()->ItemData(2);
  wpqrtest::Set(Pass, QStringLiteral("WeldProcess"), QStringLiteral("135"));
  TypeAndReturn("CurrentType", QStringLiteral("AC"));
  EXPECT_EQ(shownCurrent(), QStringLiteral("DC electrode positive"));
}

// A process added on the card and named after passes recorded before it
// shows their current, voltage, gas flow and heat input at once, not only
// after the next edit of a pass.
TEST_F(WDRPassInputTest, AProcessNamedAfterThePassesShowsTheirValuesAtOnce) {
  Start();
  for (const auto& [path, text] : {std::pair{"WeldProcess", "135"}, {"Grund", "210"}, {"Spannung", "26"},
                                   {"SGasMenge", "15"}, {"HeatInput", "1.2"}})
    wpqrtest::Set(Pass, QString::fromLatin1(path), QString::fromLatin1(text));
  TffWDRProzessDatasTree* processes = AddProcessOnCard(QStringLiteral("135"));
  ASSERT_NE(processes, nullptr);
  const auto shown = [&](const char* APath) {
    return processes->GetCellText(wpspages::Row(*processes, QString::fromLatin1(APath)), 1, false, false);
  };
  EXPECT_EQ(shown("StromVer/Grund"), QStringLiteral("210 A"));
  EXPECT_EQ(shown("Spannung"), QStringLiteral("26 V"));
  EXPECT_EQ(shown("SGas/Menge"), QStringLiteral("15 l/min"));
  EXPECT_EQ(shown("HeatInputA/Calc"), QStringLiteral("1.20 kJ/mm"));
}

// The process card shows the filler, its size and the gas the process's
// passes agree on where the process names none of its own; the process
// entry keeps holding none (a saved file stays as it was).
TEST_F(WDRPassInputTest, TheProcessCardShowsTheFillerAndGasItsPassesAgreeOn) {
  Start();
  TBaseData* filler = wpqrtest::AddItem(dynamic_cast<TItemList*>(WDR()->GetData(QStringLiteral("SZWList"))), QStringLiteral("SZW"));
  ASSERT_NE(filler, nullptr);
  wpqrtest::Set(filler, QStringLiteral("SZWNo"), QStringLiteral("1"));
  wpqrtest::Set(filler, QStringLiteral("Descr"), QStringLiteral("G 42 4 M21 3Si1"));
  for (const auto& [path, text] : {std::pair{"WeldProcess", "135"}, {"SZWNo", "1"}, {"SZWSize", "1.2"}, {"GasNo", "M21"}})
    wpqrtest::Set(Pass, QString::fromLatin1(path), QString::fromLatin1(text));
  TffWDRProzessDatasTree* processes = AddProcessOnCard(QStringLiteral("135"));
  ASSERT_NE(processes, nullptr);
  const auto shown = [&](const char* APath) {
    return processes->GetCellText(wpspages::Row(*processes, QString::fromLatin1(APath)), 1, false, false);
  };
  EXPECT_EQ(shown("SZW/Descr"), QStringLiteral("G 42 4 M21 3Si1"));
  EXPECT_EQ(shown("SZW/DMesser"), QStringLiteral("1.2 mm"));
  EXPECT_EQ(shown("SGas/Descr"), QStringLiteral("M21"));
  const TBaseData* process = WDR()->GetDataListP()->ItemData(0);
  for (const char* path : {"SZW/Descr", "SZW/DMesser", "SGas/Descr"})
    EXPECT_EQ(wpqrtest::Get(process, QString::fromLatin1(path)), QString()) << path;
}

// A process typed into a pass's process cell names a process of the record
// by its letter, its process or its label (letter case ignored) and links
// the pass to it, as the side panel's pick does; a text that names none is
// refused with a message naming the record's processes, the typed text
// kept. An ISO pass may name its process by number and keeps such a text.
TEST_F(WDRPassInputTest, AProcessTypedIntoAPassNamesAProcessOfTheRecordOrIsRefused) {
  const struct {
    const char* norm;
    const char *first, *second;  // the processes typed on the process card
    struct {
      const char* typed;
      const char* shown;  // the cell afterwards; nullptr: refused
      int linked;         // the process entry the pass links to afterwards (-1: none)
    } steps[5];
  } cases[] = {
      {"W", "GTAW", "SMAW",
       {{"GTAW", "A) GTAW", 0}, {"b", "B) SMAW", 1}, {"FCAW", nullptr, 1}, {"a) gtaw", "A) GTAW", 0}, {"smaw", "B) SMAW", 1}}},
      {"A", "GTAW", "SMAW",
       {{"gtaw", "A) GTAW", 0}, {"C", nullptr, 0}, {"B", "B) SMAW", 1}, {"A) GTAW", "A) GTAW", 0}, {"b) Smaw", "B) SMAW", 1}}},
      {"E", "141", "111",
       {{"b", "B) 111", 1}, {"A) 141", "A) 141", 0}, {"141", "141", -1}, {"GTAW", "GTAW", -1}, {"a", "A) 141", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.norm);
    Start(c.norm);
    TffWDRMain* card = Card.data();
    card->PageControl->setCurrentWidget(card->SheetProcessData);
    QApplication::processEvents();
    auto* processes = qobject_cast<TffWDRProzessDatasTree*>(card->TabForm(card->SheetProcessData));
    ASSERT_NE(processes, nullptr);
    const qsizetype boxesBefore = Dialogs->Boxes.size();
    // no process yet: the message says so
    card->PageControl->setCurrentWidget(card->SheetWeldLayers);
    QApplication::processEvents();
    if (c.norm != std::string("E")) {
      TypeAndReturn("WeldProcess", QString::fromLatin1(c.first));
      ASSERT_EQ(Dialogs->Boxes.size(), boxesBefore + 1) << "a message on Return";
      EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(QStringLiteral("none yet")))
          << Dialogs->Boxes.last().Text.toStdString();
      if (QLineEdit* e = Editor()) QTest::keyClick(e, Qt::Key_Escape);
      QApplication::processEvents();
    }
    card->PageControl->setCurrentWidget(card->SheetProcessData);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) Click(processes->Commands()->ToolBar, processes->Commands()->acAdd);
    ASSERT_EQ(WDR()->GetDataListP()->GetCount(), 2);
    wpspages::ShowAll(*processes);
    for (int i = 0; i < 2; ++i)
      morvtest::TypeIntoCell(*processes->Tree, wpspages::Row(*processes, QStringLiteral("WeldProcess")), i + 1,
                             QString::fromLatin1(i == 0 ? c.first : c.second));
    QApplication::processEvents();
    card->PageControl->setCurrentWidget(card->SheetWeldLayers);
    QApplication::processEvents();
    const auto* pass = dynamic_cast<const TQPass*>(Pass);
    ASSERT_NE(pass, nullptr);
    for (const auto& step : c.steps) {
      SCOPED_TRACE(step.typed);
      const qsizetype boxes = Dialogs->Boxes.size();
      const QString before = Stored("WeldProcess");
      TypeAndReturn("WeldProcess", QString::fromLatin1(step.typed));
      if (!step.shown) {
        ExpectRefused(QString::fromLatin1(step.typed), boxes);
        const QString expected = QStringLiteral("A) %1, B) %2").arg(QLatin1String(c.first), QLatin1String(c.second));
        EXPECT_TRUE(Dialogs->Boxes.last().Text.contains(expected)) << Dialogs->Boxes.last().Text.toStdString();
        EXPECT_EQ(Stored("WeldProcess"), before) << "the pass keeps what it held";
        if (QLineEdit* e = Editor()) QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
      } else {
        EXPECT_EQ(Dialogs->Boxes.size(), boxes) << "no message";
        EXPECT_EQ(Tree->Tree->Text(Tree->NodeOf(Pass), ColumnOf("WeldProcess")).trimmed(), QString::fromLatin1(step.shown));
      }
      const TBaseData* linked = pass->GetLinkedProcess();
      EXPECT_EQ(linked, step.linked < 0 ? nullptr : WDR()->GetDataListP()->ItemData(step.linked));
    }
    delete Card.data();
  }
}

}  // namespace
