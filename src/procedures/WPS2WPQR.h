#pragma once
// Taking a WPS over into a new WPQR.
//
// A WPQR usually qualifies a procedure that exists as a WPS already; the
// user names that WPS when creating the WPQR, and its head, and for an
// ASME or AWS WPQR its joint, processes, heat treatment, soaking and
// sketches, are copied into the new document, node by node by name, with a
// few renamings where the two documents call a field differently. A record
// states what was welded: where the WPS gives a range or a limit (a
// thickness range, a current range, the least preheat, the most interpass)
// the record takes nothing, never the range as if measured; the base
// metals bring their own thickness and diameter, the head the WPS's code
// and manufacturer. The
// embedded WPS of the WPQR is not filled: the WPQR keeps copies, and of the
// WPS file only its number and revision.
//
// A WPS that can't be read completely is not taken over at all: half a WPS
// in a test record is worse than none, and the caller can say so.

#include <QString>
#include <memory>

#include "data/io/IOFileResult.h"

namespace morv {

class TBaseData;
class TWPQRData;
class TWPSData;

class TTransfer_WPS_To_WPQR {
 public:
  // Loads the WPS file AWPSFileName (a full path) completely and, only when
  // that worked, copies it into AWPQR: the head for every norm, the WDR
  // steps only for "A" and "W". True when the WPS was read completely (and
  // taken over); false, with AWPQR untouched, otherwise. AResult, when
  // given, receives the result of loading the WPS.
  static bool Execute(const QString& AWPSFileName, TWPQRData* AWPQR, TIOFileResult* AResult = nullptr);
  // The same from a WPS already in memory (not changed).
  static void TransferFrom(TWPSData* AWPS, TWPQRData* AWPQR);

  // When both nodes exist and both have their named value, the target value
  // takes the stored text of the source value; otherwise nothing.
  static void CopyValue(const TBaseData* ASource, TBaseData* ADest, const QString& ASourceName,
                        const QString& ADestName);

 private:
  TTransfer_WPS_To_WPQR(TWPQRData* AWPQRData, TWPSData* AWPSData)
      : FWPQRData(AWPQRData), FWPSData(AWPSData) {}

  void TransferHeader();
  void TransferWDRData();
  void TransferWDRData_DataA();
  void TransferWDRData_Processes();
  void TransferWDRData_SZW() {}  // the record's filler list is not filled
  void TransferWDRData_Gas() {}  // nor its gas list
  void TransferWDRData_PWHT();
  void TransferWDRData_Soaking();
  void TransferWDRData_Sketches();
  void TransferLageParamsToProcess(TBaseData* ALage, TBaseData* AProcess);
  void TransferSZWFromLage(TBaseData* ALage, TBaseData* AProcess);
  // Empties every number of a process (current, voltage, speeds, heat
  // input, gas flows, the filler's size, its rebaking) where the WPS gave a
  // range, a list or a limit: that is what a WPS covers, never what was
  // welded, and must not stand in the record as if measured.
  static void DropRanges(TBaseData* AProcess);

  TWPQRData* FWPQRData;  // not owned
  TWPSData* FWPSData;    // owned by the run
};

}  // namespace morv
