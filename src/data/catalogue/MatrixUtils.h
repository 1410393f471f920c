#pragma once
// Look-ups across the program's matrices: from names, paths and print
// fields to entries, from print fields to data nodes, their captions, units
// and printable texts.
//
// Printouts address fields by print-field names rather than by paths; the
// print framework, the views and the value loader share these look-ups.
// The two that produce texts need the translator and the texts of data
// nodes, which live in the language library: they go through the hook
// MatrixTexts (data/Hooks.h) that registerLang installs.

#include <QString>

#include "data/catalogue/LangTexte.h"
#include "data/node/DataTypes.h"

namespace morv {

class TBaseData;
class TMatrixItem;

// What the print-field texts need of the language library (TMatrixTexte and
// the texts of data nodes); the hook MatrixTexts holds it.
class IMatrixTexts {
 public:
  virtual ~IMatrixTexts() = default;
  // The print caption of an entry in both print languages.
  virtual TMorvLangTexte PrintTextN(const TMatrixItem* AMatrixItem, const QString& AWorldNorm,
                                    const TBaseData* AData, const QString& ATextVariante) const = 0;
  // The print texts of the value that the entry's "{name}" caption names
  // around AData; false when there is no such value.
  virtual bool GetLookupText(const TMatrixItem* AMatrixItem, const TBaseData* AData,
                             TMorvLangTexte& ATexte) const = 0;
  // The print texts of a node in both print languages.
  virtual TMorvLangTexte PrintTexte(const TBaseData* AData, bool AValueOnly) const = 0;
};

class TMatrixUtils {
 public:
  // The root entry of the matrix of that name in MatrixList(), else in
  // BaseMatrixList(); none when absent.
  static TMatrixItem* GetMatrixFromName(const QString& AMatrixName);
  // The matrix name of the node's class attribute; without one
  // "WPSFileData" for the XML name "WPSFileData", "WPQR2Data" for
  // "WPQRData", else empty.
  static QString GetMatrixNameFromData(const TBaseData* AData);
  // The entry that describes a node's contents: none for none; the entry
  // itself when its "Level" is "L" or its matrix name is empty; otherwise the
  // root of the matrix its matrix name names; the entry itself when there is
  // no such matrix. The shared root is left as it is: a node made for the
  // entry keeps the entry for its save name (TBaseData::DeclaringMaItem).
  static TMatrixItem* GetWorkMaItemA(TMatrixItem* AMatrixItem);
  // The "SaveName" that applies to a node: its declaring entry's, else its
  // own entry's; empty without one.
  static QString GetSaveName(const TBaseData* AData);

  // ------------------------------------------------------------ names and paths
  // Walks "/"-separated data names from AStart: each name selects the first
  // child whose "DataName" equals it; a child whose matrix name names a
  // matrix continues at that matrix's root. None as soon as a step finds
  // nothing, for an empty path and for no start.
  static TMatrixItem* GetMatrixItemFromDataPath(const QString& ADataNames, TMatrixItem* AStartMatrixItem);

  // ------------------------------------------------------------ print fields
  // The entry of a print field: the one filed in PrintFieldList(), else the
  // first top entry of the documents' matrices (load order) with that print
  // field, else the first top entry of the base matrices with that data
  // name; none for an empty name or when nothing matches.
  static TMatrixItem* GetMatrixItemFromPrintField(const QString& APrintField);
  // Below an entry: the entry itself when its print field is APrintField,
  // else its first direct child with it; a name with "." is taken part by
  // part, each from the entry the previous part found.
  static TMatrixItem* GetMatrixItemFromPrintField(const QString& APrintField, TMatrixItem* AMaItem);
  // The data node of a print field below AParentData (see the source for
  // the four steps); none without parent or when nothing is found.
  static TBaseData* GetDataFromPrintField(const TBaseData* AParentData, const QString& APrintField);
  // The print caption of a print field in both print languages with its
  // unit; the node is looked up below AData, else the entry below AMaItem,
  // else globally. The world norm is AData's, else EA.
  static TMorvLangTexte GetCaptionFromPrintField(const QString& APrintField, const QString& EA,
                                                 TMatrixItem* AMaItem, const TBaseData* AData,
                                                 const QString& ATextVariante);
  // The unit AEntry's values are shown in for AData's unit system (that of
  // the program without AData): its "IUnit" for US, its "EUnit" else, the
  // stored "XUnit" when that one is empty; empty without a stored unit.
  static QString ShownUnit(const TMatrixItem* AEntry, const TBaseData* AData);
  // The unit (ShownUnit) of the entry found below AMaItem for the print
  // field, for AParentData's unit system; empty without AMaItem or entry.
  static QString GetUnitFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                       TMatrixItem* AMaItem, const QString& EA);
  // The printable texts of a print field's node: its print texts (without
  // unit for AValueOnly) when it is enabled, else TextIfDisabled as Text1.
  // False when the print field has no node.
  static bool GetValueTextFromPrintField(const TBaseData* AParentData, const QString& APrintField,
                                         const QString& TextIfDisabled, TMorvLangTexte& ATexte,
                                         bool AValueOnly);
  // Whether a node counts as enabled for printing: its worked-out GUI state,
  // else the rule of its work entry for its parent; a node whose state was
  // never worked out and that has no entry counts as enabled.
  static bool isPrintEnabled(const TBaseData* AData);

  // ------------------------------------------------------------ rules
  // Visibility and enabling from the rules (data/MatrixRules.cpp).
  // "TreeVisible" for a node: "0" or empty hidden, "1" shown, "2" shown with
  // the support switch "showallparams", else shown when the node's world
  // zone occurs in it. Entries below "WPQR2ScopeProcess"/"BGas" are hidden.
  static bool CalcGUIVisibleState(const TBaseData* AData, const TMatrixItem* AItem);
  // The same for a world norm; any text other than "0", "1", "2" hides.
  static bool CalcGUIVisibleState(const TMatrixItem* AItem, const QString& AWorldNorm);
  // "WorldNorm" must hold AWorldNorm (when both are set); "Enable" for the
  // world norm must begin with 1, E, N, S or T.
  static bool CalcGUIEnableState(const TMatrixItem* AItem, const QString& AWorldNorm);
  // Sets or clears the node's visible state from its own entry.
  static void CalcGUIStates(TBaseData* AData);
  // {gsVisible, gsEnable} as they apply; empty for no entry.
  static TGUIStates CalcGUIStates(const TMatrixItem* AItem, const QString& AWorldNorm);
};

}  // namespace morv
