#pragma once
// The commands of the WPS list and the WPS window, as functions on the list,
// its rows and the documents, without any screen: open, save, the close
// question, close, new, copy, save as, delete and the three pass commands.
// They work through the document service (views/documents), which reads,
// writes and frees the documents; a test runs them without building the
// page or the window. The commands' module TDMWPS ("DMWPS") asks the user
// (the new-WPS dialog, the pass place, the delete questions) and calls these.
//
// A new WPS is listed and saved at once. When that first save writes
// nothing, what the user entered is not thrown away: the new row and its
// document stay, the document modified, so that the window opens on it and
// the user can save it again or save it under another number. Closing a
// WPS whose file was never written takes its row out of the list too.

#include <QString>

namespace morv {

class TBaseData;
class TBaseListBBase;
class TqorEnvironment;

namespace wpscmd {

// What the new-WPS dialog answered: the norm letter ("E", "A", "W"), number,
// revision and the file name (without folder) it made of them.
struct TNewWPS {
  QString Norm;
  QString Number;
  QString Rev;
  QString FileName;
};

// The outcome of New, Copy and SaveAs: the new row (none when nothing was
// made) and whether its file was written.
struct TMade {
  TBaseData* Row = nullptr;
  bool Saved = false;
};

// The document of the WPS list row ARow: the one open under it, else read
// by the service; none when the file can't be read (the reason shown
// through AEnv's IO messages).
TBaseData* Open(TBaseData* ARow, TqorEnvironment* AEnv);
// Writes AWPS into its file; false, the reason shown, when nothing was
// written (the document stays modified).
bool Save(TBaseData* AWPS, TqorEnvironment* AEnv);
// Whether AWPS may close: for a changed, writable document "<caption>:
// <question>" with Yes / No / Cancel; Yes closes only after a good save.
bool CanClose(TBaseData* AWPS, const QString& ACaption, const QString& AQuestion, TqorEnvironment* AEnv);
// Closes AWPS without asking (the service frees it after its window); the
// row of a WPS whose file was never written goes with it.
void Close(TBaseData* AWPS);

// A new WPS of ANew.Norm with one pass named AFirstPass, listed in AList and
// saved.
TMade New(TBaseListBBase* AList, const TNewWPS& ANew, const QString& AFirstPass, TqorEnvironment* AEnv);
// A copy of the file of the row ASourceRow, turned into ANew.Norm, prepared
// today, its check and release signatures (names and dates) empty, listed
// and saved; nothing (the reason shown) when the file can't be read whole.
TMade Copy(TBaseListBBase* AList, const TBaseData* ASourceRow, const TNewWPS& ANew, TqorEnvironment* AEnv);
// AWPS under a new row and file, its check and release signatures empty;
// the old file and row stay. When the save fails the document goes back to
// its old row, modified, signed as it was.
TMade SaveAs(TBaseListBBase* AList, TBaseData* AWPS, const TNewWPS& ANew, TqorEnvironment* AEnv);

// The question before deleting ARow: the WPS's number and revision and its
// file, or that the file has gone, in the user's language.
QString DeleteQuestion(const TBaseData* ARow);
// The question before deleting APass (at AIndex of its list): its name,
// else its place.
QString PassDeleteQuestion(const TBaseData* APass, int AIndex);

// Why the row's file is not deleted.
enum class TDeleteRefusal { None, WriteProtected, NotRemoved };
// Deletes the file of ARow and the row; an open document is closed first
// (event 8, then freed with its row). A write-protected file is refused
// and everything stays; AFile is the file's full name.
TDeleteRefusal Delete(TBaseListBBase* AList, TBaseData* ARow, QString* AFile = nullptr);

// Process, name and current version of a new pass for the norm letter.
void InitNewPass(TBaseData* APass, const QString& ANorm, const QString& AName);
// A new pass named AName (or a copy of ASource when given) inserted before
// ABefore (at the end for none) in the passes of AWPS, focused nowhere; none
// for a read-only document.
TBaseData* PassNew(TBaseData* AWPS, TBaseData* ABefore, const QString& AName, TBaseData* ASource = nullptr);
// Deletes APass from the passes of AWPS; the only pass stays.
bool PassDelete(TBaseData* AWPS, TBaseData* APass);

}  // namespace wpscmd

}  // namespace morv
