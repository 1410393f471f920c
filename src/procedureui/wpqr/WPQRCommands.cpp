#include "procedureui/wpqr/WPQRCommands.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "data/catalogue/DataFactory.h"
#include "data/io/DataPaths.h"
#include "data/io/IndexFiles.h"
#include "data/io/MorvIO.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "procedures/ProcedureNodes_p.h"
#include "procedures/WPQRData.h"
#include "procedures/WPSData.h"
#include "procedures/WPS2WPQR.h"
#include "procedures/WPSUtils.h"
#include "views/Events.h"
#include "views/documents/DocumentService.h"

namespace morv::wpqrcmd {

namespace {

using procnode::Read;
using procnode::S;
using procnode::Write;

// A text of section "New" with its "%s" places filled; AFallback when the
// language table lacks it.
QString CmdMessage(const char* AIdent, const QString& AFallback, const QStringList& AValues) {
  QString text = Lingua().TextN(S(AIdent));
  if (text.isEmpty()) text = AFallback;
  return FillTextPlaces(text, AValues);
}

// The list file follows at once; a failure costs only a scan at the next start.
void WriteListFile(TItemList* AFiles) {
  try {
    TMorvIndexFiles::SaveWPQRList(AFiles);
  } catch (const std::exception&) {
  }
}

}  // namespace

// ------------------------------------------------------------ documents

TBaseData* Open(TBaseData* AEntry, TqorEnvironment* AEnv) {
  TBaseData* doc = Documents().Open(AEntry, AEnv);
  // A record its file could not give completely opens read-only with the
  // norm, number and kind its list entry knows, so that it shows as what the
  // list says it is (and its cards are those of its code); its file is
  // never written.
  if (auto* record = dynamic_cast<TWPQRData*>(doc); record && record->GetReadOnly() && !record->GetModified()) {
    for (const QString& name : {S("EA"), S("QType")}) {
      const QString known = Read(AEntry, name);
      if (!known.isEmpty() && Read(record, name) != known) Write(record, name, known);
    }
    const QString number = Read(AEntry, S("QNo"));
    if (!number.isEmpty() && Read(record, S("DataA/QNo")).trimmed().isEmpty()) Write(record, S("DataA/QNo"), number);
    record->SetModified(false);
  }
  return doc;
}

bool Save(TBaseData* AWPQR, TqorEnvironment* AEnv) { return Documents().Save(AWPQR, AEnv); }

bool CanClose(TBaseData* AWPQR, const QString& ACaption, const QString& AQuestion, TqorEnvironment* AEnv) {
  return Documents().CloseQuery(AWPQR, ACaption, AQuestion, AEnv);
}

void Close(TBaseData* AWPQR) { Documents().Close(AWPQR); }

// ------------------------------------------------------------ new, copy

QString NumberError(const TItemList* AFiles, const QString& ANumber) {
  const QString fileName = ANumber + S(".wpqr");
  QString reason = TDataPaths::PlainNameError(ANumber);
  if (reason.isEmpty()) reason = TDataPaths::PlainNameError(fileName);
  if (!reason.isEmpty())
    return CmdMessage("xlWPQR_msg_NumberNoFileName", S("The WPQR number \"%s\" can't be used as a file name: %s"),
                      {ANumber, reason});
  bool used = false;
  if (AFiles)
    for (const TBaseData* entry : AFiles->ChildDatas())
      used = used || Read(entry, S("QNo")).compare(ANumber, Qt::CaseInsensitive) == 0 ||
             Read(entry, S("FileName")).compare(fileName, Qt::CaseInsensitive) == 0;
  const QString full = SC_WPQR_DIR.isEmpty() ? QString() : TDataPaths::FileInFolder(SC_WPQR_DIR, fileName);
  if (used || (!full.isEmpty() && QFileInfo::exists(full)))
    return CmdMessage("xlWPQR_msg_NumberExists", S("A WPQR with the number \"%s\" exists already."), {ANumber});
  return QString();
}

std::unique_ptr<TWPQRData> NewDocument(const QString& ANumber, const QString& ANorm, const QString& AType) {
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(S("WPQRData"), false);
  auto* doc = dynamic_cast<TWPQRData*>(made.get());
  if (!doc) return nullptr;
  made.release();
  std::unique_ptr<TWPQRData> owned(doc);
  Write(doc, S("DataA/QNo"), ANumber);
  Write(doc, S("EA"), ANorm);
  Write(doc, S("QType"), AType);
  if (ANorm == u"W") {
    // every AWS WPQR starts with a visual examination
    TBaseData* test = doc->GetTestData() ? doc->GetTestData()->DatabyName(S("QTestNonDes")) : nullptr;
    auto* runs = dynamic_cast<TItemList*>(test ? test->DatabyName(S("QTestRunList")) : nullptr);
    if (TBaseData* run = runs ? TListServices::CreateNode(S("QTestRun"), runs->MaItem()) : nullptr) {
      runs->Add(run);
      Write(run, S("QNTTestType"), S("VT"));
    }
  }
  return owned;
}

bool TakeOverWPS(TWPQRData* ADoc, const QString& AWPSName, TIOFileResult& AResult) {
  // the WPS is read as the WPS list reads its files: through the service
  std::unique_ptr<TBaseData> row = DataFactory().CreateDataB(S("WPSFileData"), false);
  if (!row || !ADoc) {
    AResult.SetResult(AWPSName, TIOFileResultType::iorErrorReadingXml, S("No WPS document class"));
    return false;
  }
  Write(row.get(), S("FileName"), AWPSName);
  QString why;
  std::unique_ptr<TBaseData> read;
  try {
    read = Documents().ReadCopy(row.get(), &why);
  } catch (const std::exception& e) {
    why = QString::fromUtf8(e.what());
  }
  auto* wps = dynamic_cast<TWPSData*>(read.get());
  if (!wps || !why.isEmpty() || wps->GetReadOnly()) {
    // a WPS not read completely is not taken over
    AResult.SetResult(AWPSName, TIOFileResultType::iorFileReadError,
                      why.isEmpty() ? S("The WPS was not read completely") : why);
    return false;
  }
  AResult.SetOK();
  TTransfer_WPS_To_WPQR::TransferFrom(wps, ADoc);
  return true;
}

TWPQRFile* New(TItemList* AFiles, std::unique_ptr<TWPQRData> ADoc, const QString& ANumber, bool AVisible,
               TqorEnvironment* AEnv) {
  if (!AFiles || !ADoc) return nullptr;
  std::unique_ptr<TBaseData> node(TListServices::CreateNode(S("WPQRFile"), AFiles->MaItem()));
  auto* entry = dynamic_cast<TWPQRFile*>(node.get());
  if (!entry) return nullptr;
  node.release();  // the list takes it below
  Write(entry, S("FileName"), ANumber + S(".wpqr"));
  if (AVisible)
    if (TValueData* visible = entry->ValueD(S("Visible"))) visible->SetSilent(S("True"));
  TWPQR2File::WPQRDataToWPQRFile(ADoc.get(), entry);
  entry->AddToChildDatas(ADoc.release());
  AFiles->Add(entry);
  // the service writes the file and the entry's summary, or says why it
  // wrote nothing
  if (!Save(entry->GetWPQRData(), AEnv)) {
    // never a listed WPQR without its file
    AFiles->Delete(entry);
    return nullptr;
  }
  WriteListFile(AFiles);
  return entry;
}

TWPQRData* CopySource(TWPQRFile* AEntry, std::unique_ptr<TBaseData>& AHolder, QString* AReason) {
  if (!AEntry) return nullptr;
  QString unreadable;
  TWPQRData* source = AEntry->GetWPQRData();
  if (source) {
    unreadable = Documents().CantSaveReason(source);
  } else {
    AHolder = Documents().ReadCopy(AEntry, &unreadable);
    source = dynamic_cast<TWPQRData*>(AHolder.get());
  }
  if (AReason) *AReason = unreadable;
  return unreadable.isEmpty() ? source : nullptr;
}

TWPQRFile* Copy(TItemList* AFiles, TWPQRData* ASource, const QString& ANumber, const QString& AType,
                TqorEnvironment* AEnv) {
  if (!AFiles || !ASource) return nullptr;
  std::unique_ptr<TBaseData> made = DataFactory().CreateDataB(S("WPQRData"), false);
  auto* doc = dynamic_cast<TWPQRData*>(made.get());
  if (!doc) return nullptr;
  made.release();
  std::unique_ptr<TWPQRData> owned(doc);
  ASource->AssignTo_N(doc, TDataNoise::dnSilent, nullptr);
  // the copy is a new WPQR: nobody has released it, no examiner has signed
  // it and it has not been issued (the test overview keeps its own entries)
  for (const char* signature : {"DataA/Approved", "DataA/ApprovedDate", "DataA/Examiner", "DataA/IssueDate"})
    if (TValueData* v = doc->ValueD(QString::fromLatin1(signature))) v->SetSilent(QString());
  Write(doc, S("DataA/QNo"), ANumber);
  Write(doc, S("QType"), AType);
  return New(AFiles, std::move(owned), ANumber, false, AEnv);
}

// ------------------------------------------------------------ delete

QString DeleteQuestion(const TWPQRFile* AEntry) {
  const QString fileName = Read(AEntry, S("FileName"));
  QString number = Read(AEntry, S("QNo")).trimmed();
  if (number.isEmpty() && fileName.endsWith(S(".wpqr"), Qt::CaseInsensitive)) number = fileName.chopped(5);
  const QString path = SC_WPQR_DIR.isEmpty() || fileName.isEmpty() ? QString()
                                                                    : TDataPaths::FileInFolder(SC_WPQR_DIR, fileName);
  // a row whose file has gone says so: only the row is left to remove
  if (path.isEmpty() || !QFileInfo::exists(path))
    return CmdMessage("xlT_msg_DeleteWPQRGone",
                      S("The file \"%s\" of the WPQR \"%s\" no longer exists. Remove the WPQR from the list?"),
                      {fileName, MorvDeleteName(number)});
  return CmdMessage("xlT_msg_DeleteWPQRNamed", S("Do you really want to delete the WPQR \"%s\" and its file \"%s\"?"),
                    {MorvDeleteName(number), fileName});
}

bool Delete(TItemList* AFiles, TWPQRFile* AEntry, TqorEnvironment* AEnv, QString* AError) {
  if (!AFiles || !AEntry) return false;
  const QString name = Read(AEntry, S("FileName"));
  const QString path = SC_WPQR_DIR.isEmpty() ? QString() : TDataPaths::FileInFolder(SC_WPQR_DIR, name);
  const QFileInfo info(path);
  const bool exists = !path.isEmpty() && (info.exists() || info.isSymLink());
  if (exists && !info.isSymLink() && info.isFile() && !(info.permissions() & QFileDevice::WriteOwner)) {
    if (AError)
      *AError = CmdMessage("xlWPQR_msg_DeleteFailed", S("The file \"%s\" could not be deleted: %s"),
                           {path, CmdMessage("xlWPQR_msg_WriteProtected", S("it is write-protected"), {})});
    return false;
  }
  // the window of an open document closes and lets go of it, whether or
  // not its file is still there
  if (TWPQRData* doc = AEntry->GetWPQRData()) {
    doc->SetModified(false);
    if (AEnv && AEnv->EventFIFO()) AEnv->EventFIFO()->SendEvent(EV_WPQR_CLOSE, doc);
  }
  if (exists) {
    QFile file(path);
    if (!file.remove()) {
      if (AError)
        *AError = CmdMessage("xlWPQR_msg_DeleteFailed", S("The file \"%s\" could not be deleted: %s"),
                             {path, file.errorString()});
      return false;
    }
  }
  // removing the entry frees its document
  AFiles->Delete(AEntry);
  WriteListFile(AFiles);
  return true;
}

}  // namespace morv::wpqrcmd
