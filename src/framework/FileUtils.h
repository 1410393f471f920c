#pragma once
// File helpers: safe writing (temporary file renamed over the target),
// moving a file over another with a backup, and a plain ini-file reader and
// writer.

#include <QByteArray>
#include <QFlags>
#include <QString>

namespace morv {

// Writes Data to FileName through a temporary file in the same folder that
// is flushed and renamed over the target. A failed write leaves the old file
// as it was; ErrorText (when given) then says why. A symbolic link at
// FileName is replaced by the new file (what it points to stays untouched);
// a file the user protected (ProtectedFileError) is refused. Tests make it
// fail through FrameworkHooks().WriteFault (framework/Hooks.h).
bool WriteFileAtomic(const QString& FileName, const QByteArray& Data, QString* ErrorText = nullptr);

// Why a save must not replace FileName: "Existing file <name> is not
// writable" for an existing file (not a link) without the write right, or
// without its owner's write bit (a protection the user set, which also
// holds for the administrator); empty otherwise.
QString ProtectedFileError(const QString& FileName);

// Reads a whole file; false (with ErrorText) when it cannot be read.
bool ReadFileBytes(const QString& FileName, QByteArray& Data, QString* ErrorText = nullptr);

class TmyFile {
 public:
  enum TMoveOption { moReplaceExisting = 1, moWaitDisk = 2 };
  Q_DECLARE_FLAGS(TMoveOptions, TMoveOption)
  enum TMoveFileResult { mfrOK = 0, mfrErrorUnKnown = 1, mfrRenameFile1Fails = 2, mfrRenameFile2Fails = 3 };

  // The path with the file's base name replaced by ANewName; folder and
  // extension kept.
  static QString ChangeName(const QString& AFilePath, const QString& ANewName);
  // Renames Src to Dest in one step. moReplaceExisting replaces an existing
  // Dest; moWaitDisk returns only when the rename has reached the disk.
  static bool myMoveFile(const QString& Src, const QString& Dest, TMoveOptions MoveOptions);
  // Moves Src over Dest, keeping the old Dest under Dest's name with the
  // extension ".tmp" while it works (and after a failure of the second step).
  // Each step is tried 10 times, 100 ms apart.
  static TMoveFileResult myMoveFileA(const QString& Src, const QString& Dest, QString& ErrorFileName);
  // Dest with its extension changed to ".tmp".
  static QString BackupName(const QString& Dest);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TmyFile::TMoveOptions)

// Ini files. A name without a folder lies in the program folder.
QString GetIniFile(const QString& Name);
QString IniReadStr(const QString& IniFile, const QString& Section, const QString& Ident,
                   const QString& Default);
// Does nothing when IniFile is empty.
void IniWriteStr(const QString& IniFile, const QString& Section, const QString& Ident, const QString& Value);

}  // namespace morv
