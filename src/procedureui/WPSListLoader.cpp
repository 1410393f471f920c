#include "procedureui/WPSListLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <exception>
#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/IOFileResult.h"
#include "data/io/IOXML.h"
#include "data/io/IndexFiles.h"
#include "data/io/MorvIO.h"
#include "data/io/SafeSave.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "procedures/WPSData.h"

namespace morv {

namespace {

const QString kFileName = QStringLiteral("FileName");

QString RowFileName(const TBaseData* ARow) {
  const TValueData* v = ARow ? ARow->ValueD(kFileName) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace

TWPSListLoader::TWPSListLoader(QObject* AParent) : QObject(AParent) {
  FTimer.setInterval(0);
  connect(&FTimer, &QTimer::timeout, this, &TWPSListLoader::RunSlice);
}

bool TWPSListLoader::isRowOpen(const TBaseData* ARow) {
  const auto* row = dynamic_cast<const TWPSFile*>(ARow);
  return row && row->GetWPS();
}

bool TWPSListLoader::ReadIndex(TBaseData* AList) {
  auto* list = dynamic_cast<TBaseListBBase*>(AList);
  if (!list) return false;
  const QString index = SC_WPS_INDEXFILE;
  if (index.isEmpty() || !QFileInfo(index).isFile() || !TSafeSaveLeftovers::isWellFormed(index)) {
    list->Clear();
    return false;
  }
  TIOFileResult result;
  try {
    TMorvIOXML::LoadFromFile(AList, index, result, TLoadFileOption::loAll);
  } catch (const std::exception&) {
    list->Clear();
    return false;
  }
  const auto* fdv = dynamic_cast<const IFileDataVersion*>(AList);
  const bool same = !fdv || !fdv->GetDataVersion() ||
                    fdv->GetDataVersion()->GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataSame;
  if (!same) list->Clear();  // written by another data version: rebuilt by the scan
  return same;
}

void TWPSListLoader::Start(TBaseData* AList) {
  FTimer.stop();
  FList = AList;
  FFiles.clear();
  FNext = 0;
  FChanged = false;
  FIndexRead = ReadIndex(AList);
  if (!FIndexRead) FChanged = true;  // the index is written anew at the end
  const QString dir = SC_PLAN_DIR;
  if (!dir.isEmpty()) FFiles = QDir(dir).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
  emit Progress(0, Total());
  FTimer.start();
}

void TWPSListLoader::Finish() {
  if (!FTimer.isActive()) return;
  const int keep = FSliceMs;
  FSliceMs = 1 << 30;
  RunSlice();
  FSliceMs = keep;
}

bool TWPSListLoader::ScanOne(const QString& AFileName) {
  auto* list = dynamic_cast<TBaseListBBase*>(FList.get());
  if (!list || !TDataPaths::IsPlainName(AFileName)) return false;
  // a row may have been made meanwhile (a new WPS): then it stays alone
  for (const TBaseData* row : list->ChildDatas())
    if (!row->isValue() && RowFileName(row).compare(AFileName, Qt::CaseInsensitive) == 0) return false;
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(QStringLiteral("WPSFileData"), false);
  if (!row) return false;
  TMorvIO::HandleNewWPSData(row.get(), QDir(SC_PLAN_DIR).filePath(AFileName));
  TValueData* v = row->ValueD(kFileName);
  if (!v) {
    v = new TValueData(row.get(), kFileName);
    row->AddToValueList(v);
  }
  v->SetValue(AFileName);
  list->Add(row.release());
  return true;
}

void TWPSListLoader::RunSlice() {
  if (!FList) {
    FTimer.stop();
    return;
  }
  // the rows already known are looked up once per slice, not per file
  QSet<QString> known;
  if (auto* list = dynamic_cast<TBaseListBBase*>(FList.get()))
    for (const TBaseData* row : list->ChildDatas())
      if (!row->isValue()) known.insert(RowFileName(row).toLower());
  QElapsedTimer clock;
  clock.start();
  while (FNext < Total()) {
    const QString name = FFiles.at(FNext++);
    if (!known.contains(name.toLower()) && ScanOne(name)) {
      known.insert(name.toLower());
      FChanged = true;
    }
    if (clock.elapsed() >= FSliceMs) break;
  }
  emit Progress(FNext, Total());
  if (FNext >= Total()) {
    RemoveGoneRows();
    EndScan(FChanged);
  }
}

void TWPSListLoader::RemoveGoneRows() {
  auto* list = dynamic_cast<TBaseListBBase*>(FList.get());
  if (!list) return;
  QSet<QString> files;
  for (const QString& f : FFiles) files.insert(f.toLower());
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    TBaseData* row = list->ItemData(i);
    if (!row || row->isValue() || isRowOpen(row)) continue;
    const QString name = RowFileName(row);
    const QString full = TDataPaths::FileInFolder(SC_PLAN_DIR, name);
    if (full.isEmpty() || (!files.contains(name.toLower()) && !QFileInfo(full).isFile())) {
      list->Delete(row);
      FChanged = true;
    }
  }
}

void TWPSListLoader::EndScan(bool AWrite) {
  FTimer.stop();
  if (AWrite && FList) {
    try {
      TMorvIndexFiles::SaveWPSList(FList.get());
    } catch (const std::exception&) {
      // the index is a cache: the next start scans again
    }
  }
  emit Finished(FChanged);
}

}  // namespace morv
