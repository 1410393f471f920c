#pragma once
// Names of the per-record document folders and of WPS files.
//
// A welder or a PQR keeps its documents in a folder of its own below the
// data folder (SC_WELDER_DIR, SC_PQR_DIR of data/io/DataPaths.h). The short
// folder name is stored in the record and may come from user input or an
// older file, so it is cleaned (MakeValidFileName) and must then be a plain
// name (TDataPaths::FileInFolder): anything else gives no folder at all.
// The namespace is shared: the welder library adds the short name of a
// welder's folder (welders/WelderDirName.h).

#include <QString>

namespace morv {

namespace TMorvDocUtils {

// SC_WELDER_DIR, "/" and the cleaned short name; empty when the cleaned
// name is empty or no plain name.
QString MakeFullWelderDir(const QString& AShortName);
// The same below SC_PQR_DIR.
QString MakeFullPQRDir(const QString& AShortName);

}  // namespace TMorvDocUtils

// The file name of a WPS: the number, "_" and the revision when there is
// one, then ".xml". An empty number starts with the revision ("2.xml");
// with both empty the name is "xml" without a dot.
QString GetWPSFileNameOnly(const QString& AWPSNumber, const QString& ARevision);

}  // namespace morv
