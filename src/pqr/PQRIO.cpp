#include "pqr/PQRIO.h"

#include <QFileInfo>
#include <exception>
#include <pugixml.hpp>

#include "data/catalogue/DataCorrector.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/FileEncoding.h"
#include "data/io/FileStamp.h"
#include "data/io/IOXML.h"
#include "data/io/SafeSave.h"
#include "framework/FileUtils.h"
#include "framework/XMLUtils.h"
#include "pqr/PQRData.h"

namespace morv {

namespace {

// A register that could not be read is kept from its file.
void FailLoad(TAllPQRData* AData, const QString& AFileName, TIOFileResult& AResult, const QString& AReason) {
  AResult.SetResult(AFileName, TIOFileResultType::iorFileReadError, AReason);
  TMorvIOXML::MarkLoadFailed(AData, AFileName);
  AData->SetReadOnly(true);
}

}  // namespace

TIOFileResult TPQRIO::LoadData(TAllPQRData* AData, const QString& AFileName, IOMessages* AMessages) {
  TIOFileResult result;
  result.SetResult(AFileName, TIOFileResultType::iorOK);
  if (!AData) return result;
  AData->PQRs()->Clear();
  if (!QFileInfo(AFileName).isFile()) {
    result.SetResult(AFileName, TIOFileResultType::iorFileNotExists);
    AData->SetModified(false);
    return result;
  }

  QByteArray text;
  QByteArray utf8;
  QString error;
  pugi::xml_document doc;
  if (!ReadFileBytes(AFileName, text, &error)) {
    FailLoad(AData, AFileName, result, error);
  } else if (const QString bad = Utf8XmlText(text, AFileName, utf8); !bad.isEmpty()) {
    // bytes of another encoding would be saved back as replacement characters
    FailLoad(AData, AFileName, result, bad);
  } else {
    const pugi::xml_parse_result parsed = doc.load_buffer(utf8.constData(), static_cast<size_t>(utf8.size()),
                                                          pugi::parse_default, pugi::encoding_utf8);
    if (!parsed || !doc.document_element()) {
      FailLoad(AData, AFileName, result, QString::fromUtf8(parsed.description()));
    } else if (const QString deep = XmlDepthError(doc, AFileName); !deep.isEmpty()) {
      FailLoad(AData, AFileName, result, deep);
    } else {
      try {
        AData->ReadFromXML(doc.document_element());
        TFileGuard::Stamp(AData, AFileName, text);
      } catch (const std::exception& e) {
        FailLoad(AData, AFileName, result, QString::fromUtf8(e.what()));
      }
    }
  }

  if (result.ResultType() != TIOFileResultType::iorOK) {
    // what was read part-way is not shown as the register
    AData->PQRs()->Clear();
    if (AMessages) AMessages->ShowIOMessages(result, TMorvDataDomain::ddPQR);
    AData->SetModified(false);
    return result;
  }

  const TDataVersionCheckResult check = AData->DataVersion().VersionCheckResult();
  if (check == TDataVersionCheckResult::vrFileDataNotCompatible) {
    // nothing was read; the file must never be written over by this version
    result.SetResult(AFileName, TIOFileResultType::iorFileDataWrongVersion);
    TMorvIOXML::MarkLoadFailed(AData, AFileName);
    AData->SetReadOnly(true);
  }
  if (AMessages) AMessages->ShowIOMessages(check, TMorvDataDomain::ddPQR);
  TDataCorrector::CorrectPQRwitNoScopes(AData);
  AData->SetModified(false);
  return result;
}

void TPQRIO::Save(TAllPQRData* AData, const QString& AFileName) {
  if (!AData) throw EDataError(QStringLiteral("No PQR register to save"));
  if (AData->GetReadOnly() || TMorvIOXML::isLoadFailed(AData, AFileName)) throw EDataReadOnly(QStringLiteral("PQRs"));
  // writes through a temporary file; the old file stays on failure
  AData->SaveToXML(AFileName);
}

bool TPQRIO::SavePQRData(TAllPQRData* AData, const QString& AFileName, QString* AError) {
  QString error;
  try {
    Save(AData, AFileName);
    return true;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (AError) *AError = error;
  return false;
}

}  // namespace morv
