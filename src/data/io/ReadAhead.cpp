#include "data/io/ReadAhead.h"

#include <atomic>
#include <future>
#include <utility>

namespace morv {

struct TReadAhead::TJob {
  QString FileName;
  // set by whoever reads the file: the worker, or Take before the worker began
  std::atomic<bool> Claimed{false};
  std::promise<TStampedFile> Result;
};

TReadAhead::TReadAhead(int AWindow, int AThreads) : FWindow(AWindow) { FPool.setMaxThreadCount(AThreads); }

TReadAhead::~TReadAhead() {
  Clear();
  FPool.waitForDone();
}

void TReadAhead::Queue(const QString& AFileName) {
  auto job = std::make_shared<TJob>();
  job->FileName = AFileName;
  FJobs.push_back(job);
  FPool.start([job] {
    if (job->Claimed.exchange(true)) return;
    job->Result.set_value(TStampedFile::Of(job->FileName));
  });
}

std::optional<TStampedFile> TReadAhead::Take(const QString& AFileName) {
  while (!FJobs.empty()) {
    std::shared_ptr<TJob> job = std::move(FJobs.front());
    FJobs.pop_front();
    if (job->FileName != AFileName) {
      job->Claimed = true;  // passed over: a worker that has not begun skips it
      continue;
    }
    if (!job->Claimed.exchange(true)) return TStampedFile::Of(AFileName);
    return job->Result.get_future().get();
  }
  return std::nullopt;
}

void TReadAhead::Clear() {
  for (const auto& job : FJobs) job->Claimed = true;
  FJobs.clear();
  FPool.clear();
}

}  // namespace morv
