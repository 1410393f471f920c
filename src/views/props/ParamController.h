#pragma once
// The binding of editors to data values. One TMorvParamController ties one
// "/"-separated attribute path (such as "State", "Remark", "Pic1/Data") to
// one editor (IMorvCtrl). Bound to one object it shows that object's value
// and observes it; bound to a selection it collects the value of every
// selected object that carries the path, shows it when exactly one does and
// "nil" otherwise (also when their values agree), and a commit writes the
// editor's text into every collected value.
//
// A commit that a value would not keep through a save and a load (see
// TValueData::TextRefusal) is refused with a message and writes nothing.
//
// With nothing to bind (no object, an empty selection) the editor is
// emptied and disabled, so that typing into it can't silently go nowhere;
// the next binding that finds an object enables it again.
//
// The controllers of a page live in its TMorvParamsControlling, which owns
// them. A controller observes at most one value (the first it found, when it
// is the only one) and unsubscribes from everything it holds when it is
// unbound or destroyed, so no observer outlives its page.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "data/node/ValueData.h"
#include "framework/Object.h"
#include "framework/Observer.h"

class QWidget;

namespace morv {

class IMorvCtrl;
class TBaseData;
class TSelectionList;

// After every update of the editor: the first bound value (none) and the
// text shown ("nil" without a single value).
using TMorvParamChangeEvent = std::function<void(TValueData* BaseParam, const QString& GUIValue)>;
// The page may supply the label text of the bound value.
using TUloGetCaptionEvent = std::function<void(TValueData* BaseParam, QString& ACaption)>;

class TMorvParamController {
 public:
  // Stores the path and the editor and installs itself as the editor's
  // commit handler (replacing any other).
  TMorvParamController(const QString& AValueName, IMorvCtrl* AEdit);
  virtual ~TMorvParamController();
  TMorvParamController(const TMorvParamController&) = delete;
  TMorvParamController& operator=(const TMorvParamController&) = delete;

  // Commits what was typed into the values bound so far, unbinds, then
  // binds the value of the path under Data.
  void UpdateData(TBaseData* Data);
  // The same for the value of each selected item, in selection order.
  void UpdateDatas(TSelectionList* SelDatas);
  // The editor's label from the bound value (OnGetCaption, else the
  // catalogue caption); without a bound value the label stays.
  void UpdateLabel();
  // Forgets every bound value and unsubscribes from it.
  void Cleanup();
  // The editor's commit: the text goes into every bound value, in order.
  void DoOnValue(IMorvCtrl* Sender, const QString& AValue);

  const QString& ValueName() const { return FValueName; }
  // None once an editor that is a widget has been destroyed.
  IMorvCtrl* Edit() const { return FEditIsObject && !FEditAlive ? nullptr : FEdit; }
  TValueData* BaseParam() const { return FBaseParam.get(); }
  // The values bound now (those still alive).
  std::vector<TValueData*> Params() const;
  void SetOnParamUpdate(TMorvParamChangeEvent AHandler) { FOnParamUpdate = std::move(AHandler); }
  void SetOnGetCaption(TUloGetCaptionEvent AHandler) { FOnGetCaption = std::move(AHandler); }
  // The observer that the bound value holds (weakly).
  const std::shared_ptr<TObserver>& Observer() const { return FObserver; }

 protected:
  // Hook after every update of the editor; nothing in the base.
  virtual void UpdateCanEditState() {}

 private:
  void UpdateOneData(TBaseData* Data);
  // The editor's text not committed yet goes into the values bound now.
  void CommitBeforeRebind();
  // A value notice of the observed value.
  void updateValue(const QString& Value, TObject* obj);
  void ShowText(const QString& AText);
  // No object to bind: the editor shows "nil" and takes no input.
  void ShowNothingBound();
  void SetEditEnabled(bool AEnabled);

  IMorvCtrl* FEdit = nullptr;
  QPointer<QObject> FEditAlive;
  bool FEditIsObject = false;
  std::vector<TWeak<TValueData>> FParams;
  QString FValueName;
  TWeak<TValueData> FBaseParam;
  TMorvParamChangeEvent FOnParamUpdate;
  TUloGetCaptionEvent FOnGetCaption;
  std::shared_ptr<TObserver> FObserver;
  bool FDisabledHere = false;
};

// The controllers of one page, owned.
class TMorvParamsControlling {
 public:
  TMorvParamsControlling() = default;
  ~TMorvParamsControlling();
  TMorvParamsControlling(const TMorvParamsControlling&) = delete;
  TMorvParamsControlling& operator=(const TMorvParamsControlling&) = delete;

  // A controller for the path and the editor, appended and returned (pages
  // set OnParamUpdate or OnGetCaption on it).
  TMorvParamController* AddPC(const QString& AValueName, IMorvCtrl* AEdit);
  // UpdateData on every controller, in order.
  void UpdateData(TBaseData* Data);
  // UpdateDatas on every controller, in order.
  void UpdateDatas(TSelectionList* SelDatas);
  // Every bound editor's label again (language change).
  void InitLang();
  void Cleanup();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMorvParamController* Items(int Index) const { return FItems.at(static_cast<size_t>(Index)).get(); }

 private:
  std::vector<std::unique_ptr<TMorvParamController>> FItems;
};

}  // namespace morv
