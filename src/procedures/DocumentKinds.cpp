#include "procedures/DocumentKinds.h"

#include <memory>

#include "data/catalogue/DataFactory.h"
#include "data/io/DocumentKind.h"
#include "data/io/IOXML.h"
#include "data/io/MorvIO.h"
#include "data/node/ValueData.h"
#include "framework/FileUtils.h"
#include "lang/Lingua.h"
#include "procedures/WPQRData.h"
#include "procedures/WPQRDerived.h"
#include "procedures/WPSData.h"
#include "procedures/WPSUtils.h"

namespace morv {

namespace {

QString RowFile(const TBaseData* ARow) {
  const TValueData* v = ARow ? ARow->ValueD(QStringLiteral("FileName")) : nullptr;
  return v ? v->GetS() : QString();
}

QString TextOr(const char* ASection, const char* AId, const char* AFallback) {
  const QString t = Lingua().Text(QString::fromLatin1(ASection), QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AFallback) : t;
}

// The file of a read-only document that read whole when the user protected
// it (the document service opens such a file read-only); empty otherwise.
QString WriteProtectedFile(const IDocumentKind& AKind, const TBaseData* ADoc) {
  if (!ADoc || TMorvIOXML::isLoadFailed(ADoc)) return {};
  QString file;
  try {
    file = AKind.DocumentFile(ADoc);
  } catch (const std::exception&) {
    return {};  // a row that names no plain file
  }
  return !file.isEmpty() && !ProtectedFileError(file).isEmpty() ? file : QString();
}

// AText with "%s" replaced by AFile, in one pass.
QString WithFile(const QString& AText, const QString& AFile) {
  QString out = AText;
  const qsizetype at = out.indexOf(QLatin1String("%s"));
  return at < 0 ? out : out.replace(at, 2, AFile);
}

class TWPSKind : public IDocumentKind {
 public:
  QString Name() const override { return QStringLiteral("WPS"); }
  std::unique_ptr<TBaseData> NewDocument() const override {
    return DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  }
  bool IsDocument(const TBaseData* ANode) const override { return dynamic_cast<const TWPSData*>(ANode); }
  bool IsRow(const TBaseData* ANode) const override { return dynamic_cast<const TWPSFile*>(ANode); }
  TMorvDataDomain Domain() const override { return TMorvDataDomain::ddWPS; }
  QString FileName(const TBaseData* ARow) const override { return TMorvIO::FullFileNameWPS(RowFile(ARow)); }
  TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
    auto* wps = dynamic_cast<TWPSData*>(ADoc);
    if (!wps) return {};
    return wps->Load(AFileName, TLoadFileOption::loAll);
  }
  void WriteSummary(const TBaseData* ADoc, TBaseData* ARow, bool& ANeedSave) const override {
    if (const auto* wps = dynamic_cast<const TWPSData*>(ADoc)) TDataWPSUtils::WPSDataToWPSFile(wps, ARow, ANeedSave);
  }
  bool SaveTo(TBaseData* ADoc, const QString& AFileName) const override { return TMorvIO::SaveWPS(ADoc, AFileName); }
  QString ReadOnlyReason(const TBaseData* ADoc) const override {
    if (IDocumentKind::ReadOnlyReason(ADoc).isEmpty()) return {};
    if (const QString file = WriteProtectedFile(*this, ADoc); !file.isEmpty())
      return WithFile(TextOr("New", "xlT_WPSReadOnlyWriteProtected",
                             "The file \"%s\" is write-protected. This WPS is shown read-only; remove the write "
                             "protection and open it again to edit it."),
                      file);
    // else a WPS is read-only only when its file could not be read (a newer
    // file does not open at all)
    return TextOr("DlgWPS", "wpsReadOnlyLoadFailed",
                  "This WPS could not be read completely from its file. It is shown read-only and is never saved "
                  "over its file.");
  }
};

class TWPQRKind : public IDocumentKind {
 public:
  QString Name() const override { return QStringLiteral("WPQR"); }
  std::unique_ptr<TBaseData> NewDocument() const override {
    return DataFactory().CreateDataMI(QStringLiteral("WPQRData"), QStringLiteral("WPQR2Data"), false);
  }
  bool IsDocument(const TBaseData* ANode) const override { return dynamic_cast<const TWPQRData*>(ANode); }
  bool IsRow(const TBaseData* ANode) const override { return dynamic_cast<const TWPQRFile*>(ANode); }
  TMorvDataDomain Domain() const override { return TMorvDataDomain::ddWPQR; }
  QString FileName(const TBaseData* ARow) const override { return TMorvIO::FullFileNameWPQR(RowFile(ARow)); }
  TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
    TIOFileResult result;
    TMorvIOXML::LoadFromFile(ADoc, AFileName, result, TLoadFileOption::loAll);
    if (result.IsSchonOK() && TMorvIOXML::isLoadFailed(ADoc, AFileName))
      result.SetResult(AFileName, TIOFileResultType::iorFileReadError,
                       QStringLiteral("The WPQR was not read completely"));
    // the WDR head restates the head and the WPS: what it lacks it takes
    // from them (a record read in part stays as its file holds it)
    if (result.IsSchonOK())
      if (auto* wpqr = dynamic_cast<TWPQRData*>(ADoc); wpqr && !wpqr->GetReadOnly()) TWPQR_to_WDR::FillHead(wpqr);
    return result;
  }
  void WriteSummary(const TBaseData* ADoc, TBaseData* ARow, bool& ANeedSave) const override {
    ANeedSave = false;
    TWPQR2File::WPQRDataToWPQRFile(ADoc, ARow);
  }
  bool SaveTo(TBaseData* ADoc, const QString& AFileName) const override {
    // the file holds the weld test record as its sources stand, not as the
    // last printout left it (the range of approval follows the head's test
    // standard as it is typed)
    if (auto* wpqr = dynamic_cast<TWPQRData*>(ADoc)) TWPQR2MDR::TransferData(wpqr);
    return TMorvIO::SaveWPQR(ADoc, AFileName);
  }
  QString ReadOnlyReason(const TBaseData* ADoc) const override {
    if (IDocumentKind::ReadOnlyReason(ADoc).isEmpty()) return {};
    // ASME and AWS name the record a PQR
    const TValueData* norm = ADoc->ValueD(QStringLiteral("EA"));
    const bool pqr = norm && (norm->GetS() == u"A" || norm->GetS() == u"W");
    if (const QString file = WriteProtectedFile(*this, ADoc); !file.isEmpty())
      return WithFile(pqr ? TextOr("New", "xlT_PQRReadOnlyWriteProtected",
                                   "The file \"%s\" is write-protected. This PQR is shown read-only; remove the "
                                   "write protection and open it again to edit it.")
                          : TextOr("New", "xlT_WPQRReadOnlyWriteProtected",
                                   "The file \"%s\" is write-protected. This WPQR is shown read-only; remove the "
                                   "write protection and open it again to edit it."),
                      file);
    if (pqr)
      return TextOr("New", "xlT_PQRReadOnlyLoadFailed",
                    "This PQR could not be read completely from its file. It is shown read-only and is never saved "
                    "over its file.");
    return TextOr("DlgWPQR", "wpqrReadOnlyLoadFailed",
                  "This WPQR could not be read completely from its file. It is shown read-only and is never saved "
                  "over its file.");
  }
};

}  // namespace

void registerProcedureDocumentKinds() {
  RegisterDocumentKind(std::make_shared<TWPSKind>());
  RegisterDocumentKind(std::make_shared<TWPQRKind>());
}

}  // namespace morv
