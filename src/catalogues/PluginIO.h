#pragma once
// Reading and writing the catalogue XML.
//
// A catalogue file holds, below its document element (attribute Owner), the children Info (one
// element per entry), Caption (the user's files), Filters/Filter (Caption, Value), Header/Col
// (the columns, in display order) and Datastore (one element per record, one child element per
// value; filler records carry GWList with their suitability rows). The reader takes whatever
// records and columns a file holds; the writer stores the user's own records.
//
// Gas percentages: a value marked Typ="Gasfloat" is stored with "." and shown with the user's
// decimal separator; the writer marks the percentages of the user's gases that way, so a file
// reads the same under every locale. Older files without the mark read as they stand.

#include <QString>
#include <Qt>
#include <pugixml.hpp>
#include <vector>

#include "catalogues/PluginData.h"

namespace morv {

// One column a catalogue declares in its Header, as a tree shows it later.
struct TCatalogueColumn {
  QString CaptLangID;  // the caption identifier (or caption) as the file writes it
  QString Caption;     // its master-data translation
  QString DataName;    // the value shown in the column
  int ColWidth96 = 150;  // width at 96 dpi (start width when AutoWidth)
  bool AutoWidth = false;
  Qt::Alignment Alignment = Qt::AlignLeft;
  bool WordWrap = true;
};
using TCatalogueColumns = std::vector<TCatalogueColumn>;

// Value helpers of the catalogue reader.
// The text of a record value: "..." reads empty, "Gasfloat" values get the locale's decimal
// separator, then the master-data translation of the language table.
QString ReadPluginValue(const pugi::xml_node& ANode);
// Every "." becomes the decimal separator of the user's locale.
QString NodeValToGasFloat(const QString& AText);
// The attribute lingua as a truth value (missing is false).
bool isLingua(const pugi::xml_node& ANode);
// The node's text when it holds text only; otherwise the text of its child named ALangCode.
QString ReadLinguaNode(const pugi::xml_node& ANode, const QString& ALangCode);
// "right" and "center" (any case) give right and centred alignment, anything else left.
Qt::Alignment VarToAlign(const QString& AText);
// A truth value of a catalogue file: "1", "true" and any non-zero number are true.
bool CatalogueBool(const QString& AText);

class TMorvPluginIO {
 public:
  // Reads info, caption, filters and records of ADoc into ACatalogue (always whole).
  static void LoadFromXML(const pugi::xml_document& ADoc, TPluginDatas& ACatalogue, bool ALoadAll = true);
  // The shown columns of ADoc's Header.
  static void LoadFromXMLHeader(const pugi::xml_document& ADoc, TCatalogueColumns& AColumns);

  static void XMLLoadInfo(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue);
  static void XMLLoadCaption(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue);
  static void XMLLoadFilter(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue);
  static void XMLLoadData(const pugi::xml_node& ARoot, TPluginDatas& ACatalogue);
  static void XMLLoadSZWGWList(const pugi::xml_node& AGWList, TPluginDataSZW& ARecord);
};

// Writes the user's records into a catalogue document: one "Data" element per record, in the
// order given (the order the tree shows), with the kind's values in their fixed order, then every
// other value the record carries, so that rewriting a file drops nothing. Empty values are not
// written.
class TWPSTreeSaver {
 public:
  // AKind: "GW", "SZW" or "GAS".
  TWPSTreeSaver(std::vector<const TPluginDataBase*> ARecords, const QString& AKind, pugi::xml_document& ADoc);
  void SaveToXML();
  // The values written first for a kind, in order.
  static QStringList ValueNames(const QString& AKind);

 private:
  std::vector<const TPluginDataBase*> FRecords;
  QString FKind;
  pugi::xml_document& FDoc;
};

}  // namespace morv
