// The parts of the RTF codec that reader and writer share: code page 1252, special characters,
// field instructions, the page setup kept with a document.

#include "controls/Rtf.h"

#include <QPainter>
#include <QTextDocument>

#include "controls/Rtf_p.h"

namespace morv {

namespace rtfinternal {

namespace {
// 0x80 to 0x9F of code page 1252; the rest of the upper half is Latin-1
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QChar Cp1252ToUnicode(uchar B) { return B >= 0x80 && B < 0xA0 ? QChar(kCp1252High[B - 0x80]) : QChar(B); }

uchar UnicodeToCp1252(QChar C) {
  const char16_t u = C.unicode();
  if ((u >= 0xA0 && u <= 0xFF)) return uchar(u);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u && (u < 0x80 || u > 0x9F)) return uchar(0x80 + i);
  return 0;
}

QChar SpecialChar(const QByteArray& Word) {
  struct Entry {
    const char* Word;
    char16_t Char;
  };
  static const Entry entries[] = {{"tab", u'\t'},       {"line", 0x2028},     {"emdash", 0x2014},
                                  {"endash", 0x2013},   {"emspace", 0x2003},  {"enspace", 0x2002},
                                  {"qmspace", 0x2005},  {"bullet", 0x2022},   {"lquote", 0x2018},
                                  {"rquote", 0x2019},   {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
                                  {"zwj", 0x200D},      {"zwnj", 0x200C},     {"lbr", 0x2028}};
  for (const Entry& e : entries)
    if (Word == e.Word) return QChar(e.Char);
  return QChar();
}

QStringList ParseFieldInstruction(const QString& Inst) {
  QStringList words;
  QString cur;
  bool quoted = false, any = false;
  for (QChar c : Inst) {
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if (c.isSpace() && !quoted) {
      if (any) words.append(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) words.append(cur);
  return words;
}

bool IsTextObjectName(const QString& Name) {
  if (Name.isEmpty() || Name.size() > 64 || !Name.at(0).isLetter()) return false;
  for (QChar c : Name)
    if (!(c.isLetterOrNumber() || c == u'_' || c == u'.')) return false;
  return true;
}

QImage MetafilePlaceholder(QSize Size) {
  const QSize s = Size.boundedTo(QSize(800, 800)).expandedTo(QSize(8, 8));
  QImage img(s, QImage::Format_RGB32);
  img.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter p(&img);
  p.setPen(QColor(0xA0, 0xA0, 0xA0));
  p.drawRect(0, 0, s.width() - 1, s.height() - 1);
  p.drawLine(0, 0, s.width() - 1, s.height() - 1);
  p.drawLine(0, s.height() - 1, s.width() - 1, 0);
  return img;
}

}  // namespace rtfinternal

namespace {
constexpr const char* kPaper = "morvRtfPaper";
constexpr const char* kMargins = "morvRtfMargins";
constexpr const char* kLandscape = "morvRtfLandscape";
}  // namespace

TRtfPageSetup RtfPageSetup(const QTextDocument* Doc) {
  TRtfPageSetup s;
  const QVariant paper = Doc->property(kPaper);
  if (paper.isValid()) s.PaperTwips = paper.toSizeF();
  const QVariant margins = Doc->property(kMargins);
  if (margins.isValid()) {
    const QRectF r = margins.toRectF();  // left, top, right, bottom
    s.MarginTwips = QMarginsF(r.x(), r.y(), r.width(), r.height());
  }
  s.Landscape = Doc->property(kLandscape).toBool();
  return s;
}

void SetRtfPageSetup(QTextDocument* Doc, const TRtfPageSetup& Setup) {
  const QMarginsF& m = Setup.MarginTwips;
  Doc->setProperty(kPaper, Setup.PaperTwips);
  Doc->setProperty(kMargins, QRectF(m.left(), m.top(), m.right(), m.bottom()));
  Doc->setProperty(kLandscape, Setup.Landscape);
}

bool IsRtf(QByteArrayView Text) {
  qsizetype i = 0;
  while (i < Text.size() && (Text[i] == ' ' || Text[i] == '\r' || Text[i] == '\n' || Text[i] == '\t')) ++i;
  return Text.sliced(i).startsWith("{\\rtf");
}

bool IsRtf(const QString& Text) { return Text.trimmed().startsWith(QLatin1String("{\\rtf")); }

bool RtfToDocument(const QString& Rtf, QTextDocument* Doc, TRtfReadReport* Report) {
  QByteArray bytes;
  bytes.reserve(Rtf.size());
  for (qsizetype i = 0; i < Rtf.size(); ++i) {
    const char16_t u = Rtf.at(i).unicode();
    if (u < 0x100) bytes += char(u);
    else bytes += "{\\uc1\\u" + QByteArray::number(qint16(u)) + "?}";
  }
  return RtfToDocument(QByteArrayView(bytes), Doc, Report);
}

}  // namespace morv
