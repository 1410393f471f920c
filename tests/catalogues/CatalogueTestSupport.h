#pragma once
// Helpers of the catalogue tests: the built-in language data (loaded once) and catalogue
// documents parsed from text.

#include <QString>
#include <pugixml.hpp>

namespace cattest {

// Loads the built-in language tables once per test program (GUI language "en").
void EnsureLanguage();

// Parses AText into ADoc; fails the test when it is no XML.
void Parse(pugi::xml_document& ADoc, const char* AText);

// The XML text of ADoc, without indentation.
QString Text(const pugi::xml_document& ADoc);

}  // namespace cattest
