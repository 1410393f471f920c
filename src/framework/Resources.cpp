#include "framework/Resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

#include "framework/FileUtils.h"
#include "framework/Platform.h"
#include "framework/ResourceIndex.h"
#include "framework/XMLContainer.h"

namespace morv {

namespace {

std::shared_ptr<IWPLoadStream>& wpLoadStream() {
  static std::shared_ptr<IWPLoadStream> loader;
  return loader;
}

QByteArray stripBom(QByteArray Data) {
  if (Data.startsWith("\xEF\xBB\xBF")) Data.remove(0, 3);
  return Data;
}

QStringList linesOf(const QByteArray& Data) {
  QString text = QString::fromUtf8(stripBom(Data));
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QByteArray readEntry(const TResourceEntry& Entry) {
  QByteArray raw;
  QString error;
  if (!ReadFileBytes(Entry.Path, raw, &error))
    throw EResourceError(QStringLiteral("Resource %1: %2").arg(Entry.Name, error));
  if (!Entry.Enciphered) return raw;
  return Decrypt(raw, XML_GRANT()).toUtf8();
}

QByteArray readFile(const QString& Path) {
  QByteArray data;
  QString error;
  if (!ReadFileBytes(Path, data, &error)) throw EResourceError(QStringLiteral("%1: %2").arg(Path, error));
  return data;
}

// Deciphered text is always UTF-8, whatever its declaration says.
void parseInto(pugi::xml_document& Doc, const QByteArray& Data, const QString& Source, bool Utf8 = false) {
  pugi::xml_document parsed;
  const pugi::xml_parse_result result = parsed.load_buffer(Data.constData(), static_cast<size_t>(Data.size()),
                                                           pugi::parse_default | pugi::parse_declaration,
                                                           Utf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
  if (!result)
    throw EResourceError(
        QStringLiteral("%1: XML error at %2: %3")
            .arg(Source, QString::number(result.offset), QString::fromUtf8(result.description())));
  Doc.reset(parsed);
}

// The bytes of FileName in the program folder, else of the resource.
QByteArray fileOrResource(const QString& ResName, const QString& ResType, const QString& FileName) {
  const QString file = FindOverrideFile(FileName);
  if (!file.isEmpty()) return readFile(file);
  return LoadResourceBytes(ResName, ResType);
}

}  // namespace

QString FindOverrideFile(const QString& FileName) {
  if (FileName.isEmpty()) return QString();
  const QString path = ResolveInAppDir(FileName);
  if (QFileInfo(path).isFile()) return path;
  // A plain name may differ in letter case from the file in the program folder.
  if (FileName.contains(QLatin1Char('/')) || FileName.contains(QLatin1Char('\\'))) return QString();
  const QDir dir(TmyFolderInfo::AppDir());
  for (const QString& name : dir.entryList(QDir::Files)) {
    if (name.compare(FileName, Qt::CaseInsensitive) == 0) return dir.filePath(name);
  }
  return QString();
}

QByteArray LoadResourceBytes(const QString& ResName, const QString& ResType) {
  const auto entry = TResourceIndex::Instance().Find(ResType, ResName);
  if (!entry) throw EResNotFound(ResName, ResType);
  return readEntry(*entry);
}

void LoadXMLfromResOrFile(pugi::xml_document& Doc, const QString& ResName, const QString& FileName,
                          const QString& Key) {
  if (!FileName.isEmpty()) {
    const QString path = ResolveInAppDir(FileName);
    if (QFileInfo(path).isFile()) {
      try {
        parseInto(Doc, readFile(path), path);
        return;
      } catch (const std::exception&) {
        // A broken file in the program folder: the built-in table serves.
      }
    }
  }

  QString name = ResName;
  QString kind = QLatin1String(Key.isEmpty() ? TResKind::XML : TResKind::RCDATA);
  if (name.endsWith(QLatin1String("RT_RCDATA"))) {
    name.chop(9);
    kind = QLatin1String(TResKind::RCDATA);
  }
  if (!Key.isEmpty()) {
    const auto entry = TResourceIndex::Instance().Find(kind, name, true);
    if (!entry) throw EResNotFound(name, kind);
    QByteArray raw;
    QString error;
    if (!ReadFileBytes(entry->Path, raw, &error))
      throw EResourceError(QStringLiteral("Resource %1: %2").arg(name, error));
    parseInto(Doc, Decrypt(raw, Key).toUtf8(), name, true);
    return;
  }
  const auto entry = TResourceIndex::Instance().Find(kind, name);
  if (!entry) throw EResNotFound(name, kind);
  parseInto(Doc, readEntry(*entry), name, entry->Enciphered);
}

void LoadXMLfromResOrFile(pugi::xml_document& Doc, const QString& ResName, const QString& FileName) {
  LoadXMLfromResOrFile(Doc, ResName, FileName, QString());
}

bool LoadFromResOrFile(QStringList& List, const QString& ResName, const QString& FileName) {
  if (!FileName.isEmpty()) {
    const QString path = ResolveInAppDir(FileName);
    if (QFileInfo(path).isFile()) {
      QByteArray data;
      if (ReadFileBytes(path, data)) {
        List = linesOf(data);
        return true;
      }
    }
  }
  for (const char* kind : {TResKind::TXT, TResKind::RCDATA}) {
    const auto entry = TResourceIndex::Instance().Find(QLatin1String(kind), ResName);
    if (!entry) continue;
    try {
      List = linesOf(readEntry(*entry));
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

bool LoadFromResOrFile(QStringList& List, const QString& Name) {
  const QString file = FindOverrideFile(Name + QStringLiteral(".txt"));
  return LoadFromResOrFile(List, Name, file);
}

QString LoadCSSResOrFile(const QString& ResName, const QString& FileName) {
  return linesOf(fileOrResource(ResName, QLatin1String(TResKind::RCDATA), FileName)).join(QLatin1Char('\n'));
}

QByteArray LoadWPRResOrFile(const QString& ResName, const QString& FileName) {
  return fileOrResource(ResName, QLatin1String(TResKind::RCDATA), FileName);
}

QByteArray LoadWPRResOrFile(const TRessNames& Names) {
  return LoadWPRResOrFile(Names.RessName, Names.FileName);
}

bool LoadPNG(QImage& Picture, const QString& ResName) {
  for (const char* kind : {TResKind::RCDATA, TResKind::PNG}) {
    const auto entry = TResourceIndex::Instance().Find(QLatin1String(kind), ResName);
    if (!entry) continue;
    try {
      QImage image;
      if (!image.loadFromData(readEntry(*entry), "PNG")) return false;
      Picture = image;
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

void SetWPLoadStream(std::shared_ptr<IWPLoadStream> Loader) { wpLoadStream() = std::move(Loader); }

IWPLoadStream* WPLoadStream() { return wpLoadStream().get(); }

bool TResUtils::ResourceExists(const QString& ResName, const QString& ResType) {
  QString kind = ResType.toLower();
  if (kind == QLatin1String("rt_rcdata")) kind = QLatin1String(TResKind::RCDATA);
  return TResourceIndex::Instance().Find(kind, ResName).has_value();
}

pugi::xml_node TResUtils::LoadWPRResOrFile2(pugi::xml_node& par, const QString& ARessName, const QString& AFileName) {
  IWPLoadStream* loader = WPLoadStream();
  if (!loader) throw EResourceError(QStringLiteral("No template loader is registered"));
  QByteArray data = LoadWPRResOrFile(ARessName, AFileName);
  QBuffer stream(&data);
  stream.open(QIODevice::ReadOnly);
  return loader->LoadStream(par, stream);
}

pugi::xml_node TResUtils::LoadWPRResOrFile2(pugi::xml_node& par, const TRessNames& ARessNames) {
  return LoadWPRResOrFile2(par, ARessNames.RessName, ARessNames.FileName);
}

}  // namespace morv
