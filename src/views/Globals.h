#pragma once
// Program-wide state of the screens: the current navigation item of the
// main window with the loading flag (Globals()), and the program-wide pool
// of named commands (ActionPool()).
//
// Choosing a navigation item sends event 2 on the main bus every time, also
// for the item already shown: the main window then shows its page.

#include <QHash>
#include <QPointer>

#include "views/Events.h"
#include "framework/ActionPool.h"
#include "views/FormInterfaces.h"

namespace morv {


class TMorvGlobals {
 public:
  TMorvOutLookItem OutlookItem() const { return FOutlookItem; }
  // Stores the item and sends event 2 on EventFIFO() (when there is a bus).
  void SetOutlookItem(TMorvOutLookItem AItem);
  // The IO messages in the current language.
  void InitLang();
  // True while the last start-up step runs and while pages load their data.
  bool Loading = false;

 private:
  TMorvOutLookItem FOutlookItem = olHome;
};

TMorvGlobals& Globals();
// Back to the start values (tests).
void ResetGlobals();

// The program-wide command pool: command name (case-sensitive) to action,
// not owning the actions; a name filed twice fails with EDuplicateName.
class TMorvActionPool : public IActionPool {
 public:
  QAction* GetAction(const QString& AName) const override;
  // The name followed by "###" and the context, or the name alone.
  QAction* GetActionC(const QString& AName, const QString& AContext) const override;
  bool ExecuteAction(const QString& AName, const QString& AContext) override;
  void Register(const QString& AName, QAction* AAction) override;
  void Register(const QString& AName, const QString& AContext, QAction* AAction) override;

 private:
  QHash<QString, QPointer<QAction>> FPool;
};

// The one program-wide pool, made on first use.
IActionPool& ActionPool();

}  // namespace morv
