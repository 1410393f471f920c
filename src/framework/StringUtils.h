#pragma once
// Text helpers used everywhere: joining and splitting texts, set membership
// with prefix, suffix and wildcard rules, filling to a length, name=value
// pairs.
//
// Texts are compared case-sensitively unless an operation says otherwise;
// case-insensitive comparisons lower-case both sides with the default
// locale (QLocale()); decimal numbers use the default locale.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace morv {

enum TFillStringType { fstVorn, fstHinten };

// When Add is empty, S is unchanged; when S is empty the separator is left
// out; otherwise fstVorn makes S := Add + Sep + S, fstHinten S := S + Sep + Add.
void AddString(QString& S, const QString& Add, const QString& Sep, TFillStringType Where = fstHinten);

// The non-empty parts joined by Sep, in order.
QString ConcateStrings(const QStringList& Parts, const QString& Sep);

// S padded with Ch at the front or the end until it is at least Len long.
QString FillString(const QString& S, int Len, QChar Ch, TFillStringType Where);
QString FillLeft(const QString& S, int Len, QChar Ch);
QString FillLeft(int N, int Len, QChar Ch);

// Characters FromIndex to ToIndex inclusive, 1-based; out-of-range parts are
// cut off.
QString myCopy(const QString& S, int FromIndex, int ToIndex);

// Removes one Ch from the end of S if S ends with it; says whether it did.
bool TrimRightChar(QString& S, QChar Ch);

// Text split at Delimiter only (blanks do not split); an empty text gives an
// empty list.
QStringList MakeList(const QString& Text, QChar Delimiter);

// Replaces each "%s" of AText, in order, by the next of AArgs in one pass
// (a missing argument gives the empty text, "%%" gives "%"). Inserted texts
// are never scanned again, so texts from data or language tables are safe as
// both template and argument.
QString ReplacePlaceholders(const QString& AText, const QStringList& AArgs);

// Operations on a string value: the string is the first argument.
struct TmyStringHelper {
  enum TCompareOption : unsigned {
    cpoBegins = 1u << 0,
    cpoEnds = 1u << 1,
    cpoContains = 1u << 2,
    cpoTrimArrayEntry = 1u << 3,
  };
  using TCompareOptions = unsigned;  // a set of TCompareOption
  enum TFrameOption : unsigned { foIfnotEmpty = 1u << 0 };
  using TFrameOptions = unsigned;

  // True when S matches one of Values: cpoBegins / cpoEnds test the start /
  // end (case-insensitive), cpoContains an occurrence (case-sensitive), none
  // of them equality (case-insensitive). Only the first named test applies.
  static bool isElementOf(const QString& S, const QStringList& Values, TCompareOptions Options = 0);
  static bool isElementOf(const QString& S, const QString& List, QChar Delimiter,
                          TCompareOptions Options = 0);
  static bool isNotElementOf(const QString& S, const QStringList& Values, TCompareOptions Options = 0);
  // Wildcard patterns "*x*", "*x", "x*" and plain "x", all case-insensitive.
  static bool isElementOf2(const QString& S, const QStringList& Patterns);
  // Every character one of "0".."9" (true for the empty text).
  static bool isZAHL(const QString& S);
  // Left in front unless S begins with it, Right appended unless S ends with it.
  static QString Frame(const QString& S, QChar Left, QChar Right, TFrameOptions Options = 0);
  // S read as a decimal number with the locale's separator.
  static bool toFloat(const QString& S, double& X);
  // Some non-empty entry occurs in S (case-sensitive).
  static bool ContainesOneOf(const QString& S, const QStringList& Values);
  // The first candidate that occurs in S, empty when none does.
  static QString GetNameValueSeparator(const QString& S, const QStringList& Candidates);
  // Splits at the first Separator; without it S is the name and the value is empty.
  static void GetNameValue(const QString& S, QString& Name, QString& Value, const QString& Separator);
  // Splits at the first character that is one of Separators; without one the
  // whole text goes to Right when WholeToRight, else to Left.
  static void SplitInTwo(const QString& S, const QList<QChar>& Separators, QString& Left, bool WholeToRight,
                         QString& Right);
  static void SplitInTwo(const QString& S, const QString& Separator, QString& Left, bool WholeToRight,
                         QString& Right);
  // The text after the first Separator; empty when it does not occur.
  static QString SecondPart(const QString& S, const QString& Separator);
};

// Case-insensitive helpers in the default locale.
QString LowerLocale(const QString& S);
bool SameTextLocale(const QString& A, const QString& B);

// The first character of Text that a reader can't see or that changes how
// the text around it shows: controls (Cc, C0 and C1), format characters (Cf:
// bidirectional overrides and isolates, the byte-order mark, zero-width
// characters), line and paragraph separators (Zl, Zp). Empty when there is
// none.
std::optional<char32_t> FirstHiddenChar(const QString& Text);

}  // namespace morv
