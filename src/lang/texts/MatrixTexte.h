#pragma once
// Captions of catalogue fields in trees, hints and printouts.
//
// A field's caption is an identifier of the language table stored with its
// catalogue entry ("EN-Tree", "ASME-Tree", "EN-Print", "ASME-Print", the
// variants "T" + variant, the rule "AllText"), or a look-up code that turns
// the identifier into a value text. TMatrixTexte picks the identifier for a
// norm and a variant and translates it: tree captions in the GUI language,
// print captions in both print languages. An identifier without a
// translation stands for itself.
//
// The print-field look-ups of the data library (TMatrixUtils) reach these
// captions and the print texts of nodes through the hook MatrixTexts, which
// registerLang installs (InstallMatrixTexts).

#include <QString>

#include "data/catalogue/LangTexte.h"

namespace morv {

class TBaseData;
class TMatrixItem;

class TMatrixTexte {
 public:
  TMatrixTexte() = delete;

  // The tree caption (or hint) of an entry for a world norm.
  static QString TreeText(const TMatrixItem* AMatrixItem, const QString& AWorldNorm, bool isHint);
  // The short caption: "ASME-Tree" for the norm "A", "EN-Tree" for any
  // other, translated in section "New".
  static QString TreeTextN(const TMatrixItem* AMatrixItem, const QString& EA, bool isHint);
  // The caption shown for a field in a tree: the tree caption, replaced by
  // the rule "AllText" when the entry has one, or by the text of the value a
  // "{name}" caption names near AParentData; "\n" becomes a line break.
  // Empty without entry.
  static QString CaptionText(const TMatrixItem* AMatrixItem, const TBaseData* AParentData, bool isHint,
                             const QString& AWorldNorm);
  // The same for the node's own entry, with the node as parent data.
  static QString CaptionText(const TBaseData* AData, const QString& AWorldNorm, bool isHint);
  // The print caption in both print languages for a norm and a variant.
  static TMorvLangTexte PrintTextN(const TMatrixItem* AMatrixItem, const QString& AWorldNorm,
                                   const TBaseData* AData, const QString& ATextVariante);
  // The print texts of the value that the entry's "{name}" caption names
  // around AData; false when the entry has no such caption or the value is
  // not there.
  static bool GetLookupText(const TMatrixItem* AMatrixItem, const TBaseData* AData, TMorvLangTexte& ATexte);
};

// Installs the hook MatrixTexts of the data library (registerLang calls it).
void InstallMatrixTexts();

}  // namespace morv
