#pragma once
// Value lists: small in-memory copies, in the GUI language, of the value lists that live in the
// language table itself (an item of section "New" whose Value is "LU"), made on demand for the
// look-up side panel; the weld process table fills the same kind of list.

#include <QString>
#include <memory>
#include <vector>

namespace morv {

struct TMorvLUItem {
  QString Name;    // the stored code; empty for an entry without code
  QString Value;   // the text shown for it
  QString Value2;  // a second text
  QString Option;  // the entry's option text
};

class TMorvLUBase : public std::vector<std::unique_ptr<TMorvLUItem>> {
 public:
  TMorvLUBase(const QString& ALangSection, const QString& ALangID)
      : LangID(ALangID), LangSection(ALangSection), xlCode(ALangID) {}

  QString LangID;
  QString LangSection;
  QString Caption;
  QString xlCode;
};

// Refills AList from the language item LangSection/LangID, leaving out obsolete entries; the
// texts are those of the norm AWorldNorm (an ASME or AWS text where the entry has one).
void FillLookUp(TMorvLUBase& AList, const QString& AWorldNorm = QString());

// A new list of section "New" and identifier AListID, filled with the texts of the norm; the
// process list "xlWeldMet_sLU" is filtered by the norm.
std::unique_ptr<TMorvLUBase> CreateLUList(const QString& AListID, const QString& AWorldNorm);

}  // namespace morv
