#pragma once
// The one way a document file is written. Every kind of document (the
// welder register, WPS, WPQR, PQR register, cost calculation, and every
// kind added later) hands the bytes of its document to SaveDocumentFile;
// no save writes a document file any other way.
//
// Two programs may have one document open on a shared data folder (two
// colleagues, two windows). A save must neither write over the other
// program's change unasked nor run into the other program's save. So a save
//  1. takes the lock "<file>.lock" beside the file (QLockFile) and holds it
//     from the check of the file to the final rename. A lock whose program
//     is gone (a crash on this computer), that is older than a minute, or
//     that was left half-written is stale and taken over. A stale lock the
//     folder does not let this user remove (another user's, in a shared
//     folder) refuses the save at once, saying whose lock it is, since when
//     and that removing the ".lock" file frees the document. Another
//     program's live lock, also one this user can't read (another user's),
//     is waited for a few seconds, never longer; then the user is asked
//     (hook AskFileLocked, data/Hooks.h: wait again, or don't save), told
//     who holds it and since when as far as the lock file and the folder
//     say. Without an answer nothing is saved (iorErrorLockFile);
//  2. compares the file with the document's stamp (FileStamp.h) and, when
//     another program changed it, asks the user (hook AskFileChanged: load
//     again, save anyway, cancel). The lock is let go while the question is
//     open; after "save anyway" the file must still be the one the user was
//     asked about, else the question comes again;
//  3. writes the bytes to a new temporary file of a name no other save uses
//     ("<file>~<tag>~"), flushes it to the disk, reads it back and compares;
//  4. keeps the old file as "<base>~<tag>.tmp" (a second link to it) and
//     renames the new file over the target in one step, then drops the
//     kept copy; the permissions of the old file carry over;
//  5. stamps the document with what it wrote and clears nothing else: the
//     caller clears the modified flag.
// At every moment the target holds the old or the new document whole; a
// crash leaves only files that TSafeSaveLeftovers (SafeSave.h) finds and
// that no folder scan lists. The steps run the test hook SafeSaveStep
// (SafeSave.h), and the write step also FrameworkHooks().WriteFault.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

#include "data/io/IOFileResult.h"

namespace morv {

class TBaseData;

// How a save ended.
enum class TDocumentSaveOutcome : std::uint8_t {
  dsSaved,    // the file holds the bytes, the document is stamped
  dsChanged,  // another program changed the file; the user did not let the
              // save go ahead (AResult.FReloadAsked: load it again)
  dsLocked,   // another program's save held the file; nothing was written
  dsFailed,   // the file could not be written; the old one is kept
};

// Who holds the lock of a document file, as far as its lock file tells.
struct TFileLockHolder {
  QString file;   // the document file
  qint64 pid = 0;  // 0: unknown
  QString host;
  QString program;
  QDateTime since;  // invalid: unknown
  QString lockFile;  // the lock file's full name
  QString owner;     // the user the lock file belongs to, empty: unknown
  bool readable = true;  // false: this user can't read the lock file
};

// The text of a save refused because the stale lock AHolder can't be
// removed: whose lock it is, since when, and that removing the lock file
// frees the document.
QString LeftLockText(const TFileLockHolder& AHolder);
// The part of a text that says who holds a lock (" It has been saving since
// ..."), empty when nothing is known of the holder.
QString LockHolderText(const TFileLockHolder& AHolder);

// Writes ABytes, the whole text of the document ADoc, to ATarget in the
// steps above. AResult tells the outcome: iorOK, or the code and file of
// the step that failed (iorErrorLockFile for another program's save,
// iorErrorSave for a change of another program the user did not save
// over). ADoc may be null (nothing checked or stamped); AProgress hears the
// step captions.
TDocumentSaveOutcome SaveDocumentFile(TBaseData* ADoc, const QString& ATarget, const QByteArray& ABytes,
                                      TIOFileResult& AResult,
                                      const std::function<void(const QString& AStep)>& AProgress = {});

// The same for the saves that raise: returns on success; raises
// EDataFileChanged for a change the user did not save over, EDataFileError
// (with the file's name and the reason) for everything else.
void SaveDocumentFileOrRaise(TBaseData* ADoc, const QString& ATarget, const QByteArray& ABytes);

// The lock file of ATarget.
QString DocumentLockFileName(const QString& ATarget);
// True while another program (or another document of this one) saves
// ATarget. A stale lock (its program gone) is removed on the way.
bool isDocumentSaveRunning(const QString& ATarget);

// Why a save of ATarget is refused before anything is written (the file
// is write-protected, its folder is not there), empty when it may go ahead.
QString RefusalBeforeWrite(const QString& ATarget);
// The same as a result: true, with AResult the refusal (iorErrorSave, its
// first line saying what is wrong, the detail), when the save is refused.
bool RefuseBeforeWrite(const QString& ATarget, TIOFileResult& AResult);

// How long a save (or the recovery's restore) waits for another program's
// lock before it asks or gives up, in ms; tests shorten it. Returns the old
// value.
int SetDocumentLockWait(int AMilliseconds);
int DocumentLockWait();

}  // namespace morv
