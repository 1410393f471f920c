/*
 * Declares one class per range parameter, all derived from the same base and using its
 * constructors. Most differ only in the rows that their Init adds, so a macro declares them; the
 * two that compute their text from a qualification's values are written out. The bodies are spread
 * over several source files by subject.
 */
#pragma once
// The rule classes of the range calculator, used by the calculator only.
// Table rules fill their rows in Init; computed rules answer CheckManual.

#include "welders/calc/QualiCalcer.h"

namespace morv::calcrules {

// A class declared this way still needs its Init defined in a source file, or the program won't
// link. The macro is undefined at the end so that it doesn't leak into including files.
#define MORV_TABLE_RULE(NAME)                                  \
  class NAME : public TQualiParamCalcerBase {                  \
   public:                                                     \
    using TQualiParamCalcerBase::TQualiParamCalcerBase;        \
    void Init() override;                                      \
  };

// product form, joints, material groups and fillers
class TQualiParamCalcerProductForm : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
  // Names the test scope values that CheckManual reads besides the tested text; keep the two in
  // step.
  QStringList ReadValueNames() const override { return {QStringLiteral("wqsDiameter"), QStringLiteral("wqsPosition")}; }
};
MORV_TABLE_RULE(TQualiParamCalcerJointType)
MORV_TABLE_RULE(TQualiParamCalcerJointType3)
MORV_TABLE_RULE(TQualiParamCalcerMatGroup)
MORV_TABLE_RULE(TQualiParamCalcerJointDetails)
MORV_TABLE_RULE(TQualiParamCalcerSZWGroup)
MORV_TABLE_RULE(TQualiParamCalcerSZW)
MORV_TABLE_RULE(TQualiParamCalcerSZWProductForm)
MORV_TABLE_RULE(TQualiParamCalcerSZWConsumablesInsert)

// base materials
class TQualiParamCalcerPno : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  // Reads the two base materials of the qualification, not values of the test scope.
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
};

// operator equipment and backing
MORV_TABLE_RULE(TQualiParamCalcerVisualCheck)
MORV_TABLE_RULE(TQualiParamCalcerArcLengthControl)
MORV_TABLE_RULE(TQualiParamCalcerArcVoltageControl)
MORV_TABLE_RULE(TQualiParamCalcerSeamTrack)
MORV_TABLE_RULE(TQualiParamCalcerWeldSensor)
MORV_TABLE_RULE(TQualiParamCalcerWeldRun)
MORV_TABLE_RULE(TQualiParamCalcerBacking)
MORV_TABLE_RULE(TQualiParamCalcerBackingGas)
MORV_TABLE_RULE(TQualiParamCalcerRetainers)
MORV_TABLE_RULE(TQualiParamCalcerWeldUnitKind)
MORV_TABLE_RULE(TQualiParamCalcerWeldingDrive)
MORV_TABLE_RULE(TQualiParamCalcerLaserType)

#undef MORV_TABLE_RULE

}  // namespace morv::calcrules
