#pragma once
// The commands of the WPQR list and the WPQR window, as functions on the
// list and its entries, without any screen: open, save, the close question,
// close, new, copy and delete, and what they check. They work through the
// document service (views/documents), which reads, writes and frees the
// documents; a test runs them without building the page or the window. The
// commands' module TDMActionWPQR ("DMActionWPQR") asks the user (the
// new-WPQR dialog, the delete question), shows the refusals and calls these.
//
// A WPQR is never listed without its file: the number must give a plain
// file name, and when the first save fails the new entry and its document
// go again. After a new, copied or deleted document the list file
// ("WPQR.index") is written at once, so that a crash leaves no file the
// index misses.

#include <QString>
#include <memory>

#include "data/io/IOFileResult.h"

namespace morv {

class TBaseData;
class TItemList;
class TWPQRData;
class TWPQRFile;
class TqorEnvironment;

namespace wpqrcmd {

// The document of the entry AEntry: the one open under it, else read by the
// service once; none when it can't be read (the reason shown through AEnv).
// A file read only in part opens read-only, as the norm, kind and number
// of its entry.
TBaseData* Open(TBaseData* AEntry, TqorEnvironment* AEnv);
// Writes AWPQR and its entry's summary; false, the reason shown, when
// nothing was written (the document stays modified).
bool Save(TBaseData* AWPQR, TqorEnvironment* AEnv);
// Whether AWPQR may close: for a changed, writable document "<caption>:
// <question>" with Yes / No / Cancel; Yes closes only after a good save.
bool CanClose(TBaseData* AWPQR, const QString& ACaption, const QString& AQuestion, TqorEnvironment* AEnv);
// Closes AWPQR without asking (the service frees it after its window).
void Close(TBaseData* AWPQR);

// Why ANumber can't be the number of a new WPQR of AFiles (no plain file
// name, or used by an entry without regard to case, or a file of that name
// in the WPQR folder); empty when it can.
QString NumberError(const TItemList* AFiles, const QString& ANumber);
// The new WPQR document ANumber of norm ANorm and type AType (an AWS
// document gets one visual-examination run); none without the document
// class.
std::unique_ptr<TWPQRData> NewDocument(const QString& ANumber, const QString& ANorm, const QString& AType);
// Takes over the WPS file AWPSName (name in the plans folder) into ADoc,
// read through the document service as a WPS row's file; false, ADoc
// untouched, with the reason in AResult when it could not be read whole.
bool TakeOverWPS(TWPQRData* ADoc, const QString& AWPSName, TIOFileResult& AResult);
// Lists ADoc under a new entry of AFiles (file "<ANumber>.wpqr", marked
// visible when AVisible), saves it and writes the list file. None when the
// save wrote nothing: the entry and the document go again (the reason was
// shown through AEnv).
TWPQRFile* New(TItemList* AFiles, std::unique_ptr<TWPQRData> ADoc, const QString& ANumber, bool AVisible,
               TqorEnvironment* AEnv);
// The WPQR of the entry AEntry to copy from: the open document, else its
// file read into AHolder. None, AReason saying why, when it can't be read
// whole (half a document is not copied).
TWPQRData* CopySource(TWPQRFile* AEntry, std::unique_ptr<TBaseData>& AHolder, QString* AReason = nullptr);
// A copy of ASource numbered ANumber of type AType, listed and saved as New
// does; none when the save failed. Its signatures start empty: the release
// ("Approved", its date), the examiner and the date of issue.
TWPQRFile* Copy(TItemList* AFiles, TWPQRData* ASource, const QString& ANumber, const QString& AType,
                TqorEnvironment* AEnv);
// The question before deleting AEntry: its WPQR number and file, or that
// the file has gone, in the user's language.
QString DeleteQuestion(const TWPQRFile* AEntry);
// Deletes the file of AEntry and the entry, then writes the list file; an
// open document is closed first (event 31 on AEnv's bus, then freed with
// its entry). A
// write-protected file, or one that can't be removed, is refused (AError
// says why) and everything stays.
bool Delete(TItemList* AFiles, TWPQRFile* AEntry, TqorEnvironment* AEnv, QString* AError = nullptr);

}  // namespace wpqrcmd

}  // namespace morv
