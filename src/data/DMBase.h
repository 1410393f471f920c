#pragma once
// The base of every data module of the domains (welders, WPS, WPQR, PQR,
// other commands, images, plug-ins, common texts).
//
// A data module is a non-visual object the environment creates from its
// registry. The base links it to its environment and that environment's
// event bus, holds the document node it works on, and offers the hooks a
// module fills in: its texts (InitLang, again on every change of language,
// event 1), its icons (InitImages, when the environment offers the image
// service), a new document (AfterSetData) and its commands
// (RegisterActions).
//
// IMorvData is the way the environment and the document windows hand a
// document to a module or a form after creating it by name.
//
// Lifetime: the environment owns the modules it created; a module holds its
// environment and its document weakly. A module that is destroyed first
// leaves its environment and the bus on its own.

#include <QObject>

#include "framework/EventBus.h"
#include "framework/Object.h"
#include "framework/Tasks.h"

namespace morv {

class TBaseData;
class IImages;

// A form, module or printout that is handed a document.
class IMorvData {
 public:
  virtual ~IMorvData() = default;
  virtual TBaseData* GetData() const = 0;
  // Stores the document (not owned).
  virtual void SetData(TBaseData* AData) = 0;
  // The document has been handed over: show it, react to it.
  virtual void AfterSetData() = 0;
};

class TDMBase : public QObject,
                public TObject,
                public IActionPoolRegister,
                public IEnvironment,
                public IMorvData,
                public IqorEventSupport {
 public:
  explicit TDMBase(QObject* AParent = nullptr);
  // Leaves the environment (which forgets the module) and its bus.
  ~TDMBase() override;
  TDMBase(const TDMBase&) = delete;
  TDMBase& operator=(const TDMBase&) = delete;

  // The environment set on the module; without one, the environment that
  // holds the module among its objects; none when neither exists.
  TqorEnvironment* GetEnvironment() const;

  // ------------------------------------------------------------ virtual operations
  // Event 1 (language changed) runs InitLang; other events are ignored.
  void DoEventFIFO(IqorEvent& AEvent) override;
  // Hook: the module's texts in the current language.
  virtual void InitLang() {}
  // Hook: the module takes its icons from the image service.
  virtual void InitImages(IImages* AImages) {}
  // Hook: a new document was handed to the module.
  void AfterSetData() override {}
  // Nothing when unchanged; otherwise leaves the old environment's bus,
  // stores the new environment and subscribes to its bus.
  void SetEnvironment(TqorEnvironment* AEnvironment) override;
  // With an environment: InitImages when it offers the image service, then
  // InitLang. Without one nothing.
  void AfterInitEnvironment() override;
  // Hook: the module files its commands in the action pool.
  void RegisterActions() override {}

  // ------------------------------------------------------------ IMorvData
  TBaseData* GetData() const override;
  // Stores AData and runs AfterSetData, when AData differs from the present.
  void SetData(TBaseData* AData) override;

 private:
  TWeak<TObject> FEnvironment;
  TWeak<TObject> FData;
};

}  // namespace morv
