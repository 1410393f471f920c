#include "data/io/MainData.h"

#include "data/catalogue/DataFactory.h"

namespace morv {

TMainData::TMainData()
    : FDataVersion(std::make_shared<TMorvDataVersion>(this)), FFileInfo(std::make_unique<TFileInfo>()) {}

TMainData::~TMainData() { FFileInfo.reset(); }

void TMainData::AfterCreate() {
  TBaseData::AfterCreate();
  CreateValues(this);
}

bool TMainData::GetReadOnly() const {
  // a register from a newer program version stays read-only whatever its
  // file state, so that it is never written back in an older format
  if (FDataVersion->VersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible) return true;
  return FFileInfo->FileState() != TFileState::fsReadWrite;
}

TMorvDataDomain TMainData::GetDataDomain() const {
  return TDataVersionUtils::DataDomainOfName(GetDataName());
}

void TMainData::ReadFromXML(pugi::xml_node xRoot) {
  TDataVersionUtils::ReadRootFromXML(*this, *FDataVersion, xRoot);
}

void TMainData::SaveToXML(pugi::xml_node xRoot) {
  if (FDataVersion->VersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible)
    throw EDataReadOnly(GetDataName());
  TDataVersionUtils::SaveRootToXML(*this, xRoot);
}

void TMainData::AfterReadData() { SetModified(false); }

double TMainData::VersionD() const { return TDataVersionUtils::VersionD(FDataVersion->FileVersion()); }

}  // namespace morv
