#include "data/io/FileInfo.h"

#include <QFile>
#include <memory>

namespace morv {

void TMorvIOUtils::OpenFileStream(TFileInfo& AFileInfo, TFilePossibleOpenModes AModes,
                                  TIOFileResult& AResult) {
  const QString& name = AFileInfo.FileName();
  AResult.SetResult(name, TIOFileResultType::iorOK);
  AFileInfo.ReleaseFileStream();
  AFileInfo.SetFileState(TFileState::fsNone);
  if (AModes.testFlag(TFilePossibleOpenMode::omReadWrite)) {
    // an existing file only: opening must never create a document
    if (QFile::exists(name)) {
      auto file = std::make_unique<QFile>(name);
      if (file->open(QIODevice::ReadWrite)) {
        AFileInfo.SetFileStream(std::move(file));
        AFileInfo.SetFileState(TFileState::fsReadWrite);
        return;
      }
    }
  }
  if (AModes.testFlag(TFilePossibleOpenMode::omRead)) {
    auto file = std::make_unique<QFile>(name);
    if (file->open(QIODevice::ReadOnly)) {
      AFileInfo.SetFileStream(std::move(file));
      AFileInfo.SetFileState(TFileState::fsReadWrite);
      if (AModes.testFlag(TFilePossibleOpenMode::omReadWrite))
        AResult.SetResult(name, TIOFileResultType::iorErrorOpenStreamReadOnly);
      return;
    }
  }
  AResult.SetResult(name, TIOFileResultType::iorOpenStream);
  AFileInfo.SetFileState(TFileState::fsErrorStream);
}

}  // namespace morv
