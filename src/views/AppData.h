#pragma once
// The user's options: languages, the data folder, the company texts and
// logo of the printouts, the currency, US units, the strong-matrix rule of
// the WPS pass table, the WPS list columns and the texts of the welder
// certificates. Printouts and screens read them through AppData().
//
// TAppData reads them from and writes them to the settings tree XSetter and
// loads and writes the settings file itself. A value the file does not hold
// keeps its start value (currency "€", strong matrix on, the system's
// language), so a first start behaves like a configured one. A stored data
// folder that can't be reached is reported and replaced by the default for
// this run only: the stored setting is written back unchanged unless the
// user chose a new folder.
//
// The welder register's parts of the options (the column sets of the
// welder tree, the nine alarm-day limits) belong to the welder library,
// which this one does not link: it answers the hooks WelderSettingsRead and
// WelderSettingsWrite (views/Hooks.h), run at their places in the order.

#include <QString>
#include <memory>

namespace morv {

class TXSettingsBase;

// The language and data-folder options.
class TAppMainData {
 public:
  TAppMainData();
  // The GUI language code ("de", "en"; "system" picks the system's).
  const QString& Language() const { return FLanguage; }
  void SetLanguage(const QString& ACode) { FLanguage = ACode; }
  // The second language code; empty for none.
  const QString& LanguageA() const { return FLanguageA; }
  void SetLanguageA(const QString& ACode) { FLanguageA = ACode; }
  // The light grey behind the WPS list (BGR 0xF1F1F1).
  static constexpr int ForeColor = 15856113;
  // The data folder in use.
  QString DataPath;
  // A data folder chosen in the options for the next start; empty for none.
  QString DataPathNew;

  // "Data" in the program folder when it exists, else the documents folder
  // followed by "morvane/Data".
  static QString DefaultDataPath();
  // A stored language code as the language table knows it: a code of three
  // upper-case letters of older settings ("DEU", "ENU") becomes its two-letter
  // code ("de", "en"); empty becomes "system".
  static QString NormalizeLanguage(const QString& ACode);

 private:
  QString FLanguage;
  QString FLanguageA;
};

// The column widths of the WPS list, stored by data name.
class TWPSTable {
 public:
  // For each "Column" child of ANode, in order: the direct entry of the
  // "WPSData" matrix (or of AMatrix; the WPS list keeps "WPSFileData") with
  // its "Name" as data name (and no data kind) takes its "Width", at least
  // 20. Nothing without the matrix.
  static void ReadSettings(TXSettingsBase* ANode, const QString& AMatrix = QString());
  // Clears ANode and adds a "Column" (Name, Width) for every entry of the
  // matrix, depth first, whose "TreeVisible" is 1. Nothing without the matrix.
  static void WriteSettings(TXSettingsBase* ANode, const QString& AMatrix = QString());
};

struct TWPSWin {
  TWPSTable Table;
};

// The printouts' company block and the program-wide units and currency.
class TOptions {
 public:
  TOptions();
  QString CompanyName;
  QString Text1;
  QString Text2;
  QString Text3;
  // The company logo file.
  QString GraphicPath;
  // Print the logo instead of the company text.
  bool ShowGraphic = false;
  // The strong-matrix rule of the WPS pass table.
  bool StrongData = true;

  const QString& Currency() const { return FCurrency; }
  // Also the program-wide currency text of the units (UseCur).
  void SetCurrency(const QString& AValue);
  bool Imperial() const { return FImperial; }
  // Also the program-wide unit system: US units when true, SI otherwise.
  void SetImperial(bool AValue);
  // Text1 to Text3, empty ones skipped, joined by line feeds.
  QString Text123() const;

 private:
  QString FCurrency;
  bool FImperial = false;
};

// The header and footer texts of the welder certificates.
struct TCertificationOption {
  QString Header;
  QString Footer;
};

struct TWelderQualiOptions {
  TCertificationOption Certification;
};

class TAppData {
 public:
  TAppData();
  ~TAppData();
  TAppData(const TAppData&) = delete;
  TAppData& operator=(const TAppData&) = delete;

  TAppMainData MainData;
  TWPSWin WPSWin;
  TOptions Options;
  TWelderQualiOptions WelderQuali;

  // Loads the settings file into XSetter (when the settings module exists)
  // and takes the options from it. Returns the message about an unreachable
  // stored data folder, already shown; empty when there was none.
  QString ReadSettings();
  // Puts the options into XSetter and writes the settings file; false when
  // the file could not be written (the settings module reported it).
  bool WriteSettings();
  // No option lives in the registry.
  void WriteToReg() {}
  // The data folder stored in the settings, as read (may be unreachable).
  const QString& StoredDataPath() const { return FStoredDataPath; }

 private:
  void ReadDataPath(TXSettingsBase& ARoot, QString& AMessage);
  QString FStoredDataPath;
  bool FStoredPathUnreachable = false;
};

// The options of the program; made on first use, reset by ResetAppData.
TAppData& AppData();
// Frees the options (the next AppData() makes them anew with start values).
void ResetAppData();

}  // namespace morv
