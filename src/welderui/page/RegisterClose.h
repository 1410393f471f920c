#pragma once
// Saving and closing the welder register, in one place: the save the
// welder page runs when it closes with unsaved changes, and the question
// that comes before it. Both go through the IO layer's safe save
// (TMorvIO::SaveToFile), and a failed or refused save is reported by the
// environment's IO message service, as the save command reports it. No
// exception leaves these calls: a close must never be stopped by a raise
// (also while the desktop logs off).

#include <QString>

namespace morv {

class TAllQualiData;
class TqorEnvironment;

// Why a register can't be saved, for the strip above the tree; empty when
// it can be saved. Newer file, failed load, read-only option.
QString WelderRegisterReadOnlyReason(const TAllQualiData* ARegister);

// Saves the register over its file; true when it is no longer modified.
// A failure is shown through the IO messages of AEnv (a plain message box
// without them) and leaves the register modified.
bool SaveWelderRegister(TqorEnvironment* AEnv, TAllQualiData* ARegister);

// Whether the register may close: true when it is read-only or unchanged;
// otherwise AQuestion is asked with Yes, No and Cancel: Cancel false, No
// true, Yes saves and answers whether the save left it unmodified.
bool CanCloseWelderRegister(TqorEnvironment* AEnv, TAllQualiData* ARegister, const QString& AQuestion);

}  // namespace morv
