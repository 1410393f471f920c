#pragma once
// Opening the file of a document root into its file record.
//
// The file record itself (TFileInfo: stream, state and name) and its state
// (TFileState) are declared with the root that keeps it, in
// data/MainData.h; a root is read-only exactly when its state is not
// fsReadWrite.

#include <QFlags>
#include <cstdint>

#include "data/io/IOFileResult.h"
#include "data/io/MainData.h"

namespace morv {

class TMorvIOUtils {
 public:
  // The ways an open may be tried.
  enum class TFilePossibleOpenMode : std::uint8_t { omRead = 1, omReadWrite = 2 };
  Q_DECLARE_FLAGS(TFilePossibleOpenModes, TFilePossibleOpenMode)

  // Opens AFileInfo.FileName() into AFileInfo's stream; the result names the
  // file, also when it is iorOK. With omReadWrite an existing file is first
  // opened for reading and writing; failing that (or without it) with omRead
  // for reading only. Either success sets fsReadWrite; a read-only open when
  // omReadWrite was asked for too gives iorErrorOpenStreamReadOnly (no
  // error). When nothing opens: iorOpenStream and fsErrorStream. Opening
  // never creates a file. Never raises.
  static void OpenFileStream(TFileInfo& AFileInfo, TFilePossibleOpenModes AModes, TIOFileResult& AResult);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TMorvIOUtils::TFilePossibleOpenModes)

}  // namespace morv
