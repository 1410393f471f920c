#pragma once
// The range-of-qualification calculator. A qualification and each of its
// weld processes hold scopes: "T" the test piece, "R" the range stated on
// the certificate, "C" the range computed from "T". The calculator reads a
// "T" scope and writes the "C" scope of the same list, one rule object per
// parameter. A rule is a table of rows (norms, conditions on other test
// values, test value, range value) where the first applicable row wins, or
// a computation of its own. Every written "C" value is marked for take-over
// into "R" with the attribute "wqsSubTakeCalcedData" = 2.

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
};

// One rule: the range of one parameter value.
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
  virtual bool CheckManual(TMorvQualiNorm ANorm, QString& AValue);

  // The rule's result: CheckManual first, the table when it declines.
  bool GetValue(TMorvQualiNorm ANorm, QString& AValue);
  // The table look-up: true and the range when a row applies.
  bool CheckArrayValues(TMorvQualiNorm ANorm, QString& AValue) const;
  // Whether a row's conditions hold for the current test scope.
  bool MatchConditions(const TQualiCalcItem& AItem) const;

  // Adds one row with the current build state; throws "Condition Names <>
  // Condition Value" when the condition values don't fit the names.
  TQualiCalcItem& Add(const QStringList& ACondParamValues, const QString& ATestValue, const QString& ARangeValue);
  TQualiCalcItem& Add(const QString& ATestValue, const QString& ARangeValue);
  TQualiCalcItem& Add(const QString& ACondition, const QString& ATestValue, const QString& ARangeValue);

  const QString& ValueName() const { return FValueName; }
  const QString& CondValueName() const { return FCondValueName; }
  const std::vector<TQualiCalcItem>& Items() const { return FItems; }
  // Binds the test values of the current run.
  void Bind(TValueData* ATestValue, TValueData* ACondValue) {
    FTestValue = ATestValue;
    FCondValue = ACondValue;
  }

 protected:
  // Build state: the norms and the condition names of the next rows.
  std::vector<TMorvQualiNorm> AddNorm;
  QStringList AddCondParamNames;
  void Section(std::initializer_list<TMorvQualiNorm> ANorms, const QStringList& ACondNames = {}) {
    AddNorm = ANorms;
    AddCondParamNames = ACondNames;
  }
  // The test text: the callback's answer when one is set.
  QString TestText() const;
  // The test scope's value of that name; none when it holds none.
  TValueData* TestScopeValue(const QString& AName) const;

  TMorvQualiCalcer* FCalcer = nullptr;
  QString FValueName;
  QString FCondValueName;
  TValueData* FTestValue = nullptr;
  TValueData* FCondValue = nullptr;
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

  // Computes the "C" scope that belongs to the given "T" scope.
  void Calc(TWeldQualiScope* ATestScope);
  // Runs the rules already built over the stored scopes.
  void CalcYet();
  // Build the rule list for a qualification's own scope / a process scope.
  void Init_Generell();
  void Init_Process();

  TWeldQuali* Quali() const { return FQuali; }
  TWeldQualiScope* TestScope() const { return FTestScope; }
  TWeldQualiScope* CalcScope() const { return FCalcScope; }
  TMorvQualiNorm Norm() const { return FNorm; }
  const std::vector<std::unique_ptr<TQualiParamCalcerBase>>& Rules() const { return FRules; }

  // The value names the general and the process rules compute, in running
  // order (a name may repeat).
  static QStringList GenerellValueNames();
  static QStringList ProcessValueNames();

 private:
  template <class R, class... Args>
  void AddRule(Args&&... AArgs);
  std::vector<std::unique_ptr<TQualiParamCalcerBase>> FRules;
  TWeldQuali* FQuali = nullptr;
  TWeldQualiScope* FTestScope = nullptr;
  TWeldQualiScope* FCalcScope = nullptr;
  TMorvQualiNorm FNorm = TMorvQualiNorm::qnNone;
};

// The one calculator of the program.
TMorvQualiCalcer& QualiCalcer();

}  // namespace morv
