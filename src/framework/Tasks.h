#pragma once
// The interfaces that the environment looks for on the objects it creates:
// receiving the environment, registering commands, and answering tasks named
// by a string. An object answers the task names it knows and ignores the
// others. Find them with dynamic_cast.

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "framework/Object.h"

class QObject;

namespace morv {

class TqorEnvironment;

// An error of the framework with a fixed text ("No IEvent-Interface", ...).
class EqorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A name is filed twice in a registry, an object list or an action pool.
class EDuplicateName : public EqorError {
 public:
  explicit EDuplicateName(const QString& AName);
};

// Implemented by everything the environment creates.
class IEnvironment {
 public:
  virtual ~IEnvironment() = default;
  // The environment the object lives in; none when it leaves it.
  virtual void SetEnvironment(TqorEnvironment* AEnvironment) = 0;
  // Every start-up object exists (also called, without an environment, while
  // the environment goes away).
  virtual void AfterInitEnvironment() = 0;
};

// Implemented by objects that want to know the owner they are created with
// (forms take it as their Qt parent, so that their owner chain is the
// parent chain); the environment tells them before anything else.
class IOwnedObject {
 public:
  virtual ~IOwnedObject() = default;
  virtual void SetOwner(QObject* AOwner) = 0;
};

class IActionPoolRegister {
 public:
  virtual ~IActionPoolRegister() = default;
  virtual void RegisterActions() = 0;
};

using TObjectList = QList<TObject*>;

class ITask {
 public:
  virtual ~ITask() = default;
  virtual void ExecuteTask(const QString& TaskName, const QStringList& Params) = 0;
};

class ITask1 {
 public:
  virtual ~ITask1() = default;
  virtual void ExecuteTask1(const QString& TaskName, const QStringList& Params,
                            const TObjectList& Objects) = 0;
};

// The list goes in and comes back changed: results travel in it.
class ITask2 {
 public:
  virtual ~ITask2() = default;
  virtual bool ExecuteTask2(const QString& TaskName, QStringList& Params) = 0;
};

class ITask3 {
 public:
  virtual ~ITask3() = default;
  virtual void ExecuteTask3(const QString& TaskName, QStringList& Params, const TObjectList& Objects) = 0;
};

class ITaskBool {
 public:
  virtual ~ITaskBool() = default;
  virtual bool ExecuteTaskBool(const QString& TaskName, TObject* Obj) = 0;
};

class ITaskInt {
 public:
  virtual ~ITaskInt() = default;
  virtual int ExecuteTaskInt(const QString& TaskName, TObject* Obj) = 0;
};

}  // namespace morv
