#include "controls/MyWPR.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>

#include "controls/Hooks.h"
#include "controls/MyWPR_p.h"
#include "controls/Rtf.h"

namespace morv {

namespace {

const char* const kRtfMime[] = {"text/rtf", "application/rtf", "text/richtext"};

QByteArray RtfOf(const QMimeData* Source) {
  for (const char* m : kRtfMime)
    if (Source->hasFormat(QLatin1String(m))) return Source->data(QLatin1String(m));
  return QByteArray();
}

// The pictures of one document used in another: their resources go along.
void CopyImageResources(const QTextDocument& From, QTextDocument* To) {
  for (QTextBlock b = From.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (!f.isImageFormat()) continue;
      const QUrl name(f.toImageFormat().name());
      const QVariant res = From.resource(QTextDocument::ImageResource, name);
      if (res.isValid()) To->addResource(QTextDocument::ImageResource, name, res);
    }
}

}  // namespace

QString WPRText(const QString& Id, const QString& English) {
  if (const auto& texts = ControlsHooks().Texts) {
    const QString t = texts(Id, English);
    if (!t.isEmpty()) return t;
  }
  return English;
}

namespace wprinternal {

void EnsureFontSubstitutes() {
  static const bool done = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    return true;
  }();
  (void)done;
}

namespace {
// The font of a text object at the 96 dpi the document is laid out in, whatever the painter's
// device (a printer gets the layout scaled).
QFont ObjectFont(const QTextDocument* Doc, const QTextFormat& Format) {
  QFont f = Format.toCharFormat().font().resolve(Doc->defaultFont());
  if (f.pointSizeF() > 0) f.setPixelSize(qMax(1, qRound(f.pointSizeF() * 96.0 / 72.0)));
  return f;
}
}  // namespace

// The object stands on the base line: its height is the font's ascent.
QSizeF TTextObjectHandler::intrinsicSize(QTextDocument* Doc, int PosInDocument, const QTextFormat& Format) {
  const QFontMetricsF fm(ObjectFont(Doc, Format));
  return QSizeF(fm.horizontalAdvance(Caption(Doc, PosInDocument, Format)) + (PageHeight > 0 ? 0 : 4), fm.ascent());
}

void TTextObjectHandler::drawObject(QPainter* Painter, const QRectF& Rect, QTextDocument* Doc, int PosInDocument,
                                    const QTextFormat& Format) {
  const QFont font = ObjectFont(Doc, Format);
  const QFontMetricsF fm(font);
  Painter->save();
  Painter->setFont(font);
  double x = Rect.left();
  if (PageHeight <= 0) {
    // on screen: the name in a grey frame
    Painter->setPen(QColor(0xA0, 0xA0, 0xA0));
    Painter->setBrush(QColor(0xF0, 0xF0, 0xF0));
    Painter->drawRect(QRectF(Rect.left(), Rect.top(), Rect.width(), Rect.height() + fm.descent()).adjusted(0.5, 0.5, -0.5, -0.5));
    Painter->setPen(QColor(0x40, 0x40, 0x40));
    x += 2;
  } else {
    const QTextCharFormat f = Format.toCharFormat();
    if (f.hasProperty(QTextFormat::ForegroundBrush)) Painter->setPen(f.foreground().color());
    else Painter->setPen(Qt::black);
  }
  Painter->drawText(QPointF(x, Rect.bottom()), Caption(Doc, PosInDocument, Format));
  Painter->restore();
}

QString TTextObjectHandler::Caption(QTextDocument* Doc, int PosInDocument, const QTextFormat& Format) const {
  const QString name = Format.stringProperty(rpTextObjectName);
  if (PageHeight > 0 && name.compare(QLatin1String("PAGE"), Qt::CaseInsensitive) == 0)
    return QString::number(PageOfPosition(Doc, PosInDocument, PageHeight) + 1);
  return name;
}

int PageOfPosition(const QTextDocument* Doc, int Position, double PageHeight) {
  const QTextBlock b = Doc->findBlock(Position);
  if (!b.isValid() || PageHeight <= 0) return 0;
  const QRectF r = Doc->documentLayout()->blockBoundingRect(b);
  double y = r.top();
  if (const QTextLayout* l = b.layout())
    if (l->lineCount() > 0) {
      const QTextLine line = l->lineForTextPosition(qMax(0, Position - b.position()));
      if (line.isValid()) y += line.y() + line.height() / 2;
    }
  return qMax(0, int(y / PageHeight));
}

}  // namespace wprinternal

using namespace wprinternal;

// ---- context menu ----

TWPRDefaultPopupMenu::TWPRDefaultPopupMenu(TmyWPR* Editor) : QMenu(Editor), FEditor(Editor) {
  setObjectName(QStringLiteral("WPRDefaultPopupMenu"));
  MICut = addAction(WPRText(QStringLiteral("wprCut"), QStringLiteral("Cut")), Editor, &QTextEdit::cut);
  MICopy = addAction(WPRText(QStringLiteral("wprCopy"), QStringLiteral("Copy")), Editor, &QTextEdit::copy);
  MIPaste = addAction(WPRText(QStringLiteral("wprPaste"), QStringLiteral("Paste")), Editor,
                      [Editor] { Editor->PasteFromClipboard(wpPasteStandard); });
  connect(this, &QMenu::aboutToShow, this, &TWPRDefaultPopupMenu::DoPopup);
}

void TWPRDefaultPopupMenu::DoPopup() {
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  const bool hasText = clip && clip->hasText() && !clip->text().isEmpty();
  const bool selected = FEditor->textCursor().hasSelection();
  MIPaste->setEnabled(hasText && !FEditor->isReadOnly());
  MICut->setEnabled(selected && !FEditor->isReadOnly());
  MICopy->setEnabled(selected);
}

// ---- the editor ----

TmyWPR::TmyWPR(QWidget* parent) : QTextEdit(parent) {
  EnsureFontSubstitutes();
  setObjectName(QStringLiteral("myWPR"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  FZeqFont = QFont(QStringLiteral("Arial"));
  FZeqFont.setPointSizeF(8);
  FPopup = new TWPRDefaultPopupMenu(this);
  document()->documentLayout()->registerHandler(RtfTextObjectType, new TTextObjectHandler(document()));
  ApplayZeqFont();
}

TmyWPR::~TmyWPR() = default;

void TmyWPR::SetZeqFont(const QFont& Value) {
  FZeqFont = Value;
  ApplayZeqFont();
}

void TmyWPR::ApplayZeqFont() {
  QFont f(FZeqFont.family());
  f.setPointSizeF(FZeqFont.pointSizeF() > 0 ? FZeqFont.pointSizeF() : 8);
  document()->setDefaultFont(f);
  setCurrentCharFormat(QTextCharFormat());
}

void TmyWPR::SetZeqPlainText(bool Value) {
  FPlainText = Value;
  setAcceptRichText(!Value);
  if (!Value) return;
  // the paragraphs lose their character formats
  QTextCursor c(document());
  c.select(QTextCursor::Document);
  c.setCharFormat(QTextCharFormat());
  setCurrentCharFormat(QTextCharFormat());
}

QString TmyWPR::asS() const {
  if (document()->isEmpty()) return QString();
  QString rtf = QString::fromLatin1(DocumentToRtf(document()));
  // only tab, line feed and carriage return of the control characters may go into XML
  rtf.removeIf([](QChar c) { return c.unicode() < 32 && c != u'\t' && c != u'\n' && c != u'\r'; });
  return rtf;
}

void TmyWPR::SetasS(const QString& Value) {
  document()->clear();
  SetRtfPageSetup(document(), TRtfPageSetup());
  if (!Value.isEmpty() && !IsRtf(Value)) {
    // plain text: all of it in the first paragraph, its line ends as line breaks
    QString text = Value;
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(u'\n', QChar::LineSeparator).replace(u'\r', QChar::LineSeparator);
    QTextCursor(document()).insertText(text, QTextCharFormat());
  } else if (!Value.isEmpty()) {
    RtfToDocument(Value, document());
    if (FPlainText) SetZeqPlainText(true);
  }
  document()->setModified(false);
  emit OnAfterLoadString(this);
}

void TmyWPR::Field2TextObj(const QString& FieldName, const QString& NewName) {
  QTextCursor c(document());
  c.beginEditBlock();
  int pos = 0;
  while (pos < document()->characterCount()) {
    // the next run of the field
    int start = -1, end = -1;
    for (QTextBlock b = document()->findBlock(pos); b.isValid() && start < 0; b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() + f.length() <= pos) continue;
        if (f.charFormat().stringProperty(rpMergeField) == FieldName) {
          if (start < 0) start = f.position();
          end = f.position() + f.length();
        } else if (start >= 0) {
          break;
        }
      }
    if (start < 0) break;
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat f = c.charFormat();
    f.clearProperty(rpMergeField);
    f.setObjectType(RtfTextObjectType);
    f.setProperty(rpTextObjectName, NewName);
    c.insertText(QString(QChar::ObjectReplacementCharacter), f);
    pos = start + 1;
  }
  c.endEditBlock();
}

void TmyWPR::InsertPlain(const QString& Text) {
  QTextCursor c = textCursor();
  QTextCharFormat f = FPlainText ? QTextCharFormat() : c.charFormat();
  if (!FPlainText) {
    // flat: no links, fields or objects come along
    f.clearProperty(rpMergeField);
    f.setAnchor(false);
    f.setAnchorHref(QString());
  }
  c.insertText(Text, f);
  setTextCursor(c);
  ensureCursorVisible();
}

void TmyWPR::PasteFromClipboard(TWPPasteMode Mode) {
  if (isReadOnly()) return;
  const bool asText = Mode == wpPasteAsText || FPlainText ||
                      (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  if (!clip) return;
  if (asText) {
    if (clip->hasText()) InsertPlain(clip->text());
    return;
  }
  insertFromMimeData(clip);
  ensureCursorVisible();
}

bool TmyWPR::canInsertFromMimeData(const QMimeData* Source) const {
  return !RtfOf(Source).isEmpty() || QTextEdit::canInsertFromMimeData(Source);
}

void TmyWPR::insertFromMimeData(const QMimeData* Source) {
  if (FPlainText || (FPasteOptions & poPasteFlat)) {
    // pasted paragraphs lose their formats and styles
    if (Source->hasText()) InsertPlain(Source->text());
    return;
  }
  const QByteArray rtf = RtfOf(Source);
  if (!rtf.isEmpty()) {
    QTextDocument pasted;
    pasted.setDefaultFont(document()->defaultFont());
    if (RtfToDocument(QByteArrayView(rtf), &pasted)) {
      CopyImageResources(pasted, document());
      // the paragraph break the reader ends with is not pasted
      QTextCursor all(&pasted);
      all.select(QTextCursor::Document);
      textCursor().insertFragment(all.selection());
      ensureCursorVisible();
      return;
    }
  }
  QTextEdit::insertFromMimeData(Source);
}

QMimeData* TmyWPR::createMimeDataFromSelection() const {
  // the editor's own mime data lists a fixed set of formats: its formats go into a plain one
  std::unique_ptr<QMimeData> base(QTextEdit::createMimeDataFromSelection());
  auto* data = new QMimeData;
  for (const QString& f : base->formats()) data->setData(f, base->data(f));
  const QTextDocumentFragment sel = textCursor().selection();
  if (!sel.isEmpty()) {
    QTextDocument copy;
    copy.setDefaultFont(document()->defaultFont());
    QTextCursor(&copy).insertFragment(sel);
    CopyImageResources(*document(), &copy);
    data->setData(QStringLiteral("text/rtf"), DocumentToRtf(&copy));
  }
  return data;
}

void TmyWPR::SetShowFormat(bool Value) {
  FShowFormat = Value;
  QTextOption o = document()->defaultTextOption();
  const QTextOption::Flags marks = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
  o.setFlags(Value ? (o.flags() | marks) : (o.flags() & ~marks));
  document()->setDefaultTextOption(o);
}

void TmyWPR::contextMenuEvent(QContextMenuEvent* Event) {
  FPopup->popup(Event->globalPos());
  Event->accept();
}

namespace {

// Which character format a key toggles (Ctrl+B, Ctrl+I, Ctrl+U); 0 for none.
int WPRFormatKey(const QKeyEvent* AEvent) {
  if (AEvent->matches(QKeySequence::Bold)) return 1;
  if (AEvent->matches(QKeySequence::Italic)) return 2;
  if (AEvent->matches(QKeySequence::Underline)) return 3;
  return 0;
}

}  // namespace

bool TmyWPR::ToggleFormatKey(QKeyEvent* Event) {
  const int which = WPRFormatKey(Event);
  if (!which || FPlainText || isReadOnly()) return false;
  // the selection, or what is typed next, takes the format the key toggles
  const QTextCharFormat now = textCursor().charFormat();
  QTextCharFormat f;
  if (which == 1) f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  if (which == 2) f.setFontItalic(!now.fontItalic());
  if (which == 3) f.setFontUnderline(!now.fontUnderline());
  mergeCurrentCharFormat(f);
  return true;
}

bool TmyWPR::event(QEvent* Event) {
  // the editor takes its format keys before a tool bar's shortcut of the same keys
  if (Event->type() == QEvent::ShortcutOverride && !FPlainText && !isReadOnly() &&
      WPRFormatKey(static_cast<QKeyEvent*>(Event))) {
    Event->accept();
    return true;
  }
  return QTextEdit::event(Event);
}

void TmyWPR::keyPressEvent(QKeyEvent* Event) {
  if (ToggleFormatKey(Event)) {
    Event->accept();
    return;
  }
  if (Event->matches(QKeySequence::Paste) ||
      (Event->key() == Qt::Key_V && Event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))) {
    PasteFromClipboard(Event->modifiers() & Qt::ShiftModifier ? wpPasteAsText : wpPasteStandard);
    Event->accept();
    return;
  }
  QTextEdit::keyPressEvent(Event);
}

void TmyWPR::enterEvent(QEnterEvent* Event) {
  FMouseIn = true;
  QTextEdit::enterEvent(Event);
}

void TmyWPR::leaveEvent(QEvent* Event) {
  FMouseIn = false;
  QTextEdit::leaveEvent(Event);
}

void TmyWPR::showEvent(QShowEvent* Event) {
  QTextEdit::showEvent(Event);
  emit OnVisibleChange(this);
}

void TmyWPR::hideEvent(QHideEvent* Event) {
  QTextEdit::hideEvent(Event);
  emit OnVisibleChange(this);
}

}  // namespace morv
