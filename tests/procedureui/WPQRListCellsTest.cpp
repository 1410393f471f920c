// Every list cell of a WPQR's cards (head, range of approval, weld data
// record) and test pages as a user types into it in the German program: a
// word of an entry in German or in English, or its code, is stored as the
// entry's code (so the English certificate prints the English words); a text
// that is no entry is refused with the usual message by a closed list and
// kept for its correction, and kept as typed by an open one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <set>

#include "WDRCardSupport.h"
#include "WPQRTestsSupport.h"
#include "WPSPagesSupport.h"
#include "controls/tree/VTree.h"
#include "controls/tree/VTreeHeader.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"
#include "procedureui/wdr/WDRMain.h"
#include "procedureui/wpqr/WPQRCards.h"
#include "support/TypedCell.h"

using namespace morv;

namespace {

// The lists whose cells keep a text that is no entry (a standard, a
// designation or a joint description of the user's own); every other list
// of the record takes nothing but its entries.
const QStringList kListCellsOpenLists = {
    "xlWPQR_TestNormLUV",     "xl_WPQR_ProofNormLUV",    "xl_WPQR_ProofNormE_LUV",      "xl_WPQR_ProofNormA_LUV",
    "xl_WPQR_ProofNormW_LUV", "xl_WPQR_HT_MethodLUV",    "xl_WPQR_IT_NotchLocationLUV", "xl_WPSGasGroup_LU",
    "xl_JointDesign_AW_LUV",  "xl_WeldMethods_LUV",     "xl_WeldPos_LUV",              "xl_FillerProductForm_LUV"};

// One entry a list offers for a norm, with its words.
struct TListCellEntry {
  QString Code;
  QString De;
  QString En;
};

// The entries the value's list offers for its norm, each with its German and
// English words (entries without both are left out).
std::vector<TListCellEntry> ListCellEntries(const TValueData& AValue, QString* AListName) {
  std::vector<TListCellEntry> entries;
  TMorvLookupRec rec;
  if (!TMorvLookupUtils::GetLookupInfo(&AValue, rec) || rec.MultiSelect) return entries;
  *AListName = rec.LookupItemName;
  const QString norm = AValue.GetWorldNorm();
  if (const TLookupItem* list = LookupMan().GetItem(rec.LookupItemName)) {
    for (const auto& e : list->LookupEntryList()) {
      if (e->Flag.contains(u'H') || e->Option.contains(QLatin1String("obs")) || e->Value.startsWith(u'&')) continue;
      if (!e->WorldNorm.isEmpty() && !e->WorldNorm.contains(norm)) continue;
      const TLinguaItem* words =
          Lingua().GetLangItem(QStringLiteral("New"), Lingua().ResolveTextID(e->TextID, norm).remove(u' '));
      if (words && !words->GetText("de").isEmpty() && !words->GetText("en").isEmpty())
        entries.push_back({e->Value, words->GetText("de").trimmed(), words->GetText("en").trimmed()});
    }
  } else if (const TLinguaItem* head = Lingua().GetLangItem(QStringLiteral("New"), rec.LookupItemName);
             head && head->Value == u"LU") {
    for (const auto& e : head->LookupList())
      if (!e->Value.isEmpty() && !e->GetText("de").isEmpty() && !e->GetText("en").isEmpty())
        entries.push_back({e->Value, e->GetText("de").trimmed(), e->GetText("en").trimmed()});
  } else {
    AListName->clear();
  }
  return entries;
}

// A list cell found on a card: its tree, the value and where it shows.
struct TListCell {
  TffMatrixTreeBase* Tree = nullptr;
  TValueData* Value = nullptr;
  PVirtualNode Node = nullptr;
  int Column = 0;
};

// The first list cell of the visible trees below ARoot whose value is not in ADone.
TListCell NextListCell(QWidget* ARoot, const std::set<const TValueData*>& ADone) {
  for (TffMatrixTreeBase* tree : ARoot->findChildren<TffMatrixTreeBase*>()) {
    if (!tree->isVisible()) continue;
    for (PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
      if (tree->Tree->IsFiltered(n)) continue;
      for (int c = 0; c < tree->Tree->Header()->Count(); ++c) {
        TValueData* v = tree->GetCellRealValue(n, c);
        if (!v || ADone.count(v) || v->GetDataName() == u"Procedure" || !tree->TreeEditing(n, c)) continue;
        QString list;
        if (!ListCellEntries(*v, &list).empty()) return {tree, v, n, c};
      }
    }
  }
  return {};
}

class WPQRListCellsTest : public wpqrtests::WPQRTestsCardTest {
 protected:
  void SetUp() override {
    WPQRTestsCardTest::SetUp();
    for (const char* n : wdrcard::kWDRForms) {
      const QString name = QString::fromLatin1(n);
      if (const TqorEnvObjectItem* item = EnvObjects().Find(name)) App->Objects.Add(name, item->ObjClass, -1);
    }
    LoadLanguageData(QStringLiteral("de"), QStringLiteral("none"));
  }
  void TearDown() override {
    WPQRTestsCardTest::TearDown();
    LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  }

  // Types AText into the cell: false when no editor opened.
  bool TypeInto(const TListCell& ACell, const QString& AText) {
    TmyVTree& tree = *ACell.Tree->Tree;
    tree.ScrollIntoView(ACell.Node, true, false);
    tree.SetFocusedColumn(ACell.Column);
    tree.SetFocusedNode(ACell.Node);
    QTest::keyClick(&tree, Qt::Key_F2);
    QLineEdit* editor = morvtest::OpenLineEditor(tree);
    if (!editor) return false;
    editor->selectAll();
    for (const QChar ch : AText) {
      if (ch.unicode() < 128)
        QTest::keyClick(editor, char(ch.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
  }

  // Every list cell shown below ARoot answered by the rule; the data names
  // of the cells tried, "<list>:<data name>".
  QStringList CheckListCells(QWidget* ARoot, std::set<const TValueData*>& ADone) {
    QStringList tried;
    for (TListCell cell = NextListCell(ARoot, ADone); cell.Value; cell = NextListCell(ARoot, ADone)) {
      ADone.insert(cell.Value);
      QString list;
      const std::vector<TListCellEntry> entries = ListCellEntries(*cell.Value, &list);
      // a field of the same tree once (each test's result, each process's current type)
      const QString key = cell.Tree->objectName() + u'/' + list + u':' + cell.Value->GetDataName();
      if (FTriedKeys.contains(key)) continue;
      FTriedKeys << key;
      // the last entry offered: neither the default nor an entry an earlier one shares a word with
      const TListCellEntry& entry = entries.back();
      const QString what = list + QLatin1Char(':') + cell.Value->GetDataName();
      SCOPED_TRACE(what.toStdString() + " " + entry.Code.toStdString());
      tried << what;
      const TListCellEntry other = entries.size() > 1 ? entries.front() : entry;
      // its German word, its English word, its code in small letters: the code each time
      const struct {
        QString Typed;
        QString Code;
      } words[] = {{entry.De, entry.Code}, {other.En, other.Code}, {entry.Code.toLower(), entry.Code}};
      for (const auto& w : words) {
        const qsizetype boxes = App->Dialogs->Boxes.size();
        if (!TypeInto(cell, w.Typed)) {
          ADD_FAILURE() << "no editor";
          break;
        }
        morvtest::ExpectTypedAnswer(*cell.Tree->Tree, *App->Dialogs, boxes, w.Typed, QString());
        EXPECT_EQ(cell.Value->GetS(), w.Code) << w.Typed.toStdString();
      }
      // a text of the user's own: kept by an open list, refused by a closed one
      const QString own = QStringLiteral("ISO 17636-1 Eigenes");
      const qsizetype boxes = App->Dialogs->Boxes.size();
      if (!TypeInto(cell, own)) continue;
      if (kListCellsOpenLists.contains(list)) {
        morvtest::ExpectTypedAnswer(*cell.Tree->Tree, *App->Dialogs, boxes, own, QString());
        EXPECT_EQ(cell.Value->GetS(), own);
      } else {
        morvtest::ExpectTypedAnswer(
            *cell.Tree->Tree, *App->Dialogs, boxes, own,
            QStringLiteral("\"%1\" ist kein Eintrag der Liste dieses Feldes: Wählen Sie einen ihrer Einträge").arg(own));
        EXPECT_EQ(cell.Value->GetS(), entry.Code);
      }
    }
    return tried;
  }

  QStringList FTriedKeys;

  // Every tab of every tab control below ACard in front in turn, the list cells checked.
  QStringList CheckCard(QWidget* ACard, std::set<const TValueData*>& ADone) {
    QStringList tried = CheckListCells(ACard, ADone);
    for (QTabWidget* tabs : ACard->findChildren<QTabWidget*>())
      for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        for (TffColDataTree* tree : tabs->widget(i)->findChildren<TffColDataTree*>())
          if (tree->isVisible()) wpspages::ShowAll(*tree);
        tried << CheckListCells(tabs->widget(i), ADone);
      }
    return tried;
  }
};

TEST_F(WPQRListCellsTest, EveryListCellStoresTheCodeOfAWordTypedInEitherLanguageAndRefusesOthersWhereClosed) {
  for (const char* norm : {"E", "A"}) {
    SCOPED_TRACE(norm);
    const QString no = QStringLiteral("Q-") + QLatin1String(norm);
    TffWPQROne* win = OpenTests(no);
    ASSERT_NE(win, nullptr);
    win->resize(1600, 1200);
    // every test chosen, each with a result row and a requirement row where it may have one
    App->Dialogs->QueueDialog([](QObject* ADialog) {
      auto* dlg = qobject_cast<TffWPQRNewTestDlg*>(ADialog);
      if (!dlg) dlg = ADialog->findChild<TffWPQRNewTestDlg*>();
      if (dlg)
        for (TQTestItemCheckbox* box : dlg->CheckBoxes()) box->setChecked(true);
      return int(mrOk);
    });
    QTest::mouseClick(win->btn1, Qt::LeftButton);
    TffWPQRTests* card = Card(win);
    ASSERT_NE(card, nullptr);
    for (TWPQRTestTab* tab : card->TestPages()) {
      if (!card->TabShown(tab)) continue;
      card->PagesTests->setCurrentWidget(tab);
      QApplication::processEvents();
      if (TffWPQRTestRunTree* runs = Runs(card, tab->Test())) {
        Click(runs, runs->acRunTestNew);
        if (runs->acRunTestNewRequirement->isEnabled()) Click(runs, runs->acRunTestNewRequirement);
      }
    }
    std::set<const TValueData*> done;
    QStringList tried;
    FTriedKeys.clear();
    for (QWidget* c : {win->CardHead, win->CardScope, win->CardProtocol, win->CardTests}) {
      if (!c || !win->CardForm(c)) continue;
      win->ShowCard(c);
      QApplication::processEvents();
      // the lists of the weld data record hold one item each
      for (QToolBar* bar : win->CardForm(c)->findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
          if ((a->objectName() == u"acAdd" || a->objectName() == u"acWPQRScopeProcessAdd") && a->isEnabled()) a->trigger();
      QApplication::processEvents();
      tried << CheckCard(win->CardForm(c), done);
    }
    // the cells the users named are among them
    for (const char* cell : {"xlWPQR_TT_TypeLUV:QTTType", "xl_WPQR_XT_KindLUV:Kind", "xl_WPQR_QualityLevelLUV:QualityLevel",
                             "xlWPQR_TestNormLUV:QTestNorm", "xl_WPSManuAuto_LU:ManuAuto", "xl_Currenttype_LUV:CurrentType",
                             "xl_TestPieceType_LUV:ProductForm"})
      EXPECT_TRUE(tried.contains(QString::fromLatin1(cell))) << cell << "\n" << tried.join(u'\n').toStdString();
    // a new ISO process names none (every row shows); the gas table and the range are the ISO record's
    if (QString::fromLatin1(norm) == u"E")
      for (const char* cell : {"xl_TransferMode_LUV:Uebergang", "xl_GasKind_LUV:GasKind", "xl_Backing_Range_LUV:Backing",
                               "xl_WPQR_RunsLUV:Runs"})
        EXPECT_TRUE(tried.contains(QString::fromLatin1(cell))) << cell << "\n" << tried.join(u'\n').toStdString();
    win->CanCloseForm();
  }
}

}  // namespace
