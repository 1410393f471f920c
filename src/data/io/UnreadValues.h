#pragma once
// What a document's load met and could not read: a date whose text and
// "DT" are no date, an element of a list that is no item of that list. The
// load keeps each of them as the file holds it (the text as typed, the
// element written back after the list's items), so that a save never
// removes it; the user is told which ones they are when the document
// opens. A load notes them while a TUnreadScope of its thread is open; the
// scope names them once the whole document is read (a welder's name is
// read after some of its values).

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace morv {

class TBaseData;

class TUnreadScope {
 public:
  TUnreadScope();
  ~TUnreadScope();
  TUnreadScope(const TUnreadScope&) = delete;
  TUnreadScope& operator=(const TUnreadScope&) = delete;

  // One line per thing noted, in the order met: where it is in the
  // document and the text the file holds.
  QStringList Lines() const;

  // Notes, when a scope is open on this thread, a value whose text ATyped
  // could not be read; it keeps the text.
  static void NoteValue(const TBaseData* AValue, const QString& ATyped);
  // Notes an element AElement of the list AList that no item reads; the
  // list keeps it.
  static void NoteElement(const TBaseData* AList, const QString& AElement);

 private:
  std::vector<std::pair<const TBaseData*, QString>> FNotes;
  TUnreadScope* FOuter;
};

}  // namespace morv
