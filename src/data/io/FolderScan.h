#pragma once
// The folder scans of the WPS and WPQR lists (TMorvIO::ScanDirectory,
// HandleNewWPSData, HandleNewWPQRData) are declared with the document files
// in data/io/MorvIO.h; this header names what they work with.

#include <QString>

#include "data/io/MorvIO.h"

namespace morv {

struct TFolderScanKind {
  QString Mask;       // "*.wpqr" or "*.xml"
  QString RowClass;   // the class factory name of a new row
  QString FileValue;  // the row value that holds the file name
};

// The mask, row class and file-name value of a scan type.
TFolderScanKind FolderScanKind(TMorvIO::TScanType AScanType);

}  // namespace morv
