#pragma once
// Calculations of a WPQR: the nine test kinds with their short codes and
// the AWS references that follow from a chosen test type (TWPQRUtils), the
// cross-section of a tensile specimen, the mean of the impact values and
// what a result row falls short of its test's requirement (TWPQRClacUtils), and the welding speed, heat input and numbering of the
// recorded passes (TWDRCalcUtils), and the process rows of the weld data
// record that apply to its processes (TWDRProcessFields). All of them work on value texts: an
// operand that is empty or no number makes the result empty, nothing
// raises except an unknown test kind.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace morv {

class TBaseData;
class TItemList;
class TQPass;
class TLageElement;

// The test kinds; the order differs from the order of the test-kind nodes
// of a document (there hardness and macro examination come before the
// chemical analysis).
enum class TWPQRTestType : std::uint8_t {
  wTNoneDes,
  wtTensile,
  wtBend,
  wtImpact,
  wtFilletWeld,
  wtChemical,
  wtHardness,
  wtTexture,
  wtOther,
  wtUnknown
};

class TWPQRUtils {
 public:
  // The kind of a test-kind node name ("QTestTensile" wtTensile); any other
  // name raises EDataError "Unknown Test".
  static TWPQRTestType Enum(const QString& ATestType);
  // "NT", "TT", "BT", "IT", "FT", "CT", "HT", "XT", "OT" by the node name of
  // ATest; empty for wtUnknown.
  static QString TestToShortType(const TBaseData* ATest);
  static QString ShortType(TWPQRTestType AType);
  // Whether the test may hold requirement rows beside its results: tensile,
  // bend, impact, chemical and hardness tests.
  static bool TestCanRequirement(const TBaseData* ATest);
  // AWS D1.1: a transverse, longitudinal or side bend sets the figure and
  // acceptance references of the bend test, replacing what was there.
  static void HandleBTTypeChange(TBaseData* ATestDataA);
  // AWS D1.1: the reduced-section and all-weld-metal tension tests set
  // their references.
  static void HandleTTSubTypeChange(TBaseData* ATestDataA);
  // AWS D1.1: the visual inspection and the radiographic or ultrasonic
  // testing of a run fill empty references only.
  static void HandleNTTestTypeChange(TBaseData* ATestRun);
};

// Which rows of a weld data record's process entries ("QProcessData") apply
// to the processes the record names: a row applies when a pass of one of
// them shows the field of the same name enabled (TLageElement::Applies), so
// that the record's card and printout leave out what the pass table greys
// out (a tungsten electrode under 135, oxygen pressure under GTAW). The
// record's own names of pass fields ("CurrentType", "ElectrodsSpacing", the
// flux's trade name) are asked as the pass's.
//
// Made from the record's process entries, a hand-held MAG process (135, 136,
// 138 welded manually or partly mechanized) has no trailing gas and no
// electrode spacing: a trailing shield and a second wire belong to a
// mechanized torch. Its backing gas stays (root protection of stainless
// steel). A value already entered there keeps its row.
//
// Made from the entries of an ASME or AWS record, the passes ask the
// record's code, so a process that takes a filler has the rows of QW-404
// (SFA specification, AWS classification, F-No., A-No.); the gases (QW-408:
// shielding, backing, trailing, plasma) are rows of the gas-shielded
// processes only (none under SMAW).
class TWDRProcessFields {
 public:
  // The processes ("135", "GTAW") of the entries of AProcessList; empty ones
  // are left out.
  explicit TWDRProcessFields(const TBaseData* AProcessList);
  // The entries AEntries of one record's process list only (a printout's
  // group of processes), asked as that record's: an ASME entry has QW-404's
  // filler rows as on the card.
  explicit TWDRProcessFields(const QList<TBaseData*>& AEntries);
  ~TWDRProcessFields();
  TWDRProcessFields(const TWDRProcessFields&) = delete;
  TWDRProcessFields& operator=(const TWDRProcessFields&) = delete;

  // APath: data names from the process entry down, joined by "/"
  // ("Tungsten", "SZW/SZWFlux"). True when no process is named.
  bool Applies(const QString& APath) const;

 private:
  std::vector<std::unique_ptr<TLageElement>> FPasses;
  // the process entry of each pass, when made from the entries (else none)
  std::vector<const TBaseData*> FEntries;
  // made from the entries of an ASME or AWS record
  bool FUSCode = false;
  // a stand-in pass for each named entry of AEntries, hung below AList
  void AddEntries(const TBaseData* AList, const QList<const TBaseData*>& AEntries);
};

class TWPQRClacUtils {
 public:
  // "Area" of a tensile specimen by its "Shape": rectangle A x B, circle of
  // diameter A, ring of outer diameter A and wall thickness B, 2 decimals.
  static void Calc_TT_Dimension(TBaseData* ATestRun);
  // "QTTDimension": "A x B", "Ø A" or "Ø A / t=B" from the texts as they
  // stand.
  static void Calc_TT_Dimension_Text(TBaseData* ATestRun);
  // "QITAverage": the mean of the impact values that hold data, 3
  // decimals, a tie to the even digit; empty without any.
  static void Calc_IT_Average(TBaseData* ATestRun);
  // X rounded to ADigits decimals, a tie going to the even last digit.
  static double RoundHalfEven(double X, int ADigits);

  // One value of a result row that falls short of what the test requires.
  struct TShortfall {
    QString Value;     // the data name ("QITAverage")
    QString Result;    // the result's text
    QString Required;  // the required text
    bool Greatest = false;  // the requirement is a greatest value (hardness)
  };
  // What a result row ("QRunType" "Result") of a tensile, bend, impact or
  // hardness test falls short of: each requirement row of its test asks
  // the result's value of the same name (strengths, elongation, reduction of
  // area, bend angle, impact energies, lateral expansion, shear area) as a
  // least value, of a hardness test its greatest value ("ValueMax") as a
  // greatest; an impact result's single values must reach the smallest single
  // value a requirement row holds, and the head's "RequiredMean" and
  // "RequiredSingle" its mean and each single value. A hardness row's own
  // "MaxAllowed" is a greatest value too. Empty for a requirement row, another
  // test or a result that meets every requirement; values that are no
  // number are not compared.
  static std::vector<TShortfall> ShortOfRequirement(const TBaseData* ATestRun);
};

class TWDRCalcUtils {
 public:
  // "WeldSpeed" = "JointLength" / "Time" x 6 (mm and s give cm/min),
  // 2 decimals; empty for a missing operand or a time of zero.
  static void CalcWeldSpeed(TBaseData* APass);
  static void CalcWeldSpeed(const TItemList* APasses);
  // "HeatInput" of a pass at constant current from its "WeldSpeed", "Grund"
  // and "Spannung" and the thermal efficiency of its process. In an ISO
  // record the process is the pass's "WeldProcess"; in an ASME or AWS
  // record that value holds the identity of a process entry, whose process
  // code is used. Always written, empty when it can't be computed.
  static void CalcEnergy(TBaseData* APass);
  static void CalcEnergy(const TItemList* APasses);
  // "PassPieceNo" 1, 2, 3 ... in list order.
  static void CalcIndex(const TItemList* AWDRPasses);
};

}  // namespace morv
