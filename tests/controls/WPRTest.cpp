// The rich-text editor and its tool bar: the RTF text, plain-text mode and pasting, the context
// menu, merge fields turned into text objects, the page in the middle of the view, the page-range
// text and printing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ControlsTestUtil.h"
#include "RtfTestUtil.h"
#include "controls/Hooks.h"
#include "controls/ImageList.h"
#include "controls/MyWPR.h"
#include "controls/MyWPR_p.h"
#include "controls/Rtf.h"
#include "controls/WPToolbar.h"
#include "framework/DialogService.h"

using namespace morv;

namespace {

// ---- the page-range text ----

struct RangeCase {
  const char* Text;
  TWPPageRange Expected;
};

TEST(WPRPageRange, ParsesFromToAndCopies) {
  const TWPPageRange defaults{1, 9, 1, false};
  const RangeCase cases[] = {
      {"2-3*2", {2, 3, 2, true}},
      {"*3", {1, 9, 3, false}},  // all pages three times
      {"", {1, 9, 1, false}},
      {"4", {4, 4, 1, true}},
      {" 2 - 5 ", {2, 5, 1, true}},
      {"x-5", {1, 5, 1, true}},  // what is no number keeps the default
      {"3-", {3, 9, 1, true}},
      {"2-y*z", {2, 9, 1, true}},
      {"*0", {1, 9, 1, false}},
      {"*5000", {1, 9, 999, false}},
      {"abc", {1, 9, 1, false}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const TWPPageRange r = ParsePageRange(QString::fromUtf8(c.Text), defaults);
    EXPECT_EQ(r.From, c.Expected.From);
    EXPECT_EQ(r.To, c.Expected.To);
    EXPECT_EQ(r.Copies, c.Expected.Copies);
    EXPECT_EQ(r.PageRange, c.Expected.PageRange);
  }
}

// ---- the RTF text ----

TEST(WPRText, SettingPlainTextRtfOrNothing) {
  TmyWPR wpr;
  int loaded = 0;
  QObject::connect(&wpr, &TmyWPR::OnAfterLoadString, [&](TmyWPR*) { ++loaded; });

  wpr.SetasS(QStringLiteral("Pre-heat 150 °C\r\nInterpass 250 °C"));
  EXPECT_EQ(wpr.document()->blockCount(), 1) << "all in the first paragraph";
  EXPECT_EQ(wpr.document()->firstBlock().text(), QStringLiteral("Pre-heat 150 °C\u2028Interpass 250 °C"));

  wpr.SetasS(QStringLiteral("{\\rtf1\\ansi {\\b bold}\\par second}"));
  EXPECT_EQ(wpr.toPlainText(), QStringLiteral("bold\nsecond"));
  EXPECT_TRUE(wpr.document()->firstBlock().begin().fragment().charFormat().font().bold());

  wpr.SetasS(QString());
  EXPECT_TRUE(wpr.document()->isEmpty());
  EXPECT_EQ(wpr.asS(), QString());
  EXPECT_EQ(loaded, 3);
}

TEST(WPRText, ReadingDropsControlCharactersButKeepsTabsAndLines) {
  TmyWPR wpr;
  QTextCursor(wpr.document()).insertText(QStringLiteral("a\tb\fc\x01\x1f" "d"));
  QTextCursor c(wpr.document());
  c.movePosition(QTextCursor::End);
  c.insertBlock();
  c.insertText(QStringLiteral("next"));
  const QString s = wpr.asS();
  for (QChar ch : s)
    if (ch.unicode() < 32) EXPECT_TRUE(ch == u'\t' || ch == u'\n' || ch == u'\r') << int(ch.unicode());
  TmyWPR back;
  back.SetasS(s);
  EXPECT_EQ(back.toPlainText(), QStringLiteral("a\tbcd\nnext"));
}

TEST(WPRText, DefaultFontIsArialEightDrawnAsLiberationSans) {
  TmyWPR wpr;
  EXPECT_EQ(wpr.ZeqFont().family(), QStringLiteral("Arial"));
  EXPECT_EQ(wpr.ZeqFont().pointSizeF(), 8);
  EXPECT_EQ(QFontInfo(wpr.document()->defaultFont()).family(), QStringLiteral("Liberation Sans"));
  wpr.SetZeqFont(QFont(QStringLiteral("Courier New"), 11));
  EXPECT_EQ(wpr.document()->defaultFont().pointSizeF(), 11);
  EXPECT_EQ(QFontInfo(wpr.document()->defaultFont()).family(), QStringLiteral("Liberation Mono"));
}

// ---- pasting ----

QMimeData* FormattedMime() {
  auto* m = new QMimeData;
  m->setHtml(QStringLiteral("<b>bold</b> <i>text</i>"));
  m->setText(QStringLiteral("bold text"));
  m->setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi {\\b bold} {\\i text}}");
  return m;
}

bool AnyFormatted(const QTextDocument* Doc) {
  for (QTextBlock b = Doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.fontWeight() >= QFont::DemiBold || f.fontItalic()) return true;
    }
  return false;
}

TEST(WPRPaste, FormattedUnlessPlainOrFlat) {
  struct Case {
    const char* Name;
    bool Plain;
    TWPPasteOptions Options;
    TWPPasteMode Mode;
    bool Formatted;
  };
  const Case cases[] = {
      {"standard: RTF of the clipboard", false, {}, wpPasteStandard, true},
      {"plain-text mode", true, {}, wpPasteStandard, false},
      {"paste flat", false, poPasteFlat, wpPasteStandard, false},
      {"as text", false, {}, wpPasteAsText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QGuiApplication::clipboard()->setMimeData(FormattedMime());
    TmyWPR wpr;
    wpr.SetZeqPlainText(c.Plain);
    wpr.SetZeqPasteOptions(c.Options);
    wpr.PasteFromClipboard(c.Mode);
    EXPECT_EQ(wpr.toPlainText().trimmed(), QStringLiteral("bold text"));
    EXPECT_EQ(AnyFormatted(wpr.document()), c.Formatted);
  }
}

TEST(WPRPaste, CopyOffersRtfThatPastesBack) {
  TmyWPR from;
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QTextCursor(from.document()).insertText(QStringLiteral("Ø 1.2 mm"), bold);
  from.selectAll();
  from.copy();
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(clip->hasFormat(QStringLiteral("text/rtf"))) << clip->formats().join(u',').toStdString();
  TmyWPR to;
  to.PasteFromClipboard();
  EXPECT_EQ(to.toPlainText(), QStringLiteral("Ø 1.2 mm"));
  EXPECT_TRUE(AnyFormatted(to.document()));
}

// ---- context menu ----

TEST(WPRMenu, EntriesFollowSelectionAndClipboard) {
  TmyWPR wpr;
  TWPRDefaultPopupMenu* menu = wpr.findChild<TWPRDefaultPopupMenu*>();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->MICut->text(), QStringLiteral("Cut"));
  wpr.setPlainText(QStringLiteral("some text"));

  QGuiApplication::clipboard()->clear();
  menu->DoPopup();
  EXPECT_FALSE(menu->MICut->isEnabled());
  EXPECT_FALSE(menu->MICopy->isEnabled());
  EXPECT_FALSE(menu->MIPaste->isEnabled());

  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  menu->DoPopup();
  EXPECT_FALSE(menu->MICut->isEnabled());
  EXPECT_TRUE(menu->MIPaste->isEnabled());

  wpr.selectAll();
  menu->DoPopup();
  EXPECT_TRUE(menu->MICut->isEnabled());
  EXPECT_TRUE(menu->MICopy->isEnabled());
}

TEST(WPRMenu, TextsComeFromTheInstalledTexts) {
  ControlsHooks().Texts = [](const QString& Id, const QString&) {
    return Id == u"wprCut" ? QStringLiteral("Ausschneiden") : QString();
  };
  TmyWPR wpr;
  TWPRDefaultPopupMenu* menu = wpr.findChild<TWPRDefaultPopupMenu*>();
  EXPECT_EQ(menu->MICut->text(), QStringLiteral("Ausschneiden"));
  EXPECT_EQ(menu->MICopy->text(), QStringLiteral("Copy")) << "no text: the English one";
}

// ---- merge fields, visibility ----

TEST(WPRFields, MergeFieldsBecomeOneTextObject) {
  TmyWPR wpr;
  wpr.SetasS(QStringLiteral("{\\rtf1\\ansi Welder: {\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt {\\b Jo}{\\i hn}}}, "
                            "{\\field{\\*\\fldinst MERGEFIELD Stamp}{\\fldrslt S1}} and "
                            "{\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt again}}}"));
  wpr.Field2TextObj(QStringLiteral("Name"), QStringLiteral("WelderName"));
  const QString d = rtftest::Describe(*wpr.document()).join(u'\n');
  EXPECT_EQ(d.count(QStringLiteral("{obj WelderName}")), 2) << d.toStdString();
  EXPECT_FALSE(d.contains(QStringLiteral("merge=Name")));
  EXPECT_TRUE(d.contains(QStringLiteral("merge=Stamp")));
  EXPECT_EQ(wpr.toPlainText(), QStringLiteral("Welder: \uFFFC, S1 and \uFFFC"));
  // the objects go into the RTF as fields of their name and come back
  TmyWPR back;
  back.SetasS(wpr.asS());
  EXPECT_EQ(rtftest::Describe(*back.document()).join(u'\n').count(QStringLiteral("{obj WelderName}")), 2);
}

TEST(WPRVisible, ShowAndHideAreReported) {
  QWidget w;
  auto* wpr = new TmyWPR(&w);
  int changes = 0;
  QObject::connect(wpr, &TmyWPR::OnVisibleChange, [&](TmyWPR*) { ++changes; });
  w.show();
  wpr->hide();
  wpr->show();
  EXPECT_EQ(changes, 3);
}

// ---- pages and printing ----

// A document of several pages: numbered paragraphs.
void FillPages(TmyWPR& Wpr, int Paragraphs) {
  QStringList lines;
  for (int i = 1; i <= Paragraphs; ++i) lines << QStringLiteral("Paragraph %1 of the procedure").arg(i);
  Wpr.setPlainText(lines.join(u'\n'));
}

int PdfPages(const QString& File) {
  QFile f(File);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray pdf = f.readAll();
  return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
}

TEST(WPRPages, PageInTheMiddleOfTheView) {
  TmyWPR wpr;
  wpr.resize(400, 300);
  FillPages(wpr, 400);
  ctltest::Show(&wpr);
  ASSERT_GE(wpr.PageCount(), 5);
  // the first paragraph of the fourth printed page
  const auto printed = wprinternal::PrintLayout(wpr.document());
  QTextBlock first = printed->begin();
  while (first.isValid() && wprinternal::PageOfPosition(printed.get(), first.position(), printed->pageSize().height()) < 3)
    first = first.next();
  ASSERT_TRUE(first.isValid());
  const QTextBlock shown = wpr.document()->findBlockByNumber(first.blockNumber());
  auto scrollTopTo = [&](int Y) {  // puts the paragraph's top at Y of the view
    wpr.setTextCursor(QTextCursor(shown));
    QScrollBar* bar = wpr.verticalScrollBar();
    bar->setValue(bar->value() + wpr.cursorRect().top() - Y);
    ASSERT_EQ(wpr.cursorRect().top(), Y);
  };
  const int middle = wpr.viewport()->height() / 2;
  // page 3 ends below the middle: page 3 (index 2)
  scrollTopTo(middle + 4);
  EXPECT_EQ(wpr.ZEQPageNumber(), 2);
  // page 3 ends above the middle: page 4
  scrollTopTo(middle - 4);
  EXPECT_EQ(wpr.ZEQPageNumber(), 3);
  // the top of the document
  wpr.verticalScrollBar()->setValue(0);
  EXPECT_EQ(wpr.ZEQPageNumber(), 0);
}

struct PrintCase {
  const char* Name;
  QString PageRange;
  std::function<void(TPrintDialogSite*)> Choose;  // what the user changes in the dialog
  int ExpectedPages;                              // pages in the PDF
};

TEST(WPRPrint, DialogPresetsAndPrintsTheChosenPages) {
  QTemporaryDir dir;
  TmyWPR wpr;
  wpr.resize(400, 300);
  FillPages(wpr, 200);
  ctltest::Show(&wpr);
  const int pages = wpr.PageCount();
  ASSERT_GE(pages, 3);
  const PrintCase cases[] = {
      {"2-3*2: pages 2 to 3 twice", QStringLiteral("2-3*2"),
       [](TPrintDialogSite* d) {
         EXPECT_EQ(d->printRange(), QAbstractPrintDialog::PageRange);
         EXPECT_EQ(d->fromPage(), 2);
         EXPECT_EQ(d->toPage(), 3);
         EXPECT_EQ(d->printer()->copyCount(), 2);
       },
       4},
      {"*3: all pages three times", QStringLiteral("*3"),
       [](TPrintDialogSite* d) { EXPECT_EQ(d->printRange(), QAbstractPrintDialog::AllPages); }, 3 * pages},
      {"current page", QString(), [](TPrintDialogSite* d) { d->setPrintRange(QAbstractPrintDialog::CurrentPage); }, 1},
      {"range beyond the end", QStringLiteral("2-99"), [](TPrintDialogSite*) {}, pages - 1},
  };
  int n = 0;
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto dialogs = std::make_shared<TScriptedDialogService>();
    dialogs->QueueDialog([&](QObject* d) {
      auto* site = qobject_cast<TPrintDialogSite*>(d);
      EXPECT_TRUE(site);
      if (site) c.Choose(site);
      return mrOk;
    });
    TDialogServiceScope scope(dialogs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = dir.filePath(QStringLiteral("p%1.pdf").arg(++n));
    printer.setOutputFileName(file);
    EXPECT_TRUE(wpr.PrintDialog(c.PageRange, &printer));
    EXPECT_EQ(dialogs->Dialogs, QStringList{QStringLiteral("PrintDialogSite")});
    EXPECT_EQ(PdfPages(file), c.ExpectedPages);
  }
  // cancelled: nothing printed
  auto dialogs = std::make_shared<TScriptedDialogService>();
  TDialogServiceScope scope(dialogs);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("cancel.pdf")));
  EXPECT_FALSE(wpr.PrintDialog(QString(), &printer));
}

TEST(WPRPrint, PagesFollowThePageSetup) {
  QTemporaryDir dir;
  TmyWPR wpr;
  FillPages(wpr, 120);
  const int a4 = wpr.PageCount();
  TRtfPageSetup setup = RtfPageSetup(wpr.document());
  setup.Landscape = true;
  SetRtfPageSetup(wpr.document(), setup);
  EXPECT_GT(wpr.PageCount(), a4) << "landscape pages hold fewer lines";
  QPdfWriter pdf(dir.filePath(QStringLiteral("l.pdf")));
  EXPECT_EQ(wpr.PrintPages(&pdf, 1, 2, 2, false), 4);
  EXPECT_GT(pdf.pageLayout().fullRect(QPageLayout::Point).width(), pdf.pageLayout().fullRect(QPageLayout::Point).height());
}

// ---- tool bar ----

TEST(WPToolbar, FormatsTheSelectionAndFollowsTheCursor) {
  QWidget w;
  auto* wpr = new TmyWPR(&w);
  auto* bar = new TffWPToolbar(&w);
  EXPECT_FALSE(bar->WPABold1->isEnabled()) << "no editor yet";
  bar->SetWPR(wpr);
  EXPECT_TRUE(bar->WPABold1->isEnabled());
  wpr->setPlainText(QStringLiteral("root pass"));
  QTextCursor c(wpr->document());
  c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
  wpr->setTextCursor(c);
  bar->WPABold1->trigger();
  bar->WPACenter1->trigger();
  const QTextBlock b = wpr->document()->firstBlock();
  EXPECT_TRUE(b.begin().fragment().charFormat().font().bold());
  EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(bar->WPACenter1->isChecked());
  EXPECT_FALSE(bar->WPALeft1->isChecked());

  // the cursor in plain text: bold off
  c.movePosition(QTextCursor::End);
  wpr->setTextCursor(c);
  EXPECT_FALSE(bar->WPABold1->isChecked());
  c.setPosition(2);
  wpr->setTextCursor(c);
  EXPECT_TRUE(bar->WPABold1->isChecked());

  bar->WPCBFontSize->setCurrentText(QStringLiteral("14"));
  emit bar->WPCBFontSize->textActivated(QStringLiteral("14"));
  EXPECT_EQ(wpr->textCursor().charFormat().fontPointSize(), 14);

  bar->acWPShowFormat->trigger();
  EXPECT_TRUE(wpr->ShowFormat());
  EXPECT_TRUE(wpr->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
  bar->acWPShowFormat->trigger();
  EXPECT_FALSE(wpr->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);

  // image indexes: known keys only
  TmyImageList images(16, 16);
  images.Add(QPixmap(16, 16));
  bar->SetImageList(&images);
  bar->SetImageIndex(QStringLiteral("Nonsense"), 0);
  bar->SetImageIndex(QStringLiteral("Bold"), 5);  // no such image: kept
  const qint64 before = bar->WPABold1->icon().cacheKey();
  bar->SetImageIndex(QStringLiteral("Bold"), 0);
  EXPECT_NE(bar->WPABold1->icon().cacheKey(), before);

  // the editor goes first: the tool bar lets go of it
  delete wpr;
  EXPECT_EQ(bar->WPR(), nullptr);
}

// Ctrl+B, Ctrl+I and Ctrl+U format the selection and what is typed next, with a
// tool bar in the same window (whose buttons carry the same keys) and without;
// a second press takes the format off again; plain-text mode keeps its text flat.
TEST(WPRKeys, CtrlBIUFormatTheSelectionAndTheTyping) {
  for (bool withBar : {false, true}) {
    SCOPED_TRACE(withBar ? "with tool bar" : "alone");
    QWidget w;
    auto* wpr = new TmyWPR(&w);
    TffWPToolbar* bar = withBar ? new TffWPToolbar(&w) : nullptr;
    if (bar) bar->SetWPR(wpr);
    w.resize(400, 300);
    w.show();
    wpr->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(wpr, QStringLiteral("root"));
    QTest::keyClick(wpr, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(wpr, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(wpr, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(wpr, Qt::Key_U, Qt::ControlModifier);
    const QTextCharFormat root = wpr->document()->firstBlock().begin().fragment().charFormat();
    EXPECT_TRUE(root.font().bold());
    EXPECT_TRUE(root.fontItalic());
    EXPECT_TRUE(root.fontUnderline());
    if (bar) {
      EXPECT_TRUE(bar->WPABold1->isChecked());
    }
    // at the end: bold off for what is typed next
    QTest::keyClick(wpr, Qt::Key_End);
    QTest::keyClick(wpr, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(wpr, QStringLiteral(" pass"));
    QTextCursor c(wpr->document());
    c.movePosition(QTextCursor::End);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_EQ(wpr->toPlainText(), QStringLiteral("root pass"));
  }
  // plain-text mode: the keys change nothing
  TmyWPR plain;
  plain.SetZeqPlainText(true);
  plain.show();
  QTest::keyClicks(&plain, QStringLiteral("x"));
  QTest::keyClick(&plain, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&plain, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(plain.document()->firstBlock().begin().fragment().charFormat().font().bold());
}

}  // namespace
