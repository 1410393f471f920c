#include "pqr/PQRDocumentKind.h"

#include <memory>

#include "data/io/DataPaths.h"
#include "data/io/DocumentKind.h"
#include "data/io/IOFileResult.h"
#include "pqr/PQRData.h"
#include "pqr/PQRIO.h"

namespace morv {

namespace {

class TPQRKind : public IDocumentKind {
 public:
  QString Name() const override { return QStringLiteral("PQR"); }
  std::unique_ptr<TBaseData> NewDocument() const override { return std::make_unique<TAllPQRData>(); }
  bool IsDocument(const TBaseData* ANode) const override { return dynamic_cast<const TAllPQRData*>(ANode); }
  // the register hangs under no list row
  bool IsRow(const TBaseData*) const override { return false; }
  TMorvDataDomain Domain() const override { return TMorvDataDomain::ddPQR; }
  QString FileName(const TBaseData*) const override { return SC_PQR_FILE; }
  TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
    auto* reg = dynamic_cast<TAllPQRData*>(ADoc);
    if (!reg) return {};
    TIOFileResult result = TPQRIO::LoadData(reg, AFileName);
    // no file yet: an empty register, without a message
    if (result.ResultType() == TIOFileResultType::iorFileNotExists) result.SetResult(AFileName, TIOFileResultType::iorOK);
    return result;
  }
  void WriteSummary(const TBaseData*, TBaseData*, bool& ANeedSave) const override { ANeedSave = false; }
  bool SaveTo(TBaseData* ADoc, const QString& AFileName) const override {
    TPQRIO::Save(dynamic_cast<TAllPQRData*>(ADoc), AFileName);
    return true;
  }
};

}  // namespace

void registerPqrDocumentKind() { RegisterDocumentKind(std::make_shared<TPQRKind>()); }

}  // namespace morv
