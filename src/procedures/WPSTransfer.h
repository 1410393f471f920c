#pragma once
// The EN/ISO printout of a WPS prints its passes grouped per weld process:
// each printed pass field once per distinct value with the signs of the
// passes that have it, and the distinct fillers with their rebaking data.
// TWPSDataTransporter builds both from a WPS, right before the printout
// merges; nothing of it is saved.

#include <QString>
#include <QStringList>

namespace morv {

class TBaseData;
class TLageElement;
class TProcessItem;
class TWPSData;
class TWPSPrintProcess;

class TWPSDataTransporter {
 public:
  // Rebuilds APrintData from the passes of AWPSData: empty for a WPS
  // without passes; else a caption item, then one item per distinct
  // process in order of first appearance. For every printed pass field
  // (BuildParamList) and every pass, the field joins the first value item
  // of its process that can take it, or starts a new one; a top-level field
  // that is disabled for a pass is left out for that pass.
  static void TransferLageData(TWPSData* AWPSData, TWPSPrintProcess& APrintData);
  // Rebuilds the derived list "PrSZWList" of AWPSData: one row per distinct
  // process, filler description, diameter, brand, maker and rebaking data
  // ("ERT" when enabled, else "PRT" when enabled) of the passes whose filler
  // is enabled and described; each row names the signs of its passes
  // ("Passes": "1, 2, 3").
  static void TransferSZWData(TWPSData* AWPSData);

  // The data paths of the pass catalogue's entries marked "P" in "Option",
  // in catalogue order, depth first; an unmarked entry hides its subtree.
  static QStringList BuildParamList();

 private:
  static TProcessItem* ItembyProcess(TWPSPrintProcess& APrintData, TLageElement* ALage);
  static TBaseData* GetPrSZW(TBaseData* AList, const QStringList& AValues);
};

}  // namespace morv
