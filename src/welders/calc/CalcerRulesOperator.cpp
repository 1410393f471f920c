// Operator equipment and backing rules: the machine-welding parameters of
// ISO 14732 and ASME, backing and backing gas of ASME and AWS.

#include "welders/calc/CalcerRules_p.h"

namespace morv::calcrules {

namespace {
using N = TMorvQualiNorm;
const QString kWeldTyp = QStringLiteral("wqsWeldTyp");
// The weld type under which most of the keyed rows here stand. It comes first in a row, so in a
// pair of "1" texts the second is the tested value.
const QString kOne = QStringLiteral("1");
const QString kWith = QStringLiteral("vaWith");
// One range text that holds two keys separated by a comma.
const QString kWithWithout = QStringLiteral("vaWith, vaWithout");
}  // namespace

void TQualiParamCalcerVisualCheck::Init() {
  Section({N::qn14732}, {kWeldTyp});
  // Direct and remote control each cover only themselves; neither is the wider case.
  Add(kOne, QStringLiteral("vawqsDirect"), QStringLiteral("vawqsDirect"));
  Add(kOne, QStringLiteral("vawqsRemote"), QStringLiteral("vawqsRemote"));
  Section({N::qnASME, N::qnAWS});
  Add(QStringLiteral("$same$"), QString());
}

void TQualiParamCalcerArcLengthControl::Init() {
  Section({N::qn14732}, {kWeldTyp});
  // The tested value is a "1" or "0" text. Testing without the control is the wider case: "0"
  // gives with and without, "1" gives with only.
  Add(kOne, QStringLiteral("1"), QStringLiteral("vawqsRArcControlWith"));
  Add(kOne, QStringLiteral("0"), QStringLiteral("vawqsRArcControlWithAndWithout"));
}

void TQualiParamCalcerArcVoltageControl::Init() {
  Section({N::qnASME}, {kWeldTyp});
  // This section tests the keys vaWith and vaWithout instead of "1" and "0", but again without is
  // the wider case.
  Add(kOne, kWith, kWith);
  Add(kOne, QStringLiteral("vaWithout"), kWithWithout);
}

void TQualiParamCalcerSeamTrack::Init() {
  Section({N::qn14732}, {kWeldTyp});
  Add(kOne, QStringLiteral("1"), QStringLiteral("vawqsRSeamTrackingWith"));
  Add(kOne, QStringLiteral("0"), QStringLiteral("vawqsRSeamTrackingWithAndWithout"));
  Section({N::qnASME}, {kWeldTyp});
  Add(kOne, kWith, kWith);
  Add(kOne, QStringLiteral("vaWithout"), kWithWithout);
}

void TQualiParamCalcerWeldSensor::Init() {
  // The sensor rows stand under weld type 2, unlike the other keyed rules here, so a weld of type
  // 1 finds no row.
  const QString two = QStringLiteral("2");
  Section({N::qn14732}, {kWeldTyp});
  Add(two, QStringLiteral("vawqsTArcSensor"), QStringLiteral("vawqsRArcSensor"));
  Add(two, QStringLiteral("vawqsTJointSensor"), QStringLiteral("vawqsRJointSensor"));
  Add(two, QStringLiteral("vawqsTArcAndJointSensor"), QStringLiteral("vawqsRArcAndJointSensorWith"));
  // A test with no sensor gives the widest range; a single sensor covers only its own kind.
  Add(two, QStringLiteral("vawqsTNoneSensor"), QStringLiteral("vawqsRArcAndJointSensorWithAndWithout"));
}

void TQualiParamCalcerWeldRun::Init() {
  Section({N::qn14732});
  // Multi-run covers single-run too, but not the reverse. No weld type is named, so the rows don't
  // depend on it.
  Add(QStringLiteral("vawqsTSingle"), QStringLiteral("vawqsRSingle"));
  Add(QStringLiteral("vawqsTMulti"), QStringLiteral("vawqsRSingleMulti"));
}

void TQualiParamCalcerBacking::Init() {
  Section({N::qn14732}, {kWeldTyp});
  Add(kOne, QStringLiteral("1"), QStringLiteral("vawqsRBackingWith"));
  Add(kOne, QStringLiteral("0"), QStringLiteral("vawqsRBackingWithAndWithout"));
  const QString bw = QStringLiteral("BW");
  Section({N::qnASME, N::qnAWS}, {QStringLiteral("wqsJointtype")});
  // For a fillet weld the tested backing doesn't matter: FW with vaNone gives vaWith, while BW
  // with vaNone gives "vaWith, vaWithout".
  Add(QStringLiteral("FW"), QStringLiteral("*"), kWith);
  Add(bw, kWith, kWith);
  Add(bw, QStringLiteral("vaWithout"), kWithWithout);
  // The next four rows repeat the pair above for other wordings of the same answer; keep all three
  // pairs alike.
  Add(bw, QStringLiteral("vaYes"), kWith);
  Add(bw, QStringLiteral("vaNone"), kWithWithout);
  Add(bw, QStringLiteral("vaBackingUsed"), kWith);
  Add(bw, QStringLiteral("vaNoBackingUsed"), kWithWithout);
}

void TQualiParamCalcerBackingGas::Init() {
  // one block per process that shields the root with a gas; other
  // processes have no row
  Section({N::qnASME}, {QStringLiteral("wqsProcess")});
  for (const char* p : {"GTAW", "GMAW", "FCAW", "PAW"}) {
    const QString proc = QLatin1String(p);
    // Three wordings of with and without, as for backing, but here there is no section for AWS.
    Add(proc, kWith, kWith);
    Add(proc, QStringLiteral("vaWithout"), kWithWithout);
    Add(proc, QStringLiteral("vaYes"), kWith);
    Add(proc, QStringLiteral("vaNone"), kWithWithout);
    Add(proc, QStringLiteral("vaGasUsed"), kWith);
    Add(proc, QStringLiteral("vaNoGasUsed"), kWithWithout);
  }
}

void TQualiParamCalcerRetainers::Init() {
  Section({N::qn14732}, {kWeldTyp});
  Add(kOne, QStringLiteral("1"), QStringLiteral("vawqsRRetainersWith"));
  Add(kOne, QStringLiteral("0"), QStringLiteral("vawqsRRetainersWithAndWithout"));
}

void TQualiParamCalcerWeldUnitKind::Init() {
  Section({N::qn14732});
  // A single marker row stands for all tested values and brings no range text of its own.
  Add(QStringLiteral("$same$"), QString());
}

void TQualiParamCalcerWeldingDrive::Init() {
  Section({N::qnASME});
  Add(QStringLiteral("$same$"), QString());
}

void TQualiParamCalcerLaserType::Init() {
  Section({N::qnASME});
  Add(QStringLiteral("$same$"), QString());
}

}  // namespace morv::calcrules
