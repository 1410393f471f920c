#include "framework/DateUtils.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "framework/StringUtils.h"

namespace morv {

namespace {
struct ClockOverride {
  bool active = false;
  QDateTime now;
};
ClockOverride& Clock() {
  static ClockOverride c;
  return c;
}

constexpr qint64 kMsPerDay = 86400000;

QString Pad(int v, int len) { return FillLeft(QString::number(v), len, u'0'); }

// The order of day, month and year in a date format ('d', 'M', 'y'),
// skipping quoted literal text.
QString DateOrder(const QString& fmt) {
  QString order;
  bool quoted = false;
  for (QChar c : fmt) {
    if (c == u'\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if ((c == u'd' || c == u'M' || c == u'y') && !order.contains(c)) order += c;
  }
  if (order.size() != 3) return QStringLiteral("dMy");
  return order;
}

int WindowYear(int y) {
  const int base = Today().year() - 50;
  y += base / 100 * 100;
  if (y < base) y += 100;
  return y;
}
}  // namespace

// --- today and now --------------------------------------------------------

QDateTime Now() {
  if (Clock().active) return Clock().now;
  const QDateTime local = QDateTime::currentDateTime();
  return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDate Today() { return Now().date(); }

void SetTodayForTests(const QDate& ADate, const QTime& ATime) {
  if (!ADate.isValid()) {
    Clock() = ClockOverride{};
    return;
  }
  Clock() = ClockOverride{true, MakeDateTime(ADate, ATime.isValid() ? ATime : QTime(0, 0))};
}

void SetNowForTests(const QDateTime& ANow) {
  if (!ANow.isValid()) {
    Clock() = ClockOverride{};
    return;
  }
  Clock() = ClockOverride{true, MakeDateTime(ANow.date(), ANow.time())};
}

// --- building and day numbers ---------------------------------------------

QDateTime MakeDateTime(const QDate& ADate, const QTime& ATime) { return QDateTime(ADate, ATime, Qt::UTC); }

QDateTime MakeDateTime(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  return MakeDateTime(QDate(Year, Month, Day), QTime(Hour, Minute, Second));
}

QDate ZeroDate() { return QDate(1899, 12, 30); }

QDateTime ZeroDateTime() { return MakeDateTime(ZeroDate()); }

bool IsZeroDateTime(const QDateTime& ADateTime) {
  return !ADateTime.isValid() || (ADateTime.date() == ZeroDate() && ADateTime.time() == QTime(0, 0));
}

qint64 DayNumber(const QDate& ADate) { return ADate.isValid() ? ZeroDate().daysTo(ADate) : 0; }

QDate DateFromDayNumber(qint64 ADay) { return ZeroDate().addDays(ADay); }

double DateTimeToSerial(const QDateTime& ADateTime) {
  if (!ADateTime.isValid()) return 0;
  const double day = static_cast<double>(DayNumber(ADateTime.date()));
  const double frac = static_cast<double>(ADateTime.time().msecsSinceStartOfDay()) / kMsPerDay;
  // before the zero date the time still counts forward from midnight:
  // -1.25 is 29 December 1899, 06:00
  return day >= 0 ? day + frac : day - frac;
}

QDateTime SerialToDateTime(double ASerial) {
  if (std::isnan(ASerial) || std::isinf(ASerial)) return ZeroDateTime();
  const double dayPart = std::trunc(ASerial);
  qint64 day = static_cast<qint64>(dayPart);
  qint64 ms = std::llround(std::fabs(ASerial - dayPart) * kMsPerDay);
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    day += ASerial >= 0 ? 1 : -1;
  }
  return MakeDateTime(DateFromDayNumber(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

// --- XML texts ------------------------------------------------------------

QString DateToXML(const QDate& ADate) {
  const QDate d = ADate.isValid() ? ADate : ZeroDate();
  return Pad(d.year(), 4) + u'-' + Pad(d.month(), 2) + u'-' + Pad(d.day(), 2);
}

QString DateToXML(const QDateTime& ADateTime) {
  return DateToXML(ADateTime.isValid() ? ADateTime.date() : ZeroDate());
}

QString DateTimeToXML(const QDateTime& ADateTime) {
  const QDateTime dt = ADateTime.isValid() ? ADateTime : ZeroDateTime();
  const QTime t = dt.time();
  // ":" whatever the locale: a locale's own time separator would make a
  // text that other readers of the file cannot take
  return DateToXML(dt.date()) + u'T' + Pad(t.hour(), 2) + u':' + Pad(t.minute(), 2) + u':' +
         Pad(t.second(), 2);
}

QDateTime XMLToDateTime(const QString& AText) {
  if (AText.isEmpty()) return ZeroDateTime();
  QString t = AText;
  if (t.startsWith(u'-')) t.remove(0, 1);
  auto piece = [&t](int from, int to, bool& ok) {
    QString p = myCopy(t, from, to);
    if (p.isEmpty()) p = QStringLiteral("0");
    bool good = false;
    const int v = p.toInt(&good, 10);
    if (!good) ok = false;
    return v;
  };
  bool ok = true;
  const int y = piece(1, 4, ok), mo = piece(6, 7, ok), d = piece(9, 10, ok);
  const int h = piece(12, 13, ok), mi = piece(15, 16, ok), s = piece(18, 19, ok);
  if (!ok || y < 1 || y > 9999 || !QDate::isValid(y, mo, d) || !QTime::isValid(h, mi, s, 0))
    return ZeroDateTime();
  return MakeDateTime(y, mo, d, h, mi, s);
}

// --- locale texts ---------------------------------------------------------

QString LocaleDateFormat() {
  const QLocale locale;
  // the C locale writes the month's name, which no date reader takes back:
  // day, month and year as numbers in its order
  if (locale.language() == QLocale::C) return QStringLiteral("dd/MM/yyyy");
  QString fmt = locale.dateFormat(QLocale::ShortFormat);
  if (!fmt.contains(QStringLiteral("yyyy"))) {
    static const QRegularExpression shortYear(QStringLiteral("y+"));
    fmt.replace(shortYear, QStringLiteral("yyyy"));
  }
  return fmt;
}

QString LocaleTimeFormat() {
  QString fmt = QLocale().timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (QChar c : fmt) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;  // no time-zone part
    out += c;
  }
  return out.simplified();
}

QString DateToStr(const QDate& ADate) {
  const QDate d = ADate.isValid() ? ADate : ZeroDate();
  return QLocale().toString(d, LocaleDateFormat());
}

QString DateTimeToStr(const QDateTime& ADateTime) {
  const QDateTime dt = ADateTime.isValid() ? ADateTime : ZeroDateTime();
  QString s = DateToStr(dt.date());
  if (dt.time() != QTime(0, 0)) s += u' ' + QLocale().toString(dt.time(), LocaleTimeFormat());
  return s;
}

bool TryStrToDate(const QString& S, QDate& ADate) {
  const QString t = S.trimmed();
  if (t.isEmpty()) return false;
  QStringList groups;
  QString cur;
  for (QChar c : t) {
    if (c >= u'0' && c <= u'9') {
      cur += c;
      continue;
    }
    if (c.isLetterOrNumber()) return false;
    if (!cur.isEmpty()) groups << cur;
    cur.clear();
  }
  if (!cur.isEmpty()) groups << cur;
  if (groups.size() < 2 || groups.size() > 3) return false;
  for (const QString& g : groups)
    if (g.size() > 4) return false;

  const QString order = DateOrder(QLocale().dateFormat(QLocale::ShortFormat));
  int d = 0, m = 0, y = 0;
  bool yearGiven = groups.size() == 3;
  int gi = 0;
  for (QChar part : order) {
    if (part == u'y' && !yearGiven) continue;
    const QString& g = groups.at(gi++);
    const int v = g.toInt();
    if (part == u'd')
      d = v;
    else if (part == u'M')
      m = v;
    else
      y = g.size() <= 2 ? WindowYear(v) : v;
  }
  if (!yearGiven) y = Today().year();
  if (y < 1 || !QDate::isValid(y, m, d)) return false;
  ADate = QDate(y, m, d);
  return true;
}

bool TryStrToDateTime(const QString& S, QDateTime& ADateTime) {
  static const QRegularExpression timeRe(
      QStringLiteral("(?:^|\\s+)(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\s*([AaPp])[Mm])?$"));
  const QString t = S.trimmed();
  QString datePart = t;
  QTime time(0, 0);
  const QRegularExpressionMatch m = timeRe.match(t);
  if (m.hasMatch()) {
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ap = m.captured(4).toLower();
    if (!ap.isEmpty()) {
      if (h < 1 || h > 12) return false;
      if (ap == u"p" && h != 12) h += 12;
      if (ap == u"a" && h == 12) h = 0;
    }
    if (!QTime::isValid(h, mi, s, 0)) return false;
    time = QTime(h, mi, s);
    datePart = t.left(m.capturedStart(0)).trimmed();
    if (datePart.isEmpty()) {
      ADateTime = MakeDateTime(ZeroDate(), time);
      return true;
    }
  }
  QDate d;
  if (!TryStrToDate(datePart, d)) return false;
  ADateTime = MakeDateTime(d, time);
  return true;
}

}  // namespace morv
