#pragma once
// The range rules of processes, transfer modes, currents, gases, welding
// positions, thicknesses, diameters and layers, used by the calculator
// only. Table rules fill their rows in Init; computed rules answer
// CheckManual and name the values they read.

#include "welders/calc/QualiCalcer.h"

namespace morv::calcrules {

// The six position-range values of ASME and AWS, in running order.
const QStringList& PositionRangeNames();

#define MORV_RANGE_TABLE_RULE(NAME)                     \
  class NAME : public TQualiParamCalcerBase {           \
   public:                                              \
    using TQualiParamCalcerBase::TQualiParamCalcerBase; \
    void Init() override;                               \
  };

// process, transfer mode, current and gas
class TQualiParamCalcerWeldMethod : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  void Init() override;
  // AWS: a GMAW or FCAW test in globular, spray or pulsed transfer
  // qualifies both processes.
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
  QStringList ReadValueNames() const override { return {QStringLiteral("Uebergang")}; }
};
MORV_RANGE_TABLE_RULE(TQualiParamCalcerTransferMode)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerTransferMode2)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerCurrentType)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerGas)

// positions
MORV_RANGE_TABLE_RULE(TQualiParamCalcerPostion)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerPostionASME)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerPostionAWS)
MORV_RANGE_TABLE_RULE(TQualiParamCalcerProgression)

// thickness, diameter, deposited thickness and layers
class TQualiParamCalcerThickness : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
  QStringList ReadValueNames() const override { return {QStringLiteral("wqsJointtype")}; }
};
class TQualiParamCalcerDiameter : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
};
class TQualiParamCalcerSZWThickness : public TQualiParamCalcerBase {
 public:
  using TQualiParamCalcerBase::TQualiParamCalcerBase;
  bool CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const override;
  QStringList ReadValueNames() const override {
    return {QStringLiteral("wqsJointtype"), QStringLiteral("wqsProcess")};
  }
  // One deposited thickness in the column of a test of several processes
  // ("141/135") is taken as measured for the first process named (welded
  // first, the root); its range is that process's, and the certificate
  // says so. A thickness per process is recorded in a column per process.
  bool PerProcess() const override { return false; }
};
MORV_RANGE_TABLE_RULE(TQualiParamCalcerJointLayers)

#undef MORV_RANGE_TABLE_RULE

}  // namespace morv::calcrules
