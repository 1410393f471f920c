#include "controls/WPToolbar.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>

#include "controls/ImageList.h"
#include "controls/MyWPR.h"

namespace morv {

namespace {

// A drawn icon for the alignments (four lines) and the formatting marks (a pilcrow).
QIcon AlignIcon(Qt::Alignment Align) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3, Qt::SolidLine, Qt::FlatCap));
  const int widths[] = {26, 18, 26, 14};
  for (int i = 0; i < 4; ++i) {
    int w = Align == Qt::AlignJustify ? 26 : widths[i];
    int x = 3;
    if (Align == Qt::AlignHCenter) x = 3 + (26 - w) / 2;
    else if (Align == Qt::AlignRight) x = 29 - w;
    const int y = 6 + i * 7;
    p.drawLine(x, y, x + w, y);
  }
  return QIcon(pm);
}

QIcon LetterIcon(const QString& Letter, std::function<void(QFont&)> Style) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QFont f(QStringLiteral("Liberation Serif"));
  f.setPixelSize(26);
  Style(f);
  p.setFont(f);
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, Letter);
  return QIcon(pm);
}

}  // namespace

TffWPToolbar::TffWPToolbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ffWPToolbar"));
  // the parent's font and background, no border
  setAutoFillBackground(false);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tbFormat = new QToolBar(this);
  tbFormat->setObjectName(QStringLiteral("tbFormat"));
  tbFormat->setIconSize(QSize(16, 16));
  tbFormat->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; }"));
  layout->addWidget(tbFormat);

  WPCBFont = new QFontComboBox(tbFormat);
  WPCBFont->setObjectName(QStringLiteral("WPCBFont"));
  WPCBFont->setFontFilters(QFontComboBox::ScalableFonts);
  WPCBFont->setCurrentFont(QFont(QStringLiteral("Liberation Sans")));
  WPCBFont->setMaximumWidth(170);
  tbFormat->addWidget(WPCBFont);
  WPCBFontSize = new QComboBox(tbFormat);
  WPCBFontSize->setObjectName(QStringLiteral("WPCBFontSize"));
  WPCBFontSize->setEditable(true);
  for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
    WPCBFontSize->addItem(QString::number(s).rightJustified(2, u' '));
  WPCBFontSize->setCurrentText(QStringLiteral(" 8"));
  WPCBFontSize->setMinimumContentsLength(3);
  tbFormat->addWidget(WPCBFontSize);

  auto make = [this](const QString& Name, const QIcon& Icon, bool Checkable) {
    auto* a = new QAction(Icon, QString(), this);
    a->setObjectName(Name);
    a->setCheckable(Checkable);
    tbFormat->addAction(a);
    return a;
  };
  WPABold1 = make(QStringLiteral("WPABold1"), LetterIcon(QStringLiteral("B"), [](QFont& f) { f.setBold(true); }), true);
  WPAItalic1 = make(QStringLiteral("WPAItalic1"), LetterIcon(QStringLiteral("I"), [](QFont& f) { f.setItalic(true); }), true);
  WPAUnderline1 =
      make(QStringLiteral("WPAUnderline1"), LetterIcon(QStringLiteral("U"), [](QFont& f) { f.setUnderline(true); }), true);
  WPABold1->setShortcut(QKeySequence::Bold);
  WPAItalic1->setShortcut(QKeySequence::Italic);
  WPAUnderline1->setShortcut(QKeySequence::Underline);
  tbFormat->addSeparator();
  WPALeft1 = make(QStringLiteral("WPALeft1"), AlignIcon(Qt::AlignLeft), true);
  WPACenter1 = make(QStringLiteral("WPACenter1"), AlignIcon(Qt::AlignHCenter), true);
  WPARight1 = make(QStringLiteral("WPARight1"), AlignIcon(Qt::AlignRight), true);
  WPAJustified1 = make(QStringLiteral("WPAJustified1"), AlignIcon(Qt::AlignJustify), true);
  auto* aligns = new QActionGroup(this);
  for (QAction* a : {WPALeft1, WPACenter1, WPARight1, WPAJustified1}) aligns->addAction(a);
  tbFormat->addSeparator();
  acWPShowFormat = make(QStringLiteral("acWPShowFormat"),
                        LetterIcon(QString(QChar(0x00B6)), [](QFont&) {}), true);

  connect(WPABold1, &QAction::triggered, this, [this](bool On) {
    QTextCharFormat f;
    f.setFontWeight(On ? QFont::Bold : QFont::Normal);
    MergeFormat(f);
  });
  connect(WPAItalic1, &QAction::triggered, this, [this](bool On) {
    QTextCharFormat f;
    f.setFontItalic(On);
    MergeFormat(f);
  });
  connect(WPAUnderline1, &QAction::triggered, this, [this](bool On) {
    QTextCharFormat f;
    f.setFontUnderline(On);
    MergeFormat(f);
  });
  connect(WPALeft1, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignLeft); });
  connect(WPACenter1, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignHCenter); });
  connect(WPARight1, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignRight); });
  connect(WPAJustified1, &QAction::triggered, this, [this] { SetAlignment(Qt::AlignJustify); });
  connect(acWPShowFormat, &QAction::triggered, this, [this](bool On) {
    if (FWPR) FWPR->SetShowFormat(On);
  });
  connect(WPCBFont, &QFontComboBox::currentFontChanged, this, [this](const QFont& Font) {
    QTextCharFormat f;
    f.setFontFamilies({Font.family()});
    MergeFormat(f);
  });
  connect(WPCBFontSize, &QComboBox::textActivated, this, [this](const QString& Text) {
    bool ok = false;
    const double size = Text.trimmed().toDouble(&ok);
    if (!ok || size < 1 || size > 1638) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    MergeFormat(f);
  });
  InitLang();
  SetWPR(nullptr);
  adjustSize();
}

void TffWPToolbar::InitLang() {
  auto text = [](QAction* A, const char* Id, const char* English) {
    A->setText(WPRText(QLatin1String(Id), QLatin1String(English)));
    A->setToolTip(A->text());
  };
  text(WPABold1, "wprBold", "Bold");
  text(WPAItalic1, "wprItalic", "Italic");
  text(WPAUnderline1, "wprUnderline", "Underlined");
  text(WPALeft1, "wprLeft", "Left");
  text(WPACenter1, "wprCenter", "Center");
  text(WPARight1, "wprRight", "Right");
  text(WPAJustified1, "wprJustified", "Justified");
  text(acWPShowFormat, "wprShowFormat", "Show or hide formatting marks");
  WPCBFont->setToolTip(WPRText(QStringLiteral("wprFont"), QStringLiteral("Font")));
  WPCBFontSize->setToolTip(WPRText(QStringLiteral("wprFontSize"), QStringLiteral("Font size")));
}

void TffWPToolbar::SetWPR(TmyWPR* WPR) {
  for (const auto& c : std::as_const(FLinks)) disconnect(c);
  FLinks.clear();
  FWPR = WPR;
  const bool on = WPR != nullptr;
  for (QAction* a : tbFormat->actions()) a->setEnabled(on);
  WPCBFont->setEnabled(on);
  WPCBFontSize->setEnabled(on);
  if (!WPR) return;
  FLinks << connect(WPR, &QTextEdit::currentCharFormatChanged, this, [this] { UpdateFromEditor(); });
  FLinks << connect(WPR, &QTextEdit::cursorPositionChanged, this, [this] { UpdateFromEditor(); });
  UpdateFromEditor();
}

void TffWPToolbar::UpdateFromEditor() {
  if (!FWPR) return;
  FUpdating = true;
  const QTextCharFormat f = FWPR->currentCharFormat();
  const QFont font = f.font().resolve(FWPR->document()->defaultFont());
  WPABold1->setChecked(font.bold());
  WPAItalic1->setChecked(font.italic());
  WPAUnderline1->setChecked(font.underline());
  const Qt::Alignment a = FWPR->alignment() & Qt::AlignHorizontal_Mask;
  WPAJustified1->setChecked(a & Qt::AlignJustify);
  WPACenter1->setChecked(a == Qt::AlignHCenter);
  WPARight1->setChecked(a & (Qt::AlignRight | Qt::AlignTrailing));
  WPALeft1->setChecked(!(a & (Qt::AlignJustify | Qt::AlignHCenter | Qt::AlignRight | Qt::AlignTrailing)));
  acWPShowFormat->setChecked(FWPR->ShowFormat());
  const QSignalBlocker b1(WPCBFont), b2(WPCBFontSize);
  WPCBFont->setCurrentFont(font);
  WPCBFontSize->setCurrentText(QString::number(font.pointSizeF()).rightJustified(2, u' '));
  FUpdating = false;
}

void TffWPToolbar::MergeFormat(const QTextCharFormat& Format) {
  if (!FWPR || FUpdating) return;
  QTextCursor c = FWPR->textCursor();
  if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
  c.mergeCharFormat(Format);
  FWPR->mergeCurrentCharFormat(Format);
  FWPR->setFocus();
}

void TffWPToolbar::SetAlignment(Qt::Alignment Align) {
  if (!FWPR) return;
  FWPR->setAlignment(Align);
  FWPR->setFocus();
  UpdateFromEditor();
}

QAction* TffWPToolbar::ActionOfKey(const QString& Key) const {
  struct Entry {
    const char* Key;
    QAction* Action;
  };
  const Entry entries[] = {{"Bold", WPABold1},         {"Italic", WPAItalic1},     {"Underline", WPAUnderline1},
                           {"ParaLeft", WPALeft1},     {"ParaCenter", WPACenter1}, {"ParaRight", WPARight1},
                           {"ParaJustified", WPAJustified1}, {"ShowFormat", acWPShowFormat}};
  for (const Entry& e : entries)
    if (Key == QLatin1String(e.Key)) return e.Action;
  return nullptr;
}

void TffWPToolbar::SetImageIndex(const QString& Key, int Value) {
  QAction* a = ActionOfKey(Key);
  if (!a || !FImages || !FImages->ValidIndex(Value)) return;
  a->setIcon(FImages->Icon(Value));
}

}  // namespace morv
