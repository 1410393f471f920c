#include "procedureui/wps/page/WPSListLoader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QThreadPool>
#include <algorithm>
#include <utility>
#include <exception>
#include <optional>
#include <vector>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/IOXML.h"
#include "data/io/IndexDocument.h"
#include "data/io/IndexFiles.h"
#include "data/io/MorvIO.h"
#include "data/io/ReadAhead.h"
#include "data/node/DataTypes.h"
#include "data/node/ItemList.h"
#include "data/node/NameTable.h"
#include "data/node/ValueData.h"
#include "framework/Observer.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"

namespace morv {

namespace {

const QString kFileName = QStringLiteral("FileName");
const QString kListFiltered = QStringLiteral("Filtered");
const QString kFileTime = QStringLiteral("FileTime");
const QString kFileSize = QStringLiteral("FileSize");
const QString kFileDamaged = QStringLiteral("FileDamaged");
// how many files one look for the files to read ahead goes through
constexpr int kAheadLook = 256;

QString ListLdRowText(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow ? ARow->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}

// Sets a value of the row, made when the row has none; only a change is told.
void ListLdSetRowText(TBaseData* ARow, const QString& AName, const QString& AText) {
  TValueData* v = ARow->ValueD(AName);
  if (!v) {
    v = new TValueData(ARow, AName);
    ARow->AddToValueList(v);
  }
  if (v->GetS() != AText) v->SetValue(AText);
}

// The time a file was written, in ms since the epoch (UTC).
qint64 ListLdFileTime(const QFileInfo& AFile) {
  return AFile.lastModified().toMSecsSinceEpoch();
}

TListFileStamp ListLdStampOf(const QFileInfo& AFile) { return {ListLdFileTime(AFile), AFile.size()}; }

// Keeps the list in one update (no notice per row) for a scope.
class TListUpdate {
 public:
  explicit TListUpdate(TBaseData* AList) : FList(AList) {
    if (FList) FList->BeginUpdate();
  }
  ~TListUpdate() {
    if (FList) FList->EndUpdate();
  }
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

 private:
  TBaseData* FList;
};

QString ListLdWPSIndex() { return SC_WPS_INDEXFILE; }
QString ListLdWPSDir() { return SC_PLAN_DIR; }
QString ListLdWPQRIndex() { return SC_WPQR_INDEXFILE; }
QString ListLdWPQRDir() { return SC_WPQR_DIR; }
bool ListLdWPSOpen(const TBaseData* ARow) {
  const auto* row = dynamic_cast<const TWPSFile*>(ARow);
  return row && row->GetWPS();
}
bool ListLdWPQROpen(const TBaseData* ARow) {
  const auto* row = dynamic_cast<const TWPQRFile*>(ARow);
  return row && row->GetWPQRData();
}

}  // namespace

const TListFolder& WPSFolder() {
  static const TListFolder folder{&ListLdWPSIndex, &ListLdWPSDir, QStringLiteral("*.xml"), QStringLiteral("WPSFileData"),
                                  &TMorvIO::HandleNewWPSData, &ListLdWPSOpen};
  return folder;
}

const TListFolder& WPQRFolder() {
  static const TListFolder folder{&ListLdWPQRIndex, &ListLdWPQRDir, QStringLiteral("*.wpqr"), QStringLiteral("WPQRFile"),
                                  &TMorvIO::HandleNewWPQRData, &ListLdWPQROpen};
  return folder;
}

TWPSListLoader::TWPSListLoader(QObject* AParent) : QObject(AParent), FAhead(std::make_unique<TReadAhead>()) {
  FTimer.setInterval(0);
  connect(&FTimer, &QTimer::timeout, this, &TWPSListLoader::RunSlice);
  connect(&FWriteWatch, &QFutureWatcher<bool>::finished, this, &TWPSListLoader::IndexWritten);
}

TWPSListLoader::~TWPSListLoader() {
  Watch(false);
  // the write holds its own copy of the texts; it is let finish
  FWriteWatch.disconnect(this);
  FWriteWatch.waitForFinished();
}

QString TWPSListLoader::RowFileName(const TBaseData* ARow) {
  if (!ARow) return {};
  // the row's own child by its interned name: no path to take apart
  static const QString* const name = TNameTable::Intern(kFileName);
  if (const TBaseData* child = ARow->ChildByName(name); child && child->isValue()) return child->AsValue()->GetS();
  const TValueData* v = ARow->ValueD(kFileName);
  return v ? v->GetS() : QString();
}

bool TWPSListLoader::isRowOpen(const TBaseData* ARow) { return ListLdWPSOpen(ARow) || ListLdWPQROpen(ARow); }

bool TWPSListLoader::isRowDamaged(const TBaseData* ARow) { return ListLdRowText(ARow, kFileDamaged) == u"1"; }

const QString& TWPSListLoader::DamagedValueName() { return kFileDamaged; }

bool TWPSListLoader::ReadIndex(TBaseData* AList, const TListFolder& AFolder) {
  auto* list = dynamic_cast<TBaseListBBase*>(AList);
  if (!list) return false;
  const QString index = AFolder.IndexFile();
  TIOFileResult result;
  // one parse: a broken index is left to the scan, which writes it anew
  if (index.isEmpty() || !TMorvIOXML::LoadRebuildable(AList, index, result)) {
    list->Clear();
    return false;
  }
  const auto* fdv = dynamic_cast<const IFileDataVersion*>(AList);
  const bool same = !fdv || !fdv->GetDataVersion() ||
                    fdv->GetDataVersion()->GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataSame;
  if (!same) {
    list->Clear();  // written by another data version: rebuilt by the scan
    return false;
  }
  // the index is this program's cache: what a row did not read (a stamp
  // an older index held twice) is not written back with it
  for (TBaseData* row : list->ChildDatas())
    if (row && !row->isValue()) row->DropKeptXml();
  return true;
}

void TWPSListLoader::Watch(bool AOn) {
  if (FWatch) {
    if (TBaseData* list = FList.get()) list->ObserverAbmelden(FWatch);
    FWatch.reset();
  }
  TBaseData* list = FList.get();
  if (!AOn || !list) return;
  // a row added, removed or renamed by someone else: the names are read
  // again; any change but the filter's starts the index document again
  FWatch = TObserver::Create(
      [this](const QString&, TObject* AObj) {
        if (FApplying) return;
        const auto* value = dynamic_cast<const TBaseData*>(AObj);
        if (!value) return;
        if (value->GetDataName() == kFileName) FKnownStale = true;
        if (value->GetDataName() != kListFiltered) FIndexStale = true;
      },
      [this](const QString& ATask, TObject*) {
        if (!FApplying && (ATask == obs::ListItemAdded || ATask == obs::ListItemDeleted))
          FKnownStale = FIndexStale = true;
      });
  list->ObserverAnmelden(FWatch);
}

void TWPSListLoader::Start(TBaseData* AList) {
  FTimer.stop();
  Watch(false);
  // one writer of the index at a time
  FWriteWatch.waitForFinished();
  FWriteInFlight = false;
  FIndexDoc.reset();
  FList = AList;
  FFiles.clear();
  FNext = 0;
  FChanged = false;
  FWriting = false;
  FKnown.clear();
  FKnownStale = true;
  FKnownReads = 0;
  FWorstFileNs = 0;
  FApplyNs = 0;
  FSinceSlice.invalidate();
  FAhead->Clear();
  FAheadNext = 0;
  FUnshown.clear();
  FSinceShown.invalidate();
  FStamps.clear();
  const QString index = FFolder->IndexFile();
  const QFileInfo indexFile(index);
  FIndexRead = ReadIndex(AList, *FFolder);
  FIndexTime = FIndexRead && !index.isEmpty() ? ListLdFileTime(indexFile) : 0;
  if (!FIndexRead) FChanged = true;  // the index is written anew at the end
  const QString dir = FFolder->Folder();
  // the names only: each file's time is asked for by the slice that comes
  // to it (a folder of thousands took a long turn of its own for them)
  if (!dir.isEmpty()) FFiles = QDir(dir).entryList({FFolder->Pattern}, QDir::Files, QDir::Name);
  FStamps.fill(TListFileStamp(), FFiles.size());
  Watch(true);
  QueueAhead();  // the workers read while the page shows the index
  emit Progress(0, Total());
  FTimer.start();
}

void TWPSListLoader::Finish() {
  if (FTimer.isActive()) {
    const int keep = FSliceMs;
    FSliceMs = 1 << 30;
    FWriteNow = true;
    while (FTimer.isActive()) RunSlice();
    FWriteNow = false;
    FSliceMs = keep;
  }
  if (FWriteInFlight) {
    FWriteWatch.waitForFinished();
    IndexWritten();
  }
}

void TWPSListLoader::ReadKnown() {
  FKnown.clear();
  if (auto* list = dynamic_cast<TBaseListBBase*>(FList.get())) {
    FKnown.reserve(list->GetCount() + Total());
    for (TBaseData* row : list->ChildDatas())
      if (!row->isValue()) FKnown.insert(RowFileName(row).toLower(), row);
  }
  FKnownStale = false;
  ++FKnownReads;
}

std::unique_ptr<TBaseData> TWPSListLoader::ReadRow(const QString& AFileName, const TListFileStamp& AStamp) {
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(FFolder->RowClass, false);
  if (!row) return nullptr;
  const QString path = QDir(FFolder->Folder()).filePath(AFileName);
  // the bytes a worker read for the file, when it did: the load takes them
  std::optional<TOfferedRead> offer;
  if (std::optional<TStampedFile> ahead = FAhead->Take(path)) offer.emplace(std::move(*ahead));
  const bool read = FFolder->ReadFile(row.get(), path);
  offer.reset();
  ListLdSetRowText(row.get(), kFileName, AFileName);
  // the stamp of the file read; a damaged file's row has none (and its
  // mark): it is read again at every start until the file reads
  ListLdSetRowText(row.get(), kFileTime, read ? QString::number(AStamp.time) : QString());
  ListLdSetRowText(row.get(), kFileSize, read ? QString::number(AStamp.size) : QString());
  ListLdSetRowText(row.get(), kFileDamaged, read ? QString() : QStringLiteral("1"));
  emit RowRead(row.get());
  return row;
}

bool TWPSListLoader::RowOutdated(const TBaseData* ARow, const TListFileStamp& AStamp) const {
  if (!ARow || FFolder->IsOpen(ARow)) return false;  // the open document is saved into it
  if (isRowDamaged(ARow)) return true;
  // any difference counts: a file copied back from a backup with its old
  // time is older than the row, not newer
  const QString time = ListLdRowText(ARow, kFileTime);
  const QString size = ListLdRowText(ARow, kFileSize);
  if (!time.isEmpty())
    return time != QString::number(AStamp.time) || (!size.isEmpty() && size != QString::number(AStamp.size));
  // a row without a stamp (an older index, a row a command made): the
  // file is read again when it was written after the index
  return FIndexTime > 0 && AStamp.time > FIndexTime;
}

void TWPSListLoader::AdoptStamp(TBaseData* ARow, const TListFileStamp& AStamp) {
  // a row without a stamp whose file was not written after the index (a
  // row of an older index, one a command made and filled): it shows that
  // file, whose stamp it keeps from now on, so that a later change of
  // either direction is seen
  if (!ARow || FFolder->IsOpen(ARow) || isRowDamaged(ARow) || !ListLdRowText(ARow, kFileTime).isEmpty()) return;
  FApplying = true;
  ListLdSetRowText(ARow, kFileTime, QString::number(AStamp.time));
  ListLdSetRowText(ARow, kFileSize, QString::number(AStamp.size));
  FApplying = false;
  FChanged = true;
}

void TWPSListLoader::ReadAgain(TBaseData* ARow, const QString& AFileName, const TListFileStamp& AStamp) {
  std::unique_ptr<TBaseData> read = ReadRow(AFileName, AStamp);
  if (!read) return;
  FApplying = true;
  if (isRowDamaged(read.get())) {
    // what the row had stays; it is marked, and read again next time
    ListLdSetRowText(ARow, kFileDamaged, QStringLiteral("1"));
  } else {
    // the values read into the row the list shows (RowsChanged tells the
    // views at the end of the slice)
    for (TBaseData* child : read->ChildDatas())
      if (child->isValue() && child->GetDataName() != kFileName)
        ListLdSetRowText(ARow, child->GetDataName(), child->AsValue()->GetS());
  }
  FApplying = false;
  FChanged = true;
  FReadAgain.append(ARow);
}

void TWPSListLoader::AddRows(std::vector<std::unique_ptr<TBaseData>>& ARows) {
  auto* list = dynamic_cast<TBaseListBBase*>(FList.get());
  if (!list || ARows.empty()) return;
  QList<TBaseData*> added;
  added.reserve(static_cast<qsizetype>(ARows.size()));
  {
    FApplying = true;
    const TListUpdate update(list);
    for (auto& row : ARows) {
      added.append(row.get());
      list->Add(row.release());
    }
    FApplying = false;
  }
  ARows.clear();
  FChanged = true;
  for (TBaseData* row : added) FUnshown.append(TWeak<TBaseData>(row));
}

bool TWPSListLoader::ShowDue(qint64 ABudgetNs) const {
  if (FUnshown.isEmpty()) return false;
  if (FNext >= Total() || !FSinceShown.isValid() || FSinceShown.elapsed() >= FShowMs) return true;
  // enough rows for a slice of their own
  return FShowRowNs > 0 && FUnshown.size() * FShowRowNs >= ABudgetNs / 2;
}

void TWPSListLoader::ShowAdded(qint64 ABudgetNs) {
  qsizetype count = FUnshown.size();
  if (ABudgetNs > 0 && FShowRowNs > 0) count = std::clamp<qsizetype>(ABudgetNs / FShowRowNs, 1, count);
  QList<TBaseData*> rows;
  rows.reserve(count);
  // a row someone else deleted meanwhile is not told
  for (qsizetype i = 0; i < count; ++i)
    if (TBaseData* alive = FUnshown.at(i).get()) rows.append(alive);
  FUnshown.remove(0, count);
  FSinceShown.start();
  if (rows.isEmpty()) return;
  QElapsedTimer clock;
  clock.start();
  emit RowsAdded(rows);
  // the dearest recent row
  FShowRowNs = std::max(clock.nsecsElapsed() / rows.size(), FShowRowNs - FShowRowNs / 8);
}

const TListFileStamp& TWPSListLoader::StampAt(int AIndex) {
  TListFileStamp& stamp = FStamps[AIndex];
  if (stamp.time < 0) stamp = ListLdStampOf(QFileInfo(QDir(FFolder->Folder()).filePath(FFiles.at(AIndex))));
  return stamp;
}

void TWPSListLoader::QueueAhead() {
  const QString dir = FFolder->Folder();
  if (dir.isEmpty() || !FList) return;
  if (FKnownStale) ReadKnown();
  const QDir folder(dir);
  FAheadNext = std::max(FAheadNext, FNext);
  // the files the slices will read: without a row, or outdated; a few
  // hundred files looked at a time (each is asked for its time)
  const int last = std::min(Total(), FAheadNext + kAheadLook);
  while (FAheadNext < last && FAhead->HasRoom()) {
    const QString& name = FFiles.at(FAheadNext);
    const TBaseData* known = FKnown.value(name.toLower(), nullptr);
    // the time before the worker reads: a later change is seen next time
    if ((!known || RowOutdated(known, StampAt(FAheadNext))) && TDataPaths::IsPlainName(name))
      FAhead->Queue(folder.filePath(name));
    ++FAheadNext;
  }
}

void TWPSListLoader::RunSlice() {
  if (!FList) {
    FTimer.stop();
    Watch(false);
    return;
  }
  QElapsedTimer clock;
  clock.start();
  qint64 budget = qint64(FSliceMs) * 1000000;
  if (FWorstFileNs == 0) {
    budget /= 2;  // the first slice learns what a file and showing the rows cost
  } else if (FSinceSlice.isValid()) {
    // what the last slice left to the event loop (painting the rows it
    // added) counts to the slice time, up to a third of it
    budget -= std::min(FSinceSlice.nsecsElapsed(), budget / 3);
  }
  if (FNext >= Total()) {
    // the folder is done: the rows of files gone, then the index, each in
    // turns of their own
    if (!FUnshown.isEmpty()) {
      ShowAdded(budget);  // the views have every row before any goes
    } else if (FWriting) {
      IndexStep(budget);
    } else {
      RemoveGoneRows();
      if (FChanged && BeginIndex())
        FWriting = true;
      else
        EndScan();
    }
    Continue();
    return;
  }
  // the rows read before: a slice of their own when due
  if (ShowDue(budget)) {
    ShowAdded(budget);
    Continue();
    return;
  }
  // the names of the rows, read again only when someone else changed the list
  if (FKnownStale) ReadKnown();
  std::vector<std::unique_ptr<TBaseData>> made;
  int reads = 0;
  while (FNext < Total()) {
    const QString name = FFiles.at(FNext);
    const QString key = name.toLower();
    const TListFileStamp stamp = StampAt(FNext);
    TBaseData* known = FKnown.value(key, nullptr);
    if ((!known || RowOutdated(known, stamp)) && TDataPaths::IsPlainName(name)) {
      // stop while the dearest file read so far and showing the rows still fit
      if (reads > 0 && clock.nsecsElapsed() + FWorstFileNs + FApplyNs >= budget) break;
      ++reads;
      const qint64 before = clock.nsecsElapsed();
      if (known) {
        ReadAgain(known, name, stamp);
      } else if (std::unique_ptr<TBaseData> row = ReadRow(name, stamp)) {
        FKnown.insert(key, row.get());
        made.push_back(std::move(row));
      }
      FWorstFileNs = std::max(FWorstFileNs, clock.nsecsElapsed() - before);
    } else if (known) {
      AdoptStamp(known, stamp);
    }
    ++FNext;
    if (clock.nsecsElapsed() >= budget) break;
  }
  if (!made.empty()) {
    const qint64 before = clock.nsecsElapsed();
    AddRows(made);
    FApplyNs = clock.nsecsElapsed() - before;
  }
  if (!FReadAgain.isEmpty()) {
    const QList<TBaseData*> changed = std::exchange(FReadAgain, {});
    emit RowsChanged(changed);
  }
  QueueAhead();
  emit Progress(FNext, Total());
  Continue();
}

void TWPSListLoader::Continue() {
  // the next slice is due from now on: timers that fell due during this one
  // (and the painting it caused) come first
  if (FTimer.isActive()) FTimer.start();
  FSinceSlice.start();
}

void TWPSListLoader::RemoveGoneRows() {
  auto* list = dynamic_cast<TBaseListBBase*>(FList.get());
  if (!list) return;
  QSet<QString> files;
  files.reserve(Total());
  for (const QString& f : FFiles) files.insert(f.toLower());
  QList<TBaseData*> gone;
  for (TBaseData* row : list->ChildDatas()) {
    if (!row || row->isValue() || FFolder->IsOpen(row)) continue;
    const QString name = RowFileName(row);
    const QString full = TDataPaths::FileInFolder(FFolder->Folder(), name);
    if (full.isEmpty() || (!files.contains(name.toLower()) && !QFileInfo(full).isFile())) gone.append(row);
  }
  if (gone.isEmpty()) return;
  emit RowsRemoving(gone);
  FApplying = true;
  {
    const TListUpdate update(list);
    for (TBaseData* row : gone) list->Delete(row);
  }
  FApplying = false;
  FChanged = true;
}

bool TWPSListLoader::BeginIndex() {
  FIndexStale = false;
  FIndexDoc = std::make_unique<TIndexDocument>();
  if (FIndexDoc->Begin(FList.get(), FFolder->IndexFile())) return true;
  FIndexDoc.reset();  // an index the list may not be written over stays
  return false;
}

void TWPSListLoader::IndexStep(qint64 ABudgetNs) {
  // the list changed while its document was built: from the start again
  if (FIndexStale && !BeginIndex()) {
    EndScan();
    return;
  }
  try {
    if (!FIndexDoc->Append(FList.get(), ABudgetNs)) return;
  } catch (const std::exception&) {
    FIndexDoc.reset();  // the index is a cache: the next start scans again
    EndScan();
    return;
  }
  FTimer.stop();
  FWriting = false;
  Watch(false);
  std::shared_ptr<TIndexDocument> doc(FIndexDoc.release());
  if (FWriteNow) {
    doc->Write();
    EndScan();
    return;
  }
  // the text and the file away from the GUI thread; the document holds
  // copies of the texts only
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  FWriteInFlight = true;
  FWriteWatch.setFuture(promise->future());
  QThreadPool::globalInstance()->start([doc, promise] {
    bool ok = false;
    try {
      ok = doc->Write();
    } catch (...) {
      ok = false;  // the old index stays: the next start scans again
    }
    promise->addResult(ok);
    promise->finish();
  });
}

void TWPSListLoader::IndexWritten() {
  if (!FWriteInFlight) return;  // told already (Finish waited for it)
  FWriteInFlight = false;
  EndScan();
}

void TWPSListLoader::EndScan() {
  ShowAdded(0);
  FTimer.stop();
  FWriting = false;
  Watch(false);
  emit Finished(FChanged);
}

}  // namespace morv
