#include "cost/CostDocumentKind.h"

#include <exception>
#include <memory>

#include "cost/CostCalcIO.h"
#include "cost/CostData.h"
#include "data/catalogue/DataVersion.h"
#include "data/io/DocumentKind.h"

namespace morv {

namespace {

// Reads AFileName into ADoc through TCostCalcIO, never raising: iorOK when
// read; iorFileDataWrongVersion for a newer file; iorErrorReadingXml for a
// version without a reader; iorErrorLoadingXml, with the reason, for a file
// that can't be opened or parsed. ADoc is left untouched unless read.
TIOFileResult LoadCostFile(TAllCostData* ADoc, const QString& AFileName) {
  TIOFileResult result;
  TCostCalcIO io;
  io.AllCostData = ADoc;
  try {
    if (io.Read(AFileName)) return result;
    if (io.LastRead() == TCostCalcIO::TReadResult::rrNewer)
      result.SetResult(AFileName, TIOFileResultType::iorFileDataWrongVersion, QString());
    else
      result.SetResult(AFileName, TIOFileResultType::iorErrorReadingXml,
                       QStringLiteral("No reader for this version of the cost file."));
  } catch (const std::exception& e) {
    result.SetResult(AFileName, TIOFileResultType::iorErrorLoadingXml, QString::fromUtf8(e.what()));
  }
  return result;
}

class TCostKind : public IDocumentKind {
 public:
  QString Name() const override { return CostCalcMatrixName(); }
  std::unique_ptr<TBaseData> NewDocument() const override { return std::make_unique<TAllCostData>(); }
  bool IsDocument(const TBaseData* ANode) const override { return dynamic_cast<const TAllCostData*>(ANode); }
  // cost documents are not listed in rows
  bool IsRow(const TBaseData*) const override { return false; }
  TMorvDataDomain Domain() const override { return TMorvDataDomain::ddCostCalc; }
  QString FileName(const TBaseData* ARow) const override {
    const auto* doc = dynamic_cast<const TAllCostData*>(ARow);
    return doc ? doc->FileName() : QString();
  }
  TIOFileResult Load(TBaseData* ADoc, const QString& AFileName) const override {
    auto* doc = dynamic_cast<TAllCostData*>(ADoc);
    return doc ? LoadCostFile(doc, AFileName) : TIOFileResult();
  }
  void WriteSummary(const TBaseData*, TBaseData*, bool& ANeedSave) const override { ANeedSave = false; }
  // Writes the document to its file name; raises as TCostCalcIO::Save does.
  bool SaveTo(TBaseData* ADoc, const QString& AFileName) const override {
    auto* doc = dynamic_cast<TAllCostData*>(ADoc);
    if (!doc) return false;
    if (AFileName.isEmpty()) throw EDataFileError(QStringLiteral("The cost calculation has no file name."));
    // the document keeps the name it was opened or saved under (a link's
    // name, when its target was written)
    const QString name = doc->FileName();
    TCostCalcIO io;
    io.AllCostData = doc;
    const bool saved = io.Save(AFileName);
    if (!name.isEmpty()) doc->SetFileName(name);
    return saved;
  }
  // a file that can't be read is not opened: the window keeps its document
  bool OpensUnreadable() const override { return false; }
};

}  // namespace

void registerCostDocumentKind() { RegisterDocumentKind(std::make_shared<TCostKind>()); }

}  // namespace morv
