#pragma once
// The commands of the welder module: add, edit, delete, copy, paste and save
// welders and qualifications, set and clear their dates, extend six-month
// confirmations and validities (alone or over a selection, with an entry in
// the extension protocol), and start the printouts (welder, operator and
// other-certificate lists, one welder or operator, one certificate).
//
// TDMWelders ("DMWelders", created when the environment starts) files its 29
// commands in the environment's action pool, from which every screen of the
// welder module fetches them by name. It works on the welder register the
// welder page hands it (else the register of the environment's data pool)
// and on the norm world the welder page shows (the environment's welder view
// state). What the commands do to the register is computed in
// welders/WelderCommands.h; this module adds the questions, the windows and
// the printouts, all reached by environment name (welderui/WelderForms.h).
//
// The copy buffer holds the copied welder or qualification weakly: when it
// is deleted the buffer is empty and paste is disabled.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DMBase.h"
#include "print/PrintDest.h"
#include "welders/WelderCommands.h"

namespace morv {

class TAction;
class TAllQualiData;
class TBaseCtrlAction;
class TBaseItem;
class TExtensionAction;
class TmyImageList;
class TqorEnvironment;
class TWelder;
struct TIOFileResult;
class TWeldQuali;

class TDMWelders : public TDMBase, public ITask {
 public:
  TDMWelders();
  ~TDMWelders() override;

  // The 29 pool names in the order they are filed.
  static const QStringList& PoolNames();

  // ------------------------------------------------------------ data module
  // Captions and hints of the commands and the three questions.
  void InitLang() override;
  // The big icons of the commands and the small ones of the date commands.
  void InitImages(IImages* AImages) override;
  // After the base, the 29 commands in the environment's pool (a name a
  // live command holds already is left to it).
  void RegisterActions() override;
  // "EditQuali" runs the edit command when it is enabled.
  void ExecuteTask(const QString& ATaskName, const QStringList& AParams) override;

  // The register handed over, else the data pool's; none without either.
  TAllQualiData* GetAllQualiData() const;
  // What shows the register lets go of it before the register is read again
  // from its file (ADetach) and takes it again once read (AAttach): a view
  // that stayed attached would follow every welder as the load adds it,
  // still without its content. Empty functions: nothing to do.
  void SetReloadViews(std::function<void()> ADetach, std::function<void()> AAttach);
  // The command filed under a pool name ("acWQPrint" is the command
  // "acPrint"); none for another name.
  TAction* Action(const QString& APoolName) const;
  // The world norm of the welder view; "E" when the environment has none.
  QString ViewNorm() const;
  // The copied item; none after it was deleted.
  TBaseItem* CopyData() const;
  // The alarm icons of the list printout (48 px: warning, alarm, passed).
  const TmyImageList& ILAlarm48() const { return *FILAlarm48; }

  // The enabling of the main commands and of the date commands; nothing
  // changes while there is no register.
  void AL2Update();
  // The user typed into an editor of the page: Save saves that text, so it
  // is offered again after a save.
  void TextTyped() { FSavedClean = false; }
  void ALDatesUpdate();

  // The welder list printout of one kind; only the focused welder with
  // AOnlyOne.
  void PrintWelderList(bool AOnlyOne, TMorvPrintDestKind AKind);
  // The certificate of the focused qualification.
  void PrintZeugnis();
  // The extension commands over the register's selection.
  void Extend6Month(TBaseCtrlAction* AAction);
  void ExtendCert(TBaseCtrlAction* AAction);

  // The three questions (German until the texts are loaded).
  static QString Msg4();
  static QString Msg5();
  static QString MsgDeleteItem();
  // The delete question for a welder or a qualification, naming it (and
  // for a welder the number of qualifications that go with him); empty for
  // anything else.
  static QString DeleteQuestionNamed(const TBaseItem* AItem);
  // The question before an extension with a doubt: the qualification, the
  // date it would give and why, with the rule of the standard.
  static QString ExtensionQuestionText(const TExtensionQuestion& AQuestion, const QString& AType);
  // The clause an extension of AType follows for AQuali: its own standard
  // (an operator's ISO 14732, a part of ISO 9606, ASME IX).
  static QString ExtensionRule(const TWeldQuali* AQuali, const QString& AType);

 private:
  TAction* MakeAction(const QString& AName, const QString& ACaption, std::function<void()> AExecute, bool ADates);
  void Extend(TBaseCtrlAction* AAction, const QString& AType, bool APlan1);
  // Runs the qualification editor on AQuali of AWelder; true on OK, with
  // the edited qualification copied into AQuali (loud when ALoud).
  bool RunEditor(TWelder* AWelder, TWeldQuali* AQuali, bool ALoud);
  void DateCommand(TWelderDateCommand ACommand);

  void WelderAdd();
  void QualiAdd();
  void QualiEdit();
  void WQDelete();
  void WQSave();
  // Reads the register again from its file, the changes made here given up
  // (the answer "reload" when another program changed the file).
  void ReloadRegister(TAllQualiData* AData);
  void ShowRegisterIO(const TIOFileResult& AResult);
  void WQCopy();
  void WQPaste();
  void Print();

  QHash<QString, TAction*> FActions;  // by object name
  QStringList FDateImages;            // per date command, in order
  TWeak<TBaseItem> FCopyData;
  // Saved, and nothing changed or typed since: Save stays grey.
  // nothing to save since the load or the last save (a register just loaded is unmodified)
  bool FSavedClean = true;
  std::function<void()> FDetachViews;
  std::function<void()> FAttachViews;
  TmyImageList* FILAlarm48;
};

// Prints the certificate of AQuali of AWelder: ISO qualifications through
// "ffWelderZeugnis", ASME and AWS through "ffPrintWelderCertificateAll";
// other certificates have none. Nothing when the form is not registered.
void Print_Welder_Quali(TqorEnvironment* AEnvironment, TWelder* AWelder, TWeldQuali* AQuali);

// Files "DMWelders" (created at start, default priority).
void registerWelderCommands();

}  // namespace morv
