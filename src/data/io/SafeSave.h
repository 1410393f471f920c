#pragma once
// What the safe save of a document root needs around it, and what it leaves
// behind when it is interrupted.
//
// The safe save (TMorvIO::SaveToFile, data/io/MorvIO.h) makes the
// document's text and hands it to the one document save
// (SaveDocumentFile, data/io/DocumentSave.h), which writes it to a new
// "<target>~<tag>~", flushes it to the disk, reads it back and compares
// it, and only then renames it over the target in one step. While it does
// so the old file is also kept as "<target base>~<tag>.tmp" (a second link
// to it, or a copy), which goes once the new file is in place. The tag is
// new for every save, so two programs never write one temporary file. At
// every moment the target holds either the old or the new document; a
// crash can only leave those two files beside it. TSafeSaveLeftovers finds
// them (and the fixed names "<target>~" and "<target base>.tmp" of older
// versions) at the next load so that the user can take the newest good
// copy back, and cleans them at start for every kind of document, keeping
// at most one copy that could still be needed; the files of a save another
// program is running now are no leftovers.
//
// The environment services the safe save talks to: the progress window
// (IProgress, published by the views) and the IO message service
// (IOMessages, published by the language library as "IOMessage").

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "data/node/DataDefs.h"
#include "data/io/IOFileResult.h"

namespace morv {

class TBaseData;

// How the progress window shows an operation: a bar, a counter of processed
// entries, or the info line only.
enum TProgressShowType { stBalken, stText, stInfo };

// The progress window of the environment (published by the views as
// "ffProgress"). It comes up only when an operation lasts longer than the
// delay; while a cancel button is offered it takes all input of the program.
class IProgress {
 public:
  virtual ~IProgress() = default;
  // Whether cancel was pressed since the last Anzeigen.
  virtual bool GetAborted() const = 0;
  // Announces an operation: the info line, the bar's maximum (negative: 0),
  // the kind, the delay in ms before the window comes up (0: at once) and
  // whether a cancel button is offered.
  virtual void Anzeigen(const QString& AText, int AMax, TProgressShowType AShowType, std::uint32_t ADelayTime,
                        bool AShowAbort) = 0;
  // Repaints the window at once.
  virtual void Update() = 0;
  // Ends the operation; the window stays up until AMinTime ms have passed
  // since Anzeigen, without blocking the caller.
  virtual void Verbergen(std::uint32_t AMinTime) = 0;
  // One step.
  virtual void Inc() = 0;
  // Shows a count directly.
  virtual void SetTextCounter(std::uint32_t ACount) = 0;
  // Replaces the info line; never brings the window up.
  virtual void Info(const QString& AText) = 0;
};

// The IO message service: turns the result of a load or save, or the
// outcome of a version check, into the message of a data domain.
class IOMessages {
 public:
  virtual ~IOMessages() = default;
  // Shows nothing.
  virtual void ShowIOMessages(const TIOFileResult& AIOResult, const QString& ACaption) = 0;
  // iorOK shows nothing; the version codes show the version message of the
  // domain; any other code the IO dialog of the result.
  virtual void ShowIOMessages(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain) = 0;
  // The message for an older or a newer file of the domain; nothing for the
  // same version or ddNone.
  virtual void ShowIOMessages(TDataVersionCheckResult AVersionCheckResult, TMorvDataDomain ADataDomain) = 0;
};

// The steps of a safe save, in their order, for the test hook.
enum class TSafeSaveStep : std::uint8_t {
  ssCreateTemp,  // before "<target>~<tag>~" is created
  ssWriteTemp,   // before the document is written into it
  ssFlushTemp,   // before it is flushed to the disk
  ssOpenCheck,   // before it is opened again for the check
  ssReadCheck,   // before it is read and parsed again
  ssKeepOld,     // before the old target is kept as ".tmp"
  ssMoveNew,     // before "<target>~<tag>~" is renamed over the target
  ssDropBackup,  // before the ".tmp" copy of the old target is removed
  ssRemoveLock,  // before a stale "<target>.lock" is removed (failing: a
                 // folder that does not let this user remove it)
};

// The folders whose documents' leftovers are cleaned at start, as the data
// folder's paths name them now: the data folder (the PQR register), the
// WPS, WPQR and cost folders, each with the files not to touch (the welder
// register, whose copy the IO centre offers first) and the names of the
// documents the program keeps there (patterns: "*.xml"). Other tools keep
// their files beside the documents on a shared folder: only the names the
// program gives its own documents' saves are leftovers.
struct TLeftoverFolder {
  QString folder;
  QStringList except;
  QStringList documents;
};
QList<TLeftoverFolder> LeftoverFolders();
// Cleans the leftovers of every document in AFolders (TSafeSaveLeftovers::
// CleanFolder); safe on any thread. Returns the copies kept.
QStringList CleanLeftovers(const QList<TLeftoverFolder>& AFolders);

// The hook SafeSaveStep (data/Hooks.h) is asked before each step with the
// file the step works on. Answering true makes the step fail as a broken
// disk would; the hook may also change the files, throw, or end the process
// (to show what a crash leaves behind).

// The time the document saves of this process have spent waiting for the
// disk to take their files (fsync), in nanoseconds since the start: what
// the save costs beyond its own work, for measurements.
std::int64_t SafeSaveSyncNanoseconds();

// What an interrupted safe save left beside a target.
class TSafeSaveLeftovers {
 public:
  // "<target>~<tag>~": the new document of a save that did not finish.
  static QString TempFileName(const QString& ATarget, const QString& ATag) {
    return ATarget + u'~' + ATag + u'~';
  }
  // "<target base>~<tag>.tmp": the old document kept while the new one
  // moved in.
  static QString BackupFileName(const QString& ATarget, const QString& ATag);
  // The fixed names older versions used: "<target>~" and "<target base>.tmp".
  static QString TempFileName(const QString& ATarget) { return ATarget + u'~'; }
  static QString BackupFileName(const QString& ATarget);

  // Looks at the files beside ATarget. ALockHeld: the caller holds the
  // target's lock, so no other save runs.
  explicit TSafeSaveLeftovers(const QString& ATarget, bool ALockHeld = false);

  const QString& Target() const { return FTarget; }
  // The target is there and is a well-formed XML document (read on the
  // first ask).
  bool TargetValid() const;
  // The leftovers that are there at all (the names above, no others): the
  // new documents first, then the kept old ones, each the newest first. None while another program's save
  // of the target runs (its files are no leftovers).
  QStringList Existing() const;
  // The leftovers that are well-formed XML documents.
  QStringList Valid() const;

  // The file to offer in place of the target, empty when there is none:
  // when the target is missing or broken, the newest "~" file that is a
  // well-formed document, else the newest such ".tmp" file; when the target
  // is good, the newest well-formed "~" file that is not older than it and
  // differs from it (a save that stopped between its check and its final
  // rename).
  QString RecoveryCandidate() const;

  // Puts ASource in place of the target in one rename. False, with AError,
  // when it fails (or another program saves the target now); the target is
  // then unchanged.
  bool Restore(const QString& ASource, QString* AError = nullptr) const;
  // Renames every existing leftover to "<name>.<yyyyMMdd-hhmmss>.bak", so
  // that a later save can't overwrite it; returns the new names.
  QStringList SetAside(const QDateTime& AStamp = QDateTime::currentDateTime()) const;

  // The copies set aside earlier (SetAside, Clean), the newest first.
  QStringList SetAsideCopies() const;

  // Cleans what interrupted saves left beside ATarget, holding its lock (a
  // save running now keeps its files; then nothing is touched): the one
  // copy that could still be needed (RecoveryCandidate, else the newest
  // copy set aside before) is kept, set aside under "<name>.<stamp>.bak" so
  // that it is offered no more; every other leftover and older copy set
  // aside goes. Returns the copy kept, empty for none.
  static QString Clean(const QString& ATarget, const QDateTime& AStamp = QDateTime::currentDateTime());
  // The same with the copy to keep known (RecoveryCandidate of this look,
  // or what the user declined): AKeep, or when it is gone (taken back) the
  // newest copy set aside before.
  QString CleanKeeping(const QString& AKeep, const QDateTime& AStamp = QDateTime::currentDateTime()) const;
  // The same for every document of AFolder (the folder itself, not below)
  // whose name matches one of ADocuments and that has leftovers, but those
  // named in AExcept. A leftover is a name a save of this program gives:
  // "<document>~<tag>~" (also of a document not there yet), a copy set
  // aside, "<base>~<tag>.tmp" beside its document, and the fixed names
  // of older versions only beside a document that is there. The old copies
  // of a document whose file is gone are all kept; every other file stays
  // as it is. Returns the copies kept.
  static QStringList CleanFolder(const QString& AFolder, const QStringList& AExcept,
                                 const QStringList& ADocuments);

  // True for a file that can be parsed as an XML document with a document
  // element.
  static bool isWellFormed(const QString& AFileName);

 private:
  QStringList Temps() const;
  QStringList Backups() const;

  QString FTarget;
  bool FTargetExists = false;
  bool FSaveRunning = false;
  mutable std::optional<bool> FTargetValid;
};

}  // namespace morv
