#pragma once
// The environment: the container of live objects through which the program
// wires itself together by name.
//
// Every library files its classes under fixed names in the one process-wide
// registry EnvObjects() (from its register function). The application makes
// one environment on it, which creates the entries wanted at start-up in ten
// priority passes (0 to 9), hands itself to every object it creates,
// publishes the services of start-up objects by interface, and later creates
// further objects by name on demand, each under a unique name. Objects find
// each other by name (Obj, GetObj<T>), by interface (Service<T>) or by
// asking a named object to run a task (ExecuteTask and its variants).
//
// Ownership: an object created with an owner (a QObject) dies with that
// owner; every other object the environment creates belongs to the
// environment, which frees those still alive, newest first, when it goes.
// Objects filed with RegisterObject stay their maker's. Every list holds its
// objects weakly: an object destroyed elsewhere simply drops out.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/EnvBaseObject.h"
#include "framework/EventBus.h"
#include "framework/Object.h"
#include "framework/Tasks.h"

namespace morv {

class TqorEnvironment;
class IActionPool;

// Configures each new instance of an entry (object none for an entry that
// was not created at start-up).
using TqorInitFunc = std::function<void(TqorEnvironment* Environment, TObject* Obj)>;
// Makes one instance of an entry's class.
using TqorObjClass = std::function<std::unique_ptr<TObject>()>;

template <class T>
TqorObjClass EnvClass() {
  return [] { return std::unique_ptr<TObject>(new T()); };
}

// An interface under which a start-up object can be published.
struct TServiceID {
  std::type_index Type;
  bool (*ImplementedBy)(const TObject* AObj);
  friend bool operator==(const TServiceID& a, const TServiceID& b) { return a.Type == b.Type; }
};

template <class I>
TServiceID ServiceID() {
  return TServiceID{std::type_index(typeid(I)),
                    [](const TObject* o) { return dynamic_cast<const I*>(o) != nullptr; }};
}

// One entry of the registry.
struct TqorEnvObjectItem {
  TqorObjClass ObjClass;
  qint8 CreatePriority = 9;  // 0 first; negative: never created at start-up
  bool CreateNow = true;
  bool isMainForm = false;  // kept for the record; created like any other entry
  bool isService = false;
  std::vector<TServiceID> IIServices;
  TqorInitFunc InitFunc;
};

// The registry: name (case-sensitive) to entry; it owns its entries.
class TqorEnvObjects {
 public:
  // CreateNow true, priority 9, init routine.
  TqorEnvObjectItem& Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc);
  // The given flag, priority 9.
  TqorEnvObjectItem& Add(const QString& Name, TqorObjClass Class, bool CreateNow);
  // The given priority; CreateNow = (Priority >= 0).
  TqorEnvObjectItem& Add(const QString& Name, TqorObjClass Class, int Priority);
  // All of them, published as a service.
  TqorEnvObjectItem& Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc,
                         std::vector<TServiceID> ServiceIDs, int Priority, bool CreateNow);
  // Priority and init routine; CreateNow = (Priority >= 0).
  TqorEnvObjectItem& Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc, int Priority);

  const TqorEnvObjectItem* Find(const QString& Name) const;
  bool Contains(const QString& Name) const { return Find(Name) != nullptr; }
  bool Remove(const QString& Name);
  int Count() const { return static_cast<int>(FItems.size()); }
  QStringList Names() const;
  const std::map<QString, std::unique_ptr<TqorEnvObjectItem>>& Items() const { return FItems; }

 private:
  TqorEnvObjectItem& Insert(const QString& Name, std::unique_ptr<TqorEnvObjectItem> Item);
  std::map<QString, std::unique_ptr<TqorEnvObjectItem>> FItems;
};

// The process-wide registry, made on the first call; the register functions
// of all libraries fill it before any form exists.
TqorEnvObjects& EnvObjects();

// The published services of an environment: interface to object.
class TmyInterfaceList {
 public:
  TObject* GetInterface(const std::type_index& IID) const;
  bool hasInterface(const std::type_index& IID) const { return GetInterface(IID) != nullptr; }
  bool SupportsInterface(const std::type_index& IID) const { return hasInterface(IID); }
  // Adds or replaces.
  void SetInterface(const TServiceID& IID, TObject* AObj);
  // Adds; a second publication of the same interface fails.
  void AddInterface(const TServiceID& IID, TObject* AObj);
  // Drops every interface that AObj implements.
  void RemoveImplementedBy(const TObject* AObj);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }

  template <class T>
  T* GetInterface() const {
    return dynamic_cast<T*>(GetInterface(std::type_index(typeid(T))));
  }

 private:
  struct Entry {
    TServiceID ID;
    TWeak<TObject> Obj;
  };
  std::map<std::type_index, Entry> FItems;
};

class TqorEnvironment : public TObject {
 public:
  explicit TqorEnvironment(TqorEnvObjects& AEnvObjects);
  // Calls Shutdown(); a subclass that overrides a hook calls Shutdown() in
  // its own destructor, while its hooks are still its own.
  ~TqorEnvironment() override;
  TqorEnvironment(const TqorEnvironment&) = delete;
  TqorEnvironment& operator=(const TqorEnvironment&) = delete;

  // Takes the environment apart (once): every object leaves it
  // (SetEnvironment(none), then AfterInitEnvironment), the bus drops its
  // subscribers, Destroying runs, the objects the environment owns are
  // freed newest first, then the services and the names go.
  void Shutdown();

  // Hooks of subclasses.
  virtual void Destroying() {}
  virtual void CreatingObject(TObject* Obj) {}
  virtual void EnvObjectReadSettings(TObject* Obj) {}
  virtual void EnvObjectUpdateSettings(TObject* Obj) {}
  virtual void EnvObjectWriteSettings(TObject* Obj) {}
  // Delivers the posted events of the bus (not while a delivery runs).
  virtual void DoApplicationIdle();

  // Files an object made elsewhere (it stays its maker's); a name already
  // filed fails with EDuplicateName.
  void RegisterObject(const QString& AObjName, TObject* AObj);
  void ChangeObject(const QString& AObjName, TObject* ANewObj, TObject* AOldObj);
  void RemoveObj(TObject* AObj);
  bool Exists(TObject* AObj) const;
  TObject* Obj(const QString& AName) const;
  QString GetName(TObject* AObj) const;
  QStringList ObjNames() const;

  // The object of that name when it is a T; never creates.
  template <class T>
  T* GetObj(const QString& AName) const {
    return dynamic_cast<T*>(Obj(AName));
  }
  // A new instance of the registered name under a unique name; none when the
  // name is not registered. AOwner, when given, owns it.
  TObject* CreateObj(const QString& AName, QObject* AOwner = nullptr);
  template <class T>
  T* CreateObj(const QString& AName, QObject* AOwner = nullptr) {
    return dynamic_cast<T*>(CreateObj(AName, AOwner));
  }
  TObject* GetOrCreateObj(const QString& AName);
  template <class T>
  T* GetOrCreateObj(const QString& AName) {
    return dynamic_cast<T*>(GetOrCreateObj(AName));
  }

  template <class T>
  T* Service() const {
    return Services.GetInterface<T>();
  }

  void EnvToObject(TObject* AObj);
  void EnvToObject(const QString& AObjName);
  void EnvToObjects();
  void AfterEnvToObject(const QString& AObjName);
  void AfterEnvToObjects();
  void RemoveEnvFromObjects();
  void CreateRegisteredObjects();

  void ExecuteTask(const QString& AObjName, const QString& ATaskName, const QStringList& AParams = {});
  void ExecuteTask1(const QString& AObjName, const QString& ATaskName, const QStringList& AParams,
                    const TObjectList& AObjects);
  bool ExecuteTask2(const QString& AObjName, const QString& ATaskName, QStringList& AParams);
  QString ExecuteTask2(const QString& AObjName, const QString& ATaskName);
  QString ExecuteTask3(const QString& AObjName, const QString& ATaskName, TObject* AObject);
  bool ExecuteTaskBool(const QString& AObjName, const QString& ATaskName, TObject* AObject);
  int ExecuteTaskInt(const QString& AObjName, const QString& ATaskName, TObject* AObject);

  // The framework action pool published by "Actionpool"; cached once found.
  IActionPool* GetActionPool();

  void EnvObjectsReadSettings();
  void EnvObjectsUpdateSettings();
  void EnvObjectsWriteSettings();

  // The environment's own bus.
  TqorEventFIFO* EventFIFO() const { return FEventFIFO.get(); }
  std::shared_ptr<TqorEventFIFO> EventFIFOPtr() const { return FEventFIFO; }
  TqorEnvObjects& EnvObjectsRegistry() const { return *FEnvObjects; }
  bool IsDestroying() const { return FDestroying; }

  QString Name;
  TmyInterfaceList Services;

 protected:
  QString FindUniqueName(const QString& AName) const;
  TObject* CreateClass(const QString& AName, const TqorEnvObjectItem& AItem, QObject* AOwner);
  TObject* TargetFor(const QString& AObjName, const QString& ATaskName);

 private:
  bool IsFiled(const QString& AName) const;
  void AddObject(const QString& AName, TObject* AObj);

  bool FDestroying = false;
  bool FShutDown = false;
  TqorEnvObjects* FEnvObjects;
  TWeak<TObject> FActionPool;
  std::map<QString, TWeak<TObject>> FObjects;
  // what the environment owns, in order of creation
  std::vector<TWeak<TObject>> FOwned;
  std::shared_ptr<TqorEventFIFO> FEventFIFO;
};

// The object behind a reference as a T; a failed test throws std::bad_cast.
template <class T, class U>
T& IntfAs(U* AIntf) {
  return dynamic_cast<T&>(*AIntf);
}

// The list of all environments, by name; it owns them.
class TqorEnvironments {
 public:
  TqorEnvironments();
  ~TqorEnvironments();
  TqorEnvironments(const TqorEnvironments&) = delete;
  TqorEnvironments& operator=(const TqorEnvironments&) = delete;

  TqorEnvironment* NewEnvironment(const QString& AName, TqorEnvObjects& AEnvObjects);
  // Adds an environment made by the application (a subclass); a name that
  // is taken fails with EDuplicateName.
  TqorEnvironment* Add(const QString& AName, std::unique_ptr<TqorEnvironment> AEnvironment);
  QString NewName(const QString& AName) const;
  TqorEnvironment* byName(const QString& AName) const;
  QList<TqorEnvironment*> All() const;
  int Count() const { return static_cast<int>(FList.size()); }
  // Frees every environment, newest first.
  void Clear();

  // Delivers the posted events of every environment that is not going away.
  // The application calls it whenever its event loop is about to wait.
  virtual void OnApplicationIdle();

 private:
  void HookIdle();
  std::vector<std::pair<QString, std::unique_ptr<TqorEnvironment>>> FList;
  std::unique_ptr<QObject> FAppEvents;  // context of the idle connection
};

// The process-wide list of environments. The application clears it before
// its QApplication goes.
TqorEnvironments& Environments();

// The environment whose named objects contain Obj; none if none does.
TqorEnvironment* Environment1(TObject* Obj);

// Errors that reach the idle drain go here: to
// FrameworkHooks().ApplicationErrorHandler (framework/Hooks.h), where the
// program shows them; without one they are logged.
void HandleApplicationError(const QString& AMessage);

}  // namespace morv
