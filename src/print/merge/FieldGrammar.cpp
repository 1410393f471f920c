/*
 * Takes merge field names apart and tests them against masks, with no state that changes between
 * calls. ParseFieldName strips the text markers, cuts the rest at "@" and hands the pieces to
 * applyOption, which fills the record. FieldKindOf then expects the cleaned Name of that record:
 * given "tempVaX" it would answer Other. FieldNameProblems walks the same grammar again to report
 * instead of parse, so a change to the options or markers has to be made in both.
 */
#include "print/merge/FieldGrammar.h"

namespace morv {

namespace {

bool allDigits(const QString& S) {
  for (const QChar c : S)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  // An empty string gets here too, so a bare "@" passes as digits and sets the variant back to
  // empty.
  return true;
}

// Keeps the letters unique: "@ISO@ISO@AWS" gives "EW".
void addNorm(QString& ANorms, QChar ALetter) {
  if (!ANorms.contains(ALetter)) ANorms += ALetter;
}

// A later variant replaces an earlier one ("@1@2" leaves "2"), while tokens and norm letters add
// up. Comparing whole options keeps "MBR" from setting the "BR" token as well.
void applyOption(TFieldInfo& AInfo, const QString& AOption) {
  // one option may satisfy several rules: each is tested
  if (allDigits(AOption)) AInfo.Variante = AOption;
  if (AOption.startsWith(QLatin1String("TxV="))) AInfo.Variante = AOption.mid(4);
  if (AOption == QLatin1String("U")) AInfo.CapMitEinheit = true;
  if (AOption == QLatin1String("O")) AInfo.ValMitEinheit = false;
  if (AOption == QLatin1String("ISO")) addNorm(AInfo.Worldnorms, QLatin1Char('E'));
  if (AOption == QLatin1String("ASME")) addNorm(AInfo.Worldnorms, QLatin1Char('A'));
  if (AOption == QLatin1String("AWS")) addNorm(AInfo.Worldnorms, QLatin1Char('W'));
  if (AOption == QLatin1String("DELE")) AInfo.Tokens |= ftDelIfEmpty;
  if (AOption == QLatin1String("BT")) AInfo.Tokens |= ftBrackets;
  if (AOption == QLatin1String("SP")) AInfo.Tokens |= ftSpace;
  if (AOption == QLatin1String("BR")) AInfo.Tokens |= ftNewLine;
  if (AOption == QLatin1String("MBR")) AInfo.Tokens |= ftMustNewLine;
  if (AOption == QLatin1String(":")) AInfo.Tokens |= ftColon;
  if (AOption == QLatin1String("KEEPN")) AInfo.Tokens |= ftKeepNext;
}

// Leaves ARest untouched when the prefix is absent; FieldKindOf relies on that.
bool takePrefix(const QString& AName, const char* APrefix, QString& ARest) {
  if (!AName.startsWith(QLatin1String(APrefix))) return false;
  ARest = AName.mid(static_cast<qsizetype>(qstrlen(APrefix)));
  return true;
}

bool globMatch(const QChar* M, const QChar* MEnd, const QChar* N, const QChar* NEnd) {
  // iterative glob with one back-track point for the last "*"
  const QChar* star = nullptr;
  const QChar* resume = nullptr;
  while (N != NEnd) {
    if (M != MEnd && (*M == QLatin1Char('?') || *M == *N)) {
      ++M;
      ++N;
    } else if (M != MEnd && *M == QLatin1Char('*')) {
      star = M++;
      resume = N;
    } else if (star) {
      // The star takes one more character and the mask restarts behind it. With "a*bc" on "abbc"
      // the "c" fails at the second "b", so the star takes the first "b" and "bc" fits the rest.
      M = star + 1;
      N = ++resume;
    } else {
      return false;
    }
  }
  while (M != MEnd && *M == QLatin1Char('*')) ++M;
  return M == MEnd;
}

}  // namespace

bool MergeMaskMatches(const QString& AMask, const QString& AName) {
  return globMatch(AMask.constData(), AMask.constData() + AMask.size(), AName.constData(),
                   AName.constData() + AName.size());
}

bool TFieldInfo::PrintsFor(const QString& AWorldNorm) const {
  if (Worldnorms.isEmpty()) return true;
  // QString::contains finds an empty string in any text, so without the first test an empty world
  // norm would pass the filter.
  return !AWorldNorm.isEmpty() && Worldnorms.contains(AWorldNorm);
}

TFieldInfo ParseFieldName(const QString& AFieldName) {
  TFieldInfo info;
  QString name = AFieldName;
  // Removing by string takes out all occurrences, so a name prefixed twice, "temptempVaX", comes
  // down to "VaX".
  if (name.startsWith(QLatin1String("temp"))) name.remove(QLatin1String("temp"));
  const qsizetype upper = name.indexOf(QLatin1String("&Upper"));
  if (upper >= 0) {
    name.remove(upper, 6);
    info.TextOptions |= toUpper;
  }
  const qsizetype bold = name.indexOf(QLatin1String("&Bold"));
  if (bold >= 0) {
    name.remove(bold, 5);
    info.TextOptions |= toBold;
  }
  // Tested once the markers are gone, so "VaX#&Bold" counts as ending in "#" too.
  if (name.endsWith(QLatin1Char('#'))) {
    name.remove(name.indexOf(QLatin1Char('#')), 1);
    info.TextOptions |= toLangNewLine;
  }
  if (name.isEmpty()) return info;
  const qsizetype at = name.indexOf(QLatin1Char('@'));
  if (at < 0) {
    info.Name = name;
  } else {
    info.Name = name.left(at);
    qsizetype start = at + 1;
    // "TxX@U@2" gives the name "TxX" and the options "U" and "2". The last piece has no "@" behind
    // it; length -1 makes mid take all that is left.
    for (;;) {
      const qsizetype next = name.indexOf(QLatin1Char('@'), start);
      applyOption(info, name.mid(start, next < 0 ? -1 : next - start));
      if (next < 0) break;
      start = next + 1;
    }
  }
  if (info.CapMitEinheit) info.TextOptions |= toEinhet;
  return info;
}

QStringList FieldNameProblems(const QString& AFieldName) {
  // Has to list the exact options of applyOption; one added only there would be reported as
  // unknown although it works.
  static const QStringList known{"U", "O", "ISO", "ASME", "AWS", "DELE", "BT", "SP", "BR", "MBR", ":", "KEEPN"};
  QStringList problems;
  QString name = AFieldName;
  if (name.startsWith(QLatin1String("temp"))) name.remove(QLatin1String("temp"));
  name.remove(QLatin1String("&Upper"));
  name.remove(QLatin1String("&Bold"));
  if (name.endsWith(QLatin1Char('#'))) name.chop(1);
  const QStringList parts = name.split(QLatin1Char('@'));
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& o = parts[i];
    if (!allDigits(o) && !o.startsWith(QLatin1String("TxV=")) && !known.contains(o))
      problems << QStringLiteral("unknown option \"%1\"").arg(o);
  }
  QString rest;
  // split returns at least one part even for an empty name, so first() has an element to return.
  const TFieldKind kind = FieldKindOf(parts.first(), rest);
  if ((kind == TFieldKind::Unit || kind == TFieldKind::Caption || kind == TFieldKind::Value ||
       kind == TFieldKind::Picture) &&
      rest.isEmpty())
    problems << QStringLiteral("no data name");
  return problems;
}

// ARest starts as the whole name, so the kinds recognised without takePrefix hand back their full
// identifier, which is what a text lookup needs.
TFieldKind FieldKindOf(const QString& AName, QString& ARest) {
  ARest = AName;
  if (takePrefix(AName, "Uu", ARest)) return TFieldKind::Unit;
  if (takePrefix(AName, "Tx", ARest)) return TFieldKind::Caption;
  if (takePrefix(AName, "Va", ARest)) return TFieldKind::Value;
  if (takePrefix(AName, "Vp", ARest)) return TFieldKind::Picture;
  if (takePrefix(AName, "Pic", ARest)) return TFieldKind::DataPicture;
  if (AName == QLatin1String("AdditionalPage")) return TFieldKind::AdditionalPage;
  if (AName.startsWith(QLatin1String("wps")) || AName.startsWith(QLatin1String("prPage")))
    return TFieldKind::PrintText;
  if (takePrefix(AName, "head", ARest)) return TFieldKind::Head;
  return TFieldKind::Other;
}

}  // namespace morv
