/*
 * Joins, pads, cuts, splits and matches texts in free functions and static methods that keep no
 * state between calls. Case-insensitive tests lower both sides with LowerLocale, so their results
 * follow the default locale. Small pieces carry larger ones: AddString does the joining for
 * ConcateStrings, and MakeList turns a delimited text into the entries isElementOf tests. The
 * operations that split in two go by the first separator found and treat an empty one as not
 * found.
 */
#include "framework/StringUtils.h"

#include <QLocale>

#include "framework/NumberUtils.h"

namespace morv {

QString LowerLocale(const QString& S) { return QLocale().toLower(S); }

bool SameTextLocale(const QString& A, const QString& B) { return LowerLocale(A) == LowerLocale(B); }

void AddString(QString& S, const QString& Add, const QString& Sep, TFillStringType Where) {
  if (Add.isEmpty()) return;
  if (S.isEmpty()) {
    S = Add;
    return;
  }
  if (Where == fstVorn)
    S = Add + Sep + S;
  else
    S = S + Sep + Add;
}

// AddString skips empty parts and leaves the separator out while r is empty, so {"a", "", "b"}
// with "," gives "a,b".
QString ConcateStrings(const QStringList& Parts, const QString& Sep) {
  QString r;
  for (const QString& p : Parts) AddString(r, p, Sep, fstHinten);
  return r;
}

// Len is a minimum: a longer text comes back whole. FillLeft(7, 3, '0') needs 3 - 1 = 2 fill
// characters and gives "007".
QString FillString(const QString& S, int Len, QChar Ch, TFillStringType Where) {
  if (S.size() >= Len) return S;
  QString fill(Len - S.size(), Ch);
  return Where == fstVorn ? fill + S : S + fill;
}

QString FillLeft(const QString& S, int Len, QChar Ch) { return FillString(S, Len, Ch, fstVorn); }

QString FillLeft(int N, int Len, QChar Ch) { return FillString(QString::number(N), Len, Ch, fstVorn); }

QString myCopy(const QString& S, int FromIndex, int ToIndex) {
  if (FromIndex < 1) FromIndex = 1;
  if (ToIndex > S.size()) ToIndex = static_cast<int>(S.size());
  // With both ends clamped, a start past the end of S also shows up here. The test must precede
  // mid(), which takes a length of -1 as "up to the end". For "abcdef", 2 and 4 the call is mid(1,
  // 3), giving "bcd".
  if (ToIndex < FromIndex) return {};
  return S.mid(FromIndex - 1, ToIndex - FromIndex + 1);
}

bool TrimRightChar(QString& S, QChar Ch) {
  if (!S.isEmpty() && S.back() == Ch) {
    S.chop(1);
    return true;
  }
  return false;
}

QStringList MakeList(const QString& Text, QChar Delimiter) {
  // split() would make one empty entry of an empty text.
  if (Text.isEmpty()) return {};
  return Text.split(Delimiter, Qt::KeepEmptyParts);
}

QString ReplacePlaceholders(const QString& AText, const QStringList& AArgs) {
  QString r;
  r.reserve(AText.size());
  int next = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    // A "%" that stands last or before another character is copied as it is. Both handled pairs
    // step i past their second character, so "%%s" gives a literal "%s" and uses up no argument.
    if (c == u'%' && i + 1 < AText.size()) {
      const QChar n = AText.at(i + 1);
      if (n == u's') {
        if (next < AArgs.size()) r += AArgs.at(next);
        ++next;
        ++i;
        continue;
      }
      if (n == u'%') {
        r += u'%';
        ++i;
        continue;
      }
    }
    r += c;
  }
  return r;
}

// ---------------------------------------------------------------------------

bool TmyStringHelper::isElementOf(const QString& S, const QStringList& Values, TCompareOptions Options) {
  const QString low = LowerLocale(S);
  for (QString entry : Values) {
    if (Options & cpoTrimArrayEntry) entry = entry.trimmed();
    bool hit;
    if (Options & cpoBegins)
      hit = low.startsWith(LowerLocale(entry));
    else if (Options & cpoEnds)
      hit = low.endsWith(LowerLocale(entry));
    else if (Options & cpoContains)
      hit = S.contains(entry);
    else
      hit = low == LowerLocale(entry);
    if (hit) return true;
  }
  return false;
}

// "a; b" split at ";" leaves " b", which equals "b" only with cpoTrimArrayEntry. An empty List has
// no entries, so even an empty S finds no match.
bool TmyStringHelper::isElementOf(const QString& S, const QString& List, QChar Delimiter,
                                  TCompareOptions Options) {
  return isElementOf(S, MakeList(List, Delimiter), Options);
}

bool TmyStringHelper::isNotElementOf(const QString& S, const QStringList& Values, TCompareOptions Options) {
  return !isElementOf(S, Values, Options);
}

bool TmyStringHelper::isElementOf2(const QString& S, const QStringList& Patterns) {
  const QString low = LowerLocale(S);
  for (const QString& pattern : Patterns) {
    const QString p = LowerLocale(pattern);
    const bool lead = p.startsWith(u'*');
    // The size test keeps a lone "*" from counting as both ends with the same character; it takes
    // the lead branch, leaves an empty rest and matches nothing.
    const bool trail = p.size() > 1 && p.endsWith(u'*');
    bool hit;
    if (lead && trail) {
      const QString core = p.mid(1, p.size() - 2);
      // a pattern of asterisks only leaves nothing to find
      hit = !core.isEmpty() && low.contains(core);
    } else if (lead) {
      const QString rest = p.mid(1);
      hit = !rest.isEmpty() && low.endsWith(rest);
    } else if (p.endsWith(u'*')) {
      hit = low.startsWith(p.left(p.size() - 1));
    } else {
      hit = low == p;
    }
    if (hit) return true;
  }
  return false;
}

bool TmyStringHelper::isZAHL(const QString& S) {
  for (QChar c : S)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString TmyStringHelper::Frame(const QString& S, QChar Left, QChar Right, TFrameOptions Options) {
  if (S.isEmpty() && (Options & foIfnotEmpty)) return S;
  // both tests look at the text as it was handed in
  QString r = S;
  // If the second test looked at r, an empty S framed with the same quote on both sides would end
  // up with one quote, because the one just prepended would also pass as the closing one.
  if (!S.startsWith(Left)) r.prepend(Left);
  if (!S.endsWith(Right)) r.append(Right);
  return r;
}

bool TmyStringHelper::toFloat(const QString& S, double& X) { return StrToFloatLocale(S, X); }

bool TmyStringHelper::ContainesOneOf(const QString& S, const QStringList& Values) {
  for (const QString& v : Values)
    if (!v.isEmpty() && S.contains(v)) return true;
  return false;
}

// The order of Candidates decides, not the position in S: "a=b:c" with {":", "="} gives ":". An
// empty result passed on to GetNameValue makes all of S the name.
QString TmyStringHelper::GetNameValueSeparator(const QString& S, const QStringList& Candidates) {
  for (const QString& c : Candidates)
    if (!c.isEmpty() && S.contains(c)) return c;
  return {};
}

void TmyStringHelper::GetNameValue(const QString& S, QString& Name, QString& Value,
                                   const QString& Separator) {
  const qsizetype p = Separator.isEmpty() ? -1 : S.indexOf(Separator);
  if (p < 0) {
    Name = S;
    Value.clear();
    return;
  }
  Name = S.left(p);
  Value = S.mid(p + Separator.size());
}

void TmyStringHelper::SplitInTwo(const QString& S, const QList<QChar>& Separators, QString& Left,
                                 bool WholeToRight, QString& Right) {
  for (qsizetype i = 0; i < S.size(); ++i) {
    if (Separators.contains(S.at(i))) {
      // Both halves are copied before either output is written, so S may be the same string as
      // Left or Right.
      const QString l = S.left(i), r = S.mid(i + 1);
      Left = l;
      Right = r;
      return;
    }
  }
  const QString whole = S;
  if (WholeToRight) {
    Left.clear();
    Right = whole;
  } else {
    Left = whole;
    Right.clear();
  }
}

void TmyStringHelper::SplitInTwo(const QString& S, const QString& Separator, QString& Left, bool WholeToRight,
                                 QString& Right) {
  const qsizetype p = Separator.isEmpty() ? -1 : S.indexOf(Separator);
  if (p >= 0) {
    const QString l = S.left(p), r = S.mid(p + Separator.size());
    Left = l;
    Right = r;
    return;
  }
  const QString whole = S;
  if (WholeToRight) {
    Left.clear();
    Right = whole;
  } else {
    Left = whole;
    Right.clear();
  }
}

QString TmyStringHelper::SecondPart(const QString& S, const QString& Separator) {
  const qsizetype p = Separator.isEmpty() ? -1 : S.indexOf(Separator);
  return p < 0 ? QString() : S.mid(p + Separator.size());
}

std::optional<char32_t> FirstHiddenChar(const QString& Text) {
  // toUcs4() joins surrogate pairs, so a character beyond U+FFFF is classified as one code point.
  // Tabs and line feeds are controls and count too.
  for (const char32_t c : Text.toUcs4()) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return c;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace morv
