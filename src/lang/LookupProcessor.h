#pragma once
// What the look-up side panel offers for a field, worked out without widgets: the rows of its
// list (look-up lists, value lists of the language table, weld processes, shielding gases, the
// processes of a WPQR's weld data record, the units of a parameter) and the text a choice
// writes back. The panel (views/lookup/LookUpDlg.h) only shows these rows and hands the chosen
// ones back here, so every rule of what is offered and what is written can be checked on its
// own.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "lang/LookupData.h"

namespace pugi {
class xml_document;
}

namespace morv {

class TMatrixItem;
class TMorvLUBase;
class TValueData;

// The list names the panel treats apart from ordinary look-up lists.
namespace lookupnames {
inline const QString Memo = QStringLiteral("xlMemo");
inline const QString Date = QStringLiteral("xlDate");
inline const QString Clear = QStringLiteral("xlClear");
inline const QString ParamUnit = QStringLiteral("xlParamUnit");
inline const QString Gas = QStringLiteral("xlTARVOGas");
inline const QString WPQRProcessData = QStringLiteral("WPQRGetProcessData");
inline const QString WeldMethods = QStringLiteral("xlWeldMethods");
inline const QString WeldMethodsA = QStringLiteral("xlWeldMethodsA");
inline const QString WeldPos = QStringLiteral("xlWeldPosLUV");
inline const QString MatGroup = QStringLiteral("xlMatGroupLUV");
// The code of the empty value in look-up lists.
inline const QString EmptyCode = QStringLiteral("&E");
}  // namespace lookupnames

// One row of the panel's list.
struct TTreeData {
  QString Caption;      // first column
  QString DataValue;    // the code written when the row is chosen
  QString Description;  // second column and hint
  QString Option;       // the entry's option text, read by the panel's filters
  bool Fett = false;    // drawn in bold
  bool CanSelect = true;

  // Empties the four texts.
  void Clear();
};
using TLookupNodes = std::vector<TTreeData>;

class TMorvLookupProcessor {
 public:
  explicit TMorvLookupProcessor(const TMorvLookupRec& ALookupInfo) : FLookupInfo(ALookupInfo) {}

  // Every row the field offers for its list name, in order (empty for the memo, date and clear
  // cards and for an empty name). AValue and AMI may be none; AGasNorm is the norm of the gas
  // designations ("E" or "A").
  void Fill(TLookupNodes& ATree, const TValueData* AValue, const TMatrixItem* AMI, const QString& AWorldNorm,
            const QString& AGasNorm);

  // The entries of the look-up list named by the code; false when there is no such list.
  bool LoadLookupList(TLookupNodes& ATree, const QString& AWorldNorm);
  // The shielding gas designations of the built-in gas catalogue: ISO 14175 for "E", AWS A5.32
  // for "A", "W" and "AW"; nothing for any other norm.
  void LoadGase(TLookupNodes& ATree, const QString& AWorldNorm);
  // The same from a catalogue document of that format.
  static void LoadGaseFromDocument(const pugi::xml_document& ADoc, TLookupNodes& ATree, const QString& AWorldNorm);
  // The processes of the weld data record ("WDR") above AValue.
  void LoadWPQRProcessData(TLookupNodes& ATree, const TValueData* AValue);

  // The process family a norm text asks of the process table: "AW" for ASME and AWS texts
  // ("A", "W", "AW"), the text itself otherwise.
  static QString ProcessFamily(const QString& AWorldNorm);

  const TMorvLookupRec& LookupInfo() const { return FLookupInfo; }

 private:
  bool LoadLookupListFiltered(TLookupNodes& ATree, const QString& AWorldNorm, bool AStrictNorm);
  void AddValueList(TLookupNodes& ATree, const TMorvLUBase& AList) const;
  void AddUnits(TLookupNodes& ATree, const TMatrixItem* AMI) const;
  void AddWeldMethods(TLookupNodes& ATree, const QString& AWorldNorm) const;

  TMorvLookupRec FLookupInfo;
};

// Turning a choice into the text a value takes, and writing it.
struct TMorvLookupChoice {
  // The codes of the chosen rows joined with ", ", empty ones and the empty-value code left
  // out; exactly the empty-value code when it was the only code chosen.
  static QString Join(const QStringList& ACodes);
  // Writes AText into AValue for the list name AListName: nothing for an empty text, the empty
  // text for the empty-value code; for "xlParamUnit" the text picks the value's unit (its text
  // stays) and the document counts as changed. Answers whether the value changed.
  static bool Write(TValueData* AValue, const TMatrixItem* AMI, const QString& AListName, const QString& AText);
  // The text of a chosen date: the locale's date with a four-digit year.
  static QString DateText(const QDate& ADate);
  // A stored memo text as lines for an editor, and the editor's lines as the stored text (lines
  // end with CR LF, as memo values keep them).
  static QString MemoToEdit(const QString& AStored);
  static QString MemoFromEdit(const QString& AEdited);
  // True for the codes that open a dialog of their own ("DLG_..."): the panel offers nothing.
  static bool isDialogCode(const QString& ACode) { return ACode.startsWith(QLatin1String("DLG_")); }
};

}  // namespace morv
