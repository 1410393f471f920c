#include "data/io/FolderScan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <exception>
#include <memory>

#include "data/io/AllData.h"
#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {

const QString kFileName = QStringLiteral("FileName");

QString RowValue(const TBaseData* ARow, const QString& AName) {
  const TValueData* v = ARow->ValueD(AName);
  return v ? v->GetS() : QString();
}

void SetRowValue(TBaseData* ARow, const QString& AName, const QString& AText) {
  TValueData* v = ARow->ValueD(AName);
  if (!v) {
    v = new TValueData(ARow, AName);
    ARow->AddToValueList(v);
  }
  v->SetValue(AText);
}

}  // namespace

TFolderScanKind FolderScanKind(TMorvIO::TScanType AScanType) {
  if (AScanType == TMorvIO::TScanType::scWPQR)
    return {QStringLiteral("*.wpqr"), QStringLiteral("WPQRFile"), kFileName};
  return {QStringLiteral("*.xml"), QStringLiteral("WPSFileData"), kFileName};
}

void TMorvIO::ScanDirectory(TBaseData* AData, const QString& ADirectory, TScanType AScanType) {
  auto* list = dynamic_cast<TBaseListBBase*>(AData);
  if (!list) return;
  const TFolderScanKind kind = FolderScanKind(AScanType);
  const QDir dir(ADirectory);

  // files without a row get one; the folder is compared with the rows
  // through a hash of their file names, never row against row
  const QStringList files =
      ADirectory.isEmpty() ? QStringList() : dir.entryList({kind.Mask}, QDir::Files, QDir::Name);
  QSet<QString> rowNames;
  rowNames.reserve(list->GetCount());
  for (const TBaseData* row : list->ChildDatas())
    if (!row->isValue()) rowNames.insert(RowValue(row, kind.FileValue));
  for (const QString& key : files) {
    // a file whose name is no plain name (hidden characters, the folder's
    // own names) gets no row: it could never be opened through one
    if (!TDataPaths::IsPlainName(key) || rowNames.contains(key)) continue;
    std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(kind.RowClass, false);
    if (!row) continue;
    const QString full = dir.filePath(key);
    if (row->GetXMLName() == u"WPSFileData") {
      HandleNewWPSData(row.get(), full);
    } else if (list->GetXMLName() == u"WPQRFileList") {
      HandleNewWPQRData(row.get(), full);
    } else {
      continue;  // a list no scan is made for
    }
    SetRowValue(row.get(), kind.FileValue, key);
    rowNames.insert(key);
    list->Add(row.release());
  }

  // rows whose file is gone, or that name no plain file of the folder, go
  const QSet<QString> listed(files.begin(), files.end());
  for (int i = list->GetCount() - 1; i >= 0; --i) {
    TBaseData* row = list->ItemData(i);
    if (!row || row->isValue()) continue;
    const QString name = RowValue(row, kind.FileValue);
    const QString full = TDataPaths::FileInFolder(ADirectory, name);
    if (ADirectory.isEmpty() || full.isEmpty() || (!listed.contains(name) && !QFileInfo(full).isFile()))
      list->Delete(row);
  }
}

bool TMorvIO::HandleNewWPSData(TBaseData* AData, const QString& AFileName) {
  if (!AData || AData->GetXMLName() != u"WPSFileData") return false;
  const IDocumentKind* kind = DocumentKind(QStringLiteral("WPS"));
  std::unique_ptr<TBaseData> wps = DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  if (!wps) return false;
  auto* doc = dynamic_cast<TAllData*>(wps.get());

  bool loaded = false;
  try {
    if (kind) {
      loaded = kind->Load(wps.get(), AFileName).IsSchonOK() && !(doc && doc->GetReadOnly());
    } else if (doc) {
      doc->ReadFromXML(AFileName);
      loaded = !doc->GetReadOnly();
    }
  } catch (const std::exception&) {
    loaded = false;  // the row keeps what the failed load left
  }
  if (!loaded && doc) doc->SetReadOnly(true);

  bool needSave = false;
  if (kind) kind->WriteSummary(wps.get(), AData, needSave);
  // a file that could not be read is listed under the number its window
  // shows, the one the load kept; under its file name when the load kept
  // none, so that the user can find it in the folder
  if (!loaded && RowValue(AData, QStringLiteral("WPS_No")).trimmed().isEmpty())
    SetRowValue(AData, QStringLiteral("WPS_No"), QFileInfo(AFileName).fileName());
  // Only a completely read document may be written back: anything else
  // would replace the file by what little was read of it.
  if (needSave && loaded && doc && !doc->GetReadOnly()) {
    try {
      doc->SaveToXML(AFileName);
    } catch (const std::exception&) {
      // the file stays as it was; the row is right either way
    }
  }
  return loaded;
}

bool TMorvIO::HandleNewWPQRData(TBaseData* AData, const QString& AFileName) {
  if (!AData || AData->GetXMLName() != u"WPQRFile") return false;
  std::unique_ptr<TBaseData> wpqr = DataFactory().CreateDataB(QStringLiteral("WPQRData"), false);
  if (!wpqr) return false;
  TIOFileResult result;
  bool loaded = false;
  try {
    TMorvIOXML::LoadFromFile(wpqr.get(), AFileName, result, TLoadFileOption::loAll);
    loaded = result.IsSchonOK() && !TMorvIOXML::isLoadFailed(wpqr.get(), AFileName);
  } catch (const std::exception&) {
    loaded = false;  // the row keeps what the failed load left
  }
  bool needSave = false;  // a scan never writes a WPQR back
  if (const IDocumentKind* kind = DocumentKind(QStringLiteral("WPQR"))) kind->WriteSummary(wpqr.get(), AData, needSave);
  // as a WPS: a file that could not be read is listed under its file name
  if (!loaded) SetRowValue(AData, QStringLiteral("QNo"), QFileInfo(AFileName).fileName());
  return loaded;
}

}  // namespace morv
