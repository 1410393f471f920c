#include "views/matrix/TypedListEntry.h"

#include "data/node/ValueData.h"
#include "lang/Lingua.h"
#include "lang/LookupData.h"
#include "lang/LookupUtils.h"

namespace morv {

namespace {

const QString kTypedListSection = QStringLiteral("New");

// True when AText is one of the words of AItem in a language of the table.
bool TypedListWordOf(const TLinguaItem* AItem, const QString& AWorldNorm, const QString& AText) {
  if (!AItem) return false;
  if (AItem->TextW(AWorldNorm, QString()).trimmed().compare(AText, Qt::CaseInsensitive) == 0) return true;
  for (const QString& lang : LangList())
    if (AItem->HasText(lang) && AItem->GetText(lang).trimmed().compare(AText, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

TTypedListAnswer TypedListAnswer(const TValueData& AValue, const QString& AText) {
  TTypedListAnswer answer;
  TMorvLookupRec rec;
  if (!TMorvLookupUtils::GetLookupInfo(&AValue, rec) || rec.MultiSelect) return answer;
  const QString typed = AText.trimmed();
  const QString norm = AValue.GetWorldNorm();
  if (const TLookupItem* list = LookupMan().GetItem(rec.LookupItemName)) {
    answer.List = true;
    QString byWord;
    for (const auto& entry : list->LookupEntryList()) {
      if (entry->Value.compare(typed, Qt::CaseInsensitive) == 0) {
        answer.Code = entry->Value;
        break;
      }
      if (!byWord.isEmpty()) continue;
      // a word counts for the entries of the value's norm
      if (!norm.isEmpty() && !entry->WorldNorm.isEmpty() && !entry->WorldNorm.contains(norm)) continue;
      const QString textID = Lingua().ResolveTextID(entry->TextID, norm).remove(u' ');
      if (TypedListWordOf(Lingua().GetLangItem(kTypedListSection, textID), norm, typed)) byWord = entry->Value;
    }
    if (answer.Code.isEmpty()) answer.Code = byWord;
  } else if (const TLinguaItem* head = Lingua().GetLangItem(kTypedListSection, rec.LookupItemName);
             head && head->Value == u"LU") {
    answer.List = true;
    QString byWord;
    for (const auto& entry : head->LookupList()) {
      if (entry->Value.compare(typed, Qt::CaseInsensitive) == 0) {
        answer.Code = entry->Value;
        break;
      }
      if (byWord.isEmpty() && TypedListWordOf(entry.get(), norm, typed)) byWord = entry->Value;
    }
    if (answer.Code.isEmpty()) answer.Code = byWord;
  } else {
    return answer;
  }
  answer.Closed = (rec.DontShowValues && !rec.TypedTextKept) || rec.ClosedList;
  return answer;
}

}  // namespace morv
