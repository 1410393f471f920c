#pragma once
// Loading a folder of document files one after the other (the scans of the
// WPS and WPQR lists) spends much of each file's load on the file system:
// opening the file, reading its bytes and stamping them. That part touches
// no data node, so TReadAhead does it on worker threads a few files ahead
// of the loads, which stay on the GUI thread (data nodes and their caches
// are not thread-safe). A load takes the bytes read for its file through a
// TOfferedRead (data/io/FileStamp.h) and runs unchanged on them.
//
// Files are asked for in the order they are queued; a file passed over is
// dropped. A file whose read has not begun when it is taken is read by the
// caller, one being read is waited for. The workers end with the object.

#include <QString>
#include <QThreadPool>
#include <deque>
#include <memory>
#include <optional>

#include "data/io/FileStamp.h"

namespace morv {

class TReadAhead {
 public:
  // At most AWindow files read and not yet taken; AThreads workers.
  explicit TReadAhead(int AWindow = 48, int AThreads = 3);
  ~TReadAhead();
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // Whether another file may be queued (the window is not full).
  bool HasRoom() const { return static_cast<int>(FJobs.size()) < FWindow; }
  // Queues AFileName (a full path) to be read on a worker.
  void Queue(const QString& AFileName);
  // The read of AFileName: the queued one (files queued before it are
  // dropped), or none when it was not queued.
  std::optional<TStampedFile> Take(const QString& AFileName);
  // Drops every queued read.
  void Clear();

 private:
  struct TJob;
  std::deque<std::shared_ptr<TJob>> FJobs;
  int FWindow;
  QThreadPool FPool;
};

}  // namespace morv
