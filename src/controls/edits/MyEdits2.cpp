/*
 * Line edits for text, numbers, dates and times that hold one value as text in InternValue and
 * write it to the screen in a display or an edit form. Gaining focus brings up the edit form;
 * leaving, or Enter, runs DoBeforeExit, where CheckChanged parses the text into InternValue,
 * DoChange reports it and UpdateText formats it again. The layers build on each other: label,
 * colours and prefix text, then glyph buttons, then typed values, then a pop-up calendar. Dates
 * are day numbers whose fraction is the time of day, and 0 means no date.
 */
#include "controls/edits/MyEdits2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <limits>

#include "controls/Colors.h"
#include "controls/ControlsUtils.h"
#include "controls/Dpi.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"

namespace morv {

namespace {
// One second as a fraction of a day. A time this far past midnight stands for "no time entered":
// CheckChanged stores it for an emptied time, GetString shows it as empty, and the calendar starts
// with it when there is no date yet.
constexpr double OneSecond = 1.0 / 86400.0;
const double NaN = std::numeric_limits<double>::quiet_NaN();

QLocale NumberLocale() {
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l;
}

// A time text "h:mm[:ss]" in the locale's time separator as a day fraction.
bool ParseTime(const QString& S, double& X) {
  QDateTime dt;
  if (!TryStrToDateTime(S, dt)) return false;
  const QTime t = dt.time();
  X = (t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0;
  // A text that carries a date of its own is refused. X is already written by then, so callers go
  // by the result; 6:30 gives 23400 / 86400 = 0.2708.
  return dt.date() == ZeroDate();
}

QChar DateSeparator() {
  // The first character of the format that is no letter, so "dd.MM.yyyy" gives the dot; the key
  // filter of TmyEdit2 lets it through.
  for (QChar c : LocaleDateFormat())
    if (!c.isLetter()) return c;
  return QLatin1Char('.');
}

QChar TimeSeparator() {
  for (QChar c : LocaleTimeFormat())
    if (!c.isLetter()) return c;
  return QLatin1Char(':');
}

QPixmap CalendarGlyph(int Size) {
  QPixmap pm(Size, Size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(1.5, 2.5, Size - 3, Size - 4);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(r, 1.5, 1.5);
  p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 3.5), QColor(200, 60, 50));
  p.setPen(QColor(90, 90, 90));
  // With Size 16 the six dots stand at x 4.5, 8 and 11.5 and at y 8.5 and 11.5.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      p.drawPoint(QPointF(r.left() + 3 + i * (r.width() - 6) / 2, r.top() + r.height() / 2 + j * 3));
  return pm;
}
}  // namespace

// --- value record ------------------------------------------------------------

int RmyValue2::AsInteger() const {
  bool ok = false;
  // Nothing is rounded: "12.5" is no integer and gives 0.
  const int v = FValue.trimmed().toInt(&ok);
  return ok ? v : 0;
}

double RmyValue2::AsFloat() const {
  double x = 0;
  return StrToFloatLocale(FValue, x) ? x : NaN;
}

// NaN is the mark for no number and is stored as empty text.
void RmyValue2::SetFloat(double X) { FValue = std::isnan(X) ? QString() : FloatToStrLocale(X); }

double RmyValue2::AsDateTime() const {
  double x = 0;
  return StrToFloatLocale(FValue, x) ? x : 0.0;
}

// 0 and below are stored as empty text, and AsDateTime returns 0 for a text it cannot read, so 0
// is the value for no date.
void RmyValue2::SetDateTime(double X) { FValue = X <= 0 ? QString() : FloatToStrLocale(X); }

double RmyValue2::AsTime() const {
  double x = 0;
  return ParseTime(FValue, x) ? x : 0.0;
}

void RmyValue2::SetTime(double X) {
  if (X <= 0) {
    FValue.clear();
    return;
  }
  // The modulo turns a time rounded up to 24 hours into midnight: 0.999999 gives 86400 seconds and
  // then 0. The result is stored as clock text for AsTime, not as a number like that of
  // SetDateTime.
  const int secs = int(std::lround((X - std::floor(X)) * 86400.0)) % 86400;
  FValue = QLocale().toString(QTime(0, 0).addSecs(secs), LocaleTimeFormat());
}

// Takes just the time of day from X: 45000 with an X of 3.25 becomes 45000.25.
void RmyValue2::AddTime(double X) { SetDateTime(AsDateTime() + (X - std::floor(X))); }

// Adds the whole days of X; an X without a whole day empties the value instead of leaving it as it
// was.
void RmyValue2::AddDate(double X) {
  if (std::floor(X) < 1) {
    FValue.clear();
    return;
  }
  SetDateTime(AsDateTime() + std::floor(X));
}

// --- styler and glyph --------------------------------------------------------

TMyEdit2Styler::TMyEdit2Styler(QObject* Parent) : QObject(Parent) {
  FontColor = clWindowText();
  ReadOnlyColor = clBtnFace();
  EditColor = clWindow();
  DisabledColor = clWindow();
  DisabledFontColor = clGrayText();
}

TEditGlyph::TEditGlyph(TMyCustomEdit2* AEdit) : QWidget(AEdit), FEdit(AEdit) {
  setCursor(Qt::PointingHandCursor);
  // An explicit hide keeps the glyph out of sight when the edit is shown, until UpdateMargins
  // makes it visible.
  hide();
}

void TEditGlyph::SetPicture(const QPixmap& P) {
  FPicture = P;
  // Measured in logical pixels, so a high-resolution pixmap does not come out too large. The right
  // margin depends on this size, hence the UpdateMargins after each SetPicture in TmyGlyphEdit2.
  resize(P.isNull() ? QSize(16, 16) : P.deviceIndependentSize().toSize());
  update();
}

void TEditGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FEdit->palette().color(QPalette::Base));
  if (!FPicture.isNull()) p.drawPixmap(0, 0, FPicture);
}

void TEditGlyph::mousePressEvent(QMouseEvent* e) {
  // Once accepted, the press does not travel on to the edit and move its caret.
  e->accept();
  emit Pressed();
}

// --- custom edit ---------------------------------------------------------------

TMyCustomEdit2::TMyCustomEdit2(QWidget* Parent) : QLineEdit(Parent) {
  FColors.BKEdit = FromBGR(0xD1F4FF);
  FColors.BKNormal = clWindow();
  FILabel = new QLabel(Parent);
  // The name marks a label built in by an edit; SetELabel refuses labels that carry it, so one
  // edit cannot adopt another's.
  FILabel->setObjectName(QStringLiteral("EditLabel"));
  FILabel->hide();
  FELabel = FILabel;
  // Remembered before the first UpdateStyle, which may replace the policy while the edit is
  // read-only.
  FFocusPolicy = focusPolicy();
  UpdateStyle();
}

TMyCustomEdit2::~TMyCustomEdit2() {
  // A label with a parent is deleted by that parent; one without would leak.
  if (FILabel && !FILabel->parent()) delete FILabel.data();
}

void TMyCustomEdit2::SetColors(const TColors& C) {
  FColors = C;
  UpdateStyle();
}

void TMyCustomEdit2::SetStyler(TMyEdit2Styler* S) {
  if (FStyler) disconnect(FStyler, nullptr, this, nullptr);
  FStyler = S;
  if (S) connect(S, &TMyEdit2Styler::OnChanged, this, [this] { UpdateStyle(); });
  UpdateStyle();
}

void TMyCustomEdit2::UpdateStyle() {
  QPalette p = palette();
  p.setColor(QPalette::Base, isReadOnly() ? FColors.BKNormal : FColors.BKEdit);
  setPalette(p);
  if (FReadOnlyNoTabStop) setFocusPolicy(isReadOnly() ? Qt::ClickFocus : FFocusPolicy);
  update();
}

// QLineEdit's own setReadOnly is not virtual, so calling it directly leaves the colour and the tab
// stop as they were until the next UpdateStyle.
void TMyCustomEdit2::SetReadOnly(bool V) {
  setReadOnly(V);
  UpdateStyle();
}

void TMyCustomEdit2::SetReadOnlyNoTabStop(bool V) {
  FReadOnlyNoTabStop = V;
  // UpdateStyle leaves the policy alone once the flag is off, so it has to be restored here.
  if (!V) setFocusPolicy(FFocusPolicy);
  UpdateStyle();
}

void TMyCustomEdit2::SetELabel(QLabel* L) {
  if (L && L->objectName() == QLatin1String("EditLabel")) return;
  // A label from outside replaces the built-in one for good. Null does so too and leaves the edit
  // without a label, after which SetELabelCaption does nothing.
  if (FILabel && L != FILabel) {
    delete FILabel.data();
    FILabel = nullptr;
  }
  FELabel = L;
  PlaceLabel();
}

void TMyCustomEdit2::SetELabelPosition(TELabelPosition P) {
  FELabelPosition = P;
  PlaceLabel();
}

void TMyCustomEdit2::SetELabelCaption(const QString& S) {
  if (!FELabel) return;
  // PlaceLabel works in the coordinates of the edit's parent, so the label must share that parent.
  // setParent hides the label; PlaceLabel shows it again.
  if (FELabel->parentWidget() != parentWidget()) FELabel->setParent(parentWidget());
  FELabel->setText(S);
  PlaceLabel();
}

// The label is a sibling of the edit, not a child, so Qt does not move, show or disable it along
// with the edit; the event handlers below do that through this method. For an edit at (100, 40)
// and a label of 50 x 16 the place is (47, 43) on the left and (102, 22) above.
void TMyCustomEdit2::PlaceLabel() {
  if (!FELabel) return;
  FELabel->adjustSize();
  switch (FELabelPosition) {
    case elpLeft:
      FELabel->move(x() - FELabel->width() - 3, y() + 3);
      break;
    case elpAbove:
      FELabel->move(x() + 2, y() - FELabel->height() - 2);
      break;
    default:
      break;
  }
  FELabel->setVisible(FELabelPosition != elpInvisible && isVisible() && !FELabel->text().isEmpty());
  FELabel->setEnabled(isEnabled());
}

void TMyCustomEdit2::SetPreText(const QString& S) {
  FPreText = S;
  UpdateMargins();
  update();
}

// Reserves room for the prefix text only without focus, since paintEvent draws it only then. Both
// must use the same font and the same 4 pixels, or the prefix runs into the text.
void TMyCustomEdit2::UpdateMargins() {
  int left = FLeftMargin;
  if (!FPreText.isEmpty() && !hasFocus()) {
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPointSizeF(font().pointSizeF());
    left += QFontMetrics(f).horizontalAdvance(FPreText) + 4;
  }
  setTextMargins(left, 0, FRightMargin, 0);
}

void TMyCustomEdit2::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (FPreText.isEmpty() || hasFocus()) return;
  QPainter p(this);
  QFont f(QStringLiteral("Arial Narrow"));
  f.setPointSizeF(font().pointSizeF());
  p.setFont(f);
  p.setPen(FromBGR(0x303030));
  p.drawText(QRect(FLeftMargin + 4, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, FPreText);
}

void TMyCustomEdit2::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // QLineEdit does not get to see Enter, so returnPressed is not emitted.
    e->accept();
    if (ReturnIsTab && window() != this) {
      TmyVclControlsUtils::SelectNext(this, !(e->modifiers() & Qt::ShiftModifier));
      // A focus move has already run DoBeforeExit through focusOutEvent; this covers the case that
      // the focus stayed here.
      if (hasFocus()) DoBeforeExit();
    } else {
      DoBeforeExit();
    }
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TMyCustomEdit2::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  UpdateMargins();
  UpdateText();
  // Selecting waits for the event loop, because a mouse press that brought the focus would still
  // set the caret and drop the selection. The focus may have moved on by then, hence the second
  // test.
  if (AutoSelect)
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) selectAll();
    });
}

void TMyCustomEdit2::focusOutEvent(QFocusEvent* e) {
  // The text is still in its edit form here, as CheckChanged needs it, while hasFocus is already
  // false, so UpdateText then writes the display form.
  DoBeforeExit();
  QLineEdit::focusOutEvent(e);
  UpdateMargins();
}

void TMyCustomEdit2::moveEvent(QMoveEvent* e) {
  QLineEdit::moveEvent(e);
  PlaceLabel();
}

void TMyCustomEdit2::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  PlaceLabel();
}

void TMyCustomEdit2::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    UpdateStyle();
    PlaceLabel();
  } else if (e->type() == QEvent::ParentChange && FELabel && FELabel->parentWidget() != parentWidget()) {
    FELabel->setParent(parentWidget());
    PlaceLabel();
  }
}

void TMyCustomEdit2::showEvent(QShowEvent* e) {
  QLineEdit::showEvent(e);
  PlaceLabel();
}

void TMyCustomEdit2::hideEvent(QHideEvent* e) {
  QLineEdit::hideEvent(e);
  if (FELabel) FELabel->hide();
}

// --- glyph edit ------------------------------------------------------------------

TmyGlyphEdit2::TmyGlyphEdit2(QWidget* Parent) : TMyCustomEdit2(Parent) {
  FGlyphLeft = new TEditGlyph(this);
  FGlyphRight = new TEditGlyph(this);
  connect(FGlyphLeft, &TEditGlyph::Pressed, this, [this] { LeftButtonClick(); });
  connect(FGlyphRight, &TEditGlyph::Pressed, this, [this] { RightButtonClick(); });
}

void TmyGlyphEdit2::SetButtonLeftVisible(bool V) {
  FButtonLeftVisible = V;
  UpdateMargins();
}

void TmyGlyphEdit2::SetButtonRightVisible(bool V) {
  FButtonRightVisible = V;
  UpdateMargins();
}

void TmyGlyphEdit2::SetButtonRightGlyph(const QPixmap& P) {
  FGlyphRight->SetPicture(P);
  UpdateMargins();
}

void TmyGlyphEdit2::SetButtonLeftGlyph(const QPixmap& P) {
  FGlyphLeft->SetPicture(P);
  UpdateMargins();
}

void TmyGlyphEdit2::SetReadOnly(bool V) {
  TMyCustomEdit2::SetReadOnly(V);
  FGlyphLeft->update();
  FGlyphRight->update();
}

void TmyGlyphEdit2::RightButtonClick() {
  if (!isReadOnly() && isEnabled()) emit OnRightButtonClick();
}

void TmyGlyphEdit2::LeftButtonClick() {
  if (!isReadOnly() && isEnabled()) emit OnLeftButtonClick();
}

// Places the glyphs and derives FLeftMargin and FRightMargin from them before the base class
// applies both. It depends on the edit's size, so resizeEvent repeats it. The left glyph is forced
// to 16 x 16, which makes its margin 20.
void TmyGlyphEdit2::UpdateMargins() {
  FLeftMargin = 0;
  FRightMargin = 0;
  if (FButtonLeftVisible) {
    FGlyphLeft->setGeometry(2, 2, 16, 16);
    FLeftMargin = FGlyphLeft->width() + 4;
  }
  FGlyphLeft->setVisible(FButtonLeftVisible);
  if (FButtonRightVisible) {
    const QSize s = FGlyphRight->size();
    FGlyphRight->move(width() - ScaleDPI(this, 2) - s.width(), (height() - s.height()) / 2);
    FRightMargin = s.width() + ScaleDPI(this, 4);
  }
  FGlyphRight->setVisible(FButtonRightVisible);
  TMyCustomEdit2::UpdateMargins();
}

void TmyGlyphEdit2::resizeEvent(QResizeEvent* e) {
  TMyCustomEdit2::resizeEvent(e);
  UpdateMargins();
}

// --- typed edit ------------------------------------------------------------------

TmyEdit2::TmyEdit2(QWidget* Parent) : TmyGlyphEdit2(Parent) {
  connect(this, &QLineEdit::textChanged, this, [this] {
    // FSettingText keeps texts written by UpdateText from being reported as changes by the user.
    if (!ChangeOnExit && !FSettingText) emit OnChange();
  });
}

QString TmyEdit2::asS() {
  // While the edit has the focus, InternValue may lag behind the typed text, so it is parsed
  // first. Without focus the text may be in display form, with unit and thousands separators, and
  // must not be parsed.
  if (hasFocus()) CheckChanged();
  return GetString(ouTextValue);
}

void TmyEdit2::SetasS(const QString& S) {
  InternValue.SetString(S);
  UpdateText();
}

QString TmyEdit2::asGeneral() {
  if (hasFocus()) CheckChanged();
  return GetString(outTextGeneral);
}

void TmyEdit2::SetasI(int X) {
  InternValue.SetInteger(X);
  UpdateText();
}

double TmyEdit2::asD() {
  if (hasFocus()) CheckChanged();
  return InternValue.AsFloat();
}

void TmyEdit2::SetasD(double X) {
  InternValue.SetFloat(X);
  UpdateText();
}

double TmyEdit2::asDT() {
  if (hasFocus()) CheckChanged();
  return InternValue.AsDateTime();
}

void TmyEdit2::SetasDT(double X) {
  InternValue.SetDateTime(X);
  UpdateText();
}

void TmyEdit2::SetDigits(int V) {
  FDigits = V;
  UpdateText();
}

void TmyEdit2::SetValueType(TmyValue2Type V) {
  FValueType = V;
  UpdateText();
}

void TmyEdit2::SetEH(const QString& V) {
  FEH = V;
  UpdateText();
}

// Only ouTextShow adds the unit FEH. With two digits, 1234.5 in a US English locale is "1,234.50"
// for display and "1234.50" for editing, while outTextGeneral does not round to FDigits.
QString TmyEdit2::GetString(TmyValue2OutPut Output) const {
  const QString unit = Output == ouTextShow && !FEH.isEmpty() ? QStringLiteral(" ") + FEH : QString();
  switch (FValueType) {
    case vtString:
      if (Output == ouTextShow && !FEH.isEmpty()) return InternValue.FValue.isEmpty() ? FEH : InternValue.FValue + unit;
      return InternValue.FValue;
    case vtInt:
      return QString::number(InternValue.AsInteger()) + unit;
    case vtFloat: {
      const double x = InternValue.AsFloat();
      if (std::isnan(x)) return {};
      if (Output == outTextGeneral) return FloatToStrLocale(x);
      if (Output == ouTextShow) return QLocale().toString(x, 'f', FDigits) + unit;
      return NumberLocale().toString(x, 'f', FDigits);
    }
    case vtDate: {
      const double x = InternValue.AsDateTime();
      if (x <= 0) return {};
      return DateToStr(SerialToDateTime(x).date());
    }
    case vtTime: {
      const double x = InternValue.AsDateTime();
      if (x == 0) return {};
      const double frac = x - std::floor(x);
      // Compared with a tolerance of a tenth of a second, since the value has been through text. A
      // day at exact midnight is not caught by this and shows "00:00".
      if (std::abs(frac - OneSecond) < OneSecond / 10) return {};
      const int secs = int(std::lround(frac * 86400.0)) % 86400;
      return QLocale(QStringLiteral("de_DE")).toString(QTime(0, 0).addSecs(secs), QStringLiteral("hh:mm"));
    }
  }
  return {};
}

// Parses the text by FValueType and returns true only if the value differs from InternValue. It
// emits no OnChange itself; that is left to DoBeforeExit. FChangeChecking stops a nested call.
bool TmyEdit2::CheckChanged() {
  if (FChangeChecking) return false;
  FChangeChecking = true;
  RmyValue2 v;
  const QString t = text().trimmed();
  switch (FValueType) {
    case vtString:
      v.SetString(text());
      break;
    case vtInt: {
      bool ok = false;
      const int i = t.toInt(&ok);
      v.SetInteger(ok ? i : 0);
      break;
    }
    case vtFloat: {
      double x = 0;
      v.SetFloat(StrToFloatLocale(t, x) ? x : NaN);
      break;
    }
    case vtDate: {
      if (t.isEmpty()) {
        // An emptied date is stored as "0" and an unreadable one as empty text; AsDateTime gives 0
        // for both.
        v.SetString(QStringLiteral("0"));
        break;
      }
      QDate d;
      v.SetDateTime(TryStrToDate(t, d) ? double(DayNumber(d)) : 0.0);
      // The text shows only the day, so the time of the old value is carried over: 45000.25 with
      // day 45010 typed becomes 45010.25.
      if (!v.FValue.isEmpty()) v.AddTime(InternValue.AsDateTime());
      break;
    }
    case vtTime: {
      // An empty field becomes OneSecond; a text that is no time becomes 0, which SetDateTime
      // stores as empty.
      double x = OneSecond;
      if (!t.isEmpty() && !ParseTime(t, x)) x = 0;
      v.SetDateTime(x);
      // The time keeps the day of the previous value; without one it stays a
      // time of day alone (dropping it would lose what was typed).
      const double prev = InternValue.AsDateTime();
      if (x > 0 && std::floor(prev) >= 1) v.SetDateTime(std::floor(prev) + x);
      break;
    }
  }
  FChangeChecking = false;
  if (v == InternValue) return false;
  InternValue = v;
  setModified(true);
  return true;
}

void TmyEdit2::DoChange() {
  if (ChangeOnExit) emit OnChange();
}

void TmyEdit2::DoBeforeExit() {
  if (CheckChanged()) DoChange();
  UpdateText();
}

void TmyEdit2::UpdateText() {
  const QString s = GetString(hasFocus() ? ouTextEdit : ouTextShow);
  // An unchanged text is not set again, which would move the caret.
  if (s == text()) return;
  FSettingText = true;
  // setText clears the modified flag, so it is saved and put back.
  const bool modified = isModified();
  setText(s);
  setModified(modified);
  FSettingText = false;
}

void TmyEdit2::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  // Keys without text, such as the arrows, and Ctrl or Alt combinations skip the filter. It judges
  // single characters only; whether the whole text is a number or a date is decided in
  // CheckChanged.
  const bool isChar = !t.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                      e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape &&
                      e->key() != Qt::Key_Tab && e->key() != Qt::Key_Delete;
  if (!isChar || FValueType == vtString) {
    TmyGlyphEdit2::keyPressEvent(e);
    return;
  }
  const QChar k = t[0];
  const bool back = e->key() == Qt::Key_Backspace;
  const bool digit = k >= QLatin1Char('0') && k <= QLatin1Char('9');
  bool pass = back || (k.unicode() <= 255 && digit);
  const QChar dec = LocaleDecimalSeparator();
  switch (FValueType) {
    case vtInt:
      pass = pass || k == QLatin1Char('-');
      break;
    case vtFloat:
      pass = pass || k == QLatin1Char('-') || k == dec;
      break;
    case vtDate:
      pass = pass || k == DateSeparator();
      break;
    case vtTime:
      pass = pass || k == TimeSeparator();
      break;
    default:
      break;
  }
  if (!pass) {
    e->accept();
    return;
  }
  if (FValueType == vtFloat && !back) {
    const QString txt = text();
    const qsizetype sep = txt.indexOf(dec);
    // A second decimal separator is not inserted but moves the caret behind the first, unless the
    // selection about to be replaced contains that one.
    if (k == dec && sep >= 0 && !(hasSelectedText() && selectedText().contains(dec))) {
      setCursorPosition(int(sep) + 1);
      e->accept();
      return;
    }
    // Once all decimals are there, a digit typed among them overwrites the next one: with FDigits
    // 2 and the caret behind the comma of "1,23", a 5 gives "1,53". At the end of the text the key
    // is dropped.
    if (sep >= 0 && !hasSelectedText() && cursorPosition() > sep && txt.size() - sep - 1 >= FDigits) {
      if (cursorPosition() >= txt.size()) {
        e->accept();
        return;
      }
      setSelection(cursorPosition(), 1);
    }
  }
  TmyGlyphEdit2::keyPressEvent(e);
}

// --- calendar ----------------------------------------------------------------------

TmyKalender::TmyKalender(QWidget* Parent) : QCalendarWidget(Parent) {
  setWindowFlags(Qt::Popup);
  setGridVisible(false);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  connect(this, &QCalendarWidget::clicked, this, [this](const QDate&) { emit OnSelect(); });
  connect(this, &QCalendarWidget::activated, this, [this](const QDate&) { emit OnSelect(); });
}

double TmyKalender::DateTime() const { return double(DayNumber(selectedDate())) + FTime; }

// The calendar itself knows only days, so the time is kept in FTime and DateTime adds it back:
// opened with 45000.25, a pick of the next day returns 45001.25.
void TmyKalender::SetDateTime(double X) {
  const double day = std::floor(X);
  FTime = X - day;
  setSelectedDate(DateFromDayNumber(qint64(day)));
}

TMyKalenderEdit2::TMyKalenderEdit2(QWidget* Parent) : TmyEdit2(Parent) {
  SetButtonLeftVisible(false);
  SetButtonRightGlyph(CalendarGlyph(16));
  SetButtonRightVisible(true);
  SetValueType(vtDate);
}

void TMyKalenderEdit2::RightButtonClick() {
  if (isReadOnly() || !isEnabled()) return;
  // With the focus here, asDT below parses what has been typed, so the calendar opens on that
  // date.
  setFocus(Qt::MouseFocusReason);
  if (!FKalender) {
    FKalender = new TmyKalender(this);
    FKalender->Edit = this;
    connect(FKalender, &TmyKalender::OnSelect, this, [this] { KalenderSelect(); });
  }
  double start = asDT();
  if (start <= 0) start = double(DayNumber(Today())) + OneSecond;
  FKalender->SetDateTime(start);
  FKalender->adjustSize();
  FKalender->move(mapToGlobal(QPoint(0, height())));
  FKalender->show();
  emit OnRightButtonClick();
}

void TMyKalenderEdit2::KalenderSelect() {
  if (!FKalender) return;
  // Set outside UpdateText, so a changed text emits OnChange through textChanged when ChangeOnExit
  // is off; when it is on, DoChange below emits it.
  setText(DateToStr(FKalender->selectedDate()));
  const double dt = FKalender->DateTime();
  FKalender->hide();
  // The value comes from the calendar and not from the text, which has no time. UpdateText keeps
  // the modified flag as it was, so the flag is set afterwards.
  SetasDT(dt);
  setModified(true);
  DoChange();
}

void TMyKalenderEdit2::focusOutEvent(QFocusEvent* e) {
  // The pop-up calendar takes the focus while it is open; it stays open then.
  if (FKalender && FKalender->isVisible() && e->reason() == Qt::PopupFocusReason) {
    // Going straight to QLineEdit skips DoBeforeExit, so the text is neither parsed nor
    // reformatted while the calendar is open.
    QLineEdit::focusOutEvent(e);
    return;
  }
  if (FKalender) FKalender->hide();
  TmyEdit2::focusOutEvent(e);
}

}  // namespace morv
