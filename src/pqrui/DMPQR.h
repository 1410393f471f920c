#pragma once
// TDMPQR ("DMPQR"): the actions of the PQR register, made when the
// environment starts; what each one does is in pqrui/PQRCommands.h. The category "PQR" (new, delete, edit, print the
// list, copy, save) works on the list page, the category "Scope" (new,
// copy, delete) on the scopes of the register's focused PQR, which the PQR
// window shows. The list's and the window's buttons fetch them from the
// environment's action pool by name.
//
// A register that could not be read completely (or comes from a newer
// version) is read-only: every command that would change it or save it is
// disabled; edit and print stay.

#include <QHash>
#include <QString>
#include <functional>

#include "data/DMBase.h"

namespace morv {

class TAction;
class TAllPQRData;
class TffPQRMain;
class TPQRData;
class TPQRScope;

class TDMPQR : public TDMBase {
 public:
  TDMPQR();
  ~TDMPQR() override;

  void InitLang() override;
  void InitImages(IImages* AImages) override;
  // The commands under their pool names ("acPQRAdd" is acPQRNew).
  void RegisterActions() override;

  // The command of that object name ("acPQRNew", "acScopeCopy", ...); none.
  TAction* Action(const QString& AName) const;
  // The register the commands work on: the one the document service has
  // open (pqrui/PQRCommands.h); none before the page has read it.
  static TAllPQRData* Register();
  // The page that hosts the list (environment object "ffPQRMain"); none.
  TffPQRMain* Page() const;
  // The enabling of every command.
  void UpdateActions();

  // The scope commands on the focused PQR (see the header); the new scope
  // or copy is appended and the list filter applied.
  void ScopeNew();
  void ScopeCopy();
  void ScopeDelete();
  // The register into its file through the document service.
  void PQRSave();

 private:
  TAction* MakeAction(const char* AName, const char* ACategory, std::function<void()> AExecute);

  QHash<QString, TAction*> FActions;
};

// Files "DMPQR" (made at start).
void registerPQRCommands();

}  // namespace morv
