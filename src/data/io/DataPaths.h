#pragma once
// The data folder and the paths of the documents in it. The application
// shell chooses the folder at start-up (SetMorvDataPath); the file services
// only read the paths. Folder paths end with "/".
//
// Names that come from user input or from index files (a WPS file name, a
// welder's document folder) are combined with their folder only through
// TDataPaths::FileInFolder, which takes plain names only (PlainNameError
// lists the rules): no separators, no "." or "..", nothing invisible or
// disguising, none of the folder's own file names.

#include <QString>

namespace morv {

// The data folder chosen in the options.
extern QString SC_DATA_PATH;
// SC_DATA_PATH + "Plans/": the WPS documents and "WPS.index".
extern QString SC_PLAN_DIR;
// SC_DATA_PATH + "WPQRs/": the WPQR documents ("*.wpqr") and "WPQR.index".
extern QString SC_WPQR_DIR;
// SC_DATA_PATH + "CostCalc/": the cost documents.
extern QString SC_COST_PATH;
// SC_DATA_PATH + "Welders.xml": the welder register.
extern QString SC_WELDER_FILE;
// SC_DATA_PATH + "WelderDocs" (no trailing "/"): a document folder per welder.
extern QString SC_WELDER_DIR;
// SC_DATA_PATH + "PQRs.xml": the PQR register.
extern QString SC_PQR_FILE;
// SC_DATA_PATH + "PQRDocs" (no trailing "/").
extern QString SC_PQR_DIR;
// SC_PLAN_DIR + "WPS.index": the WPS list.
extern QString SC_WPS_INDEXFILE;
// SC_WPQR_DIR + "WPQR.index": the WPQR list.
extern QString SC_WPQR_INDEXFILE;
// The user's own catalogues.
extern QString SC_MY_GAS;
extern QString SC_MY_SZW;
extern QString SC_MY_GW;

// Makes APath (a folder) end in "/", stores it as SC_DATA_PATH, derives
// every path above and creates SC_DATA_PATH, SC_PLAN_DIR, SC_WPQR_DIR and
// SC_COST_PATH with missing parents (a folder that can't be created is left
// to the first load or save, which reports it). An empty APath raises
// EDataError and changes nothing.
void SetMorvDataPath(const QString& APath);

class TDataPaths {
 public:
  // Why AName is no plain name, empty when it is one. A plain name stays
  // inside its folder and shows what it is: not empty, not "." or "..", no
  // "/" or "\", no control, format (bidirectional overrides, byte-order
  // mark), line or paragraph separator characters, at most 255 bytes in
  // UTF-8, not ending in a dot or a blank, and none of the names the data
  // folder keeps for itself ("WPS.index", "WPQR.index", and the "~" and
  // ".tmp" files an interrupted save leaves).
  static QString PlainNameError(const QString& AName);
  // True when PlainNameError is empty.
  static bool IsPlainName(const QString& AName);
  // AFolder (with "/" added when missing) followed by AName when AName is a
  // plain name; else the empty text, and AError (when given) says why.
  static QString FileInFolder(const QString& AFolder, const QString& AName, QString* AError = nullptr);
  // Empties every path (for tests and the end of the program).
  static void Clear();
};

}  // namespace morv
