#include "catalogues/PluginManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <pugixml.hpp>

#include "catalogues/MyGWLoader.h"
#include "catalogues/PluginIO.h"
#include "framework/FileUtils.h"
#include "framework/Platform.h"
#include "framework/Resources.h"
#include "framework/XMLContainer.h"
#include "framework/XMLUtils.h"

namespace morv {

namespace {

// APath + AText when that file exists and lies inside the folder APath
// (every link followed); a name that leads outside sets ARefused.
QString ExistingFile(const QString& APath, const QString& AText, QString& ARefused) {
  if (AText.isEmpty()) return QString();
  const QString full = APath + AText;
  const QString folder = QFileInfo(APath).canonicalFilePath();
  const QString real = QFileInfo(full).canonicalFilePath();
  bool outside = QDir::isAbsolutePath(AText) || AText.contains(u'\\') ||
                 !QDir::cleanPath(full).startsWith(QDir::cleanPath(APath) + u'/');
  if (!outside && !real.isEmpty()) outside = folder.isEmpty() || !real.startsWith(folder + u'/');
  if (outside) {
    if (ARefused.isEmpty())
      ARefused = QStringLiteral("the file \"%1\" lies outside the descriptor's folder").arg(AText);
    return QString();
  }
  return QFileInfo(full).isFile() ? full : QString();
}

QString DescriptorValue(const pugi::xml_node& ARoot, const char* AName) {
  return FromXml(ARoot.child(AName).child_value());
}

// Upper-cases the letters a to z only.
QString UpperAZ(const QString& AText) {
  QString s = AText;
  for (QChar& c : s) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  }
  return s;
}

}  // namespace

// ----------------------------------------------------------------------------------- TPlugin

void TPlugin::SetData(const QString& AText) {
  FData = AText == u"dummy" ? AText : ExistingFile(Path, AText, FRefused);
}

void TPlugin::SetLogoBig(const QString& AText) { FLogoBig = ExistingFile(Path, AText, FRefused); }

void TPlugin::SetLogo24(const QString& AText) {
  FLogo24 = ExistingFile(Path, AText, FRefused);
  FPic24 = QImage();
  if (!FLogo24.isEmpty() && !FPic24.load(FLogo24)) FPic24 = QImage();
}

void TPlugin::LoadDocument(pugi::xml_document& ADoc) const {
  switch (TypeOwner) {
    case ggtarvo:
      if (Enciphered) LoadXMLfromResOrFile(ADoc, ResName, QString(), XML_GRANT());
      else LoadXMLfromResOrFile(ADoc, ResName, QString());
      return;
    case ggPlugin:
      if (FData.isEmpty()) throw EContainerFileError(QStringLiteral("The catalogue %1 has no data file.").arg(Name));
      LoadXDocFromFile(ADoc, XML_GRANT(), FData);
      return;
    case ggUser:
      switch (TypeMat) {
        case ptmGW:
          DMmyGWLoader().GW_LoadFile();
          ADoc.reset(DMmyGWLoader().xDocmyGW);
          return;
        case ptmSZW:
          DMmyGWLoader().SZW_LoadFile();
          ADoc.reset(DMmyGWLoader().xDocmySZW);
          return;
        default:
          DMmyGWLoader().GAS_LoadFile(ADoc);
          return;
      }
  }
}

void TPlugin::LoadCatalogue(TPluginDatas& ACatalogue) const {
  pugi::xml_document doc;
  LoadDocument(doc);
  ACatalogue.Clear();
  ACatalogue.FDataClass = DataClassFor(TypeMat);
  TMorvPluginIO::LoadFromXML(doc, ACatalogue, true);
}

// ---------------------------------------------------------------------------------- TPlugins

std::vector<TPlugin*> TPlugins::WorkListFor(TPluginTypeMat AKind) const {
  std::vector<TPlugin*> out;
  for (const auto& p : FItems) {
    if (p->TypeMat == AKind) out.push_back(p.get());
  }
  return out;
}

void TPlugins::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
    return TPlugInComparer::Compare(a.get(), b.get()) < 0;
  });
}

TPluginTypeMat TPluginUtils::StringToTypeMat(const QString& AText) {
  if (AText == u"gw") return ptmGW;
  if (AText == u"szw") return ptmSZW;
  if (AText == u"gas") return ptmGas;
  if (AText == u"tungsten") return ptmTungsten;
  return ptmUnknown;
}

int TPlugInComparer::Compare(const TPlugin* ALeft, const TPlugin* ARight) {
  if (!ALeft || !ARight) return 0;
  if (ALeft->TypeOwner != ARight->TypeOwner) return ALeft->TypeOwner < ARight->TypeOwner ? -1 : 1;
  return UpperAZ(ALeft->ID).compare(UpperAZ(ARight->ID));
}

// ---------------------------------------------------------------------------- TPluginManager

QStringList TPluginManager::PluginPaths() const {
  return FPluginPaths.isEmpty() ? TmyFolderInfo::PluginPaths() : FPluginPaths;
}

void TPluginManager::LoadPlugins() {
  FPlugins.Clear();
  FLoadErrors.clear();
  LoadManufactorPlugins();
  LoadTARVOPlugins();
  LoadUserPlugins();
  FPlugins.Sort();
}

void TPluginManager::LoadManufactorPlugins() {
  for (const QString& folder : PluginPaths()) {
    if (!QFileInfo(folder).isDir()) continue;
    QDirIterator it(folder, {QStringLiteral("*.plugin")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (file.contains(QLatin1String("praxair"))) continue;
      LoadDescriptor(file);
    }
  }
}

void TPluginManager::LoadDescriptor(const QString& AFileName) {
  pugi::xml_document doc;
  QByteArray bytes;
  QString error;
  if (!ReadFileBytes(AFileName, bytes, &error)) {
    FLoadErrors << AFileName + QStringLiteral(": ") + error;
    return;
  }
  const pugi::xml_parse_result res = doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()));
  if (!res || !doc.document_element()) {
    FLoadErrors << AFileName + QStringLiteral(": ") + QString::fromUtf8(res.description());
    return;
  }
  const pugi::xml_node root = doc.document_element();
  auto plugin = std::make_unique<TPlugin>();
  const QFileInfo fi(AFileName);
  plugin->Path = TmyFolderInfo::AddBSlash(fi.absolutePath());
  plugin->ID = DescriptorValue(root, "id");
  plugin->SetLogoBig(DescriptorValue(root, "logo1"));
  plugin->SetLogo24(DescriptorValue(root, "logo2"));
  plugin->url = DescriptorValue(root, "url");
  plugin->SetData(DescriptorValue(root, "data"));
  plugin->TypeMat = TPluginUtils::StringToTypeMat(DescriptorValue(root, "typ"));
  plugin->EA = DescriptorValue(root, "ea");
  plugin->TypeOwner = ggPlugin;
  plugin->Name = fi.completeBaseName();
  if (!plugin->Refused().isEmpty()) {
    FLoadErrors << AFileName + QStringLiteral(": ") + plugin->Refused();
    return;
  }
  FPlugins.Add(std::move(plugin));
}

void TPluginManager::LoadTARVOPlugins() {
  struct BuiltIn {
    const char* res;
    TPluginTypeMat kind;
    const char* norm;
    const char* name;
    const char* loadText;
    bool enciphered;
  };
  static const BuiltIn builtIns[] = {
      {"gw", ptmGW, "E", "EN", "xlLoadGWEN", true},
      {"GW_ASME", ptmGW, "A", "ASME", "xlLoadGWASME", true},
      {"GW_AWS", ptmGW, "W", "AWS", "xlLoadGWAWS", true},
      {"szw", ptmSZW, "", "", "", false},
      {"gase", ptmGas, "", "", "", false},
      {"tarvo_we", ptmTungsten, "", "", "", false},
  };
  for (const BuiltIn& b : builtIns) {
    auto plugin = std::make_unique<TPlugin>();
    plugin->ResName = QString::fromLatin1(b.res);
    plugin->TypeMat = b.kind;
    plugin->WorldNorm = QString::fromLatin1(b.norm);
    plugin->Name = QString::fromLatin1(b.name);
    plugin->LoadTextLangID = QString::fromLatin1(b.loadText);
    plugin->Enciphered = b.enciphered;
    plugin->TypeOwner = ggtarvo;
    plugin->SetData(QStringLiteral("dummy"));
    FPlugins.Add(std::move(plugin));
  }
}

void TPluginManager::LoadUserPlugins() {
  for (TPluginTypeMat kind : {ptmGW, ptmSZW, ptmGas}) {
    auto plugin = std::make_unique<TPlugin>();
    plugin->TypeMat = kind;
    plugin->TypeOwner = ggUser;
    plugin->SetData(QStringLiteral("dummy"));
    if (kind == ptmGW) {
      plugin->Name = QStringLiteral("USER");
      plugin->LoadTextLangID = QStringLiteral("xlLoadGWUSER");
    }
    FPlugins.Add(std::move(plugin));
  }
}

TPluginManager& PluginManager() {
  static TPluginManager manager;
  return manager;
}

}  // namespace morv
