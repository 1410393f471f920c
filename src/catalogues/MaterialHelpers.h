#pragma once
// Helpers around base materials ("GW1", "GW2") and the weld process that
// govern a node wherever it sits: in a WPS, a WPQR or a qualification scope.

#include <QString>

namespace morv {

class TBaseData;

class TBaseDataUtils {
 public:
  // The two base materials that govern AData: in a WPS its "DataB/GW1" and
  // "DataB/GW2", in a WPQR "WDR/WDRDataA/GW1" and "WDR/WDRDataA/GW2",
  // elsewhere the nearest "GW1" and "GW2" within four levels. None when
  // absent.
  static void GetParentMaterials(const TBaseData* AData, TBaseData*& agw1, TBaseData*& agw2);
  // The weld process of the node's pass ("Procedure" of the nearest "Lage"),
  // else of its process data ("WeldProcess" of the nearest "ProcessData"),
  // else, for a filler of a qualification scope, the scope's "wqsProcess";
  // empty otherwise.
  static QString ParentWeldProcess(const TBaseData* AData);
};

// A base-material node ("GW1", "GW2").
class TGWDataUtils {
 public:
  // Empties every value of the node in one update bracket.
  static void Clear(TBaseData* agw);
  // One of the designations or ASME groupings is set.
  static bool hasData(const TBaseData* agw);
  // Both exist and "WNR", "DIN", "EN", "AM", "AA" are equal pairwise.
  static bool isGleich(const TBaseData* agw1, const TBaseData* agw2);
  // "Descr" when set; else by "SHOW": 0 "EN", 1 "DIN", 2 "AM", 3 "AA".
  static QString ShortText(const TBaseData* agw);
  // "[WNR] " + ShortText; in an ASME WPS followed by the set P-number,
  // group number, UNS number and AWS numbers with their captions.
  static QString LongText(const TBaseData* agw);
};

}  // namespace morv
