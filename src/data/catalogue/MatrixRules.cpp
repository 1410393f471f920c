/*
 * Evaluates the rule texts in the properties of matrix items, against a data node or a world norm
 * alone, and derives from them states such as enabled and visible. A text that begins with "{" is
 * parsed into rows of condition and value, and a row that holds supplies the result; other text is
 * its own result. The newer form runs through TMorvMatrixValue and a TMorvRuleContext, the older
 * one through TMatrixItem::GetWert, each with its own parser, evaluator and cache. Registered
 * class tests and data hooks are asked during evaluation, so they must be installed before it;
 * until then simple fallbacks decide.
 */
#include "data/catalogue/MatrixRules.h"

#include "data/Hooks.h"

#include <QHash>
#include <memory>
#include <typeinfo>
#include <vector>

#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/ValueData.h"
#include "framework/Settings.h"
#include "framework/WorldNorm.h"

namespace morv {

// ============================================================ domain hooks

namespace {
// Created at the first call, so a test can be registered from a static initialiser of another
// source, whatever the order of initialisation.
QHash<QString, TDataClassTests::TTest>& ClassTests() {
  static QHash<QString, TDataClassTests::TTest> tests;
  return tests;
}
}  // namespace

// A second test under the same class name replaces the first.
void TDataClassTests::Register(const QString& AClassName, TTest ATest) {
  ClassTests().insert(AClassName, std::move(ATest));
}

void TDataClassTests::Unregister(const QString& AClassName) { ClassTests().remove(AClassName); }

// A registered test decides alone. Without one, or with an empty function, only the exact
// ClassName() counts, so a derived class isn't recognised by the name of its base.
bool TDataClassTests::Is(const TBaseData* AData, const QString& AClassName) {
  if (!AData) return false;
  const auto& tests = ClassTests();
  auto it = tests.constFind(AClassName);
  if (it != tests.constEnd() && *it) return (*it)(AData);
  return AData->ClassName() == AClassName;
}

// Turns a process number into the name of a matrix property. An installed hook decides alone;
// otherwise a first digit 1 to 9 gets a "V" in front, so "135" becomes "V135", and other texts,
// the empty one included, stay as they are.
QString RuleWeldProcessKey(const QString& AProcessID) {
  if (const auto& key = DataHooks().WeldProcessMatrixKey) return key(AProcessID);
  if (!AProcessID.isEmpty() && AProcessID.at(0) >= u'1' && AProcessID.at(0) <= u'9') return u'V' + AProcessID;
  return AProcessID;
}

// ============================================================ parsed rules

namespace rules {

// Operators of condition rows, in the order a term is searched for them.
enum class TOp : std::uint8_t {
  None,
  IsEmpty,    // "=!"
  Contains,   // "=*"
  Equal,      // "="
  ListHas,    // ">>"
  NotIn,      // "!<"
  AnyOccurs,  // "<**"
  AnyIn,      // "<<"
  In,         // "<"
  Greater,    // ">"
};

struct TOpText {
  QStringView text;
  TOp op;
};
// The order is part of the syntax: ParseTerm takes the first entry found anywhere in the term, not
// the leftmost one. An operator must therefore stand before those contained in it: with "=" ahead
// of "=*", the term "A=*x" would compare for equality with "*x". For the same reason "A<x=y"
// splits at "=", into "A<x" and "y".
constexpr TOpText kOps[] = {
    {u"=!", TOp::IsEmpty}, {u"=*", TOp::Contains}, {u"=", TOp::Equal},
    {u">>", TOp::ListHas}, {u"!<", TOp::NotIn},    {u"<**", TOp::AnyOccurs},
    {u"<<", TOp::AnyIn},   {u"<", TOp::In},        {u">", TOp::Greater},
};

enum class TTermKind : std::uint8_t { WN, WU, TxV, Value };

// One term, prepared so that evaluating a cached rule needs no further splitting of it. The name
// and cmp are kept as text; cmpInt and cmpList are filled only for the operators noted beside
// them.
struct TTerm {
  TTermKind kind = TTermKind::Value;
  TOp op = TOp::None;
  bool weldProcess = false;  // "<" on the value "WeldProcess"
  int cmpInt = 0;            // ">"
  QString name;
  QString cmp;
  QStringList cmpList;  // "<", "!<", "<<", "<**"
};

// A row without terms holds in every context and so serves as the default after the conditional
// rows.
struct TRow {
  QString value;
  std::vector<TTerm> terms;
};

// Condition rows of one text, without its blanks.
struct TParsedRows {
  QString text;
  // When set, text is the result itself and rows stays empty.
  bool plain = true;
  std::vector<TRow> rows;
};

// The older form: rows at LF, terms at "-and-".
struct TWertTerm {
  enum Kind : std::uint8_t { Own, Parent, Around } kind = Around;
  // Without an operator the term only asks that the value exists, except for the kind Own, which
  // compares in any case.
  char op = 0;  // '=', '*' or none
  QString name;
  QString cmp;
};

struct TWertRow {
  QString value;
  std::vector<TWertTerm> terms;
};

// Unlike TParsedRows, the text keeps its blanks, in conditions as well as in results.
struct TParsedWert {
  QString text;
  bool plain = true;
  std::vector<TWertRow> rows;
};

// Text that isn't a whole number counts as 0, so "3.5" and "abc" both give 0; blanks around the
// number don't matter.
int ToIntOr0(QStringView s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Splits a term into name, operator and compare text: "A<<x,y" gives the name "A", AnyIn and the
// list "x", "y". Without an operator the whole term is the name.
TTerm ParseTerm(QStringView ATerm) {
  TTerm t;
  qsizetype at = -1;
  qsizetype len = 0;
  for (const TOpText& o : kOps) {
    at = ATerm.indexOf(o.text);
    if (at >= 0) {
      t.op = o.op;
      len = o.text.size();
      break;
    }
  }
  if (at < 0) {
    t.name = ATerm.toString();
  } else {
    t.name = ATerm.left(at).toString();
    t.cmp = ATerm.mid(at + len).toString();
  }
  if (t.name == u"WN")
    t.kind = TTermKind::WN;
  else if (t.name == u"WU")
    t.kind = TTermKind::WU;
  else if (t.name == u"TxV")
    t.kind = TTermKind::TxV;
  switch (t.op) {
    case TOp::NotIn:
    case TOp::AnyOccurs:
    case TOp::AnyIn:
    case TOp::In:
      t.cmpList = TMorvMatrixValue::SplitList(t.cmp);
      break;
    case TOp::Greater:
      t.cmpInt = ToIntOr0(t.cmp);
      break;
    default:
      break;
  }
  // Only "<" on this name gets the comparison with "@" groups; the other operators treat the value
  // like any other.
  t.weldProcess = t.kind == TTermKind::Value && t.op == TOp::In && t.name == u"WeldProcess";
  return t;
}

// "-and-" and "+" both join terms, so neither can occur inside a name or a compare text. An empty
// condition gives no terms rather than one term with an empty name, which would look for a value
// and fail.
std::vector<TTerm> ParseCondition(const QString& ACondition) {
  std::vector<TTerm> terms;
  if (ACondition.isEmpty()) return terms;
  QString c = ACondition;
  c.replace(QStringLiteral("-and-"), QStringLiteral("+"));
  for (QStringView part : QStringView(c).split(u'+')) terms.push_back(ParseTerm(part));
  return terms;
}

// A row of one character is taken as a value at once, without looking for a condition.
TRow ParseRow(const QString& ARow) {
  TRow r;
  if (ARow.size() == 1) {
    r.value = ARow;
    return r;
  }
  QString cond;
  TMorvMatrixValue::SeperateConditionAndValue(ARow, cond, r.value);
  r.terms = ParseCondition(cond);
  return r;
}

// Rows at CR LF, CR or LF.
QStringList SplitRows(const QString& AText) {
  // An empty text gives one empty row, and a text ending in a line break gives an empty last row.
  // The evaluators skip such rows, because an empty result doesn't end their search.
  QStringList rows;
  qsizetype start = 0;
  const qsizetype n = AText.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = AText.at(i);
    if (c == u'\r' || c == u'\n') {
      rows.append(AText.mid(start, i - start));
      // CR LF is one break; counting both characters would put an empty row between every two.
      if (c == u'\r' && i + 1 < n && AText.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  rows.append(AText.mid(start));
  return rows;
}

// Blanks are removed first and from the whole text, results and plain texts included. A "{" after
// leading blanks therefore still starts a rule, and a result can't contain blanks. Only the first
// character of the text decides: if it isn't "{", later rows with conditions aren't parsed either.
std::unique_ptr<TParsedRows> ParseRows(const QString& ACondition) {
  auto p = std::make_unique<TParsedRows>();
  p->text = ACondition;
  p->text.remove(u' ');
  p->plain = !p->text.startsWith(u'{');
  if (p->plain) return p;
  for (const QString& row : SplitRows(p->text)) p->rows.push_back(ParseRow(row));
  return p;
}

// Parses the older form. Here the text keeps its blanks, and rows end at LF only.
std::unique_ptr<TParsedWert> ParseWert(const QString& AText) {
  auto p = std::make_unique<TParsedWert>();
  p->text = AText;
  p->plain = !AText.startsWith(u'{');
  if (p->plain) return p;
  for (QStringView row : QStringView(AText).split(u'\n')) {
    TWertRow r;
    const qsizetype close = row.indexOf(u'}');
    if (close >= 0) r.value = row.mid(close + 1).toString();
    // "{}1" and a row without "}" leave the condition empty; EvalWert passes over such rows.
    const QString cond = close > 1 ? row.mid(1, close - 1).toString() : QString();
    if (!cond.isEmpty()) {
      for (QStringView part : QStringView(cond).split(QStringLiteral("-and-"))) {
        TWertTerm t;
        // "=" is looked for before "*", so "A=*" is an equality with the text "*", which EvalWert
        // accepts for any value, while "A*x" looks for "x" in the value's list.
        qsizetype at = part.indexOf(u'=');
        if (at >= 0) {
          t.op = '=';
        } else {
          at = part.indexOf(u'*');
          if (at >= 0) t.op = '*';
        }
        QStringView name = at >= 0 ? part.left(at) : part;
        if (at >= 0) t.cmp = part.mid(at + 1).toString();
        // These two names are read from the node itself by ValueD, not searched for around it.
        // Other names without a prefix keep the default kind Around.
        if (name == u"ProofNorm" || name == u"wqsProcess") {
          t.kind = TWertTerm::Own;
        } else if (name.startsWith(u"Parent/")) {
          t.kind = TWertTerm::Parent;
          // Both prefixes, "Parent/" and "Around/", are 7 characters long.
          name = name.mid(7);
        } else if (name.startsWith(u"Around/")) {
          name = name.mid(7);
        }
        t.name = name.toString();
        r.terms.push_back(std::move(t));
      }
    }
    p->rows.push_back(std::move(r));
  }
  return p;
}

// ------------------------------------------------------------ evaluation

bool ValueTermHolds(const TMorvRuleContext& AContext, const TTerm& ATerm) {
  if (!AContext.Data()) return false;
  TValueData* v = TMorvDataUtils::FindValueAround(AContext.Data(), ATerm.name);
  if (!v) return false;
  // A bare name asks only whether the value exists, even if it is empty.
  if (ATerm.op == TOp::None) return true;
  if (ATerm.op == TOp::IsEmpty) return v->isEmpty();
  const QString T = v->GetS();
  switch (ATerm.op) {
    case TOp::Contains:
      return ATerm.cmp.isEmpty() || T.contains(ATerm.cmp);
    case TOp::Equal:
      return T == ATerm.cmp;
    case TOp::ListHas:
      // Here the patterns stand in the data and the rule gives the text to look for: "A>>135"
      // holds for the value "13*, 141", since the entry "13*" matches "135".
      for (const QString& e : TMorvMatrixValue::SplitList(T))
        if (TMorvMatrixValue::MatchPattern(ATerm.cmp, e)) return true;
      return false;
    case TOp::Greater:
      return ToIntOr0(T) > ATerm.cmpInt;
    case TOp::AnyOccurs:
      for (const QString& e : ATerm.cmpList)
        if (!e.isEmpty() && T.contains(e)) return true;
      return false;
    case TOp::AnyIn: {
      // Both sides are lists and the patterns stand in the rule: the value "141, 135" meets
      // "A<<13*" through its second entry. An empty value has no entries and so can't match.
      const QStringList values = TMorvMatrixValue::SplitList(T);
      for (const QString& t : values)
        for (const QString& e : ATerm.cmpList)
          if (TMorvMatrixValue::MatchPattern(t, e)) return true;
      return false;
    }
    case TOp::In:
      if (ATerm.weldProcess) {
        // An entry "@x" asks the hook whether the process belongs to group "x"; with no hook
        // installed it doesn't match. Other entries must equal the value exactly, with no
        // wildcards and no case folding.
        const auto& hasGroup = DataHooks().WeldProcessHasGroup;
        for (const QString& e : ATerm.cmpList) {
          if (e.startsWith(u'@')) {
            if (hasGroup && hasGroup(T, e.mid(1))) return true;
          } else if (T == e) {
            return true;
          }
        }
        return false;
      }
      for (const QString& e : ATerm.cmpList)
        if (TMorvMatrixValue::MatchPattern(T, e)) return true;
      return false;
    case TOp::NotIn:
      for (const QString& e : ATerm.cmpList)
        if (TMorvMatrixValue::MatchPattern(T, e)) return false;
      return true;
    default:
      return true;
  }
}

// Evaluates one term by its kind. With a context made from a world norm alone, WU and Value terms
// fail for lack of data, while WN and TxV can still hold.
bool TermHolds(const TMorvRuleContext& AContext, const TTerm& ATerm) {
  switch (ATerm.kind) {
    case TTermKind::WN: {
      const QString& norm = AContext.WorldNorm();
      // The rule lists the norms and the current one must occur in that text, so "WN=EN,ASME"
      // holds for "EN" and for "ASME". The check for an empty norm is needed because every text
      // contains the empty string.
      return !norm.isEmpty() && ATerm.cmp.contains(norm);
    }
    case TTermKind::WU: {
      if (!AContext.Data()) return false;
      const QString unit = TWorldUnitHelper::GetS(AContext.Data()->GetWorldUnitSystem());
      return !unit.isEmpty() && ATerm.cmp.contains(unit);
    }
    case TTermKind::TxV:
      return ATerm.cmp == AContext.TextVariante();
    case TTermKind::Value:
      return ValueTermHolds(AContext, ATerm);
  }
  return false;
}

// Returns a reference into ARow, so the row must outlive its use. The static empty string gives a
// failed row something lasting to refer to.
const QString& RowResult(const TMorvRuleContext& AContext, const TRow& ARow) {
  static const QString empty;
  for (const TTerm& t : ARow.terms)
    if (!TermHolds(AContext, t)) return empty;
  return ARow.value;
}

// The first non-empty result wins, so order matters: "{WN=EN}1" followed by the row "0" gives "1"
// for EN and "0" otherwise. A row that holds but has an empty value doesn't stop the search.
QString EvalRows(const TMorvRuleContext& AContext, const TParsedRows& ARows) {
  for (const TRow& row : ARows.rows) {
    const QString& r = RowResult(AContext, row);
    if (!r.isEmpty()) return r;
  }
  return QString();
}

// Evaluates the older form. Its rows differ from those of EvalRows in two ways: one without a
// condition is skipped instead of serving as default, and one that holds ends the search even with
// an empty value.
QString EvalWert(const TBaseData* AParentData, const TParsedWert& AWert) {
  if (AWert.plain) return AWert.text;
  for (const TWertRow& row : AWert.rows) {
    if (row.terms.empty()) continue;
    bool holds = true;
    // The loop goes on after a failed term, so a value missing for a later term still ends the
    // whole evaluation with an empty result.
    for (const TWertTerm& t : row.terms) {
      TValueData* v = nullptr;
      if (AParentData) {
        switch (t.kind) {
          case TWertTerm::Own:
            v = AParentData->ValueD(t.name);
            break;
          case TWertTerm::Parent:
            if (const TBaseData* p = AParentData->GetParentDataD()) v = p->ValueD(t.name);
            break;
          case TWertTerm::Around:
            v = TMorvDataUtils::FindValueAround(AParentData, t.name);
            break;
        }
      }
      // a value the rule names but the document lacks ends the evaluation
      if (!v) return QString();
      const QString T = v->GetS();
      if (t.kind == TWertTerm::Own) {
        // For the two names read from the node itself the value must contain the compare text; the
        // operator isn't looked at.
        holds = holds && T.contains(t.cmp);
      } else if (t.op == '=') {
        holds = holds && (T == t.cmp || t.cmp == u"*");
      } else if (t.op == '*') {
        bool found = false;
        for (const QString& e : TMorvMatrixValue::SplitList(T))
          if (e.compare(t.cmp, Qt::CaseInsensitive) == 0) {
            found = true;
            break;
          }
        holds = holds && found;
      }
    }
    if (holds) return row.value;
  }
  return QString();
}

// Rule texts parsed once, by text: the entries' properties and texts
// evaluated without an entry. Bounded: the catalogues hold a few thousand
// distinct rules at most; anything beyond starts afresh. Shared, so that an
// evaluation keeps its parsed form while the rules it asks parse more.
constexpr int kTextCacheLimit = 4096;

// The static cache belongs to one instantiation, so the same text parsed as TParsedRows and as
// TParsedWert has two separate entries. The hash is shared by all callers without a lock, which
// requires them to stay on one thread.
template <class P, std::unique_ptr<P> (*Parse)(const QString&)>
std::shared_ptr<const P> ParsedText(const QString& AText) {
  static QHash<QString, std::shared_ptr<const P>> cache;
  auto it = cache.constFind(AText);
  if (it != cache.constEnd()) return *it;
  if (cache.size() >= kTextCacheLimit) cache.clear();
  std::shared_ptr<const P> p = Parse(AText);
  cache.insert(AText, p);
  return p;
}

std::shared_ptr<const TParsedRows> RowsForText(const QString& AText) { return ParsedText<TParsedRows, ParseRows>(AText); }

}  // namespace rules

namespace {

const QString kEnable = QStringLiteral("Enable");
const QString kEnabled = QStringLiteral("Enabled");
const QString kDepends = QStringLiteral("Depends");
const QString kWorldNorm = QStringLiteral("WorldNorm");
const QString kTreeVisible = QStringLiteral("TreeVisible");
const QString kEditType = QStringLiteral("EditType");
const QString kRealData = QStringLiteral("RealData");
const QString kLookup = QStringLiteral("Lookup");

// A rule result that enables: it begins with 1, E, N, S (or T where the
// caller allows it).
bool EnablingText(const QString& AText, bool AWithT) {
  if (AText.isEmpty()) return false;
  const QChar c = AText.at(0);
  return c == u'1' || c == u'E' || c == u'N' || c == u'S' || (AWithT && c == u'T');
}
}  // namespace

// ============================================================ TMorvRuleContext

TMorvRuleContext::TMorvRuleContext(const TBaseData* AData, const QString& ATextVariante)
    : FData(AData), FNormKnown(AData == nullptr), FTextVariante(ATextVariante) {}

// With the norm given and no data, only rules that depend on the norm or the text variant can be
// decided.
TMorvRuleContext::TMorvRuleContext(const QString& AWorldNorm, const QString& ATextVariante)
    : FData(nullptr), FWorldNorm(AWorldNorm), FNormKnown(true), FTextVariante(ATextVariante) {}

// Asks the data for its norm at the first WN term and keeps it, so one evaluation sees one norm
// throughout. FNormKnown starts out true when there is no data, which is why FData can be used
// here unchecked.
const QString& TMorvRuleContext::WorldNorm() const {
  if (!FNormKnown) {
    FWorldNorm = FData->GetWorldNorm();
    FNormKnown = true;
  }
  return FWorldNorm;
}

// ============================================================ TMorvMatrixValue

QString TMorvMatrixValue::GetValue(const TBaseData* AData, const QString& ACondition,
                                   const QString& ATextVariante) {
  const auto parsed = rules::RowsForText(ACondition);
  // Without data a rule isn't evaluated: the caller gets the whole rule text back, conditions
  // included, with its blanks removed.
  if (parsed->plain || !AData) return parsed->text;
  return rules::EvalRows(TMorvRuleContext(AData, ATextVariante), *parsed);
}

QString TMorvMatrixValue::GetValue(const QString& AWorldNorm, const QString& ACondition,
                                   const QString& ATextVariante) {
  const auto parsed = rules::RowsForText(ACondition);
  if (parsed->plain) return parsed->text;
  return rules::EvalRows(TMorvRuleContext(AWorldNorm, ATextVariante), *parsed);
}

QString TMorvMatrixValue::GetItemValue(const TBaseData* AData, const TMatrixItem* AItem,
                                       const QString& AProperty, const QString& ATextVariante) {
  if (!AItem) return QString();
  const auto parsed = rules::RowsForText(AItem->SRef(AProperty));
  if (parsed->plain || !AData) return parsed->text;
  return rules::EvalRows(TMorvRuleContext(AData, ATextVariante), *parsed);
}

QString TMorvMatrixValue::GetItemValue(const QString& AWorldNorm, const TMatrixItem* AItem,
                                       const QString& AProperty, const QString& ATextVariante) {
  if (!AItem) return QString();
  const auto parsed = rules::RowsForText(AItem->SRef(AProperty));
  if (parsed->plain) return parsed->text;
  return rules::EvalRows(TMorvRuleContext(AWorldNorm, ATextVariante), *parsed);
}

// Evaluates a text directly, past the cache. Unlike GetValue it keeps the blanks and splits plain
// text into rows too, so the text "a", line break, "b" gives "a".
QString TMorvMatrixValue::Parse(const TMorvRuleContext& AContext, const QString& AText) {
  for (const QString& row : rules::SplitRows(AText)) {
    const QString r = MatchRow(AContext, row);
    if (!r.isEmpty()) return r;
  }
  return QString();
}

QString TMorvMatrixValue::MatchRow(const TMorvRuleContext& AContext, const QString& ARow) {
  // The parsed row is a temporary and RowResult refers into it; returning by value copies the text
  // before the row is gone.
  return rules::RowResult(AContext, rules::ParseRow(ARow));
}

// Splits at the first "}": "{WN=EN}1" gives "WN=EN" and "1". A condition can't contain "}", but
// the value can, as in "{WN=EN}{name}". A row without "}" is all value.
void TMorvMatrixValue::SeperateConditionAndValue(const QString& ARow, QString& ACondition, QString& AValue) {
  const qsizetype close = ARow.indexOf(u'}');
  if (close <= 0) {
    ACondition.clear();
    AValue = ARow;
    return;
  }
  ACondition = ARow.mid(1, close - 1);
  AValue = ARow.mid(close + 1);
}

bool TMorvMatrixValue::MatchOne(const TMorvRuleContext& AContext, const QString& ATerm) {
  return rules::TermHolds(AContext, rules::ParseTerm(ATerm));
}

// X is the text and E the pattern; a star has a meaning only at the ends of E, and case is
// ignored. "13*" matches a beginning, "*13" an end and "*13*" any place. The patterns "*" and "**"
// match nothing, since no text is left beside the stars.
bool TMorvMatrixValue::MatchPattern(QStringView X, QStringView E) {
  const bool lead = E.startsWith(u'*');
  const bool trail = E.size() > 1 && E.endsWith(u'*');
  if (lead && trail) {
    const QStringView core = E.mid(1, E.size() - 2);
    return !core.isEmpty() && X.contains(core, Qt::CaseInsensitive);
  }
  if (lead) {
    const QStringView rest = E.mid(1);
    return !rest.isEmpty() && X.endsWith(rest, Qt::CaseInsensitive);
  }
  if (trail) return X.startsWith(E.chopped(1), Qt::CaseInsensitive);
  return X.compare(E, Qt::CaseInsensitive) == 0;
}

// Drops one blank after each comma, so "a, b" gives "a" and "b"; further blanks stay. An empty
// text gives no entries, but "a," gives "a" and an empty one.
QStringList TMorvMatrixValue::SplitList(const QString& AList) {
  QStringList out;
  if (AList.isEmpty()) return out;
  bool first = true;
  for (QStringView part : QStringView(AList).split(u',')) {
    if (!first && part.startsWith(u' ')) part = part.mid(1);
    out.append(part.toString());
    first = false;
  }
  return out;
}


// ============================================================ TMatrixItem rules

QString TMatrixItem::GetWert(const TBaseData* AParentData, const QString& AName) const {
  // The shared pointer returned by ParsedText lives until EvalWert is done, so the parsed rule
  // survives even if the cache is cleared meanwhile.
  return rules::EvalWert(AParentData, *rules::ParsedText<rules::TParsedWert, rules::ParseWert>(SRef(AName)));
}

namespace {
const QString kTLageElement = QStringLiteral("TLageElement");
const QString kTDataA = QStringLiteral("TDataA");
const QString kTDataB = QStringLiteral("TDataB");
const QString kTDataE = QStringLiteral("TDataE");
const QString kTCostCalc = QStringLiteral("TCostCalc");
const QString kTWeldQualiScope = QStringLiteral("TWeldQualiScope");
const QString kTWeldQuali = QStringLiteral("TWeldQuali");
const QString kTPQRScope = QStringLiteral("TPQRScope");

// Sections of WPQR and qualification documents whose fields follow their
// own node's enabling.
bool FollowsOwnEnabling(const TBaseData* AParentData) {
  // AParentData must not be null; Enabled has checked it before calling.
  static const QString wpqr = QStringLiteral("WPQRData");
  static const QString wdr = QStringLiteral("WDR");
  static const QList<QStringList> paths = {
      {wpqr, QStringLiteral("DataA")},      {wpqr, wdr, QStringLiteral("WDRDataA")},
      {wpqr, wdr, QStringLiteral("SZW")},   {wpqr, wdr, QStringLiteral("QProcessData")},
      {wpqr, wdr, QStringLiteral("QPass")}, {QStringLiteral("QWelder")},
      {QStringLiteral("QTestDataA")},
  };
  for (const QStringList& path : paths)
    if (TMorvDataUtils::EndsPath(AParentData, path)) return true;
  const QString xml = AParentData->GetXMLName();
  return xml == u"QTestRun" || xml == u"QTestGeneral";
}
}  // namespace

// Decides whether the field of this item is enabled below AParentData. The class of the parent
// node selects the source: some branches hand the decision to AData at once, the others supply a
// text E. That text must then pass three steps: it isn't empty, the items above are enabled too,
// and either "Depends" or the first character of E agrees. The order of the branches matters,
// since the first match decides.
bool TMatrixItem::Enabled(const TBaseData* AParentData, const TBaseData* AData) const {
  if (!AParentData) return false;
  auto is = [AParentData](const QString& AClass) { return TDataClassTests::Is(AParentData, AClass); };
  auto dataEnable = [AData] { return AData && TBaseDataHelper::GetEnable(AData); };

  QString E;
  if (is(kTLageElement)) {
    const TValueData* proc = AParentData->ValueD(QStringLiteral("Procedure"));
    // The process picks the property: without a hook, "135" reads the rule "V135". If the item
    // also has "Enable", that takes precedence, through AData's own state or, without AData, as
    // the text itself.
    E = GetWert(AParentData, RuleWeldProcessKey(proc ? proc->GetS() : QString()));
    if (!SRef(kEnable).isEmpty()) {
      if (AData) return TBaseDataHelper::GetEnable(AData);
      E = S(kEnable);
    }
  } else if (is(kTDataA) || is(kTDataB)) {
    return dataEnable();
  } else if (is(kTDataE)) {
    E = QStringLiteral("1");
  } else if (is(kTCostCalc)) {
    E = S(kEnabled);
  } else if (AData && (is(kTWeldQualiScope) || is(kTWeldQuali))) {
    return TBaseDataHelper::GetEnable(AData);
  } else if (AData && AParentData->GetDataName() == u"Materials") {
    return TBaseDataHelper::GetEnable(AData);
  } else if (is(kTPQRScope)) {
    if (AData) return TBaseDataHelper::GetEnable(AData);
    E = GetWert(AParentData, kEnable);
  } else if (FollowsOwnEnabling(AParentData)) {
    return dataEnable();
  } else {
    E = QStringLiteral("1");
  }

  if (E.isEmpty()) return false;
  // Climbs through the items up to the root, so one disabled item disables everything below it.
  // AData belongs to this item only, hence the nullptr for the ones above.
  if (FParentItem && !FParentItem->isRoot() && !FParentItem->Enabled(AParentData, nullptr)) return false;
  const QString& depends = SRef(kDepends);
  if (!depends.isEmpty()) return EnabledFromDepends(AParentData, depends, E);
  return EnablingText(E, false);
}

// Compares bits: AValue gives the permitted ones, and the value named by ADepends must have no
// others. With "3", the values 1, 2 and 3 pass and 4 fails. A text starting with E, N or S permits
// bit 1 only; other text that isn't a number disables.
bool TMatrixItem::EnabledFromDepends(const TBaseData* AParentData, const QString& ADepends,
                                     const QString& AValue) const {
  unsigned mask = 1;
  if (!(AValue.startsWith(u'E') || AValue.startsWith(u'N') || AValue.startsWith(u'S'))) {
    bool ok = false;
    mask = static_cast<unsigned>(AValue.trimmed().toInt(&ok));
    if (!ok) return false;
  }
  if (!AParentData) return false;
  TValueData* v = TMorvDataUtils::FindValueAround(AParentData, ADepends);
  if (!v) return false;
  unsigned bits = static_cast<unsigned>(rules::ToIntOr0(v->GetS()));
  // With every bit set, only a mask of all ones passes, as "-1" gives; an ordinary mask such as 3
  // disables the field.
  if (bits == 0) bits = ~0u;  // no value counts as every bit
  return (bits & mask) == bits;
}

QString TMatrixItem::GetMxParam(const QString& AWorldNorm, const QString& AParam) const {
  return TMorvMatrixValue::GetItemValue(AWorldNorm, this, AParam);
}

// The rule is evaluated only for a value node; otherwise the property text is returned as it
// stands, conditions included.
QString TMatrixItem::DataLookupCode(const TBaseData* Data) const {
  if (Data && Data->isValue()) return TMorvMatrixValue::GetItemValue(Data, this, kLookup);
  return S(kLookup);
}

// ============================================================ TMatrixUtils states

bool TMatrixUtils::CalcGUIVisibleState(const TBaseData* AData, const TMatrixItem* AItem) {
  // An empty result or "0" hides, "1" shows, and "2" shows only while the setting "showallparams"
  // is supported. Any other result is read as a list of zones that must contain the zone of the
  // data. Without data GetItemValue returns a rule unevaluated, so only a plain "1" or "2" can
  // show the item.
  if (!AItem) return false;
  if (AItem->hasPath({QStringLiteral("WPQR2ScopeProcess"), QStringLiteral("BGas"), QStringLiteral("*")}))
    return false;
  const QString V = TMorvMatrixValue::GetItemValue(AData, AItem, kTreeVisible);
  if (V.isEmpty() || V == u"0") return false;
  if (V == u"1") return true;
  if (V == u"2") return XSetter && XSetter->Supports(QStringLiteral("showallparams"));
  if (!AData) return false;
  const QString zone = AData->GetWorldZone();
  return !zone.isEmpty() && V.contains(zone);
}

// There is no data to supply a zone here, so a result other than "1" or "2" hides the item.
bool TMatrixUtils::CalcGUIVisibleState(const TMatrixItem* AItem, const QString& AWorldNorm) {
  if (!AItem) return false;
  if (AItem->hasPath({QStringLiteral("WPQR2ScopeProcess"), QStringLiteral("BGas"), QStringLiteral("*")}))
    return false;
  const QString V = TMorvMatrixValue::GetItemValue(AWorldNorm, AItem, kTreeVisible);
  if (V == u"1") return true;
  if (V == u"2") return XSetter && XSetter->Supports(QStringLiteral("showallparams"));
  return false;
}

bool TMatrixUtils::CalcGUIEnableState(const TMatrixItem* AItem, const QString& AWorldNorm) {
  if (!AItem) return false;
  const QString& norms = AItem->SRef(kWorldNorm);
  // The norm restricts only when both sides are known: an item without "WorldNorm" suits every
  // norm, and an empty AWorldNorm suits every item.
  if (!norms.isEmpty() && !AWorldNorm.isEmpty() && !norms.contains(AWorldNorm)) return false;
  if (AItem->SRef(kEnable).isEmpty()) return false;
  return EnablingText(TMorvMatrixValue::GetItemValue(AWorldNorm, AItem, kEnable), true);
}

// Refreshes the visible state alone and leaves the enable state untouched. The calculated flag is
// saved and put back, so this partial update doesn't change whether the status counts as
// calculated.
void TMatrixUtils::CalcGUIStates(TBaseData* AData) {
  if (!AData || !AData->MaItem()) return;
  TGUIStatus& status = AData->GUIStates();
  const bool calced = status.isCalced();
  if (CalcGUIVisibleState(AData, AData->MaItem()))
    status.IncludeState(TGUIState::gsVisible);
  else
    status.ExcludeState(TGUIState::gsVisible);
  status.SetCalced(calced);
}

TGUIStates TMatrixUtils::CalcGUIStates(const TMatrixItem* AItem, const QString& AWorldNorm) {
  TGUIStates s;
  if (!AItem) return s;
  if (CalcGUIVisibleState(AItem, AWorldNorm)) s = s + TGUIState::gsVisible;
  if (CalcGUIEnableState(AItem, AWorldNorm)) s = s + TGUIState::gsEnable;
  return s;
}

// ============================================================ TBaseDataHelper

bool TBaseDataHelper::GetEnable(const TBaseData* AData) {
  const TMatrixItem* item = GetWorkMaItem(AData);
  if (!item) return false;
  const QString& depends = item->SRef(kDepends);
  if (!depends.isEmpty()) {
    // Only a sibling that exists and is false disables; a missing one, or one that isn't a value,
    // doesn't.
    if (const TBaseData* sibling = AData->GetSibling2(depends))
      if (const TValueData* v = sibling->AsValue(); v && !v->GetAsBoolean()) return false;
  }
  const QString& norms = item->SRef(kWorldNorm);
  if (!norms.isEmpty()) {
    const QString norm = AData->GetWorldNorm();
    if (!norm.isEmpty() && !norms.contains(norm)) return false;
  }
  if (item->SRef(kEnable).isEmpty()) return false;
  return EnablingText(TMorvMatrixValue::GetItemValue(AData, item, kEnable), true);
}

// The letters may stand in any order and combine: "EB" gives teEdit and teButton. Without a matrix
// item or the property the set is empty.
TDataEditTypes TBaseDataHelper::GetMxEditTypes(const TBaseData* AData) {
  TDataEditTypes types;
  const TMatrixItem* item = GetWorkMaItem(AData);
  if (!item || item->SRef(kEditType).isEmpty()) return types;
  const QString r = TMorvMatrixValue::GetItemValue(AData, item, kEditType);
  if (r.contains(u'E')) types.include(TDataEditType::teEdit);
  if (r.contains(u'B')) types.include(TDataEditType::teButton);
  if (r.contains(u'C')) types.include(TDataEditType::teCalculated);
  return types;
}

// Finds the value that "RealData" names. The name is itself a rule result and may therefore vary
// with the data.
TValueData* TBaseDataHelper::GetMxRealValue(const TBaseData* AData) {
  const TMatrixItem* item = GetWorkMaItem(AData);
  if (!item || item->SRef(kRealData).isEmpty()) return nullptr;
  const QString name = TMorvMatrixValue::GetItemValue(AData, item, kRealData);
  if (name.isEmpty()) return nullptr;
  // The search starts at the node holding the value, or at AData itself if it isn't a value, and
  // goes up one level at most. The nearer hit wins.
  const TBaseData* base = AData->isValue() ? AData->ParentData() : AData;
  if (!base) return nullptr;
  TBaseData* found = base->DatabyName(name);
  if (!found && base->ParentData()) found = base->ParentData()->DatabyName(name);
  return found ? found->AsValue() : nullptr;
}

// Looks for AParam as a substring of the raw "PrintParam", without evaluating a rule. The level
// "A" and the text "-" rule out printing for every AParam.
bool TBaseDataHelper::Printable(const TBaseData* AData, const QString& AParam) {
  const TMatrixItem* item = GetWorkMaItem(AData);
  if (!item) return false;
  if (item->SRef(QStringLiteral("Level")) == u"A") return false;
  const QString& param = item->SRef(QStringLiteral("PrintParam"));
  return !param.isEmpty() && param != u"-" && param.contains(AParam);
}

bool TBaseDataHelper::hasSameValues(const TBaseData* ALeft, const TBaseData* ARight) {
  if (!ALeft || !ARight) return ALeft == ARight;
  if (typeid(*ALeft) != typeid(*ARight)) return false;
  // Both nodes have the same dynamic type at this point, so ARight is a value as well. Values are
  // compared by their text alone.
  if (const TValueData* l = ALeft->AsValue()) return l->GetS() == ARight->AsValue()->GetS();
  // children of one name are matched in their order: the second "Lage" on
  // the left with the second "Lage" on the right
  QHash<QString, int> seen;
  for (const TBaseData* child : ALeft->ChildDatas()) {
    const QString name = child->GetXMLName();
    // A name not yet in the hash starts at 0, so nth is the number of earlier children on the left
    // with this name.
    int nth = seen[name]++;
    const TBaseData* match = nullptr;
    for (const TBaseData* r : ARight->ChildDatas()) {
      // The name is tested first, so nth drops only at children of that name. With nth 1 the first
      // hit lowers it to 0 and the second is taken.
      if (r->GetDataName() == name && nth-- == 0) {
        match = r;
        break;
      }
    }
    if (!match || !hasSameValues(child, match)) return false;
  }
  return true;
}

}  // namespace morv
