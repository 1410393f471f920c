#pragma once
// The index files of the WPS and WPQR lists ("WPS.index" in the WPS folder,
// "WPQR.index" in the WPQR folder): caches of the list rows, so that a
// folder need not be read document by document at every start. Loading a
// list reads its index and then scans its folder; the rows always end up in
// line with the files in the folder. Deleting an index only costs a slower
// first scan.
//
// An index that is no XML document is treated as missing (reported as
// iorFileReadError) and rebuilt by the scan; an index written by a newer
// program (a newer data version) is not read and not overwritten.

#include "data/node/BaseData.h"
#include "data/io/IOFileResult.h"

namespace morv {

class TMorvIndexFiles {
 public:
  // Loads the WPS list from SC_WPS_INDEXFILE, empties it when the index is
  // not of the current data version, then scans SC_PLAN_DIR. AResult is the
  // result of reading the index (iorFileNotExists for a missing one).
  static void LoadWPSList(TBaseData* AList, TIOFileResult& AResult);
  // Loads the WPQR list from SC_WPQR_INDEXFILE (a missing index counts as
  // iorOK), empties it when the index is of another data version, then
  // scans SC_WPQR_DIR.
  static void LoadWPQRList(TBaseData* AList, TIOFileResult& AResult);

  // Writes the list back to its index file (through a temporary file).
  // False, writing nothing, when the index came from a newer program or
  // its load failed; other failures raise.
  static bool SaveWPSList(TBaseData* AList);
  static bool SaveWPQRList(TBaseData* AList);

 private:
  static void LoadIndex(TBaseData* AList, const QString& AIndexFile, TIOFileResult& AResult);
  static bool SaveIndex(TBaseData* AList, const QString& AIndexFile);
};

}  // namespace morv
