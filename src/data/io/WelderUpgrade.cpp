/*
 * Rewrites the parsed tree of an old welder register in place. Execute builds a short-lived
 * upgrader around the caller's document; Upgrade tests file name and version and does nothing when
 * they do not match. The backup is serialised from the same tree, so it has to be written before
 * the first change to it. Then each qualification takes two steps whose order matters: its flat
 * elements become a "T" and an "R" scope, and the listed parameters of such scopes move below its
 * first process.
 */
#include "data/io/WelderUpgrade.h"

#include <QFileInfo>

#include "data/io/IOXML.h"
#include "framework/FileUtils.h"

namespace morv {

namespace {

// The flat elements of the oldest form: test scope, range scope, parameter.
struct TFlatParam {
  // Where the tested value stands in the qualification.
  const char* test;
  // Where the approved range of the same parameter stands.
  const char* range;
  // The name both values get inside a scope, "T" for the first and "R" for the second.
  const char* param;
};

// Six of these parameters are also in MovedParamNames and travel on to the process.
// wqsPlateOrTube, wqsJointtype, wqsWksgroup, wqsThickness and wqsDiameter are not, so they stay in
// the qualification's own scopes.
constexpr TFlatParam kFlatParams[] = {
    {"Process", "G_Process", "wqsProcess"},
    {"PlateOrTube", "G_PlateOrTube", "wqsPlateOrTube"},
    {"Jointtype", "G_Jointtype", "wqsJointtype"},
    {"Wksgroup", "G_Wksgroup", "wqsWksgroup"},
    {"Filler", "G_Filler", "wqsFiller"},
    {"Gas", "G_Gas", "wqsGas"},
    {"Auxiliaries", "G_Auxiliaries", "wqsHelpMat"},
    {"Thickness", "G_Thickness", "wqsThickness"},
    {"Diameter", "G_Diameter", "wqsDiameter"},
    {"Position", "G_Position", "wqsPosition"},
    {"Additionals", "G_Additionals", "wqsJoindetails"},
};

// The child element of that name, made (empty) when it is missing.
pugi::xml_node Child(pugi::xml_node ANode, const char* AName) {
  // A missing child comes back as a null handle, which tests false. Only direct children are
  // searched, and the first of that name wins.
  pugi::xml_node c = ANode.child(AName);
  return c ? c : ANode.append_child(AName);
}

// A missing element, a missing attribute and an empty one all give an empty string, so callers
// need no null test.
QString ValueOf(const pugi::xml_node& ANode) { return QString::fromUtf8(ANode.attribute("Value").value()); }

void SetValue(pugi::xml_node ANode, const QString& AValue) {
  pugi::xml_attribute a = ANode.attribute("Value");
  if (!a) a = ANode.append_attribute("Value");
  // pugixml copies the text, so the temporary byte array may die at the end of the statement.
  a.set_value(AValue.toUtf8().constData());
}

// A new scope of type AType ("T" or "R") below AScopes.
pugi::xml_node AddScope(pugi::xml_node AScopes, const char* AType) {
  pugi::xml_node scope = AScopes.append_child("Scope");
  SetValue(scope.append_child("wqsType"), QString::fromLatin1(AType));
  return scope;
}

}  // namespace

const QStringList& TXMLUpgrader::MovedParamNames() {
  static const QStringList names = {
      QStringLiteral("wqsProcess"),
      QStringLiteral("wqsWeldTyp"),
      QStringLiteral("wqsCurrentType"),
      QStringLiteral("wqsTransferMode"),
      QStringLiteral("wqsSZWgroup"),
      QStringLiteral("wqsFiller"),
      QStringLiteral("wqsGas"),
      QStringLiteral("wqsHelpMat"),
      QStringLiteral("wqsFillerThickness"),
      QStringLiteral("wqsJoindetails"),
      QStringLiteral("wqsJointlayers"),
      QStringLiteral("wqsPosition"),
      QStringLiteral("wqsWeldEquip"),
      QStringLiteral("wqsWeldUnit"),
      QStringLiteral("wqsVisualCheck"),
      QStringLiteral("wqsWeldSensor"),
      QStringLiteral("wqsArcControl"),
      QStringLiteral("wqsSeamTrack"),
      QStringLiteral("wqsWeldRun"),
      QStringLiteral("wqsBacking"),
      QStringLiteral("wqsRetainers"),
      QStringLiteral("wqsWeldUnitKind"),
  };
  return names;
}

QString TXMLUpgrader::BackupFileName(const QString& AFileName) {
  return TmyFile::ChangeName(AFileName, QStringLiteral("~WeldersV3"));
}

TXMLUpgrader::TXMLUpgrader(pugi::xml_document& ADoc, const QString& AFileName)
    : xDoc(ADoc), xRoot(ADoc.document_element()), FFileName(AFileName) {}

void TXMLUpgrader::Execute(pugi::xml_document& ADoc, const QString& AFileName) {
  TXMLUpgrader upgrader(ADoc, AFileName);
  upgrader.Upgrade();
}

bool TXMLUpgrader::Needed(const pugi::xml_node& ARoot, const QString& AFileName) {
  // The folder plays no part, but the comparison is exact: "welders.xml" or "V3.1" is not
  // upgraded.
  return ARoot && QFileInfo(AFileName).fileName() == u"Welders.xml" &&
         QString::fromUtf8(ARoot.attribute("V").value()) == u"V3.0";
}

void TXMLUpgrader::Upgrade() {
  if (Needed(xRoot, FFileName)) UpgradeWelders();
}

void TXMLUpgrader::UpgradeWelders() {
  const QString backup = BackupFileName(FFileName);
  // The version attribute stays "V3.0" until a save, so a register that is only opened comes
  // through here at every load. The test keeps the first copy.
  if (!QFileInfo::exists(backup)) {
    // the copy of the old file is a courtesy: the upgrade goes on without it
    WriteFileAtomic(backup, TMorvIOXML::DocumentToBytes(xDoc));
  }
  UpgradeWelders3to4();
}

void TXMLUpgrader::UpgradeWelders3to4() {
  const pugi::xml_node welders = xRoot.child("Welders");
  if (!welders) return;
  for (pugi::xml_node welder : welders.children("Welder")) {
    pugi::xml_node qualis = welder.child("Qualifications");
    for (pugi::xml_node quali : qualis.children("Qualification")) {
      // This has to come first: the move below reads the "WQScopes" that this call makes for the
      // oldest form.
      AddScopesFromFlatElements(quali);
      MoveScopesToProcess(quali);
    }
  }
}

void TXMLUpgrader::AddScopesFromFlatElements(pugi::xml_node AQuali) {
  // Scopes that exist win over flat elements, even when they are empty.
  if (AQuali.child("WQScopes")) return;
  pugi::xml_node scopes = AQuali.append_child("WQScopes");
  pugi::xml_node test = AddScope(scopes, "T");
  pugi::xml_node range = AddScope(scopes, "R");
  // Only elements that are there are read: an empty element made here would
  // read as an emptied value and wipe its default.
  for (const TFlatParam& p : kFlatParams) {
    // With "Process" holding 111 and "G_Process" holding 111,135, the test scope gets wqsProcess
    // 111 here and the range scope gets wqsProcess 111,135 in the second loop.
    const QString t = ValueOf(AQuali.child(p.test));
    if (!t.isEmpty()) SetValue(Child(test, p.param), t);
  }
  for (const TFlatParam& p : kFlatParams) {
    const QString r = ValueOf(AQuali.child(p.range));
    if (!r.isEmpty()) SetValue(Child(range, p.param), r);
  }
}

void TXMLUpgrader::MoveScopesToProcess(pugi::xml_node AQuali) {
  // Missing levels are made on the way down, so a qualification without any process gets one to
  // carry its scopes.
  pugi::xml_node processScopes = Child(Child(Child(AQuali, "ProcessList"), "Process"), "WQScopes");
  pugi::xml_node newTest = AddScope(processScopes, "T");
  pugi::xml_node newRange = AddScope(processScopes, "R");

  // This is the direct child of the qualification, not the "WQScopes" below the process that was
  // just filled.
  const pugi::xml_node oldScopes = AQuali.child("WQScopes");
  for (pugi::xml_node scope : oldScopes.children("Scope")) {
    const QString type = ValueOf(scope.child("wqsType"));
    pugi::xml_node target;
    if (type == u"T")
      target = newTest;
    else if (type == u"R")
      target = newRange;
    else
      continue;
    // The list sets the order in the new scope, whatever the order in the old one. wqsType is not
    // listed: it stays behind, and the new scope already has its own.
    for (const QString& name : MovedParamNames()) {
      const QByteArray n = name.toUtf8();
      // The whole element moves with its attributes and children, so the old scope no longer holds
      // it.
      if (pugi::xml_node param = scope.child(n.constData())) target.append_move(param);
    }
  }
}

}  // namespace morv
