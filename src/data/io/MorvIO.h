#pragma once
// Document files in the data folder: loading the welder register (through
// the upgrader), its safe save, saving WPS and WPQR documents under the file
// names of their list rows, and bringing the WPS and WPQR lists in line with
// the files that are really in their folders.
//
// File names that come from list rows (index files, document numbers) are
// used only when they are plain names inside their folder; anything else
// is refused with EDataError before a file is touched.
//
// The domain libraries answer what this library can't know (loading a WPS
// document, the summaries of WPS and WPQR documents in their list rows)
// through their document kinds (data/io/DocumentKind.h), which the
// procedures library registers.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <functional>
#include <pugixml.hpp>

#include "data/node/BaseData.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "data/io/ParseMemory.h"
#include "data/io/SafeSave.h"

namespace morv {

class IMainData;
class TqorEnvironment;

// A document file read and parsed: the document's texts point into Text.
struct TParsedFile {
  QString FileName;
  parsememory::TPageBuffer Text;
  pugi::xml_document Doc;
  TFileStamp Stamp;
  // A failed read or parse, as the load reports it; empty when parsed.
  QString Error;
  // Bytes not valid in the file's encoding (FileEncoding.h): the document
  // is read as far as it goes, but read-only, and the load reports them.
  QString BadBytes;
};

// The first half of a load: reads AParsed.FileName as UTF-8 (or as
// ISO-8859-1 where it declares that, turned into UTF-8), stamps it,
// drops the control characters XML does not allow, parses it, checks its
// depth and upgrades it (TXMLUpgrader). It touches only the file, pugixml
// and its own bytes, so it may run on any thread. A big file is read into
// memory of its own and parsed in the arena (data/io/ParseMemory.h).
void ParseDocumentFile(TParsedFile& AParsed);

// The second half, on the GUI thread: the root's nodes from a parsed file,
// with the file state, stamp and result TMorvIO::LoadFromFile gives (it is
// made of these two halves).
void LoadParsedFile(TBaseData* AData, TParsedFile& AParsed, TIOFileResult& AResult, TLoadFileOptions AOptions);

class TMorvIO {
 public:
  // Which folder kind a scan looks at: "*.wpqr" files with "WPQRFile" rows,
  // "*.xml" files with "WPSFileData" rows.
  enum class TScanType : std::uint8_t { scWPQR, scWPS };

  // ------------------------------------------------------------ names
  // The file AFileNameOnly in the WPS (WPQR) folder. A name that is not a
  // plain name (folder parts, "..", control characters, empty) raises
  // EDataError.
  static QString FullFileNameWPS(const QString& AFileNameOnly);
  static QString FullFileNameWPQR(const QString& AFileNameOnly);

  // ------------------------------------------------------------ welder register
  // Loads a document root that offers IMainData and IFileInfo: the file
  // becomes its file, is read as UTF-8, cleaned of control characters XML
  // does not allow, parsed, upgraded (TXMLUpgrader) and read by the root.
  // Codes: iorFileNotExists, iorOpenStream, iorErrorLoadingXml,
  // iorErrorReadingXml. A root whose load failed is left read-only (file
  // state fsError) so that it can't be saved over its file; with loReadOnly
  // a good load is read-only too (fsReadOnly). Raises only for a root with
  // IMainData but without IFileInfo.
  static void LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           TLoadFileOptions AOptions);

  // The safe save of such a root to ANewFileName (empty: its own file), with
  // the progress window and the IO message of AEnv (either may be absent).
  // A read-only root (newer version, failed load, read-only option) saves
  // nothing: iorErrorWritingXml. On success the root's file becomes the
  // target and it is no longer modified; after any failure it stays
  // modified and the target is unchanged. Exceptions of the steps reach the
  // caller. Steps: "<target>~" written and flushed, read back and compared,
  // then renamed over the target while the old file is kept as ".tmp".
  //
  // Only one save of a document root runs at a time, whichever of the two
  // entry points (this one or SaveWelderData) started it: a save started
  // while one runs (from an event during its waits) saves nothing and
  // reports iorErrorLockFile.
  static void SaveToFile(TqorEnvironment* AEnv, TBaseData* AData, TIOFileResult& AResult,
                         const QString& ANewFileName = QString());
  // Saves the welder register under SC_WELDER_FILE through the same safe
  // save, without progress window or message; true when saved. During
  // another save: false and iorErrorLockFile. No register or no data folder
  // raises EDataError, a read-only register EDataReadOnly, a failed save
  // EDataFileError (the target then stays as it was).
  static bool SaveWelderData(TBaseData* AAllQualiData, TIOFileResult& AResult);
  // True while a save of either entry point runs.
  static bool isSaving();

  // ------------------------------------------------------------ WPS and WPQR
  // Saves a WPS document under AFileName, by default the file name of its
  // row in the WPS list (its nearest ancestor "WPSFileData") in the WPS
  // folder. A document outside a list row, or a row without a plain file
  // name, raises EDataError; a read-only document EDataReadOnly; write
  // failures EDataFileError. True when saved. The row's summary is the
  // document service's (views/documents), written after the save.
  static bool SaveWPS(TBaseData* AWPS, const QString& AFileName = QString());
  // Saves a WPQR document under AFileName, by default the file name of its
  // row (the nearest ancestor "WPQRFile") in the WPQR folder. False
  // without such a row; failures raise as above.
  static bool SaveWPQR(TBaseData* AWPQRData, const QString& AFileName = QString());

  // ------------------------------------------------------------ folder scans
  // Brings the list AData (an item list) in line with the files of
  // ADirectory that match the scan type: a file without a row gets a new
  // row filled from the file; a row whose file is gone, or whose file name
  // is no plain name, is deleted. An unchanged folder changes nothing.
  static void ScanDirectory(TBaseData* AData, const QString& ADirectory, TScanType AScanType);
  // Fills a new WPS list row ("WPSFileData") from the WPS file: the file is
  // loaded, its summary copied into the row; when the summary step changed
  // the document, the document is saved back, but only after a complete
  // load, and a failure of that save is ignored. False when the file could
  // not be read completely (the row then holds what the failed load left,
  // listed under its file name).
  static bool HandleNewWPSData(TBaseData* AData, const QString& AFileName);
  // Fills a new WPQR list row ("WPQRFile") from the WPQR file; false as
  // above.
  static bool HandleNewWPQRData(TBaseData* AData, const QString& AFileName);
};

}  // namespace morv
