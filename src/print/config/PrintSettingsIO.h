#pragma once
// Reading and writing the list print configurations (print/config/
// PrintConfigs.h), and the catalogue of the fields the welder list
// printouts can print.
//
// Each kind of list has its file in the configuration folder (format
// WelderPrintSettings, V = "6.0"); while the user has saved none, a built-in
// resource of the same format supplies the defaults, and a file that does
// not parse is passed over for it. The welder lists name file and resource
// by their field list id, which follows from the norm world of the welder
// view and the print destination (TDataFieldEnv::Path):
// "weldquali-printlist-iso-welder.xml" and the resource
// "rcweldquali-printlist-iso-welder", for example.

#include <QHash>
#include <QString>
#include <vector>

#include "print/PrintDest.h"

namespace morv {

class TqorEnvironment;
class TMorvPrintConfigs;
class TGUIViewStates;

// What the print configurations need of the application environment: the
// view states (the welder view's norm world) and the destination of the
// list printout in progress. The application environment answers it.
class IMorvPrintEnvironment {
 public:
  virtual ~IMorvPrintEnvironment() = default;
  virtual TGUIViewStates& GUIViewStates() = 0;
  virtual TMorvPrintDest PrintDest() const = 0;
  // Set by the list printouts before they ask for their columns.
  virtual void SetPrintDest(TMorvPrintDest ADest) = 0;
};

class TMorvTablePrintSettingsIO {
 public:
  // Fill AConfigs from the user's file of the destination (the first list
  // kind of dkWelder, dkOperator, dkWPS, dkWPQR), else from its built-in
  // resource. Without a list kind the list stays empty. Throws
  // EResNotFound when the resource is missing.
  static void LoadFromFile(TMorvPrintConfigs& AConfigs, TMorvPrintDest ADest);
  // The same for the welder view of AEnvironment (its field list id). A
  // view without a field list id leaves the list empty.
  static void LoadFromFile(TMorvPrintConfigs& AConfigs, TqorEnvironment* AEnvironment);
  static void LoadFromFile(TMorvPrintConfigs& AConfigs, const QString& APath);
  // Write every configuration of AConfigs to the destination's file (through
  // a temporary file and a rename). False, with the reason in AErrorText,
  // when the write failed (the old file is then unchanged); true and
  // nothing written for a destination without a file.
  static bool SaveToFile(const TMorvPrintConfigs& AConfigs, TMorvPrintDest ADest, QString* AErrorText = nullptr);
  static bool SaveToFile(const TMorvPrintConfigs& AConfigs, TqorEnvironment* AEnvironment,
                         QString* AErrorText = nullptr);
  static bool SaveToFile(const TMorvPrintConfigs& AConfigs, const QString& APath, QString* AErrorText = nullptr);

  // The file (in the configuration folder) and resource of a destination;
  // both empty without a list kind.
  static QString FileNameOf(TMorvPrintDest ADest);
  static QString ResourceNameOf(TMorvPrintDest ADest);

  // The core: from AFileName when it exists and parses, else from the
  // resource AResName ("…RT_RCDATA" names an rcdata resource, others an xml
  // one). Nothing when both are empty.
  static void LoadFromFile(TMorvPrintConfigs& AConfigs, const QString& AResName, const QString& AFileName);
  static bool SaveToFileCore(const TMorvPrintConfigs& AConfigs, const QString& AFileName, QString* AErrorText);
};

// One printable field of a welder list.
struct TDataField {
  QString Name;
};
using TDataFields = std::vector<TDataField>;

// The catalogue of the welder list printouts: the built-in resource "FIELDS"
// (document element Fields, child V9, below it a tree of plain elements;
// an element Fields ends a path and holds Field elements with a Name). A
// path is the element names from below V9 down to the parent of a Fields
// element, joined by "-".
class TDataFieldEnv {
 public:
  TDataFieldEnv() = default;
  // Reads the built-in catalogue (FIELDS); what is there already goes.
  void Load();
  // Reads a catalogue document's text (for tests and the lint).
  void LoadFromBytes(const QByteArray& AXml);

  // The fields of that path, or none.
  const TDataFields* GetFields(const QString& APath) const;
  QStringList Paths() const { return FFieldList.keys(); }

  // The field list id of the welder list printout for a norm world and a
  // destination; empty when there is none.
  static QString Path(const QString& AWorldNorm, TMorvPrintDest ADest);
  // The same for the welder view and the destination of AEnvironment;
  // empty without them.
  static QString Path(TqorEnvironment* AEnvironment);

 private:
  QHash<QString, TDataFields> FFieldList;
};

// The program's catalogue, read on first use.
TDataFieldEnv& DataFieldEnv();

}  // namespace morv
