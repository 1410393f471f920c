#pragma once
// TIndexDocument: the document of an index file ("WPS.index", "WPQR.index"), built a few
// rows at a time and then turned into text and written away from the data.
// A list of thousands of rows takes tens of milliseconds to write out; on
// the GUI thread that is a visible stop. The rows are put into a pugixml
// document in steps of a given time; once every row is in, the document
// holds copies of the texts only, so that Text and Write may run on another
// thread while the list lives on.
//
// The text is what TMorvIndexFiles::SaveWPSList writes for the same list
// (TMorvIOXML::SaveToFile): declaration, root element with its version, the
// list's element and one element per row. Write goes through the same
// atomic save. A list the index may not be written from (an index that
// could not be read or came from a newer program) gives no document.

#include <QByteArray>
#include <QString>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace morv {

class TBaseData;

class TIndexDocument {
 public:
  TIndexDocument();
  ~TIndexDocument();
  TIndexDocument(const TIndexDocument&) = delete;
  TIndexDocument& operator=(const TIndexDocument&) = delete;

  // Starts the document of AList for AFileName (rows follow through
  // Append); false, with no document, when the list may not be written
  // over that file.
  bool Begin(TBaseData* AList, const QString& AFileName);
  // Puts the next rows in until ABudgetNs nanoseconds have passed (at least
  // one row); true when every row of the list is in. AList must be the list
  // given to Begin, unchanged in its rows since.
  bool Append(TBaseData* AList, qint64 ABudgetNs);
  int Done() const { return FDone; }

  // The document as text (empty before Begin succeeded). Touches no data.
  QByteArray Text() const;
  // Writes Text to the file of Begin through the atomic save; false with
  // the reason in AError when that failed (the old file then stays).
  bool Write(QString* AError = nullptr) const;

 private:
  std::unique_ptr<pugi::xml_document> FDoc;
  std::unique_ptr<pugi::xml_node> FTarget;
  QString FFileName;
  int FDone = 0;
  bool FComplete = false;
};

}  // namespace morv
