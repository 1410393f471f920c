#pragma once
// How the application environment hands the WPQR collection of the data
// pool and its file list to every object it creates: an object that wants
// them implements one or both interfaces and receives the collection first,
// then the list. The operations carry the collection's name because a form
// implements IMorvData (GetData, SetData) as well. A list form offers the
// rows it shows to the commands that print them (IMorvDataList).

#include <QList>

namespace morv {

class TItemList;
class TWPQR;

class IMorvWPQR {
 public:
  virtual ~IMorvWPQR() = default;
  virtual TWPQR* GetWPQR() const = 0;
  virtual void SetWPQR(TWPQR* AData) = 0;
  // Runs right after SetWPQR.
  virtual void AfterSetWPQR() = 0;
};

class IMorvWPQRFiles {
 public:
  virtual ~IMorvWPQRFiles() = default;
  virtual TItemList* GetWPQRFiles() const = 0;
  virtual void SetWPQRFiles(TItemList* AData) = 0;
  // Runs right after SetWPQRFiles.
  virtual void AfterSetWPQRFiles() = 0;
};

}  // namespace morv

namespace morv {

class TObject;

// Offered by a list form (the WPQR list tree): the data objects of its
// visible rows, in the order shown. The list is the caller's; the objects
// are not.
class IMorvDataList {
 public:
  virtual ~IMorvDataList() = default;
  virtual QList<TObject*> GetDataList() const = 0;
};

}  // namespace morv
