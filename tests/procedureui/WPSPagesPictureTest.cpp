// The sketch page of the WPS window: the instruction by norm, loading and
// deleting sketches through the chooser, the symbol buttons, Enter through
// the dimensions, the flags of the pictures and a read-only document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "procedures/WPSData.h"
#include "procedures/WPSTestSupport.h"
#include "procedureui/wps/editor/WPSPicture.h"
#include "views/MorvImage.h"
#include "views/editors/MorvCtrls.h"
#include "views/editors/MorvCtrls2.h"
#include "views/sketch/SketchDlg.h"
#include "WPSPagesSupport.h"

using namespace morv;

namespace {

class WPSPagesPictureTest : public wpspages::TWPSPageFixture {
 protected:
  // The page over the sketch part of the WPS, as the window makes it.
  std::unique_ptr<TffPicture> Page() {
    auto page = std::make_unique<TffPicture>();
    page->InitLang();
    page->SetData(m_wps->GetDataD_Pics());
    page->AfterSetData();
    page->resize(900, 600);
    page->show();
    return page;
  }
  // A small PNG file; its path.
  QString PngFile(const QString& AName, QColor AColor) {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(AColor);
    const QString path = m_dir.filePath(AName);
    img.save(path, "PNG");
    return path;
  }
  TPicData* Pic1() const { return m_wps->GetDataD_Pics()->Pic1(); }
  TPicData* Pic2() const { return m_wps->GetDataD_Pics()->Pic2(); }

  std::shared_ptr<TScriptedDialogService> m_dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope m_scope{m_dialogs};
  QTemporaryDir m_dir;
};

}  // namespace

TEST_F(WPSPagesPictureTest, InstructionShowsForASMEAndAWSOnly) {
  const struct {
    const char* norm;
    bool shown;
  } cases[] = {{"E", false}, {"A", true}, {"W", true}};
  for (const auto& c : cases) {
    m_wps->EA()->SetValue(QString::fromLatin1(c.norm));
    auto page = Page();
    EXPECT_EQ(!page->pnlInstruction->isHidden(), c.shown) << c.norm;
    EXPECT_TRUE(page->lblInstruction->text().startsWith(QStringLiteral("Sketches, Production Drawings"))) << c.norm;
    EXPECT_TRUE(page->lblInstruction->wordWrap());
  }
}

TEST_F(WPSPagesPictureTest, CaptionsAndLayout) {
  m_wps->SetModified(false);
  auto page = Page();
  EXPECT_EQ(page->PC->tabText(0), QStringLiteral("Joint design"));
  EXPECT_EQ(page->PC->tabText(1), QStringLiteral("Welding sequence"));
  EXPECT_EQ(page->GroupBox2->title(), QStringLiteral("Remark"));
  EXPECT_EQ(page->GroupBox1->title(), QStringLiteral("Dimensions"));
  EXPECT_EQ(page->SymbolButtons.size(), 9);
  QString symbols;
  for (QPushButton* b : page->SymbolButtons) symbols += b->text();
  EXPECT_EQ(symbols, QStringLiteral("αβγδεØ±≥≤"));
  EXPECT_EQ(page->BtnLoad1->size(), QSize(82, 49));
  // design defaults of the flags, which a new document keeps without being changed by showing them
  EXPECT_TRUE(page->PicVerb->Center());
  EXPECT_TRUE(page->PicFolge->Center());
  EXPECT_FALSE(page->PicVerb->Stretch());
  EXPECT_TRUE(page->PicFolge->Stretch());
  EXPECT_TRUE(page->chCenter1->isChecked());
  EXPECT_TRUE(page->chStretch2->isChecked());
  EXPECT_TRUE(Pic1()->Center()->GetS().isEmpty());
  EXPECT_FALSE(m_wps->GetModified());
}

TEST_F(WPSPagesPictureTest, DimensionsAndRemarkAreBound) {
  m_wps->GetDataD_Pics()->ValueD(QStringLiteral("Masse/M3"))->SetValue(QStringLiteral("60°"));
  auto page = Page();
  EXPECT_EQ(page->E_Mas[2]->text(), QStringLiteral("60°"));
  page->E_Mas[9]->setText(QStringLiteral("2 mm"));
  page->E_Mas[9]->setModified(true);
  page->E_Mas[9]->DoOnValue();
  EXPECT_EQ(m_wps->GetDataD_Pics()->ValueD(QStringLiteral("Masse/M10"))->GetS(), QStringLiteral("2 mm"));
  page->M_Mass->setPlainText(QStringLiteral("root gap by tack welds"));
  page->M_Mass->document()->setModified(true);
  page->M_Mass->DoOnValue();
  EXPECT_EQ(m_wps->GetDataD_Pics()->ValueD(QStringLiteral("Desc"))->GetS(), QStringLiteral("root gap by tack welds"));
}

TEST_F(WPSPagesPictureTest, LoadingAndDeletingASketchSetBothValues) {
  auto page = Page();
  const QString red = PngFile(QStringLiteral("joint.png"), Qt::red);
  m_dialogs->QueueDialog([red](QObject* ADialog) {
    auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
    return dlg && dlg->LoadPictureFile(red) ? int(mrOk) : int(mrCancel);
  });
  page->BtnLoad1->click();
  EXPECT_EQ(Pic1()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_FALSE(Pic1()->Data()->GetS().isEmpty());
  EXPECT_EQ(Pic1()->Data()->GetS(), page->PicVerb->GetStringData());
  EXPECT_TRUE(page->PicVerb->HasPicture());
  EXPECT_TRUE(Pic2()->Data()->GetS().isEmpty()) << "the other sketch is untouched";

  // the second tab works on the second picture
  const QString blue = PngFile(QStringLiteral("sequence.png"), Qt::blue);
  m_dialogs->QueueDialog([blue](QObject* ADialog) {
    auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
    return dlg && dlg->LoadPictureFile(blue) ? int(mrOk) : int(mrCancel);
  });
  page->BtnLoad2->click();
  EXPECT_EQ(Pic2()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_NE(Pic2()->Data()->GetS(), Pic1()->Data()->GetS());

  // cancel changes nothing
  const QString before = Pic1()->Data()->GetS();
  m_dialogs->QueueDialogResult(mrCancel);
  page->BtnLoad1->click();
  EXPECT_EQ(Pic1()->Data()->GetS(), before);

  page->BtnDelete1->click();
  EXPECT_TRUE(Pic1()->Data()->GetS().isEmpty());
  EXPECT_TRUE(Pic1()->Kind()->GetS().isEmpty());
  EXPECT_FALSE(page->PicVerb->HasPicture());
  EXPECT_FALSE(Pic2()->Data()->GetS().isEmpty());
  EXPECT_TRUE(m_dialogs->Boxes.isEmpty());
}

TEST_F(WPSPagesPictureTest, ASketchThatCantBeReadShowsOneMessageAndKeepsTheValues) {
  auto page = Page();
  const QString red = PngFile(QStringLiteral("joint.png"), Qt::red);
  m_dialogs->QueueDialog([red](QObject* ADialog) {
    auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
    return dlg && dlg->LoadPictureFile(red) ? int(mrOk) : int(mrCancel);
  });
  page->BtnLoad1->click();
  const QString data = Pic1()->Data()->GetS();
  ASSERT_FALSE(data.isEmpty());
  // the chooser closes with OK but gives nothing that reads as a picture
  m_dialogs->QueueDialogResult(mrOk);
  page->BtnLoad1->click();
  EXPECT_EQ(m_dialogs->Boxes.size(), 1);
  EXPECT_EQ(Pic1()->Data()->GetS(), data);
  EXPECT_EQ(Pic1()->Kind()->GetS(), QStringLiteral("PNG"));
  EXPECT_TRUE(page->PicVerb->HasPicture()) << "the picture shown stays";
}

TEST_F(WPSPagesPictureTest, FullViewShowsACopyOfThePicture) {
  auto page = Page();
  // nothing to show: no dialog
  page->BtnVoll1->click();
  EXPECT_TRUE(m_dialogs->Dialogs.isEmpty());
  const QString red = PngFile(QStringLiteral("joint.png"), Qt::red);
  m_dialogs->QueueDialog([red](QObject* ADialog) {
    auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
    return dlg && dlg->LoadPictureFile(red) ? int(mrOk) : int(mrCancel);
  });
  page->BtnLoad1->click();
  QSize shown;
  m_dialogs->QueueDialog([&shown](QObject* ADialog) {
    if (auto* dlg = qobject_cast<TDlgPic*>(ADialog)) shown = dlg->Image->pixmap().size();
    return int(mrOk);
  });
  page->BtnVoll1->click();
  EXPECT_EQ(shown, QSize(40, 30));
}

TEST_F(WPSPagesPictureTest, SymbolButtonsTypeIntoTheFocusedEditAtTheCaret) {
  auto page = Page();
  QApplication::setActiveWindow(page.get());
  TMorvEditS* edit = page->E_Mas[0];
  edit->setFocus();
  edit->setText(QStringLiteral("60"));
  edit->setCursorPosition(2);
  page->SymbolButtons[0]->click();  // α
  EXPECT_EQ(edit->text(), QStringLiteral("60α"));
  edit->setCursorPosition(0);
  page->SymbolButtons[6]->click();  // ±
  EXPECT_EQ(edit->text(), QStringLiteral("±60α"));
  edit->selectAll();
  page->SymbolButtons[5]->click();  // Ø replaces the selection
  EXPECT_EQ(edit->text(), QStringLiteral("Ø"));
  // the remark takes them too
  page->M_Mass->setFocus();
  page->M_Mass->setPlainText(QStringLiteral("t "));
  page->M_Mass->moveCursor(QTextCursor::End);
  page->SymbolButtons[7]->click();  // ≥
  EXPECT_EQ(page->M_Mass->toPlainText(), QStringLiteral("t ≥"));
}

TEST_F(WPSPagesPictureTest, FlagsFollowTheDocument) {
  Pic1()->Center()->SetValue(QStringLiteral("False"));
  Pic1()->Strech()->SetValue(QStringLiteral("True"));
  auto page = Page();
  EXPECT_FALSE(page->PicVerb->Center());
  EXPECT_TRUE(page->PicVerb->Stretch());
  EXPECT_FALSE(page->chCenter1->isChecked());
  Pic2()->Strech()->SetValue(QStringLiteral("False"));
  EXPECT_FALSE(page->PicFolge->Stretch());
  EXPECT_FALSE(page->chStretch2->isChecked());
  // the user's box goes into the document
  page->chCenter1->click();
  EXPECT_TRUE(TextToBool(Pic1()->Center()->GetS()));
  EXPECT_TRUE(page->PicVerb->Center());
}

TEST_F(WPSPagesPictureTest, ReadOnlyDocumentShowsButTakesNoChange) {
  const QString red = PngFile(QStringLiteral("joint.png"), Qt::red);
  {
    auto page = Page();
    m_dialogs->QueueDialog([red](QObject* ADialog) {
      auto* dlg = qobject_cast<TDlgLoadSketch*>(ADialog);
      return dlg && dlg->LoadPictureFile(red) ? int(mrOk) : int(mrCancel);
    });
    page->BtnLoad1->click();
  }
  m_wps->SetReadOnly(true);
  auto page = Page();
  EXPECT_FALSE(page->BtnLoad1->isEnabled());
  EXPECT_FALSE(page->BtnDelete1->isEnabled());
  EXPECT_FALSE(page->BtnLoad2->isEnabled());
  EXPECT_FALSE(page->chCenter1->isEnabled());
  EXPECT_TRUE(page->E_Mas[0]->isReadOnly());
  EXPECT_TRUE(page->BtnVoll1->isEnabled());
  const QString data = Pic1()->Data()->GetS();
  page->BtnDelete1Click(page->BtnDelete1);
  EXPECT_EQ(Pic1()->Data()->GetS(), data);
  page->BtnVoll1->click();
  EXPECT_EQ(m_dialogs->Dialogs.size(), 2) << "the chooser before, the full view now";
}

TEST_F(WPSPagesPictureTest, EnterInADimensionMovesOnToTheNextOne) {
  auto page = Page();
  QApplication::setActiveWindow(page.get());
  QApplication::processEvents();
  // a click into the first field, then only keys, on into the right column
  QTest::mouseClick(page->E_Mas[0], Qt::LeftButton);
  const QString typed[] = {QStringLiteral("t = 10 mm"), QStringLiteral("b = 2 mm"), QStringLiteral("c = 1.5 mm"),
                           QStringLiteral("h = 2 mm"), QStringLiteral("r = 6 mm"), QStringLiteral("d = 168.3 mm")};
  for (const QString& t : typed) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, t);
    QTest::keyClick(focused, Qt::Key_Return);
    QApplication::processEvents();
  }
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(page->E_Mas[i]->text(), typed[i]);
    EXPECT_EQ(m_wps->GetDataD_Pics()->ValueD(QStringLiteral("Masse/M%1").arg(i + 1))->GetS(), typed[i]);
  }
  EXPECT_EQ(QApplication::focusWidget(), page->E_Mas[6]) << "the caret waits in the next empty field";
}
