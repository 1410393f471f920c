#include "data/io/IndexDocument.h"

#include <QElapsedTimer>
#include <pugixml.hpp>

#include "data/catalogue/DataVersion.h"
#include "data/io/DataXML_p.h"
#include "data/io/IOXML.h"
#include "data/node/ItemList.h"
#include "framework/FileUtils.h"

namespace morv {

TIndexDocument::TIndexDocument() = default;
TIndexDocument::~TIndexDocument() = default;

bool TIndexDocument::Begin(TBaseData* AList, const QString& AFileName) {
  FDoc.reset();
  FTarget.reset();
  FDone = 0;
  FComplete = false;
  FFileName = AFileName;
  auto* list = dynamic_cast<TBaseListBBase*>(AList);
  auto* fdv = dynamic_cast<IFileDataVersion*>(AList);
  // a list without a data version of its own (the WPQR list) gets the
  // root SaveToFile gives it
  if (!list || AFileName.isEmpty()) return false;
  // what SaveToFile refuses: an index whose load failed, a newer one
  if (TMorvIOXML::isLoadFailed(AList, AFileName)) return false;
  if (const IDataVersion* version = fdv ? fdv->GetDataVersion() : nullptr;
      version && version->GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
    return false;
  auto doc = std::make_unique<pugi::xml_document>();
  pugi::xml_node root = TMorvIOXML::PrepareXmlDocForSave(fdv, *doc);
  if (!root) return false;
  FDoc = std::move(doc);
  // the list's element as the list writes it: none for an empty list that
  // kept nothing of its last load
  pugi::xml_node target = root;
  if (!list->XMLSave() || (list->ChildCount() == 0 && !list->KeptListItems())) {
    FComplete = true;
  } else if (!list->GetXMLName().isEmpty()) {
    const dataxml::TSaveName name(list, dataxml::TNodeKind::nkItemList);
    dataxml::CheckElementName(name, list);
    target = root.append_child(name.c_str());
  }
  FTarget = std::make_unique<pugi::xml_node>(target);
  return true;
}

bool TIndexDocument::Append(TBaseData* AList, qint64 ABudgetNs) {
  auto* list = dynamic_cast<TBaseListBBase*>(AList);
  if (FComplete || !FDoc || !FTarget || !list) return FComplete;
  QElapsedTimer clock;
  clock.start();
  const int count = list->ChildCount();
  while (FDone < count) {
    TBaseData* row = list->ChildDatas().Items(FDone++);
    if (row->XMLSave()) row->SaveToXMLNode(*FTarget);
    if (clock.nsecsElapsed() >= ABudgetNs) break;
  }
  FComplete = FDone >= count;
  // the items the last load had no class for go after the others, as the
  // list's own save puts them
  if (FComplete && list->KeptListItems()) list->WriteKeptXML(*FTarget);
  return FComplete;
}

QByteArray TIndexDocument::Text() const { return FDoc ? TMorvIOXML::DocumentToBytes(*FDoc) : QByteArray(); }

bool TIndexDocument::Write(QString* AError) const {
  if (!FDoc || !FComplete) {
    if (AError) *AError = QStringLiteral("The index document is not complete");
    return false;
  }
  return WriteFileAtomic(FFileName, Text(), AError);
}

}  // namespace morv
