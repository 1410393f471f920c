#pragma once
// Loading and saving data objects as XML files: the XML document, its root
// element and version attribute. The body is written and read by the nodes
// themselves (data/DataXML.h).
//
// Root elements by data name:
//   "WPSFileDataList" -> "morvanex", V = the current version of the object
//   "WPQRFileList"    -> "morvanex", V = "8.0"
//   "WPQRFile"        -> "morvanex", V = "8.0"
//   "WPQRData"        -> "morvanex", V = the current version
//   "AllQualiData"    -> "Version",  V = the current version
// An object without a data version is saved under "morvanex" with V = "8.0".
//
// Every file is written through a temporary file in the same folder that is
// renamed over the target: a failed or interrupted write keeps the old file.
// A load that fails part-way (or finds a newer data version) leaves the
// object read-only for its file: nothing is saved over the file it came
// from until a later load of it succeeds.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <pugixml.hpp>

#include "data/node/BaseData.h"
#include "data/node/DataDefs.h"
#include "data/io/IOFileResult.h"

namespace morv {

class IFileDataVersion;
class IMainData;

class TMorvIOXML {
 public:
  using TXmlDoc = std::unique_ptr<pugi::xml_document>;

  // A new, empty XML document.
  static TXmlDoc CreateXmlDoc();

  // Sets AResult to iorOK with the file name; a missing file gives
  // iorFileNotExists and leaves AData alone; loPart loads its head
  // (LoadFromFilePart), loReadOnly nothing. Never raises. loAll loads the
  // whole file: its "V" becomes the object's file version; a newer major
  // version gives iorFileDataWrongVersion and nothing is read; otherwise the
  // object reads itself from the document element (an older version ends as
  // iorOK). A file that can't be read or parsed, or a read that fails, gives
  // iorFileReadError with the reason; the object keeps what it read until
  // then and becomes read-only for the file.
  static void LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           TLoadFileOption AOption = TLoadFileOption::loAll);
  // A file the program rebuilds when it is broken (an index): loaded as
  // loAll loads it, in one parse, except that a file that can't
  // be read or is no XML document gives iorFileReadError with the reason and
  // false, and AData is not marked: the rebuilt list may be written over it.
  static bool LoadRebuildable(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult);
  // Reads only the head of a large document (up to the end of "DataB");
  // every child of AData reads itself from the document element, then the
  // modified flag is cleared. A missing file does nothing. Failures raise.
  static void LoadFromFilePart(TBaseData* AData, const QString& AFileName);

  // For an object with a data version: the root's "V" (empty when missing)
  // becomes its file version and the result of the version check is
  // returned; any other object gives vrFileDataSame.
  static TDataVersionCheckResult CheckDataVersion(const pugi::xml_node& xRoot, TBaseData* AData);
  // Adds the XML declaration (UTF-8) and the root element for the object's
  // data name (see above) to the empty document ADoc and returns the root;
  // none for a data name without a root element.
  static pugi::xml_node PrepareXmlDocForSave(IFileDataVersion* AFileDataVersion, pugi::xml_document& ADoc);

  // Writes AData to AFileName (through a temporary file), clears its
  // modified flag and returns true. Failures raise (EDataFileError,
  // EDataReadOnly for an object that is read-only for that file); the old
  // file then stays and the object stays modified.
  static bool SaveToFile(TBaseData* AData, const QString& AFileName);
  // Builds the complete XML document of a document root in memory. Any
  // failure gives iorErrorWritingXml with the reason; the partly built
  // document is handed out all the same.
  static void SaveToXML(IMainData* AMainData, TXmlDoc& xmlDoc, TIOFileResult& AResult);
  // The same document as text (what DocumentToBytes gives of it); a
  // failure gives the error with the reason and an empty text.
  static void SaveToText(IMainData* AMainData, QByteArray& AText, TIOFileResult& AResult);

  // AData writes itself into xNode; true.
  static bool WriteToXML(TBaseData* AData, pugi::xml_node xNode);

  // The text without the control characters XML does not allow (codes 0 to
  // 8, 11, 12 and 14 to 31); tab, line feed and carriage return stay.
  static QString ReplaceNoneValidChars(const QString& s);
  // The same in UTF-8 text, in place: those bytes never occur inside a
  // multi-byte sequence, so the text needs no decoding.
  static void DropInvalidControlChars(QByteArray& AText);
  // The same over ASize bytes at AText; gives the size left.
  static std::size_t DropInvalidControlChars(char* AText, std::size_t ASize);

  // The document as indented UTF-8 text with its declaration.
  static QByteArray DocumentToBytes(const pugi::xml_document& ADoc);
  // The head of a document file: its text up to and including "</DataB>",
  // closed with CR LF and "</Version>"; the whole text when it has no
  // "</DataB>". Read in blocks that end on character boundaries. Raises
  // EDataFileError when the file can't be read.
  static QByteArray ReadHeadText(const QString& AFileName);

  // Marks AData as coming from a load of AFileName that failed: a document
  // root becomes read-only (its file state fsError), and SaveToFile refuses
  // to write AData over AFileName. The mark is one record kept with the
  // node (on its file record when it has one, TFileInfo), read as often as
  // asked; a later successful load of AData clears it, a later failed load
  // replaces it.
  static void MarkLoadFailed(TBaseData* AData, const QString& AFileName);
  // True when AData is marked for AFileName (any file when AFileName is
  // empty).
  static bool isLoadFailed(const TBaseData* AData, const QString& AFileName = {});

  // How many file texts this process has parsed as XML documents to load
  // them (tests count the parses of a load); every parse of a whole file
  // adds one through NoteFileParsed.
  static int FilesParsed();
  static void NoteFileParsed();
  // Parses AText in place into ADoc, counted (NoteFileParsed): the document
  // points into the text, so the caller keeps it alive as long as the
  // document and takes what it needs of the bytes (the file stamp) before.
  // EDataFileError, with AFileName, for no valid XML and for a document
  // nested too deep. With APartKept, a text that is no valid XML (a file cut
  // short) leaves in ADoc the elements parsed before the fault, and
  // *APartKept says whether there are any (never for a document nested too
  // deep).
  static void ParseInPlace(pugi::xml_document& ADoc, QByteArray& AText, const QString& AFileName,
                           bool* APartKept = nullptr);

 private:
  static bool LoadWhole(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                        bool AMarkUnreadable);
};

}  // namespace morv
