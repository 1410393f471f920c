#include "lang/io/RegisterPreparse.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "data/catalogue/DataVersion.h"
#include "data/io/FileInfo.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/io/WelderUpgrade.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

// The one parse of the program: made and read on the GUI thread; the
// worker writes Parsed and then sets Done.
struct TPreparse {
  QString FileName;
  std::thread Worker;
  std::atomic<bool> Done{false};
  std::unique_ptr<TParsedFile> Parsed;
  // lives on the GUI thread: the worker's "done" is queued to it
  std::unique_ptr<QObject> Notifier;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> Waiting;

  ~TPreparse() {
    if (Worker.joinable()) Worker.join();
    // the application may be gone by now: the notifier is left to the end
    // of the process
    (void)Notifier.release();
  }
};

TPreparse& Preparse() {
  static TPreparse p;
  return p;
}

void Join() {
  if (Preparse().Worker.joinable()) Preparse().Worker.join();
}

// On the GUI thread, when the worker has finished.
void WorkerFinished() {
  Join();
  auto waiting = std::move(Preparse().Waiting);
  Preparse().Waiting.clear();
  for (auto& [context, done] : waiting)
    if (context) done();
}

}  // namespace

void ParseDocumentFile(TParsedFile& AParsed) {
  const QString& name = AParsed.FileName;
  try {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    AParsed.Text = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    AParsed.Stamp = TFileStamp::Of(name, AParsed.Text);
    TMorvIOXML::DropInvalidControlChars(AParsed.Text);
    TMorvIOXML::NoteFileParsed();
    const pugi::xml_parse_result parsed =
        AParsed.Doc.load_buffer_inplace(AParsed.Text.data(), static_cast<size_t>(AParsed.Text.size()),
                                        pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
      throw EDataFileError(name + QStringLiteral(": no valid XML (") + QString::fromUtf8(parsed.description()) +
                           QStringLiteral(" at byte ") + QString::number(parsed.offset) + u')');
    if (!AParsed.Doc.document_element()) throw EDataFileError(name + QStringLiteral(": the document is empty"));
    if (const QString deep = XmlDepthError(AParsed.Doc, name); !deep.isEmpty()) throw EDataFileError(deep);
    TXMLUpgrader::Execute(AParsed.Doc, name);
  } catch (const std::exception& e) {
    AParsed.Error = QString::fromUtf8(e.what());
    if (AParsed.Error.isEmpty()) AParsed.Error = name;
  }
}

void LoadParsedFile(TBaseData* AData, TParsedFile& AParsed, TIOFileResult& AResult, TLoadFileOptions AOptions) {
  const QString& name = AParsed.FileName;
  AResult.SetResult(name, TIOFileResultType::iorOK);
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  // a root with IMainData keeps its file record: a programming error otherwise
  TFileInfo& info = dynamic_cast<IFileInfo&>(*AData).GetFileInfo();
  info.SetFileName(name);
  // the file can still be opened (and how): the file state
  TMorvIOUtils::OpenFileStream(info, TMorvIOUtils::TFilePossibleOpenMode::omRead, AResult);
  if (AResult.isError() || info.FileState() < TFileState::fsNew) return;
  info.ReleaseFileStream();
  if (!AParsed.Error.isEmpty()) AResult.SetResult(name, TIOFileResultType::iorErrorLoadingXml, AParsed.Error);

  if (!AResult.isError()) {
    try {
      main->ReadFromXML(AParsed.Doc.document_element());
    } catch (const std::exception& e) {
      AResult.SetResult(name, TIOFileResultType::iorErrorReadingXml, QString::fromUtf8(e.what()));
    }
    main->AfterReadData();
  }
  if (AResult.isError()) {
    // what was read (if anything) is not the whole file: it must never be
    // written back over it
    info.SetFileState(TFileState::fsError);
    return;
  }
  if (AOptions.testFlag(TLoadFileOption::loReadOnly)) info.SetFileState(TFileState::fsReadOnly);
  AData->SetFileStamp(AParsed.Stamp);
}

void TRegisterPreparse::Start(const QString& AFileName, std::function<void()> AFirst) {
  TPreparse& p = Preparse();
  if (AFileName.isEmpty() || !p.FileName.isEmpty() || !QFileInfo(AFileName).isFile()) return;
  if (!p.Notifier) p.Notifier = std::make_unique<QObject>();
  p.FileName = AFileName;
  p.Done = false;
  p.Parsed = std::make_unique<TParsedFile>();
  p.Parsed->FileName = AFileName;
  QObject* notifier = p.Notifier.get();
  TParsedFile* parsed = p.Parsed.get();
  p.Worker = std::thread([notifier, parsed, first = std::move(AFirst)] {
    if (first) first();
    ParseDocumentFile(*parsed);
    Preparse().Done = true;
    // the notifier outlives the worker: Discard joins before it goes
    QMetaObject::invokeMethod(notifier, &WorkerFinished, Qt::QueuedConnection);
  });
}

bool TRegisterPreparse::Running(const QString& AFileName) {
  const TPreparse& p = Preparse();
  return !AFileName.isEmpty() && p.FileName == AFileName && p.Worker.joinable() && !p.Done;
}

void TRegisterPreparse::WhenDone(QObject* AContext, std::function<void()> ADone) {
  if (!AContext || !ADone) return;
  TPreparse& p = Preparse();
  if (p.Worker.joinable())
    p.Waiting.emplace_back(AContext, std::move(ADone));
  else
    QTimer::singleShot(0, AContext, std::move(ADone));
}

std::unique_ptr<TParsedFile> TRegisterPreparse::Take(const QString& AFileName) {
  TPreparse& p = Preparse();
  if (AFileName.isEmpty() || p.FileName != AFileName) return nullptr;
  Join();
  std::unique_ptr<TParsedFile> parsed = std::move(p.Parsed);
  p.FileName.clear();
  // a failed read is read again by the usual load, which reports it
  if (!parsed || !parsed->Error.isEmpty()) return nullptr;
  if (!QFileInfo(AFileName).isFile() || parsed->Stamp.ChangedOnDisk()) return nullptr;
  return parsed;
}

void TRegisterPreparse::Discard() {
  TPreparse& p = Preparse();
  Join();
  p.Parsed.reset();
  p.FileName.clear();
  p.Waiting.clear();
  // a "done" still queued goes with it
  p.Notifier.reset();
}

}  // namespace morv
