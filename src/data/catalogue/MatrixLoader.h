#pragma once
// Fills the field catalogues (matrices) from their built-in XML resources.
//
// The base resource "MorvBaseData" goes into BaseMatrixList() (among its
// matrices "Values", the shared value definitions); the ten document
// resources follow, in a fixed order, into MatrixList(). A matrix can copy
// or inherit only matrices loaded before it.
//
// XML form of a resource (element names are free; attributes and nesting
// matter): either the document element holds a child "matrices" whose
// children each declare one matrix ("Name", and "Inherited": a matrix whose
// properties and entries it starts from), or the document element is the one
// matrix of the resource, named after it. Below a matrix every element is an
// entry: its attributes are the entry's properties, its child elements the
// entry's children. "Level" decides how an element is used: "C" adds
// properties to the current entry, "V" starts from the definition of that
// name in the base matrix "Values", "D" and "L" copy the structure of the
// matrix named by "MatrixName" (else "DataName").

#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "data/node/DataTypes.h"

namespace morv {

class TMatrixItem;
class TMatrixList;

// The base resource and the document resources, in load order.
extern const QString kBaseMatrixResource;
const QStringList& DocumentMatrixResources();

// A field catalogue that can't be loaded. Start-up stops with this message:
// a document built without its catalogue would lose fields, and the next
// save would drop them from its file.
class EMatrixLoadError : public EDataError {
 public:
  EMatrixLoadError(const QString& AResName, const QString& AReason)
      : EDataError(QStringLiteral("The field catalogue \"") + AResName +
                   QStringLiteral("\" can't be loaded: ") + AReason),
        FResName(AResName) {}
  const QString& ResName() const { return FResName; }

 private:
  QString FResName;
};

class TMatrixLoader {
 public:
  // Opens the enciphered resource AResName and creates its matrices in
  // AList. Any failure (missing, not deciphered, no XML, a matrix name used
  // twice, an entry that includes itself) raises EMatrixLoadError naming
  // the resource.
  static void LoadMatrixFile(TMatrixList& AList, const QString& AResName);
  // Creates the matrices of a parsed resource in AList (the steps of
  // LoadMatrixFile after opening it); errors as there.
  static void LoadMatrixDocument(TMatrixList& AList, const QString& AResName, const pugi::xml_document& ADoc);

  // Builds AItem's children from the child elements of ANode: an element
  // completes the child of its data name or appends one; a child of level
  // "D" or "L" that has no entries yet gets the structure of its matrix.
  static void LoadMatrixFromXMLNode(TMatrixItem* AItem, const pugi::xml_node& ANode);

  // Empties both matrix lists and the print-field index (for tests: no
  // document may exist then).
  static void ClearAllMatrices();
};

// Loads all field catalogues at start-up (from the main window's creation,
// after the settings): the base resource into BaseMatrixList(), then every
// document resource in order into MatrixList(); raises EMatrixLoadError
// naming the first catalogue that failed.
void LoadAllMatrices();

// What the loaded catalogues refer to, for the resource checks: the look-up
// list names of "Lookup" and the caption identifiers of "EN-Tree",
// "ASME-Tree", "EN-Print", "ASME-Print", the caption variants "T1", "T2", ...
// and "AllText". Rule texts contribute the value of each of their rows;
// "{name}" references to neighbouring values and "xlParamUnit" are left out.
struct TMatrixReferences {
  QStringList Lookups;
  QStringList CaptionIds;
};
TMatrixReferences CollectMatrixReferences();

}  // namespace morv
