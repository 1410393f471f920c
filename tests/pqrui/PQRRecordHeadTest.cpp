// The head of a PQR in its window as the user meets it: the standard the PQR
// was qualified to typed and kept, the tab marked " *" while the register has
// unsaved changes and Ctrl+S saving it from the PQR's tab (a value still
// being typed included), and the date's hint whole in the session's language.

#include "PQRUiSupport.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "pqr/PQRIO.h"
#include "pqrui/editor/PQREditDlg.h"
#include "pqrui/page/PQRHeader.h"
#include "views/editors/MorvComp.h"
#include "views/editors/MorvCtrls2.h"

namespace pqruitest {

using namespace morv;

class PQRRecordHeadTest : public PQRPageTest {
 protected:
  TffPQREditDlg* OpenWindow(const char* ANo) {
    TPQRData* pqr = PQRNamed(QString::fromLatin1(ANo));
    TffPQREditDlg* win = pqr ? Page->CreatePQRWin(pqr) : nullptr;
    QApplication::processEvents();
    return win;
  }
  QString TabText(TffPQREditDlg* AWin) const { return Page->PC->tabText(Page->PC->indexOf(AWin->parentWidget())); }
  // Types AText over the edit's text as the user does (no Return).
  static void TypeOver(QLineEdit* AEdit, const QString& AText) {
    AEdit->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(AEdit->window()));
    QTest::mouseClick(AEdit, Qt::LeftButton, Qt::NoModifier, AEdit->rect().center());
    EXPECT_TRUE(AEdit->hasFocus());
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
  }
  // The file's value of the PQR, read as the next start reads it.
  static QString Saved(const char* ANo, const char* AName) {
    TAllPQRData reg;
    const TIOFileResult result = TPQRIO::LoadData(&reg, SC_PQR_FILE);
    EXPECT_EQ(result.ResultType(), TIOFileResultType::iorOK);
    for (int i = 0; i < reg.PQRs()->GetCount(); ++i)
      if (Val(reg.PQRs()->GetItems(i), "PQRNo") == QLatin1String(ANo)) return Val(reg.PQRs()->GetItems(i), AName);
    return QStringLiteral("<none>");
  }
};

// The standard is a field of the head: it shows what the PQR holds, takes
// what is typed, marks the tab, and Ctrl+S in the PQR's tab saves it and a
// test number still being typed; the marker goes with the save.
TEST_F(PQRRecordHeadTest, TheStandardIsTypedMarkedAndSavedWithCtrlS) {
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = OpenWindow("K");
  ASSERT_NE(win, nullptr);
  TffPQRHeader* head = win->fo_PQRHeader;
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->eProofNorm, nullptr);
  EXPECT_EQ(head->eProofNorm->text(), QStringLiteral("ISO 15614-1"));
  EXPECT_EQ(TabText(win), QStringLiteral("K"));

  TypeOver(head->eProofNorm, QStringLiteral("ASME"));
  // the list's code completes what was typed
  EXPECT_EQ(head->eProofNorm->text(), QStringLiteral("ASME IX"));
  QTest::keyClick(head->eProofNorm, Qt::Key_Return);
  QApplication::processEvents();
  TPQRData* pqr = PQRNamed(QStringLiteral("K"));
  EXPECT_EQ(Val(pqr, "ProofNorm"), QStringLiteral("ASME IX"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return TabText(win) == QStringLiteral("K *"); }, 2000)) << TabText(win).toStdString();

  TypeOver(head->eTestNo, QStringLiteral("T-99"));
  QTest::keyClick(head->eTestNo, Qt::Key_S, Qt::ControlModifier);

  QApplication::processEvents();
  EXPECT_FALSE(TheRegister().GetModified());
  EXPECT_EQ(Saved("K", "ProofNorm"), QStringLiteral("ASME IX"));
  EXPECT_EQ(Saved("K", "TestNo"), QStringLiteral("T-99"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return TabText(win) == QStringLiteral("K"); }, 2000)) << TabText(win).toStdString();
}

// The hint of an empty test date is in the session's language and whole.
TEST_F(PQRRecordHeadTest, TheDateHintIsWholeInTheSessionsLanguage) {
  WriteFixture();
  MakePage();
  TffPQREditDlg* win = OpenWindow("K");
  ASSERT_NE(win, nullptr);
  const struct {
    const char* Lang;
    const char* Hint;
  } cases[] = {{"en", "Please enter a date"}, {"de", "Bitte Datum angeben"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lang);
    LoadLanguageData(QString::fromLatin1(c.Lang), QStringLiteral("none"));
    Page->InitLang();
    QApplication::processEvents();
    QLineEdit* date = win->fo_PQRHeader->eDate1;
    EXPECT_EQ(date->placeholderText(), QString::fromUtf8(c.Hint));
    // the room for text: the edit's inside less the calendar button's margin and the edit's own
    const QMargins margins = date->textMargins();
    EXPECT_GE(date->contentsRect().width() - margins.left() - margins.right() - 4,
              date->fontMetrics().horizontalAdvance(date->placeholderText()));
    // the overview's head (read-only) shows the same whole hint
    EXPECT_EQ(Header()->eDate1->placeholderText(), QString::fromUtf8(c.Hint));
  }
  LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
}

}  // namespace pqruitest
