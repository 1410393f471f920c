#include "data/io/IndexFiles.h"


#include "data/io/DataPaths.h"
#include "data/io/FileStamp.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/MorvIO.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"

namespace morv {

namespace {

void ClearList(TBaseData* AList) {
  if (auto* list = dynamic_cast<TBaseListBBase*>(AList)) list->Clear();
}

TDataVersionCheckResult CheckResultOf(const TBaseData* AList) {
  const auto* fdv = dynamic_cast<const IFileDataVersion*>(AList);
  return fdv && fdv->GetDataVersion() ? fdv->GetDataVersion()->GetVersionCheckResult()
                                      : TDataVersionCheckResult::vrFileDataSame;
}

}  // namespace

void TMorvIndexFiles::LoadIndex(TBaseData* AList, const QString& AIndexFile, TIOFileResult& AResult) {
  if (!TMorvIOXML::LoadRebuildable(AList, AIndexFile, AResult) &&
      AResult.FResultType == TIOFileResultType::iorFileReadError) {
    // a broken cache: the scan rebuilds it, and it may be written anew
    AResult.SetResult(AIndexFile, TIOFileResultType::iorFileReadError,
                      QStringLiteral("The index is no XML document and is rebuilt"));
    ClearList(AList);
    return;
  }
  if (CheckResultOf(AList) != TDataVersionCheckResult::vrFileDataSame) ClearList(AList);
}

void TMorvIndexFiles::LoadWPSList(TBaseData* AList, TIOFileResult& AResult) {
  LoadIndex(AList, SC_WPS_INDEXFILE, AResult);
  TMorvIO::ScanDirectory(AList, SC_PLAN_DIR, TMorvIO::TScanType::scWPS);
}

void TMorvIndexFiles::LoadWPQRList(TBaseData* AList, TIOFileResult& AResult) {
  LoadIndex(AList, SC_WPQR_INDEXFILE, AResult);
  if (AResult.FResultType == TIOFileResultType::iorFileNotExists)
    AResult.ChangeResult(TIOFileResultType::iorOK);
  TMorvIO::ScanDirectory(AList, SC_WPQR_DIR, TMorvIO::TScanType::scWPQR);
}

bool TMorvIndexFiles::SaveIndex(TBaseData* AList, const QString& AIndexFile) {
  if (!AList) return false;
  if (AIndexFile.isEmpty()) throw EDataError(QStringLiteral("The data folder is not set"));
  // an index of a newer program, or one that could not be read, is kept
  if (TMorvIOXML::isLoadFailed(AList, AIndexFile)) return false;
  // a cache that the folder scans bring in line again: another program's
  // index is written over without a question
  AList->SetFileStamp(TFileStamp());
  return TMorvIOXML::SaveToFile(AList, AIndexFile);
}

bool TMorvIndexFiles::SaveWPSList(TBaseData* AList) { return SaveIndex(AList, SC_WPS_INDEXFILE); }

bool TMorvIndexFiles::SaveWPQRList(TBaseData* AList) { return SaveIndex(AList, SC_WPQR_INDEXFILE); }

}  // namespace morv
