// Product form, joint type, joint details, material group and filler rules.

#include <QLocale>

#include "data/node/ValueData.h"
#include "framework/NumberUtils.h"
#include "welders/calc/CalcerRules_p.h"

namespace morv::calcrules {

namespace {
using N = TMorvQualiNorm;
const QString kProcess = QStringLiteral("wqsProcess");
}  // namespace

// ------------------------------------------------------------ product form

bool TQualiParamCalcerProductForm::CheckManual(const TQualiCalcRun& ARun, TMorvQualiNorm ANorm,
                                               QString& AValue) const {
  // The method returns true on every path, so clearing first makes an uncovered form or norm end
  // with an empty range instead of the caller's old text.
  AValue.clear();
  const QString test = TestText(ARun);
  // The range test relies on the enumerators of parts 1 to 4 following one another in the enum. A
  // "T" under another norm falls through to the check for "P" and ends empty.
  if (test == QLatin1String("T") && ANorm >= N::qn9606_1 && ANorm <= N::qn9606_4) {
    double d = 0;
    const TValueData* dv = ARun.TestScopeValue(QStringLiteral("wqsDiameter"));
    // A missing or unreadable diameter counts as 0 and so gets the narrower range. The limit
    // itself is excluded: 25 gives "T", 25.5 gives "P, T".
    if (!dv || !StrToFloatLocale(dv->GetS(), d)) d = 0;
    AValue = d > 25 ? QStringLiteral("P, T") : QStringLiteral("T");
    return true;
  }
  if (test != QLatin1String("P")) return true;
  const TValueData* pv = ARun.TestScopeValue(QStringLiteral("wqsPosition"));
  // Upper case lets "pa" match "PA". An absent position becomes an empty text that is in no list
  // below, so it gets the second text of its norm.
  const QString pos = pv ? pv->GetS().toUpper() : QString();
  auto in = [&](std::initializer_list<const char*> AList) {
    for (const char* p : AList)
      if (pos == QLatin1String(p)) return true;
    return false;
  };
  // The position lists differ by part, so they can't be merged: PB gives D ≥ 150 mm in part 2 but
  // D ≥ 500 mm in parts 3 and 4, and PD is listed for part 1 only.
  switch (ANorm) {
    case N::qn9606_1:
      AValue = in({"PA", "PB", "PC", "PD"}) ? QStringLiteral("P, T ¹⁾ ²⁾") : QStringLiteral("P, T ¹⁾");
      break;
    case N::qn9606_2:
      AValue = in({"PA", "PB", "PC"}) ? QStringLiteral("P, T (D ≥ 150 mm)") : QStringLiteral("P, T (D ≥ 500 mm)");
      break;
    case N::qn9606_3:
    case N::qn9606_4:
      AValue = in({"PA", "PC"}) ? QStringLiteral("P, T (D ≥ 150 mm)") : QStringLiteral("P, T (D ≥ 500 mm)");
      break;
    default:
      break;
  }
  return true;
}

// ------------------------------------------------------------ joints

void TQualiParamCalcerJointType::Init() {
  // A section that names a further value has that value's text first in each row, then the tested
  // text, then the range. Without one, as for parts 2 to 4, a row is just tested text and range.
  // So in part 1 a BW test reaches "BW, FW" only by the row for vawqsfwtYes.
  Section({N::qn9606_1}, {QStringLiteral("wqsFiletWeldTest")});
  Add(QStringLiteral("vawqsfwtYes"), QStringLiteral("BW"), QStringLiteral("BW, FW"));
  Add(QStringLiteral("*"), QStringLiteral("BW"), QStringLiteral("BW"));
  Add(QStringLiteral("*"), QStringLiteral("FW"), QStringLiteral("FW"));
  Section({N::qn9606_2, N::qn9606_3, N::qn9606_4});
  Add(QStringLiteral("BW"), QStringLiteral("BW, FW"));
  Add(QStringLiteral("FW"), QStringLiteral("FW"));
}

void TQualiParamCalcerJointType3::Init() {
  // A groove test takes in fillet welds but not the reverse. Plate and pipe give the same range
  // here, so this rule doesn't carry the difference between them.
  Section({N::qnASME, N::qnAWS});
  Add(QStringLiteral("vaPlateFillet"), QStringLiteral("vaFilletWelds"));
  Add(QStringLiteral("vaPlateGroove"), QStringLiteral("vaGrooveFilletWelds"));
  Add(QStringLiteral("vaPipeFillet"), QStringLiteral("vaFilletWelds"));
  Add(QStringLiteral("vaPipeGroove"), QStringLiteral("vaGrooveFilletWelds"));
}

void TQualiParamCalcerMatGroup::Init() {
  // a sub-group such as 41.1 is looked up as its group 41
  FTestValueCallback = [](const QString& AText) { return AText.section(QLatin1Char('.'), 0, 0); };
  // The rows aren't symmetric: 23 takes in 21 and 22, yet neither of those takes in 23. With the
  // callback above, a tested "23.1" is looked up as "23" and gives "21, 22, 23".
  Section({N::qn9606_2});
  Add(QStringLiteral("21"), QStringLiteral("21, 22"));
  Add(QStringLiteral("22"), QStringLiteral("21, 22"));
  Add(QStringLiteral("23"), QStringLiteral("21, 22, 23"));
  Add(QStringLiteral("24"), QStringLiteral("24, 25"));
  Add(QStringLiteral("25"), QStringLiteral("24, 25"));
  Add(QStringLiteral("26"), QStringLiteral("24, 25, 26"));
  Section({N::qn9606_3});
  // Group 31 reaches 33 to 36 but not 32, and only its own row names 31. Group 32 is reached from
  // 36, so check both directions when changing a row.
  Add(QStringLiteral("31"), QStringLiteral("31, 33, 34, 35, 36"));
  Add(QStringLiteral("32"), QStringLiteral("32"));
  Add(QStringLiteral("33"), QStringLiteral("33"));
  Add(QStringLiteral("34"), QStringLiteral("34, 35"));
  Add(QStringLiteral("35"), QStringLiteral("34, 35"));
  Add(QStringLiteral("36"), QStringLiteral("32, 36"));
  Section({N::qn9606_4});
  // 41 is named in no range but its own. The six groups of the loop share one range without it,
  // and the row for 48 also drops the closing 8.
  Add(QStringLiteral("41"), QStringLiteral("41, 42, 43, 44, 45, 46, 47, (48), 8"));
  for (const char* g : {"42", "43", "44", "45", "46", "47"})
    Add(QLatin1String(g), QStringLiteral("42, 43, 44, 45, 46, 47, (48), 8"));
  Add(QStringLiteral("48"), QStringLiteral("42, 43, 44, 45, 46, 47, (48)"));
}

void TQualiParamCalcerJointDetails::Init() {
  Section({N::qn9606_1});
  // The "ss nb" row is the widest. "ss mb" and "bs" take in each other, while "ci", "ss gb" and
  // "ss fb" each add only themselves to that pair.
  Add(QStringLiteral("ss nb"), QStringLiteral("ss nb, ss mb, bs, ss gb, ss fb"));
  Add(QStringLiteral("ss mb"), QStringLiteral("ss mb, bs"));
  Add(QStringLiteral("bs"), QStringLiteral("ss mb, bs"));
  Add(QStringLiteral("ss gb"), QStringLiteral("ss mb, bs, ss gb"));
  Add(QStringLiteral("ci"), QStringLiteral("ss mb, bs, ci"));
  Add(QStringLiteral("ss fb"), QStringLiteral("ss mb, bs, ss fb"));
  Add(QStringLiteral("rw"), QStringLiteral("rw"));
  Add(QStringLiteral("lw"), QStringLiteral("lw"));
  Section({N::qn9606_2});
  Add(QStringLiteral("ss nb"), QStringLiteral("ss nb, ss mb, bs"));
  Add(QStringLiteral("ss mb"), QStringLiteral("ss mb, bs"));
  Add(QStringLiteral("bs"), QStringLiteral("ss mb, bs"));
  // These parts split "bs" into "bs gg" and "bs ng", so a plain "bs" has no row here. "bs ng"
  // takes in "bs gg", but not the other way round.
  Section({N::qn9606_3, N::qn9606_4});
  Add(QStringLiteral("ss nb"), QStringLiteral("ss nb, ss mb, bs gg, bs ng"));
  Add(QStringLiteral("ss mb"), QStringLiteral("ss mb, bs gg"));
  Add(QStringLiteral("bs gg"), QStringLiteral("ss mb, bs gg"));
  Add(QStringLiteral("bs ng"), QStringLiteral("ss mb, bs gg, bs ng"));
}

// ------------------------------------------------------------ fillers

void TQualiParamCalcerSZWGroup::Init() {
  Section({N::qn9606_1});
  // FM1 and FM2 take in each other, and FM3 and FM4 each add themselves to the groups below. FM5
  // and FM6 stand apart: FM6 takes in FM5, but neither reaches FM1 to FM4.
  Add(QStringLiteral("FM1"), QStringLiteral("FM1, FM2"));
  Add(QStringLiteral("FM2"), QStringLiteral("FM1, FM2"));
  Add(QStringLiteral("FM3"), QStringLiteral("FM1, FM2, FM3"));
  Add(QStringLiteral("FM4"), QStringLiteral("FM1, FM2, FM3, FM4"));
  Add(QStringLiteral("FM5"), QStringLiteral("FM5"));
  Add(QStringLiteral("FM6"), QStringLiteral("FM5, FM6"));
}

void TQualiParamCalcerSZW::Init() {
  const QString listA = QStringLiteral("A, RA, RB, RC, RR, R, 03, 13, 14, 19, 20, 24, 27");
  // Built on listA, so a code added there also widens what the B types take in. A tested B
  // therefore covers A, while a tested A doesn't cover B.
  const QString listB = listA + QStringLiteral(", B, 15, 16, 18, 28, 45, 48");
  const QString cellulosic = QStringLiteral("C, 10, 11");
  const QString p111 = QStringLiteral("111");
  Section({N::qn9606_1}, {kProcess});
  // Under process 111 each code gives the list that it stands in itself: 13 gives listA, 15 gives
  // listB, and 10 gives the cellulosic list. A new code needs both its place in a list and its own
  // row.
  Add(p111, QStringLiteral("A"), listA);
  Add(p111, QStringLiteral("B"), listB);
  Add(p111, QStringLiteral("C"), cellulosic);
  for (const char* t : {"R", "RA", "RB", "RC", "RR", "03"}) Add(p111, QLatin1String(t), listA);
  for (const char* t : {"10", "11"}) Add(p111, QLatin1String(t), cellulosic);
  for (const char* t : {"13", "14"}) Add(p111, QLatin1String(t), listA);
  for (const char* t : {"15", "16", "18"}) Add(p111, QLatin1String(t), listB);
  for (const char* t : {"19", "20", "24", "27"}) Add(p111, QLatin1String(t), listA);
  for (const char* t : {"28", "45", "48"}) Add(p111, QLatin1String(t), listB);
  // The "15" here is a process number, unlike the electrode code "15" in the rows for 111.
  // Processes 15 and 311 stand in this loop and the next, since they have rows for both S and M.
  for (const char* p : {"121", "131", "135", "141", "145", "15", "311"})
    Add(QLatin1String(p), QStringLiteral("S"), QStringLiteral("S, M"));
  for (const char* p : {"125", "138", "143", "15", "311"})
    Add(QLatin1String(p), QStringLiteral("M"), QStringLiteral("S, M"));
  // a metal-cored wire recorded under the solid-wire process number
  // qualifies as under its own (S and M qualify each other)
  for (const char* p : {"121", "131", "135", "141", "145"})
    Add(QLatin1String(p), QStringLiteral("M"), QStringLiteral("S, M"));
  // B covers itself and these types, but they don't cover B: under 136 a tested B gives "B, R, P,
  // V, W, Y, Z", a tested R the same without B.
  const QString cored = QStringLiteral("R, P, V, W, Y, Z");
  Add(QStringLiteral("114"), QStringLiteral("B"), QStringLiteral("B, ") + cored);
  Add(QStringLiteral("136"), QStringLiteral("B"), QStringLiteral("B, ") + cored);
  for (const char* t : {"R", "P", "V", "W", "Y", "Z"}) {
    Add(QStringLiteral("114"), QLatin1String(t), cored);
    Add(QStringLiteral("136"), QLatin1String(t), cored);
  }
  Add(QStringLiteral("142"), QStringLiteral("nm"), QStringLiteral("nm"));

  // In part 2 a solid wire covers only itself while a metal-cored one covers both. S under 131
  // thus gives "S" here but "S, M" in part 1 and in parts 3 and 4.
  Section({N::qn9606_2}, {kProcess});
  Add(QStringLiteral("131"), QStringLiteral("S"), QStringLiteral("S"));
  Add(QStringLiteral("135"), QStringLiteral("S"), QStringLiteral("S"));
  Add(QStringLiteral("136"), QStringLiteral("M"), QStringLiteral("S, M"));
  Add(QStringLiteral("141"), QStringLiteral("S"), QStringLiteral("S"));
  Add(QStringLiteral("143"), QStringLiteral("M"), QStringLiteral("S, M"));
  Add(QStringLiteral("145"), QStringLiteral("S"), QStringLiteral("S"));
  Add(QStringLiteral("142"), QStringLiteral("nm"), QStringLiteral("nm"));

  Section({N::qn9606_3, N::qn9606_4}, {kProcess});
  for (const char* p : {"131", "135"}) Add(QLatin1String(p), QStringLiteral("S"), QStringLiteral("S, M"));
  Add(QStringLiteral("136"), QStringLiteral("M"), QStringLiteral("S, M"));
  Add(QStringLiteral("141"), QStringLiteral("S"), QStringLiteral("S, M"));
  Add(QStringLiteral("143"), QStringLiteral("M"), QStringLiteral("S, M"));
  Add(QStringLiteral("145"), QStringLiteral("S"), QStringLiteral("S, M"));
  Add(QStringLiteral("142"), QStringLiteral("nm"), QStringLiteral("nm"));
}

void TQualiParamCalcerSZWProductForm::Init() {
  Section({N::qnASME, N::qnAWS}, {kProcess});
  // Other processes have no row in this rule. Each range is a single key, such as
  // vabaresolidmetalcored for both bare and metal-cored filler, not a list of keys.
  for (const char* p : {"GTAW", "PAW"}) {
    const QString proc = QLatin1String(p);
    Add(proc, QStringLiteral("vabare"), QStringLiteral("vabaresolidmetalcored"));
    Add(proc, QStringLiteral("vametalcored"), QStringLiteral("vabaresolidmetalcored"));
    Add(proc, QStringLiteral("vafluxcored"), QStringLiteral("vafluxcored"));
    Add(proc, QStringLiteral("vapowder"), QStringLiteral("vapowder"));
    Add(proc, QStringLiteral("vafluxcoated"), QStringLiteral("vafluxcoatedsolidmetalcored"));
    Add(proc, QStringLiteral("vafluxcoatedmetalcored"), QStringLiteral("vafluxcoatedsolidmetalcored"));
    // Wire and plate are known values with an empty range text.
    Add(proc, QStringLiteral("vawire"), QString());
    Add(proc, QStringLiteral("vaplate"), QString());
  }
}

void TQualiParamCalcerSZWConsumablesInsert::Init() {
  Section({N::qnASME, N::qnAWS});
  // The loops map three wordings of one answer to the same range. With an insert the range is the
  // wider one, the reverse of the backing rules, where testing without is wider.
  for (const char* t : {"vaInsertUsed", "vaWith", "vaYes"})
    Add(QLatin1String(t), QStringLiteral("vaWith, vaWithout"));
  for (const char* t : {"vaNoInsertUsed", "vaNone", "vaWithout"}) Add(QLatin1String(t), QStringLiteral("vaWithout"));
}

}  // namespace morv::calcrules
