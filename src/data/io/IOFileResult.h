#pragma once
// The small vocabulary every load and save of a document shares: the result
// codes, the result record filled by each load and save, the load options
// and the table of IO texts (step captions of a safe save and the message
// of each result code).

#include <QFlags>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace morv {

// The result of a load or save; the number is the stored ordinal.
enum class TIOFileResultType : std::uint8_t {
  iorOK = 0,
  iorErrorOpenStreamReadOnly = 1,  // a read-write open was asked for, only a read open succeeded
  iorIsSchonOK = 2,                // reserved
  iorFileNotExists = 3,
  iorFileReadError = 4,
  iorFileDataLowerVersion = 5,  // reserved
  iorFileDataWrongVersion = 6,  // a newer data version: nothing was read
  iorErrorFileCreate = 7,
  iorErrorFileWrite = 8,
  iorErrorCheckTempFileOpen = 9,
  iorErrorCheckTempFileRead = 10,
  iorErrorSave = 11,
  iorErrorSaveRenameFile1 = 12,
  iorErrorSaveRenameFile2 = 13,
  iorErrorLockFile = 14,  // reserved
  iorErrorLoadingXml = 15,
  iorErrorReadingXml = 16,
  iorErrorWritingXml = 17,
  iorOpenStream = 18,
  iorUnknown = 19,  // reserved
};
inline constexpr int kIOFileResultTypeCount = 20;

// The outcome of one load or save: the code, the message of the exception
// that caused a failure and the file the result is about.
struct TIOFileResult {
  TIOFileResultType FResultType = TIOFileResultType::iorOK;
  QString FMsgException;
  QString FFileName;
  // A save that wrote nothing because another program changed the file,
  // whose user asked to read the file again instead (data/io/FileStamp.h).
  bool FReloadAsked = false;
  // A load: what it could not read (where, and the text the file holds),
  // kept as the file holds it (data/io/UnreadValues.h).
  QStringList FUnread;
  // A save that wrote nothing because another program changed the file and
  // the user did not say to save anyway (a cancel, or the reload above): no
  // failure of the writing.
  bool FChangedOnDisk = false;
  // The identifier of the first line of the message when it says more than
  // the code's own text: a save refused before anything was written says
  // why (the file is write-protected, another program saves it, a program
  // that is gone left its lock). Empty: the code's text (SetResult clears it).
  QString FHeadline;

  TIOFileResultType ResultType() const { return FResultType; }
  const QString& MsgException() const { return FMsgException; }
  const QString& FileName() const { return FFileName; }

  void SetResult(const QString& AFileName, TIOFileResultType AResultType, const QString& AMsgException = {}) {
    FFileName = AFileName;
    FResultType = AResultType;
    FMsgException = AMsgException;
    FHeadline.clear();
  }
  // A save refused before it wrote: the code, the first line's identifier
  // and the detail.
  void SetRefused(const QString& AFileName, TIOFileResultType AResultType, const QString& AHeadline,
                  const QString& AMsgException) {
    SetResult(AFileName, AResultType, AMsgException);
    FHeadline = AHeadline;
  }
  // iorOK with both texts empty.
  void SetOK() { SetResult(QString(), TIOFileResultType::iorOK, QString()); }
  // Overwrites only the code.
  void ChangeResult(TIOFileResultType AResultType) { FResultType = AResultType; }
  // Success, or success with the file open only for reading.
  bool IsSchonOK() const {
    return FResultType == TIOFileResultType::iorOK ||
           FResultType == TIOFileResultType::iorErrorOpenStreamReadOnly;
  }
  bool isError() const { return !IsSchonOK(); }
};

// How a file is loaded.
enum class TLoadFileOption : std::uint8_t { loAll = 1, loPart = 2, loReadOnly = 4 };
Q_DECLARE_FLAGS(TLoadFileOptions, TLoadFileOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLoadFileOptions)

// The IO texts in the current language. InitLang fills them from the
// translator (section "New"; the hook IOTranslator, else MatrixTranslator of
// data/Hooks.h); without a translator, or for an identifier it
// does not know, the built-in English text stands.
class TIOMessages {
 public:
  using TTranslator = std::function<QString(const QString& ASection, const QString& AIdent)>;

  // Loads the texts in the current language.
  static void InitLang();

  // The text of an identifier of the table ("xlT_IOSaveData", ...); the
  // built-in English text before the first InitLang; empty for an
  // identifier that is not in the table.
  static QString Text(const QString& AIdent);
  // The text identifier of a result code; empty for the codes without a
  // message of their own (iorOK, iorIsSchonOK, the version codes).
  static QString TextIdent(TIOFileResultType AType);
  // The identifier of a result's first line: its headline, else its code's.
  static QString TextIdent(const TIOFileResult& AResult);
  // The message of a result: the text of its headline or code with "%s"
  // replaced by the file name (in one pass; the file name is never read as
  // a format).
  static QString MessageText(const TIOFileResult& AResult);

  // The step captions of a safe save.
  static QString IOSaveData() { return Text(QStringLiteral("xlT_IOSaveData")); }
  static QString IOPrepareData() { return Text(QStringLiteral("xlT_IOPrepareData")); }
  static QString IOWriteToFile() { return Text(QStringLiteral("xlT_IOWriteToFile")); }
  static QString IOVerifyFile() { return Text(QStringLiteral("xlT_IOVerifyFile")); }
  static QString IOFinishSave() { return Text(QStringLiteral("xlT_IOFinishSave")); }
};

// The name of a result code ("iorOK", ...), for logs and test output.
QString IOFileResultTypeName(TIOFileResultType AType);

}  // namespace morv
