// Thickness, outside diameter, deposited thickness and layer rules. The
// numeric rules read their measure as stored (millimetres) and write a
// range "lower-upper" or "≥ lower" in the current number format; they
// decide for every norm, with an empty range where the norm has none.

#include <algorithm>

#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "welders/QualiUtils.h"
#include "welders/WelderData.h"
#include "welders/range/RangeRules_p.h"

namespace morv::calcrules {

namespace {
using N = TMorvQualiNorm;

// The measure; 0 when there is none or it is no number.
double Measure(const TQualiCalcRun& ARun) { return ARun.CondValue ? ARun.CondValue->GetasF() : 0.0; }

QString Span(double ALower, double AUpper) { return FloatToStrLocale(ALower) + u'-' + FloatToStrLocale(AUpper); }
QString AtLeast(double ALower) { return QStringLiteral("≥ ") + FloatToStrLocale(ALower); }

QString ScopeText(const TBaseData* AScope, const QString& AName) {
  const TValueData* v = AScope ? AScope->ValueNoL(AName) : nullptr;
  return v ? v->GetS() : QString();
}
}  // namespace

// ------------------------------------------------------------ thickness

bool TQualiParamCalcerThickness::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm,
                                             QString& AValue) const {
  AValue.clear();
  const QString* joint = ARun.TestScopeText(QStringLiteral("wqsJointtype"));
  if (ANorm != N::qn9606_1 || !joint || *joint != u"FW") return true;
  const double t = Measure(ARun);
  if (t <= 0) return true;
  AValue = t < 3 ? Span(t, std::max(2 * t, 3.0)) : AtLeast(3);
  return true;
}

// ------------------------------------------------------------ diameter

bool TQualiParamCalcerDiameter::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const {
  AValue.clear();
  const double d = Measure(ARun);
  if (d <= 0) return true;
  if (ANorm == N::qnASME) {
    // groove welds: the size welded and larger below 1 in, then at least
    // 1 in, from 2 7/8 in on at least 2 7/8 in
    AValue = d < 25 ? AtLeast(d) : d < 73 ? AtLeast(25) : AtLeast(73);
    return true;
  }
  if (ANorm == N::qnAWS && d >= 26.7 && d <= 114.3) {
    // a test pipe of 3/4 in up to 4 in nominal qualifies 3/4 in through
    // 4 in nominal; smaller and larger ones keep the general rule
    AValue = Span(26.7, 114.3);
    return true;
  }
  AValue = d <= 25 ? Span(d, 2 * d) : AtLeast(std::max(d / 2, 25.0));
  return true;
}

// ------------------------------------------------------------ deposited thickness

bool TQualiParamCalcerSZWThickness::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm,
                                                QString& AValue) const {
  AValue.clear();
  if (ANorm != N::qn9606_1) return true;
  // the joint of the qualification itself
  const TWeldQualiScope* main = TMorvQualiUtils::GetMainQualiScope(ARun.TestScope);
  if (ScopeText(main, QStringLiteral("wqsJointtype")) != u"BW") return true;
  const double s = Measure(ARun);
  if (s <= 0) return true;
  if (s >= 12) {
    AValue = AtLeast(3);
    return true;
  }
  const QString* process = ARun.TestScopeText(QStringLiteral("wqsProcess"));
  const bool gas = process && *process == u"311";
  const double upper = gas ? 1.5 * s : 2 * s;
  if (s < 3)
    AValue = Span(s, gas ? upper : std::max(upper, 3.0));
  else
    AValue = Span(3, upper);
  return true;
}

// ------------------------------------------------------------ layers

void TQualiParamCalcerJointLayers::Init() {
  const QString fw = QStringLiteral("FW");
  const QString sl = QStringLiteral("sl");
  const QString ml = QStringLiteral("ml");
  const QString both = QStringLiteral("sl, ml");
  const QStringList joint{QStringLiteral("wqsJointtype")};
  Section({N::qn9606_1}, joint);
  Add(fw, sl, sl);
  Add(fw, ml, both);
  Section({N::qn9606_2}, joint);
  Add(fw, sl, sl);
  Add(fw, ml, both);
  Section({N::qn9606_3}, joint);
  Add(fw, sl, both);
  Add(fw, ml, both);
  Section({N::qn9606_4}, joint);
  Add(fw, sl, sl);
  Add(fw, ml, both);
  Section({N::qnASME, N::qnAWS}, joint);
  Add(QStringLiteral("*"), sl, sl);
  Add(QStringLiteral("*"), ml, both);
}

}  // namespace morv::calcrules
