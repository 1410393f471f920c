#pragma once
// The range-of-qualification calculator. A qualification and each of its
// weld processes hold scopes: "T" the test piece, "R" the range stated on
// the certificate, "C" the range computed from "T". The calculator reads a
// "T" scope and writes the "C" scope of the same list, one rule object per
// parameter. A rule is a table of rows (norms, conditions on other test
// values, test value, range value) where the first applicable row wins, or
// a computation of its own. Every written "C" value is marked for take-over
// into "R" with the attribute "wqsSubTakeCalcedData" = 2.
//
// The two rule lists (the qualification's own scope, a process scope) are
// built once and then only read: a rule keeps nothing of a run. Everything a
// run works on (scopes, qualification, norm, the values bound for the rule
// at hand) lives in a TQualiCalcRun on the stack of Calc, so a run that a
// change notice starts while another run writes leaves the outer one as it
// was, and every run gives what a freshly built list would give.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "welders/QualiNorm.h"

namespace morv {

class TBaseData;
class TValueData;
class TWeldQuali;
class TWeldQualiScope;
class TMorvQualiCalcer;
class TQualiParamCalcerBase;

// The take-over attribute of the values of a "C" scope: 0 not computed in
// the last run, 1 unmarked by the user, 2 computed and marked.
inline const QString kTakeCalcedData = QStringLiteral("wqsSubTakeCalcedData");

// One row of a rule table.
struct TQualiCalcItem {
  std::vector<TMorvQualiNorm> Norms;
  QStringList CondNames;
  QStringList CondValues;
  QString TestValue;   // "*" any value, "$same$" copied unchanged
  QString RangeValue;  // one value code or several joined by ", "
  // The places of CondNames in the run's tables, set when the rule joins a
  // list; empty: looked up by name.
  std::vector<int> CondSlots;
};

using TQualiRuleList = std::vector<std::unique_ptr<TQualiParamCalcerBase>>;

// The state of one run: what Calc found, and the values bound for the rule
// being evaluated.
struct TQualiCalcRun {
  TWeldQuali* Quali = nullptr;
  TWeldQualiScope* TestScope = nullptr;
  TWeldQualiScope* CalcScope = nullptr;
  TMorvQualiNorm Norm = TMorvQualiNorm::qnNone;
  const TQualiRuleList* Rules = nullptr;
  // The names the rules look up, each with its place in the run's tables;
  // none: every look-up goes to the scope.
  const QHash<QString, int>* Slots = nullptr;
  // The test scope's value of the rule's name and of its measure name.
  TValueData* TestValue = nullptr;
  TValueData* CondValue = nullptr;
  // A test of several processes in one column ("141/135") is worked out
  // once per process: the code at hand stands in for the scope's
  // "wqsProcess" wherever a rule reads it (its own test value, a condition,
  // a computed rule); none: the scope's own text. ProcessSlot is the place
  // of "wqsProcess" in Slots for a process scope, -1 otherwise (no split).
  const QString* ProcessCode = nullptr;
  int ProcessSlot = -1;

  // The test scope's value of that name; none when the scope holds none.
  TValueData* TestScopeValue(const QString& AName) const;
  // The calculated scope's value of that name; none when it holds none.
  TValueData* CalcScopeValue(const QString& AName) const;
  // The text of the test scope's value of that name, read once per run (a
  // run never writes its test scope); none when the scope holds no such
  // value.
  const QString* TestScopeText(const QString& AName) const;
  // The same by the place of a name in Slots.
  const QString* TestScopeTextAt(int ASlot) const;

 private:
  // The values of a scope at the places of Slots, filled in one pass over
  // the scope on the first look-up of a run (a run asks for a few dozen
  // names, each several times), and the texts read so far.
  struct TIndex {
    const TBaseData* Scope = nullptr;
    std::vector<TValueData*> Values;
    std::vector<QString> Texts;
    std::vector<bool> HasText;
  };
  TValueData* Find(TIndex& AIndex, const TBaseData* AScope, const QString& AName, int* ASlot = nullptr) const;
  mutable TIndex FTestIndex;
  mutable TIndex FCalcIndex;
  mutable QString FOtherText;
};

// One rule: the range of one parameter value. Built once, then read only.
class TQualiParamCalcerBase {
 public:
  using TTestValueCallback = std::function<QString(const QString& ATestText)>;

  TQualiParamCalcerBase() = default;
  TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& ACondValueName, const QString& AValueName);
  TQualiParamCalcerBase(TMorvQualiCalcer* ACalcer, const QString& AValueName);
  virtual ~TQualiParamCalcerBase() = default;
  TQualiParamCalcerBase(const TQualiParamCalcerBase&) = delete;
  TQualiParamCalcerBase& operator=(const TQualiParamCalcerBase&) = delete;

  // Fills the table; the base has none. Called by the calculator right
  // after construction.
  virtual void Init() {}
  // The computed range: true when the rule has decided (the text may be
  // empty). The base declines.
  virtual bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const;
  // The names of the values a computed rule reads besides its own value
  // and its measure (from the test scope, the qualification's own scope of
  // the same type, or the calculated scope); none for a table rule.
  virtual QStringList ReadValueNames() const { return {}; }
  // Whether a test of several processes in one column gets this rule's
  // range once per process, joined; false: the rule's one test value
  // belongs to the first process named (see TQualiParamCalcerSZWThickness).
  virtual bool PerProcess() const { return true; }

  // The rule's result: CheckManual first, the table when it declines.
  bool GetValue(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const;
  // The table look-up: true and the range when a row applies.
  bool CheckArrayValues(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const;
  // Whether a row's conditions hold for the run's test scope.
  bool MatchConditions(const TQualiCalcRun& ARun, const TQualiCalcItem& AItem) const;

  // Adds one row with the current build state; throws "Condition Names <>
  // Condition Value" when the condition values don't fit the names.
  TQualiCalcItem& Add(const QStringList& ACondParamValues, const QString& ATestValue, const QString& ARangeValue);
  TQualiCalcItem& Add(const QString& ATestValue, const QString& ARangeValue);
  TQualiCalcItem& Add(const QString& ACondition, const QString& ATestValue, const QString& ARangeValue);

  const QString& ValueName() const { return FValueName; }
  const QString& CondValueName() const { return FCondValueName; }
  const std::vector<TQualiCalcItem>& Items() const { return FItems; }
  // Numbers the condition names of every row by ASlots (done once, when
  // the rule joins a list).
  void SetCondSlots(const QHash<QString, int>& ASlots);

 protected:
  // Build state: the norms and the condition names of the next rows.
  std::vector<TMorvQualiNorm> AddNorm;
  QStringList AddCondParamNames;
  void Section(std::initializer_list<TMorvQualiNorm> ANorms, const QStringList& ACondNames = {}) {
    AddNorm = ANorms;
    AddCondParamNames = ACondNames;
  }
  // The test text: the callback's answer when one is set.
  QString TestText(const TQualiCalcRun& ARun) const;

  TMorvQualiCalcer* FCalcer = nullptr;
  QString FValueName;
  QString FCondValueName;
  TTestValueCallback FTestValueCallback;

 private:
  std::vector<TQualiCalcItem> FItems;
};

class TMorvQualiCalcer {
 public:
  TMorvQualiCalcer() = default;
  ~TMorvQualiCalcer();
  TMorvQualiCalcer(const TMorvQualiCalcer&) = delete;
  TMorvQualiCalcer& operator=(const TMorvQualiCalcer&) = delete;

  // Computes the "C" scope that belongs to the given "T" scope: the general
  // rules for the qualification's own scope, the process rules for the
  // scope of a weld process. Nothing without a qualification above the
  // scope or a "C" scope beside it.
  void Calc(TWeldQualiScope* ATestScope);
  // Runs the run's rules over its scopes.
  static void CalcYet(TQualiCalcRun& ARun);
  // Build the rule list for a qualification's own scope / a process scope;
  // nothing when it is built already.
  void Init_Generell();
  void Init_Process();
  // The rule lists in running order, built on first use.
  const TQualiRuleList& GenerellRules();
  const TQualiRuleList& ProcessRules();

  // The process codes of one process cell: "141/135", "141, 135" and
  // "141 + 135" name two; a single code, or none, gives that one or none.
  static QStringList ProcessCodes(const QString& AText);

  // The value names the general and the process rules compute, in running
  // order (a name may repeat).
  static QStringList GenerellValueNames();
  static QStringList ProcessValueNames();

 private:
  template <class R, class... Args>
  void AddRule(TQualiRuleList& AList, Args&&... AArgs);
  // Every name the rules of a list look up, numbered.
  static void MakeSlots(TQualiRuleList& AList, QHash<QString, int>& ASlots);
  TQualiRuleList FGenerell;
  TQualiRuleList FProcess;
  QHash<QString, int> FGenerellSlots;
  QHash<QString, int> FProcessSlots;
};

// The one calculator of the program.
TMorvQualiCalcer& QualiCalcer();

}  // namespace morv
