#pragma once
// Loading the built-in resources (see ResourceIndex.h), with a file of the
// same name in the program folder winning where that is allowed: print
// templates, the print style sheet, text lists and XML tables. PNG pictures
// come from the resources only.
//
// File names that are not absolute resolve against the program folder
// (GetAppPath), never against the working folder; a plain file name also
// matches a file in the program folder that differs only in letter case.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>

class QIODevice;

namespace morv {

// Resource kinds (the first folder below the resource roots).
namespace TResKind {
inline constexpr const char* RCDATA = "rcdata";
inline constexpr const char* XML = "xml";
inline constexpr const char* TXT = "txt";
inline constexpr const char* PNG = "png";
}  // namespace TResKind

class EResourceError : public std::runtime_error {
 public:
  explicit EResourceError(const QString& Message) : std::runtime_error(Message.toStdString()) {}
};

// A resource that does not exist.
class EResNotFound : public EResourceError {
 public:
  EResNotFound(const QString& ResName, const QString& ResType)
      : EResourceError(QStringLiteral("Resource %1 of type %2 not found").arg(ResName, ResType.toUpper())) {}
};

// The names of one print template: its resource and the file that may
// replace it in the program folder.
struct TRessNames {
  QString RessName;
  QString FileName;
  void Clear() {
    RessName.clear();
    FileName.clear();
  }
};

// The file that overrides a resource: FileName resolved against the program
// folder (a plain name also in other letter case); empty when none exists.
QString FindOverrideFile(const QString& FileName);

// The bytes of a resource; an enciphered one comes deciphered with the
// built-in pass phrase (as UTF-8 text). Throws EResNotFound.
QByteArray LoadResourceBytes(const QString& ResName, const QString& ResType);

// Loads an XML document: from FileName when it is given and exists (as plain
// XML; a file that fails to load is passed over), else from the resource.
// A resource name ending in "RT_RCDATA" names the "rcdata" resource of the
// name before it. With a Key the "rcdata" resource is an enciphered
// container deciphered with Key; without one the "xml" resource is read.
// Throws EResNotFound, EInvalidData or EResourceError (no XML); Doc stays as
// it was then.
void LoadXMLfromResOrFile(pugi::xml_document& Doc, const QString& ResName, const QString& FileName,
                          const QString& Key);
void LoadXMLfromResOrFile(pugi::xml_document& Doc, const QString& ResName, const QString& FileName);

// Fills List with the lines of Name + ".txt" in the program folder, else of
// the "txt" resource Name, else of the "rcdata" resource Name. Returns false
// (List unchanged) when none exists.
bool LoadFromResOrFile(QStringList& List, const QString& Name);
// The same with FileName taken as it is and ResName for the resource.
bool LoadFromResOrFile(QStringList& List, const QString& ResName, const QString& FileName);

// The style sheet text of FileName in the program folder, else of the
// "rcdata" resource ResName. Throws EResNotFound.
QString LoadCSSResOrFile(const QString& ResName, const QString& FileName);

// The bytes of a print template (RTF or HTML): FileName in the program
// folder, else the "rcdata" resource ResName. Throws EResNotFound.
QByteArray LoadWPRResOrFile(const QString& ResName, const QString& FileName);
QByteArray LoadWPRResOrFile(const TRessNames& Names);

// Loads the PNG resource ResName into Picture; any error leaves Picture as
// it was. Returns whether it loaded.
bool LoadPNG(QImage& Picture, const QString& ResName);

// The template splicer of the print framework, registered by it at start-up:
// reads Stream (an XHTML template), puts the paragraphs read in place of the
// paragraph APar of the print document (a node of its DOM) and returns the
// last one inserted; APar becomes the first one inserted and hands its
// new-page flag to it. The stream stays the caller's.
class IWPLoadStream {
 public:
  virtual ~IWPLoadStream() = default;
  virtual pugi::xml_node LoadStream(pugi::xml_node& APar, QIODevice& AStream) = 0;
};

void SetWPLoadStream(std::shared_ptr<IWPLoadStream> Loader);
IWPLoadStream* WPLoadStream();

class TResUtils {
 public:
  // Whether a resource of that name and type ("rcdata", "xml", "txt", ...) exists.
  static bool ResourceExists(const QString& ResName, const QString& ResType);
  // Opens FileName in the program folder, else the "rcdata" resource
  // ARessName, and hands it to the registered template splicer. Throws
  // EResNotFound, or EResourceError when no splicer is registered.
  static pugi::xml_node LoadWPRResOrFile2(pugi::xml_node& par, const QString& ARessName, const QString& AFileName);
  static pugi::xml_node LoadWPRResOrFile2(pugi::xml_node& par, const TRessNames& ARessNames);
};

}  // namespace morv
