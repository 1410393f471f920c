#pragma once
// TWPSListLoader: fills the WPS list without holding up the screen. The
// index "WPS.index" is read at once (it is a single small file); the plans
// folder is then compared with the rows in slices of a few milliseconds on
// the GUI thread, so that the list can be filtered, opened and added to
// while the folder is read. The index is written back at the end when the
// scan changed a row.
//
// A slice adds a file only when no row holds its name at that moment (a WPS
// created meanwhile is not listed twice) and never removes a row whose
// document is open. The names of the rows are kept between slices; the
// loader watches the list and reads them again only after a row was added,
// removed or renamed by someone else.
//
// A slice stops early enough that reading its dearest file and showing its
// rows still fit in the slice time. The files' bytes are read on worker
// threads a few dozen files ahead of the slices (TReadAhead); the loads
// themselves, which make data nodes, stay on the GUI thread. A slice's rows
// go into the list in one update, without a notice per row: RowRead is sent
// for each row before it is added (to filter it). RowsAdded tells the views
// of added rows in one go, in slices of their own: as many rows as the
// slice time takes to show (each view lays itself out and paints anew after
// every showing, which cost as much as the reading when it followed every
// slice), and at least every quarter of a second (the first slice's rows
// at once); the end of the folder shows the rest. The rows the end of the scan removes are
// announced by RowsRemoving before they go, so views let go of them first.
// After the last slice the index document is built in slices as well (a
// change of the list meanwhile starts it again); its text is made and
// written through the atomic save on another thread, and Finished follows
// when the file is written.
//
// A row tells the truth about its file: it keeps the stamp of the file it
// was read from ("FileTime", "FileSize"), and the index keeps them with the
// row. A file whose stamp differs from its row's in either direction (a
// save before the program was stopped, a colleague's save on a shared
// folder, a copy put back from a backup with its old time) is read again,
// and so is a file written after the index when its row has no stamp yet
// (an index of an older program, a row a command made); such a row whose
// file is older than the index takes that file's stamp without a read. A row whose document
// is open is left alone: the open document is saved into it. When such a
// read fails, the row keeps the values it had and is marked damaged
// ("FileDamaged" "1"); a new file that cannot be read gets a row under its
// file name, marked the same way. A damaged row is read again at every
// start until its file reads.
//
// The same loader fills the WPQR list: TListFolder names the index, the
// folder, the file pattern, how a file becomes a row and whether a row's
// document is open. WPSFolder() is the default.

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "data/node/BaseData.h"
#include "framework/Object.h"

namespace morv {

class TBaseData;
class TIndexDocument;
class TObserver;
class TReadAhead;

// What a row remembers of the file it was read from: when it was written
// (ms since the epoch, UTC; -1 until asked for) and its size in bytes.
struct TListFileStamp {
  qint64 time = -1;
  qint64 size = -1;
};

// Where a list's files live and how a file becomes a row.
struct TListFolder {
  QString (*IndexFile)();
  QString (*Folder)();
  QString Pattern;
  QString RowClass;
  // false when the file could not be read completely
  bool (*ReadFile)(TBaseData* ARow, const QString& AFileName);
  bool (*IsOpen)(const TBaseData* ARow);
};
// "WPS.index", the plans folder, "*.xml" (the default).
const TListFolder& WPSFolder();
// "WPQR.index", the WPQR folder, "*.wpqr".
const TListFolder& WPQRFolder();

class TWPSListLoader : public QObject {
  Q_OBJECT
 public:
  explicit TWPSListLoader(QObject* AParent = nullptr);
  ~TWPSListLoader() override;
  // The list this loader fills (before Start).
  void SetFolder(const TListFolder& AFolder) { FFolder = &AFolder; }

  // Reads the index into AList (emptied when of another data version) and
  // starts the sliced scan of the plans folder. The list is held weakly.
  void Start(TBaseData* AList);
  // Runs the whole scan at once, the index written before it returns.
  void Finish();
  // True from Start until the index is written.
  bool isScanning() const { return FTimer.isActive() || FWriteInFlight; }
  int Done() const { return FNext; }
  int Total() const { return static_cast<int>(FFiles.size()); }
  // The longest time one slice may take, in milliseconds (20: with the
  // painting that follows it, the screen answers within 50 ms).
  void SetSliceMs(int AValue) { FSliceMs = AValue; }
  // The shortest time between two RowsAdded, in milliseconds (250).
  void SetShowMs(int AValue) { FShowMs = AValue; }
  bool Changed() const { return FChanged; }
  // How often the names of the rows were read (the first slice reads them;
  // after that only a change of the list by someone else does).
  int KnownReads() const { return FKnownReads; }

  // Reads the index only; false when it was missing, broken or of another
  // data version (the list is then empty).
  static bool ReadIndex(TBaseData* AList, const TListFolder& AFolder = WPSFolder());
  // True when a document is open under the row.
  static bool isRowOpen(const TBaseData* ARow);
  // The file name a row stands for; empty for none.
  static QString RowFileName(const TBaseData* ARow);
  // True when the row's file could not be read the last time it was.
  static bool isRowDamaged(const TBaseData* ARow);
  // The name of the row value that marks a damaged file ("FileDamaged").
  static const QString& DamagedValueName();

 signals:
  void Progress(int ADone, int ATotal);
  // A row read from a new file, before it goes into the list.
  void RowRead(TBaseData* ARow);
  // The rows one slice put into the list, in one update.
  void RowsAdded(const QList<TBaseData*>& ARows);
  // The listed rows one slice read again from their files (their values
  // set without a notice the views see).
  void RowsChanged(const QList<TBaseData*>& ARows);
  // The rows the end of the scan is about to delete (the added rows are
  // told before).
  void RowsRemoving(const QList<TBaseData*>& ARows);
  void Finished(bool AChanged);

 private:
  void RunSlice();
  std::unique_ptr<TBaseData> ReadRow(const QString& AFileName, const TListFileStamp& AStamp);
  // Whether a listed row is to be read from its file again.
  bool RowOutdated(const TBaseData* ARow, const TListFileStamp& AStamp) const;
  // Gives a row without a stamp, that is not read again, its file's stamp.
  void AdoptStamp(TBaseData* ARow, const TListFileStamp& AStamp);
  // Reads ARow's file again: its values on success, else the damage mark.
  void ReadAgain(TBaseData* ARow, const QString& AFileName, const TListFileStamp& AStamp);
  // the rows of this slice read again
  QList<TBaseData*> FReadAgain;
  void ReadKnown();
  void AddRows(std::vector<std::unique_ptr<TBaseData>>& ARows);
  // Whether the rows added and not yet told make a slice of their own.
  bool ShowDue(qint64 ABudgetNs) const;
  // Tells the views of as many rows added and not yet told as showing them
  // takes in ABudgetNs (0: all of them) (RowsAdded).
  void ShowAdded(qint64 ABudgetNs);
  // Queues the reads of the next files to be read, as far as the window goes.
  void QueueAhead();
  // The stamp of the file AIndex, asked for once, before its read.
  const TListFileStamp& StampAt(int AIndex);
  void RemoveGoneRows();
  bool BeginIndex();
  void IndexStep(qint64 ABudgetNs);
  void Continue();
  void IndexWritten();
  void EndScan();
  void Watch(bool AOn);

  const TListFolder* FFolder = &WPSFolder();
  TWeak<TBaseData> FList;
  QTimer FTimer;
  QStringList FFiles;
  // the stamps of the files, as FFiles; unknown until asked for (StampAt)
  QList<TListFileStamp> FStamps;
  // when the index read was written (ms since the epoch); 0 for none
  qint64 FIndexTime = 0;
  int FNext = 0;
  int FSliceMs = 20;
  bool FChanged = false;
  bool FIndexRead = false;
  // the rows by their lower-case names, kept across slices
  QHash<QString, TBaseData*> FKnown;
  bool FKnownStale = true;
  int FKnownReads = 0;
  // set while the loader changes the list itself
  bool FApplying = false;
  // the folder is done: the next turns build the index document
  bool FWriting = false;
  bool FIndexStale = false;
  bool FWriteNow = false;  // Finish: the index written on this thread
  bool FWriteInFlight = false;
  std::unique_ptr<TIndexDocument> FIndexDoc;
  QFutureWatcher<bool> FWriteWatch;
  // the dearest file read so far and the last adding of a slice's rows
  qint64 FWorstFileNs = 0;
  qint64 FApplyNs = 0;
  // the files' bytes read ahead; the next file to queue
  std::unique_ptr<TReadAhead> FAhead;
  int FAheadNext = 0;
  // rows in the list the views were not told of yet, and since when they
  // were last told
  QList<TWeak<TBaseData>> FUnshown;
  QElapsedTimer FSinceShown;
  int FShowMs = 250;
  qint64 FShowRowNs = 0;  // the recent dearest showing of a row
  QElapsedTimer FSinceSlice;  // from the end of the last slice
  std::shared_ptr<TObserver> FWatch;
};

}  // namespace morv
