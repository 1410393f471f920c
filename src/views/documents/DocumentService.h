#pragma once
// The document service: open, save, close and print for every kind of
// document (data/io/DocumentKind.h), in one place.
//
// Every page and command that works on documents goes through here, so that
// each rule is decided once:
// - a document just loaded is unmodified; one that failed to load opens
//   read-only, says why, and is never saved over its file;
// - a save commits the edit in progress first (event 60); a save that
//   writes nothing says why (no document, read-only, the IO layer's
//   refusal or failure), and the document then stays modified;
// - a save over a file that another program changed since the load asks
//   first (reload, save anyway, cancel): never a silent overwrite;
// - closing a changed, writable document asks Yes / No / Cancel; Yes closes
//   only after a good save;
// - preparing a printout never changes the document: the printout is made
//   of a copy, and a document that failed to load is not printed (the
//   refusal names the reason);
// - a closed document's window is deleted only after the event that closed
//   it has returned (deleteLater), and the document after its window.
//
// - a save to a file name that is a symbolic link writes the link's target
//   when it lies inside the data folder and is refused, with the reason,
//   when it lies outside: a link is never replaced by a file unasked.
//
// Ownership: a loaded WPS or WPQR hangs under its list row, which owns it
// while it is open; a document of one file (the welder register, the PQR
// register, a cost file) belongs to the service. The service alone creates
// a document (Open, OpenFile, Adopt) and frees it (Close). Windows are made
// by the pages and filed here with SetWindow; the service deletes them.
// Widget code never deletes a document.
//
// Each kind has one load entry here (Open for a list row, OpenFile for a
// file, LoadInto to read the register again) and one save entry (Save),
// which writes the row's summary after the kind has written the file.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "data/io/IOFileResult.h"
#include "framework/Object.h"

class QWidget;

namespace morv {

class IDocumentKind;
class TBaseData;
class TqorEnvironment;

class TDocumentService : public QObject {
  Q_OBJECT
 public:
  TDocumentService();
  ~TDocumentService() override;

  // ------------------------------------------------------------ open
  // The document of the list row ARow: the one open already, else read from
  // the row's file (messages through AEnv's IO messages). None when the row
  // has no kind, its file is missing or the file comes from a newer version
  // (a message says which).
  TBaseData* Open(TBaseData* ARow, TqorEnvironment* AEnv);
  // Reads the row's document into a new node that belongs to the caller
  // (to print or copy a document that is not open); AReason tells why when
  // none comes back or the document is read-only.
  std::unique_ptr<TBaseData> ReadCopy(const TBaseData* ARow, QString* AReason = nullptr) const;
  // The document of kind AKind in AFileName, for the kinds without a list
  // row (the welder register, the PQR register, a cost file): the one open
  // from that file already, else read into a document the service owns
  // until Close. A file that can't be read, or comes from a newer version,
  // opens read-only and says why, or not at all for a kind that opens only
  // what it can read (IDocumentKind::OpensUnreadable); a missing file says so
  // unless the kind reads it as an empty document.
  TBaseData* OpenFile(const QString& AKind, const QString& AFileName, TqorEnvironment* AEnv);
  // Takes ADoc, a new document of a kind without list row that has no file
  // yet (a new cost calculation); the service owns it until Close.
  TBaseData* Adopt(std::unique_ptr<TBaseData> ADoc);
  // Reads AFileName into ADoc, a document a lower library keeps (the welder
  // register of the data pool): at start (the IO centre reaches it through
  // LangHooks().LoadDocument) and again after another program changed the
  // file. The document is then an open document of that file here
  // (OpenDocument finds it) that the service never frees; the caller shows
  // the result.
  TIOFileResult LoadInto(TBaseData* ADoc, const QString& AFileName, TqorEnvironment* AEnv);
  // The open document of kind AKind, of the file AFileName when named.
  TBaseData* OpenDocument(const QString& AKind, const QString& AFileName = {}) const;
  // What Reload runs for ADoc, at once, instead of closing and opening it
  // again after the current event: the one that keeps the document (the
  // welder register's commands, a page with windows) lets go of it and
  // reads it again when it sees fit. Cleared on Close.
  void SetReloader(TBaseData* ADoc, std::function<void()> AReload);
  // Files AWindow as the window of ADoc; the service deletes it on Close.
  void SetWindow(TBaseData* ADoc, QWidget* AWindow);
  QWidget* Window(const TBaseData* ADoc) const;
  // The document of the window the user is in (pages set it when a window
  // comes to the front, none when a list does); of kind AKind when named.
  void SetCurrent(TBaseData* ADoc);
  TBaseData* Current(const QString& AKind = {}) const;

  // ------------------------------------------------------------ save
  // Why ADoc can't be saved; empty when it can.
  QString CantSaveReason(const TBaseData* ADoc) const;
  // Saves ADoc (see the header); false when nothing was written. When
  // another program changed the file since the load the user is asked
  // (data/io/FileStamp.h): save anyway writes, cancel writes nothing and
  // says so, reload writes nothing and reads the document again (Reload).
  bool Save(TBaseData* ADoc, TqorEnvironment* AEnv);
  // Drops ADoc's changes and reads its file again once the current event
  // has returned: EV_DOCUMENT_RELOAD asks the page that shows ADoc to close
  // its window and open the row again; when no page does, the service
  // closes ADoc and opens its row again itself.
  void Reload(TBaseData* ADoc, TqorEnvironment* AEnv);

  // ------------------------------------------------------------ close
  // Whether ADoc may close: edits committed, then for a changed writable
  // document "<caption>:\r\r<question>" with Yes / No / Cancel. Never raises.
  bool CloseQuery(TBaseData* ADoc, const QString& ACaption, const QString& AQuestion, TqorEnvironment* AEnv);
  // The same with the whole text of the question (a document without a
  // caption of its own, as the welder register).
  bool CloseQuery(TBaseData* ADoc, const QString& AText, TqorEnvironment* AEnv);
  // Closes ADoc without asking: its window goes after the current event, the
  // document leaves its row now and is freed after its window.
  void Close(TBaseData* ADoc);

  // ------------------------------------------------------------ print
  // Runs APrint on a copy of ADoc (a document or a list row whose document
  // is read for the printout); the document itself is never changed.
  // Refused with a message naming the reason for a document that failed to
  // load. False when nothing was printed.
  bool Print(TBaseData* ADocOrRow, const std::function<bool(TBaseData* APrintDoc)>& APrint, TqorEnvironment* AEnv);

  // Shows AText as an error (the program's message box).
  static void ShowError(const QString& AText);
  // The file a save of AFileName writes: AFileName, or for a symbolic link
  // the file it leads to when that lies inside the data folder; empty, with
  // the reason in AWhy, when the link leads outside it.
  static QString SaveTarget(const QString& AFileName, QString* AWhy);

 private:
  struct TOpen {
    TWeak<TBaseData> Doc;
    QPointer<QWidget> Window;
    QString File;                  // of a document of one file
    std::function<void()> Reload;  // SetReloader
    bool Kept = false;             // a lower library's document (LoadInto): never freed here
  };
  TOpen* Find(const TBaseData* ADoc);
  const TOpen* Find(const TBaseData* ADoc) const;
  void ShowIO(const IDocumentKind* AKind, const QString& AFile, int AType, const QString& AText,
              TqorEnvironment* AEnv) const;
  void ShowIO(const IDocumentKind* AKind, const TIOFileResult& AResult, TqorEnvironment* AEnv) const;
  // The one place a kind reads a file.
  static TIOFileResult LoadWith(const IDocumentKind* AKind, TBaseData* ADoc, const QString& AFile);

  std::vector<TOpen> FOpen;
  std::vector<std::unique_ptr<TBaseData>> FOwned;  // documents of one file
  std::vector<std::unique_ptr<TBaseData>> FClosing;
  TWeak<TBaseData> FCurrent;
};

// The service of the program.
TDocumentService& Documents();

}  // namespace morv
