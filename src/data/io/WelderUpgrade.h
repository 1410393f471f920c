#pragma once
// The upgrade of a welder register file of data version "V3.0" to the
// structure of "V4.0", done on the parsed document before the register
// reads itself.
//
// "V3.0" kept the test data and the range of approval of a qualification
// in flat elements of the qualification ("Process", "G_Process", ...) or,
// later, in scopes directly below it ("WQScopes"/"Scope" with "wqsType" T
// or R). The current format keeps one test scope and one range scope below
// the qualification's first weld process ("ProcessList"/"Process"/
// "WQScopes"). The version attribute stays as it is: the register reports
// the older version when it reads the file, and the next save writes the
// current one.
//
// Beside the register the unchanged file is kept once under the base name
// "~WeldersV3" (same folder and extension); an existing copy is never
// overwritten.

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

namespace morv {

class TXMLUpgrader {
 public:
  // Upgrades xDoc when AFileName's name is exactly "Welders.xml" and the
  // document element's "V" is exactly "V3.0"; any other document is left
  // alone. A failure to write the backup copy is ignored.
  static void Execute(pugi::xml_document& xDoc, const QString& AFileName);
  // Whether Execute would upgrade a document whose element is ARoot.
  static bool Needed(const pugi::xml_node& ARoot, const QString& AFileName);

  // The name of the one-time copy of a "V3.0" register beside AFileName.
  static QString BackupFileName(const QString& AFileName);

  // The 22 parameters a scope move takes to the weld process's scopes, in
  // their order.
  static const QStringList& MovedParamNames();

 private:
  TXMLUpgrader(pugi::xml_document& xDoc, const QString& AFileName);
  void Upgrade();
  void UpgradeWelders();
  void UpgradeWelders3to4();
  // A qualification without "WQScopes" gets a test and a range scope made
  // from its flat elements.
  void AddScopesFromFlatElements(pugi::xml_node AQuali);
  // The parameters of the qualification's own scopes move to two new
  // scopes of its first weld process.
  void MoveScopesToProcess(pugi::xml_node AQuali);

  pugi::xml_document& xDoc;
  pugi::xml_node xRoot;
  QString FFileName;
};

}  // namespace morv
