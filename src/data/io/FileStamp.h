#pragma once
// Two programs on one document file: a change of the file by another
// program (a colleague on the shared data folder, a second window) between
// this program's load and its save must not be overwritten unasked.
//
// Every load of a document file records on the document's root what the
// file was (TFileStamp: name, size, time of the last change and a hash of
// its bytes), and so does every save. Before a save over that file the
// save entry points (the safe save of the register, the saves of WPS,
// WPQR, PQR and cost documents) compare the file with the record
// (TFileGuard::CheckBeforeSave); a file that changed is the user's
// question, asked through the hook AskFileChanged (data/Hooks.h), which the
// language library answers with a message box of the dialog service:
// load the file again, save anyway, or don't save. Without an answer the
// save is refused: never a silent overwrite.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "data/node/DataTypes.h"


namespace morv {

class TBaseData;

// What a document file was when this program last read or wrote it.
struct TFileStamp {
  QString file;  // the absolute path
  qint64 size = -1;
  QDateTime modified;
  size_t hash = 0;

  // The stamp of AFileName, whose bytes the caller has just read or written.
  static TFileStamp Of(const QString& AFileName, QByteArrayView ABytes);
  // The same, with the hash of its bytes made (TStampHash) and their count.
  static TFileStamp Of(const QString& AFileName, qint64 ASize, size_t AHash);
  // True when the file is no longer the one stamped: a different size or
  // different bytes (of the same size the bytes are always hashed and
  // compared: the time alone proves nothing). A file that is gone counts as
  // unchanged (a save makes it again).
  bool ChangedOnDisk() const;
};

// How a read of a document file ended (ReadStampedFile).
enum class TStampedRead : std::uint8_t {
  srRead,    // the bytes are read and stamped
  srNoFile,  // no regular file has the name
  srError,   // the file is there but could not be read
};

// Reads the whole document file AFileName into ABytes and stamps it in
// AStamp. AError tells why a read failed.
TStampedRead ReadStampedFile(const QString& AFileName, QByteArray& ABytes, TFileStamp& AStamp,
                             QString* AError = nullptr);

// One ReadStampedFile kept whole, to be handed to a load (TOfferedRead).
struct TStampedFile {
  QString FileName;
  TStampedRead Read = TStampedRead::srNoFile;
  QByteArray Bytes;
  TFileStamp Stamp;
  QString Error;
  // ReadStampedFile of AFileName; on any thread.
  static TStampedFile Of(const QString& AFileName);
};

// A read made before its load, on another thread (data/io/ReadAhead.h):
// while the scope lives, the first ReadStampedFile of the offered file's
// name on this thread gives the offered bytes, stamp and result instead of
// reading the file. The load itself is unchanged, so it makes what a load
// reading the file itself makes. Scopes nest; an offer not taken is dropped.
class TOfferedRead {
 public:
  explicit TOfferedRead(TStampedFile AFile);
  ~TOfferedRead();
  TOfferedRead(const TOfferedRead&) = delete;
  TOfferedRead& operator=(const TOfferedRead&) = delete;
  // Whether a read took the offer.
  bool Taken() const { return FTaken; }

 private:
  friend TStampedRead ReadStampedFile(const QString&, QByteArray&, TFileStamp&, QString*);
  TStampedFile FFile;
  bool FTaken = false;
  TOfferedRead* FOuter = nullptr;
};

// The user's answer to a changed file.
enum class TFileChangedAnswer : std::uint8_t {
  fcReload,      // load the file again; the document is not saved
  fcSaveAnyway,  // write over the other program's change
  fcCancel,      // save nothing now
};

// The save was not made because the file changed on the disk; ReloadAsked
// says that the user wants the file loaded again.
class EDataFileChanged : public EDataError {
 public:
  EDataFileChanged(const QString& AMessage, bool AReloadAsked)
      : EDataError(AMessage), FReloadAsked(AReloadAsked) {}
  bool ReloadAsked() const { return FReloadAsked; }

 private:
  bool FReloadAsked;
};

// When a document file was last written and by whom, as far as the file
// system tells: its time, and its owner when that is another user than
// this program's (on a shared folder, who wrote it last).
struct TFileLastWrite {
  QDateTime when;  // invalid: the file is gone
  QString by;      // empty: this program's user, or not known
  static TFileLastWrite Of(const QString& AFileName);
};

class TFileGuard {
 public:
  // Records on ADoc (a document root) the file it was just loaded from or
  // saved to, with the bytes read or written.
  static void Stamp(TBaseData* ADoc, const QString& AFileName, const QByteArray& ABytes);
  // The check alone, without the lock (a save checks through
  // SaveDocumentFile, data/io/DocumentSave.h): nothing when ADoc's record
  // is of another file (a first save, a save under a new name) or the file
  // is unchanged; else the user's answer (AskFileChanged; fcCancel without
  // one), which for fcReload and fcCancel raises EDataFileChanged.
  static void CheckBeforeSave(const TBaseData* ADoc, const QString& ATarget);
  // The message of a save that was not made because ATarget changed; with
  // AReload it tells the user to open the document again.
  static QString NotSavedText(const QString& ATarget, bool AReload);
};

}  // namespace morv
