/*
 * Reduces a stored text to a list code and gives that code's words in a wanted language. Code does
 * the recognising, first through the form's list and then through the fixed look-up table; Words
 * builds on it and falls back to the stored text. PrintTexte runs Words for the print languages
 * and reports in FoundText whether Code knew the text.
 */
#include "welders/IdKind.h"

#include "lang/Lingua.h"

namespace morv {

namespace {

// The welder form's list of kinds: its entries carry the code and the words.
const TLinguaItem* KindList() { return Lingua().GetLangItem(QStringLiteral("WQ"), QStringLiteral("wLegID_lu")); }

// The catalogue's look-up codes of the same kinds.
struct TLookupKind {
  const char* Lookup;
  const char* Code;
};
constexpr TLookupKind kLookupKinds[] = {{"vawqsLegiIDCard", "ID"},
                                        {"vawqsLegiPassport", "PP"},
                                        {"vawqsLegiDriving", "DL"},
                                        {"vawqsLegiCompany", "CB"}};

bool Same(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// True when the text is one of the item's words in any language of the table.
bool IsWordOf(const TLinguaItem* AItem, const QString& AText) {
  if (!AItem) return false;
  // AText must already be trimmed, as Code passes it, because only the table's words are trimmed
  // here.
  for (const QString& lang : LangList())
    if (const QString w = AItem->GetText(lang); !w.isEmpty() && Same(w.trimmed(), AText)) return true;
  return false;
}

}  // namespace

QString TIdKind::Code(const QString& AStored) {
  const QString text = AStored.trimmed();
  if (text.isEmpty()) return {};
  const TLinguaItem* list = KindList();
  if (list)
    for (const auto& entry : list->LookupList())
      if (Same(entry->Value, text) || IsWordOf(entry.get(), text)) return entry->Value;
  // Reached when the form's list is absent or has no match, so "vawqsLegiPassport" still gives
  // "PP".
  for (const TLookupKind& k : kLookupKinds) {
    const QString lookup = QString::fromLatin1(k.Lookup);
    if (Same(lookup, text) || IsWordOf(Lingua().GetLangItem(QStringLiteral("New"), lookup), text))
      return QString::fromLatin1(k.Code);
  }
  return {};
}

QString TIdKind::Words(const QString& AStored, const QString& ALangID) {
  if (ALangID == u"none") return {};
  const QString code = Code(AStored);
  const TLinguaItem* list = KindList();
  const QString words = code.isEmpty() || !list ? QString() : list->TextLUV(code, ALangID);
  // A known code without words in this language also ends here and shows the stored text,
  // untrimmed.
  return words.isEmpty() ? AStored : words;
}

TMorvLangTexte TIdKind::PrintTexte(const QString& AStored) {
  TMorvLangTexte texte;
  texte.Text1 = Words(AStored, Lingua().GetPrintLangID1());
  const QString lang2 = Lingua().GetPrintLangID2();
  // Words returns early only for "none", so an empty second language has to be held back here.
  if (!lang2.isEmpty() && lang2 != u"none") texte.Text2 = Words(AStored, lang2);
  texte.FoundText = !Code(AStored).isEmpty();
  return texte;
}

}  // namespace morv
