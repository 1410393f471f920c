#include "data/io/IOFileResult.h"

#include "data/Hooks.h"

#include <array>

#include "data/catalogue/Matrix.h"
#include "framework/StringUtils.h"

namespace morv {

namespace {

struct TIOText {
  const char16_t* ident;
  const char16_t* english;
};

// The five step captions, the sixteen messages of the result codes, then the
// question and the messages of a file that another program changed, and
// those of a file another program saves right now or left locked, and the
// refusals that come before any file is written, then the first lines of
// the refusals that say what happened.
constexpr std::array<TIOText, 37> kTexts{{
    {u"xlT_IOSaveData", u"Saving data"},
    {u"xlT_IOPrepareData", u"Preparing data"},
    {u"xlT_IOWriteToFile", u"Writing the file"},
    {u"xlT_IOVerifyFile", u"Verifying the file"},
    {u"xlT_IOFinishSave", u"Finishing the save"},
    {u"xlT_DataReadOnly", u"The file is open in another program and can only be read."},
    {u"xlT_IOErrorFileNotFound", u"The file \"%s\" was not found."},
    {u"xlT_IOErrorFileRead", u"The file could not be read."},
    {u"xlT_IOErrorFileCreate", u"The temporary file could not be created."},
    {u"xlT_IOErrorFileWrite", u"The temporary file could not be written."},
    {u"xlT_IOErrorCheckTempFileOpen", u"The temporary file could not be opened for verification."},
    {u"xlT_IOErrorCheckTempFileRead", u"The temporary file is faulty and was not used."},
    {u"xlT_IOErrorSave", u"The file could not be saved. The previous file has been kept."},
    {u"xlT_IOErrorRenameFile1", u"The previous file could not be backed up."},
    {u"xlT_IOErrorRenameFile2", u"The new file could not be moved into place."},
    {u"xlT_IOErrorLockFile", u"The file is locked."},
    {u"xlT_IOErrorLoadingXml", u"The content of the file is not a valid document."},
    {u"xlT_IOErrorReadingXml", u"The document could not be read in."},
    {u"xlT_IOErrorWritingXml", u"The document could not be prepared for saving."},
    {u"xlT_IOErrorOpenStream", u"The file could not be opened."},
    {u"xlT_IOErrorUnknown", u"Unknown error while reading or writing."},
    {u"xlT_IOFileChanged",
     u"The file \"%s\" was changed by another program since it was opened here.\r\n\r\nYes: load the file again "
     u"(the changes made here since the last save are dropped).\r\nNo: save anyway (the other program's changes "
     u"are lost).\r\nCancel: don't save now."},
    {u"xlT_IOFileChangedNotSaved",
     u"The file \"%s\" was changed by another program; the document was not saved."},
    {u"xlT_IOFileChangedReload",
     u"The file \"%s\" was changed by another program; the document was not saved. Close it and open it "
     u"again to see the other program's changes."},
    {u"xlT_IOFileChangedWhen", u"Last changed on %s."},
    {u"xlT_IOFileChangedWhenBy", u"Last changed on %s by %s."},
    {u"xlT_IOFileLocked",
     u"Another program is saving the file \"%s\".%s\r\n\r\nYes: wait for it again.\r\nNo: don't save now."},
    {u"xlT_IOFileLockedBy", u" It has been saving since %s: %s, process %s on the computer %s."},
    {u"xlT_IOFileLockedNotSaved",
     u"Another program is saving the file \"%s\"; the document was not saved."},
    {u"xlT_IOFileLockedByUser",
     u" Its lock file belongs to the user %s and can't be read here: \"%s\", made on %s."},
    {u"xlT_IOFileLockLeft",
     u"The file \"%s\" was not saved: a program that is no longer running left its lock \"%s\" (user %s, "
     u"since %s: %s, process %s on the computer %s), and this user may not remove it. Removing the file \"%s\" "
     u"(its user or an administrator can) frees the document."},
    {u"xlT_IOFileWriteProtected",
     u"The file \"%s\" is write-protected; nothing was saved. Remove the write protection to save it."},
    {u"xlT_IOFolderMissing", u"The folder \"%s\" does not exist or can't be reached; nothing was saved."},
    {u"xlT_IOHeadWriteProtected", u"Not saved: the file is write-protected."},
    {u"xlT_IOHeadSaveRunning", u"Not saved: another program is saving the file."},
    {u"xlT_IOHeadLockLeft", u"Not saved: a program that is no longer running left a lock on the file."},
    {u"xlT_IOHeadFolderMissing", u"Not saved: the folder of the file is not there."},
}};

// Per result code, by its number: its name and the identifier of its
// message (none for the codes without a message of their own).
struct TCode {
  const char* name;
  const char* ident;
};
constexpr std::array<TCode, kIOFileResultTypeCount> kCodes{{
    {"iorOK", ""},
    {"iorErrorOpenStreamReadOnly", "xlT_DataReadOnly"},
    {"iorIsSchonOK", ""},
    {"iorFileNotExists", "xlT_IOErrorFileNotFound"},
    {"iorFileReadError", "xlT_IOErrorFileRead"},
    {"iorFileDataLowerVersion", ""},
    {"iorFileDataWrongVersion", ""},
    {"iorErrorFileCreate", "xlT_IOErrorFileCreate"},
    {"iorErrorFileWrite", "xlT_IOErrorFileWrite"},
    {"iorErrorCheckTempFileOpen", "xlT_IOErrorCheckTempFileOpen"},
    {"iorErrorCheckTempFileRead", "xlT_IOErrorCheckTempFileRead"},
    {"iorErrorSave", "xlT_IOErrorSave"},
    {"iorErrorSaveRenameFile1", "xlT_IOErrorRenameFile1"},
    {"iorErrorSaveRenameFile2", "xlT_IOErrorRenameFile2"},
    {"iorErrorLockFile", "xlT_IOErrorLockFile"},
    {"iorErrorLoadingXml", "xlT_IOErrorLoadingXml"},
    {"iorErrorReadingXml", "xlT_IOErrorReadingXml"},
    {"iorErrorWritingXml", "xlT_IOErrorWritingXml"},
    {"iorOpenStream", "xlT_IOErrorOpenStream"},
    {"iorUnknown", "xlT_IOErrorUnknown"},
}};

struct TIOTextState {
  std::array<QString, kTexts.size()> texts;
  bool loaded = false;
};

TIOTextState& State() {
  static TIOTextState s;
  return s;
}

int IndexOf(const QString& AIdent) {
  for (size_t i = 0; i < kTexts.size(); ++i)
    if (AIdent == QStringView(kTexts[i].ident)) return static_cast<int>(i);
  return -1;
}

}  // namespace

void TIOMessages::InitLang() {
  TIOTextState& s = State();
  const TTranslator& tr = DataHooks().IOTranslator ? DataHooks().IOTranslator : TMatrixItem::Translator();
  const QString section = QStringLiteral("New");
  for (size_t i = 0; i < kTexts.size(); ++i) {
    const QString ident = QString::fromUtf16(kTexts[i].ident);
    QString text = tr ? tr(section, ident) : QString();
    s.texts[i] = text.isEmpty() ? QString::fromUtf16(kTexts[i].english) : text;
  }
  s.loaded = true;
}

QString TIOMessages::Text(const QString& AIdent) {
  const int i = IndexOf(AIdent);
  if (i < 0) return QString();
  const TIOTextState& s = State();
  return s.loaded ? s.texts[static_cast<size_t>(i)]
                  : QString::fromUtf16(kTexts[static_cast<size_t>(i)].english);
}

QString TIOMessages::TextIdent(TIOFileResultType AType) {
  const auto i = static_cast<std::size_t>(AType);
  return i < kCodes.size() ? QString::fromLatin1(kCodes[i].ident) : QString();
}

QString TIOMessages::TextIdent(const TIOFileResult& AResult) {
  return AResult.FHeadline.isEmpty() ? TextIdent(AResult.FResultType) : AResult.FHeadline;
}

QString TIOMessages::MessageText(const TIOFileResult& AResult) {
  const QString ident = TextIdent(AResult);
  if (ident.isEmpty()) return QString();
  return ReplacePlaceholders(Text(ident), {AResult.FFileName});
}

QString IOFileResultTypeName(TIOFileResultType AType) {
  const auto i = static_cast<std::size_t>(AType);
  return i < kCodes.size() ? QString::fromLatin1(kCodes[i].name) : QString();
}

}  // namespace morv
