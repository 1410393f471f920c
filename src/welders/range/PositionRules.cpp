// Welding position rules of a weld process scope: the ISO 6947 positions of
// the ISO norms and ISO 14732 in one value, and the six position ranges of
// ASME and AWS (groove and fillet welds by the product column C, B, A),
// computed from the test position and the kind of test joint.

#include "welders/range/RangeRules_p.h"

namespace morv::calcrules {

namespace {
using N = TMorvQualiNorm;

// A row with one condition: condition value / test value -> range value.
struct TCondRow {
  const char* Cond;
  const char* Test;
  const char* Range;
};

void AddRows(TQualiParamCalcerBase& ARule, std::initializer_list<TCondRow> ARows) {
  for (const TCondRow& r : ARows)
    ARule.Add(QString::fromUtf8(r.Cond), QString::fromUtf8(r.Test), QString::fromUtf8(r.Range));
}

// One test of ASME or AWS: joint and position, then the range of each
// column; nullptr where the column has no row for the test.
struct TPositionRow {
  const char* Joint;
  const char* Position;
  const char* GrooveC;
  const char* GrooveB;
  const char* GrooveA;
  const char* Fillet;
};

// ASME, in the order plate grooves, pipe grooves, plate fillets, pipe
// fillets. " " is a range of one blank.
constexpr TPositionRow kASMERows[] = {
    {"vaPlateGroove", "1G", "F", "F", " ", "F"},
    {"vaPlateGroove", "2G", "F, H", "F, H", " ", "F, H"},
    {"vaPlateGroove", "3G", "F, V", "F", " ", "F, H, V"},
    {"vaPlateGroove", "4G", "F, O", "F", " ", "F, H, O"},
    {"vaPlateGroove", "3G4G", "F, V, O", "F", " ", "All"},
    {"vaPlateGroove", "2G3G4G", "All", "F, H", " ", "All"},
    {"vaPlateGroove", "SP", "SP, F", "SP, F", " ", "SP, F"},
    {"vaPipeGroove", "1GR", "F", "F", "F", "F"},
    {"vaPipeGroove", "2G", "F, H", "F, H", "F, H", "F, H"},
    {"vaPipeGroove", "5G", "F, V, O", "F, V, O", "F, V, O", "All"},
    {"vaPipeGroove", "6G", "All", "All", "All", "All"},
    {"vaPipeGroove", "2G5G", "All", "All", "All", "All"},
    {"vaPipeGroove", "SP", "SP, F", "SP, F", "SP, F", "SP, F"},
    {"vaPlateFillet", "1F", nullptr, nullptr, nullptr, "F"},
    {"vaPlateFillet", "2F", nullptr, nullptr, nullptr, "F, H"},
    {"vaPlateFillet", "3F", nullptr, nullptr, nullptr, "F, H, V"},
    {"vaPlateFillet", "4F", nullptr, nullptr, nullptr, "F, H, O"},
    {"vaPlateFillet", "3F4F", nullptr, nullptr, nullptr, "All"},
    {"vaPlateFillet", "SP", nullptr, nullptr, nullptr, "SP, F"},
    {"vaPipeFillet", "1FR", nullptr, nullptr, nullptr, "F"},
    {"vaPipeFillet", "2F", nullptr, nullptr, nullptr, "F, H"},
    {"vaPipeFillet", "2FR", nullptr, nullptr, nullptr, "F, H"},
    {"vaPipeFillet", "4F", nullptr, nullptr, nullptr, "F, H, O"},
    {"vaPipeFillet", "5F", nullptr, nullptr, nullptr, "All"},
    {"vaPipeFillet", "SP", nullptr, nullptr, nullptr, "SP, F"},
};

// AWS: no special positions; plate grooves qualify no pipe columns.
constexpr TPositionRow kAWSRows[] = {
    {"vaPlateGroove", "1G", "F", " ", " ", "F, H"},
    {"vaPlateGroove", "2G", "F, H", " ", " ", "F, H"},
    {"vaPlateGroove", "3G", "F, V", " ", " ", "F, H, V"},
    {"vaPlateGroove", "4G", "F, O", " ", " ", "F, H, O"},
    {"vaPlateGroove", "3G4G", "F, V, O", " ", " ", "All"},
    {"vaPlateGroove", "2G3G4G", "All", nullptr, nullptr, "All"},
    {"vaPipeGroove", "1GR", "F", "F", "F", "F, H"},
    {"vaPipeGroove", "2G", "F, H", "F, H", "F, H", "F, H"},
    {"vaPipeGroove", "5G", "F, V, O", "F, V, O", "F, V, O", "All"},
    {"vaPipeGroove", "6G", "All", "All", "All", "All"},
    {"vaPipeGroove", "2G5G", "All", "All", "All", "All"},
    {"vaPlateFillet", "1F", nullptr, nullptr, nullptr, "F"},
    {"vaPlateFillet", "2F", nullptr, nullptr, nullptr, "F, H"},
    {"vaPlateFillet", "3F", nullptr, nullptr, nullptr, "F, H, V"},
    {"vaPlateFillet", "4F", nullptr, nullptr, nullptr, "F, H, O"},
    {"vaPlateFillet", "3F4F", nullptr, nullptr, nullptr, "All"},
    {"vaPipeFillet", "1FR", nullptr, nullptr, nullptr, "F"},
    {"vaPipeFillet", "2F", nullptr, nullptr, nullptr, "F, H"},
    {"vaPipeFillet", "2FR", nullptr, nullptr, nullptr, "F, H"},
    {"vaPipeFillet", "4F", nullptr, nullptr, nullptr, "F, H, O"},
    {"vaPipeFillet", "5F", nullptr, nullptr, nullptr, "All"},
};

const char* Column(const TPositionRow& ARow, int AColumn) {
  switch (AColumn) {
    case 0:
      return ARow.GrooveC;
    case 1:
      return ARow.GrooveB;
    case 2:
      return ARow.GrooveA;
    default:
      return ARow.Fillet;
  }
}

// Adds the rows of the rule's own column. The groove columns take plate
// then pipe grooves; the fillet column plate grooves, plate fillets, pipe
// grooves, pipe fillets. Every row holds only while the rule's own test
// value is empty.
template <size_t K>
void AddPositionColumn(TQualiParamCalcerBase& ARule, const TPositionRow (&ARows)[K]) {
  const int column = static_cast<int>(PositionRangeNames().indexOf(ARule.ValueName()));
  if (column < 0) return;
  auto addJoint = [&](const char* AJoint) {
    for (const TPositionRow& r : ARows) {
      const char* range = Column(r, column);
      if (range && qstrcmp(r.Joint, AJoint) == 0)
        ARule.Add(QStringList{QString::fromUtf8(r.Joint), QString::fromUtf8(r.Position)}, QString(),
                  QString::fromUtf8(range));
    }
  };
  if (column < 3) {
    addJoint("vaPlateGroove");
    addJoint("vaPipeGroove");
  } else {
    for (const char* j : {"vaPlateGroove", "vaPlateFillet", "vaPipeGroove", "vaPipeFillet"}) addJoint(j);
  }
}

const QStringList kJointAndPosition{QStringLiteral("wqsJointtype3"), QStringLiteral("wqsPosition")};
}  // namespace

const QStringList& PositionRangeNames() {
  static const QStringList names{QStringLiteral("wqsPosRangeGroove_C"), QStringLiteral("wqsPosRangeGroove_B"),
                                 QStringLiteral("wqsPosRangeGroove_A"), QStringLiteral("wqsPosRangeFillet_C"),
                                 QStringLiteral("wqsPosRangeFillet_B"), QStringLiteral("wqsPosRangeFillet_A")};
  return names;
}

// ------------------------------------------------------------ ISO

void TQualiParamCalcerPostion::Init() {
  Section({N::qn9606_1}, {QStringLiteral("wqsJointtype")});
  AddRows(*this, {{"BW", "PA", "PA"},
                  {"BW", "PC", "PA, PC"},
                  {"BW", "PE", "PA, PC, PE"},
                  {"BW", "PF", "PA, PF"},
                  {"BW", "PG", "PG"},
                  {"BW", "PH", "PA, PE, PF, PH"},
                  {"BW", "PJ", "PA, PE, PG, PJ"},
                  {"BW", "H-L045", "PA, PC, PE, PF, PH, H-L045"},
                  {"BW", "J-L045", "PA, PC, PE, PG, J-L045"},
                  {"FW", "PA", "PA"},
                  {"FW", "PB", "PA, PB"},
                  {"FW", "PC", "PA, PB, PC"},
                  {"FW", "PD", "PA, PB, PC, PD, PE"},
                  {"FW", "PE", "PA, PB, PC, PD, PE"},
                  {"FW", "PF", "PA, PB, PF"},
                  {"FW", "PG", "PG"},
                  {"FW", "PH", "PA, PB, PC, PD, PE, PF, PH"},
                  {"FW", "PJ", "PA, PB, PD, PE, PG, PJ"}});
  Section({N::qn14732});
  for (const auto& [test, range] : std::initializer_list<std::pair<const char*, const char*>>{
           {"PA", "PA"},
           {"PB", "PA, PB"},
           {"PC", "PA, PB, PC"},
           {"PD", "PA, PB, PC, PD, PE"},
           {"PE", "PA, PB, PC, PD, PE"},
           {"PF", "PA, PB, PF"},
           {"PG", "PG"},
           {"PH", "PA, PB, PC, PD, PE, PF, PH"},
           {"PJ", "PA, PB, PD, PE, PG, PJ"},
           {"H-L045", "PA, PC, PE, PF, PH, H-L045"},
           {"J-L045", "PA, PC, PE, PG, J-L045"}})
    Add(QString::fromUtf8(test), QString::fromUtf8(range));
  Section({N::qn9606_2}, {QStringLiteral("wqsJointtype")});
  AddRows(*this, {{"BW", "PA", "PA"},
                  {"BW", "PC", "PA, PC"},
                  {"BW", "PE", "PA, PC, PE"},
                  {"BW", "PF", "PA, PF"},
                  {"BW", "PG", "PG"},
                  {"BW", "PH", "PA, PE, PF, PH"},
                  {"BW", "H-L045", "PA, PC, PE, PF, PH, H-L045"},
                  {"FW", "PA", "PA, PB"},
                  {"FW", "PB", "PA, PB"},
                  {"FW", "PC", "PA, PB, PC"},
                  {"FW", "PD", "PA, PB, PC, PD, PE"},
                  {"FW", "PE", "PA, PB, PC, PD, PE"},
                  {"FW", "PF", "PA, PB, PF"},
                  {"FW", "PH", "PA, PB, PC, PD, PE"},
                  {"FW", "PG", "PG"}});
}

// ------------------------------------------------------------ ASME and AWS

void TQualiParamCalcerPostionASME::Init() {
  Section({N::qnASME}, kJointAndPosition);
  AddPositionColumn(*this, kASMERows);
}

void TQualiParamCalcerPostionAWS::Init() {
  Section({N::qnAWS}, kJointAndPosition);
  AddPositionColumn(*this, kAWSRows);
}

void TQualiParamCalcerProgression::Init() {
  Section({N::qnASME, N::qnAWS});
  Add(QStringLiteral("$same$"), QString());
}

}  // namespace morv::calcrules
