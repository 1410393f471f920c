#include "data/io/DocumentKind.h"

#include <map>

#include "data/io/IOXML.h"
#include "data/io/MainData.h"
#include "data/node/BaseData.h"
#include "framework/Hooks.h"

namespace morv {

namespace {

struct TKindTable {
  std::map<QString, std::shared_ptr<const IDocumentKind>> Kinds;
};

TKindTable& Kinds() { return HookTable<TKindTable, &ResetDocumentKinds>(); }

}  // namespace

QString IDocumentKind::ReadOnlyReason(const TBaseData* ADoc) const {
  const auto* doc = dynamic_cast<const IMainData*>(ADoc);
  if (!(doc && doc->GetReadOnly()) && !(ADoc && TMorvIOXML::isLoadFailed(ADoc))) return {};
  return QStringLiteral("The document could not be read completely from its file, or comes from a newer version. "
                        "It is shown read-only and is never saved over its file.");
}

QString IDocumentKind::DocumentFile(const TBaseData* ADoc) const {
  const TBaseData* row = ADoc ? ADoc->ParentDataD() : nullptr;
  return row && IsRow(row) ? FileName(row) : FileName(ADoc);
}

void RegisterDocumentKind(std::shared_ptr<const IDocumentKind> AKind) {
  if (AKind) Kinds().Kinds[AKind->Name()] = std::move(AKind);
}

const IDocumentKind* DocumentKind(const QString& AName) {
  const auto& kinds = Kinds().Kinds;
  const auto it = kinds.find(AName);
  return it == kinds.end() ? nullptr : it->second.get();
}

const IDocumentKind* DocumentKindOfRow(const TBaseData* ARow) {
  if (!ARow) return nullptr;
  for (const auto& [key, kind] : Kinds().Kinds)
    if (kind->IsRow(ARow)) return kind.get();
  return nullptr;
}

const IDocumentKind* DocumentKindOfDocument(const TBaseData* ADoc) {
  if (!ADoc) return nullptr;
  for (const auto& [key, kind] : Kinds().Kinds)
    if (kind->IsDocument(ADoc)) return kind.get();
  return nullptr;
}

void ResetDocumentKinds() { Kinds().Kinds.clear(); }

}  // namespace morv
