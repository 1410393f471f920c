#pragma once
// The base materials of ASME and AWS qualifications: the groups of P-numbers
// (ASME) and material numbers (AWS) that one test qualifies together, the
// range text built from the two materials of a qualification, and the
// test-piece dimensions of plate and pipe derived from those materials.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "welders/QualiNorm.h"

namespace morv {

class TBaseData;
class TWeldQuali;

enum class TPnoGroup : std::uint8_t {
  noNoGroup,
  pnoG1,
  pnoG2,
  pnoG31,
  pnoG32,
  pnoG33,
  pnoG35,
  pnoG5u6,
  pnoG54,
  mnoG1,
  mnoG2,
  mnoG31,
  mnoG32,
  mnoG33,
  mnoG35,
  mnoG34u42,
  mnoG5xu6x,
  mnoG8x,
};

class TPnoGroupHelper {
 public:
  // The member numbers of a group; none for noNoGroup.
  static const QStringList& Elements(TPnoGroup AGroup);
  // The range value code of a group ("vaPnoG1" ...); empty for noNoGroup.
  static QString RangeValue(TPnoGroup AGroup);
};

using TMatGroups = std::vector<TPnoGroup>;

// One range computation; made and dropped inside CalcPnoRange.
class TMorvPnoCalcer {
 public:
  explicit TMorvPnoCalcer(TMorvQualiNorm AQualiNorm) : FQualiNorm(AQualiNorm) {}
  // The range of base materials of two material nodes (either may be none).
  static QString CalcPnoRange(TMorvQualiNorm AQualiNorm, const TBaseData* AMat1, const TBaseData* AMat2);
  // Fills the norm's groups, number field and caption; false when the norm
  // has no groups.
  bool Prepare();
  // The computation itself.
  QString CalcPnoRangeI(const TBaseData* AMat1, const TBaseData* AMat2);
  // The first group of the norm holding the number, without regard to case.
  TPnoGroup GetPnoGroup(const QString& ANumber) const;

 private:
  TMorvQualiNorm FQualiNorm;
  TMatGroups FMatGroups;
  QString FMatNoPrefix;
  QString FMatNoField;
};

class TMorvQualiCalcer2 {
 public:
  // Writes the plate and pipe dimensions of groove or fillet welds into the
  // qualification's "T" scope from its materials GW1 and GW2 (ASME and AWS
  // only); each write is an ordinary change.
  static void CalcScopeMaterials(TWeldQuali* AQuali);
};

}  // namespace morv
