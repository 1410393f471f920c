#pragma once
// The welder register is the biggest file the program reads at start (some
// 85 MB for 5,000 welders), and half of its load is reading and parsing the
// XML. That half touches no data node, so it runs on a worker thread,
// started once the main window's first frame is painted (earlier, its
// memory work slows the window's own), and the window answers while it
// runs. The register's nodes are made from the parsed document later, on
// the GUI thread, when the welder page loads the register: data nodes and
// their shared caches are not thread-safe.
//
// The parse is only a head start. What a load takes is checked against the
// file as it is then (size, time of change, bytes): a file that changed
// since (a copy restored from an interrupted save, another program) is read
// again the usual way. The worker is joined when its parse is taken or
// dropped, and at the program's end: nothing outlives the application.
// Everything here is called on the GUI thread.

#include <QString>
#include <functional>
#include <memory>

#include "data/io/MorvIO.h"

class QObject;

namespace morv {

class TRegisterPreparse {
 public:
  // Starts the parse of AFileName on a worker thread; nothing when the file
  // doesn't exist or a parse is there already. AFirst, when given, runs on
  // the worker before it reads (tests hold the worker there).
  static void Start(const QString& AFileName, std::function<void()> AFirst = {});
  // True while the worker of AFileName has not finished.
  static bool Running(const QString& AFileName);
  // Runs ADone on the GUI thread once the worker is done (queued at once
  // when none runs); not when AContext died before.
  static void WhenDone(QObject* AContext, std::function<void()> ADone);
  // The parse of AFileName, taken (waits for its worker); none when there is
  // none for that file or the file changed since it was read.
  static std::unique_ptr<TParsedFile> Take(const QString& AFileName);
  // Drops any parse, waiting for its worker.
  static void Discard();
};

}  // namespace morv
