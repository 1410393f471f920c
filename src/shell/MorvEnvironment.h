#pragma once
// The application environment "ENV_MAIN" and its creation at start-up.
//
// TMorvEnvironment adds to the framework environment what the program's
// forms expect of it: the data pool (the live welder register, WPQR
// collection and WPS file list, published in its services), the view states
// of the welder and WPQR pages (their changes become events 25 and 26), the
// image services, the hand-over of the WPQR collection and its file list to
// every object it creates (IMorvWPQR, IMorvWPQRFiles) and the creation of a
// form for a document: by name, with its owner, its catalogue entry and its
// data (CreateObj with four arguments). Lower libraries read the view states
// and set the destination of a list printout through IMorvPrintEnvironment.

#include <QPair>
#include <memory>
#include <vector>

#include "views/Events.h"
#include "framework/Environment.h"
#include "print/config/PrintSettingsIO.h"
#include "views/ViewStates.h"

class QObject;

namespace morv {

class IImages;
class IImagesSVG;
class TBaseData;
class TMorvDataPool;

class TMorvEnvironment : public TqorEnvironment, public IMorvPrintEnvironment {
 public:
  // Makes the data pool and the view states: the libraries are registered
  // and the field catalogues loaded before.
  explicit TMorvEnvironment(TqorEnvObjects& AEnvObjects);
  ~TMorvEnvironment() override;
  // After the inherited step, frees the data pool.
  void Destroying() override;
  // DataToObject of an object created on demand.
  void CreatingObject(TObject* AObj) override;

  TMorvDataPool* DataPool() const { return FDataPool.get(); }
  TGUIViewStates& GUIViewStates() override { return *FGUIViewStates; }
  // The destination of the list printout in progress.
  TMorvPrintDest PrintDest() const override { return FPrintDest; }
  void SetPrintDest(TMorvPrintDest ADest) override { FPrintDest = ADest; }

  // The image service published here (IImages); none when none is.
  IImages* GetImages() const;
  // The vector image service; no object of this program publishes one.
  IImagesSVG* GetImagesSVG() const;

  using TqorEnvironment::CreateObj;
  // A new instance of the registered name (nothing for an unknown name),
  // owned by AOwner; a form that builds itself from a catalogue
  // (IDataTree) gets the entry of AData, else the root of the matrix
  // AMatrixName, with the data's norm ("E" without data); then, with data,
  // SetData and AfterSetData (IMorvData).
  TObject* CreateObj(const QString& AName, QObject* AOwner, TBaseData* AData, const QString& AMatrixName);
  template <class T>
  T* CreateObj(const QString& AName, QObject* AOwner, TBaseData* AData, const QString& AMatrixName) {
    return dynamic_cast<T*>(CreateObj(AName, AOwner, AData, AMatrixName));
  }

  // Hands AObj the WPQR collection (IMorvWPQR), then the WPQR file list
  // (IMorvWPQRFiles), each followed by its After step.
  void DataToObject(TObject* AObj);
  // DataToObject for every object filed now.
  void DataToObjects();

 private:
  void DoViewStateChanged(TViewStateChangeKind AKind);

  std::unique_ptr<TGUIViewStates> FGUIViewStates;
  std::unique_ptr<TMorvDataPool> FDataPool;
  TMorvPrintDest FPrintDest;
};


// Files every library's classes in the registry, in dependency order (the
// shell's own last); runs once per process.
void RegisterLibraries();
// Files the shell's objects: the navigation bar "ffOutlook" and the
// information box "ffInfoBox1" (priority 9, created at start).
void registerShellObjects();

// Objects made before the environment that it files under their registered
// names instead of making a second instance ("DMImages", "ffProgress").
using TStartupObjects = std::vector<QPair<QString, TObject*>>;

// Makes "ENV_MAIN" on the registry EnvObjects(), adds it to Environments(),
// files AMainWindow under "ffMain" and the start-up objects under their
// names (published under their services), publishes the environment's bus
// as the global EventFIFO, creates the registered objects priority by
// priority, tells them the environment is complete, hands every object the
// WPQR data and sends event 90.
TMorvEnvironment* CreateEnvironmentMain(TObject* AMainWindow, const TStartupObjects& AStartupObjects = {});
// The application environment; none before CreateEnvironmentMain and after
// DoneEnvironmentMain.
TMorvEnvironment* MainEnv();
// Frees every environment and lets go of the global bus; the program calls
// it before its QApplication goes.
void DoneEnvironmentMain();

}  // namespace morv
