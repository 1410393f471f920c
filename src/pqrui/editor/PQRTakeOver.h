#pragma once
// The take-over of a WPS into a PQR's test data: the WPS number and
// revision and the code it is written to into the PQR, the base materials
// (with P-No. and group No.), product form, joint, the test piece's
// thickness and diameter, position, the distinct fillers, gases and
// processes of the passes and, when the WPS heats after welding, the heat
// treatment into the first scope (a value the scope doesn't have goes to
// the PQR).
//
// The first scope holds what the test piece was: a range or a limit of the
// WPS (a pipe-diameter range, several positions, a range of hold
// temperatures) stays out of it, and the register's ranges of approval
// are the PQR's, never the WPS's.
//
// A WPS that can't be read completely, or comes from a newer version, is
// not taken over at all: the PQR keeps every value, and the caller shows
// the load result. Half a WPS in a test record is worse than none.

#include <QString>
#include <QStringList>

#include "data/io/IOFileResult.h"

namespace morv {

class TPQRData;
class TWPSData;

class TPQRWPSTakeOver {
 public:
  // Loads AWPSFile (a full path) completely and, only when that worked,
  // takes it into APQR. True when taken over; AResult gets the load result.
  static bool Execute(const QString& AWPSFile, TPQRData* APQR, TIOFileResult* AResult = nullptr);
  // The take-over from a WPS in memory (not changed).
  static void TransferFrom(const TWPSData* AWPS, TPQRData* APQR);
  // The WPS number followed by "-" and the revision; either alone when the
  // other is empty.
  static QString WPSNoRev(const QString& ANo, const QString& ARev);
  // The texts in order of first appearance, empty ones and repeats (exact)
  // left out.
  static QStringList Distinct(const QStringList& ATexts);
};

}  // namespace morv
