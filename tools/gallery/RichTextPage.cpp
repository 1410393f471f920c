// The gallery page of the rich-text editor: the format tool bar over a TmyWPR holding a welding
// note read from RTF (headings, formats, a link, a merge field, a table, a picture, a page number
// object on the second page).
//   morvane-gallery --rich                 opens the window
//   morvane-gallery --rich --shot FILE.png renders the window into FILE.png
//   morvane-gallery --rich --pdf FILE.pdf  prints the note into FILE.pdf

#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTimer>

#include "controls/MyWPR.h"
#include "controls/WPToolbar.h"

using namespace morv;

namespace {

QByteArray SamplePictureHex() {
  QImage img(96, 48, QImage::Format_RGB32);
  img.fill(QColor(0xF4, 0xF6, 0xF8));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // a single-V butt weld: two plates, the groove and the weld metal
  p.setBrush(QColor(0x9A, 0xA4, 0xAE));
  p.setPen(QColor(0x50, 0x58, 0x60));
  const QPointF left[] = {{4, 18}, {40, 18}, {46, 40}, {4, 40}};
  const QPointF right[] = {{92, 18}, {56, 18}, {50, 40}, {92, 40}};
  p.drawPolygon(left, 4);
  p.drawPolygon(right, 4);
  p.setBrush(QColor(0xD0, 0x70, 0x30));
  const QPointF weld[] = {{38, 18}, {58, 18}, {51, 40}, {45, 40}};
  p.drawPolygon(weld, 4);
  p.end();
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return png.toHex();
}

QString SampleRtf() {
  const QByteArray row = "\\trowd\\trgaph60\\cellx1900\\cellx3800\\cellx5700\\cellx7600\n";
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green80\\blue160;}\n"
      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
      "\\pard\\sa120\\keepn{\\b\\fs28 Welding procedure note}\\par\n"
      "\\pard\\sa60 Pre-heat the joint to {\\b 150 \\u176\\'b0C}; keep the interpass temperature {\\i below} "
      "{\\ul 250 \\u176\\'b0C}. Heat input Q = k \\u183\\'b7 U \\u183\\'b7 I / v in kJ/mm; 10{\\super -3}, "
      "H{\\sub 2}O.\\par\n"
      "\\pard\\sa60 See {\\field{\\*\\fldinst HYPERLINK \"https://example.org/wps-141\"}{\\fldrslt {\\cf3\\ul WPS "
      "141-01}}} for the welder {\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt \\'abName\\'bb}}. "
      "{\\cf2\\b Check the shielding gas: I1 (ISO 14175).}\\par\n" +
      row + "\\pard\\intbl{\\b Layer}\\cell{\\b Process}\\cell{\\b Current (A)}\\cell{\\b Voltage (V)}\\cell\\row\n" +
      row + "\\pard\\intbl Root\\cell 141\\cell 90-110\\cell 10-12\\cell\\row\n" + row +
      "\\pard\\intbl Fill and cap\\cell 135\\cell 160-190\\cell 21-24\\cell\\row\n"
      "\\pard\\sb120\\sa120\\qc {\\pict\\pngblip\\picwgoal2160\\pichgoal1080 " +
      SamplePictureHex() +
      "}\\par\n"
      "\\pard\\tx2400\\tqr\\tx9600 Checked:\\tab QA coordinator\\tab Page {\\field{\\*\\fldinst PAGE}}\\par\n"
      "\\pard\\pagebb{\\b Second page}\\par\n"
      "\\pard {\\f1 Interpass 250 \\u176\\'b0C, \\u1063\\'3f\\u1077\\'3f\\u1088\\'3f\\u1090\\'3f\\u1105\\'3f\\u1078\\'3f}\\par\n"
      "\\pard\\tqr\\tx9600\\tab Page {\\field{\\*\\fldinst PAGE}}}";
  return QString::fromLatin1(rtf);
}

}  // namespace

int RunRichTextGallery(QApplication& App, const QStringList& Args) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("morvane rich-text editor"));
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new TffWPToolbar(&window);
  auto* wpr = new TmyWPR(&window);
  layout->addWidget(bar);
  layout->addWidget(wpr, 1);
  bar->SetWPR(wpr);
  wpr->SetasS(SampleRtf());
  // the cursor in the bold temperature: the tool bar shows its format
  QTextCursor c = wpr->document()->find(QStringLiteral("150"));
  c.clearSelection();
  wpr->setTextCursor(c);
  window.resize(780, 540);

  const qsizetype pdf = Args.indexOf(QStringLiteral("--pdf"));
  if (pdf >= 0 && pdf + 1 < Args.size()) {
    QPdfWriter writer(Args[pdf + 1]);
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Welding procedure note"));
    return wpr->PrintPages(&writer, 1, 99) > 0 ? 0 : 1;
  }
  window.show();
  const qsizetype shot = Args.indexOf(QStringLiteral("--shot"));
  if (shot < 0 || shot + 1 >= Args.size()) return App.exec();
  QTimer::singleShot(300, [&] {
    wpr->setFocus();
    QTimer::singleShot(100, [&] { App.exit(window.grab().save(Args[shot + 1]) ? 0 : 1); });
  });
  return App.exec();
}
