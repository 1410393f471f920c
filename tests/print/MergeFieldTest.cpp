// What a merge field prints: captions, values, units, print texts, page-head
// texts and the additional page, against norms, print languages, disabled
// values and the options that shape the text.
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>

#include "MergeTestSupport.h"
#include "controls/Rtf.h"
#include "views/AppData.h"
#include "print/merge/PrintoutRest.h"

using namespace morv;
using namespace printtest;

namespace {

// Adds one full pass over a body: load, merge with the document node, run the queued tasks, return
// the XHTML. Tests that need another printer or a callback build the run themselves.
class MergeField : public MergeFixture {
 protected:
  // Merges the body's fields with the document node; returns the body XHTML.
  QString MergeBody(const QString& ABody, const QString& ANorm, const QString& ADisableSign = QString()) {
    // Each call starts afresh. The body is replaced and the norm set before the merge, which
    // decides by it which fields are dropped, and the queue is emptied so that no task of an
    // earlier body is run on this one.
    Load(ABody);
    doc->Norm = ANorm;
    tasks.Clear();
    Run([&](TTestPrinter& p) {
      p.FPrintData = TPrintData(doc.get());
      p.FPrintData.FDisableSign = ADisableSign;
      // Marks the body's fields with the prefix "temp", so that the merge below picks exactly
      // these. The last argument of MergeText names the prefix again, and a field that finds no
      // value comes back under its own name, as "VaNope" does.
      RenameMergeFields(pdoc.Body(), QStringLiteral("temp"));
      MergeText(pdoc, QStringLiteral("temp*"), TParagraph(), QStringLiteral("temp"));
    });
    // Merging only queues changes to paragraphs; alignment and right tab appear in the returned
    // XHTML because the tasks are run here.
    tasks.Execute(pdoc);
    return BodyXml();
  }
};

}  // namespace

TEST_F(MergeField, AnswersByNormLanguageAndOptions) {
  Value(doc.get(), "PassCurrent", "120\t140");
  struct Case {
    const char* name;
    const char* body;
    const char* norm;
    // "none" switches the second language off. Otherwise it is set in small italics whose size
    // follows the paragraph: 6pt by default, 10pt where wp-fontsize is 1200.
    const char* second;  // second print language
    const char* disableSign;
    const char* xhtml;
  } cases[] = {
      {"caption in variant 2 with unit, languages on two lines", "<p>$TxTemp@U@2#$</p>", "E", "de", "",
       "<p>Interpass temperature<br/><span style=\"font-style:italic; font-size:6pt\">Zwischenlagentemperatur</span>"
       "<br/>[\u00B0C]</p>"},
      {"caption with one print language", "<p>$TxTemp@U@2#$</p>", "E", "none", "",
       "<p>Interpass temperature<br/>[\u00B0C]</p>"},
      {"without # the languages are joined", "<p>$TxTemp$</p>", "E", "de", "",
       "<p>Temperature / <span style=\"font-style:italic; font-size:6pt\">Temperatur</span></p>"},
      {"a letter variant", "<p>$TxTemp@TxV=B$</p>", "E", "none", "", "<p>Preheat temperature</p>"},
      {"value without unit in ISO", "<p>$VaSize@O@ISO$</p>", "E", "none", "", "<p>12</p>"},
      {"value dropped in ASME", "<p>a $VaSize@O@ISO$</p>", "A", "none", "", "<p>a </p>"},
      {"an empty norm drops every norm field", "<p>a $VaSize@ISO$$VaSize@ASME$$VaSize@AWS$ $VaSize@O$</p>", "",
       "none", "", "<p>a  12</p>"},
      {"field for two norms", "<p>$VaSize@O@ASME@AWS$</p>", "W", "none", "", "<p>12</p>"},
      {"a break for ASME only", "<p>a$@MBR@ASME$b</p>", "A", "none", "", "<p>a<br/>b</p>"},
      {"no break for ISO", "<p>a$@MBR@ASME$b</p>", "E", "none", "", "<p>ab</p>"},
      {"brackets and a space", "<p>x$VaRemark@BT@SP$</p>", "E", "none", "", "<p align=\"left\">x\u00A0(ok)</p>"},
      {"colon and break", "<p>$VaRemark@:@BR$</p>", "E", "none", "", "<p align=\"left\">ok:<br/></p>"},
      {"upper and bold", "<p>$&Upper&BoldVaRemark$</p>", "E", "none", "",
       "<p align=\"left\"><span style=\"font-weight:bold; text-transform:uppercase\">ok</span></p>"},
      {"disabled value with the sign, bracketed", "<p>$VaHidden@BT$</p>", "E", "none", "\u2666",
       "<p>(\u2666)</p>"},
      {"disabled value without a sign prints nothing", "<p>a$VaHidden@BT$</p>", "E", "none", "", "<p>a</p>"},
      {"a missing value stays a field with its name", "<p>$VaNope$</p>", "E", "none", "",
       "<p><field name=\"VaNope\"/></p>"},
      {"a tab becomes a character reference", "<p>$VaPassCurrent@O$</p>", "E", "none", "", "<p align=\"left\" wp-righttab=\"113\">120\t140</p>"},
      {"print text", "<p>$wpsTitle$</p>", "E", "de", "",
       "<p>Welding procedure specification / <span style=\"font-style:italic; font-size:6pt\">"
       "Schwei\u00DFanweisung</span></p>"},
      {"text of section New", "<p>$xlMWelder@:$</p>", "E", "none", "", "<p>Welder:</p>"},
      {"page-head texts", "<p>$headPage$ $headPageOf$ $headNothing$</p>", "E", "none", "", "<p>Page of </p>"},
      {"font size of the paragraph", "<p wp-fontsize=\"1200\">$TxTemp$</p>", "E", "de", "",
       "<p wp-fontsize=\"1200\">Temperature / <span style=\"font-style:italic; font-size:10pt\">Temperatur</span></p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The languages have to be set before the merge, since captions become plain text in it.
    SetLanguages(QString::fromUtf8(c.second));
    EXPECT_EQ(MergeBody(QString::fromUtf8(c.body), QString::fromUtf8(c.norm), QString::fromUtf8(c.disableSign)),
              QString::fromUtf8(c.xhtml));
  }
}

TEST_F(MergeField, ValuesBeyondLatin1SurviveAndDatesAreToday) {
  // Greek letters and the comparison sign must come through unchanged, while "&" and the angle
  // brackets must be escaped exactly once, so that "<b>" prints as text and not as bold.
  doc->ValueD("Remark")->SetSilent("\u03A9 \u2265 5 & <b>");
  SetTodayForTests(QDate(2026, 3, 4));
  const QString xml = MergeBody("<p>$VaRemark$</p><p>$headDate$</p>", "E");
  // A null date ends the fixed day, so that it does not carry over into other tests.
  SetTodayForTests(QDate());
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<p align=\"left\">\u03A9 \u2265 5 &amp; &lt;b&gt;</p>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(DateToStr(QDate(2026, 3, 4)))) << xml.toStdString();
}

TEST_F(MergeField, TasksQueuedByFields) {
  Value(doc.get(), "PassCurrent", "120\t140");
  Value(doc.get(), "RemarkLong", "text");
  // The norm is A, so both ISO fields drop their text, yet each still queues its check for an
  // empty paragraph. Queueing must not depend on whether the field prints anything.
  MergeBody("<p>$VaPassCurrent$</p><p>$VaRemarkLong$</p><p>q$VaSize@ISO@DELE$</p><p>$VaSize@ISO@DELE$</p>"
            "<p>$TxTemp@KEEPN$</p>",
            "A");
  QStringList queued;
  for (int i = 0; i < tasks.Count(); ++i) queued << tasks.Task(i)->Task + QLatin1Char(' ') + tasks.Task(i)->Param1;
  // The tasks stand in the order of the fields. They can still be read after MergeBody has run
  // them, so running the queue does not empty it.
  EXPECT_EQ(queued, (QStringList{"PRINTTASK_SETRIGHTTAB 2", "PRINTTASK_SET_TEXT_ALIGN Left",
                                 "PRINTTASK_DELETE_PAR_IF_EMPTY ", "PRINTTASK_DELETE_PAR_IF_EMPTY ",
                                 "PRINTTASK_KEEP_WITH_NEXT "}));
  // This is the second run of the same queue, and the result must hold: the "q" paragraph has text
  // and stays, the one with only a dropped field is gone, which leaves four of five.
  tasks.Execute(pdoc);
  // the ASME document drops both ISO fields; only the paragraph left empty goes
  EXPECT_EQ(ParText(pdoc.Body()).count(QLatin1Char('q')), 1);
  EXPECT_EQ(BodyXml().count(QLatin1String("<p")), 4);
  EXPECT_TRUE(BodyXml().contains(QLatin1String("wp-keepnext=\"1\""))) << BodyXml().toStdString();
}

TEST_F(MergeField, CallbackAnswersOtherKinds) {
  Load("<p>$VaSize@O$ $Custom$ $xlMWelder$</p>");
  TTestPrinter p;
  p.Steps = [&](TTestPrinter& pr) { pr.MergeParSimple(pdoc.Body(), doc.get()); };
  p.SetWPR(&pdoc);
  QStringList asked;
  // The callback is asked only for fields the data does not answer, so VaSize never reaches it.
  // Text it hands back goes in as markup, which keeps the b element. When it leaves AHandled
  // alone, as for xlMWelder, the built-in text is printed.
  p.Execute([&](const QString& AName, bool& AHandled, QString& AText) {
    asked << AName;
    if (AName == QLatin1String("Custom")) {
      AHandled = true;
      AText = QStringLiteral("<b>mine</b>");
    }
  });
  EXPECT_EQ(asked, (QStringList{"Custom", "xlMWelder"}));
  EXPECT_EQ(BodyXml(), QStringLiteral("<p>12 <b>mine</b> Welder</p>"));
}

TEST_F(MergeField, AdditionalPage) {
  // A child node of the document carries the two switches and the rich text. The printer is given
  // this node, not the document, as its data.
  auto* page = new TBaseData(doc.get(), QStringLiteral("AdditionalPage"));
  Value(page, "PrintPage", "0");
  Value(page, "NewPage", "0");
  Value(page, "Text", "{\\rtf1\\ansi \\u937? and \\u8805? {\\b bold}}");
  const QString body = "<p>before</p><p>$AdditionalPage$</p><p>after</p>";
  struct Case {
    const char* printPage;
    const char* newPage;
    bool kept;
    bool newPageFlag;
    int paragraphs;
  } cases[] = {{"0", "0", false, false, 2}, {"1", "1", true, true, 3}, {"1", "0", true, false, 4}};
  // The body has three paragraphs. With PrintPage "0" the one holding the field goes, leaving two.
  // With NewPage "1" it stays and carries the flag, so three remain. With NewPage "0" there is no
  // flag but one more paragraph, which makes four.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.printPage) + c.newPage);
    page->ValueD("PrintPage")->SetSilent(c.printPage);
    page->ValueD("NewPage")->SetSilent(c.newPage);
    Load(body);
    TMorvWPRPrinterAdditionalPage printer;
    printer.SetData(page);
    Run(printer);
    const QString xml = BodyXml();
    EXPECT_EQ(xml.contains(QLatin1String("<rtf ref=")), c.kept) << xml.toStdString();
    EXPECT_EQ(xml.contains(QLatin1String("wp-newpage")), c.newPageFlag) << xml.toStdString();
    EXPECT_EQ(xml.count(QLatin1String("<p")), c.paragraphs) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QLatin1String("<field")));
    if (c.kept) {
      // the rich text reaches the document with every character
      const QString id = QString::fromUtf8(pdoc.Body().select_node("//rtf").node().attribute("ref").value());
      QTextDocument fragment;
      ASSERT_TRUE(RtfToDocument(QByteArrayView(pdoc.Rtf(id)), &fragment));
      EXPECT_TRUE(fragment.toPlainText().contains(QStringLiteral("\u03A9 and \u2265 bold")))
          << fragment.toPlainText().toStdString();
    }
  }
}

TEST_F(MergeField, RestPrinterAnswersPrintTextsAndTidiesSpacers) {
  // Two spacers in different surroundings: an empty paragraph followed by "%A;" before a table
  // shrinks to a single blank paragraph, but after a paragraph with text the "%A;" is left alone.
  // VaSize stays a field because this printer has no data.
  Load("<p>$wpsTitle$ $xlMWelder$ $VaSize$</p>"
       "<p></p><p>%A;</p><table><tr><td>1</td></tr></table>"
       "<p>x</p><p>%A;</p><table><tr><td>2</td></tr></table>");
  TMorvWPRPrinterRest rest;
  rest.Options = 1;
  Run(rest);
  EXPECT_EQ(BodyXml(), QStringLiteral("<p>Welding procedure specification Welder <field name=\"VaSize\"/></p>"
                                      "<p> </p><table><tr><td>1</td></tr></table>"
                                      "<p>x</p><p>%A;</p><table><tr><td>2</td></tr></table>"));
}

TEST_F(MergeField, PicturesAndTheLogo) {
  // The picture is stored as hex text, with its format in a value beside it. Its 8 by 4 pixels
  // come out as 120 by 60, 15 units per pixel, so the proportions are kept.
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  auto* sketch = new TBaseData(doc.get(), QStringLiteral("Sketch"));
  Value(sketch, "Data", QString::fromLatin1(png.toHex()));
  Value(sketch, "Kind", "PNG");

  // The options are shared by the whole program, so they are copied here and put back at the end
  // of the test.
  const TOptions saved = AppData().Options;
  AppData().Options.Text1 = QStringLiteral("Weld & Co");
  AppData().Options.GraphicPath = QStringLiteral("/nonexistent/logo.png");
  struct Case {
    const char* name;
    const char* body;
    bool showGraphic;
    const char* xhtml;  // a picture shows as its size
  } cases[] = {
      {"picture of a child", "<p>$VpSketch$</p>", false, "<p><img wp-width=\"120\" wp-height=\"60\"/></p>"},
      {"no such child", "<p>$VpNone$</p>", false, "<p/>"},
      {"the data node is no picture", "<p>$Pic$</p>", false, "<p/>"},
      {"company lines without the graphic", "<p>$headLogo$</p>", false, "<p>Weld &amp; Co</p>"},
      {"no logo file: the company lines", "<p>$headLogo$</p>", true, "<p>Weld &amp; Co</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppData().Options.ShowGraphic = c.showGraphic;
    QString xml = MergeBody(QString::fromUtf8(c.body), "E");
    // The source attribute is cut out and only the size compared, so the test does not depend on
    // how the picture is stored or named.
    xml.replace(QRegularExpression(QStringLiteral(" src=\"[^\"]*\"")), QString());
    EXPECT_EQ(xml, QString::fromUtf8(c.xhtml));
  }
  AppData().Options = saved;
}
