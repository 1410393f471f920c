#include "data/catalogue/DataVersion.h"

#include <QStringView>
#include <QVarLengthArray>

namespace morv {

// ------------------------------------------------------------ class attributes

const TDataClassAttributes* OwnClassAttributes(const TBaseData* AObj) {
  if (!AObj) return nullptr;
  const TDataClassAttributes* attrs = AObj->DeclaredClassAttributes();
  // a subclass that declares nothing sees its base's declaration here
  if (!attrs || *attrs->Class != typeid(*AObj)) return nullptr;
  return attrs;
}

QString TDataVersionAttribute::CurrentVersion(const TBaseData* AObj) {
  const TDataClassAttributes* attrs = OwnClassAttributes(AObj);
  return attrs ? attrs->DataVersion : QString();
}

QString TMatrixAttribute::MatrixName(const TBaseData* AObj) {
  const TDataClassAttributes* attrs = OwnClassAttributes(AObj);
  return attrs ? attrs->MatrixName : QString();
}

QString MatrixNameFromData(const TBaseData* AData) {
  if (!AData) return QString();
  QString name = TMatrixAttribute::MatrixName(AData);
  if (!name.isEmpty()) return name;
  const QString xmlName = AData->GetXMLName();
  if (xmlName == u"WPSFileData") return QStringLiteral("WPSFileData");
  if (xmlName == u"WPQRData") return QStringLiteral("WPQR2Data");
  return QString();
}

// ------------------------------------------------------------ TMorvDataVersion

QString TMorvDataVersion::GetCurrentVersion() const {
  return TDataVersionAttribute::CurrentVersion(FOwner.get());
}

// ------------------------------------------------------------ TDataVersionUtils

namespace {
// The major number of a version text with every "V" removed; false when it
// is missing or no integer.
// Read where the text stands, without the copies a split makes: every
// load of a document asks it twice.
bool MajorNumber(const QString& AVersion, qlonglong& AMajor) {
  QVarLengthArray<QChar, 16> major;
  for (const QChar c : AVersion) {
    if (c == u'.') break;
    if (c != u'V') major.append(c);
  }
  if (major.isEmpty()) return false;
  bool ok = false;
  AMajor = QStringView(major.constData(), major.size()).toLongLong(&ok, 10);
  return ok;
}
}  // namespace

TDataVersionCheckResult TDataVersionUtils::InternalCheckDataVersion(const IDataVersion& AVersion) {
  qlonglong file = 0, current = 0;
  if (!MajorNumber(AVersion.GetFileVersion(), file) || !MajorNumber(AVersion.GetCurrentVersion(), current))
    return TDataVersionCheckResult::vrFileDataSame;
  if (current < file) return TDataVersionCheckResult::vrFileDataNotCompatible;
  if (current > file) return TDataVersionCheckResult::vrFileDataLowerVersion;
  return TDataVersionCheckResult::vrFileDataSame;
}

TDataVersionCheckResult TDataVersionUtils::CheckDataVersion(TBaseData* AData) {
  auto* fileData = dynamic_cast<IFileDataVersion*>(AData);
  if (!fileData || !fileData->GetDataVersion()) return TDataVersionCheckResult::vrFileDataSame;
  IDataVersion* version = fileData->GetDataVersion();
  const TDataVersionCheckResult result = InternalCheckDataVersion(*version);
  version->SetVersionCheckResult(result);
  if (result == TDataVersionCheckResult::vrFileDataNotCompatible) {
    if (auto* mainData = dynamic_cast<IMainData*>(AData)) mainData->SetReadOnly(true);
  }
  return result;
}

void TDataVersionUtils::ReadRootFromXML(TBaseData& ARoot, IDataVersion& AVersion, pugi::xml_node xRoot) {
  AVersion.SetFileVersion(QString::fromUtf8(xRoot.attribute("V").value()));
  CheckDataVersion(&ARoot);
  // a file of a newer major version is not read at all: the tree keeps its
  // defaults
  if (AVersion.GetVersionCheckResult() == TDataVersionCheckResult::vrFileDataNotCompatible) return;
  // by position, so that a child added while reading is read too
  for (int i = 0; i < ARoot.ChildCount(); ++i) ARoot.ChildDatas().Items(i)->ReadFromXMLNode(xRoot, -1);
  ARoot.KeepUnreadXML(xRoot);
}

void TDataVersionUtils::SaveRootToXML(TBaseData& ARoot, pugi::xml_node xRoot) {
  for (int i = 0; i < ARoot.ChildCount(); ++i) ARoot.ChildDatas().Items(i)->SaveToXMLNode(xRoot);
  ARoot.WriteKeptXML(xRoot);
}

TMorvDataDomain TDataVersionUtils::DataDomainOfName(const QString& ADataName) {
  if (ADataName == u"WPSData") return TMorvDataDomain::ddWPS;
  if (ADataName == u"WPQRData") return TMorvDataDomain::ddWPQR;
  if (ADataName == u"AllQualiData") return TMorvDataDomain::ddWelder;
  return TMorvDataDomain::ddNone;
}

double TDataVersionUtils::VersionD(const QString& AFileVersion) {
  if (AFileVersion.size() <= 3) return 0;
  bool ok = false;
  double v = AFileVersion.mid(1).toDouble(&ok);  // always "." as decimal separator
  if (!ok) v = 0;
  return v + 0.01;
}

}  // namespace morv
