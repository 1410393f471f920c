#include "data/io/MorvIO.h"

#include <QDir>
#include <QFile>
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

void ParseDocumentFile(TParsedFile& AParsed) {
  const QString& name = AParsed.FileName;
  try {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    AParsed.Text = file.readAll();
    if (file.error() != QFileDevice::NoError) throw EDataFileError(name + QStringLiteral(": ") + file.errorString());
    AParsed.Stamp = TFileStamp::Of(name, AParsed.Text);
    TMorvIOXML::DropInvalidControlChars(AParsed.Text);
    TMorvIOXML::NoteFileParsed();
    const pugi::xml_parse_result parsed =
        AParsed.Doc.load_buffer_inplace(AParsed.Text.data(), static_cast<size_t>(AParsed.Text.size()),
                                        pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
      throw EDataFileError(name + QStringLiteral(": no valid XML (") + QString::fromUtf8(parsed.description()) +
                           QStringLiteral(" at byte ") + QString::number(parsed.offset) + u')');
    if (!AParsed.Doc.document_element()) throw EDataFileError(name + QStringLiteral(": the document is empty"));
    if (const QString deep = XmlDepthError(AParsed.Doc, name); !deep.isEmpty()) throw EDataFileError(deep);
    TXMLUpgrader::Execute(AParsed.Doc, name);
  } catch (const std::exception& e) {
    AParsed.Error = IOExceptionText(e);
    if (AParsed.Error.isEmpty()) AParsed.Error = name;
  }
}

namespace {

// The root's file record and nodes from AParsed; with AParsed null the file
// is parsed here, once the file state says it can be read.
void LoadDocument(TBaseData* AData, const QString& AFileName, TParsedFile* AParsed, TIOFileResult& AResult,
                  TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  auto* main = dynamic_cast<IMainData*>(AData);
  if (!main) return;
  // a root with IMainData keeps its file record: a programming error otherwise
  TFileInfo& info = dynamic_cast<IFileInfo&>(*AData).GetFileInfo();
  info.SetFileName(AFileName);

  TMorvIOUtils::OpenFileStream(info, TMorvIOUtils::TFilePossibleOpenMode::omRead, AResult);
  if (AResult.isError() || info.FileState() < TFileState::fsNew) return;
  info.ReleaseFileStream();

  TParsedFile own;
  if (!AParsed) {
    own.FileName = AFileName;
    ParseDocumentFile(own);
    AParsed = &own;
  }
  if (!AParsed->Error.isEmpty())
    AResult.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, AParsed->Error);

  if (!AResult.isError()) {
    try {
      main->ReadFromXML(AParsed->Doc.document_element());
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
  if (!AResult.isError()) AData->SetFileStamp(AParsed->Stamp);
}

}  // namespace

void LoadParsedFile(TBaseData* AData, TParsedFile& AParsed, TIOFileResult& AResult, TLoadFileOptions AOptions) {
  LoadDocument(AData, AParsed.FileName, &AParsed, AResult, AOptions);
}

void TMorvIO::LoadFromFile(TBaseData* AData, const QString& AFileName, TIOFileResult& AResult,
                           TLoadFileOptions AOptions) {
  AResult.SetResult(AFileName, TIOFileResultType::iorOK);
  if (!QFileInfo(AFileName).isFile()) {
    AResult.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    return;
  }
  LoadDocument(AData, AFileName, nullptr, AResult, AOptions);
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
