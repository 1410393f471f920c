#pragma once
// Making WPS documents and passes in tests through the class factory, as the
// program makes them: the shared steps of the WPS test programs.

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "data/catalogue/DataFactory.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "lang/LanguageData.h"
#include "procedures/RegisterProcedures.h"
#include "procedures/WPSData.h"

namespace wpstest {

// What a suite of WPS tests needs once: the classes registered as start-up
// registers them, the English texts and the built-in field catalogues.
// The hooks are put back after each test, so each test registers anew.
inline void RegisterWPSLibraries() {
  morv::registerDataFactoryClasses();
  morv::registerItemListClasses();
  morv::registerProcedures();
}

inline void SetUpWPSSuite() {
  RegisterWPSLibraries();
  morv::LoadLanguageData(QStringLiteral("en"), QStringLiteral("none"));
  morv::TMatrixLoader::ClearAllMatrices();
  morv::LoadAllMatrices();
}

// A new WPS document from the factory; none when no class is registered.
inline std::unique_ptr<morv::TWPSData> NewWPS() {
  std::unique_ptr<morv::TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("WPSData"), false);
  auto* wps = dynamic_cast<morv::TWPSData*>(node.get());
  if (wps) node.release();
  return std::unique_ptr<morv::TWPSData>(wps);
}

// A pass of process AProcedure added to the pass list of AWPS.
inline morv::TLageElement* AddPass(morv::TWPSData* AWPS, const QString& AProcedure) {
  std::unique_ptr<morv::TBaseData> node = morv::DataFactory().CreateDataB(QStringLiteral("Lage"), false);
  auto* pass = dynamic_cast<morv::TLageElement*>(node.get());
  if (!pass) return nullptr;
  AWPS->GetDataC()->GetLagen()->Add(node.release());
  pass->ValueD(QStringLiteral("Procedure"))->SetValue(AProcedure);
  return pass;
}

// A pass (or any node) as a save writes it, under a "Pass" element.
inline std::string Written(morv::TBaseData* ANode) {
  pugi::xml_document doc;
  ANode->SaveToXMLNode(doc.append_child("Pass"));
  std::ostringstream out;
  doc.save(out);
  return out.str();
}

// Values made on first use, or all at once, for the time of a scope.
class TFirstUse {
 public:
  explicit TFirstUse(bool AOn) { morv::TDataCreater::SetValuesOnFirstUse(AOn); }
  ~TFirstUse() { morv::TDataCreater::SetValuesOnFirstUse(true); }
  TFirstUse(const TFirstUse&) = delete;
  TFirstUse& operator=(const TFirstUse&) = delete;
};

}  // namespace wpstest
