#include "views/documents/DocumentService.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/io/SafeSave.h"
#include "data/node/BaseData.h"
#include "framework/Environment.h"
#include "framework/EventBus.h"
#include "framework/FileUtils.h"
#include "lang/Lingua.h"
#include "lang/dialogs/MorvDialogs.h"
#include "views/Events.h"
#include "views/editors/PendingEdit.h"

namespace morv {

namespace {

QString TextOr(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// What the user typed and has not committed yet goes in first; the event
// lets others that hold edits of their own write them too.
void CommitEdits() {
  CommitFocusedEditor();
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_COMMIT_EDITS, nullptr);
}

// The document's root a row hangs its open document under.
TBaseData* OpenChild(const TBaseData* ARow, const IDocumentKind* AKind) {
  if (!ARow || !AKind) return nullptr;
  for (TBaseData* child : ARow->ChildDatas())
    if (AKind->IsDocument(child)) return child;
  return nullptr;
}

std::unique_ptr<TBaseData> NewDocument(const IDocumentKind* AKind) {
  return AKind ? AKind->NewDocument() : nullptr;
}

}  // namespace

TDocumentService::TDocumentService() = default;
TDocumentService::~TDocumentService() {
  FOpen.clear();
  FOwned.clear();
}

TDocumentService& Documents() {
  static TDocumentService service;
  return service;
}

TDocumentService::TOpen* TDocumentService::Find(const TBaseData* ADoc) {
  if (!ADoc) return nullptr;
  for (TOpen& o : FOpen)
    if (o.Doc.get() == ADoc) return &o;
  return nullptr;
}

const TDocumentService::TOpen* TDocumentService::Find(const TBaseData* ADoc) const {
  return const_cast<TDocumentService*>(this)->Find(ADoc);
}

void TDocumentService::ShowError(const QString& AText) { MorvMsgDlg(AText, mtError, {mbOK}); }

QString TDocumentService::SaveTarget(const QString& AFileName, QString* AWhy) {
  const QFileInfo info(AFileName);
  if (!info.isSymLink()) return AFileName;
  // the file the link leads to, also when it is not there yet
  QString target = info.canonicalFilePath();
  if (target.isEmpty()) {
    const QFileInfo to(info.symLinkTarget());
    const QString folder = QFileInfo(to.absolutePath()).canonicalFilePath();
    target = folder.isEmpty() ? QString() : QDir(folder).filePath(to.fileName());
  }
  const QString data = SC_DATA_PATH.isEmpty() ? QString() : QFileInfo(SC_DATA_PATH).canonicalFilePath();
  if (!target.isEmpty() && !data.isEmpty() && target.startsWith(data + u'/')) return target;
  if (AWhy) {
    QString text = TextOr("New", "xlT_msg_LinkOutsideData",
                          "\"%s\" is a link to a file outside the data folder (%t). The document was not saved; "
                          "save it under another name or replace the link by the file.");
    text.replace(QStringLiteral("%t"), target.isEmpty() ? info.symLinkTarget() : target);
    text.replace(QStringLiteral("%s"), AFileName);
    *AWhy = text;
  }
  return {};
}

TIOFileResult TDocumentService::LoadWith(const IDocumentKind* AKind, TBaseData* ADoc, const QString& AFile) {
  TIOFileResult result;
  try {
    result = AKind->Load(ADoc, AFile);
  } catch (const std::exception& e) {
    result.SetResult(AFile, TIOFileResultType::iorErrorReadingXml, QString::fromUtf8(e.what()));
    if (auto* main = dynamic_cast<IMainData*>(ADoc)) main->SetReadOnly(true);
  }
  return result;
}

void TDocumentService::ShowIO(const IDocumentKind* AKind, const QString& AFile, int AType, const QString& AText,
                              TqorEnvironment* AEnv) const {
  TIOFileResult result;
  result.SetResult(AFile, static_cast<TIOFileResultType>(AType), AText);
  ShowIO(AKind, result, AEnv);
}

void TDocumentService::ShowIO(const IDocumentKind* AKind, const TIOFileResult& AResult, TqorEnvironment* AEnv) const {
  try {
    if (auto* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr) {
      messages->ShowIOMessages(AResult, AKind ? AKind->Domain() : TMorvDataDomain::ddNone);
      return;
    }
    QString text = TIOMessages::MessageText(AResult);
    const QString& detail = AResult.FMsgException;
    if (!detail.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + detail;
    ShowError(text.isEmpty() ? AResult.FFileName : text);
  } catch (...) {
    // the message is lost; the caller's state already tells what happened
  }
}

// ------------------------------------------------------------ open

TBaseData* TDocumentService::Open(TBaseData* ARow, TqorEnvironment* AEnv) {
  std::erase_if(FOpen, [](const TOpen& AOpen) { return !AOpen.Doc; });  // freed with their rows
  const IDocumentKind* kind = DocumentKindOfRow(ARow);
  if (!kind) return nullptr;
  if (TBaseData* open = OpenChild(ARow, kind)) {
    if (!Find(open)) FOpen.push_back({open, {}, {}, {}});
    return open;
  }
  QString file;
  try {
    file = kind->FileName(ARow);
  } catch (const std::exception& e) {
    ShowIO(kind, QString(), int(TIOFileResultType::iorOpenStream), QString::fromUtf8(e.what()), AEnv);
    return nullptr;
  }
  if (file.isEmpty() || !QFileInfo::exists(file)) {
    // a row whose file has gone says so
    ShowIO(kind, file, int(TIOFileResultType::iorFileNotExists), QString(), AEnv);
    return nullptr;
  }
  std::unique_ptr<TBaseData> doc = NewDocument(kind);
  if (!doc) return nullptr;
  TIOFileResult result = LoadWith(kind, doc.get(), file);
  IOMessages* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr;
  if (result.ResultType() == TIOFileResultType::iorFileDataWrongVersion) {
    // a newer file opens not at all
    if (messages) messages->ShowIOMessages(TDataVersionCheckResult::vrFileDataNotCompatible, kind->Domain());
    return nullptr;
  }
  if (result.ResultType() == TIOFileResultType::iorOK && !ProtectedFileError(file).isEmpty()) {
    // a file the user protected can't be saved: the document opens
    // read-only, and its window says why from the start
    if (auto* main = dynamic_cast<IMainData*>(doc.get())) main->SetReadOnly(true);
  }
  if (result.ResultType() != TIOFileResultType::iorOK) {
    // opens read-only and says why
    ShowIO(kind, file, int(result.ResultType()), result.MsgException(), AEnv);
  } else if (messages) {
    if (auto* version = dynamic_cast<IFileDataVersion*>(doc.get()); version && version->GetDataVersion())
      messages->ShowIOMessages(version->GetDataVersion()->GetVersionCheckResult(), kind->Domain());
  }
  TBaseData* opened = doc.release();
  ARow->AddToChildDatas(opened);
  // a document just loaded is unmodified, whatever the load touched
  opened->SetModified(false);
  FOpen.push_back({opened, {}, {}, {}});
  return opened;
}

std::unique_ptr<TBaseData> TDocumentService::ReadCopy(const TBaseData* ARow, QString* AReason) const {
  const IDocumentKind* kind = DocumentKindOfRow(ARow);
  std::unique_ptr<TBaseData> doc = NewDocument(kind);
  if (!doc) return nullptr;
  QString file;
  TIOFileResult result;
  try {
    file = kind->FileName(ARow);
    result = LoadWith(kind, doc.get(), file);
  } catch (const std::exception& e) {
    result.SetResult(file, TIOFileResultType::iorErrorReadingXml, QString::fromUtf8(e.what()));
  }
  if (AReason && result.ResultType() != TIOFileResultType::iorOK) {
    QString why = TIOMessages::MessageText(result);
    if (!result.MsgException().isEmpty()) why += (why.isEmpty() ? QString() : QStringLiteral(" ")) + result.MsgException();
    *AReason = why;
  }
  if (result.ResultType() == TIOFileResultType::iorFileDataWrongVersion) return nullptr;
  if (result.ResultType() != TIOFileResultType::iorOK)
    if (auto* main = dynamic_cast<IMainData*>(doc.get())) main->SetReadOnly(true);
  doc->SetModified(false);
  return doc;
}

TBaseData* TDocumentService::OpenFile(const QString& AKind, const QString& AFileName, TqorEnvironment* AEnv) {
  std::erase_if(FOpen, [](const TOpen& AOpen) { return !AOpen.Doc; });
  const IDocumentKind* kind = DocumentKind(AKind);
  if (!kind || AFileName.isEmpty()) return nullptr;
  if (TBaseData* open = OpenDocument(AKind, AFileName)) return open;
  std::unique_ptr<TBaseData> doc = NewDocument(kind);
  if (!doc) return nullptr;
  const TIOFileResult result = LoadWith(kind, doc.get(), AFileName);
  IOMessages* messages = AEnv ? AEnv->Service<IOMessages>() : nullptr;
  const TIOFileResultType type = result.ResultType();
  if (type == TIOFileResultType::iorFileNotExists) {
    ShowIO(kind, AFileName, int(type), QString(), AEnv);
    return nullptr;
  }
  if (type == TIOFileResultType::iorFileDataWrongVersion) {
    if (messages)
      messages->ShowIOMessages(TDataVersionCheckResult::vrFileDataNotCompatible, kind->Domain());
    else
      ShowIO(kind, AFileName, int(type), result.MsgException(), AEnv);
    if (!kind->OpensUnreadable()) return nullptr;
  } else if (type != TIOFileResultType::iorOK) {
    ShowIO(kind, AFileName, int(type), result.MsgException(), AEnv);
    if (!kind->OpensUnreadable()) return nullptr;
  } else if (messages) {
    // an older file says that it is converted; the same version says nothing
    if (auto* version = dynamic_cast<IFileDataVersion*>(doc.get()); version && version->GetDataVersion())
      if (const auto check = version->GetDataVersion()->GetVersionCheckResult();
          check != TDataVersionCheckResult::vrFileDataSame)
        messages->ShowIOMessages(check, kind->Domain());
  }
  // what could not be read whole is never written over its file
  if (type != TIOFileResultType::iorOK)
    if (auto* main = dynamic_cast<IMainData*>(doc.get())) main->SetReadOnly(true);
  doc->SetModified(false);
  TBaseData* opened = doc.get();
  FOwned.push_back(std::move(doc));
  FOpen.push_back({opened, {}, AFileName, {}});
  return opened;
}

TBaseData* TDocumentService::Adopt(std::unique_ptr<TBaseData> ADoc) {
  if (!ADoc || !DocumentKindOfDocument(ADoc.get())) return nullptr;
  TBaseData* doc = ADoc.get();
  FOwned.push_back(std::move(ADoc));
  FOpen.push_back({doc, {}, {}, {}});
  return doc;
}

TIOFileResult TDocumentService::LoadInto(TBaseData* ADoc, const QString& AFileName, TqorEnvironment* AEnv) {
  TIOFileResult result;
  const IDocumentKind* kind = DocumentKindOfDocument(ADoc);
  if (!kind) return result;
  (void)AEnv;
  result = LoadWith(kind, ADoc, AFileName);
  ADoc->SetModified(false);
  // known here from now on as the open document of its file
  std::erase_if(FOpen, [](const TOpen& AOpen) { return !AOpen.Doc; });
  TOpen* open = Find(ADoc);
  if (!open) {
    FOpen.push_back({ADoc, {}, {}, {}});
    open = &FOpen.back();
  }
  open->File = AFileName;
  open->Kept = true;
  return result;
}

TBaseData* TDocumentService::OpenDocument(const QString& AKind, const QString& AFileName) const {
  const IDocumentKind* kind = DocumentKind(AKind);
  if (!kind) return nullptr;
  const QString wanted = AFileName.isEmpty() ? QString() : QFileInfo(AFileName).absoluteFilePath();
  for (const TOpen& o : FOpen) {
    if (!o.Doc || !kind->IsDocument(o.Doc.get())) continue;
    if (wanted.isEmpty() || (!o.File.isEmpty() && QFileInfo(o.File).absoluteFilePath() == wanted)) return o.Doc.get();
  }
  return nullptr;
}

void TDocumentService::SetReloader(TBaseData* ADoc, std::function<void()> AReload) {
  if (!ADoc) return;
  std::erase_if(FOpen, [](const TOpen& AOpen) { return !AOpen.Doc; });
  if (TOpen* o = Find(ADoc))
    o->Reload = std::move(AReload);
  else
    FOpen.push_back({ADoc, {}, {}, std::move(AReload)});
}

void TDocumentService::SetWindow(TBaseData* ADoc, QWidget* AWindow) {
  if (!ADoc) return;
  if (TOpen* o = Find(ADoc))
    o->Window = AWindow;
  else
    FOpen.push_back({ADoc, AWindow, {}, {}});
}

QWidget* TDocumentService::Window(const TBaseData* ADoc) const {
  const TOpen* o = Find(ADoc);
  return o ? o->Window.data() : nullptr;
}

void TDocumentService::SetCurrent(TBaseData* ADoc) { FCurrent = ADoc; }

TBaseData* TDocumentService::Current(const QString& AKind) const {
  TBaseData* doc = FCurrent.get();
  if (!doc || AKind.isEmpty()) return doc;
  const IDocumentKind* kind = DocumentKindOfDocument(doc);
  return kind && kind->Name() == AKind ? doc : nullptr;
}

// ------------------------------------------------------------ save

QString TDocumentService::CantSaveReason(const TBaseData* ADoc) const {
  if (!ADoc) return TextOr("New", "xlT_msg_NoDocumentToSave", "There is no open document here to save.");
  const IDocumentKind* kind = DocumentKindOfDocument(ADoc);
  if (!kind) return TextOr("New", "xlT_msg_NoDocumentToSave", "There is no open document here to save.");
  return kind->ReadOnlyReason(ADoc);
}

bool TDocumentService::Save(TBaseData* ADoc, TqorEnvironment* AEnv) {
  try {
    CommitEdits();
  } catch (...) {
    return false;  // an edit that could not be committed is not saved half
  }
  const QString refused = CantSaveReason(ADoc);
  if (!refused.isEmpty()) {
    ShowError(refused);
    return false;
  }
  const IDocumentKind* kind = DocumentKindOfDocument(ADoc);
  TIOFileResultType type = TIOFileResultType::iorErrorSave;
  QString text;
  try {
    // a link at the document's name: its target inside the data folder is
    // written, one outside it is not
    QString why;
    const QString target = SaveTarget(kind->DocumentFile(ADoc), &why);
    if (target.isEmpty() && !why.isEmpty()) {
      ADoc->SetModified(true);
      ShowError(why);
      return false;
    }
    if (kind->SaveTo(ADoc, target)) {
      // the list row shows what was written
      if (TBaseData* row = ADoc->ParentDataD(); row && kind->IsRow(row)) {
        bool needSave = false;
        kind->WriteSummary(ADoc, row, needSave);
      }
      ADoc->SetModified(false);
      return true;
    }
  } catch (const EDataFileChanged& e) {
    // another program changed the file since the load: nothing was written
    if (e.ReloadAsked()) {
      Reload(ADoc, AEnv);
      return false;
    }
    text = QString::fromUtf8(e.what());
  } catch (const EDataReadOnly& e) {
    text = QString::fromUtf8(e.what());
  } catch (const EDataFileError& e) {
    if (const TIOFileResult* result = e.Result()) {
      // the save's own result: its first line says what happened (a
      // write-protected file, another program's save, a lock left behind),
      // the detail below it
      ADoc->SetModified(true);
      ShowIO(kind, *result, AEnv);
      return false;
    }
    type = TIOFileResultType::iorErrorFileWrite;
    text = QString::fromUtf8(e.what());
  } catch (const std::exception& e) {
    type = TIOFileResultType::iorErrorFileWrite;
    text = QString::fromUtf8(e.what());
  } catch (...) {
    type = TIOFileResultType::iorErrorFileWrite;
  }
  // nothing was written: the document keeps its changes and says why
  ADoc->SetModified(true);
  if (text.isEmpty()) text = TextOr("New", "xlT_msg_DocumentNotSaved", "The document was not saved.");
  ShowIO(kind, QString(), int(type), text, AEnv);
  return false;
}

void TDocumentService::Reload(TBaseData* ADoc, TqorEnvironment* AEnv) {
  if (!ADoc) return;
  // the user gave up the changes made here for the file as it is now
  ADoc->SetModified(false);
  TWeak<TBaseData> doc(ADoc);
  // the save may run inside a click of the document's window or inside its
  // close question: the window is replaced once that event has returned
  if (TOpen* o = Find(ADoc); o && o->Reload) {
    // the one that keeps it lets go of it and reads it again, when it
    // sees fit (a page with windows after the current event)
    const std::function<void()> reload = o->Reload;
    reload();
    return;
  }
  QTimer::singleShot(0, this, [this, doc, AEnv] {
    if (!doc) return;
    if (TOpen* o = Find(doc.get()); o && o->Kept) {
      // a lower library's document is read again by the one that keeps it
      // (SetReloader); without one it keeps what it shows
      return;
    }
    if (TOpen* o = Find(doc.get()); o && !o->File.isEmpty()) {
      // a document of one file: closed and read again; OpenFile finds it
      const QString file = o->File;
      const IDocumentKind* kind = DocumentKindOfDocument(doc.get());
      if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_DOCUMENT_RELOAD, doc.get());
      if (!doc || !kind) return;
      Close(doc.get());
      OpenFile(kind->Name(), file, AEnv);
      return;
    }
    const TWeak<TBaseData> row(doc->ParentDataD());
    const IDocumentKind* kind = DocumentKindOfRow(row.get());
    if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_DOCUMENT_RELOAD, doc.get());
    if (!row || !kind) return;
    // a page that took it closed the document, which left its row; else the
    // service closes it and the row reads the file again
    if (doc && OpenChild(row.get(), kind) == doc.get()) {
      Close(doc.get());
      Open(row.get(), AEnv);
    }
    // the row shows the file's document again, not the changes given up
    if (TBaseData* fresh = OpenChild(row.get(), kind)) {
      bool needSave = false;
      kind->WriteSummary(fresh, row.get(), needSave);
    }
  });
}

// ------------------------------------------------------------ close

bool TDocumentService::CloseQuery(TBaseData* ADoc, const QString& ACaption, const QString& AQuestion,
                                  TqorEnvironment* AEnv) {
  return CloseQuery(ADoc, ACaption + QStringLiteral(":\r\r") + AQuestion, AEnv);
}

bool TDocumentService::CloseQuery(TBaseData* ADoc, const QString& AText, TqorEnvironment* AEnv) {
  try {
    CommitEdits();
  } catch (...) {
    return false;  // an edit that could not be committed keeps the window
  }
  // a read-only document is never written: there is nothing to ask
  if (!ADoc || !ADoc->GetModified() || !CantSaveReason(ADoc).isEmpty()) return true;
  int answer = mrCancel;
  try {
    answer = MorvMsgDlg(AText, mtConfirmation, {mbYes, mbNo, mbCancel});
  } catch (...) {
    return false;
  }
  if (answer == mrYes) return Save(ADoc, AEnv);
  return answer == mrNo;
}

void TDocumentService::Close(TBaseData* ADoc) {
  if (!ADoc) return;
  if (FCurrent.get() == ADoc) FCurrent = nullptr;
  if (const TOpen* o = Find(ADoc); o && o->Kept) {
    // a lower library keeps it: it is only no longer open here
    std::erase_if(FOpen, [ADoc](const TOpen& AOpen) { return !AOpen.Doc || AOpen.Doc.get() == ADoc; });
    return;
  }
  QPointer<QWidget> window;
  FOpen.erase(std::remove_if(FOpen.begin(), FOpen.end(),
                             [&](const TOpen& o) {
                               if (o.Doc.get() == ADoc) window = o.Window;
                               return !o.Doc || o.Doc.get() == ADoc;
                             }),
              FOpen.end());
  // the next open reads the file again
  if (TBaseData* row = ADoc->ParentDataD()) row->ExtractFromChildDatas(ADoc);
  // a document of one file leaves the service's hands here
  for (auto it = FOwned.begin(); it != FOwned.end(); ++it)
    if (it->get() == ADoc) {
      it->release();
      FOwned.erase(it);
      break;
    }
  if (!window) {
    delete ADoc;
    return;
  }
  // the window may be inside the event that closes it: it goes once that
  // event has returned, the document after it
  FClosing.emplace_back(ADoc);
  connect(window.data(), &QObject::destroyed, this, [this, ADoc] {
    FClosing.erase(std::remove_if(FClosing.begin(), FClosing.end(),
                                  [ADoc](const std::unique_ptr<TBaseData>& d) { return d.get() == ADoc; }),
                   FClosing.end());
  });
  window->hide();
  window->deleteLater();
}

// ------------------------------------------------------------ print

bool TDocumentService::Print(TBaseData* ADocOrRow, const std::function<bool(TBaseData*)>& APrint,
                             TqorEnvironment* AEnv) {
  (void)AEnv;
  if (!ADocOrRow || !APrint) return false;
  try {
    CommitEdits();
  } catch (...) {
    return false;
  }
  const IDocumentKind* kind = DocumentKindOfDocument(ADocOrRow);
  const TBaseData* row = kind ? ADocOrRow->ParentDataD() : ADocOrRow;
  if (!kind) kind = DocumentKindOfRow(row);
  if (!kind) return false;
  TBaseData* doc = DocumentKindOfDocument(ADocOrRow) ? ADocOrRow : OpenChild(row, kind);
  QString file;
  try {
    file = QFileInfo(doc ? kind->DocumentFile(doc) : kind->FileName(row)).fileName();
  } catch (const std::exception&) {
  }
  // the printout is made of a copy: preparing it never changes the document
  std::unique_ptr<TBaseData> copy;
  QString reason;
  if (doc) {
    // a document read whole from a file the user write-protected prints
    bool whole = false;
    try {
      whole = !TMorvIOXML::isLoadFailed(doc) && !ProtectedFileError(kind->DocumentFile(doc)).isEmpty();
    } catch (const std::exception&) {
      whole = false;  // a row that names no plain file
    }
    if (!whole) reason = kind->ReadOnlyReason(doc);
    if (reason.isEmpty()) {
      copy = NewDocument(kind);
      if (copy) copy->Assign(doc, TDataNoise::dnSilent);
    }
  } else {
    copy = ReadCopy(row, &reason);
    if (copy && reason.isEmpty()) reason = kind->ReadOnlyReason(copy.get());
  }
  if (!reason.isEmpty() || !copy) {
    if (reason.isEmpty()) reason = TextOr("New", "xlT_msg_DocumentNotRead", "The document could not be read.");
    QString text = TextOr("New", "xlT_msg_NotPrinted", "\"%s\" is not printed:");
    text.replace(QStringLiteral("%s"), file);
    ShowError(text + u' ' + reason);
    return false;
  }
  return APrint(copy.get());
}

}  // namespace morv
