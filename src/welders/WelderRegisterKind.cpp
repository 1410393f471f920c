#include "welders/WelderRegisterKind.h"

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
#include "data/io/FileStamp.h"
#include "data/io/IOFileResult.h"
#include "data/io/MainData.h"
#include "data/io/MorvIO.h"
#include "lang/Lingua.h"
#include "lang/io/IOCenter.h"
#include "welders/WelderData.h"

namespace morv {

namespace {

QString RegisterTextOr(const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QStringLiteral("WQ"), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

class TWelderRegisterKind : public IDocumentKind {
 public:
  QString Name() const override { return QStringLiteral("WelderRegister"); }
  std::unique_ptr<TBaseData> NewDocument() const override {
    return DataFactory().CreateDataMI(QStringLiteral("AllQualiData"), QStringLiteral("WelderQualiData"), false);
  }
  bool IsDocument(const TBaseData* ANode) const override { return dynamic_cast<const TAllQualiData*>(ANode); }
  // the register hangs under no list row
  bool IsRow(const TBaseData*) const override { return false; }
  TMorvDataDomain Domain() const override { return TMorvDataDomain::ddWelder; }
  QString FileName(const TBaseData*) const override { return SC_WELDER_FILE; }
  // as the IO centre reads the register: the start's head start, the
  // read-only option, a missing file an empty register
  TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
    return TMorvIOCenter::ReadRegister(ADoc, AFileName);
  }
  void WriteSummary(const TBaseData*, TBaseData*, bool& ANeedSave) const override { ANeedSave = false; }
  // The safe save over the register's own file; a refusal or failure
  // raises with the IO layer's message (the file keeps its bytes).
  bool SaveTo(TBaseData* ADoc, const QString& AFileName) const override {
    auto* reg = dynamic_cast<TAllQualiData*>(ADoc);
    if (!reg) return false;
    TIOFileResult result;
    TMorvIO::SaveToFile(nullptr, reg, result, AFileName);
    if (result.IsSchonOK() && !reg->GetModified()) return true;
    QString text = TIOMessages::MessageText(result);
    if (!result.MsgException().isEmpty())
      text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + result.MsgException();
    // another program changed the file: the service reads it again or says
    // that nothing was saved (a cancel is no failure of the writing)
    if (result.FChangedOnDisk) throw EDataFileChanged(result.MsgException(), result.FReloadAsked);
    throw EDataFileError(text);
  }
  // the file the register was read from, else the data folder's
  QString DocumentFile(const TBaseData* ADoc) const override {
    const auto* reg = dynamic_cast<const TAllQualiData*>(ADoc);
    const QString file = reg ? reg->FileInfo().FileName() : QString();
    return file.isEmpty() ? SC_WELDER_FILE : file;
  }
  QString ReadOnlyReason(const TBaseData* ADoc) const override {
    return WelderRegisterReadOnlyReason(dynamic_cast<const TAllQualiData*>(ADoc));
  }
};

}  // namespace

QString WelderRegisterReadOnlyReason(const TAllQualiData* ARegister) {
  if (!ARegister || !ARegister->ReadOnly()) return {};
  if (ARegister->DataVersion().VersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
    return RegisterTextOr("wqReadOnlyNewer",
                          "The welder register comes from a newer version of the program. It is shown read-only and "
                          "is never saved over its file.");
  if (!ARegister->FileInfo().FailedLoadFile().isEmpty() || ARegister->FileInfo().FileState() == TFileState::fsError)
    return RegisterTextOr("wqReadOnlyLoadFailed",
                          "The welder register could not be read completely from its file. It is shown read-only and "
                          "is never saved over its file.");
  if (TMorvIOCenter::ReadOnlyOption())
    return RegisterTextOr("wqReadOnlyOption",
                          "The options open the welder register read-only: changes can't be saved.");
  return RegisterTextOr("wqReadOnlyFile", "The welder register file can't be written: changes can't be saved.");
}

void registerWelderDocumentKind() { RegisterDocumentKind(std::make_shared<TWelderRegisterKind>()); }

}  // namespace morv
