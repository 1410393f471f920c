#pragma once
// TffBase: the base of every embedded page, panel, tree, side panel and
// dialog. It ties a form to its environment (event bus, image service,
// action pool), to the one data object it shows (observed while held) and
// to the look-up side panel of the window it sits in.
//
// Life cycle when the environment creates a form by name:
//   construction (observer made) -> SetEnvironment (joins the bus) -> the
//   entry's init routine -> AfterInitEnvironment: InitImagesSVG, InitImages,
//   look-up discovery through the owners (the Qt parent chain), InitLang,
//   InitActions -> SetData -> AfterSetData.
// A form made with its constructor gets the construction step only; its
// maker wires it. Destruction lets go of the data, leaves the bus and the
// environment. The form holds its data, environment and side panel weakly:
// whichever dies first leaves no dangling pointer behind.

#include <QWidget>
#include <memory>

#include "views/Events.h"
#include "framework/EventBus.h"
#include "framework/Object.h"
#include "framework/Observer.h"
#include "framework/Tasks.h"
#include "views/FormInterfaces.h"

class QScrollBar;

namespace morv {

class IActionPool;
class IImages;
class IImagesSVG;
class TqorEnvironment;
class TSelectionList;
class TValueData;

class TffBase : public QWidget,
                public TObject,
                public IMorvCommonForm,
                public ILookupSupport,
                public IMorvData,
                public IEnvironment,
                public IInitLang,
                public IqorEventSupport,
                public IOwnedObject {
  Q_OBJECT
 public:
  explicit TffBase(QWidget* AParent = nullptr);
  ~TffBase() override;

  // --- virtual operations, in their order
  // Hook: every caption from the language table.
  void InitLang() override;
  // Hook (event 52): the form's own values into the settings tree.
  virtual void WriteSettings();
  // Event 1 runs InitLang, event 52 WriteSettings; others are ignored.
  void DoEventFIFO(IqorEvent& AEvent) override;
  // Hook: structural notices ("&Obs...") of the observed data.
  virtual void DoObserverUpdateObj(const QString& ANotice, TObject* AObj);
  // A stored change of a value runs ValueChanged.
  virtual void DoObserverUpdateValue(const QString& ANotice, TObject* AObj);
  // A change about to be stored runs ValueChanging.
  virtual void DoObserverValueChanging(TObject* AObj, QString& ANewValue, bool& ACanChange);
  // Hooks: show the current data / several selected objects.
  virtual void UpdateGUIData();
  virtual void UpdateGUIDatas(TSelectionList* ASelection);
  TBaseData* GetData() const override;
  // Hook, run by SetData after the data is stored and before it is observed
  // (also with none).
  virtual void SettingData(TBaseData* AData);
  // UpdateGUIData; then for data that carries a selection, UpdateGUIDatas.
  void AfterSetData() override;
  void SetEnvironment(TqorEnvironment* AEnvironment) override;
  void AfterInitEnvironment() override;
  void SetLookupDlg(ILookupDlg* APanel) override;
  // Hook: bind the side panel to the focused value.
  void InitLookup() override;
  virtual void InitImages(IImages* AImages);
  virtual void InitImagesSVG(IImagesSVG* AImages);
  // Hook: fetch commands from the program-wide action pool.
  virtual void InitActions(IActionPool* APool);
  // Hook: focus the form's main control.
  void MakeFocus() override;
  // Hooks: veto or alter a change before it is stored; react to it after.
  virtual void ValueChanging(TValueData* AValue, QString& ANewValue, bool& ACanChange);
  virtual void ValueChanged(TValueData* AValue);

  // --- further operations
  // The environment set, else the one whose objects hold this form; none.
  TqorEnvironment* GetEnvironment() const;
  // Same object: nothing. Otherwise the old one is no longer observed, the
  // new one stored, SettingData run, and then the new one observed.
  void SetData(TBaseData* AData) override;
  TBaseData* Data() const { return GetData(); }
  // The side panel, none when there is none or it has gone.
  ILookupDlg* GetLookupDlg() const override;
  // Takes the panel of the first owner that carries one (see the header).
  void FindLookupDlg();
  void ClearLookup() override;
  int GetCurrentFormPPI() const;
  int CurrentFormPPI() const { return GetCurrentFormPPI(); }

  // A form made by the environment with an owner sits in that owner.
  void SetOwner(QObject* AOwner) override;

  // The form scrolls itself with the wheel when it sits in a scroll area
  // and AutoScroll is on (the default).
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool AValue) { FAutoScroll = AValue; }

 protected:
  void wheelEvent(QWheelEvent* AEvent) override;
  // The vertical bar of the scroll area that shows this form; none.
  QScrollBar* VertScrollBar() const;
  const std::shared_ptr<TObserver>& DataObserver() const { return FDataObserver; }

 private:
  void FormCreate();
  void FormDestroy();

  TWeak<TObject> FEnvironment;
  TWeak<TObject> FData;
  std::shared_ptr<TObserver> FDataObserver;
  ILookupDlg* FLookupDlg = nullptr;
  TWeak<TObject> FLookupAlive;  // the panel's object, when it is one
  bool FLookupWeak = false;
  bool FAutoScroll = true;
};

// A page of the main window.
class TffBaseMain : public TffBase, public IMorvMainForm {
  Q_OBJECT
 public:
  explicit TffBaseMain(QWidget* AParent = nullptr);

  TMorvOutLookItem GetOutlookItem() const override { return FOutlookItem; }
  void SetOutlookItem(TMorvOutLookItem AItem) override { FOutlookItem = AItem; }
  TMorvOutLookItem OutlookItem() const { return FOutlookItem; }
  // True in the base.
  bool CanCloseForm() override;

 private:
  TMorvOutLookItem FOutlookItem = olHome;
};

}  // namespace morv
