/*
 * Holds the navigation state and the command pool of the screens, each a function-local static
 * built on first use. Pool calls with a context turn name and context into one key and then use
 * the plain-name calls.
 */
#include "views/Globals.h"

#include "framework/EventBus.h"
#include "framework/Tasks.h"
#include "data/io/IOFileResult.h"

namespace morv {

void TMorvGlobals::SetOutlookItem(TMorvOutLookItem AItem) {
  // Stored before the event goes out, so a receiver that asks OutlookItem() gets the new item.
  FOutlookItem = AItem;
  if (IqorEventFIFO* bus = EventFIFO()) bus->SendEvent(EV_OUTLOOK_ITEM_CHANGED);
}

void TMorvGlobals::InitLang() { TIOMessages::InitLang(); }

TMorvGlobals& Globals() {
  static TMorvGlobals globals;
  return globals;
}

void ResetGlobals() { Globals() = TMorvGlobals(); }

QAction* TMorvActionPool::GetAction(const QString& AName) const { return FPool.value(AName).data(); }

QAction* TMorvActionPool::GetActionC(const QString& AName, const QString& AContext) const {
  return GetAction(TqorActionPool::Key(AName, AContext));
}

bool TMorvActionPool::ExecuteAction(const QString& AName, const QString& AContext) {
  QAction* action = GetActionC(AName, AContext);
  return action && ExecuteQAction(action);
}

void TMorvActionPool::Register(const QString& AName, QAction* AAction) {
  const auto it = FPool.constFind(AName);
  // An entry whose action has been destroyed holds a null pointer, so its name can be filed again.
  if (it != FPool.constEnd() && it.value()) throw EDuplicateName(AName);
  FPool.insert(AName, AAction);
}

void TMorvActionPool::Register(const QString& AName, const QString& AContext, QAction* AAction) {
  Register(TqorActionPool::Key(AName, AContext), AAction);
}

IActionPool& ActionPool() {
  static TMorvActionPool pool;
  return pool;
}

}  // namespace morv
