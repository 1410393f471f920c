#pragma once
// The registry of material catalogues: the consumables makers' catalogues announced by "*.plugin"
// descriptors below the plugin folders, the six built-in catalogues and the user's three own
// catalogues. Start-up fills it once (LoadPlugins); it reads the descriptors only, never a
// catalogue's data, so start-up stays quick. The pickers ask it for the catalogues of a kind and
// load a catalogue's document when they show it.
//
// A descriptor that is not well-formed XML is skipped and listed in LoadErrors(); the other
// catalogues still register.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "catalogues/PluginData.h"
#include "framework/Object.h"

namespace pugi {
class xml_document;
}

namespace morv {

// Who supplies a catalogue.
enum TPluginTypeOwner { ggPlugin = 0, ggtarvo = 1, ggUser = 2 };

// One catalogue of the registry.
class TPlugin : public TObject {
 public:
  QString ResName;  // resource of a built-in catalogue
  QString Path;     // folder of a maker's descriptor, with a trailing "/"
  QString ID;
  QString url;
  QString FData;  // full path of a maker's data file; "dummy" for built-in and user catalogues
  QString FLogoBig;
  QString FLogo24;
  QImage FPic24;
  TPluginTypeMat TypeMat = ptmUnknown;
  TPluginTypeOwner TypeOwner = ggPlugin;
  QString WorldNorm;  // "E", "A", "W" for the built-in base materials
  QString EA;         // norm letters of the descriptor
  QString Name;
  QString LoadTextLangID;  // text shown while the catalogue loads (section "New")
  bool Enciphered = false;  // a built-in catalogue stored enciphered
  QString FRefused;

  const QString& Data() const { return FData; }
  // "dummy" stays; any other text gives Path + text when that file exists, else empty.
  // A text naming a file outside Path (absolute, "..", a link leading out) gives empty
  // and sets Refused; so do the logos.
  void SetData(const QString& AText);
  void SetLogoBig(const QString& AText);
  // Also loads the small logo (a picture that fails to load stays empty).
  void SetLogo24(const QString& AText);
  // Why the descriptor can't be used: the first file it names outside its folder.
  const QString& Refused() const { return FRefused; }
  bool isASME() const { return !EA.isEmpty() && EA.contains(u'A'); }
  bool isEN() const { return EA.isEmpty() || EA.contains(u'E'); }

  // Loads the catalogue's document: a built-in one from its resource (the base materials
  // enciphered), a maker's data file deciphered. The user's catalogues are loaded by
  // TDMmyGWLoader. Throws on a missing or unreadable catalogue.
  void LoadDocument(pugi::xml_document& ADoc) const;
  // LoadDocument, then the records and info into ACatalogue (created with the kind's class).
  void LoadCatalogue(TPluginDatas& ACatalogue) const;
};

// The owning list of the registry, in registry order.
class TPlugins {
 public:
  // The catalogues of that kind in registry order (not owned).
  std::vector<TPlugin*> WorkListFor(TPluginTypeMat AKind) const;
  TPlugin& Add(std::unique_ptr<TPlugin> APlugin) { return *FItems.emplace_back(std::move(APlugin)); }
  int Count() const { return static_cast<int>(FItems.size()); }
  TPlugin& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
  void Clear() { FItems.clear(); }
  void Sort();

 private:
  std::vector<std::unique_ptr<TPlugin>> FItems;
};

struct TPluginUtils {
  // "gw", "szw", "gas", "tungsten" (exact); anything else ptmUnknown.
  static TPluginTypeMat StringToTypeMat(const QString& AText);
};

// The registry order: makers' catalogues, then built-in, then the user's; equal owners by ID
// without regard to the case of A to Z. Missing entries compare equal.
struct TPlugInComparer {
  static int Compare(const TPlugin* ALeft, const TPlugin* ARight);
};

class TPluginManager {
 public:
  // Registers the makers', the built-in and the user's catalogues, then sorts. Registers anew
  // when called again.
  void LoadPlugins();
  void LoadManufactorPlugins();
  void LoadTARVOPlugins();
  void LoadUserPlugins();

  TPlugins FPlugins;
  // The descriptors skipped while registering, one line each (path and reason).
  const QStringList& LoadErrors() const { return FLoadErrors; }

  // The plugin folders searched, in order ("morvane/10/plugins" below each generic data
  // location); tests set their own. An empty list restores the default.
  void SetPluginPaths(const QStringList& APaths) { FPluginPaths = APaths; }
  QStringList PluginPaths() const;

 private:
  void LoadDescriptor(const QString& AFileName);
  QStringList FPluginPaths;
  QStringList FLoadErrors;
};

// The program's registry.
TPluginManager& PluginManager();

}  // namespace morv
