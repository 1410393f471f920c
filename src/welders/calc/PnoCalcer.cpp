/*
 * Turns the two base materials of a qualification into the range text for their material numbers,
 * and copies their thicknesses and diameters into the test scope. Numbers are sorted into groups
 * by a fixed table, and the norm decides which groups, number field and prefix apply. The range
 * rule at the end calls the same static entry point as other callers can, so both get the same
 * text.
 */
#include "welders/calc/PnoCalcer.h"

#include "data/node/ValueData.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/calc/CalcUtils.h"
#include "welders/WelderData.h"
#include "welders/calc/CalcerRules_p.h"

namespace morv {

namespace {

QStringList PnoG1Members() {
  return {"1",   "3",   "4",   "5A",  "5B",  "5C",  "6",   "7",   "8",   "9A",  "9B",
          "9C",  "10A", "10B", "10C", "10H", "10I", "10J", "10K", "11A", "11B", "11C",
          "15E", "15F", "34",  "41",  "42",  "43",  "44",  "45",  "46",  "49"};
}

struct TGroupRow {
  // Shows which enumerator the row belongs to; lookups go by the row's position.
  TPnoGroup Group;
  QStringList Members;
  const char* Range;
};

// Rows must stand in the order of the TPnoGroup enumerators, as the helpers below use the
// enumerator as index. A misplaced row would silently give another group's members, and an index
// past the end throws. The table is built once, on first use.
const std::vector<TGroupRow>& GroupRows() {
  static const std::vector<TGroupRow> rows = [] {
    QStringList awsG1 = PnoG1Members();
    // The first AWS group is the ASME one without 15F, so a change to the shared list reaches both
    // norms.
    awsG1.removeAll(QStringLiteral("15F"));
    return std::vector<TGroupRow>{
        {TPnoGroup::noNoGroup, {}, ""},
        {TPnoGroup::pnoG1, PnoG1Members(), "vaPnoG1"},
        {TPnoGroup::pnoG2, {"21", "22", "23", "25", "26"}, "vaPnoG2"},
        {TPnoGroup::pnoG31, {"31"}, "vaPnoG31"},
        {TPnoGroup::pnoG32, {"32"}, "vaPnoG32"},
        {TPnoGroup::pnoG33, {"33"}, "vaPnoG33"},
        {TPnoGroup::pnoG35, {"35"}, "vaPnoG35"},
        {TPnoGroup::pnoG5u6, {"51", "52", "53", "61", "62"}, "vaPnoG5u6"},
        {TPnoGroup::pnoG54, {"54"}, "vaPnoG54"},
        {TPnoGroup::mnoG1, awsG1, "vaMnoG1"},
        {TPnoGroup::mnoG2, {"21", "22", "23", "25", "26", "27"}, "vaMnoG2"},
        {TPnoGroup::mnoG31, {"31"}, "vaMnoG31"},
        {TPnoGroup::mnoG32, {"32"}, "vaMnoG32"},
        {TPnoGroup::mnoG33, {"33"}, "vaMnoG33"},
        {TPnoGroup::mnoG35, {"35"}, "vaMnoG35"},
        {TPnoGroup::mnoG34u42, {"34", "42"}, "vaMnoG34u42"},
        {TPnoGroup::mnoG5xu6x, {"51", "52", "53", "54", "61", "62"}, "vaMnoG5xu6x"},
        {TPnoGroup::mnoG8x, {"81", "83"}, "vaMnoG8x"},
    };
  }();
  return rows;
}

// No data and no such value both read as empty text, so callers needn't check either.
QString PnoText(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueNoL(AName) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace

const QStringList& TPnoGroupHelper::Elements(TPnoGroup AGroup) {
  // The reference points into the static table and stays valid after the call.
  return GroupRows().at(static_cast<size_t>(AGroup)).Members;
}

QString TPnoGroupHelper::RangeValue(TPnoGroup AGroup) {
  return QLatin1String(GroupRows().at(static_cast<size_t>(AGroup)).Range);
}

// Must succeed before GetPnoGroup is used, since it fills the groups searched there. Norms other
// than ASME and AWS leave the groups empty and return false.
bool TMorvPnoCalcer::Prepare() {
  using G = TPnoGroup;
  switch (FQualiNorm) {
    case TMorvQualiNorm::qnASME:
      FMatGroups = {G::pnoG1, G::pnoG2, G::pnoG31, G::pnoG32, G::pnoG33, G::pnoG35, G::pnoG5u6, G::pnoG54};
      FMatNoField = QStringLiteral("ASMEPNo");
      FMatNoPrefix = Lingua().TextN(QStringLiteral("xlGWPNo"));
      return true;
    case TMorvQualiNorm::qnAWS:
      FMatGroups = {G::mnoG1,  G::mnoG2,     G::mnoG31,     G::mnoG32, G::mnoG33,
                    G::mnoG35, G::mnoG34u42, G::mnoG5xu6x, G::mnoG8x};
      FMatNoField = QStringLiteral("AWSMatNo");
      FMatNoPrefix = Lingua().TextN(QStringLiteral("xlT_GWAWSMatNo"));
      return true;
    default:
      FMatGroups.clear();
      return false;
  }
}

TPnoGroup TMorvPnoCalcer::GetPnoGroup(const QString& ANumber) const {
  if (ANumber.isEmpty()) return TPnoGroup::noNoGroup;
  // Groups are searched in the order set by Prepare and the first hit counts. Case is ignored, so
  // "5a" is found as "5A".
  for (TPnoGroup g : FMatGroups)
    if (TPnoGroupHelper::Elements(g).contains(ANumber, Qt::CaseInsensitive)) return g;
  return TPnoGroup::noNoGroup;
}

QString TMorvPnoCalcer::CalcPnoRangeI(const TBaseData* AMat1, const TBaseData* AMat2) {
  if (!Prepare()) return {};
  const QString no1 = PnoText(AMat1, FMatNoField), no2 = PnoText(AMat2, FMatNoField);
  const QString descr1 = PnoText(AMat1, QStringLiteral("Descr")), descr2 = PnoText(AMat2, QStringLiteral("Descr"));
  const TPnoGroup g1 = GetPnoGroup(no1), g2 = GetPnoGroup(no2);
  // The text for one side depends on both sides. A side without a group shows its description; one
  // with a group shows its own number if the other has none, and the group's range key only if
  // both have one.
  auto textOf = [&](TPnoGroup AOwn, TPnoGroup AOther, const QString& ANo, const QString& ADescr) {
    if (AOwn == TPnoGroup::noNoGroup) return ADescr;
    if (AOther == TPnoGroup::noNoGroup) return FMatNoPrefix + QLatin1Char(' ') + ANo;
    return TPnoGroupHelper::RangeValue(AOwn);
  };
  const QString t1 = textOf(g1, g2, no1, descr1), t2 = textOf(g2, g1, no2, descr2);
  QString result = t1;
  // With ASME numbers 1 and 22 the result is "vaPnoG1, vaPnoG2"; with 1 and 8 both texts are
  // vaPnoG1 and it stands once. If one side has no group, the two are joined by " to " even when
  // equal.
  if (g1 == TPnoGroup::noNoGroup || g2 == TPnoGroup::noNoGroup)
    AddString(result, t2, QStringLiteral(" to "));
  else if (t1 != t2)
    AddString(result, t2, QStringLiteral(", "));
  return result;
}

QString TMorvPnoCalcer::CalcPnoRange(TMorvQualiNorm AQualiNorm, const TBaseData* AMat1, const TBaseData* AMat2) {
  // A new object for each call, so no groups or prefix carry over from another norm.
  TMorvPnoCalcer calcer(AQualiNorm);
  return calcer.CalcPnoRangeI(AMat1, AMat2);
}

// ------------------------------------------------------------ dimensions

void TMorvQualiCalcer2::CalcScopeMaterials(TWeldQuali* AQuali) {
  if (!AQuali) return;
  const QString world = AQuali->GetWorldNorm();
  if (world.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0 &&
      world.compare(QLatin1String("W"), Qt::CaseInsensitive) != 0)
    return;
  const TBaseData* gw1 = AQuali->DataD(QStringLiteral("Materials/GW1"));
  const TBaseData* gw2 = AQuali->DataD(QStringLiteral("Materials/GW2"));
  const QString t1 = PnoText(gw1, QStringLiteral("MatThickness")), d1 = PnoText(gw1, QStringLiteral("MatDiameter"));
  const QString t2 = PnoText(gw2, QStringLiteral("MatThickness")), d2 = PnoText(gw2, QStringLiteral("MatDiameter"));
  TWeldQualiScopeList* scopes = AQuali->GetWQScopes();
  TWeldQualiScope* test = scopes ? scopes->byType(QStringLiteral("T")) : nullptr;
  if (!test) return;
  if (TValueData* base = test->ValueNoL(QStringLiteral("wqsBaseMaterials"))) base->UpdateGUI();

  // Anything other than "FW", a missing joint type included, is treated as a groove weld.
  const bool fillet = PnoText(test, QStringLiteral("wqsJointtype")) == QLatin1String("FW");
  // Row 0 is groove and row 1 fillet. The column order of plate thickness, pipe thickness and pipe
  // diameter must match the three writes at the end.
  const char* targets[2][3] = {{"PlateThicknessGroove", "PipeThicknessGroove", "PipeDiameterGroove"},
                               {"PlateThicknessFillet", "PipeThicknessFillet", "PipeDiameterFillet"}};
  auto write = [&](const char* AName, const QString& AText) {
    if (TValueData* v = test->ValueNoL(QLatin1String(AName))) v->SetValue(AText);
  };
  // Clears the fields of the other joint type, so that a change from groove to fillet leaves no
  // old groove sizes behind.
  for (const char* name : targets[fillet ? 0 : 1]) write(name, QString());

  QString plate, pipe, diameter;
  // A side counts as pipe when it has a diameter text, whatever that text says.
  const bool pipe1 = !d1.isEmpty(), pipe2 = !d2.isEmpty();
  if (!pipe1 && !pipe2) {
    plate = TMorvCalcUtils::Min(t1, t2);
  } else if (pipe1 && pipe2) {
    // Thickness and diameter are reduced separately and may come from different sides: 10 with
    // diameter 60 and 5 with diameter 114 give 5 and 60.
    pipe = TMorvCalcUtils::Min(t1, t2);
    diameter = TMorvCalcUtils::Min(d1, d2);
  } else if (pipe1) {
    plate = t2;
    pipe = t1;
    diameter = d1;
  } else {
    // Plate joined to pipe keeps both thicknesses: GW1 with 10 and no diameter and GW2 with 5 and
    // diameter 60 give plate 10, pipe 5, diameter 60.
    plate = t1;
    pipe = t2;
    diameter = d2;
  }
  const auto& own = targets[fillet ? 1 : 0];
  // Empty texts are written too, so two plates also clear an earlier pipe thickness and diameter.
  write(own[0], plate);
  write(own[1], pipe);
  write(own[2], diameter);
}

// ------------------------------------------------------------ the rule

namespace calcrules {

bool TQualiParamCalcerPno::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm, QString& AValue) const {
  const TWeldQuali* quali = ARun.Quali;
  const TBaseData* gw1 = quali ? quali->DataD(QStringLiteral("Materials/GW1")) : nullptr;
  const TBaseData* gw2 = quali ? quali->DataD(QStringLiteral("Materials/GW2")) : nullptr;
  // Without a qualification both materials are null and read as empty texts. The method returns
  // true even then, and for norms whose range is empty.
  AValue = TMorvPnoCalcer::CalcPnoRange(ANorm, gw1, gw2);
  return true;
}

}  // namespace calcrules

}  // namespace morv
