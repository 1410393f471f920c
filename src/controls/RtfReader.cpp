// The RTF reader: one pass over the input with a stack of group states, writing through a
// QTextCursor. Every read checks the end of the input; the group stack is bounded; tables, fonts,
// colours and tab stops are bounded too, so that no input makes it allocate without limit.

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "controls/Rtf.h"
#include "controls/Rtf_p.h"

namespace morv {

namespace {

using namespace rtfinternal;

constexpr int kMaxColumns = 63;     // cells in a row (as many as word processors allow)
constexpr int kMaxTabs = 64;        // tab stops of a paragraph
constexpr int kMaxTableEntries = 4096;  // fonts, colours
constexpr int kMaxWordLength = 32;  // letters of a control word
constexpr int kMaxFieldDepth = 16;

enum TDest { dText, dFontTable, dColorTable, dFldInst, dPict, dBookmark, dObject, dNone };

struct TCharProps {
  bool Bold = false, Italic = false, Underline = false, Strike = false;
  int VAlign = 0;  // 1 super, 2 sub
  int Font = -1;
  int HalfPoints = 24;
  int Color = 0, BgColor = 0;
};

struct TParaProps {
  int Align = 0;  // 0 left, 1 centre, 2 right, 3 justified
  int Li = 0, Ri = 0, Fi = 0, Sb = 0, Sa = 0;
  QList<QTextOption::Tab> Tabs;
  int TabKind = 0;  // 0 left, 1 centre, 2 right, 3 decimal: for the next \tx
  bool KeepNext = false, PageBreak = false, InTable = false;
};

struct TState {
  TDest Dest = dText;
  TCharProps Chr;
  TParaProps Par;
  int Uc = 1;
  int FieldDepth = 0;  // fields open at this group
  bool FieldResult = false;
};

struct TFont {
  QString Name;
  int CodePage = 0;  // 0: the document's
};

enum TFieldKind { fkOther, fkLink, fkMerge, fkObject };
struct TField {
  int Start = 0;  // where its result begins in the document
  QString Inst;
  TFieldKind Kind = fkOther;
  QString Arg;
};

struct TPict {
  TRtfPictKind Kind = pkNone;
  QByteArray Data;
  QByteArray Controls;
  int Hi = -1;  // pending high nibble
  int PicW = 0, PicH = 0, GoalW = 0, GoalH = 0, ScaleX = 100, ScaleY = 100;
};

// Page numbers are objects whatever result another program stored with them.
bool IsPageField(const QString& Name) {
  return Name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0 ||
         Name.compare(QLatin1String("NUMPAGES"), Qt::CaseInsensitive) == 0;
}

int Clamp(qint64 V, int Lo, int Hi) { return int(std::clamp<qint64>(V, Lo, Hi)); }

int CharsetCodePage(int Charset) {
  switch (Charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

QByteArray CodePageName(int CodePage) {
  switch (CodePage) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    case 437: return "IBM437";
    case 850: return "IBM850";
    default: return "windows-" + QByteArray::number(CodePage);
  }
}

class TRtfReader {
 public:
  TRtfReader(QByteArrayView In, QTextDocument* Doc, TRtfReadReport* Report)
      : FP(In.data()), FEnd(In.data() + In.size()), FDoc(Doc), FReport(Report), FCursor(Doc) {}

  void Run();

 private:
  // input
  const char* FP;
  const char* FEnd;
  QTextDocument* FDoc;
  TRtfReadReport* FReport;
  QTextCursor FCursor;

  std::vector<TState> FStack;
  TState S;
  int FOverflow = 0;  // groups opened beyond the depth bound
  bool FStar = false;  // "\*" seen: the next destination is optional
  int FSkipChars = 0;  // fallback characters of "\u" still to skip

  // document tables
  std::map<int, TFont> FFonts;
  int FDefFont = 0, FAnsiCodePage = 1252;
  QList<QColor> FColors;
  std::map<int, std::unique_ptr<QStringDecoder>> FDecoders;

  // destination buffers
  int FFontNo = 0, FFontCodePage = 0;
  QByteArray FFontName;
  int FRed = -1, FGreen = -1, FBlue = -1;
  QString FFieldInst, FBookmark;
  QStringList FPendingBookmarks;
  std::vector<TField> FFields;
  TPict FPict;

  // pending text
  QString FText;
  QByteArray FBytes;

  // tables
  QTextTable* FTable = nullptr;
  int FRow = 0, FCol = 0;
  bool FRowPending = false;
  QPoint FCursorCell{-1, -1};  // the cell (column, row) the cursor is in
  QList<int> FCellX;

  TRtfPageSetup FPage;

  void Malformed() {
    if (FReport) FReport->Malformed = true;
  }
  void Skipped() {
    if (FReport) ++FReport->SkippedDestinations;
  }

  void Push();
  void Pop();
  void SkipGroup();
  void ControlWord();
  void ControlSymbol(char C);
  void Word(const QByteArray& W, bool HasParam, int Param);
  bool Destination(const QByteArray& W);
  void Char(uchar C);
  void AddText(const QString& T);
  void AddByte(uchar B);
  void DecodeBytes();
  void Flush();
  QTextCharFormat CharFormat() const;
  QTextBlockFormat BlockFormat() const;
  void EnterContent();
  void EndParagraph();
  void EnsureCell();
  void EndCell();
  void EndRow();
  void LeaveTable();
  void EndDestination(const TState& Closed);
  void EndField();
  void EndPict();
  void InsertTextObject(const QString& Name);
  int CodePage() const;
};

void TRtfReader::Run() {
  FDoc->clear();
  FCursor = QTextCursor(FDoc);
  FCursor.beginEditBlock();
  FColors.clear();
  bool started = false;
  while (FP < FEnd && !(started && FStack.empty())) {
    const char c = *FP++;
    if (FOverflow > 0) {
      // inside groups nested too deep: only braces and \bin matter
      if (c == '{') ++FOverflow;
      else if (c == '}') --FOverflow;
      else if (c == '\\' && FP < FEnd) {
        if (FEnd - FP > 3 && QByteArrayView(FP, 3) == "bin") ControlWord();
        else ++FP;
      }
      continue;
    }
    switch (c) {
      case '{':
        Push();
        started = true;
        break;
      case '}':
        Pop();
        break;
      case '\\':
        ControlWord();
        break;
      case '\r':
      case '\n':
      case '\0':
        break;
      default:
        Char(uchar(c));
    }
  }
  if (!FStack.empty() || FOverflow > 0) Malformed();
  Flush();
  if (FTable) LeaveTable();
  FCursor.endEditBlock();
  SetRtfPageSetup(FDoc, FPage);
}

void TRtfReader::Push() {
  Flush();
  FSkipChars = 0;
  if (FStack.size() >= size_t(RtfMaxGroupDepth)) {
    Malformed();
    FOverflow = 1;
    return;
  }
  FStack.push_back(S);
  S.FieldDepth = 0;
  FStar = false;
}

void TRtfReader::Pop() {
  Flush();
  FSkipChars = 0;
  FStar = false;
  if (FStack.empty()) {
    Malformed();
    return;
  }
  if (FStack.size() == 1 && S.Dest == dText) {
    // the end of the document: the last paragraph's format
    if (FTable && !S.Par.InTable) LeaveTable();
    FCursor.setBlockFormat(BlockFormat());
  }
  const TState closed = S;
  S = FStack.back();
  FStack.pop_back();
  if (closed.Dest != S.Dest) EndDestination(closed);
  for (int i = 0; i < closed.FieldDepth; ++i) EndField();
}

// Skips the rest of the group just opened, up to its closing brace.
void TRtfReader::SkipGroup() {
  Skipped();
  int depth = 1;
  while (FP < FEnd) {
    const char c = *FP++;
    if (c == '{') ++depth;
    else if (c == '}') {
      if (--depth == 0) {
        Pop();
        return;
      }
    } else if (c == '\\' && FP < FEnd) {
      if (FEnd - FP > 3 && QByteArrayView(FP, 3) == "bin") {
        FP += 3;
        qint64 n = 0;
        int digits = 0;
        while (FP < FEnd && *FP >= '0' && *FP <= '9' && digits < 10) n = n * 10 + (*FP++ - '0'), ++digits;
        if (FP < FEnd && *FP == ' ') ++FP;
        FP += qMin<qint64>(n, FEnd - FP);
      } else {
        ++FP;
      }
    }
  }
  Malformed();
}

void TRtfReader::ControlWord() {
  if (FP >= FEnd) {
    Malformed();
    return;
  }
  const char c = *FP;
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
    ++FP;
    ControlSymbol(c);
    return;
  }
  QByteArray word;
  while (FP < FEnd && ((*FP >= 'a' && *FP <= 'z') || (*FP >= 'A' && *FP <= 'Z'))) {
    if (word.size() < kMaxWordLength) word += *FP;
    ++FP;
  }
  bool hasParam = false, negative = false;
  qint64 param = 0;
  if (FP < FEnd && *FP == '-') {
    negative = true;
    ++FP;
  }
  while (FP < FEnd && *FP >= '0' && *FP <= '9') {
    if (param < 100000000000LL) param = param * 10 + (*FP - '0');
    hasParam = true;
    ++FP;
  }
  if (FP < FEnd && *FP == ' ') ++FP;
  if (negative) param = -param;
  if (word == "bin") {
    // binary data: its bytes follow, never beyond the input
    const qint64 n = std::clamp<qint64>(param, 0, FEnd - FP);
    if (S.Dest == dPict) FPict.Data.append(FP, n);
    FP += n;
    return;
  }
  Word(word, hasParam, Clamp(param, -2147483647, 2147483647));
}

void TRtfReader::ControlSymbol(char C) {
  switch (C) {
    case '\'': {
      if (FEnd - FP < 2) {
        FP = FEnd;
        Malformed();
        return;
      }
      const int v = QByteArray(FP, 2).toInt(nullptr, 16);
      FP += 2;
      if (FSkipChars > 0) {
        --FSkipChars;
        return;
      }
      if (S.Dest == dFontTable) FFontName += char(v);
      else AddByte(uchar(v));
      return;
    }
    case '*':
      FStar = true;
      return;
    case '\\':
    case '{':
    case '}':
      Char(uchar(C));
      return;
    case '~':
      AddText(QString(QChar(0x00A0)));
      return;
    case '-':
      AddText(QString(QChar(0x00AD)));
      return;
    case '_':
      AddText(QString(QChar(0x2011)));
      return;
    case '\n':
    case '\r':
      Word("par", false, 0);
      return;
    default:
      return;
  }
}

void TRtfReader::Char(uchar C) {
  if (FSkipChars > 0) {
    --FSkipChars;
    return;
  }
  switch (S.Dest) {
    case dText:
      if (C >= 0x80) AddByte(C);
      else AddText(QString(QChar(C)));
      return;
    case dFontTable:
      if (C == ';') {
        if (FFonts.size() < size_t(kMaxTableEntries) || FFonts.count(FFontNo))
          FFonts[FFontNo] = {QString::fromLatin1(FFontName).trimmed(), FFontCodePage};
        FFontName.clear();
        FFontCodePage = 0;
      } else {
        FFontName += char(C);
      }
      return;
    case dColorTable:
      if (C == ';') {
        if (FColors.size() < kMaxTableEntries)
          FColors.append(FRed < 0 && FGreen < 0 && FBlue < 0
                             ? QColor()
                             : QColor(qBound(0, FRed, 255), qBound(0, FGreen, 255), qBound(0, FBlue, 255)));
        FRed = FGreen = FBlue = -1;
      }
      return;
    case dFldInst:
      if (FFieldInst.size() < 4096) FFieldInst += QChar(C);
      return;
    case dBookmark:
      if (FBookmark.size() < 256) FBookmark += QChar(C);
      return;
    case dPict: {
      int v = -1;
      if (C >= '0' && C <= '9') v = C - '0';
      else if (C >= 'a' && C <= 'f') v = C - 'a' + 10;
      else if (C >= 'A' && C <= 'F') v = C - 'A' + 10;
      if (v < 0) return;
      if (FPict.Hi < 0) FPict.Hi = v;
      else {
        FPict.Data += char(FPict.Hi * 16 + v);
        FPict.Hi = -1;
      }
      return;
    }
    default:
      return;
  }
}

int TRtfReader::CodePage() const {
  auto it = FFonts.find(S.Chr.Font < 0 ? FDefFont : S.Chr.Font);
  if (it != FFonts.end() && it->second.CodePage) return it->second.CodePage;
  return FAnsiCodePage;
}

void TRtfReader::AddByte(uchar B) {
  if (S.Dest == dText) FBytes += char(B);
  else if (S.Dest == dFldInst || S.Dest == dBookmark) Char(B);
}

void TRtfReader::DecodeBytes() {
  if (FBytes.isEmpty()) return;
  const int cp = CodePage();
  if (cp == 1252 || cp == 0) {
    for (char b : std::as_const(FBytes)) FText += Cp1252ToUnicode(uchar(b));
  } else {
    auto& dec = FDecoders[cp];
    if (!dec) dec = std::make_unique<QStringDecoder>(CodePageName(cp).constData(), QStringDecoder::Flag::Stateless);
    if (dec->isValid()) FText += dec->decode(FBytes);
    else
      for (char b : std::as_const(FBytes)) FText += Cp1252ToUnicode(uchar(b));
  }
  FBytes.clear();
}

void TRtfReader::AddText(const QString& T) {
  if (S.Dest == dFldInst) {
    if (FFieldInst.size() < 4096) FFieldInst += T;
    return;
  }
  if (S.Dest == dBookmark) {
    if (FBookmark.size() < 256) FBookmark += T;
    return;
  }
  if (S.Dest != dText) return;
  DecodeBytes();
  FText += T;
}

QTextCharFormat TRtfReader::CharFormat() const {
  QTextCharFormat f;
  const TCharProps& c = S.Chr;
  auto font = FFonts.find(c.Font < 0 ? FDefFont : c.Font);
  if (font != FFonts.end() && !font->second.Name.isEmpty()) f.setFontFamilies({font->second.Name});
  f.setFontPointSize(c.HalfPoints / 2.0);
  if (c.Bold) f.setFontWeight(QFont::Bold);
  if (c.Italic) f.setFontItalic(true);
  if (c.Underline) f.setFontUnderline(true);
  if (c.Strike) f.setFontStrikeOut(true);
  if (c.VAlign == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  if (c.VAlign == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
  if (c.Color > 0 && c.Color < FColors.size() && FColors[c.Color].isValid()) f.setForeground(FColors[c.Color]);
  if (c.BgColor > 0 && c.BgColor < FColors.size() && FColors[c.BgColor].isValid())
    f.setBackground(FColors[c.BgColor]);
  // the innermost field whose result this is
  for (auto it = FFields.rbegin(); it != FFields.rend(); ++it) {
    if (it->Kind == fkLink) {
      f.setAnchor(true);
      f.setAnchorHref(it->Arg);
      break;
    }
    if (it->Kind == fkMerge) {
      f.setProperty(rpMergeField, it->Arg);
      break;
    }
  }
  return f;
}

QTextBlockFormat TRtfReader::BlockFormat() const {
  QTextBlockFormat b;
  const TParaProps& p = S.Par;
  static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
  b.setAlignment(aligns[p.Align]);
  if (p.Li) b.setLeftMargin(TwipsToPx(p.Li));
  if (p.Ri) b.setRightMargin(TwipsToPx(p.Ri));
  if (p.Fi) b.setTextIndent(TwipsToPx(p.Fi));
  if (p.Sb) b.setTopMargin(TwipsToPx(p.Sb));
  if (p.Sa) b.setBottomMargin(TwipsToPx(p.Sa));
  if (!p.Tabs.isEmpty()) b.setTabPositions(p.Tabs);
  if (p.KeepNext) b.setProperty(rpKeepWithNext, true);
  if (p.PageBreak) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  return b;
}

// Before content goes into the document: into the right table cell, or out of a table.
void TRtfReader::EnterContent() {
  if (S.Par.InTable) EnsureCell();
  else if (FTable) LeaveTable();
}

void TRtfReader::Flush() {
  DecodeBytes();
  if (FText.isEmpty()) return;
  EnterContent();
  QTextCharFormat f = CharFormat();
  if (!FPendingBookmarks.isEmpty()) {
    f.setAnchor(true);
    f.setAnchorNames(FPendingBookmarks);
    FPendingBookmarks.clear();
  }
  FCursor.insertText(FText, f);
  FText.clear();
}

void TRtfReader::EndParagraph() {
  Flush();
  EnterContent();
  FCursor.setBlockFormat(BlockFormat());
  FCursor.insertBlock(QTextBlockFormat(), CharFormat());
  S.Par.PageBreak = false;
}

void TRtfReader::EnsureCell() {
  if (!FTable) {
    const int cols = qBound(1, int(FCellX.size()), kMaxColumns);
    QTextTableFormat tf;
    tf.setCellPadding(2);
    tf.setCellSpacing(0);
    tf.setBorderCollapse(true);
    tf.setBorder(1);
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QList<QTextLength> widths;
    int left = 0;
    for (int i = 0; i < cols && i < FCellX.size(); ++i) {
      widths.append(QTextLength(QTextLength::FixedLength, TwipsToPx(qMax(1, FCellX[i] - left))));
      left = FCellX[i];
    }
    if (widths.size() == cols) tf.setColumnWidthConstraints(widths);
    // a table keeps an empty paragraph before it only at the start of the document (or of a
    // cell): the paragraph break that ended the text before it is taken back
    if (FCursor.block().length() == 1 && FCursor.block().previous().isValid() &&
        QTextCursor(FCursor.block().previous()).currentFrame() == FCursor.currentFrame())
      FCursor.deletePreviousChar();
    FTable = FCursor.insertTable(1, cols, tf);
    FRow = FCol = 0;
    FRowPending = false;
    FCursorCell = {0, 0};
    FCursor = FTable->cellAt(0, 0).firstCursorPosition();
    return;
  }
  if (FRowPending) {
    FTable->appendRows(1);
    FRow = FTable->rows() - 1;
    FCol = 0;
    FRowPending = false;
  }
  if (FCursorCell == QPoint(FCol, FRow)) return;
  if (FCol >= FTable->columns()) {
    if (FTable->columns() < kMaxColumns) {
      FTable->appendColumns(qMin(FCol + 1, kMaxColumns) - FTable->columns());
    }
    if (FCol >= FTable->columns()) {
      // no more columns: what follows goes into the last cell, as paragraphs of its own
      FCol = FTable->columns() - 1;
      FCursor = FTable->cellAt(FRow, FCol).lastCursorPosition();
      FCursor.insertBlock();
      FCursorCell = QPoint(FCol, FRow);
      return;
    }
  }
  FCursor = FTable->cellAt(FRow, FCol).firstCursorPosition();
  FCursorCell = QPoint(FCol, FRow);
}

void TRtfReader::EndCell() {
  Flush();
  S.Par.InTable = true;
  EnsureCell();
  FCursor.setBlockFormat(BlockFormat());
  ++FCol;
}

void TRtfReader::EndRow() {
  Flush();
  S.Par.InTable = true;
  if (!FTable) EnsureCell();  // a row without cells still makes one
  FRowPending = true;
  FCol = 0;
}

void TRtfReader::LeaveTable() {
  FCursor = FTable->lastCursorPosition();
  FCursor.movePosition(QTextCursor::NextBlock);
  FTable = nullptr;
  FRowPending = false;
  FCursorCell = {-1, -1};
}

void TRtfReader::InsertTextObject(const QString& Name) {
  EnterContent();
  QTextCharFormat f = CharFormat();
  f.setObjectType(RtfTextObjectType);
  f.setProperty(rpTextObjectName, Name);
  FCursor.insertText(QString(QChar::ObjectReplacementCharacter), f);
}

void TRtfReader::EndField() {
  if (FFields.empty()) return;
  Flush();
  const TField field = FFields.back();
  FFields.pop_back();
  // a field of one name is a text object when it shows nothing (as written here) or is a page number
  if (field.Kind == fkObject && S.Dest == dText && (IsPageField(field.Arg) || FCursor.position() == field.Start))
    InsertTextObject(field.Arg);
}

void TRtfReader::EndDestination(const TState& Closed) {
  switch (Closed.Dest) {
    case dFldInst: {
      if (FFields.empty()) break;
      TField& f = FFields.back();
      f.Inst = FFieldInst.simplified();
      FFieldInst.clear();
      const QStringList parts = ParseFieldInstruction(f.Inst);
      if (parts.isEmpty()) break;
      const QString kind = parts[0].toUpper();
      if (kind == u"HYPERLINK" && parts.size() > 1) {
        f.Kind = fkLink;
        // \l names a bookmark in the document
        const qsizetype l = parts.indexOf(QStringLiteral("\\l"));
        if (l > 0 && l + 1 < parts.size()) f.Arg = u'#' + parts[l + 1];
        else f.Arg = parts[1];
      } else if (kind == u"MERGEFIELD" && parts.size() > 1) {
        f.Kind = fkMerge;
        f.Arg = parts[1];
      } else if (parts.size() == 1 && IsTextObjectName(parts[0])) {
        f.Kind = fkObject;
        f.Arg = parts[0];
      }
      break;
    }
    case dBookmark:
      if (!FBookmark.trimmed().isEmpty() && FPendingBookmarks.size() < 16)
        FPendingBookmarks.append(FBookmark.trimmed());
      FBookmark.clear();
      break;
    case dPict:
      EndPict();
      break;
    default:
      break;
  }
}

void TRtfReader::EndPict() {
  TPict p = std::move(FPict);
  FPict = TPict();
  if (S.Dest != dText || p.Kind == pkNone || p.Data.isEmpty()) return;
  QImage img;
  if (p.Kind == pkPng || p.Kind == pkJpeg) {
    if (!img.loadFromData(p.Data, p.Kind == pkPng ? "PNG" : "JPG")) return;
  }
  // the size shown: the goal size in twips, scaled; else the picture's own
  double w = p.GoalW > 0 ? TwipsToPx(p.GoalW) : (img.isNull() ? p.PicW : img.width());
  double h = p.GoalH > 0 ? TwipsToPx(p.GoalH) : (img.isNull() ? p.PicH : img.height());
  w = qBound(1.0, w * qBound(1, p.ScaleX, 1000) / 100.0, 4000.0);
  h = qBound(1.0, h * qBound(1, p.ScaleY, 1000) / 100.0, 4000.0);
  if (img.isNull()) img = MetafilePlaceholder(QSize(qRound(w), qRound(h)));
  EnterContent();
  // named by content: a picture pasted into another document keeps its own resource
  const QString name = QStringLiteral("morv-pict-") +
                       QString::fromLatin1(QCryptographicHash::hash(p.Data, QCryptographicHash::Sha1).toHex().left(20));
  FDoc->addResource(QTextDocument::ImageResource, QUrl(name), img);
  QTextImageFormat f;
  f.setName(name);
  f.setWidth(w);
  f.setHeight(h);
  f.setProperty(rpPictBytes, p.Data);
  f.setProperty(rpPictKind, int(p.Kind));
  if (p.Kind == pkWmf || p.Kind == pkEmf) f.setProperty(rpPictControls, p.Controls);
  FCursor.insertImage(f);
  if (FReport) ++FReport->Pictures;
}

// Destination words; returns true when W was one.
bool TRtfReader::Destination(const QByteArray& W) {
  static const char* const known[] = {"fonttbl", "colortbl", "pict", "field", "fldinst", "fldrslt", "bkmkstart",
                                      "bkmkend", "object", "result", "shppict", "shp", "shpinst"};
  static const char* const skipped[] = {"sp", "shprslt", "stylesheet", "info", "header", "footer", "headerl", "headerr",
                                        "headerf", "footerl", "footerr", "footerf", "footnote", "annotation",
                                        "nonshppict", "xe", "tc", "ftnsep", "ftnsepc", "aftnsep",
                                        "aftnsepc", "objdata", "txe", "pnseclvl", "listtable",
                                        "listoverridetable", "revtbl", "template", "filetbl"};
  bool isKnown = false;
  for (const char* k : known) isKnown = isKnown || W == k;
  for (const char* k : skipped)
    if (W == k) {
      Flush();
      SkipGroup();
      return true;
    }
  if (!isKnown) return false;
  Flush();
  if (W == "fonttbl") S.Dest = dFontTable;
  else if (W == "colortbl") S.Dest = dColorTable;
  else if (W == "pict") {
    FPict = TPict();
    S.Dest = dPict;
  } else if (W == "field") {
    if (FFields.size() >= size_t(kMaxFieldDepth)) return true;  // read as a plain group
    FFields.push_back(TField());
    FFields.back().Start = FCursor.position();
    ++S.FieldDepth;
  } else if (W == "fldinst") {
    FFieldInst.clear();
    S.Dest = dFldInst;
  } else if (W == "fldrslt") {
    if (!FFields.empty() && FFields.back().Kind == fkObject && IsPageField(FFields.back().Arg)) SkipGroup();
  } else if (W == "bkmkstart") {
    FBookmark.clear();
    S.Dest = dBookmark;
  } else if (W == "bkmkend") {
    SkipGroup();
  } else if (W == "object") {
    S.Dest = dObject;
  } else if (W == "result") {
    S.Dest = dText;
  }
  // "shppict", "shp", "shpinst": pictures inside shapes are read, the shape's properties skipped
  return true;
}

void TRtfReader::Word(const QByteArray& W, bool HasParam, int Param) {
  const int n = HasParam ? Param : 1;
  const bool star = FStar;
  FStar = false;
  // characters
  if (W == "u") {
    if (FSkipChars > 0) {
      --FSkipChars;
      return;
    }
    AddText(QString(QChar(char16_t(Param < 0 ? Param + 65536 : Param))));
    FSkipChars = S.Uc;
    return;
  }
  if (FSkipChars > 0) {
    if (const QChar c = SpecialChar(W); !c.isNull()) {
      --FSkipChars;
      return;
    }
    FSkipChars = 0;
  }
  if (const QChar c = SpecialChar(W); !c.isNull()) {
    AddText(QString(c));
    return;
  }
  if (Destination(W)) return;
  if (star) {
    Flush();
    SkipGroup();  // an optional destination we don't know
    return;
  }
  if (S.Dest == dPict) {
    // the picture's kind and size; metafiles keep their control words as read
    if (W == "pngblip") FPict.Kind = pkPng;
    else if (W == "jpegblip") FPict.Kind = pkJpeg;
    else if (W == "wmetafile") FPict.Kind = pkWmf;
    else if (W == "emfblip") FPict.Kind = pkEmf;
    else if (W == "picw") FPict.PicW = qBound(0, Param, 100000);
    else if (W == "pich") FPict.PicH = qBound(0, Param, 100000);
    else if (W == "picwgoal") FPict.GoalW = qBound(0, Param, 1000000);
    else if (W == "pichgoal") FPict.GoalH = qBound(0, Param, 1000000);
    else if (W == "picscalex") FPict.ScaleX = Param;
    else if (W == "picscaley") FPict.ScaleY = Param;
    if (FPict.Controls.size() < 1024) {
      FPict.Controls += '\\' + W;
      if (HasParam) FPict.Controls += QByteArray::number(Param);
    }
    return;
  }
  if (S.Dest == dFontTable) {
    if (W == "f") FFontNo = Param;
    else if (W == "fcharset") FFontCodePage = CharsetCodePage(Param);
    else if (W == "cpg") FFontCodePage = Param;
    return;
  }
  if (S.Dest == dColorTable) {
    if (W == "red") FRed = Param;
    else if (W == "green") FGreen = Param;
    else if (W == "blue") FBlue = Param;
    return;
  }
  Flush();
  TCharProps& c = S.Chr;
  TParaProps& p = S.Par;
  // document and section
  if (W == "ansicpg") FAnsiCodePage = Param > 0 ? Param : 1252;
  else if (W == "deff") FDefFont = Param;
  else if (W == "uc") S.Uc = qBound(0, Param, 8);
  else if (W == "paperw" || W == "pgwsxn") FPage.PaperTwips.setWidth(qBound(144, Param, 31680));
  else if (W == "paperh" || W == "pghsxn") FPage.PaperTwips.setHeight(qBound(144, Param, 31680));
  else if (W == "margl" || W == "marglsxn") FPage.MarginTwips.setLeft(qBound(0, Param, 15840));
  else if (W == "margr" || W == "margrsxn") FPage.MarginTwips.setRight(qBound(0, Param, 15840));
  else if (W == "margt" || W == "margtsxn") FPage.MarginTwips.setTop(qBound(0, Param, 15840));
  else if (W == "margb" || W == "margbsxn") FPage.MarginTwips.setBottom(qBound(0, Param, 15840));
  else if (W == "landscape" || W == "lndscpsxn") FPage.Landscape = true;
  // characters
  else if (W == "plain") c = TCharProps();
  else if (W == "b") c.Bold = n != 0;
  else if (W == "i") c.Italic = n != 0;
  else if (W == "strike") c.Strike = n != 0;
  else if (W == "ulnone") c.Underline = false;
  else if (W.startsWith("ul") && W != "ulc") c.Underline = n != 0;
  else if (W == "super") c.VAlign = 1;
  else if (W == "sub") c.VAlign = 2;
  else if (W == "nosupersub") c.VAlign = 0;
  else if (W == "f") c.Font = Param;
  else if (W == "fs") c.HalfPoints = qBound(2, Param, 3276);
  else if (W == "cf") c.Color = Param;
  else if (W == "cb" || W == "highlight" || W == "chcbpat") c.BgColor = Param;
  // paragraphs
  else if (W == "pard") {
    const bool keep = p.PageBreak;
    p = TParaProps();
    p.PageBreak = keep;
  } else if (W == "ql") p.Align = 0;
  else if (W == "qc") p.Align = 1;
  else if (W == "qr") p.Align = 2;
  else if (W == "qj") p.Align = 3;
  else if (W == "li") p.Li = qBound(-31680, Param, 31680);
  else if (W == "ri") p.Ri = qBound(-31680, Param, 31680);
  else if (W == "fi") p.Fi = qBound(-31680, Param, 31680);
  else if (W == "sb") p.Sb = qBound(0, Param, 31680);
  else if (W == "sa") p.Sa = qBound(0, Param, 31680);
  else if (W == "tqc") p.TabKind = 1;
  else if (W == "tqr") p.TabKind = 2;
  else if (W == "tqdec") p.TabKind = 3;
  else if (W == "tx" || W == "tb") {
    if (p.Tabs.size() < kMaxTabs) {
      static const QTextOption::TabType kinds[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                   QTextOption::RightTab, QTextOption::DelimiterTab};
      QTextOption::Tab t(TwipsToPx(qBound(0, Param, 31680)), kinds[p.TabKind],
                         p.TabKind == 3 ? QChar(u'.') : QChar());
      p.Tabs.append(t);
    }
    p.TabKind = 0;
  } else if (W == "keepn") p.KeepNext = n != 0;
  else if (W == "pagebb") p.PageBreak = n != 0;
  else if (W == "intbl") p.InTable = true;
  else if (W == "par" || W == "sect" || W == "column" || W == "nestcell" || W == "nestrow") EndParagraph();
  else if (W == "page") {
    EndParagraph();
    p.PageBreak = true;
  }
  // tables
  else if (W == "trowd") FCellX.clear();
  else if (W == "cellx") {
    if (FCellX.size() < kMaxColumns) FCellX.append(qBound(-31680, Param, 31680));
  } else if (W == "cell") EndCell();
  else if (W == "row") EndRow();
  else if (W == "chpgn") InsertTextObject(QStringLiteral("PAGE"));
}

}  // namespace

bool RtfToDocument(QByteArrayView Rtf, QTextDocument* Doc, TRtfReadReport* Report) {
  Doc->clear();
  SetRtfPageSetup(Doc, TRtfPageSetup());
  if (!IsRtf(Rtf)) return false;
  TRtfReader(Rtf, Doc, Report).Run();
  return true;
}

}  // namespace morv
