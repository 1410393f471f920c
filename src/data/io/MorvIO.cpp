#include "data/io/MorvIO.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <pugixml.hpp>

#include "data/io/DocumentKind.h"
#include "data/io/AllData.h"
#include "data/io/DataPaths.h"
#include "data/node/DataUtils.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/FileInfo.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/node/ValueData.h"
#include "data/io/WelderUpgrade.h"
#include "framework/FileUtils.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

QString IOExceptionText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// AName in AFolder when it is a plain name; a clear error otherwise.
QString FileInDataFolder(const QString& AFolder, const QString& AName) {
  if (AFolder.isEmpty()) throw EDataError(QStringLiteral("The data folder is not set"));
  QString error;
  const QString full = TDataPaths::FileInFolder(AFolder, AName, &error);
  if (full.isEmpty()) throw EDataError(error);
  return full;
}

QString RowFileName(const TBaseData* ARow) {
  const TValueData* v = ARow ? ARow->ValueD(QStringLiteral("FileName")) : nullptr;
  return v ? v->GetS() : QString();
}

}  // namespace


// ------------------------------------------------------------ names

QString TMorvIO::FullFileNameWPS(const QString& AFileNameOnly) {
  return FileInDataFolder(SC_PLAN_DIR, AFileNameOnly);
}

QString TMorvIO::FullFileNameWPQR(const QString& AFileNameOnly) {
  return FileInDataFolder(SC_WPQR_DIR, AFileNameOnly);
}

// ------------------------------------------------------------ welder register

void TMorvIO::LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  if (!QFileInfo(AFileName).isFile()) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    return;
  }
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  // a root with IMainData keeps its file record: a programming error otherwise
  TFileInfo& info = dynamic_cast<IFileInfo&>(*AData).GetFileInfo();
  info.SetFileName(AFileName);

  TMorvIOUtils::OpenFileStream(info, TMorvIOUtils::TFilePossibleOpenMode::omRead, AResult);
  if (AResult.isError() || info.FileState() < TFileState::fsNew) return;

  // the document is parsed in place: its texts point into the file's bytes
  QByteArray text;
  pugi::xml_document doc;
  TFileStamp stamp;
  try {
    QFile* stream = info.FileStream();
    text = stream->readAll();
    if (stream->error() != QFileDevice::NoError)
      throw EDataFileError(AFileName + QStringLiteral(": ") + stream->errorString());
    stamp = TFileStamp::Of(AFileName, text);
    TMorvIOXML::DropInvalidControlChars(text);
    TMorvIOXML::NoteFileParsed();
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        text.data(), static_cast<size_t>(text.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
      throw EDataFileError(AFileName + QStringLiteral(": no valid XML (") +
                           QString::fromUtf8(parsed.description()) + QStringLiteral(" at byte ") +
                           QString::number(parsed.offset) + u')');
    if (!doc.document_element()) throw EDataFileError(AFileName + QStringLiteral(": the document is empty"));
    if (const QString deep = XmlDepthError(doc, AFileName); !deep.isEmpty()) throw EDataFileError(deep);
    TXMLUpgrader::Execute(doc, AFileName);
  } catch (const std::exception& e) {
    AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, IOExceptionText(e));
  }
  info.ReleaseFileStream();

  if (!AResult.isError()) {
    try {
      main->ReadFromXML(doc.document_element());
    } catch (const std::exception& e) {
      AResult.SetResult(AFileName, TIOFileResultType::iorErrorReadingXml, IOExceptionText(e));
    }
    main->AfterReadData();
  }

  if (AResult.isError()) {
    // what was read (if anything) is not the whole file: it must never be
    // written back over it
    info.SetFileState(TFileState::fsError);
  } else if (AOptions.testFlag(TLoadFileOption::loReadOnly)) {
    info.SetFileState(TFileState::fsReadOnly);
  }
  if (!AResult.isError()) AData->SetFileStamp(stamp);
}

// ------------------------------------------------------------ WPS and WPQR

bool TMorvIO::SaveWPS(TBaseData* AWPS) {
  auto* doc = dynamic_cast<TAllData*>(AWPS);
  if (!doc) throw EDataError(QStringLiteral("No WPS document to save"));
  TBaseData* row = TMorvDataUtils::GetParent(AWPS, QStringLiteral("WPSFileData"));
  if (!row)
    throw EDataError(QStringLiteral("The WPS belongs to no row of the WPS list and has no file name"));
  const QString fileName = FullFileNameWPS(RowFileName(row));
  if (doc->GetReadOnly()) throw EDataReadOnly(doc->GetDataName());
  if (const IDocumentKind* kind = DocumentKind(QStringLiteral("WPS"))) {
    bool needSave = false;  // the document is saved anyway
    kind->WriteSummary(AWPS, row, needSave);
  }
  QDir().mkpath(SC_PLAN_DIR);
  doc->SaveToXML(fileName);
  return true;
}

bool TMorvIO::SaveWPQR(TBaseData* AWPQRData) {
  TBaseData* row = TMorvDataUtils::GetParent(AWPQRData, QStringLiteral("WPQRFile"));
  if (!row) return false;
  const QString fileName = FullFileNameWPQR(RowFileName(row));
  const bool saved = TMorvIOXML::SaveToFile(AWPQRData, fileName);
  if (const IDocumentKind* kind = DocumentKind(QStringLiteral("WPQR"))) {
    bool needSave = false;
    kind->WriteSummary(AWPQRData, row, needSave);
  }
  return saved;
}

}  // namespace morv
