#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "LangTestSupport.h"

namespace cattest {

void EnsureLanguage() {
  static bool loaded = false;
  if (loaded) return;
  langtest::LoadBuiltInData();
  loaded = true;
}

void Parse(pugi::xml_document& ADoc, const char* AText) {
  const pugi::xml_parse_result r = ADoc.load_string(AText);
  ASSERT_TRUE(r) << r.description();
}

QString Text(const pugi::xml_document& ADoc) {
  std::ostringstream os;
  ADoc.save(os, "", pugi::format_raw | pugi::format_no_declaration);
  return QString::fromStdString(os.str());
}

}  // namespace cattest
