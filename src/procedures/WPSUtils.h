#pragma once
// Derivations from a WPS document: the summary of its list row, the joint
// class of its joint type, the numbered gases, the signature rows and the
// grouped pass values of its printouts, and the move to another norm world.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace morv {

class TBaseData;
class TValueData;
class TWPSData;

class TDataWPSUtils {
 public:
  // Distinct texts per row value, in the order they were first met.
  class TLageParams {
   public:
    // Appends AValue to the texts of AParamName unless they hold it already
    // (exact comparison; an empty text is held like any other).
    void AddValue(const QString& AParamName, const QString& AValue);
    // The texts of AParamName joined by ", ", empty ones left out.
    QString ToString(const QString& AParamName) const;
    // The names in the order they were first added.
    QStringList Names() const;

   private:
    std::vector<std::pair<QString, QStringList>> FParams;
  };

  // Copies the summary of the document into its list row, with the row's
  // updates held until the end: the head values, the norm, the long texts
  // of both base materials, the distinct material groups, and the distinct
  // processes, process types, fillers and shielding gases of the passes
  // (all four empty for a WPS without passes). When the settings support "sbbwpspdflinks" and the
  // head has no PDF link yet, a remark line with "@wps-pdf-link=" is taken
  // out of the remark and its link (when longer than 10 characters) stored
  // as the PDF link; ANeedSave then tells that the document must be saved.
  static void WPSDataToWPSFile(const TWPSData* AWPSData, TBaseData* AWPSFile, bool& ANeedSave);

  // Writes the joint class of the joint type AJointType into AJointType2:
  // the option of the first code of the joint type (codes joined by ", ")
  // that is an entry of the look-up list named by the joint type's matrix
  // entry; "vaGrooveWeld" when there is no entry, list or code.
  static void CalcJointType2(const TValueData* AJointType, TValueData* AJointType2);

  // Numbers the distinct gases "SGas", "FGas", "PGas" of the passes 1, 2, 3
  // in order of first appearance into their "GasNo" and lists them in
  // "WPSGasList" (which refers to them, not owns them). A gas counts when it
  // is enabled for its pass, described and "YN" is true; equal gases (every
  // value but "GasNo" reads the same) share a number; a gas that does not
  // count gets an empty "GasNo". "TGas" is never numbered.
  static void BuildGasList(TWPSData* AWPSData);
  // Rebuilds "PrSignatureItemList": one row ("Type", "Date", "Name") for
  // each of the head's "Ersteller" ("vaPrepared", "Datum1"), "Aprooved"
  // ("vaChecked", "Datum2") and "Freigabe" ("vaReleased", "Datum3") whose
  // name or date is filled in.
  static void BuildSignatureList(TWPSData* AWPSData);
  // Fills the program's print structure WPSPrintProcess() from the passes.
  static void BuildProcessList(TWPSData* AWPSData);
  // Moves the WPS to the norm world ANewEA: unless it is empty or the
  // current norm, every pass's process becomes its counterpart (empty when
  // it has none), then "EA" is set.
  static void TransformWPSToEA(const QString& ANewEA, TWPSData* AWPSData);

  // The catalogue's enabling rule for a node (in its parent); a node
  // without a catalogue entry counts as enabled. A node at any depth below
  // a pass is enabled when it applies to the pass's process
  // (TLageElement::Applies): what the pass table greys out is neither
  // printed nor counted.
  static bool isEnabled(const TBaseData* AData);

  // A measure of what a test piece was welded with, as a WPS gives it: the
  // text when it names one measure ("10", "10,5 mm", "6 in"), empty when it
  // names a range or a list ("1,5 - 22", "3 to 12"), which belongs to the
  // WPS and never to the record of a weld.
  static QString OneMeasure(const QString& AText);
  // The test piece's measure from a WPS's joint AJoint: its first base
  // material's own value AMaterialName ("Thickness", "Diameter"), else,
  // in an ISO WPS, the joint's value AJointName ("Width", "DMesser"), each
  // only when it names one measure. An ASME or AWS WPS's joint values are
  // the ranges it covers ("Base metal thickness range", "Pipe diameter
  // range"), never the measure of a test piece.
  static QString CouponMeasure(const TBaseData* AJoint, const char* AMaterialName, const char* AJointName);

  // Whether AText states one value, as a record of a weld holds it: one
  // number with at most a unit after it ("10", "10,5 mm", "-20 °C"). A
  // range, a list or a limit ("1,5 - 22", "2,4/3,2", "≥ 73", "max. 250",
  // "100 min.") is none: it says what a WPS covers, never what was welded.
  static bool IsOneValue(const QString& AText);
  // The code a record taken over from AWPS is qualified to, as the record's
  // list of codes names it: the longest code of that list the WPS's "Norm"
  // names ("ASME IX / B31.3" in "ASME IX / B31.3 (2023)"), else "ASME IX"
  // for an ASME WPS (every ASME procedure is qualified to Section IX);
  // empty otherwise (an ISO WPS's "ISO 15609-1" is no qualification
  // standard).
  static QString QualificationCode(const TWPSData* AWPS);
};

// The summary of a WPQR document in its list entry.
class TWPQRTransferUtils {
 public:
  // The distinct texts (exact comparison, in list order) of AValueName over
  // the process entries "QProcessDataList" of a weld data record, joined by
  // ", " with empty ones left out; empty without a record or list.
  static QString GetProcessesParamsFromWDR(const TBaseData* AWDR, const QString& AValueName);
};

class TWPQR2File {
 public:
  // Copies the summary of a WPQR document into its list entry, overwriting
  // the entry's values: "EA", "QNo", "QType", the distinct processes and
  // executions of the weld data record, both base materials' description
  // and ISO group, thickness, diameter, joint type and state.
  static void WPQRDataToWPQRFile(const TBaseData* AWPQRData, TBaseData* AWPQRFile);
};

}  // namespace morv
