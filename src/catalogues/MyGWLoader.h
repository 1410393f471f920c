#pragma once
// The user's own catalogues: base materials "myGW.wat4", filler metals "mySZW.wat4" and gases
// "myGas.wat4" in the data folder, in the catalogue format, written indented. Loading brings an
// older file up to the current layout in memory (version, caption, columns); saving always writes
// the current layout.
//
// Safety: files are written through a temporary file renamed over the old one; a failed write
// raises ECatalogueError and leaves the old file. A file that can't be read, or that comes from
// a newer version, raises on loading (base materials and fillers) or gives the empty template
// (gases), and in every case stays read-only: a later save refuses to write over it.

#include <QString>
#include <pugixml.hpp>
#include <stdexcept>
#include <vector>

#include "catalogues/PluginData.h"

namespace morv {

// A user catalogue that can't be read, or can't be written.
class ECatalogueError : public std::runtime_error {
 public:
  explicit ECatalogueError(const QString& AMessage) : std::runtime_error(AMessage.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

class TDMmyGWLoader {
 public:
  static constexpr const char* kGWVersion = "6.1";
  static constexpr const char* kSZWVersion = "6.0";
  static constexpr const char* kGasVersion = "6.0";

  // Loads "myGW.wat4" into xDocmyGW and upgrades it; without the file an empty catalogue.
  void GW_LoadFile();
  // Loads "mySZW.wat4" into xDocmySZW and upgrades it; without the file an empty catalogue.
  void SZW_LoadFile();
  // Loads the user's gases into ADoc: "myGas.wat4", else the template "mygas"; upgraded.
  void GAS_LoadFile(pugi::xml_document& ADoc);

  // Rebuilds the document empty with the current layout.
  void GW_PrepareDoc(bool AForFile);
  void SZW_PrepareDoc(bool AForFile);
  // Writes the document to its file (indented, through a temporary file).
  void GW_SaveToFile();
  void SZW_SaveToFile();

  // The whole saves: the current layout and ARecords (in display order) written to the file.
  void SaveGW(const std::vector<const TPluginDataBase*>& ARecords);
  void SaveSZW(const std::vector<const TPluginDataBase*>& ARecords);
  void SaveGas(const std::vector<const TPluginDataBase*>& ARecords);

  // The upgrades, on a loaded document.
  static void UpdateGW(pugi::xml_document& ADoc);
  static void UpdateSZW_V40(pugi::xml_document& ADoc);
  void UpdateGas_V40(pugi::xml_document& ADoc);

  // Whether a file failed to load (or is newer) and must not be written over.
  bool GWReadOnly() const { return FGWReadOnly; }
  bool SZWReadOnly() const { return FSZWReadOnly; }
  bool GasReadOnly() const { return FGasReadOnly; }

  // The file paths: SC_MY_GW and its siblings, or the folder set for tests.
  QString GWFileName() const;
  QString SZWFileName() const;
  QString GasFileName() const;
  void SetDataPath(const QString& AFolder) { FDataPath = AFolder; }

  pugi::xml_document xDocmyGW;
  pugi::xml_document xDocmySZW;
  pugi::xml_document xDocUpdate;

 private:
  QString FileName(const char* AName) const;
  QString FDataPath;
  bool FGWReadOnly = false;
  bool FSZWReadOnly = false;
  bool FGasReadOnly = false;
};

// The program's loader of the user's catalogues.
TDMmyGWLoader& DMmyGWLoader();

}  // namespace morv
