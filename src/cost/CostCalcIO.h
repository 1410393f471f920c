#pragma once
// The cost file: a cost document as a UTF-8 XML file.
//
// The current format is "V6.0"; "V3.0" files of older versions are read as
// well. Beside the nodes of each calculation the file keeps a few values in
// the older form that earlier versions read (an element named after the
// value with the attributes "Value" and "Type"), so a file written here
// still opens there.
//
// Reading is strict about what it can't read: a file of a newer major
// version, or of a major version that has no reader (4 and 5, or anything
// below 3), is refused and the document is left as it was, so that no
// window ends up holding an empty document that a save would write over the
// file. A file of major 6 or 3 is read by the reader of that major version
// whatever its minor number says.
//
// The file is written through a temporary file in the same folder that
// replaces the old file only once it is complete.

#include <QString>
#include <pugixml.hpp>

namespace morv {

class TAllCostData;
class TValueData;

class TCostCalcIO {
 public:
  // The outcome of the last Read.
  enum class TReadResult { rrNone, rrRead, rrNewer, rrUnreadable };

  // The document to fill or to write; set by the caller, not owned.
  TAllCostData* AllCostData = nullptr;

  // Loads the file into AllCostData, inside an update of the document, and
  // recalculates it once afterwards. True when read; false, with the
  // document untouched, for a newer file (rrNewer) or a version without a
  // reader (rrUnreadable). A file that can't be opened or parsed raises
  // EDataFileError. The document's file name becomes AFileName.
  bool Read(const QString& AFileName);
  TReadResult LastRead() const { return FLastRead; }

  // Writes AllCostData to the file (through a temporary file) and makes
  // AFileName its file name; true. A read-only document raises
  // EDataReadOnly, a failed write EDataFileError, and the old file stays.
  bool Save(const QString& AFileName);

  // The older-form value element: "Value" (for a float with "." as decimal
  // separator) and "Type" ("Float" for a float, else empty).
  static void SaveValue(const TValueData* AValue, pugi::xml_node AElement);
  // Reads it back: a missing element or attribute reads as empty.
  static void ReadValue(TValueData* AValue, const pugi::xml_node& AElement);

  // The major number of a version text ("V6.0" gives 6); -1 when it has
  // none.
  static int MajorVersion(const QString& AVersion);

 private:
  void ReadV3(const pugi::xml_node& ARoot);
  void ReadV6(const pugi::xml_node& ARoot);

  TReadResult FLastRead = TReadResult::rrNone;
};

}  // namespace morv
