#pragma once
// The document text written straight from the tree, without building a
// pugixml document first: the save of a register of a hundred thousand
// values spent most of its time making the tree's twin in pugixml and then
// turning that into text.
//
// The text is byte for byte what the pugixml tree of SaveToXMLNode gives
// when saved with two spaces of indent (TMorvIOXML::DocumentToBytes): the
// same names and attribute texts (both writers take them from
// data/io/DataXML_p.h), pugixml's escapes and its layout. Three cases go
// through pugixml still, node by node, and are printed at their depth:
// - a node whose class writes its own XML (TBaseData::WritesOwnXML: a
//   class that overrides SaveToXMLNode or SaveToMyXMLNode says so);
// - a node two of whose children would write into one element (a value or
//   a list whose element name an earlier sibling's element has already):
//   the tree merges them, text written in one pass can't;
// - the elements a load kept because no child read them.

#include <QByteArray>
#include <QString>

namespace morv {

class TBaseData;

class TXmlTextWriter {
 public:
  // The whole document of a document root: the declaration, the root
  // element ARootName with its attribute "V" (AVersion), the root's
  // children as TDataVersionUtils::SaveRootToXML writes them and the
  // elements its load kept. False, with AText empty, when the root's own
  // children would merge (the caller builds the pugixml tree then).
  static bool RootDocument(TBaseData& ARoot, const char* ARootName, const QString& AVersion,
                           QByteArray& AText);
  // The declaration and the root element ARootName with "V", holding
  // what AData->SaveToXMLNode writes into it, between the elements its
  // load kept beside its own (TBaseData::KeepXmlBeside). False for a value (which
  // would write into the root element itself).
  static bool NodeDocument(TBaseData& AData, const char* ARootName, const QString& AVersion, QByteArray& AText);
};

}  // namespace morv
