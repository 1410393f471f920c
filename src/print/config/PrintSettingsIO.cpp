/*
 * Loads and saves the list print configurations as XML and holds the catalogue of printable welder
 * list fields by path. The load overloads turn a destination, an environment or a path into a
 * resource name and a file name, then meet in one core that empties the caller's list, picks the
 * source and passes the parsed document to ReadConfigs. The save overloads resolve only a file
 * name and meet in SaveToFileCore. An environment is first turned into a path by
 * TDataFieldEnv::Path. An empty name travels down these chains as nothing to do, not as an error.
 */
#include "print/config/PrintSettingsIO.h"

#include <QFileInfo>
#include <functional>
#include <sstream>

#include "framework/Environment.h"
#include "framework/FileUtils.h"
#include "framework/MorvFileUtils.h"
#include "framework/Resources.h"
#include "framework/XMLUtils.h"
#include "print/config/PrintConfigs.h"
#include "views/ViewStates.h"

namespace morv {

namespace {

// ConfigFile points at the global string instead of copying it, so a path assigned after the table
// was built is still seen by FileNameOf.
struct TDestFiles {
  TMorvPrintDestKind Kind;
  const QString* ConfigFile;  // the path set at start-up, when set
  const char* PlainName;      // the name in the configuration folder otherwise
  const char* ResName;
};

// Row order is precedence: a destination holding both dkOperator and dkWPS gets the operator row,
// because DestFiles stops at the first match.
const TDestFiles kDestFiles[] = {
    {dkWelder, &SC_CONFIGFILE_WELDERPRINTFIELDS, "morvane.welderprintfields.xml", "welderprintfields"},
    {dkOperator, &SC_CONFIGFILE_OPERATORPRINTFIELDS, "morvane.operatorprintfields.xml", "operatorprintfields"},
    {dkWPS, &SC_CONFIGFILE_WPSPRINTFIELDS, "morvane.wpsprintfieldsV9.xml", "wpsprintfields"},
    {dkWPQR, &SC_CONFIGFILE_WPQRPRINTFIELDS, "morvane.wpqrprintfields.xml", "wpqrprintfields"},
};

const TDestFiles* DestFiles(TMorvPrintDest ADest) {
  for (const TDestFiles& d : kDestFiles)
    if (ADest.Contains(d.Kind)) return &d;
  return nullptr;
}

QString Attr(const pugi::xml_node& ANode, const char* AName) { return FromXml(ANode.attribute(AName).value()); }

// The file's bytes parsed; false when it can't be read or parsed.
bool ParseUserFile(const QString& AFileName, pugi::xml_document& ADoc) {
  // An empty name or a directory counts as no user file, which sends the caller on to the
  // resource.
  if (AFileName.isEmpty() || !QFileInfo(AFileName).isFile()) return false;
  QByteArray data;
  if (!ReadFileBytes(AFileName, data)) return false;
  // load_buffer parses a private copy, so ADoc stays valid after data goes out of scope.
  return bool(ADoc.load_buffer(data.constData(), size_t(data.size()), pugi::parse_default, pugi::encoding_utf8));
}

// Appends the configurations of ADoc to AConfigs and then chooses the active one. Element names
// below Configurations and Fields are not compared; each child element counts as an entry, while
// comments and text are skipped.
void ReadConfigs(TMorvPrintConfigs& AConfigs, const pugi::xml_document& ADoc) {
  const pugi::xml_node configs = ADoc.document_element().child("Configurations");
  if (!configs) return;
  const QString active = Attr(configs, "Active");
  TMorvPrintConfig* activeConfig = nullptr;
  for (pugi::xml_node c = configs.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    auto config = std::make_unique<TMorvPrintConfig>();
    config->Name = Attr(c, "Name");
    config->Title = Attr(c, "Title");
    const pugi::xml_node fields = c.child("Fields");
    if (fields) {
      for (pugi::xml_node f = fields.first_child(); f; f = f.next_sibling()) {
        if (f.type() != pugi::node_element) continue;
        TMorvPrintField* field = config->PrintFields().Add();
        field->SetName(Attr(f, "DataName"));
        field->OwnCaption = Attr(f, "OwnCaption");
        // The fallback width of 10 is the one LoadPrintFieldsFromMatrix gives new fields.
        field->mmWidth = VarToIntDef(Attr(f, "mmWidth"), 10);
        field->Visible = VarToBool(Attr(f, "Visible"));
        field->Index = VarToIntDef(Attr(f, "Index"), 0);
      }
    }
    // config is given away here, so the entry is reached only through the returned pointer from
    // now on.
    TMorvPrintConfig* added = AConfigs.Add(std::move(config));
    // a configuration without fields is not made active by its name; of two
    // of the same name the later one wins
    if (fields && added->Name == active) activeConfig = added;
  }
  // With Active="B" and only A and C in the list, A becomes active. This fallback does not ask for
  // a Fields element, unlike the match by name.
  if (!activeConfig && AConfigs.Count() > 0) activeConfig = AConfigs.Items(0);
  if (activeConfig) AConfigs.SetFActConfig(activeConfig);
}

QString WelderListFile(const QString& APath) {
  return APath.isEmpty() ? QString() : TMorvFileUtis::AppDataFilePath(APath + QStringLiteral(".xml"));
}

// The suffix selects an rcdata resource: "weldquali-printlist-aws" gives
// "rcweldquali-printlist-awsRT_RCDATA".
QString WelderListResource(const QString& APath) {
  return APath.isEmpty() ? QString() : QStringLiteral("rc") + APath + QStringLiteral("RT_RCDATA");
}

}  // namespace

QString TMorvTablePrintSettingsIO::FileNameOf(TMorvPrintDest ADest) {
  const TDestFiles* d = DestFiles(ADest);
  if (!d) return {};
  // A path set at start-up is returned as it stands; only the plain name is placed in the
  // configuration folder.
  if (!d->ConfigFile->isEmpty()) return *d->ConfigFile;
  return TMorvFileUtis::AppDataFilePath(QLatin1String(d->PlainName));
}

QString TMorvTablePrintSettingsIO::ResourceNameOf(TMorvPrintDest ADest) {
  const TDestFiles* d = DestFiles(ADest);
  return d ? QLatin1String(d->ResName) : QString();
}

void TMorvTablePrintSettingsIO::LoadFromFile(TMorvPrintConfigs& AConfigs, const QString& AResName,
                                             const QString& AFileName) {
  // The active pointer refers to an entry of the list, so it is dropped before the entries are
  // cleared.
  AConfigs.SetFActConfig(nullptr);
  AConfigs.Clear();
  if (AResName.isEmpty() && AFileName.isEmpty()) return;
  pugi::xml_document doc;
  // Only reading and parsing decide between file and resource. A well-formed file without
  // Configurations still counts as the user's file and leaves the list empty.
  if (!ParseUserFile(AFileName, doc)) {
    // A failed parse can leave a partial tree behind, which must not mix with the resource.
    doc.reset();
    if (AResName.isEmpty()) return;
    LoadXMLfromResOrFile(doc, AResName, QString());
  }
  ReadConfigs(AConfigs, doc);
}

void TMorvTablePrintSettingsIO::LoadFromFile(TMorvPrintConfigs& AConfigs, TMorvPrintDest ADest) {
  LoadFromFile(AConfigs, ResourceNameOf(ADest), FileNameOf(ADest));
}

// APath is a field list id such as "weldquali-printlist-x", not a file path; the two helpers
// derive the file and resource names from it.
void TMorvTablePrintSettingsIO::LoadFromFile(TMorvPrintConfigs& AConfigs, const QString& APath) {
  LoadFromFile(AConfigs, WelderListResource(APath), WelderListFile(APath));
}

void TMorvTablePrintSettingsIO::LoadFromFile(TMorvPrintConfigs& AConfigs, TqorEnvironment* AEnvironment) {
  LoadFromFile(AConfigs, TDataFieldEnv::Path(AEnvironment));
}

bool TMorvTablePrintSettingsIO::SaveToFileCore(const TMorvPrintConfigs& AConfigs, const QString& AFileName,
                                               QString* AErrorText) {
  // Having no file is reported as success, so callers need no special case for such destinations.
  if (AFileName.isEmpty()) return true;
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version").set_value("1.0");
  decl.append_attribute("encoding").set_value("UTF-8");
  pugi::xml_node root = doc.append_child("WelderPrintSettings");
  root.append_attribute("V").set_value("6.0");
  pugi::xml_node configs = root.append_child("Configurations");
  // a list without an active configuration names none
  const TMorvPrintConfig* act = AConfigs.ActConfig();
  configs.append_attribute("Active").set_value(ToXml(act ? act->Name : QString()).c_str());
  for (int i = 0; i < AConfigs.Count(); ++i) {
    const TMorvPrintConfig* config = AConfigs.Items(i);
    pugi::xml_node c = configs.append_child("Configuration");
    c.append_attribute("Name").set_value(ToXml(config->Name).c_str());
    c.append_attribute("Title").set_value(ToXml(config->Title).c_str());
    pugi::xml_node fields = c.append_child("Fields");
    for (int k = 0; k < config->PrintFields().Count(); ++k) {
      const TMorvPrintField* field = config->PrintFields().Items(k);
      pugi::xml_node f = fields.append_child("Field");
      f.append_attribute("DataName").set_value(ToXml(field->Name()).c_str());
      f.append_attribute("mmWidth").set_value(field->mmWidth);
      f.append_attribute("Visible").set_value(field->Visible ? "true" : "false");
      f.append_attribute("Index").set_value(field->Index);
      // Left out when empty; pugixml yields an empty value for a missing attribute, so ReadConfigs
      // gets the same caption back.
      if (!field->OwnCaption.isEmpty()) f.append_attribute("OwnCaption").set_value(ToXml(field->OwnCaption).c_str());
    }
  }
  // The whole document is rendered in memory first, so the file is replaced by complete text in
  // one step.
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  const std::string bytes = out.str();
  return WriteFileAtomic(AFileName, QByteArray(bytes.data(), qsizetype(bytes.size())), AErrorText);
}

bool TMorvTablePrintSettingsIO::SaveToFile(const TMorvPrintConfigs& AConfigs, TMorvPrintDest ADest,
                                           QString* AErrorText) {
  return SaveToFileCore(AConfigs, FileNameOf(ADest), AErrorText);
}

bool TMorvTablePrintSettingsIO::SaveToFile(const TMorvPrintConfigs& AConfigs, const QString& APath,
                                           QString* AErrorText) {
  return SaveToFileCore(AConfigs, WelderListFile(APath), AErrorText);
}

bool TMorvTablePrintSettingsIO::SaveToFile(const TMorvPrintConfigs& AConfigs, TqorEnvironment* AEnvironment,
                                           QString* AErrorText) {
  return SaveToFile(AConfigs, TDataFieldEnv::Path(AEnvironment), AErrorText);
}

// --- TDataFieldEnv ------------------------------------------------------------

void TDataFieldEnv::LoadFromBytes(const QByteArray& AXml) {
  // Cleared before parsing, so text that does not parse leaves an empty catalogue and not the
  // previous one.
  FFieldList.clear();
  pugi::xml_document doc;
  if (!doc.load_buffer(AXml.constData(), size_t(AXml.size()), pugi::parse_default, pugi::encoding_utf8)) return;
  // A std::function, because the lambda has to call itself by name. APath grows by one element
  // name per level: weldquali, printlist, iso, welder and then Fields stores its entries under
  // "weldquali-printlist-iso-welder".
  std::function<void(const pugi::xml_node&, const QString&)> walk = [&](const pugi::xml_node& ANode,
                                                                        const QString& APath) {
    for (pugi::xml_node child = ANode.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      const QString name = FromXml(child.name());
      if (name != QLatin1String("Fields")) {
        walk(child, APath.isEmpty() ? name : APath + QLatin1Char('-') + name);
        continue;
      }
      // A second Fields element under the same path replaces the first one's entries.
      TDataFields& fields = FFieldList[APath];
      fields.clear();
      for (pugi::xml_node f = child.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element) fields.push_back({Attr(f, "Name")});
    }
  };
  // Without a V9 child the walk starts on a null node, finds no children and leaves the catalogue
  // empty.
  walk(doc.document_element().child("V9"), QString());
}

void TDataFieldEnv::Load() {
  QByteArray bytes;
  try {
    bytes = LoadResourceBytes(QStringLiteral("FIELDS"), QLatin1String(TResKind::RCDATA));
  } catch (const std::exception&) {
    // LoadFromBytes is not reached on this way out, so the old entries are cleared here.
    FFieldList.clear();
    return;
  }
  LoadFromBytes(bytes);
}

// Null means an unknown path, while a known path without fields gives an empty vector. The pointer
// refers into the hash, so it must not be kept across another Load.
const TDataFields* TDataFieldEnv::GetFields(const QString& APath) const {
  const auto it = FFieldList.constFind(APath);
  return it == FFieldList.cend() ? nullptr : &it.value();
}

// Only the first character of AWorldNorm counts, and its case matters. Welder goes before operator
// when ADest holds both.
QString TDataFieldEnv::Path(const QString& AWorldNorm, TMorvPrintDest ADest) {
  const QChar norm = AWorldNorm.isEmpty() ? QChar() : AWorldNorm.at(0);
  const bool welder = ADest.Contains(dkWelder);
  const bool operatorList = !welder && ADest.Contains(dkOperator);
  if (norm == u'E') {
    if (welder) return QStringLiteral("weldquali-printlist-iso-welder");
    if (operatorList) return QStringLiteral("weldquali-printlist-iso-operator");
  } else if (norm == u'A') {
    if (welder) return QStringLiteral("weldquali-printlist-asme-welder");
    if (operatorList) return QStringLiteral("weldquali-printlist-asme-operator");
  } else if (norm == u'W') {
    // For W and X the destination is not looked at, so one id serves them all.
    return QStringLiteral("weldquali-printlist-aws");
  } else if (norm == u'X') {
    return QStringLiteral("weldquali-printlist-x");
  }
  return {};
}

// A null AEnvironment also ends in the empty id, since dynamic_cast of a null pointer gives null.
QString TDataFieldEnv::Path(TqorEnvironment* AEnvironment) {
  auto* env = dynamic_cast<IMorvPrintEnvironment*>(AEnvironment);
  if (!env) return {};
  return Path(env->GUIViewStates().WelderViewState().WorldNorm(), env->PrintDest());
}

TDataFieldEnv& DataFieldEnv() {
  static TDataFieldEnv instance;
  // The initialiser of this static runs Load a single time, after instance has been constructed;
  // later calls only return the reference.
  static const bool loaded = (instance.Load(), true);
  (void)loaded;
  return instance;
}

}  // namespace morv
