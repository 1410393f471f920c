#include "lang/io/RegisterPreparse.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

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
