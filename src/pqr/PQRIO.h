#pragma once
// The register file "PQRs.xml": reading and writing it for the document
// kind "PQR" (pqr/PQRDocumentKind.h), through which the program opens and
// saves the register.
//
// A register that could not be read as a whole (a file that is no XML, a
// read that fails part-way) or that comes from a newer version is
// read-only: the save refuses it and the file stays as it is, so no empty
// or partial register is ever written over a file this version could not
// read. A missing file is an empty register, without a message.
//
// The file is written through a temporary file in the same folder that
// replaces the old file only once it is complete.

#include <QString>

#include "data/io/IOFileResult.h"

namespace morv {

class IOMessages;
class TAllPQRData;

class TPQRIO {
 public:
  // Reads the register from AFileName: the root's "V" against "V3.0" (a
  // newer major version reads nothing and leaves the register read-only),
  // the outcome shown through AMessages for the PQR domain when given (the
  // version message; for a file that can't be read the IO message of the
  // result, and the register stays empty and read-only), PQRs without scope
  // dropped, the modified flag cleared. The PQR list is emptied first.
  // Never raises.
  static TIOFileResult LoadData(TAllPQRData* AData, const QString& AFileName, IOMessages* AMessages = nullptr);
  // Writes the register to AFileName. On success the modified flag is
  // cleared and the result is true. A failure (a read-only register, a
  // write that fails) leaves the file and the modified flag as they were and
  // gives false with its text in AError (when given): the screen that
  // saved shows it.
  static bool SavePQRData(TAllPQRData* AData, const QString& AFileName, QString* AError = nullptr);
  // The same, raising: EDataError without a register, EDataReadOnly for a
  // read-only one, EDataFileChanged when another program changed the file
  // and the user did not say to save anyway, EDataFileError when the write
  // failed. The document service saves the register through the kind "PQR",
  // which calls this.
  static void Save(TAllPQRData* AData, const QString& AFileName);
};

}  // namespace morv
