#pragma once
// Date helpers: today and now (settable by tests), day numbers, the XML date
// texts and the locale's date texts.
//
// Date-times of the system carry no time zone. They are held as QDateTime
// with Qt::UTC as their spec, so that no daylight-saving rule can shift or
// reject a stored wall-clock time; build them with MakeDateTime().
//
// Day numbers count days from 1899-12-30 (day 0, the "zero date"); a serial
// date-time is the day number plus the time of day as a fraction. The zero
// date stands for "no date" wherever the documents store one.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace morv {

// --- today and now --------------------------------------------------------
QDate Today();
// Now as a zone-less date-time (the local wall clock).
QDateTime Now();
// Pins Today() to ADate (Now() to ADate at ATime); an invalid date releases it.
void SetTodayForTests(const QDate& ADate, const QTime& ATime = QTime(0, 0));
// Pins Now(); an invalid date-time releases it.
void SetNowForTests(const QDateTime& ANow);

// --- building and day numbers ---------------------------------------------
QDateTime MakeDateTime(const QDate& ADate, const QTime& ATime = QTime(0, 0));
QDateTime MakeDateTime(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0);
// 1899-12-30.
QDate ZeroDate();
// 1899-12-30 00:00:00.
QDateTime ZeroDateTime();
// True for an invalid date-time and for the zero date-time.
bool IsZeroDateTime(const QDateTime& ADateTime);

// Days since 1899-12-30 (negative before it); 0 for an invalid date.
qint64 DayNumber(const QDate& ADate);
QDate DateFromDayNumber(qint64 ADay);
// Day number plus the time of day as a fraction (milliseconds are rounded).
double DateTimeToSerial(const QDateTime& ADateTime);
QDateTime SerialToDateTime(double ASerial);

// --- XML texts (always the same, whatever the locale) ---------------------
// "yyyy-mm-dd".
QString DateToXML(const QDate& ADate);
QString DateToXML(const QDateTime& ADateTime);
// "yyyy-mm-ddThh:nn:ss", always with ":" between hours, minutes and seconds.
QString DateTimeToXML(const QDateTime& ADateTime);
// Reads fixed positions (year 1-4, month 6-7, day 9-10, hour 12-13, minute
// 15-16, second 18-19, after one leading "-" is dropped); any separator
// works and missing pieces are 0. Empty, malformed or impossible texts give
// the zero date-time.
QDateTime XMLToDateTime(const QString& AText);

// --- locale texts ---------------------------------------------------------
// The default locale's short date format, always with a four-digit year;
// "dd/MM/yyyy" for the C locale.
QString LocaleDateFormat();
// The default locale's time format with seconds (no time-zone part).
QString LocaleTimeFormat();
// The date in the locale's short format with a four-digit year.
QString DateToStr(const QDate& ADate);
// The date, then a blank and the time when the time is not midnight.
QString DateTimeToStr(const QDateTime& ADateTime);
// Reads a date in the order of the locale's short format: day, month and
// year as numbers separated by any punctuation or blanks; without a year
// the current year; a one- or two-digit year lies within 50 years of today.
bool TryStrToDate(const QString& S, QDate& ADate);
// A date as above, optionally followed by a time "h:mm[:ss]" (with an
// optional AM/PM), or a time alone (on the zero date).
bool TryStrToDateTime(const QString& S, QDateTime& ADateTime);

}  // namespace morv
