#include "framework/Environment.h"

#include <QAbstractEventDispatcher>
#include <QtDebug>

#include "framework/ActionPool.h"
#include "framework/Hooks.h"

namespace morv {

EDuplicateName::EDuplicateName(const QString& AName)
    : EqorError(("Duplicates not allowed: " + AName).toStdString()) {}

// --- TqorEnvBaseObject ------------------------------------------------------

TqorEnvBaseObject::~TqorEnvBaseObject() {
  if (TqorEnvironment* env = Environment()) env->RemoveObj(this);
}

void TqorEnvBaseObject::SetEnvironment(TqorEnvironment* AEnvironment) {
  if (Environment() != AEnvironment) FEnvironment = AEnvironment;
}

TqorEnvironment* TqorEnvBaseObject::Environment() const {
  return static_cast<TqorEnvironment*>(FEnvironment.get());
}

// --- TqorEnvObjects ---------------------------------------------------------

TqorEnvObjectItem& TqorEnvObjects::Insert(const QString& Name, std::unique_ptr<TqorEnvObjectItem> Item) {
  if (FItems.count(Name)) throw EDuplicateName(Name);
  TqorEnvObjectItem& ref = *Item;
  FItems.emplace(Name, std::move(Item));
  return ref;
}

TqorEnvObjectItem& TqorEnvObjects::Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc) {
  auto item = std::make_unique<TqorEnvObjectItem>();
  item->ObjClass = std::move(Class);
  item->InitFunc = std::move(InitFunc);
  return Insert(Name, std::move(item));
}

TqorEnvObjectItem& TqorEnvObjects::Add(const QString& Name, TqorObjClass Class, bool CreateNow) {
  auto item = std::make_unique<TqorEnvObjectItem>();
  item->ObjClass = std::move(Class);
  item->CreateNow = CreateNow;
  return Insert(Name, std::move(item));
}

TqorEnvObjectItem& TqorEnvObjects::Add(const QString& Name, TqorObjClass Class, int Priority) {
  auto item = std::make_unique<TqorEnvObjectItem>();
  item->ObjClass = std::move(Class);
  item->CreatePriority = static_cast<qint8>(Priority);
  item->CreateNow = Priority >= 0;
  return Insert(Name, std::move(item));
}

TqorEnvObjectItem& TqorEnvObjects::Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc,
                                       std::vector<TServiceID> ServiceIDs, int Priority, bool CreateNow) {
  auto item = std::make_unique<TqorEnvObjectItem>();
  item->ObjClass = std::move(Class);
  item->InitFunc = std::move(InitFunc);
  item->IIServices = std::move(ServiceIDs);
  item->CreatePriority = static_cast<qint8>(Priority);
  item->CreateNow = CreateNow;
  item->isService = true;
  return Insert(Name, std::move(item));
}

TqorEnvObjectItem& TqorEnvObjects::Add(const QString& Name, TqorObjClass Class, TqorInitFunc InitFunc,
                                       int Priority) {
  auto item = std::make_unique<TqorEnvObjectItem>();
  item->ObjClass = std::move(Class);
  item->InitFunc = std::move(InitFunc);
  item->CreatePriority = static_cast<qint8>(Priority);
  item->CreateNow = Priority >= 0;
  return Insert(Name, std::move(item));
}

const TqorEnvObjectItem* TqorEnvObjects::Find(const QString& Name) const {
  auto it = FItems.find(Name);
  return it == FItems.end() ? nullptr : it->second.get();
}

bool TqorEnvObjects::Remove(const QString& Name) { return FItems.erase(Name) > 0; }

QStringList TqorEnvObjects::Names() const {
  QStringList r;
  for (const auto& [name, item] : FItems) r << name;
  return r;
}

TqorEnvObjects& EnvObjects() {
  static TqorEnvObjects registry;
  return registry;
}

// --- TmyInterfaceList -------------------------------------------------------

TObject* TmyInterfaceList::GetInterface(const std::type_index& IID) const {
  auto it = FItems.find(IID);
  return it == FItems.end() ? nullptr : it->second.Obj.get();
}

void TmyInterfaceList::SetInterface(const TServiceID& IID, TObject* AObj) {
  FItems.insert_or_assign(IID.Type, Entry{IID, TWeak<TObject>(AObj)});
}

void TmyInterfaceList::AddInterface(const TServiceID& IID, TObject* AObj) {
  auto it = FItems.find(IID.Type);
  // a publisher that has died no longer holds its interface
  if (it != FItems.end() && it->second.Obj) throw EDuplicateName(QString::fromLatin1(IID.Type.name()));
  SetInterface(IID, AObj);
}

void TmyInterfaceList::RemoveImplementedBy(const TObject* AObj) {
  for (auto it = FItems.begin(); it != FItems.end();) {
    if (it->second.ID.ImplementedBy(AObj))
      it = FItems.erase(it);
    else
      ++it;
  }
}

// --- TqorEnvironment --------------------------------------------------------

TqorEnvironment::TqorEnvironment(TqorEnvObjects& AEnvObjects)
    : FEnvObjects(&AEnvObjects), FEventFIFO(std::make_shared<TqorEventFIFO>()) {
  // the bus is filed by name but not handed the environment
  FObjects.emplace(QStringLiteral("EventFIFO"), TWeak<TObject>(FEventFIFO.get()));
}

TqorEnvironment::~TqorEnvironment() { Shutdown(); }

void TqorEnvironment::Shutdown() {
  if (FShutDown) return;
  FShutDown = true;
  FDestroying = true;
  RemoveEnvFromObjects();
  FEventFIFO->AlleAbmelden();
  Destroying();
  // what the environment owns goes newest first; objects that died earlier
  // (or with an owner) are skipped
  while (!FOwned.empty()) {
    TObject* obj = FOwned.back().get();
    FOwned.pop_back();
    delete obj;
  }
  Services.Clear();
  FObjects.clear();
  FActionPool.reset();
}

void TqorEnvironment::DoApplicationIdle() {
  if (FEventFIFO && FEventFIFO->hasPostEvents() && !FEventFIFO->isDelivering()) FEventFIFO->PostEventsNow();
}

bool TqorEnvironment::IsFiled(const QString& AName) const {
  auto it = FObjects.find(AName);
  return it != FObjects.end() && it->second;
}

void TqorEnvironment::AddObject(const QString& AName, TObject* AObj) {
  if (IsFiled(AName)) throw EDuplicateName(AName);
  FObjects.insert_or_assign(AName, TWeak<TObject>(AObj));
}

void TqorEnvironment::RegisterObject(const QString& AObjName, TObject* AObj) {
  if (!AObj) return;
  AddObject(AObjName, AObj);
  EnvToObject(AObj);
}

void TqorEnvironment::ChangeObject(const QString& AObjName, TObject* ANewObj, TObject* AOldObj) {
  RemoveObj(AOldObj);
  RegisterObject(AObjName, ANewObj);
}

void TqorEnvironment::RemoveObj(TObject* AObj) {
  if (!AObj) return;
  for (auto it = FObjects.begin(); it != FObjects.end(); ++it) {
    if (it->second.get() == AObj) {
      FObjects.erase(it);  // only the first name; other names of it stay
      break;
    }
  }
  Services.RemoveImplementedBy(AObj);
}

bool TqorEnvironment::Exists(TObject* AObj) const {
  if (!AObj) return false;
  for (const auto& [name, obj] : FObjects)
    if (obj.get() == AObj) return true;
  return false;
}

TObject* TqorEnvironment::Obj(const QString& AName) const {
  auto it = FObjects.find(AName);
  return it == FObjects.end() ? nullptr : it->second.get();
}

QString TqorEnvironment::GetName(TObject* AObj) const {
  if (!AObj) return {};
  for (const auto& [name, obj] : FObjects)
    if (obj.get() == AObj) return name;
  return {};
}

QStringList TqorEnvironment::ObjNames() const {
  QStringList r;
  for (const auto& [name, obj] : FObjects)
    if (obj) r << name;
  return r;
}

QString TqorEnvironment::FindUniqueName(const QString& AName) const {
  if (!IsFiled(AName)) return AName;
  for (int i = 1;; ++i) {
    const QString candidate = AName + u'_' + QString::number(i);
    if (!IsFiled(candidate)) return candidate;
  }
}

TObject* TqorEnvironment::CreateClass(const QString& AName, const TqorEnvObjectItem& AItem, QObject* AOwner) {
  if (!AItem.ObjClass) throw EqorError(("No class registered for " + AName).toStdString());
  std::unique_ptr<TObject> inst = AItem.ObjClass();
  if (!inst) throw EqorError(("No instance made for " + AName).toStdString());
  TObject* obj = inst.release();
  if (AOwner) {
    if (auto* owned = dynamic_cast<IOwnedObject*>(obj)) owned->SetOwner(AOwner);
    // the owner frees it when it goes, unless it died before
    QObject::connect(AOwner, &QObject::destroyed, [w = TWeak<TObject>(obj)]() { delete w.get(); });
  } else {
    FOwned.emplace_back(obj);
  }
  AddObject(AName, obj);
  return obj;
}

void TqorEnvironment::EnvToObject(TObject* AObj) {
  if (!AObj) return;
  TWeak<TObject> alive(AObj);
  if (auto* env = dynamic_cast<IEnvironment*>(AObj)) env->SetEnvironment(this);
  if (!alive) return;
  if (auto* reg = dynamic_cast<IActionPoolRegister*>(AObj)) reg->RegisterActions();
}

void TqorEnvironment::EnvToObject(const QString& AObjName) { EnvToObject(Obj(AObjName)); }

void TqorEnvironment::EnvToObjects() {
  std::vector<TWeak<TObject>> objs;
  for (const auto& [name, obj] : FObjects) objs.push_back(obj);
  for (const auto& w : objs) EnvToObject(w.get());
}

void TqorEnvironment::AfterEnvToObject(const QString& AObjName) {
  if (auto* env = dynamic_cast<IEnvironment*>(Obj(AObjName))) env->AfterInitEnvironment();
}

void TqorEnvironment::AfterEnvToObjects() {
  // objects created during the pass are not visited by it
  const QStringList names = ObjNames();
  for (const QString& name : names) AfterEnvToObject(name);
}

void TqorEnvironment::RemoveEnvFromObjects() {
  std::vector<TWeak<TObject>> objs;
  for (const auto& [name, obj] : FObjects)
    if (dynamic_cast<IEnvironment*>(obj.get())) objs.push_back(obj);
  for (const auto& w : objs)
    if (auto* env = dynamic_cast<IEnvironment*>(w.get())) env->SetEnvironment(nullptr);
  for (const auto& w : objs)
    if (auto* env = dynamic_cast<IEnvironment*>(w.get())) env->AfterInitEnvironment();
}

void TqorEnvironment::CreateRegisteredObjects() {
  for (int prio = 0; prio <= 9; ++prio) {
    // no order holds inside a priority
    const QStringList names = FEnvObjects->Names();
    for (const QString& name : names) {
      const TqorEnvObjectItem* item = FEnvObjects->Find(name);
      if (!item || item->CreatePriority != prio) continue;
      const TqorInitFunc init = item->InitFunc;
      TObject* result = nullptr;
      if (item->CreateNow) {
        result = CreateClass(name, *item, nullptr);
        const bool isService = item->isService;
        const std::vector<TServiceID> services = item->IIServices;
        TWeak<TObject> alive(result);
        EnvToObject(result);
        if (isService && alive)
          for (const TServiceID& id : services)
            if (id.ImplementedBy(result)) Services.AddInterface(id, result);
      }
      // the init routine runs in its pass even for an entry not created now
      if (init) init(this, result);
    }
  }
}

TObject* TqorEnvironment::CreateObj(const QString& AName, QObject* AOwner) {
  const TqorEnvObjectItem* item = FEnvObjects->Find(AName);
  if (!item) return nullptr;
  const TqorInitFunc init = item->InitFunc;
  const QString name = FindUniqueName(AName);
  TObject* result = CreateClass(name, *item, AOwner);
  TWeak<TObject> alive(result);
  EnvToObject(result);
  if (init && alive) init(this, result);
  if (alive) AfterEnvToObject(name);
  if (alive) CreatingObject(result);
  if (alive) EnvObjectReadSettings(result);
  return alive.get();
}

TObject* TqorEnvironment::GetOrCreateObj(const QString& AName) {
  if (TObject* o = Obj(AName)) return o;
  return CreateObj(AName);
}

TObject* TqorEnvironment::TargetFor(const QString& AObjName, const QString& ATaskName) {
  if (ATaskName.contains(QStringLiteral("CreateNew"))) return CreateObj(AObjName);
  return GetOrCreateObj(AObjName);
}

void TqorEnvironment::ExecuteTask(const QString& AObjName, const QString& ATaskName,
                                  const QStringList& AParams) {
  if (auto* t = dynamic_cast<ITask*>(TargetFor(AObjName, ATaskName))) t->ExecuteTask(ATaskName, AParams);
}

void TqorEnvironment::ExecuteTask1(const QString& AObjName, const QString& ATaskName,
                                   const QStringList& AParams, const TObjectList& AObjects) {
  if (auto* t = dynamic_cast<ITask1*>(TargetFor(AObjName, ATaskName)))
    t->ExecuteTask1(ATaskName, AParams, AObjects);
}

bool TqorEnvironment::ExecuteTask2(const QString& AObjName, const QString& ATaskName, QStringList& AParams) {
  if (auto* t = dynamic_cast<ITask2*>(TargetFor(AObjName, ATaskName)))
    return t->ExecuteTask2(ATaskName, AParams);
  return false;
}

QString TqorEnvironment::ExecuteTask2(const QString& AObjName, const QString& ATaskName) {
  QStringList params{QString()};
  ExecuteTask2(AObjName, ATaskName, params);
  return params.value(0);
}

QString TqorEnvironment::ExecuteTask3(const QString& AObjName, const QString& ATaskName, TObject* AObject) {
  auto* t = dynamic_cast<ITask3*>(TargetFor(AObjName, ATaskName));
  if (!t) return {};
  QStringList params{QString()};
  t->ExecuteTask3(ATaskName, params, TObjectList{AObject});
  return params.value(0);
}

bool TqorEnvironment::ExecuteTaskBool(const QString& AObjName, const QString& ATaskName, TObject* AObject) {
  if (auto* t = dynamic_cast<ITaskBool*>(TargetFor(AObjName, ATaskName)))
    return t->ExecuteTaskBool(ATaskName, AObject);
  return false;
}

int TqorEnvironment::ExecuteTaskInt(const QString& AObjName, const QString& ATaskName, TObject* AObject) {
  if (auto* t = dynamic_cast<ITaskInt*>(TargetFor(AObjName, ATaskName)))
    return t->ExecuteTaskInt(ATaskName, AObject);
  return -1;
}

IActionPool* TqorEnvironment::GetActionPool() {
  if (!FActionPool) {
    // a failed look-up caches nothing and is repeated next time
    TObject* o = Services.GetInterface(std::type_index(typeid(IActionPool)));
    if (dynamic_cast<IActionPool*>(o)) FActionPool = o;
  }
  return dynamic_cast<IActionPool*>(FActionPool.get());
}

void TqorEnvironment::EnvObjectsReadSettings() {
  std::vector<TWeak<TObject>> objs;
  for (const auto& [name, obj] : FObjects) objs.push_back(obj);
  for (const auto& w : objs)
    if (w) EnvObjectReadSettings(w.get());
}

void TqorEnvironment::EnvObjectsUpdateSettings() {
  std::vector<TWeak<TObject>> objs;
  for (const auto& [name, obj] : FObjects) objs.push_back(obj);
  for (const auto& w : objs)
    if (w) EnvObjectUpdateSettings(w.get());
}

void TqorEnvironment::EnvObjectsWriteSettings() {
  std::vector<TWeak<TObject>> objs;
  for (const auto& [name, obj] : FObjects) objs.push_back(obj);
  for (const auto& w : objs)
    if (w) EnvObjectWriteSettings(w.get());
}

// --- TqorEnvironments -------------------------------------------------------

TqorEnvironments::TqorEnvironments() { HookIdle(); }

TqorEnvironments::~TqorEnvironments() {
  FAppEvents.reset();
  Clear();
}

void TqorEnvironments::HookIdle() {
  if (FAppEvents) return;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (!dispatcher) return;  // no event loop yet: hooked when an environment is added
  FAppEvents = std::make_unique<QObject>();
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, FAppEvents.get(),
                   [this] { OnApplicationIdle(); });
}

TqorEnvironment* TqorEnvironments::NewEnvironment(const QString& AName, TqorEnvObjects& AEnvObjects) {
  auto env = std::make_unique<TqorEnvironment>(AEnvObjects);
  env->Name = AName;
  return Add(AName, std::move(env));
}

TqorEnvironment* TqorEnvironments::Add(const QString& AName, std::unique_ptr<TqorEnvironment> AEnvironment) {
  if (byName(AName)) throw EDuplicateName(AName);
  HookIdle();
  TqorEnvironment* env = AEnvironment.get();
  FList.emplace_back(AName, std::move(AEnvironment));
  return env;
}

QString TqorEnvironments::NewName(const QString& AName) const {
  for (int i = 0;; ++i) {
    const QString candidate = AName + QString::number(i);
    if (!byName(candidate)) return candidate;
  }
}

TqorEnvironment* TqorEnvironments::byName(const QString& AName) const {
  for (const auto& [name, env] : FList)
    if (name == AName) return env.get();
  return nullptr;
}

QList<TqorEnvironment*> TqorEnvironments::All() const {
  QList<TqorEnvironment*> r;
  for (const auto& [name, env] : FList) r << env.get();
  return r;
}

void TqorEnvironments::Clear() {
  while (!FList.empty()) {
    std::unique_ptr<TqorEnvironment> env = std::move(FList.back().second);
    FList.pop_back();
    env->Shutdown();
    env.reset();
  }
}

void TqorEnvironments::OnApplicationIdle() {
  std::vector<TWeak<TObject>> envs;
  for (const auto& [name, env] : FList) envs.emplace_back(env.get());
  for (const auto& w : envs) {
    auto* env = static_cast<TqorEnvironment*>(w.get());
    if (!env || env->IsDestroying()) continue;
    // nothing may leave a slot of the event loop by an exception
    try {
      env->DoApplicationIdle();
    } catch (const std::exception& e) {
      HandleApplicationError(QString::fromUtf8(e.what()));
    } catch (...) {
      HandleApplicationError(QStringLiteral("Unknown error"));
    }
  }
}

TqorEnvironments& Environments() {
  static TqorEnvironments list;
  return list;
}

TqorEnvironment* Environment1(TObject* Obj) {
  if (!Obj) return nullptr;
  for (TqorEnvironment* env : Environments().All())
    if (!env->IsDestroying() && env->Exists(Obj)) return env;
  return nullptr;
}

void HandleApplicationError(const QString& AMessage) {
  if (const auto& handler = FrameworkHooks().ApplicationErrorHandler)
    handler(AMessage);
  else
    qWarning().noquote() << AMessage;
}

}  // namespace morv
