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
// through TDocFileHooks, which the procedures library installs.

#include <QFile>
#include <QString>
#include <functional>
#include <memory>

#include "data/node/BaseData.h"
#include "data/io/IOFileResult.h"
#include "data/io/SafeSave.h"

namespace morv {

class IMainData;
class TqorEnvironment;

// The domain answers of the document files.
struct TDocFileHooks {
  // Loads the WPS document AWPSData (a "WPSData" root) from AFileName with
  // all parts; true when the document was read completely (a failed load
  // leaves the document read-only).
  std::function<bool(TBaseData* AWPSData, const QString& AFileName)> LoadWPS;
  // Copies the summary of a WPS document into its list row; ANeedSave tells
  // that the document itself was changed on the way and must be saved.
  std::function<void(const TBaseData* AWPSData, TBaseData* AWPSFile, bool& ANeedSave)> WPSDataToWPSFile;
  // Copies the summary of a WPQR document into its list row.
  std::function<void(const TBaseData* AWPQRData, TBaseData* AWPQRFile)> WPQRDataToWPQRFile;
};

// Installs the hooks (an empty member leaves that step out).
void SetDocFileHooks(TDocFileHooks AHooks);
const TDocFileHooks& DocFileHooks();

class TMorvIO {
 public:
  // Which folder kind a scan looks at: "*.wpqr" files with "WPQRFile" rows,
  // "*.xml" files with "WPSFileData" rows.
  enum class TScanType : std::uint8_t { scWPQR, scWPS };

  // Receives the caption of each step of a safe save.
  using TMorvIOProgressRef = std::function<void(const QString& AText)>;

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
  // A save started while another one runs saves nothing and reports
  // iorErrorLockFile. A read-only root (newer version, failed load,
  // read-only option) saves nothing: iorErrorWritingXml. On success the
  // root's file becomes the target and it is no longer modified; after any
  // failure it stays modified and the target is unchanged. Exceptions of
  // the steps reach the caller.
  static void SaveToFile(TqorEnvironment* AEnv, TBaseData* AData, TIOFileResult& AResult,
                         const QString& ANewFileName = QString());
  // The steps of the safe save.
  static void Save_Intern(const TMorvIOProgressRef& AProgress, IMainData* AMainData, TIOFileResult& AResult,
                          const QString& ANewFileName);
  // Creates ATempName (replacing one), writes AData and flushes it to the
  // disk: iorOK, else iorErrorFileCreate or iorErrorFileWrite with the
  // temporary file's name.
  static void Save_WriteTildeFile(const QByteArray& AData, const QString& ATempName, TIOFileResult& AResult);
  // Opens ATempName again (10 attempts, 100 ms apart), reads and parses it:
  // iorOK with its name; iorErrorCheckTempFileOpen when it can't be opened;
  // iorErrorCheckTempFileRead when it is no XML document or (when
  // AExpected is given) differs from what was written.
  static void Save_CheckFileAfterWrite(const QString& ATempName, TIOFileResult& AResult,
                                       const QByteArray* AExpected = nullptr);
  // Puts ATempName in place of ATarget: the old target is kept as ".tmp"
  // (a second link, else a copy) while the new file is renamed over it in
  // one step; then the ".tmp" goes. 0 done; 2 the old file could not be
  // kept (AErrorFileName the ".tmp"); 3 the new file could not be renamed
  // (AErrorFileName the target). Each step is tried 10 times, 100 ms apart.
  // The target is never missing on the way.
  static int MoveTempOverTarget(const QString& ATempName, const QString& ATarget, QString& AErrorFileName);
  // Up to ACount attempts, 100 ms apart, to open AFileName in AMode; none
  // when all fail.
  static std::unique_ptr<QFile> OpenFileStreamWithWait(const QString& AFileName, QIODevice::OpenMode AMode,
                                                       int ACount);
  // Installs the hook asked before each step of the safe save (tests); an
  // empty function removes it.
  static void SetSafeSaveHook(TSafeSaveHook AHook);
  // True while a safe save runs.
  static bool isSaving();

  // Saves the register directly under SC_WELDER_FILE (written through a
  // temporary file); false without saving when this is called again while
  // it runs. A read-only register raises EDataReadOnly; failures raise.
  static bool SaveWelderData(TBaseData* AAllQualiData);

  // ------------------------------------------------------------ WPS and WPQR
  // Saves a WPS document under the file name of its row in the WPS list
  // (its nearest ancestor "WPSFileData", whose summary is brought up to
  // date first) in the WPS folder. A document outside a list row, or a row
  // without a plain file name, raises EDataError; a read-only document
  // EDataReadOnly; write failures EDataFileError. True when saved.
  static bool SaveWPS(TBaseData* AWPS);
  // Saves a WPQR document under the file name of its row (the nearest
  // ancestor "WPQRFile") in the WPQR folder, then copies its summary into
  // the row. False without such a row; failures raise as above.
  static bool SaveWPQR(TBaseData* AWPQRData);

  // ------------------------------------------------------------ folder scans
  // Brings the list AData (an item list) in line with the files of
  // ADirectory that match the scan type: a file without a row gets a new
  // row filled from the file; a row whose file is gone, or whose file name
  // is no plain name, is deleted. An unchanged folder changes nothing.
  static void ScanDirectory(TBaseData* AData, const QString& ADirectory, TScanType AScanType);
  // Fills a new WPS list row ("WPSFileData") from the WPS file: the file is
  // loaded, its summary copied into the row; when the summary step changed
  // the document, the document is saved back, but only after a complete
  // load, and a failure of that save is ignored.
  static void HandleNewWPSData(TBaseData* AData, const QString& AFileName);
  // Fills a new WPQR list row ("WPQRFile") from the WPQR file.
  static void HandleNewWPQRData(TBaseData* AData, const QString& AFileName);
};

}  // namespace morv
