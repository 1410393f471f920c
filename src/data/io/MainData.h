#pragma once
// The root of the welder register, whose file is held open while the
// register is worked on. Its read-only state follows the file: the register
// may be changed only while its file is open for writing, and never when
// the file came from a newer data version.

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>

#include "data/node/BaseData.h"
#include "data/catalogue/DataVersion.h"

namespace morv {

// The state of a document root's file. From fsNew on the file counts as
// open.
enum class TFileState : std::uint8_t { fsNone, fsErrorStream, fsError, fsNew, fsReadOnly, fsReadWrite };

// The file of a document root: the open stream (owned), its state and its
// full path.
class TFileInfo {
 public:
  TFileInfo() = default;
  ~TFileInfo() { Clear(); }
  TFileInfo(const TFileInfo&) = delete;
  TFileInfo& operator=(const TFileInfo&) = delete;

  QFile* FileStream() const { return FFileStream.get(); }
  void SetFileStream(std::unique_ptr<QFile> AStream) { FFileStream = std::move(AStream); }
  TFileState FileState() const { return FFileState; }
  void SetFileState(TFileState AState) { FFileState = AState; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& AFileName) { FFileName = AFileName; }

  // The record of a load of the root that failed or stopped part-way: the
  // file's full path (empty when there is none) and the state the record
  // had before the load marked it fsError. Clear() keeps it: only a later
  // successful load lifts it (data/io/IOXML.h).
  const QString& FailedLoadFile() const { return FFailedLoadFile; }
  TFileState StateBeforeFailedLoad() const { return FStateBeforeFailedLoad; }
  void SetFailedLoad(const QString& AFileName, TFileState APreviousState) {
    FFailedLoadFile = AFileName;
    FStateBeforeFailedLoad = APreviousState;
  }
  void ClearFailedLoad() {
    FFailedLoadFile.clear();
    FStateBeforeFailedLoad = TFileState::fsNone;
  }

  // Closes and forgets the stream; the state stays.
  void ReleaseFileStream() { FFileStream.reset(); }
  // Releases the stream, empties the name and sets fsNone.
  void Clear() {
    ReleaseFileStream();
    FFileName.clear();
    FFileState = TFileState::fsNone;
  }

 private:
  std::unique_ptr<QFile> FFileStream;
  TFileState FFileState = TFileState::fsNone;
  QString FFileName;
  QString FFailedLoadFile;
  TFileState FStateBeforeFailedLoad = TFileState::fsNone;
};

// A document root that keeps the file it was loaded from.
class IFileInfo {
 public:
  virtual ~IFileInfo() = default;
  virtual TFileInfo& GetFileInfo() const = 0;
};

class TMainData : public TBaseData, public IFileDataVersion, public IFileInfo, public IMainData {
 public:
  TMainData();
  ~TMainData() override;
  QString ClassName() const override { return QStringLiteral("TMainData"); }

  IDataVersion* GetDataVersion() const override { return FDataVersion.get(); }
  TMorvDataVersion& DataVersion() const { return *FDataVersion; }
  TFileInfo& GetFileInfo() const override { return *FFileInfo; }
  TFileInfo& FileInfo() const { return *FFileInfo; }

  // True unless the file is open for writing (fsReadWrite), and always
  // when the file came from a newer major data version.
  bool GetReadOnly() const override;
  // No effect: the read-only state follows the file.
  void SetReadOnly(bool Value) override {}
  bool ReadOnly() const { return GetReadOnly(); }
  bool GetModified() const override { return TBaseData::GetModified(); }
  void SetModified(bool Value) override { TBaseData::SetModified(Value); }
  const QString& GetDataName() const override { return TBaseData::GetDataName(); }
  TMorvDataDomain GetDataDomain() const override;

  // The file's "V" becomes the file version; after the version check every
  // child reads itself from xRoot, unless the file is of a newer major
  // version (then nothing is read).
  void ReadFromXML(pugi::xml_node xRoot) override;
  // Every child writes itself into xRoot; the caller makes the root element
  // and its "V". A register read from a file of a newer major version
  // raises EDataReadOnly and writes nothing.
  void SaveToXML(pugi::xml_node xRoot) override;
  // Clears the modified flag.
  void AfterReadData() override;
  // A root made by the class factory takes its nodes and values from its
  // field catalogue (its own matrix entry, else the matrix its class
  // declares), as an item does: without them a load would read nothing.
  void AfterCreate() override;

  // The file version as a number (see TDataVersionUtils::VersionD).
  double VersionD() const;

 private:
  std::shared_ptr<TMorvDataVersion> FDataVersion;
  std::unique_ptr<TFileInfo> FFileInfo;
};

}  // namespace morv
