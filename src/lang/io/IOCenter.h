#pragma once
// The IO centre of the environment: TMorvIOCenter, filed as "IOCenter"
// (created at start-up, priority 1). On the task "TASK_LOAD_DATA" with the
// parameter "WelderQuali" it loads the welder register from SC_WELDER_FILE
// and reports the version outcome and the result through the IO message
// service ("IOMessage"):
// - no file gives an empty register that may be saved (its first save
//   writes the file) and no message;
// - the settings value Options/WQOptions/ReadOnly loads the register
//   read-only (it can't be saved);
// - when an interrupted save left a copy beside the register that is worth
//   more than the file (the file is missing or broken, or the copy is a
//   newer good document), the user is asked first whether to take it back;
//   declined copies are renamed aside so that no later save overwrites
//   them. With the read-only option no file is changed and nothing is
//   asked.
// A parse of the file that start-up began on a worker thread
// (RegisterPreparse.h) is used when it is still the file's.
//
// The register is the one of the environment's data pool (TMorvDataPool);
// without a pool there is no register and the task does nothing.
//
// The file is read by the document service's one load entry of the
// register (views/documents, LoadInto: the same entry the reload after
// another program's change takes), reached through the hook LoadDocument
// (lang/Hooks.h) that the views set. What reading the register's file means
// (the head start, the read-only option, a missing file) is ReadRegister,
// which the register's document kind runs; without the views (a test of
// this library alone) the centre runs it itself.

#include <QString>
#include <QStringList>

#include "data/io/IOFileResult.h"
#include "data/node/BaseData.h"
#include "framework/EnvBaseObject.h"
#include "framework/Tasks.h"

namespace morv {

class IOMessages;

class TMorvIOCenter : public TqorEnvBaseObject, public ITask {
 public:
  TMorvIOCenter();
  ~TMorvIOCenter() override;

  // Only "TASK_LOAD_DATA" with the first parameter "WelderQuali" (both
  // exact) does anything.
  void ExecuteTask(const QString& TaskName, const QStringList& Params) override;

  // The welder register the centre loads: the data pool's; none without
  // environment or pool.
  TBaseData* WelderRegister() const;

  // True when the settings ask for a read-only welder register.
  static bool ReadOnlyOption();

  // Reads the register AReg from AFileName: the parse start-up began when
  // it is still the file's, else the file; read-only with the read-only
  // option; a missing file gives an empty register that may be saved (its
  // first save writes the file) and an OK result.
  static TIOFileResult ReadRegister(TBaseData* AReg, const QString& AFileName);

 private:
  void LoadWelderRegister();
  // Asks about a copy left by an interrupted save that is worth more than
  // the register file: taken back, it replaces the file; declined, it is
  // renamed aside.
  void OfferRecovery(const QString& AFileName);
  IOMessages* Messages() const;
};

}  // namespace morv
